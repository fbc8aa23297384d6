#!/usr/bin/env python3
"""Reference drawdowns of the Mathias-Butler (2006) three-parameter model where its
unsaturated zone drains nothing, seen at a piezometer just below the water table, for
tests/data/solutions/mathias_butler_confined_piezometer.csv; mpmath at 30 digits.

Where a(c) is at its lower limit, or a(k) exceeds a(c) by twenty orders and more, the right
side c of eps tan(eps) = c vanishes, and with it every mode's weight but the first's, whose
root sqrt(c) makes cos(eps z) 1 at any depth: a piezometer just below the water table sees
the confined finite-radius well with wellbore storage (see gen_mathias_butler_confined_limit.py,
whose transform and inversion this takes), K0(r_D q) / (q K1(q)) at r_D = r / r_w. There the
series' terms beyond the first weigh c each, far below the terms summed, which the observation
terms beyond the last may leave out.
T = 1, S = 1e-3, Sy = 0.1, r_w = 0.1, b(u) = 1, b = 10, no skin.
Columns: a(c), a(k), beta, r(c), r, depth of the piezometer below the water table, t, 4 pi T s / Q.
Run from this folder:  python3 gen_mathias_butler_confined_piezometer.py"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "numerics"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from gen_mathias_butler_confined_limit import drawdown  # noqa: E402
from reference_tables import fmt, write  # noqa: E402

# a(c), a(k), beta, r(c), r, depth, times.
CASES = [
    (2.0, 1e28, 1.0, 0.1, 5.0, 0.1, [10.0, 1e4]),
    (2.0, 1e28, 1e-3, 0.1, 50.0, 0.01, [100.0, 1e5]),
    (0.5, 1e25, 0.01, 1.0, 50.0, 0.01, [1e3, 1e5]),
    (1e-30, 1.0, 0.1, 0.1, 5.0, 0.1, [1.0, 1e4]),
]

if __name__ == "__main__":
    rows = []
    for ac, ak, beta, rc, r, depth, times in CASES:
        for t in times:
            rows.append([repr(x) for x in (ac, ak, beta, rc, r, depth, t)] + [fmt(drawdown(0.0, rc, r, t))])
    write("mathias_butler_confined_piezometer.csv", ["ac", "ak", "beta", "rc", "r", "depth", "t", "sd"], rows)
