#!/usr/bin/env python3
"""Writes shapiro1989_undamped.csv: the Shapiro (1989) observation-well response without
casing storage (r_c = 0, C_D = 0), in the time domain, from the front through up to a
million radians of the column's swing, without inverting a transform.

Run from this folder:  python3 gen_shapiro1989_undamped.py > shapiro1989_undamped.csv
Needs mpmath (Debian: python3-mpmath); a few seconds. With C_D = 0 the transform
2 K0(r_D q) / (p (1 + p^2 / alpha)) is the Theis response W(r_D^2 / (4 t)) driving an
undamped column of frequency w = sqrt(alpha) (in t_D = T t / (S r_w^2)):

    s_D(t) = W(a / t) - Re(exp(i w t) J(t)),  J(t) = int_0^t exp(-a / tau - i w tau) / tau dtau,  a = r_D^2 / 4,

(the column's x'' + w^2 x = w^2 W, at rest at t = 0, integrated by parts). J is taken by
Gauss-Legendre quadrature at 30 digits over pieces of about two radians up to 200 radians
of swing; beyond, where a / t is below 1, as J(inf) - int_t^inf, with
J(inf) = 2 K0(2 sqrt(i a w)) and the tail's series sum_n (-a / t)^n E_{n+1}(i w t) / n!.
Both ways agree to 20 digits where they meet (r_D = 100, alpha = 1e-12, t_D = 1.5e8).

The first rows are the range sweep's well with its r(c) at 0 (T = 1.0008204712078219,
S = 9.9616719631658533e-05, r_w = 0.1 seen 10 away, alpha = 1e-12, the rate stopped at
t = 1000): t_D = f t and f (t - 1000) for its times t = 10^(k/3), f = T / (S r_w^2). Its
column swings with a period of 6.25 time units, and at three samples a decade the curve
looks like noise: drawdowns from 42 to 118 between t = 10 and 1000 and recovery values
below 0, which are the model's. Then the limits of alpha, at r_D = 1 and 3000.

Columns: r_D, C_D, alpha, t_D, s_D (s_D = 4 pi T s / Q).
"""
from mpmath import mp, mpf, e1, besselk, sqrt, exp, quad, re, linspace, expint, factorial, nstr

mp.dps = 30

T = mpf("1.0008204712078219")
S = mpf("9.9616719631658533e-05")
RW = mpf("0.1")


def s_d(rD, alpha, tD):
    a = mpf(rD) ** 2 / 4
    w = sqrt(mpf(alpha))
    t = mpf(tD)
    if w * t <= 200 or a / t >= 1:
        J = quad(lambda s: exp(-a / s - 1j * w * s) / s, linspace(0, t, int(max(4, w * t / 2)) + 1))
    else:
        tail, n = mpf(0), 0
        while True:
            term = (-a / t) ** n / factorial(n) * expint(n + 1, 1j * w * t)
            tail += term
            n += 1
            if abs(term) < mpf(10) ** -35 * abs(tail):
                break
        J = 2 * besselk(0, 2 * sqrt(1j * a * w)) - tail
    return e1(a / t) - re(exp(1j * w * t) * J)


def rows():
    f = T / (S * RW * RW)
    # The times as the sweep makes them, 10^(k/3) in double precision.
    times = [mpf(10.0 ** (k / 3.0)) for k in range(-9, 19)]
    for t in times:
        yield 100, "1e-12", f * t
    for t in times:
        if t > 1000:
            yield 100, "1e-12", f * (t - 1000)
    for rD, alpha, tds in [(1, "1e-20", ["3e9", "3e10", "1e12", "1e13"]),
                           (3000, "1e-20", ["3e6", "1e8", "1e12"]),
                           (1, "1e-5", ["30", "300", "1e5", "1e9"]),
                           (3000, "1e-5", ["1e6", "3e7", "1e9"]),
                           (30, "1e-8", ["300", "1e5", "1e9", "1e12"])]:
        for tD in tds:
            yield rD, alpha, mpf(tD)


def main():
    print("# Shapiro (1989) without casing storage: the Theis response through an undamped column, by")
    print("# gen_shapiro1989_undamped.py (time-domain convolution at 30 digits, no Laplace inversion).")
    print("# r_D, C_D, alpha, t_D, s_D")
    for rD, alpha, tD in rows():
        print(f"{rD},0,{alpha},{nstr(tD, 17)},{nstr(s_d(rD, alpha, tD), 17)}")


if __name__ == "__main__":
    main()
