#!/usr/bin/env python3
"""Reference values of the Moench (1997) transform (without the well's storage, skin or the
unsaturated zone's drainage: Neuman's model seen from a well of radius r_w, r_D = r / r_w = 10)
at a piezometer beside the pumping screen's lower end, away from the water table, for
tests/solutions/sol_moench1997_test.cpp (moench1997_screen_ends.csv): the pumping well screened
from 0.3 to 0.5 of the thickness below the water table, seen at a piezometer 0.51 below it
(the modes turn by 0.01 a term), beta 3e-3 and 1e-3, p 1e-2, 1, 100 and one p on an
inversion's contour.

The every-root sum of gen_neuman1974_below_water_table_screens.py (its `transform` with rd,
sigma = 1e-2), as its Moench rows.

Rows: source's top and bottom depth, observation kind (2 piezometer), its depth twice, beta,
Re p, Im p, Re F, Im F; depths from the water table in units of b.
Run: python3 gen_moench1997_screen_ends.py > moench1997_screen_ends.csv
"""
import mpmath as mp

from gen_neuman1974_below_water_table_screens import transform

SRC = ('0.3', '0.5')
OBS = ((2, '0.51', '0.51'),)
BETAS = ('3e-3', '1e-3')
PS = (1e-2, 1.0, 100.0, 7.2e-3 + 0.3534j)
RD = '10'

if __name__ == '__main__':
    print('# src_top,src_bottom,obs_kind,obs_top,obs_bottom,beta,re_p,im_p,value_re,value_im'
          '  (gen_moench1997_screen_ends.py, mpmath 30 digits)')
    for obs in OBS:
        for beta in BETAS:
            for p in PS:
                v = transform(SRC, obs, beta, complex(p), RD)
                print('%s,%s,%d,%s,%s,%s,%r,%r,%s,%s' % (SRC[0], SRC[1], obs[0], obs[1], obs[2], beta,
                                                         complex(p).real, complex(p).imag,
                                                         mp.nstr(v.real, 17), mp.nstr(v.imag, 17)),
                      flush=True)
