#!/usr/bin/env python3
"""Reference heads of the KGS model (Hyder et al. 1994) where the head at the test well has
all but vanished, for tests/data/solutions/slug_tail_kgs_vanished.csv
(tests/solutions/kgs_tail_test.cpp): an unconfined aquifer 50 m thick, a well of 0.05 m
screened from 5 to 15 m, whose head falls exponentially once the water table holds it, at
times where it is 1e-9 of H0 and far below any double's reach beside H0. The model, its
series and the Talbot inversion at 30 digits are those of gen_slug_tail_kgs.py.
Run from this folder (some minutes a point):
    python3 gen_slug_tail_kgs_vanished.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_slug_tail_kgs_points import write_points  # noqa: E402

# unconfined, b, d, L, rw, rc, Kr, Ss, Kz/Kr, Kr', Ss', Kz/Kr', rsk, r, zp; times
CASES = [
    ((1, 50.0, 5.0, 10.0, 0.05, 0.05, 0.01, 1e-5, 1.0, 0.01, 1e-5, 1.0, 0.05, 0.0, 0.0), [100.0]),
    ((1, 50.0, 5.0, 10.0, 0.05, 0.05, 1e-3, 1e-5, 1.0, 1e-3, 1e-5, 1.0, 0.05, 0.0, 0.0), [100.0, 1000.0]),
    ((1, 50.0, 5.0, 10.0, 0.05, 0.05, 0.01, 1e-11, 1.0, 0.01, 1e-11, 1.0, 0.05, 0.0, 0.0), [1000.0]),
]

if __name__ == "__main__":
    write_points(CASES, "slug_tail_kgs_vanished.csv")
