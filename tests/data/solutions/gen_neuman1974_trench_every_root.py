#!/usr/bin/env python3
"""Reference transforms of the Neuman (1974) uniform-flux trench, summed over EVERY root until K0 at the
trench's nearest point has fallen, for tests/solutions/sol_neuman1974_test.cpp and
sol_neuman1974_trench_water_table_test.cpp.

T = 1, b = 50, r_w = 0.1, a trench of length 1 centred on the pumping well, the point on its line x from
the well. The transform in the Laplace variable p of time,
    (2/(p L)) sum_{n>=1} w_n mean K0(q_n max(|s|, r_w)) over the trench (x - 1/2 < s < x + 1/2),
w_n = src(eps_n) obs(eps_n) / ((eps_n + sin(2 eps_n)/2)/2), q_n = sqrt(p S/T + (Kz/Kr) eps_n^2 / b^2), the
roots of eps tan eps = c = p Sy b^2 / (T Kz/Kr) in ((n-1) pi, (n-1/2) pi). Screens as the range sweep's
(depths from the water table): full wells (src = sin eps, obs = sin(eps) / eps, L = 1), or the pumping well
screened 10 to 20 (src = sin(0.8 eps) - sin(0.6 eps), L = 0.2) and the observation well 20 to 30 (obs the
mean of cos(eps z) over 0.4 < z < 0.6) or a piezometer 25 deep (obs = cos(0.5 eps)).
  --small-kz (neuman_trench_small_kz.csv): full wells, x = 10, Kz/Kr = 1e-6 and 3e-8.
  --screens (neuman_trench_screens.csv): the sweep's screens at x = 10 and on the trench (x = 0.2).
  --roots: the two screened values of the test of the roots just beyond c (Kz/Kr = 1, x = 10).
  --water-table (neuman_trench_water_table_on_line.csv): a piezometer 0.5 below the water table
    (obs = cos(0.99 eps), observation kind 3) on the trench (x = 0.2), the source screened through the
    aquifer or from the water table down to 10 m (src = sin(eps) - sin(0.8 eps), L = 0.2).
  --off-line (neuman_trench_off_line.csv): the point y off the trench's line (x along it, y = 10 or 1), the
    mean of K0(q hypot(s, y)) over the trench by 30-point Gauss-Legendre (K0 is analytic in s but at
    s = x +- i y).

The sum runs until q_n times the trench's nearest distance to the point (r_w where the trench passes through
it) has grown by 45 beyond the first term's: K0 there has fallen below 1e-19 of where it started; at
Kz/Kr = 3e-8 and a point on the trench that is some 4e7 roots. Where a series runs that far mpmath is too
slow, so the sums are in double precision, by means independent of the program's own: every root by
Newton's steps on eps - (n-1) pi - atan(c / eps) kept inside its bracket, the integrals of K0 from 0 by
scipy's iti0k0 below q s = 1, the tail integral of K0 beyond by pi/2 less iti0k0 below q s = 2 and
40-point Gauss-Laguerre on scipy's scaled k0e beyond (within 6e-14 of mpmath's quadrature from 1 to 40,
--check), the mean off the point on the line (x = 10) by 30-point Gauss-Legendre where the trench spans
less than 4 of K0's e-folds, and the terms added by math.fsum. Where the terms cancel, the double sums keep
about 1e-16 of the sum of their moduli (printed to stderr for each row). The water-table rows of
neuman1974_trench_water_table.csv (mpmath at 20 digits) come out of the same sums within 3e-15 (--check).
Run: python3 gen_neuman1974_trench_every_root.py --small-kz | --screens | --roots | --water-table | --off-line
     | --check [ROW...] > table.csv"""
import math
import sys

import numpy as np
from scipy.special import iti0k0, k0, k0e

T, b, rw = 1.0, 50.0, 0.1
PSI_END = 45.0
LAG_X, LAG_W = np.polynomial.laguerre.laggauss(40)
GL_X, GL_W = np.polynomial.legendre.leggauss(30)


def tail_k0(x):
    """The integral of K0 from x >= 1 to infinity: pi/2 less iti0k0 below 2, e^-x int_0^inf e^-v k0e(x + v) dv
    beyond (Gauss-Laguerre, whose nodes come within x of k0e's branch point at -x)."""
    x = np.asarray(x, dtype=float)
    acc = np.zeros_like(x)
    far = np.maximum(x, 2.0)
    for v, w in zip(LAG_X, LAG_W):
        acc += w * k0e(far + v)
    return np.where(x < 2.0, np.pi / 2 - iti0k0(np.minimum(x, 2.0))[1], np.exp(-far) * acc)


def k0_between(lo, hi):
    """The integral of K0(u) over lo < u < hi (0 < lo <= hi, arrays)."""
    lo = np.asarray(lo, dtype=float)
    hi = np.asarray(hi, dtype=float)
    one = np.ones_like(lo)
    below = np.where(lo < 1.0, iti0k0(np.minimum(hi, one))[1] - iti0k0(np.minimum(lo, one))[1], 0.0)
    start = np.maximum(lo, one)
    above = np.where(hi > 1.0, tail_k0(start) - tail_k0(np.maximum(hi, one)), 0.0)
    return below + above


def roots(c, first, last):
    """The roots of eps tan eps = c of index first to last - 1 (from 1)."""
    n = np.arange(first, last, dtype=float)
    lo = (n - 1) * np.pi
    hi = lo + np.pi / 2
    e = lo + np.arctan(c / (lo + np.pi / 4))
    e = np.clip(e, lo + 1e-300, hi)
    for _ in range(100):
        g = e - lo - np.arctan(c / e)
        step = g / (1.0 + c / (e * e + c * c))
        nxt = e - step
        bad = ~((nxt > lo) & (nxt < hi))
        nxt = np.where(bad, 0.5 * (np.maximum(lo, e - np.abs(step)) + np.minimum(hi, e + np.abs(step))), nxt)
        done = np.abs(nxt - e) <= 2e-16 * nxt
        e = nxt
        if done.all():
            break
    return e


def line_mean(q, a, e):
    """The mean of K0(q max(|s|, r_w)) over a < s < e."""
    if a >= rw:
        short = q * (e - a) <= 4.0
        m = np.zeros_like(q)
        if short.any():
            qs = q[short]
            for t, w in zip(GL_X, GL_W):
                m[short] += 0.5 * w * k0(qs * (a + 0.5 * (t + 1.0) * (e - a)))
        qq = q[~short]
        m[~short] = k0_between(qq * a, qq * e) / (qq * (e - a))
        return m
    k0w = k0(q * rw)

    def from_zero(d):
        return d * k0w if d <= rw else rw * k0w + k0_between(q * rw, q * d) / q

    if a >= 0:
        v = from_zero(e) - from_zero(a)
    else:
        v = from_zero(-a) + from_zero(e)
    return v / (e - a)


def off_line_mean(q, a, e, y):
    """The mean of K0(q max(hypot(s, y), r_w)) over a < s < e, y >= r_w, by 30-point Gauss-Legendre."""
    m = np.zeros_like(q)
    for t, w in zip(GL_X, GL_W):
        m += 0.5 * w * k0(q * max(math.hypot(a + 0.5 * (t + 1.0) * (e - a), y), rw))
    return m


def transform(aniso, S, Sy, p, x, obs, src_partial, chunk=2_000_000, y=0.0):
    c = p * Sy * b * b / (T * aniso)
    vert = aniso / (b * b)
    a, e = x - 0.5, x + 0.5
    if y != 0.0:
        near = math.hypot(max(a, -e, 0.0), y)
    else:
        near = a if a >= rw else (-e if e <= -rw else rw)
    q0 = math.sqrt(p * S / T)
    e_end = math.sqrt(((q0 * near + PSI_END) / near) ** 2 - p * S / T) / math.sqrt(vert)
    count = int(e_end / math.pi) + 2
    L = 0.2 if src_partial else 1.0
    parts = []
    for k in range(1, count + 1, chunk):
        eps = roots(c, k, min(k + chunk, count + 1))
        if not src_partial:
            src = np.sin(eps)
        elif obs == 'water table':  # screened from the water table down to 10 m
            src = np.sin(eps) - np.sin(0.8 * eps)
        else:
            src = np.sin(0.8 * eps) - np.sin(0.6 * eps)
        if obs == 'full':
            ob = np.sin(eps) / eps
        elif obs == 'screen':
            ob = (np.sin(0.6 * eps) - np.sin(0.4 * eps)) / (0.2 * eps)
        elif obs == 'piezometer':
            ob = np.cos(0.5 * eps)
        else:  # the water table's piezometer, 0.5 below it
            ob = np.cos(0.99 * eps)
        w = src * ob / ((eps + np.sin(2 * eps) / 2) / 2)
        q = np.sqrt(p * S / T + vert * eps * eps)
        parts.append(w * (off_line_mean(q, a, e, y) if y != 0.0 else line_mean(q, a, e)))
    terms = np.concatenate(parts)
    total = math.fsum(terms)
    # How far the terms cancel: the double sums' rounding grows with it.
    cancel = math.fsum(np.abs(terms)) / abs(total)
    print(f"  {aniso:g} {p:g} {x:g} {obs}: sum |t| / |sum t| = {cancel:.3g}", file=sys.stderr)
    return 2.0 * total / (p * L), count


def check_tail():
    import mpmath as mp
    mp.mp.dps = 30
    worst = 0.0
    for xv in (1.0, 1.5, 1.99, 2.0, 3.0, 10.0, 40.0):
        want = mp.quad(lambda u: mp.besselk(0, u), [xv + k for k in range(0, 60, 2)] + [mp.inf])
        got = tail_k0(np.array([xv]))[0]
        worst = max(worst, abs(got / float(want) - 1.0))
    return worst


SMALL_KZ = [(aniso, S, Sy, p, 10.0, 'full', False)
            for aniso, S, Sy in ((1e-6, 1e-4, 0.1), (1e-6, 1e-8, 1e-6), (3e-8, 1e-4, 0.1), (3e-8, 1e-20, 1e-10))
            for p in (1e-4, 0.01, 1.0, 100.0)]
SCREENS = [(aniso, S, Sy, p, x, obs, obs != 'full')
           for aniso, S, Sy in ((1e-6, 1e-4, 0.1), (3e-8, 1e-20, 1e-10))
           for p in (1e-4, 1.0, 100.0)
           for x, obs in ((10.0, 'screen'), (10.0, 'piezometer'), (0.2, 'screen'), (0.2, 'full'))]
SCREENS += [(3e-8, 1e-4, 0.1, p, 0.2, 'screen', True) for p in (1e-4, 0.01, 1.0)]
ROOTS = [(1.0, 1e-3, 0.1, 1.252e-4, 10.0, obs, True) for obs in ('screen', 'piezometer')]
WATER_TABLE = [(aniso, 1e-3, 0.1, p, 0.2, 'water table', src_partial)
               for aniso in (20.0, 1.0, 0.05) for src_partial in (False, True) for p in (1e-3, 1.0, 100.0)]
OFF_LINE = [(aniso, 1e-4, 0.1, p, x, y, obs, obs != 'full')
            for aniso in (1e-2, 1e-6) for x, y in ((0.0, 10.0), (0.0, 1.0))
            for p, obs in ((1e-4, 'screen'), (1.0, 'screen'), (1.0, 'full'), (100.0, 'piezometer'))]
KIND = {'full': 0, 'screen': 1, 'piezometer': 2, 'water table': 3}

if __name__ == '__main__':
    what = sys.argv[1] if len(sys.argv) > 1 else '--small-kz'
    if what == '--check':
        print('tail integral of K0 against mpmath: worst relative error', check_tail())
        for screened in (False, True):
            for p in (1e-5, 1e-3, 0.1):
                v, n = transform(2e-8, 1e-4, 0.1, p, 5000.0, 'water table', screened)
                print(f"water table screened={screened} p={p}: {v!r} ({n} roots)")
        sys.exit(0)
    if what == '--off-line':
        print("# Kz/Kr, S, Sy, p, x, y, observation (0 full, 1 screen, 2 piezometer; source screened where not full), "
              "transform, roots summed (gen_neuman1974_trench_every_root.py --off-line)")
        for aniso, S, Sy, p, x, y, obs, src_partial in OFF_LINE:
            v, n = transform(aniso, S, Sy, p, x, obs, src_partial, y=y)
            print(f"{aniso:g},{S:g},{Sy:g},{p:g},{x:g},{y:g},{KIND[obs]},{v!r},{n}", flush=True)
        sys.exit(0)
    rows = {'--small-kz': SMALL_KZ, '--screens': SCREENS, '--roots': ROOTS, '--water-table': WATER_TABLE}[what]
    print(f"# Kz/Kr, S, Sy, p, x, observation (0 full, 1 screen, 2 piezometer; source screened where not full), "
          f"transform, roots summed (gen_neuman1974_trench_every_root.py {what})")
    if what == '--water-table':
        print("# the same, and after the observation kind (3: the water table's piezometer)"
              " whether the source is screened")
    chosen = [int(i) for i in sys.argv[2:]]
    if chosen:
        rows = [rows[i] for i in chosen]
    for aniso, S, Sy, p, x, obs, src_partial in rows:
        v, n = transform(aniso, S, Sy, p, x, obs, src_partial)
        screened = f"{int(src_partial)}," if what == '--water-table' else ''
        print(f"{aniso:g},{S:g},{Sy:g},{p:g},{x:g},{KIND[obs]},{screened}{v!r},{n}", flush=True)
