#!/usr/bin/env python3
"""Reference drawdowns and recovery of the Butler-Tsou (2001) strips beside a stream
strip so wide (W(s) = 1e10) that it is a leaky half-plane.

Derived here afresh, not from the program's formulas: x across the strips from the
stream's edge, the well at xw in the well's zone (T3, S3) that ends in a no-flow edge
at d2; the stream zone (T, S, bed leakance L) reaches to x = -infinity (its far side
at -1e10 weighs exp(-2e10 c2)). Laplace (p) and Fourier (k, along the strips) drawdown
of a unit rate: T3 (s'' - d3^2 s) = -delta(x - xw) / p in the well's zone,
s = C exp(c2 x) in the stream, with d3^2 = p S3/T3 + k^2, c2^2 = p S/T + L/T + k^2,
head and flux continuous at x = 0 and s'(d2) = 0. With phi = cosh(d3 x) + beta
sinh(d3 x), beta = T c2/(T3 d3) (the stream side) and psi = cosh(d3 (d2 - x)):
s = phi(x<) psi(x>) / (p T3 (phi' psi - phi psi')). The drawdown is
(Q/pi) integral over k in (0, inf) of cos(k y) s (by mpmath.quad up to k = 8, where
exp(-k |x - xw|) has fallen below 1e-34), inverted by
Talbot's method (mpmath.invertlaplace) at 30 digits; recovery after pumping stops at
t_p is s(t) - s(t - t_p). Writes butler_tsou_wide_stream.csv.
"""
import mpmath as mp

mp.mp.dps = 30
T, S, L, Q = mp.mpf(2), mp.mpf('1e-3'), mp.mpf('0.01'), mp.mpf(1)
XW, D2 = mp.mpf(20), mp.mpf(100)
T_STOP = 100

# The well's zone of Butler-Tsou (a tenth of T, the stream's S) and of the dike variant.
ZONES = {0: (T / 10, S), 1: (mp.mpf('0.5'), mp.mpf('1e-4'))}


def laplace(p, k, x, T3, S3):
    d3 = mp.sqrt(p * S3 / T3 + k * k)
    c2 = mp.sqrt(p * S / T + L / T + k * k)
    beta = T * c2 / (T3 * d3)
    phi = lambda z: mp.cosh(d3 * z) + beta * mp.sinh(d3 * z)
    dphi = lambda z: d3 * (mp.sinh(d3 * z) + beta * mp.cosh(d3 * z))
    psi = lambda z: mp.cosh(d3 * (D2 - z))
    dpsi = lambda z: -d3 * mp.sinh(d3 * (D2 - z))
    wronskian = dphi(XW) * psi(XW) - phi(XW) * dpsi(XW)
    lo, hi = min(x, XW), max(x, XW)
    return phi(lo) * psi(hi) / (p * T3 * wronskian)


K_END = 8


def drawdown(zone, x, y, t):
    T3, S3 = ZONES[zone]
    # The transform falls off as exp(-k |x - xw|): beyond k = K_END it weighs below 1e-34.
    nodes = mp.linspace(0, K_END, 17)
    F = lambda p: mp.quad(lambda k: mp.cos(k * y) * laplace(p, k, x, T3, S3), nodes, method='gauss-legendre')
    return Q / mp.pi * mp.invertlaplace(F, t, method='talbot')


# zone, x, y, t: pumping up to T_STOP, then recovery.
# At t = T_STOP the drawdown is the curve's largest.
CASES = [(0, 30, 10, 1), (0, 30, 10, 30), (0, 30, 10, 100), (0, 30, 10, 101), (0, 30, 10, 110), (0, 30, 10, 160),
         (1, 30, 10, 0.3), (1, 30, 10, 100), (1, 30, 10, 100.2), (1, 30, 10, 101), (1, 30, 10, 104)]

if __name__ == '__main__':
    with open('butler_tsou_wide_stream.csv', 'w') as out:
        out.write('# zone (0 Butler-Tsou, 1 dike Tc=0.5 Sc=1e-4), x, y, t, s; T=2 S=1e-3 K(s)/b(s)=0.01 '
                  'X(s)=0 W(s)=1e10 far edge 100, well at x=20, Q=1 stopped at t=%d '
                  '(gen_butler_tsou_wide_stream.py, mpmath %s)\n' % (T_STOP, mp.__version__))
        for zone, x, y, t in CASES:
            s = drawdown(zone, x, y, t)
            if t > T_STOP:
                s -= drawdown(zone, x, y, t - T_STOP)
            out.write('%d,%g,%g,%g,%s\n' % (zone, x, y, t, mp.nstr(s, 15)))
            out.flush()
