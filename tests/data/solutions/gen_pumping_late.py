#!/usr/bin/env python3
"""Reference drawdowns long after the arrival front of the pumping solutions whose transforms
are inverted by Stehfest's method, for tests/data/solutions/pumping_late.csv
(tests/solutions/pumping_front_accuracy_test.cpp): the aquifer and the cases of
gen_pumping_fronts.py, at times where their inversions go over from 14 terms to 10 (between
100 and 1000 times r^2 S / 4 T of the whole storage) and beyond.
Columns: case (as in gen_pumping_fronts.py), t, s.
Run from this folder: python3 gen_pumping_late.py"""
import sys

import mpmath as mp

from gen_pumping_fronts import CASES
from reference_tables import fmt, write

LATE = {
    "radial": ["0.5", "1", "10", "1000", "100000"],
    "barker2.5": ["0.5", "1", "10", "1000", "100000"],
    "slab": ["300", "10000", "1000000"],
    "sphere": ["300", "10000", "1000000"],
    "butler": ["5", "100", "10000"],
}


def rows():
    out = []
    for name, times in LATE.items():
        f = CASES[name][0]
        for t in times:
            out.append([str(list(CASES).index(name)), t, fmt(f(mp.mpf(t)))])
            print(",".join(out[-1]), file=sys.stderr, flush=True)
    return out


if __name__ == "__main__":
    mp.mp.dps = 30
    write("pumping_late.csv", ["case", "t", "s"], rows())
