#!/usr/bin/env python3
"""Reference discharge of a constant-head well with a vertical fracture (Ozkan and
Raghavan 1991), by mpmath at 30 digits.

The dimensionless discharge has the Laplace transform q(p) = F / (p^2 E), with
F = p c sqrt(p), c = sqrt(Ky/Kx), and E the integral of K0 from 0 to c sqrt(p)
(uniform flux) or the mean of the integrals to sqrt(p) (c - 0.732) and
sqrt(p) (c + 0.732) (infinite conductivity, the equivalent point x_D = 0.732).
The integral of K0 is taken in its Struve-function form
(pi z / 2) (K0(z) L_-1(z) + K1(z) L0(z)), checked first against quadrature along
the straight path from 0 at a few complex points; the transform is inverted by Talbot's method and by de Hoog's, which must agree to
1e-12 before a row is written.

Columns: conductivity (0 uniform flux, 1 infinite), c, t_D, q_D.
Run: python3 gen_ozkan_raghavan1991.py > ozkan_raghavan1991.csv
"""
import mpmath as mp

mp.mp.dps = 30
X_EQ = mp.mpf('0.732')


def int_k0(z):
    if z == 0:
        return mp.mpf(0)
    return mp.pi * z / 2 * (mp.besselk(0, z) * mp.struvel(-1, z) + mp.besselk(1, z) * mp.struvel(0, z))


for z in (mp.mpf('0.3'), mp.mpf(5), mp.mpc(2, 3), mp.mpc('0.1', -4)):
    by_quad = mp.quad(lambda s: z * mp.besselk(0, z * s), [0, 1])
    assert abs(int_k0(z) - by_quad) <= 1e-25 * abs(by_quad), z


def discharge(kind, c, tD):
    c = mp.mpf(c)

    def q(p):
        a = mp.sqrt(p)
        if kind == 0:
            E = int_k0(c * a)
        else:
            E = (int_k0(a * (c - X_EQ)) + int_k0(a * (c + X_EQ))) / 2
        return p * c * a / (p * p * E)

    v1 = mp.invertlaplace(q, tD, method='talbot')
    v2 = mp.invertlaplace(q, tD, method='dehoog')
    assert abs(v1 - v2) <= 1e-12 * abs(v1), (kind, c, tD, v1, v2)
    return v1


if __name__ == '__main__':
    print("# kind,c,tD,qD  (gen_ozkan_raghavan1991.py, mpmath 30 digits)")
    for kind in (0, 1):
        for c in ('1', '2'):
            for tD in ('1e-3', '1e-2', '0.1', '1', '10', '100', '1e4'):
                v = discharge(kind, c, mp.mpf(tD))
                print(f"{kind},{c},{tD},{mp.nstr(v, 17)}")
