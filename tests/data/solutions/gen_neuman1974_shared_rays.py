#!/usr/bin/env python3
"""Reference values of the Neuman (1974) transform at small p on an inversion's contour, for
tests/solutions/sol_neuman1974_test.cpp (neuman1974_shared_rays.csv): a fully penetrating
pumping well seen at a piezometer 1e-2 of the thickness below the water table, and at an
observation screen from 1e-2 to 3e-2 below it, beta 1e-6, 1e-4 and 3e-3, sigma = 1e-2, with p
from a few 1e-8 to where |p| reaches a tenth of beta (J - 1)^2 pi^2 (J = 25, the series' first
terms) or of twice its root: c = p / (sigma beta) from 0.02 to some 2e4 in modulus, its pole
at eps = -ic from beside the first root to far beyond the tail. (The references' root check
wants the first roots' spacing above 2.5: arg c stays below some 80 degrees.) Last, far out on
the contour at beta 1e-4 (p = 1e3 + 5e2i and 3e3 + 8e3i, the tail's K0 at |psi| from 33 and 92
on, beyond Hankel's reach), where the tail's own rays take K0 from Hankel's expansion.

The sums over every root are gen_neuman1974_below_water_table_screens.py's (the first 200 roots
and terms in mpmath at 30 digits, the rest in numpy's complex doubles, until K0's argument has
passed the first term's by 60).

Rows: observation kind (2 piezometer, 1 screen), its top and bottom depth below the water table
(a piezometer's twice), beta, Re p, Im p, Re F, Im F.
Run: python3 gen_neuman1974_shared_rays.py > neuman1974_shared_rays.csv
"""
import os
import sys

import mpmath as mp

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_neuman1974_below_water_table_screens import transform  # noqa: E402

CASES = (
    ('1e-6', (1e-6 + 3e-5j, 2e-4 + 4e-4j)),
    ('1e-4', (2e-8 + 5e-8j, 1e-6 + 2e-5j, 1e-5 + 2e-4j, 3e-4 + 3e-2j, 5e-2 + 0j)),
    ('3e-3', (1e-4 + 1e-4j, 2e-1 + 6e-1j)),
    ('1e-4', (1e3 + 5e2j, 3e3 + 8e3j)),
)
OBSERVATIONS = ((2, '1e-2', '1e-2'), (1, '1e-2', '3e-2'))

if __name__ == '__main__':
    print('# obs_kind,obs_top,obs_bottom,beta,re_p,im_p,value_re,value_im  (gen_neuman1974_shared_rays.py, mpmath 30 digits)')
    for obs in OBSERVATIONS:
        for beta, ps in CASES:
            for p in ps:
                v = transform(('0', '1'), obs, beta, p)
                print('%d,%s,%s,%s,%r,%r,%s,%s' % (obs[0], obs[1], obs[2], beta, p.real, p.imag,
                                                  mp.nstr(v.real, 17), mp.nstr(v.imag, 17)), flush=True)
