#!/usr/bin/env python3
"""Reference means of K0 over x - u < y < x + u for tests/numerics/bessel_k0_mean_test.cpp
(values copied there), at 40 digits at the doubles x and u given below (u = x/3 and x/9
near 0, u = 1 far from it): Gauss-Legendre quadrature of mpmath's K0 over 32 pieces,
checked against the same over 8 pieces to 1e-19 (mpmath's default tanh-sinh rule strays by 1e-11
at x = 100 and is not used).
Run: python3 gen_bessel_k0_mean.py"""
import mpmath as mp

mp.mp.dps = 40
CASES = [(1e-8, 1e-8 / 3), (1e-3, 1e-3 / 3), (1e-3, 1e-3 / 9), (0.5, 0.5 / 3), (0.5, 0.05), (2.0, 0.6),
         (3.0, 1.0), (9.0, 1.0), (30.0, 1.0), (100.0, 1.0), (700.0, 1.0)]


def mean(x, u, pieces):
    return mp.quadgl(lambda y: mp.besselk(0, y), mp.linspace(x - u, x + u, pieces + 1), maxdegree=8) / (2 * u)


for x, u in CASES:
    x, u = mp.mpf(x), mp.mpf(u)
    m = mean(x, u, 32)
    assert abs(mean(x, u, 8) / m - 1) < mp.mpf('1e-19'), (x, u)
    print("{%r, %r, %s}," % (float(x), float(u), mp.nstr(m, 17)))
