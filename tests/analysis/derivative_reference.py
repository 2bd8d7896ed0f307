#!/usr/bin/env python3
"""Reference derivatives for the symbolic derivative test, computed by SymPy.

Generates random formulas from the formula language (sums, differences,
products, quotients, powers, every function name, constants, pi, signs, in
all three angle modes), differentiates each with SymPy and prints one line per
formula:

    mode <TAB> formula <TAB> x:value <TAB> x:value ...

with the derivative's values at the points where the function is real and
finite. Exit status 77 when SymPy is missing. Usage: derivative_reference.py
[count] [seed].
"""

import random
import sys

try:
    import sympy as sp
except ImportError:
    sys.exit(77)

X = sp.Symbol("x", real=True)
POINTS = [-2.35, -1.3, -0.45, 0.3, 0.85, 1.7, 2.6, 3.45]

# Name in our language -> SymPy function of the (already unit-converted)
# argument.
FUNCTIONS = {
    "abs": sp.Abs,
    "sqr": sp.sqrt,
    "exp": sp.exp,
    "sin": sp.sin,
    "cos": sp.cos,
    "tan": sp.tan,
    "cot": sp.cot,
    "sec": sp.sec,
    "csc": sp.csc,
    "atn": sp.atan,
    "asin": sp.asin,
    "acos": sp.acos,
    "log": sp.log,
    "ln": sp.log,
    "lg": lambda u: sp.log(u, 10),
    "ld": lambda u: sp.log(u, 2),
    "int": sp.floor,
    "sgn": sp.sign,
    "sh": sp.sinh,
    "ch": sp.cosh,
    "th": sp.tanh,
    "norm": lambda u: (1 + sp.erf(u / sp.sqrt(2))) / 2,
}
TRIG = {"sin", "cos", "tan", "cot", "sec", "csc"}
INVERSE = {"atn", "asin", "acos"}
UNIT = {0: sp.Integer(1), 1: sp.pi / 180, 2: sp.pi / 200}


class Gen:
    def __init__(self, rng, mode):
        self.rng = rng
        self.mode = mode

    def constant(self):
        r = self.rng.random()
        if r < 0.15:
            return "pi", sp.pi
        if r < 0.35:
            v = self.rng.choice(["0.5", "1.5", "2.5", "0.25", "3.2"])
            return v, sp.Rational(v)
        v = self.rng.randint(1, 9)
        return str(v), sp.Integer(v)

    def atom(self):
        if self.rng.random() < 0.7:
            return "x", X
        return self.constant()

    def function(self, depth):
        name = self.rng.choice(sorted(FUNCTIONS))
        text, expr = self.expr(depth - 1)
        f = FUNCTIONS[name]
        if name in TRIG:
            value = f(expr * UNIT[self.mode])
        elif name in INVERSE:
            value = f(expr) / UNIT[self.mode]
        else:
            value = f(expr)
        spelled = name if self.rng.random() < 0.7 else name.upper()
        return f"{spelled}({text})", value

    def expr(self, depth):
        if depth <= 0:
            return self.atom()
        r = self.rng.random()
        if r < 0.3:
            return self.function(depth)
        if r < 0.4:
            text, expr = self.expr(depth - 1)
            return f"-({text})", -expr
        if r < 0.5:
            # A bare sign in front of a function or variable, also before a
            # power: -x^2 is -(x^2), -sin(x)^2 is (-sin(x))^2.
            text, expr = self.function(depth) if self.rng.random() < 0.5 else ("x", X)
            if self.rng.random() < 0.4:
                n = self.rng.randint(2, 3)
                if text == "x":
                    return f"-x^{n}", -(X**n)
                return f"-{text}^{n}", (-expr) ** n
            return f"-{text}", -expr
        if r < 0.62:
            return self.power(depth)
        op = self.rng.choice("+-*/")
        lt, le = self.expr(depth - 1)
        rt, re_ = self.expr(depth - 1)
        if op == "+":
            return f"{lt}+{rt}", le + re_
        if op == "-":
            return f"{lt}-({rt})", le - re_
        if op == "*":
            return f"({lt})*({rt})", le * re_
        return f"({lt})/({rt})", le / re_

    def power(self, depth):
        r = self.rng.random()
        bt, be = self.expr(depth - 1)
        if r < 0.45:
            n = self.rng.choice([2, 3, 4, -1, -2])
            return (f"({bt})^{n}" if n > 0 else f"({bt})^({n})"), be**n
        if r < 0.6:
            # Left-associative chains: 2^x^2 is (2^x)^2 to the evaluator.
            return f"2^({bt})^2", (2**be) ** 2
        if r < 0.75:
            ct, ce = self.constant()
            return f"({ct})^({bt})", ce**be
        if r < 0.85:
            return f"x^({bt})", X**be
        # A fractional power of a positive base.
        return f"(({bt})^2+1)^0.5", (be**2 + 1) ** sp.Rational(1, 2)


def drop_distributions(d):
    d = d.replace(lambda e: isinstance(e, sp.DiracDelta), lambda e: sp.Integer(0))
    return d.replace(lambda e: isinstance(e, (sp.Derivative, sp.Subs)), lambda e: sp.Integer(0))


def real_value(expr, x):
    try:
        v = complex(expr.evalf(20, subs={X: sp.Float(repr(x), 20)}))
    except Exception:  # noqa: BLE001 - SymPy gives up (PrecisionExhausted and others)
        return None
    if v != v or abs(v.imag) > 1e-12 * max(1.0, abs(v.real)):
        return None
    v = v.real
    if not abs(v) < 1e8:
        return None
    return v


def near_jump(expr, x):
    # floor, sign and abs jump or kink: keep points away from where their
    # argument is whole or zero, since a step of 1e-7 would cross it.
    for e in expr.atoms(sp.floor, sp.sign, sp.Abs):
        a = real_value(e.args[0], x)
        if a is None or abs(a - round(a)) < 1e-3:
            return True
    return False


def outside_evaluator(expr, x):
    # Where the evaluator or the chain rule is not the mathematical function:
    # the evaluator's normal distribution is flat beyond 5.1, and sinh and
    # cosh fail above 1e10 (a derivative 1/ch(u)^2 of a defined th(u) would
    # too).
    for e in expr.atoms(sp.erf):
        a = real_value(e.args[0] * sp.sqrt(2), x)
        if a is None or abs(a) > 5:
            return True
    # At a zero of a square root's argument the chain rule divides by 0 even
    # where the function is locally constant.
    for e in expr.atoms(sp.Pow):
        if e.exp.is_number and not e.exp.is_integer:
            a = real_value(e.base, x)
            if a is None or abs(a) < 1e-9:
                return True
    for e in expr.atoms(sp.sinh, sp.cosh, sp.tanh):
        a = real_value(e.args[0], x)
        if a is None or abs(a) > 20:
            return True
    return False


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 320
    seed = int(sys.argv[2]) if len(sys.argv) > 2 else 20261212
    rng = random.Random(seed)
    made = 0
    attempts = 0
    while made < count and attempts < 50 * count:
        attempts += 1
        mode = rng.choice([0, 0, 0, 0, 1, 2])
        text, expr = Gen(rng, mode).expr(rng.randint(1, 4))
        if not expr.has(X):
            # Constants come in as well, but seldom.
            if rng.random() > 0.1:
                continue
        try:
            d = drop_distributions(sp.diff(expr, X))
        except Exception:  # noqa: BLE001 - SymPy gives up on some forms
            continue
        pairs = []
        for x in POINTS:
            if real_value(expr, x) is None or near_jump(expr, x) or outside_evaluator(expr, x):
                continue
            v = real_value(d, x)
            if v is not None:
                pairs.append(f"{x!r}:{v!r}")
        if len(pairs) < 2:
            continue
        print(f"{mode}\t{text}\t" + "\t".join(pairs), flush=True)
        made += 1


if __name__ == "__main__":
    main()
