#!/usr/bin/env python3
"""Reference drawdowns of the Boonstra-Boehmer (2006) dike solution.

s(dx, dy, t) = sqrt(2/pi) * the inverse Laplace transform (Talbot's method, mpmath)
of the integral over k in (0, inf) of cos(k dy) v(p, k),
  v(p, k) = (Q/(T Wd)) / (p sqrt(2 pi) (p S/T + 2 bb/Wd + k^2)) * [exp(-bb |dx|) when |dx| > Wd],
  bb = sqrt(p Sc/Tc + k^2),
the integral over k by mpmath.quadosc. Writes boonstra_boehmer2006.csv.
"""
import mpmath as mp

mp.mp.dps = 15
T, S, Tc, Sc, Wd, Q = 2.0, 1e-3, 0.5, 1e-4, 5.0, 1.0


def v(p, k, dx):
    bb = mp.sqrt(p * Sc / Tc + k * k)
    r = (Q / (T * Wd)) / (p * mp.sqrt(2 * mp.pi) * (p * S / T + 2 * bb / Wd + k * k))
    if abs(dx) > Wd:
        r *= mp.exp(-bb * abs(dx))
    return r


def s(dx, dy, t):
    # The Fourier integral in the Laplace domain first, then one inversion.
    F = lambda p: mp.quadosc(lambda k: mp.cos(k * dy) * v(p, k, dx), [0, mp.inf], omega=dy)
    return mp.sqrt(2 / mp.pi) * mp.invertlaplace(F, t, method='talbot')


cases = [(0.0, 10.0, 1.0), (0.0, 10.0, 100.0), (2.0, 30.0, 10.0), (20.0, 10.0, 10.0), (0.0, 100.0, 1000.0)]
with open('boonstra_boehmer2006.csv', 'w') as out:
    out.write('# dx, dy, t, s; T=2 S=1e-3 Tc=0.5 Sc=1e-4 Wd=5 Q=1 (boonstra_boehmer2006_reference.py)\n')
    for dx, dy, t in cases:
        out.write('%g,%g,%g,%s\n' % (dx, dy, t, mp.nstr(s(dx, dy, t), 12)))
