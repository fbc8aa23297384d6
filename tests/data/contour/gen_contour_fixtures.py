#!/usr/bin/env python3
# Writes the expected grid files of tests/model/contour_grid_test.cpp, independently of
# the program: the C library's "%g" through Python's printf-style formatting.
#
# plan_11x11.grd: the plan grid from -100 to 100 in x and y with 11 lines each, at a
# pumping well at (0, 0) of radius 0.1 whose test solution gives the distance to the
# node (at least the radius) for a rate of 1.
import math

def grid(values, cols, rows, x0, x1, y0, y1):
    lo = hi = values[0]
    for v in values[1:]:
        if not v >= lo:
            lo = v
        elif v > hi:
            hi = v
    out = "DSAA\r\n%d %d\r\n%g %g\r\n%g %g\r\n%g %g\r\n" % (cols, rows, x0, x1, y0, y1, lo, hi)
    for i in range(rows):
        out += "".join("%g " % values[i * cols + j] for j in range(cols)) + "\r\n"
    return out

vals = []
for i in range(11):
    y = -100 + i * 20.0
    for j in range(11):
        x = -100 + j * 20.0
        vals.append(max(math.hypot(x, y), 0.1))
with open("plan_11x11.grd", "w", newline="") as f:
    f.write(grid(vals, 11, 11, -100, 100, -100, 100))
