#!/usr/bin/env python3
"""Periodic decimals as fractions, from Python's fractions module.

Usage: periodic_fraction_reference.py CASES OUTPUT

Case lines: "part period" (the decimal part, an optional "-", digits and at
most one point; the repeating digits). The answer line is "p q size": the
value in lowest terms, and "small" when max(|p|, q)·10^d is below 2^126 (d
the decimals of the part), "huge" when |p| or q reaches 2^127, "near"
otherwise.
"""

import sys
from fractions import Fraction


def value(part, period):
    negative = part.startswith("-")
    digits = part.lstrip("-")
    whole, _, decimals = digits.partition(".")
    d, k = len(decimals), len(period)
    a = Fraction(int(whole or "0") * 10 ** d + int(decimals or "0"), 10 ** d)
    repeating = Fraction(int(period), 10 ** d * (10 ** k - 1))
    total = a + repeating
    return (-total if negative else total), d


def main():
    with open(sys.argv[1]) as cases, open(sys.argv[2], "w") as out:
        for line in cases:
            words = line.split()
            if len(words) != 2:
                continue
            f, d = value(words[0], words[1])
            p, q = f.numerator, f.denominator
            if max(abs(p), q) * 10 ** d < 2 ** 126:
                size = "small"
            elif max(abs(p), q) >= 2 ** 127:
                size = "huge"
            else:
                size = "near"
            out.write("%d %d %s\n" % (p, q, size))


if __name__ == "__main__":
    main()
