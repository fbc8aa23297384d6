#!/usr/bin/env python3
"""Reference values of the Moench (1997) transform at a piezometer just below the water table
seen from a fully penetrating well with wellbore storage, where beta is large enough that the
series' own count of terms is small (beta = 1e-1, 1e-2: 25 and 30 terms; 1e-3: 50), for
tests/data/solutions/moench1997_below_water_table_few_terms.csv.

Model and sums as gen_moench1997_below_water_table.py, without drainage (c = p / (sigma beta_w),
psi^2 = p + beta_w eps^2 in the time of S): b = 10, r(w) = r(c) = 0.1, T = 1, S = 1e-3,
Sy = 0.1, the piezometer 1 cm, 10 cm and 1 m below the water table (rho = 1e-3, 1e-2, 1e-1)
storing nothing, at r = 1 (r_D = 10; beta 1e-1 and 1e-2, and 1e-3 10 cm below the water
table) and r = 10 (r_D = 100; beta 1e-1), p on the real axis and on the contour of an inversion. The well's storage W_D = r(c)^2 / (2 r(w)^2 S) = 500 brings in the well-face sum
s_w = sum_j sin^2(eps_j) / (eps_j (eps_j + sin(2 eps_j)/2) / 2) K0(psi_j) / (psi_j K1(psi_j)):
F = X_obs 2 / (p (1 + p W_D s_w)), X_obs the observation sum of transform(). Both sums over
every root: the first 200 in mpmath at 30 digits (roots refined by findroot), the rest in
numpy's complex doubles, the observation sum until its kernel has fallen by e^-60, the
well-face sum until its terms (falling as 1/eps^5) are below 1e-19 of it.

Rows: r_D, rho, beta, Re p, Im p, Re F, Im F.
"""
import os
import sys

import mpmath as mp
import numpy as np
from scipy.special import kve

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_moench1997_below_water_table import N_MP, SIGMA, transform  # noqa: E402
from gen_neuman1974_below_water_table_screens import np_roots  # noqa: E402

W_D = 500
RHOS = ('1e-3', '1e-2', '1e-1')
BETAS = ('1e-1', '1e-2')
PS = (1e-2, 7.2e-3 + 0.3534j, 0.1 + 2.0j)
CASES = [('10', rho, beta, p) for rho in RHOS for beta in BETAS for p in PS] + [
    ('100', rho, '1e-1', p) for rho in RHOS for p in PS] + [('10', '1e-2', '1e-3', p) for p in PS]


def well_sum(rd, beta, p):
    bw = mp.mpf(beta) / mp.mpf(rd)**2
    pm = mp.mpc(p)
    c = pm / (SIGMA * bw)
    x0 = np_roots(complex(c), 1, N_MP)
    total = mp.mpc(0)
    for x in x0:
        e = mp.findroot(lambda e: e * mp.sin(e) - c * mp.cos(e), mp.mpc(x))
        psi = mp.sqrt(pm + bw * e**2)
        half = (e + mp.sin(2 * e) / 2) / 2
        total += mp.sin(e)**2 / (e * half) * mp.besselk(0, psi) / (psi * mp.besselk(1, psi))
    cn, pn, bwn = complex(c), complex(p), float(bw)
    bulk, n0 = 0j, N_MP + 1
    while True:
        x = np_roots(cn, n0, 20000)
        psi = np.sqrt(pn + bwn * x * x)
        terms = np.sin(x)**2 / (x * (x + np.sin(2 * x) / 2) / 2) * kve(0, psi) / (psi * kve(1, psi))
        bulk += terms.sum()
        if abs(terms[-1]) < 1e-19 * abs(complex(total)):
            break
        n0 += 20000
    return total + mp.mpc(bulk)


if __name__ == '__main__':
    print('# r_D,rho,beta,re_p,im_p,value_re,value_im  (gen_moench1997_below_water_table_few_terms.py)')
    for rd, rho, beta, p in CASES:
        pm = mp.mpc(p)
        v = transform(rd, rho, beta, complex(p)) / (1 + pm * W_D * well_sum(rd, beta, complex(p)))
        print('%s,%s,%s,%r,%r,%s,%s' % (rd, rho, beta, complex(p).real, complex(p).imag, mp.nstr(v.real, 17),
                                        mp.nstr(v.imag, 17)), flush=True)
