#!/usr/bin/env python3
"""Reference drawdowns of the Mathias-Butler (2006) three-parameter model where its
unsaturated zone drains nothing, for tests/data/solutions/mathias_butler_confined_limit.csv;
mpmath at 30 digits.

Where a(c) is at its lower limit, or a(k) exceeds a(c) by twenty orders and more, the right
side c of eps tan(eps) = c vanishes (below 1e-20 here) and so does every mode's weight but
the first's: a fully penetrating well is then the confined finite-radius well with wellbore
storage and skin, whose transform in t_D = T t / (S r_w^2) is
    F(p) = 2 X / (p (1 + p W_D (K0(q) / (q K1(q)) + Sk))),  q = sqrt(p),
X = K0(q) / (q K1(q)) + Sk at the well face and K0(r_D q) / (q K1(q)) at a piezometer at
r_D = r / r_w, W_D = r_c^2 / (2 r_w^2 S). 4 pi T s / Q is its inverse, taken here by Talbot's
method and checked against de Hoog's.
T = 1, S = 1e-3, Sy = 0.1, r_w = 0.1, b(u) = 1, b = 10.
Columns: a(c), a(k), beta, skin, r(c), r (0: the well face), t, 4 pi T s / Q.
Run from this folder:  python3 gen_mathias_butler_confined_limit.py"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "numerics"))
import mpmath as mp  # noqa: E402

from reference_tables import fmt, write  # noqa: E402

T, S, RW = mp.mpf(1), mp.mpf("1e-3"), mp.mpf("0.1")


def drawdown(skin, rc, r, t):
    skin, rc, r = mp.mpf(skin), mp.mpf(rc), mp.mpf(r)
    wd = rc**2 / (2 * RW**2 * S)
    rd = r / RW if r > 0 else mp.mpf(1)

    def F(p):
        q = mp.sqrt(p)
        k1 = q * mp.besselk(1, q)
        well = mp.besselk(0, q) / k1 + skin
        x = well if r == 0 else mp.besselk(0, rd * q) / k1
        return 2 * x / (p * (1 + p * wd * well))

    td = T * mp.mpf(t) / (S * RW**2)
    v = mp.invertlaplace(F, td, method="talbot")
    w = mp.invertlaplace(F, td, method="dehoog")
    assert abs(v / w - 1) < mp.mpf("1e-12"), (skin, rc, r, t, v, w)
    return v


# a(c), a(k), beta, skin, r(c), r, times.
CASES = [
    (2.0, 1e28, 1.0, 0.0, 0.1, 0.0, [1.0, 100.0, 1e4]),
    (0.5, 1e25, 0.01, 5.0, 0.1, 0.0, [10.0, 1e3, 1e5]),
    (2.0, 1e28, 1.0, 0.0, 0.1, 5.0, [10.0, 1e4]),
    (1e-30, 0.0085, 1e3, 0.0, 0.1, 0.0, [4.4e3, 1e5]),
    (1e-30, 1.0, 0.1, 0.0, 0.1, 5.0, [0.1, 1e6]),
]

if __name__ == "__main__":
    rows = []
    for ac, ak, beta, skin, rc, r, times in CASES:
        for t in times:
            rows.append([repr(x) for x in (ac, ak, beta, skin, rc, r, t)] + [fmt(drawdown(skin, rc, r, t))])
    write("mathias_butler_confined_limit.csv", ["ac", "ak", "beta", "skin", "rc", "r", "t", "sd"], rows)
