#!/usr/bin/env python3
"""Expected values of the export files of the Oude Korendijk example (tests/gui/export_test.cpp).

Independent of the program: the raw field data of examples/data and the Theis solution
evaluated with mpmath (30 digits), s = Q / (4 pi T) E1(r^2 S / (4 T t)), with
Q = 788 m3/day, T = 400 m2/day, S = 2e-4, t in minutes, wells at r = 30 and 90 m.

  gen_export_fixtures.py wells
      writes oude_korendijk_wells_t100.csv: x, y, observed drawdown at t = 100 min
      (interpolated linearly in log time between the neighbouring records) and the Theis
      drawdown there.
  gen_export_fixtures.py curves DIMENSIONAL.dat DIMENSIONLESS.dat
      takes the abscissas of the two type-curve files the test leaves in its output folder
      (build/tests/output/export) and writes oude_korendijk_typecurve.dat and
      oude_korendijk_typecurve_dimensionless.dat with the Theis ordinates at them:
      s(t) per well (a new well starts where the time falls back), and W(u) = E1(1 / (4 tD))
      for the dimensionless curves, the same for every well.
"""
import math
import os
import sys

import mpmath

mpmath.mp.dps = 30
HERE = os.path.dirname(os.path.abspath(__file__))
EXAMPLES = os.path.join(HERE, "..", "..", "..", "examples", "data")
Q, T, S = 788.0, 400.0, 2e-4
WELLS = [("oudekorendijk_h30.dat", 30.0), ("oudekorendijk_h90.dat", 90.0)]


def theis(r, t_min):
    t = mpmath.mpf(t_min) / 1440
    u = mpmath.mpf(r) ** 2 * S / (4 * T * t)
    return Q / (4 * mpmath.pi * T) * mpmath.e1(u)


def read_pairs(path):
    pairs = []
    for line in open(path):
        line = line.strip()
        if line and not line.startswith("#"):
            a, b = line.split()[:2]
            pairs.append((float(a), float(b)))
    return pairs


def wells():
    t = 100.0
    with open(os.path.join(HERE, "oude_korendijk_wells_t100.csv"), "w", newline="") as out:
        for name, r in WELLS:
            pts = read_pairs(os.path.join(EXAMPLES, name))
            k = max(i for i, p in enumerate(pts) if p[0] <= t)
            (t1, s1), (t2, s2) = pts[k], pts[k + 1]
            obs = s1 + (s2 - s1) * math.log(t / t1) / math.log(t2 / t1)
            out.write("%f, %f, %f, %f\r\n" % (r, 0.0, obs, float(theis(r, t))))


def curves(dimensional, dimensionless):
    def xs(path):
        return [float(line.split("\t")[0]) for line in open(path) if line.strip()]

    with open(os.path.join(HERE, "oude_korendijk_typecurve.dat"), "w", newline="") as out:
        well, last = 0, None
        for x in xs(dimensional):
            if last is not None and x < last:
                well += 1
            last = x
            out.write("%.6g\t%.10g\r\n" % (x, float(theis(WELLS[well][1], x))))
    with open(os.path.join(HERE, "oude_korendijk_typecurve_dimensionless.dat"), "w", newline="") as out:
        for x in xs(dimensionless):
            out.write("%.6g\t%.10g\r\n" % (x, float(mpmath.e1(1 / (4 * mpmath.mpf(x))))))


if __name__ == "__main__":
    if sys.argv[1] == "wells":
        wells()
    else:
        curves(sys.argv[2], sys.argv[3])
