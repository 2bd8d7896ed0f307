#!/usr/bin/env python3
"""Reference answers for the triangle solvers, for a whole batch of cases in
one process. The solving is done here by other means than the program's:
the right-angled triangle by a root search on its angle, the general one by
the law of sines with its own count of solutions, vertices by intersecting
two circles, and the elements by vector formulas in NumPy; SymPy's geometry
module checks the triangles given by points with 'Y' in their line.

Usage: triangle_reference.py CASES OUTPUT

Case lines of CASES:
  R id i vi j vj          a right-angled triangle from two of its nine
                          quantities, numbered 0..8 in the order a b c alpha
                          beta p q h A (angles in degrees)
  G id a b c al be ga     a general triangle; 0 = not given
  P id x1 y1 x2 y2 x3 y3  a triangle by its vertices
  Y id x1 y1 x2 y2 x3 y3 bis   the same checked by SymPy as well, with
                          hundredths as exact rationals; its bisectors
                          only when bis is 1
  Z id x1 y1 x2 y2 x3 y3  the centres M and O exactly, from the vertices
                          as exact rationals (Fractions for M, SymPy's
                          radicals for O), so that a centre on an axis
                          has the coordinate 0 exactly

Answer lines of OUTPUT, each starting with the id:
  id R a b c alpha beta p q h A     or  id R none
  id N count                        how many triangles fit a G line
  id E k a b c al be ga perimeter area R r ha hb hc ma mb mc wa wb wc Mx My Ox Oy
      the elements of solution k (1 or 2) of a G line, its vertices placed
      at A = (1, 1), B = (1 + c, 1), C above AB; k = 1 for P and Y lines
  id S area R r al be ga ha hb hc ma mb mc Mx My Ox Oy [wa wb wc]
      SymPy's values for a Y line
  id Z Mx My Ox Oy                  the exact centres of a Z line, 0.0 where
      a coordinate is exactly 0
"""

import math
import sys

import numpy as np
from scipy.optimize import brentq

DEG = math.pi / 180


# --- right-angled ---------------------------------------------------------

# Each quantity at hypotenuse 1 as a function of the angle alpha (radians),
# and its dimension: 1 for lengths, 2 for the area, 0 for angles.
UNIT = [
    (lambda t: math.sin(t), 1),
    (lambda t: math.cos(t), 1),
    (lambda t: 1.0, 1),
    (lambda t: t / DEG, 0),
    (lambda t: 90 - t / DEG, 0),
    (lambda t: math.sin(t) ** 2, 1),
    (lambda t: math.cos(t) ** 2, 1),
    (lambda t: math.sin(t) * math.cos(t), 1),
    (lambda t: math.sin(t) * math.cos(t) / 2, 2),
]


def all_nine(alpha, c):
    values = []
    for f, dim in UNIT:
        values.append(f(alpha) * c ** dim if dim else f(alpha))
    return values


def right_angled(i, vi, j, vj):
    """The nine quantities, or None when no right-angled triangle fits."""
    fi, di = UNIT[i]
    fj, dj = UNIT[j]
    if di == 0 or dj == 0:
        if di == 0 and dj == 0:
            return None
        angle_index, angle, other, value = (i, vi, j, vj) if di == 0 else (j, vj, i, vi)
        alpha_deg = angle if angle_index == 3 else 90 - angle
        if not 0 < alpha_deg < 90:
            return None
        alpha = alpha_deg * DEG
        f, dim = UNIT[other]
        c = (value / f(alpha)) ** (1 / dim)
        return all_nine(alpha, c)
    # Both carry a dimension: fi^dj / fj^di depends on alpha alone.
    target = dj * math.log(vi) - di * math.log(vj)

    def g(t):
        return dj * math.log(fi(t)) - di * math.log(fj(t)) - target

    grid = np.linspace(1e-9, math.pi / 2 - 1e-9, 4001)
    values = [g(t) for t in grid]
    roots = []
    for k in range(len(grid) - 1):
        if values[k] == 0:
            roots.append(grid[k])
        elif values[k] * values[k + 1] < 0:
            roots.append(brentq(g, grid[k], grid[k + 1], xtol=1e-16, rtol=1e-15))
    if not roots:
        return None
    alpha = min(roots)  # of two mirror images, the one with a <= b
    c = (vi / fi(alpha)) ** (1 / di)
    return all_nine(alpha, c)


# --- general --------------------------------------------------------------

def law_of_sines(sides, angles):
    """Every triangle (as its three sides) that fits one side with two
    angles, two sides with one angle, or three sides."""
    given_sides = [k for k in range(3) if sides[k] > 0]
    given_angles = [k for k in range(3) if angles[k] > 0]
    if len(given_sides) == 3:
        a, b, c = sides
        return [(a, b, c)] if a + b > c and b + c > a and c + a > b else []
    if len(given_sides) == 1:
        if sum(angles) >= 180:
            return []
        full = [w if w > 0 else 180 - sum(angles) for w in angles]
        k = given_sides[0]
        ratio = sides[k] / math.sin(full[k] * DEG)
        return [tuple(ratio * math.sin(w * DEG) for w in full)]
    (m,) = given_angles
    if m not in given_sides:
        # The angle between the two sides: the law of cosines.
        x, y = (sides[k] for k in given_sides)
        third = math.sqrt(x * x + y * y - 2 * x * y * math.cos(angles[m] * DEG))
        result = list(sides)
        result[m] = third
        return [tuple(result)]
    # The angle faces the side u; v is the other given side. sin of the
    # angle facing v by the law of sines.
    u = sides[m]
    (n,) = [k for k in given_sides if k != m]
    v = sides[n]
    phi = angles[m] * DEG
    sin_v = v * math.sin(phi) / u
    if sin_v > 1:
        return []
    candidates = [math.asin(sin_v)]
    if sin_v < 1:
        candidates.append(math.pi - math.asin(sin_v))
    result = []
    for angle_v in candidates:
        angle_third = math.pi - phi - angle_v
        if angle_third <= 0:
            continue
        third = u * math.sin(angle_third) / math.sin(phi)
        s = list(sides)
        s[3 - m - n] = third
        result.append(tuple(s))
    # The longer third side first, as the program pages them.
    result.sort(key=lambda s: -s[3 - m - n])
    return result


def place(a, b, c):
    """C where the circles about A = (1, 1) with radius b and about
    B = (1 + c, 1) with radius a meet above AB."""
    x = (b * b - a * a + c * c) / (2 * c)
    y = math.sqrt(max(b * b - x * x, 0.0))
    return np.array([[1.0, 1.0], [1.0 + c, 1.0], [1.0 + x, 1.0 + y]])


def elements(P):
    A, B, C = P
    a = np.linalg.norm(C - B)
    b = np.linalg.norm(A - C)
    c = np.linalg.norm(B - A)

    def angle(at, p, q):
        u, v = p - at, q - at
        return math.degrees(math.atan2(abs(u[0] * v[1] - u[1] * v[0]), float(u @ v)))

    al, be, ga = angle(A, B, C), angle(B, C, A), angle(C, A, B)
    area = abs((B - A)[0] * (C - A)[1] - (B - A)[1] * (C - A)[0]) / 2
    R = a * b * c / (4 * area)
    r = 2 * area / (a + b + c)
    heights = [2 * area / s for s in (a, b, c)]
    medians = [np.linalg.norm(A - (B + C) / 2), np.linalg.norm(B - (C + A) / 2),
               np.linalg.norm(C - (A + B) / 2)]
    # The bisector from a vertex meets the opposite side where it divides
    # it in the ratio of the adjacent sides.
    bisectors = [np.linalg.norm(A - (B * b + C * c) / (b + c)),
                 np.linalg.norm(B - (C * c + A * a) / (c + a)),
                 np.linalg.norm(C - (A * a + B * b) / (a + b))]
    # M: equally far from A, B and C.
    system = np.array([B - A, C - A]) * 2
    rhs = np.array([B @ B - A @ A, C @ C - A @ A])
    M = np.linalg.solve(system, rhs)
    O = (a * A + b * B + c * C) / (a + b + c)
    return [a, b, c, al, be, ga, a + b + c, area, R, r] + heights + medians + bisectors + \
        [M[0], M[1], O[0], O[1]]


def num(v):
    return repr(float(v))


def sympy_line(case_id, coords, with_bisectors):
    import sympy as sp
    from sympy.geometry import Point, Triangle

    rational = [Point(sp.Rational(round(coords[2 * k] * 100), 100),
                      sp.Rational(round(coords[2 * k + 1] * 100), 100)) for k in range(3)]
    decimal = [Point(sp.Float(coords[2 * k], 30), sp.Float(coords[2 * k + 1], 30),
                     evaluate=False) for k in range(3)]
    exact, floats = Triangle(*rational), Triangle(*decimal)
    A, B, C = rational
    M = exact.circumcenter
    O = floats.incenter
    values = [abs(exact.area), exact.circumradius, abs(floats.inradius)]
    values += [exact.angles[v] / sp.pi * 180 for v in (A, B, C)]
    values += [exact.altitudes[v].length for v in (A, B, C)]
    values += [exact.medians[v].length for v in (A, B, C)]
    values += [M.x, M.y, O.x, O.y]
    if with_bisectors:
        bisectors = floats.bisectors()
        values += [bisectors[v].length for v in decimal]
    return "%d S %s" % (case_id, " ".join(num(sp.N(v, 20)) for v in values))


def exact_centres(case_id, coords):
    from fractions import Fraction
    import sympy as sp

    q = [Fraction(w) for w in coords]
    (ax, ay), (bx, by), (cx, cy) = (q[0], q[1]), (q[2], q[3]), (q[4], q[5])
    # M solves 2 (B - A) . M = |B|^2 - |A|^2 and the same for C, by Cramer.
    a11, a12, r1 = 2 * (bx - ax), 2 * (by - ay), bx * bx + by * by - ax * ax - ay * ay
    a21, a22, r2 = 2 * (cx - ax), 2 * (cy - ay), cx * cx + cy * cy - ax * ax - ay * ay
    det = a11 * a22 - a12 * a21
    mx, my = (r1 * a22 - a12 * r2) / det, (a11 * r2 - r1 * a21) / det

    def side(px, py, qx, qy):
        return sp.sqrt(sp.Rational(str((px - qx) ** 2 + (py - qy) ** 2)))

    a, b, c = side(bx, by, cx, cy), side(cx, cy, ax, ay), side(ax, ay, bx, by)
    values = [float(mx), float(my)]
    for u, v, w in ((ax, bx, cx), (ay, by, cy)):
        o = (a * sp.Rational(str(u)) + b * sp.Rational(str(v)) + c * sp.Rational(str(w))) / (a + b + c)
        values.append(0.0 if sp.simplify(o) == 0 else float(sp.N(o, 20)))
    return "%d Z %s" % (case_id, " ".join(num(v) for v in values))


def main():
    cases, answers = sys.argv[1], sys.argv[2]
    out = []
    with open(cases) as lines:
        for line in lines:
            words = line.split()
            if not words:
                continue
            kind, case_id = words[0], int(words[1])
            if kind == "R":
                result = right_angled(int(words[2]), float(words[3]), int(words[4]),
                                      float(words[5]))
                out.append("%d R %s" % (case_id, "none" if result is None
                                        else " ".join(num(v) for v in result)))
            elif kind == "G":
                values = [float(w) for w in words[2:8]]
                triangles = law_of_sines(values[:3], values[3:])
                out.append("%d N %d" % (case_id, len(triangles)))
                for k, (a, b, c) in enumerate(triangles):
                    e = elements(place(a, b, c))
                    out.append("%d E %d %s" % (case_id, k + 1, " ".join(num(v) for v in e)))
            elif kind == "Z":
                out.append(exact_centres(case_id, words[2:8]))
            else:
                coords = [float(w) for w in words[2:8]]
                P = np.array(coords).reshape(3, 2)
                out.append("%d E 1 %s" % (case_id, " ".join(num(v) for v in elements(P))))
                if kind == "Y":
                    out.append(sympy_line(case_id, coords, words[8] == "1"))
    with open(answers, "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
