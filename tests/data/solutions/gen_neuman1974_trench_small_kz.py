#!/usr/bin/env python3
"""Reference transforms of the Neuman (1974) uniform-flux trench at a point on its line
where Kz/Kr is small and the series runs to hundreds of terms, for
tests/solutions/sol_neuman1974_test.cpp (neuman_trench_small_kz.csv): T = 1, b = 50, a
trench of length 1 centred on the well and the point 10 from it (9.5 to 10.5 from the
trench's points), both wells fully screened. The transform in the Laplace variable p of
time, (2/(p L)) sum_{n=1..N} w_n mean K0(q_n max(|s|, r_w)) over the trench, with N the
series' own count max(25, trunc(20 (2^(-log10(Kz/Kr) - 2) + 0.5))), the roots of
eps tan eps = p Sy b^2 / (T Kz/Kr) bracketed in ((n-1) pi, (n-1/2) pi),
w_n = src(eps_n) obs(eps_n) / ((eps_n + sin(2 eps_n)/2)/2) (full screens: src = sin eps,
obs = sin(eps) / eps, L = 1), q_n = sqrt(p S/T + (Kz/Kr) eps_n^2 / b^2) and the integral
of K0 from 0 to x in closed form, (pi x / 2) (K0(x) L_-1(x) + K1(x) L_0(x)) with the
modified Struve functions L, summed term by term at 20 digits (30 with --screens; q_n s
stays below 1.1: the difference of the integrals keeps 18).

With --screens (neuman_trench_screens.csv) the wells of the range sweep's screened data
set instead: the pumping well (r_w = 0.1) screened from 10 to 20 of the 50, the
observation well from 20 to 30 (obs = the mean of cos(eps z) over its screen, z from the
base, L = 0.2) or a piezometer 25 deep (obs = cos(eps 25/50)); and points off the trench
(x = 10) and on it (x = 0.2: the trench from -0.3 to 0.7 of the point, r_w about it).
Run: python3 gen_neuman1974_trench_small_kz.py [--screens] [ROW...] > neuman_trench_small_kz.csv"""
import sys
import mpmath as mp
mp.mp.dps = 20
T, b, rw = mp.mpf(1), mp.mpf(50), mp.mpf('0.1')


def IntegralK0(x):
    return mp.pi * x / 2 * (mp.besselk(0, x) * mp.struvel(-1, x) + mp.besselk(1, x) * mp.struvel(0, x))


def terms(aniso):
    return max(25, max(4, int(20 * (2 ** (-mp.log10(aniso) - 2) + mp.mpf(0.5)))))


def FromZero(q, d):
    """The integral of K0(q max(s, r_w)) over 0 < s < d."""
    if d <= rw:
        return d * mp.besselk(0, q * rw)
    return rw * mp.besselk(0, q * rw) + (IntegralK0(q * d) - IntegralK0(q * rw)) / q


def LineMean(q, a, e):
    """The mean of K0(q max(|s|, r_w)) over a < s < e."""
    if a >= rw:
        v = (IntegralK0(q * e) - IntegralK0(q * a)) / q
    elif a >= 0:
        v = FromZero(q, e) - FromZero(q, a)
    else:
        v = FromZero(q, -a) + FromZero(q, e)
    return v / (e - a)


def F(aniso, S, Sy, p, x=mp.mpf(10), obs='full', src_partial=False):
    a, e = x - mp.mpf('0.5'), x + mp.mpf('0.5')
    c = p * Sy * b**2 / (T * aniso)
    f = lambda x: x * mp.sin(x) - c * mp.cos(x)
    L = mp.mpf('0.2') if src_partial else 1
    s = 0
    for n in range(1, terms(aniso) + 1):
        lo = (n - 1) * mp.pi
        hi = lo + mp.pi / 2
        tiny = mp.mpf(10)**(-mp.mp.dps)
        eps = mp.findroot(f, (lo + tiny, hi - tiny), solver='illinois', verify=False)
        assert lo < eps < hi and abs(f(eps)) < mp.mpf(10)**(-16) * (eps + c)
        src = mp.sin(eps * mp.mpf('0.8')) - mp.sin(eps * mp.mpf('0.6')) if src_partial else mp.sin(eps)
        if obs == 'full':
            ob = mp.sin(eps) / eps
        elif obs == 'screen':
            ob = (mp.sin(eps * mp.mpf('0.6')) - mp.sin(eps * mp.mpf('0.4'))) / (eps * mp.mpf('0.2'))
        else:
            ob = mp.cos(eps * mp.mpf('0.5'))
        w = src * ob / ((eps + mp.sin(2 * eps) / 2) / 2)
        q = mp.sqrt(p * S / T + aniso / b**2 * eps**2)
        s += w * LineMean(q, a, e)
    return 2 * s / (p * L)


if __name__ == '__main__':
    args = sys.argv[1:]
    screens = '--screens' in args
    args = [s for s in args if s != '--screens']
    if screens:
        mp.mp.dps = 30
        ROWS = [(aniso, S, Sy, p, x, obs)
                for aniso, S, Sy in (('1e-6', '1e-4', '0.1'), ('3e-8', '1e-20', '1e-10'))
                for p in ('1e-4', '1', '100')
                for x, obs in (('10', 'screen'), ('10', 'piezometer'), ('0.2', 'screen'), ('0.2', 'full'))]
        # realistic storage on the trench's line, where the tail's sums go on through Stehfest's
        ROWS += [('3e-8', '1e-4', '0.1', p, '0.2', 'screen') for p in ('1e-4', '0.01', '1')]
    else:
        ROWS = [(aniso, S, Sy, p, '10', 'full')
                for aniso, S, Sy in (('1e-6', '1e-4', '0.1'), ('1e-6', '1e-8', '1e-6'), ('3e-8', '1e-4', '0.1'),
                                     ('3e-8', '1e-20', '1e-10'))
                for p in ('1e-4', '0.01', '1', '100')]
    chosen = [int(i) for i in args] or range(len(ROWS))
    if not args:
        if screens:
            print("# Kz/Kr, S, Sy, p, x, observation (0 full, 1 screen, 2 piezometer; source screened where not full),"
                  " transform (gen_neuman1974_trench_small_kz.py --screens, mpmath 30 digits)")
        else:
            print("# Kz/Kr, S, Sy, p, transform (gen_neuman1974_trench_small_kz.py, mpmath 20 digits)")
    for i in chosen:
        aniso, S, Sy, p, x, obs = ROWS[i]
        v = F(mp.mpf(aniso), mp.mpf(S), mp.mpf(Sy), mp.mpf(p), mp.mpf(x), obs, obs != 'full')
        if screens:
            kind = {'full': 0, 'screen': 1, 'piezometer': 2}[obs]
            print(f"{aniso},{S},{Sy},{p},{x},{kind},{mp.nstr(v, 17)}", flush=True)
        else:
            print(f"{aniso},{S},{Sy},{p},{mp.nstr(v, 17)}", flush=True)
