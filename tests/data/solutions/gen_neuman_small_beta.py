#!/usr/bin/env python3
"""Reference values of Neuman (1974) at small beta = Kz/Kr (r/b)^2 (1e-6, a pumped well's,
and 1e-10, the parameter's lower limit), where the series runs to millions of roots before
K0 has cut it off, for tests/data/solutions/neuman_small_beta.csv
(tests/solutions/sol_neuman1974_test.cpp).

The transform in t_s = T t / (S r^2), r = b = 1, fully penetrating pumping well:
  2/p sum_n K0(psi_n) h_n m_n / (eps_n/2 + sin(2 eps_n)/4),  psi_n^2 = p + beta eps_n^2,
over the roots of eps tan(eps) = p / (sigma beta), h_n = sin(eps_n), m_n = sin(eps_n)/eps_n
(fully penetrating observation well) or cos(eps_n zD) (piezometer at zD above the base).
It is summed term by term in double precision (numpy, scipy's exponentially scaled complex
K0) over every root up to psi_n > 60, where K0 has cut the rest to below 1e-26 (about two
million roots at beta = 1e-10), and inverted by mpmath's de Hoog at 15 digits (see
unconfined_roots.py). No tail estimate enters: the values check one.
Columns: ts, beta, sigma, zD (-1: fully penetrating observation well), s_D.
Needs mpmath, numpy and scipy (Debian: python3-scipy). Run from this folder:
    python3 gen_neuman_small_beta.py"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "numerics"))
from reference_tables import fmt, write  # noqa: E402  (sets the 30-digit context)
from unconfined_roots import invert, neuman_transform  # noqa: E402


def curve(beta, sigma, zD, times):
    F = neuman_transform(beta, sigma, zD)
    return [[repr(t), repr(beta), repr(sigma), repr(zD), fmt(invert(F, t))] for t in times]


# From the arrival through the confined stage to the delayed yield (ts near 1 / (sigma beta));
# at beta = 1e-10 each value takes minutes.
CASES = [
    (1e-6, 0.01, -1.0, [0.3, 3.0, 100.0, 1e4, 1e7, 1e8, 1e9]),
    (1e-10, 0.01, -1.0, [0.3, 1e4]),
    (1e-6, 0.01, 0.5, [0.3, 3.0, 100.0, 1e4, 1e8]),
]

if __name__ == "__main__":
    if len(sys.argv) > 1:  # one case, or one time of it: python3 gen_neuman_small_beta.py case [time index]
        beta, sigma, zD, times = CASES[int(sys.argv[1])]
        if len(sys.argv) > 2:
            times = [times[int(sys.argv[2])]]
        for r in curve(beta, sigma, zD, times):
            print(",".join(r), flush=True)
    else:
        write("neuman_small_beta.csv", ["ts", "beta", "sigma", "zD", "sD"], [r for c in CASES for r in curve(*c)])
