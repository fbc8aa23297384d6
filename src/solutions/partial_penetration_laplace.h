#pragma once
// Hantush's partial-penetration sum in the Laplace domain, for a source screen from
// d to l and an observation screen from d' to l' (or a piezometer at z), all as
// fractions of the thickness b:
//   V = K0(q) + 2/(l - d) [/(l' - d')] sum_n K0(q_n) E_n D_n,  q_n^2 = q^2 + (n pi)^2 a,
// a = (r/b)^2 Kz/Kr, E_n = (sin(n pi l) - sin(n pi d))/(n pi), D_n the same for the
// observation screen or cos(n pi z).
//
// Where a is small the terms fade only after about 8/sqrt(a) of them. Poisson's
// summation turns the sum over n into one over the vertical images of the source at
// separations 2k (k any integer): V = 1/(2 (l - d)(l' - d')) times the integral, over
// both screens, of sum_k h(zeta -+ zeta' + 2k) with h(y) = exp(-q rho / sqrt(a)) / rho,
// rho = sqrt(a + y^2). These fade as exp(-2 k q / sqrt(a)): the images take the
// regimes the eigenfunctions cannot.

#include <string>

#include "solutions/solution_base.h"

namespace veld {

struct PartialPenetrationSum {
  double dValue = 0.0;     // V
  int nTerms = 0;          // eigenfunction terms summed (0 on the image route)
  bool bImages = false;    // summed over the vertical images
  bool bConverged = true;  // false: the eigenfunction sum reached nMaxTerms
};

// V at q^2 = q2 > 0 for the wells' geometry (bPiezometer: the observation point sits at
// dObsDepth). dK0 is K0(q) as the caller has it; dTol the relative tolerance.
PartialPenetrationSum PartialPenetrationLaplace(double q2, double dK0, double dVertical, const PenetrationRatios& g,
                                                bool bPiezometer, double dTol, int nMaxTerms);

// The weight of one family of images over the vertical separation y (fractions of b):
// the overlap of the two screens (a trapezoid with corners y1 <= y2 <= y3 <= y4), or
// for a piezometer the source screen itself (a box from y1 to y4). The images lie at
// y + 2k for every integer k.
struct ImageWindow {
  double y1, y2, y3, y4;
  bool bBox;
  double Width() const { return y4 - y1; }
  double Mass() const { return bBox ? y4 - y1 : (y2 - y1) * (y4 - y2); }
};

// The images stand for wells within the aquifer: false where a screen reaches past it.
bool PenetrationWithinAquifer(const PenetrationRatios& g, bool bPiezometer);
// The two families: separations zeta - zeta' and zeta + zeta'.
void PenetrationImageWindows(const PenetrationRatios& g, bool bPiezometer, ImageWindow (&windows)[2]);

// What a solution tells when the sum reached its cap.
inline std::string PartialPenetrationNotConverged(int nMaxTerms) {
  return "The partial-penetration series did not converge within " + std::to_string(nMaxTerms) + " terms.";
}

// The eigenfunction terms that the route switch allows before it takes the images.
inline constexpr double kPartialPenetrationEigenTerms = 40.0;

}  // namespace veld
