#!/usr/bin/env python3
"""Reference points of the Barker (1988) line source at flow dimensions and distances
the front-to-tail table does not use, for tests/data/solutions/barker_line_source_points.csv
(tests/solutions/sol_barker1988_test.cpp). The closed form, Q = 1, T = 1e-2, S = 1e-4, b = 10:
    s = Q / (2 W) r^(2 nu) Gamma(-nu, u) / Gamma(1 - nu),  u = S r^2 / (4 T t),
    nu = 1 - n/2, W = alpha_n T b^(2 - n), alpha_n = 2 pi^(n/2) / Gamma(n/2),
by mpmath's incomplete gamma function at 30 digits. Times: five per decade over
1e-4..1e6, kept where s is at least 1e-6 of the curve's largest value (the front,
where exp(-u) is steepest, down to u near 15).
Columns: n, r, t, s. Run from this folder: python3 gen_barker_line_source_points.py"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "numerics"))
from gen_barker_line_source_front import curve_rows  # noqa: E402  (the same closed form)
from reference_tables import write  # noqa: E402

cases = [("0.1", "7"), ("0.8", "0.5"), ("1.25", "40"), ("2.3", "7"), ("2.95", "0.5"), ("2.95", "40")]
write("barker_line_source_points.csv", ["n", "r", "t", "s"], curve_rows(cases, 5, (-4, 6), 1e-6))
