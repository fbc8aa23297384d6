#!/usr/bin/env python3
"""Reference transforms of the Neuman (1974) uniform-flux trench at a piezometer just below
the water table, where Kz/Kr is small and the terms' modes turn by a hundredth of pi a term,
for tests/solutions/sol_neuman1974_trench_water_table_test.cpp
(neuman1974_trench_water_table.csv).

T = 1, b = 50, r_w = 0.1, a trench of length 1 centred on the pumping well, the point on
its line x = 5000 from the well (4999.5 to 5000.5 from the trench's points), a piezometer 0.5
below the water table (z = 0.99 b above the base). The source screened through the whole
thickness, or from the water table down to 10 m (0.8 to 1 of b above the base). The
transform in the Laplace variable p of time, (2/(p L)) sum_{n>=1} w_n mean K0(q_n s) over
the trench, over EVERY root: w_n = src(eps_n) cos(0.99 eps_n) / ((eps_n + sin(2 eps_n)/2)/2)
(src = sin eps, L = 1; screened: src = sin(eps) - sin(0.8 eps), L = 0.2),
q_n = sqrt(p S/T + (Kz/Kr) eps_n^2 / b^2), the roots of eps tan eps = p Sy b^2 / (T Kz/Kr)
bracketed in ((n-1) pi, (n-1/2) pi), and the mean of K0 over the trench by a 10-point
Gauss-Legendre rule (q s changes by less than a three-hundredth of itself across the trench
where K0 has not fallen by 45 e-folds). The sum runs until q_n times the nearest distance
is 60 (K0 below 1e-26 of the sum's first terms), some 1350 terms, at 20 digits.

With --means (neuman1974_trench_line_mean.csv) the kernel alone: the mean of K0(q max(|s|, r_w))
over a < s < e at complex q, by mpmath's quadrature at 30 digits over pieces of 1 / |q|
(split at 0 and +-r_w), for stretches off the point (9.5 to 10.5) and through it (-0.3 to 5,
r_w = 0.1), at |q| s from 1e-3 (the power series) through 2 to 8 (K0's Taylor pieces), 8 to 45
(Laguerre's rule) and beyond (the asymptotic expansion), on the real axis and up to 0.47 pi off
it; and through the point nearly at the middle (-4.99 to 5.01) and off it again up to 0.499 pi
off the real axis, where K0 barely falls along the stretch.
Run: python3 gen_neuman1974_trench_water_table.py [--means] [ROW...] > neuman1974_trench_water_table.csv"""
import sys
import mpmath as mp
mp.mp.dps = 20
T, b, x = mp.mpf(1), mp.mpf(50), mp.mpf(5000)
ZOBS = mp.mpf('0.99')


def F(aniso, S, Sy, p, screened):
    c = p * Sy * b**2 / (T * aniso)
    vert = aniso / b**2
    L = mp.mpf('0.2') if screened else 1
    a = x - mp.mpf('0.5')
    s = 0
    n = 0
    # 10-point Gauss-Legendre nodes on [-1, 1]
    import numpy as np
    xs, ws = np.polynomial.legendre.leggauss(10)
    pts = [(mp.findroot(lambda t: mp.legendre(10, t), mp.mpf(float(u))), None) for u in xs]
    nodes = []
    for t, _ in pts:
        dp = mp.diff(lambda y: mp.legendre(10, y), t)
        nodes.append((t, 2 / ((1 - t**2) * dp**2)))
    eps = mp.mpf(0)
    while True:
        n += 1
        lo = (n - 1) * mp.pi
        # the root from (n-1) pi + atan(c / eps), by Newton's steps on eps sin - c cos
        e = lo + mp.atan(c / (lo + mp.pi / 4))
        for _ in range(100):
            f = e * mp.sin(e) - c * mp.cos(e)
            step = f / ((1 + c) * mp.sin(e) + e * mp.cos(e))
            e -= step
            if abs(step) < mp.mpf(10)**(-mp.mp.dps + 2) * e:
                break
        assert lo < e < lo + mp.pi / 2
        eps = e
        src = mp.sin(eps) - mp.sin(mp.mpf('0.8') * eps) if screened else mp.sin(eps)
        w = src * mp.cos(ZOBS * eps) / ((eps + mp.sin(2 * eps) / 2) / 2)
        q = mp.sqrt(p * S / T + vert * eps**2)
        mean = sum(wt * mp.besselk(0, q * (x + t / 2)) for t, wt in nodes) / 2
        s += w * mean
        if q * a > 60:
            break
    return 2 * s / (p * L), n


ROWS = [(aniso, S, Sy, p, screened)
        for screened in (False, True)
        for aniso, S, Sy in (('2e-8', '1e-4', '0.1'),)
        for p in ('1e-5', '1e-3', '0.1')]

MEANS = [(a, e, '0.1', re, im)
         for a, e in (('9.5', '10.5'), ('-0.3', '5'))
         for re, im in (('1e-4', '0'), ('0.05', '0.05'), ('0.3', '0.1'), ('1', '1'), ('3', '0.5'), ('5', '3'),
                        ('0.2', '2'), ('6', '1'), ('30', '1'))]
MEANS += [(a, e, '0.1', re, im)
          for a, e in (('-4.99', '5.01'), ('9.5', '10.5'))
          for re, im in (('0.05', '1.6'), ('0.1', '3'), ('0.5', '6'), ('0.03', '9'), ('2', '8'))]


def Mean(a, e, rw, q):
    cuts = sorted(set([a, e] + [t for t in (-rw, mp.mpf(0), rw) if a < t < e]))
    h = 1 / abs(q)
    pts = []
    for lo, hi in zip(cuts[:-1], cuts[1:]):
        near = min(abs(lo), abs(hi))
        t = lo
        while t < hi and q.real * (abs(t) - near) < 80:
            pts.append(t)
            t += h
        pts.append(hi)
    pts = sorted(set(pts))
    f = lambda s: mp.besselk(0, q * max(abs(s), rw))
    return sum(mp.quad(f, [u, v]) for u, v in zip(pts[:-1], pts[1:])) / (e - a)


# |z|, arg z / pi: the inner and outer edges, ring and sector boundaries (rings of log 4 / 14,
# sectors of pi / 32) and cells' middles.
TAILS = [(2.0, 0.0), (2.0, 0.4999), (2.0, -0.3), (2.2, 0.25), (2.0 * 4 ** (1 / 14), 1 / 32 - 0.5),
         (3.0, 0.47), (3.3, -0.0156), (4.0, 0.1), (4.0 * 4 ** (1 / 28), -0.4999), (5.0, 0.333), (6.5, -0.49),
         (7.0, 0.0), (7.99, 0.45), (7.99, -0.2),
         (8.0, 0.0), (8.0, 0.4999), (9.0, -0.25), (12.0, 0.47), (16.0, -0.0156), (20.0, 0.3), (25.0, -0.4999),
         (33.0, 0.1), (40.0, 0.49), (44.9, -0.2), (46.0, 0.0), (60.0, 0.4999), (120.0, -0.3), (500.0, 0.49)]


def TailAndK0(z):
    return mp.pi / 2 - z * mp.quad(lambda u: mp.besselk(0, z * u), [0, 1]), mp.besselk(0, z)


if __name__ == '__main__':
    if '--tails' in sys.argv:
        mp.mp.dps = 60
        print("# Re z, Im z, Re T, Im T, Re K0, Im K0 (gen_neuman1974_trench_water_table.py --tails, mpmath 60 digits)")
        for r, arg in TAILS:
            # At the double nearest: K0 moves by |z| times an argument's rounding.
            z = mp.mpc(float(mp.mpf(r) * mp.cos(mp.pi * arg)), float(mp.mpf(r) * mp.sin(mp.pi * arg)))
            t, k = TailAndK0(z)
            print(",".join(mp.nstr(v, 20) for v in (z.real, z.imag, t.real, t.imag, k.real, k.imag)), flush=True)
        sys.exit(0)
    if '--means' in sys.argv:
        mp.mp.dps = 30
        chosen = [int(i) for i in sys.argv[1:] if i != '--means'] or range(len(MEANS))
        if len(chosen) == len(MEANS):
            print("# a, e, r_w, Re q, Im q, Re mean, Im mean (gen_neuman1974_trench_water_table.py --means, mpmath 30 digits)")
        for a, e, rw, re, im in (MEANS[i] for i in chosen):
            v = Mean(mp.mpf(a), mp.mpf(e), mp.mpf(rw), mp.mpc(re, im))
            print(f"{a},{e},{rw},{re},{im},{mp.nstr(v.real, 20)},{mp.nstr(v.imag, 20)}", flush=True)
        sys.exit(0)
    chosen = [int(i) for i in sys.argv[1:]] or range(len(ROWS))
    if not sys.argv[1:]:
        print("# Kz/Kr, S, Sy, p, source screened from the water table to 10 m (1) or fully (0), transform,"
              " terms summed (gen_neuman1974_trench_water_table.py, mpmath 20 digits)")
    for i in chosen:
        aniso, S, Sy, p, screened = ROWS[i]
        v, n = F(mp.mpf(aniso), mp.mpf(S), mp.mpf(Sy), mp.mpf(p), screened)
        print(f"{aniso},{S},{Sy},{p},{int(screened)},{mp.nstr(v, 17)},{n}", flush=True)
