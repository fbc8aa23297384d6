#!/usr/bin/env python3
"""Reference drawdowns of Neuman (1974) at piezometers just below the water table seen from a
fully penetrating well, for tests/data/solutions/neuman1974_below_water_table_time.csv
(tests/solutions/sol_neuman1974_test.cpp).

s_D = 4 pi T s / Q at t_s = T t / (S r^2), r = b = 1, sigma = S / Sy = 0.01; the piezometer
rho below the water table (zD = 1 - rho: 1e-3 and 1e-2), beta 1e-4 and 1e-6, from the
arrival through the confined stage to the delayed yield. Neuman's transform summed over every
root up to psi_n > 60 in double precision and inverted by mpmath's de Hoog
(unconfined_roots.py): no tail estimate enters.
Columns: ts, beta, sigma, zD, s_D.
Needs mpmath, numpy and scipy. Run from this folder:
    python3 gen_neuman1974_below_water_table_time.py"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "numerics"))
from reference_tables import fmt, write  # noqa: E402  (sets the 30-digit context)
from unconfined_roots import invert, neuman_transform  # noqa: E402

SIGMA = 0.01
CASES = [(beta, 1.0 - rho, ts) for rho in (1e-3, 1e-2) for beta in (1e-4, 1e-6) for ts in (0.3, 100.0, 1e5)]

if __name__ == "__main__":
    rows = [[repr(ts), repr(beta), repr(SIGMA), repr(zD), fmt(invert(neuman_transform(beta, SIGMA, zD), ts))]
            for beta, zD, ts in CASES]
    write("neuman1974_below_water_table_time.csv", ["ts", "beta", "sigma", "zD", "sD"], rows)
