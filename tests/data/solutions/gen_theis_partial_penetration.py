#!/usr/bin/env python3
"""Reference curves of Theis with Hantush's (1961) partial-penetration series from the
arrival front to the tail, for tests/data/solutions/theis_partial_penetration.csv
(tests/solutions/sol_theis1935_test.cpp). T = S = 1, a source screened from d to l below
the top of an aquifer of thickness b with vertical anisotropy kz = Kz/Kr, observed at r:
    4 pi T s / Q = W(u) + 2 b / (pi (l - d)) sum_n (sin(n pi l / b) - sin(n pi d / b)) / n
                   * f_n * W(u, n pi r sqrt(kz) / b),   u = r^2 S / (4 T t),
f_n = cos(n pi z / b) at a piezometer at depth z, or
(sin(n pi l' / b) - sin(n pi d' / b)) b / (n pi (l' - d')) for an observation well screened
from d' to l'. W(u) by mpmath's e1 and Hantush's W(u, beta) by quadrature of its definition
(reference_tables.hantush), at 30 digits; the series runs until n pi r sqrt(kz) / b > 80
(its terms then below exp(-80) of the first). Times: two per decade of u from 2 to 2e-6,
kept where the value is at least 1e-3 of the curve's largest.
Columns: b, kz, d, l, r, z' (piezometer depth, or the observation screen's top), l'
(-1 at a piezometer), t, 4 pi T s / Q. Run from this folder:
    python3 gen_theis_partial_penetration.py"""
import os
import sys
from multiprocessing import Pool

import mpmath as mp

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "numerics"))
from reference_tables import fmt, hantush, write  # noqa: E402  (sets the 30-digit context)

# b, kz, d, l, r, z' and l' (l' < 0: a piezometer at depth z')
CASES = [
    ("20", "0.1", "4", "8", "6", "15", "-1"),  # weak vertical flow, piezometer below the screen
    ("10", "1", "0", "3", "40", "9.5", "-1"),  # far piezometer near the base (4 b away)
    ("10", "0.5", "6", "10", "2", "0", "2"),  # observation well screened at the other end
]


def sD(case, u):
    b, kz, d, l, r, z1, z2 = map(mp.mpf, case)
    w = mp.pi * r * mp.sqrt(kz) / b
    s = mp.mpf(0)
    n = 1
    while n * w < 80 or n < 3:
        e = (mp.sin(n * mp.pi * l / b) - mp.sin(n * mp.pi * d / b)) / n
        if z2 < 0:
            f = mp.cos(n * mp.pi * z1 / b)
        else:
            f = (mp.sin(n * mp.pi * z2 / b) - mp.sin(n * mp.pi * z1 / b)) * b / (n * mp.pi * (z2 - z1))
        s += e * f * hantush(u, n * w)
        n += 1
    return mp.e1(u) + 2 * b * s / (mp.pi * (l - d))


def curve(case):
    r = mp.mpf(case[4])
    us = [mp.mpf(10) ** (mp.mpf(-k) / 2 + mp.mpf("0.3")) for k in range(13)]
    values = [sD(case, u) for u in us]
    top = max(values)
    return [list(case) + [repr(float(r * r / (4 * u))), fmt(v)] for u, v in zip(us, values) if v >= top / 1000]


if __name__ == "__main__":
    with Pool(3) as pool:
        rows = [row for rows in pool.map(curve, CASES) for row in rows]
    write("theis_partial_penetration.csv", ["b", "kz", "d", "l", "r", "z'", "l'", "t", "sD"], rows)
