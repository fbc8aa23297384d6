#!/usr/bin/env python3
"""Reference values of Tartakovsky-Neuman (2007), fully penetrating wells, for
tests/data/solutions/tartakovsky_neuman2007.csv (tests/solutions/sol_tartakovsky_neuman2007_test.cpp).

The Laplace-Hankel form is inverted directly: at each p (mpmath's Talbot contour, at 15 digits: at 30 one value took ten minutes)
the Hankel integral over y is taken between the zeros of J0 (Gauss-Legendre on
each interval, the first one split in decades from the smallest scale of the
kernel) and the interval sums are extrapolated by mpmath's nsum. The water
table's part of the transform at y, with f = (p + Y)/beta, e = (Y + p kD/sigma)/beta,
h = sqrt f, U = 1 - exp(-2h), g = kD/2 - sqrt(kD^2/4 + e):
    W(Y, p) = A v / D,  v = -U,  D = (1 + exp(-2h) - h U / g) f U,
A = U / h for a fully penetrating observation well, exp(-h zD) + exp(-h (2 - zD))
for a piezometer at the depth zD b below the water table.

Line source, t_s = T t / (S r^2), beta = Kz/Kr (r/b)^2:
    s_D = L^-1[ 2 K0(sqrt p) / p + (2/beta) int y J0(y) W(y^2, p) / p dy ](t_s).
Well of radius r_w with storage, t_D = T t / (S r_w^2), r_D = r / r_w, beta_w =
Kz/Kr (r_w/b)^2, kD = k b, alpha = r_c^2 / (2 S r_w^2):
    s0(r_D) = 2 K0(r_D sqrt p) / (p^1.5 K1(sqrt p)) + 2/(beta_w r_D^2) int y J0(y) W(y^2/r_D^2, p) / p dy,
    s_D = L^-1[ s0(r_D) / (1 + 0.5 p^2 alpha s0(1)) ](t_D).
Columns: form (0 line source, 1 the well), t (t_s or t_D), beta (beta or beta_w),
sigma, kD, zD (-1: fully penetrating observation well), r_D, alpha, s_D.
Run from this folder: python3 gen_tartakovsky_neuman2007.py"""
import os
import sys

import mpmath as mp

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "numerics"))
from reference_tables import fmt, write  # noqa: E402

# 15 digits: at 30 one value took ten minutes; the tests need eight.
mp.mp.dps = 15

ZEROS = [mp.mpf(0)] + [mp.besseljzero(0, n) for n in range(1, 400)]


def kernel_parts(Y, p, beta, sigma, kD):
    """f, h, E2, U and g of the water table's part at Y = y^2 and p."""
    f = (p + Y) / beta
    e = (Y + p * kD / sigma) / beta
    h = mp.sqrt(f)
    E2 = mp.exp(-2 * h)
    U = 1 - E2
    g = -e / (kD / 2 + mp.sqrt(kD * kD / 4 + e))
    return f, h, E2, U, g


def water_table(Y, p, beta, sigma, kD, zD):
    f, h, E2, U, g = kernel_parts(Y, p, beta, sigma, kD)
    A = U / h if zD < 0 else mp.exp(-h * zD) + mp.exp(-h * (2 - zD))
    return A * (-U) / ((1 + E2 - h * U / g) * f * U)


def hankel_sum(k, small, zeros):
    """The integral of k(y) over y > 0 between the given zeros of J0, the first interval in
    decades from small / 100, the interval sums extrapolated by nsum."""
    pts = [mp.mpf(0)]
    c = small / 100
    while c < zeros[1]:
        pts.append(c)
        c *= 10
    pts.append(zeros[1])
    first = mp.quad(k, pts, method="gauss-legendre")
    term = lambda n: mp.quad(k, [zeros[int(n)], zeros[int(n) + 1]], method="gauss-legendre")
    return first + mp.nsum(term, [1, mp.inf])


def hankel(p, beta, sigma, kD, zD, rD):
    k = lambda y: y * mp.besselj(0, y) * water_table(y * y / (rD * rD), p, beta, sigma, kD, zD)
    return hankel_sum(k, rD * mp.sqrt(min(abs(p), beta, beta * kD * kD, abs(p) * kD / sigma)), ZEROS)


def line_source(ts, beta, sigma, kD, zD):
    F = lambda p: 2 * mp.besselk(0, mp.sqrt(p)) / p + 2 / beta * hankel(p, beta, sigma, kD, zD, 1) / p
    return mp.invertlaplace(F, ts, method="talbot")


def well(tD, beta, sigma, kD, zD, rD, alpha):
    def s0(p, r):
        q = mp.sqrt(p)
        return 2 * mp.besselk(0, r * q) / (p * q * mp.besselk(1, q)) + 2 / (beta * r * r) * hankel(
            p, beta, sigma, kD, zD, r) / p

    def F(p):
        face = s0(p, 1)
        obs = face if rD == 1 else s0(p, rD)
        return obs / (1 + p * p * alpha * face / 2)

    return mp.invertlaplace(F, tD, method="talbot")


# (t_s, beta, sigma, kD, zD): the front, the delayed-yield stage and the tail.
LINE = [(0.12, 0.5, 0.01, 1.0, -1.0), (0.3, 0.5, 0.01, 1.0, -1.0), (30.0, 0.5, 0.01, 1.0, -1.0),
        (1e4, 0.5, 0.01, 1.0, -1.0), (0.1, 0.1, 1e-3, 0.1, 0.5), (1.0, 0.1, 1e-3, 0.1, 0.5),
        (1e3, 0.1, 1e-3, 0.1, 0.5), (1e6, 0.1, 1e-3, 0.1, 0.5)]
# (t_D, beta_w, sigma, kD, zD, r_D, alpha): r_w = r_c = 0.1 in b = 10, Kz/Kr = 0.1,
# S = 1e-3, Sy = 0.1, k = 0.05 at the well face and at a well r = 10 away.
WELL = [(t, 1e-5, 0.01, 0.5, -1.0, 1.0, 500.0) for t in (10.0, 1e2, 1e4, 1e6, 1e9)] + \
       [(t, 1e-5, 0.01, 0.5, -1.0, 100.0, 500.0) for t in (1e4, 1e5, 1e7, 1e9)]


def rows(which):
    out = []
    for i, c in enumerate(LINE):
        if which is None or which == ("L", i):
            v = line_source(*c)
            out.append(["0", repr(c[0]), repr(c[1]), repr(c[2]), repr(c[3]), repr(c[4]), "1.0", "0.0", fmt(v)])
    for i, c in enumerate(WELL):
        if which is None or which == ("W", i):
            v = well(*c)
            out.append(["1"] + [repr(x) for x in c] + [fmt(v)])
    return out


if __name__ == "__main__":
    if len(sys.argv) > 2:
        for r in rows((sys.argv[1], int(sys.argv[2]))):
            print(",".join(r), flush=True)
    else:
        name = "tartakovsky_neuman2007.csv"
        write(name, ["form", "t", "beta", "sigma", "kD", "zD", "rD", "alpha", "sD"], rows(None))
        with open(name) as f:  # the shared writer names 30 digits
            text = f.read().replace("30 digits", "15 digits", 1)
        with open(name, "w") as f:
            f.write(text)
