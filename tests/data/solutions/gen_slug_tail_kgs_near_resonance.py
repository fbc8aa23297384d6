#!/usr/bin/env python3
"""Reference points of the KGS model (Hyder et al. 1994) where a frequency of the test-well
weights comes close to resonance, for tests/data/solutions/slug_tail_kgs_near_resonance.csv
(tests/solutions/kgs_tail_test.cpp): a screen of a tenth of a confined aquifer's thickness
(sin(n a)^2 turns by pi/10 a term) and one just below the top of an unconfined aquifer
(its odd terms turn by 2 pi 0.2/20 and pi/10), at the test well and at a piezometer. The
model, its series and the Talbot inversion at 30 digits are those of gen_slug_tail_kgs.py.
Run from this folder (about a minute a point):
    python3 gen_slug_tail_kgs_near_resonance.py"""
import os
import sys
from multiprocessing import Pool

import mpmath as mp

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "numerics"))
from reference_tables import fmt, write  # noqa: E402  (sets the 30-digit context)
from gen_slug_tail_kgs import Kgs  # noqa: E402

# unconfined, b, d, L, rw, rc, Kr, Ss, Kz/Kr, Kr', Ss', Kz/Kr', rsk, r, zp; times
CASES = [
    ((0, 10.0, 2.0, 1.0, 0.1, 0.1, 1e-4, 1e-5, 1.0, 1e-4, 1e-5, 1.0, 0.1, 0.0, 0.0), [10.0, 100.0]),
    ((0, 10.0, 2.0, 1.0, 0.1, 0.1, 1e-4, 1e-5, 1.0, 1e-4, 1e-5, 1.0, 0.1, 2.0, 2.5), [10.0, 100.0]),
    ((1, 10.0, 0.2, 1.0, 0.1, 0.1, 1e-4, 1e-5, 1.0, 1e-4, 1e-5, 1.0, 0.1, 0.0, 0.0), [10.0, 100.0]),
    ((1, 10.0, 0.2, 1.0, 0.1, 0.1, 1e-4, 1e-5, 1.0, 1e-4, 1e-5, 1.0, 0.1, 2.0, 0.5), [10.0, 100.0]),
]


def point(task):
    ncase, t = task
    mp.mp.dps = 30
    cs = CASES[ncase][0]
    return [repr(float(x)) for x in cs] + [repr(t), fmt(Kgs(*cs).head(t))]


if __name__ == "__main__":
    tasks = [(n, t) for n, (_, times) in enumerate(CASES) for t in times]
    with Pool(int(os.environ.get("JOBS", "3"))) as pool:
        rows = pool.map(point, tasks)
    write("slug_tail_kgs_near_resonance.csv", ["unconfined", "b", "d", "L", "rw", "rc", "Kr", "Ss", "KzKr", "Krs",
                                               "Sss", "KzKrs", "rsk", "r", "zp", "t", "H/H0"], rows)
