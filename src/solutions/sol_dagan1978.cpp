#include "solutions/sol_dagan1978.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "numerics/dagan_table.h"
#include "numerics/linear_algebra.h"
#include "numerics/special_functions.h"
#include "platform/math_constants.h"

namespace veld {

namespace {

int FlowParameterLabel(std::string& strLabel) {
  strLabel = "Dimensionless Flow Parameter, P:  ";
  return 1;
}
constexpr const char* kCitationCollocation = "Dagan (1978); Cole and Zlotnik (1994)";

// True when the cache holds P for this geometry; otherwise it takes the geometry.
bool CacheHolds(CDaganCache& cache, const std::array<double, 5>& key) {
  if (cache.key == key) return true;
  cache.key = key;
  ++cache.nComputations;
  return false;
}

// P of N line-sink segments along a screen from d to d + L (aquifer thickness b,
// well radius rw): the segment strengths that hold a unit head at every collocation
// point, summed. The image series runs in eigenvalues of the aquifer: (n - 1/2) pi
// under a water table, n pi between two confining beds.
double CollocationP(double b, double L, double d, double rw, bool bWaterTable) {
  constexpr int N = CSolDagan1978::kSegments;
  const double dz = L / N;
  const double rho = rw / b;
  std::vector<double> sums(static_cast<size_t>(N * N), 0.0);
  // The segment ends x_0 .. x_N and the collocation points z_0 .. z_(N-1), in one
  // list; cos and sin of lambda x for each, stepped from one eigenvalue to the next
  // (lambda grows by pi) by the rotation through pi x, and evaluated anew at the
  // start of each block so that the rounding of the rotations stays near 1e-13.
  constexpr size_t nPoints = 2 * N + 1;
  std::array<double, nPoints> x{}, cs{}, sn{}, rotC{}, rotS{};
  for (size_t k = 0; k <= static_cast<size_t>(N); ++k) x[k] = (d + static_cast<double>(k) * dz) / b;
  for (size_t i = 0; i < static_cast<size_t>(N); ++i) x[N + 1 + i] = (d + (static_cast<double>(i) + 0.5) * dz) / b;
  for (size_t k = 0; k < nPoints; ++k) {
    rotC[k] = std::cos(kPi * x[k]);
    rotS[k] = std::sin(kPi * x[k]);
  }
  std::array<double, N> s{}, c{};
  CLUDecomposition lu;
  std::vector<double> m, sol;
  double P = 0.0, dPrev = 0.0;
  for (int nBlock = 0; nBlock < CSolDagan1978::kMaxBlocks; ++nBlock) {
    const int nFirst = nBlock * CSolDagan1978::kBlockTerms + 1;
    const double lambda0 = bWaterTable ? (nFirst - 0.5) * kPi : nFirst * kPi;
    for (size_t k = 0; k < nPoints; ++k) {
      cs[k] = std::cos(lambda0 * x[k]);
      sn[k] = std::sin(lambda0 * x[k]);
    }
    for (int n = nFirst; n < nFirst + CSolDagan1978::kBlockTerms; ++n) {
      const double lambda = bWaterTable ? (n - 0.5) * kPi : n * kPi;
      const double lr = lambda * rho;
      // Only the ratio of the Bessel functions enters: the scaled forms keep it finite.
      const double f = BesselK0(lr, kBesselScaled) / BesselK1(lr, kBesselScaled) / (lambda * lambda * rho);
      // The segments' and the collocation points' factors once per term (the
      // matrix of their products has N^2 entries, they only 2 N).
      for (size_t j = 0; j < static_cast<size_t>(N); ++j) {
        s[j] = bWaterTable ? cs[j] - cs[j + 1] : sn[j + 1] - sn[j];
        c[j] = bWaterTable ? sn[N + 1 + j] : cs[N + 1 + j];
      }
      const double w = 2.0 * rw * f;  // K = 1
      for (size_t i = 0; i < static_cast<size_t>(N); ++i) {
        double* row = &sums[i * N];
        const double wc = w * c[i];
        for (size_t j = 0; j < static_cast<size_t>(N); ++j) row[j] += wc * s[j];
      }
      for (size_t k = 0; k < nPoints; ++k) {
        const double cNext = cs[k] * rotC[k] - sn[k] * rotS[k];
        sn[k] = sn[k] * rotC[k] + cs[k] * rotS[k];
        cs[k] = cNext;
      }
    }
    m = sums;
    sol.assign(N, 1.0);  // H0 = 1
    if (lu.Solve(m.data(), sol.data(), N) != kLUSolved) return dPrev;
    double dSum = 0.0;
    for (double v : sol) dSum += v;
    P = dz * rw * dSum / L;
    if (std::fabs(P - dPrev) < CSolDagan1978::kTolerance * P) break;
    dPrev = P;
  }
  return P;
}

}  // namespace

// ---- Partially submerged ---------------------------------------------------------------

CSolDagan1978PartSubmerged::CSolDagan1978PartSubmerged() {
  SetIdentity({kGroupUnconfined, 0x600, 104, "Dagan (1978) partially submerged",
               "Straight-line solution for a single-well slug test in an unconfined aquifer with a partially "
               "penetrating well screened across the water table.",
               "Dagan (1978)", "Dagan"});
  m_bListed = true;
  m_bPartialPenetration = true;
  m_bStraightLine = true;
  m_nDefaultTransform = kTransformDaganSubmerged;
}

int CSolDagan1978PartSubmerged::GetAuxLabel(std::string& strLabel) const {
  return FlowParameterLabel(strLabel);
}

double CSolDagan1978PartSubmerged::GetAuxValue() const {
  const double L = m_src.dScreenLength, rw = m_src.dWellRadius;
  if (CacheHolds(m_cache, {m_dThickness, L, m_src.dScreenTop, rw, m_dH0})) return m_cache.dP;
  static const CDaganTable table;  // binds constant arrays only; never changes
  m_cache.dP = table.Value(L / rw, L / m_dThickness, m_dH0 / L);
  return m_cache.dP;
}

double CSolDagan1978PartSubmerged::Displacement(double t) {
  const double L = m_src.dScreenLength;
  const double u = DimensionlessDrawdown(t) * m_dSlugWorking / (2.0 * L - m_dSlugWorking);
  return 2.0 * L * u / (u + 1.0);
}

int CSolDagan1978PartSubmerged::MatchFromPoints(double* pParams, double x1, double y1, double x2, double y2) {
  double s = 0.0, dIntercept = 0.0;
  if (!LineFromPoints(x1, y1, x2, y2, s, dIntercept)) return 1;  // a rising line is ignored here
  const double L = m_src.dScreenLength;
  const double u = dIntercept * m_dH0 / (2.0 * L - m_dH0);
  const double rc = TestWellCasingRadius();
  m_dSlugWorking = 2.0 * L * u / (u + 1.0);
  m_dConductivity = kHalfLn10 * s * rc * rc / (GetAuxValue() * L);
  pParams[1] = m_dConductivity;
  pParams[2] = m_dSlugWorking;
  return 1;
}

// ---- Below the water table, and confined ------------------------------------------------

CSolDagan1978::CSolDagan1978() {
  SetIdentity({kGroupUnconfined, 0xF00, 104, "Dagan (1978) fully submerged",
               "Straight-line solution for a single-well slug test in an unconfined aquifer with a partially "
               "penetrating well screened below the water table.",
               kCitationCollocation, nullptr});
  m_bPartialPenetration = true;
  m_bStraightLine = true;
}

int CSolDagan1978::GetAuxLabel(std::string& strLabel) const {
  return FlowParameterLabel(strLabel);
}

double CSolDagan1978::GetAuxValue() const {
  const double L = m_src.dScreenLength, rw = m_src.dWellRadius, d = m_src.dScreenTop, b = m_dThickness;
  // P does not depend on H0 (a fit that moves it keeps P); the aquifer's kind picks the series.
  const bool bWaterTable = m_nGroup == kGroupUnconfined;
  if (CacheHolds(m_cache, {b, L, d, rw, bWaterTable ? 1.0 : 0.0})) return m_cache.dP;
  m_cache.dP = CollocationP(b, L, d, rw, bWaterTable);
  return m_cache.dP;
}

CSolDagan1978Confined::CSolDagan1978Confined() {
  SetIdentity({kGroupConfined, 0x600, 104, "Dagan (1978)",
               "Straight-line solution for a single-well slug test in a confined aquifer with a partially "
               "penetrating well.",
               kCitationCollocation, nullptr});
}

}  // namespace veld
