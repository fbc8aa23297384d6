// The engine on the NIST StRD nonlinear regression problems (tests/data/nist), each
// from both certified starting points, scored by significant digits of agreement
// with the certified parameters (at least 4) and residual sum of squares (at least 6).
//
// The derivatives are finite differences with a relative step of 1% (forward) or
// 0.5% (central). Forward differences leave a bias of the order of the step in the
// gradient, which moves the point where the iteration stops: they reach 4 digits
// only on the easy problems, so the others are fitted with central differences.
// Where even that cannot reach the certified minimum the row says what is reached
// and why; those rows are known limits of the method, not tolerances to loosen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "estimation/levenberg_marquardt.h"
#include "nist_problems.h"

namespace veld::test {
namespace {

constexpr double kParamDigits = 4.0;
constexpr double kRssDigits = 6.0;

struct NistCase {
  const char* pName;
  int nStart;                    // 1 or 2
  int nDerivative;               // 0 forward, 1 central
  double dParamDigits;           // least agreement required of every parameter
  double dRssDigits;             // of the residual sum of squares
  const char* pLimit;            // why the certified values are out of reach; null when they are not
  bool bZeroTolerances = false;  // all four tolerances 0: run until no step improves
};

constexpr const char* kBoxBodStart =
    "from (1, 1) the run reaches b2 = 33, where exp(-b2 x) vanishes at every x: the model is the constant "
    "b1, "
    "b2 has no say and the parameter changes fall below ETOL";
constexpr const char* kMgh09Start =
    "from (25, 39, 41.5, 39) b2, b3 and b4 grow without bound towards the ratio's asymptote (1e6..1e7 after "
    "1000 iterations)";
constexpr const char* kMgh10Start =
    "from (2, 4e5, 2.5e4) the run drifts to b2, b3 near 5e9 where b2 / (x + b3) is nearly constant: a "
    "plateau on "
    "which the relative RSS reduction falls below RTOL";
constexpr const char* kPeakStep =
    "b3 (peak position near 451.5) is stepped by 0.5% = 2.3 for its derivative, half the peak width b2 = "
    "4.1; the "
    "biased gradient vanishes 0.008 from the certified b3, which costs the RSS its fourth digit";
constexpr const char* kRoundingRss =
    "certified RSS 1.4e-25 lies at the rounding level of double arithmetic (residuals of 8e-14 on values "
    "near "
    "2.5): the run ends on RSS 1.428e-25, below the certified 1.431e-25, with the parameters to 10 digits";

const NistCase kCases[] = {
    {"Misra1a", 1, 0, kParamDigits, kRssDigits, nullptr},
    {"Misra1a", 2, 0, kParamDigits, kRssDigits, nullptr},
    {"Misra1c", 1, 0, kParamDigits, kRssDigits, nullptr},
    {"Misra1c", 2, 0, kParamDigits, kRssDigits, nullptr},
    {"Chwirut2", 1, 1, kParamDigits, kRssDigits, nullptr},
    {"Chwirut2", 2, 1, kParamDigits, kRssDigits, nullptr},
    {"DanWood", 1, 1, kParamDigits, kRssDigits, nullptr},
    {"DanWood", 2, 1, kParamDigits, kRssDigits, nullptr},
    {"Gauss1", 1, 1, kParamDigits, kRssDigits, nullptr},
    {"Gauss1", 2, 1, kParamDigits, kRssDigits, nullptr},
    {"Gauss3", 1, 1, kParamDigits, kRssDigits, nullptr},
    {"Gauss3", 2, 1, kParamDigits, kRssDigits, nullptr},
    {"Hahn1", 1, 1, kParamDigits, kRssDigits, nullptr},
    {"Hahn1", 2, 1, kParamDigits, kRssDigits, nullptr},
    {"Kirby2", 1, 1, kParamDigits, kRssDigits, nullptr},
    {"Kirby2", 2, 1, kParamDigits, kRssDigits, nullptr},
    {"Lanczos3", 1, 1, kParamDigits, kRssDigits, nullptr},
    {"Lanczos3", 2, 1, kParamDigits, kRssDigits, nullptr},
    {"Nelson", 1, 1, kParamDigits, kRssDigits, nullptr},
    {"Nelson", 2, 1, kParamDigits, kRssDigits, nullptr},
    {"Roszman1", 1, 1, kParamDigits, kRssDigits, nullptr},
    {"Roszman1", 2, 1, kParamDigits, kRssDigits, nullptr},
    {"Rat42", 1, 1, kParamDigits, kRssDigits, nullptr},
    {"Rat42", 2, 1, kParamDigits, kRssDigits, nullptr},
    {"Thurber", 1, 1, kParamDigits, kRssDigits, nullptr},
    {"Thurber", 2, 1, kParamDigits, kRssDigits, nullptr},
    {"BoxBOD", 2, 1, kParamDigits, kRssDigits, nullptr},
    {"MGH09", 2, 1, kParamDigits, kRssDigits, nullptr},
    {"MGH10", 2, 1, kParamDigits, kRssDigits, nullptr},
    // Known limits: what the method does reach.
    // ETOL stops these at 8 agreeing digits in the parameters, long before the RSS
    // settles at its tiny value; without tolerances it settles as far as rounding allows.
    {"Lanczos1", 1, 1, kParamDigits, 2.0, kRoundingRss, true},
    {"Lanczos1", 2, 1, kParamDigits, 2.0, kRoundingRss, true},
    {"Eckerle4", 1, 1, 3.0, 2.0, kPeakStep},
    {"Eckerle4", 2, 1, 3.0, 2.0, kPeakStep},
    {"BoxBOD", 1, 1, -99.0, -99.0, kBoxBodStart},
    {"MGH09", 1, 1, -99.0, -99.0, kMgh09Start},
    {"MGH10", 1, 1, -99.0, -99.0, kMgh10Start},
};

// Roszman1.dat gives b1 as "1.20196866396E-0", which contradicts its own certified
// RSS (CertifiedValuesReproduceTheCertifiedRss); NIST's certified b1 is 2.0196866396E-01.
constexpr double kRoszman1B1 = 2.0196866396E-01;

NistProblem Load(const char* pName) {
  NistProblem p = LoadNistProblem(pName);
  if (p.strName == "Roszman1") p.certified[1] = kRoszman1B1;
  return p;
}

double Rss(const NistProblem& p, const std::vector<double>& b) {
  long double r = 0.0L;
  for (size_t i = 0; i < p.y.size(); ++i) {
    const long double d = p.y[i] - p.model(b, p.x[i]);
    r += d * d;
  }
  return static_cast<double>(r);
}

struct FitResult {
  std::vector<double> b;
  EstimationOutcome outcome;
};

FitResult Fit(const NistProblem& p, const std::vector<double>& start, int nDerivative, bool bZeroTolerances) {
  const int n = static_cast<int>(p.certified.size()) - 1;
  const auto sz = static_cast<size_t>(n) + 1;
  std::vector<double> factors(sz, 1.0), lower(sz, -1e300), upper(sz, 1e300);
  std::vector<int> active(sz, 1), kinds(sz, 0);
  std::vector<std::string> names(static_cast<size_t>(n));
  CLevenbergMarquardt engine;
  engine.SetParameterArrays(start, factors, lower, upper, active, kinds, names, n);
  EstimationSettings settings;
  settings.m_nMaxIterations = 1000;
  if (bZeroTolerances) settings.m_dRTOL = settings.m_dBTOL = settings.m_dGTOL = settings.m_dETOL = 0.0;
  settings.m_nSensitivityMethod = nDerivative;
  engine.SetEstimationSettings(settings);
  CCurveProblem problem(p.model, p.x, p.y);
  CSilentProgress progress;
  FitResult r;
  r.outcome = engine.Estimate(problem, progress);
  r.b.assign(sz, 0.0);
  engine.GetParameterValues(r.b);
  return r;
}

TEST(NistProblems, CertifiedValuesReproduceTheCertifiedRss) {
  // Guards the models and the reading of the files: at the certified values each
  // model gives the certified RSS (Lanczos1's RSS lies below what 11-digit values resolve).
  for (const char* pName :
       {"BoxBOD", "Chwirut2", "DanWood", "Eckerle4", "Gauss1", "Gauss3", "Hahn1", "Kirby2", "Lanczos3",
        "MGH09", "MGH10", "Misra1a", "Misra1c", "Nelson", "Rat42", "Roszman1", "Thurber"}) {
    const NistProblem p = Load(pName);
    ASSERT_FALSE(p.strName.empty()) << pName;
    EXPECT_GE(AgreeingDigits(Rss(p, p.certified), p.dCertifiedRss), 9.0) << pName;
  }
  NistProblem asFiled = LoadNistProblem("Roszman1");
  EXPECT_DOUBLE_EQ(asFiled.certified[1], 1.20196866396);
  EXPECT_LT(AgreeingDigits(Rss(asFiled, asFiled.certified), asFiled.dCertifiedRss), 0.0);
}

TEST(NistProblems, BothStartsReachTheCertifiedValues) {
  for (const NistCase& c : kCases) {
    const NistProblem p = Load(c.pName);
    ASSERT_FALSE(p.strName.empty()) << c.pName;
    SCOPED_TRACE(std::string(c.pName) + " start " + std::to_string(c.nStart) +
                 (c.nDerivative ? " central" : " forward") +
                 (c.pLimit ? std::string(" (limit: ") + c.pLimit + ")" : ""));
    const FitResult r = Fit(p, c.nStart == 1 ? p.start1 : p.start2, c.nDerivative, c.bZeroTolerances);
    double dWorst = 15.0;
    for (size_t i = 1; i < p.certified.size(); ++i)
      dWorst = std::min(dWorst, AgreeingDigits(r.b[i], p.certified[i]));
    const double dRssDigits = AgreeingDigits(r.outcome.dRss, p.dCertifiedRss);
    EXPECT_GE(dWorst, c.dParamDigits);
    EXPECT_GE(dRssDigits, c.dRssDigits);
    // The RSS the run reports is the RSS of the vector it ends on.
    EXPECT_NEAR(r.outcome.dRss, Rss(p, r.b), 1e-9 * r.outcome.dRss + 1e-300);
    if (c.pLimit && c.dParamDigits < 0.0) {
      // Out of reach: the run must not claim the certified minimum by accident.
      EXPECT_LT(std::min(dWorst, dRssDigits), kParamDigits);
    }
    EXPECT_TRUE(r.outcome.nEnd == EstimationEnd::Converged ||
                r.outcome.nEnd == EstimationEnd::IterationLimit);
  }
}

}  // namespace
}  // namespace veld::test
