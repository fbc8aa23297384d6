#!/usr/bin/env python3
"""Reference recovery tails of the Butler-Tsou (2001) strips and of the dike variant,
for a narrow stream strip and for one so wide (W(s) = 1e10) that it is a leaky
half-plane.

Derived here afresh, not from the program's formulas: x across the strips from the
stream's edge; the outer zone (T1, S1) from its no-flow edge at -d1 to the stream at
-W, the stream (T, S, bed leakance L) from -W to 0, the well's zone (T3, S3) from 0 to
its no-flow edge at d2, with the well at xw. Laplace (p) and Fourier (k, along the
strips) drawdown of a unit rate: T3 (s'' - d3^2 s) = -delta(x - xw) / p with
d3^2 = p S3/T3 + k^2, b1^2 = p S1/T1 + k^2 and c2^2 = p S/T + L/T + k^2 in the other
two, head and flux (T s') continuous where the zones meet. phi solves the homogeneous
equation from the outer edge (phi = cosh(b1 (x + d1)) there, carried across the stream
by its head and flux), psi = cosh(d3 (d2 - x)) from the far edge; then
s = phi(x<) psi(x>) / (p T3 (phi' psi - phi psi')(xw)). The drawdown is
(Q/pi) integral over k in (0, inf) of cos(k y) s, by Gauss-Legendre (24 nodes an
interval) on a mesh graded towards k = 0 (where the integrand turns on the scale of
sqrt(|p| S3/T3)) up to k = 4, beyond which exp(-k |x - xw|) weighs below 1e-69
(|x - xw| = 40 at every point), inverted by Talbot's method (mpmath.invertlaplace) at
25 digits. Recovery after pumping stops at t_p is s(t) - s(t - t_p). The same code
gives the values of butler_tsou_wide_stream.csv and butler_tsou_strips.csv (derived
otherwise) to their 15 digits. Writes butler_tsou_recovery_tail.csv (with no argument;
cases given as arguments are printed instead).
"""
import sys
from multiprocessing import Pool

import mpmath as mp

mp.mp.dps = 25
T, S, L, Q = mp.mpf(2), mp.mpf('1e-3'), mp.mpf('0.01'), mp.mpf(1)

# The side zones of Butler-Tsou (a tenth of T, the stream's S) and of the dike variant.
ZONES = {0: (T / 10, S), 1: (mp.mpf('0.5'), mp.mpf('1e-4'))}
# Geometries: stream width W, outer edge d1, far edge d2, well xw, pumping stop t_p.
GEOMETRIES = {
    'wide': (mp.mpf('1e10'), mp.mpf('2e10'), mp.mpf(100), mp.mpf(20), 100),
    'narrow': (mp.mpf(5), mp.mpf(50), mp.mpf(450), mp.mpf(100), 1000),
}


def green(p, k, x, zone, geometry):
    T1, S1 = ZONES[zone]
    T3, S3 = T1, S1
    W, d1, d2, xw, _ = GEOMETRIES[geometry]
    b1 = mp.sqrt(p * S1 / T1 + k * k)
    c2 = mp.sqrt(p * S / T + L / T + k * k)
    d3 = mp.sqrt(p * S3 / T3 + k * k)
    # phi and its flux T phi' where the outer zone meets the stream, then at x = 0.
    h0, q0 = mp.cosh(b1 * (d1 - W)), T1 * b1 * mp.sinh(b1 * (d1 - W))
    h1 = h0 * mp.cosh(c2 * W) + q0 / (T * c2) * mp.sinh(c2 * W)
    q1 = T * c2 * h0 * mp.sinh(c2 * W) + q0 * mp.cosh(c2 * W)

    def phi(z):
        if z >= 0:
            return h1 * mp.cosh(d3 * z) + q1 / (T3 * d3) * mp.sinh(d3 * z)
        if z >= -W:
            return h0 * mp.cosh(c2 * (z + W)) + q0 / (T * c2) * mp.sinh(c2 * (z + W))
        return mp.cosh(b1 * (z + d1))

    dphi = d3 * (h1 * mp.sinh(d3 * xw) + q1 / (T3 * d3) * mp.cosh(d3 * xw))
    psi = lambda z: mp.cosh(d3 * (d2 - z))
    dpsi = -d3 * mp.sinh(d3 * (d2 - xw))
    wronskian = dphi * psi(xw) - phi(xw) * dpsi
    return phi(min(x, xw)) * psi(max(x, xw)) / (p * T3 * wronskian)


# Gauss-Legendre, 24 nodes on each interval of a mesh graded towards k = 0.
K_MESH = [0] + [mp.mpf(10) ** (e / 2) for e in range(-10, 1)] + [2, 3, 4]
GL = mp.calculus.quadrature.GaussLegendre(mp.mp).calc_nodes(4, mp.mp.prec)
K_NODES = [((b - a) / 2 * u + (a + b) / 2, (b - a) / 2 * w) for a, b in zip(K_MESH, K_MESH[1:]) for u, w in GL]


def drawdown(zone, geometry, x, y, t):
    F = lambda p: mp.fsum(w * mp.cos(k * y) * green(p, k, x, zone, geometry) for k, w in K_NODES)
    return Q / mp.pi * mp.invertlaplace(F, t, method='talbot')


def recovery(case):
    zone, geometry, x, y, t = case
    t_stop = GEOMETRIES[geometry][4]
    s = drawdown(zone, geometry, x, y, t)
    if t > t_stop:
        s -= drawdown(zone, geometry, x, y, t - t_stop)
    return s


# zone, geometry, x, y, t: the curve's largest at t_p, then its recovery tail from about
# 1e-2 of it down to 1e-3.
CASES = [(0, 'wide', 60, 15, 100), (0, 'wide', 60, 15, 150), (0, 'wide', 60, 15, 175),
         (0, 'wide', 60, 15, 200), (0, 'wide', 60, 15, 215),
         (1, 'wide', 60, 15, 100), (1, 'wide', 60, 15, 103), (1, 'wide', 60, 15, 104),
         (1, 'wide', 60, 15, 105),
         (0, 'narrow', 60, 20, 1000), (0, 'narrow', 60, 20, 1500), (0, 'narrow', 60, 20, 1800),
         (0, 'narrow', 60, 20, 2200), (0, 'narrow', 60, 20, 2600),
         (1, 'narrow', 60, 20, 1000), (1, 'narrow', 60, 20, 1030), (1, 'narrow', 60, 20, 1045),
         (1, 'narrow', 60, 20, 1060)]

if __name__ == '__main__':
    cases = CASES if len(sys.argv) < 2 else [eval(a) for a in sys.argv[1:]]
    with Pool(2) as pool:
        values = pool.map(recovery, cases)
    if len(sys.argv) >= 2:
        for c, v in zip(cases, values):
            print(c, mp.nstr(v, 15))
        sys.exit()
    with open('butler_tsou_recovery_tail.csv', 'w') as out:
        out.write('# zone (0 Butler-Tsou, 1 dike Tc=0.5 Sc=1e-4), geometry (0 wide: X(s)=0 W(s)=1e10 far edge 100, '
                  'well at x=20, stopped at t=100; 1 narrow: X(s)=0 W(s)=5 X(b)=-50 W(b)=500, well at x=100, '
                  'stopped at t=1000), x, y, t, s; T=2 S=1e-3 K(s)/b(s)=0.01 Q=1 '
                  '(gen_butler_tsou_recovery_tail.py, mpmath %s)\n' % mp.__version__)
        for (zone, geometry, x, y, t), v in zip(cases, values):
            out.write('%d,%d,%g,%g,%g,%s\n' % (zone, geometry == 'narrow', x, y, t, mp.nstr(v, 15)))
