"""The program's formula syntax in SymPy, for the reference scripts that read
formulas: the variable x, the function names they share and the parser."""

import sympy as sp
from sympy.parsing.sympy_parser import (convert_xor, parse_expr,
                                        standard_transformations)

X = sp.Symbol("x", real=True)
# The program's names where they differ from SymPy's, and the functions both
# spell alike; a script adds the names of its own formulas.
NAMES = {"x": X, "sqr": sp.sqrt, "ln": sp.log, "atn": sp.atan, "abs": sp.Abs,
         "exp": sp.exp, "sin": sp.sin, "cos": sp.cos, "tan": sp.tan}


def parse(text, names=NAMES):
    """A formula in the program's syntax ("^" for powers) as a SymPy
    expression, its names read from `names`."""
    return parse_expr(text, local_dict=names,
                      transformations=standard_transformations + (convert_xor,))


def num(v):
    """Every digit of a number, for an answer line."""
    return repr(float(v))
