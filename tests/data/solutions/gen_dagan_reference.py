#!/usr/bin/env python3
"""Dagan's (1978) P of a screen below the water table or in a confined aquifer by
the collocation of Cole and Zlotnik (1994), written out again here in plain Python
(Bessel ratio from mpmath, Gaussian elimination of our own) so that the library's
implementation is checked by a second one. 20 segments, blocks of 1000 terms, stop
at a relative change below 1e-4 or after 15 blocks. Run from this folder:
    python3 gen_dagan_reference.py"""
import math
import os
import sys

import mpmath as mp

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "numerics"))
from reference_tables import write  # noqa: E402


def solve(a, y):
    n = len(y)
    a = [row[:] for row in a]
    y = y[:]
    for c in range(n):
        p = max(range(c, n), key=lambda r: abs(a[r][c]))
        a[c], a[p] = a[p], a[c]
        y[c], y[p] = y[p], y[c]
        for r in range(c + 1, n):
            f = a[r][c] / a[c][c]
            for k in range(c, n):
                a[r][k] -= f * a[c][k]
            y[r] -= f * y[c]
    x = [0.0] * n
    for r in range(n - 1, -1, -1):
        x[r] = (y[r] - sum(a[r][k] * x[k] for k in range(r + 1, n))) / a[r][r]
    return x


def dagan_p(b, L, d, rw, water_table):
    N = 20
    dz = L / N
    rho = rw / b
    lo = [(d + j * dz) / b for j in range(N)]
    hi = [(d + (j + 1) * dz) / b for j in range(N)]
    z = [(d + (i + 0.5) * dz) / b for i in range(N)]
    m = [[0.0] * N for _ in range(N)]
    prev = 0.0
    P = 0.0
    for block in range(15):
        for n in range(block * 1000 + 1, (block + 1) * 1000 + 1):
            lam = (n - 0.5) * math.pi if water_table else n * math.pi
            x = mp.mpf(lam * rho)
            f = float(mp.besselk(0, x) / mp.besselk(1, x)) / (lam * lam * rho)
            if water_table:
                s = [math.cos(lam * lo[j]) - math.cos(lam * hi[j]) for j in range(N)]
                c = [math.sin(lam * z[i]) for i in range(N)]
            else:
                s = [math.sin(lam * hi[j]) - math.sin(lam * lo[j]) for j in range(N)]
                c = [math.cos(lam * z[i]) for i in range(N)]
            for i in range(N):
                ci = 2.0 * rw * f * c[i]
                row = m[i]
                for j in range(N):
                    row[j] += ci * s[j]
        xs = solve(m, [1.0] * N)
        P = dz * rw * sum(xs) / L
        if abs(P - prev) < 1e-4 * P:
            break
        prev = P
    return P


mp.mp.dps = 20  # the Bessel ratio only; the collocation itself runs in doubles
rows = []
for b, L, d, rw in [(100.0, 5.0, 45.0, 0.05), (20.0, 2.0, 3.0, 0.1), (10.0, 4.0, 0.5, 0.05)]:
    for wt in (0, 1):
        rows.append([repr(b), repr(L), repr(d), repr(rw), str(wt), repr(dagan_p(b, L, d, rw, wt))])
write("dagan_p.csv", ["b", "L", "d", "rw", "water table", "P"], rows)
