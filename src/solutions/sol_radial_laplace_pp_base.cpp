// Radial Laplace base with partial penetration and observation-well storage.

#include "solutions/sol_radial_laplace_pp_base.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "numerics/complex_arithmetic.h"
#include "numerics/complex_bessel.h"
#include "numerics/laplace_inversion.h"
#include "numerics/special_functions.h"
#include "platform/math_constants.h"
#include "platform/numeric_guards.h"

namespace veld {

namespace {

// exp(-40): an octave of an observation series this far down its decay is below rounding.
constexpr double kNegligibleDecay = 40.0;

// K0(q x) / K1(q) from the scaled functions, x >= 1.
double K0OverK1(double q, double x) {
  // At the test well's own radius the quotient alone, which the series asks for once a term.
  if (x == 1.0) return BesselK0OverK1(q);
  const double r = BesselK0(q * x, kBesselScaled) / BesselK1(q, kBesselScaled);
  return r * std::exp(-std::min(q * (x - 1.0), kMaxExpArg));
}

Complex K0OverK1(Complex q, double x) {
  return ComplexK0xOverK1(q, x);
}

// Phi(q^2, x) of the series at real p (COctaveSeriesSum has it at complex p).
double Phi(double q, double x) {
  return K0OverK1(q, x) / q;
}

}  // namespace

double CSolRadialLaplacePPBase::RuleSum(const COctaveSeriesRule& rule, double f, double c, double x) {
  const double c2 = c * c;
  const bool bAway = x > 1.0;
  const double q0 = Root(f);
  const auto q = [&](double n) { return Root(f + c2 * n * n); };
  const auto negligible = [&](double n, double, double) {
    return bAway && (x - 1.0) * std::real(q(n) - q0) > kNegligibleDecay;
  };
  const auto term = [&](double n) { return Phi(q(n), x); };
  const auto nodes = [](const COctaveSeriesRule::Octave&, const COctaveSeriesRule::Part& part, double) {
    return std::min(kNodes, part.nMaxNodes);
  };
  const COctaveSeriesRule::Partial<double> sum =
      rule.SumOctaves<double>(COctaveSeriesRule::kOctaves, term, nodes, negligible);
  if (!sum.bComplete || negligible(COctaveSeriesRule::kTailStart, 0.0, 0.0)) return sum.sum;
  return sum.sum + rule.Tail<double>(term);
}

CSolRadialLaplacePPBase::CSolRadialLaplacePPBase() {
  m_bPartialPenetrationDefault = true;
  m_bLineSource = false;
  m_bWellboreStorage = true;
  m_bSkin = true;
  m_bVariableRate = true;
  m_bUnderdamped = false;
  m_nSelectedOption = 1;
  m_optionNames = AccuracyOptionNames();
  // Tiny c (slow vertical flow) is where the series cost most of a value.
  m_wellSeries.SetSmallCRoutes(true);
  m_obsSeries.SetSmallCRoutes(true);
}

const std::vector<std::string>& CSolRadialLaplacePPBase::AccuracyOptionNames() {
  static const std::vector<std::string> kNames = {"0 (default)", "1", "2", "3 (high)"};
  return kNames;
}

int CSolRadialLaplacePPBase::ContourSamples() const {
  // Against mpmath from the arrival front to the tail (tests/solutions/
  // pumping_front_accuracy_test.cpp): Stehfest's route 8e-6 to 3e-4 of the drawdown,
  // Talbot's 12, 16 and 24 samples 8e-9, 1e-11 and 7e-13.
  constexpr int kSamples[] = {0, 12, 16, 24};
  if (m_optionNames.empty() || m_nSelectedOption < 1 || m_nSelectedOption > 4) return 0;
  return kSamples[m_nSelectedOption - 1];
}

double CSolRadialLaplacePPBase::DimensionlessDrawdown(double t) {
  if (!PreparePenetration(t)) return 0.0;
  if (InConstantHeadRecovery(t)) return ConstantHeadRecovery();
  const int nSamples = ContourSamples();
  if (nSamples == 0 || !(m_dTimeD > kContourMinTime)) return Inverse();
  static const std::array<TalbotRule, 4> kRules = {TalbotRule{}, ComputeTalbotRule(12), ComputeTalbotRule(16),
                                                   ComputeTalbotRule(24)};
  const TalbotRule& rule = kRules[static_cast<size_t>(m_nSelectedOption - 1)];
  const auto both = TalbotSums<2>(rule, m_dTimeD, [this](Complex p) { return Transforms(p, p + ContourLeakage(p)); });
  m_dAuxResult = both[1];
  return std::max(both[0], kTiny);
}

bool CSolRadialLaplacePPBase::PreparePenetration(double t) {
  if (!PrepareRadialGeometry(t)) return false;
  m_bPenetration = m_bPartialPenetrationOn && m_bPartialPenetration && m_bPartialPenetrationDefault &&
                   m_src.nPenetration != 0 && m_obs.nPenetration != 0;
  const PenetrationRatios& q = m_ratios;
  m_dScreenFraction = m_bPenetration ? std::max(q.dSrcBottom - q.dSrcTop, kTiny) : 1.0;
  m_dStorageD /= m_dScreenFraction;
  m_dObsStorageD = ObservationWellStorage(m_dRadiusPrime, m_dRadiusD);
  const double c = m_dRadiusPrime / m_dThickness;
  m_dVerticalD = m_dAnisotropy * c * c;
  if (m_bPenetration) {
    // Flow to a screen part of the way down reaches a point by the vertical too: across the
    // whole thickness at the latest, (b / r_w')^2 Kr / Kz, or never without vertical flow.
    m_dFrontTime = m_dVerticalD > 0.0 ? std::max(m_dFrontTime, 0.25 / m_dVerticalD) : 0.0;
    const PenetrationRatios& r = m_ratios;
    const double e = m_dScreenFraction;
    const auto D = [&r](double eps) { return std::sin(eps * r.dSrcTopC) - std::sin(eps * r.dSrcBottomC); };
    const COctaveSeriesRule::Key wellKey = {COctaveSeriesRule::kRadialWell, r.dSrcTopC, r.dSrcBottomC, e};
    if (!m_wellSeries.HasRule() || wellKey != m_wellKey) {
      m_wellKey = wellKey;
      // S_n = D_n^2 K0(q_n) / (eps e W_n), W_n = eps q_n K1(q_n) / 2, eps = n pi.
      const auto mass = [&](int n) {
        const double eps = n * kPi, Dn = D(eps);
        return 2.0 * Dn * Dn / (eps * eps * e);
      };
      m_wellSeries.SetRule(COctaveSeriesRule::Shared(wellKey, mass, kNodes));
    }
    if (m_dRadiusD > 1.0) {
      const bool bPiezometer = m_obs.nPenetration == 2;
      const COctaveSeriesRule::Key key = {COctaveSeriesRule::kRadialObservation,
                                          r.dSrcTopC,
                                          r.dSrcBottomC,
                                          bPiezometer ? 1.0 : 0.0,
                                          r.dObsDepthC,
                                          r.dObsTopC,
                                          r.dObsBottomC,
                                          r.dObsBottom - r.dObsTop};
      if (!m_obsSeries.HasRule() || key != m_obsKey) {
        m_obsKey = key;
        const double dObsSpan = std::max(r.dObsBottom - r.dObsTop, kTiny);
        // T_n = 2 c_n D_n K0(q_n r_D) / (eps q_n K1(q_n)), c_n the observation's factor.
        const auto mass = [&](int n) {
          const double eps = n * kPi;
          const double cn =
              bPiezometer ? std::cos(eps * r.dObsDepthC)
                          : (std::sin(eps * r.dObsTopC) - std::sin(eps * r.dObsBottomC)) / (eps * dObsSpan);
          return 2.0 * cn * D(eps) / eps;
        };
        m_obsSeries.SetRule(COctaveSeriesRule::Shared(key, mass, kNodes));
      }
    }
  }
  return true;
}

template <class T>
CSolRadialLaplacePPBase::FaceAndPoint<T> CSolRadialLaplacePPBase::Sums(T f, double dFaceShare) {
  const double e = m_dScreenFraction;
  const T q0 = std::sqrt(f);
  const bool bAway = m_dRadiusD > 1.0;
  FaceAndPoint<T> r;
  r.v = e / q0 * K0OverK1(q0, 1.0) + SkinInTransform();
  if (bAway) r.X = e / q0 * K0OverK1(q0, m_dRadiusD);
  m_nTerms = 0;
  if (m_bPenetration) {
    const double c = kPi * std::sqrt(m_dVerticalD);
    if constexpr (std::is_same_v<T, double>) {
      r.v += RuleSum(m_wellSeries.Rule(), f, c, 1.0);
      if (bAway) r.X += RuleSum(m_obsSeries.Rule(), f, c, m_dRadiusD);
    } else {
      r.v += m_wellSeries.Sum(f, c, 1.0, dFaceShare > 0.0 ? dFaceShare * std::abs(r.v) : 0.0);
      if (bAway) r.X += m_obsSeries.Sum(f, c, m_dRadiusD, std::abs(r.X));
    }
    m_nTerms = COctaveSeriesRule::kLastTerm;
  }
  if (!bAway) r.X = r.v;
  return r;
}

template <class T>
T CSolRadialLaplacePPBase::StorageFactor(T p, const FaceAndPoint<T>& s) const {
  T F = 1.0 / (p * s.v * m_dStorageD + 1.0);
  if (m_dRadiusD > 1.0 && m_obs.nPenetration != 2) F /= p * m_dObsStorageD + 1.0;
  return F;
}

template <class T>
std::array<T, 2> CSolRadialLaplacePPBase::Transforms(T p, T f) {
  const double e = m_dScreenFraction;
  const FaceAndPoint<T> s = Sums(f);
  const T Q = e / (p * s.v);
  if (!m_bConstantHead || m_bRecoveryMode || m_bAgarwalMode) return {2.0 * s.X / (p * e) * StorageFactor(p, s), Q};
  return {m_dRadiusD > 1.0 ? s.X / (p * s.v * e) : T(1.0) / p, Q};
}

double CSolRadialLaplacePPBase::LaplaceSolution(double p, int /*i*/) {
  const std::array<double, 2> both = Transforms(p, p + LeakageFunction(p));
  m_dAuxResult = both[1];
  return both[0];
}

std::array<Complex, 2> CSolRadialLaplacePPBase::ContourKinds(Complex p) {
  const double e = m_dScreenFraction;
  // Both kinds are v's quotients, so the face's series errs by a share of v that counts: a
  // large skin (or first term) lets the series stop sooner. Where the series and the rest
  // cancel, v >= |rest| - |series|, and the error stays within three times the series' own
  // goal of v; a window's far samples take their slack on top.
  const FaceAndPoint<Complex> s = Sums(p + ContourLeakage(p), m_dSampleSlack);
  return {e / (p * s.v), s.X / e * StorageFactor(p, s)};
}

Complex CSolRadialLaplacePPBase::SlugTransform(Complex p) {
  const FaceAndPoint<Complex> s = Sums(p);
  return m_dStorageD * s.X * StorageFactor(p, s);
}

}  // namespace veld
