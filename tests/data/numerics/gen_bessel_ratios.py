#!/usr/bin/env python3
"""Reference table for tests/numerics/complex_bessel_test.cpp: the ratios
K_(nu+1)(w)/K_nu(w) (kind 0, any real nu) and I_(nu+1)(w)/I_nu(w) (kind 1, nu >= 0) of
complex w in the sector |arg w| <= 45 degrees that the unconfined three-parameter model
reaches, at orders from 0 to 10^4 and moduli from 1e-4 to 3e4, where both the order and
the argument are large. mpmath's own K and I of high order are not to be trusted there
(its K_1000.3 at |w| = 1000 has the wrong sign), so the references are built from what
stays reliable, at 30 digits:
  K: mpmath's K_mu and K_(mu+1) with |mu| <= 1/2, then the upward recurrence
     K_(o+1) = K_(o-1) + (2o/w) K_o, which is stable for K;
  I: the continued fraction I_(nu+1)/I_nu = 1/(2(nu+1)/w + I_(nu+2)/I_(nu+1)), evaluated
     from the bottom at two depths that must agree to 1e-25; beyond |w| = 3.1e4 (not in
     this table, but for the unconfined model's) Hankel's expansion in 1/w, summed until
     its terms fall below 1e-34 while still falling.
Run from this folder (about 20 minutes, mostly the continued fractions of |w| = 3e4):
    python3 gen_bessel_ratios.py"""
import mpmath as mp

from reference_tables import fmt, write


def k_ratio(nu, w):
    a, b = abs(nu), abs(nu + 1)
    top = max(a, b)
    mu = top - mp.floor(top + mp.mpf(1) / 2)
    lo, hi = mp.besselk(mu, w), mp.besselk(mu + 1, w)
    vals = {}
    o = mu
    while True:
        vals[int(mp.nint(o - mu))] = lo
        if o + mp.mpf(3) / 4 > top:
            break
        lo, hi = hi, lo + 2 * (o + 1) / w * hi
        o += 1
    return vals[int(mp.nint(b - mu))] / vals[int(mp.nint(a - mu))]


def i_ratio_at(nu, w, depth):
    r = mp.mpc(0)
    for o in range(depth, 0, -1):
        r = 1 / (2 * (nu + o) / w + r)
    return r


def hankel_sum(nu, w):
    # I_nu(w) sqrt(2 pi w) e^-w for large |w|, |arg w| < pi/2; the other exponential's
    # share, e^(-2w), is far below the working precision where this is used. The terms may
    # rise at first (4 nu^2 > 8 |w|); 30 more digits cover what they cancel.
    with mp.workdps(mp.mp.dps + 30):
        s = term = mp.mpc(1)
        mu = 4 * nu * nu
        falling = False
        for k in range(1, 100000):
            prev = abs(term)
            term *= -(mu - (2 * k - 1) ** 2) / (8 * k * w)
            s += term
            if abs(term) < mp.mpf("1e-40") * abs(s):
                return s
            assert not (falling and abs(term) > prev), (nu, w)  # the expansion turned first
            falling = abs(term) < prev
    raise AssertionError((nu, w))


def i_ratio(nu, w):
    if abs(w) > 3.1e4:
        return hankel_sum(nu + 1, w) / hankel_sum(nu, w)
    depth = int(2 * abs(w)) + 80
    r1, r2 = i_ratio_at(nu, w, depth), i_ratio_at(nu, w, 2 * depth)
    assert abs(r1 - r2) <= mp.mpf("1e-25") * abs(r2), (nu, w)
    return r2


if __name__ == "__main__":
    # The recurrences agree with mpmath's K and I where those are sound.
    for nu, w in [(mp.mpf(0.3), mp.mpc(2, 1)), (mp.mpf(3.7), mp.mpc(0.5, -0.2)), (mp.mpf(-2.6), mp.mpc(7, 3))]:
        e = abs(k_ratio(nu, w) / (mp.besselk(nu + 1, w) / mp.besselk(nu, w)) - 1)
        assert e < 1e-25, (nu, w, e)
        if nu > 0:
            assert abs(i_ratio(nu, w) / (mp.besseli(nu + 1, w) / mp.besseli(nu, w)) - 1) < 1e-25

    MODULI = [1e-4, 0.05, 0.7, 2.5, 12.0, 80.0, 600.0, 5e3, 3e4]
    DEGREES = [-45, -20, 0, 30, 45]
    rows = []
    for kind, orders in [(0, [-10000.3, -2000.5, -400.25, -50.5, -49.7, -20.3, 20.3, 48.6, 49.2, 75.5, 400.25,
                              3000.7]),
                         (1, [0.0, 0.3, 1.0, 2.5, 12.5, 49.5, 50.0, 51.3, 400.25, 3000.7, 10000.3])]:
        for nu in orders:
            for r in MODULI:
                for deg in DEGREES:
                    w = mp.mpc(r * mp.cos(mp.radians(deg)), r * mp.sin(mp.radians(deg)))
                    w = mp.mpc(float(w.real), float(w.imag))  # the exact doubles the test passes
                    q = k_ratio(mp.mpf(nu), w) if kind == 0 else i_ratio(mp.mpf(nu), w)
                    rows.append([str(kind), repr(nu), repr(float(w.real)), repr(float(w.imag)), fmt(q.real),
                                 fmt(q.imag)])
    write("complex_bessel_ratio_orders.csv", ["kind", "nu", "re", "im", "re", "im"], rows)
