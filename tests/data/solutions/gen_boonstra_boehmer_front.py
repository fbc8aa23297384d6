#!/usr/bin/env python3
"""Reference drawdowns of the Boonstra-Boehmer (2006) dike solution on its arrival front
and at a very wide dike's late time, for tests/data/solutions/boonstra_boehmer_front.csv
(tests/solutions/sol_boonstra_boehmer2006_test.cpp).

The transform is that of boonstra_boehmer2006_reference.py: with bb = sqrt(p Sc/Tc + k^2),
  v(p, k) = (Q/(T Wd)) / (p sqrt(2 pi) (p S/T + 2 bb/Wd + k^2)) * [exp(-bb |dx|) when |dx| > Wd],
and s = sqrt(2/pi) times the inverse (mpmath's Talbot contour, 30 digits) of the integral
over k in (0, inf) of cos(k dy) v(p, k). The point is on the line across the dike (dy = 0),
where the cosine is 1: the integral is taken by mpmath.quad with break points at every
power of 10 of k from 1e-12 (the peak's width is sqrt(p S/T), 3e-5 at t = 1e5) to 1e4.
T = 1, S = 1e-4, Tc = 1, Q = 1, dx = 10. Columns: Sc, Wd, t, s.
Run from this folder: python3 gen_boonstra_boehmer_front.py"""
import os
import sys

import mpmath as mp

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "numerics"))
from reference_tables import fmt, write  # noqa: E402

T, S, TC, Q, DX = mp.mpf(1), mp.mpf('1e-4'), mp.mpf(1), mp.mpf(1), mp.mpf(10)
BREAKS = [mp.mpf(0)] + [mp.mpf(10) ** e for e in range(-12, 5)] + [mp.inf]


def v(p, k, sc, wd):
    bb = mp.sqrt(p * sc / TC + k * k)
    r = (Q / (T * wd)) / (p * mp.sqrt(2 * mp.pi) * (p * S / T + 2 * bb / wd + k * k))
    if DX > wd:
        r *= mp.exp(-bb * DX)
    return r


def drawdown(sc, wd, t):
    F = lambda p: mp.quad(lambda k: v(p, k, sc, wd), BREAKS)
    return mp.sqrt(2 / mp.pi) * mp.invertlaplace(F, t, method='talbot')


# The front of a dike of width 1 (its drawdown at t = 1e6 is the curve's largest) and the
# plane-source rise of one 1e10 wide.
CASES = [('1', '1', t) for t in ['8.5', '15', '60', '1e6']] + [('1', '1e10', t) for t in ['1e3', '1e4', '1e5', '3e5']]

if __name__ == '__main__':
    rows = []
    for sc, wd, t in CASES:
        rows.append([sc, wd, t, fmt(drawdown(mp.mpf(sc), mp.mpf(wd), mp.mpf(t)))])
        print(','.join(rows[-1]), file=sys.stderr, flush=True)
    write('boonstra_boehmer_front.csv', ['Sc', 'Wd', 't', 's'], rows)
