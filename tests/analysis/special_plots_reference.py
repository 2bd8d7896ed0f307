#!/usr/bin/env python3
"""Checks partial sums of series and members of families against Python.

Usage: special_plots_reference.py CASES ANSWERS. CASES holds one case per
line, words separated by blanks:

    series IDX EXPR K1 K2 DY N x y x y ...
    family IDX EXPR FROM TO STEP M k N x y x y ... (M members in a row)

EXPR is a Python expression in x and k (math functions as m.name). For a
series, every point must be DY + sum of EXPR for k = K1, K1+1, .. <= K2
at its x. For a family, the member k values must be FROM, FROM+STEP, ..
up to TO (Python steps them itself), and each member's points EXPR at k.
ANSWERS gets one line per case: IDX, points checked, points failed,
members expected, members found.
"""

import math as m
import sys


def value(expr, x, k):
    return eval(expr, {"m": m, "int": int, "__builtins__": {}}, {"x": x, "k": k})


def close(a, b, terms):
    # Each term is rounded to 10 decimals before it is added.
    return abs(a - b) <= 1e-9 * (1 + abs(b)) + terms * 6e-11


def points(words, at):
    n = int(words[at])
    return [(float(words[at + 1 + 2 * i]), float(words[at + 2 + 2 * i])) for i in range(n)], at + 1 + 2 * n


def main():
    out = []
    with open(sys.argv[1]) as f:
        for line in f:
            w = line.split()
            if not w:
                continue
            kind, idx, expr = w[0], w[1], w[2]
            checked = failed = expected = found = 0
            if kind == "series":
                k1, k2, dy = float(w[3]), float(w[4]), float(w[5])
                ks = []
                k = k1
                while k <= k2:
                    ks.append(k)
                    k += 1
                pts, _ = points(w, 6)
                for x, y in pts:
                    checked += 1
                    want = dy + sum(value(expr, x, k) for k in ks)
                    if not close(y, want, len(ks)):
                        failed += 1
            else:
                lo, hi, step = float(w[3]), float(w[4]), float(w[5])
                want_ks = []
                i = 0
                while lo + i * step <= hi + 1e-9 * step:
                    want_ks.append(lo + i * step)
                    i += 1
                members = int(w[6])
                expected, found = len(want_ks), members
                at = 7
                for j in range(members):
                    k = float(w[at])
                    pts, at = points(w, at + 1)
                    if j >= len(want_ks) or abs(k - want_ks[j]) > 1e-9:
                        failed += 1
                    for x, y in pts:
                        checked += 1
                        if not close(y, value(expr, x, k), 1):
                            failed += 1
            out.append("%s %d %d %d %d" % (idx, checked, failed, expected, found))
    with open(sys.argv[2], "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
