"""The formula evaluator's rounding of every result, for the reference
scripts that repeat its arithmetic."""

import math


def round10(v):
    """The evaluator's rounding of every result to 10 decimals."""
    t = v * 1e10
    if abs(t) < 2.0 ** 51:
        r = (t + 1.5 * 2.0 ** 52) - 1.5 * 2.0 ** 52
        if abs(r - t) == 0.5:
            r = t + math.copysign(0.5, t)
        return r / 1e10
    if not abs(v) < 9.0e5:
        return v
    r = math.floor(abs(t))
    if abs(t) - r >= 0.5:
        r += 1
    return math.copysign(r, t) / 1e10
