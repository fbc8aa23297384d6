#!/usr/bin/env python3
"""Reference sums of the partial-penetration series at complex s where its first terms are
taken as Taylor polynomials in (n c)^2 about s (tests/solutions/octave_series_rule_test.cpp,
OctaveSeriesSum.FirstBlocksExpandedAboutSMatchTheSeries):
    sum over n of m_n Phi(s + (n c)^2, rD),  Phi(z, rD) = K0(rD sqrt z) / (sqrt z K1(sqrt z)),
with masses m_n = 1/n^2 for n <= 63, -(63/64)/n^2 for 64 <= n <= 127 and 0 beyond: the sum
is finite (127 terms, summed here term by term at 30 digits) and the masses' mean weight
m_n n^2 is 0, so the octave rule's end adds nothing. c is a multiple k of sqrt|s| / 12700,
where the test's series expands every block up to n = 127 for k < 1, fewer blocks above.
Needs mpmath. Run from this folder:
    python3 gen_octave_series_expansion.py
The output starts with a comment line naming this script; do not edit it."""
import os
import sys

import mpmath as mp

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "numerics"))
from reference_tables import fmt, write  # noqa: E402  (sets the 30-digit context)


def mass(n):
    if n <= 63:
        return mp.mpf(1) / (n * n)
    if n <= 127:
        return -mp.mpf(63) / 64 / (n * n)
    return mp.mpf(0)


def phi(z, rD):
    q = mp.sqrt(z)
    return mp.besselk(0, rD * q) / (q * mp.besselk(1, q))


def series(s, c, rD):
    return mp.fsum(mass(n) * phi(s + (c * n) ** 2, rD) for n in range(1, 128))


if __name__ == "__main__":
    rows = []
    for s in [complex(1.0, 0.0), complex(-0.3, 2.0), complex(5e3, -8e3), complex(1e-2, 1e-3), complex(-40.0, 0.5)]:
        for k in [0.5, 0.9, 1.1, 2.5, 10.0]:
            c = float(k * abs(s) ** 0.5 / 12700.0)
            for rD in [1.0, 2.0]:
                v = series(mp.mpc(s.real, s.imag), mp.mpf(c), mp.mpf(rD))
                rows.append([fmt(s.real), fmt(s.imag), fmt(c), fmt(rD), fmt(v.real), fmt(v.imag)])
    write("octave_series_expansion.csv", ["Re s", "Im s", "c", "rD", "Re sum", "Im sum"], rows)
