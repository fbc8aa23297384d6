#!/usr/bin/env python3
"""Reference transforms of Neuman (1974) between partially penetrating wells where the
series' roots come in closed form about their grid points, for
tests/solutions/sol_neuman1974_test.cpp (neuman_screened_transform.csv).

The transform in the Laplace variable p of t_D = T t / (S r^2), beta = Kz/Kr (r/b)^2,
sigma = S / Sy:
  2/(p L) sum_n K0(sqrt(p + beta eps_n^2)) src(eps_n) obs(eps_n) / ((eps_n + sin(2 eps_n)/2)/2)
over the roots of eps tan(eps) = c = p / (sigma beta), each found by mpmath's findroot at 30
digits from (n - 1) pi + atan(c / ((n - 1/4) pi)) and checked to lie in its own strip. The
pair of the series tests (b = 10): source screened from 2 to 6 (src = sin(0.8 eps) -
sin(0.4 eps), L = 0.4), observation well screened from 5 to 9 (obs = (sin(0.5 eps) -
sin(0.1 eps)) / (0.4 eps)) or a piezometer 7 deep (obs = cos(0.3 eps)). Summed term by term,
without a tail, until K0's argument passes 48 (K0 below 1e-22 of the first terms').
Columns: beta, sigma, |p|, arg p, observation (1 screen, 2 piezometer), Re F, Im F.
Run: python3 gen_neuman1974_screened_transform.py [ROW...] > neuman_screened_transform.csv"""
import sys
import mpmath as mp

mp.mp.dps = 30

# c = p / (sigma beta): 3e5 (roots in closed form about (n - 1/2) pi through the 95th, their
# offsets up to 7e-4 at the 70th) and 0.5 (about (n - 1) pi from the 24th root on), at real
# and complex p.
ROWS = [(beta, sigma, mod, arg, obs)
        for beta, sigma, mod, arg in (('1e-4', '1e-3', '0.03', '1.2'), ('1e-4', '1e-3', '0.03', '0'),
                                      ('1e-4', '1', '5e-5', '0.8'), ('1e-4', '1', '5e-5', '0'))
        for obs in (1, 2)]


def F(beta, sigma, p, obs):
    c = p / (sigma * beta)
    f = lambda e: e * mp.sin(e) - c * mp.cos(e)
    s = 0
    n = 0
    while True:
        n += 1
        start = (n - 1) * mp.pi + mp.atan(c / ((n - mp.mpf(0.25)) * mp.pi))
        eps = mp.findroot(f, start, tol=mp.mpf(10)**-28)
        assert (n - 1) * mp.pi - 1e-9 < mp.re(eps) < n * mp.pi and abs(f(eps)) < mp.mpf(10)**-24 * (abs(eps) + abs(c))
        psi = mp.sqrt(p + beta * eps**2)
        if mp.re(psi) > 48:
            break
        src = mp.sin(mp.mpf('0.8') * eps) - mp.sin(mp.mpf('0.4') * eps)
        if obs == 1:
            ob = (mp.sin(mp.mpf('0.5') * eps) - mp.sin(mp.mpf('0.1') * eps)) / (mp.mpf('0.4') * eps)
        else:
            ob = mp.cos(mp.mpf('0.3') * eps)
        s += mp.besselk(0, psi) * src * ob / ((eps + mp.sin(2 * eps) / 2) / 2)
    return 2 * s / (p * mp.mpf('0.4'))


if __name__ == '__main__':
    chosen = [int(i) for i in sys.argv[1:]] or range(len(ROWS))
    if len(sys.argv) == 1:
        print("# beta, sigma, |p|, arg p, observation (1 screen, 2 piezometer), Re F, Im F"
              " (gen_neuman1974_screened_transform.py, mpmath 30 digits)")
    for i in chosen:
        beta, sigma, mod, arg, obs = ROWS[i]
        p = mp.mpf(mod) * mp.expj(mp.mpf(arg))
        v = F(mp.mpf(beta), mp.mpf(sigma), p, obs)
        print(f"{beta},{sigma},{mod},{arg},{obs},{mp.nstr(mp.re(v), 20)},{mp.nstr(mp.im(v), 20)}", flush=True)
