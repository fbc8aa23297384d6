#!/usr/bin/env python3
"""Reference values of the Neuman (1974) transform where the observation point lies at or
beside the pumping screen's lower end, away from the water table, for
tests/solutions/sol_neuman1974_test.cpp (neuman1974_screen_ends.csv): the pumping well
screened from 0.3 to 0.5 of the thickness below the water table, seen at piezometers 0.51
and 0.6 below it and at a screen from 0.5 to 0.7 (sharing the pumping screen's end). The
modes of such a pair turn slowly (by 0.01 of a turn a term at 0.51), and a short series (beta
3e-3 and 1e-3: 38 and 50 terms) cut before K0 has fallen at large p. Then two pairs whose
modes turn slower still, beside a screen's end just below the water table and deep (see NEAR).

The same transform and every-root sum as gen_neuman1974_below_water_table_screens.py (its
`transform`, sigma = 1e-2), at p 1e-2, 1, 100 and one p on an inversion's contour.

Rows: source's top and bottom depth, observation kind (1 screen, 2 piezometer), its top and
bottom depth (a piezometer's depth twice), beta, Re p, Im p, Re F, Im F; depths from the water
table in units of b.
Run: python3 gen_neuman1974_screen_ends.py > neuman1974_screen_ends.csv
"""
import mpmath as mp

from gen_neuman1974_below_water_table_screens import transform

SRC = ('0.3', '0.5')
OBS = ((2, '0.51', '0.51'), (2, '0.6', '0.6'), (1, '0.5', '0.7'))
BETAS = ('3e-3', '1e-3')
PS = (1e-2, 1.0, 100.0, 7.2e-3 + 0.3534j)

# Then screens whose ends lie just off the water table or deep, with a piezometer beside the
# end: a source from 1e-3 to 0.3 seen 2e-3 below the water table, and from 0.2 to 0.5 seen at
# 0.2001 (the modes turn by 1e-3 and 1e-4 a term), beta 1e-4.
NEAR = ((('1e-3', '0.3'), (2, '2e-3', '2e-3')), (('0.2', '0.5'), (2, '0.2001', '0.2001')))
NEAR_PS = (1e-4, 1.0, 7.2e-3 + 0.3534j)


def rows():
    for obs in OBS:
        for beta in BETAS:
            for p in PS:
                yield SRC, obs, beta, p
    for src, obs in NEAR:
        for p in NEAR_PS:
            yield src, obs, '1e-4', p


if __name__ == '__main__':
    print('# src_top,src_bottom,obs_kind,obs_top,obs_bottom,beta,re_p,im_p,value_re,value_im'
          '  (gen_neuman1974_screen_ends.py, mpmath 30 digits)')
    for src, obs, beta, p in rows():
        v = transform(src, obs, beta, complex(p))
        print('%s,%s,%d,%s,%s,%s,%r,%r,%s,%s' % (src[0], src[1], obs[0], obs[1], obs[2], beta,
                                                 complex(p).real, complex(p).imag,
                                                 mp.nstr(v.real, 17), mp.nstr(v.imag, 17)),
              flush=True)
