#!/usr/bin/env python3
"""Reference values of the Moench (1997) and Mathias-Butler (2006) models for
tests/data/solutions/moench1997.csv, at 20 digits with mpmath: the roots of
eps tan(eps) = c by bracketed root finding, the series summed until its terms no
longer count, the unsaturated function of the three-parameter model from mpmath's
K_nu of real order, and the inversion by mpmath's Stehfest at that precision.

Geometry: b = 10, a fully penetrating pumping well at the origin, the response at
its face (r = 0) or at a piezometer at distance r, half way up the aquifer.
Columns: model (0 Moench, 1 Mathias-Butler 2-parameter, 2 3-parameter), T, S, Sy,
beta at r (r_ref = r; at the well face Kz/Kr = beta), Sw, r(w), r(c), alpha or
a(c), a(k), b(u), r, t, 4 pi T s / Q.
"""
import mpmath as mp

mp.mp.dps = 20
B = mp.mpf(10)


def root(n, c):
    lo = (n - 1) * mp.pi
    hi = lo + mp.pi / 2
    f = lambda e: e * mp.sin(e) - c * mp.cos(e)
    return mp.findroot(f, (lo + mp.mpf('1e-30'), hi - mp.mpf('1e-30')), solver='anderson')


def three_parameter_c(p, ac, akk, bw):
    """c of the three-parameter model, ac = b a(c), akk = b a(k), bw = beta_w."""
    # The head above the water table is e^(a_k y/2) Z_nu(w e^(-D y/2)), nu = a_k/|D|:
    # K_nu where a(k) > a(c) (it dies out upward), I_nu where a(c) > a(k) (bounded,
    # where K_nu would grow like e^(a_k y)); c = -u'(0)/u(0).
    D = ac - akk
    rt = mp.sqrt(ac * p / bw)
    w = 2 * rt / abs(D)
    nu = akk / abs(D)
    if D > 0:
        return rt * mp.besseli(nu + 1, w) / mp.besseli(nu, w)
    return rt * mp.besselk(nu - 1, w) / mp.besselk(nu, w)


def model(kind, T, S, Sy, beta, Sw, rw, rc, a1, ak, bu, r):
    T, S, Sy, beta, Sw, rw, rc, a1, ak, bu, r = map(mp.mpf, (T, S, Sy, beta, Sw, rw, rc, a1, ak, bu, r))
    rwp = rw * mp.exp(-Sw) if Sw < 0 else rw
    dist = max(r, rwp)
    rD = dist / rwp
    kz = beta * B**2 / dist**2
    bw = kz * (rwp / B)**2
    WD = rc**2 / (2 * rwp**2 * S)
    sigma = S / Sy
    zD = mp.mpf('0.5')

    if kind == 0:
        aD = a1 * Sy * B**2 / (T * kz)
        cfun = lambda p: p / (p / aD + sigma * bw)
        pf = 1
    else:
        WD *= sigma
        pf = sigma
        ac = B * a1

        def cfun(p):
            if kind == 1:
                s = mp.sqrt(1 + 4 * p / (ac * bw))
                q = mp.exp(-ac * (bu / B) * s) * (1 - s) / (1 + s)
                return ac * (s * (1 + q) / (1 - q) - 1) / 2
            return three_parameter_c(p, ac, B * ak, bw)

    def F(p):
        c = cfun(p)
        sw = mp.mpf(0)
        obs = mp.mpf(0)
        for n in range(1, 2000):
            e = root(n, c)
            a = mp.sin(e)
            psi = mp.sqrt(pf * p + bw * e**2)
            D = psi * mp.besselk(1, psi) * (e + mp.sin(2 * e) / 2) / 2
            tw = a * a * mp.besselk(0, psi) / (e * D)
            sw += tw
            to = a * mp.cos(e * zD) * mp.besselk(0, rD * psi) / D if rD > 1 else 0
            obs += to
            if n > 5 and abs(tw) < mp.mpf('1e-15') * abs(sw) and abs(to) <= mp.mpf('1e-15') * abs(obs):
                break
        if Sw > 0:
            sw += Sw
        X = obs if rD > 1 else sw
        return 2 * X / (p * (1 + p * WD * sw))

    def sD(t):
        tD = mp.mpf(t) * T / (rwp**2 * S)
        if kind != 0:
            tD *= sigma
        return mp.invertlaplace(F, tD, method='stehfest', degree=20)

    return sD


CASES = [
    # model, T, S, Sy, beta, Sw, rw, rc, alpha|a(c), a(k), b(u), r, times
    (0, 1.0, 1e-3, 0.1, 0.1, 0.0, 0.1, 0.1, 1e30, 0, 0, 0.0, [1e-2, 1.0, 100.0, 1e4]),
    (0, 1.0, 1e-3, 0.1, 0.1, 2.0, 0.1, 0.1, 0.01, 0, 0, 0.0, [1e-2, 1.0, 100.0, 1e4]),
    (0, 1.0, 1e-3, 0.1, 0.5, -1.0, 0.1, 0.1, 1.0, 0, 0, 5.0, [1e-2, 1.0, 100.0, 1e4]),
    (1, 1.0, 1e-3, 0.1, 0.1, 0.0, 0.1, 0.1, 2.0, 0, 1.0, 5.0, [1e-1, 10.0, 1e3, 1e5]),
    (2, 1.0, 1e-3, 0.1, 0.1, 0.0, 0.1, 0.1, 2.0, 5.0, 0, 5.0, [1e-1, 10.0, 1e3, 1e5]),
    (2, 1.0, 1e-3, 0.1, 0.1, 0.0, 0.1, 0.1, 5.0, 2.0, 0, 5.0, [1e-1, 10.0, 1e3, 1e5]),
]

if __name__ == '__main__':
    import sys
    print('# model,T,S,Sy,beta,Sw,rw,rc,alpha_or_ac,ak,bu,r,t,sD  (gen_moench1997.py)')
    for c in CASES[int(sys.argv[1]):int(sys.argv[2])] if len(sys.argv) > 2 else CASES:
        f = model(*c[:12])
        for t in c[12][int(sys.argv[3]):int(sys.argv[4])] if len(sys.argv) > 4 else c[12]:
            v = f(t)
            print(','.join(repr(float(x)) for x in c[:12]) + ',%r,%s' % (t, mp.nstr(v, 15)))
