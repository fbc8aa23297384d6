#!/usr/bin/env python3
"""The mean of K0(q max(|s|, r_w)) over a stretch a < s < e of the trench's line at real q small
against the stretch's farthest distance S = max(-a, e, r_w), for
tests/solutions/sol_neuman1974_test.cpp (neuman1974_trench_small_q_mean.csv): the kernel of
the trench's series at its first terms where Kz/Kr is small, there from K0's power series
averaged over the stretch (CLineMeanK0Series).

mpmath's tanh-sinh quadrature at 30 digits, the stretch split at 0 and +-r_w (where the kernel
turns to K0(q r_w)) and its sides at factors 2 of the distance (K0's logarithm at 0). Stretches
off the point (9.5 to 10.5, the range sweep's), long off it (1 to 1000), through it (-0.3 to 5,
and nearly at its middle, -4.99 to 5.01), from within r_w to beyond (0.05 to 3, -3 to -0.02),
within r_w alone (-0.05 to 0.08), and through it at a tiny r_w (-2 to 7, r_w = 1e-3); r_w = 0.1
elsewhere. q S from 1e-6 to the series' reach, 1.5 (beyond 1 its terms cancel in part).

Run: python3 gen_neuman1974_trench_small_q_mean.py > neuman1974_trench_small_q_mean.csv"""
import mpmath as mp

mp.mp.dps = 30

STRETCHES = [('9.5', '10.5', '0.1'), ('1', '1000', '0.1'), ('-0.3', '5', '0.1'), ('-4.99', '5.01', '0.1'),
             ('0.05', '3', '0.1'), ('-3', '-0.02', '0.1'), ('-0.05', '0.08', '0.1'), ('-2', '7', '1e-3')]
QS = ['1e-6', '1e-3', '0.05', '0.3', '0.7', '1', '1.25', '1.5']


def side(q, lo, hi, rw):
    """The integral over lo < rho < hi (0 <= lo < hi) of K0(q max(rho, r_w))."""
    total = mp.mpf(0)
    if lo < rw:
        top = min(hi, rw)
        total += (top - lo) * mp.besselk(0, q * rw)
        lo = top
    while lo < hi:
        top = min(hi, 2 * lo)
        total += mp.quad(lambda r: mp.besselk(0, q * r), [lo, top])
        lo = top
    return total


def mean(q, a, e, rw):
    total = mp.mpf(0)
    if e > 0:
        total += side(q, max(a, mp.mpf(0)), e, rw)
    if a < 0:
        total += side(q, max(-e, mp.mpf(0)), -a, rw)
    return total / (e - a)


print("# a, e, r_w, q, mean (gen_neuman1974_trench_small_q_mean.py, mpmath 30 digits)")
for a, e, rw in STRETCHES:
    # At the doubles the test reads.
    a, e, rw = mp.mpf(float(a)), mp.mpf(float(e)), mp.mpf(float(rw))
    S = max(-a, e, rw)
    for x in QS:
        q = mp.mpf(float(mp.mpf(x) / S))
        print(f"{float(a)!r},{float(e)!r},{float(rw)!r},{float(q)!r},{mp.nstr(mean(q, a, e, rw), 20)}")
