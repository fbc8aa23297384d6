#!/usr/bin/env python3
"""Reference values of the Tartakovsky-Neuman (2007) Laplace-Hankel transform itself, for
tests/data/solutions/tartakovsky_neuman2007_transform.csv
(tests/solutions/sol_tartakovsky_neuman2007_test.cpp).

The transform at one p (real or complex) and one Hankel variable y, partially penetrating
wells, written as the four-exponential image pairs, at 30 digits: with f = (p + y^2)/beta,
e = (y^2 + p kD/sigma)/beta, h = sqrt f, E2 = exp(-2h), U = 1 - E2,
g = kD/2 - sqrt(kD^2/4 + e), P(x) = exp(-h x) - exp(-h (2 - x)),
    v = (P(l) - P(d)) / (l - d)        the source screened from depth d to l (fractions of b),
    A = (P(z1) - P(z2)) / (h (z2 - z1)) an observation well screened from z1 to z2,
        exp(-h z) + exp(-h (2 - z))    or a piezometer at depth z,
    F = (A v / ((1 + E2 - h U / g) f U) + 1/f) / p.
The points put h below 1 (down to 3e-6, where the exponentials' sines are of tiny angles),
near 10 and above 100, where the screens' far ends and images lie e^-40 and more below the
near ends, and where they lie e^-29 below (kept).
Columns: beta, sigma, kD, d, l, obs (1 screened, 2 piezometer), z1, z2 (z1 the
piezometer's depth), Re p, Im p, y, Re F, Im F, Re W, Im W (W = p F - 1/f, the water
table's part).
Run from this folder: python3 gen_tartakovsky_neuman2007_transform.py"""
import os
import sys

import mpmath as mp

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "numerics"))
from reference_tables import fmt, write  # noqa: E402

mp.mp.dps = 30

# beta, sigma, kD, d, l, obs, z1, z2, p, y
POINTS = [
    (1.0, 0.1, 1.0, 0.2, 0.6, 1, 0.5, 0.9, 0.1, 0.5),                 # |h| < 1
    (1.0, 0.1, 1.0, 0.2, 0.6, 1, 0.5, 0.9, complex(0.1, 0.3), 0.5),
    (1.0, 0.1, 1.0, 0.2, 0.6, 2, 0.7, 0.0, complex(0.1, 0.3), 0.5),
    (0.01, 0.1, 1.0, 0.2, 0.6, 1, 0.5, 0.9, 0.5, 1.0),                # h near 12
    (0.01, 0.1, 1.0, 0.2, 0.6, 1, 0.5, 0.9, complex(0.5, 2.0), 1.0),
    (1e-4, 0.1, 1.0, 0.0, 0.2, 1, 0.0, 0.3, 0.5, 1.0),                # images below e^-40
    (1e-4, 0.1, 1.0, 0.0, 0.2, 1, 0.0, 0.3, complex(0.5, 0.05), 1.0),
    (1e-4, 0.1, 1.0, 0.0, 0.5, 1, 0.0, 0.6, 0.5, 1.0),                # far ends too
    (1e-4, 0.1, 1.0, 0.0, 0.5, 1, 0.0, 0.6, complex(0.5, 0.05), 1.0),
    (1e-4, 0.1, 1.0, 0.0, 0.5, 2, 0.1, 0.0, complex(0.5, 0.05), 1.0),
    (1e-4, 0.1, 1.0, 0.0, 0.24, 1, 0.0, 0.24, 0.5, 1.0),              # far ends e^-29 below
    (1.846e-3, 0.1, 1.0, 0.0, 0.97, 1, 0.0, 0.97, complex(0.5, 0.05), 1.0),  # images e^-29 below
    (1.0, 0.1, 1.0, 0.2, 0.6, 1, 0.5, 0.9, complex(1e-12, 8e-12), 1e-7),  # |h| near 3e-6
]


def transform(beta, sigma, kD, d, l, obs, z1, z2, p, y):
    beta, sigma, kD, d, l, z1, z2, y = (mp.mpf(v) for v in (beta, sigma, kD, d, l, z1, z2, y))
    p = mp.mpc(p)  # the doubles the test hands over, exactly
    Y = y * y
    f = (p + Y) / beta
    e = (Y + p * kD / sigma) / beta
    h = mp.sqrt(f)
    E2 = mp.exp(-2 * h)
    U = 1 - E2
    g = kD / 2 - mp.sqrt(kD * kD / 4 + e)

    def P(x):
        return mp.exp(-h * x) - mp.exp(-h * (2 - x))

    v = (P(l) - P(d)) / (l - d)
    A = (P(z1) - P(z2)) / (h * (z2 - z1)) if obs == 1 else mp.exp(-h * z1) + mp.exp(-h * (2 - z1))
    W = A * v / ((1 + E2 - h * U / g) * f * U)
    return (W + 1 / f) / p, W


def main():
    rows = []
    for pt in POINTS:
        F, W = transform(*pt)
        beta, sigma, kD, d, l, obs, z1, z2, p, y = pt
        p = mp.mpc(p)
        rows.append([fmt(mp.mpf(v)) for v in (beta, sigma, kD, d, l, obs, z1, z2)] +
                    [fmt(p.real), fmt(p.imag), fmt(mp.mpf(y))] +
                    [fmt(mp.re(F)), fmt(mp.im(F)), fmt(mp.re(W)), fmt(mp.im(W))])
    write("tartakovsky_neuman2007_transform.csv",
          ["beta", "sigma", "kD", "d", "l", "obs", "z1", "z2", "Re p", "Im p", "y", "Re F", "Im F", "Re W", "Im W"],
          rows)


if __name__ == "__main__":
    main()
