#!/usr/bin/env python3
"""Reference values of the Mathias-Butler (2006) three-parameter model's transform at a
piezometer that stands where the pumping well's screen meets a boundary or ends, for
tests/data/solutions/mathias_butler_boundary_piezometer.csv; mpmath at 30 digits.

The model, the wells and the sum are those of gen_mathias_butler_screened_tail.py (b = 10,
r = 1, r(w) = 0.1, no storage, a(c) = 2, a(k) = 5, every root summed until K0(r_D psi) has
fallen below e^-60 of the first term's). The geometries:
- a fully penetrating source seen at the water table, whose weights 2c / (eps^2 + c^2 + c)
  stay flat up to |c| before they fall as 1/eps^2;
- a source screened from 0 to 4 m below the water table seen at the water table;
- a source screened from 4 m down to the base seen at the base, where the modes' cosine
  is 1 and the series converges to the source's value, 1, not to a mean of two sides;
- a source screened from 2 to 4 m seen at its lower end (4 m), where it converges to 1/2.

Each at beta 1e-3 (the series sums its 50 terms and estimates the rest) and 1e-4 (80 of
90), on the real axis and on the contour of the inversion (p = 7.2e-3 + 0.3534i).

Rows: source top, source bottom, kind (2, piezometer), observation top, bottom,
piezometer (heights above the base as fractions of b), beta, Re p, Im p, Re F, Im F.
"""
import sys

import mpmath as mp

from gen_mathias_butler_screened_tail import transform

mp.mp.dps = 30

FULL = ('1', '0')
GEOMETRIES = [(FULL, 2, FULL, '1'), (('1', '0.6'), 2, FULL, '1'), (('0.6', '0'), 2, FULL, '0'),
              (('0.8', '0.6'), 2, FULL, '0.6')]
POINTS = [(g, beta, p) for g in GEOMETRIES for beta in ('1e-3', '1e-4') for p in (1e-4, 1e-2, 7.2e-3 + 0.3534j)]

if __name__ == '__main__':
    sel = POINTS[int(sys.argv[1]):int(sys.argv[2])] if len(sys.argv) > 2 else POINTS
    if len(sys.argv) <= 2:
        print('# src_top,src_bottom,kind,obs_top,obs_bottom,piezometer,beta,re_p,im_p,value_re,value_im'
              '  (gen_mathias_butler_boundary_piezometer.py)')
    for (src, kind, screen, piezometer), beta, p in sel:
        p = complex(p)
        v = mp.mpc(transform(kind, p, mp.mpf(beta), src, screen, piezometer))
        print('%s,%s,%d,%s,%s,%s,%s,%r,%r,%s,%s' % (src[0], src[1], kind, screen[0], screen[1], piezometer, beta,
                                                   p.real, p.imag, mp.nstr(v.real, 17), mp.nstr(v.imag, 17)))
        sys.stdout.flush()
