#!/usr/bin/env python3
"""Reference table for the Butler-Zhan (2004) slug-test model
(tests/solutions/sol_butler_zhan2004_test.cpp): the water level of an oscillating
(underdamped) test well and the response of an observation well, by inversion of the
published Laplace transform in t_D = K t / (Ss rw^2) with mpmath, by Talbot's and by
de Hoog's method, written only when the two agree to 1e-12. The test well penetrates
fully (its own series converges too slowly for mpmath); the series of a partially
penetrating observation well is summed to 1e-25.

The observation well's own column (Do below) on the test well's time scale, from its
dimensional balance: its level w rises with the inflow pi rco^2 dw/dt, which draws the
aquifer's head at its screen down by (pi rco^2 s w / (2 pi K M)) Omega_o, Omega_o the
radial (and vertical) flow term of a well of radius rwo; in t_D = K t / (Ss rw^2) the
Laplace variable of the dimensional time is s = p K / (Ss rw^2), so the argument of
Omega_o is (s Ss / K) rwo^2 = rho p and the factor is p rco^2 / (2 rw^2 M Ss) = rho CDo p.
The column's inertia (Le(o)/g) s^2 w and friction likewise carry rho^2 (in Lambda_o) and
rho (in FDo): Do = 1 + p (FDo + Lambda_o p + rho CDo Omega_o(rho p)).
Run from this folder:
    python3 gen_butler_zhan.py
The output starts with a comment line naming this script; do not edit it."""
import multiprocessing
import os
import sys

import mpmath as mp

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "numerics"))
from reference_tables import fmt, write  # noqa: E402  (sets the 30-digit context)

G = mp.mpf("9.80665")

# case: b, K, Ss, Kz/Kr, Le, Le(o), test well (rw, rc, d, Ls, H), observation well
# (r, rwo, rco, z1, z2, Ho), observation inertia, viscosity (0: no friction).
# The test sets up the same wells (kCases in the test).
CASES = [
    # 1 single well, fully penetrating, underdamped
    dict(b=5, K="1e-2", Ss="1e-5", KzKr=1, Le=10, Leo=1, well=(0.05, 0.05, 0, 5, 20), obs=None, inertia=0, nu=0),
    # 2 observation well 1 m away, inertia in the test well only
    dict(b=5, K="1e-2", Ss="1e-5", KzKr=1, Le=10, Leo=1, well=(0.05, 0.05, 0, 5, 20),
         obs=(1, 0.05, 0.05, 3, 4, 20), inertia=0, nu=0),
    # 3 observation well with its own inertia, friction in both casings
    dict(b=5, K="1e-2", Ss="1e-5", KzKr=1, Le=10, Leo=6, well=(0.05, 0.05, 0, 5, 20),
         obs=(1, 0.025, 0.025, 0, 5, 15), inertia=1, nu="1e-6"),
]


def ratio(q, rD):  # K0(rD q) / (q K1(q))
    return mp.besselk(0, rD * q) / (q * mp.besselk(1, q))


def series(s, c, rD, weight, period):
    """sum over n of weight(n) K0(rD q_n) / (q_n K1(q_n) n^2), q_n = sqrt(s + (n c)^2).
    The weights run through zeros (a screen's sines and cosines), so the size of a
    weighted term says nothing about the rest: the series stops on the term without its
    weight, the envelope, which falls like exp(-(rD - 1) n c) once n c passes |s|^1/2."""
    g = lambda n: ratio(mp.sqrt(s + (n * c) ** 2), rD) / n ** 2
    if rD > 1:
        total, n, scale = 0, 0, abs(g(1))
        while True:
            n += 1
            e = g(n)
            total += weight(n) * e
            if n > 10 and abs(e) < mp.mpf(10) ** -25 * max(abs(total), scale):
                return total
    raise ValueError("the cases keep the slow series at the well out")


def transform(c):
    b, K, Ss, kz = mp.mpf(c["b"]), mp.mpf(c["K"]), mp.mpf(c["Ss"]), mp.mpf(c["KzKr"])
    rw, rc, d, Ls, H = [mp.mpf(x) for x in c["well"]]
    r, rwo, rco, z1, z2, Ho = [mp.mpf(x) for x in (c["obs"] or (0, rw, rc, d, d + Ls, H))]
    M = z2 - z1
    rD = max(r, rw) / rw
    nu = mp.mpf(c["nu"])
    rho = rwo ** 2 / rw ** 2
    CD = rc ** 2 / (2 * rw ** 2 * Ls * Ss)
    CDo = rco ** 2 / (2 * rwo ** 2 * M * Ss)
    Lam = 4 * K ** 2 * Ls ** 2 * mp.mpf(c["Le"]) * CD ** 2 / (G * rc ** 4)
    X = mp.mpf(c["Leo"]) if rD > 1 else mp.mpf(c["Le"])
    LamO = 4 * K ** 2 * M ** 2 * X * rho ** 2 * CDo ** 2 / (G * rco ** 4)
    f = 16 * K * Ls * nu * ((H - Ls) + Ls * (rc / rw) ** 4 / 2) / (G * rc ** 4)
    fo = 16 * K * M * nu * ((Ho - M) + M * (rco / rwo) ** 4 / 2) / (G * rco ** 4)
    FD, FDo = f * CD, fo * rho * CDo
    cw = mp.pi * rw * mp.sqrt(kz) / b
    co = mp.pi * rwo * mp.sqrt(kz) / b
    nmax = 0  # unused: no series at the well itself

    def omega(p):
        sp = mp.sqrt(p)
        v = Ls / b * ratio(sp, 1)
        if Ls < b:
            v += 8 * b / (mp.pi ** 2 * Ls) * series(
                p, cw, 1, lambda n: (mp.sin(n * mp.pi * Ls / (2 * b)) * mp.cos(n * mp.pi * (d + Ls / 2) / b)) ** 2,
                nmax)
        return v

    def sA(p):
        sp = mp.sqrt(p)
        v = Ls / b * ratio(sp, rD)
        if M < b:
            v += 8 * b / (mp.pi ** 2 * M) * series(
                p, cw, rD, lambda n: mp.sin(n * mp.pi * Ls / (2 * b)) * mp.sin(n * mp.pi * M / (2 * b)) *
                mp.cos(n * mp.pi * (d + Ls / 2) / b) * mp.cos(n * mp.pi * (z1 + z2) / (2 * b)), nmax)
        return v

    def omega_o(p):
        s = rho * p
        v = M / b * ratio(mp.sqrt(s), 1)
        assert M >= b  # the cases keep the observation well's own series out
        return v

    def F(p):
        om = omega(p)
        D = 1 + p * (FD + Lam * p + CD * om)
        if rD > 1 and c["inertia"]:
            Do = 1 + p * (FDo + LamO * p + rho * CDo * omega_o(p))
            return CD * sA(p) / (D * Do)
        if rD > 1:
            return CD * sA(p) / D
        return (Lam * p + FD + CD * om) / D

    tc = Ss * rw ** 2 / K  # t = tc t_D
    return F, tc


TIMES = ["0.5", "1", "2", "3", "5", "8", "12"]


def value(job):
    i, t = job
    c = CASES[i - 1]
    F, tc = transform(c)
    tD = mp.mpf(t) / tc
    v = mp.invertlaplace(F, tD, method="talbot")
    v2 = mp.invertlaplace(F, tD, method="dehoog")
    assert abs(v - v2) < mp.mpf("1e-12"), (i, t, v, v2)
    print(i, t, mp.nstr(v, 12), flush=True)
    return [str(i), t, fmt(v)]


if __name__ == "__main__":
    jobs = [(i, t) for i in range(1, len(CASES) + 1) for t in TIMES]
    with multiprocessing.Pool(4) as pool:
        rows = pool.map(value, jobs)
    write("butler_zhan.csv", ["case", "t (s)", "normalized response"], rows)
