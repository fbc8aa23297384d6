#!/usr/bin/env python3
"""Reference drawdowns on the arrival front (1e-3 to 1e-1 of the drawdown at t = 1e6) of the
pumping solutions whose transforms are inverted by Stehfest's method, for
tests/data/solutions/pumping_fronts.csv (tests/solutions/pumping_front_accuracy_test.cpp).

One aquifer for all: T = 1, S = 1e-4, b = 50, Q = 1, the pumping well of radius and casing
radius 0.1 and the observation point 10 away (a piezometer where the family counts the
storage of an observation well). The transforms come from the generators beside this one,
inverted by mpmath's Talbot contour:
  radial, Barker: the finite-diameter well of gen_generalized_flow.py (n = 2 is
      Papadopulos-Cooper, and Dougherty-Babu without partial penetration), at n = 2 and 2.5;
  slab, sphere: its double-porosity blocks (K' = Ss' = 1e-3, block size 1; Moench (1984)
      is the same model at n = 2);
  butler: the two radial zones of gen_cooley_case_butler.py (T2 = 1, S2 = 1e-3, R = 1);
  tartakovsky: the finite-diameter well of gen_tartakovsky_neuman2007.py (Sy = 0.1,
      Kz/Kr = 1, k = 1), at 15 digits as there;
  neuman-witherspoon: two aquifers (T2 = 1, S2 = 1e-3) and an aquitard with storage
      (r/B = beta = 0.1), below. s_D = 4 pi T1 s / Q solves lap(s) = M s in the Laplace
      domain for the heads (s1, s2) of the aquifers, so s1 = (2/p) [K0(r sqrt(M)) e1]_1,
      the matrix function taken through M's eigenvectors, with
        M = [[p S1/T1 + w coth(g), -w csch(g)], [-tau w csch(g), p S2/T2 + tau w coth(g)]],
      g = b' sqrt(p Ss'/K') = 4 beta r sqrt(p S1/T1) / (r/B)^2 the aquitard's argument,
      w = (K'/b'/T1) g = (r/B)^2 g / r^2, tau = T1/T2.
Columns: case (the index of its name in CASES: 0 radial, 1 barker2.5, 2 slab, 3 sphere,
4 butler, 5 neuman-witherspoon, 6 tartakovsky), t, s.
Run from this folder: python3 gen_pumping_fronts.py [case names]"""
import os
import sys

import mpmath as mp

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "numerics"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_tartakovsky_neuman2007 as tn  # noqa: E402
from gen_cooley_case_butler import butler  # noqa: E402
from gen_generalized_flow import drawdown  # noqa: E402
from reference_tables import fmt, write  # noqa: E402

T, S, B, RW, RC, R = 1.0, 1e-4, 50.0, 0.1, 0.1, 10.0


def generalized(n, shape, t):
    return drawdown(0, n, T, S, RW, RC, B, R, 1e-3, 1e-3, 1.0, shape, 0, 0, t)


def two_zones(t):
    return mp.invertlaplace(*butler(T, S, 1.0, 1e-3, 1.0, R, t), method="talbot") / (4 * mp.pi * T)


def unsaturated(t):
    mp.mp.dps = 15
    sD = tn.well(T * t / (S * RW * RW), 1.0 * (RW / B) ** 2, S / 0.1, 1.0 * B, -1.0, R / RW,
                 RC * RC / (2 * S * RW * RW))
    mp.mp.dps = 30
    return sD / (4 * mp.pi * T)


def two_aquifers(t, rB=0.1, beta=0.1, T2=1.0, S2=1e-3):
    tau = T / T2

    def F(p):
        g = 4 * beta * R * mp.sqrt(p * S / T) / rB ** 2
        w = rB ** 2 * g / R ** 2
        M = mp.matrix([[p * S / T + w * mp.coth(g), -w * mp.csch(g)],
                       [-tau * w * mp.csch(g), p * S2 / T2 + tau * w * mp.coth(g)]])
        E, V = mp.eig(M)
        K = mp.diag([mp.besselk(0, R * mp.sqrt(e)) for e in E])
        return 2 / p * (V * K * mp.inverse(V))[0, 0]

    return mp.invertlaplace(F, t, method="talbot") / (4 * mp.pi * T)


CASES = {
    "radial": (lambda t: generalized(2, 0, t), ["0.0033", "0.0045", "0.0075", "0.015", "0.04"]),
    "barker2.5": (lambda t: generalized(2.5, 0, t), ["0.0035", "0.005", "0.01", "0.02", "0.05"]),
    "slab": (lambda t: generalized(2, 1, t), ["0.25", "0.4", "0.75", "1.5", "6"]),
    "sphere": (lambda t: generalized(2, 2, t), ["0.4", "0.5", "0.75", "1.5", "6"]),
    "butler": (two_zones, ["0.009", "0.011", "0.015", "0.03", "0.2"]),
    "neuman-witherspoon": (two_aquifers, ["0.00085", "0.001", "0.0015", "0.003", "0.012"]),
    "tartakovsky": (unsaturated, ["0.003", "0.0075"]),
}


def rows(names):
    out = []
    for name in names:
        f, times = CASES[name]
        for t in times:
            out.append([str(list(CASES).index(name)), t, fmt(f(mp.mpf(t)))])
            print(",".join(out[-1]), file=sys.stderr, flush=True)
    return out


if __name__ == "__main__":
    if len(sys.argv) > 1:
        rows(sys.argv[1:])
    else:
        write("pumping_fronts.csv", ["case", "t", "s"], rows(CASES))
