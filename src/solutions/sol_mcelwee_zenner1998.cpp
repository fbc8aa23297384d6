#include "solutions/sol_mcelwee_zenner1998.h"

#include <algorithm>
#include <cmath>

#include "solutions/solution_params.h"

namespace veld {

namespace {

constexpr ParamRow kMcElweeZennerRows[] = {
    {kSlotTransmissivity, 62, kKindConductivity, 1e-20, 1e10},    // K
    {kSlotColumnExtension, 179, kKindLength, -1e20, 1e20},        // beta (named below)
    {kSlotLossCoefficient, 196, kKindDimensionless, 0.0, 1e20},   // A
    {kSlotInitialVelocity, 197, kKindConductivity, -1e20, 1e20},  // v(0)
    {kSlotLossCoefficient2, 196, kKindDimensionless, 0.0, 1e20},  // A2 (named below)
};
constexpr const char* kBetaName = "\xC3\x9F";  // the program has always shown beta as the sharp s
constexpr const char* kLossA2Name = "A2";

// The well equation of one parameter vector and geometry, stepped on a grid of dt.
struct CWellEquation {
  double H0, H, L, beta, A, v0, g, nu, tau, rc, rt, dt;
  bool bFriction, bPacker;

  // w_1 from the linear damped oscillator w'' + W tau w' + W w = 0.
  double FirstStep() const {
    const double W = g / (H + beta + H0);
    const double a1 = W * tau / 2.0;
    const double E = std::exp(-a1 * dt);
    const double disc = (W * tau) * (W * tau) - 4.0 * W;
    if (disc > 0.0) {
      if (dt / tau <= 0.001) return H0 * std::exp(-dt / tau);
      const double s = std::sqrt(disc) / 2.0;
      return E * (H0 * std::cosh(s * dt) + (H0 * a1 + v0) * std::sinh(s * dt) / s);
    }
    if (disc < 0.0) {
      const double s = std::sqrt(-disc) / 2.0;
      return E * (H0 * std::cos(s * dt) + (H0 * a1 + v0) * std::sin(s * dt) / s);
    }
    return E * ((a1 * dt + 1.0) * H0 + v0 * dt);
  }

  // w_(k+1) from w_(k-1) and w_k; v is the velocity of the previous step and
  // becomes that of this one.
  double Step(double wPrev, double w, double& v) const {
    double G = bFriction ? 8.0 * nu * (w + H) / (g * tau * rc * rc) : 0.0;
    double Lk = 0.0;
    const double Re = 2.0 * v * rc * rc / (rt * nu);
    if (std::fabs(Re) >= CSolMcElweeZenner1998::kTurbulentReynolds) {
      G = 0.0;
      Lk = bPacker ? A : A * (w + H - L);
    }
    const double P = (H + beta + w) / (g * tau * dt);
    const double c = 4.0 * P - 2.0 * dt / tau;
    double F = 2.0 * w - wPrev;
    for (int i = 0; i < CSolMcElweeZenner1998::kMaxIterations; ++i) {
      const double U = Lk * std::fabs(F - wPrev) / (2.0 * g * tau * dt) + G + 1.0;
      const double Fn = ((U - 2.0 * P) * wPrev + c * w) / (U + 2.0 * P);
      const bool bDone = std::fabs(Fn - F) / (std::fabs(F) + CSolMcElweeZenner1998::kIterationTolerance) <=
                         CSolMcElweeZenner1998::kIterationTolerance;
      F = Fn;
      if (bDone) break;
    }
    v = (F - wPrev) / (2.0 * dt);
    return F;
  }

  // The pressure a transducer at depth z below the water level reads as head.
  double Transducer(double zt, double wPrev, double w, double wNext) const {
    if (!(zt > 0.0)) return w;
    const double v = (wNext - wPrev) / (2.0 * dt);
    const double a = (wNext - 2.0 * w + wPrev) / (dt * dt);
    return w + ((w + zt) * a - v * v / 2.0) / g;
  }
};

}  // namespace

CSolMcElweeZenner1998::CSolMcElweeZenner1998() {
  SetIdentity(
      {kGroupConfined, 0x1400, 0, "McElwee-Zenner (1998) nonlinear",
       "Type-curve solution for a single-well slug test in a confined aquifer with a partially penetrating "
       "well.",
       "McElwee and Zenner (1998)", "McElwee-Zenner"});
  m_strShortName = "McElwee-Zenner";
  m_bPartialPenetration = true;
  m_bMatchSpare = true;
  m_nFamilyKind = 7;
  m_nDefaultFamilyParam = 0;
  m_bSingleWell = true;
  m_bPartialPenetrationDefault = false;
  m_bUnderdamped = true;
  SetAxisPermissions(1, 1, 0, 0, 0);
  m_nDefaultTransform = kTransformNone;
  m_nParamCount = 4;
  m_paramRows = kMcElweeZennerRows;
}

void CSolMcElweeZenner1998::SetParameters(const double* pValues, double) {
  m_dConductivity = pValues[1];
  m_dBeta = pValues[2];
  m_dLossA = pValues[3];
  m_dInitialVelocity = pValues[4];
}

int CSolMcElweeZenner1998::InitParameters(SolutionHost& host) {
  InitInertialRecord(host, m_paramRows, m_nParamCount);
  ParamRecord& rec = host.Params();
  rec.m_paramNames[2] = std::string(kBetaName);
  rec.m_paramNames[5] = std::string(kLossA2Name);
  return m_nParamCount;
}

int CSolMcElweeZenner1998::ReportDerivedParameters(SolutionHost&) {
  return 0;
}

int CSolMcElweeZenner1998::MatchFromPoints(double*, double, double, double, double) {
  return 1;
}

double CSolMcElweeZenner1998::BaseStep() const {
  if (m_strTimeUnit == "min") return 0.01 / 60.0;
  if (m_strTimeUnit == "day") return 0.01 / 86400.0;
  return 0.01;
}

CSolMcElweeZenner1998::Key CSolMcElweeZenner1998::MakeKey() const {
  return {m_dConductivity,
          m_dBeta,
          m_dLossA,
          m_dInitialVelocity,
          m_dH0,
          m_dStaticColumn,
          m_src.dScreenLength,
          TestWellCasingRadius(),
          m_src.dPackerRadius,
          m_src.dCasingRadius,
          m_dTransducerDepth,
          m_bFrictionLoss ? 1.0 : 0.0,
          m_dViscosity,
          m_dGravity,
          GetAuxValue(),
          BaseStep()};
}

namespace {
CWellEquation MakeEquation(const CSolMcElweeZenner1998& s, double F, double rc, double dt) {
  const double K = s.m_dConductivity;
  const double L = s.m_src.dScreenLength;
  const double rp = s.m_src.dPackerRadius;
  return {s.m_dH0,
          s.m_dStaticColumn,
          L,
          s.m_dBeta,
          s.m_dLossA,
          s.m_dInitialVelocity,
          s.m_dGravity,
          s.m_dViscosity,
          rc * rc / (2.0 * F * L * K),
          rc,
          rp > 0.0 ? rp : s.m_src.dCasingRadius,
          dt,
          s.m_bFrictionLoss,
          rp > 0.0};
}
}  // namespace

double CSolMcElweeZenner1998::DirectDrawdown(double t) {
  if (t <= 0.0) return 1.0;
  const double h0 = BaseStep();
  const auto n = static_cast<long long>(std::max(static_cast<double>(kMinSteps), std::round(t / h0)));
  const CWellEquation eq =
      MakeEquation(*this, GetAuxValue(), TestWellCasingRadius(), t / static_cast<double>(n));
  double wPrev = eq.H0;
  double w = eq.FirstStep();
  double v = (w - wPrev) / eq.dt;
  double wBefore = wPrev;
  for (long long k = 1; k <= n; ++k) {
    const double wNext = eq.Step(wPrev, w, v);
    wBefore = wPrev;
    wPrev = w;
    w = wNext;
  }
  // wPrev is w_n, wBefore w_(n-1), w is w_(n+1).
  return eq.Transducer(m_dTransducerDepth, wBefore, wPrev, w) / m_dH0;
}

void CSolMcElweeZenner1998::ResetTrajectory(double dt) {
  m_dRc = TestWellCasingRadius();
  m_dDt = dt;
  const CWellEquation eq = MakeEquation(*this, GetAuxValue(), m_dRc, dt);
  m_dTau = eq.tau;
  m_dReynoldsRadius = eq.rt;
  m_heads.assign({eq.H0, eq.FirstStep()});
  m_dVelocity = (m_heads[1] - m_heads[0]) / dt;
  m_nTailEnd = 0;
  m_nRestIndex = static_cast<size_t>(-1);
  m_nLinearIndex = static_cast<size_t>(-1);
  m_bValid = true;
}

void CSolMcElweeZenner1998::NoteRest(size_t k, double wBefore, double w) {
  const double floor = kHeadFloor * std::fabs(m_dH0);
  if (std::fabs(w) < floor && std::fabs(wBefore) < floor) m_nRestIndex = k;
}

bool CSolMcElweeZenner1998::NoteLinear(size_t k, double wBefore, double w, double v) {
  // The heads must leave (H + beta + w), (w + H) and (w + H - L) unchanged, and the
  // velocity keep the flow laminar (or, without viscosity, the loss term below 1 ulp of U).
  const double H = m_dStaticColumn;
  const double L = m_src.dScreenLength;
  double scale = std::fabs(H + m_dBeta);
  if (H != 0.0) scale = std::min(scale, std::fabs(H));
  if (H - L != 0.0) scale = std::min(scale, std::fabs(H - L));
  const double small = 1e-17 * scale;
  if (!(std::fabs(w) <= small && std::fabs(wBefore) <= small)) return false;
  const double g = m_dGravity, nu = m_dViscosity, tau = m_dTau, dt = m_dDt;
  double U = 1.0;
  if (nu > 0.0) {
    const double Re = 2.0 * v * m_dRc * m_dRc / (m_dReynoldsRadius * nu);
    if (!(std::fabs(Re) < 1e-3 * kTurbulentReynolds)) return false;
    if (m_bFrictionLoss) U += 8.0 * nu * H / (g * tau * m_dRc * m_dRc);
  } else {
    const double Lk = m_src.dPackerRadius > 0.0 ? m_dLossA : m_dLossA * (std::fabs(H - L) + small);
    if (!(Lk * 4.0 * small / (2.0 * g * tau * dt) <= 1e-17)) return false;
  }
  const double P = (H + m_dBeta) / (g * tau * dt);
  m_dLinearA = (4.0 * P - 2.0 * dt / tau) / (U + 2.0 * P);
  m_dLinearB = (U - 2.0 * P) / (U + 2.0 * P);
  m_dLinearW = w;
  m_dLinearWBefore = wBefore;
  m_nLinearIndex = k;
  return true;
}

void CSolMcElweeZenner1998::ExtendTo(size_t n) {
  if (m_heads.size() > n + 1) return;
  const CWellEquation eq = MakeEquation(*this, GetAuxValue(), m_dRc, m_dDt);
  m_heads.reserve(n + 2);
  while (m_heads.size() <= n + 1 && m_heads.size() <= StopIndex()) {
    const size_t k = m_heads.size() - 1;
    m_heads.push_back(eq.Step(m_heads[k - 1], m_heads[k], m_dVelocity));
    if (!NoteLinear(k + 1, m_heads[k], m_heads[k + 1], m_dVelocity)) NoteRest(k + 1, m_heads[k], m_heads[k + 1]);
  }
}

void CSolMcElweeZenner1998::ExtendTailTo(size_t n) {
  const size_t nKept = m_heads.size() - 1;
  // A window already past the indices asked for starts again from the trajectory's end.
  if (m_nTailEnd == 0 || m_nTailEnd > n) {
    for (size_t k = nKept + 1 - kTailWindow; k <= nKept; ++k) m_tail[k % kTailWindow] = m_heads[k];
    m_nTailEnd = nKept;
    m_dTailVelocity = m_dVelocity;
  }
  const CWellEquation eq = MakeEquation(*this, GetAuxValue(), m_dRc, m_dDt);
  while (m_nTailEnd < n && m_nTailEnd < StopIndex()) {
    const size_t k = m_nTailEnd;
    const double w = eq.Step(m_tail[(k - 1) % kTailWindow], m_tail[k % kTailWindow], m_dTailVelocity);
    m_tail[(k + 1) % kTailWindow] = w;
    m_nTailEnd = k + 1;
    if (!NoteLinear(k + 1, m_tail[k % kTailWindow], w, m_dTailVelocity)) NoteRest(k + 1, m_tail[k % kTailWindow], w);
  }
}

double CSolMcElweeZenner1998::Head(size_t k) const {
  if (k > m_nRestIndex) return 0.0;
  if (k > m_nLinearIndex) {
    // (w_(L+n), w_(L+n-1)) = M^n (w_L, w_(L-1)) with M = [[a, b], [1, 0]], by squaring.
    double m00 = m_dLinearA, m01 = m_dLinearB, m10 = 1.0, m11 = 0.0;
    double r00 = 1.0, r01 = 0.0, r10 = 0.0, r11 = 1.0;
    for (size_t n = k - m_nLinearIndex; n > 0; n >>= 1) {
      if (n & 1) {
        const double t00 = r00 * m00 + r01 * m10, t01 = r00 * m01 + r01 * m11;
        const double t10 = r10 * m00 + r11 * m10, t11 = r10 * m01 + r11 * m11;
        r00 = t00, r01 = t01, r10 = t10, r11 = t11;
      }
      const double s00 = m00 * m00 + m01 * m10, s01 = m00 * m01 + m01 * m11;
      const double s10 = m10 * m00 + m11 * m10, s11 = m10 * m01 + m11 * m11;
      m00 = s00, m01 = s01, m10 = s10, m11 = s11;
    }
    return r00 * m_dLinearW + r01 * m_dLinearWBefore;
  }
  return k < m_heads.size() ? m_heads[k] : m_tail[k % kTailWindow];
}

double CSolMcElweeZenner1998::HeadAt(size_t k) const {
  const CWellEquation eq{m_dH0, 0,     0,    0, 0, 0, m_dGravity, 0, m_dTau, m_dRc, m_dReynoldsRadius,
                         m_dDt, false, false};
  return eq.Transducer(m_dTransducerDepth, Head(k - 1), Head(k), Head(k + 1));
}

double CSolMcElweeZenner1998::DimensionlessDrawdown(double t) {
  if (t <= 0.0) return 1.0;
  const double h0 = BaseStep();
  // Short times keep their minimum number of steps of their own.
  if (t < kMinSteps * h0) return DirectDrawdown(t);
  const Key key = MakeKey();
  if (!m_bValid || key != m_key) {
    m_key = key;
    ResetTrajectory(h0);
  }
  // Cubic interpolation between the grid heads around t (the scheme's own error is
  // of second order in the step, the interpolation's of fourth).
  const double x = t / m_dDt;
  if (!(x < 1e18)) return 0.0;  // no column stays in motion for 1e16 s (and the index must fit)
  const auto i = static_cast<size_t>(x);
  const size_t k0 = i - 1;  // t >= 10 steps, so k0 >= 9
  // The interpolation reads indices k0 - 1 .. k0 + 4.
  if (k0 > m_nRestIndex) return 0.0;
  // A trajectory never holds more heads than memory should: beyond them the grid
  // goes on in the window.
  if (k0 + 6 < kMaxTrajectorySteps) {
    ExtendTo(k0 + 4);
  } else {
    ExtendTo(kMaxTrajectorySteps - 2);
    if (k0 > m_nRestIndex) return 0.0;
    if (StopIndex() >= m_heads.size()) ExtendTailTo(k0 + 4);
  }
  if (k0 > m_nRestIndex) return 0.0;
  const double u = x - static_cast<double>(i);
  const double h[4] = {HeadAt(k0), HeadAt(k0 + 1), HeadAt(k0 + 2), HeadAt(k0 + 3)};
  // Lagrange weights on the nodes -1, 0, 1, 2.
  const double value = -u * (u - 1.0) * (u - 2.0) / 6.0 * h[0] +
                       (u + 1.0) * (u - 1.0) * (u - 2.0) / 2.0 * h[1] -
                       (u + 1.0) * u * (u - 2.0) / 2.0 * h[2] + (u + 1.0) * u * (u - 1.0) / 6.0 * h[3];
  return value / m_dH0;
}

}  // namespace veld
