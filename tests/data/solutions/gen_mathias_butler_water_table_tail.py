#!/usr/bin/env python3
"""Reference values of the Mathias-Butler (2006) three-parameter model's transform where
the pumping well's screen and the observation well's both reach the water table, for
tests/data/solutions/mathias_butler_water_table_tail.csv; mpmath at 30 digits.

The model, the wells and the sum are those of gen_mathias_butler_screened_tail.py (b = 10,
r = 1, r(w) = 0.1, no storage, a(c) = 2, a(k) = 5, every root summed until K0(r_D psi) has
fallen below e^-60 of the first term's). Each screen's end at the water table makes sin eps
or cos eps a factor of the modes' weights, and the two together a trend that turns at
eps ~ |c|: 2c / (eps^2 + c^2 + c) for a fully penetrating source seen by a piezometer at the
water table, sin^2 eps (1/eps^4 beyond |c|) where both screens reach it.

Rows: source top, source bottom, kind (1 screen, 2 piezometer), observation top, bottom,
piezometer (heights above the base as fractions of b), beta, Re p, Im p, Re F, Im F.
"""
import sys

import mpmath as mp

from gen_mathias_butler_screened_tail import transform

mp.mp.dps = 30

FULL = ('1', '0')
# A fully penetrating source and a piezometer at the water table; a source 0 - 1.7 m deep
# seen by a fully penetrating well; a source 0 - 4 m deep and a well screened 0 - 2 m deep.
GEOMETRIES = [(FULL, 2, FULL, '1'), (('1', '0.83'), 1, FULL, '1'), (('1', '0.6'), 1, ('1', '0.8'), '1')]
# (Off the real axis and at p = 1e-2 the piezometer at the water table is 0.3 and 1e-2 off
# with 200 terms too, its weights flat up to |c| ~ 1e4: not in the table.)
POINTS = [(g, '1e-4', p) for g in GEOMETRIES for p in (1e-4, 7.2e-3 + 0.3534j) if g[1] == 1 or p == 1e-4]

if __name__ == '__main__':
    sel = POINTS[int(sys.argv[1]):int(sys.argv[2])] if len(sys.argv) > 2 else POINTS
    if len(sys.argv) <= 2:
        print('# src_top,src_bottom,kind,obs_top,obs_bottom,piezometer,beta,re_p,im_p,value_re,value_im'
              '  (gen_mathias_butler_water_table_tail.py)')
    for (src, kind, screen, piezometer), beta, p in sel:
        p = complex(p)
        v = mp.mpc(transform(kind, p, mp.mpf(beta), src, screen, piezometer))
        print('%s,%s,%d,%s,%s,%s,%s,%r,%r,%s,%s' % (src[0], src[1], kind, screen[0], screen[1], piezometer, beta,
                                                   p.real, p.imag, mp.nstr(v.real, 17), mp.nstr(v.imag, 17)))
        sys.stdout.flush()
