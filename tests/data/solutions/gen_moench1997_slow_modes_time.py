#!/usr/bin/env python3
"""Reference drawdowns of the Moench (1997) model without drainage, storage or skin (alpha ->
infinity: Neuman's model seen from a well of radius r_w) where the terms' modes turn slowly and
beta is small: piezometers 0.03, 0.06 and 0.1 of the thickness below the end of a pumping screen
from 0.3 to 0.5, and an observation screen from 0.52 to 0.56 (turns of 0.03 to 0.1 a term), at
beta = 1e-5 and 1e-6, for tests/data/solutions/moench1997_slow_modes_time.csv
(tests/solutions/sol_moench1997_test.cpp).

b = 1, r = 1, r_w = 0.1 (r_D = 10), T = 1, S = 1e-3, Sy = 0.1 (sigma = 1e-2). s_D = 4 pi T s / Q
at t (t_D = T t / (S r_w^2)). The transform
  2/(p L) sum_n S(eps_n) O(eps_n) / ((eps_n + sin(2 eps_n)/2)/2) K0(r_D psi_n) / (psi_n K1(psi_n))
over the roots of eps tan(eps) = c = p / (sigma beta_w), psi^2 = p + beta_w eps^2, beta_w =
beta / r_D^2, with the source's factor S and the observation's O of
gen_neuman1974_below_water_table_screens.py, summed in double precision over every root until
the kernel, falling as e^(-(r_D - 1) psi), is below e^-60 of the first root's (some 2e4 roots
at beta = 1e-6, from unconfined_roots.py), and inverted by mpmath's de Hoog
(unconfined_roots.py): no tail estimate enters.

Columns: t, beta, source's top and bottom depth, observation kind (1 screen, 2 piezometer), its
top and bottom depth (a piezometer's depth twice; depths from the water table in units of b),
s_D.
Needs mpmath, numpy and scipy. Run from this folder:
    python3 gen_moench1997_slow_modes_time.py"""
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

SIGMA = 1e-2
RD = 10.0
RW2S = 0.1 * 0.1 * 1e-3  # r_w^2 S / T: t_D = t / RW2S
CASES = [(0.1, 1e-5, (0.3, 0.5), (2, d, d)) for d in (0.53, 0.56)] + \
        [(0.316, 1e-6, (0.3, 0.5), (2, d, d)) for d in (0.53, 0.56)] + \
        [(1.0, 1e-6, (0.3, 0.5), (2, 0.6, 0.6)), (0.316, 1e-6, (0.3, 0.5), (1, 0.52, 0.56))]


def transform(beta, src, obs):
    bw = beta / RD**2
    zs = [1.0 - d for d in src]
    zo = [1.0 - d for d in obs[1:]]

    def F(p):
        p = complex(p)
        # Re psi grows by sqrt(beta_w) pi a root from about Re sqrt(p): 60 / (r_D - 1) more.
        J = int((60 / (RD - 1) + np.sqrt(p).real) / (np.sqrt(bw) * np.pi)) + 40
        e = roots(p / (SIGMA * bw), J)
        psi = np.sqrt(p + bw * e * e)
        kernel = special.kve(0, RD * psi) * np.exp(psi - RD * psi) / (psi * special.kve(1, psi))
        terms = factors(np, e, zs, obs[0], zo) * kernel / (e / 2 + np.sin(2 * e) / 4)
        assert abs(kernel[-1]) < 1e-25 * abs(kernel[0])
        return mp.mpc(2 * terms.sum() / (p * (zs[0] - zs[1])))

    return F


if __name__ == "__main__":
    rows = []
    for t, beta, src, obs in CASES:
        v = invert(transform(beta, src, obs), t / RW2S)
        rows.append([repr(t), repr(beta), repr(src[0]), repr(src[1]), str(obs[0]), repr(obs[1]), repr(obs[2]),
                     fmt(v.real if isinstance(v, mp.mpc) else v)])
        print(rows[-1], flush=True)
    write("moench1997_slow_modes_time.csv", ["t", "beta", "src_top", "src_bottom", "obs_kind", "obs_top",
                                             "obs_bottom", "sD"], rows)
