#!/usr/bin/env python3
"""Reference table for tests/numerics/complex_bessel_test.cpp: K0(z) / K1(z) where the
quotient comes from its continued fraction alone, the ring 2 <= |z| <= 32 off the real axis
out to 89.9 degrees from it (the arguments of partial-penetration series on the inversion
contours), with both of its edges. Values from mpmath at 30 digits. Run from this folder:
    python3 gen_complex_k_quotient.py"""
import mpmath as mp

from reference_tables import fmt, logspace, write

rows = []
for r in logspace(2.0, 32.0, 12):
    for deg in [-89.9, -80, -60, -35, -26, 27, 40, 55, 70, 85, 89, 89.9]:
        z = mp.mpc(r * mp.cos(mp.radians(deg)), r * mp.sin(mp.radians(deg)))
        z = mp.mpc(float(z.real), float(z.imag))  # the exact doubles the test passes
        q = mp.besselk(0, z) / mp.besselk(1, z)
        rows.append([repr(float(z.real)), repr(float(z.imag)), fmt(q.real), fmt(q.imag)])
write("complex_k0_over_k1.csv", ["re", "im", "re", "im"], rows)
