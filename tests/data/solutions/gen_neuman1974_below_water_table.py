#!/usr/bin/env python3
"""Reference values of the Neuman (1974) transform at a piezometer just below the water table
seen from a fully penetrating well, for tests/solutions/sol_neuman1974_test.cpp
(neuman1974_below_water_table.csv).

The transform in the Laplace variable p of t_D = T t / (S r^2), beta = Kz/Kr (r/b)^2,
sigma = S / Sy = 1e-2, c = p / (sigma beta):
  2/p sum_n K0(sqrt(p + beta eps_n^2)) sin(eps_n) cos(eps_n z) / ((eps_n + sin(2 eps_n)/2)/2)
over the roots of eps tan(eps) = c, the piezometer rho b below the water table (z = 1 - rho;
rho = 1e-3, 1e-2, 7e-2, 1e-1), beta 1e-4 and 1e-6, p on the real axis and one on the contour of an
inversion. Every root summed until K0's argument has passed the first term's by 60: the
first N_MP roots and terms in mpmath at 30 digits (each root refined from numpy's by
mpmath's findroot), the rest (up to some 20000 roots) in numpy's complex doubles, whose
rounding over the bulk stays far below 1e-12 of the sum; the roots' residuals and spacing
are checked.

Rows: rho, beta, Re p, Im p, Re F, Im F.
Run: python3 gen_neuman1974_below_water_table.py > neuman1974_below_water_table.csv
"""
import mpmath as mp
import numpy as np
from scipy.special import kve

mp.mp.dps = 30
SIGMA = mp.mpf('1e-2')
N_MP = 200
CHUNK = 20000
RHOS = ('1e-3', '1e-2', '7e-2', '1e-1')
BETAS = ('1e-4', '1e-6')
PS = (1e-4, 1e-2, 1.0, 7.2e-3 + 0.3534j)
# c = 20 + 630i, its pole at eps = -ic beside the tail's path from the last root.
EXTRA = (('1e-3', '1e-4', 2e-5 + 6.3e-4j),)


def np_roots(c, n0, n):
    base = (np.arange(n0, n0 + n) - 1) * np.pi
    x = base + np.arctan(c / np.maximum(base, 1.0)) + 0j
    for _ in range(100):
        x = x - (x * np.sin(x) - c * np.cos(x)) / ((1 + c) * np.sin(x) + x * np.cos(x))
    res = np.abs(x * np.sin(x) - c * np.cos(x)) / (np.abs(x) + abs(c))
    assert res.max() < 1e-11, res.max()
    return x


def transform(rho, beta, p):
    rho, beta = mp.mpf(rho), mp.mpf(beta)
    pm = mp.mpc(p)
    c = pm / (SIGMA * beta)
    z = 1 - rho
    x0 = np_roots(complex(c), 1, N_MP)
    assert np.diff(x0.real).min() > 2.5 and np.diff(x0.real).max() < 3.8
    total = mp.mpc(0)
    for x in x0:
        e = mp.findroot(lambda e: e * mp.sin(e) - c * mp.cos(e), mp.mpc(x))
        assert abs(e - mp.mpc(x)) < 1e-6
        psi = mp.sqrt(pm + beta * e**2)
        half = (e + mp.sin(2 * e) / 2) / 2
        total += mp.sin(e) * mp.cos(e * z) / half * mp.besselk(0, psi)
    first = float(mp.re(mp.sqrt(pm + beta * mp.mpc(x0[0])**2)))
    cn, pn, bn, zz = complex(c), complex(p), float(beta), float(z)
    bulk = 0j
    n0, prev = N_MP + 1, x0[-1]
    while True:
        x = np_roots(cn, n0, CHUNK)
        gaps = np.diff(np.concatenate(([prev], x)).real)
        assert gaps.min() > 2.5 and gaps.max() < 3.8, (gaps.min(), gaps.max())
        psi = np.sqrt(pn + bn * x * x)
        terms = np.sin(x) * np.cos(x * zz) / ((x + np.sin(2 * x) / 2) / 2) * kve(0, psi) * np.exp(-psi)
        beyond = np.nonzero(psi.real > first + 60)[0]
        if beyond.size:
            bulk += terms[:beyond[0] + 1].sum()
            break
        bulk += terms.sum()
        prev, n0 = x[-1], n0 + CHUNK
    return 2 * (total + mp.mpc(bulk)) / pm


if __name__ == '__main__':
    print('# rho,beta,re_p,im_p,value_re,value_im  (gen_neuman1974_below_water_table.py, mpmath 30 digits)')
    cases = [(rho, beta, p) for rho in RHOS for beta in BETAS for p in PS] + list(EXTRA)
    for rho, beta, p in cases:
        v = transform(rho, beta, complex(p))
        print('%s,%s,%r,%r,%s,%s' % (rho, beta, complex(p).real, complex(p).imag, mp.nstr(v.real, 17),
                                     mp.nstr(v.imag, 17)))
