#!/usr/bin/env python3
"""Reference curves of Moench (1997) at small beta = Kz/Kr (r/b)^2, where the series of the
model needs hundreds to thousands of terms, for tests/data/solutions/moench1997_small_beta.csv
(tests/solutions/sol_moench1997_test.cpp).

The transform is summed in double precision (numpy, scipy's exponentially scaled complex
Bessel functions) over the first J roots of eps tan(eps) = c(p) at once, J chosen so that
the rest of the series is below 1e-8 of the sum; mpmath's de Hoog inverts it
(at 15 digits: the transform has double precision, and de Hoog's shift at 30 would
amplify its rounding beyond use). The roots are found by the fixed point
eps = (j - 1) pi + atan(c/eps) (the branch with real part in [0, pi)) and
polished by Newton steps; the well-face weights of the roots must sum to 1 (Parseval's
identity for the modes cos(eps z)), which checks that no root was missed.

Geometry: b = 10, pumping well of radius r(w) = 0.1 and casing radius r(c) at the origin,
T = 1, S = 1e-3, Sy = 0.1, drainage constant alpha = 1.
- Case 0: the face of a fully penetrating well, Sw = 0, r(c) = 0.1.
- Case 1: pumping well screened from 2 to 6 below the water table, skin 2, r(c) = 0.1; an
  observation well at r = 10 screened from 5 to 9 without storage of its own.
Columns: case, beta (at the evaluated distance), t, 4 pi T s / Q. Times: two per decade
over 1e-3..1e4, kept where the value is at least 1e-3 of the curve's largest.
Needs mpmath, numpy and scipy (Debian: python3-scipy). Run from this folder:
    python3 gen_moench1997_small_beta.py"""
import os
import sys

import mpmath as mp
import numpy as np
from scipy import special

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "numerics"))
from reference_tables import fmt, write  # noqa: E402  (sets the 30-digit context)
from unconfined_roots import invert, roots  # noqa: E402

B, RW, T, S, SY, ALPHA = 10.0, 0.1, 1.0, 1e-3, 0.1, 1.0


def model(case, beta):
    if case == 0:
        rD, L, Sw, partial = 1.0, 1.0, 0.0, False
        kz = beta * B**2 / RW**2  # beta at the well face
    else:
        rD, L, Sw, partial = 100.0, 0.4, 2.0, True
        kz = beta * B**2 / (rD * RW)**2
    bw = kz * (RW / B) ** 2
    WD = 0.1**2 / (2 * RW**2 * L * S)
    sigma = S / SY
    aD = ALPHA * SY * B**2 / (T * kz)
    # Terms until psi = sqrt(p + bw eps^2) has made the rest negligible: exponentially at
    # the observation well (K0(rD psi) at rD psi = 60), as 1/J^2 at the well face.
    J = 30000 if rD == 1 else int(60.0 / (np.sqrt(bw) * np.pi * rD))

    def F(p):
        p = complex(p)
        c = p / (p / aD + sigma * bw)
        e = roots(c, J, 3, 12)
        half = (e + 0.5 * np.sin(2 * e)) / 2
        if partial:
            a = np.sin(0.8 * e) - np.sin(0.4 * e)
            m = (np.sin(0.5 * e) - np.sin(0.1 * e)) / (0.4 * e)
        else:
            a = np.sin(e)
            m = np.sin(e) / e
        W = a * a / (e * L * half)
        assert abs(W.sum() - 1) < 2e-3, W.sum()
        psi = np.sqrt(p + bw * e * e)
        psiK1 = psi * special.kve(1, psi)
        sw = np.sum(W * special.kve(0, psi) / psiK1) + Sw
        if rD > 1:
            G = rD * psi
            X = np.sum(a * m / half * np.exp(psi - G) * special.kve(0, G) / psiK1)
        else:
            X = sw
        return mp.mpc(2 * X / (L * p * (1 + p * WD * sw)))

    def sD(t):
        return invert(F, t * T / (RW**2 * S))

    return sD


CASES = [(0, 1e-7), (1, 1e-6), (0, 1e-4), (1, 1e-4)]


def curve(case, beta):
    f = model(case, beta)
    times = [10 ** (k / 2) for k in range(-6, 9)]
    values = []
    for t in times:
        values.append(f(t))
        print(t, values[-1], file=sys.stderr, flush=True)
    top = max(values)
    return [[str(case), repr(beta), repr(t), fmt(v)] for t, v in zip(times, values) if v >= 1e-3 * top]


if __name__ == "__main__":
    # python3 gen_moench1997_small_beta.py [case]: one case's rows to stdout (to run the
    # cases side by side); without an argument the whole table.
    if len(sys.argv) > 1:
        for r in curve(*CASES[int(sys.argv[1])]):
            print(",".join(r))
    else:
        write("moench1997_small_beta.csv", ["case", "beta", "t", "sD"], [r for c in CASES for r in curve(*c)])
