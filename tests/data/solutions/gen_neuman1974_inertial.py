#!/usr/bin/env python3
"""Reference curves of the Neuman (1974) drawdown read in an observation well whose
casing stores water and whose water column has inertia, for
tests/data/solutions/neuman1974_inertial.csv (tests/solutions/sol_neuman1974_test.cpp).

The transform is the aquifer's (Neuman 1974) divided by the observation well's factor
of Shapiro (1989), in t_s = T t / (S r^2), fully penetrating wells:
  F(p) = 2/p sum_n K0(psi_n) sin(eps_n)^2 / eps_n / (eps_n/2 + sin(2 eps_n)/4)
         / (1 + p_w^2 / alpha + C_D q K0(q) / K1(q)),
  psi_n^2 = p + beta eps_n^2, eps_n tan(eps_n) = p / (sigma beta),
  p_w = p (r_w / r)^2, q = sqrt(p_w), C_D = r_c^2 / (2 S r_w^2).
Everything runs at 20 digits (mpmath's de Hoog raises them to 27 inside): the roots
start from the double-precision ones of unconfined_roots.py and are polished by Newton
steps in mpmath; K0 and K1 come from their power series or Hankel's expansion (k01,
checked against mpmath's besselk, which is a hundred times slower); the series runs until
psi_n passes psi_1 + 80 (the next terms below 1e-34 of the first).
The column's pair of poles is found by mpmath's findroot from i sqrt(alpha) in the
well's variable, F's residues there from the aquifer's series continued to Re p < 0; the
rest of F is inverted by mpmath's de Hoog and the poles' part in closed form (see
inverse()). At the catalogue's alpha and t_s = 1e4, Talbot's inverse (degree 40) plus
the residues agrees to 6e-9 (Talbot's contour passes beneath the poles there; its
samples at Re p < 0 defeat the roots' fixed point elsewhere, so it serves as a check
only). Times: from the front through the swings to the tail, kept where s_D is at
least 1e-3 of the curve's largest value; s_D = 4 pi T s / Q.
The well: r = 10, r_w = r_c = 0.1, S = 1e-4 (C_D = 5000), sigma = 1e-3, beta = 0.1;
alpha 1e-13 (a slow column, damping ratio 0.006, swinging for tens of periods), 1e-12
(the catalogue's default, period about 6e2 in t_s, damping ratio 0.018) and 1e-9 (a
quick column, damping ratio 0.41). Last a thin well's quick column at a small beta
(r_w/r = 1e-5, C_D = 1, alpha = 1e-6, beta = 1e-3) at two times: its pole lies near
p = 1e7 i, where the aquifer's series runs to some 30000 terms and its residue is below
e^-2000 (asserted).
Columns: ts, beta, sigma, rw/r, C_D, alpha, s_D.
Needs mpmath and numpy (unconfined_roots.py). Run from this folder (an argument: one case, printed):
    python3 gen_neuman1974_inertial.py"""
import os
import sys

import mpmath as mp

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "numerics"))
from reference_tables import fmt, write  # noqa: E402  (sets the 30-digit context)
from unconfined_roots import roots  # noqa: E402

mp.mp.dps = 20

PSI_END = 80


def k01(z, tol=None):
    """K0(z) and K1(z) for Re z > 0: the power series (at twice the digits, for the
    cancellation up to |z| = 20), Hankel's expansion beyond (its least term there is
    e^-2|z|, and such a term of the series weighs e^-20 against the first). mpmath's
    own besselk takes a tenth of a second per value, this a millisecond."""
    if tol is None:
        tol = mp.mpf(10) ** -(mp.mp.dps + 5)
    if abs(z) >= 20 and mp.exp(-2 * abs(z)) < tol:  # Hankel's least term, about e^-2|z|
        a0 = a1 = term0 = term1 = mp.mpc(1)
        for k in range(1, int(2 * abs(z))):  # the terms fall up to k = 2|z|
            term0 *= -(2 * k - 1) ** 2 / (8 * k * z)
            term1 *= (4 - (2 * k - 1) ** 2) / (8 * k * z)
            a0 += term0
            a1 += term1
            if abs(term0) + abs(term1) < tol:
                break
        f = mp.sqrt(mp.pi / (2 * z)) * mp.exp(-z)
        return f * a0, f * a1
    with mp.workdps(mp.mp.dps + int(0.9 * abs(z)) + 10):
        z = mp.mpc(z)
        y = z * z / 4
        L = mp.log(z / 2)
        i0 = i1 = s0 = 0
        s1 = 0
        term = mp.mpc(1)  # y^k / k!^2
        H = mp.mpf(0)  # harmonic number H_k
        k = 0
        while True:
            i0 += term
            i1 += term / (k + 1)
            s0 += H * term
            # psi(k+1) + psi(k+2) = 2 H_k + 1/(k+1) - 2 gamma
            s1 += (2 * H + mp.mpf(1) / (k + 1) - 2 * mp.euler) * term / (k + 1)
            k += 1
            term *= y / (k * k)
            H += mp.mpf(1) / k
            if abs(term) * (H + 1) < mp.mpf(10) ** -mp.mp.dps * abs(i0):
                break
        i1 *= z / 2
        K0 = -(L + mp.euler) * i0 + s0
        K1 = 1 / z + L * i1 - z / 4 * s1
    return +K0, +K1


def polish(e, c):
    e = mp.mpc(e)
    for _ in range(60):
        s, co = mp.sin(e), mp.cos(e)
        step = (e * s - c * co) / ((1 + c) * s + e * co)
        e -= step
        if abs(step) < mp.mpf(10) ** -(mp.mp.dps - 3) * abs(e):
            return e
    raise ArithmeticError((e, c))


def transform(beta, sigma, a, CD, alpha):
    """F(p), the aquifer's transform over the column's divisor, and the divisor d(w) in
    the well's own Laplace variable w = p a^2."""
    beta, sigma, a, CD, alpha = (mp.mpf(x) for x in (beta, sigma, a, CD, alpha))
    digits = mp.mpf(10) ** -(mp.mp.dps + 5)

    def aquifer(p):
        c = p / (sigma * beta)
        J = int((abs(mp.sqrt(p)) + PSI_END) / (mp.sqrt(beta) * mp.pi)) + 4
        total = 0
        psi1 = None
        for e in roots(complex(c), J):
            e = polish(e, c)
            psi = mp.sqrt(p + beta * e * e)
            psi1 = psi1 or psi
            if psi.real - psi1.real > PSI_END:
                break
            # A term e^(psi - psi1) below the first needs that much fewer digits.
            s = mp.sin(e)
            K0 = k01(psi, digits * mp.exp(min(psi.real - psi1.real, 60)))[0]
            total += K0 * s * s / e / (e / 2 + mp.sin(2 * e) / 4)
        return 2 * total / p

    def divisor(w):
        q = mp.sqrt(w)
        K0, K1 = k01(q)
        return 1 + w * w / alpha + CD * q * K0 / K1

    return (lambda p: aquifer(p) / divisor(p * a * a)), aquifer, divisor


def pole(aquifer, divisor, a, alpha):
    """The column's pole p+ in the upper half-plane and F's residue there."""
    a = mp.mpf(a)
    w = mp.findroot(divisor, mp.mpc(0, mp.sqrt(alpha)))
    p = w / (a * a)
    return p, aquifer(p) / (a * a * mp.diff(divisor, w))


def inverse(F, aquifer, divisor, a, alpha, t):
    """de Hoog's inverse of F without the column's pair of poles, plus their residues'
    inverse in closed form. The Bromwich line samples F up to i pi degree / (2 t) only; a
    swing above that band is a narrow resonance its continued fraction cannot see, and
    the swings left by then went missing. Where the band reaches well past the swing,
    de Hoog's inverse of F itself confirms."""
    t = mp.mpf(t)
    p, R = pole(aquifer, divisor, a, alpha)
    if mp.sqrt(p).real > 746:  # beyond exp's underflow in double
        assert abs(R) < mp.mpf(10) ** -800, R

    def smooth(s):
        return F(s) - R / (s - p) - mp.conj(R) / (s - mp.conj(p))

    v = mp.invertlaplace(smooth, t, method="dehoog") + 2 * (R * mp.exp(p * t)).real
    if DEHOOG_DEGREE * mp.pi / (2 * t) > 2 * p.imag:
        w = mp.invertlaplace(F, t, method="dehoog", degree=DEHOOG_DEGREE)
        assert abs(v - w) <= mp.mpf("1e-9") * abs(v), (alpha, t, v, w)
    return v


DEHOOG_DEGREE = 30  # mpmath's de Hoog takes the period 2 T = 4 t


TIMES = [1, 3, 10, 30, 100, 200, 350, 500, 700, 1000, 1500, 2000, 3000, 5000, 1e4, 3e4, 1e5, 1e6]


def points(beta, sigma, a, CD, alpha, times=TIMES):
    F, aquifer, divisor = transform(beta, sigma, a, CD, alpha)
    for t in times:
        v = inverse(F, aquifer, divisor, a, alpha, t)
        yield [repr(float(t)), repr(beta), repr(sigma), repr(a), repr(CD), repr(alpha), fmt(v)]


def curve(*case):
    rows = list(points(*case))
    top = max(float(r[-1]) for r in rows)
    return [r for r in rows if float(r[-1]) >= 1e-3 * top]


CASES = [(0.1, 1e-3, 0.01, 5000.0, 1e-13),
         (0.1, 1e-3, 0.01, 5000.0, 1e-12),
         (0.1, 1e-3, 0.01, 5000.0, 1e-9),
         (1e-3, 1e-3, 1e-5, 1.0, 1e-6, [10, 1000])]

if __name__ == "__main__":
    if len(sys.argv) > 1:
        for r in points(*CASES[int(sys.argv[1])]):
            print(",".join(r), flush=True)
    else:
        write("neuman1974_inertial.csv", ["ts", "beta", "sigma", "rw/r", "CD", "alpha", "sD"],
              [r for c in CASES for r in curve(*c)], digits=mp.mp.dps)
