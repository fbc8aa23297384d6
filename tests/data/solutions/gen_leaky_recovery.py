#!/usr/bin/env python3
"""Reference values of the leaky families with aquitard storage on the pumping data set
of the catalogue tests (tests/model/catalogue_sweep_data.h: Q = 100, observation well at
10 m, pumping well of radius 0.1, pumping from t = 0 to 1000, r_ref = 10), by mpmath at
30 digits: the drawdown's front and tail while pumping and the residual drawdown of the
recovery down to 1e-3 of the curve's largest value, where the residual is the small
difference s(t) - s(t - 1000) of two drawdowns near their steady state.

The transforms are the published ones in their own dimensionless forms:
  H60: Hantush (1960), storage in two aquitards with constant-head far sides, at r:
       2 K0(q)/p, q^2 = p + sum d coth(d/(r/B)^2), d = 4 beta sqrt(p), t_D = T t/(S r^2);
  CC:  Cooley and Case (1973), an aquitard under a water table (the leakage of an aquitard
       whose top obeys a Robin condition, see gen_cooley_case_butler.py), at r:
       k (k tanh(h) + g) / (k + g tanh(h)), k = 4 beta sqrt(p), h = k/(r/B)^2,
       1/g = (r/B)^2 (S'/Sy) / (16 beta^2 p) + (L/b') / (r/B)^2 (1/g = 0: k coth h,
       Hantush's);
  M1, M2, M3: Moench (1985), cases 1 (both far sides at constant head), 2 (both closed)
       and 3 (the upper at constant head), with wellbore storage and skin, at the well
       radius r_w: 2 K0(q r_D) / (p (p A C_D + q K1(q))), A = K0(q) + Sw q K1(q),
       q^2 = p + sum a^2 G(x), a = (r/B) r_w/r_ref, x = 4 (beta/(r/B)) sqrt(p) / a,
       G = x coth x (constant head) or x tanh x (closed); t_D = T t/(S r_w^2),
       r_D = r/r_w, C_D = r_c^2/(2 S r_w^2); a negative skin Sw enters as the effective
       radius r_w e^-Sw (with Sw = 0), the program's convention for a well that skin
       makes wider.
  M1S: Moench (1985) case 1 for a slug test in the well of the catalogue's slug data set
       (r_w = r_c = 0.05 = r_ref, H0 = 1): the head H/H0 = inverse of C_D A / (p C_D A + q K1(q)),
       from its first drop down to 1e-3.
The drawdown is Q/(4 pi T) times the inverse. Every value is inverted by Talbot's and by
de Hoog's method, which must agree to 1e-12 of the curve's largest value.

Columns: family (0 H60, 1 CC, 2 M1, 3 M2, 4 M3, 5 M1S), T, S, p3..p9 (the record's values
after T and S), plot (1 drawdown, 12 residual drawdown), t, value, value / largest.

Run: python3 gen_leaky_recovery.py > leaky_recovery.csv
"""
import mpmath as mp

Q, R, TP, RREF, SLUG_RW = 100, 10, 1000, 10, mp.mpf('0.05')


def transform(family, T, S, v):
    if family in ('H60', 'CC'):
        if family == 'H60':
            rb1, b1, rb2, b2 = v[:4]

            def leak(p):
                s = 0
                for rb, b in ((rb1, b1), (rb2, b2)):
                    if b > 0:
                        d = 4 * b * mp.sqrt(p)
                        s += d / mp.tanh(d / rb ** 2) if rb > 0 else d
                    elif rb > 0:
                        s += rb ** 2
                return s
        else:
            rb, beta, sr, lb = v[:4]

            def leak(p):
                k = 4 * beta * mp.sqrt(p)
                h = k / rb ** 2
                ig = rb ** 2 * sr / (16 * beta ** 2 * p) + lb / rb ** 2
                return k * (k * ig * mp.tanh(h) + 1) / (k * ig + mp.tanh(h))

        scale = mp.mpf(T) / (S * R ** 2)
        return (lambda p: 2 * mp.besselk(0, mp.sqrt(p + leak(p))) / p), scale

    slug = family == 'M1S'
    if slug:
        v = tuple(v[:5]) + (SLUG_RW, SLUG_RW)
        family = 'M1'
    rb1, b1, rb2, b2, sw, rw, rc = v
    rref = SLUG_RW if slug else RREF
    if sw < 0:
        # A negative skin enters as the effective radius r_w e^-Sw of an unskinned well.
        rw, sw = rw * mp.exp(-sw), 0
    rd, cd = mp.mpf(R) / rw, mp.mpf(rc) ** 2 / (2 * S * mp.mpf(rw) ** 2)
    heads = {'M1': (True, True), 'M2': (False, False), 'M3': (True, False)}[family]

    def leak(p):
        s = 0
        for (rb, b), ch in zip(((rb1, b1), (rb2, b2)), heads):
            if rb > 0:
                a = rb * mp.mpf(rw) / rref
                x = 4 * (b / rb) * mp.sqrt(p) / a
                s += a ** 2 * (x / mp.tanh(x) if ch else x * mp.tanh(x))
        return s

    def F(p):
        q = mp.sqrt(p + leak(p))
        k1 = mp.besselk(1, q)
        A = mp.besselk(0, q) + sw * q * k1
        if slug:
            return cd * A / (p * cd * A + q * k1)
        return 2 * mp.besselk(0, q * rd) / (p * (p * A * cd + q * k1))

    return F, mp.mpf(T) / (S * mp.mpf(rw) ** 2)


def drawdown(F, scale, T, t, method='talbot'):
    return Q / (4 * mp.pi * T) * mp.invertlaplace(F, scale * t, method=method)


def checked(F, scale, T, t, largest):
    a = drawdown(F, scale, T, t)
    b = drawdown(F, scale, T, t, 'dehoog')
    assert abs(a - b) <= 1e-12 * largest, (t, a, b)
    return a


FAMILIES = ['H60', 'CC', 'M1', 'M2', 'M3', 'M1S']

# family, T, S, the rest of the record: strong and weak leakage, with and without
# storage in the aquitards, the water table's drainage and the well's storage and skin.
CASES = [
    ('H60', 1, 1e-4, (0.1, 0.1, 0, 0)),
    ('H60', 0.5, 1e-3, (1.0, 0.05, 0, 0)),
    ('H60', 2, 1e-5, (0.02, 0.002, 0.05, 0.5)),
    ('H60', 1, 1e-4, (0.3, 2.0, 0.2, 0)),
    ('CC', 1, 1e-4, (0.1, 0.1, 0, 0)),
    ('CC', 0.5, 1e-3, (0.5, 0.05, 0, 0.5)),
    ('CC', 1, 1e-4, (0.2, 0.02, 0.01, 1)),
    ('M1', 1, 1e-4, (0.1, 0.1, 0, 0, 0, 0.1, 0.1)),
    ('M1', 0.5, 1e-3, (1.0, 0.05, 0.5, 0.2, 2, 0.1, 0.2)),
    ('M1', 2, 1e-5, (0.03, 0.5, 0, 0, -1, 0.1, 0.05)),
    ('M2', 1, 1e-4, (0.1, 0.1, 0.1, 0.1, 0, 0.1, 0.1)),
    ('M3', 1, 1e-4, (0.1, 0.1, 0.1, 0.1, 0, 0.1, 0.1)),
    ('M3', 0.5, 1e-3, (0.5, 0.01, 0.2, 1.0, 1, 0.1, 0.1)),
    ('M1S', 1e-4, 1e-5, (0.1, 0.1, 0, 0, 0)),
    ('M1S', 1e-3, 1e-4, (0.02, 1.0, 0.05, 0.01, 3)),
]


def slug_rows(T, S, v):
    v = tuple(mp.mpf(x) for x in v)
    F, scale = transform('M1S', T, S, v)
    head = lambda t: mp.invertlaplace(F, scale * t, method='talbot')
    with mp.workdps(15):
        grid = [mp.mpf(10) ** (k / mp.mpf(4)) for k in range(-40, 41)]
        heads = [(t, head(t)) for t in grid]
    picks = []
    for level in (0.9, 0.3, 0.1, 0.03, 1e-2, 3e-3, 1.2e-3):
        t = min(heads, key=lambda th: abs(mp.log(abs(th[1]) / level)))[0]
        if t not in picks:
            picks.append(t)
    out = []
    for t in picks:
        a = head(t)
        b = mp.invertlaplace(F, scale * t, method='dehoog')
        assert abs(a - b) <= 1e-12, (t, a, b)
        out.append((1, t, a, a))
    return out


def rows_of(family, T, S, v):
    if family == 'M1S':
        return slug_rows(T, S, v)
    v = tuple(mp.mpf(x) for x in v)
    F, scale = transform(family, T, S, v)
    with mp.workdps(15):
        s = lambda t: drawdown(F, scale, T, mp.mpf(t))
        largest = s(TP)
        grid = [mp.mpf(10) ** (k / mp.mpf(8)) for k in range(-32, 25)]
        front = [t for t in grid if 1e-3 <= s(t) / largest <= 0.3][:3]
        recovery = [t for t in grid if 1e-3 <= (s(TP + t) - s(t)) / largest <= 2e-2]
    picks = [(1, t) for t in front] + [(1, mp.mpf(t)) for t in (1, 10, 100, TP)]
    # The recovery from 2e-2 down to 1e-3 of the largest value: its first, middle and last point.
    if recovery:
        for t in sorted({recovery[0], recovery[len(recovery) // 2], recovery[-1]}):
            picks.append((12, t))
    largest = checked(F, scale, T, mp.mpf(TP), 1)
    out = []
    for plot, t in picks:
        if plot == 1:
            value = checked(F, scale, T, t, largest)
        else:
            value = checked(F, scale, T, TP + t, largest) - checked(F, scale, T, t, largest)
            t = TP + t
        out.append((plot, t, value, value / largest))
    return out


if __name__ == '__main__':
    mp.mp.dps = 30
    print("# Leaky families on the catalogue's pumping data set: generated by gen_leaky_recovery.py "
          "(mpmath, 30 digits, Talbot and de Hoog)")
    print("# family (0 H60, 1 CC, 2 M1, 3 M2, 4 M3, 5 M1S),T,S,p3,p4,p5,p6,p7,p8,p9,plot,t,value,value/largest")
    for family, T, S, v in CASES:
        rec = list(v) + [0] * (7 - len(v))
        for plot, t, value, rel in rows_of(family, T, S, v):
            print("%d,%s,%s,%s,%d,%s,%s,%s" % (FAMILIES.index(family), T, S, ",".join(str(x) for x in rec), plot,
                                               mp.nstr(t, 17), mp.nstr(value, 17), mp.nstr(rel, 4)), flush=True)
