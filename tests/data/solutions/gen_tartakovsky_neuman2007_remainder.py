#!/usr/bin/env python3
"""Reference values of Tartakovsky-Neuman (2007) far from the well against the thickness at
S and kD near their lower limits, for tests/data/solutions/tartakovsky_neuman2007_remainder.csv
(tests/solutions/sol_tartakovsky_neuman2007_test.cpp).

Line source, b = r = 1 (beta = Kz/Kr = 800), t_s = 0.4, sigma = 1e-13, kD = 1e-10, so that the
unsaturated zone's capacity kD / sigma is 1000 times the aquifer's: the water table holds the
elastic response and the drawdown is all but nil, while the Hankel integral's intervals are of
order 1. The Laplace-Hankel form is inverted as in gen_tartakovsky_neuman2007.py (Talbot's
contour in p, the confined part 2 K0(sqrt p) / p in closed form, the water table's part
integrated between the zeros of J0 and extrapolated by nsum), at 15 digits: the two parts
cancel to some 1e-15 of the confined drawdown (0.4), which leaves the references about 1e-15
absolute; the test needs 2e-10. Fully penetrating observation well (zD = -1) and a piezometer
at half the thickness. One value takes about two minutes.
Columns: t_s, beta, sigma, kD, zD, s_D.
Run from this folder: python3 gen_tartakovsky_neuman2007_remainder.py"""
import os
import sys

import mpmath as mp

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "numerics"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_tartakovsky_neuman2007 import line_source  # noqa: E402
from reference_tables import fmt, write  # noqa: E402

mp.mp.dps = 15

CASES = [(0.4, 800.0, 1e-13, 1e-10, -1.0), (0.4, 800.0, 1e-13, 1e-10, 0.5)]


def main():
    rows = [[repr(x) for x in c] + [fmt(line_source(*c))] for c in CASES]
    name = "tartakovsky_neuman2007_remainder.csv"
    write(name, ["t", "beta", "sigma", "kD", "zD", "sD"], rows, digits=15)


if __name__ == "__main__":
    main()
