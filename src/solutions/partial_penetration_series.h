#pragma once
// Hantush's series for partially penetrating source and observation wells in a
// confined or leaky aquifer without aquitard storage:
//   2 / (pi (l - d)/b) sum_n W(u, beta_n) E_n D_n,  beta_n = sqrt((n w)^2 + (r/B)^2),
// w = sqrt(Kz/Kr) r pi / b, E_n and D_n the screen factors of source and
// observation well (a piezometer: the cosine at its depth), further divided by
// pi (l' - d')/b for a screened observation well. r/B = 0 is Hantush's (1961)
// correction of the Theis solution, r/B > 0 Hantush's (1964) correction of the
// Hantush-Jacob solution.
//
// Where w is small the terms fade only after 20/w of them. The sum is then split
// at u_s = max(u, 4 (w/pi)^2): W(u, beta) = [W(u, beta) - W(u_s, beta)] + W(u_s, beta).
// The first part falls like exp(-beta_n^2/(4 u_s)) and takes a few eigenfunction
// terms; the second, summed with the fully penetrating term, is the field of the
// screen and its vertical images at no-flow top and bottom, whose kernel falls like
// erfc(sqrt(u_s) rho/(w/pi)) (rho the scaled distance) and takes a few images.

#include "solutions/partial_penetration_laplace.h"

namespace veld {

class CSolutionBase;

inline constexpr int kPartialPenetrationMaxTerms = 200;
// Terms stop once beta_n has passed this (W(u, 20) < 1e-8).
inline constexpr double kPartialPenetrationMaxBeta = 20.0;

// The term at the solution's current geometry (m_dDistance, m_ratios, the two wells'
// penetration codes); 0 unless partial penetration is on and both codes are non-zero.
// nTerms counts the eigenfunction terms summed; bConverged is false where the series
// reached kPartialPenetrationMaxTerms with screens the images cannot take (reaching
// past the aquifer), and dValue is then no value of the model.
PartialPenetrationSum PartialPenetrationSeries(const CSolutionBase& sol, double u, double dLeakage,
                                               double dTolerance);

// A solution that adds the series to its well function: the series' value, where it does not
// converge no value (and why, told the user), and the terms it summed the last time.
template <class Base>
class CWithPartialPenetrationSeries : public Base {
public:
  // Number of terms the last series summed.
  int GetPPTermCount() const { return m_nPPTerms; }

protected:
  double PartialPenetrationValue(double u, double dLeakage, double dTolerance) {
    const PartialPenetrationSum sum = PartialPenetrationSeries(*this, u, dLeakage, dTolerance);
    m_nPPTerms = sum.nTerms;
    if (!sum.bConverged) return this->NoValue(PartialPenetrationNotConverged(kPartialPenetrationMaxTerms));
    return sum.dValue;
  }

private:
  int m_nPPTerms = 0;
};

}  // namespace veld
