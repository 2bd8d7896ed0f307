#!/usr/bin/env python3
"""A corpus of large-number calculator expressions with the text the
calculator should show for each, from mpmath at 160 significant digits (and
more where the argument needs it).

Usage: huge_precision_reference.py CASES OUTPUT

CASES holds one line "seed N". Every OUTPUT line is one expression:
  kind key unit y x shown
key is the calculator key ("^", "/", "*", "s", "c", "t", "a", "e", "l",
"w", "!"), unit 0 radians, 1 degrees, 2 gon, y and x the stack's decimal
texts (y is 0 for the one-operand keys), and shown the x field as the
display shows it, leading blanks removed, blanks written as "_" and the
multiplication dot as "@"; "E17" where the display overflows.

The shown text follows the display rules: the value rounded half away from
zero to 60 decimals is what the calculator holds (a whole number without
decimals); a text of at most 48 characters is shown whole, a longer one is
cut to 48 characters (point early) or to a 38-digit mantissa with a
four-place exponent, the last digit rounded half away from zero from the
exact value; below 10^-9 a long text becomes a mantissa of the digits held
(at most 38) with a negative exponent; then the digits are grouped in threes on both sides of the
point.
"""

import math
import random
import sys
from fractions import Fraction

import mpmath
from mpmath import mp, mpf

DIGITS = 160
if hasattr(sys, "set_int_max_str_digits"):
    sys.set_int_max_str_digits(0)


def rounded_int(value, scale):
    """floor(|value|·10^scale + 1/2) as a Python integer (value an mpf)."""
    with mp.workdps(DIGITS + max(0, int(mpmath.log10(abs(value)) + scale)) + 20):
        return int(mpmath.floor(abs(value) * mpf(10) ** scale + mpf(1) / 2))


def group(t):
    """Digits in threes on both sides of the point, as the display does."""
    p = t.find(".")
    if p >= 0:
        t = t.rstrip("0")
        p += 1
    else:
        p = len(t) + 1
    after = len(t) - p
    q = 3 * (after // 3) if after > 0 else 0
    cuts = list(range(p + q, p + 2, -3)) + list(range(p - 4, 0, -3))
    for pos in cuts:
        t = t[:pos] + " " + t[pos:]
    return t.strip()


def shown(value):
    if value is None:
        return "E280"
    if value == 0:
        return "0"
    negative = value < 0
    held = rounded_int(value, 60)
    if held == 0:
        return "0"
    whole, frac = divmod(held, 10 ** 60)
    t = str(whole) if frac == 0 else str(whole) + "." + ("%060d" % frac).rstrip("0")
    suffix = ""
    if len(t) > 48:
        point = t.find(".")
        if point < 0 or point + 1 >= 48:
            e = (len(t) if point < 0 else point) - 1
            m = rounded_int(value, 37 - e)
            if m == 10 ** 38:
                m //= 10
                e += 1
            if e > 9999:
                return "E17"
            digits = str(m)
            t = digits[0] + "." + digits[1:]
            suffix = " \xf9" + "10^" + str(e).ljust(4)
        elif whole == 0 and held < 10 ** 51:
            # Below 10^-9: a mantissa of at most 38 digits, none past the
            # 60th decimal, rounded once from the exact value.
            e = len(str(held)) - 61
            m = rounded_int(value, min(37 - e, 60))
            if len(str(m)) > 38:
                m //= 10
                e += 1
            digits = str(m)
            t = digits[0] + "." + digits[1:]
            suffix = " \xf9" + "10^" + str(e).ljust(4)
        else:
            places = 48 - (point + 1)
            m = str(rounded_int(value, places)).rjust(places + 1, "0")
            t = (m[:-places] + "." + m[-places:])[:48]
    text = group(t)
    if negative and text.strip("0. ") != "":
        text = "-" + text
    return text + suffix


def decimal_text(numerator, denominator, places):
    """A fraction truncated to `places` decimals as a plain decimal text."""
    negative = numerator * denominator < 0
    q = abs(numerator) * 10 ** places // abs(denominator)
    whole, frac = divmod(q, 10 ** places)
    t = str(whole) + ("." + ("%0*d" % (places, frac)) if places > 0 else "")
    return ("-" if negative else "") + t


def mp_text(value, places):
    """An mpf truncated to `places` decimals as a plain decimal text."""
    with mp.workdps(DIGITS + 40):
        q = int(mpmath.floor(abs(value) * mpf(10) ** places))
    whole, frac = divmod(q, 10 ** places)
    t = str(whole) + ("." + ("%0*d" % (places, frac)) if places > 0 else "")
    return ("-" if value < 0 else "") + t


def exact(text):
    return Fraction(text)


def value_of(text, extra=0):
    with mp.workdps(DIGITS + extra + len(text)):
        return mpf(text)


def reference(key, unit, y, x):
    """The exact result of the key as an mpf at enough precision."""
    xs = exact(x)
    size = max(0, len(x.split(".")[0].lstrip("-")))
    extra = size + 40
    with mp.workdps(DIGITS + extra):
        xv = value_of(x, extra)
        if key == "^":
            yv = value_of(y, extra)
            if xs.denominator == 1:
                return mpmath.power(yv, int(xs))
            return mpmath.power(yv, xv)
        if key == "/":
            return value_of(y, extra) / xv
        if key == "*":
            return value_of(y, extra) * xv
        if key in "sct":
            if unit == 0:
                angle = xv
            else:
                turn = 360 if unit == 1 else 400
                reduced = xs - turn * math.floor(xs / turn)
                if key == "t" and reduced % (turn // 2) == turn // 4:
                    return None  # a pole of tan: no value
                angle = mpf(reduced.numerator) / reduced.denominator * 2 * mpmath.pi / turn
            return {"s": mpmath.sin, "c": mpmath.cos, "t": mpmath.tan}[key](angle)
        if key == "a":
            r = mpmath.atan(xv)
            if unit == 1:
                r = r * 180 / mpmath.pi
            elif unit == 2:
                r = r * 200 / mpmath.pi
            return r
        if key == "e":
            return mpmath.exp(xv)
        if key == "l":
            return mpmath.log(xv)
        if key == "w":
            return mpmath.sqrt(xv)
        if key == "!":
            return mpf(math.factorial(int(xs)))
    raise ValueError(key)


def corpus(rng):
    """(kind, key, unit, y, x) tuples."""
    cases = []

    def number(whole, frac, sign=True):
        w = str(rng.randrange(10 ** whole)) if whole > 0 else "0"
        f = "".join(rng.choice("0123456789") for _ in range(frac))
        t = w + ("." + f if f else "")
        if Fraction(t) == 0:
            t = "1" + t
        return ("-" if sign and rng.random() < 0.5 else "") + t

    # Powers with negative exponents, their reciprocals' digits from guard
    # digits; and positive powers of decimals.
    for y in ["0.5", "0.25", "0.2", "0.3", "0.7", "0.99", "1.5", "2", "3", "7.25"]:
        for n in [-1, -3, -37, -100, -150]:
            cases.append(("power", "^", 0, y, str(n)))
    for _ in range(25):
        y = number(1, rng.randrange(1, 8), sign=False)
        cases.append(("power", "^", 0, y, str(-rng.randrange(1, 400))))
    for _ in range(15):
        y = number(1, rng.randrange(1, 5))
        cases.append(("power", "^", 0, y, str(rng.randrange(2, 900))))
    # Powers with a decimal exponent.
    for _ in range(15):
        y = number(2, rng.randrange(0, 6), sign=False)
        x = number(2, rng.randrange(1, 5))
        cases.append(("power", "^", 0, y, x))

    # sin, cos, tan of arguments from 10^-30 to 10^60.
    for k in range(-30, 61, 3):
        for key in "sct":
            m = number(1, rng.randrange(0, 12), sign=True)
            mant = Fraction(m)
            if mant == 0:
                mant = Fraction(1)
            arg = mant * Fraction(10) ** k
            places = max(0, -k + 12) if k < 0 else 0
            cases.append(("trig", key, 0, "0", decimal_text(arg.numerator, arg.denominator, places)))
    for k in [0, 1, 2, 5, 10, 20, 30, 45, 60]:
        cases.append(("trig", "s", 0, "0", "1" + "0" * k))
    # tan near its poles: (2j+1)·pi/2 ± 10^-d, truncated to 60 decimals.
    with mp.workdps(DIGITS + 40):
        for _ in range(25):
            j = rng.randrange(-5, 6)
            d = rng.randrange(1, 58)
            sign = rng.choice([-1, 1])
            arg = (2 * j + 1) * mpmath.pi / 2 + sign * mpf(10) ** (-d)
            cases.append(("pole", "t", 0, "0", mp_text(arg, 60)))
        for j in [0, 1, -3]:
            cases.append(("pole", "t", 0, "0", mp_text((2 * j + 1) * mpmath.pi / 2, 60)))
    # Degrees and gon, small and huge.
    for _ in range(12):
        unit = rng.choice([1, 2])
        key = rng.choice("sct")
        x = number(rng.choice([2, 3, 40, 60]), rng.randrange(0, 6))
        cases.append(("angle", key, unit, "0", x))
    for _ in range(8):
        x = number(rng.randrange(0, 8), rng.randrange(0, 20))
        cases.append(("atn", "a", rng.randrange(0, 3), "0", x))

    # Logarithms of numbers with up to 9999 digits, and of small numbers.
    for digits in [1, 2, 10, 47, 61, 100, 500, 1000, 5000, 9999]:
        cases.append(("log", "l", 0, "0", number(digits, rng.randrange(0, 10), sign=False)))
    for _ in range(10):
        cases.append(("log", "l", 0, "0", number(rng.randrange(1, 40), rng.randrange(0, 40), False)))
    for _ in range(6):
        cases.append(("log", "l", 0, "0", "0." + "0" * rng.randrange(0, 40) + str(rng.randrange(1, 10 ** 8))))
    cases.append(("log", "l", 0, "0", "1." + "0" * 40 + "1"))
    cases.append(("log", "l", 0, "0", "0." + "9" * 55))

    # exp from -300 to 2300, sqrt, factorials and quotients.
    for x in ["1", "-1", "0.5", "2.302585", "-150.25", "-300", "100", "230.5", "1000.125", "2302.6"]:
        cases.append(("exp", "e", 0, "0", x))
    for _ in range(10):
        cases.append(("exp", "e", 0, "0", number(rng.randrange(1, 4), rng.randrange(0, 30))))
    for _ in range(20):
        cases.append(("sqrt", "w", 0, "0", number(rng.randrange(0, 80), rng.randrange(0, 40), False)))
    for n in [0, 1, 2, 20, 21, 25, 34, 35, 36, 40, 100, 170, 250, 333, 450, 499, 500]:
        cases.append(("factorial", "!", 0, "0", str(n)))
    for _ in range(25):
        y = number(rng.randrange(1, 60), rng.randrange(0, 30))
        x = number(rng.randrange(1, 30), rng.randrange(0, 30))
        cases.append(("quotient", "/", 0, y, x))
    for _ in range(10):
        y = number(rng.randrange(20, 60), rng.randrange(0, 30))
        x = number(rng.randrange(20, 60), rng.randrange(0, 30))
        cases.append(("product", "*", 0, y, x))
    # Quotients by a small whole number of dividends with more decimals than
    # the calculator keeps: one rounding, from the exact quotient.
    with mp.workdps(DIGITS):
        for n in [2, 3, 4, 8]:
            cases.append(("small_divisor", "/", 0, mp_text(mpmath.pi, 68), str(n)))
    # Small dividends, so that the display shows the 60th decimal.
    for _ in range(30):
        zeros = rng.randrange(22, 59)
        digits = "".join(rng.choice("0123456789") for _ in range(rng.randrange(62, 76) - zeros))
        y = "0." + "0" * zeros + digits[:-1] + rng.choice("123456789")
        if rng.random() < 0.5:
            y = "-" + y
        cases.append(("small_divisor", "/", 0, y, str(rng.choice([2, 4, 5, 8, rng.randrange(3, 10 ** 6)]))))
    for digits in ["25", "5", "15", "75", "35"]:
        cases.append(("small_divisor", "/", 0, "0." + "0" * 59 + digits, "2"))
    # Tiny results: powers, exponentials and quotients from 10^-9 down to
    # below half a unit of the 60th decimal.
    for n in [-10, -20, -45, -46, -47, -50, -59, -60, -61]:
        cases.append(("tiny", "^", 0, "10", str(n)))
    for n in [-30, -100, -150, -199, -200, -201]:
        cases.append(("tiny", "^", 0, "2", str(n)))
    for x in ["-21", "-25", "-60", "-105", "-130", "-137", "-138.1", "-139"]:
        cases.append(("tiny", "e", 0, "0", x))
    for _ in range(15):
        y = number(rng.randrange(0, 3), rng.randrange(0, 20))
        x = number(rng.randrange(9, 62), rng.randrange(0, 6))
        cases.append(("tiny", "/", 0, y, x))
    for _ in range(6):
        y = number(1, rng.randrange(0, 8))
        x = "0." + "0" * rng.randrange(5, 55) + str(rng.randrange(1, 10 ** 6))
        cases.append(("tiny", "*", 0, y, x))
    # Known faults of old: 0.5^-100 is 2^100, pi·10^45 ends in .4.
    cases.append(("power", "^", 0, "0.5", "-100"))
    with mp.workdps(DIGITS):
        cases.append(("product", "*", 0, mp_text(mpmath.pi, 60), "1" + "0" * 45))
    return cases


def main():
    seed = int(open(sys.argv[1]).read().split()[1])
    rng = random.Random(seed)
    mp.dps = DIGITS
    with open(sys.argv[2], "w", encoding="latin-1") as out:
        for kind, key, unit, y, x in corpus(rng):
            text = shown(reference(key, unit, y, x))
            text = text.replace(" ", "_").replace("\xf9", "@")
            out.write("%s %s %d %s %s %s\n" % (kind, key, unit, y, x, text))


if __name__ == "__main__":
    main()
