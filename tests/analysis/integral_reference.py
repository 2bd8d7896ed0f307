#!/usr/bin/env python3
"""Reference answers for the midpoint integral and the polynomial product and
division, for a whole batch of cases in one process.

Usage: integral_reference.py CASES OUTPUT

Case lines of CASES:
  I id a b f1 ; f2        an integral; formulas in the program's syntax
                          (sqr, ln, atn, "^"); f2 "0" for none
  P id n p0..pn m q0..qm  a polynomial pair, coefficients from x^0 up

Answer lines of OUTPUT, each starting with the id:
  id M a1 a2 mx my vx vy xs ys
      the midpoint sums as the program forms them: the same midpoints, the
      function values rounded to 10 decimals, the sums in the same order,
      every result rounded to 10 decimals; xs ys "none" when A1 rounds to 0
  id Q a1 ea1 mx emx my emy a2 ea2
      SciPy's quad of the exact integrals of f1 - f2, (f1^2 - f2^2)/2 and
      x (f1 - f2), and of |f1 - f2| ("nan" when f1 - f2 changes sign), each
      with the bound of the midpoint rule's error: (b - a) h^2 / 24 times
      the largest |g''| on a fine grid, with a safety factor of 1.5, plus
      the rounding of the 200 values and quad's own error
  id P c0..ck      numpy.polymul
  id D c0..ck      numpy.polydiv's quotient, padded to deg p + 1
  id R c0..ck      numpy.polydiv's remainder, padded to deg p + 1
  id E c0..ck ; r0..rk   SymPy's exact quotient and remainder (integers only)
"""

import math
import sys
import warnings

import numpy as np
import sympy as sp
from scipy.integrate import quad
from evaluator_rounding import round10
from program_formulas import NAMES, X, num
from program_formulas import parse as parse_formula

Y = sp.Symbol("y", real=True)
# y is 1 in the integrals.
INTEGRAL_NAMES = {**NAMES, "y": Y}
STEPS = 200
FINE = 4001
SAFETY = 1.5

warnings.simplefilter("ignore")


def parse(text):
    return parse_formula(text, INTEGRAL_NAMES).subs(Y, 1)


def vector(expr):
    f = sp.lambdify(X, expr, "numpy")
    return lambda xs: np.broadcast_to(np.asarray(f(xs), dtype=float), np.shape(xs))


def integral(case_id, a, b, t1, t2, out):
    e1, e2 = parse(t1), parse(t2)
    f1, f2 = vector(e1), vector(e2)
    h = (b - a) / STEPS
    xs = np.array([((2 * STEPS - k) * a + k * b) / (2 * STEPS)
                   for k in range(1, 2 * STEPS, 2)])
    u = [round10(float(v)) for v in f1(xs)]
    v = [round10(float(w)) for w in f2(xs)]
    s1 = s2 = s3 = s4 = 0.0
    for x, p, q in zip(xs, u, v):
        d = p - q
        s1 += d
        s2 += abs(d)
        s3 += d * (p + q)
        s4 += d * float(x)
    s3 /= 2
    a1 = round10(h * s1)
    mx, my = round10(h * s3), round10(h * s4)
    centroid = "none none"
    if a1 != 0:
        centroid = "%s %s" % (num(round10(s4 / s1)), num(round10(s3 / s1)))
    out.append("%d M %s %s %s %s %s %s %s" % (
        case_id, num(a1), num(round10(h * s2)), num(mx), num(my),
        num(round10(2 * math.pi * mx)), num(round10(2 * math.pi * my)), centroid))

    fine = np.linspace(a, b, FINE)
    difference = e1 - e2
    answers = []
    for g in (difference, (e1 ** 2 - e2 ** 2) / 2, X * difference):
        answers += exact_and_bound(g, a, b, h, fine, u, v)
    d = f1(fine) - f2(fine)
    if np.all(d >= 0) or np.all(d <= 0):
        sign = 1 if np.all(d >= 0) else -1
        answers += exact_and_bound(sign * difference, a, b, h, fine, u, v)
    else:
        answers += [float("nan"), float("nan")]
    out.append("%d Q %s" % (case_id, " ".join(num(w) for w in answers)))


def exact_and_bound(g, a, b, h, fine, u, v):
    value, quad_error = quad(sp.lambdify(X, g, "math"), a, b, limit=200,
                             epsabs=1e-13, epsrel=1e-13)
    second = vector(sp.diff(g, X, 2))(fine)
    midpoint = (b - a) * h * h / 24 * float(np.max(np.abs(second))) * SAFETY
    # Each value is rounded by up to 5e-11; a moment multiplies that by up
    # to |f1| + |f2| or |x|.
    scale = 1 + max(max(abs(p) + abs(q) for p, q in zip(u, v)), abs(a), abs(b))
    rounding = (b - a) * 5e-11 * scale * 2 + 1e-10
    return [value, midpoint + rounding + quad_error]


def polynomials(case_id, p, q, out):
    # numpy wants the highest power first.
    product = np.polymul(p[::-1], q[::-1])[::-1]
    out.append("%d P %s" % (case_id, " ".join(num(c) for c in product)))
    quotient, remainder = np.polydiv(np.array(p[::-1], dtype=float),
                                     np.array(q[::-1], dtype=float))
    size = len(p)
    pad = lambda c: list(c[::-1]) + [0.0] * (size - len(c))
    out.append("%d D %s" % (case_id, " ".join(num(c) for c in pad(quotient))))
    out.append("%d R %s" % (case_id, " ".join(num(c) for c in pad(remainder))))
    if all(float(c).is_integer() for c in p + q):
        P = sp.Poly([int(c) for c in p[::-1]], X)
        Q = sp.Poly([int(c) for c in q[::-1]], X)
        quot, rem = sp.div(P, Q)
        exact = lambda poly: [poly.coeff_monomial(X ** k) for k in range(size)]
        out.append("%d E %s ; %s" % (
            case_id, " ".join(num(c) for c in exact(quot)),
            " ".join(num(c) for c in exact(rem))))


def main():
    cases, answers = sys.argv[1], sys.argv[2]
    out = []
    with open(cases) as lines:
        for line in lines:
            words = line.split()
            if not words:
                continue
            case_id = int(words[1])
            if words[0] == "I":
                f1, f2 = " ".join(words[4:]).split(";")
                integral(case_id, float(words[2]), float(words[3]), f1.strip(),
                         f2.strip(), out)
            else:
                n = int(words[2])
                p = [float(w) for w in words[3:4 + n]]
                m = int(words[4 + n])
                q = [float(w) for w in words[5 + n:6 + n + m]]
                polynomials(case_id, p, q, out)
    with open(answers, "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
