"""The roots of eps tan(eps) = c and de Hoog's inversion shared by the generators of the
unconfined references (gen_neuman_front_tail.py, gen_moench1997_small_beta.py).

The roots come from the fixed point eps = (n - 1) pi + atan(c/eps) (the branch with real
part in [0, pi)) polished by Newton steps; the transforms are summed in double precision,
so de Hoog runs at 15 digits (its shift at 30 would amplify their rounding beyond use)."""
import mpmath as mp
import numpy as np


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
