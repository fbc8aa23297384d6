#!/usr/bin/env python3
"""Reference curves of the KGS model (Hyder et al. 1994) over the whole range a user fits,
from the first drop of the head (the front) down to H/H0 = 1e-3 at the test well (the
tail), and down to 1e-3 of the largest value at a piezometer: confined and unconfined,
with and without a skin zone, at the test well and at a piezometer
(tests/solutions/kgs_tail_test.cpp). Everything is computed with mpmath at 30 digits or
more, independently of the library:
- the radial ratios from modified Bessel functions of complex argument summed here (power
  series at raised precision, Hankel's expansion beyond |z| = 30), unscaled;
- the vertical series summed term by term while the terms are not yet in their
  asymptotic regime; beyond, the skin zone is opaque (its far side weighs
  exp(-2 (rsk/rw - 1) phi) < 1e-13) and K0(phi)/(phi K1(phi)) with
  phi = sqrt(c n^2 + q p) is expanded in powers of 1/n (Hankel's series divided and the
  square root expanded), each power summed in closed form with Clausen's functions
  (mpmath clcos) less the terms already taken;
- the transform inverted by mpmath's Talbot contour.
Run from this folder (a few minutes per case, the cases in parallel):
    python3 gen_slug_tail_kgs.py"""
import os
import sys
from multiprocessing import Pool

import mpmath as mp

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "numerics"))
from reference_tables import fmt, write  # noqa: E402  (sets the 30-digit context)

ASYMPTOTIC_PHI = 8  # |phi| from which the 1/n expansion serves (its error ~ exp(-2 phi) of a tail
#                     below 1e-4 of the sum)
ORDER = 16  # powers of 1/n in the expansion
TALBOT_DEGREE = 36  # nodes of the Talbot contour (24 are too few here: 4 % off at t_D = 0.1)


# ---- Modified Bessel functions of complex argument ----------------------------------------
def bessel_ik(z):
    """I0, I1, K0, K1 at z (Re z >= 0): power series, with as many digits more as the
    cancellation in K costs, up to |z| = 30; Hankel's expansion beyond (I from its
    dominant exponential: the other is below exp(-2 Re z) of it, Re z > 15 there)."""
    az = abs(z)
    if az > 30 and mp.re(z) > 15:
        return hankel_ik(z)
    with mp.workdps(mp.mp.dps + int(0.9 * float(az)) + 10):
        z = mp.mpc(z)
        q = z * z / 4
        lg = mp.log(z / 2) + mp.euler
        t0 = mp.mpc(1)  # (q^k / k!^2)
        t1 = mp.mpc(1)  # (q^k / (k! (k+1)!))
        i0 = mp.mpc(0)
        i1s = mp.mpc(0)
        k0s = mp.mpc(0)
        k1s = mp.mpc(0)
        hk = mp.mpf(0)  # harmonic number H_k
        psi1 = -mp.euler  # psi(k + 1)
        psi2 = 1 - mp.euler  # psi(k + 2)
        k = 0
        eps = mp.mpf(10) ** (-(mp.mp.dps + 5))
        while True:
            i0 += t0
            i1s += t1
            k0s += t0 * hk
            k1s += t1 * (psi1 + psi2)
            k += 1
            t0 = t0 * q / (k * k)
            t1 = t1 * q / (k * (k + 1))
            hk += mp.mpf(1) / k
            psi1 += mp.mpf(1) / k
            psi2 += mp.mpf(1) / (k + 1)
            if abs(t0) * (1 + hk) < eps * abs(i0) and abs(t1) * (1 + psi2) < eps * abs(i1s) and k > 2:
                break
        i1 = z / 2 * i1s
        k0 = -lg * i0 + k0s
        k1 = 1 / z + mp.log(z / 2) * i1 - z / 4 * k1s
        return +i0, +i1, +k0, +k1


def hankel_coeffs(nu, n):
    out = [mp.mpf(1)]
    for k in range(1, n + 1):
        out.append(out[-1] * (4 * nu * nu - (2 * k - 1) ** 2) / (k * 8))
    return out


def hankel_ik(z):
    a0, a1 = hankel_coeffs(0, 60), hankel_coeffs(1, 60)

    def series(a, sign):
        s, w, last = mp.mpc(0), mp.mpc(1), None
        for k, c in enumerate(a):
            term = c * w
            if last is not None and abs(term) > abs(last):
                break
            s += term
            last = term
            w = w * sign / z
        return s

    ck = mp.sqrt(mp.pi / (2 * z)) * mp.exp(-z)
    ci = mp.exp(z) / mp.sqrt(2 * mp.pi * z)
    return ci * series(a0, -1), ci * series(a1, -1), ck * series(a0, 1), ck * series(a1, 1)


# ---- Truncated power series in x (lists of coefficients of x^0..x^ORDER) ------------------
def smul(a, b):
    out = [mp.mpc(0)] * (ORDER + 1)
    for i, ai in enumerate(a):
        if ai == 0:
            continue
        for j in range(ORDER + 1 - i):
            out[i + j] += ai * b[j]
    return out


def sinv(a):
    out = [mp.mpc(0)] * (ORDER + 1)
    out[0] = 1 / a[0]
    for k in range(1, ORDER + 1):
        out[k] = -sum(a[j] * out[k - j] for j in range(1, k + 1)) / a[0]
    return out


def scompose(coeffs, w):
    """sum_k coeffs[k] w^k for a series w without constant term."""
    out = [mp.mpc(0)] * (ORDER + 1)
    power = [mp.mpc(1)] + [mp.mpc(0)] * ORDER
    for c in coeffs[:ORDER + 1]:
        out = [o + c * pk for o, pk in zip(out, power)]
        power = smul(power, w)
    return out


KRATIO = None


def kratio_series():
    """K0(z)/(z K1(z)) as a power series in w = 1/z (Hankel's expansions divided)."""
    global KRATIO
    if KRATIO is None:
        p = [mp.mpc(c) for c in hankel_coeffs(0, ORDER)]
        q = [mp.mpc(c) for c in hankel_coeffs(1, ORDER)]
        KRATIO = [mp.mpc(0)] + smul(p, sinv(q))[:ORDER]  # times w
    return KRATIO


def ratio_in_inverse_n(c, qp):
    """K0(phi)/(phi K1(phi)), phi = sqrt(c n^2 + q p), as a series in t = 1/n."""
    # w = 1/phi = t / sqrt(c) (1 + (qp/c) t^2)^(-1/2)
    w = [mp.mpc(0)] * (ORDER + 1)
    e = qp / c
    coef = mp.mpc(1)
    i = 0
    while 2 * i + 1 <= ORDER:
        w[2 * i + 1] = coef / mp.sqrt(c)
        coef = coef * (-mp.mpf(1) / 2 - i) / (i + 1) * e
        i += 1
    return scompose(kratio_series(), w)


# ---- The KGS model ------------------------------------------------------------------------
class Kgs:
    # Formation Kr, Ss, kz = Kz/Kr; skin zone Kr', Ss', kz' out to rsk (rsk = rw: no skin);
    # a piezometer at distance r (0: the test well) and depth zp below the top.
    def __init__(self, unconfined, b, d, L, rw, rc, Kr, Ss, kz, Krs, Sss, kzs, rsk, r, zp):
        f = mp.mpf
        b, d, L, rw, rc, Kr, Ss, kz, Krs, Sss, kzs, rsk, r, zp = map(f, (b, d, L, rw, rc, Kr, Ss, kz, Krs, Sss, kzs,
                                                                        rsk, r, zp))
        self.unconfined = bool(unconfined)
        m = 2 * b if unconfined else b
        alpha = 2 * rw**2 * Ss * L / rc**2
        self.q1 = alpha / 2 * (Kr / Krs) * (Sss / Ss)
        self.q2 = alpha / 2
        self.c1 = rw**2 * kzs * mp.pi**2 / m**2
        self.c2 = rw**2 * kz * mp.pi**2 / m**2
        self.a = mp.pi * L / (2 * m)
        self.c = mp.pi * (L + 2 * d) / (2 * m)
        self.eo = mp.pi * zp / m
        self.rho = r / rw
        self.g = rsk / rw
        self.xi0 = Krs / Kr
        self.bl = b / L
        self.qq = Kr / Krs / 2
        self.tscale = Kr * L / rc**2
        self.first = 1 if unconfined else 0
        self.step = 2 if unconfined else 1
        # Direct terms while |phi1| < ASYMPTOTIC_PHI or the skin is not opaque; the rest of
        # the test-well series by the expansion (the terms' p-free sums below).
        nmin = ASYMPTOTIC_PHI / mp.sqrt(self.c1)
        if self.g > 1:
            nmin = max(nmin, 15 / ((self.g - 1) * mp.sqrt(self.c1)))
        self.nbase = int(nmin) + 1
        # The frequencies of the test well's weight: G(n) = sum_j gj cos(n thj).
        a, c = self.a, self.c
        if self.unconfined:  # 32 (sin na sin nc)^2
            self.freqs = [(8, 0), (-8, 2 * a), (-8, 2 * c), (4, 2 * (a + c)), (4, 2 * (a - c))]
        else:  # 8 (sin na cos nc)^2
            self.freqs = [(2, 0), (2, 2 * c), (-2, 2 * a), (-1, 2 * (a + c)), (-1, 2 * (a - c))]
        self.omega_full = {}
        self.omega_part = {}

    def weight_tw(self, n):
        if n == 0:
            return 1 / self.bl
        s = mp.sin(n * self.a)
        g = 32 * (s * mp.sin(n * self.c))**2 if self.unconfined else 8 * (s * mp.cos(n * self.c))**2
        return g * self.bl / (mp.pi**2 * n * n)

    def weight_obs(self, n):
        if n == 0:
            return 1 / self.bl
        s = mp.sin(n * self.a)
        if self.unconfined:
            g = 8 * mp.sin(n * self.eo) * s * mp.sin(n * self.c)
        else:
            g = 4 * mp.cos(n * self.eo) * s * mp.cos(n * self.c)
        return g / (mp.pi * n)

    def omega(self, N, k):
        """sum over n > N (of the series' n) of G(n) / n^(2 + k): the full sum less the
        first N terms. The two agree to some (2 + k) log10 N digits, so both are summed
        with that many more (at the context's 30, a weak vertical conductivity, whose N
        runs to the thousands, lost the difference for k > 8 and the head came out above
        H0)."""
        extra = 20 * (int((2 + k) * (mp.log10(N + 1) + 1) / 20) + 1)
        key = (k, extra)
        with mp.workdps(mp.mp.dps + extra):
            if key not in self.omega_full:
                total = mp.mpf(0)
                for gj, th in self.freqs:
                    full = mp.clcos(2 + k, th) if th != 0 else mp.zeta(2 + k)
                    if self.unconfined:  # odd n only
                        full -= (mp.clcos(2 + k, 2 * th) if th != 0 else mp.zeta(2 + k)) / mp.mpf(2)**(2 + k)
                    total += gj * full
                self.omega_full[key] = total
                self.omega_part[key] = [mp.mpf(0)]  # partial sums over n <= index
            part = self.omega_part[key]
            while len(part) <= N:
                n = len(part)
                g = 0
                if not self.unconfined or n % 2 == 1:
                    g = mp.fsum(gj * mp.cos(n * th) for gj, th in self.freqs) / mp.mpf(n)**(2 + k)
                part.append(part[-1] + g)
            return self.omega_full[key] - part[N]

    def phis(self, n, p):
        return mp.sqrt(self.c1 * n * n + self.q1 * p), mp.sqrt(self.c2 * n * n + self.q2 * p)

    def pair_parts(self, phi1, phi2):
        g = self.g
        xi = self.xi0 * phi1 / phi2
        i0g, i1g, k0g, k1g = bessel_ik(phi1 * g)
        _, _, k0o, k1o = bessel_ik(phi2 * g)
        X = xi * k0o * i1g + k1o * i0g
        Y = k1o * k0g - xi * k0o * k1g
        return X, Y, k0g, i0g, k0o

    def ratio_tw(self, phi1, phi2):
        i0, i1, k0, k1 = bessel_ik(phi1)
        if self.g <= 1:
            return k0 / (phi1 * k1)
        X, Y, _, _, _ = self.pair_parts(phi1, phi2)
        return (k0 * X - i0 * Y) / (phi1 * (k1 * X + i1 * Y))

    def ratio_obs(self, phi1, phi2):
        rho, g = self.rho, self.g
        _, i1, _, k1 = bessel_ik(phi1)
        if g <= 1:
            return bessel_ik(phi1 * rho)[2] / (phi1 * k1)
        X, Y, k0g, i0g, k0o = self.pair_parts(phi1, phi2)
        if rho > g:
            return bessel_ik(phi2 * rho)[2] * (X * k0g - Y * i0g) / (phi1 * k0o * (k1 * X + i1 * Y))
        i0r, _, k0r, _ = bessel_ik(phi1 * rho)
        return (k0r * X - i0r * Y) / (phi1 * (k1 * X + i1 * Y))

    def transform(self, p):
        # Direct terms up to N: past nbase, and far enough that |q1 p| < c1 N^2 / 20 (the
        # square root's expansion then converges fast).
        N = max(self.nbase, int(mp.sqrt(20 * abs(self.q1 * p) / self.c1)) + 1)
        N = ((N + 49) // 50) * 50 + (1 if self.unconfined else 0)
        stw = mp.mpc(0)
        so = mp.mpc(0)
        obs = self.rho > 0
        obs_done = False
        for n in [0] + list(range(1, N + 1, self.step)) if not self.unconfined else range(1, N + 1, 2):
            phi1, phi2 = self.phis(n, p)
            stw += self.weight_tw(n) * self.ratio_tw(phi1, phi2)
            if obs and not obs_done:
                term = self.weight_obs(n) * self.ratio_obs(phi1, phi2)
                so += term
                # The piezometer's terms fall like exp(-(rho - gamma) phi): stop when
                # negligible and already in that regime.
                if n > 4 and abs(term) < mp.mpf(10)**(-mp.mp.dps - 3) * abs(so) and \
                        mp.re(phi2) * (self.rho - max(self.g, 1)) > 60:
                    obs_done = True
        if obs and not obs_done:
            raise RuntimeError("piezometer series not converged by n = %d" % N)
        series = ratio_in_inverse_n(self.c1, self.q1 * p)
        tail = mp.fsum(series[k] * self.omega(N, k) for k in range(1, ORDER + 1))
        stw += tail * self.bl / mp.pi**2
        if not obs:
            so = stw
        return self.qq * so / (1 + self.qq * p * stw)

    def head(self, t):
        return mp.invertlaplace(self.transform, self.tscale * mp.mpf(t), method="talbot", degree=TALBOT_DEGREE)


def grid(lo, hi, per_decade):
    import math
    return [10 ** (k / per_decade) for k in range(int(math.floor(per_decade * math.log10(lo) + 1e-9)),
                                                  int(math.ceil(per_decade * math.log10(hi) - 1e-9)) + 1)]


# Each case with the window of times where the head is in range (found beforehand from a
# coarse double-precision sum: H/H0 from 0.995 down to 1e-3 at the test well, above 1e-3
# of the largest value at a piezometer); rows outside the range are dropped all the same.
CASES = [
    # unconfined, b, d, L, rw, rc, Kr, Ss, Kz/Kr, Kr', Ss', Kz/Kr', rsk, r, zp; t from, to
    ((0, 2.5, 0.5, 1.0, 0.08, 0.05, 3e-4, 2e-5, 0.5, 3e-4, 2e-5, 0.5, 0.08, 0.0, 0.0), 0.04, 500),
    ((1, 2.0, 0.3, 0.8, 0.06, 0.05, 1e-4, 1e-6, 1.0, 1e-4, 1e-6, 1.0, 0.06, 0.0, 0.0), 0.2, 220),
    ((0, 2.0, 0.5, 0.8, 0.05, 0.05, 1e-4, 1e-5, 0.5, 3e-5, 1e-5, 0.5, 0.15, 0.0, 0.0), 0.4, 2200),
    ((1, 2.0, 0.5, 0.8, 0.05, 0.05, 1e-4, 1e-5, 1.0, 5e-4, 2e-5, 1.0, 0.15, 0.0, 0.0), 0.2, 110),
    ((0, 3.0, 1.0, 1.0, 0.05, 0.05, 1e-4, 1e-5, 0.5, 1e-4, 1e-5, 0.5, 0.05, 1.0, 1.5), 0.01, 4700),
    ((1, 2.5, 0.5, 0.8, 0.05, 0.05, 1e-4, 1e-5, 1.0, 4e-5, 1e-5, 1.0, 0.15, 0.8, 1.0), 0.01, 220),
]


def run_point(task):
    ncase, t = task
    mp.mp.dps = 30
    cs = CASES[ncase][0]
    v = Kgs(*cs).head(t)
    line = ",".join([repr(float(x)) for x in cs] + [repr(t), fmt(v)])
    with open(PARTIAL, "a") as f:
        f.write("%d,%s\n" % (ncase, line))
    return ncase, t, v


PARTIAL = "slug_tail_kgs.partial"

if __name__ == "__main__":
    # Every (case, time) is one task, the tail first; the values are kept as they come
    # (slug_tail_kgs.partial) and the table written from them at the end.
    tasks = []
    for ncase, (cs, lo, hi) in enumerate(CASES):
        tasks += [(ncase, t) for t in reversed(grid(lo, hi, 3))]
    tasks.sort(key=lambda x: -x[1])
    done = set()
    if os.path.exists(PARTIAL):
        for line in open(PARTIAL):
            f = line.split(",")
            done.add((int(f[0]), float(f[16])))
    tasks = [x for x in tasks if x not in done]
    with Pool(int(os.environ.get("JOBS", "3"))) as pool:
        for ncase, t, v in pool.imap_unordered(run_point, tasks):
            sys.stderr.write("case %d t %g: %s\n" % (ncase, t, mp.nstr(v, 8)))
    byCase = {}
    for line in open(PARTIAL):
        f = line.strip().split(",")
        byCase.setdefault(int(f[0]), []).append(f[1:])
    rows = []
    for ncase in sorted(byCase):
        pts = sorted(byCase[ncase], key=lambda r: float(r[15]))
        well = CASES[ncase][0][13] == 0
        top = max(mp.mpf(r[16]) for r in pts)
        for r in pts:
            v = mp.mpf(r[16])
            if (well and (v >= mp.mpf("0.995") or v < mp.mpf("1e-3"))) or (not well and v < top / 1000):
                continue
            rows.append(r)
    write("slug_tail_kgs.csv", ["unconfined", "b", "d", "L", "rw", "rc", "Kr", "Ss", "KzKr", "Krs", "Sss", "KzKrs",
                                "rsk", "r", "zp", "t", "H/H0"], rows)
