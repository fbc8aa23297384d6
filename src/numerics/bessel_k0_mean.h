#pragma once
// The mean of K0 over a short interval from its Taylor series about the interval's centre.

namespace veld {

// The mean of K0(y) over x - u < y < x + u for 0 <= u <= min(x / 3, 1): the even terms
// K0^(2k)(x) u^2k / (2k + 1)! of K0's Taylor series about x, its derivatives from K0 and
// K1 at x by K0's equation. Within 2e-15 of mpmath's quadrature, as K0 and K1 themselves; one pair
// of Bessel functions where a Gauss rule over the interval takes ten or twenty K0.
// Beyond the range the series is cut too early: NaN.
double MeanK0(double x, double u);

}  // namespace veld
