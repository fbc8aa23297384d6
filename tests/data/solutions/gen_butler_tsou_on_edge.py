#!/usr/bin/env python3
"""Reference drawdowns of Butler-Tsou (2001) with the pumping well on the stream's edge
(xw = 0, the limit of a well in its own zone as it reaches the stream), for
tests/solutions/sol_butler_tsou2001_test.cpp. The strips and their Green's function are
those of gen_butler_tsou_limits.py (derived there afresh, not from the program's
formulas), whose phi(x) = cosh(d3 x) + beta sinh(d3 x) is 1 at the edge, so the well may
stand on it. T = 2, S = 1e-3, side zones 0.2 and 1e-3 (a tenth of T), K(s)/b(s) = 0.01,
W(s) = 5, d1 = 50, the far edge at d2 = 450; Q = 1. Inverted at 20 digits (the table keeps
12). Columns: x, y, t, s. Run from this folder: python3 gen_butler_tsou_on_edge.py"""
import multiprocessing

import mpmath as mp

from gen_butler_tsou_limits import drawdown

# Points in the well's zone, where that Green's function holds; the last four at the
# pumped well's radius and beside it early, where the transform's late modes (sqrt(p/D) of
# the well's zone beyond 60) are those of a point within a well radius of the stream.
POINTS = [(10, 5, 1), (10, 5, 100), (60, 20, 100), (0.1, 0, '2e-6'), (0.1, 0, '5e-6'), (0.1, 0, '2e-5'),
          (0.3, 0, '2e-5')]


def value(pt):
    mp.mp.dps = 20
    x, y, t = pt
    return drawdown(2, '1e-3', '0.2', '1e-3', '0.01', 5, 50, 0, 450, x, y, mp.mpf(t))


if __name__ == '__main__':
    with multiprocessing.Pool(2) as pool:
        values = pool.map(value, POINTS)
    with open('butler_tsou_on_edge.csv', 'w') as f:
        f.write('# x,y,t,s; the well on the stream edge (gen_butler_tsou_on_edge.py, mpmath %s)\n' % mp.__version__)
        for (x, y, t), s in zip(POINTS, values):
            f.write('%s,%s,%s,%s\n' % (x, y, t, mp.nstr(s, 12)))
