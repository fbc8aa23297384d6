#!/usr/bin/env python3
"""Reference drawdowns of the Neuman (1974) uniform-flux trench at a point on its line,
for tests/solutions/sol_neuman1974_test.cpp (values copied there): T = 1, S = 1e-3,
Sy = 0.1, beta = 0.5 at r = 10 (Kz/Kr = 0.5), b = 10, fully penetrating, Q = 1, a
trench of length 10 centred on the well and the point 10 from it (5 to 15 from the
trench's points). The transform (2/p) sum_n w_n mean K0(q_n s) over the trench, with
the roots of eps tan eps = p Sy b^2 / (T Kz/Kr) bracketed in ((n-1) pi, (n-1/2) pi) and
the integral of K0 from z to infinity by quadrature of exp(-z cosh u) / cosh u, is
inverted by mpmath's Stehfest method at the degree given (24 and 30 agree to 3e-8).
Run: python3 gen_neuman1974_trench_line.py DEGREE t1 t2 ..."""
import mpmath as mp, sys
mp.mp.dps = 20
T, S, Sy, beta_r, b, r = mp.mpf(1), mp.mpf('1e-3'), mp.mpf('0.1'), mp.mpf('0.5'), mp.mpf(10), mp.mpf(10)
aniso = beta_r * b**2 / r**2
sigma = S / Sy
NT = 32
def Fc(z):
    return mp.quad(lambda u: mp.exp(-z*mp.cosh(u))/mp.cosh(u), [0, 1, mp.acosh(1+mp.mpf(150)/z)])
def F(p, a=mp.mpf(5), e=mp.mpf(15)):
    c = p*S/T/(sigma*aniso/b**2)
    f=lambda x: x*mp.sin(x)-c*mp.cos(x)
    s = 0
    for n in range(1,NT+1):
        lo=(n-1)*mp.pi; hi=lo+mp.pi/2
        eps=mp.findroot(f,(lo+mp.mpf(10)**(-mp.mp.dps),hi-mp.mpf(10)**(-mp.mp.dps)),solver='illinois')
        w = mp.sin(eps)*(mp.sin(eps)/eps)/((eps+mp.sin(2*eps)/2)/2)
        q = mp.sqrt(p*S/T + aniso/b**2*eps**2)
        s += w*(Fc(q*a)-Fc(q*e))/q/(e-a)
    return 2*s/p
deg=int(sys.argv[1])
for t in sys.argv[2:]:
    v = mp.invertlaplace(F, mp.mpf(t), method='stehfest', degree=deg)
    print(t, deg, mp.nstr(v/(4*mp.pi), 15), flush=True)
