#!/usr/bin/env python3
"""Reference values of Tartakovsky-Neuman (2007) long after the front, line source, for
tests/data/solutions/tartakovsky_neuman2007_late.csv (tests/solutions/sol_tartakovsky_neuman2007_test.cpp).

The Laplace-Hankel form of gen_tartakovsky_neuman2007.py (same transform, same
inversion by mpmath's Talbot contour at 15 digits), at times where the Hankel kernel at
t_s turns at y far below 1 and the unsaturated zone drains slowly (small kD / sigma).
Columns: t_s, beta, sigma, kD, zD (-1: fully penetrating observation well), s_D.
Run from this folder: python3 gen_tartakovsky_neuman2007_late.py"""
import mpmath as mp

from gen_tartakovsky_neuman2007 import line_source
from reference_tables import fmt, write

# (t_s, beta, sigma, kD, zD)
CASES = [(1e8, 4e-5, 1e-3, 1e-5, -1.0), (1e7, 4e-3, 1e-2, 1e-4, 0.5)]

if __name__ == "__main__":
    rows = [[repr(x) for x in c] + [fmt(line_source(*c))] for c in CASES]
    name = "tartakovsky_neuman2007_late.csv"
    write(name, ["t", "beta", "sigma", "kD", "zD", "sD"], rows)
    with open(name) as f:  # the shared writer names 30 digits
        text = f.read().replace("30 digits", "15 digits", 1)
    with open(name, "w") as f:
        f.write(text)
