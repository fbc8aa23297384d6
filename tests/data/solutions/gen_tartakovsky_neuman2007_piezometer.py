#!/usr/bin/env python3
"""Reference residual drawdowns of Tartakovsky-Neuman (2007), the finite-diameter well with
storage, at a piezometer near the water table 10 from a thin well, for
tests/data/solutions/tartakovsky_neuman2007_piezometer.csv
(tests/solutions/sol_tartakovsky_neuman2007_test.cpp).

The well's Laplace-Hankel form of gen_tartakovsky_neuman2007_small_s.py in the specific
yield's time t_y = T t / (Sy r_w^2), the source fully penetrating: the confined part is the
same at every depth, the well face's water table part is the whole thickness's (zD = -1) and
the piezometer's that of its depth zD below the water table. At r_D = 100 and zD = 0.01 the
piezometer's kernel falls by about half from one J0 interval to the next while the intervals'
sums are some 1e7 times their total: the Hankel integrals are taken at 20 digits by mpmath's
tanh-sinh quadrature between the zeros of J0, split at the real parts of the kernel's
singularities near the axis, the first interval in decades, the interval sums extrapolated by
nsum (gen_tartakovsky_neuman2007_near_axis.py's, at the piezometer's depth). Each drawdown is inverted on mpmath's
Talbot contour of 16 nodes (about 1e-10 of the drawdown).
Physical units: T = 1, Q = 4 pi (s is s_D), S = 1e-6, Sy = 0.1, Kz/Kr = 0.05, k = 3e6,
r_w = r_c = 0.1, b = 50, the piezometer 0.5 below the water table.
Columns: t_stop, t, s(t) - s(t - t_stop).
Run from this folder: python3 gen_tartakovsky_neuman2007_piezometer.py [processes]"""
import os
import sys
from multiprocessing import Pool

import mpmath as mp

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "numerics"))
import gen_tartakovsky_neuman2007_near_axis as na  # noqa: E402
from reference_tables import fmt, write  # noqa: E402

DPS, NODES = 20, 16
S, SY, KZKR, K, RW, RC, B, R, DEPTH = 1e-6, 0.1, 0.05, 3e6, 0.1, 0.1, 50.0, 10.0, 0.5
# (t_stop, [t, ...]): the time since the stop 9 and 19 times the pumping's (at 4 times the
# residual, some 4e-18, lies below the floor of 2.2e-16 the class keeps).
CASES = [(2e-7, [2e-6, 4e-6])]


def drawdown(t):
    mp.mp.dps = DPS
    del na.ZEROS[:]
    na.zero(1)
    sigma = mp.mpf(S) / SY
    beta_w = mp.mpf(KZKR) * (mp.mpf(RW) / B) ** 2
    rD = mp.mpf(R) / RW
    alpha_y = mp.mpf(RC) ** 2 / (2 * SY * mp.mpf(RW) ** 2)
    ty = mp.mpf(t) / (SY * mp.mpf(RW) ** 2)
    return na.well(ty, beta_w, sigma, mp.mpf(K) * B, rD, alpha_y, mp.mpf(DEPTH) / B, NODES)


def main():
    keys = []
    for stop, times in CASES:
        for t in times:
            for x in (t, t - stop):
                if x not in keys:
                    keys.append(x)
    n = int(sys.argv[1]) if len(sys.argv) > 1 else 1
    with Pool(n) as pool:
        values = dict(zip(keys, pool.map(drawdown, keys, chunksize=1)))
    rows = []
    for stop, times in CASES:
        for t in times:
            rows.append([repr(stop), repr(t), fmt(values[t] - values[t - stop])])
    write("tartakovsky_neuman2007_piezometer.csv", ["t_stop", "t", "residual"], rows, DPS)


if __name__ == "__main__":
    main()
