#!/usr/bin/env python3
"""Reference answers for the space geometry solvers, for a whole batch of
cases in one process.

Usage: space_reference.py CASES OUTPUT

Each case line is a letter, an id, a kind and the numbers of the case. Kind I
means whole numbers: the verdicts and the exact values come from SymPy's
Rational arithmetic. Kind D means decimals as typed: their texts are taken
as exact rationals (8.8 is 44/5), and the exact values come from them as
for kind I. Kind F means any doubles: the values come from NumPy,
and the verdicts from the exact rational value of the doubles.

  E id kind A B C           plane through three points (9 numbers)
  K id kind A B C D         sphere through four points (12 numbers)
  G id kind a u b v         two lines a + r u, b + s v (12 numbers)
  X id kind a1 b1 c1 d1 a2 b2 c2 d2   two planes
  S id kind M1 r1 M2 r2     two spheres (8 numbers)
  P id kind a b c d M r     a plane and a sphere (8 numbers)

Answer lines, each starting with the id; "M n" means the message number n:
  E: M 8 | P nx ny nz offset delta L t1 t2 t3 [px py pz d]
     unit normal with its first non-zero component positive, d / |n| along
     it, the distance, the cube half-size, the axis intercepts ("-" where the
     normal component is 0); for kinds I and D the primitive integer normal
     and d (for D as the double nearest to the exact d)
  K: M 9 | S mx my mz r2 L
  G: M n | S sx sy sz r s angle dg dh | A (mixed product in the rounding
     band, or directions parallel up to rounding: not compared)
  X: M 14 | L px py pz t1 t2 t3 wx wy wz distance angle L
     the point with the coordinate of the first non-zero direction
     component 0, its fraction texts (kinds I and D, else "-"), the unit
     direction
  S: M n | C k cx cy cz rho nx ny nz e L   (k: which sphere is the larger)
  P: N | M 16 | C cx cy cz rho r2 L
"""

import math
import sys

import numpy as np
from sympy import Rational, gcd, sqrt as ssqrt

SCALE = [1, 2, 5, 10, 20, 50, 100, 200, 500, 1000]


def bereich(x):
    for v in SCALE:
        if v > x:
            return v
    return 1000


def g17(x):
    return "%.17g" % float(x)


def exact(words, kind="F"):
    """The exact rational values of the doubles' texts, or of the decimal
    texts themselves for kind D."""
    if kind == "D":
        return [Rational(w) for w in words]
    return [Rational(float(w)) for w in words]


def cross(u, v):
    return [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]


def dot(u, v):
    return sum(a * b for a, b in zip(u, v))


def sub(u, v):
    return [a - b for a, b in zip(u, v)]


def first_positive(v):
    for c in v:
        if c != 0:
            return v if c > 0 else [-x for x in v]
    return v


def primitive(v):
    """A whole-number vector divided by the gcd of its components, first
    non-zero component positive."""
    g = 0
    for c in v:
        g = gcd(g, c)
    return first_positive([c / g for c in v])


def unit(v):
    v = np.array([float(c) for c in v])
    v = v / np.linalg.norm(v)
    return first_positive(list(v))


def plane(kind, w):
    A, B, C = (w[0:3], w[3:6], w[6:9])
    q = exact(w, kind)
    Aq, Bq, Cq = q[0:3], q[3:6], q[6:9]
    n = cross(sub(Bq, Aq), sub(Cq, Aq))
    if all(c == 0 for c in n):
        return "M 8"
    nf = unit(n)
    offset = float(np.dot(np.array([float(c) for c in A]), np.array(nf)))
    delta = abs(offset)
    traces = ["-" if c == 0 else g17(offset / c) for c in nf]
    out = ["P"] + [g17(c) for c in nf] + [g17(offset), g17(delta), str(bereich(4 * delta))] + traces
    if kind == "I":
        p = primitive(n)
        out += [str(c) for c in p] + [str(dot(Aq, p))]
    if kind == "D":
        p = primitive(n)
        out += [str(c) for c in p] + [g17(dot(Aq, p))]
    return " ".join(out)


def sphere(kind, w):
    q = exact(w, kind)
    P = [q[0:3], q[3:6], q[6:9], q[9:12]]
    rows = [[2 * (P[0][j] - P[i][j]) for j in range(3)] for i in (1, 2, 3)]
    rhs = [dot(P[0], P[0]) - dot(P[i], P[i]) for i in (1, 2, 3)]
    det = (rows[0][0] * (rows[1][1] * rows[2][2] - rows[1][2] * rows[2][1])
           - rows[0][1] * (rows[1][0] * rows[2][2] - rows[1][2] * rows[2][0])
           + rows[0][2] * (rows[1][0] * rows[2][1] - rows[1][1] * rows[2][0]))
    if det == 0:
        return "M 9"
    m = np.linalg.solve(np.array(rows, dtype=float), np.array(rhs, dtype=float))
    if kind in ("I", "D"):
        from sympy import Matrix
        m = [float(c) for c in Matrix(rows).LUsolve(Matrix(rhs))]
    a = np.array([float(c) for c in P[0]])
    r2 = float(np.dot(m - a, m - a))
    L = bereich(max(abs(c) for c in m) + math.sqrt(r2))
    return " ".join(["S"] + [g17(c) for c in m] + [g17(r2), str(L)])


def lines(kind, w):
    q = exact(w)
    a, u, b, v = q[0:3], q[3:6], q[6:9], q[9:12]
    if all(c == 0 for c in u):
        return "M 10"
    if all(c == 0 for c in v):
        return "M 11"
    uv = cross(u, v)
    if all(c == 0 for c in uv):
        return "M 12"
    t = dot(sub(a, b), uv)
    if abs(t) >= Rational(6, 10**14):
        return "M 13"
    if t != 0 and abs(t) > Rational(4, 10**14):
        return "A"
    # The closest points of the two lines (they meet when t = 0).
    af, uf, bf, vf = (np.array([float(c) for c in x]) for x in (a, u, b, v))
    sine = np.linalg.norm(np.cross(uf, vf)) / (np.linalg.norm(uf) * np.linalg.norm(vf))
    if sine < 1e-6:
        # Doubles that are multiples up to rounding: the intersection is
        # ill-conditioned, and not compared.
        return "A"
    m = np.array([[np.dot(uf, uf), -np.dot(uf, vf)], [np.dot(uf, vf), -np.dot(vf, vf)]])
    rhs = np.array([np.dot(bf - af, uf), np.dot(bf - af, vf)])
    r, s = np.linalg.solve(m, rhs)
    if kind == "I":
        um = [[dot(u, u), -dot(u, v)], [dot(u, v), -dot(v, v)]]
        rh = [dot(sub(b, a), u), dot(sub(b, a), v)]
        det = um[0][0] * um[1][1] - um[0][1] * um[1][0]
        r = (rh[0] * um[1][1] - um[0][1] * rh[1]) / det
        s = (um[0][0] * rh[1] - rh[0] * um[1][0]) / det
    point = af + float(r) * uf
    cosine = np.dot(uf, vf) / (np.linalg.norm(uf) * np.linalg.norm(vf))
    angle = math.degrees(math.acos(max(-1.0, min(1.0, cosine))))

    def distance(p, d):
        return np.linalg.norm(p - np.dot(p, d) / np.dot(d, d) * d)

    return " ".join(["S"] + [g17(c) for c in point] +
                    [g17(r), g17(s), g17(angle), g17(distance(af, uf)), g17(distance(bf, vf))])


def planes(kind, w):
    a1, b1, c1, d1, a2, b2, c2, d2 = exact(w, kind)
    n1, n2 = [a1, b1, c1], [a2, b2, c2]
    wv = cross(n1, n2)
    if all(c == 0 for c in wv):
        return "M 14"
    # The coordinate of the first non-zero direction component is 0; the
    # other two solve the planes' equations.
    zero = next(i for i in range(3) if wv[i] != 0)
    keep = [i for i in range(3) if i != zero]
    m = [[n1[keep[0]], n1[keep[1]]], [n2[keep[0]], n2[keep[1]]]]
    det = m[0][0] * m[1][1] - m[0][1] * m[1][0]
    point = [Rational(0)] * 3
    point[keep[0]] = (d1 * m[1][1] - m[0][1] * d2) / det
    point[keep[1]] = (m[0][0] * d2 - d1 * m[1][0]) / det
    texts = [str(c) for c in point] if kind in ("I", "D") else ["-"] * 3
    pf = np.array([float(c) for c in point])
    wf = np.array(unit(wv))
    distance = np.linalg.norm(pf - np.dot(pf, wf) * wf)
    n1f, n2f = (np.array([float(c) for c in n]) for n in (n1, n2))
    cosine = np.dot(n1f, n2f) / (np.linalg.norm(n1f) * np.linalg.norm(n2f))
    angle = math.degrees(math.acos(max(-1.0, min(1.0, cosine))))
    reach = max(abs(float(d1)) / np.linalg.norm(n1f), abs(float(d2)) / np.linalg.norm(n2f))
    return " ".join(["L"] + [g17(c) for c in pf] + texts + [g17(c) for c in wf] +
                    [g17(distance), g17(angle), str(bereich(4 * reach))])


def spheres(kind, w):
    q = exact(w)
    spheres_ = [(q[0:3], abs(q[3])), (q[4:7], abs(q[7]))]
    k = 2 if spheres_[1][1] > spheres_[0][1] else 1
    (m1, r1), (m2, r2) = spheres_[k - 1], spheres_[2 - k]
    between = sub(m2, m1)
    d2 = dot(between, between)
    if d2 == 0 and r1 == r2:
        return "M 36"
    if d2 == 0 or (r1 - r2) ** 2 > d2 or d2 > (r1 + r2) ** 2:
        return "M 15"
    m1f, m2f, bf = (np.array([float(c) for c in x]) for x in (m1, m2, between))
    r1f, r2f = float(r1), float(r2)
    if kind == "I":
        d = ssqrt(d2)
        a = (r1 ** 2 - r2 ** 2 + d2) / (2 * d)
        centre = [float(c + a / d * e) for c, e in zip(m1, between)]
        rho = float(ssqrt(r1 ** 2 - a ** 2))
    else:
        d = math.sqrt(float(d2))
        a = (r1f ** 2 - r2f ** 2 + d * d) / (2 * d)
        centre = list(m1f + a / d * bf)
        rho = math.sqrt(max(0.0, r1f ** 2 - a * a))
    n = unit(between)
    e = float(np.dot(n, centre))
    L = bereich(max(max(abs(m1f)) + r1f, max(abs(m2f)) + r2f))
    return " ".join(["C", str(k)] + [g17(c) for c in centre] + [g17(rho)] +
                    [g17(c) for c in n] + [g17(e), str(L)])


def plane_sphere(kind, w):
    a, b, c, d, m1, m2, m3, r = exact(w)
    N = a * a + b * b + c * c
    if N == 0:
        return "N"
    e = d - a * m1 - b * m2 - c * m3
    if e * e > r * r * N:
        return "M 16"
    centre = [float(m + e / N * k) for m, k in zip((m1, m2, m3), (a, b, c))]
    rho = float(ssqrt(r * r - e * e / N))
    L = bereich(max(abs(float(x)) for x in (m1, m2, m3)) + abs(float(r)))
    return " ".join(["C"] + [g17(x) for x in centre] + [g17(rho), g17(float(r * r)), str(L)])


SOLVERS = {"E": plane, "K": sphere, "G": lines, "X": planes, "S": spheres, "P": plane_sphere}


def main():
    out = []
    with open(sys.argv[1]) as cases:
        for line in cases:
            words = line.split()
            if not words:
                continue
            letter, ident, kind = words[0], words[1], words[2]
            out.append(ident + " " + SOLVERS[letter](kind, words[3:]))
    with open(sys.argv[2], "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
