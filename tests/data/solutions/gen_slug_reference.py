#!/usr/bin/env python3
"""Reference tables for the slug-test solutions (tests/solutions/slug_*_test.cpp),
computed with mpmath at 30 significant digits by Talbot inversion of the Laplace
transforms in dimensionless time, independently of the library's Stehfest
inversion. Run from this folder:
    python3 gen_slug_reference.py
Each output file starts with a comment line naming this script; do not edit them."""
import os
import sys

import mpmath as mp

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "numerics"))
from reference_tables import fmt, write  # noqa: E402  (sets the 30-digit context)


# Barker-Black (1983) slab model in t_D = T t / rc^2; gamma = 0 is Cooper, Bredehoeft
# and Papadopulos (1967) with beta = t_D.
def slug(alpha, gamma, lam, rD, tD):
    alpha, gamma, lam, rD = mp.mpf(alpha), mp.mpf(gamma), mp.mpf(lam), mp.mpf(rD)

    def F(p):
        sp = mp.sqrt(p)
        q = mp.sqrt(alpha * (p + (gamma * sp * mp.tanh(lam * sp) if gamma != 0 else 0)))
        return mp.besselk(0, rD * q) / (p * mp.besselk(0, q) + 2 * q * mp.besselk(1, q))

    return mp.invertlaplace(F, mp.mpf(tD), method="talbot")


rows = []
for alpha in ["1e-1", "1e-3", "1e-5", "1e-7", "1e-10"]:
    for tD in ["1e-3", "1e-2", "0.1", "0.3", "1", "3", "10", "30", "100", "1000"]:
        rows.append([alpha, tD, fmt(slug(alpha, 0, 1, 1, tD))])
write("cbp_f.csv", ["alpha", "beta", "F(alpha,beta)"], rows)

rows = []
for alpha, gamma, lam, rD in [("1e-3", "0.1", "1", "1"), ("1e-3", "1", "0.3", "1"), ("1e-4", "10", "3", "1"),
                              ("1e-3", "1", "1", "20"), ("1e-2", "0.5", "2", "5")]:
    for tD in ["0.01", "0.1", "1", "10", "100"]:
        rows.append([alpha, gamma, lam, rD, tD, fmt(slug(alpha, gamma, lam, rD, tD))])
write("barker_black.csv", ["alpha", "gamma", "lambda", "rD", "tD", "F"], rows)
