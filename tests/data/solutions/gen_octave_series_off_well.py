#!/usr/bin/env python3
"""Reference sums of the partial-penetration series at complex s off the test well with slow
vertical flow (tests/solutions/octave_series_rule_test.cpp,
OctaveSeriesSum.OffTheWellKZeroAboutSharedCentresMovesTheSumByRoundingAlone):
    sum over n of m_n Phi(s + (n c)^2, rD),  Phi(z, rD) = K0(rD sqrt z) / (sqrt z K1(sqrt z)),
with the masses of gen_octave_series_expansion.py (127 terms summed here term by term at 30
digits). rD = 30 and 100 (an observation well some metres from a screen of radius 0.1 m), |s|
from 5e-4 to 2e-2 far off the positive axis, as a Talbot contour's samples: the arguments
rD sqrt(s + (n c)^2) of K0 lie off Cody's reach and within Hankel's (|.| from 0.7 to 14),
where the sum takes K0 from Taylor series about centres its terms share. c = k |s|^1/2 / 127
with k = 0.1 and 0.5: the 127 terms' arguments move by 0.5% and 12% of sqrt|s|.
Needs mpmath. Run from this folder:
    python3 gen_octave_series_off_well.py
The output starts with a comment line naming this script; do not edit it."""
import cmath
import os
import sys

import mpmath as mp

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "numerics"))
from reference_tables import fmt, write  # noqa: E402  (sets the 30-digit context)
from gen_octave_series_expansion import series  # noqa: E402  (the same masses and Phi)


rows = []
for r, theta in [(5e-4, 2.9), (2e-3, 1.3), (2e-3, 2.0), (2e-3, 2.6), (2e-2, 1.6), (2e-2, 2.6)]:
    s = cmath.rect(r, theta)
    for k in [0.1, 0.5]:
        c = float(k * abs(s) ** 0.5 / 127.0)
        for rD in [30.0, 100.0]:
            v = series(mp.mpc(s.real, s.imag), mp.mpf(c), mp.mpf(rD))
            rows.append([fmt(s.real), fmt(s.imag), fmt(c), fmt(rD), fmt(v.real), fmt(v.imag)])
write("octave_series_off_well.csv", ["Re s", "Im s", "c", "rD", "Re sum", "Im sum"], rows)
