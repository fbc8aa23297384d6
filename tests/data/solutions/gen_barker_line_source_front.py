#!/usr/bin/env python3
"""Reference curves of the Barker (1988) line source from its arrival front to the tail,
for tests/data/solutions/barker_line_source_front.csv (tests/solutions/sol_barker1988_test.cpp).
The closed form, in physical units with Q = 1, T = 1e-2, S = 1e-4, b = 10:
    s = Q / (2 W) r^(2 nu) Gamma(-nu, u) / Gamma(1 - nu),  u = S r^2 / (4 T t),
    nu = 1 - n/2, W = alpha_n T b^(2 - n), alpha_n = 2 pi^(n/2) / Gamma(n/2),
with mpmath's incomplete gamma function at 30 digits. Times: eight per decade over
1e-3..1e5, kept where s is at least 1e-3 of the curve's largest value.
Columns: n, r, t, s. Run from this folder: python3 gen_barker_line_source_front.py"""
import os
import sys

import mpmath as mp

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "numerics"))
from reference_tables import fmt, write  # noqa: E402  (sets the 30-digit context)

T, S, B = mp.mpf("1e-2"), mp.mpf("1e-4"), mp.mpf(10)


def line_source(n, r, t):
    n, r, t = mp.mpf(n), mp.mpf(r), mp.mpf(t)
    nu = 1 - n / 2
    W = 2 * mp.pi ** (n / 2) / mp.gamma(n / 2) * T * B ** (2 - n)
    u = S * r * r / (4 * T * t)
    return r ** (2 * nu) * mp.gammainc(-nu, u) / (2 * W * mp.gamma(1 - nu))


def curve_rows(cases, per_decade, decades, share):
    """Rows n, r, t, s for each (n, r): per_decade times a decade over 10^decades[0]..
    10^decades[1], kept where s is at least share of the curve's largest value."""
    rows = []
    for n, r in cases:
        times = [10 ** (k / per_decade) for k in range(decades[0] * per_decade, decades[1] * per_decade + 1)]
        values = [line_source(n, r, t) for t in times]
        top = max(values)
        rows += [[n, r, repr(t), fmt(v)] for t, v in zip(times, values) if v >= share * top]
    return rows


if __name__ == "__main__":
    cases = [("1", "3"), ("1.5", "3"), ("2", "3"), ("2.6", "3"), ("3", "3"), ("2", "30"), ("0.5", "10")]
    write("barker_line_source_front.csv", ["n", "r", "t", "s"], curve_rows(cases, 8, (-3, 5), 1e-3))
