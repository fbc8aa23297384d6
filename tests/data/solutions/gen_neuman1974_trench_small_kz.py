#!/usr/bin/env python3
"""Reference transforms of the Neuman (1974) uniform-flux trench at a point on its line
where Kz/Kr is small and the series runs to hundreds of terms, for
tests/solutions/sol_neuman1974_test.cpp (neuman_trench_small_kz.csv): T = 1, b = 50, a
trench of length 1 centred on the well and the point 10 from it (9.5 to 10.5 from the
trench's points), both wells fully screened. The transform in the Laplace variable p of
time, (2/p) sum_{n=1..N} w_n mean K0(q_n s) over the trench, with N the series' own
count max(25, trunc(20 (2^(-log10(Kz/Kr) - 2) + 0.5))), the roots of eps tan eps =
p Sy b^2 / (T Kz/Kr) bracketed in ((n-1) pi, (n-1/2) pi), w_n = sin^2(eps_n) / eps_n /
((eps_n + sin(2 eps_n)/2)/2), q_n = sqrt(p S/T + (Kz/Kr) eps_n^2 / b^2) and the integral
of K0 from 0 to x in closed form, (pi x / 2) (K0(x) L_-1(x) + K1(x) L_0(x)) with the
modified Struve functions L, summed term by term at 20 digits (q_n s stays below 1.1:
the difference of the integrals keeps 18).
Run: python3 gen_neuman1974_trench_small_kz.py [ROW...] > neuman_trench_small_kz.csv"""
import sys
import mpmath as mp
mp.mp.dps = 20
T, b, a, e = mp.mpf(1), mp.mpf(50), mp.mpf('9.5'), mp.mpf('10.5')


def IntegralK0(x):
    return mp.pi * x / 2 * (mp.besselk(0, x) * mp.struvel(-1, x) + mp.besselk(1, x) * mp.struvel(0, x))


def terms(aniso):
    return max(25, max(4, int(20 * (2 ** (-mp.log10(aniso) - 2) + mp.mpf(0.5)))))


def F(aniso, S, Sy, p):
    c = p * Sy * b**2 / (T * aniso)
    f = lambda x: x * mp.sin(x) - c * mp.cos(x)
    s = 0
    for n in range(1, terms(aniso) + 1):
        lo = (n - 1) * mp.pi
        hi = lo + mp.pi / 2
        tiny = mp.mpf(10)**(-mp.mp.dps)
        eps = mp.findroot(f, (lo + tiny, hi - tiny), solver='illinois', verify=False)
        assert lo < eps < hi and abs(f(eps)) < mp.mpf(10)**(-16) * (eps + c)
        w = mp.sin(eps) * (mp.sin(eps) / eps) / ((eps + mp.sin(2 * eps) / 2) / 2)
        q = mp.sqrt(p * S / T + aniso / b**2 * eps**2)
        s += w * (IntegralK0(q * e) - IntegralK0(q * a)) / q / (e - a)
    return 2 * s / p


ROWS = [(aniso, S, Sy, p)
        for aniso, S, Sy in (('1e-6', '1e-4', '0.1'), ('1e-6', '1e-8', '1e-6'), ('3e-8', '1e-4', '0.1'),
                             ('3e-8', '1e-20', '1e-10'))
        for p in ('1e-4', '0.01', '1', '100')]
chosen = [int(i) for i in sys.argv[1:]] or range(len(ROWS))
if not sys.argv[1:]:
    print("# Kz/Kr, S, Sy, p, transform (gen_neuman1974_trench_small_kz.py, mpmath 20 digits)")
for i in chosen:
    aniso, S, Sy, p = ROWS[i]
    v = F(mp.mpf(aniso), mp.mpf(S), mp.mpf(Sy), mp.mpf(p))
    print(f"{aniso},{S},{Sy},{p},{mp.nstr(v, 17)}", flush=True)
