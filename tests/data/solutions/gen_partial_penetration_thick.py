#!/usr/bin/env python3
"""Theis with Hantush's (1961) and Hantush-Jacob with Hantush's (1964) partial-penetration
terms close to the well in thick aquifers (b/r from 1e2 to 1e5), for
tests/data/solutions/partial_penetration_thick.csv (tests/solutions/sol_hantush_jacob1955_test.cpp).
T = S = 1, Kz = Kr, r = 1, a source screened from 0.2 b to 0.6 b, observed at a
piezometer or over a screen. Computed as the time integral of the instantaneous source,
    4 pi T s / Q = integral_u^inf exp(-y - beta^2/(4y)) F(a/(4y)) dy / y,  a = (r/b)^2,
where F(tau) is the vertical heat kernel of the slab 0 <= z <= 1 with no-flow faces at
dimensionless time tau, averaged over the source screen (and the observation screen) in
closed form: by its eigenfunctions (1 + sum_n c_n exp(-n^2 pi^2 tau)) for tau >= 0.05,
by its Gaussian images (erf and their integrals) below. mpmath at 30 digits.
Columns: b, d, l, z' (piezometer depth, or the observation screen's top), l' (-1 at a
piezometer), r/B, u, 4 pi T s / Q. Run from this folder:
    python3 gen_partial_penetration_thick.py"""
import os
import sys
from multiprocessing import Pool

import mpmath as mp

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "numerics"))
from reference_tables import fmt, write  # noqa: E402  (sets the 30-digit context)

D, L = mp.mpf("0.2"), mp.mpf("0.6")
# observation: (z', l'), l' < 0 a piezometer at z'
WELLS = [("0.45", "-1"), ("0.1", "-1"), ("0.5", "0.9")]
THICKNESS = ["1e2", "1e3", "1e4", "1e5"]
LEAKAGE = ["0", "0.05"]
U = ["1e-6", "1e-3", "0.1", "3"]


def eigen(tau, z1, z2):
    s = mp.mpf(1)
    n = 1
    while n * n * mp.pi ** 2 * tau < 90 or n < 3:
        e = (mp.sin(n * mp.pi * L) - mp.sin(n * mp.pi * D)) / (n * mp.pi * (L - D))
        if z2 < 0:
            f = mp.cos(n * mp.pi * z1)
        else:
            f = (mp.sin(n * mp.pi * z2) - mp.sin(n * mp.pi * z1)) / (n * mp.pi * (z2 - z1))
        s += 2 * e * f * mp.exp(-n * n * mp.pi ** 2 * tau)
        n += 1
    return s


def images(tau, z1, z2):
    q = 2 * mp.sqrt(tau)
    F1 = lambda x: mp.erf(x / q) / 2  # integral of the Gaussian from 0 to x
    I = lambda x: x * mp.erf(x / q) / 2 + mp.sqrt(tau / mp.pi) * mp.exp(-(x / q) ** 2)
    K = 3 + int(10 * mp.sqrt(tau))
    s = mp.mpf(0)
    for k in range(-K, K + 1):
        h = 2 * k
        if z2 < 0:
            s += F1(L - z1 + h) - F1(D - z1 + h) + F1(L + z1 + h) - F1(D + z1 + h)
        else:
            s += I(L - z1 + h) - I(D - z1 + h) - I(L - z2 + h) + I(D - z2 + h)
            s += I(L + z2 + h) - I(D + z2 + h) - I(L + z1 + h) + I(D + z1 + h)
    return s / ((L - D) * (1 if z2 < 0 else z2 - z1))


def vertical(tau, z1, z2):
    return eigen(tau, z1, z2) if tau >= mp.mpf("0.05") else images(tau, z1, z2)


def sD(case):
    b, z1, z2, rB, u = map(mp.mpf, case)
    a = 1 / (b * b)
    f = lambda s: mp.exp(-mp.exp(s) - rB ** 2 / (4 * mp.exp(s))) * vertical(a / (4 * mp.exp(s)), z1, z2)
    lo, hi = mp.log(u), mp.log(u + 80)
    # break points every half decade, and where the kernel's vertical spread meets the
    # screens (tau = 1e-4 .. 1)
    pts = sorted(set([lo, hi] + [mp.log(a / (4 * t)) for t in (mp.mpf("1e-4"), mp.mpf("1e-2"), mp.mpf("0.05"), 1)
                                  if lo < mp.log(a / (4 * t)) < hi]))
    grid = [pts[0]]
    for p in pts[1:]:
        m = int(mp.ceil((p - grid[-1]) / mp.log(mp.sqrt(10))))
        grid += [grid[-1] + (p - grid[-1]) * j / m for j in range(1, m + 1)]
    return mp.quad(f, grid)


def row(case):
    b, z1, z2, rB, u = case
    return [b, "0.2", "0.6", z1, z2, rB, u, fmt(sD(case))]


if __name__ == "__main__":
    cases = [(b, z1, z2, rB, u) for b in THICKNESS for (z1, z2) in WELLS for rB in LEAKAGE for u in U]
    # the two routes of the vertical kernel agree where both converge
    for tau in (mp.mpf("0.05"), mp.mpf("0.02")):
        for z1, z2 in WELLS:
            e, i = eigen(tau, mp.mpf(z1), mp.mpf(z2)), images(tau, mp.mpf(z1), mp.mpf(z2))
            assert abs(e - i) < mp.mpf("1e-25"), (tau, z1, z2, e, i)
    with Pool(3) as pool:
        rows = pool.map(row, cases)
    write("partial_penetration_thick.csv", ["b", "d", "l", "z'", "l'", "r/B", "u", "sD"], rows)
