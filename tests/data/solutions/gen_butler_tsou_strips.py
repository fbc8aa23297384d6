#!/usr/bin/env python3
"""Reference drawdowns of the Butler-Tsou (2001) strips at points in each strip: beyond
the stream (the outer zone), in the stream strip, between the stream and the well and
beyond the well.

Derived here afresh, not from the program's formulas: x across the strips from the
stream's edge on the well's side; the outer zone (T1, S1) from its no-flow edge at -d1
to the stream's far side at -W, the stream strip (T, S, bed leakance L) from -W to 0,
the well's zone (T3 = T1, S3 = S1) from 0 to its no-flow edge at d2, the well at xw.
Laplace (p) and Fourier (k) drawdown g of a unit rate in each strip, with
b1^2 = p S1/T1 + k^2, c2^2 = p S/T + L/T + k^2, d3^2 = p S3/T3 + k^2:
  outer zone   a1 cosh(b1 (x + d1)) / cosh(b1 (d1 - W))
  stream       a2 exp(c2 x) + a3 exp(-c2 (x + W))
  well's zone  a4 exp(d3 (x - xw)) + a5 exp(-d3 x) before the well,
               a6 cosh(d3 (d2 - x)) / cosh(d3 (d2 - xw)) beyond it
(each basis function at most 1 in its strip); head and T g' continuous at -W and 0,
head continuous at xw where T3 g' drops by 1/p, the six coefficients by mpmath.lu_solve
at 30 digits. The drawdown is (Q/pi) integral over k of cos(k y) g (mpmath.quad up to
where exp(-k |x - xw|) falls below 1e-34), inverted by Talbot's method
(mpmath.invertlaplace). Writes butler_tsou_strips.csv.
"""
import mpmath as mp

mp.mp.dps = 30
T, S, L, Q = mp.mpf(2), mp.mpf('1e-3'), mp.mpf('0.01'), mp.mpf(1)
W, D1, XW, D2 = mp.mpf(5), mp.mpf(50), mp.mpf(100), mp.mpf(450)

# The side zones of Butler-Tsou (a tenth of T, the stream's S) and of the dike variant.
ZONES = {0: (T / 10, S), 1: (mp.mpf('0.5'), mp.mpf('1e-4'))}


def laplace(p, k, x, T1, S1):
    b1 = mp.sqrt(p * S1 / T1 + k * k)
    c2 = mp.sqrt(p * S / T + L / T + k * k)
    d3 = b1
    e = mp.exp
    A = mp.matrix([
        # head and flux at -W
        [1, -e(-c2 * W), -1, 0, 0, 0],
        [T1 * b1 * mp.tanh(b1 * (D1 - W)), -T * c2 * e(-c2 * W), T * c2, 0, 0, 0],
        # head and flux at 0
        [0, 1, e(-c2 * W), -e(-d3 * XW), -1, 0],
        [0, T * c2, -T * c2 * e(-c2 * W), -T1 * d3 * e(-d3 * XW), T1 * d3, 0],
        # head and the flux drop at the well
        [0, 0, 0, 1, e(-d3 * XW), -1],
        [0, 0, 0, T1 * d3, -T1 * d3 * e(-d3 * XW), T1 * d3 * mp.tanh(d3 * (D2 - XW))],
    ])
    rhs = mp.matrix([0, 0, 0, 0, 0, 1 / p])
    a = mp.lu_solve(A, rhs)
    if x < -W:
        return a[0] * mp.cosh(b1 * (x + D1)) / mp.cosh(b1 * (D1 - W))
    if x < 0:
        return a[1] * e(c2 * x) + a[2] * e(-c2 * (x + W))
    if x < XW:
        return a[3] * e(d3 * (x - XW)) + a[4] * e(-d3 * x)
    return a[5] * mp.cosh(d3 * (D2 - x)) / mp.cosh(d3 * (D2 - XW))


def drawdown(zone, x, y, t):
    T1, S1 = ZONES[zone]
    x, y = mp.mpf(x), mp.mpf(y)
    k_end = 80 / abs(x - XW)
    nodes = mp.linspace(0, k_end, 9)
    F = lambda p: mp.quad(lambda k: mp.cos(k * y) * laplace(p, k, x, T1, S1), nodes, method='gauss-legendre')
    return Q / mp.pi * mp.invertlaplace(F, t, method='talbot')


# zone, x, y, t
CASES = [(0, -20, 20, 100), (0, -2, 20, 100), (0, 60, 20, 10), (0, 150, 20, 100),
         (1, -20, 20, 10), (1, -2, 20, 10)]

if __name__ == '__main__':
    with open('butler_tsou_strips.csv', 'w') as out:
        out.write('# zone (0 Butler-Tsou, 1 dike Tc=0.5 Sc=1e-4), x, y, t, s; T=2 S=1e-3 K(s)/b(s)=0.01 '
                  'X(s)=0 W(s)=5 X(b)=-50 W(b)=500, well at x=100, Q=1 '
                  '(gen_butler_tsou_strips.py, mpmath %s)\n' % mp.__version__)
        for zone, x, y, t in CASES:
            out.write('%d,%g,%g,%g,%s\n' % (zone, x, y, t, mp.nstr(drawdown(zone, x, y, t), 15)))
            out.flush()
