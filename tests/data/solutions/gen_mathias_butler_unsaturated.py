#!/usr/bin/env python3
"""Reference values of the three-parameter Mathias-Butler (2006) unsaturated-zone
function c(p), the right side of eps tan(eps) = c, for
tests/data/solutions/mathias_butler_unsaturated.csv, at 30 digits with mpmath.

Above the water table (height y, b y in length units) the linearised Richards equation
(e^(-a_k y) u')' = (a_c p / beta_w) e^(-a_c y) u, a_c = b a(c), a_k = b a(k), has the
solutions e^(a_k y/2) Z_nu(w e^(-D y/2)), D = a_c - a_k, nu = a_k/|D|,
w = 2 sqrt(a_c p/beta_w)/|D|, and c = -u'(0)/u(0) of the one that stays bounded upward:
  a(k) > a(c):  c = sqrt(a_c p/beta_w) K_(nu-1)(w)/K_nu(w),
  a(c) > a(k):  c = sqrt(a_c p/beta_w) I_(nu+1)(w)/I_nu(w).
The ratios come from gen_bessel_ratios.py's constructions (K by upward recurrence from
mpmath's K of order |mu| <= 1/2, I by its continued fraction), since mpmath's K and I of
high order are unreliable. The script checks the a(c) > a(k) form on two points against
the Riccati equation c' = c^2 + a_k c - (a_c p/beta_w) e^(-D y), integrated down from
high above the water table with c there on its bounded branch.
Columns: b, a(c), a(k), beta_w, Re p, Im p, Re c, Im c.  Run from this folder:
    python3 gen_mathias_butler_unsaturated.py"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "numerics"))
import mpmath as mp  # noqa: E402

from gen_bessel_ratios import i_ratio, k_ratio  # noqa: E402
from reference_tables import fmt, write  # noqa: E402


def c_bessel(b, ac, ak, bw, p):
    ac, ak = b * mp.mpf(ac), b * mp.mpf(ak)
    D = ac - ak
    rt = mp.sqrt(ac * p / bw)
    w = 2 * rt / abs(D)
    if D > 0:
        return rt * i_ratio(ak / D, w)
    return rt * k_ratio(ak / D, w)  # K_(nu2+1)/K_nu2 with nu2 = -nu


def c_riccati(b, ac, ak, bw, p, Y):
    dps = mp.mp.dps
    mp.mp.dps = 20
    ac, ak = b * mp.mpf(ac), b * mp.mpf(ak)
    D, lam = ac - ak, ac * p / bw
    c0 = lam * mp.exp(-D * Y) / ac  # c' = a_k c - lam e^(-D y) far up, where c is small
    sol = mp.odefun(lambda s, c: -(c * c + ak * c - lam * mp.exp(-D * (Y - s))), 0, c0)
    v = sol(Y)
    mp.mp.dps = dps
    return v


if __name__ == "__main__":
    for args in [(10, 0.5, 0.2, 1.0, mp.mpc(0.3, 0.2)), (10, 0.3, 0.1, 0.5, mp.mpc(0.05, 0.4))]:
        e = abs(c_riccati(*args, Y=8) / c_bessel(*args) - 1)
        assert e < 1e-14, (args, e)

    # Where a(c) is far above a(k), w is small (1e-12 to 0.03 below) and nu near 0, where mpmath's
    # own I serves: the continued fraction agrees with it there.
    for ac, ak, bw, p in [(5e19, 4e-24, 1e-5, mp.mpc(1, 5)), (2e4, 1.0, 0.1, mp.mpc(1e-2, 3e-2))]:
        ac_, ak_ = 10 * mp.mpf(ac), 10 * mp.mpf(ak)
        nu, w = ak_ / (ac_ - ak_), 2 * mp.sqrt(ac_ * p / bw) / (ac_ - ak_)
        e = abs(i_ratio(nu, w) / (mp.besseli(nu + 1, w) / mp.besseli(nu, w)) - 1)
        assert e < 1e-25, (ac, ak, e)

    rows = []
    for ac, ak in [(0.5, 0.2), (2.0, 5.0), (2.0, 1.9), (2.0, 2.1), (2.0, 2.002), (2.0, 1.998), (1e-3, 3.0),
                   (3.0, 1e-3), (2.0, 0.0), (5e19, 4e-24), (1e12, 1e-20), (2e4, 1.0)]:
        for bw in [1e-5, 0.1]:
            for p in [mp.mpc(1e-4, 0), mp.mpc(1e-2, 3e-2), mp.mpc(1, 5), mp.mpc(30, 2), mp.mpc(1e3, 1e4)]:
                c = c_bessel(10, ac, ak, bw, p)
                rows.append([repr(x) for x in (10.0, ac, ak, bw, float(p.real), float(p.imag))] +
                            [fmt(c.real), fmt(c.imag)])
    write("mathias_butler_unsaturated.csv", ["b", "ac", "ak", "beta_w", "pre", "pim", "cre", "cim"], rows)
