#!/usr/bin/env python3
"""Reference heads of the KGS model (Hyder et al. 1994) on the steep arrival front at a
piezometer in an unconfined aquifer, for tests/data/solutions/
slug_tail_kgs_unconfined_front.csv (tests/solutions/kgs_tail_test.cpp): the well and
piezometer of gen_slug_tail_kgs_piezometer_front.py (2 m thick, no skin, the test well
rw = 0.07 m, rc = 0.05 m screened from 0.2 to 0.8 m, Kr = 3e-4 m/s, Ss = 3e-6 1/m, Kz/Kr =
0.8, the piezometer 2.5 m away at 1 m depth) below a water table. The curve's largest value
is about 0.014 (t about 0.1 s); the rows run from 2.5e-2 of it (t = 0.004 s) up the front. The
model and its series are those of gen_slug_tail_kgs.py; each value is inverted by Talbot's
contour (degree 36) at 30 digits (the confined table's values agree with de Hoog's method
to 1e-12). Run from this folder (some minutes):
    python3 gen_slug_tail_kgs_unconfined_front.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_slug_tail_kgs_piezometer_front import CASE as CONFINED, write_front  # noqa: E402

CASE = (1,) + CONFINED[1:]
TIMES = [0.004, 0.008, 0.02]

if __name__ == "__main__":
    write_front(CASE, TIMES, "slug_tail_kgs_unconfined_front.csv", ("talbot",))
