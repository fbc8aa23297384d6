#!/usr/bin/env python3
"""Reference residual drawdowns of a recovery in an unconfined aquifer, for
tests/data/solutions/unconfined_recovery.csv (tests/solutions/sol_neuman1974_test.cpp and
tests/solutions/sol_moench1997_test.cpp): a constant rate from t = 0 to t_stop, then none, so
that the residual drawdown at t > t_stop is s(t) - s(t - t_stop), the drawdowns of the unit
rate. Late in the recovery the residual is a small difference of two large drawdowns (from 85 %
down to 8e-6 of s(t) here): each drawdown is taken to within 1e-13 of itself (two inversions
agree so far; the series to e^-40 of their first term), so that residuals down to 1e-5 of the
drawdowns are known to 1e-8 of themselves.

Models (all values dimensionless, s_D = 4 pi T s / Q, T = 1, Q = 1):
  kind 0, Neuman (1974): T = 1, Sy = 1, S = sigma, time t = t_s sigma (t_s = T t / (S r^2));
    geometry 0: r = b = 1, fully penetrating pumping well, a piezometer zD above the base
    (zD < 0: a fully penetrating observation well); geometry 1 and 2: b = 10, r = 10, the
    pumping well screened from 2 to 6 deep, an observation well screened from 5 to 9 (1) or
    a piezometer 7 deep (2), beta = Kz/Kr there. The transform in t_s,
      2/(p L) sum_n K0(psi_n) S(eps_n) O(eps_n) / ((eps_n + sin(2 eps_n)/2)/2),
      psi_n^2 = p + beta eps_n^2, eps_n tan(eps_n) = p / (sigma beta),
    the screens' factors S, O and the source's length L of
    gen_neuman1974_below_water_table_screens.factors.
  kind 1, Neuman (1974) read in an observation well with casing storage and an inertial
    column (fully penetrating wells, r = 10, S = 1e-4): the transform of
    gen_neuman1974_inertial.transform (the aquifer's over the column's divisor), its column's
    pole pair taken out and inverted in closed form (gen_neuman1974_inertial.pole).
  kind 2, Mathias-Butler (2006), three parameters: b = 10, a fully penetrating pumping well of
    radius 0.1 without casing storage (r(c) = 0) and skin, a piezometer half way up the
    aquifer at r = 5, beta at r; c(p) of gen_mathias_butler_unsaturated.c_bessel, the
    observation's sum of gen_mathias_butler_front.transform,
      2/p sum_n sin(eps_n) cos(eps_n / 2) K0(r_D psi_n) / (psi_n K1(psi_n) (eps_n + sin(2 eps_n)/2)/2),
      psi_n^2 = sigma p + beta_w eps_n^2, in the time of Sy (sigma T t / (S r_w^2)).
The series run at the inversion's precision: the roots from unconfined_roots.roots (double)
polished by Newton steps in mpmath (gen_neuman1974_inertial.polish), K0 and K1 of
gen_neuman1974_inertial.k01, until psi_n (r_D psi_n) passes the first term's by PSI_END (the
terms beyond weigh below e^-PSI_END of the first).
Each drawdown is inverted twice by mpmath's de Hoog: degree 18 (24 digits) on the contour of
t, and degree 20 (27 digits) on that of 2 t (the period 8 t instead of 4 t), which must agree
to AGREE of the drawdown (where they do not, degree 28 on the contour of 2 t must: at one
time of the piezometer between screens degree 20 was 2e-13 off, 28 within 5e-18 of degree 24
on the contour of t); the table carries the first. (Talbot's contour reaches into
Re p < 0, where the roots' fixed point fails to find every root.)
(The inertial column's smooth rest is inverted so, the pole pair's part added in closed form.)

Columns: kind, geometry (kind 0; else 0), beta, sigma, zD (kind 0 geometry 0; else 0),
  rw/r, C_D, alpha (kind 1), a(c), a(k) (kind 2), t_stop, t, s_D(t), s_D(t - t_stop),
  residual s_D(t) - s_D(t - t_stop); times in the test's units (kind 0: t_s sigma; kind 1:
  T t with T = 1, S = 1e-4, r = 10; kind 2: t with T = 1, S = sigma Sy, Sy = 0.1).
Needs mpmath, numpy and scipy; runs in parallel (multiprocessing), a few minutes. From this folder:
    python3 gen_unconfined_recovery.py"""
import hashlib
import os
import sys
from multiprocessing import Pool

import mpmath as mp

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "numerics"))
sys.path.insert(0, HERE)
from reference_tables import fmt, write  # noqa: E402
from unconfined_roots import roots  # noqa: E402
import gen_neuman1974_inertial as inertial  # noqa: E402
from gen_neuman1974_below_water_table_screens import factors  # noqa: E402
from gen_mathias_butler_unsaturated import c_bessel  # noqa: E402

DPS = 25
PSI_END = 40
SECOND_DEGREE = 20
THIRD_DEGREE = 28
DEHOOG_DEGREE = 18
AGREE = mp.mpf("1e-13")
RATIOS = [1.5, 2.0, 3.0, 10.0, 100.0, 1000.0]  # t / t_stop

# Screens of geometries 1 and 2 (b = 10): heights above the base in units of b.
SOURCE = (0.8, 0.4)
OBSERVED = {1: (1, (0.5, 0.1)), 2: (2, (0.3,))}


def series(c, term, count):
    """sum_n term(eps_n, psi-falloff) over the roots of eps tan(eps) = c until the falloff
    passes the first term's by PSI_END."""
    total = 0
    start = None
    for e in roots(complex(c), count):
        e = inertial.polish(e, c)
        value, fall = term(e)
        start = fall if start is None else start
        if fall - start > PSI_END:
            return total
        total += value
    raise ArithmeticError(("series cut short", c, count))


def neuman(beta, sigma, zs, kind, zo):
    beta, sigma = mp.mpf(beta), mp.mpf(sigma)
    zs = [mp.mpf(z) for z in zs]
    zo = [mp.mpf(z) for z in zo]
    L = zs[0] - zs[1]

    def F(p):
        c = p / (sigma * beta)

        def term(e):
            psi = mp.sqrt(p + beta * e * e)
            K0 = inertial.k01(psi)[0]
            return K0 * factors(mp, e, zs, kind, zo) / ((e + mp.sin(2 * e) / 2) / 2), psi.real

        count = int((abs(mp.sqrt(p)) + PSI_END) / (mp.sqrt(beta) * mp.pi)) + 40
        return 2 * series(c, term, count) / (p * L)

    return F


def mathias_butler(beta, sigma, ac, ak):
    """The piezometer at r = 5, half way up b = 10, r_w = 0.1, in the time of Sy."""
    B, RW, R = mp.mpf(10), mp.mpf("0.1"), mp.mpf(5)
    beta, sigma = mp.mpf(beta), mp.mpf(sigma)
    RD = R / RW
    bw = beta * B**2 / R**2 * (RW / B)**2

    def F(p):
        c = c_bessel(B, ac, ak, bw, p)

        def term(e):
            psi = mp.sqrt(sigma * p + bw * e * e)
            K1 = inertial.k01(psi)[1]
            K0 = inertial.k01(RD * psi)[0]
            half = (e + mp.sin(2 * e) / 2) / 2
            return mp.sin(e) * mp.cos(e / 2) * K0 / (half * psi * K1), (RD * psi).real

        count = int((abs(RD * mp.sqrt(sigma * p)) + PSI_END) / (RD * mp.sqrt(bw) * mp.pi)) + 40
        return 2 * series(c, term, count) / p

    return F


def invert_twice(F, t, closed=None):
    """de Hoog's inverse at t, confirmed by a second de Hoog inverse on another contour (twice
    the period, degree SECOND_DEGREE); closed(t) is added to both."""
    t = mp.mpf(t)
    with mp.workdps(DPS):
        d = mp.invertlaplace(F, t, method="dehoog", degree=DEHOOG_DEGREE)
        a = mp.invertlaplace(F, t, method="dehoog", degree=SECOND_DEGREE, tmax=2 * t)
        if abs(d - a) > AGREE * abs(d):
            # The longer period's fraction converges the slower: deeper on the same contour.
            a = mp.invertlaplace(F, t, method="dehoog", degree=THIRD_DEGREE, tmax=2 * t)
        if closed is not None:
            extra = closed(t)
            d, a = d + extra, a + extra
        assert abs(d - a) <= AGREE * abs(d), (float(t), d, a)
        return d


def case_transform(case):
    kind = case["kind"]
    if kind == 0:
        g = case["geometry"]
        if g == 0:
            zD = case["zD"]
            obs = (1, (1.0, 0.0)) if zD < 0 else (2, (zD,))
            return neuman(case["beta"], case["sigma"], (1.0, 0.0), obs[0], obs[1]), None
        return neuman(case["beta"], case["sigma"], SOURCE, OBSERVED[g][0], OBSERVED[g][1]), None
    if kind == 1:
        a, CD, alpha = case["a"], case["CD"], case["alpha"]
        F, aquifer, divisor = inertial.transform(case["beta"], case["sigma"], a, CD, alpha)
        with mp.workdps(DPS):
            p, R = inertial.pole(aquifer, divisor, a, alpha)

        def smooth(s):
            return F(s) - R / (s - p) - mp.conj(R) / (s - mp.conj(p))

        return smooth, (lambda t: 2 * (R * mp.exp(p * t)).real)
    return mathias_butler(case["beta"], case["sigma"], case["ac"], case["ak"]), None


def time_scale(case):
    """The inverse's variable per unit of the test's time."""
    if case["kind"] == 0:
        r = 1 if case["geometry"] == 0 else 10
        return 1 / (mp.mpf(case["sigma"]) * r * r)  # t_s = T t / (S r^2)
    if case["kind"] == 1:
        return 1 / (mp.mpf("1e-4") * 100)  # T t / (S r^2)
    S = mp.mpf(case["sigma"]) * mp.mpf("0.1")
    return mp.mpf(case["sigma"]) / (S * mp.mpf("0.01"))  # sigma T t / (S r_w^2)


def drawdown(job):
    index, t = job
    case = CASES[index]
    mp.mp.dps = DPS
    F, closed = case_transform(case)
    try:
        return index, t, invert_twice(F, mp.mpf(t) * time_scale(case), closed)
    except (AssertionError, ArithmeticError) as e:
        print("job", index, t, repr(e), file=sys.stderr, flush=True)
        return index, t, None


def row(case, tstop, t, s, s0):
    cols = [case["kind"], case.get("geometry", 0), case["beta"], case["sigma"], case.get("zD", 0.0),
            case.get("a", 0.0), case.get("CD", 0.0), case.get("alpha", 0.0), case.get("ac", 0.0),
            case.get("ak", 0.0), tstop, t]
    return [repr(float(x)) if not isinstance(x, int) else str(x) for x in cols] + [fmt(s), fmt(s0), fmt(s - s0)]


# t_stop in the test's time; the Neuman cases' in t_s sigma.
CASES = [
    # Neuman, a piezometer half way at the catalogue's beta and S / Sy, stopped in the delayed yield.
    dict(kind=0, geometry=0, beta=0.1, sigma=0.01, zD=0.5, tstop=0.3),
    # A fully penetrating observation well, stopped early (the confined stage) and late.
    dict(kind=0, geometry=0, beta=0.01, sigma=1e-3, zD=-1.0, tstop=0.01),
    dict(kind=0, geometry=0, beta=0.5, sigma=0.01, zD=-1.0, tstop=10.0),
    # A piezometer near the water table, large beta and sigma.
    dict(kind=0, geometry=0, beta=4.0, sigma=0.1, zD=0.9, tstop=1.0),
    # Toward the limits: small beta (1e-3, and 1e-4 at three times: at 1e-5 the series runs to some
    # 4000 terms at mpmath's precision, about 45 minutes a drawdown), small sigma.
    dict(kind=0, geometry=0, beta=1e-3, sigma=1e-3, zD=0.5, tstop=1.0),
    dict(kind=0, geometry=0, beta=1e-4, sigma=1e-3, zD=0.5, tstop=1.0, ratios=[2.0, 10.0, 1000.0]),
    dict(kind=0, geometry=0, beta=0.1, sigma=1e-5, zD=-1.0, tstop=1e-3),
    # Partially penetrating wells: an observation screen and a piezometer.
    dict(kind=0, geometry=1, beta=0.5, sigma=0.01, tstop=0.5),
    dict(kind=0, geometry=2, beta=0.5, sigma=0.01, tstop=0.5),
    dict(kind=0, geometry=2, beta=0.02, sigma=1e-3, tstop=0.05),
    # The inertial column: swinging (the catalogue's alpha) and damped; stopped while it swings.
    dict(kind=1, beta=0.1, sigma=1e-3, a=0.01, CD=5000.0, alpha=1e-12, tstop=10.0),
    dict(kind=1, beta=0.1, sigma=1e-3, a=0.01, CD=5000.0, alpha=1e-9, tstop=3.0),
    # Mathias-Butler, three parameters, a(k) > a(c) and a(c) > a(k); small S.
    dict(kind=2, beta=0.1, sigma=0.01, ac=2.0, ak=5.0, tstop=1.0),
    dict(kind=2, beta=0.1, sigma=0.01, ac=5.0, ak=2.0, tstop=10.0),
    dict(kind=2, beta=0.5, sigma=1e-4, ac=2.0, ak=5.0, tstop=0.1),
]


# Each drawdown is kept as it comes (a run that stops loses none), keyed on its case and every setting.
CACHE = "/tmp/unconfined_recovery.cache2"


def cache_key(case):
    settings = (case, DPS, PSI_END, DEHOOG_DEGREE, SECOND_DEGREE, THIRD_DEGREE, AGREE)
    return hashlib.sha1(repr(settings).encode()).hexdigest()[:12]


def ratios(case):
    return case.get("ratios", RATIOS)


def jobs():
    out = []
    for i, case in enumerate(CASES):
        ts = case["tstop"]
        times = set()
        for r in ratios(case):
            times.add(r * ts)
            times.add(r * ts - ts)
        out += [(i, t) for t in sorted(times)]
    # The costliest first (the series' length grows as 1 / sqrt(beta)), so that the pool ends together.
    return sorted(out, key=lambda j: CASES[j[0]]["beta"])


if __name__ == "__main__":
    selected = [int(a) for a in sys.argv[1:]]
    todo = [j for j in jobs() if not selected or j[0] in selected]
    keys = {cache_key(case): i for i, case in enumerate(CASES)}
    values = {}
    if os.path.exists(CACHE):
        with open(CACHE) as f:
            for line in f:
                k, t, v = line.split()
                if k in keys:
                    values[(keys[k], float(t))] = mp.mpf(v)
    todo = [j for j in todo if j not in values]
    with Pool(int(os.environ.get("JOBS", "4"))) as pool, open(CACHE, "a") as cache:
        for i, t, v in pool.imap_unordered(drawdown, todo):
            if v is None:
                print("failed", i, t, file=sys.stderr, flush=True)
                continue
            values[(i, t)] = v
            cache.write("%s %r %s\n" % (cache_key(CASES[i]), t, mp.nstr(v, 30)))
            cache.flush()
            print(i, t, mp.nstr(v, 20), flush=True, file=sys.stderr)
    rows = []
    for i, case in enumerate(CASES):
        if selected and i not in selected:
            continue
        ts = case["tstop"]
        for r in ratios(case):
            rows.append(row(case, ts, r * ts, values[(i, r * ts)], values[(i, r * ts - ts)]))
    columns = ["kind", "geometry", "beta", "sigma", "zD", "rw/r", "CD", "alpha", "ac", "ak", "tstop", "t",
               "sD(t)", "sD(t-tstop)", "residual"]
    if selected:
        for r in rows:
            print(",".join(r))
    else:
        write("unconfined_recovery.csv", columns, rows, digits=DPS)
