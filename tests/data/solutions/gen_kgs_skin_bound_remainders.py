#!/usr/bin/env python3
"""The observation terms of the KGS model (Hyder et al. 1994) with a skin zone, at a piezometer
beyond the skin, for tests/data/solutions/kgs_skin_bound_remainders.csv
(tests/solutions/kgs_tail_test.cpp): at complex Laplace variables p (Re p > 0, as on the
inversion's contours) the sum of the moduli of the terms from n on (what a bound on the
remainder of the series past n must cover) and the modulus of the whole observation sum (whose
rounding the remainder is compared with), and the decay through the skin zone at n, (rsk/rw - 1)
Re phi1, phi1 = sqrt(c1 n^2 + q1 p) the skin's argument. Terms are the two-zone formulas of gen_slug_tail_kgs.py
at 30 digits, summed until they have fallen 1e-25 below the last remainder asked for.
Run from this folder (some minutes a case, the cases in parallel):
    python3 gen_kgs_skin_bound_remainders.py"""
import os
import sys
from multiprocessing import Pool

import mpmath as mp

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "numerics"))
from reference_tables import fmt, write  # noqa: E402  (sets the 30-digit context)
from gen_slug_tail_kgs import Kgs  # noqa: E402

# unconfined, b, d, L, rw, rc, Kr, Ss, Kz/Kr, Kr', Ss', Kz/Kr', rsk, r, zp
CASES = [
    # a skin less permeable than the formation below a water table
    (1, 2.5, 0.5, 0.8, 0.05, 0.05, 1e-4, 1e-5, 1.0, 4e-5, 1e-5, 1.0, 0.15, 0.8, 1.0),
    # a more permeable skin in a confined aquifer
    (0, 3.0, 1.0, 1.0, 0.05, 0.05, 1e-4, 1e-5, 0.5, 5e-4, 2e-5, 0.5, 0.15, 1.0, 1.5),
    # a skin of a hundredth of the formation's conductivity, weak vertical flow, large storage
    (0, 10.0, 2.0, 1.0, 0.1, 0.1, 1e-4, 1e-3, 0.01, 1e-6, 1e-3, 0.1, 0.3, 2.0, 5.0),
    # a piezometer just beyond the skin
    (0, 2.0, 0.5, 0.8, 0.05, 0.05, 1e-4, 1e-5, 1.0, 3e-5, 1e-5, 1.0, 0.15, 0.2, 1.0),
]
PS = [mp.mpc(0.05, 0.2), mp.mpc(3, 40), mp.mpc(200, 3000), mp.mpc(2e4, -1e5)]
NS = [1, 3, 9, 21, 45, 91, 181, 361]


def rows_of(case):
    K = Kgs(*case)
    rows = []
    for p in PS:
        n = K.first
        terms = {}
        running = mp.mpf(0)  # the moduli from the last n asked for on
        quiet = 0
        while True:
            phi1, phi2 = K.phis(n, p)
            terms[n] = K.weight_obs(n) * K.ratio_obs(phi1, phi2)
            if n >= NS[-1]:
                running += abs(terms[n])
                quiet = quiet + 1 if abs(terms[n]) < mp.mpf(10)**-25 * running else 0
                if quiet >= 3:
                    break
            n += K.step
        total = mp.fsum(terms.values())
        for m in NS:
            if m < K.first or (K.unconfined and m % 2 == 0):
                continue
            rest = mp.fsum(abs(v) for k, v in terms.items() if k >= m)
            decay = (K.g - 1) * mp.re(K.phis(m, p)[0])
            rows.append([repr(float(x)) for x in case] +
                        [repr(float(p.real)), repr(float(p.imag)), str(m), fmt(rest), fmt(abs(total)), fmt(decay)])
    return rows


if __name__ == "__main__":
    with Pool(int(os.environ.get("JOBS", "4"))) as pool:
        rows = [r for case_rows in pool.map(rows_of, CASES) for r in case_rows]
    write("kgs_skin_bound_remainders.csv",
          ["unconfined", "b", "d", "L", "rw", "rc", "Kr", "Ss", "KzKr", "Krs", "Sss", "KzKrs", "rsk", "r", "zp",
           "Re p", "Im p", "n", "sum of |terms| from n", "|observation sum|",
           "skin decay"], rows)
