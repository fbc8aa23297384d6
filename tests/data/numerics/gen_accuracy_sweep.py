#!/usr/bin/env python3
"""Reference tables for the accuracy sweep of tests/numerics/accuracy_sweep_test.cpp:
erfc through its tail, W(u) and the Hantush W(u, beta) over their whole range, K0 and K1,
the Theis inversion E1(1/(4 t_D)) and Student t quantiles down to tiny probabilities.
Every value comes from mpmath at 30 significant digits, from the defining integral or
mpmath's own function, independently of the library. Run from this folder:
    python3 gen_accuracy_sweep.py
Each output file starts with a comment line naming this script; do not edit them."""
import mpmath as mp

from reference_tables import fmt, hantush, logspace, write

# erfc over the whole range to its underflow (x * x = 700), arguments exact doubles.
rows = []
x = -6.0
while x <= 26.45:
    rows.append([repr(x), fmt(mp.erfc(mp.mpf(x)))])
    x = round(x + (0.05 if x < 6 else 0.1), 10)
for x in [4.64, 26.4, 26.45]:
    rows.append([repr(x), fmt(mp.erfc(mp.mpf(x)))])
write("erfc_sweep.csv", ["x", "erfc(x)"], rows)


rows = []
us = logspace(1e-6, 70.0, 4)
betas = [0.0] + logspace(1e-3, 60.0, 4)
for u in us:
    for b in betas:
        w = hantush(u, b)
        if w >= mp.mpf("1e-30"):
            rows.append([repr(u), repr(b), fmt(w)])
# The cases reported wrong, and either side of the old switch to the steady state.
for u, b in [(3.16, 10.0), (31.6, 20.0), (0.03125, 1.0), (0.0312, 1.0), (1.0, 5.66), (2.0, 8.0), (10.0, 18.0),
             (1.0, 2.0), (5.0, 10.0), (12.0, 24.0), (30.0, 40.0)]:
    rows.append([repr(u), repr(b), fmt(hantush(u, b))])
# Either side of u = 3, where the series gives way to the quadrature.
for u, b in [(2.99, 1e-3), (3.01, 1e-3), (2.99, 1.0), (3.01, 1.0), (2.99, 5.98), (3.01, 4.9), (3.01, 6.02),
             (3.0, 6.0), (3.5, 7.0), (4.0, 7.9)]:
    rows.append([repr(u), repr(b), fmt(hantush(u, b))])
write("hantush_sweep.csv", ["u", "beta", "W(u,beta)"], rows)

# W(u) = E1(u), and K0, K1 of real argument, through every branch.
rows = []
for u in logspace(1e-10, 70.0, 10):
    rows.append([repr(u), fmt(mp.e1(u))])
write("theis_w_sweep.csv", ["u", "E1(u)"], rows)
rows = []
for x in logspace(1e-8, 700.0, 10):
    rows.append([repr(x), fmt(mp.besselk(0, x)), fmt(mp.besselk(1, x))])
write("bessel_k01_sweep.csv", ["x", "K0(x)", "K1(x)"], rows)

# Inverse of the Theis transform 2 K0(sqrt p)/p: E1(1/(4 t_D)).
rows = []
for tD in logspace(0.01, 1e6, 2):
    rows.append([repr(tD), fmt(mp.e1(1 / (4 * mp.mpf(tD))))])
write("theis_inverse_sweep.csv", ["t_D", "E1(1/(4 t_D))"], rows)


# Student t quantiles down to tiny upper-tail probabilities (P(T_df > t) = p), by
# solving I_{df/(df+t^2)}(df/2, 1/2) / 2 = p in log form for t.
def student_t(df, p):
    df = mp.mpf(df)
    p = mp.mpf(p)
    tail = lambda lt: mp.log(mp.betainc(df / 2, mp.mpf(1) / 2, 0, df / (df + mp.exp(2 * lt)),
                                        regularized=True) / 2) - mp.log(p)
    # Start from the tail's leading power law, which holds for large t.
    c = mp.gamma((df + 1) / 2) / (mp.sqrt(df * mp.pi) * mp.gamma(df / 2)) * df ** ((df + 1) / 2) / df
    lt0 = (mp.log(c) - mp.log(p)) / df
    z = mp.sqrt(2) * mp.erfinv(1 - 2 * p) if p > mp.mpf("1e-300") else mp.sqrt(-2 * mp.log(p))
    lt1 = mp.log(z * (1 + (z * z + 1) / (4 * df)))
    return mp.exp(mp.findroot(tail, min(lt0, lt1) if df > 30 else lt0))


rows = []
for df in [4, 5, 7, 10, 20, 30, 60, 100, 1000, 4000]:
    for p in [0.4, 0.25, 0.1, 0.05, 0.025, 0.01, 1e-3, 1e-4, 1e-6, 1e-10, 1e-20, 1e-100, 1e-160, 1e-200, 1e-300]:
        rows.append([repr(df), repr(p), fmt(student_t(df, p))])
write("student_t_sweep.csv", ["df", "p", "t"], rows)
