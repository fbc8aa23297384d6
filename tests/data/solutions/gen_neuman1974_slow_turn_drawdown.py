#!/usr/bin/env python3
"""Reference drawdowns of Neuman (1974) between the slowly turning pair of
gen_neuman1974_screened_small_beta.py --slow-turn (b = 10, the pumping well screened from 4 to
5, a piezometer z deep), at r = 10, T = 1, S = Sy = 1 and Kz/Kr = 1e-6 (beta = 1e-6,
sigma = 1, t_D = t / 100), for tests/solutions/sol_neuman1974_test.cpp
(neuman_slow_turn_drawdown.csv). De Hoog's inversion by mpmath's invertlaplace of that
generator's term-by-term sums, s = F(t_D) / (4 pi) at Q = 1.
Columns: piezometer depth, t, s.
Run: python3 gen_neuman1974_slow_turn_drawdown.py > neuman_slow_turn_drawdown.csv"""
import mpmath as mp

from gen_neuman1974_screened_small_beta import F

mp.mp.dps = 15
ROWS = ((5.5, 10**7.125), (5.2, 1e7))


def pair(z):
    return ((0.6, 0.5), 0.1, (0.45, 0.3), 0.15, 1 - z / 10)


if __name__ == '__main__':
    print("# piezometer depth, t, s (gen_neuman1974_slow_turn_drawdown.py, mpmath de Hoog of numpy/scipy sums)")
    for z, t in ROWS:
        s = mp.invertlaplace(lambda p: mp.mpc(F(1e-6, 1.0, complex(p), 2, pair(z))), t / 100, method='dehoog')
        print(f"{z:g},{t!r},{mp.nstr(s / (4 * mp.pi), 12)}", flush=True)
