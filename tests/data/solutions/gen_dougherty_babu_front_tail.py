#!/usr/bin/env python3
"""Reference curves of Dougherty-Babu (1984) from the arrival front to the tail, for
tests/data/solutions/dougherty_babu_front_tail.csv (tests/solutions/
sol_dougherty_babu1984_test.cpp). Confined aquifer b = 10, T = 1, S = 1e-4, Kz/Kr = 0.1;
pumping well of radius and casing radius 0.1 screened from 2 to 6 below the top, no skin;
the response at its face (r = 0) or at a piezometer at r, depth z. With rD = r / r_w,
e = 0.4 the screen fraction, beta_w = (Kz/Kr)(r_w/b)^2, W_D = r_c^2 / (2 S r_w^2 e),
q_n^2 = p + beta_w (n pi)^2 and g(q) = K0(q) / (q K1(q)):
    v = e g(q_0) + sum_n 2 D_n^2 g(q_n) / ((n pi)^2 e),   D_n = sin(0.8 n pi) - sin(0.4 n pi),
    X = v at the face, else e K0(rD q_0)/(q_0 K1(q_0)) + sum_n 2 D_n cos(n pi (1 - z/b)) K0(rD q_n)/(n pi q_n K1(q_n)),
    F = 2 X / (p e (1 + p v W_D)),  t_D = T t / (S r_w^2).
The series is summed in double precision (numpy, scipy's exponentially scaled complex
Bessel functions) over 40000 terms (the rest is below 1e-8 of the sum) and inverted by
mpmath's de Hoog at 15 digits (the transform has double precision, and de Hoog's shift
at 30 would amplify its rounding beyond use). Times: four per decade over 1e-7..1e3,
kept where the value is at least 1e-3 of the curve's largest.
Columns: r, z, t, 4 pi T s / Q. Run from this folder: python3 gen_dougherty_babu_front_tail.py"""
import os
import sys

import mpmath as mp
import numpy as np
from scipy import special

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "numerics"))
from reference_tables import fmt, write  # noqa: E402  (sets the 30-digit context)

B, T, S, KZ, RW, RC, E = 10.0, 1.0, 1e-4, 0.1, 0.1, 0.1, 0.4
N = 40000


def curve(r, z):
    rD = max(r / RW, 1.0)
    bw = KZ * (RW / B) ** 2
    WD = RC**2 / (2 * S * RW**2 * E)
    eps = np.arange(1, N + 1) * np.pi
    D = np.sin(0.8 * eps) - np.sin(0.4 * eps)
    c = np.cos(eps * (1 - z / B))

    def F(p):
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
        return mp.mpc(2 * X / (p * E * (1 + p * v * WD)))

    def sD(t):
        with mp.workdps(15):
            try:
                return mp.invertlaplace(F, mp.mpf(t) * T / (S * RW**2), method="dehoog")
            except ZeroDivisionError:  # far ahead of the front the transform underflows to 0
                return mp.mpf(0)

    times = [10 ** (k / 4) for k in range(-28, 13)]
    values = [sD(t) for t in times]
    top = max(values)
    return [[repr(r), repr(z), repr(t), fmt(v)] for t, v in zip(times, values) if v >= 1e-3 * top]


CASES = [(0.0, 7.0), (1.0, 7.0), (5.0, 1.0)]

if __name__ == "__main__":
    if len(sys.argv) > 1:
        for row in curve(*CASES[int(sys.argv[1])]):
            print(",".join(row))
    else:
        write("dougherty_babu_front_tail.csv", ["r", "z", "t", "sD"], [row for c in CASES for row in curve(*c)])
