#!/usr/bin/env python3
"""Reference answers for the complex library, a whole batch in one process.

Usage: complex_reference.py CASES OUTPUT

Case lines: "OP re_a im_a [re_b im_b | r]". The answer line is "V re im"
(a real result has im 0) or "E code" for the error the operation must raise:
401 division by 0, 402 zero to a complex power, 405 angle of 0, 503 zero to
a negative power, 1002 a result beyond the double range.

Values come from cmath and Python's complex arithmetic; powers, and the
logarithm and arc tangent on their branch cuts (the negative real axis, the
imaginary axis beyond +-i) from mpmath at 40 digits, whose logarithm takes
the angle pi there as the library does, whatever the sign of a zero
imaginary part.
"""

import cmath
import math
import sys

import mpmath

mpmath.mp.dps = 40


class Fail(Exception):
    def __init__(self, code):
        super().__init__(code)
        self.code = code


def on_log_cut(a):
    return a.imag == 0 and a.real < 0


def mp(a):
    return mpmath.mpc(a.real, a.imag)


def to_complex(v):
    return complex(float(mpmath.re(v)), float(mpmath.im(v)))


def power(a, r):
    """a^r for a real r, principal value."""
    if a == 0:
        if r < 0:
            raise Fail(503)
        return complex(1 if r == 0 else 0, 0)
    # mpmath, also off the cuts: Python's a ** n overflows in its products
    # where the power itself only underflows.
    return to_complex(mpmath.power(mp(a), mpmath.mpf(r)))


def log(a):
    if a == 0:
        raise Fail(405)
    if on_log_cut(a):
        return to_complex(mpmath.log(mp(a)))
    return cmath.log(a)


def atn(z):
    if z == 1j:
        raise Fail(405)
    if z == -1j:
        raise Fail(401)
    if z.real == 0 and abs(z.imag) > 1:
        w = (1 + 1j * mp(z)) / (1 - 1j * mp(z))
        return to_complex(mpmath.log(w) / mpmath.mpc(0, 2))
    return cmath.atan(z)


def evaluate(op, a, b, r):
    if op == "sum":
        return a + b
    if op == "dif":
        return a - b
    if op == "prod":
        return a * b
    if op == "prod2":
        return a * r
    if op == "quot":
        if b == 0:
            raise Fail(401)
        return to_complex(mp(a) / mp(b))
    if op == "quot2":
        if r == 0:
            raise Fail(401)
        return a / r
    if op == "conj":
        return a.conjugate()
    if op == "neg":
        return -a
    if op == "abs":
        return complex(abs(a), 0)
    if op == "ang":
        if a == 0:
            raise Fail(405)
        return complex(math.pi if on_log_cut(a) else cmath.phase(a), 0)
    if op == "pwr":
        if b.imag == 0:
            return power(a, b.real)
        if a == 0:
            raise Fail(402)
        return cmath.exp(b * log(a))
    if op == "pwr2":
        return power(a, r)
    if op == "sqr":
        return power(a, 0.5)
    if op == "exp":
        return cmath.exp(a)
    if op == "log":
        return log(a)
    if op == "sin":
        return cmath.sin(a)
    if op == "cos":
        return cmath.cos(a)
    if op == "tan":
        return cmath.tan(a)
    if op == "atn":
        return atn(a)
    raise ValueError(op)


def answer(line):
    words = line.split()
    op, nums = words[0], [float(w) for w in words[1:]]
    a = complex(nums[0], nums[1])
    b = complex(nums[2], nums[3]) if len(nums) == 4 else 0j
    r = nums[2] if len(nums) == 3 else 0.0
    try:
        v = evaluate(op, a, b, r)
    except Fail as f:
        return "E %d" % f.code
    except OverflowError:
        return "E 1002"
    if not (math.isfinite(v.real) and math.isfinite(v.imag)):
        return "E 1002"
    return "V %.17g %.17g" % (v.real, v.imag)


def main():
    with open(sys.argv[1]) as cases, open(sys.argv[2], "w") as out:
        for line in cases:
            if line.strip():
                out.write(answer(line) + "\n")


if __name__ == "__main__":
    main()
