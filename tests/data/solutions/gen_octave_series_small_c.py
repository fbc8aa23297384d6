#!/usr/bin/env python3
"""Reference sums of the partial-penetration series at complex s where c is tiny beside
|s|^1/2 (tests/solutions/octave_series_rule_test.cpp,
OctaveSeriesSum.SmallCTakesTheHeadByItsRuleAndTheFarOctavesAsPolynomials):
    sum over n of m_n Phi(s + (n c)^2, rD),  Phi(z, rD) = K0(rD sqrt z) / (sqrt z K1(sqrt z)),
with the masses of gen_octave_series_expansion.py (1/n^2 for n <= 63, -(63/64)/n^2 for
64 <= n <= 127, 0 beyond: 127 terms summed here term by term at 30 digits; the masses' mean
weight m_n n^2 is 0, so the rule's end adds nothing). |s| is about 1e-9 and c = k |s|^1/2 with
k from 0.02 (the points n = +-i sqrt(s) / c at 50: the head by its own rule) to 0.9 (at 1.1:
the octaves from n = 16 on as Taylor polynomials about s = 0 of six terms). No s lies near the
negative axis, where those points would lie on the real axis among the octaves' n (as a
Talbot contour's far samples, of negligible weight, do).
Needs mpmath. Run from this folder:
    python3 gen_octave_series_small_c.py
The output starts with a comment line naming this script; do not edit it."""
import os
import sys

import mpmath as mp

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "numerics"))
from reference_tables import fmt, write  # noqa: E402  (sets the 30-digit context)
from gen_octave_series_expansion import series  # noqa: E402  (the same masses and Phi)


rows = []
for s in [complex(1e-9, 0.0), complex(-3e-10, 8e-10), complex(2e-10, -5e-10)]:
    for k in [0.02, 0.1, 0.3, 0.6, 0.9]:
        c = float(k * abs(s) ** 0.5)
        for rD in [1.0, 2.0]:
            v = series(mp.mpc(s.real, s.imag), mp.mpf(c), mp.mpf(rD))
            rows.append([fmt(s.real), fmt(s.imag), fmt(c), fmt(rD), fmt(v.real), fmt(v.imag)])
write("octave_series_small_c.csv", ["Re s", "Im s", "c", "rD", "Re sum", "Im sum"], rows)
