#!/usr/bin/env python3
"""Reference values of the Moench (1997) transform without drainage at a piezometer just below
the water table seen from a fully penetrating well, where p is small beside beta_w eps^2 at the
40th root (|p| at most a tenth of beta_w eps_40^2, and r_D |p| / (2 psi) at most a tenth there), so
that on an inversion's contour the terms beyond the 40 the series sums take their rays' shared
nodes, for tests/data/solutions/moench1997_shared_rays.csv.

b = 10, r(w) = 0.1, T = 1, S = 1e-3, Sy = 0.1, no storage; r_D = 2, 10 and 100 (beta_w =
beta / r_D^2 = 1e-4 and 1e-6), the piezometer rho b below the water table (rho = 1e-3, 1e-2,
1e-1), p on the real axis and off it; the last three with p near the imaginary axis, where the wave's pole -ic
(c = p / (sigma beta_w), sigma = 0.01) lies 3 to 20 below the real axis beside the rays' start (39 pi). The transform and its sum over every root (the first 200 in
mpmath at 30 digits, the rest in numpy's doubles, until K0(r_D psi) / K1(psi) has fallen below
e^-60 of the first term's) are those of gen_moench1997_below_water_table.py.

Rows: r_D, rho, beta, Re p, Im p, Re F, Im F.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_moench1997_below_water_table import print_rows  # noqa: E402

CASES = [('2', '1e-2', '4e-4', 0.05), ('2', '1e-2', '4e-4', 0.02 + 0.05j), ('2', '1e-3', '4e-4', 0.01 + 0.03j),
         ('10', '1e-2', '1e-2', 1e-2), ('10', '1e-1', '1e-2', 2e-3 + 1e-2j), ('100', '1e-1', '1e-2', 1e-4),
         ('100', '1e-2', '1e-2', 3e-5 + 1.2e-4j), ('10', '1e-2', '1e-4', 1e-5 + 1e-4j),
         ('2', '1e-2', '4e-4', 1e-5 + 1.2e-4j), ('2', '1e-2', '4e-4', 2e-5 + 1.6e-4j), ('10', '1e-2', '1e-2', 2e-6 + 1.2e-4j)]

if __name__ == '__main__':
    print_rows(CASES, 'gen_moench1997_shared_rays.py')
