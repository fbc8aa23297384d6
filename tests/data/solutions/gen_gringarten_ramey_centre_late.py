#!/usr/bin/env python3
"""Reference values of the Gringarten-Ramey (1974) horizontal fracture's late-time
drawdown at the fracture centre, for tests/solutions/sol_horizontal_fracture_strip_test.cpp.

    s_D = (w + U - 4 hD S / pi) 2 / hD,  S = sum_n cos^2(n pi zf) K1(n pi / hD) / n,
    w = (2/3) hD^2 (1 - 3 zf (1 - zf)),  U = E1(u) / 2 + 2 tD (1 - exp(-u)),  u = 1 / (4 tD).

S is taken from the integral form K1(n a) / n = a int_1^inf exp(-n a t) sqrt(t^2 - 1) dt,
whose sum over n is geometric, at 80 digits (w and 4 hD S / pi agree to about
2 log10(hD) digits); at the smaller hD the direct sum of the series checks it.
Columns: hD, zf, tD, s_D.  Run: python3 gen_gringarten_ramey_centre_late.py > gringarten_ramey_centre_late.csv
"""
import mpmath as mp

mp.mp.dps = 80


def series_sum(h, zf):
    a = mp.pi / h
    th = 2 * mp.pi * zf

    def f(t):
        s = a * t
        e = mp.exp(-s)
        g = (e * mp.cos(th) - e * e) / (1 - 2 * e * mp.cos(th) + e * e)
        return mp.sqrt(t * t - 1) * (1 / mp.expm1(s) + g) / 2

    pts = [mp.mpf(1), mp.mpf(2)]
    x = mp.mpf(10)
    while x < 200 / a:
        pts.append(x)
        x *= 10
    pts += [200 / a, mp.inf]
    return a * mp.quad(f, pts, maxdegree=10)


def direct_sum(h, zf):
    # Term by term until K1 has fallen below the working precision.
    a = mp.pi / h
    s, n = mp.mpf(0), 1
    while True:
        k = mp.besselk(1, n * a)
        s += mp.cos(n * mp.pi * zf) ** 2 * k / n
        if k < mp.mpf(10) ** (-mp.mp.dps):
            return s
        n += 1


def late_at_centre(h, zf, tD):
    h, zf, tD = mp.mpf(h), mp.mpf(zf), mp.mpf(tD)
    u = 1 / (4 * tD)
    U = mp.e1(u) / 2 + 2 * tD * (-mp.expm1(-u))
    w = mp.mpf(2) / 3 * h * h * (1 - 3 * zf * (1 - zf))
    return (w + U - 4 * h * series_sum(h, zf) / mp.pi) * 2 / h


CASES = [
    # hD, zf, tD: beside the switch between the series and the lattice sums (hD = 10),
    # then hD up to where a fracture of 1e-9 of the thickness puts it
    (2.0, 0.3, 50.0),
    (5.0, 0.5, 40.0),
    (9.5, 0.2, 1e3),
    (10.5, 0.2, 1e3),
    (10.5, 0.75, 1e5),
    (40.0, 0.5, 1e4),
    (300.0, 0.1, 1e6),
    (1e4, 0.9, 1e9),
    (1e4, 0.5, 1e12),
    (3e6, 0.3, 1e20),
    (1e9, 0.02, 1e25),
    (1e11, 0.6, 1e30),
    (1e11, 1.0, 1e24),
]

if __name__ == "__main__":
    print("# Gringarten-Ramey (1974) late-time drawdown at the fracture centre; mpmath, 80 digits,")
    print("# generator gen_gringarten_ramey_centre_late.py beside this file. Columns: hD, zf, tD, s_D")
    for h, zf, tD in CASES:
        v = late_at_centre(h, zf, tD)
        h, zf, tD = mp.mpf(h), mp.mpf(zf), mp.mpf(tD)
        if h <= 11:
            d = (mp.mpf(2) / 3 * h * h * (1 - 3 * zf * (1 - zf)) + mp.e1(1 / (4 * mp.mpf(tD))) / 2
                 + 2 * tD * (-mp.expm1(-1 / (4 * mp.mpf(tD)))) - 4 * h * direct_sum(h, zf) / mp.pi) * 2 / h
            assert abs(d - v) < mp.mpf(10) ** -20 * abs(v), (h, zf, tD, d, v)
        print("%s,%s,%s,%s" % (mp.nstr(h, 17), mp.nstr(zf, 17), mp.nstr(tD, 17), mp.nstr(v, 17)))
