#!/usr/bin/env python3
"""Reference answers for the linear-algebra tests, from NumPy, SymPy and the
standard library, for a whole batch of cases in one process.

Usage: linalg_reference.py CASES OUTPUT

Each case line of CASES starts with a letter and an id; OUTPUT gets one line
per case, the id first. Numbers are written with repr (round trip), "-" where
there is no answer.

  M id kind n / A (n*n) / b (n) / B (n*n)   matrices, on four lines, as
      decimal texts taken exactly (Fraction of the text). Answer: numpy's
      det, the condition number of the balanced matrix (rows, then columns
      scaled by powers of two) and numpy's rank, then in exact rational
      arithmetic (SymPy): det, rank A, rank [A|b] and the verdict by ranks
      (0 unique, 1 infinitely many solutions, 2 none), then "|" the exact
      solution "|" the exact inverse ("-" when singular) "|" A*B (numpy).
  G id a b             gcd of the whole numbers, 1 for gcd(0, 0)
  F id p1 q1 p2 q2 op  p1/q1 op p2/q2 with fractions.Fraction
  N id x y z           the smallest integer direction of the decimals
  K id x               the real cube root to 40 digits
  R id x               the first of 1, 2, 5, ..., 1000 above x (else 1000)
  V id a b c w         dot(a, b), cross(a, b), det[a b c], the angle of a and
                       b in degrees, cond and solve of [a b c] y = w
"""

import decimal
import math
import sys
from fractions import Fraction

import numpy as np
from sympy import QQ
from sympy.polys.matrices import DomainMatrix

SCALE = [1, 2, 5, 10, 20, 50, 100, 200, 500, 1000]


def num(v):
    return repr(float(v))


def numbers(values):
    return " ".join(num(v) for v in np.ravel(values))


def exact(rows):
    return DomainMatrix([[QQ(v) for v in row] for row in rows], (len(rows), len(rows[0])), QQ)


def rational(v):
    return float(Fraction(int(v.numerator), int(v.denominator)))


def balanced_cond(A):
    """The condition number after scaling rows, then columns, by powers of
    two to a largest element in [0.5, 1)."""
    A = A.copy()
    for i in range(A.shape[0]):
        m = abs(A[i]).max()
        if m > 0:
            A[i] *= 2.0 ** -np.frexp(m)[1]
    for j in range(A.shape[1]):
        m = abs(A[:, j]).max()
        if m > 0:
            A[:, j] *= 2.0 ** -np.frexp(m)[1]
    return np.linalg.cond(A)


def matrix_case(n, a, b, m2):
    """The entries are decimal texts, taken exactly as the user typed them."""
    A = np.array([float(v) for v in a]).reshape(n, n)
    B = np.array([float(v) for v in m2]).reshape(n, n)
    rows = [[Fraction(a[i * n + j]) for j in range(n)] for i in range(n)]
    rhs = [Fraction(v) for v in b]
    exact_a = exact(rows)
    d = exact_a.det()
    rank_a = exact_a.rank()
    rank_ab = exact([rows[i] + [rhs[i]] for i in range(n)]).rank()
    by_ranks = 0 if rank_a == n else (1 if rank_ab == rank_a else 2)
    fields = [num(np.linalg.det(A)), num(balanced_cond(A)), str(np.linalg.matrix_rank(A)),
              num(rational(d)), str(rank_a), str(rank_ab), str(by_ranks)]
    if rank_a == n:
        x = " ".join(num(rational(v[0])) for v in exact_a.lu_solve(
            DomainMatrix([[QQ(v)] for v in rhs], (n, 1), QQ)).to_list())
        inv = " ".join(num(rational(v)) for row in exact_a.inv().to_list() for v in row)
    else:
        x = inv = "-"
    return " ".join(fields) + " | " + x + " | " + inv + " | " + numbers(A @ B)


def direction(values):
    # The components are decimals with at most 8 places: exact as fractions.
    c = [int(Fraction(v) * 10**8) for v in values]
    if sum(1 for v in c if v == 0) == 2:
        c = [(v > 0) - (v < 0) for v in c]
    g = math.gcd(math.gcd(c[0], c[1]), c[2]) or 1
    c = [v // g for v in c]
    first = next((v for v in c if v != 0), 0)
    if first < 0:
        c = [-v for v in c]
    return " ".join(str(v) for v in c)


def fraction_case(p1, q1, p2, q2, op):
    x, y = Fraction(int(p1), int(q1)), Fraction(int(p2), int(q2))
    if op == "+":
        r = x + y
    elif op == "-":
        r = x - y
    elif op == "*":
        r = x * y
    elif op == "/":
        r = x / y
    else:
        r = x ** (y.numerator if y.denominator == 1 else 1)
    return f"{r.numerator} {r.denominator}"


def cube_root(x):
    with decimal.localcontext() as context:
        context.prec = 40
        d = abs(decimal.Decimal(x))
        root = d ** (decimal.Decimal(1) / 3) if d != 0 else d
        return repr(math.copysign(float(root), float(x)))


def vector_case(v):
    a, b, c, w = (np.array(v[i:i + 3], dtype=float) for i in range(0, 12, 3))
    m = np.column_stack([a, b, c])
    la, lb = np.linalg.norm(a), np.linalg.norm(b)
    angle = "-"
    if la > 0 and lb > 0:
        cosine = np.clip(np.dot(a, b) / (la * lb), -1, 1)
        angle = num(np.degrees(np.arccos(cosine)))
    try:
        y = numbers(np.linalg.solve(m, w))
    except np.linalg.LinAlgError:
        y = "-"
    return " ".join([num(np.dot(a, b)), numbers(np.cross(a, b)), num(np.linalg.det(m)), angle,
                     num(np.linalg.cond(m)), y])


def main(cases_path, output_path):
    with open(cases_path, encoding="ascii") as stream:
        lines = stream.read().splitlines()
    out = []
    i = 0
    while i < len(lines):
        t = lines[i].split()
        i += 1
        if not t:
            continue
        tag, ident, args = t[0], t[1], t[2:]
        if tag == "M":
            n = int(args[1])
            a, b, m2 = (lines[i + k].split() for k in range(3))
            i += 3
            answer = matrix_case(n, a, b, m2)
        elif tag == "G":
            g = math.gcd(round(float(args[0])), round(float(args[1])))
            answer = str(g or 1)
        elif tag == "F":
            answer = fraction_case(*(float(v) for v in args[:4]), args[4])
        elif tag == "N":
            answer = direction(args)
        elif tag == "K":
            answer = cube_root(args[0])
        elif tag == "R":
            answer = num(next((s for s in SCALE if s > float(args[0])), 1000))
        elif tag == "V":
            answer = vector_case(args)
        else:
            sys.exit(f"unknown case {tag}")
        out.append(f"{ident} {answer}")
    with open(output_path, "w", encoding="ascii") as stream:
        stream.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
