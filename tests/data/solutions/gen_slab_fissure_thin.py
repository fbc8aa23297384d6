#!/usr/bin/env python3
"""Reference drawdowns and recovery of the Gringarten-Ramey (1974) vertical slab fissure
when its length a is 1e-10 beside a height h of 2 (T = 1, S = 1e-4, Ky/Kx = 1, Q = 1,
the well at the origin).

A uniform-flux rectangle a by h of Theis sources; as a -> 0 a segment of length h
across y, whose drawdown is (Q / (4 pi T h)) times the integral over eta in
[-h/2, h/2] of E1(((x)^2 + (y - eta)^2) S / (4 T t)) (the rectangle's a differs from
it by (a / r)^2, 1e-22 here). mpmath.quad at 30 digits, split where the integrand
peaks; recovery after pumping stops at t_p is s(t) - s(t - t_p).
Writes slab_fissure_thin.csv.
"""
import mpmath as mp

mp.mp.dps = 30
T, S, H, Q = mp.mpf(1), mp.mpf('1e-4'), mp.mpf(2), mp.mpf(1)
T_STOP = 1000


def drawdown(x, y, t):
    x, y, t = mp.mpf(x), mp.mpf(y), mp.mpf(t)
    f = lambda eta: mp.e1((x * x + (y - eta) ** 2) * S / (4 * T * t))
    nodes = sorted({-H / 2, H / 2, min(max(y, -H / 2), H / 2)})
    return Q / (4 * mp.pi * T * H) * mp.quad(f, nodes)


# x, y, t: pumping up to T_STOP, then recovery (early and the tail).
CASES = [(10, 0, 1e-3), (10, 0, 1), (10, 0, 1000), (10, 0, 1001), (10, 0, 1100), (10, 0, 1e4), (10, 0, 1e6),
         (0.5, 0.5, 1e-4), (0.5, 0.5, 10), (0.5, 0.5, 1000.01), (0.5, 0.5, 1e5), (3, 4, 1e3 + 1e-2)]

if __name__ == '__main__':
    with open('slab_fissure_thin.csv', 'w') as out:
        out.write('# x, y, t, s; T=1 S=1e-4 Ky/Kx=1 a=1e-10 h=2 Q=1 stopped at t=%d '
                  '(gen_slab_fissure_thin.py, mpmath %s)\n' % (T_STOP, mp.__version__))
        for x, y, t in CASES:
            s = drawdown(x, y, t)
            if t > T_STOP:
                s -= drawdown(x, y, t - T_STOP)
            out.write('%g,%g,%.10g,%s\n' % (x, y, t, mp.nstr(s, 15)))
