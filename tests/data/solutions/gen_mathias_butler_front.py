#!/usr/bin/env python3
"""Reference values of the Mathias-Butler (2006) three-parameter model on its steep
front and far tail, and of its transform at complex p, for
tests/data/solutions/mathias_butler_front.csv; mpmath at 30 digits.

The model is that of gen_moench1997.py's last two cases: b = 10, T = 1, S = 1e-3,
Sy = 0.1, beta = 0.1, r(w) = r(c) = 0.1, no skin, a(c), a(k) in {2, 5}, a piezometer
at r = 5 half way up the aquifer. Where wellbore storage counts the well-face sum must
be summed to the end: its weights 2 c^2 / (eps^2 (eps^2 + c^2 + c)) fall off as 1/eps^2
until eps ~ |c| (hundreds at the front). It is summed over the first 400 roots and the
rest integrated (the roots' density (1 + c/(eps^2 + c^2))/pi); the observation sum dies
out within a few dozen roots. The roots of eps tan(eps) = c are bracketed for real c and
followed from |c| along c = |c| e^(i theta) for complex c. The time values invert the
transform at real p by mpmath's Stehfest, degree 30.

Rows: kind (0 time, 1 transform), a(c), a(k), then for kind 0: t, 0, 4 pi T s / Q, 0;
for kind 1: Re p, Im p, Re F, Im F (F of p in the time of Sy, sigma t_D, W_D times sigma).
"""
import sys

import mpmath as mp

from gen_moench1997 import three_parameter_c

mp.mp.dps = 30
B, T, S, SY, BETA, RW, RC, R = map(mp.mpf, (10, 1, '1e-3', '0.1', '0.1', '0.1', '0.1', 5))
RD = R / RW
BW = BETA * B**2 / R**2 * (RW / B)**2
SIGMA = S / SY
WD = RC**2 / (2 * RW**2 * S) * SIGMA
N_EXACT = 400


def cfun(p, ac, ak):
    return three_parameter_c(p, B * ac, B * ak, BW)


def roots(c, n_roots):
    f = lambda e, cc: e * mp.sin(e) - cc * mp.cos(e)
    m, th = abs(c), mp.arg(c)
    out = []
    for n in range(1, n_roots + 1):
        lo = (n - 1) * mp.pi
        e = mp.findroot(lambda x: f(x, m), (lo + mp.mpf('1e-25'), lo + mp.pi / 2 - mp.mpf('1e-25')),
                        solver='anderson')
        if th != 0:
            steps = 16 if n < 50 else 4
            for k in range(1, steps + 1):
                cc = m * mp.expj(th * k / steps)
                e = mp.findroot(lambda x: f(x, cc), e)
        out.append(e)
    for a, b in zip(out, out[1:]):
        assert 2.5 < abs(b - a) < 3.8, (a, b)
    return out


def transform(p, ac, ak):
    p = mp.mpc(p) if isinstance(p, complex) else mp.mpf(p)
    c = cfun(p, ac, ak)
    if mp.im(c) == 0:
        c = mp.re(c)
    well = obs = mp.mpf(0)
    f = lambda psi: mp.besselk(0, psi) / (psi * mp.besselk(1, psi))
    for n, e in enumerate(roots(c, N_EXACT), 1):
        psi = mp.sqrt(SIGMA * p + BW * e**2)
        half = (e + mp.sin(2 * e) / 2) / 2
        well += mp.sin(e)**2 / (e * half) * f(psi)
        if n < 150:
            obs += mp.sin(e) * mp.cos(e / 2) * mp.besselk(0, RD * psi) / (half * psi * mp.besselk(1, psi))
    g = lambda x: ((1 + c / (x**2 + c**2)) / mp.pi * 2 * c**2 / (x**2 * (x**2 + c**2 + c))
                   * f(mp.sqrt(SIGMA * p + BW * x**2)))
    E = e + mp.pi / 2
    well += mp.quad(g, [E, 4 * E, 40 * E, mp.inf])
    return 2 * obs / (p * (1 + p * WD * well))


def drawdown(t, ac, ak):
    tau = mp.mpf(t) * T / (RW**2 * S) * SIGMA
    return mp.invertlaplace(lambda p: transform(p, ac, ak), tau, method='stehfest', degree=30)


TIMES = [(2, 5, [0.0045, 0.006, 0.02, 3000.0, 3e5]), (5, 2, [0.0045, 0.01, 3e5])]
POINTS = [(2, 5, [0.72, 0.72 + 3.534j, 0.72 + 7.069j, 2e-5 + 3e-4j]), (5, 2, [0.72 + 3.534j, 2e-5 + 3e-4j])]

if __name__ == '__main__':
    # One job per argument pair (i, j): case i's j-th time (kind 0) or point (kind 1).
    jobs = [(0, i, j) for i, c in enumerate(TIMES) for j in range(len(c[2]))]
    jobs += [(1, i, j) for i, c in enumerate(POINTS) for j in range(len(c[2]))]
    sel = jobs[int(sys.argv[1]):int(sys.argv[2])] if len(sys.argv) > 2 else jobs
    if len(sys.argv) <= 2:
        print('# kind,ac,ak,t_or_re_p,im_p,value_re,value_im  (gen_mathias_butler_front.py)')
    for kind, i, j in sel:
        if kind == 0:
            ac, ak, ts = TIMES[i]
            v = drawdown(ts[j], ac, ak)
            print('0,%r,%r,%r,0,%s,0' % (float(ac), float(ak), ts[j], mp.nstr(v, 15)))
        else:
            ac, ak, ps = POINTS[i]
            v = mp.mpc(transform(ps[j], ac, ak))
            print('1,%r,%r,%r,%r,%s,%s' % (float(ac), float(ak), ps[j].real, complex(ps[j]).imag,
                                           mp.nstr(v.real, 17), mp.nstr(v.imag, 17)))
        sys.stdout.flush()
