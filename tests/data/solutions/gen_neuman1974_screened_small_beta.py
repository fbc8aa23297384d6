#!/usr/bin/env python3
"""Reference transforms of Neuman (1974) between the range sweep's screened wells (b = 50:
the pumping well screened from 10 to 20, the observation well from 20 to 30 or a piezometer
25 deep; the formulas of gen_neuman1974_screened_transform.py
with src = sin(0.8 eps) - sin(0.6 eps), L = 0.2, obs = (sin(0.6 eps) - sin(0.4 eps)) /
(0.2 eps) or cos(0.5 eps)) at a small beta, where the series runs to 1.5e5 and 4.8e5 roots
before K0's argument passes 48, for tests/solutions/sol_neuman1974_test.cpp
(neuman_screened_small_beta.csv; columns as neuman_screened_transform.csv's). Too many roots for mpmath's findroot: each
root of eps tan(eps) = c = p / (sigma beta) by 60 of Newton's steps in double (numpy) from
(n - 1) pi + atan(c / ((n - 1/4) pi)), checked to lie in its own strip, K0 by scipy's
(AMOS), the terms summed term by term by math.fsum. The roots' rounding (1e-10 at eps 1e6)
and K0's leave the sums good to about 1e-12 of the screened well's value.
Run: python3 gen_neuman1974_screened_small_beta.py > neuman_screened_small_beta.csv

With --slow-turn, neuman_screened_slow_turn.csv: a pair whose modes turn slowly (least turn
0.05; b = 10, the pumping well screened from 4 to 5: src = sin(0.6 eps) - sin(0.5 eps),
L = 0.1; the observation well from 5.5 to 7: obs = (sin(0.45 eps) - sin(0.3 eps)) /
(0.15 eps), or a piezometer 5.5 deep: cos(0.45 eps)) at beta = 1e-6 and p nearly imaginary,
where the terms' interpolant in the index is singular near eps = -i c, close to the index's
real axis (c = 300 e^(1.55 i) and 500 e^(1.565 i)); 19099 roots each."""
import math
import sys

import numpy as np
import scipy.special as sp

ROWS = [(beta, sigma, mod, arg, obs)
        for beta, sigma, mod, arg in ((1e-8, 1e-3, 1.0, 1.0), (1e-8, 1e-3, 1.0, 0.0), (1e-9, 1e-2, 0.3, 0.6))
        for obs in (1, 2)]
# (source's ends, L; observation screen's ends, its length; piezometer) as fractions of b
SWEEP_PAIR = ((0.8, 0.6), 0.2, (0.6, 0.4), 0.2, 0.5)
SLOW_TURN_PAIR = ((0.6, 0.5), 0.1, (0.45, 0.3), 0.15, 0.45)
SLOW_TURN_ROWS = [(1e-6, 1.0, mod, arg, obs) for mod, arg in ((3e-4, 1.55), (5e-4, 1.565)) for obs in (1, 2)]


def F(beta, sigma, p, obs, pair=SWEEP_PAIR):
    (s1, s2), L, (o1, o2), Lo, z = pair
    c = p / (sigma * beta)
    n = np.arange(1, int(48 / math.sqrt(beta) * 1.2 / math.pi) + 3)
    eps = (n - 1) * np.pi + np.arctan(c / ((n - 0.25) * np.pi)) + 0j
    for _ in range(60):
        eps = eps - (eps * np.sin(eps) - c * np.cos(eps)) / (np.sin(eps) + eps * np.cos(eps) + c * np.sin(eps))
    f = eps * np.sin(eps) - c * np.cos(eps)
    assert np.all(np.abs(f) < 1e-9 * (np.abs(eps) + abs(c)))
    assert np.all(eps.real > (n - 1) * np.pi - 1e-9) and np.all(eps.real < n * np.pi)
    psi = np.sqrt(p + beta * eps**2)
    keep = psi.real <= 48
    assert not keep[-1]
    eps, psi = eps[keep], psi[keep]
    src = np.sin(s1 * eps) - np.sin(s2 * eps)
    ob = (np.sin(o1 * eps) - np.sin(o2 * eps)) / (Lo * eps) if obs == 1 else np.cos(z * eps)
    t = sp.kv(0, psi) * src * ob / ((eps + np.sin(2 * eps) / 2) / 2)
    return 2 * complex(math.fsum(t.real), math.fsum(t.imag)) / (p * L)


if __name__ == '__main__':
    slow = '--slow-turn' in sys.argv
    rows, pair = (SLOW_TURN_ROWS, SLOW_TURN_PAIR) if slow else (ROWS, SWEEP_PAIR)
    print("# beta, sigma, |p|, arg p, observation (1 screen, 2 piezometer), Re F, Im F"
          " (gen_neuman1974_screened_small_beta.py%s, numpy/scipy term by term)" % (' --slow-turn' if slow else ''))
    for beta, sigma, mod, arg, obs in rows:
        v = F(beta, sigma, mod * complex(math.cos(arg), math.sin(arg)), obs, pair)
        print(f"{beta:g},{sigma:g},{mod:g},{arg:g},{obs},{v.real!r},{v.imag!r}", flush=True)
