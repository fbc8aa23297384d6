#!/usr/bin/env python3
"""Reference values of the Moench (1997) transform without drainage at a piezometer just below
the water table seen from a fully penetrating well, where beta_w is so small that p holds psi
still over the terms beyond the 40 the series sums (psi^2 = p + beta_w eps^2, beta_w eps^2 some
1e-3 of p out to where the wave e^(i eps rho) has decayed), for
tests/data/solutions/moench1997_held_psi.csv.

b = 10, r(w) = 0.1, T = 1, S = 1e-3, Sy = 0.1, no storage; r_D = 10 and 100, the piezometer
rho b below the water table (rho = 1e-2, 1e-1), beta_w = beta / r_D^2 = 1e-10 and 1e-8, p on
the real axis and off it. The transform and its sum over every root (the first 200 in mpmath at
30 digits, the rest in numpy's doubles, until K0(r_D psi) / K1(psi) has fallen below e^-60 of
the first term's: up to some 2e5 roots) are those of gen_moench1997_below_water_table.py.

Rows: r_D, rho, beta, Re p, Im p, Re F, Im F.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_moench1997_below_water_table import print_rows  # noqa: E402

CASES = [('10', '1e-2', '1e-8', 1.0), ('10', '1e-2', '1e-8', 0.1), ('10', '1e-2', '1e-8', 0.3 + 2j),
         ('100', '1e-2', '1e-6', 1.0), ('100', '1e-2', '1e-6', 0.5 + 3j), ('10', '1e-1', '1e-6', 1.0),
         ('10', '1e-1', '1e-6', 0.2 + 0.7j)]

if __name__ == '__main__':
    print_rows(CASES, 'gen_moench1997_held_psi.py')
