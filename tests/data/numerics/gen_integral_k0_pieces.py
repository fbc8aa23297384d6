#!/usr/bin/env python3
"""Reference table of the tail integral of K0 for tests/numerics, by mpmath quadrature at
30 digits, independently of the library's series. Run from this folder:
    python3 gen_integral_k0_pieces.py
- integral_k0_tail.csv: int_x^inf K0(t) dt over [1, 50] (each piece of the library's
  Chebyshev series and its ends), as e^-x int_0^inf e^(-x (cosh u - 1)) / cosh u du
  (K0's integral in cosh u), by quadrature over steps of 2 / sqrt(x) to 40 / sqrt(x).
"""
import mpmath as mp

from reference_tables import fmt, write


def tail(x):
    s = 2 / mp.sqrt(x)
    return mp.exp(-x) * mp.quad(lambda u: mp.exp(-x * (mp.cosh(u) - 1)) / mp.cosh(u), [s * k for k in range(21)])


rows = []
for x in [1.0, 1.3, 1.999, 2.0, 2.7, 3.99, 4.0, 6.1, 8.0, 11.3, 16.0, 23.4, 31.99, 32.0, 41.7, 49.99]:
    rows.append([repr(x), fmt(tail(mp.mpf(x)))])
write("integral_k0_tail.csv", ["x", "int_x^inf K0"], rows)
