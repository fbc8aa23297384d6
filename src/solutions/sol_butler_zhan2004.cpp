#include "solutions/sol_butler_zhan2004.h"

#include <algorithm>
#include <cmath>

#include "numerics/complex_bessel.h"
#include "numerics/special_functions.h"
#include "platform/math_constants.h"
#include "solutions/sol_slug_bases.h"
#include "solutions/solution_params.h"

namespace veld {

namespace {

constexpr int kShortName = 178;  // "Butler-Zhan"
constexpr const char* kCitation = "Butler and Zhan (2004)";

constexpr ParamRow kRows[] = {
    {kSlotTransmissivity, 57, kKindConductivity, 1e-20, 1e10, &CSolutionBase::m_dConductivity},  // Kr
    {kSlotStorativity, 58, kKindPerLength, 1e-20, 1.0,
     ParamMember(&CSolButlerZhan2004::m_dSpecificStorage)},                                     // Ss
    {kSlotKzKr, 51, kKindDimensionless, 1e-20, 1e10, &CSolutionBase::m_dAnisotropy},            // Kz/Kr
    {kSlotEffectiveLength, 186, kKindLength, 1e-20, 1e20, &CSolutionBase::m_dEffectiveLength},  // Le
    {kSlotObsEffectiveLength, 187, kKindLength, 1e-20, 1e20,
     ParamMember(&CSolButlerZhan2004::m_dObsEffectiveLength)},  // Le(o)
};

// Option (1-based): inversion and the consecutive converged series terms. The
// list offers the first four; a stored 5 selects the Fourier series.
enum class Scheme { Adaptive, DeHoog, Fourier };
struct OptionSetting {
  Scheme nScheme;
  int nConverged;
};
constexpr OptionSetting kOptions[] = {
    {Scheme::Adaptive, 1}, {Scheme::Adaptive, 2}, {Scheme::DeHoog, 1},
    {Scheme::DeHoog, 2},   {Scheme::Fourier, 2},
};

// K0(rD q) / (q K1(q)) from exponentially scaled functions: the common exp(-q)
// cancels, the numerator keeps exp(-(rD - 1) q).
Complex BesselRatio(Complex q, double rD) {
  const Complex k1 = q * ComplexBesselK1(q, kBesselScaled);
  if (rD <= 1.0) return ComplexBesselK0(q, kBesselScaled) / k1;
  return ComplexBesselK0(rD * q, kBesselScaled) * std::exp(-(rD - 1.0) * q) / k1;
}

constexpr const char* kLengthName = "L";
constexpr const char* kObsLengthName = "L(o)";

void ReportLength(ParamRecord& rec, int i, const char* pName, double dValue) {
  rec.m_paramNames[i] = std::string(pName);
  rec.m_paramKinds[i] = kKindLength;
  rec.m_paramValues[i] = dValue;
}

}  // namespace

// ---- Model ----------------------------------------------------------------------------------------

CSolButlerZhan2004::CSolButlerZhan2004() {
  SetIdentity({kGroupConfined, 26, kShortName, "Butler-Zhan (2004)",
               "Type curve solution for pumping/recovery test in a confined aquifer with variable rate.",
               kCitation, "Butler-Zhan"});
  m_nParamCount = 5;
  m_paramRows = kRows;
  m_nInitialGuessKind = kGuessSlugStraightLine;
  m_optionNames = {"0 (faster)", "1 (default)", "2", "3"};
  m_nSelectedOption = 2;
}

int CSolButlerZhan2004::InitParameters(SolutionHost& host) {
  InitParameterRecord(host, m_nInitialGuessKind, m_paramRows, m_nParamCount);
  ConductivityFromTransmissivity(host, 1);
  ConductivityFromTransmissivity(host, 2);  // Ss = S / b likewise
  SetFamilySelection(host, 2, {2, 3}, {3, 3});
  return m_nParamCount;
}

void CSolButlerZhan2004::StoreParameters(SolutionHost& host) {
  StoreParameterRecord(host, m_paramRows);
  TransmissivityFromConductivity(host, 1);
  TransmissivityFromConductivity(host, 2, kSlotStorativity);
}

double CSolButlerZhan2004::TheoreticalLength(double H, double L, double rc, double rw) {
  const double q = rc / rw;
  return (H - L) + 0.5 * L * q * q * q * q;
}

int CSolButlerZhan2004::ReportDerivedParameters(SolutionHost& host) {
  ParamRecord& rec = host.Params();
  const int i = rec.m_nParamCount;
  const double L =
      TheoreticalLength(m_dStaticColumn, m_src.dScreenLength, TestWellCasingRadius(), m_src.dWellRadius);
  ReportLength(rec, i + 1, kLengthName, L);
  if (m_nParamCount < 5) return 1;  // no Le(o), no L(o)
  const double rco =
      EffectiveCasingRadius(m_obs.dCasingRadius, m_obs.dWellRadius, m_obs.dEquipmentRadius, m_dSlugWorking);
  ReportLength(rec, i + 2, kObsLengthName,
               TheoreticalLength(m_dObsStaticColumn, m_obs.dScreenLength, rco, m_obs.dWellRadius));
  return 2;
}

double CSolButlerZhan2004::DimensionlessDrawdown(double t) {
  const double rw = m_src.dWellRadius;
  m_dRD = std::max(WellDistance(), rw) / rw;
  m_bTransducer = m_dTransducerDepth >= m_src.dScreenTop;
  if (t <= 0.0) return m_dRD > 1.0 || m_bTransducer ? 0.0 : 1.0;

  const double b = m_dThickness;
  const double K = m_dConductivity;
  const double Ss = m_dSpecificStorage;
  m_dTransmissivity = K * b;
  m_dStorativity = Ss * b;

  const double rc = TestWellCasingRadius();
  const double Ls = m_src.dScreenLength;
  const double rwo = m_obs.dWellRadius;
  const double rco = EffectiveCasingRadius(m_obs.dCasingRadius, rwo, m_obs.dEquipmentRadius, m_dSlugWorking);
  const double M = m_obs.dScreenLength;
  const double g = m_dGravity;
  const double rc4 = rc * rc * rc * rc;
  const double rco4 = rco * rco * rco * rco;

  m_dRho = rwo * rwo / (rw * rw);
  m_dCD = rc * rc / (2.0 * rw * rw * Ls * Ss);
  m_dCDo = rco * rco / (2.0 * rwo * rwo * M * Ss);
  m_dLambda = 4.0 * K * K * Ls * Ls * m_dEffectiveLength * m_dCD * m_dCD / (g * rc4);
  const double X = m_dRD > 1.0 ? m_dObsEffectiveLength : m_dEffectiveLength;
  m_dLambdaO = 4.0 * K * K * M * M * X * m_dRho * m_dRho * m_dCDo * m_dCDo / (g * rco4);
  m_dFD = 0.0;
  m_dFDo = 0.0;
  if (m_bFrictionLoss) {
    const double f =
        16.0 * K * Ls * m_dViscosity * TheoreticalLength(m_dStaticColumn, Ls, rc, rw) / (g * rc4);
    const double fo =
        16.0 * K * M * m_dViscosity * TheoreticalLength(m_dObsStaticColumn, M, rco, rwo) / (g * rco4);
    m_dFD = f * m_dCD;
    // rho CDo puts the observation column's friction on the time scale of t_D, as
    // CD does for the test well; it is fo CD when both wells are alike.
    m_dFDo = fo * m_dRho * m_dCDo;
  }

  m_bPartial = Ls < b;
  m_bObsPartial = M < b;
  m_dLsB = Ls / b;
  m_dMB = M / b;
  m_dDB = m_src.dScreenTop / b;
  m_dZ1B = m_obs.dScreenTop / b;
  m_dZ2B = m_obs.dScreenBottom / b;
  const double dRootKzKr = std::sqrt(m_dAnisotropy);
  m_dC = kPi * rw * dRootKzKr / b;
  m_dCo = kPi * rwo * dRootKzKr / b;

  const double tD = K * ElapsedTime(t) / (Ss * rw * rw);
  return ZeroBeforeArrival(Invert(tD), tD);
}

double CSolButlerZhan2004::Invert(double tD) {
  const int nOption = m_nSelectedOption >= 1 && m_nSelectedOption <= 5 ? m_nSelectedOption : 1;
  const OptionSetting& o = kOptions[nOption - 1];
  m_nConvergedTerms = o.nConverged;
  switch (o.nScheme) {
    case Scheme::DeHoog:
      SetDeHoogParameters(35, 0.0, 1e-4);
      return InvertDeHoog(tD);
    case Scheme::Fourier:
      SetInversionParameters(10, 0.0, 1e-5);
      return InvertDeHoog2(tD);
    case Scheme::Adaptive:
      break;
  }
  SetAdaptiveParameters(0.0, 1e-6, Adaptive().GetEvaluationLimit());
  return InvertLaplace3(tD);
}

double CSolButlerZhan2004::Displacement(double t) {
  return DimensionlessDrawdown(t) * m_dRateStep / (4.0 * kPi * m_dTransmissivity);
}

double CSolButlerZhan2004::LaplaceSolution(double, int) {
  return 0.0;
}

template <class Weight>
Complex CSolButlerZhan2004::Series(Complex s, double c, double rD, int nConverged, Weight w) {
  Complex sum = 0.0;
  int nCount = 0;
  for (int n = 1; n <= kMaxTerms; ++n) {
    const double dWeight = w(n);
    if (std::fabs(dWeight) < 1e-13) continue;
    const double nc = n * c;
    const Complex envelope = BesselRatio(std::sqrt(s + nc * nc), rD) / (double(n) * n);
    sum += dWeight * envelope;
    nCount = std::abs(envelope) < kSeriesTolerance * std::abs(sum) ? nCount + 1 : 0;
    if (nCount >= nConverged) break;
  }
  return sum;
}

namespace {

// w_n of a well's own screen: sin^2(n pi L / 2b) cos^2(n pi mid / b).
double ScreenWeight(int n, double dLB, double dMidB) {
  const double a = std::sin(0.5 * n * kPi * dLB), b = std::cos(n * kPi * dMidB);
  return a * a * b * b;
}

// G(q) = K0(q) / (q K1(q)) and its first two derivatives with respect to q^2 at real
// q > 0, from r = K0/K1: dG/dq^2 = (r^2 - 1) / (2 q^2), and with dr/dq = r^2 + r/q - 1,
// d2G/d(q^2)^2 = r (r^2 + r/q - 1) / (2 q^3) - (r^2 - 1) / (2 q^4).
void RatioAndDerivatives(double q, double& g0, double& g1, double& g2) {
  const double r = BesselK0(q, kBesselScaled) / BesselK1(q, kBesselScaled);
  const double q2 = q * q;
  g0 = r / q;
  g1 = (r * r - 1.0) / (2.0 * q2);
  g2 = r * (r * r + r / q - 1.0) / (2.0 * q2 * q) - (r * r - 1.0) / (2.0 * q2 * q2);
}

// 16-point Gauss-Legendre nodes and weights on (0, 1).
constexpr double kGaussX[8] = {0.0950125098376374, 0.2816035507792589, 0.4580167776572274,
                               0.6178762444026438, 0.7554044083550030, 0.8656312023878318,
                               0.9445750230732326, 0.9894009349916499};
constexpr double kGaussW[8] = {0.1894506104550685, 0.1826034150449236, 0.1691565193950025,
                               0.1495959888165767, 0.1246289712555339, 0.0951585116824928,
                               0.0622535239386479, 0.0271524594117541};

void BuildTail(CSolButlerZhan2004::WellSeriesTail& tail, double c, double dLB, double dMidB) {
  constexpr int N = CSolButlerZhan2004::kTailTerms;
  tail.c = c;
  tail.dLB = dLB;
  tail.dMidB = dMidB;
  tail.sum0.assign(N + 1, 0.0);
  tail.sum1.assign(N + 1, 0.0);
  tail.sum2.assign(N + 1, 0.0);
  double dWeights = 0.0;
  for (int n = 1; n <= N; ++n) dWeights += ScreenWeight(n, dLB, dMidB);
  // Beyond N the weights' mean times the integral of G(c x)/x^2 from N + 1/2 on (the
  // midpoint rule; the weights' swing about their mean averages out against a G that
  // has fallen to 1/N^2 of its start). With x = X/v the integral is (1/X) times that of
  // G(c X / v) over v in (0, 1), smooth down to v = 0 where G(c X / v) falls like v.
  const double X = N + 0.5;
  double dIntegral = 0.0;
  for (int i = 0; i < 8; ++i)
    for (double v : {0.5 * (1.0 - kGaussX[i]), 0.5 * (1.0 + kGaussX[i])}) {
      double g0, g1, g2;
      RatioAndDerivatives(c * X / v, g0, g1, g2);
      dIntegral += 0.5 * kGaussW[i] * g0;
    }
  // The derivatives' ends fall like 1/n^4 and faster and are left out.
  double s0 = dWeights / N * dIntegral / X, s1 = 0.0, s2 = 0.0;
  for (int n = N; n >= 1; --n) {
    const double w = ScreenWeight(n, dLB, dMidB);
    if (w != 0.0) {
      double g0, g1, g2;
      RatioAndDerivatives(n * c, g0, g1, g2);
      const double n2 = double(n) * n;
      s0 += w * g0 / n2;
      s1 += w * g1 / n2;
      s2 += 0.5 * w * g2 / n2;
    }
    tail.sum0[n - 1] = s0;
    tail.sum1[n - 1] = s1;
    tail.sum2[n - 1] = s2;
  }
}

}  // namespace

Complex CSolButlerZhan2004::WellSeries(Complex s, double c, double dLB, double dMidB, int nConverged,
                                        WellSeriesTail& tail) {
  // The first n with (n c)^2 >= kTaylorRatio |s|: from there on a term's Taylor
  // polynomial of degree 2 in s is good to about kTaylorRatio^-3 of the term.
  const double dStart = std::ceil(std::sqrt(kTaylorRatio * std::abs(s)) / c);
  const auto weight = [dLB, dMidB](int n) { return ScreenWeight(n, dLB, dMidB); };
  if (!(dStart <= kMaxTerms)) {
    // Too few terms for the expansion: the terms as they come. Where they stop at
    // kMaxTerms without having converged (a small c: terms falling only like n^-2),
    // the rest is the weights' mean times the integral of G over x > kMaxTerms + 1/2,
    // as in BuildTail but at s.
    int nLast = 0;
    const Complex sum = Series(s, c, 1.0, nConverged, [&](int n) {
      nLast = n;
      return weight(n);
    });
    if (nLast < kMaxTerms) return sum;
    double dWeights = 0.0;
    for (int n = 1; n <= kMaxTerms; ++n) dWeights += weight(n);
    const double X = kMaxTerms + 0.5;
    Complex integral = 0.0;
    for (int i = 0; i < 8; ++i)
      for (double v : {0.5 * (1.0 - kGaussX[i]), 0.5 * (1.0 + kGaussX[i])}) {
        const double x = X / v;
        integral += 0.5 * kGaussW[i] * BesselRatio(std::sqrt(s + (c * x) * (c * x)), 1.0);
      }
    return sum + dWeights / kMaxTerms * integral / X;
  }
  if (tail.c != c || tail.dLB != dLB || tail.dMidB != dMidB) BuildTail(tail, c, dLB, dMidB);
  const int nStart = std::max(1, static_cast<int>(dStart));
  Complex sum = 0.0;
  for (int n = 1; n < nStart; ++n) {
    const double w = weight(n);
    if (w == 0.0) continue;
    const double nc = n * c;
    sum += w * BesselRatio(std::sqrt(s + nc * nc), 1.0) / (double(n) * n);
  }
  const size_t i = static_cast<size_t>(nStart - 1);
  return sum + tail.sum0[i] + s * (tail.sum1[i] + s * tail.sum2[i]);
}

Complex CSolButlerZhan2004::WellOmega(Complex s, double dLB, double dTopB, double c,
                                      WellSeriesTail& tail) const {
  const Complex omega = dLB * BesselRatio(std::sqrt(s), 1.0);
  if (dLB >= 1.0) return omega;
  // lambda_n (1 + 2 d/L) / 2 = n pi (d + L/2) / b.
  const double dMid = dTopB + 0.5 * dLB;
  const Complex sum = WellSeries(s, c, dLB, dMid, m_nConvergedTerms, tail);
  return omega + 8.0 / (kPi * kPi * dLB) * sum;
}

Complex CSolButlerZhan2004::ObservationResponse(Complex p) const {
  const Complex sp = std::sqrt(p);
  const Complex sA = m_dLsB * BesselRatio(sp, m_dRD);
  if (!m_bObsPartial) return sA;
  const double dLsB = m_dLsB, dMB = m_dMB, dMid = m_dDB + 0.5 * m_dLsB, dObsMid = 0.5 * (m_dZ1B + m_dZ2B);
  const Complex sum = Series(p, m_dC, m_dRD, m_nConvergedTerms, [=](int n) {
    const double x = n * kPi;
    return std::sin(0.5 * x * dLsB) * std::sin(0.5 * x * dMB) * std::cos(x * dMid) * std::cos(x * dObsMid);
  });
  return sA + 8.0 / (kPi * kPi * m_dMB) * sum;
}

Complex CSolButlerZhan2004::ComplexLaplaceSolution(Complex p) {
  const Complex omega = WellOmega(p, m_dLsB, m_dDB, m_dC, m_tails[0]);
  const Complex D = 1.0 + p * (m_dFD + m_dLambda * p + m_dCD * omega);
  const bool bObs = m_dRD > 1.0;
  if (bObs && m_bObsInertia) {
    const Complex Do =
        1.0 + p * (m_dFDo + m_dLambdaO * p + m_dCDo * WellOmega(m_dRho * p, m_dMB, m_dZ1B, m_dCo, m_tails[1]));
    return m_dCD * ObservationResponse(p) / (D * Do);
  }
  if (bObs || m_bTransducer) return m_dCD * ObservationResponse(p) / D;
  return (m_dLambda * p + m_dFD + m_dCD * omega) / D;
}

// ---- Slug classes -----------------------------------------------------------------------------------

CSolButlerZhan2004Slug::CSolButlerZhan2004Slug() {
  SetIdentity({kGroupConfined, 0x1000, kShortName, "Butler-Zhan (2004) inertial (all wells)",
               "Type curve solution for a single- or multi-well slug test in a confined aquifer with partial "
               "penetration and inertial effect.",
               kCitation, "Butler-Zhan Slug"});
  m_bListed = true;
  m_bPartialPenetration = true;
  m_bUnderdamped = true;
  m_nFamilyKind = 7;
  m_nDefaultFamilyParam = 2;
  m_nFamilyOption = 0;
  m_nDefaultTransform = kTransformNone;
  m_bObsInertia = true;
}

double CSolButlerZhan2004Slug::Displacement(double t) {
  return DimensionlessDrawdown(t) * m_dH0;
}

int CSolButlerZhan2004Slug::MatchFromPoints(double* pParams, double x1, double y1, double x2, double y2) {
  const double K = pParams[1];
  const double Ss = pParams[2];
  const double Le = pParams[4];
  const double rc = TestWellCasingRadius();
  const double Ls = m_src.dScreenLength;
  const double rw = m_src.dWellRadius;
  const double CD = rc * rc / (2.0 * rw * rw * Ls * Ss);
  const double C = std::sqrt(Le) * CD;
  // C scaled by the horizontal drag.
  const double k = C / (rc * rc / (4.0 * Ls * K)) * x1 / x2;
  double z = C;
  const double dRead = DampingFromDrag(*this, C, y2 - y1);
  if (dRead > 0.0) {
    z = dRead;
    // Le follows the new damping; Ss is a family parameter chosen on the plot.
    m_dEffectiveLength = (z / CD) * (z / CD);
    pParams[4] = m_dEffectiveLength;
  }
  if (z > 0.0) {
    m_dConductivity = k * (rc * rc / Ls) / (4.0 * z);
    pParams[1] = m_dConductivity;
  }
  return 1;
}

CSolButlerZhan2004SlugTestWell::CSolButlerZhan2004SlugTestWell() {
  SetIdentity({kGroupConfined, 0x1100, kShortName, "Butler-Zhan (2004) inertial (test well)",
               "Type curve solution for a single- or multi-well slug test in a confined aquifer with partial "
               "penetration and inertial effect in test well only.",
               kCitation, "Butler-Zhan Slug"});
  m_bObsInertia = false;
  // Without inertia of its own the observation well needs no Le(o).
  m_nParamCount = 4;
  m_paramRows = std::span(kRows).first(4);
}

}  // namespace veld
