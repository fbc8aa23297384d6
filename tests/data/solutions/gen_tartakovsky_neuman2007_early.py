#!/usr/bin/env python3
"""Reference drawdowns of Tartakovsky-Neuman (2007) long before the water table is felt, for
tests/data/solutions/tartakovsky_neuman2007_early.csv
(tests/solutions/sol_tartakovsky_neuman2007_test.cpp).

b = 50, the observation 10 from the well. Until the vertical diffusion length
sqrt(Kz t / Ss) = b sqrt(beta t_D) (beta = Kz/Kr (r/b)^2, t_D = T t / (S r^2)) is a small share
of the depths between the water table and the screens, the water table has not moved where
it counts and the drawdown is the confined one:

kind 0: the source screened from 10 to 20, the observation well from 20 to 30, at a tiny
Kz/Kr. In the stretched depth zeta = z sqrt(Kr/Kz) the screens are 1e5 times longer than the
distance over which the drawdown has spread (r / sqrt(u), u = r^2 S / (4 T t)): they are two
half-lines meeting at zeta = 0, the water table, the base and the screens' far ends lie
erfc(1e4) away. The point source's continuous drawdown in the stretched medium,
erfc(R sqrt(u) / r) / R, integrated over both half-lines (their double integral is that of c
over the distance c between the points), gives
    s_D = b r / (Ls Lo sqrt(Kr/Kz)) (e^-u / sqrt(pi u) - erfc(sqrt u)).
kind 1: the source fully penetrating, a piezometer 0.5 deep (0.01 b). The confined drawdown is
Theis's W(u) = E1(u) at every depth; the water table's correction reaches the piezometer within
e^(-(0.01)^2 / (4 beta t_D)), below e^-480 at these times.

Both in mpmath at 30 digits. Columns: kind, T, S, Sy, Kz/Kr, kD, t, s_D (4 pi T s / Q).
Run from this folder: python3 gen_tartakovsky_neuman2007_early.py"""
import os
import sys

import mpmath as mp

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "numerics"))
from reference_tables import fmt, write  # noqa: E402

B, R, LS, LO = 50, 10, 10, 10
# The range sweep's corner of all lower limits (screened wells), and one of its Latin
# hypercube's samples (the shallow piezometer).
CORNER = ("1e-20", "1e-20", "1e-10", "1e-10", "1e-10")
SAMPLE = ("4.50305066e-10", "1.25458459e-11", "7.97809968e-09", "1.64270428e-05", "0.00115649904")
ROWS = [(0, CORNER, t) for t in ("1", "2.15443", "4.64159", "10", "46.4159", "1000")] + \
       [(1, SAMPLE, t) for t in ("0.0215443", "0.0464159", "0.1", "0.215443")]


def early(kind, params, t):
    T, S, Sy, KzKr, kD = (mp.mpf(x) for x in params)
    u = R * R * S / (4 * T * mp.mpf(t))
    beta_tD = KzKr * (mp.mpf(R) / B) ** 2 * T * mp.mpf(t) / (S * R * R)
    if kind == 0:
        assert (mp.mpf(R) / mp.sqrt(u)) * 1e4 < LS / mp.sqrt(KzKr)  # the screens' ends far away
        return B * R / (LS * LO / mp.sqrt(KzKr)) * (mp.exp(-u) / mp.sqrt(mp.pi * u) - mp.erfc(mp.sqrt(u)))
    assert mp.mpf("0.01") ** 2 / (4 * beta_tD) > 400  # the water table's correction
    return mp.e1(u)


def main():
    rows = []
    for kind, params, t in ROWS:
        rows.append([repr(kind)] + list(params) + [t, fmt(early(kind, params, t))])
    write("tartakovsky_neuman2007_early.csv", ["kind", "T", "S", "Sy", "KzKr", "kD", "t", "sD"], rows)


if __name__ == "__main__":
    main()
