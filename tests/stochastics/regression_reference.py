#!/usr/bin/env python3
"""Reference answers for the regression fits, for a whole batch of cases in
one process.

Usage: regression_reference.py CASES OUTPUT

Each case line: id model n x1 .. xn y1 .. yn, the points already displaced
and stretched. The data are linearised as the models do: ln x for the
geometric and logarithmic models, ln y for the geometric and exponential
ones. Answer line per case:

  id r2 a0 .. am | f1 .. fn

or "id singular" when NumPy cannot fit the data (all x equal).

with the coefficients of y = a0 + a1 x + .. + am x^m on the linearised data
from numpy.polyfit (the proportional model: b of the line through the
origin, a0 = 0), r2 as 1 - residual / total sum of squares about the mean
(the proportional model: (sum xy)^2 / (sum x^2 sum y^2)), and the fitted
values at the data points, for polynomials from numpy's Polynomial.fit,
which maps x onto [-1, 1] first and so keeps its digits where the powers of
large x do not.
"""

import sys
import warnings

import numpy as np

warnings.simplefilter("ignore")


def answer(model, x, y):
    if model in (10, 12):
        x = np.log(x)
    if model in (10, 11):
        y = np.log(y)
    n = len(x)
    if model == 0:
        b = float(np.dot(x, y) / np.dot(x, x))
        r2 = float(np.dot(x, y) ** 2 / (np.dot(x, x) * np.dot(y, y)))
        return r2, [0.0, b], b * x
    degree = 1 if model in (1, 10, 11, 12) else min(model, n - 1)
    coefficients = np.polyfit(x, y, degree)[::-1]
    fitted = np.polynomial.Polynomial.fit(x, y, degree)(x)
    total = float(np.sum((y - np.mean(y)) ** 2))
    residual = float(np.sum((y - fitted) ** 2))
    r2 = 1.0 if n - 1 <= degree else (total - residual) / total
    return r2, list(coefficients), fitted


def main():
    cases, output = sys.argv[1], sys.argv[2]
    lines = []
    with open(cases) as f:
        for line in f:
            words = line.split()
            if not words:
                continue
            case, model, n = words[0], int(words[1]), int(words[2])
            values = np.array([float(w) for w in words[3:3 + 2 * n]])
            try:
                r2, coefficients, fitted = answer(model, values[:n], values[n:])
            except (np.linalg.LinAlgError, SystemError, ValueError):
                lines.append(case + " singular")
                continue
            lines.append(" ".join([case, repr(r2)] + [repr(float(c)) for c in coefficients] +
                                  ["|"] + [repr(float(v)) for v in fitted]))
    with open(output, "w") as f:
        f.write("\n".join(lines) + "\n")


main()
