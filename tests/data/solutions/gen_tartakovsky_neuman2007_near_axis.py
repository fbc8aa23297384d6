#!/usr/bin/env python3
"""Reference residual drawdowns of Tartakovsky-Neuman (2007), the finite-diameter well with
storage, after a stop, where the unsaturated zone drains slowly (k small) and the aquifer is
weakly or strongly anisotropic, for tests/data/solutions/tartakovsky_neuman2007_near_axis.csv
(tests/solutions/sol_tartakovsky_neuman2007_test.cpp).

The well's Laplace-Hankel form of gen_tartakovsky_neuman2007_small_s.py (confined part in
closed form, the water table's part W of gen_tartakovsky_neuman2007.py Hankel-inverted), in
the specific yield's time t_y = T t / (Sy r_w^2), inverted on mpmath's Talbot contour of 24
nodes (which works at 24 digits), each drawdown on its own; the residual is s(t) - s(t - t_stop).

The Hankel integral is taken independently of the program's rules: mpmath's tanh-sinh
quadrature (which estimates its own error and raises its degree) between the zeros of J0,
the interval sums extrapolated by nsum. At p on the contour towards the negative axis the
kernel is singular close to the real y axis: where f = 0 (Y = -p) and where R's root
sqrt(kD^2/4 + e) branches (Y = -p kD / sigma - beta kD^2 / 4), i.e. at y = r_D sqrt(Y), which
has a small imaginary part. The quadrature is split at the real part of each such y and
around it at 1 +- 2^-n of it (n = 1..8), and in decades from the least scale of the kernel;
the pole of the denominator's slowest mode is left to the quadrature's own refinement (its
error estimate at 24 digits).
The fixed Talbot rule of M nodes leaves about 10^(-0.6 M) of the drawdown (1e-14 here, 5e-9 of
the smallest residual); not re-run at more nodes (each drawdown took some ten minutes).
Physical units: T = 1, Q = 4 pi (s is s_D), Sy = 0.1, r_w = r_c = 0.1, fully penetrating
wells in an aquifer b = 50 thick.
Columns: S, Kz/Kr, k, r (0: the pumped well), t_stop, t, s(t) - s(t - t_stop).
Run from this folder: python3 gen_tartakovsky_neuman2007_near_axis.py [processes]"""
import os
import sys
from multiprocessing import Pool

import mpmath as mp

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "numerics"))
import gen_tartakovsky_neuman2007 as tn  # noqa: E402
from reference_tables import fmt, write  # noqa: E402

DPS, NODES = 24, 24
SY, RW, RC, B = 0.1, 0.1, 0.1, 50.0

# (S, Kz/Kr, k, r, t_stop, [t, ...]): a slowly draining zone (k b = 5e-9) at Kz/Kr = 1 and
# 1e-4, 10 from the well; residuals some 1e-5 and 2e-6 of the drawdown.
CASES = [(1e-4, 1.0, 1e-10, 10.0, 1000.0, [4641.59, 1e4]),
         (1e-4, 1e-4, 1e-10, 10.0, 1000.0, [1e4])]


ZEROS = []


def hankel(p, beta, sigma, kD, rD, zD=-1):
    """rD^-2-scaled Hankel integral of W as tn.hankel at depth zD below the water table (-1:
    the whole thickness's, a fully penetrating well's), the pieces split at the singularities."""
    k = lambda y: y * mp.besselj(0, y) * tn.water_table(y * y / (rD * rD), p, beta, sigma, kD, zD)
    marks = []
    for Ys in (-p, -p * kD / sigma - beta * kD * kD / 4):
        ys = rD * mp.sqrt(Ys)
        if mp.re(ys) > 0:
            c = mp.re(ys)
            marks += [c] + [c * (1 + s * mp.mpf(2) ** -n) for n in range(1, 9) for s in (-1, 1)]
    small = rD * mp.sqrt(min(abs(p), beta, beta * kD * kD, abs(p) * kD / sigma))

    def piece(a, b):
        pts = sorted(set([a, b] + [m for m in marks if a < m < b]))
        return mp.quad(k, pts)

    pts = [mp.mpf(0)]
    c = small / 100
    while c < ZEROS[1]:
        pts.append(c)
        c *= 10
    pts.append(ZEROS[1])
    first = mp.fsum(piece(pts[i], pts[i + 1]) for i in range(len(pts) - 1))
    term = lambda n: piece(zero(int(n)), zero(int(n) + 1))
    return first + mp.nsum(term, [1, mp.inf])


def zero(n):
    while len(ZEROS) <= n:
        ZEROS.append(mp.besseljzero(0, len(ZEROS)) if ZEROS else mp.mpf(0))
    return ZEROS[n]


def well(ty, beta, sigma, kD, rD, alpha_y, zD=-1, nodes=NODES):
    """The drawdown at rD, at depth zD below the water table (-1: the well's own screen) on
    Talbot's contour of nodes nodes; ZEROS must hold the first root (zero(1))."""
    def s0(q, r, z=-1):
        p = sigma * q
        sp = mp.sqrt(p)
        return 2 * mp.besselk(0, r * sp) / (q * sp * mp.besselk(1, sp)) + 2 / (beta * r * r) * hankel(
            p, beta, sigma, kD, r, z) / q

    def G(q):
        face = s0(q, 1)
        obs = face if rD == 1 and zD == -1 else s0(q, rD, zD)
        return obs / (1 + q * q * alpha_y * face / 2)

    return mp.invertlaplace(G, ty, method="talbot", degree=nodes)


def drawdown(key):
    S, kz, kappa, r, t = key
    mp.mp.dps = DPS
    del ZEROS[:]
    zero(1)
    sigma = mp.mpf(S) / SY
    beta_w = mp.mpf(kz) * (mp.mpf(RW) / B) ** 2
    rD = mp.mpf(r) / RW if r > 0 else mp.mpf(1)
    alpha_y = mp.mpf(RC) ** 2 / (2 * SY * mp.mpf(RW) ** 2)
    ty = mp.mpf(t) / (SY * mp.mpf(RW) ** 2)
    return well(ty, beta_w, sigma, mp.mpf(kappa) * B, rD, alpha_y)


def main():
    keys = []
    for S, kz, kappa, r, stop, times in CASES:
        for t in times:
            for x in (t, t - stop):
                if (S, kz, kappa, r, x) not in keys:
                    keys.append((S, kz, kappa, r, x))
    n = int(sys.argv[1]) if len(sys.argv) > 1 else 1
    with Pool(n) as pool:
        values = dict(zip(keys, pool.map(drawdown, keys, chunksize=1)))
    rows = []
    for S, kz, kappa, r, stop, times in CASES:
        for t in times:
            v = values[(S, kz, kappa, r, t)] - values[(S, kz, kappa, r, t - stop)]
            rows.append([repr(S), repr(kz), repr(kappa), repr(r), repr(stop), repr(t), fmt(v)])
    write("tartakovsky_neuman2007_near_axis.csv", ["S", "KzKr", "k", "r", "t_stop", "t", "residual"], rows, 16)


if __name__ == "__main__":
    main()
