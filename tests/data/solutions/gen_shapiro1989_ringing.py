#!/usr/bin/env python3
"""Writes shapiro1989_ringing.csv: the Shapiro (1989) observation-well response of a
ringing water column, from the front through tens to thousands of swings to the tail,
over alpha = 1e-20..1e-5, C_D = 0..1e6 and r_D = 1..3000, by a high-precision inversion
of its Laplace transform written here on its own.

Run from this folder:  python3 gen_shapiro1989_ringing.py > shapiro1989_ringing.csv
Needs mpmath (Debian: python3-mpmath); about ten minutes on three cores. The transform
in t_D = T t / (S r_w^2),

    s(p) = 2 K0(r_D q) / (p B(p)),  B(p) = 1 + p^2 / alpha + C_D q K0(q) / K1(q),  q = sqrt(p),

has, besides its branch cut on the negative real axis, the column's conjugate pair of
simple poles p+-. Inverted as it stands, mpmath's de Hoog method misses them once the
oscillation is lightly damped and t_D long: its Bromwich line is sampled at steps of
pi / (2 t_D), wider than the peak of half-width Re(-p+) the pair raises on it, and two
degrees then agree on a curve without the swing (at r_D = 100, C_D = 0, alpha = 1e-5,
t_D = 1e12 on the Theis value, 0.0116 below the swinging one). So the pair is taken out:
p+ is found by mpmath's findroot at 40 digits (in q, from the small-p quadratic
p^2 / alpha + C_D p (ln(2 / q) - gamma) + 1 with the ratio of the Bessel functions put
back a few times), the only zero of B in the upper half-plane, its residue R = 2 K0(r_D q) / (p+ B'(p+)) with
B' by mpmath's numerical derivative, and

    s_D(t_D) = 2 Re(R exp(p+ t_D)) + inverse of (s(p) - R / (p - p+) - conj(R) / (p - p-)),

the rest inverted by mpmath's de Hoog method (degree 80) and by its Talbot method
(degree 60); a row is kept only where the two agree to 1e-10 relative to the value, and
the de Hoog one is written. The times were chosen (on a coarse curve) at the front,
where the drawdown first reaches a few per cent of its largest value, after about 3, 30
and 300 / Im(p+) (0.5, 5 and 50 swings) and late; every row is above 1e-2 of its curve's
largest value up to t_D = 1e13. The third case is the catalogue's default well
(T = 1.0008204712078219, S = 9.9616719631658533e-05, r_w = r_c = 0.1 seen 10 away), with
its time of 100; there the plain de Hoog inversion at degrees 80 and 160 agrees with
this to 1e-11 (73.0033260625 times 100 / (4 pi T)).

Columns: r_D, C_D, alpha, t_D, s_D (s_D = 4 pi T s / Q).
"""
import sys
from multiprocessing import Pool

from mpmath import mp, mpf, mpc, besselk, sqrt, log, exp, euler, findroot, diff, invertlaplace, nstr, re, conj

DEFAULT_T = "1.0008204712078219"
DEFAULT_S = "9.9616719631658533e-05"

CASES = [
    # r_D, C_D, alpha, t_D
    (1, "0", "1e-20", ["3.98e9", "3e10", "3e11", "1e12", "3e12"]),
    (100, "1000", "1e-16", ["5.01e7", "3e8", "3e9", "3e10", "1e12"]),
    (100, "default", "1e-12", ["6.31e5", "2.99e6", "2.99e7", "default", "2.99e8", "1e12"]),
    (10, "1e4", "1e-12", ["5.01e5", "2.99e6", "2.99e7", "2.99e8", "1e12"]),
    (3000, "100", "1e-8", ["2.99e6", "3.98e6", "1e8", "1e12"]),
    (1, "1e6", "1e-8", ["5.01e5", "5e6", "1e8", "1e12"]),
    (100, "10", "1e-6", ["5010", "2.99e4", "2.99e5", "1e12"]),
    (30, "1e5", "1e-6", ["1e5", "1e6", "1e8", "1e12"]),
    (100, "0", "1e-5", ["6310", "9490", "9.49e4", "1e12"]),
    (1, "1000", "1e-5", ["245", "562", "2450", "2.45e4", "1e12"]),
    (300, "1e6", "1e-5", ["1.78e6", "1e7", "1e9", "1e12"]),
]


def column_pole(a, cd):
    """p+ and q+ = sqrt(p+) in the first quadrant."""
    def fq(q):
        return 1 + q**4 / a + cd * q * besselk(0, q) / besselk(1, q)

    # The start: p^2 / alpha + c p + 1 = 0 with c = C_D K0(q) / (q K1(q)) frozen at the last p,
    # a few times over; its first c, C_D (ln(2 / q) - gamma), is the small-p quadratic's.
    p = mpc(0, sqrt(a))
    c = cd * (log(2 / sqrt(p)) - euler)
    for _ in range(30):
        b = a * c
        roots = [(-b + s * sqrt(b * b - 4 * a)) / 2 for s in (1, -1)]
        p = max(roots, key=lambda z: z.imag)
        c = cd * besselk(0, sqrt(p)) / (sqrt(p) * besselk(1, sqrt(p)))
    q = findroot(fq, sqrt(p))
    assert q.real > 0 and q.imag > 0 and abs(fq(q)) < mpf(10) ** (-mp.dps + 10), (a, cd, q)
    return q * q, q


def value(row):
    rD, CD, alpha, tD = row
    mp.dps = 40
    S = mpf(DEFAULT_S)
    cd = 1 / (2 * S) if CD == "default" else mpf(CD)
    td = mpf(DEFAULT_T) * 100 / (S * mpf("0.01")) if tD == "default" else mpf(tD)
    a, r = mpf(alpha), mpf(rD)

    def B(p):
        q = sqrt(p)
        return 1 + p * p / a + cd * q * besselk(0, q) / besselk(1, q)

    pole, q = column_pole(a, cd)
    R = 2 * besselk(0, r * q) / (pole * diff(B, pole))

    def rest(p):
        q = sqrt(p)
        return 2 * besselk(0, r * q) / (p * B(p)) - R / (p - pole) - conj(R) / (p - conj(pole))

    swing = 2 * re(R * exp(pole * td))
    hoog = swing + invertlaplace(rest, td, method="dehoog", degree=80)
    talbot = swing + invertlaplace(rest, td, method="talbot", degree=60)
    diff_rel = abs(hoog - talbot) / abs(hoog)
    return diff_rel <= mpf("1e-10"), f"{rD},{nstr(cd, 17)},{alpha},{nstr(td, 17)},{nstr(hoog, 17)}", diff_rel


def main():
    rows = [(rD, CD, alpha, tD) for rD, CD, alpha, times in CASES for tD in times]
    print("# Shapiro (1989), a ringing column from the front to the tail; generated by")
    print("# gen_shapiro1989_ringing.py (mpmath at 40 digits: the column's pole pair by findroot taken out,")
    print("# the rest inverted by de Hoog and by Talbot, which agree to 1e-10 on every row).")
    print("# r_D, C_D, alpha, t_D, s_D")
    with Pool(3) as pool:
        for ok, line, d in pool.map(value, rows):
            if ok:
                print(line, flush=True)
            else:
                print(f"dropped (de Hoog and Talbot differ by {float(d):.1e}): {line}", file=sys.stderr)


if __name__ == "__main__":
    main()
