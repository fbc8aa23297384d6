#!/usr/bin/env python3
"""Reference values of the Gringarten-Ramey (1974) horizontal fracture's drawdown s_D at a
piezometer long after the front, before and after the vertical sum has become uniform (t_D up
to 1e23), for tests/solutions/sol_horizontal_fracture_strip_test.cpp.

The solution integrates over time; this takes the order the other way. With the disc's
radial factor written as A(tau) = int rho S(rho) exp(-rho^2 / (4 tau)) / (2 tau) d rho,
S(rho) the share of the circle of radius rho about the point that lies on the unit disc
(an arccos between |1 - rD| and 1 + rD), the time integral of each image of the vertical
sum is closed: int_0^T tau^(-3/2) exp(-R^2 / (4 tau)) d tau = 2 sqrt(pi) / R erfc(R / (2 sqrt T)).
Up to tU = 10 hD^2 the images are summed (they end as exp(-k^2 / 10)); beyond, the vertical
sum is 2 to within exp(-pi^2 10) and its time integral is E1(rho^2 / (4 tD)) - E1(rho^2 / (4 tU)):

    s_D = (2 / hD) int rho S(rho) [sum_k hD / R_k erfc(R_k / (2 sqrt tU)) + E1 terms] d rho,
    R_k = sqrt(rho^2 + (hD (z -+ zf) - 2 k hD)^2),

one quadrature over rho at 30 digits, no time quadrature at all.
Columns: rD, z, zf, hD, tD, s_D.  Run: python3 gen_gringarten_ramey_late_tail.py > gringarten_ramey_late_tail.csv
"""
import mpmath as mp

mp.mp.dps = 30


def s_d(rD, z, zf, hD, tD):
    rD, z, zf, hD, tD = [mp.mpf(v) for v in (rD, z, zf, hD, tD)]
    tU = min(tD, 10 * hD * hD)
    d1, d2 = hD * (z - zf), hD * (z + zf)

    def share(rho):
        if rho + rD <= 1:
            return mp.mpf(1)
        if rho >= 1 + rD or rho <= rD - 1:
            return mp.mpf(0)
        return mp.acos((rD * rD + rho * rho - 1) / (2 * rD * rho)) / mp.pi

    def f(rho):
        s = mp.mpf(0)
        for k in range(-60, 61):
            for d in (d1, d2):
                R = mp.sqrt(rho * rho + (d - 2 * k * hD) ** 2)
                s += hD / R * mp.erfc(R / (2 * mp.sqrt(tU)))
        if tD > tU:
            s += mp.e1(rho * rho / (4 * tD)) - mp.e1(rho * rho / (4 * tU))
        return rho * share(rho) * s

    pts = sorted(set([max(mp.mpf(0), rD - 1), abs(1 - rD), 1 + rD]))
    return 2 * mp.quad(f, pts) / hD


CASES = [
    # rD, z, zf, hD, tD
    # The range sweep's vector: b = 50, Rf = 1 (hD = 50), the fracture and the point at the top,
    # 10 m off; S = 1e-20 puts t = 1e-4 .. 1000 at t_D = 1e16 .. 1e23 (tau_U = 1773).
    (10, 1, 1, 50, 1e4),
    (10, 1, 1, 50, 1.00082047e16),
    (10, 1, 1, 50, 2.156187e18),
    (10, 1, 1, 50, 1.00082047e20),
    (10, 1, 1, 50, 1.00082047e23),
    # Inside the fracture radius, below it; and far beyond hD, where the front comes after tau_U.
    (0.5, 0.3, 0.5, 4, 1e20),
    (40, 0.3, 0.7, 4, 1e5),
    (40, 0.3, 0.7, 4, 1e18),
    # Long after the front but before the sum is uniform (tau_U = 0.709 hD^2): the sweep's
    # fracture of 2.5e-8 m 1e-2 m off (t_D 2e5 times the front's time), where an adaptive rule
    # over tau gave up and the drawdown read 0, and two smaller hD, one past tau_U.
    (399376890.57781291, 1, 1, 421622595518.78522, 8.0289766216992576e21),
    (4.64159, 1, 1, 15811.388300841896, 1004671.177709611),
    (17.212057590931952, 1, 1, 1613473.8534560835, 30756985445018220),
]

if __name__ == "__main__":
    print("# Gringarten-Ramey (1974) drawdown long after the vertical sum is uniform; mpmath, 30 digits,")
    print("# generator gen_gringarten_ramey_late_tail.py beside this file. Columns: rD, z, zf, hD, tD, s_D")
    for c in CASES:
        print(",".join(["%.17g" % v for v in c] + [mp.nstr(s_d(*c), 17)]))
