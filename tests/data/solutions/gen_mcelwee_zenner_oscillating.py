#!/usr/bin/python3
"""Reference heads of oscillating McElwee-Zenner (1998) columns,
    (H + beta + w)/g w'' + tau (1 + G) w' + (Lk/g) |w'| w' + w = 0,
    G = 8 nu (w + H) / (g tau rc^2) while laminar, Lk = A (w + H - L) once
    |w'| >= vc = 3400 rc nu / (2 rc^2) (then G = 0),
for tests/solutions/mcelwee_zenner_test.cpp, computed apart from the library: scipy's
solve_ivp (DOP853, rtol 1e-13, atol 1e-16 H0), each stretch of one flow integrated on
its own up to the event |w'| = vc, where the other flow takes over (so no step
straddles the change of the losses). The columns are those of the test's default
well (rc = 0.05 m, L = 1 m, H = 20 m, g = 9.80665 m/s^2):
- "switching": a 0.5 m slug, nearly no flow to the formation (tau = 1e-9 s), viscous
  friction (nu = 1e-6 m^2/s, vc = 0.034 m/s) and A = 0: the column swings at up to
  0.35 m/s, laminar and damped by its friction near the turning points, turbulent and
  free in between, four changes a period, for 30 periods;
- "turbulent": the same with A = 2 and a packer-less loss A (w + H - L);
- "free": the same without friction or turbulent loss, a nonlinear column (its length
  changes by 5 % with the head) that hardly loses energy.
Run: /usr/bin/python3 gen_mcelwee_zenner_oscillating.py"""
import math

from scipy.integrate import solve_ivp

G = 9.80665
BASE = dict(rc=0.05, L=1.0, H=20.0, H0=0.5, beta=0.0, nu=1e-6, tau=1e-9, friction=True, g=G)


def accel(c, w, v, turbulent):
    if turbulent:
        loss = c["tau"] * v + c["A"] * (w + c["H"] - c["L"]) / c["g"] * abs(v) * v
    else:
        Gf = 8.0 * c["nu"] * (w + c["H"]) / (c["g"] * c["tau"] * c["rc"] ** 2) if c["friction"] else 0.0
        loss = c["tau"] * (1.0 + Gf) * v
    return -c["g"] * (loss + w) / (c["H"] + c["beta"] + w)


def heads(c, times, max_step=math.inf):
    vc = 3400.0 * c["rc"] * c["nu"] / (2.0 * c["rc"] ** 2)
    y, t0, out = [c["H0"], c.get("v0", 0.0)], 0.0, []
    turbulent = abs(y[1]) >= vc
    pending = list(times)
    while pending:
        ev = lambda t, y: abs(y[1]) - vc
        ev.terminal = True
        # Only the crossing out of the present flow ends it: the next stretch starts on
        # vc itself, which it leaves the other way.
        ev.direction = -1 if turbulent else 1
        sol = solve_ivp(lambda t, y: [y[1], accel(c, y[0], y[1], turbulent)], (t0, pending[-1]), y,
                        method="DOP853", rtol=1e-13, atol=1e-16 * c["H0"], events=ev, dense_output=True,
                        max_step=max_step)
        tEnd = sol.t[-1]
        while pending and pending[0] <= tEnd:
            out.append(sol.sol(pending.pop(0))[0])
        if sol.status == 1:
            y, t0 = sol.y_events[0][0], sol.t_events[0][0]
            # The flow on the far side of vc takes over; a column that either flow
            # would send back across it (a slide) has no place in these references.
            turbulent = not turbulent
            a = accel(c, y[0], y[1], turbulent)
            assert (a * y[1] > 0) == turbulent, "slide"
    return out


if __name__ == "__main__":
    TIMES = [0.7, 4.1, 13.0, 37.5, 91.0, 150.2, 222.2, 270.0]
    for name, extra in (("switching", dict(A=0.0)), ("turbulent", dict(A=2.0)), ("free", dict(A=0.0, friction=False))):
        c = dict(BASE, **extra)
        print(name)
        for t, w in zip(TIMES, heads(c, TIMES)):
            print("        {%s, %.13e}," % (repr(t), w / c["H0"]))

    # "long swing": the slug test of the catalogue's sweep in feet and minutes (g =
    # 115825.166352 ft/min^2, nu = 7.7498270208e-4 ft^2/min), a 1 ft slug on a 10 ft
    # screen under a 15 ft column, K = 1e10 ft/min (tau = rc^2 / (2 F L K) with the shape
    # factor F = 0.18873827529353296 the program gives that well), its friction and no
    # turbulent loss: it swings at up to 85 ft/min against a critical 26, some 290
    # periods and over a thousand changes of the flow before it comes to rest.
    LONG = dict(BASE, L=10.0, H=15.0, H0=1.0, nu=7.7498270208e-4, g=115825.166352, A=0.0,
                tau=0.05 ** 2 / (2.0 * 0.18873827529353296 * 10.0 * 1e10))
    LONG_TIMES = [1.0, 3.0, 10.0, 21.5443]
    print("long swing")
    for t, w in zip(LONG_TIMES, heads(LONG, LONG_TIMES)):
        print("        {%s, %.13e}," % (repr(t), w / LONG["H0"]))

    # "grazing the critical velocity": the switching column in a 0.01 m well (vc = 0.17 m/s)
    # with a slug 3e-4 above the one whose first swing just reaches vc (0.26600150 m): its
    # speed peaks only just across vc, for short turbulent stretches; steps of at most
    # 0.005 s so that the solver's event search cannot step over them.
    GRAZE = dict(BASE, rc=0.01, H0=0.2660812984, A=0.0)
    GRAZE_TIMES = [2.0, 4.0, 8.0, 12.0]
    print("grazing the critical velocity")
    for t, w in zip(GRAZE_TIMES, heads(GRAZE, GRAZE_TIMES, 0.005)):
        print("        {%s, %.13e}," % (repr(t), w / GRAZE["H0"]))
