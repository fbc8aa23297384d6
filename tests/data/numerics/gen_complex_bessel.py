#!/usr/bin/env python3
"""Reference tables for tests/numerics/complex_bessel_test.cpp: K0 and K1 of complex
argument (plain and scaled by e^z) over the part of the right half-plane that the
Laplace-domain solutions reach (q = sqrt(p) and multiples of it, p on the inversion
contours; moduli 1e-6 to 1e3, arguments out to 85 degrees from the real axis),
and J and Y of real order on arguments near the imaginary axis, where the unconfined
three-parameter model evaluates J + iY. Values from mpmath at 30 digits, independent of
the library. Run from this folder:
    python3 gen_complex_bessel.py"""
import mpmath as mp

from reference_tables import fmt, logspace, write

rows = []
for r in logspace(1e-6, 1e3, 3):
    for deg in [-85, -70, -50, -40, -30, -15, 0, 15, 30, 40, 50, 70, 85]:
        z = mp.mpc(r * mp.cos(mp.radians(deg)), r * mp.sin(mp.radians(deg)))
        z = mp.mpc(float(z.real), float(z.imag))  # the exact doubles the test passes
        k0, k1 = mp.besselk(0, z), mp.besselk(1, z)
        e = mp.exp(z)
        rows.append([repr(float(z.real)), repr(float(z.imag))] +
                    [fmt(v) for v in (k0.real, k0.imag, k1.real, k1.imag, (e * k0).real, (e * k0).imag,
                                      (e * k1).real, (e * k1).imag)])
# Far out on the contours (q of a large p, or times a large distance), where the
# plain values are below the doubles' range and written as 0.
for r in [3e3, 2e4, 1e6, 1e10, 3.1622776601683795e16, 1e20, 1.3e20, 1.3e40, 1e100, 1e300]:
    for deg in [-80, -64, -28, 0, 27, 28, 60, 80]:
        z = mp.mpc(r * mp.cos(mp.radians(deg)), r * mp.sin(mp.radians(deg)))
        z = mp.mpc(float(z.real), float(z.imag))
        k0, k1 = mp.besselk(0, z), mp.besselk(1, z)
        e = mp.exp(z)
        plain = [v if abs(v) > mp.mpf("1e-300") else mp.mpf(0) for v in (k0.real, k0.imag, k1.real, k1.imag)]
        rows.append([repr(float(z.real)), repr(float(z.imag))] +
                    [fmt(v) for v in plain + [(e * k0).real, (e * k0).imag, (e * k1).real, (e * k1).imag]])
write("complex_bessel_k01.csv",
      ["re", "im", "K0re", "K0im", "K1re", "K1im", "eK0re", "eK0im", "eK1re", "eK1im"], rows)

rows = []
for nu in [0.0, 0.3, 1.0, 2.5, 7.25]:
    for r in logspace(1e-2, 12.0, 3):
        for deg in [0, 45, 60, 90, 120, 135, 180, -45, -90]:
            z = mp.mpc(r * mp.cos(mp.radians(deg)), r * mp.sin(mp.radians(deg)))
            z = mp.mpc(float(z.real), float(z.imag))
            j, y = mp.besselj(nu, z), mp.bessely(nu, z)
            rows.append([repr(nu), repr(float(z.real)), repr(float(z.imag))] +
                        [fmt(v) for v in (j.real, j.imag, y.real, y.imag)])
write("complex_bessel_jy.csv", ["nu", "re", "im", "Jre", "Jim", "Yre", "Yim"], rows)

# K_(nu+1)(w) / K_nu(w) for the unconfined three-parameter model, out to |w| where
# J + iY has lost every digit.
rows = []
for nu in [-3.7, -1.0, -0.8, -0.5, -0.3, 0.0, 0.45, 1.0, 2.6, 12.5]:
    for r in [0.3, 1.5, 2.5, 6.0, 18.0, 60.0, 400.0]:
        for deg in [-80, -45, 0, 30, 80]:
            w = mp.mpc(r * mp.cos(mp.radians(deg)), r * mp.sin(mp.radians(deg)))
            w = mp.mpc(float(w.real), float(w.imag))
            q = mp.besselk(nu + 1, w) / mp.besselk(nu, w)
            rows.append([repr(nu), repr(float(w.real)), repr(float(w.imag)), fmt(q.real), fmt(q.imag)])
write("complex_bessel_k_ratio.csv", ["nu", "re", "im", "re", "im"], rows)
