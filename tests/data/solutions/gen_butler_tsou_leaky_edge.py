#!/usr/bin/env python3
"""Reference drawdowns of Butler-Tsou (2001) with the pumping well on the edge of a very
leaky stream (K(s)/b(s) = 1e10, its upper limit) beside a zone of small transmissivity, for
tests/solutions/sol_butler_tsou2001_test.cpp. The stream then holds the head at the well's
side: the transform's flux ratio across the edge is 1e12 to 1e14 times its value without
the stream. The strips and their Green's function are those of gen_butler_tsou_limits.py
(derived there afresh, not from the program's formulas). W(s) = 5, d1 = 50, the far edge
at d2 = 450, the well at xw = 0; side zones a tenth of T with the stream's S; Q = 1.
Inverted at 30 digits (the table keeps 12). Columns: T, S, x, y, t, s.
Run from this folder: python3 gen_butler_tsou_leaky_edge.py"""
import multiprocessing

import mpmath as mp

from gen_butler_tsou_limits import drawdown

CASES = [('1e-6', '1e-12', 10, 5, 100), ('1e-6', '1e-12', 10, 5, 10000), ('1e-6', '1e-12', 10, 0, 10000),
         ('1e-6', '1e-12', 60, 20, 10000), ('1e-8', '1e-14', 10, 5, 10000), ('1e-8', '1e-14', 60, 20, 10000)]


def value(case):
    mp.mp.dps = 30
    T, S, x, y, t = case
    return drawdown(T, S, mp.mpf(T) / 10, S, '1e10', 5, 50, 0, 450, x, y, t)


if __name__ == '__main__':
    with multiprocessing.Pool(3) as pool:
        values = pool.map(value, CASES)
    with open('butler_tsou_leaky_edge.csv', 'w') as f:
        f.write('# T,S,x,y,t,s; the well on the edge of a very leaky stream '
                '(gen_butler_tsou_leaky_edge.py, mpmath %s)\n' % mp.__version__)
        for (T, S, x, y, t), s in zip(CASES, values):
            f.write('%s,%s,%s,%s,%s,%s\n' % (T, S, x, y, t, mp.nstr(s, 12)))
