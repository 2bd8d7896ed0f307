#!/usr/bin/env python3
"""Checks the numbers the complex calculator shows for x against mpmath.

Usage: complex_display_reference.py CASES OUTPUT

Case lines: "re im unit abs real imag modulus angle": the parts of x as
exact doubles, the angle unit (0 radians, 1 degrees, 2 gon), the texts of
the |x|, Real(x) and Im(x) fields and the two numbers of the polar form
("-" when the form is missing a number). The answer line is "OK", or "BAD"
and the reasons.

A shown number is right when it differs from the exact value (of the
doubles, at 40 digits) by at most half a unit of its last digit, rounded
once, with one unit of the double's last place allowed for the
calculator's own rounding of |x| and four for the angle; and when it keeps enough
digits: relative error below 1e-7 in the 15-column fields and below 1e-3 in
the polar form, whose two numbers share 18 columns (four digits in
exponent form).
"""

import sys

import mpmath
from mpmath import mpf

mpmath.mp.dps = 40
ULP = mpf(2) ** -52


def half_unit(text):
    """Half a unit of the last digit of a number text."""
    mantissa, _, exponent = text.lower().partition("e")
    decimals = len(mantissa.split(".")[1]) if "." in mantissa else 0
    return mpf(10) ** (int(exponent or 0) - decimals) / 2


def check(name, text, exact, relative, ulps, problems):
    try:
        shown = mpf(text)
    except (ValueError, TypeError):
        problems.append("%s=%s unreadable" % (name, text))
        return
    error = abs(shown - exact)
    if error > half_unit(text) + ulps * ULP * abs(exact):
        problems.append("%s=%s not %s rounded once" % (name, text, mpmath.nstr(exact, 20)))
    if exact != 0 and error > relative * abs(exact):
        problems.append("%s=%s too few digits for %s" % (name, text, mpmath.nstr(exact, 20)))


def main():
    with open(sys.argv[1]) as cases, open(sys.argv[2], "w") as out:
        for line in cases:
            words = line.split()
            if not words:
                continue
            re_, im_ = mpf(float(words[0])), mpf(float(words[1]))
            unit = int(words[2])
            problems = []
            modulus = mpmath.hypot(re_, im_)
            check("abs", words[3], modulus, mpf("1e-7"), 1, problems)
            check("real", words[4], re_, mpf("1e-7"), 0, problems)
            check("imag", words[5], im_, mpf("1e-7"), 0, problems)
            if modulus != 0:
                angle = mpmath.atan2(im_, re_)
                if angle < 0:
                    angle += 2 * mpmath.pi
                angle *= [1, 180 / mpmath.pi, 200 / mpmath.pi][unit]
                check("modulus", words[6], modulus, mpf("1e-3"), 4, problems)
                check("angle", words[7], angle, mpf("1e-3"), 4, problems)
            out.write("OK\n" if not problems else "BAD " + "; ".join(problems) + "\n")


if __name__ == "__main__":
    main()
