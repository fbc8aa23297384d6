#!/usr/bin/env python3
"""Least-squares fits of the example field data, computed independently of the
program (mpmath well functions, a Levenberg-Marquardt loop of its own in the logs
of the parameters), for the checks in tests/model/examples_test.cpp.

    python3 tests/data/examples/reference_fits.py

Every observation has weight 1, as in the examples; drawdown is the negative of a
recorded head. Prints the fitted parameters of each example.
"""
import math
import os
import sys

import mpmath as mp

mp.mp.dps = 20
HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "..", "..", "examples", "data")


def read(name, sign):
    pts = []
    with open(os.path.join(DATA, name)) as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            t, v = map(float, line.split()[:2])
            pts.append((t, sign * v))
    return pts


def solve(a, b):
    n = len(b)
    m = [row[:] + [b[i]] for i, row in enumerate(a)]
    for c in range(n):
        p = max(range(c, n), key=lambda r: abs(m[r][c]))
        m[c], m[p] = m[p], m[c]
        for r in range(n):
            if r != c:
                f = m[r][c] / m[c][c]
                for k in range(c, n + 1):
                    m[r][k] -= f * m[c][k]
    return [m[i][n] / m[i][i] for i in range(n)]


def fit(model, obs, p0):
    """Levenberg-Marquardt in q = ln(p); model(p, x) -> simulated value."""
    q = [math.log(v) for v in p0]

    def res(q):
        p = [math.exp(v) for v in q]
        return [y - model(p, x) for x, y in obs]

    r = res(q)
    rss = sum(v * v for v in r)
    lam = 1e-3
    for _ in range(200):
        jac = []
        for j in range(len(q)):
            h = 1e-6
            qp = q[:]
            qp[j] += h
            qm = q[:]
            qm[j] -= h
            rp, rm = res(qp), res(qm)
            jac.append([-(a - b) / (2 * h) for a, b in zip(rp, rm)])
        jtj = [[sum(jac[i][k] * jac[j][k] for k in range(len(r))) for j in range(len(q))] for i in range(len(q))]
        jtr = [sum(jac[i][k] * r[k] for k in range(len(r))) for i in range(len(q))]
        while True:
            a = [[jtj[i][j] * (1 + lam if i == j else 1) for j in range(len(q))] for i in range(len(q))]
            d = solve(a, jtr)
            qn = [v + dv for v, dv in zip(q, d)]
            rn = res(qn)
            rssn = sum(v * v for v in rn)
            if rssn < rss:
                lam = max(lam / 10, 1e-12)
                break
            lam *= 10
            if lam > 1e12:
                return [math.exp(v) for v in q], rss
        done = abs(rss - rssn) <= 1e-13 * rss and max(abs(v) for v in d) < 1e-9
        q, r, rss = qn, rn, rssn
        if done:
            break
    return [math.exp(v) for v in q], rss


def oude_korendijk():
    """Theis (1935); Q = 788 m3/d, piezometers at 30 and 90 m, time in minutes."""
    obs = [((30.0, t / 1440.0), s) for t, s in read("oudekorendijk_h30.dat", 1.0)]
    obs += [((90.0, t / 1440.0), s) for t, s in read("oudekorendijk_h90.dat", 1.0)]
    Q = 788.0

    def theis(p, x):
        T, S = p
        r, t = x
        return float(Q / (4 * mp.pi * T) * mp.e1(r * r * S / (4 * T * t)))

    (T, S), rss = fit(theis, obs, [400.0, 2e-4])
    print(f"Oude Korendijk, Theis: T = {T:.6g} m2/d, S = {S:.6g}, RSS = {rss:.6g}, n = {len(obs)}")


def dalem():
    """Hantush-Jacob; Q = 761 m3/d, piezometers at 30 to 120 m, time in days."""
    obs = []
    for r in (30, 60, 90, 120):
        obs += [((float(r), t), s) for t, s in read(f"dalem_p{r}.txt", -1.0)]
    Q = 761.0

    def hantush(p, x):
        T, S, B = p
        r, t = x
        u = r * r * S / (4 * T * t)
        b2 = (r / B) ** 2 / 4
        w = mp.quad(lambda y: mp.exp(-y - b2 / y) / y, [u, 10 * u + 1, mp.inf])
        return float(Q / (4 * mp.pi * T) * w)

    (T, S, B), rss = fit(hantush, obs, [1800.0, 1.7e-3, 800.0])
    print(f"Dalem, Hantush-Jacob: T = {T:.6g} m2/d, S = {S:.6g}, B = {B:.6g} m (r/B at 30 m = {30 / B:.6g}), "
          f"RSS = {rss:.6g}, n = {len(obs)}")


def hardinxveld():
    """Theis recovery line s' = Q/(4 pi T) ln((t/t')/(S/S')) on the readings after the
    stop at 0.013889 d (20 minutes on the record's clock); Q = 1848 m3/d. Linear in
    ln(t/t'), so solved in closed form."""
    stop, Q = 0.013889, 1848.0
    pts = [(math.log(t / (t - stop)), s) for t, s in read("recovery.txt", -1.0) if t > stop]
    n = len(pts)
    mx = sum(x for x, _ in pts) / n
    my = sum(y for _, y in pts) / n
    a = sum((x - mx) * (y - my) for x, y in pts) / sum((x - mx) ** 2 for x, _ in pts)
    c = my - a * mx
    print(f"Hardinxveld, Theis recovery: T = {Q / (4 * math.pi * a):.6g} m2/d, S/S' = {math.exp(-c / a):.6g}, n = {n}")


def dawsonville():
    """Cooper, Bredehoeft & Papadopulos (1967): H/H0 = (8 alpha/pi^2) integral over u
    of exp(-beta u^2/alpha) / (u f(u)), f = (u J0 - 2 alpha J1)^2 + (u Y0 - 2 alpha Y1)^2,
    alpha = rw^2 S/rc^2 (= S here, rw = rc = 0.076 m), beta = T t/rc^2; H0 = 0.56 m."""
    rc, h0 = 0.076, 0.56
    obs = [(t, h) for t, h in read("dawsonville_slug.txt", 1.0)]

    def cbp(p, t):
        T, S = p
        a, b = S, T * t / (rc * rc)

        def g(u):
            f = (u * mp.besselj(0, u) - 2 * a * mp.besselj(1, u)) ** 2 + (
                u * mp.bessely(0, u) - 2 * a * mp.bessely(1, u)) ** 2
            return mp.exp(-b * u * u / a) / (u * f)

        cut = mp.sqrt(a / b)
        return float(h0 * 8 * a / mp.pi ** 2 * mp.quad(g, [0, cut * 1e-3, cut * 1e-1, cut, 10 * cut, mp.inf]))

    (T, S), rss = fit(cbp, obs, [45.0, 1e-3])
    print(f"Dawsonville, Cooper-Bredehoeft-Papadopulos: T = {T:.6g} m2/d, S = {S:.6g}, RSS = {rss:.6g}, n = {len(obs)}")


if __name__ == "__main__":
    oude_korendijk()
    hardinxveld()
    if "--quick" not in sys.argv:
        dalem()
        dawsonville()
