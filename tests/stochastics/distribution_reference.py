#!/usr/bin/env python3
"""Reference answers for the combinatorial counts and the distributions, for
a whole batch of cases in one process.

Usage: distribution_reference.py CASES OUTPUT

Case lines and their answer lines:
  C n k                  five counts: math.perm(n, k), n**k, math.comb(n, k),
                         math.comb(n + k - 1, k), math.factorial(k); each the
                         exact integer rounded to the nearest double ("%.17g"),
                         "inf" beyond the double range, "-" when n < k for the
                         two without repetitions
  B n p lo hi            scipy.stats.binom(n, p): the sum of P(lo..hi) (fsum),
                         then P(0..n)
  H n m r lo hi          scipy.stats.hypergeom (population m, r hits, n drawn):
                         the same
  N mu sigma x1 .. xk    scipy.stats.norm(mu, sigma): pdf(x1..xk), then
                         cdf(x1..xk)
"""

import math
import sys

from scipy import stats

DOUBLE_MAX = sys.float_info.max
LOG_DOUBLE_MAX = math.log(DOUBLE_MAX)


def g17(x):
    return "%.17g" % x


def rounded(exact):
    """An exact integer as the nearest double, or inf beyond the range."""
    return "inf" if exact > DOUBLE_MAX else g17(float(exact))


def count(log_estimate, exact):
    """Only builds the exact integer when it may be within the range: far
    beyond, the logarithm decides (a million factorial takes long)."""
    if log_estimate > LOG_DOUBLE_MAX + 10:
        return "inf"
    return rounded(exact())


def lfact(x):
    return math.lgamma(x + 1)


def counts(n, k):
    out = []
    if n < k:
        out.append("-")
    else:
        out.append(count(lfact(n) - lfact(n - k), lambda: math.perm(n, k)))
    out.append(count(k * math.log(n), lambda: n**k))
    if n < k:
        out.append("-")
    else:
        out.append(count(lfact(n) - lfact(k) - lfact(n - k), lambda: math.comb(n, k)))
    out.append(
        count(lfact(n + k - 1) - lfact(k) - lfact(n - 1), lambda: math.comb(n + k - 1, k))
    )
    out.append(count(lfact(k), lambda: math.factorial(k)))
    return out


def table(pmf, lo, hi):
    lo = max(lo, 0)
    hi = min(hi, len(pmf) - 1)
    total = math.fsum(pmf[lo : hi + 1]) if lo <= hi else 0.0
    return [g17(total)] + [g17(v) for v in pmf]


def main():
    cases_path, output_path = sys.argv[1], sys.argv[2]
    answers = []
    with open(cases_path) as cases:
        for line in cases:
            w = line.split()
            if not w:
                continue
            kind = w[0]
            if kind == "C":
                answers.append(counts(int(w[1]), int(w[2])))
            elif kind == "B":
                n, p, lo, hi = int(w[1]), float(w[2]), int(w[3]), int(w[4])
                pmf = [float(v) for v in stats.binom.pmf(range(n + 1), n, p)]
                answers.append(table(pmf, lo, hi))
            elif kind == "H":
                n, m, r, lo, hi = (int(v) for v in w[1:6])
                pmf = [float(v) for v in stats.hypergeom.pmf(range(n + 1), m, r, n)]
                answers.append(table(pmf, lo, hi))
            elif kind == "N":
                mu, sigma = float(w[1]), float(w[2])
                xs = [float(v) for v in w[3:]]
                pdf = stats.norm.pdf(xs, mu, sigma)
                cdf = stats.norm.cdf(xs, mu, sigma)
                answers.append([g17(float(v)) for v in pdf] + [g17(float(v)) for v in cdf])
    with open(output_path, "w") as out:
        for a in answers:
            out.write(" ".join(a) + "\n")


if __name__ == "__main__":
    main()
