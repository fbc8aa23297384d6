#!/usr/bin/env python3
"""Reference recovery after a SHORT constant-head test in a leaky aquifer with wellbore
storage (and skin), by mpmath at 25 digits: the head released while the discharge is
still falling.

Dimensionless, a well of radius 1 (time T t / (S r_w^2)). Over the test 0 < t < t0 the
head in the well is held at 1; the pump then delivers the aquifer's discharge Q(t) and,
at t = 0, the casing's water C_D (the jump of the level by 1), and stops at t0. The head
in the well is linear in the pumped rate, so after the release
    s(T) = C_D G(T) + integral over 0 < x < t0 of Q(x) G(T - x) dx,
G the head in the well with storage after a unit pulse of pumping. In the aquifer
s = c K0(q r), q = sqrt(p + leak(p)); the aquifer's flow into the well is c q K1(q)
= c B, the head in the well that of the aquifer plus the skin's loss, c (K0(q) +
Sw q K1(q)) = c A; a balance of the well with storage:
    Q(p) = B / (p A),   G(p) = A / (p C_D A + B).
(Over the test C_D G + Q G = 1/p, the held head.) Leakage: a^2 (Hantush 1959),
a^2 x coth(x), x = 4 beta sqrt(p) / a^2 (Moench 1985 case 1, one aquitard, fitted at the
well radius so that r/B = a). Every term is positive, so nothing cancels.

Q and G are inverted at each quadrature node by Talbot's method, K1/K0 by a continued
fraction for |q| >= 2 (mpmath's Bessel functions are slow at 5 < |q| < 50, where Talbot
samples early times; checked against them). The integral is split at t0/2: the lower
half in u = sqrt(x) (Q grows like x^-1/2 towards 0) by 12-point Gauss-Legendre panels
halving towards 0, the upper in v = ln(T - x), a panel an e-fold. Checked: (1) every
value again with de Hoog's inversion, agreeing to 1e-10; (2) the first time of each case
with 24-point panels instead of 12, agreeing to 1e-10; (3) without leakage and storage
the value of constant_head_recovery.csv (gen_constant_head_recovery.py, another formula:
1 minus the convolution over the recovery) at t0 = 1e3, T = 2e3, and with a = 0.01,
C_D = 10 at T = 1500, to 1e-10.

Columns: family (0 Hantush 1959, 1 Moench 1985 case 1, 2 no leakage with a skin: Hurst,
Clark and Brauer 1969, Dougherty-Babu 1984), a, beta, C_D, Sw, t0, T, s.
Run: python3 gen_leaky_short_constant_head_recovery.py [processes] > leaky_short_constant_head_recovery.csv
(about 50 minutes with 2 processes)
"""
import sys
from multiprocessing import Pool

import mpmath as mp

mp.mp.dps = 25


def bessel_ratio(z):
    """K1(z) / K0(z): for |z| >= 2 by Steed's evaluation of Temme's continued fraction
    (checked against mpmath's Bessel functions in check_ratio), else from besselk, which
    is slow at 5 < |z| < 50, where Talbot samples the transforms at early times."""
    if abs(z) < 2:
        return mp.besselk(1, z) / mp.besselk(0, z)
    b = 2 * (1 + z)
    d = 1 / b
    h = delh = d
    a = mp.mpf(-0.25)
    i = 1
    while True:
        i += 1
        a -= 2 * (i - 1)
        b += 2
        d = 1 / (b + a * d)
        delh = (b * d - 1) * delh
        h += delh
        if abs(delh) < mp.eps * abs(h):
            break
        assert i < 100000, z
    return (z + mp.mpf(0.5) - h / 4) / z


def check_ratio():
    for z in (mp.mpc(2, 0), mp.mpc(2, 10), mp.mpc('0.1', 30), mp.mpc(5, -3), mp.mpc(1, 1), mp.mpc(40, 1)):
        ref = mp.besselk(1, z) / mp.besselk(0, z)
        assert abs(bessel_ratio(z) / ref - 1) < 100 * mp.eps, z


def transforms(family, a, beta, cd, sw):
    a, beta, cd, sw = (mp.mpf(v) for v in (a, beta, cd, sw))

    def leak(p):
        if family == 0 or beta == 0:
            return a * a
        x = 4 * beta * mp.sqrt(p) / (a * a)
        return a * a * x * mp.coth(x)

    def terms(p):  # A and B over K0(q)
        q = mp.sqrt(p + leak(p))
        b = q * bessel_ratio(q)
        return 1 + sw * b, b

    def qbar(p):
        A, B = terms(p)
        return B / (p * A)

    def gbar(p):
        A, B = terms(p)
        return A / (p * cd * A + B)

    return qbar, gbar


def gauss(deg):
    return mp.calculus.quadrature.GaussLegendre(mp.mp).calc_nodes(deg, mp.mp.prec)


def panels(lo, hi, n):
    e = mp.linspace(lo, hi, n + 1)
    return list(zip(e[:-1], e[1:]))


_kept = {}


def inverse(case, kind, method, t):
    """Q (kind 0) or G (kind 1) of a case at t, kept: the lower half's Q serves every T."""
    key = (case, kind, method, t)
    if key not in _kept:
        _kept[key] = mp.invertlaplace(transforms(*case[:5])[kind], t, method=method)
    return _kept[key]


def recovery(case, T, method='talbot', deg=3):
    t0, T = mp.mpf(case[5]), mp.mpf(T)
    Q = lambda t: inverse(case, 0, method, t)
    G = lambda t: inverse(case, 1, method, t)
    nodes = gauss(deg)

    def panel(lo, hi, f):
        h, m = (hi - lo) / 2, (hi + lo) / 2
        return h * mp.fsum(w * f(m + h * x) for x, w in nodes)

    total = mp.mpf(case[3]) * G(T)
    # The lower half in u = sqrt(x), dx = 2 u du, by panels halving towards 0: Q turns
    # from its early x^-1/2 to its late form near x = 1.
    um = mp.sqrt(t0 / 2)
    ends = [0] + [um / 2**k for k in range(6, -1, -1)]
    for lo, hi in zip(ends[:-1], ends[1:]):
        total += panel(lo, hi, lambda u: 2 * u * Q(u * u) * G(T - u * u))
    # The upper half in v = ln y, y = T - x from T - t0 to T - t0/2, a panel an e-fold.
    lo, hi = mp.log(T - t0), mp.log(T - t0 / 2)
    for a, b in panels(lo, hi, max(2, int(mp.ceil(hi - lo)))):
        total += panel(a, b, lambda v: mp.exp(v) * Q(T - mp.exp(v)) * G(mp.exp(v)))
    return total


# family, a, beta, C_D, Sw, t0; recovery times T
CASES = [
    ((0, '0.1', '0', '500', '0', '100'), ['300', '1e3', '3e3', '8e3']),
    ((0, '0.3', '0', '50', '0', '10'), ['20', '60', '200', '450']),
    ((0, '0.03', '0', '10', '0', '1e3'), ['1010', '1100', '2e3', '4e3']),
    ((1, '0.1', '0.01', '500', '0', '1e3'), ['1300', '3e3', '5e3', '8e3']),
    ((1, '0.3', '1', '50', '0', '30'), ['60', '300', '1500', '2500']),
    ((1, '0.3', '0.1', '50', '2', '100'), ['120', '300', '700', '1200']),
    ((2, '0', '0', '10', '2', '100'), ['150', '400', '1500']),
]
# Rows of constant_head_recovery.csv (kind 0, radial, computed there as 1 minus the
# convolution over the recovery): no leakage and no storage, and a leaky one with storage.
CHECKS = [
    ((0, '0', '0', '0', '0', '1e3'), '2e3', '0.098513877998370467'),
    ((0, '0.01', '0', '10', '0', '1e3'), '1500', '0.15760616282703069'),
]


def job(item):
    """A row: Talbot's value, which de Hoog's must give to 1e-10; the first time of a
    case also with 24-point panels; a check row against its value from the other script."""
    i, case, T, want = item
    v = recovery(case, T)
    v2 = recovery(case, T, method='dehoog')
    assert abs(v - v2) <= 1e-10 * abs(v), (case, T, v, v2)
    if want is not None:
        assert abs(v - mp.mpf(want)) <= 1e-10 * abs(v), (case, T, v, want)
    elif any(T == Ts[0] for c, Ts in CASES if c == case):
        v3 = recovery(case, T, deg=4)
        assert abs(v - v3) <= 1e-10 * abs(v), (case, T, v, v3)
    return i, v


if __name__ == '__main__':
    check_ratio()
    items = [(c, T, None) for c, Ts in CASES for T in Ts] + list(CHECKS)
    items = [(i,) + it for i, it in enumerate(items)]
    rows = [None] * len(items)
    # The longest first: a case's rows share its lower half's discharge only within a process.
    with Pool(int(sys.argv[1]) if len(sys.argv) > 1 else 2) as pool:
        for i, v in pool.imap_unordered(job, items, chunksize=1):
            family, a, beta, cd, sw, t0 = items[i][1]
            rows[i] = f'{family},{a},{beta},{cd},{sw},{t0},{items[i][2]},{mp.nstr(v, 15)}'
            print(i, rows[i], file=sys.stderr, flush=True)
    print('# family, a, beta, C_D, Sw, t0, T, residual drawdown (gen_leaky_short_constant_head_recovery.py)')
    for i, r in enumerate(rows):
        if items[i][3] is None:
            print(r)
