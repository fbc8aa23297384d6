#!/usr/bin/env python3
"""Reference values of the Neuman (1974) transform on an inversion's contour where p's argument
is near a right angle, for tests/solutions/sol_neuman1974_test.cpp
(neuman1974_shared_rays_refused.csv): a fully penetrating pumping well seen at a piezometer 1e-2
of the thickness below the water table, small sigma and beta (7.27e-8 and 2.35603e-5; 1e-3 and
1e-6; 1e-2 and 1e-8), p with Im p / Re p from 10 to 30, where p is small beside beta eps^2 at the series' first
terms (the tail's rays are shared) but c = p / (sigma beta) brings the wave's pole near the first
stretch or a shared panel, which this p's rules then refuse.

The sums over every root are gen_neuman1974_below_water_table_screens.py's (the first 200 roots
and terms in mpmath at 30 digits, the rest in numpy's complex doubles, until K0's argument has
passed the first term's by 60), at the sigma given here.

Rows: sigma, beta, Re p, Im p, Re F, Im F.
Run: python3 gen_neuman1974_shared_rays_refused.py > neuman1974_shared_rays_refused.csv
"""
import os
import sys

import mpmath as mp

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_neuman1974_below_water_table_screens as screens  # noqa: E402

CASES = (
    ('7.27e-8', '2.35603e-5', (2.75126e-11 + 2.75126e-10j, 8.87504e-12 + 2.66251e-10j)),
    ('1e-3', '1e-6', (7.87663e-09 + 2.36299e-07j, 2.44175e-08 + 2.44175e-07j)),
    ('1e-2', '1e-8', (8.19628e-10 + 2.45888e-08j,)),
)

def print_rows(name, cases):
    """The table of the piezometer's transform at each case's sigma, beta and p, as the test reads it."""
    print('# sigma,beta,re_p,im_p,value_re,value_im  (%s, mpmath 30 digits)' % name)
    for sigma, beta, ps in cases:
        screens.SIGMA = mp.mpf(sigma)
        for p in ps:
            v = screens.transform(('0', '1'), (2, '1e-2', '1e-2'), beta, p)
            print('%s,%s,%r,%r,%s,%s' % (sigma, beta, p.real, p.imag, mp.nstr(v.real, 17), mp.nstr(v.imag, 17)),
                  flush=True)


if __name__ == '__main__':
    print_rows('gen_neuman1974_shared_rays_refused.py', CASES)
