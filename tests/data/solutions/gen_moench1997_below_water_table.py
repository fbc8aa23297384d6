#!/usr/bin/env python3
"""Reference values of the Moench (1997) transform without drainage (alpha -> infinity,
c = p / (sigma beta_w), psi^2 = p + beta_w eps^2 in the time of S) at a piezometer just
below the water table seen from a fully penetrating well, for
tests/data/solutions/moench1997_below_water_table.csv.

b = 10, r = 1, r(w) = 0.1 (r_D = 10), T = 1, S = 1e-3, Sy = 0.1, no storage; the piezometer
rho b below the water table (rho = 1e-3, 1e-2, 1e-1: 1 cm, 10 cm and 1 m, and 1e-9, where
the terms hardly turn before K0 falls but their sum, steep in z there, is not yet the water
table's), beta 1e-4 and 1e-6, p on the real axis and one on the contour of an inversion;
then r = 0.1001 (r_D = 1.001, where K0(r_D psi) / K1(psi) falls only as e^(-(r_D - 1) psi))
10 cm and 1e-8 m below the water table at beta 1e-2, and p = 2e-7 + 6.3e-6i at r_D = 10,
1 cm below it (c = 20 + 630i: the wave's pole at -ic near the tail's path). The transform is
2/p sum_j sin(eps_j) cos(eps_j z) / ((eps_j + sin(2 eps_j)/2) / 2) K0(r_D psi_j) / (psi_j K1(psi_j))
over the roots of eps tan eps = c, every root summed until K0(r_D psi) / K1(psi), falling
as e^(-(r_D - 1) psi), has fallen below e^-60 of the first term's (up to some 10^6 roots). The first N_MP roots and terms in mpmath
at 30 digits (each root refined from numpy's by mpmath's findroot), the rest in numpy's
complex doubles, whose rounding over the bulk stays far below 1e-12 of the sum; the roots'
residuals and spacing are checked.

Rows: r_D, rho, beta, Re p, Im p, Re F, Im F.
"""
import os
import sys

import mpmath as mp
import numpy as np
from scipy.special import kve

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_neuman1974_below_water_table_screens import np_roots  # noqa: E402

mp.mp.dps = 30
SIGMA = mp.mpf('1e-3') / mp.mpf('0.1')
N_MP = 200
CHUNK = 20000
RHOS = ('1e-9', '1e-3', '1e-2', '1e-1')
BETAS = ('1e-4', '1e-6')
PS = (1e-4, 1e-2, 1.0, 7.2e-3 + 0.3534j)
CASES = [('10', rho, beta, p) for rho in RHOS for beta in BETAS for p in PS] + [
    ('1.001', '1e-2', '1e-2', 1e-2), ('1.001', '1e-2', '1e-2', 7.2e-3 + 0.3534j),
    ('1.001', '1e-9', '1e-2', 1e-2), ('1.001', '1e-9', '1e-2', 1e-3 + 0.3j),
    ('10', '1e-3', '1e-4', 2e-7 + 6.3e-6j)]


def transform(rd, rho, beta, p):
    RD, rho, beta = mp.mpf(rd), mp.mpf(rho), mp.mpf(beta)
    bw = beta / RD**2
    pm = mp.mpc(p)
    c = pm / (SIGMA * bw)
    z = 1 - rho
    x0 = np_roots(complex(c), 1, N_MP)
    assert np.diff(x0.real).min() > 2.5 and np.diff(x0.real).max() < 3.8
    total = mp.mpc(0)
    for x in x0:
        e = mp.findroot(lambda e: e * mp.sin(e) - c * mp.cos(e), mp.mpc(x))
        psi = mp.sqrt(pm + bw * e**2)
        half = (e + mp.sin(2 * e) / 2) / 2
        total += mp.sin(e) * mp.cos(e * z) / half * mp.besselk(0, RD * psi) / (psi * mp.besselk(1, psi))
    first = float(mp.re((RD - 1) * mp.sqrt(pm + bw * mp.mpc(x0[0])**2)))
    cn, pn, bwn, rd, zz = complex(c), complex(p), float(bw), float(RD), float(z)
    bulk = 0j
    n0, prev = N_MP + 1, x0[-1]
    while True:
        x = np_roots(cn, n0, CHUNK)
        gaps = np.diff(np.concatenate(([prev], x)).real)
        assert gaps.min() > 2.5 and gaps.max() < 3.8, (gaps.min(), gaps.max())
        psi = np.sqrt(pn + bwn * x * x)
        h = kve(0, rd * psi) * np.exp(psi - rd * psi) / (psi * kve(1, psi))
        terms = np.sin(x) * np.cos(x * zz) / ((x + np.sin(2 * x) / 2) / 2) * h
        beyond = np.nonzero(((rd - 1) * psi).real > first + 60)[0]
        if beyond.size:
            bulk += terms[:beyond[0] + 1].sum()
            break
        bulk += terms.sum()
        prev, n0 = x[-1], n0 + CHUNK
    return 2 * (total + mp.mpc(bulk)) / pm


def print_rows(cases, generator):
    """The table's rows for cases (r_D, rho, beta, p), under its header naming the generator."""
    print('# r_D,rho,beta,re_p,im_p,value_re,value_im  (%s)' % generator)
    for rd, rho, beta, p in cases:
        v = transform(rd, rho, beta, complex(p))
        print('%s,%s,%s,%r,%r,%s,%s' % (rd, rho, beta, complex(p).real, complex(p).imag, mp.nstr(v.real, 17),
                                        mp.nstr(v.imag, 17)), flush=True)


if __name__ == '__main__':
    print_rows(CASES, 'gen_moench1997_below_water_table.py')
