#!/usr/bin/env python3
"""Reference drawdowns of the Butler-Tsou (2001) strips at corners of their parameter
limits: a diffusivity of 1e29..1e30 (T or Tc = 1e10 with S or Sc = 1e-20), a stream strip
of no width (W(s) = 0) and a well's zone that ends just beyond the well (W(b) = 1 with the
outer edge at X(b) = -100, so the far edge is held at two well radii, 0.2). The point is at
that far edge, on the well's line (y = 0).

Derived here afresh in the form of gen_butler_tsou_wide_stream.py, not from the program's
formulas: x across the strips from the stream's edge on the well's side; the outer zone
(T1, S1) from its no-flow edge at -d1 to -W, the stream (T, S, bed leakance L) from -W to
0, the well's zone (T1, S1) from 0 to its no-flow edge at d2, the well at xw. With
b1^2 = p S1/T1 + k^2 and c2^2 = p S/T + L/T + k^2, the head left of the well's zone is
carried through the outer zone (cosh about -d1) and the stream to the flux/head ratio
T1 d3 beta at x = 0; in the well's zone phi = cosh(d3 x) + beta sinh(d3 x), psi =
cosh(d3 (d2 - x)) and s = phi(x<) psi(x>) / (p T1 (phi' psi - phi psi')) (a Wronskian of
terms of one sign, well conditioned where every mode is within 1e-14 of 1). The drawdown
is (Q/pi) integral over k of cos(k y) s (mpmath.quad on nodes growing tenfold from 1e-24,
the transform peaking within sqrt(p/D) of k = 0), inverted by Talbot's method
(mpmath.invertlaplace) at 30 digits. Checked against butler_tsou_strips.csv (0.989401712930085
at x = 150, y = 20, t = 100 of zone 0, reproduced to all 15 digits).
Late, the strip is one zone 100.2 wide that fills along y: s -> sqrt(t / (pi S1 T1)) / 100.2.
"""
import sys

import mpmath as mp

mp.mp.dps = 30


def laplace(p, k, x, T, S, T1, S1, L, W, D1, XW, D2):
    b1 = mp.sqrt(p * S1 / T1 + k * k)
    c2 = mp.sqrt(p * S / T + L / T + k * k)
    d3 = b1
    gam = T1 * b1 * mp.tanh(b1 * (D1 - W)) / (T * c2)
    g0 = mp.cosh(c2 * W) + gam * mp.sinh(c2 * W)
    dg0 = c2 * (mp.sinh(c2 * W) + gam * mp.cosh(c2 * W))
    beta = T * dg0 / (g0 * T1 * d3)
    phi = lambda z: mp.cosh(d3 * z) + beta * mp.sinh(d3 * z)
    dphi = lambda z: d3 * (mp.sinh(d3 * z) + beta * mp.cosh(d3 * z))
    psi = lambda z: mp.cosh(d3 * (D2 - z))
    dpsi = lambda z: -d3 * mp.sinh(d3 * (D2 - z))
    wr = dphi(XW) * psi(XW) - phi(XW) * dpsi(XW)
    lo, hi = min(x, XW), max(x, XW)
    return phi(lo) * psi(hi) / (p * T1 * wr)


def drawdown(T, S, T1, S1, L, W, D1, XW, D2, x, y, t):
    a = [mp.mpf(v) for v in (T, S, T1, S1, L, W, D1, XW, D2, x, y)]
    x, y = a[9], a[10]
    kend = 80 / abs(x - a[7])
    nodes = [mp.mpf(0)] + [mp.mpf(10) ** j for j in range(-24, int(mp.floor(mp.log10(kend))) + 1)] + [kend]
    F = lambda p: mp.quad(lambda k: mp.cos(k * y) * laplace(p, k, x, *a[:9]), nodes, method='gauss-legendre')
    return mp.invertlaplace(F, t, method='talbot') / mp.pi


# class, T, S, T1 (side zones), S1, t; L = 0.01, W(s) = 0, d1 = 100, xw = 0.1, d2 = x = 0.2, y = 0.
CASES = [('Butler-Tsou', '1e10', '1e-20', '1e9', '1e-20', 1), ('Butler-Tsou', '1e10', '1e-20', '1e9', '1e-20', 1000),
         ('dike', '1', '1e-3', '1e10', '1e-20', 1000)]

if __name__ == '__main__':
    for name, T, S, T1, S1, t in CASES:
        s = drawdown(T, S, T1, S1, '0.01', 0, 100, '0.1', '0.2', '0.2', 0, t)
        print(name, T, S, T1, S1, t, mp.nstr(s, 15))
        sys.stdout.flush()
