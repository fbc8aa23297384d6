#!/usr/bin/env python3
"""Reference curves of the Laplace-domain slug-test solutions over the whole range a user
fits, from the first drop of the head (the front) down to H/H0 = 1e-3 at the test well (the
tail), and down to 1e-3 of the largest value at an observation point. Inverted by mpmath's
Talbot contour, independently of the library's inversions (tests/solutions/
slug_tail_accuracy_test.cpp):
- slug_tail_cbp.csv: Cooper, Bredehoeft and Papadopulos (1967) and the Barker and Black
  (1983) slab model in t_D = T t / rc^2 (30 digits):
  K0(rD q) / (p K0(q) + 2 q K1(q)), q^2 = alpha (p + gamma sqrt(p) tanh(lambda sqrt(p)));
The KGS model's table (slug_tail_kgs.csv) comes from gen_slug_tail_kgs.py.
Times: four per decade, kept where the value is at least 1e-3 (of the largest value at
an observation point) and, at the test well, where H/H0 has fallen below 0.995.
Needs mpmath and numpy. Run from this folder:
    python3 gen_slug_tail_reference.py"""
import os
import sys

import mpmath as mp
import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "numerics"))
from reference_tables import fmt, write  # noqa: E402  (sets the 30-digit context)


def keep(times, values, well):
    top = max(values)
    out = []
    for t, v in zip(times, values):
        if well and (v >= 0.995 or v < 1e-3):
            continue
        if not well and v < 1e-3 * top:
            continue
        out.append((t, v))
    return out


def grid(lo, hi):
    return [10 ** (k / 4) for k in range(int(round(4 * np.log10(lo))), int(round(4 * np.log10(hi))) + 1)]


# ---- Cooper-Bredehoeft-Papadopulos and Barker-Black --------------------------------------
def slab(alpha, gamma, lam, rD, tD):
    alpha, gamma, lam, rD = mp.mpf(alpha), mp.mpf(gamma), mp.mpf(lam), mp.mpf(rD)

    def F(p):
        sp = mp.sqrt(p)
        q = mp.sqrt(alpha * (p + (gamma * sp * mp.tanh(lam * sp) if gamma != 0 else 0)))
        return mp.besselk(0, rD * q) / (p * mp.besselk(0, q) + 2 * q * mp.besselk(1, q))

    return mp.invertlaplace(F, mp.mpf(tD), method="talbot")


mp.mp.dps = 30
rows = []
# The last three: storage near the parameter's limit, thin blocks that drain fast, and an
# observation point 30 well radii out, whose front rises from 1e-3 of its largest value.
for alpha, gamma, lam, rD in [("2e-3", "0", "1", "1"), ("3e-7", "0", "1", "1"), ("5e-2", "0", "1", "1"),
                              ("1e-4", "0.3", "2", "1"), ("1e-3", "0", "1", "8"), ("1e-9", "0", "1", "1"),
                              ("3e-5", "2", "0.3", "1"), ("1e-4", "0", "1", "30")]:
    times = grid(1e-3, 1e6)
    values = [slab(alpha, gamma, lam, rD, t) for t in times]
    for t, v in keep(times, values, rD == "1"):
        rows.append([alpha, gamma, lam, rD, repr(t), fmt(v)])
write("slug_tail_cbp.csv", ["alpha", "gamma", "lambda", "rD", "tD", "F"], rows)
