#!/usr/bin/env python3
"""Sets the length of our derivative texts beside SymPy's printed derivative.

Usage: bench_derivative --print-derivatives | python3 derivative_lengths.py
Each input line is "formula<TAB>our derivative"; the output is a table of
both lengths and SymPy's text. Needs python3-sympy.
"""

import sys

import sympy as sp
from sympy.parsing.sympy_parser import parse_expr

x = sp.Symbol("x", real=True)
NAMES = {
    "x": x, "pi": sp.pi, "sqr": sp.sqrt, "atn": sp.atan, "ln": sp.log, "log": sp.log,
    "lg": lambda u: sp.log(u, 10), "ld": lambda u: sp.log(u, 2), "sh": sp.sinh,
    "ch": sp.cosh, "th": sp.tanh, "abs": sp.Abs, "sgn": sp.sign, "int": sp.floor,
    "exp": sp.exp, "sin": sp.sin, "cos": sp.cos, "tan": sp.tan, "cot": sp.cot,
    "sec": sp.sec, "csc": sp.csc, "asin": sp.asin, "acos": sp.acos,
}

print(f"{'formula':<22} {'ours':>5} {'sympy':>6}  our derivative | SymPy's")
total_ours = total_sympy = 0
for line in sys.stdin:
    formula, ours = line.rstrip("\n").split("\t")
    expr = parse_expr(formula.lower().replace("^", "**"), local_dict=NAMES)
    theirs = str(sp.diff(expr, x))
    total_ours += len(ours)
    total_sympy += len(theirs)
    print(f"{formula:<22} {len(ours):>5} {len(theirs):>6}  {ours} | {theirs}")
print(f"{'total':<22} {total_ours:>5} {total_sympy:>6}")
