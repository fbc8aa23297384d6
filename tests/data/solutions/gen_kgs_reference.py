#!/usr/bin/env python3
"""Reference values for the KGS model (tests/solutions/kgs_model_test.cpp), computed with
mpmath at 30 digits by Talbot inversion, independently of the library's Stehfest
inversion and of its blocks of terms:
- kgs_cbp_obs.csv: Cooper, Bredehoeft and Papadopulos (1967) at an observation well at
  r_D = r / r_w, the fully penetrating limit of the multi-well model:
  K0(r_D q) / (p K0(q) + 2 q K1(q)), q = sqrt(alpha p), in t_D = T t / rc^2;
- kgs_pp.csv: the partially penetrating model without skin (Hyder et al. 1994) in its
  dimensionless form, the series over the vertical eigenfunctions summed to convergence
  at each Laplace variable: confined (m = b, every n) and unconfined (m = 2b, odd n,
  no n = 0 term), at the test well and at a piezometer.
Needs mpmath, numpy and scipy (Debian: python3-scipy). Run from this folder:
    python3 gen_kgs_reference.py"""
import os
import sys

import mpmath as mp
import numpy as np
from scipy import special

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "numerics"))
from reference_tables import fmt, write  # noqa: E402  (sets the 30-digit context)

mp.mp.dps = 30


def cbp_obs(alpha, rD, tD):
    alpha, rD = mp.mpf(alpha), mp.mpf(rD)

    def F(p):
        q = mp.sqrt(alpha * p)
        return mp.besselk(0, rD * q) / (p * mp.besselk(0, q) + 2 * q * mp.besselk(1, q))

    return mp.invertlaplace(F, mp.mpf(tD), method="talbot")


rows = []
for alpha in ["1e-2", "1e-4"]:
    for rD in ["5", "20"]:
        for tD in ["0.1", "1", "10", "100", "1000"]:
            rows.append([alpha, rD, tD, fmt(cbp_obs(alpha, rD, tD))])
write("kgs_cbp_obs.csv", ["alpha", "rD", "tD", "F"], rows)


# Well: rw, rc, screen top d and length L, thickness b, Kr, Ss, Kz/Kr; observation
# piezometer at r (0: the test well itself) and depth zp. The transform at each Laplace
# variable sums 200000 terms of the series at once in double precision (numpy and
# scipy's exponentially scaled complex K0 and K1; the tail left beyond is below 1e-10 of
# the sum); mpmath's Talbot contour inverts it.
def kgs(unconfined, b, d, L, rw, rc, Kr, Ss, kz, r, zp, t):
    m = 2 * b if unconfined else b
    alpha = 2 * rw**2 * Ss * L / rc**2
    c2 = rw**2 * kz * np.pi**2 / m**2
    a = np.pi * L / (2 * m)
    c = np.pi * (L + 2 * d) / (2 * m)
    eo = np.pi * zp / m
    rho = r / rw
    n = np.arange(1, 200001, 2 if unconfined else 1, dtype=float)
    if unconfined:
        g_tw = 32 * (np.sin(n * a) * np.sin(n * c))**2 * (b / L) / (np.pi**2 * n * n)
        g_o = 8 * np.sin(n * eo) * np.sin(n * a) * np.sin(n * c) / (np.pi * n)
    else:
        g_tw = 8 * (np.sin(n * a) * np.cos(n * c))**2 * (b / L) / (np.pi**2 * n * n)
        g_o = 4 * np.cos(n * eo) * np.sin(n * a) * np.cos(n * c) / (np.pi * n)

    def F(p):
        p = complex(p)
        phi = np.sqrt(c2 * n * n + alpha * p / 2)
        k1 = special.kve(1, phi)
        stw = np.sum(g_tw * special.kve(0, phi) / (phi * k1))
        so = np.sum(g_o * special.kve(0, rho * phi) * np.exp((1 - rho) * phi) / (phi * k1)) if r > 0 else 0
        if not unconfined:
            phi0 = np.sqrt(alpha * p / 2)
            stw += special.kve(0, phi0) / (phi0 * special.kve(1, phi0)) * L / b
            if r > 0:
                so += special.kve(0, rho * phi0) * np.exp((1 - rho) * phi0) / (phi0 * special.kve(1, phi0)) * L / b
        s_o = so if r > 0 else stw
        v = s_o / 2 / (1 + p * stw / 2)
        return mp.mpc(v.real, v.imag)

    return mp.invertlaplace(F, Kr * L * t / rc**2, method="talbot")


cases = [
    # unconfined, b, d, L, rw, rc, Kr, Ss, Kz/Kr, r, zp
    (0, 10.0, 2.0, 1.0, 0.05, 0.05, 1e-4, 1e-5, 1.0, 0.0, 0.0),
    (0, 10.0, 0.0, 2.0, 0.1, 0.05, 1e-3, 1e-4, 0.1, 0.0, 0.0),
    (1, 10.0, 3.0, 2.0, 0.05, 0.05, 1e-4, 1e-5, 1.0, 0.0, 0.0),
    (0, 10.0, 2.0, 1.0, 0.05, 0.05, 1e-4, 1e-5, 1.0, 2.0, 2.5),
    (1, 10.0, 3.0, 2.0, 0.05, 0.05, 1e-4, 1e-5, 0.5, 1.0, 4.0),
]
mp.mp.dps = 15  # the transform is known to double precision only
rows = []
for cs in cases:
    for t in [1.0, 10.0, 100.0, 1000.0]:
        rows.append([repr(float(v)) for v in cs] + [repr(t), fmt(kgs(*cs, t))])
write("kgs_pp.csv", ["unconfined", "b", "d", "L", "rw", "rc", "Kr", "Ss", "KzKr", "r", "zp", "t", "H/H0"], rows)
