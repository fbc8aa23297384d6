#!/usr/bin/env python3
"""Reference residual drawdowns of Tartakovsky-Neuman (2007), the finite-diameter
well with storage, in the recovery after a constant rate, for
tests/data/solutions/tartakovsky_neuman2007_recovery.csv
(tests/solutions/sol_tartakovsky_neuman2007_test.cpp).

The residual s(t) - s(t - t_stop) falls to 1e-3 of the drawdown at the stop while
each of the two drawdowns stays of its size: it needs each to some 1e-8 of itself.
The drawdowns are the well's Laplace-Hankel form of gen_tartakovsky_neuman2007_small_s.py
(in the specific yield's time t_y = T t / (Sy r_w^2)), inverted on mpmath's Talbot
contour of 16 nodes at 16 digits (about 1e-10 of the drawdown).
Physical units: T = 1, Q = 4 pi (so that s is s_D), Sy = 0.1, k = 1, r_w = r_c = 0.1,
fully penetrating wells in an aquifer b thick. Columns: S, Kz/Kr, b, r (0: the pumped
well), t_stop, t, s(t) - s(t - t_stop).
Run from this folder: python3 gen_tartakovsky_neuman2007_recovery.py [processes]"""
import os
import sys
from multiprocessing import Pool

import mpmath as mp

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "numerics"))
import gen_tartakovsky_neuman2007_small_s as small  # noqa: E402
from reference_tables import fmt, write  # noqa: E402

SY, K, RW, RC = 0.1, 1.0, 0.1, 0.1

# (S, Kz/Kr, b, r, t_stop, [t, ...]): the storativity's lower limit 10 from the well
# and at its face, and a weakly anisotropic aquifer (Kz/Kr = 1e-3) with S = 1e-4;
# residuals from some 5e-2 down to 1e-3 of the drawdown at the stop.
CORNERS = [(1e-20, 1.0, 50.0, 10.0, 1.0, [10.0, 30.0, 100.0]),
           (1e-20, 1.0, 50.0, 10.0, 10.0, [20.0]),
           (1e-20, 1.0, 50.0, 0.0, 1.0, [1.5, 2.0, 10.0]),
           (1e-4, 1e-3, 10.0, 10.0, 10.0, [20.0, 30.0, 60.0, 200.0]),
           (1e-4, 1e-3, 10.0, 0.0, 10.0, [20.0, 30.0])]


def drawdown(key):
    S, kz, b, r, t = key
    mp.mp.dps = 16
    sigma = mp.mpf(S) / SY
    beta_w = mp.mpf(kz) * (mp.mpf(RW) / b) ** 2
    rD = mp.mpf(r) / RW if r > 0 else mp.mpf(1)
    alpha_y = mp.mpf(RC) ** 2 / (2 * SY * mp.mpf(RW) ** 2)
    ty = mp.mpf(t) / (SY * mp.mpf(RW) ** 2)
    return small.well(ty, beta_w, sigma, mp.mpf(K) * b, mp.mpf(-1), rD, alpha_y, degree=16)


def main():
    keys = []
    for S, kz, b, r, stop, times in CORNERS:
        for t in times:
            for x in (t, t - stop):
                if (S, kz, b, r, x) not in keys:
                    keys.append((S, kz, b, r, x))
    n = int(sys.argv[1]) if len(sys.argv) > 1 else 1
    # The well face's rows, one Hankel integral a node instead of two, last.
    keys.sort(key=lambda k: k[3] == 0.0)
    with Pool(n) as pool:
        values = dict(zip(keys, pool.map(drawdown, keys, chunksize=1)))
    rows = []
    for S, kz, b, r, stop, times in CORNERS:
        for t in times:
            v = values[(S, kz, b, r, t)] - values[(S, kz, b, r, t - stop)]
            rows.append([repr(S), repr(kz), repr(b), repr(r), repr(stop), repr(t), fmt(v)])
    write("tartakovsky_neuman2007_recovery.csv", ["S", "KzKr", "b", "r", "t_stop", "t", "residual"], rows, 16)


if __name__ == "__main__":
    main()
