#!/usr/bin/env python3
"""Reference sums for tests/numerics/levin_transform_test.cpp (values copied there):
sum_{k >= 0} z^k / (k + n - 1/2)^2 with z = e^(i pi turn), Lerch's transcendent
Phi(z, 2, n - 1/2) at 30 digits (mpmath's lerchphi; checked against its nsum of the
same series to 1e-25). The terms are those of a slowly turning mode of a series whose
smooth factor has its pole half a term before the index 0, as the unconfined series' modes.
Run: python3 gen_levin_transform.py"""
import mpmath as mp

mp.mp.dps = 30
CASES = [(0.2, 60), (0.1, 120), (0.5, 24), (0.05, 240), (0.9, 14)]

for turn, n in CASES:
    z = mp.expjpi(mp.mpf(turn))
    v = mp.lerchphi(z, 2, n - mp.mpf(0.5))
    check = mp.nsum(lambda k: z**k / (k + n - mp.mpf(0.5))**2, [0, mp.inf])
    assert abs(check - v) < mp.mpf('1e-25') * abs(v), (turn, n)
    print("{%r, %d, %s, %s}," % (turn, n, mp.nstr(v.real, 17), mp.nstr(v.imag, 17)))
