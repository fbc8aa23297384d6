// Radial Laplace base with partial penetration and observation-well storage.

#include "solutions/sol_radial_laplace_pp_base.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "numerics/special_functions.h"
#include "platform/math_constants.h"
#include "platform/numeric_guards.h"

namespace veld {

namespace {

constexpr int kMinTermsCap = 640;
constexpr int kTestSpan = 5;  // the five-term test compares with the sums five terms ago

// K0(q x) / K1(q) from the scaled functions, x >= 1.
double K0OverK1(double q, double x) {
  const double r = BesselK0(q * x, kBesselScaled) / BesselK1(q, kBesselScaled);
  // At the test well's own radius the scalings cancel; the series asks that once a term.
  return x == 1.0 ? r : r * std::exp(-std::min(q * (x - 1.0), kMaxExpArg));
}

}  // namespace

CSolRadialLaplacePPBase::CSolRadialLaplacePPBase() {
  m_bPartialPenetrationDefault = true;
  m_bLineSource = false;
  m_bWellboreStorage = true;
  m_bSkin = true;
  m_bVariableRate = true;
  m_bUnderdamped = false;
  m_nSelectedOption = 1;
  m_optionNames = {"0 (default)", "1", "2", "3 (high)"};
}

double CSolRadialLaplacePPBase::DimensionlessDrawdown(double t) {
  if (!PrepareRadialGeometry(t)) return 0.0;
  m_bPenetration = m_bPartialPenetrationOn && m_bPartialPenetration && m_bPartialPenetrationDefault &&
                   m_src.nPenetration != 0 && m_obs.nPenetration != 0;
  const PenetrationRatios& q = m_ratios;
  m_dScreenFraction = m_bPenetration ? std::max(q.dSrcBottom - q.dSrcTop, kTiny) : 1.0;
  m_dStorageD /= m_dScreenFraction;
  m_dObsStorageD = ObservationWellStorage(m_dRadiusPrime, m_dRadiusD);
  const double c = m_dRadiusPrime / m_dThickness;
  m_dVerticalD = m_dAnisotropy * c * c;
  const int nOption = m_nSelectedOption;
  m_dSeriesTolerance = nOption == 2 || nOption == 4 ? 1e-10 : 1e-8;
  m_bFiveTermTest = nOption >= 3;
  if (InConstantHeadRecovery(t)) return ConstantHeadRecovery();
  // A stop taken sample by sample ends the series at a different term for each p, and the
  // inversion's alternating weights turn those steps into noise. The whole inversion sums
  // the terms its largest p needs: there the terms fall off slowest against their sum.
  m_nInversionTerms = 0;
  if (m_bPenetration && m_dTimeD > 0.0) {
    // This layer's series alone: a family's own transform around it may cost far more.
    // The screen factors do not change with p, so this pass keeps them for the samples.
    // Where the well's storage damps the series' error (below), the smallest p may need
    // more terms than the largest, so both ends are asked.
    CSolRadialLaplacePPBase::LaplaceSolution(GetStehfestN() * std::numbers::ln2 / m_dTimeD, 0);
    m_nFloorTerms = m_nTerms;
    m_terms.clear();
    m_bKeepTerms = true;
    CSolRadialLaplacePPBase::LaplaceSolution(std::numbers::ln2 / m_dTimeD, 0);
    m_bKeepTerms = false;
    m_nFloorTerms = 0;
    m_nInversionTerms = m_nTerms;
  }
  const double v = Inverse();
  m_nInversionTerms = 0;
  return v;
}

double CSolRadialLaplacePPBase::LaplaceSolution(double p, int i) {
  const double e = m_dScreenFraction;
  const double f = p + LeakageFunction(p);
  const double q0 = std::sqrt(f);
  const bool bAway = m_dRadiusD > 1.0;
  const double T0 = e / q0 * K0OverK1(q0, 1.0);
  const double R0 = bAway ? e / q0 * K0OverK1(q0, m_dRadiusD) : 0.0;
  const double dSkin = SkinInTransform();
  // At the test well the transform returned is v / (1 + p C_D v) times factors free of v,
  // so a relative error in v reaches it divided by 1 + p C_D v, which a slug test's large
  // C_D makes large. v is taken from the partial sums: they only grow (S_n >= 0), so the
  // test stays on the safe side.
  const bool bStorageDamps = !bAway && (!m_bConstantHead || m_bRecoveryMode || m_bAgarwalMode);
  const double dDamp = bStorageDamps ? p * std::max(m_dStorageD, 0.0) : 0.0;
  double dSum = 0.0, dTot = 0.0;
  m_nTerms = 0;
  if (m_bPenetration) {
    const PenetrationRatios& r = m_ratios;
    const bool bPiezometer = m_obs.nPenetration == 2;
    const int nMin = std::min(16 * static_cast<int>(2.0 / e), kMinTermsCap);
    const int nFixed = i > 0 ? m_nInversionTerms : 0;
    const double dObsSpan = std::max(r.dObsBottom - r.dObsTop, kTiny);
    double dSumBack = 0.0, dTotBack = 0.0;
    if (nFixed > 0) {
      // Every sample of the inversion: the factors the first pass kept, only q_n is new.
      for (int n = 1; n <= nFixed; ++n) {
        const SeriesTerm& a = m_terms[static_cast<std::size_t>(n - 1)];
        const double qn = std::min(std::sqrt(f + a.dVertical), kMaxExpArg);
        dSum += a.dS * K0OverK1(qn, 1.0) / qn;
        if (bAway) dTot += a.dT * K0OverK1(qn, m_dRadiusD) / qn;
      }
      m_nTerms = nFixed;
    } else {
      for (int n = 1; n <= m_nMaxSeriesTerms; ++n) {
        m_nTerms = n;
        const double eps = n * kPi;
        const double dVertical = eps * eps * m_dVerticalD;
        const double qn = std::min(std::sqrt(f + dVertical), kMaxExpArg);
        const double Dn = std::sin(eps * r.dSrcTopC) - std::sin(eps * r.dSrcBottomC);
        // S_n = D_n^2 K0(q_n) / (eps e W_n), W_n = eps q_n K1(q_n) / 2.
        const double dS = 2.0 * Dn * Dn / (eps * eps * e);
        const double KS = K0OverK1(qn, 1.0);
        dSum += dS * KS / qn;
        double dT = 0.0, KT = 0.0;
        if (bAway) {
          const double cn =
              bPiezometer ? std::cos(eps * r.dObsDepthC)
                          : (std::sin(eps * r.dObsTopC) - std::sin(eps * r.dObsBottomC)) / (eps * dObsSpan);
          dT = 2.0 * cn * Dn / eps;
          KT = K0OverK1(qn, m_dRadiusD);
          dTot += dT * KT / qn;
        }
        if (m_bKeepTerms) m_terms.push_back({dS, dT, dVertical});
        if ((m_src.nPenetration == 1 && n < nMin) || n < m_nFloorTerms) continue;
        const double tol = m_dSeriesTolerance * (1.0 + dDamp * std::max(dSum + T0 + dSkin, 0.0));
        if (!m_bFiveTermTest) {
          // The screen factors vanish at some n (every fifth for a screen over 2/5 of the
          // aquifer), and such a term would pass for the rest of the series: the test takes
          // the terms with their factors at the largest they reach, |D_n| <= 2 and |c_n| <= 1.
          const double Sbound = 8.0 * KS / (eps * eps * e * qn);
          const double Tbound = bAway ? 4.0 * KT / (eps * qn) : 0.0;
          if (Sbound <= tol * std::abs(dSum) && (!bAway || Tbound <= tol * std::abs(dTot))) break;
        } else if (n % kTestSpan == 0) {
          if (std::abs(dSum - dSumBack) <= tol * std::abs(dSum) &&
              (!bAway || std::abs(dTot - dTotBack) <= tol * std::abs(dTot)))
            break;
          dSumBack = dSum;
          dTotBack = dTot;
        }
      }
    }
  }
  const double v = dSum + T0 + dSkin;
  m_dAuxResult = e / (p * v);
  if (!m_bConstantHead || m_bRecoveryMode || m_bAgarwalMode) {
    const double X = bAway ? dTot + R0 : v;
    double F = 2.0 * X / (p * (p * v * m_dStorageD + 1.0) * e);
    if (bAway && m_obs.nPenetration != 2) F /= p * m_dObsStorageD + 1.0;
    return F;
  }
  return bAway ? (dTot + R0) / (p * v * e) : 1.0 / p;
}

}  // namespace veld
