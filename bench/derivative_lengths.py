#!/usr/bin/env python3
"""Sets the length of our derivative texts beside SymPy's printed derivative.

Usage: bench_derivative --print-derivatives | python3 derivative_lengths.py [--json FILE]
Each input line is "formula<TAB>our derivative"; the output is a table of
both lengths and SymPy's text. With --json FILE the lengths are also written
to FILE as "length <formula>_ours" / "length <formula>_sympy" entries (value
and unit "chars") for bench_table.py. Needs python3-sympy.
"""

import argparse
import json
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

parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
parser.add_argument("--json", metavar="FILE", help="also write the lengths to FILE")
args = parser.parse_args()

entries = []


def record(name, ours, theirs):
    entries.append({"name": f"{name}_ours", "value": ours, "unit": "chars"})
    entries.append({"name": f"{name}_sympy", "value": theirs, "unit": "chars"})


print(f"{'formula':<22} {'ours':>5} {'sympy':>6}  our derivative | SymPy's")
total_ours = total_sympy = 0
for line in sys.stdin:
    formula, ours = line.rstrip("\n").split("\t")
    expr = parse_expr(formula.lower().replace("^", "**"), local_dict=NAMES)
    theirs = str(sp.diff(expr, x))
    total_ours += len(ours)
    total_sympy += len(theirs)
    record(f"length {formula}", len(ours), len(theirs))
    print(f"{formula:<22} {len(ours):>5} {len(theirs):>6}  {ours} | {theirs}")
print(f"{'total':<22} {total_ours:>5} {total_sympy:>6}")
record("length total", total_ours, total_sympy)

if args.json:
    with open(args.json, "w", encoding="utf-8") as out:
        json.dump({"benchmarks": entries}, out, indent=1)
