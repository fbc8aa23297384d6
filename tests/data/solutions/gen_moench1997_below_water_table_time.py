#!/usr/bin/env python3
"""Reference drawdowns of the Moench (1997) model without drainage (Neuman's model, alpha ->
infinity) at piezometers 1 cm and 10 cm below the water table seen from a thin fully
penetrating well, for the table of Moench1997.PiezometerJustBelowTheWaterTableInTime.

b = 10, r = 1, r(w) = 1e-3, T = 1, S = 1e-3, Sy = 0.1, no storage; 4 pi T s / Q at t, the
time t_D = T t / (S r(w)^2). The transform 2/p sum_j sin(eps_j) cos(eps_j z) /
((eps_j + sin(2 eps_j)/2) / 2) K0(r_D psi_j) / (psi_j K1(psi_j)) over the roots of
eps tan eps = c = p / (sigma beta_w), psi^2 = p + beta_w eps^2, every root summed in numpy's
doubles until the terms have fallen below 1e-25 of the sum (each root by Newton's method, its
residual checked); inverted by Stehfest's rule of 16 terms at 40 digits. The last column is
the relative change from 14 terms, an estimate of the inversion's error (at most 9e-6).

Rows: z (height above the base over b), beta, t, drawdown, change from 14 terms.
"""
import mpmath as mp
import numpy as np
from scipy.special import kve

SIGMA = 1e-3 / 0.1
RD = 1.0 / 1e-3
mp.mp.dps = 40


def transform(p, beta, z, n=100000):
    bw = beta / RD**2
    c = p / (SIGMA * bw)
    base = np.arange(n) * np.pi
    x = base + np.arctan(c / np.maximum(base, 1.0))
    for _ in range(100):
        x = x - (x * np.sin(x) - c * np.cos(x)) / ((1 + c) * np.sin(x) + x * np.cos(x))
    res = np.abs(x * np.sin(x) - c * np.cos(x)) / (np.abs(x) + abs(c))
    assert res.max() < 1e-10, res.max()
    psi = np.sqrt(p + bw * x * x)
    h = kve(0, RD * psi) * np.exp(psi - RD * psi) / (psi * kve(1, psi))
    terms = np.sin(x) * np.cos(x * z) / ((x + np.sin(2 * x) / 2) / 2) * h
    assert abs(terms[-1]) < 1e-25 * abs(terms.sum()), terms[-1]
    return 2 * terms.sum() / p


def stehfest(F, t, N):
    v = mp.mpf(0)
    for k in range(1, N + 1):
        s = mp.mpf(0)
        for j in range((k + 1) // 2, min(k, N // 2) + 1):
            s += mp.mpf(j)**(N // 2) * mp.factorial(2 * j) / (
                mp.factorial(N // 2 - j) * mp.factorial(j) * mp.factorial(j - 1) * mp.factorial(k - j) *
                mp.factorial(2 * j - k))
        v += (-1)**(k + N // 2) * s * F(k * mp.log(2) / t)
    return v * mp.log(2) / t


if __name__ == '__main__':
    for z in (0.999, 0.99):
        for beta in (1e-4, 1e-6):
            for t in (1e-3, 1e-1, 10.0):
                tD = t / (1e-3 * 1e-6)
                F = lambda p: transform(float(p), beta, z, 30000 if beta >= 1e-4 else 100000)
                a, b = stehfest(F, tD, 16), stehfest(F, tD, 14)
                print('{%r, %r, %r, %.15g},  // %.1e' % (z, beta, t, float(a), float(abs(a - b) / abs(a))))
