#!/usr/bin/env python3
"""Reference values of the upper incomplete gamma function Gamma(a, x) for -1 < a < 1,
for tests/data/numerics/upper_incomplete_gamma.csv (tests/numerics/incomplete_gamma_test.cpp):
orders near -1, 0 and 1 and between, arguments from 1e-8 to 200 on both sides of the
switch between the series and the continued fraction, by mpmath.gammainc at 30 digits.
Columns: a, x, Gamma(a, x). Run from this folder: python3 gen_upper_incomplete_gamma.py"""
import mpmath as mp

from reference_tables import fmt, write

rows = []
for a in ["-0.95", "-0.7", "-0.25", "-1e-6", "0", "3e-7", "0.05", "0.3", "0.5", "0.93"]:
    for x in ["1e-8", "1e-3", "0.07", "0.6", "0.99", "1.01", "1.49", "3.3", "11", "47", "200"]:
        rows.append([a, x, fmt(mp.gammainc(mp.mpf(a), mp.mpf(x)))])
write("upper_incomplete_gamma.csv", ["a", "x", "G"], rows)
