#!/usr/bin/env python3
"""A scan of the bounds the KGS model (src/solutions/sol_hyder1994.cpp,
SkinObservationBound) puts on a term's heads with a skin zone, for a unit flux into the skin
at the well: |h(1)| <= max(1/a1, 1/(kappa a2)) at the test well and, beyond the skin radius g,
|h(rho)| <= sqrt(|h(1)| / (g a2 kappa)) |K0(rho phi2) / K0(g phi2)|, a_z^2 = Re phi_z^2 and
kappa = Kr/Kr'. The heads are the two-zone formulas of gen_slug_tail_kgs.py at 30 digits, at
random conductivity contrasts (1e-5..1e5), skin radii, distances, vertical conductivities,
skin storages, terms and complex p with Re p > 0. Prints the largest share of either bound
reached (it stays below 1; the bounds are nearly reached, 0.998 and 0.98 at the last run).
    python3 scan_kgs_skin_bound.py"""
import os
import random
import sys

import mpmath as mp

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "numerics"))
from gen_slug_tail_kgs import Kgs  # noqa: E402

mp.mp.dps = 30
random.seed(1)
worst_test = worst_obs = 0
for trial in range(3000):
    xi0 = 10**random.uniform(-5, 5)  # Kr'/Kr
    g = 1 + 10**random.uniform(-3, 1.3)
    rho = g * (1 + 10**random.uniform(-3, 1.5))
    K = Kgs(random.choice([0, 1]), 10, 1, 1, 0.05, 0.05, 1e-4, 1e-5, 10**random.uniform(-6, 0), 1e-4 * xi0,
            1e-5 * 10**random.uniform(-3, 3), 10**random.uniform(-6, 0), 0.05 * g, 0.05 * rho, 1)
    n = random.choice([0, 1, 2, 5, 20, 100, 1000])
    p = mp.mpf(10**random.uniform(-4, 4)) * mp.expj(random.uniform(-1.5, 1.5))
    phi1, phi2 = K.phis(n, p)
    a1, a2, kappa = mp.sqrt(mp.re(phi1**2)), mp.sqrt(mp.re(phi2**2)), 1 / xi0
    h1, hr = K.ratio_tw(phi1, phi2), K.ratio_obs(phi1, phi2)
    bound_test = max(1 / a1, 1 / (kappa * a2))
    bound_obs = mp.sqrt(abs(h1) / (g * a2 * kappa)) * abs(mp.besselk(0, rho * phi2) / mp.besselk(0, g * phi2))
    worst_test = max(worst_test, abs(h1) / bound_test)
    worst_obs = max(worst_obs, abs(hr) / bound_obs)
print("largest share of the bounds: test well %s, observation point %s" %
      (mp.nstr(worst_test, 4), mp.nstr(worst_obs, 4)))
