#!/usr/bin/env python3
"""Reference drawdowns of Tartakovsky-Neuman (2007) some tens of thicknesses from the well
at the storativity's lower limit, before the water table has moved, for
tests/data/solutions/tartakovsky_neuman2007_held.csv
(tests/solutions/sol_tartakovsky_neuman2007_test.cpp).

With S -> 0 the aquifer's elastic response is at once steady, and as long as the water
table has not moved (t_y = T t / (Sy r^2) -> 0, where the unsaturated zone's transform
holds it as a fixed head) it is that of a slab with a fixed head on top and no flow
below: with depths zeta from the water table (fractions of b) and mu_n = (n + 1/2) pi,
    s_D = sum_n a_n o_n 2 K0(mu_n sqrt(beta)),   beta = Kz/Kr (r/b)^2,
    a_n = 2 (cos(mu_n d) - cos(mu_n l)) / (mu_n (l - d))       (source screened from d to l),
    o_n = (cos(mu_n z1) - cos(mu_n z2)) / (mu_n (z2 - z1))     (observation well from z1 to z2)
          or sin(mu_n z1)                                      (a piezometer at z1),
the fully penetrating wells giving 4 K0(mu_n sqrt(beta)) / mu_n^2. The water table's later
drawdown only adds to it: the drawdown falls like e^(-pi sqrt(beta) / 2), below the floor
of 2.2e-16 from beta of about 480 on. The terms are summed until they fall below 1e-40
of the sum (mpmath, 30 digits).
Columns: beta, d, l (0, 1: fully penetrating source), obs (0 fully penetrating, 1 screened,
2 piezometer), z1, z2, s_D.
Run from this folder: python3 gen_tartakovsky_neuman2007_held.py"""
import os
import sys

import mpmath as mp

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "numerics"))
from reference_tables import fmt, write  # noqa: E402

# The range sweep's screens: the source over 0.2-0.4 of b, the observation well over
# 0.4-0.6, the piezometer at 0.5.
WELLS = [(0.0, 1.0, 0, 0.0, 1.0), (0.2, 0.4, 1, 0.4, 0.6), (0.2, 0.4, 2, 0.5, 0.5)]
BETAS = [100.0, 225.0, 400.0, 625.0]


def held(beta, d, l, obs, z1, z2):
    beta, d, l, z1, z2 = (mp.mpf(x) for x in (beta, d, l, z1, z2))
    s = mp.mpf(0)
    for n in range(100000):
        mu = (n + mp.mpf(1) / 2) * mp.pi
        a = 2 * (mp.cos(mu * d) - mp.cos(mu * l)) / (mu * (l - d))
        o = (mp.cos(mu * z1) - mp.cos(mu * z2)) / (mu * (z2 - z1)) if obs != 2 else mp.sin(mu * z1)
        term = a * o * 2 * mp.besselk(0, mu * mp.sqrt(beta))
        s += term
        if n > 0 and abs(term) < mp.mpf(10) ** -40 * abs(s):
            return s
    raise RuntimeError("no convergence")


def main():
    rows = []
    for beta in BETAS:
        for (d, l, obs, z1, z2) in WELLS:
            rows.append([repr(beta), repr(d), repr(l), repr(obs), repr(z1), repr(z2), fmt(held(beta, d, l, obs, z1, z2))])
    write("tartakovsky_neuman2007_held.csv", ["beta", "d", "l", "obs", "z1", "z2", "sD"], rows)


if __name__ == "__main__":
    main()
