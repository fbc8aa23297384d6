#!/usr/bin/env python3
"""Reference values of the Neuman (1974) transform on an inversion's contour where the kernel along the
tail's rays falls faster than the wave's share kLaguerreKernelRate but no faster than the wave itself
(kappa = sqrt(beta) / rho from 0.71 to 1, the rays at the wave's eighth of a turn), for
tests/solutions/sol_neuman1974_test.cpp (neuman1974_laguerre_settled.csv): a fully penetrating pumping
well seen at a piezometer 1e-2 of the thickness below the water table,
  (a) sigma = 3.0135e-5, beta = 6.65465e-5 (kappa 0.82): the range sweep's shallow piezometer at
      T = 2.5e-4, S = 2.4e-14, Sy = 8.1e-10, the p of its inversion at t = 2.2e-3 (the real one and
      some of the contour's), where psi has settled on sqrt(beta) eps at the rays' rest and
      Gauss-Laguerre's rule takes it;
  (b) sigma = 1e-2, beta = 1e-4 (kappa 1): p = 30 and 30 + 300i, whose rest the rule takes, and
      p = 800 + 3000i, where p outweighs beta eps^2 at the rest's start and the kernel's rate still
      grows along it (the rule missed 5e-7 of that rest, 1e-11 of the transform, where the panels
      hold it).

The sums over every root are gen_neuman1974_below_water_table_screens.py's at this sigma (the first 200
roots and terms in mpmath at 30 digits, the rest in numpy's complex doubles, until K0's argument has
passed the first term's by 60: some 2000 to 3000 roots).

Rows: sigma, beta, Re p, Im p, Re F, Im F.
Run: python3 gen_neuman1974_laguerre_settled.py > neuman1974_laguerre_settled.csv
"""
import os
import sys


sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_neuman1974_shared_rays_refused import print_rows  # noqa: E402

P_SWEEP = 3.8604346707172288e-05
TURN = 1.7556952600926007e-05
CASES = (
    ('3.0135285396590064e-05', '6.6546500000000004e-05',
     (4.4708412673079722e-06 + 0j, P_SWEEP + 0j, P_SWEEP + 1j * TURN, P_SWEEP + 8j * TURN, P_SWEEP + 16j * TURN)),
    ('1e-2', '1e-4', (30.0 + 0j, 30.0 + 300.0j, 800.0 + 3000.0j)),
)

if __name__ == '__main__':
    print_rows('gen_neuman1974_laguerre_settled.py', CASES)
