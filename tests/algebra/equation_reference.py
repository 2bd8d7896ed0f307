#!/usr/bin/env python3
"""Reference answers for the equation tests, from SymPy and NumPy, for a
whole batch of cases in one process.

Usage: equation_reference.py CASES OUTPUT

  P id a b c d e   the polynomial a x^4 + ... + e with the exact values of
                   the doubles given. Answer: id, the distinct real roots
                   by sympy.real_roots to 30 digits, "|", the real roots of
                   numpy.roots (imaginary part below 1e-9), "|", 1 when the
                   roots are simple and far enough apart (1e-6) and from
                   the real axis for numpy's answer to be compared, else 0.
  D id a b c d e   SymPy's roots only, of the polynomial whose coefficients
                   are the decimals as written (the values a user types),
                   not the doubles nearest them.
  E id a b c d e   SymPy's roots only, of the exact values of the doubles
                   (for sizes where NumPy's answer is no reference).
  B id n a b       the coefficients of (a x + b y)^n by sympy.expand, from
                   x^n down to y^n, as whole numbers.
"""

import sys
from fractions import Fraction

import numpy as np
import sympy

X, Y = sympy.symbols("x y")


def polynomial_case(values, tag):
    if tag == "D":
        coefficients = [sympy.Rational(v) for v in values]
    else:
        coefficients = [sympy.Rational(Fraction(float(v))) for v in values]
    while coefficients and coefficients[0] == 0:
        coefficients.pop(0)
    poly = sympy.Poly(coefficients, X) if coefficients else None
    exact = []
    if poly is not None and poly.degree() > 0:
        exact = sorted(set(sympy.real_roots(poly)), key=lambda r: float(r.evalf(40)))
    texts = [str(sympy.N(r, 30, maxn=5000)) for r in exact]
    floats = [float(v) for v in values]
    numeric = []
    comparable = 0
    if poly is not None and poly.degree() > 0 and tag == "P":
        zs = np.roots(floats)
        numeric = sorted(z.real for z in zs if abs(z.imag) <= 1e-9 * max(1.0, abs(z)))
        simple = sympy.discriminant(poly) != 0 if poly.degree() > 1 else True
        all_roots = [complex(z) for z in poly.nroots(n=30, maxsteps=500)] if simple else []
        spread = min((abs(p - q) for i, p in enumerate(all_roots) for q in all_roots[i + 1:]),
                     default=1.0)
        off_axis = min((abs(z.imag) for z in all_roots if abs(z.imag) > 1e-20), default=1.0)
        comparable = int(bool(simple) and spread > 1e-6 and off_axis > 1e-6)
    return " ".join(texts + ["|"] + [repr(v) for v in numeric] + ["|", str(comparable)])


def binomial_case(n, a, b):
    expanded = sympy.Poly(sympy.expand((a * X + b * Y) ** n), X, Y)
    return " ".join(str(expanded.coeff_monomial(X ** (n - k) * Y ** k)) for k in range(n + 1))


def main():
    cases, output = sys.argv[1], sys.argv[2]
    lines = []
    with open(cases) as f:
        for line in f:
            words = line.split()
            if not words:
                continue
            tag, case_id, args = words[0], words[1], words[2:]
            if tag in ("P", "D", "E"):
                answer = polynomial_case(args, tag)
            else:
                answer = binomial_case(int(args[0]), int(args[1]), int(args[2]))
            lines.append(case_id + " " + answer)
    with open(output, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
