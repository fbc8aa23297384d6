# atan(z) at 40 digits (mpmath) for the test of SmallArgumentAtan (water_table_tail.h), the
# series the Moench family's vertical lines take for |z| <= 0.1: points on that circle, inside it,
# and beyond it (where the library's complex atan serves).
import mpmath as mp

mp.mp.dps = 40
points = [
    (0.1, 0.0), (0.0, 0.1), (0.07, 0.07), (-0.03, 0.09), (0.0999, -0.004),
    (1e-3, -2e-3), (0.0, 1e-5), (-2e-9, 3e-9),
    (0.3, 0.2), (0.5, 2.0), (-0.11, 0.0),
]
for x, y in points:
    v = mp.atan(mp.mpc(x, y))
    print("    {%r, %r, %s, %s}," % (x, y, mp.nstr(v.real, 17), mp.nstr(v.imag, 17)))
