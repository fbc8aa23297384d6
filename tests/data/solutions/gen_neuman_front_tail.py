#!/usr/bin/env python3
"""Reference curves of Neuman (1974) from the steep arrival front to the tail, for
tests/data/solutions/neuman_front_tail.csv (tests/solutions/sol_neuman1974_test.cpp).

The transform in t_s = T t / (S r^2), r = b = 1, fully penetrating pumping well:
  2/p sum_n K0(psi_n) h_n m_n / (eps_n/2 + sin(2 eps_n)/4),  psi_n^2 = p + beta eps_n^2,
over the roots of eps tan(eps) = p / (sigma beta), h_n = sin(eps_n), m_n = sin(eps_n)/eps_n
(fully penetrating observation well) or cos(eps_n zD) (piezometer at zD above the base).
It is summed in double precision (numpy, scipy's exponentially scaled complex K0) over
as many roots as make psi_n > 60, and inverted by mpmath's de Hoog at 15 digits (the transform has double precision, and
de Hoog's shift at 30 would amplify its rounding beyond use). The roots come from the fixed point
eps = (n - 1) pi + atan(c/eps) (the branch with real part in [0, pi)) polished by Newton steps. Times: eight per decade over
t_s = 1e-2..1e6, kept where s_D is at least 1e-3 of the curve's largest value.
Columns: ts, beta, sigma, zD (-1: fully penetrating observation well), s_D.
Needs mpmath, numpy and scipy (Debian: python3-scipy). Run from this folder:
    python3 gen_neuman_front_tail.py"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "numerics"))
from reference_tables import fmt, write  # noqa: E402  (sets the 30-digit context)
from unconfined_roots import invert, neuman_transform  # noqa: E402


def curve(beta, sigma, zD):
    F = neuman_transform(beta, sigma, zD)
    times = [10 ** (k / 8) for k in range(-16, 49)]
    values = [invert(F, t) for t in times]
    top = max(values)
    return [[repr(t), repr(beta), repr(sigma), repr(zD), fmt(v)] for t, v in zip(times, values) if v >= 1e-3 * top]


CASES = [(0.5, 0.01, -1.0), (0.01, 1e-3, 0.5), (4.0, 0.1, 0.9), (1e-3, 1e-4, -1.0)]

if __name__ == "__main__":
    if len(sys.argv) > 1:
        for r in curve(*CASES[int(sys.argv[1])]):
            print(",".join(r))
    else:
        write("neuman_front_tail.csv", ["ts", "beta", "sigma", "zD", "sD"], [r for c in CASES for r in curve(*c)])
