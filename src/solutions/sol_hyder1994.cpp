#include "solutions/sol_hyder1994.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "numerics/special_functions.h"
#include "platform/numeric_guards.h"
#include "solutions/sol_slug_bases.h"
#include "solutions/solution_params.h"

namespace veld {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kLastTerm = 25000;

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

// Stehfest terms and the relative change between blocks that ends the series. The
// default takes 12 terms and 1e-4: with 8 and 1e-3 a slug test's tail (H/H0 near 1e-3,
// where users fit) came out 50 % off and the unconfined head dipped below 0; 12 terms
// bring the tail to 5e-2 at under 1 ms a value. More terms do not help in double
// precision (14 and 16 are worse on the tail than 12).
struct Accuracy {
  int nStehfestN;
  double dTolerance;
};
constexpr Accuracy kAccuracy[] = {{12, 1e-4}, {12, 1e-3}, {12, 1e-5}, {16, 1e-5}};

// Scaled Bessel functions (K times e^x, I times e^-x): the exponentials they leave
// out are put back explicitly where two arguments differ.
double I0s(double x) {
  return BesselI0(x, kBesselScaled);
}
double I1s(double x) {
  return BesselI1(x, kBesselScaled);
}
double Exp(double x) {
  return std::exp(std::min(x, kMaxExpArg));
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
  const Accuracy acc = kAccuracy[nOption - 1];
  SetStehfestN(acc.nStehfestN);
  m_testSums.assign(static_cast<size_t>(GetStehfestN()) + 1, 0.0);
  m_obsSums.assign(m_testSums.size(), 0.0);

  const double tD = ElapsedTime(t) * m_dKr * L / (rc * rc);
  // A screen longer than twice the thickness would give a block of no terms.
  int nBlock = 8 * static_cast<int>(2.0 * m / L);
  if (nBlock > 48) nBlock = 50;
  nBlock = std::max(nBlock, 8);
  double dPrevious = 0.0, dValue = 0.0;
  for (int nFirst = 1; nFirst <= kLastTerm; nFirst += nBlock) {
    m_nBlockFirst = nFirst;
    m_nBlockLast = nFirst + nBlock - 1;
    dValue = StehfestInvert(tD);
    const double dChange = dValue != 0.0 ? std::fabs((dValue - dPrevious) / dValue) : 0.0;
    dPrevious = dValue;
    if (!(dChange > acc.dTolerance)) break;
  }
  // The head at the test well only falls towards 0 and an observation point never reads
  // below its start: what Stehfest leaves below 0 is its error about a vanishing value.
  return std::max(dValue, 0.0);
}

CSolHyder1994::RadialPair CSolHyder1994::TestWellPair(double phi1, double phi2) const {
  if (!HasSkin()) return {ScaledK0(phi1), ScaledK1(phi1)};
  const double g = m_dGamma;
  const double xi = m_dKrSkin * phi1 / (m_dKr * phi2);
  // Both zones' functions at the skin radius, each scaled by its own argument.
  const double k0o = ScaledK0(phi2 * g), k1o = ScaledK1(phi2 * g);
  // A skin as thin as nothing: the pair below reduces, through I0 K1 + I1 K0 = 1/x, to
  // (xi k0o, k1o) / phi1, and only the pair's ratio counts. Computed as written, B is a
  // difference of two equal large terms, lost entirely when the skin conducts far better.
  if (g <= 1.0) return {xi * k0o, k1o};
  const double X = xi * k0o * I1s(phi1 * g) + k1o * I0s(phi1 * g);
  const double Y = k1o * ScaledK0(phi1 * g) - xi * k0o * ScaledK1(phi1 * g);
  const double E = Exp(2.0 * (1.0 - g) * phi1);
  return {ScaledK0(phi1) * X - I0s(phi1) * Y * E, ScaledK1(phi1) * X + I1s(phi1) * Y * E};
}

CSolHyder1994::RadialPair CSolHyder1994::ObservationPair(double phi1, double phi2) const {
  const double rho = m_dRho;
  if (!HasSkin()) return {ScaledK0(phi1 * rho) * Exp((1.0 - rho) * phi1), ScaledK1(phi1)};
  const double g = m_dGamma;
  const double xi = m_dKrSkin * phi1 / (m_dKr * phi2);
  const double k0o = ScaledK0(phi2 * g), k1o = ScaledK1(phi2 * g);
  // No skin zone: as for the test well, the pair reduces (here times phi1 / k0o).
  if (g <= 1.0 && rho > g) return {ScaledK0(phi2 * rho) * xi, Exp((rho - g) * phi2) * k1o};
  if (g <= 1.0) return {xi * k0o, k1o};
  const double X = xi * k0o * I1s(phi1 * g) + k1o * I0s(phi1 * g);
  const double Y = k1o * ScaledK0(phi1 * g) - xi * k0o * ScaledK1(phi1 * g);
  if (rho > g) {
    const double E1 = Exp((rho - g) * phi2);
    return {ScaledK0(phi2 * rho) * (X * ScaledK0(phi1 * g) - Y * I0s(phi1 * g)),
            k0o * (ScaledK1(phi1) * Exp((g - 1.0) * phi1) * E1 * X + I1s(phi1) * Exp((1.0 - g) * phi1) * E1 * Y)};
  }
  return {ScaledK0(phi1 * rho) * X - I0s(phi1 * rho) * Exp(2.0 * (rho - g) * phi1) * Y,
          ScaledK1(phi1) * Exp((rho - 1.0) * phi1) * X + I1s(phi1) * Exp((rho + 1.0 - 2.0 * g) * phi1) * Y};
}

double CSolHyder1994::TestTerm(int n, double phi1, const RadialPair& pair) const {
  const double ratio = pair.A / (phi1 * pair.B);
  if (n == 0) return m_bUnconfinedGroup ? 0.0 : ratio / m_dBOverL;
  const double sa = std::sin(n * m_dA);
  const double G = m_bUnconfinedGroup ? 32.0 * std::pow(sa * std::sin(n * m_dC), 2)
                                      : 8.0 * std::pow(sa * std::cos(n * m_dC), 2);
  return G * m_dBOverL * ratio / (kPi * kPi * n * n);
}

double CSolHyder1994::ObservationTerm(int n, double phi1, const RadialPair& pair) const {
  const double ratio = pair.A / (phi1 * pair.B);
  if (n == 0) return m_bUnconfinedGroup ? 0.0 : ratio / m_dBOverL;
  const double sa = std::sin(n * m_dA);
  if (m_bPiezometer) {
    const double G = m_bUnconfinedGroup ? 8.0 * std::sin(n * m_dEo) * sa * std::sin(n * m_dC)
                                        : 4.0 * std::cos(n * m_dEo) * sa * std::cos(n * m_dC);
    return G * ratio / (kPi * n);
  }
  const double G = m_bUnconfinedGroup
                       ? 32.0 * sa * std::sin(n * m_dAo) * std::sin(n * m_dC) * std::sin(n * m_dCo)
                       : 8.0 * sa * std::sin(n * m_dAo) * std::cos(n * m_dCo) * std::cos(n * m_dC);
  return G * m_dBOverL * ratio / (kPi * kPi * n * n * m_dScreenRatio);
}

double CSolHyder1994::LaplaceSolution(double p, int i) {
  const auto k = static_cast<size_t>(std::max(i, 0));
  if (k >= m_testSums.size()) {
    m_testSums.resize(k + 1, 0.0);
    m_obsSums.resize(k + 1, 0.0);
  }
  const int nStep = m_bUnconfinedGroup ? 2 : 1;
  const int nFirst = m_nBlockFirst == 1 && !m_bUnconfinedGroup ? 0 : m_nBlockFirst;
  for (int n = nFirst; n <= m_nBlockLast; n += (n == 0 ? 1 : nStep)) {
    const double phi1 = std::sqrt(m_dC1 * n * n + m_dQ1 * p);
    const double phi2 = std::sqrt(m_dC2 * n * n + m_dQ2 * p);
    m_testSums[k] += TestTerm(n, phi1, TestWellPair(phi1, phi2));
    if (m_bMultiWell) m_obsSums[k] += ObservationTerm(n, phi1, ObservationPair(phi1, phi2));
  }
  const double So = m_bMultiWell ? m_obsSums[k] : m_testSums[k];
  const double q = 0.5 * m_dKr / m_dKrSkin;
  return q * So / (1.0 + q * p * m_testSums[k]);
}

}  // namespace veld
