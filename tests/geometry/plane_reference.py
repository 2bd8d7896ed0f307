#!/usr/bin/env python3
"""Reference answers for the plane geometry library, for a whole batch of
cases in one process.

Usage: plane_reference.py CASES OUTPUT

Case lines of CASES:
  Q id n x1 y1 .. xn yn       a simple polygon
  X id n x1 y1 .. xn yn       any polygon: does its boundary cross itself?
  Z id n x1 y1 .. xn yn       a simple polygon's centroids exactly, with
                              the coordinates as exact Fractions
  M id n x1 y1 .. xn yn k code p1 p2 p3 p4 p5 (k times)
                              a polygon and a chain of k mappings
  C id x y z                  a point in cartesian coordinates
  S id r phi theta            a point in spherical coordinates (degrees,
                              theta from the z-axis)

Answer lines of OUTPUT, each starting with the id:
  id Q twice_area perimeter cvx cvy cax cay simple
      Shapely's area (negative for a clockwise ring), length and centroid,
      NumPy's vertex mean, and 1 when Shapely finds the ring simple
  id X 0|1     1 when Shapely finds the ring not simple
  id Z cvx cvy cax cay   the vertex mean and the area centroid from the
                         shoelace sums in Fractions, 0.0 where exactly 0
  id M x1 y1 .. xn yn   the last image, each mapping as a NumPy 3x3 affine
                        matrix built from the axis direction (no slopes)
  id C r phi theta      NumPy: sqrt, arctan2 mod 360, arccos(z / r)
  id S x y z rho        NumPy: r sin(theta) cos(phi), ... with np.radians
"""

import sys
from fractions import Fraction

import numpy as np
from shapely.geometry import LinearRing, Polygon


def points(words, n):
    return [(float(words[2 * i]), float(words[2 * i + 1])) for i in range(n)]


def axis(p):
    """A point on the axis through P(p1/p2) and Q(p3/p4) and its unit
    direction; P = Q or a common x gives the vertical line x = p1."""
    px, py, qx, qy = p[0], p[1], p[2], p[3]
    d = np.array([qx - px, qy - py])
    if px == qx:
        d = np.array([0.0, 1.0])
    return np.array([px, py]), d / np.linalg.norm(d)


def about(point, linear):
    """The affine matrix of `linear` applied about `point`."""
    m = np.eye(3)
    m[:2, :2] = linear
    m[:2, 2] = point - linear @ point
    return m


def matrix(code, p):
    if code == "V":
        m = np.eye(3)
        m[0, 2], m[1, 2] = p[0], p[1]
        return m
    if code == "G":
        a, u = axis(p)
        return about(a, 2 * np.outer(u, u) - np.eye(2))
    if code == "P":
        return about(np.array(p[:2]), -np.eye(2))
    if code == "D":
        t = np.radians(p[2])
        return about(np.array(p[:2]), np.array([[np.cos(t), -np.sin(t)],
                                                [np.sin(t), np.cos(t)]]))
    if code == "Z":
        return about(np.array(p[:2]), p[2] * np.eye(2))
    if code == "S":
        a, u = axis(p)
        # Moves along the axis by tan(angle) times the signed distance
        # u x (X - a).
        normal = np.array([u[1], -u[0]])
        return about(a, np.eye(2) + np.tan(np.radians(p[4])) * np.outer(u, normal))
    return np.eye(3)


def fmt(values):
    return " ".join(repr(float(v)) for v in values)


def answer(words):
    kind, ident = words[0], words[1]
    if kind in ("Q", "X"):
        n = int(words[2])
        pts = points(words[3:], n)
        if kind == "X":
            return f"{ident} X {0 if LinearRing(pts).is_simple else 1}"
        poly = Polygon(pts)
        sign = 1 if poly.exterior.is_ccw else -1
        mean = np.mean(np.array(pts), axis=0)
        c = poly.centroid
        simple = 1 if LinearRing(pts).is_simple else 0
        return f"{ident} Q " + fmt([2 * sign * poly.area, poly.length, mean[0], mean[1],
                                     c.x, c.y]) + f" {simple}"
    if kind == "Z":
        n = int(words[2])
        q = [(Fraction(words[3 + 2 * i]), Fraction(words[4 + 2 * i])) for i in range(n)]
        area = mx = my = Fraction(0)
        for i in range(n):
            (ax, ay), (bx, by) = q[i], q[(i + 1) % n]
            c = ax * by - bx * ay
            area += c
            mx += c * (ax + bx)
            my += c * (ay + by)
        return f"{ident} Z " + fmt([sum(x for x, _ in q) / n, sum(y for _, y in q) / n,
                                    mx / (3 * area), my / (3 * area)])
    if kind == "M":
        n = int(words[2])
        pts = np.array(points(words[3:], n))
        rest = words[3 + 2 * n:]
        k = int(rest[0])
        current = np.hstack([pts, np.ones((n, 1))]).T
        for j in range(k):
            code = rest[1 + 6 * j]
            p = [float(v) for v in rest[2 + 6 * j:7 + 6 * j]]
            current = matrix(code, p) @ current
        return f"{ident} M " + fmt(current[:2].T.ravel())
    if kind == "C":
        x, y, z = (float(v) for v in words[2:5])
        r = np.sqrt(x * x + y * y + z * z)
        phi = np.degrees(np.arctan2(y, x)) % 360
        theta = np.degrees(np.arccos(z / r)) if r > 0 else 0.0
        return f"{ident} C " + fmt([r, phi, theta])
    if kind == "S":
        r, phi, theta = (np.radians(float(v)) if i else float(v)
                         for i, v in enumerate(words[2:5]))
        return f"{ident} S " + fmt([r * np.sin(theta) * np.cos(phi),
                                    r * np.sin(theta) * np.sin(phi),
                                    r * np.cos(theta), r * np.sin(theta)])
    raise ValueError(f"unknown case line {words}")


def main():
    with open(sys.argv[1]) as cases, open(sys.argv[2], "w") as out:
        for line in cases:
            words = line.split()
            if words:
                out.write(answer(words) + "\n")


if __name__ == "__main__":
    main()
