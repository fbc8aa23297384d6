#!/usr/bin/env python3
"""Reference recovery of a well after a constant-head test, by mpmath at 30 digits.

The head is held at 1 from t = 0 to t0 and released; the residual drawdown at T > t0
is 1 minus the convolution, over the recovery t0 < x < T, of the discharge Q(x)
under the held head with the unit response g(T - x) of the well (the time
derivative of its response to a unit rate step, wellbore storage included).
Q and g are inverted from their transforms by Talbot's method (de Hoog's must agree
to 1e-20 at t0), or taken in closed form where one exists (the fracture's g must
agree with the Talbot inversion of its transform to 1e-20 at t0);
the integral is split at its middle, the lower half in ln x, the upper in ln (T - x)
(where g grows like an inverse square root towards T), by 12-point Gauss-Legendre
panels that widen downwards, 46 e-folds deep, below which the slowly varying factor
is taken at the cut and the other integrated in closed form (the cumulative
discharge, the unit step response); 24 points must agree to 1e-10. Late in the
recovery the same value is computed as the convolution over the test plus what
storage leaves (1 - the convolution from 0 to T, inverted from 1/p - Q(p) g(p)),
free of the difference of nearly equal values; where a row says 'both' the two
forms must agree to 1e-10.

Kinds (dimensionless time of the solution, the test well itself):
  0  radial flow to a well of radius 1 (Hantush 1959): q = sqrt(p + a^2),
     Q(p) = q K1(q) / (p K0(q)), g(p) = K0(q) / (p C_D K0(q) + q K1(q));
     a = r_w/B, C_D the wellbore storage.
  1  spherical flow (Barker 1988, n = 3) to a well of radius 1, time in units of
     S r_w^2 / K: Q(t) = 1 + 1 / sqrt(pi t), g(t) = 1/sqrt(pi t) - exp(t) erfc(sqrt t),
     from Q(p) = (1 + sqrt p) / p and g(p) = 1 / (1 + sqrt p).
  2  uniform-flux vertical fracture (Ozkan and Raghavan 1991) of half-length 1,
     c = sqrt(Ky/Kx): E = integral of K0 from 0 to c sqrt p, Q(p) = c sqrt(p) / (p E),
     g(p) = E / (c sqrt p).
  3  the same, infinite conductivity (the equivalent point 0.732):
     E = (integral of K0 to (c + 0.732) sqrt p + that to (c - 0.732) sqrt p) / 2,
     the latter 0 for c < 0.732.
  4, 5  the unit response g of kinds 2 and 3 at T alone (t0 unused), by Talbot.

Columns: kind, a or c, C_D, t0, T, residual drawdown (or g).
Run: python3 gen_constant_head_recovery.py [processes] > constant_head_recovery.csv  (a few minutes)
"""
import sys
from multiprocessing import Pool

import mpmath as mp

# The integral of K0 (checked there against quadrature) and the equivalent point.
from gen_ozkan_raghavan1991 import X_EQ, int_k0

mp.mp.dps = 30


def transforms(kind, a, cd):
    a, cd = mp.mpf(a), mp.mpf(cd)
    if kind == 0:
        def qbar(p):
            q = mp.sqrt(p + a * a)
            return q * mp.besselk(1, q) / (p * mp.besselk(0, q))

        def gbar(p):
            q = mp.sqrt(p + a * a)
            k0 = mp.besselk(0, q)
            return k0 / (p * cd * k0 + q * mp.besselk(1, q))
        return qbar, gbar

    def e(p):
        s = mp.sqrt(p)
        if kind == 2:
            return int_k0(a * s)
        return (int_k0((a + X_EQ) * s) + int_k0(max(a - X_EQ, 0) * s)) / 2

    return (lambda p: a * mp.sqrt(p) / (p * e(p))), (lambda p: e(p) / (a * mp.sqrt(p)))


def fracture_response(kind, c, t):
    """The unit response of the fracture in closed form: the mean over the fracture
    of the inverse of K0(c sqrt(p) u), exp(-c^2 u^2 / 4t) / 2t (checked against the
    Talbot inversion of the transform in check_inversion)."""
    c = mp.mpf(c)
    h = 1 / (2 * mp.sqrt(t))
    if kind == 2:
        return mp.sqrt(mp.pi / t) / c * mp.erf(c * h) / 2
    return mp.sqrt(mp.pi / t) / c * (mp.erf((c + X_EQ) * h) + mp.erf(max(c - X_EQ, 0) * h)) / 4


def functions(kind, a, cd):
    """Q, g and their integrals from 0 (the cumulative discharge, the unit step response)."""
    if kind == 1:
        return (lambda t: 1 + 1 / mp.sqrt(mp.pi * t),
                lambda t: 1 / mp.sqrt(mp.pi * t) - mp.exp(t) * mp.erfc(mp.sqrt(t)),
                lambda t: t + 2 * mp.sqrt(t / mp.pi),
                lambda t: 1 - mp.exp(t) * mp.erfc(mp.sqrt(t)))
    qbar, gbar = transforms(kind, a, cd)
    Q = lambda t: mp.invertlaplace(qbar, t, method='talbot')
    Qc = lambda t: mp.invertlaplace(lambda p: qbar(p) / p, t, method='talbot')
    if kind >= 2:
        def g(t):
            return fracture_response(kind, a, t)

        def gc(t):  # g grows like t^-1/2 towards 0: e^-80 below, 1e-17 is left out
            return mp.quad(lambda v: mp.exp(v) * g(mp.exp(v)), mp.linspace(mp.log(t) - 80, mp.log(t), 9))
        return Q, g, Qc, gc
    return (Q, lambda t: mp.invertlaplace(gbar, t, method='talbot'), Qc,
            lambda t: mp.invertlaplace(lambda p: gbar(p) / p, t, method='talbot'))


def check_inversion(kind, a, cd, t):
    """Talbot and de Hoog agree on the transforms at t; the fracture's closed-form
    unit response agrees with the Talbot inversion of its transform."""
    if kind == 1:
        return
    qbar, gbar = transforms(kind, a, cd)
    for f in (qbar, gbar):
        v1 = mp.invertlaplace(f, t, method='talbot')
        v2 = mp.invertlaplace(f, t, method='dehoog')
        assert abs(v1 - v2) <= 1e-20 * abs(v1), (kind, a, cd, t, v1, v2)
    if kind >= 2:
        v1 = mp.invertlaplace(gbar, t, method='talbot')
        assert abs(v1 - fracture_response(kind, a, t)) <= 1e-20 * abs(v1), (kind, a, t)


# Panel ends below the upper end of a part, in e-folds. Below the last, the part's
# factor that varies slowly there (its argument is within e^-46 of its value at
# the cut) is taken at the cut and the other integrated in closed form.
STEPS = [0, 1, 2.5, 5, 8, 11, 14, 17, 20, 24, 28, 33, 39, 46]


def gauss(deg):
    return mp.calculus.quadrature.GaussLegendre(mp.mp).calc_nodes(deg, mp.mp.prec)


def part(f, slow, cumulative, low, high, nodes):
    """The integral of f over [low, high] in v = ln y, f(v) = y F(y): by panels down
    to the cut, then slow (y_cut) times cumulative from low to the cut."""
    hi = mp.log(high)
    lo = mp.log(low) if low > 0 else mp.ninf
    ends = [hi - s for s in STEPS if hi - s > lo] + [max(lo, hi - STEPS[-1])]
    total = mp.mpf(0)
    for b, c in zip(ends[:-1], ends[1:]):
        h = (b - c) / 2
        m = (b + c) / 2
        total += h * mp.fsum(w * f(m + h * x) for x, w in nodes)
    if ends[-1] > lo:
        cut = mp.exp(ends[-1])
        total += slow(cut) * (cumulative(cut) - (cumulative(low) if low > 0 else 0))
    return total


def convolution(fns, T, x1, x2, nodes):
    """The integral of Q(x) g(T - x) over [x1, x2], split at the middle: the lower
    half in ln x, the upper in ln (T - x)."""
    Q, g, Qc, gc = fns
    m = (x1 + x2) / 2
    lower = part(lambda v: mp.exp(v) * Q(mp.exp(v)) * g(T - mp.exp(v)), lambda y: g(T - y), Qc, x1, m, nodes)
    upper = part(lambda v: mp.exp(v) * Q(T - mp.exp(v)) * g(mp.exp(v)), lambda y: Q(T - y), gc, T - x2, T - m,
                 nodes)
    return lower + upper


def recovery(kind, a, cd, t0, T, form, deg=3):
    """form 'early': 1 minus the convolution over the recovery, as defined;
    'late': the same less 1 minus the convolution from 0 to T (the held head's
    rest, what storage leaves, inverted from 1/p - Q(p) g(p)), which is then the
    convolution over the test plus that rest, free of the difference of nearly
    equal values that 1 minus the first is in the tail."""
    t0, T = mp.mpf(t0), mp.mpf(T)
    fns = functions(kind, a, cd)
    nodes = gauss(deg)
    if form == 'early':
        return 1 - convolution(fns, T, t0, T, nodes)
    rest = mp.mpf(0)
    if kind == 0 and mp.mpf(cd) > 0:
        qbar, gbar = transforms(kind, a, cd)
        rest = mp.invertlaplace(lambda p: 1 / p - qbar(p) * gbar(p), T, method='talbot')
    return rest + convolution(fns, T, 0, t0, nodes)


# (kind, a or c, C_D, t0, T, form): 'both' computes the two forms, which must agree.
# Kinds 4 and 5 are the unit response alone of kinds 2 and 3 at T, by Talbot.
CASES = [
    # anisotropic fracture (the slowest first)
    (2, '2', '0', '1', '3', 'late'),
    (2, '1e5', '0', '10', '30', 'late'),
    # radial, no storage, no leakage: early recovery, midway, the tail
    (0, '0', '0', '1e3', '1001', 'early'),
    (0, '0', '0', '1e3', '2e3', 'both'),
    (0, '0', '0', '1e3', '1e6', 'late'),
    # leakage and storage, midway
    (0, '0.01', '10', '1e3', '1500', 'early'),
    # a dimensionless time of 1e25 (storativity 1e-20): just after the release, the tail
    (0, '0', '0', '1e25', '1.001e25', 'early'),
    (0, '0', '0', '1e25', '1e28', 'late'),
    # spherical flow: early, midway, the tail
    (1, '0', '0', '1e4', '10000.01', 'early'),
    (1, '0', '0', '1e4', '1.2e4', 'both'),
    (1, '0', '0', '1e4', '1e6', 'late'),
    (1, '0', '0', '1e2', '1e7', 'late'),
    # the fracture's unit response
    (4, '2', '0', '0', '0.3', ''),
    (4, '2', '0', '0', '30', ''),
    (4, '1e5', '0', '0', '0.3', ''),
    (5, '2', '0', '0', '0.3', ''),
    (5, '0.5', '0', '0', '30', ''),
]
# Cases recomputed with 24-point panels.
CHECK_NODES = [CASES[9], CASES[11]]


def row(case):
    kind, a, cd, t0, T, form = case
    if kind >= 4:
        v = mp.invertlaplace(transforms(kind - 2, a, cd)[1], mp.mpf(T), method='talbot')
        return f"{kind},{a},{cd},{t0},{T},{mp.nstr(v, 17)}"
    check_inversion(kind, a, cd, mp.mpf(t0))
    if form == 'both':
        v = recovery(kind, a, cd, t0, T, 'early')
        v2 = recovery(kind, a, cd, t0, T, 'late')
        assert abs(v - v2) <= 1e-10 * abs(v), (case, v, v2)
    else:
        v = recovery(kind, a, cd, t0, T, form)
    if case in CHECK_NODES:
        v2 = recovery(kind, a, cd, t0, T, 'early' if form == 'both' else form, deg=4)
        assert abs(v - v2) <= 1e-10 * abs(v), (case, v, v2)
    return f"{kind},{a},{cd},{t0},{T},{mp.nstr(v, 17)}"


def lambda_row(item):
    return item[0], row(item[1])


if __name__ == '__main__':
    # Rows are told on stderr as they are done, the table printed in order at the end.
    rows = [None] * len(CASES)
    with Pool(int(sys.argv[1]) if len(sys.argv) > 1 else 2) as pool:
        for i, r in pool.imap_unordered(lambda_row, list(enumerate(CASES)), chunksize=1):
            rows[i] = r
            print(i, r, file=sys.stderr, flush=True)
    print(f"# kind,a_or_c,CD,t0,T,s  (gen_constant_head_recovery.py, mpmath {mp.__version__}, 30 digits)")
    for r in rows:
        print(r)
