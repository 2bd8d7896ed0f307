#!/usr/bin/env python3
"""Reference answers for the curve discussion and Newton's method, from SymPy
(symbolic derivatives, exact polynomial roots), SciPy's brentq and plain
floats, for a whole batch of cases in one process.

Usage: curve_discussion_reference.py CASES OUTPUT

Each case line of CASES is "D id a b n formula" or "N id x0 formula"; the
formula is in the program's syntax (sqr, ln, atn, sgn, abs, "^") and is
translated here. OUTPUT gets lines that start with the id:

  id P kind x y slope curvature tolerance
      a special point of f on [a, b]: kind N (zero), H (maximum), T (minimum)
      or W (point of inflection); y = f(x), slope = f'(x), curvature = f''(x)
      ("nan" where undefined); tolerance is how far a computed abscissa may
      lie from x (below).
  id S x      a point where f, f' or f'' is undefined or has a pole, or where
              a stretch of definition begins or ends
  id F lo hi  a stretch where |f| rounds to 0 at 10 decimals
  id E        the end of a discussion case
  id Z        Newton: f(x0) is 0 at 10 decimals, no iteration
  id I x texts   Newton: an iterate and its shown text; blanks in texts are
                 "_", and "|" separates the texts of values within 1e-9 of it
                 where they differ (a last-bit difference of the two
                 evaluators may fall either side of a rounding boundary)
  id U        Newton: the iteration function could not be evaluated
  id R divergent   Newton: the run's end, divergent 0 or 1
"""

import math
import sys
import warnings
from decimal import ROUND_HALF_UP, Decimal, getcontext

import numpy as np
import sympy as sp
from scipy.optimize import brentq
from evaluator_rounding import round10
from program_formulas import NAMES, X, num
from program_formulas import parse as parse_formula

DISCUSSION_NAMES = {**NAMES, "sgn": sp.sign}
GRID = 20001          # reference grid over [a, b]
ZERO_VALUE = 1e-10      # |f| up to this at an extremum: a zero of even order
FLAT_VALUE = 1e-10      # |g| up to this near its zero: a bisection may stop
ROUNDS_TO_ZERO = 5e-11  # |f| below this: 0 after rounding to 10 decimals
POLE_VALUE = 1e-6       # |g| above this where brentq ended: a pole, no zero

warnings.simplefilter("ignore")
# Exact decimal images of doubles, rounded only where asked.
getcontext().prec = 1000


def parse(text):
    return parse_formula(text, DISCUSSION_NAMES)


def derivative(expr):
    # d/dx sgn(x) is 0 wherever it exists; SymPy writes a delta.
    return sp.diff(expr, X).replace(sp.DiracDelta, lambda *args: sp.Integer(0))


def vectorised(expr):
    """expr as a function of a NumPy array: nan where it is undefined."""
    f = sp.lambdify(X, expr, "numpy")

    def run(xs):
        with np.errstate(all="ignore"):
            v = np.asarray(f(xs))
        if np.iscomplexobj(v):
            v = np.where(np.abs(v.imag) == 0, v.real, np.nan)
        v = np.broadcast_to(np.asarray(v, dtype=float), np.shape(xs)).copy()
        v[~np.isfinite(v)] = np.nan
        return v

    return run


def scalar(vec):
    return lambda t: float(vec(np.array([t]))[0])


# ---------------------------------------------------------------- discussion

def polynomial_roots(expr, a, b):
    """The real roots in [a, b] of odd and of even multiplicity."""
    poly = sp.Poly(sp.nsimplify(expr, rational=True), X)
    if poly.degree() < 1:
        return [], []
    counts = {}
    for r in poly.real_roots():
        counts[r] = counts.get(r, 0) + 1
    roots = sorted((float(r.evalf(30)), m) for r, m in counts.items())
    inside = [(r, m) for r, m in roots if a <= r <= b]
    return [r for r, m in inside if m % 2], [r for r, m in inside if m % 2 == 0]


def sign_changes(g, xs, vs):
    """Odd zeros and poles of g from the sign changes on the grid."""
    zeros, poles = [], []
    u, w = vs[:-1], vs[1:]
    both = np.isfinite(u) & np.isfinite(w)
    # A zero on a grid point counts when the neighbours' signs differ, and
    # at the first point, which a sign table reports as well.
    left = np.concatenate(([-vs[1]], vs[:-2]))
    for i in np.flatnonzero(both & (u == 0) & (left * w < 0)):
        zeros.append(xs[i])
    for i in np.flatnonzero(both & (u * w < 0)):
        try:
            r = brentq(g, xs[i], xs[i + 1], xtol=1e-15, maxiter=500)
        except (RuntimeError, ValueError):
            # No convergence: an undefined point inside the cell.
            poles.append((xs[i] + xs[i + 1]) / 2)
            continue
        (zeros if abs(g(r)) <= POLE_VALUE else poles).append(r)
    if vs[-1] == 0 and np.isfinite(vs[-2]) and vs[-2] != 0:
        zeros.append(xs[-1])
    return sorted(zeros), poles


def flat_radius(g, r):
    """About how far from r |g| stays within the 10-decimal rounding of our
    evaluator, where a bisection may stop anywhere (at a zero of order k,
    up to about (5e-11)^(1/k))."""
    d = 1e-9
    while d < 0.05 and (abs(g(r - d)) <= FLAT_VALUE or abs(g(r + d)) <= FLAT_VALUE):
        d *= 2
    return d


def discussion(a, b, text, out, case_id):
    f = parse(text)
    derivatives = [f, derivative(f)]
    derivatives.append(derivative(derivatives[1]))
    vec = [vectorised(e) for e in derivatives]
    g = [scalar(v) for v in vec]
    xs = np.linspace(a, b, GRID)
    # Inner points moved off round numbers, so that no isolated undefined
    # point (sin(x)/x at 0) falls on the grid and hides a sign change.
    xs[1:-1] += (b - a) / (GRID - 1) * 0.1234567
    vs = [v(xs) for v in vec]
    polynomial = f.is_polynomial(X)

    singular, odd, touching = [], [], []
    for k in range(3):
        if polynomial:
            o, even = polynomial_roots(derivatives[k], a, b)
            odd.append(o)
            if k == 0:
                touching = even
            continue
        o, p = sign_changes(g[k], xs, vs[k])
        odd.append(o)
        singular += p
        # Where a stretch of definition begins or ends.
        fin = np.isfinite(vs[k])
        for i in np.nonzero(fin[:-1] != fin[1:])[0]:
            singular += [xs[i], xs[i + 1]]
    if not polynomial:
        # Zeros of the denominator, which the grid may step over (removable
        # gaps such as sin(x)/x at 0).
        den = vectorised(sp.denom(sp.together(f)))
        singular += sign_changes(scalar(den), xs, den(xs))[0]

    def emit(kind, x, k):
        """A point of kind `kind` that is a zero of the k-th derivative."""
        out.append("%d P %s %s %s %s %s %s" % (
            case_id, kind, num(x), num(g[0](x)), num(g[1](x)), num(g[2](x)),
            num(max(1e-6, 2 * flat_radius(g[k], x)))))

    defined = lambda x: math.isfinite(g[0](x))
    for x in odd[1]:
        if not defined(x):
            continue
        # The sign of f' just left of x, from the grid (on a grid point, from
        # the point before).
        i = max(int(np.searchsorted(xs, x)) - 1, 0)
        left = vs[1][i] if vs[1][i] != 0 or i == 0 else vs[1][i - 1]
        emit("H" if left > 0 else "T", x, 1)
        if not polynomial and abs(g[0](x)) <= ZERO_VALUE:
            touching.append(x)
    # A zero of even order is a zero of f' as well, where f is flat: its
    # abscissa is as sharp as that of the extremum.
    for x in odd[0]:
        if defined(x):
            emit("N", x, 0)
    for x in touching:
        emit("N", x, 1)
    for x in odd[2]:
        if defined(x):
            emit("W", x, 2)
    for s in sorted(set(singular)):
        out.append("%d S %s" % (case_id, num(s)))
    # Stretches where f is below the evaluator's rounding: f is 0 there for
    # our program, and a sign table sees a sign change at each end.
    flat = np.isfinite(vs[0]) & (np.abs(vs[0]) < ROUNDS_TO_ZERO)
    edges = np.flatnonzero(np.diff(np.concatenate(([0], flat.astype(int), [0]))))
    for start, end in zip(edges[::2], edges[1::2]):
        out.append("%d F %s %s" % (case_id, num(xs[max(start - 1, 0)]),
                                   num(xs[min(end, len(xs) - 1)])))
    out.append("%d E" % case_id)


# ---------------------------------------------------------------- Newton

def significant(x, k):
    """|x| to k significant digits (exact ties away from zero): the digit
    string without trailing zeros and the exponent of its first digit."""
    d = Decimal(abs(x))
    e = d.adjusted()
    q = d.scaleb(-e).quantize(Decimal(1).scaleb(1 - k), rounding=ROUND_HALF_UP)
    if q >= 10:
        q, e = q / 10, e + 1
    digits = str(q).replace(".", "").rstrip("0") or "0"
    return digits, e


def digit_round(digits, e, k):
    """The first k digits of a digit string, rounded up on a 5 or more."""
    if k < len(digits) and digits[k] >= "5":
        p = k
        while p > 0 and digits[p - 1] == "9":
            p -= 1
        if p == 0:
            return "1", e + 1
        return digits[:p - 1] + chr(ord(digits[p - 1]) + 1), e
    r = digits[:k]
    if e <= 0:
        r = r.rstrip("0") or "0"
    return r, e


def digit_text(digits, e):
    if e < 0:
        return "." + "0" * (-e - 1) + digits
    if e - len(digits) + 1 >= 0:
        return digits + "0" * (e - len(digits) + 1)
    return digits[:e + 1] + "." + digits[e + 1:]


def fit(digits, e, w):
    """The longest rounding of the digits whose text fits w characters."""
    best, count = "", 0
    for k in range(1, len(digits) + 1):
        r, re = digit_round(digits, e, k)
        t = digit_text(r, re)
        if len(t) > w:
            break
        best, count = t, len(r)
    return best, count


def standard(x, w):
    """The shortest-to-widest text of x in w characters: plain, or with an
    exponent where that keeps more digits."""
    if x == 0:
        return "0"
    sign = ""
    if x < 0:
        sign, w = "-", w - 1
    digits, e = significant(x, 15)
    plain, plain_count = fit(digits, e, w)
    suffix = "e%d" % e
    mantissa, mantissa_count = fit(digits, 0, w - len(suffix))
    exponent = "1e%d" % (e + 1) if mantissa == "10" else mantissa + suffix
    text = exponent if mantissa_count > plain_count else plain
    return sign + text if text else ""


def fix0(x, w):
    s = standard(x, w)
    if s.startswith("."):
        n = standard(x, w - 1)
        return "0" + n if n.startswith(".") else n
    if s.startswith("-."):
        n = standard(abs(x), w - 2)
        if not n:
            return n
        return ("-0" if n.startswith(".") else "-") + n
    return s


def shown(x):
    """An iterate as shown: sign or blank, point and 8 decimals below 1 in
    absolute value (stars where the rounding leaves no room), else fix0 in 8
    characters."""
    if abs(x) >= 1:
        return fix0(x, 8)
    q = Decimal(x).quantize(Decimal("1e-8"), rounding=ROUND_HALF_UP)
    whole, frac = format(abs(q), "f").split(".")
    t = ("-" if q < 0 else "") + ("" if whole == "0" else whole) + "." + frac
    return "*" * 10 if len(t) > 10 else t.rjust(10)


def newton(x0, text, out, case_id):
    f = parse(text)
    f1 = derivative(f)
    F = sp.lambdify(X, f, "math")
    F1 = sp.lambdify(X, f1, "math")

    def value(fn, x):
        try:
            v = fn(x)
        except (ArithmeticError, ValueError):
            return None
        if isinstance(v, complex) or not math.isfinite(v):
            return None
        return float(v)

    y = value(F, x0)
    if y is not None and round10(y) == 0:
        out.append("%d Z" % case_id)
        return
    x, previous, steps = x0, None, 0
    for n in range(1, 31):
        fx, d = value(F, x), value(F1, x)
        nxt = None
        if fx is not None and d is not None and d != 0:
            q = x - fx / d
            if math.isfinite(q):
                nxt = round10(q)
        if nxt is None:
            out.append("%d U" % case_id)
            steps = n
            break
        x = nxt
        steps = n
        text_x = shown(x)
        settled = text_x == previous
        if n == 30 and not settled:
            texts = [" ..."]
        else:
            texts = [text_x]
            for near in (x * (1 - 1e-9) - 1e-10, x * (1 + 1e-9) + 1e-10):
                if shown(near) not in texts:
                    texts.append(shown(near))
        out.append("%d I %s %s" % (case_id, num(x),
                                   "|".join(t.replace(" ", "_") for t in texts)))
        if settled:
            break
        previous = text_x
    # Divergent: stopped before the 30th step at a point that is no zero,
    # neither by its value nor by its Newton step.
    y, d = value(F, x), value(F1, x)
    zero = y is not None and abs(round10(y) * 1e8) < 0.5
    if not zero and y is not None and d is not None and d != 0:
        step = x - y / d
        zero = math.isfinite(step) and abs((round10(step) - x) * 1e8) < 0.5
    out.append("%d R %d" % (case_id, 1 if steps < 30 and not zero else 0))


def main():
    cases, answers = sys.argv[1], sys.argv[2]
    out = []
    with open(cases) as lines:
        for line in lines:
            t = line.split(None, 5 if line.startswith("D") else 3)
            if not t:
                continue
            if t[0] == "D":
                discussion(float(t[2]), float(t[3]), t[5].strip(), out, int(t[1]))
            else:
                newton(float(t[2]), t[3].strip(), out, int(t[1]))
    with open(answers, "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
