#!/usr/bin/env python3
"""Reference drawdowns of Neuman (1974) where the water table is near a screen's end, for
tests/data/solutions/neuman1974_below_water_table_screens_time.csv
(tests/solutions/sol_neuman1974_test.cpp): a pumping well screened from the water table to 0.3
of the thickness seen at a piezometer 1e-3 below the water table, and a fully penetrating one
seen at an observation screen from 1e-3 to 0.021 below it.

s_D = 4 pi T s / Q at t_s = T t / (S r^2), r = b = 1, sigma = S / Sy = 0.01, beta 1e-4 and
1e-6, from the arrival through the confined stage to the delayed yield. The transform of
gen_neuman1974_below_water_table_screens.py summed over every root up to psi_n > 60 in double
precision and inverted by mpmath's de Hoog (unconfined_roots.py): no tail estimate enters.
Columns: ts, beta, sigma, source's top and bottom depth, observation kind (1 screen,
2 piezometer), its top and bottom depth (depths from the water table in units of b), s_D.
Needs mpmath, numpy and scipy. Run from this folder:
    python3 gen_neuman1974_below_water_table_screens_time.py"""
import os
import sys

import mpmath as mp
import numpy as np
from scipy import special

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "numerics"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from reference_tables import fmt, write  # noqa: E402  (sets the 30-digit context)
from unconfined_roots import invert, roots  # noqa: E402
from gen_neuman1974_below_water_table_screens import factors  # noqa: E402

SIGMA = 0.01
GEOMETRIES = (((0.0, 0.3), (2, 1e-3, 1e-3)), ((0.0, 1.0), (1, 1e-3, 0.021)))
CASES = [(beta, src, obs, ts) for src, obs in GEOMETRIES for beta in (1e-4, 1e-6) for ts in (0.3, 100.0, 1e5)]


def transform(beta, src, obs):
    J = int(60 / (np.sqrt(beta) * np.pi)) + 20
    zs = [1.0 - d for d in src]
    zo = [1.0 - d for d in obs[1:]]

    def F(p):
        p = complex(p)
        e = roots(p / (SIGMA * beta), J)
        psi = np.sqrt(p + beta * e * e)
        terms = special.kve(0, psi) * np.exp(-psi) * factors(np, e, zs, obs[0], zo) / (e / 2 + np.sin(2 * e) / 4)
        return mp.mpc(2 * terms.sum() / (p * (zs[0] - zs[1])))

    return F


if __name__ == "__main__":
    rows = [[repr(ts), repr(beta), repr(SIGMA), repr(src[0]), repr(src[1]), str(obs[0]), repr(obs[1]), repr(obs[2]),
             fmt(invert(transform(beta, src, obs), ts))] for beta, src, obs, ts in CASES]
    write("neuman1974_below_water_table_screens_time.csv",
          ["ts", "beta", "sigma", "src_top", "src_bottom", "obs_kind", "obs_top", "obs_bottom", "sD"], rows)
