#!/usr/bin/env python3
"""Reference curves of the Butler-Zhan (2004) slug-test model with partially penetrating
wells, over the whole range a user fits: from the first drop of the head (the front) down
to H/H0 = 1e-3 at the test well (the tail), and down to 1e-3 of the largest value at an
observation well (tests/solutions/sol_butler_zhan2004_test.cpp,
ButlerZhan2004.PartialPenetrationMatchesTheReferenceOverTheWholeCurve).

The published Laplace transform in t_D = K t / (Ss rw^2) is inverted with mpmath by
Talbot's and by de Hoog's method at 15 digits (the transform is known to double precision
only: at 30 digits the Talbot contour magnifies its last digits to 1e-4 of a tail value);
a value is written only when the two agree to 1e-6 of the curve's largest value (they
agree to about 1e-13). A well's own partial-penetration series,
sum w_n K0(q_n) / (q_n K1(q_n) n^2), q_n = sqrt(s + (n c)^2), falls only like n^-3 when
c = pi rw sqrt(Kz/Kr) / b is small: its first 10 terms are summed in mpmath, terms 11 to
20000 in double precision (numpy, scipy's exponentially scaled complex Bessel functions),
and beyond, the weights' mean times the integral of the term (40-point Gauss-Legendre):
that end is below 1e-7 of the sum, and the weights' swing about their mean leaves about
1e-10 of the sum out. The series of an observation point (rD > 1) falls like n^-3 until
n c (rD - 1) is about 1, exponentially beyond: its first 10 terms are summed in mpmath, the
rest in double precision until exp(-(rD - 1) n c) < 1e-18.
Needs mpmath, numpy and scipy (Debian: python3-scipy). Run from this folder:
    python3 gen_butler_zhan_tail.py
The output starts with a comment line naming this script; do not edit it."""
import multiprocessing
import os
import sys

import mpmath as mp
import numpy as np
from scipy import special

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "numerics"))
from reference_tables import fmt, write  # noqa: E402  (sets the 30-digit context)
from gen_butler_zhan import ratio  # noqa: E402  (K0(rD q) / (q K1(q)))

G = mp.mpf("9.80665")
HEAD = 10
LAST = 20000

# case: class (1 all wells, 2 test well only), b, K, Ss, Kz/Kr, Le, Le(o), test well
# (rw, rc, d, Ls, H), observation well (r, rwo, rco, z1, z2, Ho) or None. The test sets
# up the same wells (kTailCases in the test).
CASES = [
    # 1 test well screened 5..15 m of 50 m, overdamped (test-well class)
    dict(cls=2, b=50, K="2e-4", Ss="2e-5", KzKr=1, Le=1, Leo=1, well=(0.05, 0.05, 5, 10, 15), obs=None),
    # 2 short screen near the top of 20 m, weak vertical flow (test-well class)
    dict(cls=2, b=20, K="5e-4", Ss="1e-5", KzKr="0.1", Le="0.2", Leo=1, well=(0.05, 0.05, 0.5, 2, 10), obs=None),
    # 3 test well screened 1..4 m of 6 m, oscillating (all-wells class); the tail is read
    #   on its envelope (the test takes relative errors only where |H/H0| >= 1e-3)
    dict(cls=1, b=6, K="1e-3", Ss="1e-5", KzKr="2", Le=4, Leo=1, well=(0.05, 0.05, 1, 3, 8), obs=None),
    # 4 observation point 0.3 m from the test well of case 2, screened 3..4 m (test-well
    #   class; the base model gives the same response): with c = 0.0025 and rD = 6 its
    #   series falls like n^-3 for some 2000 terms before it falls exponentially
    dict(cls=2, b=20, K="5e-4", Ss="1e-5", KzKr="0.1", Le="0.2", Leo=1, well=(0.05, 0.05, 0.5, 2, 10),
         obs=(0.3, 0.025, 0.025, 3, 4, 10)),
    # 5 observation well 1 m from the test well of case 3, screened 2..3 m, with its own
    #   inertia (all-wells class)
    dict(cls=1, b=6, K="1e-3", Ss="1e-5", KzKr="2", Le=4, Leo=2, well=(0.05, 0.05, 1, 3, 8),
         obs=(1, 0.05, 0.05, 2, 3, 8)),
]


def plain_ratio(q):
    """K0(q) / (q K1(q)) in double precision, from scipy's scaled Bessel functions."""
    return special.kve(0, q) / (q * special.kve(1, q))


def own_series(s, c, LB, midB, ratio_np=plain_ratio):
    """sum over n of sin^2(n pi L / 2b) cos^2(n pi mid / b) K0(q_n) / (q_n K1(q_n) n^2): the first
    HEAD terms in mpmath, those to LAST in double precision by ratio_np, beyond the weights' mean
    times the integral of the term."""
    w = lambda n: (mp.sin(n * mp.pi * LB / 2) * mp.cos(n * mp.pi * midB)) ** 2
    total = mp.mpf(0)
    for n in range(1, HEAD + 1):
        total += w(n) * ratio(mp.sqrt(s + (n * c) ** 2), 1) / n ** 2
    n = np.arange(HEAD + 1, LAST + 1, dtype=float)
    wn = (np.sin(n * np.pi * float(LB) / 2) * np.cos(n * np.pi * float(midB))) ** 2
    mid = np.sum(wn * ratio_np(np.sqrt(complex(s) + (n * float(c)) ** 2)) / n ** 2)
    m = np.arange(1, LAST + 1, dtype=float)
    mean = np.mean((np.sin(m * np.pi * float(LB) / 2) * np.cos(m * np.pi * float(midB))) ** 2)
    X = LAST + 0.5
    # x = X / v: (1/X) times the integral over v in (0, 1), by 40-point Gauss-Legendre
    v, gw = np.polynomial.legendre.leggauss(40)
    v, gw = 0.5 * (v + 1), 0.5 * gw
    tail = mean * np.sum(gw * ratio_np(np.sqrt(complex(s) + (float(c) * X / v) ** 2))) / X
    return total + mp.mpc(mid.real, mid.imag) + mp.mpc(tail.real, tail.imag)


def obs_series(s, c, rD, LB, midB, MB, obsMidB):
    """sum over n of sin(n pi L / 2b) sin(n pi M / 2b) cos(n pi mid / b) cos(n pi mid' / b)
    K0(rD q_n) / (q_n K1(q_n) n^2) off the test well (rD > 1): the first 10 terms in
    mpmath, then in double precision until exp(-(rD - 1) n c), which bounds the envelope's
    fall beyond its n^-3, is below 1e-18 (the weights' zeros do not stop it)."""
    w = lambda n: (mp.sin(n * mp.pi * LB / 2) * mp.sin(n * mp.pi * MB / 2) * mp.cos(n * mp.pi * midB) *
                   mp.cos(n * mp.pi * obsMidB))
    total = mp.mpf(0)
    for n in range(1, HEAD + 1):
        total += w(n) * ratio(mp.sqrt(s + (n * c) ** 2), rD) / n ** 2
    last = max(HEAD + 1, int(42 / (float(rD - 1) * float(c))) + 1)
    n = np.arange(HEAD + 1, last + 1, dtype=float)
    wn = (np.sin(n * np.pi * float(LB) / 2) * np.sin(n * np.pi * float(MB) / 2) * np.cos(n * np.pi * float(midB)) *
          np.cos(n * np.pi * float(obsMidB)))
    q = np.sqrt(complex(s) + (n * float(c)) ** 2)
    x = float(rD)
    rest = np.sum(wn * special.kve(0, x * q) * np.exp(-(x - 1) * q) / (q * special.kve(1, q)) / n ** 2)
    return total + mp.mpc(rest.real, rest.imag)


def transform(c):
    b, K, Ss, kz = mp.mpf(c["b"]), mp.mpf(c["K"]), mp.mpf(c["Ss"]), mp.mpf(c["KzKr"])
    rw, rc, d, Ls, H = [mp.mpf(x) for x in c["well"]]
    r, rwo, rco, z1, z2, Ho = [mp.mpf(x) for x in (c["obs"] or (0, rw, rc, d, d + Ls, H))]
    M = z2 - z1
    rD = max(r, rw) / rw
    rho = rwo ** 2 / rw ** 2
    CD = rc ** 2 / (2 * rw ** 2 * Ls * Ss)
    CDo = rco ** 2 / (2 * rwo ** 2 * M * Ss)
    Lam = 4 * K ** 2 * Ls ** 2 * mp.mpf(c["Le"]) * CD ** 2 / (G * rc ** 4)
    X = mp.mpf(c["Leo"]) if rD > 1 else mp.mpf(c["Le"])
    LamO = 4 * K ** 2 * M ** 2 * X * rho ** 2 * CDo ** 2 / (G * rco ** 4)
    cw = mp.pi * rw * mp.sqrt(kz) / b
    co = mp.pi * rwo * mp.sqrt(kz) / b

    def omega(s, L, top, cc):
        v = L / b * ratio(mp.sqrt(s), 1)
        if L < b:
            v += 8 * b / (mp.pi ** 2 * L) * own_series(s, cc, L / b, (top + L / 2) / b)
        return v

    def sA(p):
        v = Ls / b * ratio(mp.sqrt(p), rD)
        if M < b:
            v += 8 * b / (mp.pi ** 2 * M) * obs_series(p, cw, rD, Ls / b, (d + Ls / 2) / b, M / b, (z1 + z2) / (2 * b))
        return v

    def F(p):
        om = omega(p, Ls, d, cw)
        D = 1 + p * (Lam * p + CD * om)
        if rD > 1 and c["cls"] == 1:
            Do = 1 + p * (LamO * p + rho * CDo * omega(rho * p, M, z1, co))  # see gen_butler_zhan.py
            return CD * sA(p) / (D * Do)
        if rD > 1:
            return CD * sA(p) / D
        return (Lam * p + CD * om) / D

    return F, Ss * rw ** 2 / K  # t = tc t_D


def value(job):
    i, t = job
    F, tc = transform(CASES[i - 1])
    tD = mp.mpf(t) / tc
    mp.mp.dps = 15
    v = mp.invertlaplace(F, tD, method="talbot")
    v2 = mp.invertlaplace(F, tD, method="dehoog")
    print(i, t, mp.nstr(v, 12), mp.nstr(v - v2, 3), flush=True)
    return i, t, v, v2


TIMES = {1: (-1, 4), 2: (-2, 3), 3: (-2, 2), 4: (-2, 3), 5: (-2, 2)}  # log10 t range, four per decade

if __name__ == "__main__":
    jobs = [(i, repr(10 ** (k / 4))) for i in TIMES for k in range(4 * TIMES[i][0], 4 * TIMES[i][1] + 1)]
    with multiprocessing.Pool(4) as pool:
        results = pool.map(value, jobs)
    rows = []
    for i in TIMES:
        curve = [(t, v, v2) for j, t, v, v2 in results if j == i]
        top = max(abs(v) for _, v, _ in curve)
        for t, v, v2 in curve:
            if abs(v - v2) > 1e-6 * top:
                print("dropped: methods disagree", i, t, v, v2)
                continue
            well = CASES[i - 1]["obs"] is None
            if (well and (v >= 0.995 or abs(v) < 1e-3)) or (not well and abs(v) < 1e-3 * top):
                continue
            rows.append([str(i), t, fmt(v)])
    write("butler_zhan_tail.csv", ["case", "t (s)", "normalized response"], rows)
