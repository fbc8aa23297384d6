#!/usr/bin/env python3
"""Reference points of the Butler-Zhan (2004) model at an observation well close to a
partially penetrating test well with weak vertical flow, over the whole curve: from the
front (the first values above 1e-3 of the curve's largest) to the tail
(tests/solutions/sol_butler_zhan2004_test.cpp,
ButlerZhan2004.CloseObservationWellFromFrontToTail). The test well is screened 20..30 m of
b = 50 m (rw = rc = 0.1 m), Kz/Kr = 0.01, so c = pi rw sqrt(Kz/Kr) / b = 6.3e-4; the
observation well (rw = 0.05 m) is 0.3 m away, screened 32..34 m: the observation point's
series falls like n^-3 for some 800 terms and its first term nearly cancels the rest
ahead of the front. The transform and its inversion (Talbot and de Hoog at 15 digits,
a value kept where they agree to 1e-6 of the curve's largest) are those of
gen_butler_zhan_tail.py; the model sees the observation well without inertia, as that
script's test-well class does.
Needs mpmath, numpy and scipy. Run from this folder:
    python3 gen_butler_zhan_front.py
The output starts with a comment line naming this script; do not edit it."""
import multiprocessing

import mpmath as mp

import gen_butler_zhan_tail as tail  # also puts ../numerics on the path
from reference_tables import fmt, write  # noqa: E402  (sets the 30-digit context)

CASE = dict(cls=2, b=50, K="1e-4", Ss="2e-5", KzKr="0.01", Le=1, Leo=1, well=(0.1, 0.1, 20, 10, 20),
            obs=(0.3, 0.05, 0.05, 32, 34, 20))
TIMES = ["4.5", "5", "6", "8", "12", "30", "100", "1000", "10000", "100000"]


def value(t):
    F, tc = tail.transform(CASE)
    tD = mp.mpf(t) / tc
    mp.mp.dps = 15
    v = mp.invertlaplace(F, tD, method="talbot")
    v2 = mp.invertlaplace(F, tD, method="dehoog")
    print(t, mp.nstr(v, 12), mp.nstr(v - v2, 3), flush=True)
    return t, v, v2


if __name__ == "__main__":
    with multiprocessing.Pool(4) as pool:
        results = pool.map(value, TIMES)
    top = max(abs(v) for _, v, _ in results)
    rows = []
    for t, v, v2 in results:
        if abs(v - v2) > 1e-6 * top:
            print("dropped: methods disagree", t, v, v2)
            continue
        if abs(v) < 1e-3 * top:
            continue
        rows.append([t, fmt(v)])
    write("butler_zhan_front.csv", ["t (s)", "normalized response"], rows)
