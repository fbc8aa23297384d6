#!/usr/bin/env python3
"""Reference values of the Mathias-Butler (2006) three-parameter model's transform at
complex p where beta is small, at the face of a fully penetrating well, for
tests/data/solutions/mathias_butler_small_beta.csv; mpmath at 30 digits.

b = 10, T = 1, S = 1e-3, Sy = 0.1, r(w) = r(c) = 0.1, no skin, a(c), a(k) in {2, 5}, the
response at the well face, beta_w = beta. Where beta_w is small psi^2 = sigma p +
beta_w eps^2 hardly moves over thousands of roots and c(p) reaches the tens of thousands.
The well-face sum is summed over the first 400 roots (gen_mathias_butler_front.roots) and
the rest integrated with the roots' density (1 + c/(eps^2 + c^2))/pi, the integral split
at decades so that its features near |c| and where beta_w eps^2 ~ |sigma p| are resolved.

Rows: a(c), a(k), beta, Re p, Im p, Re F, Im F (F of p in the time of Sy, sigma t_D,
W_D times sigma).
"""
import sys

import mpmath as mp

from gen_mathias_butler_front import roots
from gen_moench1997 import three_parameter_c

mp.mp.dps = 30
B, S, SY, RW, RC = map(mp.mpf, (10, '1e-3', '0.1', '0.1', '0.1'))
SIGMA = S / SY
WD = RC**2 / (2 * RW**2 * S) * SIGMA
N_EXACT = 400


def transform(p, ac, ak, bw):
    p = mp.mpc(p)
    c = three_parameter_c(p, B * ac, B * ak, bw)
    f = lambda psi: mp.besselk(0, psi) / (psi * mp.besselk(1, psi))
    well = mp.mpf(0)
    for e in roots(c, N_EXACT):
        psi = mp.sqrt(SIGMA * p + bw * e**2)
        half = (e + mp.sin(2 * e) / 2) / 2
        well += mp.sin(e)**2 / (e * half) * f(psi)
    g = lambda x: ((1 + c / (x**2 + c**2)) / mp.pi * 2 * c**2 / (x**2 * (x**2 + c**2 + c))
                   * f(mp.sqrt(SIGMA * p + bw * x**2)))
    E = e + mp.pi / 2
    well += mp.quad(g, [E * 10**k for k in range(9)] + [mp.inf])
    return 2 * well / (p * (1 + p * WD * well))


# a(c), a(k), beta, p: on de Hoog's contours of the front and the tail (sigma t_D from 0.1
# to 1e4) and near the origin.
POINTS = [(ac, ak, beta, p) for ac, ak in ((2, 5), (5, 2)) for beta in ('1e-10', '1e-8')
          for p in (0.72 + 3.534j, 7.2e-3 + 0.3534j, 2e-5 + 3e-4j)]

if __name__ == '__main__':
    sel = POINTS[int(sys.argv[1]):int(sys.argv[2])] if len(sys.argv) > 2 else POINTS
    if len(sys.argv) <= 2:
        print('# ac,ak,beta,re_p,im_p,value_re,value_im  (gen_mathias_butler_small_beta.py)')
    for ac, ak, beta, p in sel:
        v = mp.mpc(transform(p, ac, ak, mp.mpf(beta)))
        print('%r,%r,%s,%r,%r,%s,%s' % (float(ac), float(ak), beta, p.real, p.imag, mp.nstr(v.real, 17),
                                         mp.nstr(v.imag, 17)))
        sys.stdout.flush()
