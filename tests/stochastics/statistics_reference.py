#!/usr/bin/env python3
"""Reference answers for the descriptive statistics and the histogram
classes, for a whole batch of samples in one process.

Usage: statistics_reference.py CASES OUTPUT

Each case line is: id n x1 .. xn offset k e0 .. ek
(n values, then the offset the classes are drawn from and k + 1 class
edges measured from it). The answer line is:
  id mean median variance pvariance stdev pstdev c1 .. ck
with the moments in exact rational arithmetic on the doubles (Python's
fractions; the standard deviations as square roots to 40 digits with
decimal), each written with 40 significant digits, and the class counts
of the values x with offset + e(i) <= x < offset + e(i+1), compared
exactly.
"""

import decimal
import sys
from fractions import Fraction


def text(value):
    """A rational or Decimal as a decimal text of 40 significant digits."""
    with decimal.localcontext() as context:
        context.prec = 40
        if isinstance(value, Fraction):
            value = decimal.Decimal(value.numerator) / decimal.Decimal(value.denominator)
        return format(+value, ".39e")


def root(value):
    with decimal.localcontext() as context:
        context.prec = 45
        return (decimal.Decimal(value.numerator) / decimal.Decimal(value.denominator)).sqrt()


def main():
    cases, output = sys.argv[1], sys.argv[2]
    out = []
    with open(cases) as f:
        for line in f:
            words = line.split()
            if not words:
                continue
            ident = words[0]
            n = int(words[1])
            xs = sorted(Fraction(float(w)) for w in words[2:2 + n])
            offset = Fraction(float(words[2 + n]))
            k = int(words[3 + n])
            edges = [offset + Fraction(float(w)) for w in words[4 + n:4 + n + k + 1]]
            mean = sum(xs) / n
            median = (xs[(n - 1) // 2] + xs[n // 2]) / 2
            squares = sum((x - mean) ** 2 for x in xs)
            variance, pvariance = squares / (n - 1), squares / n
            answer = [ident] + [text(v) for v in (mean, median, variance, pvariance)]
            answer += [text(root(variance)), text(root(pvariance))]
            answer += [str(sum(1 for x in xs if edges[i] <= x < edges[i + 1])) for i in range(k)]
            out.append(" ".join(answer))
    with open(output, "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
