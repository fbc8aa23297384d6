#!/usr/bin/env python3
"""The remainder of the KGS model's test-well series (Hyder et al. 1994) past a term nLast, at
complex Laplace variables p, where frequencies of its weights come close to resonance, for
tests/data/solutions/kgs_test_well_remainders.csv (tests/solutions/kgs_tail_test.cpp): the
screens of gen_slug_tail_kgs_near_resonance.py, a tenth of a confined aquifer's thickness (a
frequency turning by pi/10 a term), one just below the top of an unconfined aquifer (odd
terms turning by pi/10 and 0.44), and a screen whose frequency turns by just under a quarter
radian a term. The sum over n > nLast of the weights times
K0(phi)/(phi K1(phi)), phi = sqrt(c n^2 + q p): term by term up to where the ratio's expansion
in 1/n serves, beyond by that expansion with each power's sum of the weights in closed form
(Clausen's functions), as gen_slug_tail_kgs.py sums the whole series, at 30 digits.
Run from this folder (a minute or two):
    python3 gen_kgs_test_well_remainders.py"""
import os
import sys
from multiprocessing import Pool

import mpmath as mp

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "numerics"))
from reference_tables import fmt, write  # noqa: E402  (sets the 30-digit context)
import gen_slug_tail_kgs as G  # noqa: E402

# unconfined, b, d, L, rw, rc, Kr, Ss, Kz/Kr, Kr', Ss', Kz/Kr', rsk, r, zp
CASES = [
    (0, 10.0, 2.0, 1.0, 0.1, 0.1, 1e-4, 1e-5, 1.0, 1e-4, 1e-5, 1.0, 0.1, 0.0, 0.0),
    (1, 10.0, 0.2, 1.0, 0.1, 0.1, 1e-4, 1e-5, 1.0, 1e-4, 1e-5, 1.0, 0.1, 0.0, 0.0),
    # A screen a quarter radian's turn a term, just below it (b a little over 4 pi).
    (0, 12.566370616, 2.0, 1.0, 0.1, 0.1, 1e-4, 1e-5, 1.0, 1e-4, 1e-5, 1.0, 0.1, 0.0, 0.0),
]
PS = [mp.mpc(0.01, 0), mp.mpc(5, 50), mp.mpc(300, 3000)]
LASTS = [32, 64]


def remainder(task):
    case, p, n_last = task
    mp.mp.dps = 30
    K = G.Kgs(*case)
    N = max(K.nbase, int(mp.sqrt(20 * abs(K.q1 * p) / K.c1)) + 1, n_last + 1)
    N = ((N + 49) // 50) * 50 + (1 if K.unconfined else 0)
    direct = mp.fsum(K.weight_tw(n) * K.ratio_tw(*K.phis(n, p)) for n in range(n_last + 1, N + 1)
                     if not K.unconfined or n % 2 == 1)
    series = G.ratio_in_inverse_n(K.c1, K.q1 * p)
    tail = mp.fsum(series[k] * K.omega(N, k) for k in range(1, G.ORDER + 1)) * K.bl / mp.pi**2
    v = direct + tail
    return [repr(float(x)) for x in case] + [repr(float(p.real)), repr(float(p.imag)), str(n_last),
                                            fmt(mp.re(v)), fmt(mp.im(v))]


if __name__ == "__main__":
    tasks = [(case, p, n) for case in CASES for p in PS for n in LASTS]
    with Pool(int(os.environ.get("JOBS", "4"))) as pool:
        rows = pool.map(remainder, tasks)
    write("kgs_test_well_remainders.csv",
          ["unconfined", "b", "d", "L", "rw", "rc", "Kr", "Ss", "KzKr", "Krs", "Sss", "KzKrs", "rsk", "r", "zp",
           "Re p", "Im p", "nLast", "Re remainder", "Im remainder"], rows)
