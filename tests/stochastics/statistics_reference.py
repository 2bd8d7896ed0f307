#!/usr/bin/env python3
"""Reference answers for the descriptive statistics and the histogram
classes, for a whole batch of samples in one process.

Usage: statistics_reference.py CASES OUTPUT

Each case line is: id n x1 .. xn k e0 .. ek
(n values, then k + 1 class edges). The answer line is:
  id mean median variance pvariance stdev pstdev c1 .. ck
with the moments from Python's statistics module (exact arithmetic on the
doubles) and the class counts from numpy.histogram on the same edges, the
last class open on the right like the others.
"""

import statistics
import sys

import numpy as np


def main():
    cases, output = sys.argv[1], sys.argv[2]
    out = []
    with open(cases) as f:
        for line in f:
            words = line.split()
            if not words:
                continue
            ident = words[0]
            n = int(words[1])
            xs = [float(w) for w in words[2:2 + n]]
            k = int(words[2 + n])
            edges = [float(w) for w in words[3 + n:3 + n + k + 1]]
            moments = [
                statistics.mean(xs),
                statistics.median(xs),
                statistics.variance(xs),
                statistics.pvariance(xs),
                statistics.stdev(xs),
                statistics.pstdev(xs),
            ]
            # numpy closes its last bin on the right: one more edge beyond
            # the last keeps every class of ours half open.
            bins = np.array(edges + [edges[-1] + abs(edges[-1]) + 1.0])
            counts, _ = np.histogram(np.array(xs), bins=bins)
            answer = [ident] + [repr(float(m)) for m in moments]
            answer += [str(int(c)) for c in counts[:-1]]
            out.append(" ".join(answer))
    with open(output, "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
