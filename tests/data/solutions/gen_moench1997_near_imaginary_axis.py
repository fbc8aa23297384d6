#!/usr/bin/env python3
"""Reference values of the Moench (1997) transform without drainage (alpha -> infinity,
c = p / (sigma beta_w), psi^2 = p + beta_w eps^2 in the time of S) at a piezometer on the
water table seen from a fully penetrating well, at p near the imaginary axis, for the table
of Moench1997.TurningTrendNearTheImaginaryAxisAgreesWithNumpy; numpy complex doubles.

b = 10, r = 1, r(w) = 0.1, T = 1, S = 1e-3, Sy = 0.1, beta = 1e-6, no storage. Every root of
eps tan eps = c (complex) is summed until K0(r_D psi) has fallen below e^-60 of the first
term's (some 20000 roots), so no tail is estimated; each root by Newton's method from
(n - 1) pi + atan(c / ((n - 1) pi)), its residual and the roots' spacing checked.

Rows: Re p, Im p, Re F, Im F.
"""
import numpy as np
from scipy.special import kve

SIGMA = 1e-3 / 0.1
BW = 1e-6 * (0.1 / 1.0)**2
RD = 1.0 / 0.1
POINTS = [1e-3 + 5e-3j, 1e-3 + 2e-2j, 1e-3 + 1e-1j]


def transform(p, n_roots=40000):
    c = p / (SIGMA * BW)
    n = np.arange(1, n_roots + 1)
    base = (n - 1) * np.pi
    x = base + np.arctan(c / np.maximum(base, 1.0)) + 0j
    for _ in range(100):
        x = x - (x * np.sin(x) - c * np.cos(x)) / ((1 + c) * np.sin(x) + x * np.cos(x))
    res = np.abs(x * np.sin(x) - c * np.cos(x)) / (np.abs(x) + abs(c))
    assert res.max() < 1e-10, res.max()
    gaps = np.diff(x.real)
    assert gaps.min() > 2.5 and gaps.max() < 3.8, (gaps.min(), gaps.max())
    psi = np.sqrt(p + BW * x * x)
    last = np.nonzero((RD * psi).real > (RD * psi[0]).real + 60)[0]
    assert last.size, 'more roots needed'
    x, psi = x[:last[0] + 1], psi[:last[0] + 1]
    half = (x + np.sin(2 * x) / 2) / 2
    h = kve(0, RD * psi) * np.exp(psi - RD * psi) / (psi * kve(1, psi))
    return 2 * np.sum(np.sin(x) * np.cos(x) / half * h) / p


if __name__ == '__main__':
    for p in POINTS:
        v = transform(p)
        print('{%r, %r, %.15g, %.15g},' % (p.real, p.imag, v.real, v.imag))
