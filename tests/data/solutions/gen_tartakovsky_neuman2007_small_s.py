#!/usr/bin/env python3
"""Reference values of Tartakovsky-Neuman (2007) at very small storativity, for
tests/data/solutions/tartakovsky_neuman2007_small_s.csv
(tests/solutions/sol_tartakovsky_neuman2007_test.cpp).

The Laplace-Hankel forms of gen_tartakovsky_neuman2007.py (the transforms, the
Hankel integral between the zeros of J0 and mpmath's Talbot inversion are that
script's), but inverted in the time of the specific yield: t_y = sigma t_s for the
line source (T t / (Sy r^2)), t_y = sigma t_D for the well (T t / (Sy r_w^2)). With
q the Laplace variable of t_y, the transform of t_y is sigma F(sigma q), whose
magnitude does not depend on sigma = S / Sy: at S = 1e-20 t_s is of the order of
1e20 and p of 1e-20, which the mpmath contour in t_s would reach no better. The
well's storage alpha = r_c^2 / (2 S r_w^2) enters as p^2 alpha = q^2 alpha_y sigma,
alpha_y = r_c^2 / (2 Sy r_w^2). 20 digits: the confined and the water table's parts
of the transform cancel to a tenth of either at S = 1e-20.
Columns: form (0 line source, 1 the well), t_y, beta (beta or beta_w), sigma, kD
(k b for the well), zD (-1: fully penetrating observation well), r_D, alpha_y, s_D.
Run from this folder: python3 gen_tartakovsky_neuman2007_small_s.py [L|W index]
(an index gives one row on the terminal; no argument writes the table)."""
import os
import sys

import mpmath as mp

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "numerics"))
import gen_tartakovsky_neuman2007 as tn  # noqa: E402
from reference_tables import fmt, write  # noqa: E402

mp.mp.dps = 20


def line_source(ty, beta, sigma, kD, zD):
    def G(q):
        p = sigma * q
        return (2 * mp.besselk(0, mp.sqrt(p)) + 2 / beta * tn.hankel(p, beta, sigma, kD, zD, 1)) / q

    return mp.invertlaplace(G, ty, method="talbot")


def well(ty, beta, sigma, kD, zD, rD, alpha_y, **inversion):
    def s0(q, r):
        p = sigma * q
        sp = mp.sqrt(p)
        return 2 * mp.besselk(0, r * sp) / (q * sp * mp.besselk(1, sp)) + 2 / (beta * r * r) * tn.hankel(
            p, beta, sigma, kD, zD, r) / q

    def G(q):
        face = s0(q, 1)
        obs = face if rD == 1 else s0(q, rD)
        return obs / (1 + q * q * alpha_y * face / 2)

    return mp.invertlaplace(G, ty, method="talbot", **inversion)


# (t_y, beta, sigma, kD, zD): the line source at r = b (Kz/Kr = beta), at S = 1e-20 and
# 1e-8 with Sy = 1, from the first moments to the tail.
LINE = [(ty, 0.04, 1e-20, 5.0, -1.0) for ty in (1e-4, 1e-2, 1.0, 100.0)] + \
       [(ty, 0.04, 1e-8, 5.0, -1.0) for ty in (1e-2, 100.0)] + \
       [(ty, 0.04, 1e-20, 5.0, 0.5) for ty in (1e-2, 100.0)]
# (t_y, beta_w, sigma, k b, zD, r_D, alpha_y): r_w = r_c = 0.1 in b = 50, Kz/Kr = 1,
# Sy = 0.1, k = 1; S = 1e-20 at a well 10 away and at the well face, S = 1e-12 10 away;
# the last two give the recovery 1e5 after a start, 1e3 after a stop.
WELL = [(ty, 4e-6, 1e-19, 50.0, -1.0, 100.0, 5.0) for ty in (1.0, 100.0, 1e4, 1e6)] + \
       [(ty, 4e-6, 1e-19, 50.0, -1.0, 1.0, 5.0) for ty in (10.0, 1e6)] + \
       [(1e6, 4e-6, 1e-11, 50.0, -1.0, 100.0, 5.0)] + \
       [(ty, 4e-6, 1e-19, 50.0, -1.0, 100.0, 5.0) for ty in (9.9e7, 1e8)]


def rows(which):
    out = []
    for i, c in enumerate(LINE):
        if which is None or which == ("L", i):
            v = line_source(*[mp.mpf(x) for x in c])
            out.append(["0"] + [repr(x) for x in c] + ["1.0", "0.0", fmt(v)])
    for i, c in enumerate(WELL):
        if which is None or which == ("W", i):
            v = well(*[mp.mpf(x) for x in c])
            out.append(["1"] + [repr(x) for x in c] + [fmt(v)])
    return out


if __name__ == "__main__":
    if len(sys.argv) > 2:
        for r in rows((sys.argv[1], int(sys.argv[2]))):
            print(",".join(r), flush=True)
    else:
        name = "tartakovsky_neuman2007_small_s.csv"
        write(name, ["form", "t_y", "beta", "sigma", "kD", "zD", "rD", "alpha_y", "sD"], rows(None), 20)
