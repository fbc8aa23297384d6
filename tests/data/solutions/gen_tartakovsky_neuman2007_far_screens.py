#!/usr/bin/env python3
"""Reference values of the water table's part of the Tartakovsky-Neuman (2007) transform around
a finite-diameter well, at its face, where the screen lies far below the water table against
the well's radius, for tests/data/solutions/tartakovsky_neuman2007_far_screens.csv
(tests/solutions/sol_tartakovsky_neuman2007_test.cpp).

Lengths in the well's radius r_w: beta_w = Kz/Kr (r_w / b)^2, kD = k b, sigma = S / Sy; the
source screened from depth d to l (fractions of b) and the face averaged over the same
screen. At real p the part is
    W(p) = 2 / (p beta_w) * integral_0^inf y J0(y) w(y) dy,
w the kernel A v / D of gen_tartakovsky_neuman2007_transform.py (its transform() at beta =
beta_w and the Hankel variable y), integrated by mpmath's quadrature at 30 digits with
breakpoints at the scales where it turns (y^2 of p and of p kD / sigma, then decades) up to
where exp(-2 d h) lies below e^-230 of its start. The points put 2 d sqrt(p / beta_w), the
exponent of the screen's depth below the water table, at 8 to 40: W falls from about 1e-6 of
the confined face transform to far below its rounding.
Columns: S, Sy, Kz/Kr, k, b, r_w, d, l, p, W.
Run from this folder: python3 gen_tartakovsky_neuman2007_far_screens.py"""
import os
import sys

import mpmath as mp

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "numerics"))
from gen_tartakovsky_neuman2007_transform import transform  # noqa: E402
from reference_tables import fmt, write  # noqa: E402

mp.mp.dps = 30

B, RW, D, L = 50.0, 0.1, 0.2, 0.4  # the range sweep's screened source
# S, Sy, Kz/Kr, k
PARAMETERS = [
    (0.0379564, 3.59248e-07, 0.00231845, 1.39367e-09),  # sigma 1e5, a slowly draining zone
    (1e-3, 0.1, 1e-3, 1.0),
    (3.69459e-05, 0.000133083, 2.31978e-10, 281699.0),  # kD 1.4e7
]
EXPONENTS = [8, 12, 16, 20, 24, 30, 40]  # 2 d sqrt(p / beta_w)


def water_table_part(S, Sy, KzKr, k, p):
    S, Sy, KzKr, k, p = (mp.mpf(v) for v in (S, Sy, KzKr, k, p))
    betaW = KzKr * (mp.mpf(RW) / B) ** 2
    sigma, kD = S / Sy, k * B

    def w(y):
        return y * mp.besselj(0, y) * transform(betaW, sigma, kD, D, L, 1, D, L, p, y)[1]

    # The kernel's scales in y: y^2 of p (f's), of p kD / sigma (e's); exp(-2 D h) with
    # h ~ y / sqrt(beta_w) falls by e^-230 at y = 115 sqrt(beta_w) / D beyond both.
    lo = mp.sqrt(min(p, p * kD / sigma)) * mp.mpf("1e-4")
    hi = max(mp.sqrt(max(p, p * kD / sigma)), 115 * mp.sqrt(betaW) / D) * 10
    points = [mp.mpf(0)]
    y = lo
    while y < hi:
        points.append(y)
        y *= 10
    points.append(hi)
    return 2 / (p * betaW) * mp.quad(w, points)


def main():
    rows = []
    for S, Sy, KzKr, k in PARAMETERS:
        betaW = KzKr * (RW / B) ** 2
        for x in EXPONENTS:
            p = betaW * (x / (2 * D)) ** 2
            W = water_table_part(S, Sy, KzKr, k, p)
            rows.append([fmt(mp.mpf(v)) for v in (S, Sy, KzKr, k, B, RW, D, L, p)] + [fmt(mp.re(W))])
    write("tartakovsky_neuman2007_far_screens.csv", ["S", "Sy", "Kz/Kr", "k", "b", "r_w", "d", "l", "p", "W"], rows)


if __name__ == "__main__":
    main()
