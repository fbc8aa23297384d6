#!/usr/bin/env python3
"""Reference curves of Dougherty-Babu (1984) from the arrival front to the tail, for
tests/data/solutions/dougherty_babu_front_tail.csv (tests/solutions/
sol_dougherty_babu1984_test.cpp). Confined aquifer, T = 1, no skin: first b = 10,
S = 1e-4, Kz/Kr = 0.1 and a pumping well of radius and casing radius 0.1 screened from 2 to
6 below the top; then b = 20, S = 1e-6, Kz/Kr = 0.01 and a well of radius 0.15, casing
radius 0.08, screened from 12 to 14 (weak vertical flow, little storage, a short screen).
The response at the well's face (r = 0) or at a piezometer at r, depth z. With rD = r / r_w,
e = (l - d) / b the screen fraction (screen from d to l below the top), beta_w =
(Kz/Kr)(r_w/b)^2, W_D = r_c^2 / (2 S r_w^2 e), q_n^2 = p + beta_w (n pi)^2 and
g(q) = K0(q) / (q K1(q)):
    v = e g(q_0) + sum_n 2 D_n^2 g(q_n) / ((n pi)^2 e),   D_n = sin(n pi (1 - d/b)) - sin(n pi (1 - l/b)),
    X = v at the face, else e K0(rD q_0)/(q_0 K1(q_0)) + sum_n 2 D_n cos(n pi (1 - z/b)) K0(rD q_n)/(n pi q_n K1(q_n)),
    F = 2 X / (p e (1 + p v W_D)),  t_D = T t / (S r_w^2).
The series is summed in double precision (numpy, scipy's exponentially scaled complex
Bessel functions) over 40000 terms (the rest is below 1e-8 of the sum) and inverted by
mpmath's de Hoog at 15 digits (the transform has double precision, and de Hoog's shift
at 30 would amplify its rounding beyond use). Times: four per decade over 1e-7..1e3 for
the first well, two per decade for the second, kept where the value is at least 1e-3 of
the curve's largest.
Columns: b, S, Kz/Kr, r_w, r_c, d, l, r, z, t, 4 pi T s / Q. Run from this folder: python3 gen_dougherty_babu_front_tail.py

With the argument "slug" it writes dougherty_babu_slug_tail.csv instead (tests/solutions/
slug_tail_accuracy_test.cpp): the slug test in the same well, H/H0 = inverse of
W_D v / (1 + p W_D v) (0.5 p W_D e times the pumping transform at the face), by mpmath's
Talbot contour at 15 digits (the series has double precision), four times per decade from
the first drop of the head (H/H0 < 0.995) down to H/H0 = 1e-3. T = 1, no skin.
Columns: b, S, Kz/Kr, r_w, r_c, d, l, t, H/H0."""
import os
import sys

import mpmath as mp
import numpy as np
from scipy import special

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "numerics"))
from reference_tables import fmt, write  # noqa: E402  (sets the 30-digit context)

T = 1.0
N = 40000
WELLS = [(10.0, 1e-4, 0.1, 0.1, 0.1, 2.0, 6.0), (20.0, 1e-6, 0.01, 0.15, 0.08, 12.0, 14.0)]


def curve(well, r, z, per_decade):
    B, S, KZ, RW, RC, top, bottom = well
    E = (bottom - top) / B
    rD = max(r / RW, 1.0)
    bw = KZ * (RW / B) ** 2
    WD = RC**2 / (2 * S * RW**2 * E)
    eps = np.arange(1, N + 1) * np.pi
    D = np.sin(eps * (1 - top / B)) - np.sin(eps * (1 - bottom / B))
    c = np.cos(eps * (1 - z / B))

    def F(p):
        return mp.mpc(pumping(p))

    def pumping(p, slug=False):
        p = complex(p)
        q0 = np.sqrt(p)
        q = np.sqrt(p + bw * eps * eps)
        g = special.kve(0, q) / (q * special.kve(1, q))
        v = E * special.kve(0, q0) / (q0 * special.kve(1, q0)) + np.sum(2 * D * D * g / (eps * eps * E))
        if rD > 1:
            h0 = special.kve(0, rD * q0) * np.exp((1 - rD) * q0) / (q0 * special.kve(1, q0))
            h = special.kve(0, rD * q) * np.exp((1 - rD) * q) / (q * special.kve(1, q))
            X = E * h0 + np.sum(2 * D * c * h / eps)
        else:
            X = v
        return WD * v / (1 + p * v * WD) if slug else 2 * X / (p * E * (1 + p * v * WD))

    if r < 0:  # the slug test's head at the face
        return pumping

    def sD(t):
        with mp.workdps(15):
            try:
                return mp.invertlaplace(F, mp.mpf(t) * T / (S * RW**2), method="dehoog")
            except ZeroDivisionError:  # far ahead of the front the transform underflows to 0
                return mp.mpf(0)

    times = [10 ** (k / per_decade) for k in range(-7 * per_decade, 3 * per_decade + 1)]
    values = [sD(t) for t in times]
    top = max(values)
    return [[repr(x) for x in well] + [repr(r), repr(z), repr(t), fmt(v)] for t, v in zip(times, values)
            if v >= 1e-3 * top]


# well, r, z, times per decade: the face and two piezometers of the first well; the face of
# the second and a piezometer 8 away, 3 below the top (11 above the screen)
CASES = [(WELLS[0], 0.0, 7.0, 4), (WELLS[0], 1.0, 7.0, 4), (WELLS[0], 5.0, 1.0, 4), (WELLS[1], 0.0, 0.0, 2),
         (WELLS[1], 8.0, 3.0, 2)]

def slug_tail(well):
    B, S, KZ, RW, RC, top, bottom = well
    pumping = curve(well, -1.0, 0.0, 4)
    rows = []
    for k in range(-40, 41):
        t = 10 ** (k / 4)
        with mp.workdps(15):
            h = mp.invertlaplace(lambda p: mp.mpc(pumping(p, True)), mp.mpf(t) * T / (S * RW**2), method="talbot")
        if h < 1e-3:
            break
        if h < 0.995:
            rows.append([repr(x) for x in well] + [repr(t), fmt(h)])
    return rows


# the slug wells: a short screen at Kz/Kr = 1 and 0.01 with S = 1e-4, and the second well above
SLUG_WELLS = [(10.0, 1e-4, 1.0, 0.05, 0.05, 2.0, 3.0), (10.0, 1e-4, 0.01, 0.05, 0.05, 2.0, 3.0), WELLS[1]]

if __name__ == "__main__":
    if sys.argv[1:] == ["slug"]:
        write("dougherty_babu_slug_tail.csv", ["b", "S", "KzKr", "rw", "rc", "d", "l", "t", "HH0"],
              [row for w in SLUG_WELLS for row in slug_tail(w)])
    elif len(sys.argv) > 1:
        for row in curve(*CASES[int(sys.argv[1])]):
            print(",".join(row))
    else:
        write("dougherty_babu_front_tail.csv", ["b", "S", "KzKr", "rw", "rc", "d", "l", "r", "z", "t", "sD"],
              [row for c in CASES for row in curve(*c)])
