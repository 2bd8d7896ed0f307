#!/usr/bin/env python3
"""Reference answers for digit texts of the bases 2 to 36 and for periodic
decimals, a whole batch in one process.

Usage: number_base_reference.py CASES OUTPUT

Case lines and their answer lines:
  B n      n written in every base 2..36 by numpy.base_repr, 35 words (each
           read back with int(text, base) before it is given)
  P p q    "P whole decimals start length" for |p|/|q|: the integer part, the
           decimals up to the end of the first period (all 1000 when no period
           ends within them, "-" for none), the decimal place where the period
           starts and its length (0 0 when the expansion ends, 0 -1 when no
           period ends within 1000 decimals). Found by long division with the
           remainders remembered, and checked against fractions.Fraction and
           against the order of 10 modulo the denominator.
"""

import sys
from fractions import Fraction

import numpy

LIMIT = 1000


def in_base(n, b):
    text = numpy.base_repr(n, b)
    assert int(text, b) == n
    return text


def long_division(p, q):
    a, d = abs(p), abs(q)
    whole, r = divmod(a, d)
    seen = {}
    digits = []
    for k in range(1, LIMIT + 1):
        seen[r] = k
        digit, r = divmod(10 * r, d)
        digits.append(str(digit))
        if r == 0:
            return whole, "".join(digits), 0, 0
        if r in seen:
            return whole, "".join(digits), seen[r], k - seen[r] + 1
    return whole, "".join(digits), 0, -1


def power_in(n, f):
    count = 0
    while n % f == 0:
        n //= f
        count += 1
    return count, n


def check(p, q, whole, digits, start, length):
    """The expansion against the fraction, and its period against number
    theory: it starts after max(v2, v5) of the reduced denominator's places
    and is as long as the order of 10 modulo the rest."""
    value = Fraction(abs(p), abs(q))
    den = value.denominator
    v2, rest = power_in(den, 2)
    v5, rest = power_in(rest, 5)
    if length == -1:
        # No period ends within the decimals: 10^k is not 1 modulo the rest
        # for any k that would have let one end there.
        assert rest > 1
        assert all(pow(10, k, rest) != 1 for k in range(1, LIMIT - max(v2, v5) + 1))
        return
    if length == 0:
        assert rest == 1
        assert Fraction(int(str(whole) + digits), 10 ** len(digits)) == value
        return
    assert rest > 1 and start == max(v2, v5) + 1
    assert pow(10, length, rest) == 1
    assert all(pow(10, k, rest) != 1 for k in range(1, length) if length % k == 0)
    fixed, period = digits[: start - 1], digits[start - 1 :]
    rebuilt = Fraction(int(str(whole) + fixed), 10 ** len(fixed)) + Fraction(
        int(period), 10 ** len(fixed) * (10 ** length - 1))
    assert rebuilt == value


def answer(words):
    if words[0] == "B":
        n = int(words[1])
        return " ".join(in_base(n, b) for b in range(2, 37))
    p, q = int(words[1]), int(words[2])
    whole, digits, start, length = long_division(p, q)
    check(p, q, whole, digits, start, length)
    return "P %d %s %d %d" % (whole, digits or "-", start, length)


def main():
    with open(sys.argv[1]) as cases, open(sys.argv[2], "w") as out:
        for line in cases:
            if line.strip():
                out.write(answer(line.split()) + "\n")


if __name__ == "__main__":
    main()
