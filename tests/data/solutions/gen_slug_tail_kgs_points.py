#!/usr/bin/env python3
"""Reference points of the KGS model (Hyder et al. 1994) at wells and times the curves of
gen_slug_tail_kgs.py do not use, for tests/data/solutions/slug_tail_kgs_points.csv
(tests/solutions/kgs_tail_test.cpp): a weak vertical conductivity (Kz/Kr = 0.05, some
thousand terms before the series' expansion serves) with a storage of 1e-7 1/m, a thick
low-conductivity skin in a confined aquifer down to its long tail, and a piezometer 4 m
from a well with a conductive skin, from its arrival front on. Each from the front to
H/H0 = 1e-3 at the test well, or to 1e-3 of the largest value at the piezometer. The
model, its series and the Talbot inversion at 30 digits are those of gen_slug_tail_kgs.py.
Run from this folder (some minutes a point with a skin):
    python3 gen_slug_tail_kgs_points.py"""
import os
import sys
from multiprocessing import Pool

import mpmath as mp

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "numerics"))
from reference_tables import fmt, write  # noqa: E402  (sets the 30-digit context)
from gen_slug_tail_kgs import Kgs  # noqa: E402

# unconfined, b, d, L, rw, rc, Kr, Ss, Kz/Kr, Kr', Ss', Kz/Kr', rsk, r, zp; times
CASES = [
    ((1, 2.0, 0.4, 0.6, 0.05, 0.04, 2e-4, 1e-7, 0.05, 2e-4, 1e-7, 0.05, 0.05, 0.0, 0.0),
     [0.7499, 7.499, 42.17, 133.4, 160.0]),
    ((0, 4.0, 1.0, 1.5, 0.05, 0.05, 5e-5, 3e-6, 0.2, 6.25e-6, 6e-6, 0.2, 0.25, 0.0, 0.0),
     [7.499, 237.1, 1334.0, 2371.0, 3500.0]),
    ((1, 3.0, 0.5, 1.0, 0.05, 0.05, 1e-4, 1e-5, 0.3, 4e-4, 1e-5, 0.3, 0.12, 4.0, 1.2),
     [0.07499, 0.4217, 4.217, 42.17, 200.0]),
]


COLUMNS = ["unconfined", "b", "d", "L", "rw", "rc", "Kr", "Ss", "KzKr", "Krs", "Sss", "KzKrs", "rsk", "r", "zp", "t",
           "H/H0"]


def point(task):
    cs, t = task
    mp.mp.dps = 30
    return [repr(float(x)) for x in cs] + [repr(t), fmt(Kgs(*cs).head(t))]


def write_points(cases, name):
    """Every case at each of its times, in parallel, into the table name."""
    tasks = [(cs, t) for cs, times in cases for t in times]
    with Pool(int(os.environ.get("JOBS", "3"))) as pool:
        rows = pool.map(point, tasks)
    write(name, COLUMNS, rows)


if __name__ == "__main__":
    write_points(CASES, "slug_tail_kgs_points.csv")
