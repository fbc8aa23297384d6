#!/usr/bin/env python3
"""Reference drawdowns of Tartakovsky-Neuman (2007) far from the well against the
aquifer's thickness (beta = Kz/Kr (r/b)^2 of 1e4 to 1e8), where the water table and the
unsaturated zone drain in vertical equilibrium, for
tests/data/solutions/tartakovsky_neuman2007_far.csv
(tests/solutions/sol_tartakovsky_neuman2007_test.cpp).

The full model, not its limit: the Laplace-Hankel form inverted directly. At each p of
mpmath's Talbot contour the Hankel integral over y of y J0(y) G(y) / p is taken between
the zeros of J0 (the first interval split in decades from the kernel's smallest scale)
and the interval sums are extrapolated by mpmath's nsum; G = 1/f + W is the whole
transform times p, W the water table's part with the screens' image pairs,
f = (p + y^2)/beta, e = (y^2 + p kD/sigma)/beta, h = sqrt f, E2 = exp(-2h), U = 1 - E2,
g = kD/2 - sqrt(kD^2/4 + e), P(x) = exp(-h x) - exp(-h (2 - x)):
    v = (P(l) - P(d)) / (l - d) (source screened from depth d to l, fractions of b) or -U,
    A = (P(z1) - P(z2)) / (h (z2 - z1)) (observation well from z1 to z2), or
        exp(-h z) + exp(-h (2 - z)) (a piezometer at depth z), or U / h,
    W = A v / ((1 + E2 - h U / g) f U),
    s_D(t_s) = L^-1[ 2/(beta p) int_0^inf y J0(y) G(y, p) dy ](t_s),  t_s = T t / (S r^2).
The confined part's partial-penetration series (Hantush's) adds terms of
exp(-n pi sqrt(beta)), below 1e-130 of these values, and is left out.
Physical units: T = 1, Sy = 1 (so S = sigma), b = 1, Kz/Kr = 1 (so beta = r^2).
Columns: r, S, kD, d, l (0, 1: fully penetrating source), obs (0 fully penetrating,
1 screened, 2 piezometer), z1, z2 (z1 the piezometer's depth), t, s_D.
Run from this folder: python3 gen_tartakovsky_neuman2007_far.py [processes]"""
import os
import sys
from multiprocessing import Pool

import mpmath as mp

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "numerics"))
from reference_tables import fmt, write  # noqa: E402
import gen_tartakovsky_neuman2007 as tn  # noqa: E402

DPS = 20  # the screens' image pairs at h near 1e-4 lose some 8 digits: 12 left (a value takes 10-20 minutes)

# (r, S, kD, d, l, obs, z1, z2, v[, t]): t given, or from v = u (1 + 1/sigma) / (1 + 1/kD), u = 1/(4 t_s),
# the argument of the limit's well function. The screens as the range sweep's (source
# over 0.2-0.4 of b, observation well over 0.4-0.6).
# Points beyond the limit's route and at other kD and sigma are written the same way
# (each takes 10-20 minutes).
SCREENED = (0.2, 0.4, 1, 0.4, 0.6)
POINTS = [
    (200.0, 1e-20, 5.0) + SCREENED + (2.0,),    # the limit's first correction 6e-4
    # Fully penetrating wells at sigma = 0.01 and kD = 0.5, given by their time (t = 5500,
    # v = 1.38): sigma's own part of the first correction, which sigma = 1e-20 hides.
    (300.0, 0.01, 0.5, 0.0, 1.0, 0, 0.0, 0.0, None, 5500.0),
    # kD = 5 at sigma = 0.1 and 0.05, the source screened over 0.2-0.4 of b with a piezometer
    # (whose image pairs fall off slowest) and with the observation well: at the switch, where
    # x reaches 1e-3 (v = 1.49 of 1.50) or the first correction 1e-3 of the limit (v = 3.37,
    # 9.5e-4), and beyond it.
    (100.0, 0.1, 5.0, 0.2, 0.4, 2, 0.5, 0.5, None, 1540.0),
    (100.0, 0.1, 5.0, 0.2, 0.4, 2, 0.5, 0.5, None, 12000.0),
    (300.0, 0.05, 5.0, 0.2, 0.4, 2, 0.8, 0.8, None, 5850.0),
    (150.0, 0.05, 5.0) + SCREENED + (None, 5000.0),
]


def point_t(pt):
    if len(pt) > 9:
        return pt[9]
    r, S, kD, d, l, obs, z1, z2, v = pt
    with mp.workdps(30):
        r, S, kD, v = (mp.mpf(x) for x in (r, S, kD, v))
        a = 1 + 1 / kD
        c = 1 + 1 / S
        ts = c / (4 * a * v)
        return float(ts * r * r * S)  # T = 1: t = t_s r^2 S


def G(Y, p, beta, sigma, kD, d, l, obs, z1, z2):
    f, h, E2, U, g = tn.kernel_parts(Y, p, beta, sigma, kD)

    def P(x):
        return mp.exp(-h * x) - mp.exp(-h * (2 - x))

    v = (P(l) - P(d)) / (l - d) if (d, l) != (0, 1) else -U
    if obs == 1:
        A = (P(z1) - P(z2)) / (h * (z2 - z1))
    elif obs == 2:
        A = mp.exp(-h * z1) + mp.exp(-h * (2 - z1))
    else:
        A = U / h
    return A * v / ((1 + E2 - h * U / g) * f * U) + 1 / f


def value(pt):
    mp.mp.dps = DPS
    r, S, kD, d, l, obs, z1, z2, _ = pt[:9]
    t = point_t(pt)
    r, S, kD, d, l, z1, z2, t = (mp.mpf(x) for x in (r, S, kD, d, l, z1, z2, t))
    beta, sigma, ts = r * r, S, t / (r * r * S)
    zeros = [mp.mpf(0)] + [mp.besseljzero(0, n) for n in range(1, 2000)]

    def F(p):
        k = lambda y: y * mp.besselj(0, y) * G(y * y, p, beta, sigma, kD, d, l, obs, z1, z2)
        small = mp.sqrt(min(abs(p), abs(p) * (1 + 1 / sigma) / (1 + 1 / kD)))
        return 2 / (beta * p) * tn.hankel_sum(k, small, zeros)

    return mp.invertlaplace(F, ts, method="talbot")


def main():
    n = int(sys.argv[1]) if len(sys.argv) > 1 else 1
    with Pool(n) as pool:
        values = pool.map(value, POINTS, chunksize=1)
    rows = []
    for pt, v in zip(POINTS, values):
        r, S, kD, d, l, obs, z1, z2, _ = pt[:9]
        rows.append([repr(r), repr(S), repr(kD), repr(d), repr(l), repr(obs), repr(z1), repr(z2), repr(point_t(pt)),
                     fmt(v)])
    write("tartakovsky_neuman2007_far.csv", ["r", "S", "kD", "d", "l", "obs", "z1", "z2", "t", "sD"], rows, DPS)


if __name__ == "__main__":
    main()
