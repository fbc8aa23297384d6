#!/usr/bin/python3
"""Columns on both sides of a runaway, for McElweeZenner.ARunawayIsToldOnEitherSideOfItsBoundary
in tests/solutions/mcelwee_zenner_test.cpp, computed apart from the library.

The well equation of McElwee and Zenner (1998),
    (H + beta + w)/g w'' + tau w' + (Lk/g) |w'| w' + w = 0,
turbulent (Lk = A (w + H - L), no packer) once |w'| >= vc = 3400 nu / (2 rc), laminar
(Lk = 0, no friction) below. The test's default well (rc = 0.05 m, L = 1 m, H = 20 m,
g = 9.80665 m/s^2, nu = 1e-6 m^2/s) with beta = 1000 m, tau = 1e-3 s and A = 100,
started at w = -20 m (below L - H = -19 m, where the turbulent loss is negative) and
thrown down at v0: the negative loss A |w + 19| v^2 / M speeds the column up against
its head's pull g |w| / M. Thrown fast enough, it is driven to infinity in a finite
time t*; thrown slower, it turns and swings back.

scipy's solve_ivp (DOP853, rtol 1e-13, atol 1e-14), each stretch of one flow
integrated on its own up to |w'| = vc, over 40 s (a column near the boundary that
swings back slides along vc later); a runaway is the time at which |w'| reaches
1e15 m/s (later than t* by some 1e-15 s here) or the integrator can go no further.
Prints the boundary of v0 found by bisection, then per column the heads w/H0 at the
times asked for and, for a runaway, t*. Last, a column that is fast but no runaway: started
below L - H and thrown up, the negative loss speeds it up until it crosses L - H, where the
loss turns positive and slows it again.
Run: /usr/bin/python3 gen_mcelwee_zenner_runaway.py"""
from scipy.integrate import solve_ivp

C = dict(rc=0.05, L=1.0, H=20.0, H0=-20.0, beta=1000.0, nu=1e-6, tau=1e-3, A=100.0, g=9.80665)
VC = 3400.0 * C["nu"] / (2.0 * C["rc"])


def accel(w, v, turbulent):
    Lk = C["A"] * (w + C["H"] - C["L"]) if turbulent else 0.0
    return -C["g"] * (C["tau"] * v + Lk / C["g"] * abs(v) * v + w) / (C["H"] + C["beta"] + w)


def follow(v0, times, tmax):
    """Heads w/H0 at times (ascending, up to tmax) and the runaway time (None: none by tmax)."""
    y, t0, out, pending = [C["H0"], v0], 0.0, [], list(times)
    turbulent = abs(v0) >= VC
    while True:
        change = lambda t, y: abs(y[1]) - VC
        change.terminal = True
        away = lambda t, y: abs(y[1]) - 1e15
        away.terminal = True
        sol = solve_ivp(lambda t, y: [y[1], accel(y[0], y[1], turbulent)], (t0, tmax), y, method="DOP853",
                        rtol=1e-13, atol=1e-14, events=[change, away], dense_output=True)
        tEnd = sol.t[-1]
        while pending and pending[0] <= tEnd:
            out.append(sol.sol(pending.pop(0))[0] / C["H0"])
        if len(sol.t_events[1]) or sol.status == -1:
            return out, tEnd
        if sol.status == 0:
            return out, None
        y, t0 = list(sol.y_events[0][0]), sol.t_events[0][0]
        turbulent = not turbulent
        # A column that either flow would send back across vc (a slide) has no place here.
        assert (accel(y[0], y[1], turbulent) * y[1] > 0) == turbulent, "slide"
        # Step off the event so that it is not found again at once.
        y = [y[0] + 1e-12 * y[1], y[1] * (1 + (1e-12 if turbulent else -1e-12))]


lo, hi = 0.5, 5.0
for _ in range(60):
    mid = 0.5 * (lo + hi)
    if follow(-mid, [], 40.0)[1] is None:
        lo = mid
    else:
        hi = mid
print("boundary of v0: -%.15g" % hi)
for v0 in (0.9, 0.92):
    heads, tStar = follow(-v0, [0.5, 2.0, 6.0, 20.0], 40.0)
    assert tStar is None
    print("v0 = -%g, heads at 0.5, 2, 6, 20 s:" % v0, ", ".join("%.13e" % h for h in heads))
for v0 in (0.93, 1.0, 5.0, 1000.0):
    tStar = follow(-v0, [], 40.0)[1]
    heads, _ = follow(-v0, [0.5 * tStar, 0.99 * tStar], 40.0)
    print("v0 = -%g: t* = %.13e, heads at t*/2, 0.99 t*:" % (v0, tStar), ", ".join("%.13e" % h for h in heads))

C.update(beta=227.88007321487825, A=1179.7158844984976, tau=5.1796537823489371e-4, H0=-22.030182963308992)
heads, tStar = follow(0.56097052099885536, [0.11, 1.0, 50.0], 60.0)
assert tStar is None
print("thrown up from below L - H, heads at 0.11, 1, 50 s:", ", ".join("%.13e" % h for h in heads))
