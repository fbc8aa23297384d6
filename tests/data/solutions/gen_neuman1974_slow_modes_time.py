#!/usr/bin/env python3
"""Reference drawdowns of Neuman (1974) where the terms' modes turn slowly and beta is small,
for tests/data/solutions/neuman1974_slow_modes_time.csv (tests/solutions/sol_neuman1974_test.cpp):
a piezometer 0.01 of the thickness below the water table seen from a fully penetrating well at
beta = 1e-8, and piezometers 0.03 and 0.035 below the end of a screen from 0.3 to 0.5 of the
thickness at beta = 1e-6, 0.035 below it at beta = 1.2e-4 and 0.06 at 1e-3.

s_D = 4 pi T s / Q at t_s = T t / (S r^2), r = b = 1, sigma = S / Sy = 0.01. The transforms of
gen_neuman1974_below_water_table_time.py and gen_neuman1974_below_water_table_screens_time.py
summed over every root up to psi_n > 60 in double precision and inverted by mpmath's de Hoog
(unconfined_roots.py): no tail estimate enters.
Columns: ts, beta, sigma, source's top and bottom depth (0 and 1: fully penetrating),
piezometer's depth (depths from the water table in units of b), s_D.
Needs mpmath, numpy and scipy. Run from this folder:
    python3 gen_neuman1974_slow_modes_time.py"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "numerics"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from reference_tables import fmt, write  # noqa: E402  (sets the 30-digit context)
from unconfined_roots import invert, neuman_transform  # noqa: E402
from gen_neuman1974_below_water_table_screens_time import transform  # noqa: E402

SIGMA = 0.01
CASES = [(1e-8, (0.0, 1.0), 0.01, ts) for ts in (100.0, 1e4)] + \
        [(1e-6, (0.3, 0.5), d, ts) for d in (0.53, 0.535) for ts in (100.0, 316.0)] + \
        [(beta, (0.3, 0.5), d, ts) for beta, d, ts in ((1.2e-4, 0.535, 100.0), (1e-3, 0.56, 316.0))]


def drawdown(beta, src, depth, ts):
    if src == (0.0, 1.0):
        return invert(neuman_transform(beta, SIGMA, 1.0 - depth), ts)
    return invert(transform(beta, src, (2, depth, depth)), ts)


if __name__ == "__main__":
    rows = [[repr(ts), repr(beta), repr(SIGMA), repr(src[0]), repr(src[1]), repr(depth),
             fmt(drawdown(beta, src, depth, ts))] for beta, src, depth, ts in CASES]
    write("neuman1974_slow_modes_time.csv", ["ts", "beta", "sigma", "src_top", "src_bottom", "depth", "sD"], rows)
