#!/usr/bin/env python3
"""Prints one table of our benchmark figures beside their peers' figures.

Usage: bench_table.py RESULTS.json ...

Each file holds {"benchmarks": [...]}, either Google Benchmark's JSON output
(--benchmark_out=FILE) or entries of the form {"name", "value", "unit"} for
figures that are not times (derivative_lengths.py --json). The program column
is the file name without ".json".

Pairing rule, within one file, after Google Benchmark's run attributes
("/iterations:5", "/manual_time", "/real_time", "/threads:2", ...) are taken
off the name:
  - "X_ours" is our figure for X;
  - "X_peer" is the figure of the peer named "peer" for X when "X_ours" exists
    ("peer" has no underscore; one row per peer);
  - any other name is our figure with no peer ("-" in the peer columns).
The ratio is ours/peer, so below 1 means we are faster (or shorter).

A Google Benchmark entry with a counter named in COUNT_COUNTERS ("bytes")
reports that count as its figure instead of a time. Figures listed in GOALS
show their goal (an upper bound, KB = 1024 bytes) in the goal column, marked
"MISSED" when the figure does not stay under it.

Times are Google Benchmark's real time, because the subprocess peers can only
be timed by the clock (their manual time); on a busy machine every figure
grows, so compare ratios from a quiet one. Repeated runs of one name are
reduced to their median.
Exits with status 1, after the table, when a benchmark reported an error.
"""

import json
import re
import statistics
import sys
from pathlib import Path

RUN_ATTRIBUTES = re.compile(
    r"(/(iterations|repeats|threads|min_time|min_warmup_time):[^/]*"
    r"|/(manual_time|real_time|process_time))+$")
SECONDS_PER_UNIT = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
PEER_LABELS = {
    "native": "C++ code",
    "factor": "coreutils factor",
    "bc": "bc -l",
    "sympy": "SymPy",
    "window": "native program",
}
COUNT_COUNTERS = ("bytes",)


class Figure:
    """One measured figure: a time in seconds or a count with its unit."""

    def __init__(self, value, unit, error=None):
        self.value = value
        self.unit = unit
        self.error = error

    def text(self):
        if self.error is not None:
            return "failed"
        if self.unit == "s":
            return format_time(self.value)
        if self.unit == "bytes":
            return format_bytes(self.value)
        return f"{self.value:g} {self.unit}"


def format_bytes(count):
    if count < 1024:
        return f"{count:g} bytes"
    return f"{three_digits(count / 1024)} KB"


def format_time(seconds):
    seconds = float(f"{seconds:.3g}")
    for unit, scale in (("s", 1.0), ("ms", 1e-3), ("us", 1e-6)):
        if seconds >= scale:
            return f"{three_digits(seconds / scale)} {unit}"
    return f"{three_digits(seconds / 1e-9)} ns"


def three_digits(value):
    value = float(f"{value:.3g}")
    if value >= 100:
        return f"{value:.0f}"
    return f"{value:#.3g}"


def read_figures(path):
    """The figures of one results file, by name, in the order first seen."""
    with open(path, encoding="utf-8") as stream:
        entries = json.load(stream).get("benchmarks", [])
    samples = {}
    for entry in entries:
        if entry.get("run_type") == "aggregate":
            continue
        name = RUN_ATTRIBUTES.sub("", entry.get("run_name", entry["name"]))
        if entry.get("error_occurred"):
            figure = Figure(0, "s", entry.get("error_message", "error"))
        elif "value" in entry:
            figure = Figure(entry["value"], entry["unit"])
        elif any(counter in entry for counter in COUNT_COUNTERS):
            counter = next(counter for counter in COUNT_COUNTERS if counter in entry)
            figure = Figure(entry[counter], counter)
        else:
            figure = Figure(entry["real_time"] * SECONDS_PER_UNIT[entry["time_unit"]], "s")
        samples.setdefault(name, []).append(figure)
    figures = {}
    for name, runs in samples.items():
        failed = [run for run in runs if run.error is not None]
        if failed:
            figures[name] = failed[0]
        else:
            figures[name] = Figure(statistics.median(run.value for run in runs), runs[0].unit)
    return figures


def pair(figures):
    """Rows (benchmark, ours, peer label, peer figure) by the pairing rule."""
    rows = []
    for name, figure in figures.items():
        stem, _, role = name.rpartition("_")
        if role == "ours":
            peers = [(other.rpartition("_")[2], peer) for other, peer in figures.items()
                     if other != name and other.rpartition("_")[0] == stem]
            for label, peer in peers or [(None, None)]:
                rows.append((stem, figure, PEER_LABELS.get(label, label), peer))
        elif not (stem and stem + "_ours" in figures):
            rows.append((name, figure, None, None))
    return rows


# Upper bounds of figures by (program, benchmark): each must stay below its
# bound.
GOALS = {
    ("bench_terminal", "BM_MenuScreenBytes"): Figure(8 * 1024, "bytes"),
    ("bench_terminal", "BM_PageChangeBytes"): Figure(8 * 1024, "bytes"),
    ("bench_terminal", "BM_TypedDigitBytes"): Figure(100, "bytes"),
    ("bench_terminal", "BM_PlotSymbolsBytes"): Figure(40 * 1024, "bytes"),
    ("bench_terminal", "BM_EncodeSymbols80x25"): Figure(10e-3, "s"),
    ("bench_terminal", "BM_EncodeSymbols200x60"): Figure(10e-3, "s"),
}


def goal_text(program, benchmark, ours):
    """The goal of a figure, marked when the figure misses it; "-" for none."""
    goal = GOALS.get((program, benchmark))
    if goal is None:
        return "-"
    # A bound is a round number: "8 KB" rather than "8.00 KB".
    text = "under " + re.sub(r"\.0+(?= )|(\.\d*?[1-9])0+(?= )", r"\1", goal.text())
    if ours.error is None and (ours.unit != goal.unit or ours.value >= goal.value):
        text += " MISSED"
    return text


def ratio(ours, peer):
    if peer is None or ours.error is not None or peer.error is not None:
        return "-"
    if ours.unit != peer.unit or peer.value == 0:
        return "-"
    return three_digits(ours.value / peer.value)


def main(paths):
    table = [("program", "benchmark", "ours", "goal", "peer", "peer's figure", "ours/peer")]
    errors = []
    for path in paths:
        program = Path(path).name.removesuffix(".json")
        figures = read_figures(path)
        for name, figure in figures.items():
            if figure.error is not None:
                errors.append(f"{program} {name}: {figure.error}")
        for benchmark, ours, label, peer in pair(figures):
            table.append((program, benchmark, ours.text(), goal_text(program, benchmark, ours),
                          label or "-", peer.text() if peer else "-", ratio(ours, peer)))
    widths = [max(len(row[i]) for row in table) for i in range(len(table[0]))]
    right = {2, 5, 6}
    for number, row in enumerate(table):
        cells = [cell.rjust(w) if i in right else cell.ljust(w)
                 for i, (cell, w) in enumerate(zip(row, widths))]
        print("  ".join(cells).rstrip())
        if number == 0:
            print("  ".join("-" * w for w in widths))
    for error in errors:
        print(f"error: {error}", file=sys.stderr)
    return 1 if errors else 0


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1:]))
