#!/usr/bin/env python3
"""Reference values of the Mathias-Butler (2006) three-parameter model's transform at
complex p seen by a fully penetrating observation well (without storage of its own) at
r = 2 from a fully penetrating pumping well, for
tests/data/solutions/mathias_butler_observation_tail.csv; mpmath at 30 digits.

b = 10, T = 1, S = 1e-3, Sy = 0.1, r(w) = r(c) = 0.1, no skin, a(c) = 2, a(k) = 5, beta at
r from 1e-2 (30 terms) to 1e-10 (psi^2 = sigma p + beta_w eps^2 hardly moves over
thousands of roots). Both sums, at the well face and at r, weigh a root by
sin^2 eps / (eps (eps + sin eps cos eps) / 2); they are summed over the first 400 roots
(gen_mathias_butler_front.roots) and the rest integrated with the roots' density
(1 + c/(eps^2 + c^2))/pi, the integral split at decades.

Rows: beta, Re p, Im p, Re F, Im F (F of p in the time of Sy, sigma t_D, W_D times sigma).
"""
import sys

import mpmath as mp

from gen_mathias_butler_front import roots
from gen_moench1997 import three_parameter_c

mp.mp.dps = 30
B, S, SY, RW, RC, R, AC, AK = map(mp.mpf, (10, '1e-3', '0.1', '0.1', '0.1', 2, 2, 5))
SIGMA = S / SY
WD = RC**2 / (2 * RW**2 * S) * SIGMA
RD = R / RW
N_EXACT = 400


def transform(p, beta):
    p = mp.mpc(p)
    bw = beta * (RW / R)**2
    c = three_parameter_c(p, B * AC, B * AK, bw)
    f = lambda psi: mp.besselk(0, psi) / (psi * mp.besselk(1, psi))
    h = lambda psi: mp.besselk(0, RD * psi) / (psi * mp.besselk(1, psi))
    well = obs = mp.mpf(0)
    for e in roots(c, N_EXACT):
        psi = mp.sqrt(SIGMA * p + bw * e**2)
        weight = mp.sin(e)**2 / (e * (e + mp.sin(2 * e) / 2) / 2)
        well += weight * f(psi)
        obs += weight * h(psi)
    density = lambda x: (1 + c / (x**2 + c**2)) / mp.pi * 2 * c**2 / (x**2 * (x**2 + c**2 + c))
    E = e + mp.pi / 2
    cuts = [E * 10**k for k in range(9)] + [mp.inf]
    well += mp.quad(lambda x: density(x) * f(mp.sqrt(SIGMA * p + bw * x**2)), cuts)
    obs += mp.quad(lambda x: density(x) * h(mp.sqrt(SIGMA * p + bw * x**2)), cuts)
    return 2 * obs / (p * (1 + p * WD * well))


# beta, p: on de Hoog's contours of the front and the tail and near the origin.
POINTS = [(beta, p) for beta in ('1e-2', '1e-4', '1e-7', '1e-10')
          for p in (0.72 + 3.534j, 7.2e-3 + 0.3534j, 2e-5 + 3e-4j)]

if __name__ == '__main__':
    sel = POINTS[int(sys.argv[1]):int(sys.argv[2])] if len(sys.argv) > 2 else POINTS
    if len(sys.argv) <= 2:
        print('# beta,re_p,im_p,value_re,value_im  (gen_mathias_butler_observation_tail.py)')
    for beta, p in sel:
        v = mp.mpc(transform(p, mp.mpf(beta)))
        print('%s,%r,%r,%s,%s' % (beta, p.real, p.imag, mp.nstr(v.real, 17), mp.nstr(v.imag, 17)))
        sys.stdout.flush()
