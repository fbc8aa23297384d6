#!/usr/bin/env python3
"""Reference values of the Neuman (1974) transform where the water table is near a screen's
end, for tests/solutions/sol_neuman1974_test.cpp (neuman1974_below_water_table_screens.csv):
  (a) a pumping well screened from the water table down to 0.3 or 0.6 of the thickness, seen
      at a piezometer rho below the water table;
  (b) a fully penetrating pumping well seen at an observation screen from rho to rho + 0.02
      or rho + 0.1 below the water table (the drawdown's mean over the screen);
  (c) a pumping well screened from the water table to 0.3 seen deeper down, at a piezometer
      0.5 below the water table and at a screen from 0.4 to 0.6.
rho = 1e-3, 1e-2, 7e-2, 1e-1; beta 1e-4 and 1e-6; p real and one p on an inversion's contour.

The transform in the Laplace variable p of t_D = T t / (S r^2), beta = Kz/Kr (r/b)^2,
sigma = S / Sy = 1e-2, c = p / (sigma beta), z measured up from the base in units of b:
  2/(p L) sum_n K0(sqrt(p + beta eps_n^2)) S(eps_n) O(eps_n) / ((eps_n + sin(2 eps_n)/2)/2)
over the roots of eps tan(eps) = c, the source's factor S = sin(eps z_top) - sin(eps z_bottom)
over its screen's length L (sin(eps) and L = 1 fully penetrating), the observation's
O = cos(eps z) at a piezometer, (sin(eps z_top) - sin(eps z_bottom)) / (eps (z_top - z_bottom))
for a screen. Every root summed until K0's argument has passed the first term's by 60: the
first N_MP roots and terms in mpmath at 30 digits (each root refined from numpy's by mpmath's
findroot), the rest (up to some 20000 roots) in numpy's complex doubles, whose rounding over the
bulk stays far below 1e-12 of the sum; the roots' residuals and spacing are checked.
gen_neuman1974_below_water_table.py sums its own (fully penetrating source, piezometer) by this
transform.

Rows: case (1, 2, 3 for a, b, c), source's top and bottom depth (0 and 1 fully penetrating),
observation kind (1 screen, 2 piezometer), its top and bottom depth (a piezometer's depth
twice), beta, Re p, Im p, Re F, Im F; depths from the water table in units of b.
Run: python3 gen_neuman1974_below_water_table_screens.py > neuman1974_below_water_table_screens.csv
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


def np_roots(c, n0, n):
    base = (np.arange(n0, n0 + n) - 1) * np.pi
    x = base + np.arctan(c / np.maximum(base, 1.0)) + 0j
    for _ in range(100):
        x = x - (x * np.sin(x) - c * np.cos(x)) / ((1 + c) * np.sin(x) + x * np.cos(x))
    res = np.abs(x * np.sin(x) - c * np.cos(x)) / (np.abs(x) + abs(c))
    # the residual as a change of the root, within the rounding of a root in the millions
    assert (res / (1e-11 + 1e-16 * np.abs(x))).max() < 1, res.max()
    return x


def factors(lib, e, zs, kind, zo):
    """S(eps) O(eps) for the source's screen from zs[0] to zs[1] and the observation's kind at zo
    (a piezometer's zo[0], a screen from zo[0] to zo[1]), z measured up from the base."""
    S = lib.sin(e * zs[0]) - lib.sin(e * zs[1])
    if kind == 2:
        return S * lib.cos(e * zo[0])
    return S * ((lib.sin(e * zo[0]) - lib.sin(e * zo[1])) / (e * (zo[0] - zo[1])))


def transform(src, obs, beta, p, rd=None):
    """The transform for the source's (top, bottom) depths and the observation (kind, top,
    bottom), depths as fractions of b from the water table (strings or mpf); with rd, the
    Moench (1997) family's without drainage and storage at r_D = rd, its kernel
    K0(r_D psi) / (psi K1(psi)) (falling as e^(-(r_D - 1) psi)) and beta / r_D^2 in the
    well's radius."""
    kind = obs[0]
    zs = [1 - mp.mpf(d) for d in src]
    zo = [1 - mp.mpf(d) for d in obs[1:]]
    beta = mp.mpf(beta) if rd is None else mp.mpf(beta) / mp.mpf(rd)**2
    pm = mp.mpc(p)
    c = pm / (SIGMA * beta)
    if rd is None:
        kernel = lambda psi: mp.besselk(0, psi)
        fall = lambda psi: psi
        np_terms = lambda w, psi: w * kve(0, psi) * np.exp(-psi)
        np_fall = lambda psi: psi
    else:
        RD, rdn = mp.mpf(rd), float(rd)
        kernel = lambda psi: mp.besselk(0, RD * psi) / (psi * mp.besselk(1, psi))
        fall = lambda psi: (RD - 1) * psi
        np_terms = lambda w, psi: w * (kve(0, rdn * psi) * np.exp(psi - rdn * psi) / (psi * kve(1, psi)))
        np_fall = lambda psi: (rdn - 1) * psi
    x0 = np_roots(complex(c), 1, N_MP)
    assert np.diff(x0.real).min() > 2.5 and np.diff(x0.real).max() < 3.8
    total = mp.mpc(0)
    for x in x0:
        e = mp.findroot(lambda e: e * mp.sin(e) - c * mp.cos(e), mp.mpc(x))
        assert abs(e - mp.mpc(x)) < 1e-6
        psi = mp.sqrt(pm + beta * e**2)
        half = (e + mp.sin(2 * e) / 2) / 2
        total += factors(mp, e, zs, kind, zo) / half * kernel(psi)
    first = float(mp.re(fall(mp.sqrt(pm + beta * mp.mpc(x0[0])**2))))
    cn, pn, bn = complex(c), complex(p), float(beta)
    zsn, zon = [float(z) for z in zs], [float(z) for z in zo]
    bulk = 0j
    n0, prev = N_MP + 1, x0[-1]
    while True:
        x = np_roots(cn, n0, CHUNK)
        gaps = np.diff(np.concatenate(([prev], x)).real)
        assert gaps.min() > 2.5 and gaps.max() < 3.8, (gaps.min(), gaps.max())
        psi = np.sqrt(pn + bn * x * x)
        terms = np_terms(factors(np, x, zsn, kind, zon) / ((x + np.sin(2 * x) / 2) / 2), psi)
        beyond = np.nonzero(np_fall(psi).real > first + 60)[0]
        if beyond.size:
            bulk += terms[:beyond[0] + 1].sum()
            break
        bulk += terms.sum()
        prev, n0 = x[-1], n0 + CHUNK
    return 2 * (total + mp.mpc(bulk)) / (pm * (zs[0] - zs[1]))


def geometries():
    for rho in RHOS:
        for length in ('0.3', '0.6'):
            yield 1, ('0', length), (2, rho, rho)
    for rho in RHOS:
        for length in ('0.02', '0.1'):
            yield 2, ('0', '1'), (1, rho, mp.nstr(mp.mpf(rho) + mp.mpf(length), 15))
    yield 3, ('0', '0.3'), (2, '0.5', '0.5')
    yield 3, ('0', '0.3'), (1, '0.4', '0.6')


if __name__ == '__main__':
    print('# case,src_top,src_bottom,obs_kind,obs_top,obs_bottom,beta,re_p,im_p,value_re,value_im'
          '  (gen_neuman1974_below_water_table_screens.py, mpmath 30 digits)')
    for case, src, obs in geometries():
        for beta in BETAS:
            for p in PS:
                v = transform(src, obs, beta, complex(p))
                print('%d,%s,%s,%d,%s,%s,%s,%r,%r,%s,%s' % (case, src[0], src[1], obs[0], obs[1], obs[2], beta,
                                                            complex(p).real, complex(p).imag,
                                                            mp.nstr(v.real, 17), mp.nstr(v.imag, 17)),
                      flush=True)
