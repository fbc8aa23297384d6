#!/usr/bin/env python3
"""Reference transforms of the Neuman (1974) uniform-flux trench at the range sweep's shallow piezometer, summed
over EVERY root, for tests/solutions/sol_neuman1974_trench_water_table_test.cpp
(neuman_trench_shallow_piezometer.csv).

T = 1, b = 50, r_w = 0.1, a trench of length 1 centred on the pumping well, the point on its line x from the well
(through the trench at x = 0.215), the pumping well screened through the aquifer, a piezometer 0.5 below the water
table (z = 0.99 b above the base). The transform in the Laplace variable p of time,
    (2/p) sum_{n>=1} w_n mean K0(q_n max(|s|, r_w)) over the trench (x - 1/2 < s < x + 1/2),
w_n = sin(eps_n) cos(0.99 eps_n) / ((eps_n + sin(2 eps_n)/2)/2), q_n = sqrt(p S/T + (Kz/Kr) eps_n^2 / b^2), the
roots of eps tan eps = c = p Sy b^2 / (T Kz/Kr) in ((n-1) pi, (n-1/2) pi). The rows are Stehfest samples of the
sweep's parameter vectors whose slow modes (a turn of 0.01 of pi a term) the program sums outright from ten waves
of the series' reach on, within 500 of the point.

The series runs to thousands of roots; the sums are in double precision as those of
gen_neuman1974_trench_every_root.py (its roots and its means of K0 through the point), but with the phases taken
exactly: with eps = (n-1) pi + phi, phi = atan(c / eps) in (0, pi/2),
    sin(eps) cos(0.99 eps) = sin(phi) cos(0.99 phi - pi (n-1) / 100),
the index's turn (n-1)/100 reduced modulo 2 exactly, where cos(0.99 eps) at eps ~ 1e4 loses 1e-12 to eps's rounding.
Off the point the mean is 30-point Gauss-Legendre of K0 across the trench, where q spans 4 or less across it. The
sum runs until q_n times the nearest distance has grown by 60 beyond the first term's (K0 below 1e-26 of it).
Run: python3 gen_neuman1974_trench_shallow_piezometer.py > neuman_trench_shallow_piezometer.csv"""
import math
import sys

import numpy as np
from scipy.special import k0

import gen_neuman1974_trench_every_root as every

B, RW = 50.0, 0.1
GL_X, GL_W = np.polynomial.legendre.leggauss(30)


def transform(aniso, S, Sy, p, x):
    c = p * Sy * B * B / aniso
    vert = aniso / (B * B)
    a, e = x - 0.5, x + 0.5
    near = a if a >= RW else (-e if e <= -RW else RW)
    q0 = math.sqrt(p * S)
    e_end = math.sqrt(((q0 * near + 60.0) / near) ** 2 - p * S) / math.sqrt(vert)
    count = int(e_end / math.pi) + 2
    n = np.arange(1, count + 1, dtype=float)
    eps = every.roots(c, 1, count + 1)
    for _ in range(2):  # phi from the root's fixed point, eps again from it: eps - (n-1) pi exactly
        phi = np.arctan(c / eps)
        eps = (n - 1) * np.pi + phi
    turn = np.mod(n - 1, 200.0) / 100.0
    w = np.sin(phi) * np.cos(0.99 * phi - np.pi * turn) / ((eps + np.sin(2 * phi) / 2) / 2)
    q = np.sqrt(p * S + vert * eps * eps)
    if a >= RW and q[-1] * (e - a) <= 4.0:
        m = np.zeros_like(q)
        for t, wt in zip(GL_X, GL_W):
            m += 0.5 * wt * k0(q * (x + 0.5 * t))
    else:
        m = every.line_mean(q, a, e)
    return 2.0 * math.fsum(w * m) / p, count


# Kz/Kr, S, Sy (over T), p, x: at 215 from the well (T = 0.0134, t = 100), at 10 (a recovery's samples at
# t = 1e5 and 1e6), through the trench at 0.215 and at 1 and 2.15.
ROWS = [(1.57363e-07, 1.98658e-05, 3.74718e-08, p, 215.443) for p in (0.00693147, 0.0554518, 0.110904)]
ROWS += [(5.89007e-04, 4.23160e-08, 0.582205, p, 10.0) for p in (6.93147e-06, 1.10904e-04, 6.93147e-07)]
ROWS += [(2.5, 9.95350e-05, 0.999180, p, 0.215443) for p in (0.00693147, 0.110904)]
ROWS += [(0.0710488, 1.20999e-09, 1.57700e+04, p, 1.0) for p in (0.00693147, 0.110904)]

if __name__ == '__main__':
    print('# Kz/Kr, S, Sy (T = 1), p, x, transform (every root, exact phases)')
    for r in ROWS:
        v, count = transform(*r)
        print(f'  {r[0]:g} {r[3]:g} x {r[4]:g}: {count} roots', file=sys.stderr)
        print(','.join(repr(u) for u in r) + f',{v!r}')
