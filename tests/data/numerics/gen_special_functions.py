#!/usr/bin/env python3
"""Reference tables for tests/numerics (special functions), computed with mpmath at
30 significant digits, independently of the library. Run from this folder:
    python3 gen_special_functions.py
Each output file starts with a comment line naming this script; do not edit them."""
import mpmath as mp

from reference_tables import fmt, hantush, logspace, write

# Hantush W(u, beta) over the table range.
rows = []
for u in [1e-6, 3e-6, 1e-5, 3e-5, 1e-4, 3e-4, 1e-3, 3e-3, 1e-2, 3e-2, 0.1, 0.3, 0.5, 1.0, 2.0, 3.0, 5.0, 8.0,
          20.0, 50.0]:
    for b in [0.0, 1e-3, 0.01, 0.05, 0.1, 0.2, 0.3, 0.5, 0.75, 1.0, 1.5, 2.0, 2.5, 3.0, 5.0]:
        rows.append([repr(u), repr(b), fmt(hantush(u, b))])
# Either side of the switch to the steady state: beta^2/(4u) = 8 exactly at u = 1/32, beta = 1.
for u, b in [(0.03125, 1.0), (0.0312, 1.0), (0.0313, 1.0), (0.125, 2.0), (0.1249, 2.0)]:
    rows.append([repr(u), repr(b), fmt(hantush(u, b))])
write("hantush_w.csv", ["u", "beta", "W(u,beta)"], rows)

# K_nu(x) of fractional and integer order; the scaled value e^x K_nu(x) as well so that
# arguments beyond the underflow of the plain value are covered.
rows = []
for nu in [0.0, 0.05, 0.25, 0.3333, 0.5, 0.75, 1.0, 1.5, 2.25, 3.7, 7.5, 12.0]:
    for x in logspace(1e-3, 1e3, 6) + [1.9999, 2.0, 2.0001, 16.9999, 17.0, 17.0001, 701.0, 710.0, 750.0, 5000.0]:
        xm = mp.mpf(x)
        k = mp.besselk(nu, xm)
        rows.append([repr(nu), repr(x), fmt(k), fmt(k * mp.exp(xm))])
write("bessel_k_nu.csv", ["nu", "x", "K_nu(x)", "exp(x)K_nu(x)"], rows)

# Scaled I0, I1, K0, K1 beyond the range of the plain functions.
rows = []
for x in [15.0, 100.0, 698.9, 699.0, 713.9, 714.0, 800.0, 2000.0, 1e4, 1e6]:
    xm = mp.mpf(x)
    rows.append([repr(x), fmt(mp.besseli(0, xm) * mp.exp(-xm)), fmt(mp.besseli(1, xm) * mp.exp(-xm)),
                 fmt(mp.besselk(0, xm) * mp.exp(xm)), fmt(mp.besselk(1, xm) * mp.exp(xm))])
write("bessel_scaled_large.csv", ["x", "exp(-x)I0", "exp(-x)I1", "exp(x)K0", "exp(x)K1"], rows)

# Plain I0, I1 close to overflow and K0, K1 close to underflow.
rows = []
for x in [690.0, 698.9, 699.0, 700.0, 705.3, 710.0, 713.9]:
    xm = mp.mpf(x)
    rows.append([repr(x), fmt(mp.besseli(0, xm)), fmt(mp.besseli(1, xm)), fmt(mp.besselk(0, xm)),
                 fmt(mp.besselk(1, xm))])
write("bessel_plain_large.csv", ["x", "I0", "I1", "K0", "K1"], rows)

# Integral of K0 from 0 to x.
rows = []
for x in logspace(1e-6, 20.0, 8) + [19.99]:
    rows.append([repr(x), fmt(mp.quad(lambda t: mp.besselk(0, t), [0, min(x, 1), x]))])
write("integral_k0.csv", ["x", "int_0^x K0"], rows)

# Student t quantiles: the t with P(T_df > t) = p, by Newton on the regularised
# incomplete beta function (P(T > t) = I_{df/(df+t^2)}(df/2, 1/2) / 2 for t > 0).
def student_t(df, p):
    df = mp.mpf(df)
    tail = lambda t: mp.betainc(df / 2, mp.mpf(1) / 2, 0, df / (df + t * t), regularized=True) / 2 - p
    z = mp.sqrt(2) * mp.erfinv(1 - 2 * mp.mpf(p))
    return mp.findroot(tail, z * (1 + (z * z + 1) / (4 * df)))


rows = []
for p in [0.025, 0.05]:
    for df in list(range(1, 31)) + [40, 50, 60, 80, 100, 120, 200, 500, 1000, 2000, 4000, 4001]:
        rows.append([repr(df), repr(p), fmt(student_t(df, p))])
write("student_t.csv", ["df", "p", "t"], rows)
