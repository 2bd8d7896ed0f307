#!/usr/bin/env python3
"""Checks plotted curves against NumPy: do the pixels lie on the curve?

Usage: curve_pixels_reference.py INPUT OUTPUT. INPUT holds the number of
cases, then three lines per case:

    idx logX logY hmin hmax N wx1 wx2 wy1 wy2 W H
    NumPy expression in x
    count col row col row ...   (the set curve pixels, window-relative)

hmin, hmax and N are the sampler's range and sample count (logarithms under
logX); wx1..wy2 is the canvas's world window and W, H its pixel size. World
points map linearly onto pixel centres and round to the nearest pixel, the
first column and the bottom row being wx1 and wy1.

Two checks per case:
  (a) every sample whose value is finite (also a hair to either side),
      lies at least one pixel inside the canvas vertically and takes part
      in a drawn segment (a neighbour is finite and within 1e6 of it) has a
      set pixel within one pixel (Chebyshev) of its own pixel;
  (b) every set pixel lies within one pixel of the true curve, rasterised
      from FINE evaluations per pixel column and one at each sample, except
      in columns within two pixels of a pole (a non-finite value or one more
      than a canvas height beyond it).

OUTPUT gets one line per case: idx, checked samples, failed samples, checked
pixels, failed pixels and a few failures in words. Exit status 77 when
NumPy is missing.
"""

import sys

try:
    import numpy as np
except ImportError:
    sys.exit(77)

FINE = 16
JUMP = 1e6  # neighbouring samples this far apart are not joined
POLE_MARGIN = 2  # columns excepted on each side of a pole
SHOWN = 3  # failures described per check


def evaluate(expression, x):
    with np.errstate(all="ignore"):
        y = eval(expression, {"np": np, "__builtins__": {}}, {"x": x})
    return np.broadcast_to(np.asarray(y, dtype=float), x.shape).copy()


def dilate(mask):
    """Every pixel within one pixel (Chebyshev) of a set one."""
    padded = np.pad(mask, 1)
    out = np.zeros_like(mask)
    h, w = mask.shape
    for dr in range(3):
        for dc in range(3):
            out |= padded[dr : dr + h, dc : dc + w]
    return out


def round_pixel(v):
    return np.floor(v + 0.5)


class Case:
    def __init__(self, header, expression, pixels):
        f = header.split()
        self.idx = int(f[0])
        self.log_x, self.log_y = f[1] == "1", f[2] == "1"
        self.hmin, self.hmax = float(f[3]), float(f[4])
        self.n = int(f[5])
        self.wx1, self.wx2, self.wy1, self.wy2 = map(float, f[6:10])
        self.w, self.h = int(f[10]), int(f[11])
        self.expression = expression.strip()
        p = np.array(pixels.split()[1:], dtype=int).reshape(-1, 2)
        self.drawn = np.zeros((self.h, self.w), dtype=bool)
        self.drawn[p[:, 1], p[:, 0]] = True

    def shown_y(self, y):
        # A logarithmic axis draws values up to 0.001 at log10(0.001).
        if not self.log_y:
            return y
        with np.errstate(all="ignore"):
            return np.log10(np.maximum(y, 0.001))

    # Unrounded pixel column and row (from the top) of shown coordinates.
    def column(self, sx):
        return (sx - self.wx1) / (self.wx2 - self.wx1) * (self.w - 1)

    def row(self, sy):
        return (self.h - 1) - (sy - self.wy1) / (self.wy2 - self.wy1) * (self.h - 1)

    def world_x_of(self, sx):
        return 10.0**sx if self.log_x else sx

    def world_x(self, col):
        return self.world_x_of(self.wx1 + col / (self.w - 1) * (self.wx2 - self.wx1))

    def samples(self):
        """The sampler's x values, as drawn (logarithms under logX) and as given to f."""
        step = (self.hmax - self.hmin) / self.n
        sx = self.hmin + np.arange(self.n) * step
        return sx, self.world_x_of(sx)

    def set_rows(self, col):
        cols = range(max(col - 1, 0), min(col + 2, self.w))
        return [(c, int(r)) for c in cols for r in np.nonzero(self.drawn[:, c])[0]][:8]

    def check_samples(self, near):
        sx, x = self.samples()
        v = evaluate(self.expression, x)
        finite = np.isfinite(v)
        # The sampler's x carries the rounding of its walk, so a sample on
        # the edge of the domain (sqr(4-x^2) at x = 2) may fall either side.
        nudge = 1e-9 * (self.hmax - self.hmin) / self.n
        certain = finite.copy()
        for d in (-nudge, nudge):
            certain &= np.isfinite(evaluate(self.expression, self.world_x_of(sx + d)))
        with np.errstate(all="ignore"):
            joined = finite[:-1] & finite[1:] & (np.abs(v[1:] - v[:-1]) < JUMP)
        drawn_segment = np.zeros(self.n, dtype=bool)
        drawn_segment[:-1] |= joined
        drawn_segment[1:] |= joined
        col, row = self.column(sx), self.row(self.shown_y(v))
        with np.errstate(all="ignore"):
            inside = np.isfinite(row) & (row >= 1) & (row <= self.h - 2)
            col_px = round_pixel(col)
            inside &= (col_px >= 0) & (col_px <= self.w - 1)
        checked = np.nonzero(drawn_segment & inside & certain)[0]
        cp = col_px[checked].astype(int)
        rp = round_pixel(row[checked]).astype(int)
        bad = ~near[rp, cp]
        notes = []
        for k in np.nonzero(bad)[0][:SHOWN]:
            notes.append(
                "sample x=%.9g y=%.9g expects pixel (%d,%d), set pixels nearby %s"
                % (x[checked[k]], v[checked[k]], cp[k], rp[k], self.set_rows(cp[k]))
            )
        return len(checked), int(bad.sum()), notes

    def true_curve(self):
        """The pixels of the true curve, and the columns excepted near poles."""
        col = (np.arange(-POLE_MARGIN * FINE, (self.w + POLE_MARGIN) * FINE) + 0.5) / FINE - 0.5
        # The samples join the grid, so that a cusp or a vertical tangent
        # that a sample hits (sqr(abs(x)) at 0) reaches its true end.
        col = np.unique(np.concatenate([col, self.column(self.samples()[0])]))
        row = self.row(self.shown_y(evaluate(self.expression, self.world_x(col))))
        with np.errstate(all="ignore"):
            pole = ~np.isfinite(row) | (row < -self.h) | (row > 2 * self.h)
        excepted = np.zeros(self.w, dtype=bool)
        for c in np.unique(round_pixel(col[pole]).astype(int)):
            excepted[max(c - POLE_MARGIN, 0) : max(c + POLE_MARGIN + 1, 0)] = True

        # Segments between neighbouring evaluations, clipped to a band a few
        # pixels beyond the canvas, then walked in quarter-pixel steps.
        c0, r0, c1, r1 = col[:-1], row[:-1], col[1:], row[1:]
        ok = np.isfinite(r0) & np.isfinite(r1)
        c0, r0, c1, r1 = c0[ok], r0[ok], c1[ok], r1[ok]
        lo, hi = -3.0, self.h + 2.0
        dr = r1 - r0
        with np.errstate(all="ignore"):
            ta = np.where(dr != 0, (lo - r0) / dr, -np.inf)
            tb = np.where(dr != 0, (hi - r0) / dr, np.inf)
        flat_inside = (dr == 0) & (r0 >= lo) & (r0 <= hi)
        t0 = np.where(dr == 0, np.where(flat_inside, 0.0, 1.0), np.maximum(0.0, np.minimum(ta, tb)))
        t1 = np.where(dr == 0, np.where(flat_inside, 1.0, 0.0), np.minimum(1.0, np.maximum(ta, tb)))
        keep = t0 <= t1
        c0, r0, c1, r1, t0, t1 = c0[keep], r0[keep], c1[keep], r1[keep], t0[keep], t1[keep]
        length = np.maximum(np.abs(c1 - c0), np.abs(r1 - r0)) * (t1 - t0)
        steps = np.ceil(length / 0.25).astype(int) + 1
        seg = np.repeat(np.arange(len(steps)), steps)
        first = np.cumsum(steps) - steps
        k = np.arange(steps.sum()) - first[seg]
        frac = np.where(steps[seg] > 1, k / np.maximum(steps[seg] - 1, 1), 0.0)
        t = t0[seg] + (t1[seg] - t0[seg]) * frac
        pc = round_pixel(c0[seg] + (c1[seg] - c0[seg]) * t).astype(int)
        pr = round_pixel(r0[seg] + (r1[seg] - r0[seg]) * t).astype(int)
        on = (pc >= 0) & (pc < self.w) & (pr >= 0) & (pr < self.h)
        curve = np.zeros((self.h, self.w), dtype=bool)
        curve[pr[on], pc[on]] = True
        return curve, excepted

    def check_pixels(self):
        curve, excepted = self.true_curve()
        checked = self.drawn & ~excepted[np.newaxis, :]
        bad = checked & ~dilate(curve)
        notes = []
        rows, cols = np.nonzero(bad)
        for r, c in list(zip(rows, cols))[:SHOWN]:
            true_rows = np.nonzero(curve[:, c])[0]
            notes.append(
                "set pixel (%d,%d) at x=%.9g, true curve rows in that column %s"
                % (c, r, self.world_x(c), true_rows[:6].tolist())
            )
        return int(checked.sum()), int(bad.sum()), notes


def main():
    with open(sys.argv[1]) as f:
        lines = f.read().split("\n")
    count = int(lines[0])
    out = []
    for k in range(count):
        case = Case(*lines[1 + 3 * k : 4 + 3 * k])
        near = dilate(case.drawn)
        a_checked, a_failed, a_notes = case.check_samples(near)
        b_checked, b_failed, b_notes = case.check_pixels()
        out.append(
            "%d\t%d\t%d\t%d\t%d\t%s"
            % (case.idx, a_checked, a_failed, b_checked, b_failed, "; ".join(a_notes + b_notes))
        )
    with open(sys.argv[2], "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
