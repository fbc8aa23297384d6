#!/usr/bin/env python3
"""Reference heads of the KGS model (Hyder et al. 1994) on the steep arrival front at a
piezometer, for tests/data/solutions/slug_tail_kgs_piezometer_front.csv
(tests/solutions/kgs_tail_test.cpp): a confined aquifer 2 m thick, no skin, the test well
(rw = 0.07 m, rc = 0.05 m) screened from 0.2 to 0.8 m, Kr = 3e-4 m/s, Ss = 3e-6 1/m,
Kz/Kr = 0.8, and a piezometer 2.5 m away at 1 m depth. The curve's largest value is
0.2122 (t about 3.5 s); the rows run from 2.3e-3 of it (t = 0.004 s) up the front. The
model and its series are those of gen_slug_tail_kgs.py; each value is inverted by Talbot's
contour (degree 36) and by de Hoog's method at 30 digits, and written only where the two
agree to 1e-12. Run from this folder (some minutes):
    python3 gen_slug_tail_kgs_piezometer_front.py"""
import os
import sys
from multiprocessing import Pool

import mpmath as mp

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "numerics"))
from reference_tables import fmt, write  # noqa: E402  (sets the 30-digit context)
from gen_slug_tail_kgs import Kgs  # noqa: E402

# unconfined, b, d, L, rw, rc, Kr, Ss, Kz/Kr, Kr', Ss', Kz/Kr', rsk, r, zp
CASE = (0, 2.0, 0.2, 0.6, 0.07, 0.05, 3e-4, 3e-6, 0.8, 3e-4, 3e-6, 0.8, 0.07, 2.5, 1.0)
TIMES = [0.004, 0.0055, 0.008, 0.03]


def point(task):
    case, t, method = task
    mp.mp.dps = 30
    k = Kgs(*case)
    if method == "talbot":
        return t, method, k.head(t)
    return t, method, mp.invertlaplace(k.transform, k.tscale * mp.mpf(t), method="dehoog")


def write_front(case, times, name, methods=("talbot", "dehoog")):
    """Each time of the case by the methods, written to name where they agree."""
    tasks = [(case, t, m) for t in times for m in methods]
    with Pool(int(os.environ.get("JOBS", "3"))) as pool:
        values = pool.map(point, tasks)
    got = {(t, m): v for t, m, v in values}
    rows = []
    for t in times:
        a, b = got[(t, methods[0])], got[(t, methods[-1])]
        if abs(a - b) > mp.mpf("1e-12") * abs(a):
            sys.stderr.write("t %g: the methods disagree (%s, %s)\n" % (t, mp.nstr(a, 15), mp.nstr(b, 15)))
            continue
        rows.append([repr(float(x)) for x in case] + [repr(t), fmt(a)])
    write(name, ["unconfined", "b", "d", "L", "rw", "rc", "Kr", "Ss", "KzKr", "Krs", "Sss", "KzKrs", "rsk", "r", "zp",
                 "t", "H/H0"], rows)


if __name__ == "__main__":
    write_front(CASE, TIMES, "slug_tail_kgs_piezometer_front.csv")
