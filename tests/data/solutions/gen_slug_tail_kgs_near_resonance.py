#!/usr/bin/env python3
"""Reference points of the KGS model (Hyder et al. 1994) where a frequency of the test-well
weights comes close to resonance, for tests/data/solutions/slug_tail_kgs_near_resonance.csv
(tests/solutions/kgs_tail_test.cpp): a screen of a tenth of a confined aquifer's thickness
(sin(n a)^2 turns by pi/10 a term) and one just below the top of an unconfined aquifer
(its odd terms turn by 2 pi 0.2/20 and pi/10), at the test well and at a piezometer. The
model, its series and the Talbot inversion at 30 digits are those of gen_slug_tail_kgs.py,
the table written as gen_slug_tail_kgs_points.py writes its own.
Run from this folder (about a minute a point):
    python3 gen_slug_tail_kgs_near_resonance.py"""
from gen_slug_tail_kgs_points import write_points

# unconfined, b, d, L, rw, rc, Kr, Ss, Kz/Kr, Kr', Ss', Kz/Kr', rsk, r, zp; times
CASES = [
    ((0, 10.0, 2.0, 1.0, 0.1, 0.1, 1e-4, 1e-5, 1.0, 1e-4, 1e-5, 1.0, 0.1, 0.0, 0.0), [10.0, 100.0]),
    ((0, 10.0, 2.0, 1.0, 0.1, 0.1, 1e-4, 1e-5, 1.0, 1e-4, 1e-5, 1.0, 0.1, 2.0, 2.5), [10.0, 100.0]),
    ((1, 10.0, 0.2, 1.0, 0.1, 0.1, 1e-4, 1e-5, 1.0, 1e-4, 1e-5, 1.0, 0.1, 0.0, 0.0), [10.0, 100.0]),
    ((1, 10.0, 0.2, 1.0, 0.1, 0.1, 1e-4, 1e-5, 1.0, 1e-4, 1e-5, 1.0, 0.1, 2.0, 0.5), [10.0, 100.0]),
]


if __name__ == "__main__":
    write_points(CASES, "slug_tail_kgs_near_resonance.csv")
