#!/usr/bin/env python3
"""Reference values of the Neuman (1974) transform at a piezometer just below the water table
seen from a fully penetrating well, for tests/solutions/sol_neuman1974_test.cpp
(neuman1974_below_water_table.csv).

The transform in the Laplace variable p of t_D = T t / (S r^2), beta = Kz/Kr (r/b)^2,
sigma = S / Sy = 1e-2, c = p / (sigma beta):
  2/p sum_n K0(sqrt(p + beta eps_n^2)) sin(eps_n) cos(eps_n z) / ((eps_n + sin(2 eps_n)/2)/2)
over the roots of eps tan(eps) = c, the piezometer rho b below the water table (z = 1 - rho;
rho = 1e-3, 1e-2, 7e-2, 1e-1), beta 1e-4 and 1e-6, p on the real axis and one on the contour of an
inversion. Every root summed until K0's argument has passed the first term's by 60: the
first 200 roots and terms in mpmath at 30 digits (each root refined from numpy's by
mpmath's findroot), the rest (up to some 20000 roots) in numpy's complex doubles, whose
rounding over the bulk stays far below 1e-12 of the sum; the roots' residuals and spacing
are checked (the sum of gen_neuman1974_below_water_table_screens.py).

Rows: rho, beta, Re p, Im p, Re F, Im F.
Run: python3 gen_neuman1974_below_water_table.py > neuman1974_below_water_table.csv
"""
import os
import sys

import mpmath as mp

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_neuman1974_below_water_table_screens import transform as screens_transform  # noqa: E402

RHOS = ('1e-3', '1e-2', '7e-2', '1e-1')
BETAS = ('1e-4', '1e-6')
PS = (1e-4, 1e-2, 1.0, 7.2e-3 + 0.3534j)
# c = 20 + 630i, its pole at eps = -ic beside the tail's path from the last root.
EXTRA = (('1e-3', '1e-4', 2e-5 + 6.3e-4j),)


def transform(rho, beta, p):
    return screens_transform(('0', '1'), (2, rho, rho), beta, p)


if __name__ == '__main__':
    print('# rho,beta,re_p,im_p,value_re,value_im  (gen_neuman1974_below_water_table.py, mpmath 30 digits)')
    cases = [(rho, beta, p) for rho in RHOS for beta in BETAS for p in PS] + list(EXTRA)
    for rho, beta, p in cases:
        v = transform(rho, beta, complex(p))
        print('%s,%s,%r,%r,%s,%s' % (rho, beta, complex(p).real, complex(p).imag, mp.nstr(v.real, 17),
                                     mp.nstr(v.imag, 17)))
