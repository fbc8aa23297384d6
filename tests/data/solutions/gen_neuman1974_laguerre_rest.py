#!/usr/bin/env python3
"""Reference values of the Neuman (1974) transform on an inversion's contour at a small beta, for
tests/solutions/sol_neuman1974_test.cpp (neuman1974_laguerre_rest.csv): a fully penetrating
pumping well seen at a piezometer 1e-2 of the thickness below the water table, beta 1e-8 and
1e-10, sigma = 1e-2, p from 1e-5 to 1e-2 in modulus (two real), where p is not small beside
beta eps^2 at the series' first terms (the shared rays do not serve) and K0's argument stays
near 0 along the tail's rays: beyond their first stretch the rays' rest is Gauss-Laguerre's rule
in the wave's fall, which carries 1.6e-5 to 1.4e-4 of the value there.

The sums over every root are gen_neuman1974_below_water_table_screens.py's (the first 200 roots
and terms in mpmath at 30 digits, the rest in numpy's complex doubles, until K0's argument has
passed the first term's by 60: some 6e5 roots at beta = 1e-8, 6e6 at 1e-10). At beta = 1e-10 the
numpy roots' residual check holds up to |c| some 4e6 (beyond, at 5e6 and more, it fails).

Rows: beta, Re p, Im p, Re F, Im F.
Run: python3 gen_neuman1974_laguerre_rest.py > neuman1974_laguerre_rest.csv
"""
import os
import sys

import mpmath as mp

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_neuman1974_below_water_table_screens import transform  # noqa: E402

CASES = (
    ('1e-8', (1e-5 + 2e-5j, 3e-4 + 1e-3j, 2e-3 + 0j, 5e-3 + 8e-3j)),
    ('1e-10', (1e-5 + 0j, 2e-5 + 3e-5j)),
)

if __name__ == '__main__':
    print('# beta,re_p,im_p,value_re,value_im  (gen_neuman1974_laguerre_rest.py, mpmath 30 digits)')
    for beta, ps in CASES:
        for p in ps:
            v = transform(('0', '1'), (2, '1e-2', '1e-2'), beta, p)
            print('%s,%r,%r,%s,%s' % (beta, p.real, p.imag, mp.nstr(v.real, 17), mp.nstr(v.imag, 17)), flush=True)
