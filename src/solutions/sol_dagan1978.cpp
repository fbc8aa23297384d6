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
  std::vector<double> a(N), e(N), z(N);
  for (int j = 0; j < N; ++j) {
    a[static_cast<size_t>(j)] = (d + j * dz) / b;
    e[static_cast<size_t>(j)] = (d + (j + 1) * dz) / b;
    z[static_cast<size_t>(j)] = (d + (j + 0.5) * dz) / b;
  }
  CLUDecomposition lu;
  std::vector<double> m, x;
  double P = 0.0, dPrev = 0.0;
  for (int nBlock = 0; nBlock < CSolDagan1978::kMaxBlocks; ++nBlock) {
    for (int n = nBlock * CSolDagan1978::kBlockTerms + 1; n <= (nBlock + 1) * CSolDagan1978::kBlockTerms;
         ++n) {
      const double lambda = bWaterTable ? (n - 0.5) * kPi : n * kPi;
      const double lr = lambda * rho;
      // Only the ratio of the Bessel functions enters: the scaled forms keep it finite.
      const double f = BesselK0(lr, kBesselScaled) / BesselK1(lr, kBesselScaled) / (lambda * lambda * rho);
      for (int j = 0; j < N; ++j) {
        const double s =
            bWaterTable
                ? std::cos(lambda * a[static_cast<size_t>(j)]) - std::cos(lambda * e[static_cast<size_t>(j)])
                : std::sin(lambda * e[static_cast<size_t>(j)]) - std::sin(lambda * a[static_cast<size_t>(j)]);
        for (int i = 0; i < N; ++i) {
          const double c = bWaterTable ? std::sin(lambda * z[static_cast<size_t>(i)])
                                       : std::cos(lambda * z[static_cast<size_t>(i)]);
          sums[static_cast<size_t>(i * N + j)] += 2.0 * rw * f * s * c;  // K = 1
        }
      }
    }
    m = sums;
    x.assign(N, 1.0);  // H0 = 1
    if (lu.Solve(m.data(), x.data(), N) != kLUSolved) return dPrev;
    double dSum = 0.0;
    for (double v : x) dSum += v;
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
  if (CacheHolds(m_cache, {b, L, d, rw, m_dH0})) return m_cache.dP;
  m_cache.dP = CollocationP(b, L, d, rw, m_nGroup == kGroupUnconfined);
  return m_cache.dP;
}

CSolDagan1978Confined::CSolDagan1978Confined() {
  SetIdentity({kGroupConfined, 0x600, 104, "Dagan (1978)",
               "Straight-line solution for a single-well slug test in a confined aquifer with a partially "
               "penetrating well.",
               kCitationCollocation, nullptr});
}

}  // namespace veld
