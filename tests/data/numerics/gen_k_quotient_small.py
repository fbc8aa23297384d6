#!/usr/bin/env python3
"""Reference table for tests/numerics/complex_bessel_test.cpp and bessel_real_test.cpp:
K0(z) / K1(z) in the disc |z|^2 <= 1.25 about 0, where the quotient comes from the power
series of K0 and z K1: moduli from 1e-12 to the disc's edge, angles from the real axis out to
89.99 degrees from it (both signs), a few just off the imaginary axis (Re z = 1e-17), and arguments just within and just beyond the moduli at
which the series' degree changes (|z|^2 = 1.3e-17, 1.4e-8, ... 1.46: the degrees' bounds).
Values from mpmath at 30 digits. Run from this folder:
    python3 gen_k_quotient_small.py"""
import mpmath as mp

from reference_tables import fmt, logspace, write

rows = []


def add(z):
    z = mp.mpc(float(z.real), float(z.imag))  # the exact doubles the test passes
    if z.real <= 0:
        return
    q = mp.besselk(0, z) / mp.besselk(1, z)
    rows.append([repr(float(z.real)), repr(float(z.imag)), fmt(q.real), fmt(q.imag)])


angles = [0, 10, -25, 45, -60, 75, -85, 89, -89.9, 89.99]
for r in logspace(1e-12, 1.118, 2):
    for deg in angles:
        add(mp.mpc(r * mp.cos(mp.radians(deg)), r * mp.sin(mp.radians(deg))))
for n in [1.3e-17, 1.4e-8, 1.9e-5, 8.3e-4, 8.6e-3, 0.043, 0.145, 0.37, 0.78, 1.25]:
    for f in [0.999, 1.001]:
        if n * f > 1.25:
            continue
        r = mp.sqrt(n * f)
        for deg in [0, 60, -89.5]:
            add(mp.mpc(r * mp.cos(mp.radians(deg)), r * mp.sin(mp.radians(deg))))
for im in [1e-6, -1e-3, 0.5, -1.1]:
    add(mp.mpc(1e-17, im))
write("k0_over_k1_small.csv", ["re", "im", "re", "im"], rows)
