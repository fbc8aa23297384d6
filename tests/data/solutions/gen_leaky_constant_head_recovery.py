#!/usr/bin/env python3
"""Reference recovery after a constant-head test in a leaky aquifer with wellbore
storage, held long enough for the discharge to be steady, by mpmath at 40 digits.

A well of radius 1 in dimensionless time (Hantush 1959; Moench 1985 case 1 with one
aquitard that releases water from storage) holds the head 1 from 0 to t0 and is
released. Where t0 lies far beyond every time scale of the flow (here t0 = 1e8,
the discharge settled 1e30 and more), the discharge over the part of the test that
still acts on the recovery is its steady value Q_ss = q0 K1(q0) / K0(q0),
q0 = sqrt(leak(0)), and the residual drawdown tau after the release is
    L^-1 [ 1/p - Q_ss g(p) / p ] (tau),
g(p) = K0(q) / (p C_D K0(q) + q K1(q)), q = sqrt(p + leak(p)): the unit step
response of the well with storage, subtracted from the held head. Leakage:
a^2 (Hantush), a^2 x coth(x) with x = 4 beta sqrt(p) / a^2 (Moench, fitted at the
well radius, so r/B = a). Talbot's inversion; de Hoog's must agree to 1e-15.

Columns: family (0 Hantush 1959, 1 Moench 1985 case 1), a, beta, C_D, t0, T, residual.
Run: python3 gen_leaky_constant_head_recovery.py > leaky_constant_head_recovery.csv
"""
import mpmath as mp

mp.mp.dps = 40
T0 = mp.mpf('1e8')


def leak(family, a, beta, p):
    if family == 0 or beta == 0:
        return a * a
    x = 4 * beta * mp.sqrt(p) / (a * a)
    return a * a * x * mp.coth(x)


def residual(family, a, beta, cd, tau):
    a, beta, cd = mp.mpf(a), mp.mpf(beta), mp.mpf(cd)
    q0 = a
    qss = q0 * mp.besselk(1, q0) / mp.besselk(0, q0)

    def f(p):
        q = mp.sqrt(p + leak(family, a, beta, p))
        k0 = mp.besselk(0, q)
        return 1 / p - qss * k0 / (p * (p * cd * k0 + q * mp.besselk(1, q)))

    v = mp.invertlaplace(f, tau, method='talbot')
    v2 = mp.invertlaplace(f, tau, method='dehoog')
    assert abs(v - v2) <= mp.mpf('1e-15') * abs(v), (family, a, tau, v, v2)
    return v


CASES = [  # family, a, beta, C_D, recovery times tau
    (0, '0.1', '0', '500', ['1e3', '3e3', '5e3', '7e3', '8e3']),
    (0, '0.3', '0', '50', ['40', '100', '200', '300', '400', '500']),
    (1, '0.1', '0.01', '500', ['1e3', '3e3', '5e3', '7e3', '8e3']),
    (1, '0.3', '1', '50', ['60', '300', '1e3', '2e3', '3e3', '4e3']),
]

if __name__ == '__main__':
    print('# family, a, beta, C_D, t0, T, residual drawdown (gen_leaky_constant_head_recovery.py)')
    for family, a, beta, cd, taus in CASES:
        for tau in taus:
            v = residual(family, a, beta, cd, mp.mpf(tau))
            print(f'{family},{a},{beta},{cd},1e8,{mp.nstr(T0 + mp.mpf(tau), 20)},{mp.nstr(v, 15)}')
