#!/usr/bin/env python3
"""Bounds and values of the Neuman (1974) drawdown read in an observation well whose wide
casing holds it for decades of time, for tests/data/solutions/neuman1974_inertial_floor.csv
(tests/solutions/sol_neuman1974_test.cpp).

The transform F(p) is gen_neuman1974_inertial.py's (the aquifer's over the column's divisor,
fully penetrating wells, 20 digits). While a response rises, F(1/t) >= int_t^oo e^(-s/t) f(s) ds
>= f(t) t / e: the bound e F(1/t) / t, taken here at real p = 1/t_s, lies above s_D(t_s). Where
it lies below the floor of a dimensionless drawdown (kTiny = 2.220446e-16) the drawdown is that
floor; elsewhere s_D is gen_neuman1974_inertial.py's inverse (mpmath's de Hoog and the
column's poles in closed form).
The well: r = 10, r_w = 1e4 (r_w / r = 1e3), C_D = 1e6, alpha = 1e-15, S = 1e-4,
sigma = 1e-3, beta = 0.1 (the shallow-piezometer sweep's slow values had r_w = 3e5 and
r_c = 3e9 m). Columns: ts, beta, sigma, rw/r, C_D, alpha, bound, s_D (the bound where it is
below the floor).
Needs mpmath and numpy (unconfined_roots.py). Run from this folder:
    python3 gen_neuman1974_inertial_floor.py"""
import os
import sys

import mpmath as mp

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_neuman1974_inertial import inverse, transform  # noqa: E402
from reference_tables import fmt, write  # noqa: E402

mp.mp.dps = 20

FLOOR = mp.mpf("2.220446e-16")
CASE = (0.1, 1e-3, 1e3, 1e6, 1e-15)
TIMES = [1e2, 1e4, 1e8, 1e10]


def rows():
    F, aquifer, divisor = transform(*CASE)
    a, alpha = CASE[2], CASE[4]
    for t in TIMES:
        bound = mp.e * abs(F(1 / mp.mpf(t))) / t
        v = bound if bound < FLOOR else inverse(F, aquifer, divisor, a, alpha, t)
        yield [repr(float(t))] + [repr(x) for x in CASE] + [fmt(bound), fmt(v)]


if __name__ == "__main__":
    write("neuman1974_inertial_floor.csv", ["ts", "beta", "sigma", "rw/r", "CD", "alpha", "bound", "sD"],
          list(rows()), digits=mp.mp.dps)
