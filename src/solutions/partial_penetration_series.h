#pragma once
// Hantush's series for partially penetrating source and observation wells in a
// confined or leaky aquifer without aquitard storage:
//   2 / (pi (l - d)/b) sum_n W(u, beta_n) E_n D_n,  beta_n = sqrt((n w)^2 + (r/B)^2),
// w = sqrt(Kz/Kr) r pi / b, E_n and D_n the screen factors of source and
// observation well (a piezometer: the cosine at its depth), further divided by
// pi (l' - d')/b for a screened observation well. r/B = 0 is Hantush's (1961)
// correction of the Theis solution, r/B > 0 Hantush's (1964) correction of the
// Hantush-Jacob solution.

namespace veld {

class CSolutionBase;

inline constexpr int kPartialPenetrationMaxTerms = 200;
// Terms stop once beta_n has passed this (W(u, 20) < 1e-8).
inline constexpr double kPartialPenetrationMaxBeta = 20.0;

// The term at the solution's current geometry (m_dDistance, m_ratios, the two wells'
// penetration codes); 0 unless partial penetration is on and both codes are non-zero.
// nTerms receives the number of terms summed.
double PartialPenetrationSeries(const CSolutionBase& sol, double u, double dLeakage, double dTolerance,
                                int& nTerms);

}  // namespace veld
