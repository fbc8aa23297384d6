#include "solutions/sol_butler_zhan2004.h"

#include <algorithm>
#include <cmath>
#include <iterator>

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

// Option (1-based): the inversion and the tolerance it is held to behind the front (on it
// 1e-4 serves every option, see Invert). The list offers the adaptive scheme at 1e-4 and at
// 1e-6, the default: against mpmath over whole curves (tests/solutions/
// sol_butler_zhan2004_test.cpp) 4e-7 and 1e-7 of the value, where a tighter tolerance
// only magnifies the samples' rounding on the deeper shift it asks for (1e-8 ends 4e-7
// off, 1e-10 2e-5) and de Hoog's fixed 35 terms are 3e-4 off: the list offers nothing
// above the default. A stored 5 selects the Fourier series; any other value the default.
using Scheme = CSolButlerZhan2004::Scheme;
using OptionSetting = CSolButlerZhan2004::OptionSetting;
constexpr OptionSetting kFaster = {Scheme::Adaptive, 1e-4};
constexpr OptionSetting kDefault = {Scheme::Adaptive, 1e-6};
constexpr OptionSetting kFourier = {Scheme::Fourier, 1e-5};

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
  m_optionNames = {"0 (faster)", "1 (default)"};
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

int CSolButlerZhan2004::ReportDerivedParameters(SolutionHost& host) {
  ParamRecord& rec = host.Params();
  const int i = rec.m_nParamCount;
  const double L =
      ColumnEffectiveLength(m_dStaticColumn, m_src.dScreenLength, TestWellCasingRadius(), m_src.dWellRadius);
  ReportLength(rec, i + 1, kLengthName, L);
  if (m_nParamCount < 5) return 1;  // no Le(o), no L(o)
  const double rco =
      EffectiveCasingRadius(m_obs.dCasingRadius, m_obs.dWellRadius, m_obs.dEquipmentRadius, m_dSlugWorking);
  ReportLength(rec, i + 2, kObsLengthName,
               ColumnEffectiveLength(m_dObsStaticColumn, m_obs.dScreenLength, rco, m_obs.dWellRadius));
  return 2;
}

double CSolButlerZhan2004::DimensionlessDrawdown(double t) {
  return Evaluate(t, Response::Value);
}

double CSolButlerZhan2004::Evaluate(double t, Response nResponse) {
  const double rw = m_src.dWellRadius;
  m_dRD = std::max(WellDistance(), rw) / rw;
  m_bTransducer = m_dTransducerDepth >= m_src.dScreenTop;
  if (t <= 0.0) return m_dRD > 1.0 || m_bTransducer || nResponse == Response::Integral ? 0.0 : 1.0;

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
        16.0 * K * Ls * m_dViscosity * ColumnEffectiveLength(m_dStaticColumn, Ls, rc, rw) / (g * rc4);
    const double fo =
        16.0 * K * M * m_dViscosity * ColumnEffectiveLength(m_dObsStaticColumn, M, rco, rwo) / (g * rco4);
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
  const auto transform = [this, nResponse](Complex p) { return ResponseTransform(p, nResponse); };
  const ComplexTransformRef F(transform);
  if (m_dRD > 1.0) {
    // Ahead of the front the value is far below what an inversion resolves: it returns
    // noise of either sign there (1e-6 of the curve, or a few per cent where the whole
    // swept range lies ahead of the front), and spends hundreds of transforms on it.
    const double dBound = FrontBound(tD, F);
    const double dLargest = LargestValueFloor(nResponse, F);
    if (dBound <= kNegligibleShare * dLargest) return 0.0;
    if (dBound <= kBelowFitShare * dLargest)
      return std::clamp(ZeroBeforeArrival(Invert(tD, Region::BelowFit, F), tD, F), 0.0, dBound);
    if (dBound <= kFrontShare * dLargest) return ZeroBeforeArrival(Invert(tD, Region::Front, F), tD, F);
  } else if (BeforeArrival(tD, F)) {
    return 0.0;
  }
  return ZeroBeforeArrival(InvertBehind(tD, nResponse, F), tD, F);
}

double CSolButlerZhan2004::InvertBehind(double tD, Response nResponse, ComplexTransformRef F) {
  // Two parts of the transform are inverted in closed form, so that the inversion sees
  // only what is left of them:
  //  - the pumping form's line source, CD (Ls/b) K0(rD sqrt p) / p, whose inverse is
  //    CD (Ls/b) E1(rD^2 / (4 t_D)) / 2: it is the whole late drawdown, and the remainder
  //    only the storage and inertia of the columns, which fade. The inversion's relative
  //    error then falls on that remainder, and a recovery (the difference of two
  //    drawdowns at t and t - t_stop, inverted apart) no longer differences its noise;
  //  - the ringing column's pole pair (see ColumnPolePair), r / (p - p0) and its
  //    conjugate, whose inverse is 2 Re(r e^(p0 t_D)): after some ten periods the
  //    inversion lost the oscillation.
  const double dLine = m_dCD * m_dLsB, rD = m_dRD;
  const auto line = [&](Complex p) { return dLine * ComplexBesselK0(rD * std::sqrt(p), kBesselPlain) / p; };
  // Before the columns' storage is spent (at the pumping well, or over a column far
  // larger than the aquifer takes in) the line source exceeds the drawdown by far, and
  // the two would cancel: it is taken out only where it is at most kLineSourceReach
  // times F (at p = 1 / t_D).
  // F and the line source at p = 1 / t_D, where the sizes below are taken.
  const Complex pSize = 1.0 / tD, FSize = F(pSize);
  const Complex lineSize = nResponse == Response::Integral ? line(pSize) : Complex(0.0);
  const double dF = std::abs(FSize);
  const bool bLineSource = nResponse == Response::Integral && std::abs(lineSize) <= kLineSourceReach * dF;
  Complex p0, r0;
  bool bPole = ColumnPolePair(tD, F, p0, r0);
  if (!bLineSource && !bPole) return Invert(tD, Region::Behind, F);
  // What is left of F's value Fp at p.
  const auto restOf = [&](Complex p, Complex Fp, Complex linep) {
    if (bLineSource) Fp -= linep;
    if (bPole) Fp -= r0 / (p - p0) + std::conj(r0) / (p - std::conj(p0));
    return Fp;
  };
  const auto rest = [&](Complex p) { return restOf(p, F(p), bLineSource ? line(p) : Complex(0.0)); };
  // What is left can be a small share of F, down to F's rounding where the line source is
  // all of a late drawdown, or a small share of a ringing that the pair carries: held to
  // its own size the inversion ran to its evaluation limit on noise. Its least tolerance
  // makes its error at most F's rounding (times kRestRounding / eps), and at most the
  // option's tolerance of the pair's swing at t_D (sizes of transforms as at p = 1 / t_D).
  const auto invertRest = [&](int nEvaluations) {
    const double dRest = std::abs(restOf(pSize, FSize, lineSize));
    double dFloor = kRestRounding * dF;
    if (bPole) {
      const double dSwing = 2.0 * std::abs(r0) * std::exp(p0.real() * tD) * tD;
      dFloor = std::max(dFloor, SelectedSetting().dTolerance * dSwing);
    }
    dFloor = dRest > 0.0 ? std::min(dFloor / dRest, kRestToleranceCap) : kRestToleranceCap;
    return Invert(tD, Region::Behind, ComplexTransformRef(rest), dFloor, nEvaluations);
  };
  double v = invertRest(bPole ? kPoleRouteEvaluations : 0);
  if (bPole && !Adaptive().Converged() && m_nSelectedOption != 5) {
    // A pair that rings for 10^4 radians and more with barely any damping leaves a rest
    // the scheme does not settle on: the pair stays in the inversion.
    bPole = false;
    v = invertRest(0);
  }
  if (bLineSource) v += 0.5 * dLine * UpperIncompleteGamma(0.0, rD * rD / (4.0 * tD));
  if (bPole) v += 2.0 * (r0 * std::exp(p0 * tD)).real();
  return v;
}

bool CSolButlerZhan2004::ColumnPolePair(double tD, ComplexTransformRef F, Complex& p0, Complex& r0) {
  // The test well's column balance D(p) = 1 + p (FD + Lambda p + CD Omega(p)) has, when the
  // column rings, a pair of zeros near +-i / sqrt(Lambda): the undamped frequency bounds
  // the ringing's, so a column that cannot turn kRingingRadians by t_D is left to the
  // inversion. Newton's steps (the derivative by a difference) from i / sqrt(Lambda).
  if (!(m_dLambda > 0.0)) return false;
  const double w0 = 1.0 / std::sqrt(m_dLambda);
  if (!(w0 * tD >= kRingingRadians) || !std::isfinite(w0)) return false;
  // At i w0 the balance is 2 i zeta of an oscillator of damping ratio zeta: a column damped
  // beyond the critical does not ring.
  Complex p(0.0, w0);
  if (!(std::abs(ColumnBalance(p)) < 2.0)) return false;
  bool bConverged = false;
  for (int k = 0; k < kPoleSteps && !bConverged; ++k) {
    const Complex D = ColumnBalance(p);
    const Complex h = 1e-7 * std::abs(p);
    const Complex dp = D * h / (ColumnBalance(p + h) - D);
    if (!std::isfinite(dp.real()) || !std::isfinite(dp.imag())) return false;
    p -= dp;
    bConverged = std::abs(dp) <= 1e-14 * std::abs(p);
  }
  // A pair that rings: in the left half-plane, turning more than a radian an e-fold, and
  // far enough along by t_D.
  if (!bConverged || !(p.real() < 0.0) || !(p.imag() > -p.real()) || !(p.imag() * tD >= kRingingRadians))
    return false;
  p0 = p;
  // The residue of F at p0 by the trapezoidal rule on a small circle about it: the mean of
  // (p - p0) F(p) over four points leaves the regular part's terms of order 4 and up.
  const double rho = 1e-3 * std::abs(p.imag());
  Complex sum = 0.0;
  for (const Complex u : {Complex(1.0, 0.0), Complex(0.0, 1.0), Complex(-1.0, 0.0), Complex(0.0, -1.0)})
    sum += rho * u * F(p0 + rho * u);
  r0 = 0.25 * sum;
  return std::isfinite(r0.real()) && std::isfinite(r0.imag());
}

double CSolButlerZhan2004::FrontBound(double tD, ComplexTransformRef F) {
  // A response that rises from 0 (f >= 0, rising over [tD, 2 tD]) has, for p tD >= 1,
  //   F(p) >= f(tD) integral from tD to 2 tD of e^(-p t) dt = f(tD) e^(-p tD) (1 - e^(-p tD)) / p,
  // so f(tD) <= p e^(p tD) F(p) / (1 - e^(-p tD)): at distance R ahead of the front
  // the least of these falls like exp(-R^2 / (4 tD)), at p about (R / 2 tD)^2.
  double dLeast = INFINITY;
  for (int k = 0; k <= kFrontBoundSteps; ++k) {
    const double x = std::ldexp(1.0, k);  // p tD
    const double dF = std::abs(F(x / tD));
    if (k == 0 && !(dF / tD >= kNegligibleResponse)) return 0.0;  // no response yet
    const double dLog = std::log(x / tD) + x + std::log(dF) - std::log1p(-std::exp(-x));
    if (!(dLog < dLeast)) break;  // past the least (or the transform underflows)
    dLeast = dLog;
  }
  return std::exp(dLeast);
}

double CSolButlerZhan2004::LargestValueFloor(Response nResponse, ComplexTransformRef F) {
  // |F(p)| <= max |f| / p: the largest p |F(p)| over a grid of p from 1e-16 to 1e6, one
  // a decade, is below the curve's largest value, within a small factor where the
  // curve's rise and fall take a decade or more of time.
  const double dObsInertia = m_bObsInertia ? 1.0 : 0.0;
  const double dIntegrated = nResponse == Response::Integral ? 1.0 : 0.0;
  const double key[] = {m_dRD, m_dRho, m_dCD,  m_dCDo, m_dLambda, m_dLambdaO, m_dFD,       m_dFDo,     m_dLsB,
                        m_dMB, m_dDB,  m_dZ1B, m_dZ2B, m_dC,      m_dCo,      dObsInertia, dIntegrated};
  static_assert(std::size(key) == std::size(decltype(m_largestKey){}));
  if (std::equal(std::begin(key), std::end(key), std::begin(m_largestKey))) return m_dLargestFloor;
  std::copy(std::begin(key), std::end(key), std::begin(m_largestKey));
  m_dLargestFloor = 0.0;
  for (int k = -16; k <= 6; ++k) {
    const double p = std::pow(10.0, k);
    const double v = p * std::abs(F(p));
    if (std::isfinite(v)) m_dLargestFloor = std::max(m_dLargestFloor, v);
  }
  return m_dLargestFloor;
}

const CSolButlerZhan2004::OptionSetting& CSolButlerZhan2004::SelectedSetting() const {
  return m_nSelectedOption == 1 ? kFaster : m_nSelectedOption == 5 ? kFourier : kDefault;
}

double CSolButlerZhan2004::Invert(double tD, Region nRegion, ComplexTransformRef F, double dLeastTolerance,
                                  int nEvaluations) {
  const OptionSetting& o = SelectedSetting();
  const double dTolerance = std::max(o.dTolerance, dLeastTolerance);
  if (nRegion == Region::BelowFit) {
    // Below the range a user fits a value needs a few digits only; ahead of a front the
    // schemes would spend hundreds of transforms on a value a million times below the
    // transforms' size. One de Hoog pass of fixed order.
    m_belowFit.SetParameters(kBelowFitOrder, 0.0, 1e-4);
    const CDeHoogInversion::Contour c = m_belowFit.FixedContour(tD);
    Complex samples[2 * kBelowFitOrder + 1];
    for (int k = 0; k <= 2 * kBelowFitOrder; ++k) samples[k] = F(c.Node(k));
    return m_belowFit.InvertSamples(samples, kBelowFitOrder, tD);
  }
  if (o.nScheme == Scheme::Fourier) {
    SetInversionParameters(10, 0.0, dTolerance);
    return InvertDeHoog2(tD, F);
  }
  // On a front the transforms that the contour's deeper shift for 1e-6 weighs most
  // carry the rounding of the terms that cancel ahead of it: 1e-4 is more accurate there
  // (1e-6 ends 1.5e-3 off a reference at 1.5e-3 of the curve's largest) and ten times
  // cheaper.
  SetAdaptiveParameters(0.0, nRegion == Region::Front ? 1e-4 : dTolerance,
                        nEvaluations > 0 ? nEvaluations : CAdaptiveDeHoogInversion::kDefaultEvaluations);
  return InvertLaplace3(tD, F);
}

double CSolButlerZhan2004::Displacement(double t) {
  // A slug test injects the volume pi rc^2 H0 at once, and a step of the rate to Q is a
  // run of such injections, Q dt each: the drawdown of pumping is Q / (pi rc^2) times the
  // slug's response integrated over time (the response alone falls after its peak and
  // gave drawdowns below 0 in recovery).
  const double dIntegral = Evaluate(t, Response::Integral);  // over t_D
  const double rc = TestWellCasingRadius(), rw = m_src.dWellRadius;
  return dIntegral * m_dRateStep * m_dSpecificStorage * rw * rw / (kPi * rc * rc * m_dConductivity);
}

double CSolButlerZhan2004::LaplaceSolution(double, int) {
  return 0.0;
}

namespace {

// A factor of the screen weights: the sine or the cosine of (h n) pi f.
struct TrigFactor {
  bool bSine;
  double h, f;
  double Angle(int n) const { return h * n * kPi * f; }
};

// The masses w_n / n^2, n = 1..kLastTerm, at masses[n - 1], of weights w_n that weight(v, j)
// makes of the factors' values v[i][j] at n = n0 + j. The factors come from their values at
// the first kTrigBlock n and at every kTrigBlock-th n by the addition theorems: a sine and
// a cosine from the library at every n were most of what the rules of new screens cost.
// Good to a few roundings of O(1) (the angle itself is rounded to eps n pi f), and the
// first block's values are the library's.
constexpr int kTrigBlock = 128;
template <size_t N, class Weight>
void FillMasses(const TrigFactor (&factors)[N], Weight weight, double* masses) {
  double first[N][2][kTrigBlock];  // sin and cos of the angles at n = 0..kTrigBlock - 1
  for (size_t i = 0; i < N; ++i)
    for (int j = 0; j < kTrigBlock; ++j) {
      first[i][0][j] = std::sin(factors[i].Angle(j));
      first[i][1][j] = std::cos(factors[i].Angle(j));
    }
  double v[N][kTrigBlock];
  for (int n0 = 0; n0 <= COctaveSeriesRule::kLastTerm; n0 += kTrigBlock) {
    for (size_t i = 0; i < N; ++i) {
      const double S = std::sin(factors[i].Angle(n0)), C = std::cos(factors[i].Angle(n0));
      const double *sj = first[i][0], *cj = first[i][1];
      if (factors[i].bSine)
        for (int j = 0; j < kTrigBlock; ++j) v[i][j] = S * cj[j] + C * sj[j];
      else
        for (int j = 0; j < kTrigBlock; ++j) v[i][j] = C * cj[j] - S * sj[j];
    }
    const int nEnd = std::min(kTrigBlock, COctaveSeriesRule::kLastTerm + 1 - n0);
    for (int j = n0 == 0 ? 1 : 0; j < nEnd; ++j) {
      const int n = n0 + j;
      masses[n - 1] = weight(v, j) / (double(n) * n);
    }
  }
}

using Rule = COctaveSeriesRule;
}  // namespace

template <class Fill>
void CSolButlerZhan2004::BuildRule(SeriesRule& rule, const double (&key)[4], bool bObservation, Fill fill) {
  std::copy(key, key + 4, rule.key);
  const Rule::Key shared = {double(bObservation ? Rule::kButlerZhanObservation : Rule::kButlerZhanWell),
                            key[0], key[1], key[2], key[3]};
  rule.sum.SetRule(Rule::SharedFromMasses(shared, fill, Rule::kMaxNodes));
}

Complex CSolButlerZhan2004::WellOmega(Complex s, double dLB, double dTopB, double c, SeriesRule& rule) const {
  const Complex omega = dLB * COctaveSeriesSum::Phi(s, 1.0);
  if (dLB >= 1.0) return omega;
  // lambda_n (1 + 2 d/L) / 2 = n pi (d + L/2) / b.
  const double dMid = dTopB + 0.5 * dLB;
  const double key[4] = {dLB, dMid, dLB, dMid};
  if (!std::equal(key, key + 4, rule.key))
    BuildRule(rule, key, false, [dLB, dMid](double* masses) {
      // w_n = sin^2(n pi L / 2b) cos^2(n pi mid / b).
      const TrigFactor factors[] = {{true, 0.5, dLB}, {false, 1.0, dMid}};
      FillMasses(
          factors,
          [](const auto& v, int j) {
            const double a = v[0][j], b = v[1][j];
            return a * a * b * b;
          },
          masses);
    });
  return omega + 8.0 / (kPi * kPi * dLB) * rule.sum.Sum(s, c, 1.0);
}

Complex CSolButlerZhan2004::ObservationResponse(Complex p) const {
  // Read at the test well's own screen (a transducer there) the series is the well's own.
  if (m_dRD <= 1.0 && m_dMB == m_dLsB && m_dZ1B == m_dDB) return WellOmega(p, m_dLsB, m_dDB, m_dC, m_rules[0]);
  const Complex sA = m_dLsB * COctaveSeriesSum::Phi(p, m_dRD);
  if (!m_bObsPartial) return sA;
  const double dLsB = m_dLsB, dMB = m_dMB, dMid = m_dDB + 0.5 * m_dLsB, dObsMid = 0.5 * (m_dZ1B + m_dZ2B);
  const double key[4] = {dLsB, dMid, dMB, dObsMid};
  SeriesRule& rule = m_rules[2];
  if (!std::equal(key, key + 4, rule.key))
    BuildRule(rule, key, true, [=](double* masses) {
      const TrigFactor factors[] = {
          {true, 0.5, dLsB}, {true, 0.5, dMB}, {false, 1.0, dMid}, {false, 1.0, dObsMid}};
      FillMasses(
          factors, [](const auto& v, int j) { return v[0][j] * v[1][j] * v[2][j] * v[3][j]; }, masses);
    });
  return sA + 8.0 / (kPi * kPi * m_dMB) * rule.sum.Sum(p, m_dC, m_dRD);
}

Complex CSolButlerZhan2004::ComplexLaplaceSolution(Complex p) {
  return SlugTransform(p);
}

Complex CSolButlerZhan2004::ColumnBalance(Complex p) {
  return ColumnBalance(p, WellOmega(p, m_dLsB, m_dDB, m_dC, m_rules[0]));
}

Complex CSolButlerZhan2004::SlugTransform(Complex p) {
  const Complex omega = WellOmega(p, m_dLsB, m_dDB, m_dC, m_rules[0]);
  const Complex D = ColumnBalance(p, omega);
  const bool bObs = m_dRD > 1.0;
  if (bObs && m_bObsInertia) {
    // The observation well's own column on the test well's time scale: its time
    // t_D / rho makes its transform variable rho p, so each of its terms (friction,
    // inertia, storage against the aquifer's Omega_o) carries one rho per power of p.
    const Complex Do = 1.0 + p * (m_dFDo + m_dLambdaO * p +
                                  m_dRho * m_dCDo * WellOmega(m_dRho * p, m_dMB, m_dZ1B, m_dCo, m_rules[1]));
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
