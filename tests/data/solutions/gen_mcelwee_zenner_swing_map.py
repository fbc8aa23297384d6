#!/usr/bin/python3
"""Reference heads of McElwee-Zenner (1998) columns that swing through the critical
velocity for hundreds of periods, for tests/solutions/mcelwee_zenner_test.cpp: the
"long swing" of gen_mcelwee_zenner_oscillating.py (the catalogue sweep's slug test in
feet and minutes, K = 1e10 ft/min, friction, no turbulent loss), read at times
throughout its swings, and the same well with beta = 5 ft thrown down at 40 ft/min
(its turning heads below the static level first), and with beta = -10 ft and a 3 ft
slug, a column of 5 ft whose length changes by 60 % in a swing; columns of 8 ft and 12 ft
slugs thrown down at 60 ft/min, and a column of 3 ft with a 3 ft slug. scipy's solve_ivp (DOP853,
rtol 1e-13, atol 1e-16 H0), each stretch of one flow integrated on its own up to the
event |w'| = vc (heads() of gen_mcelwee_zenner_oscillating.py).
Run: /usr/bin/python3 gen_mcelwee_zenner_swing_map.py"""
from gen_mcelwee_zenner_oscillating import BASE, heads

LONG = dict(BASE, L=10.0, H=15.0, H0=1.0, nu=7.7498270208e-4, g=115825.166352, A=0.0,
            tau=0.05 ** 2 / (2.0 * 0.18873827529353296 * 10.0 * 1e10))
CASES = (
    ("long swing", LONG, [2.0, 5.5, 8.0, 12.25, 16.0, 19.0]),
    ("thrown down", dict(LONG, beta=5.0, v0=-40.0), [4.0, 9.5, 15.0, 18.5]),
    ("short column", dict(LONG, beta=-10.0, H0=3.0), [7.0, 12.0, 30.0]),
    # Columns thrown through their turning points, and a shorter column, read in any order.
    ("thrown up high", dict(LONG, beta=-5.0, v0=-60.0, H0=8.0), [3.7, 10.0, 25.0, 40.0, 52.5]),
    ("large slug thrown", dict(LONG, v0=-60.0, H0=12.0), [2.5, 10.0, 17.3]),
    ("shorter column", dict(LONG, beta=-12.0, H0=3.0), [7.3, 17.7, 25.0, 40.0]),
)
if __name__ == "__main__":
    for name, c, times in CASES:
        print(name)
        for t, w in zip(times, heads(c, times)):
            print("        {%s, %.13e}," % (repr(t), w / c["H0"]))
