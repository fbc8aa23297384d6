#!/usr/bin/env python3
"""Reference values of the Moench (1997) transform without drainage or storage where the water
table is near a screen's end, for tests/solutions/sol_moench1997_test.cpp
(moench1997_below_water_table_screens.csv): b = 10, r = 1, r(w) = 0.1 (r_D = 10), T = 1,
S = 1e-3, Sy = 0.1, as gen_moench1997_below_water_table.py; a pumping well screened from the
water table down to 3 m seen at a piezometer rho b below the water table (case 1), and a fully
penetrating one seen at an observation screen from rho b to rho b + 0.2 m (case 2), rho = 1e-3
and 1e-2, beta 1e-4 and 1e-6, p real and one p on an inversion's contour.

The transform of gen_neuman1974_below_water_table_screens.py with the kernel
K0(r_D psi) / (psi K1(psi)), psi^2 = p + beta_w eps^2 in the time of S, beta_w = beta / r_D^2,
c = p / (sigma beta_w), every root summed until the kernel, falling as e^(-(r_D - 1) psi), has
fallen below e^-60 of the first term's.

Rows: case, source's top and bottom depth (0 and 1 fully penetrating), observation kind
(1 screen, 2 piezometer), its top and bottom depth (a piezometer's depth twice), beta, Re p,
Im p, Re F, Im F; depths from the water table in units of b.
Run: python3 gen_moench1997_below_water_table_screens.py > moench1997_below_water_table_screens.csv
"""
import os
import sys

import mpmath as mp

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_neuman1974_below_water_table_screens import BETAS, PS, transform  # noqa: E402

RD = '10'


def geometries():
    for rho in ('1e-3', '1e-2'):
        yield 1, ('0', '0.3'), (2, rho, rho)
    for rho in ('1e-3', '1e-2'):
        yield 2, ('0', '1'), (1, rho, mp.nstr(mp.mpf(rho) + mp.mpf('0.02'), 15))


if __name__ == '__main__':
    print('# case,src_top,src_bottom,obs_kind,obs_top,obs_bottom,beta,re_p,im_p,value_re,value_im'
          '  (gen_moench1997_below_water_table_screens.py, mpmath 30 digits)')
    for case, src, obs in geometries():
        for beta in BETAS:
            for p in PS:
                v = transform(src, obs, beta, complex(p), RD)
                print('%d,%s,%s,%d,%s,%s,%s,%r,%r,%s,%s' % (case, src[0], src[1], obs[0], obs[1], obs[2], beta,
                                                            complex(p).real, complex(p).imag,
                                                            mp.nstr(v.real, 17), mp.nstr(v.imag, 17)),
                      flush=True)
