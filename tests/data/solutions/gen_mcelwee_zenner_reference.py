#!/usr/bin/env python3
"""Reference heads of the McElwee-Zenner (1998) well equation
    (H + beta + w)/g w'' + tau (1 + G) w' + (Lk/g) |w'| w' + w = 0,
    G = 8 nu (w + H) / (g tau rc^2) while laminar, Lk = A (packer) or A (w + H - L)
    once |Re| = |2 w' rc^2 / (rt nu)| >= 3400 (then G = 0),
for tests/solutions/mcelwee_zenner_test.cpp, computed independently of the library:
- oscillating and turbulent columns: the classical Runge-Kutta method on a step h and
  on h/2, Richardson-extrapolated (the two differ by less than 1e-9 H0 at the times given);
- the overdamped (stiff) column without losses: the closed form of the damped oscillator
  m w'' + tau w' + w = 0, m = (H + beta)/g, with mpmath at 30 digits (the w in the
  column's length changes the slow decay by m/tau^2 * H0/(H + beta), below 1e-7 here).
Run: python3 gen_mcelwee_zenner_reference.py"""
import math

import mpmath as mp

mp.mp.dps = 30
G_ACC = 9.80665


def accel(c, w, v):
    G = 8.0 * c["nu"] * (w + c["H"]) / (G_ACC * c["tau"] * c["rc"] ** 2) if c["friction"] else 0.0
    Lk = 0.0
    rt = c["rp"] if c["rp"] > 0 else c["rc"]
    if c["nu"] > 0:
        turbulent = abs(2.0 * v * c["rc"] ** 2 / (rt * c["nu"])) >= 3400.0
    else:
        turbulent = v != 0.0
    if turbulent:
        G = 0.0
        Lk = c["A"] if c["rp"] > 0 else c["A"] * (w + c["H"] - c["L"])
    return -(c["tau"] * (1.0 + G) * v + Lk / G_ACC * abs(v) * v + w) * G_ACC / (c["H"] + c["beta"] + w)


def rk4(c, times, h):
    w, v, t, out = c["H0"], c["v0"], 0.0, []
    for tt in times:
        n = int(round((tt - t) / h))
        dt = (tt - t) / n
        for _ in range(n):
            k1w, k1v = v, accel(c, w, v)
            k2w, k2v = v + dt / 2 * k1v, accel(c, w + dt / 2 * k1w, v + dt / 2 * k1v)
            k3w, k3v = v + dt / 2 * k2v, accel(c, w + dt / 2 * k2w, v + dt / 2 * k2v)
            k4w, k4v = v + dt * k3v, accel(c, w + dt * k3w, v + dt * k3v)
            w += dt / 6 * (k1w + 2 * k2w + 2 * k3w + k4w)
            v += dt / 6 * (k1v + 2 * k2v + 2 * k3v + k4v)
        t = tt
        out.append(w)
    return out


def damped(c, t):
    m = mp.mpf(c["H"] + c["beta"]) / G_ACC
    tau = mp.mpf(c["tau"])
    d = mp.sqrt(tau * tau - 4 * m)
    l1, l2 = (-tau + d) / (2 * m), (-tau - d) / (2 * m)
    H0, v0 = mp.mpf(c["H0"]), mp.mpf(c["v0"])
    # w = a e^(l1 t) + b e^(l2 t), a + b = H0, a l1 + b l2 = v0
    a = (v0 - l2 * H0) / (l1 - l2)
    b = H0 - a
    return a * mp.exp(l1 * t) + b * mp.exp(l2 * t)


BASE = dict(rc=0.05, L=1.0, H0=0.5, H=20.0, beta=0.0, A=0.0, v0=0.0, nu=0.0, friction=False, rp=0.0)
CASES = {
    "turbulent_friction": (dict(BASE, tau=0.08, beta=0.7, A=3.0, nu=1e-6, friction=True),
                           [0.37, 2.9, 11.3, 27.6, 61.0]),
    "packer_turbulent": (dict(BASE, tau=0.15, beta=-2.0, A=10.0, nu=1e-6, rp=0.03, v0=-0.1),
                         [0.21, 1.7, 6.4, 19.5, 44.0]),
    "overdamped_friction": (dict(BASE, tau=50.0, A=2.0, nu=1e-6, friction=True),
                            [0.6, 9.0, 77.0, 210.0, 330.0]),
}


def main():
    for name, (c, times) in CASES.items():
        a = rk4(c, times, 2e-4 if c["tau"] < 1 else 2e-3)
        b = rk4(c, times, 1e-4 if c["tau"] < 1 else 1e-3)
        print(name)
        for t, x, y in zip(times, a, b):
            ref = y + (y - x) / 15.0
            print("  {%g, %.12e},  // |h - h/2| = %.1e" % (t, ref / c["H0"], abs(x - y) / c["H0"]))
    c = dict(BASE, tau=400.0, v0=-0.002)
    print("overdamped_linear")
    for t in [0.3, 5.0, 150.0, 1800.0, 2700.0]:
        print("  {%g, %s}," % (t, mp.nstr(damped(c, t) / c["H0"], 17)))


if __name__ == "__main__":
    main()
