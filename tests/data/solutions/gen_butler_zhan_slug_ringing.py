#!/usr/bin/env python3
"""Reference values of the Butler-Zhan (2004) slug-test model with a partially penetrating
test well whose column rings for tens to some 10^5 radians
(tests/solutions/sol_butler_zhan2004_test.cpp,
ButlerZhan2004.PartiallyPenetratingRingingColumnMatchesTheHighPrecisionInversion, pasted
there): the catalogue sweep's slug data set (feet and minutes: rw = rc = 0.05, screen 5..15
of 50, H = 15, friction in the casing) at vectors of its parameter sample.

The published transform in t_D = K t / (Ss rw^2) at the test well,
  F(p) = (Lambda p + FD + CD Omega(p)) / D(p),  D(p) = 1 + p (FD + Lambda p + CD Omega(p)),
with the well's own partial-penetration series as in gen_butler_zhan_tail.py. A column that
rings puts the zeros p0, conj(p0) of D close to the imaginary axis, which the contours of
the inversions do not enclose at late times: p0 is found by findroot from i / sqrt(Lambda),
the residue of F there is N(p0) / D'(p0) (D' by a central difference), the pair
r0 / (p - p0) + conj is taken out of F, and 2 Re(r0 exp(p0 t_D)) added back. The rest is
inverted by Talbot's and by de Hoog's method (15 digits, as the series is a double-precision
sum; see gen_butler_zhan_tail.py) in the column's own time t_D / sqrt(Lambda), and a row is
marked DISAGREE unless the two agree to 1e-9. With --check[=degree], values whose pair turns
less than 100 radians by t_D are also inverted without taking the pair out (de Hoog of that
degree, 200 by default, on the whole transform) as a route of their own.
Needs mpmath, numpy and scipy. Run from this folder:
    python3 gen_butler_zhan_slug_ringing.py [--check]
"""
import multiprocessing
import sys

import mpmath as mp
import numpy as np
from scipy import special

from gen_butler_zhan import ratio  # K0(rD q) / (q K1(q))
from gen_butler_zhan_tail import own_series, plain_ratio  # the well's own partial-penetration series

# The sweep's slug data set and the document's constants (feet and minutes).
B, RW, RC, TOP, LS, H = 50, "0.05", "0.05", 5, 10, 15
NU, G = "0.00077498270208", "115825.166352"

# Vectors of the sweep's parameter sample (K, Ss, Kz/Kr, Le); the sample index is that of
# the all-wells class (the test-well class's is 2 less).
VECTORS = {
    2: ("10000000000", "2.0000000000000002e-05", "1", "1"),
    17: ("5067.7046557015665", "1.6231545371950131e-12", "2492.2351528230074", "43366889342.608032"),
    18: ("2.2401840348976557e-05", "0.037956402812903051", "4.63641088953903e-10", "2889269572.7633176"),
    19: ("108483845.326112", "0.89281610654483967", "25447275.314716838", "12568353029369.533"),
    22: ("6082362819.134016", "6.3354091986231408e-17", "198031.67505703674", "6483.5812527158096"),
    25: ("1.9226830646889246", "6.1397852909017886e-20", "2.2971908982526359", "789.93877239444964"),
    33: ("0.52789574860146216", "0.0017936039757123353", "2091465388.6166523", "2753113.2037813948"),
}


def ratio_np(q):
    """K0(q) / (q K1(q)) in double precision; scipy's scaled complex Bessel functions
    return nan beyond |q| of about 1e9, where the ratio's expansion 1/q (1 - 1/(2q) +
    3/(8q^2)) is exact to far below the rounding (a steep Kz/Kr makes n c that large)."""
    big = np.abs(q) > 1e6
    out = np.empty_like(q)
    out[~big] = plain_ratio(q[~big])
    qb = q[big]
    out[big] = (1 - 1 / (2 * qb) + 3 / (8 * qb ** 2)) / qb
    return out


def model(k):
    K, Ss, kz, Le = (mp.mpf(x) for x in VECTORS[k])
    b, rw, rc, d, Ls, H_ = (mp.mpf(x) for x in (B, RW, RC, TOP, LS, H))
    nu, g = mp.mpf(NU), mp.mpf(G)
    CD = rc ** 2 / (2 * rw ** 2 * Ls * Ss)
    Lam = 4 * K ** 2 * Ls ** 2 * Le * CD ** 2 / (g * rc ** 4)
    sub = min(H_, Ls)
    FD = 16 * K * Ls * nu * ((H_ - sub) + sub * (rc / rw) ** 4 / 2) / (g * rc ** 4) * CD
    c = mp.pi * rw * mp.sqrt(kz) / b

    def omega(p):
        series = own_series(p, c, Ls / b, (d + Ls / 2) / b, ratio_np)
        return Ls / b * ratio(mp.sqrt(p), 1) + 8 * b / (mp.pi ** 2 * Ls) * series

    def D(p):
        return 1 + p * (FD + Lam * p + CD * omega(p))

    def N(p):
        return Lam * p + FD + CD * omega(p)

    return N, D, Lam, Ss * rw ** 2 / K


def pair(N, D, Lam):
    # In z = p sqrt(Lambda), near i; the balance is known to the series' rounding, which
    # its size at z (1 + the inertia's z^2 ...) sets, so the root is held to 1e-12 in z.
    w0 = 1 / mp.sqrt(Lam)
    z = mp.findroot(lambda z: D(w0 * z), mp.mpc(0, 1), tol=mp.mpf("1e-24"), verify=False)
    p0 = w0 * z
    assert abs(D(p0)) < mp.mpf("1e-10"), (p0, D(p0))
    h = abs(p0) * mp.mpf("1e-5")
    r0 = N(p0) / ((D(p0 + h) - D(p0 - h)) / (2 * h))
    return p0, r0


def value(job):
    k, t, check = job
    mp.mp.dps = 15
    N, D, Lam, tc = model(k)
    tD = mp.mpf(t) / tc
    p0, r0 = pair(N, D, Lam)
    F = lambda p: N(p) / D(p) - r0 / (p - p0) - mp.conj(r0) / (p - mp.conj(p0))
    back = 2 * mp.re(r0 * mp.exp(p0 * tD))
    # In the column's own time t' = t_D / sqrt(Lambda) (radians of the undamped ringing):
    # at t_D of 1e20 and more de Hoog's method broke down in t_D itself.
    tau = mp.sqrt(Lam)
    scaled = lambda G: (lambda s: G(s / tau) / tau)
    v1 = mp.invertlaplace(scaled(F), tD / tau, method="talbot") + back
    v2 = mp.invertlaplace(scaled(F), tD / tau, method="dehoog") + back
    whole = None
    if check and p0.imag * tD < 100:
        whole = mp.invertlaplace(scaled(lambda p: N(p) / D(p)), tD / tau, method="dehoog", degree=check)
    return k, t, v1, v2, whole, float(p0.imag * tD), float(-p0.real / abs(p0))


# (sample, t in minutes): the sweep's times t = 10^(i/3).
ROWS = [(2, "0.21544346900318839"), (2, "0.46415888336127792"), (2, "0.10000000000000001"),
        (17, "100000"), (17, "1000000"), (17, "21544.346900318822"), (17, "464158.88336127822"),
        (18, "21544.346900318822"), (18, "46415.88833612782"), (18, "10000"),
        (19, "1000000"), (19, "464158.88336127822"),
        (22, "21.544346900318832"), (22, "215.44346900318845"), (22, "10"), (22, "1000"), (22, "4641.5888336127773"),
        (22, "10000"),
        (25, "21.544346900318832"), (25, "10"), (25, "4.6415888336127784"),
        (33, "1000"), (33, "4641.5888336127773"), (33, "100000"), (33, "100"),
        (33, "1000000")]

if __name__ == "__main__":
    degree = 0
    for a in sys.argv[1:]:
        if a.startswith("--check"):
            degree = int(a.split("=")[1]) if "=" in a else 200
    only = [int(a.split("=")[1]) for a in sys.argv[1:] if a.startswith("--sample")]
    jobs = [(k, t, degree) for k, t in ROWS if not only or k in only]
    with multiprocessing.Pool(3) as pool:
        for k, t, v1, v2, whole, rad, zeta in pool.imap(value, jobs):
            ok = abs(v1 - v2) <= mp.mpf("1e-9") * max(1, abs(v1))  # nan: de Hoog broke down
            extra = "" if whole is None else "  whole F (de Hoog %d): %s" % (degree, mp.nstr(whole, 12))
            print("    {%d, %s, %s},  // %.0f rad, zeta %.2g, talbot-dehoog %s%s%s" %
                  (k, t, mp.nstr(v1, 17, min_fixed=1, max_fixed=0), rad, zeta, mp.nstr(v1 - v2, 3),
                   "" if ok else " DISAGREE", extra), flush=True)
