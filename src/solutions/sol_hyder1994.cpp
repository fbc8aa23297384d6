#include "solutions/sol_hyder1994.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <type_traits>

#include "numerics/complex_arithmetic.h"
#include "numerics/complex_bessel.h"
#include "numerics/euler_transform.h"
#include "numerics/integrator.h"
#include "numerics/polynomial.h"
#include "numerics/quadrature_rules.h"
#include "numerics/special_functions.h"
#include "platform/numeric_guards.h"
#include "solutions/sol_slug_bases.h"
#include "solutions/solution_params.h"

namespace veld {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kLastTerm = 25000;
// The rounding of the head's scale H0 (the head is given as H/H0).
constexpr double kHeadRounding = std::numeric_limits<double>::epsilon();

constexpr ParamRow kRows[] = {
    {kSlotTransmissivity, 57, kKindConductivity, 1e-20, 1e20, ParamMember(&CSolHyder1994::m_dKr)},  // Kr
    {kSlotStorativity, 58, kKindPerLength, 1e-20, 1e20, ParamMember(&CSolHyder1994::m_dSs)},        // Ss
    {kSlotKzKr, 51, kKindDimensionless, 1e-10, 1.0, ParamMember(&CSolHyder1994::m_dKzKr)},          // Kz/Kr
    {kSlotSkinConductivity, 59, kKindConductivity, 1e-20, 1e20,
     ParamMember(&CSolHyder1994::m_dKrSkin)},                                                     // Kr'
    {kSlotSkinStorage, 60, kKindPerLength, 1e-20, 1e20, ParamMember(&CSolHyder1994::m_dSsSkin)},  // Ss'
    {kSlotSkinAnisotropy, 61, kKindDimensionless, 1e-20, 1.0,
     ParamMember(&CSolHyder1994::m_dKzKrSkin)},  // Kz/Kr'
};

// Scaled Bessel functions (K times e^z, I times e^-z): the exponentials they leave
// out are put back explicitly where two arguments differ. On the complex contour I
// comes from the Wronskian I0 K1 + I1 K0 = 1/z and the ratio I1/I0, both scaled alike.
double I0s(double x) {
  return BesselI0(x, kBesselScaled);
}
double I1s(double x) {
  return BesselI1(x, kBesselScaled);
}
// Both at once on the complex contour, where |arg z| <= pi/4: the power series up to
// |z| = 17 (it loses at most e^(|z| - Re z), two digits), beyond it Hankel's expansion,
// whose smallest term is then near e^(-2|z|) < 2e-15 and whose second exponential is
// below e^-24 of the first.
struct IPair {
  Complex I0, I1;
};
IPair ScaledI01(Complex z) {
  constexpr double kSeriesLimit = 17.0;
  // Moduli compared squared: the square roots of std::abs cost more than the sums.
  if (std::norm(z) < kSeriesLimit * kSeriesLimit) {
    const Complex q = z * z / 4.0;
    Complex t0(1.0), t1(1.0), s0(1.0), s1(1.0);
    for (int k = 1; k < 200; ++k) {
      t0 *= q / (static_cast<double>(k) * k);
      t1 *= q / (static_cast<double>(k) * (k + 1));
      s0 += t0;
      s1 += t1;
      if (std::norm(t0) <= 1e-34 * std::norm(s0) && std::norm(t1) <= 1e-34 * std::norm(s1)) break;
    }
    const Complex e = Exp(-z);
    return {s0 * e, z / 2.0 * s1 * e};
  }
  const Complex c = Inverse(Root(2.0 * kPi * z));
  const Complex u = 1.0 / (8.0 * z);
  auto hankel = [&](double mu) {
    Complex term(1.0), sum(1.0);
    for (int k = 1; k < 40; ++k) {
      const double odd = 2.0 * k - 1.0;
      const Complex next = -term * u * ((mu - odd * odd) / k);
      if (std::norm(next) >= std::norm(term)) break;
      term = next;
      sum += term;
      if (std::norm(term) <= 1e-34 * std::norm(sum)) break;
    }
    return c * sum;
  };
  return {hankel(0.0), hankel(4.0)};
}
struct RealIPair {
  double I0, I1;
};
RealIPair ScaledI01(double x) {
  return {I0s(x), I1s(x)};
}
struct RealKPair {
  double K0, K1;
};
RealKPair ScaledK01(double x) {
  return {ScaledK0(x), ScaledK1(x)};
}

}  // namespace

// The skin zone's functions of phi1 both radial pairs of a term use, computed once.
template <class V>
struct CSolHyder1994::SkinFunctions {
  decltype(ScaledI01(V())) ig{}, iw{};  // I0, I1 at phi1 gamma and at phi1
  decltype(ScaledK01(V())) kg{};        // K0, K1 at phi1 gamma
  bool bDone = false;
  void Compute(V phi1, double g) {
    if (bDone) return;
    ig = ScaledI01(phi1 * g);
    iw = ScaledI01(phi1);
    kg = ScaledK01(phi1 * g);
    bDone = true;
  }
};

namespace {

// K0(z) / K1(z): on the contour from the quotient alone, which costs a fraction of the pair.
double K0OverK1(double x) {
  const RealKPair k = ScaledK01(x);
  return k.K0 / k.K1;
}
Complex K0OverK1(Complex z) {
  if (z.real() > 0.0) return ComplexK0OverK1(z);
  const ComplexKPair k = veld::ScaledK01(z);
  return Divide(k.K0, k.K1);
}

// cos(pi m (j + 1/2) / (d + 1)) for the Chebyshev points of the first kind (m = 1, j = 0..d)
// and the coefficients of a series through them, for the degrees the terms use.
constexpr int kMaxChebyshevDegree = 14;
struct ChebyshevCosines {
  double c[kMaxChebyshevDegree + 1][kMaxChebyshevDegree + 1];  // [m][j]
};
const ChebyshevCosines& Cosines(int d) {
  static const auto tables = [] {
    std::vector<ChebyshevCosines> t(kMaxChebyshevDegree + 1);
    for (int n = 0; n <= kMaxChebyshevDegree; ++n)
      for (int m = 0; m <= n; ++m)
        for (int j = 0; j <= n; ++j) t[n].c[m][j] = std::cos(kPi * m * (j + 0.5) / (n + 1));
    return t;
  }();
  return tables[static_cast<size_t>(d)];
}

// The coefficients a[0..d] of the Chebyshev series through the values f at the points
// of Cosines(d).
template <class T>
void ChebyshevCoefficients(const T* f, int d, T* a) {
  const ChebyshevCosines& cos = Cosines(d);
  for (int m = 0; m <= d; ++m) {
    T sum(0.0);
    for (int j = 0; j <= d; ++j) sum += f[j] * cos.c[m][j];
    a[m] = (m == 0 ? 1.0 : 2.0) / (d + 1) * sum;
  }
}

double CapExp(double x) {
  return std::exp(std::min(x, kMaxExpArg));
}
// exp(-2 x) below the rounding of 1: beyond this many decay lengths a zone is opaque.
constexpr double kSkinOpaque = 20.0;
Complex CapExp(Complex z) {
  return Exp(Complex(std::min(z.real(), kMaxExpArg), z.imag()));
}

// Hankel's expansion of K_nu(z), Re z >= 0, cut after its first term leaves a relative
// remainder of at most (v/|z|) e^(v/|z|), v = |nu^2 - 1/4| (DLMF 10.40.10): its bound at |z| = x.
double HankelExcess(double v, double x) {
  return v / x * std::exp(v / x);
}

// sum over n >= 1 of cos(n th) / n^2: pi^2/6 - pi th/2 + th^2/4 for th in [0, 2 pi].
double CosineSquareSum(double th) {
  th = std::fmod(std::fabs(th), 2.0 * kPi);
  return kPi * kPi / 6.0 - kPi * th / 2.0 + th * th / 4.0;
}

// |1 - e^(i h th)|: how far a frequency th of the weights, at a step h in n, stands from
// resonance; Euler's transformation gains a factor of about h / (n |1 - z|) per difference.
double PhaseGap(double th, int h) {
  return 2.0 * std::fabs(std::sin(0.5 * h * th));
}

// Gauss-Laguerre rule of 16 nodes: integral over [0, inf) of e^-u f(u).
struct LaguerreRule {
  static constexpr int kNodes = 16;
  double x[kNodes], w[kNodes];
};
const LaguerreRule& Laguerre16() {
  static const LaguerreRule rule = [] {
    LaguerreRule r{};
    constexpr int n = LaguerreRule::kNodes;
    double z = 0.0;
    for (int i = 0; i < n; ++i) {
      // Starting guesses from the asymptotic spacing of the zeros, then Newton.
      if (i == 0) {
        z = 3.0 / (1.0 + 2.4 * n);
      } else if (i == 1) {
        z += 15.0 / (1.0 + 2.5 * n);
      } else {
        const double ai = i - 1;
        z += (1.0 + 2.55 * ai) / (1.9 * ai) * (z - r.x[i - 2]);
      }
      double p1 = 1.0, p2 = 0.0, pp = 1.0;
      for (int it = 0; it < 100; ++it) {
        p1 = 1.0;
        p2 = 0.0;
        for (int j = 0; j < n; ++j) {
          const double p3 = p2;
          p2 = p1;
          p1 = ((2.0 * j + 1.0 - z) * p2 - j * p3) / (j + 1.0);
        }
        pp = n * (p1 - p2) / z;
        const double z1 = z;
        z = z1 - p1 / pp;
        if (std::fabs(z - z1) <= 1e-15 * z) break;
      }
      r.x[i] = z;
      r.w[i] = -1.0 / (pp * n * p2);
    }
    return r;
  }();
  return rule;
}

}  // namespace

CSolHyder1994::CSolHyder1994(std::uint32_t nCode) {
  m_bListed = true;
  m_bPartialPenetration = true;
  m_nFamilyKind = 7;
  m_nDefaultFamilyParam = 2;
  m_nFamilyOption = 0;
  SetAxisPermissions(1, 1, 1, 0, 0);
  m_nDefaultTransform = kTransformNone;
  m_nInitialGuessKind = kGuessSlugStraightLine;
  m_nSelectedOption = 1;
  m_optionNames = {"0 (default)", "1", "2", "3 (research)"};
  SetSolutionId(nCode);
}

void CSolHyder1994::SetSolutionId(std::uint32_t nCode) {
  const int nGroup = static_cast<int>(nCode >> 16);
  const bool bSkin = (nCode & 0xFFFFu) == 0x500;
  const bool bConfined = nGroup == kGroupConfined;
  SetIdentity(
      {nGroup, static_cast<int>(nCode & 0xFFFFu), bSkin ? 701 : 700,
       bSkin ? "KGS Model (1994) w/skin" : "KGS Model (1994)",
       bConfined ? (bSkin ? "Type curve solution for a single- or multi-well slug test in a confined aquifer "
                            "with partial penetration and skin effect."
                          : "Type curve solution for a single- or multi-well slug test in a confined aquifer "
                            "with partial penetration.")
                 : (bSkin ? "Type curve solution for a single- or multi-well slug test in an unconfined "
                            "aquifer with partial penetration and skin effect."
                          : "Type curve solution for a single- or multi-well slug test in an unconfined "
                            "aquifer with partial penetration."),
       "Hyder et al. (1994)", "KGS Model"});
  m_bSkin = bSkin;
  m_nParamCount = bSkin ? 6 : 3;
  m_paramRows = std::span<const ParamRow>(kRows).first(static_cast<size_t>(m_nParamCount));
}

int CSolHyder1994::InitParameters(SolutionHost& host) {
  InitParameterRecord(host, m_nInitialGuessKind, m_paramRows, m_nParamCount);
  // The record shows conductivity and specific storage; the slots hold T and S.
  ConductivityFromTransmissivity(host, 1);
  ConductivityFromTransmissivity(host, 2);
  if (HasSkin())
    SetFamilySelection(host, 4, {2, 3, 5, 6}, {0, 10, 0, 10});
  else
    SetFamilySelection(host, 2, {2, 3}, {0, 10});
  return m_nParamCount;
}

void CSolHyder1994::StoreParameters(SolutionHost& host) {
  StoreParameterRecord(host, m_paramRows);
  TransmissivityFromConductivity(host, 1, kSlotTransmissivity);
  TransmissivityFromConductivity(host, 2, kSlotStorativity);
}

double CSolHyder1994::Displacement(double t) {
  return DimensionlessDrawdown(t) * m_dH0;
}

int CSolHyder1994::MatchFromPoints(double* pParams, double x1, double, double x2, double) {
  const double f = x1 / x2;
  m_dKr *= f;
  pParams[1] = m_dKr;
  if (HasSkin()) {
    m_dKrSkin *= f;
    pParams[4] = m_dKrSkin;
  }
  return 1;
}

double CSolHyder1994::DimensionlessDrawdown(double t) {
  const double r = WellDistance();
  m_bMultiWell = r > 0.0;
  if (t <= 0.0) return m_bMultiWell ? 0.0 : 1.0;

  const bool bSkin = HasSkin();
  const double KrSkin = bSkin ? m_dKrSkin : m_dKr;
  const double SsSkin = bSkin ? m_dSsSkin : m_dSs;
  const double KzKrSkin = bSkin ? m_dKzKrSkin : m_dKzKr;
  const double rw = m_src.dWellRadius;
  const double rsk = bSkin ? m_dSkinRadius : rw;

  const double L = m_src.dScreenLength;
  const double d = m_src.dScreenTop;
  const double rc = TestWellCasingRadius();
  const double b = m_dThickness;
  m_bUnconfinedGroup = GetGroup() == kGroupUnconfined;
  const double m = m_bUnconfinedGroup ? 2.0 * b : b;
  m_dM = m;
  m_dBOverL = b / L;
  const double alpha = 2.0 * rw * rw * m_dSs * L / (rc * rc);
  m_dGamma = rsk / rw;
  m_dQ1 = 0.5 * alpha * (m_dKr / KrSkin) * (SsSkin / m_dSs);
  m_dQ2 = 0.5 * alpha;
  m_dC1 = rw * rw * KzKrSkin * kPi * kPi / (m * m);
  m_dC2 = rw * rw * m_dKzKr * kPi * kPi / (m * m);
  m_dA = kPi * L / (2.0 * m);
  m_dC = kPi * (L + 2.0 * d) / (2.0 * m);
  m_bPiezometer = m_obs.nPenetration == 2;
  const bool bObsFull = m_obs.nPenetration == 0;
  const double z1 = bObsFull ? 0.0 : m_obs.dScreenTop;
  const double z2 = bObsFull ? b : m_obs.dScreenBottom;
  m_dAo = kPi * (z2 - z1) / (2.0 * m);
  m_dCo = kPi * (z1 + z2) / (2.0 * m);
  m_dEo = kPi * m_obs.dDepth / m;
  m_dScreenRatio = (z2 - z1) / L;
  m_dRho = r / rw;
  m_dKrSkin = KrSkin;
  m_dSsSkin = SsSkin;
  m_dKzKrSkin = KzKrSkin;

  const int nOption = m_nSelectedOption >= 1 && m_nSelectedOption <= 4 ? m_nSelectedOption : 1;
  const double tD = ElapsedTime(t) * m_dKr * L / (rc * rc);
  const Accuracy acc = AccuracyOf(nOption);
  m_nTermsTaken = 0;
  m_nObsNodesLeftOut = 0;
  m_nJudgedByShare = 0;
  if (acc.nContours == 1) return InvertSeries(tD, acc);
  // Contours for ever smaller shifts, each a tenth of the last: the shift's error falls with
  // it, and the samples' rounding, magnified by exp(gamma t), grows. Behind the front the
  // values settle as the shift falls; on the steep front they part again (at 2.5e-2 of
  // the largest value 6e-6, 5e-5 and 2e-4 off for 1e-6, 1e-7 and 1e-8). The deepest value
  // is taken where the values settle, the first where they part, by weights smooth in
  // both differences.
  Accuracy a = acc;
  double v[3] = {};
  for (int k = 0; k < 3; ++k) {
    v[k] = InvertSeries(tD, a);
    a.dContourTolerance *= 0.1;
  }
  const double dSettle = (v[0] - v[1]) * (v[0] - v[1]), dPart = (v[1] - v[2]) * (v[1] - v[2]);
  const double w = dSettle + dPart > 0.0 ? dSettle / (dSettle + dPart) : 1.0;
  return w * v[2] + (1.0 - w) * v[0];
}

CSolHyder1994::Accuracy CSolHyder1994::AccuracyOf(int nOption) {
  // Measured against Talbot inversions of the series at 30 digits over the whole curve,
  // from the first drop of the head down to H/H0 = 1e-3 (tests/solutions/
  // kgs_tail_test.cpp), and on piezometers' steep fronts: options 1 to 3 within 3e-3,
  // option 4 within 3e-4, each at least as accurate as the one below it. Each step up
  // takes two more contour samples and a tighter stop of the series (its change from one
  // block to the next; a slowly converging observation series kept 3e-5 of itself past a
  // stop at 1e-6, 4e-8 past one at 1e-9). A contour placed for a smaller shift magnifies
  // the samples' own error on a steep front (1e-8 left 2e-4 at 2.5e-2 of an unconfined
  // piezometer's largest value, 1e-9 1.6e-3): option 3 stays at 1e-7, and option 4 weighs
  // three contours (see DimensionlessDrawdown).
  constexpr Accuracy kAccuracy[] = {
      {6, 1e-6, 1e-3, 1}, {8, 1e-7, 1e-5, 1}, {10, 1e-7, 1e-7, 1}, {12, 1e-6, 1e-9, 3, true}};
  return kAccuracy[std::clamp(nOption, 1, 4) - 1];
}

double CSolHyder1994::InvertSeries(double tD, const Accuracy& acc) {
  m_deHoog.SetParameters(acc.nM, 0.0, acc.dContourTolerance);
  const CDeHoogInversion::Contour contour = m_deHoog.FixedContour(tD);
  const auto nNodes = static_cast<size_t>(2 * acc.nM + 1);
  m_testNodes.assign(nNodes, Complex(0.0));
  m_tailNodes.resize(nNodes);
  m_obsNodes.assign(nNodes, Complex(0.0));
  m_samples.resize(nNodes);
  m_nodes.resize(nNodes);
  for (size_t k = 0; k < nNodes; ++k) m_nodes[k] = contour.Node(static_cast<int>(k));
  m_dNodeRadius = std::abs(m_nodes.back());
  m_nodeZ.resize(nNodes);
  for (size_t k = 0; k < nNodes; ++k) m_nodeZ[k] = m_nodes[k] / m_dNodeRadius;
  const double q = 0.5 * m_dKr / m_dKrSkin;

  // A screen longer than twice the thickness would give a block of no terms.
  int nBlock = 8 * static_cast<int>(2.0 * m_dM * m_dBOverL / m_dThickness);
  if (nBlock > 48) nBlock = 50;
  nBlock = std::max(nBlock, 8);
  m_bSettled = false;
  m_stretches.assign(nNodes, SquareStretch{});
  m_obsDone.assign(nNodes, 0);
  m_nObsLeft = nNodes;
  m_nSinceObsCheck = 0;
  m_dSeriesTolerance = acc.dTolerance;
  m_dWeightSum = 0.0;
  m_dInverseSquares = 0.0;
  double dPrevious = 0.0, dValue = 0.0;
  // The inverse is e^(gamma t) h / pi times a sum over the samples: its rounding is at least
  // the double's epsilon times that factor and the samples' moduli.
  const double dSampleScale =
      std::numeric_limits<double>::epsilon() * std::exp(contour.dGamma * tD) * contour.dStep / kPi;
  for (int nFirst = 0; nFirst <= kLastTerm; nFirst += nBlock) {
    const int nLast = std::min(nFirst + nBlock - 1, kLastTerm);
    AddContourTerms(nFirst, nLast);
    // Once the terms no longer depend on p, the test-well series' remainder is one real
    // number for every node.
    // Before that, where the terms lie far enough from their singularities in p, the
    // remainder at each node comes from a polynomial in p.
    const double dTail = m_bSettled ? TestTail(nLast, 0.0) : 0.0;
    const bool bNodeTails = acc.bNodeTails && !m_bSettled && NodeTails(nLast);
    for (size_t k = 0; k < nNodes; ++k) {
      const Complex St = m_testNodes[k] + (bNodeTails ? m_tailNodes[k] : Complex(dTail));
      const Complex So = m_bMultiWell ? m_obsNodes[k] : St;
      m_samples[k] = q * So / (1.0 + q * m_nodes[k] * St);
    }
    dValue = m_deHoog.InvertSamples(m_samples.data(), acc.nM, tD);
    const double dChange = dValue != 0.0 ? std::fabs((dValue - dPrevious) / dValue) : 0.0;
    // A head that has all but vanished (some 1e-17 of the samples' scale) is the inversion's
    // rounding, which moves with every block: judged against itself its change never settled,
    // and the series ran on for thousands of terms (Kr moved by 1e-12 of itself took such a
    // value from 40 us to 2 ms). A change within that rounding is none.
    // Nor is a change within the rounding of H0 itself (the head is a fraction of it): where the
    // head has vanished against the samples' scale, its changes are those of the remainder's
    // own error, which the series does not outrun (an unconfined well at t = 1e-3 ran on to
    // 7,649 terms, 6.4 M instructions a value, its values moving about 0 by 1e-17, where Kr
    // moved by 1e-12 of itself ended at 99 terms).
    double dRounding = 0.0;
    for (size_t k = 0; k < nNodes; ++k) dRounding += (k == 0 ? 0.5 : 1.0) * Modulus(m_samples[k]);
    const bool bWithinRounding =
        nFirst > 0 && std::fabs(dValue - dPrevious) <= std::max(dSampleScale * dRounding, kHeadRounding);
    dPrevious = dValue;
    // The first block never ends the series (the change from nothing is 1).
    m_nTermsTaken = std::max(m_nTermsTaken, nLast);
    if (!(dChange > acc.dTolerance) || bWithinRounding) break;
  }
  m_nObsNodesLeftOut = std::max(m_nObsNodesLeftOut, static_cast<int>(nNodes - m_nObsLeft));
  // The head at the test well only falls from H0, and an observation point reads
  // between its start and H0: what the inversion leaves below 0 or above 1 is its error
  // about a vanishing value or about a head that has hardly moved (Kr near its limit).
  return std::clamp(dValue, 0.0, 1.0);
}

CSolHyder1994::TermWeights CSolHyder1994::Weights(int n) const {
  const bool bUnconfined = m_bUnconfinedGroup;
  if (n == 0) {
    const double w = bUnconfined ? 0.0 : 1.0 / m_dBOverL;
    return {w, w};
  }
  const double sa = std::sin(n * m_dA);
  const double scn = bUnconfined ? std::sin(n * m_dC) : std::cos(n * m_dC);
  const double dTest = (bUnconfined ? 32.0 : 8.0) * (sa * scn) * (sa * scn) * m_dBOverL / (kPi * kPi * n * n);
  if (!m_bMultiWell) return {dTest, dTest};
  double dObs = 0.0;
  if (m_bPiezometer) {
    dObs = bUnconfined ? 8.0 * std::sin(n * m_dEo) * sa * scn : 4.0 * std::cos(n * m_dEo) * sa * scn;
    dObs /= kPi * n;
  } else {
    dObs = bUnconfined ? 32.0 * sa * std::sin(n * m_dAo) * scn * std::sin(n * m_dCo)
                       : 8.0 * sa * std::sin(n * m_dAo) * std::cos(n * m_dCo) * scn;
    dObs *= m_dBOverL / (kPi * kPi * n * n * m_dScreenRatio);
  }
  return {dTest, dObs};
}

CSolHyder1994::TermWeights CSolHyder1994::RealRatios(int n) const {
  return RealRatiosAt(static_cast<double>(n));
}

CSolHyder1994::TermWeights CSolHyder1994::RealRatiosAt(double x) const {
  const double phi1 = std::sqrt(m_dC1) * x, phi2 = std::sqrt(m_dC2) * x;
  const TermRatios<double> r = Ratios(phi1, phi2, m_bMultiWell);
  return {r.test, r.obs};
}

void CSolHyder1994::AddContourTerms(int nFirst, int nLast) {
  const size_t nP = m_nodes.size();
  const int nStep = TermStep();
  int n = FirstTerm(nFirst);
  int nSinceCheck = 0;
  for (; n <= nLast; n += nStep) {
    const TermWeights w = Weights(n);
    if (n > 0) AddToWeightSums(n, w.dTest);
    if (m_bSettled) {
      if (w.dTest == 0.0 && w.dObs == 0.0) continue;
      const TermWeights r = RealRatios(n);
      const double dTest = w.dTest * r.dTest, dObs = w.dObs * r.dObs;
      for (size_t k = 0; k < nP; ++k) {
        m_testNodes[k] += dTest;
        if (m_bMultiWell) m_obsNodes[k] += dObs;
      }
      continue;
    }
    if ((w.dTest != 0.0 || w.dObs != 0.0) && !AddInterpolatedTerm(n, {w.dTest, m_nObsLeft > 0 ? w.dObs : 0.0}))
      AddNodeTerms(n, w);
    // Every 16 terms: have they settled?
    if (n >= 1 && ++nSinceCheck == 16) {
      nSinceCheck = 0;
      m_bSettled = TermsSettled(n);
    }
    // Every 4 terms, counted across blocks: may a node leave the observation terms out? The
    // bound costs a root and a few exponentials a node, a term of a skin zone's some ten
    // Bessel functions.
    if (n >= 1 && m_bMultiWell && m_nObsLeft > 0 && ++m_nSinceObsCheck == 4) {
      m_nSinceObsCheck = 0;
      for (size_t k = 0; k < nP; ++k)
        if (!m_obsDone[k] && ObservationRemainderNegligible(n + nStep, k)) {
          m_obsDone[k] = 1;
          --m_nObsLeft;
        }
    }
  }
}

CSolHyder1994::TermWeights CSolHyder1994::WeightBounds(double dN) const {
  const double dG = m_bUnconfinedGroup ? 32.0 : 8.0;
  return {dG * m_dBOverL / (kPi * kPi * dN * dN),
          m_bPiezometer ? (m_bUnconfinedGroup ? 8.0 : 4.0) / (kPi * dN)
                        : dG * m_dBOverL / (kPi * kPi * dN * dN * m_dScreenRatio)};
}

bool CSolHyder1994::TermsSettled(int n) const {
  // The terms settle where c n^2 outweighs q |p| at every node: the difference from the
  // term at p = 0 then falls like 1/n^2 on top of the weights' 1/n^2 (1/n for a
  // piezometer), and the remainder of the differences is bounded by a multiple n of the
  // last one. Below a hundredth of the series' stop tolerance, relative to each node's
  // sum, it is left out from there on.
  const size_t nP = m_nodes.size();
  const double pMax = Modulus(m_nodes.back());
  const double dN = n;
  // A skin of no thickness leaves only the formation's argument phi2 in the ratios.
  const bool bSkinZone = HasSkin() && m_dGamma > 1.0;
  if ((bSkinZone && m_dC1 * dN * dN < 16.0 * m_dQ1 * pMax) || m_dC2 * dN * dN < 16.0 * m_dQ2 * pMax)
    return false;
  const TermWeights r0 = RealRatios(n);
  const TermWeights bound = WeightBounds(dN);
  const double dTestBound = bound.dTest * dN, dObsBound = bound.dObs * dN;
  const double dSettled = 0.01 * m_dSeriesTolerance;
  const double c1 = m_dC1 * dN * dN, c2 = m_dC2 * dN * dN;
  for (size_t k = 0; k < nP; ++k) {
    const TermRatios<Complex> r = Ratios(Root(c1 + m_dQ1 * m_nodes[k]), Root(c2 + m_dQ2 * m_nodes[k]), m_bMultiWell);
    if (!(dTestBound * Modulus(r.test - r0.dTest) <= dSettled * Modulus(m_testNodes[k]))) return false;
    if (m_bMultiWell && !(dObsBound * Modulus(r.obs - r0.dObs) <= dSettled * Modulus(m_obsNodes[k])))
      return false;
  }
  return true;
}

bool CSolHyder1994::ObservationRemainderNegligible(int n, size_t k) const {
  // The remainder so bounded, below the rounding of the node's sum, is left out: that changes
  // nothing but its last bits.
  return ObservationRemainderBound(n, m_nodes[k]) <= 1e-17 * Modulus(m_obsNodes[k]);
}

double CSolHyder1994::ObservationRemainderBound(int n, Complex p) const {
  // Each observation term from n on is bounded by C e^(-D Re phi), phi of the zone the
  // head crosses last on its way out, C falling as the term number grows. From term n on,
  // Re phi and |phi| only grow (Re p > 0 on the contour) and Re phi is at least sqrt(c) n:
  // each term is at most e^(-D Re phi(n)) as long as sqrt(c) n' stays below Re phi(n), and
  // falls geometrically beyond.
  const double dN = n;
  const ObservationBound b = HasSkin() ? SkinObservationBound(dN, p) : PlainObservationBound(dN, p);
  if (!(b.dC > 0.0)) return std::numeric_limits<double>::infinity();
  const int h = TermStep();
  const double dFlat = std::max(0.0, std::ceil((b.dRe / b.dRootC - dN) / h)) + 1.0;
  const double dTerms = dFlat + 1.0 / -std::expm1(-b.dDistance * b.dRootC * h);
  return WeightBounds(dN).dObs * b.dC * std::exp(-b.dDistance * b.dRe) * dTerms;
}

CSolHyder1994::ObservationBound CSolHyder1994::PlainObservationBound(double dN, Complex p) const {
  // Without a skin zone an observation term is its weight times K0(rho phi) / (phi K1(phi)),
  // Re phi > 0 and |arg phi| <= pi/4. Hankel's expansions cut after their first term bound
  // the functions: |K0(z)| <= sqrt(pi/2|z|) e^-Re z (1 + e^(1/4|z|) / 4|z|), and for |z| >= 2
  // |K1(z)| >= sqrt(pi/2|z|) e^-Re z (1 - 3 e^(3/4|z|) / 4|z|); below |z| = 2, |z K1(z)| >= 0.279
  // (its least on the sector's boundary, at z = 2, by mpmath; z K1(z) has no zero there). Each
  // ratio is thus at most C(|phi|) e^(-(rho - 1) Re phi) with C falling as |phi| grows.
  constexpr double kLeastZK1 = 0.25;
  const double rho = m_dRho;
  if (!(rho > 1.0)) return {};
  const Complex phi = Root(m_dC1 * dN * dN + m_dQ1 * p);
  const double s = Modulus(phi);
  const double S = std::max(s, 2.0);
  double C = (1.0 + HankelExcess(0.25, rho * S)) / (std::sqrt(rho) * S * (1.0 - HankelExcess(0.75, S)));
  if (s < 2.0)
    C = std::max(C, std::sqrt(0.5 * kPi / (rho * s)) * (1.0 + HankelExcess(0.25, rho * s)) / kLeastZK1);
  return {C, rho - 1.0, phi.real(), std::sqrt(m_dC1)};
}

CSolHyder1994::ObservationBound CSolHyder1994::SkinObservationBound(double dN, Complex p) const {
  // With a skin zone out to g (g = 1: none) the head h(r) of a term, for a unit flux
  // -h'(1) = 1 into the skin, is the test-well ratio at r = 1 and the observation ratio at
  // rho. Multiplying each zone's equation (r h')' = phi_z^2 r h by K_z conj(h), integrating
  // from 1 out and adding the zones (head and flux K h' continuous at g) gives
  //   sum_z K_z int_z (|h'|^2 + phi_z^2 |h|^2) r dr = K' conj(h(1)),
  // whose real part has every member positive (Re phi_z^2 = c_z n^2 + q_z Re p = a_z^2).
  // With |h(x)|^2 <= 2 int_x |h h'| dr <= (1/(x a)) int_x (|h'|^2 + a^2 |h|^2) r dr, over both
  // zones from 1 and over the formation from g:
  //   |h(1)| <= max(1/a1, 1/(kappa a2)),  |h(g)|^2 <= |h(1)| / (g a2 kappa),  kappa = Kr/Kr',
  // (mpmath's heads of the two-zone formulas at 3000 random complex p, zones and terms reach
  // 0.998 and 0.98 of the bounds, none beyond: tests/data/solutions/scan_kgs_skin_bound.py).
  // Beyond g the head is h(g) K0(phi2 r) / K0(phi2 g), and Hankel's expansions as above bound that quotient
  // for g |phi2| >= 1 by sqrt(g/rho) e^(-(rho - g) Re phi2) (1 + e(rho |phi2|)) / (1 - e(g |phi2|)). Every
  // factor falls as the term number grows. An observation point within the skin zone takes no bound.
  const double g = std::max(m_dGamma, 1.0), rho = m_dRho;
  if (!(rho > g)) return {};
  const double dN2 = dN * dN;
  const Complex phi2 = Root(m_dC2 * dN2 + m_dQ2 * p);
  const double s = Modulus(phi2);
  if (!(g * s >= 1.0)) return {};
  const double a1 = std::sqrt(m_dC1 * dN2 + m_dQ1 * p.real()), a2 = std::sqrt(m_dC2 * dN2 + m_dQ2 * p.real());
  const double kappa = m_dKr / m_dKrSkin;
  const double dHead = std::max(1.0 / a1, 1.0 / (kappa * a2));
  const double C = std::sqrt(dHead / (rho * a2 * kappa)) * (1.0 + HankelExcess(0.25, rho * s)) /
                   (1.0 - HankelExcess(0.25, g * s));
  return {C, rho - g, phi2.real(), std::sqrt(m_dC2)};
}

int CSolHyder1994::PolynomialDegree(double dN2) const {
  // A term depends on p through phi^2 = c n^2 + q p in each zone: its nearest singularity
  // is the branch point at p = -c n^2 / q. Relative to the contour's radius P it lies at
  // 1/x; Chebyshev interpolation on [-P, P] then converges, at the nodes (which reach out
  // to i P), about like (1.2 x)^d. Each term within a thousandth of the series' stop
  // tolerance: the terms' errors add to less than that of the sum.
  double x = m_dQ2 * m_dNodeRadius / (m_dC2 * dN2);
  if (HasSkin()) x = std::max(x, m_dQ1 * m_dNodeRadius / (m_dC1 * dN2));
  if (!(x <= 0.25)) return 0;
  const double dEps = 1e-3 * m_dSeriesTolerance;
  const int d = std::clamp(static_cast<int>(std::ceil(std::log(0.1 * dEps) / std::log(1.2 * x))), 2,
                           kMaxChebyshevDegree);
  return static_cast<size_t>(d + 2) < m_nodes.size() ? d : 0;
}

bool CSolHyder1994::AddInterpolatedTerm(int n, const TermWeights& w) {
  // Where the term's nearest singularity in p lies far beyond the contour, from real samples,
  // which cost a fraction of complex ones.
  if (n == 0) return false;
  const size_t nP = m_nodes.size();
  const double dN2 = static_cast<double>(n) * n;
  const int d = PolynomialDegree(dN2);
  if (d == 0) return false;
  const double dEps = 1e-3 * m_dSeriesTolerance;
  constexpr int kMaxDegree = kMaxChebyshevDegree;
  double fTest[kMaxDegree + 1], fObs[kMaxDegree + 1];
  const double c1 = m_dC1 * dN2, c2 = m_dC2 * dN2;
  const ChebyshevCosines& cos = Cosines(d);
  for (int j = 0; j <= d; ++j) {
    const double pj = m_dNodeRadius * cos.c[1][j];
    const TermRatios<double> r =
        Ratios(std::sqrt(c1 + m_dQ1 * pj), std::sqrt(c2 + m_dQ2 * pj), m_bMultiWell && w.dObs != 0.0);
    fTest[j] = r.test;
    fObs[j] = r.obs;
  }
  // Chebyshev coefficients of both, then Clenshaw's sum at every node.
  double aTest[kMaxDegree + 1], aObs[kMaxDegree + 1];
  ChebyshevCoefficients(fTest, d, aTest);
  ChebyshevCoefficients(fObs, d, aObs);
  auto clenshaw = [d](const double* a, Complex z) { return ChebyshevSum(a, d, z); };
  // The farthest node checks the polynomial against the exact term.
  const size_t kLast = nP - 1;
  const bool bObs = m_bMultiWell && w.dObs != 0.0;
  const TermRatios<Complex> exact =
      Ratios(Root(c1 + m_dQ1 * m_nodes[kLast]), Root(c2 + m_dQ2 * m_nodes[kLast]), bObs);
  const Complex exactTest = exact.test, exactObs = exact.obs;
  if (!(Modulus(clenshaw(aTest, m_nodeZ[kLast]) - exactTest) <= dEps * Modulus(exactTest))) return false;
  if (bObs) {
    // Far out the observation terms fall like e^(-rho phi), fastest at the farthest node: a
    // miss there small against the smallest sum of the nodes, n times over, serves as well.
    // The nodes share their real part and the farthest stands the farthest off the segment the
    // polynomial was built on, where it misses the most: over 285,000 terms so judged (wells,
    // screens, skins, options and times of a scan, not kept) every other node missed by at most
    // 0.76 of what this allows against its own sum (and takes the exact term itself); the
    // 30-digit piezometer fronts take this branch at every option.
    const double dMiss = Modulus(clenshaw(aObs, m_nodeZ[kLast]) - exactObs);
    if (!(dMiss <= dEps * Modulus(exactObs))) {
      double dSmallest = Modulus(m_obsNodes[0]);
      for (size_t k = 1; k < nP; ++k) dSmallest = std::min(dSmallest, Modulus(m_obsNodes[k]));
      if (!(dMiss * std::fabs(w.dObs) * n <= dEps * dSmallest)) return false;
      ++m_nJudgedByShare;
    }
  }
  for (size_t k = 0; k < kLast; ++k) {
    m_testNodes[k] += w.dTest * clenshaw(aTest, m_nodeZ[k]);
    if (bObs) m_obsNodes[k] += w.dObs * clenshaw(aObs, m_nodeZ[k]);
  }
  m_testNodes[kLast] += w.dTest * exactTest;
  if (bObs) m_obsNodes[kLast] += w.dObs * exactObs;
  return true;
}

bool CSolHyder1994::NodeTails(int nLast) {
  // The remainder is analytic in p beyond the nearest singularity of the last term taken
  // (its formulas read the ratio there): a polynomial through real samples as for a term,
  // checked at the farthest node against the remainder computed there. Where none serves,
  // the remainder at every node, which costs about half a block of terms; not before the
  // ratio's differences over the next terms have fallen well below the ratio.
  const int nEnd = m_bUnconfinedGroup && nLast % 2 == 0 ? nLast - 1 : nLast;
  const size_t kLast = m_nodes.size() - 1;
  if (const int d = PolynomialDegree(static_cast<double>(nEnd) * nEnd); d > 0) {
    double f[kMaxChebyshevDegree + 1], coeff[kMaxChebyshevDegree + 1];
    const ChebyshevCosines& cos = Cosines(d);
    for (int j = 0; j <= d; ++j) f[j] = TestTail(nLast, m_dNodeRadius * cos.c[1][j]);
    ChebyshevCoefficients(f, d, coeff);
    const Complex exact = TestTail(nLast, m_nodes[kLast]);
    if (Modulus(ChebyshevSum(coeff, d, m_nodeZ[kLast]) - exact) <= 1e-3 * m_dSeriesTolerance * Modulus(exact)) {
      for (size_t k = 0; k < kLast; ++k) m_tailNodes[k] = ChebyshevSum(coeff, d, m_nodeZ[k]);
      m_tailNodes[kLast] = exact;
      return true;
    }
  }
  if (nEnd < kFirstNodeTail) return false;
  for (size_t k = 0; k <= kLast; ++k) m_tailNodes[k] = TestTail(nLast, m_nodes[k]);
  return true;
}

bool CSolHyder1994::BuildStretch(size_t k, double u, SquareStretch& s) const {
  // In u = n^2 the term's branch points lie at u* = -q p / c, with Re u* < 0 (Re p > 0): a
  // stretch [a, b] of u >= 0 is at least max(a, |u*|) away from them. A width of a quarter of
  // that keeps them 8 half-widths off, where Chebyshev interpolation of degree 12 converges
  // like 8^-12 or faster; the end of the stretch, the farthest from the samples, checks it.
  constexpr int d = kSquareDegree;
  static_assert(d <= kMaxChebyshevDegree);
  const int nStep = TermStep();
  double dRatio = m_dQ2 / m_dC2;
  if (HasSkin()) dRatio = std::min(dRatio, m_dQ1 / m_dC1);
  const double a = u;
  const double b = a + 0.25 * std::max(a, std::abs(m_nodes[k]) * dRatio);
  s.a = a;
  s.b = b;
  s.bUsable = false;
  // Worth its samples only where it serves twice as many terms.
  if (!((std::sqrt(b) - std::sqrt(a)) / nStep >= 2.0 * (d + 2))) return false;
  const Complex p = m_nodes[k];
  const bool bObs = m_bMultiWell;
  auto ratios = [&](double v, Complex& test, Complex& obs) {
    const TermRatios<Complex> r = Ratios(Root(m_dC1 * v + m_dQ1 * p), Root(m_dC2 * v + m_dQ2 * p), bObs);
    test = r.test;
    obs = r.obs;
  };
  Complex fTest[d + 1], fObs[d + 1];
  const ChebyshevCosines& cos = Cosines(d);
  for (int j = 0; j <= d; ++j) ratios(0.5 * (a + b) + 0.5 * (b - a) * cos.c[1][j], fTest[j], fObs[j]);
  ChebyshevCoefficients(fTest, d, s.test);
  if (bObs) ChebyshevCoefficients(fObs, d, s.obs);
  Complex eTest, eObs;
  ratios(b, eTest, eObs);
  const double dClose = 1e-3 * m_dSeriesTolerance;
  if (!(Modulus(ChebyshevSum(s.test, d, 1.0) - eTest) <= dClose * Modulus(eTest))) return false;
  // An observation point far out sees terms that fall like e^(-rho phi); their relative
  // error may grow where all of them together no longer weigh against the node's sum.
  if (bObs) {
    const double dMiss = Modulus(ChebyshevSum(s.obs, d, 1.0) - eObs);
    const double dTerms = (std::sqrt(b) - std::sqrt(a)) / nStep;
    if (!(dMiss <= dClose * Modulus(eObs) ||
          dMiss * WeightBounds(std::sqrt(a)).dObs * dTerms <= dClose * Modulus(m_obsNodes[k])))
      return false;
  }
  s.bUsable = true;
  return true;
}

void CSolHyder1994::AddNodeTerms(int n, const TermWeights& wAll) {
  const double u = static_cast<double>(n) * n;
  for (size_t k = 0; k < m_nodes.size(); ++k) {
    const TermWeights w{wAll.dTest, m_obsDone[k] ? 0.0 : wAll.dObs};
    const bool bObs = m_bMultiWell && w.dObs != 0.0;
    SquareStretch& s = m_stretches[k];
    // A new stretch where the last one ends (an unusable one is not tried again before).
    if (n >= 1 && u > s.b) BuildStretch(k, u, s);
    if (n >= 1 && s.bUsable && u >= s.a && u <= s.b) {
      const double t = (2.0 * u - s.a - s.b) / (s.b - s.a);
      m_testNodes[k] += w.dTest * ChebyshevSum(s.test, kSquareDegree, t);
      if (bObs) m_obsNodes[k] += w.dObs * ChebyshevSum(s.obs, kSquareDegree, t);
    } else {
      AddTerm(n, w, &m_nodes[k], 1, &m_testNodes[k], &m_obsNodes[k]);
    }
  }
}

void CSolHyder1994::AddToWeightSums(int n, double dTest) {
  m_dWeightSum += dTest;
  m_dInverseSquares += 1.0 / (static_cast<double>(n) * n);
}

Complex CSolHyder1994::TestWellRemainder(int nLast, Complex p) {
  // The weights' sums up to nLast, taken in the series' order.
  m_dWeightSum = 0.0;
  m_dInverseSquares = 0.0;
  for (int n = FirstTerm(1); n <= nLast; n += TermStep()) AddToWeightSums(n, Weights(n).dTest);
  return TestTail(nLast, p);
}

template <class V>
V CSolHyder1994::TestRatioAt(double x, V p) const {
  const double x2 = x * x;
  return Ratios(Root(m_dC1 * x2 + m_dQ1 * p), Root(m_dC2 * x2 + m_dQ2 * p), false).test;
}

template <class V>
V CSolHyder1994::TestTail(int nLast, V p) const {
  // The test-well weights are (b/L)/pi^2 sum_j g_j cos(n th_j) / n^2 over the series' n
  // (odd n only in an unconfined aquifer). Their sums to infinity are closed forms; a
  // frequency whose cosine is the same at every such n (a screen reaching the top or the
  // bottom) weighs like 1/n^2 and its remainder is an integral of the ratio, the others
  // oscillate and take the ratio where the remainder starts, with the part its change
  // makes from Euler's transformation. At real p for the settled terms and a polynomial in
  // p, at complex p for the check at the farthest node.
  const bool bOdd = m_bUnconfinedGroup;
  const double a = m_dA, c = m_dC;
  struct Frequency {
    double g, th;
  };
  const Frequency conf[] = {
      {2.0, 0.0}, {2.0, 2.0 * c}, {-2.0, 2.0 * a}, {-1.0, 2.0 * (a + c)}, {-1.0, 2.0 * (a - c)}};
  const Frequency unconf[] = {
      {8.0, 0.0}, {-8.0, 2.0 * a}, {-8.0, 2.0 * c}, {4.0, 2.0 * (a + c)}, {4.0, 2.0 * (a - c)}};
  const int h = bOdd ? 2 : 1;
  int nEnd = nLast;
  if (bOdd && nEnd % 2 == 0) --nEnd;
  // The ratio at the last term taken and at the next kEulerOrder + 1 terms.
  V r[kEulerOrder + 2];
  for (int i = 0; i < kEulerOrder + 2; ++i) r[i] = TestRatioAt(static_cast<double>(nEnd + i * h), p);
  const double bl = m_dBOverL / (kPi * kPi);
  double dTotal = 0.0, dResonant = 0.0;
  V oscillating(0.0);
  for (const Frequency& f : bOdd ? unconf : conf) {
    dTotal +=
        f.g * (bOdd ? CosineSquareSum(f.th) - 0.25 * CosineSquareSum(2.0 * f.th) : CosineSquareSum(f.th));
    const double th = std::fmod(std::fabs(f.th), 2.0 * kPi);
    const double dFromZero = std::min(th, 2.0 * kPi - th);
    if (dFromZero < 1e-12) {
      dResonant += f.g;
    } else if (bOdd && std::fabs(th - kPi) < 1e-12) {
      dResonant -= f.g;
    } else if (PhaseGap(f.th, h) * (nEnd + h) >= kEulerReach * h) {
      oscillating += f.g * EulerRemainder(f.th, nEnd + h, h, r + 1, r[1]);
    } else {
      oscillating += f.g * NearResonantRemainder(f.th, nEnd + h, h, r[1], p);
    }
  }
  const double dWeightTail = bl * dTotal - m_dWeightSum;
  const double dSquaresTail = (bOdd ? kPi * kPi / 8.0 : kPi * kPi / 6.0) - m_dInverseSquares;
  // (1/h) sum over the cells of width h from X = nEnd + h/2 of r(x)/x^2 by Euler-Maclaurin
  // at the cells' midpoints: the integral, with x = X e^u, and (h/24) times its slope at X.
  V resonant(0.0);
  if (dResonant != 0.0) {
    const LaguerreRule& rule = Laguerre16();
    const double X = nEnd + 0.5 * h;
    for (int i = 0; i < LaguerreRule::kNodes; ++i) resonant += rule.w[i] * TestRatioAt(X * std::exp(rule.x[i]), p);
    resonant /= h * X;
    const double n0 = nEnd, n1 = nEnd + h;
    resonant += (r[1] / (n1 * n1) - r[0] / (n0 * n0)) / 24.0;
  }
  return bl * (dResonant * resonant + oscillating) + (dWeightTail - bl * dResonant * dSquaresTail) * r[1];
}

template <class V>
V CSolHyder1994::EulerRemainder(double th, double dFirst, int h, const V* r, V rRef) {
  // sum over n = dFirst, dFirst + h, ... of cos(n th) (r(n) - rRef) / n^2, the part of an
  // oscillating frequency's remainder that taking rRef for every term leaves out, by
  // Euler's transformation: sum z^j D_j = sum_k z^k (Delta^k D)_0 / (1 - z)^(k+1), z = e^(i h th),
  // each difference a factor of about h/n smaller (the caller keeps |1 - z| n well above h).
  V d[kEulerOrder + 1];
  for (int j = 0; j <= kEulerOrder; ++j) {
    const double n = dFirst + j * h;
    d[j] = (r[j] - rRef) / (n * n);
  }
  const Complex z = Exp(Complex(0.0, h * th));
  const Complex w = Inverse(1.0 - z), ratio = z * w;
  // The sums for z and its conjugate, each with its phase e^(+-i nFirst th).
  const Complex sz = EulerTransform<kEulerOrder + 1>(d, w, ratio);
  const Complex sc = EulerTransform<kEulerOrder + 1>(d, std::conj(w), std::conj(ratio));
  const Complex e = Exp(Complex(0.0, std::fmod(dFirst * th, 2.0 * kPi)));
  const Complex sum = 0.5 * (e * sz + std::conj(e) * sc);
  if constexpr (std::is_same_v<V, Complex>) {
    return sum;
  } else {
    return sum.real();
  }
}

template <class V>
V CSolHyder1994::NearResonantRemainder(double th, int nFirst, int h, V r0, V p) const {
  // Close to resonance the terms' phase turns by less than kEulerReach h / nFirst a step, too
  // slowly for Euler's transformation to gain (taking r0 for every term left up to 1e-3 of
  // the test-well sum at a short screen in a thick aquifer). Up to the term where the
  // transformation serves the terms are smooth in their index j: cos(nFirst th + j s) (r(n)
  // - r0) / n^2 at n = nFirst + j h, s the phase step taken within -pi..pi.
  const double s = std::remainder(h * th, 2.0 * kPi);
  // The transformation starts twice as far out as kEulerReach: from there its seven
  // differences left up to 3e-5 of the largest term at phase steps of 0.26 to 0.7 from n = 33,
  // from twice that 8e-8 (against 30-digit sums with Clausen's functions beyond), and just
  // below a quarter radian, where the terms up to it are summed by Euler-Maclaurin, 3.6e-7 of
  // the remainder past term 64 where it is now 5e-8, without a step at the quarter radian.
  // Where the phase turns by more than a quarter of a radian a step every term up to the
  // transformation is taken as it is (at most 193 instead of 97).
  constexpr double kDirect = 32.0, kSmoothStep = 0.25;
  const double dReach = 2.0 * kEulerReach;
  const double dSteps = std::max(std::ceil((dReach * h / PhaseGap(th, h) - nFirst) / h), 0.0);
  const double dEuler = nFirst + dSteps * h;
  V r[kEulerOrder + 1];
  for (int i = 0; i <= kEulerOrder; ++i) r[i] = TestRatioAt(dEuler + i * h, p);
  V sum = EulerRemainder(th, dEuler, h, r, r0);
  const double psi = std::fmod(nFirst * th, 2.0 * kPi);
  auto term = [&](double j) {
    const double x = nFirst + j * h;
    return std::cos(psi + j * s) * ((TestRatioAt(x, p) - r0) / (x * x));
  };
  // The first terms are taken as they are, and all of them where the phase turns by more than
  // a quarter of a radian a step.
  const double dDirect = std::fabs(s) > kSmoothStep ? dSteps : std::min(dSteps, kDirect);
  for (double j = 0.0; j < dDirect; j += 1.0) sum += term(j);
  if (dDirect == dSteps) return sum;
  // The rest by Euler-Maclaurin at the midpoints: the integral over j from D - 1/2 to J - 1/2,
  // in the logarithm of n (over which the terms fall about evenly), less
  // (F'(J - 1/2) - F'(D - 1/2)) / 24. The first terms, whose ratios change fastest at a small
  // n, are summed above: from the integral they left up to 3e-4 of the largest term.
  const double xa = nFirst + (dDirect - 0.5) * h, xb = nFirst + (dSteps - 0.5) * h;
  const V integral = GaussLegendreSum(0.0, std::log(xb / xa), quad_rules::kGaussLegendre32Nodes,
                                      quad_rules::kGaussLegendre32Weights, 16, [&](double u) {
                                        const double x = xa * std::exp(u);
                                        return term((x - nFirst) / h) * x;
                                      });
  auto slope = [&](double j) {
    constexpr double e = 1e-2;
    return (term(j + e) - term(j - e)) / (2.0 * e);
  };
  return sum + integral / static_cast<double>(h) - (slope(dSteps - 0.5) - slope(dDirect - 0.5)) / 24.0;
}

template <class V>
void CSolHyder1994::AddTerms(int nFirst, int nLast, const V* p, size_t nP, V* test, V* obs) const {
  const int nStep = TermStep();
  int n = FirstTerm(nFirst);
  for (; n <= nLast; n += nStep) {
    const TermWeights w = Weights(n);
    if (w.dTest != 0.0 || w.dObs != 0.0) AddTerm(n, w, p, nP, test, obs);
  }
}

template <class V>
void CSolHyder1994::AddTerm(int n, const TermWeights& w, const V* p, size_t nP, V* test, V* obs) const {
  const double c1 = m_dC1 * n * n, c2 = m_dC2 * n * n;
  const bool bObs = m_bMultiWell && w.dObs != 0.0;
  for (size_t k = 0; k < nP; ++k) {
    const TermRatios<V> r = Ratios(Root(c1 + m_dQ1 * p[k]), Root(c2 + m_dQ2 * p[k]), bObs);
    test[k] += w.dTest * r.test;
    if (bObs) obs[k] += w.dObs * r.obs;
  }
}

template <class V>
CSolHyder1994::TermRatios<V> CSolHyder1994::Ratios(V phi1, V phi2, bool bObs) const {
  TermRatios<V> r{V(0.0), V(0.0)};
  if constexpr (std::is_same_v<V, Complex>) {
    // Without a skin zone a term is K0(phi) / (phi K1(phi)), at an observation point
    // K0(rho phi) / (phi K1(phi)): the quotients cost a fraction of the pairs they divide.
    if (!HasSkin() && phi1.real() > 0.0 && m_dRho >= 1.0) {
      const Complex inverse = Inverse(phi1);
      r.test = ComplexK0OverK1(phi1) * inverse;
      if (bObs) r.obs = ComplexK0xOverK1(phi1, m_dRho) * inverse;
      return r;
    }
  }
  SkinFunctions<V> skin;
  const RadialPair<V> tw = TestWellPair(phi1, phi2, skin);
  r.test = Divide(tw.A, phi1 * tw.B);
  if (bObs) {
    // Far out the pair's members may overflow, where only the library's division gives the
    // vanishing ratio.
    const RadialPair<V> ob = ObservationPair(phi1, phi2, skin);
    r.obs = ob.A / (phi1 * ob.B);
  }
  return r;
}

template <class V>
CSolHyder1994::RadialPair<V> CSolHyder1994::TestWellPair(V phi1, V phi2, SkinFunctions<V>& skin) const {
  if (!HasSkin()) {
    const auto kw = ScaledK01(phi1);
    return {kw.K0, kw.K1};
  }
  const double g = m_dGamma;
  const V xi = Divide(m_dKrSkin * phi1, m_dKr * phi2);
  // The formation's functions at the skin radius enter X and Y below each with its K1 as a
  // factor, which the pair's ratio cancels: only their quotient is needed.
  const V qo = K0OverK1(phi2 * g);
  // A skin as thin as nothing: the pair below reduces, through I0 K1 + I1 K0 = 1/x, to
  // (xi k0o, k1o) / phi1, and only the pair's ratio counts. Computed as written, B is a
  // difference of two equal large terms, lost entirely when the skin conducts far better.
  if (g <= 1.0) return {xi * qo, V(1.0)};
  const auto kw = ScaledK01(phi1);
  // Where the skin is many decay lengths thick the terms in E vanish and X, common to
  // both, cancels from the ratio: the formation beyond is not felt.
  if (std::real(phi1) * (g - 1.0) > kSkinOpaque) return {kw.K0, kw.K1};
  skin.Compute(phi1, g);
  const auto& ig = skin.ig;
  const auto& iw = skin.iw;
  const auto& kg = skin.kg;
  const V X = xi * qo * ig.I1 + ig.I0;
  const V Y = kg.K0 - xi * qo * kg.K1;
  const V E = CapExp(2.0 * (1.0 - g) * phi1);
  return {kw.K0 * X - iw.I0 * Y * E, kw.K1 * X + iw.I1 * Y * E};
}

template <class V>
CSolHyder1994::RadialPair<V> CSolHyder1994::ObservationPair(V phi1, V phi2, SkinFunctions<V>& skin) const {
  const double rho = m_dRho;
  if (!HasSkin()) return {ScaledK0(phi1 * rho) * CapExp((1.0 - rho) * phi1), ScaledK1(phi1)};
  const double g = m_dGamma;
  const V xi = m_dKrSkin * phi1 / (m_dKr * phi2);
  const auto ko = ScaledK01(phi2 * g);
  // No skin zone: as for the test well, the pair reduces (here times phi1 / k0o).
  if (g <= 1.0 && rho > g) return {ScaledK0(phi2 * rho) * xi, CapExp((rho - g) * phi2) * ko.K1};
  if (g <= 1.0) return {xi * ko.K0, ko.K1};
  skin.Compute(phi1, g);
  const auto& ig = skin.ig;
  const auto& kg = skin.kg;
  const V X = xi * ko.K0 * ig.I1 + ko.K1 * ig.I0;
  const V Y = ko.K1 * kg.K0 - xi * ko.K0 * kg.K1;
  if (rho > g) {
    const V E1 = CapExp((rho - g) * phi2);
    return {ScaledK0(phi2 * rho) * (X * kg.K0 - Y * ig.I0),
            ko.K0 * (ScaledK1(phi1) * CapExp((g - 1.0) * phi1) * E1 * X +
                     skin.iw.I1 * CapExp((1.0 - g) * phi1) * E1 * Y)};
  }
  return {ScaledK0(phi1 * rho) * X - ScaledI01(phi1 * rho).I0 * CapExp(2.0 * (rho - g) * phi1) * Y,
          ScaledK1(phi1) * CapExp((rho - 1.0) * phi1) * X +
              skin.iw.I1 * CapExp((rho + 1.0 - 2.0 * g) * phi1) * Y};
}

double CSolHyder1994::LaplaceSolution(double p, int i) {
  const auto k = static_cast<size_t>(std::max(i, 0));
  if (k >= m_testSums.size()) {
    m_testSums.resize(k + 1, 0.0);
    m_obsSums.resize(k + 1, 0.0);
  }
  // Term 0 comes with the first block.
  AddTerms(m_nBlockFirst == 1 ? 0 : m_nBlockFirst, m_nBlockLast, &p, 1, &m_testSums[k], &m_obsSums[k]);
  const double So = m_bMultiWell ? m_obsSums[k] : m_testSums[k];
  const double q = 0.5 * m_dKr / m_dKrSkin;
  return q * So / (1.0 + q * p * m_testSums[k]);
}

}  // namespace veld
