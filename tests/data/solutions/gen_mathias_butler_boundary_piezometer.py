#!/usr/bin/env python3
"""Reference values of the Mathias-Butler (2006) three-parameter model's transform at a
piezometer that stands where the pumping well's screen meets a boundary or ends, for
tests/data/solutions/mathias_butler_boundary_piezometer.csv; mpmath at 30 digits (at beta
1e-6 the first 400 roots, the bulk beyond in numpy: see transform_bulk).

The model, the wells and the sum are those of gen_mathias_butler_screened_tail.py (b = 10,
r = 1, r(w) = 0.1, no storage, a(c) = 2, a(k) = 5, every root summed until K0(r_D psi) has
fallen below e^-60 of the first term's). The geometries:
- a fully penetrating source seen at the water table, whose weights 2c / (eps^2 + c^2 + c)
  stay flat up to |c| before they fall as 1/eps^2;
- a source screened from 0 to 4 m below the water table seen at the water table;
- a source screened from 4 m down to the base seen at the base, where the modes' cosine
  is 1 and the series converges to the source's value, 1, not to a mean of two sides;
- a source screened from 2 to 4 m seen at its lower end (4 m), where it converges to 1/2.

Each at beta 1e-3 (the series sums its 50 terms and estimates the rest), 1e-4 (80 of 90)
and 1e-6 (80 of 900), on the real axis and on the contour of the inversion
(p = 7.2e-3 + 0.3534i).

Rows: source top, source bottom, kind (2, piezometer), observation top, bottom,
piezometer (heights above the base as fractions of b), beta, Re p, Im p, Re F, Im F.
"""
import sys

import mpmath as mp
import numpy as np
from scipy.special import kve

from gen_mathias_butler_screened_tail import AC, AK, B, R, RD, RW, SIGMA, all_roots, transform
from gen_moench1997 import three_parameter_c

mp.mp.dps = 30

FULL = ('1', '0')
GEOMETRIES = [(FULL, 2, FULL, '1'), (('1', '0.6'), 2, FULL, '1'), (('0.6', '0'), 2, FULL, '0'),
              (('0.8', '0.6'), 2, FULL, '0.6')]
P = (1e-4, 1e-2, 7.2e-3 + 0.3534j)
POINTS = [(g, beta, p) for g in GEOMETRIES for beta in ('1e-3', '1e-4') for p in P]
# Beta 1e-6 (80 of the 900 terms summed): about 20000 roots each until K0 has fallen.
POINTS += [(g, '1e-6', p) for g in GEOMETRIES for p in P]

# Beta 1e-6 needs about 20000 roots before K0 falls, too many for mpmath alone: the first
# N_MP at 30 digits as above, the rest (past every turn of the weights, each term a smooth
# function of its root) in numpy's complex doubles, whose rounding over the bulk stays below
# 1e-12 of the sum.
N_MP = 400
CHUNK = 4000
SIGMA_F = float(SIGMA)


def transform_bulk(p, beta, src, piezometer):
    """The transform at a piezometer, as transform() but with the bulk of the roots in numpy."""
    p = mp.mpc(p)
    bw = beta * (RW / R)**2
    c = three_parameter_c(p, B * AC, B * AK, bw)
    top, bottom = map(mp.mpf, src)
    z = mp.mpf(piezometer)
    obs = mp.mpc(0)
    first = last = None
    for n, e in enumerate(all_roots(c), start=1):
        psi = mp.sqrt(SIGMA * p + bw * e**2)
        half = (e + mp.sin(2 * e) / 2) / 2
        a = mp.sin(e * top) - mp.sin(e * bottom)
        obs += a * mp.cos(e * z) / half * mp.besselk(0, RD * psi) / (psi * mp.besselk(1, psi))
        if first is None:
            first = float(mp.re(RD * psi))
        last = complex(e)
        if n == N_MP:
            break
    # The root of branch n lies within pi/2 of (n - 1) pi.
    assert abs(last.real - (N_MP - 1) * np.pi) < np.pi / 2, last
    cn, pn, bwn, rd = complex(c), complex(p), float(bw), float(RD)
    t, b, zz = float(top), float(bottom), float(z)
    bulk = 0j
    n0 = N_MP + 1
    prev = last
    while True:
        base = (np.arange(n0, n0 + CHUNK) - 1) * np.pi
        x = base + np.arctan(cn / base)
        for _ in range(60):
            x = x - (x * np.sin(x) - cn * np.cos(x)) / ((1 + cn) * np.sin(x) + x * np.cos(x))
        res = np.abs(x * np.sin(x) - cn * np.cos(x)) / (np.abs(x) + abs(cn))
        assert res.max() < 1e-11, res.max()
        gaps = np.diff(np.concatenate(([prev], x)).real)
        assert gaps.min() > 2.5 and gaps.max() < 3.8, (gaps.min(), gaps.max())
        psi = np.sqrt(SIGMA_F * pn + bwn * x * x)
        h = kve(0, rd * psi) * np.exp(psi - rd * psi) / (psi * kve(1, psi))
        half = (x + np.sin(2 * x) / 2) / 2
        terms = (np.sin(x * t) - np.sin(x * b)) * np.cos(x * zz) / half * h
        beyond = np.nonzero((rd * psi).real > first + 60)[0]
        if beyond.size:
            bulk += terms[:beyond[0] + 1].sum()
            break
        bulk += terms.sum()
        prev = x[-1]
        n0 += CHUNK
    return 2 * (obs + mp.mpc(bulk)) / ((top - bottom) * p)


if __name__ == '__main__':
    sel = POINTS[int(sys.argv[1]):int(sys.argv[2])] if len(sys.argv) > 2 else POINTS
    if len(sys.argv) <= 2:
        print('# src_top,src_bottom,kind,obs_top,obs_bottom,piezometer,beta,re_p,im_p,value_re,value_im'
              '  (gen_mathias_butler_boundary_piezometer.py)')
    for (src, kind, screen, piezometer), beta, p in sel:
        p = complex(p)
        if beta == '1e-6':
            v = mp.mpc(transform_bulk(p, mp.mpf(beta), src, piezometer))
        else:
            v = mp.mpc(transform(kind, p, mp.mpf(beta), src, screen, piezometer))
        print('%s,%s,%d,%s,%s,%s,%s,%r,%r,%s,%s' % (src[0], src[1], kind, screen[0], screen[1], piezometer, beta,
                                                   p.real, p.imag, mp.nstr(v.real, 17), mp.nstr(v.imag, 17)))
        sys.stdout.flush()
