#!/usr/bin/env python3
"""Reference table for the Butler-Zhan (2004) model's pumping form and its ringing
columns (tests/solutions/sol_butler_zhan2004_test.cpp, pasted there): the drawdown of a
unit rate, Q / (pi rc^2) times the slug response integrated over time, and the slug
response itself, by inversion of the published Laplace transform in t_D = K t / (Ss rw^2)
with mpmath at 50 digits.

Fully penetrating wells (Ls = b), so that the transform is closed:
  Omega(p) = K0(sqrt p) / (sqrt p K1(sqrt p)),  sA(p) = K0(rD sqrt p) / (sqrt p K1(sqrt p)),
  D(p) = 1 + p (FD + Lambda p + CD Omega(p)),
  slug response at the test well (Lambda p + FD + CD Omega) / D, at an observation point
  CD sA / D; the pumping form divides by p.
The friction's column length is (H - d) + d (rc/rw)^4 / 2 with d = min(H, Ls), the screen's
submerged part (a pumping test leaves H at 1 beside a screen of 50).

A column that rings for tens of radians puts a pole pair of F close to the imaginary
axis, which Talbot's contour does not enclose at late times: the pair p0, conj(p0) (the
zeros of D, by findroot) is taken out with F's residues N(p0) / D'(p0) (D' by mpmath's
differentiation), the rest inverted by Talbot and by de Hoog (written only when the two
agree to 1e-15 of the value's scale), and 2 Re(r0 exp(p0 t_D)) added back. Recovery rows
are s(t) - s(t - t_stop), each inverted this way.
Run from this folder:
    python3 gen_butler_zhan_pumping.py
"""
import multiprocessing

import mpmath as mp

DPS = 50

# case: b, K, Ss, Le, test well (rw, rc, H), r (0: the test well), rwo, viscosity, g,
# form ("pump": drawdown of Q = 1, "slug": normalized head).
CASES = [
    # 1 the catalogue sweep's pumping data set (feet and minutes): a 50 ft screen, H left
    #   at 1, friction on; seen 10 ft away. (H - Ls) + Ls (rc/rw)^4 / 2 was -24.
    dict(b=50, K=30, Ss="2e-5", Le="1e-4", well=(0.1, 0.1, 1), r=10, rwo=0.05, nu="0.00077498270208",
         g="115825.166352", form="pump"),
    # 2 the same at the pumping well itself
    dict(b=50, K=30, Ss="2e-5", Le="1e-4", well=(0.1, 0.1, 1), r=0, rwo=0.1, nu="0.00077498270208",
         g="115825.166352", form="pump"),
    # 3 a long-ringing column (metres and seconds): Le = 10 m rings at 1 rad/s
    dict(b=5, K="1e-2", Ss="1e-5", Le=10, well=(0.05, 0.05, 20), r=0, rwo=0.05, nu="1e-6", g="9.80665",
         form="slug"),
    # 4 its pumping form
    dict(b=5, K="1e-2", Ss="1e-5", Le=10, well=(0.05, 0.05, 20), r=0, rwo=0.05, nu="1e-6", g="9.80665",
         form="pump"),
    # 5 the sweep's pumping data set again, with a column that rings for 10^4 radians by the
    #   end of the test (K 0.528, Ss 1.79e-3, Le 2.75e6 of its parameter sample)
    dict(b=50, K="0.52789574860146216", Ss="0.0017936039757123353", Le="2753113.2037813948",
         well=(0.1, 0.1, 1), r=10, rwo=0.05, nu="0.00077498270208", g="115825.166352", form="pump"),
]


def model(c):
    b, K, Ss, Le = (mp.mpf(c[k]) for k in ("b", "K", "Ss", "Le"))
    rw, rc, H = (mp.mpf(x) for x in c["well"])
    Ls = b
    g, nu = mp.mpf(c["g"]), mp.mpf(c["nu"])
    rD = max(mp.mpf(c["r"]), rw) / rw
    CD = rc ** 2 / (2 * rw ** 2 * Ls * Ss)
    Lam = 4 * K ** 2 * Ls ** 2 * Le * CD ** 2 / (g * rc ** 4)
    d = min(H, Ls)
    FD = 16 * K * Ls * nu * ((H - d) + d * (rc / rw) ** 4 / 2) / (g * rc ** 4) * CD

    def ratio(q, x):
        return mp.besselk(0, x * q) / (q * mp.besselk(1, q))

    def D(p):
        return 1 + p * (FD + Lam * p + CD * ratio(mp.sqrt(p), 1))

    def N(p):
        if rD > 1:
            v = CD * ratio(mp.sqrt(p), rD)
        else:
            v = Lam * p + FD + CD * ratio(mp.sqrt(p), 1)
        return v / p if c["form"] == "pump" else v

    tc = Ss * rw ** 2 / K
    scale = Ss * rw ** 2 / (mp.pi * rc ** 2 * K) if c["form"] == "pump" else 1
    return N, D, tc, scale, Lam


def pole(D, Lam):
    try:
        p0 = mp.findroot(D, mp.mpc(0, 1 / mp.sqrt(Lam)), tol=mp.mpf(10) ** (-DPS + 5))
    except (ValueError, ZeroDivisionError):
        return None
    if not (p0.real < 0 and p0.imag > -p0.real):
        return None
    return p0


def invert(c, t):
    N, D, tc, scale, Lam = model(c)
    tD = mp.mpf(t) / tc
    if tD <= 0:
        return mp.mpf(0)
    p0 = pole(D, Lam)
    if p0 is None:
        F = lambda p: N(p) / D(p)
        back = 0
    else:
        r0 = N(p0) / mp.diff(D, p0)
        F = lambda p: N(p) / D(p) - r0 / (p - p0) - mp.conj(r0) / (p - mp.conj(p0))
        back = 2 * mp.re(r0 * mp.exp(p0 * tD))
    v = mp.invertlaplace(F, tD, method="talbot")
    v2 = mp.invertlaplace(F, tD, method="dehoog")
    assert abs(v - v2) < mp.mpf("1e-15") * max(1, abs(v + back)), (c, t, v, v2)
    return scale * (v + back)


# (case, t, t_stop): t_stop 0 is the drawdown (or head) at t, else the recovery
# s(t) - s(t - t_stop) after a stop at t_stop.
ROWS = [(1, t, 0) for t in ("1e-4", "1e-3", "1e-2", "1", "100")] + \
       [(1, t, 1000) for t in ("1100", "2000", "11000")] + \
       [(2, t, 0) for t in ("1e-4", "1e-2", "1")] + [(2, "1100", 1000)] + \
       [(3, t, 0) for t in ("20", "45", "60", "75", "90")] + \
       [(4, t, 0) for t in ("20", "45", "60", "75", "90")] + [(4, "90", 60)] + \
       [(5, "464.15888336127773", 0), (5, "2154.4346900318824", 1000), (5, "46415.888336127789", 1000)]


def value(row):
    mp.mp.dps = DPS
    i, t, stop = row
    c = CASES[i - 1]
    v = invert(c, t)
    if stop:
        v -= invert(c, mp.mpf(t) - stop)
    return "    {%d, %s, %d, %s}," % (i, t, stop, mp.nstr(v, 17, min_fixed=1, max_fixed=0))


if __name__ == "__main__":
    with multiprocessing.Pool(3) as pool:
        for line in pool.map(value, ROWS):
            print(line, flush=True)
