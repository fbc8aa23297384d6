"""The roots of eps tan(eps) = c, de Hoog's inversion and Neuman's (1974) transform shared by
the generators of the unconfined references (gen_neuman_front_tail.py,
gen_neuman_small_beta.py, gen_moench1997_small_beta.py, gen_neuman1974_inertial.py).

The roots come from the fixed point eps = (n - 1) pi + atan(c/eps) (the branch with real
part in [0, pi)) polished by Newton steps; the transforms are summed in double precision,
so de Hoog runs at 15 digits (its shift at 30 would amplify their rounding beyond use)."""
import mpmath as mp
import numpy as np
from scipy import special


def invert(F, t):
    with mp.workdps(15):
        return mp.invertlaplace(F, mp.mpf(t), method="dehoog")


def newton(e, c, steps):
    for _ in range(steps):
        e = e - (e * np.sin(e) - c * np.cos(e)) / ((1 + c) * np.sin(e) + e * np.cos(e))
    return e


def weights(e):
    return 2 * np.sin(e) ** 2 / (e * (e + np.sin(e) * np.cos(e)))


def roots(c, J, fixed_point_steps=40, newton_steps=8):
    base = np.arange(J) * np.pi
    e = base + np.pi / 4 + 0j
    for _ in range(fixed_point_steps):
        th = np.arctan(c / e)
        e = base + np.where(th.real < 0, th + np.pi, th)  # the branch in the strip [0, pi)
    if abs(c) < 1:
        e[0] = np.sqrt(c + 0j)
    e = newton(e, c, newton_steps)
    step = (e * np.sin(e) - c * np.cos(e)) / ((1 + c) * np.sin(e) + e * np.cos(e))
    assert np.abs(step / e).max() < 1e-12, np.abs(step / e).max()
    # Where c has a negative real part (not on de Hoog's contour, Re p > 0)
    # one more root lies near the imaginary axis, i y with y tanh(y) close to -c. Parseval's
    # identity finds it: the weights of the modes sum to 1 only when no root is missing.
    total = weights(e).sum()
    if abs(total - 1) > 1e-2:
        best = None
        for start in (-1j * c, 1j * np.sqrt(-c + 0j), np.sqrt(c + 0j)):
            r = newton(start, c, 100)
            if not np.isfinite(r) or abs(r * np.sin(r) - c * np.cos(r)) > 1e-9 * (abs(r) + abs(c)):
                continue
            if np.min(np.abs(e - r)) < 1e-6 or np.min(np.abs(e + r)) < 1e-6:
                continue
            d = abs(total + weights(r) - 1)
            if best is None or d < best[0]:
                best = (d, r)
        assert best is not None, c
        e = np.append(e, best[1])
    assert abs(weights(e).sum() - 1) < 1e-2, (c, weights(e).sum())
    return e


def neuman_transform(beta, sigma, zD):
    """Neuman's (1974) transform in t_s = T t / (S r^2), r = b = 1, fully penetrating pumping
    well, over every root up to psi_n > 60 (K0 has cut the rest to below 1e-26); zD < 0 for a
    fully penetrating observation well, else a piezometer at zD above the base."""
    J = int(60 / (np.sqrt(beta) * np.pi)) + 20

    def F(p):
        p = complex(p)
        e = roots(p / (sigma * beta), J)
        m = np.sin(e) / e if zD < 0 else np.cos(e * zD)
        psi = np.sqrt(p + beta * e * e)
        terms = special.kve(0, psi) * np.exp(-psi) * np.sin(e) * m / (e / 2 + np.sin(2 * e) / 4)
        return mp.mpc(2 * terms.sum() / p)

    return F
