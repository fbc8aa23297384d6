#!/usr/bin/env python3
"""Reference curves of the Laplace-domain slug-test solutions over the whole range a user
fits, from the first drop of the head (the front) down to H/H0 = 1e-3 at the test well (the
tail), and down to 1e-3 of the largest value at an observation point. Inverted by mpmath's
Talbot contour, independently of the library's inversions (tests/solutions/
slug_tail_accuracy_test.cpp):
- slug_tail_cbp.csv: Cooper, Bredehoeft and Papadopulos (1967) and the Barker and Black
  (1983) slab model in t_D = T t / rc^2 (30 digits):
  K0(rD q) / (p K0(q) + 2 q K1(q)), q^2 = alpha (p + gamma sqrt(p) tanh(lambda sqrt(p)));
- slug_tail_kgs.csv: the KGS model (Hyder et al. 1994) at the test well and at a
  piezometer, confined and unconfined, with and without a skin zone. The transform sums
  200000 terms of its series at once in double precision (numpy, scipy's exponentially
  scaled complex Bessel functions); the tail beyond is below 1e-10 of the sum.
Times: four per decade, kept where the value is at least 1e-3 (of the largest value at
an observation point) and, at the test well, where H/H0 has fallen below 0.995.
Needs mpmath, numpy and scipy (Debian: python3-scipy). Run from this folder:
    python3 gen_slug_tail_reference.py"""
import os
import sys

import mpmath as mp
import numpy as np
from scipy import special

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
for alpha, gamma, lam, rD in [("2e-3", "0", "1", "1"), ("3e-7", "0", "1", "1"), ("5e-2", "0", "1", "1"),
                              ("1e-4", "0.3", "2", "1"), ("1e-3", "0", "1", "8")]:
    times = grid(1e-3, 1e6)
    values = [slab(alpha, gamma, lam, rD, t) for t in times]
    for t, v in keep(times, values, rD == "1"):
        rows.append([alpha, gamma, lam, rD, repr(t), fmt(v)])
write("slug_tail_cbp.csv", ["alpha", "gamma", "lambda", "rD", "tD", "F"], rows)


# ---- KGS model ---------------------------------------------------------------------------
# Formation Kr, Ss, kz = Kz/Kr; skin zone Kr', Ss', kz' out to rsk (rsk = rw: no skin).
def kgs(unconfined, b, d, L, rw, rc, Kr, Ss, kz, Krs, Sss, kzs, rsk, r, zp, t):
    m = 2 * b if unconfined else b
    alpha = 2 * rw**2 * Ss * L / rc**2
    q1 = 0.5 * alpha * (Kr / Krs) * (Sss / Ss)
    q2 = 0.5 * alpha
    c1 = rw**2 * kzs * np.pi**2 / m**2
    c2 = rw**2 * kz * np.pi**2 / m**2
    a = np.pi * L / (2 * m)
    c = np.pi * (L + 2 * d) / (2 * m)
    eo = np.pi * zp / m
    rho = r / rw
    g = rsk / rw
    n = np.arange(0 if not unconfined else 1, 200001, 2 if unconfined else 1, dtype=float)
    nn = np.where(n == 0, 1.0, n)
    if unconfined:
        g_tw = 32 * (np.sin(n * a) * np.sin(n * c))**2 * (b / L) / (np.pi**2 * nn * nn)
        g_o = 8 * np.sin(n * eo) * np.sin(n * a) * np.sin(n * c) / (np.pi * nn)
    else:
        g_tw = np.where(n == 0, L / b, 8 * (np.sin(n * a) * np.cos(n * c))**2 * (b / L) / (np.pi**2 * nn * nn))
        g_o = np.where(n == 0, L / b, 4 * np.cos(n * eo) * np.sin(n * a) * np.cos(n * c) / (np.pi * nn))

    def pair_tw(phi1, phi2):
        if g <= 1:
            return special.kve(0, phi1), special.kve(1, phi1)
        xi = Krs * phi1 / (Kr * phi2)
        k0o, k1o = special.kve(0, phi2 * g), special.kve(1, phi2 * g)
        X = xi * k0o * special.ive(1, phi1 * g) + k1o * special.ive(0, phi1 * g)
        Y = k1o * special.kve(0, phi1 * g) - xi * k0o * special.kve(1, phi1 * g)
        E = np.exp(2 * (1 - g) * phi1)
        return (special.kve(0, phi1) * X - special.ive(0, phi1) * Y * E,
                special.kve(1, phi1) * X + special.ive(1, phi1) * Y * E)

    def F(p):
        p = complex(p)
        phi1 = np.sqrt(c1 * n * n + q1 * p)
        phi2 = np.sqrt(c2 * n * n + q2 * p)
        A, B = pair_tw(phi1, phi2)
        stw = np.sum(g_tw * A / (phi1 * B))
        if r > 0:  # no skin at an observation point in these cases
            so = np.sum(g_o * special.kve(0, rho * phi1) * np.exp((1 - rho) * phi1) / (phi1 * special.kve(1, phi1)))
        else:
            so = stw
        qq = 0.5 * Kr / Krs
        v = qq * so / (1 + qq * p * stw)
        return mp.mpc(v.real, v.imag)

    return mp.invertlaplace(F, Kr * L * t / rc**2, method="talbot")


cases = [
    # unconfined, b, d, L, rw, rc, Kr, Ss, Kz/Kr, Kr', Ss', Kz/Kr', rsk, r, zp
    (0, 20.0, 5.0, 2.0, 0.06, 0.04, 3e-4, 2e-5, 0.3, 3e-4, 2e-5, 0.3, 0.06, 0.0, 0.0),
    (1, 8.0, 1.0, 1.5, 0.05, 0.05, 1e-4, 1e-6, 1.0, 1e-4, 1e-6, 1.0, 0.05, 0.0, 0.0),
    (1, 15.0, 4.0, 3.0, 0.08, 0.05, 2e-4, 3e-5, 0.1, 2e-4, 3e-5, 0.1, 0.08, 0.0, 0.0),
    (0, 10.0, 2.0, 1.0, 0.05, 0.05, 1e-4, 1e-5, 0.5, 3e-5, 1e-5, 0.5, 0.15, 0.0, 0.0),
    (0, 12.0, 3.0, 2.0, 0.05, 0.05, 1e-4, 1e-5, 0.5, 1e-4, 1e-5, 0.5, 0.05, 1.5, 6.0),
]
mp.mp.dps = 15  # the transform is known to double precision only
rows = []
for cs in cases:
    times = grid(1e-2, 1e6)
    values = []
    for t in times:
        values.append(kgs(*cs, t))
        if cs[13] == 0 and values[-1] < 5e-4:
            break
    for t, v in keep(times[:len(values)], values, cs[13] == 0):
        rows.append([repr(float(x)) for x in cs] + [repr(t), fmt(v)])
write("slug_tail_kgs.csv", ["unconfined", "b", "d", "L", "rw", "rc", "Kr", "Ss", "KzKr", "Krs", "Sss", "KzKrs",
                            "rsk", "r", "zp", "t", "H/H0"], rows)
