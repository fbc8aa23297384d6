#!/usr/bin/env python3
"""Reference values of the Mathias-Butler (2006) three-parameter model's transform at
complex p between screened wells, for tests/data/solutions/mathias_butler_screened_tail.csv;
mpmath at 30 digits.

b = 10, T = 1, S = 1e-3, Sy = 0.1, r(w) = 0.1, no casing (no wellbore storage), no skin,
a(c) = 2, a(k) = 5; the pumping well screened from 2 to 4 m below the water table, seen at
r = 1 by a well screened from 4 to 6 m (storing nothing) or by a piezometer at 5 m (kind 2,
not in the table: the piezometer's cosine makes a wave too near the weights' trend for the
tail's sum, and the series there sums its terms as before). The
weights of the modes carry the screens' sines, which oscillate from root to root; the
observation sum is summed root by root until K0(r_D psi) has fallen below e^-60 of the
first term's (psi^2 = sigma p + beta_w eps^2), so no tail is estimated.

Rows: kind (1 screen, 2 piezometer), beta, Re p, Im p, Re F, Im F (F of p in the time of
Sy, sigma t_D).
"""
import sys

import mpmath as mp

from gen_mathias_butler_front import roots
from gen_moench1997 import three_parameter_c

mp.mp.dps = 30
B, S, SY, RW, R, AC, AK = map(mp.mpf, (10, '1e-3', '0.1', '0.1', 1, 2, 5))
SIGMA = S / SY
RD = R / RW
# Heights above the aquifer's base as fractions of b.
SRC_TOP, SRC_BOTTOM = mp.mpf('0.8'), mp.mpf('0.6')
OBS_TOP, OBS_BOTTOM = mp.mpf('0.6'), mp.mpf('0.4')
PIEZOMETER = mp.mpf('0.5')
N_HOMOTOPY = 40


def all_roots(c):
    """The roots of eps tan(eps) = c in order until the caller stops: the first by
    following c from |c|, the rest by Newton from the one before plus pi."""
    f = lambda e: e * mp.sin(e) - c * mp.cos(e)
    out = roots(c, N_HOMOTOPY)
    yield from out
    e = out[-1]
    while True:
        nxt = mp.findroot(f, e + mp.pi)
        assert 2.5 < abs(nxt - e) < 3.8, (e, nxt)
        e = nxt
        yield e


def transform(kind, p, beta, src=(SRC_TOP, SRC_BOTTOM), obs_screen=(OBS_TOP, OBS_BOTTOM), piezometer=PIEZOMETER):
    """The transform seen by a screen (kind 1) or a piezometer (kind 2); a screen from 0 to 1
    is a fully penetrating well."""
    p = mp.mpc(p)
    bw = beta * (RW / R)**2
    c = three_parameter_c(p, B * AC, B * AK, bw)
    src_top, src_bottom = map(mp.mpf, src)
    obs_top, obs_bottom = map(mp.mpf, obs_screen)
    L = src_top - src_bottom
    obs = mp.mpf(0)
    first = None
    for e in all_roots(c):
        psi = mp.sqrt(SIGMA * p + bw * e**2)
        half = (e + mp.sin(2 * e) / 2) / 2
        a = mp.sin(e * src_top) - mp.sin(e * src_bottom)
        if kind == 1:
            o = (mp.sin(e * obs_top) - mp.sin(e * obs_bottom)) / (e * (obs_top - obs_bottom))
        else:
            o = mp.cos(e * mp.mpf(piezometer))
        obs += a * o / half * mp.besselk(0, RD * psi) / (psi * mp.besselk(1, psi))
        if first is None:
            first = mp.re(RD * psi)
        if mp.re(RD * psi) > first + 60:
            break
    return 2 * obs / (L * p)


# kind, beta, p: beta on both sides of 1e-3 (50 terms), on de Hoog's contours of the front
# and the tail and near the origin (not at beta = 1e-2, where c is small and the roots'
# homotopy's spacing check does not hold for the first).
POINTS = [(kind, beta, p) for kind in (1,) for beta in ('1e-2', '1e-3', '1e-4')
          for p in (0.72 + 3.534j, 7.2e-3 + 0.3534j, 2e-5 + 3e-4j) if not (beta == '1e-2' and p.real < 1e-3)]

if __name__ == '__main__':
    sel = POINTS[int(sys.argv[1]):int(sys.argv[2])] if len(sys.argv) > 2 else POINTS
    if len(sys.argv) <= 2:
        print('# kind,beta,re_p,im_p,value_re,value_im  (gen_mathias_butler_screened_tail.py)')
    for kind, beta, p in sel:
        v = mp.mpc(transform(kind, p, mp.mpf(beta)))
        print('%d,%s,%r,%r,%s,%s' % (kind, beta, p.real, p.imag, mp.nstr(v.real, 17), mp.nstr(v.imag, 17)))
        sys.stdout.flush()
