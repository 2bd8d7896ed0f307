#!/usr/bin/env python3
"""Reference answers for the divisibility tests, from Python's math module
and SymPy, for a whole batch of cases in one process.

Usage: divisibility_reference.py CASES OUTPUT

Each case line of CASES starts with a letter and an id; OUTPUT gets one line
per case, the id first.

  G id a b     math.gcd and math.lcm of a and b
  T id n       sympy.divisors(n), ascending
  C id a b m   SymPy's linear Diophantine solver (diop_linear, what
               diophantine runs for a linear equation) for a*x - b = m*y:
               "none" when it has no
               integer solution, else px qx py qy with the solutions
               x = px + qx*t, y = py + qy*t (a != 0: without x the
               equation is not one of two unknowns)
"""

import math
import sys

from sympy import Symbol, divisors, symbols
from sympy.solvers.diophantine.diophantine import diop_linear


def answer(words):
    tag, case_id, args = words[0], words[1], [int(w) for w in words[2:]]
    if tag == "G":
        a, b = args
        return [case_id, math.gcd(a, b), math.lcm(a, b)]
    if tag == "T":
        return [case_id] + divisors(args[0])
    if tag == "C":
        a, b, m = args
        x, y = symbols("x y", integer=True)
        # The solution of the variables in the order x, y.
        sx, sy = diop_linear(a * x - m * y - b, param=Symbol("t", integer=True))
        if sx is None:
            return [case_id, "none"]
        parameters = (sx.free_symbols | sy.free_symbols) - {x, y}
        (t,) = parameters
        return [case_id, sx.subs(t, 0), sx.coeff(t), sy.subs(t, 0), sy.coeff(t)]
    raise ValueError("unknown case " + tag)


def main():
    cases, output = sys.argv[1], sys.argv[2]
    with open(cases) as source, open(output, "w") as sink:
        for line in source:
            words = line.split()
            if words:
                sink.write(" ".join(str(w) for w in answer(words)) + "\n")


if __name__ == "__main__":
    main()
