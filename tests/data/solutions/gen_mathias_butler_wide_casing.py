#!/usr/bin/env python3
"""Reference drawdowns of the Mathias-Butler (2006) three-parameter model at the face of a
wide pumped well whose casing holds the pumped water, for
tests/data/solutions/mathias_butler_wide_casing.csv; mpmath at 30 digits.

a(c) far below a(k) leaves the right side c of eps tan(eps) = c below 1e-20, where the model
is the confined finite-radius well with wellbore storage and skin (see
gen_mathias_butler_confined_limit.py): in t_D = T t / (S r_w^2), L = 1,
    F(p) = 2 X / (p (1 + p W_D X)),  X = K0(q) / (q K1(q)) + Sk,  q = sqrt(p),
W_D = r_c^2 / (2 r_w^2 S), and 4 pi T s / Q is its inverse, taken here by Talbot's method and
checked against de Hoog's. A well of kilometres' radius puts t_D, and the model's time
sigma t_D, far below the value: early on the casing yields nearly all the water,
4 pi T s / Q = 4 T t / r_c^2 (the linear reservoir 2 Sk (1 - e^(-2 T t / (r_c^2 Sk))) where the
skin holds the aquifer still).
Columns: T, S, Sy, beta, skin, r(w), r(c), a(c), a(k), b(u), t, 4 pi T s / Q.
Run from this folder:  python3 gen_mathias_butler_wide_casing.py"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "numerics"))
import mpmath as mp  # noqa: E402

from reference_tables import fmt, write  # noqa: E402


def drawdown(T, S, skin, rw, rc, t):
    T, S, skin, rw, rc = (mp.mpf(x) for x in (T, S, skin, rw, rc))
    wd = rc**2 / (2 * rw**2 * S)

    def F(p):
        q = mp.sqrt(p)
        x = mp.besselk(0, q) / (q * mp.besselk(1, q)) + skin
        return 2 * x / (p * (1 + p * wd * x))

    td = T * mp.mpf(t) / (S * rw**2)
    v = mp.invertlaplace(F, td, method="talbot")
    w = mp.invertlaplace(F, td, method="dehoog")
    assert abs(v / w - 1) < mp.mpf("1e-12"), (T, S, skin, rw, rc, t, v, w)
    return v


# T, S, Sy, beta, skin, r(w), r(c), a(c), a(k), b(u), times. The first: a vector of the range
# sweep (r(w) = 33 km, r(c) = 9.6 km, skin 909).
CASES = [
    (0.527895749, 0.00179360398, 0.593585879, 0.822117752, 908.993525, 33313.5736, 9562.03675, 1.03038589e-16,
     2.85579604e18, 1.43241955e-22, [1e-4, 100.0, 215.443, 300.0]),
    (10.0, 1e-4, 0.2, 1.0, 20.0, 1e4, 300.0, 1e-20, 1e10, 1.0, [1e-4, 1e-3, 1e4]),
]

if __name__ == "__main__":
    rows = []
    for *params, times in CASES:
        T, S, _, _, skin, rw, rc = params[:7]
        for t in times:
            rows.append([repr(x) for x in params + [t]] + [fmt(drawdown(T, S, skin, rw, rc, t))])
    write("mathias_butler_wide_casing.csv",
          ["T", "S", "Sy", "beta", "skin", "rw", "rc", "ac", "ak", "bu", "t", "sd"], rows)
