#include "solutions/sol_mcelwee_zenner1998.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <string>

#include "platform/math_constants.h"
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
          m_bFrictionLoss ? 1.0 : 0.0,
          m_dViscosity,
          m_dGravity,
          GetAuxValue()};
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

void CSolMcElweeZenner1998::ResetTrajectory() {
  m_nodes.assign({Node{0.0, m_dH0, m_dInitialVelocity}});
  m_dNextStep = 0.0;
  m_bAtRest = false;
  m_strUnfollowed.clear();
  m_bValid = true;
  m_swingPieces.clear();
  m_dSwingSign = 0.0;
  m_bSwingTried = false;
  m_nMappedSwings = 0;
}

namespace {

// The well equation as the system w' = v, v' = a(w, v), with the partial
// derivatives of a (its Jacobian is [[0, 1], [a_w, a_v]]).
struct CWellSystem {
  // Constant, so that what is taken from them once below cannot fall out of step.
  const double H, L, beta, A, g, nu, tau, rc, rt;
  const bool bFriction, bPacker;
  // G / (w + H) of the laminar flow with its friction (0 without): taken once, as
  // every acceleration needs it.
  const double dGFriction = bFriction ? 8.0 * nu / (g * tau * rc * rc) : 0.0;

  // The length of the moving column, H + beta + w, and its derivative in w. A beta
  // that makes it short of a millionth of the static column leaves the column
  // without inertia, not with a negative one (whose heads would grow): the
  // length is held there.
  double ColumnLength(double w, double* pdw = nullptr) const {
    const double M = H + beta + w, floor = 1e-6 * (std::fabs(H) + rc);
    if (pdw) *pdw = M > floor ? 1.0 : 0.0;
    return std::max(M, floor);
  }

  // |v| from which the flow in the casing is turbulent.
  double CriticalVelocity() const { return CSolMcElweeZenner1998::kTurbulentReynolds * rt * nu / (2.0 * rc * rc); }

  // Where the turbulent losses slow a column at the critical velocity vs (signed)
  // and the laminar ones would speed it up, neither flow can hold: the column slides
  // along |v| = vc (the limit of ever shorter alternations), its head moving at vs,
  // until the laminar losses slow it by themselves. Returns how long that lasts
  // from head w (0: no slide).
  double SlideTime(double w, double vs) const {
    const double vc = std::fabs(vs), sv = vs >= 0.0 ? 1.0 : -1.0;
    if (!(vc > 0.0)) return 0.0;
    if (!(sv * Accel(w, vs, nullptr, nullptr, 1) < 0.0 && sv * Accel(w, vs, nullptr, nullptr, 0) > 0.0)) return 0.0;
    // In u = sv w (growing at vc), the laminar column at vs speeds up while
    // tau (1 + G) vc + u < 0, G = dG (sv u + H).
    const double dG = dGFriction;
    const double uEnd = -tau * vc * (1.0 + dG * H) / (1.0 + tau * vc * dG * sv);
    const double dt = (uEnd - sv * w) / vc;
    return dt > 0.0 && std::isfinite(dt) ? dt : 0.0;
  }
  bool Turbulent(double v) const {
    return std::fabs(2.0 * v * rc * rc / (rt * nu)) >= CSolMcElweeZenner1998::kTurbulentReynolds;
  }
  // a(w, v) with the losses of the flow at v, or of the turbulent or laminar flow
  // as nRegime (1, 0) says. pJ receives a_w and a_v, pR the part of a they leave
  // out, a - a_w w - a_v v, formed from the terms of second order it consists of:
  // as a difference it would be rounding noise of a's size, which a long step
  // would keep while the heads decay.
  double Accel(double w, double v, double* pJ = nullptr, double* pR = nullptr, int nRegime = -1) const {
    const bool bTurbulent = nRegime < 0 ? Turbulent(v) : nRegime == 1;
    const double dG = bTurbulent ? 0.0 : dGFriction;
    const double G = dG * (w + H);
    const double dLk = bTurbulent && !bPacker ? A : 0.0;
    const double Lk = bTurbulent ? (bPacker ? A : A * (w + H - L)) : 0.0;
    const double Q = tau * (1.0 + G) * v + Lk / g * std::fabs(v) * v + w;
    double dM = 0.0;
    const double M = ColumnLength(w, &dM);
    if (pJ) {
      pJ[0] = -g * (tau * v * dG + dLk / g * std::fabs(v) * v + 1.0) / M + g * Q * dM / (M * M);
      pJ[1] = -g * (tau * (1.0 + G) + 2.0 * Lk / g * std::fabs(v)) / M;
    }
    if (pR)
      *pR = g / M * (tau * dG * v * w + (dLk * w + Lk) / g * std::fabs(v) * v) - g * Q * w * dM / (M * M);
    return -g * Q / M;
  }

  // The Taylor coefficients a[0..N] of w(t0 + s) from (w, v) at t0 in the flow nRegime,
  // for a column without a turbulent loss (A = 0), whose losses are linear in w' in
  // either flow: (H + beta + w)/g w'' + c w' + w = 0 with c = tau (1 + dG (w + H))
  // laminar and tau turbulent. The equation's coefficient of s^k, a sum of Cauchy
  // products, gives a_(k+2) from those below it.
  void SeriesCoefficients(double w, double v, int nRegime, int N, double* a) const {
    a[0] = w;
    a[1] = v;
    const double cw = nRegime == 1 ? 0.0 : tau * dGFriction;
    const double c0 = tau + cw * (H + w), m0 = (H + beta + w) / g, gInverse = 1.0 / g;
    for (int k = 0; k + 2 <= N; ++k) {
      double sum = a[k] + c0 * (k + 1) * a[k + 1];
      for (int j = 1; j <= k; ++j) {
        const double d = k - j + 1;
        sum += a[j] * d * ((d + 1.0) * gInverse * a[k - j + 2] + cw * a[k - j + 1]);
      }
      a[k + 2] = -sum / (m0 * (k + 2) * (k + 1));
    }
  }

  // One exponential Rosenbrock-Euler step of h from y = (w, v): the exact solution of
  // the equation linearised at y, e^(hJ) y + h phi1(hJ) r with r = f(y) - J y the
  // part the linearisation leaves out and phi1(z) = (e^z - 1)/z. (Written as
  // y + h phi1(hJ) f(y) it would lose the heads of a long step to cancellation.) In
  // the variables (w, h v) the matrix h J is [[0, 1], [h^2 a_w, h a_v]].
  void Step(double h, double& w, double& v, int nRegime = -1) const {
    double J[2], rest = 0.0;
    Accel(w, v, J, &rest, nRegime);
    const double y[2] = {w, h * v}, b[2] = {0.0, h * h * rest};
    double r[2];
    ExpPhi1(h * h * J[0], h * J[1], y, b, r);
    w = r[0];
    v = r[1] / h;
  }

  // The same step in the variables (w, u = 1/v): w' = 1/u, u' = -a(w, 1/u) u^2.
  // Where the turbulent losses hold sway, v' ~ -c v^2, u' is nearly constant and the
  // linearisation nearly exact: the velocity falls by decades in steps that grow
  // with it (in (w, v) each step could take it down by a fraction of a percent).
  // The Jacobian of (1/u, -a u^2) is [[0, -v^2], [-a_w u^2, a_v - 2 a / v]]; scaling u
  // by -h v0^2 makes h times it [[0, 1], [h^2 a_w, h (a_v - 2 a / v)]], and the part
  // the linearisation leaves out is (2 v, u^2 (rest + 2 a_w w)).
  void InverseStep(double h, double& w, double& v, int nRegime = -1) const {
    double J[2], rest = 0.0;
    const double a = Accel(w, v, J, &rest, nRegime);
    const double y[2] = {w, -h * v}, b[2] = {2.0 * h * v, -h * h * (rest + 2.0 * J[0] * w)};
    double r[2];
    ExpPhi1(h * h * J[0], h * (J[1] - 2.0 * a / v), y, b, r);
    // The head from the velocity along the step, its 1/v linear in time there (as
    // the step takes it, to second order): w1 = w0 + h v0 ln(1 + x) / x with
    // 1 + x = v0 / v1, exact where the turbulent losses act alone, where the head
    // of the linearisation would not be.
    const double v1 = -h * v * v / r[1];
    const double x = v / v1 - 1.0;
    w = x > -1.0 && std::isfinite(x) ? w + h * v * (x != 0.0 ? std::log1p(x) / x : 1.0) : r[0];
    v = v1;
  }
  // Whether a step from (w, v) goes in (w, 1/v): turbulent with a turbulent loss,
  // and the velocity's own rate of change is weaker in 1/v than in v. (Without the
  // loss nothing in the equation goes with v^2; where the head passes 0 the column
  // could otherwise pass the test and be stepped in 1/v over many oscillations.)
  // What every trial step from one point (w, v) shares in one flow: the acceleration
  // there and its Jacobian.
  struct Start {
    double a;
    double J[2];
  };
  Start StartAt(double w, double v, int nRegime) const {
    Start st{};
    st.a = Accel(w, v, st.J, nullptr, nRegime);
    return st;
  }
  // pStart, if given, is StartAt(w, v, nRegime).
  bool InverseFrom(double w, double v, int nRegime, const Start* pStart = nullptr) const {
    if (!(nRegime < 0 ? Turbulent(v) : nRegime == 1) || !(v != 0.0) || !std::isfinite(v)) return false;
    if (!((bPacker ? A : A * (w + H - L)) != 0.0)) return false;
    const Start st = pStart ? *pStart : StartAt(w, v, nRegime);
    return std::fabs(st.J[1] - 2.0 * st.a / v) < 0.5 * std::fabs(st.J[1]);
  }

  // A step of h of the column linearised about rest with the coefficients at
  // (w, v): (M/g) w'' + c w' + w = 0, M > 0 and c >= 0 its losses there. Its
  // energy M v^2 / (2 g) + w^2 / 2 cannot grow over the step, however long.
  void DecayingStep(double h, double& w, double& v) const {
    double J[2];
    Accel(w, v, J);
    const double M = ColumnLength(w);
    const double c = std::max(0.0, -J[1] * M / g);
    const double y[2] = {w, h * v}, b[2] = {0.0, 0.0};
    double r[2];
    ExpPhi1(-h * h * g / M, -h * c * g / M, y, b, r);
    w = r[0];
    v = r[1] / h;
  }

  // Whether a step of h from (w, v) goes by LawsonStep: an oscillating column (the
  // linearisation's eigenvalues a pair), turned by less than about half an
  // oscillation. Longer steps (a column nearly linear) are exact or nearly so in the
  // exponential step, and an overdamped (stiff) column, whose linearisation also
  // carries the constant part there, stays with it.
  // J is the Jacobian at the step's start in the flow it keeps.
  static bool LawsonFits(double h, const double J[2]) { return J[1] * J[1] + 4.0 * J[0] < 0.0 && LawsonReaches(h, J); }
  static bool LawsonReaches(double h, const double J[2]) {
    return h * (std::fabs(J[1]) + std::sqrt(std::fabs(J[0]))) <= kLawsonReach;
  }
  static constexpr double kLawsonReach = 3.0;

  // e^(hJ/2) in (w, v), from the exponential of [[0, 1], [s^2 a_w, s a_v]] in (w, s v), s = h/2.
  static void HalfPropagator(double h, const double J[2], double E[2][2]) {
    const double s = h / 2.0;
    double Z[2][2];
    ExpSmall(s * s * J[0], s * J[1], Z);
    E[0][0] = Z[0][0];
    E[0][1] = Z[0][1] * s;
    E[1][0] = Z[1][0] / s;
    E[1][1] = Z[1][1];
  }
  static void Square(const double E[2][2], double E2[2][2]) {
    E2[0][0] = E[0][0] * E[0][0] + E[0][1] * E[1][0];
    E2[0][1] = E[0][0] * E[0][1] + E[0][1] * E[1][1];
    E2[1][0] = E[1][0] * E[0][0] + E[1][1] * E[1][0];
    E2[1][1] = E[1][0] * E[0][1] + E[1][1] * E[1][1];
  }

  // One step of h by the classical fourth-order Runge-Kutta method in the integrating
  // factor (Lawson) form about the Jacobian J at the start, the losses of the flow
  // nRegime throughout: the linear part is carried exactly by E = e^(hJ/2) and its
  // square E2 (the oscillation turns without error however fast), the method
  // integrates only what the linearisation leaves out, n = a - a_w w - a_v v:
  //   k1 = n(y0), k2 = n(E (y0 + h/2 k1)), k3 = n(E y0 + h/2 k2), k4 = n(E^2 y0 + h E k3),
  //   y1 = E^2 y0 + h/6 (E^2 k1 + 2 E (k2 + k3) + k4).
  // pa, if given, is the acceleration at the start in the flow nRegime.
  void LawsonStep(double h, const double J[2], const double E[2][2], const double E2[2][2], double& w, double& v,
                  int nRegime, const double* pa = nullptr) const {
    // The part of a the linearisation leaves out, a k (its first component is 0).
    const auto n = [&](double x, double u) {
      return Accel(x, u, nullptr, nullptr, nRegime) - J[0] * x - J[1] * u;
    };
    const double Ey[2] = {E[0][0] * w + E[0][1] * v, E[1][0] * w + E[1][1] * v};
    const double E2y[2] = {E2[0][0] * w + E2[0][1] * v, E2[1][0] * w + E2[1][1] * v};
    const double k1 = pa ? *pa - J[0] * w - J[1] * v : n(w, v);
    const double k2 = n(Ey[0] + E[0][1] * h / 2.0 * k1, Ey[1] + E[1][1] * h / 2.0 * k1);
    const double k3 = n(Ey[0], Ey[1] + h / 2.0 * k2);
    const double k4 = n(E2y[0] + h * E[0][1] * k3, E2y[1] + h * E[1][1] * k3);
    const double k23 = 2.0 * (k2 + k3);
    w = E2y[0] + h / 6.0 * (E2[0][1] * k1 + E[0][1] * k23);
    v = E2y[1] + h / 6.0 * (E2[1][1] * k1 + E[1][1] * k23 + k4);
  }

  // e^Z for Z = [[0, 1], [P, Q]] of a norm of a few units at most (a Lawson step):
  // with mu = Q/2 and d2 = mu^2 + P, e^Z = e^mu (C I + S (Z - mu I)), C = cosh sqrt(d2)
  // and S = sinh sqrt(d2) / sqrt(d2) (their cos and sin forms for d2 < 0, their series
  // near 0, where the eigenvalues meet).
  static void ExpSmall(double P, double Q, double E[2][2]) {
    const double mu = Q / 2.0, d2 = mu * mu + P;
    double C, S;
    if (std::fabs(d2) < 1e-2) {
      C = 1.0 + d2 / 2.0 * (1.0 + d2 / 12.0 * (1.0 + d2 / 30.0 * (1.0 + d2 / 56.0)));
      S = 1.0 + d2 / 6.0 * (1.0 + d2 / 20.0 * (1.0 + d2 / 42.0 * (1.0 + d2 / 72.0)));
    } else if (d2 > 0.0) {
      const double d = std::sqrt(d2);
      C = std::cosh(d);
      S = std::sinh(d) / d;
    } else {
      const double d = std::sqrt(-d2);
      C = std::cos(d);
      S = std::sin(d) / d;
    }
    const double e = std::exp(mu);
    E[0][0] = e * (C - mu * S);
    E[0][1] = e * S;
    E[1][0] = e * P * S;
    E[1][1] = e * (C + mu * S);
  }

  // e^Z y + phi1(Z) b for Z = [[0, 1], [P, Q]].
  static void ExpPhi1(double P, double Q, const double y[2], const double b[2], double r[2]);
};

using cplx = std::complex<double>;

cplx Phi1(cplx z) {
  if (std::abs(z) < 1e-3) return 1.0 + z / 2.0 + z * z / 6.0 + z * z * z / 24.0;
  return (std::exp(z) - 1.0) / z;
}

// e^Z y + phi1(Z) b for the 2x2 matrix Z by scaling and squaring of the exponential
// of the augmented matrix [[Z, b], [0, 0]] (its first two columns hold e^Z, its
// last phi1(Z) b): used where the eigenvalues of Z are too close for the divided
// differences.
void ExpPhi1Augmented(const double Z[2][2], const double y[2], const double b[2], double r[2]) {
  double B[3][3] = {{Z[0][0], Z[0][1], b[0]}, {Z[1][0], Z[1][1], b[1]}, {0.0, 0.0, 0.0}};
  // The scaling follows Z alone: the powers of B are [[Z^k, Z^(k-1) b], [0, 0]], so
  // the series converges as fast in the column of b however large b is (a column
  // thrown at 1e20 m/s has a b of 1e40 and more, which would cost a thousand squarings).
  double norm = 0.0;
  for (int i = 0; i < 2; ++i) norm = std::max(norm, std::fabs(B[i][0]) + std::fabs(B[i][1]));
  int s = 0;
  while (norm > 0.5 && s < 1100) norm /= 2.0, ++s;
  const double scale = std::ldexp(1.0, -s);
  for (auto& row : B)
    for (double& x : row) x *= scale;
  // Taylor series of the exponential (|B| <= 1/2: 18 terms leave 1e-22).
  double E[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, T[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  auto mul = [](const double X[3][3], const double Y[3][3], double R[3][3]) {
    double tmp[3][3];
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) tmp[i][j] = X[i][0] * Y[0][j] + X[i][1] * Y[1][j] + X[i][2] * Y[2][j];
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) R[i][j] = tmp[i][j];
  };
  for (int k = 1; k <= 18; ++k) {
    mul(T, B, T);
    for (auto& row : T)
      for (double& x : row) x /= k;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) E[i][j] += T[i][j];
  }
  for (int i = 0; i < s; ++i) mul(E, E, E);
  for (int i = 0; i < 2; ++i) r[i] = E[i][0] * y[0] + E[i][1] * y[1] + E[i][2];
}

// e^Z y + phi1(Z) b for Z = [[0, 1], [P, Q]] whose eigenvalues mu +- d (mu = Q/2,
// d^2 = mu^2 + P) are both small, |mu| + |d| <= kSmallEigen: f(Z) = f0 I + f1 (Z - mu I)
// with f0 = (f(mu + d) + f(mu - d))/2 and f1 = (f(mu + d) - f(mu - d))/(2d), from the
// Taylor series of exp and phi1 in the sums p_k and quotients q_k of the powers
// (mu +- d)^k: p_(k+1) = mu p_k + d^2 q_k, q_(k+1) = p_k + mu q_k. No d itself, so
// meeting eigenvalues cost nothing extra.
constexpr double kSmallEigen = 0.1;
void ExpPhi1Small(double P, double Q, const double y[2], const double b[2], double r[2]) {
  const double mu = Q / 2.0, d2 = mu * mu + P;
  // (2 kSmallEigen)^k / k! < 1e-19 from k = 16.
  double p = 1.0, q = 0.0, e0 = 1.0, e1 = 0.0, f0 = 1.0, f1 = 0.0, c = 1.0;
  for (int k = 1; k <= 16; ++k) {
    const double pn = mu * p + d2 * q;
    q = p + mu * q;
    p = pn;
    c /= k;  // 1/k!
    e0 += c * p, e1 += c * q;
    f0 += c / (k + 1) * p, f1 += c / (k + 1) * q;
  }
  // (Z - mu I) x = (x1 - mu x0, P x0 + (Q - mu) x1).
  r[0] = e0 * y[0] + e1 * (y[1] - mu * y[0]) + f0 * b[0] + f1 * (b[1] - mu * b[0]);
  r[1] = e0 * y[1] + e1 * (P * y[0] + (Q - mu) * y[1]) + f0 * b[1] + f1 * (P * b[0] + (Q - mu) * b[1]);
}

void CWellSystem::ExpPhi1(double P, double Q, const double y[2], const double b[2], double r[2]) {
  // With m1, m2 the eigenvalues of Z (mu^2 - Q mu - P = 0), f(Z) x = f(m2) x +
  // f[m1, m2] (Z - m2 I) x for f = exp and phi1. For a conjugate pair m = alpha +-
  // i beta that is Re f(m1) x + (Im f(m1) / beta) (Z - alpha I) x, one complex exponential.
  const double disc = Q * Q + 4.0 * P;
  const double scale = std::max(1.0, std::sqrt(std::fabs(P)) + std::fabs(Q));
  double e2, f2, ddE, ddF, m2;
  if (disc >= 0.0) {
    // The larger eigenvalue first, the other from their product -P.
    const double d = std::sqrt(disc);
    const double m1 = Q >= 0.0 ? (Q + d) / 2.0 : (Q - d) / 2.0;
    m2 = m1 != 0.0 ? -P / m1 : 0.0;
    if (!(std::fabs(m1 - m2) > 1e-2 * scale)) {
      if (std::fabs(Q) / 2.0 + std::sqrt(std::fabs(Q * Q / 4.0 + P)) <= kSmallEigen) return ExpPhi1Small(P, Q, y, b, r);
      const double Zm[2][2] = {{0.0, 1.0}, {P, Q}};
      ExpPhi1Augmented(Zm, y, b, r);
      return;
    }
    auto phi1 = [](double z) { return z != 0.0 ? std::expm1(z) / z : 1.0; };
    const double e1 = std::exp(m1);
    if (std::fabs(m1) >= 2.0 && std::fabs(m2) <= 0.5 * std::fabs(m1)) {
      // Eigenvalues far apart (a stiff column): along the eigenvectors (1, m1) and
      // (1, m2) by themselves. In the form below the fast part would cancel against
      // the slow one, leaving rounding of the size of y and b in a velocity that is
      // orders smaller, which the next linearisation would take for motion.
      const double f1 = phi1(m1);
      f2 = phi1(m2);
      e2 = std::exp(m2);
      const double d12 = m1 - m2;
      const double c1 = (e1 * (y[1] - m2 * y[0]) + f1 * (b[1] - m2 * b[0])) / d12;
      const double c2 = (e2 * (m1 * y[0] - y[1]) + f2 * (m1 * b[0] - b[1])) / d12;
      r[0] = c1 + c2;
      r[1] = c1 * m1 + c2 * m2;
      return;
    }
    e2 = std::exp(m2);
    f2 = phi1(m2);
    ddE = (e1 - e2) / (m1 - m2);
    ddF = (phi1(m1) - f2) / (m1 - m2);
  } else {
    const double beta = std::sqrt(-disc) / 2.0;
    m2 = Q / 2.0;
    if (!(beta > 0.5e-2 * scale)) {
      if (std::fabs(Q) / 2.0 + beta <= kSmallEigen) return ExpPhi1Small(P, Q, y, b, r);
      const double Zm[2][2] = {{0.0, 1.0}, {P, Q}};
      ExpPhi1Augmented(Zm, y, b, r);
      return;
    }
    const cplx m1(m2, beta);
    const cplx e1 = std::exp(m1);
    const cplx f1 = Phi1(m1);
    e2 = e1.real();
    f2 = f1.real();
    ddE = e1.imag() / beta;
    ddF = f1.imag() / beta;
  }
  // (Z - m2 I) x = (x1 - m2 x0, P x0 + (Q - m2) x1).
  r[0] = e2 * y[0] + ddE * (y[1] - m2 * y[0]) + f2 * b[0] + ddF * (b[1] - m2 * b[0]);
  r[1] = e2 * y[1] + ddE * (P * y[0] + (Q - m2) * y[1]) + f2 * b[1] + ddF * (P * b[0] + (Q - m2) * b[1]);
}

}  // namespace

namespace {
CWellSystem MakeSystem(const CSolMcElweeZenner1998& s) {
  const CWellEquation eq = MakeEquation(s, s.GetAuxValue(), s.TestWellCasingRadius(), 1.0);
  return {eq.H, eq.L, eq.beta, eq.A, eq.g, eq.nu, eq.tau, eq.rc, eq.rt, eq.bFriction, eq.bPacker};
}

// The time over which the column's state changes at the start: the period of its
// oscillation or its damping time, whichever is shorter.
double StateTime(const CWellSystem& sys, double w, double v) {
  double J[2];
  sys.Accel(w, v, J);
  const double rate = std::fabs(J[1]) + std::sqrt(std::fabs(J[0]));
  return rate > 0.0 && std::isfinite(rate) ? 1.0 / rate : 1.0;
}

// The time in (0, h) at which the step from (w, v) in the flow nRegime brings sigma v
// down or up to vc, sigma v - vc going from g0 at 0 to g1 at h (of opposite
// signs), with slopes d0 and d1 there (NaN: not known): the Illinois variant of
// regula falsi on single steps of the kind the step takes, until the bracket is
// shorter than dsTol. Returns its end at which the flow has changed.
// Where the slopes are known, the first trial is where the cubic through both ends
// meets 0 (found on the cubic alone), and the second lies beyond the first by
// twice what the cubic's slope there says the first missed by: the change is then
// bracketed about as closely as the cubic knew it, not within the whole step, and
// regula falsi on that short stretch, where sigma v - vc is nearly straight, ends
// in a trial or two.
double CriticalTime(const CWellSystem& sys, double w, double v, double h, int nRegime, double sigma, double vc,
                    double g0, double g1, double dsTol, double d0 = NAN, double d1 = NAN) {
  if (nRegime < 0) nRegime = sys.Turbulent(v) ? 1 : 0;
  // Every trial starts from (w, v): what does not depend on its length is taken once.
  const CWellSystem::Start st = sys.StartAt(w, v, nRegime);
  const bool bInverse = sys.InverseFrom(w, v, nRegime, &st);
  const bool bOscillating = !bInverse && CWellSystem::LawsonFits(0.0, st.J);
  const auto trial = [&](double s) {
    double ws = w, vs = v;
    if (bOscillating && CWellSystem::LawsonReaches(s, st.J)) {
      double E[2][2], E2[2][2];
      CWellSystem::HalfPropagator(s, st.J, E);
      CWellSystem::Square(E, E2);
      sys.LawsonStep(s, st.J, E, E2, ws, vs, nRegime, &st.a);
    } else if (bInverse) {
      sys.InverseStep(s, ws, vs, nRegime);
    } else {
      sys.Step(s, ws, vs, nRegime);
    }
    return sigma * vs - vc;
  };
  // The cubic in x = s/h and its slope.
  const double c0 = h * d0, c1 = h * d1;
  const auto cubic = [&](double x, double* pSlope) {
    const double x2 = x * x, x3 = x2 * x;
    *pSlope = (6.0 * x2 - 6.0 * x) * (g0 - g1) + (3.0 * x2 - 4.0 * x + 1.0) * c0 + (3.0 * x2 - 2.0 * x) * c1;
    return (2.0 * x3 - 3.0 * x2 + 1.0) * g0 + (x3 - 2.0 * x2 + x) * c0 + (3.0 * x2 - 2.0 * x3) * g1 + (x3 - x2) * c1;
  };
  double sGuess = NAN, slopeGuess = NAN;
  if (std::isfinite(c0) && std::isfinite(c1)) {
    // Newton's method on the cubic, kept within the bracket of its sign change.
    double lo = 0.0, hi = 1.0, x = g0 / (g0 - g1), slope = 0.0;
    for (int i = 0; i < 30; ++i) {
      const double p = cubic(x, &slope);
      if ((p > 0.0) == (g0 > 0.0)) lo = x; else hi = x;
      double xn = x - p / slope;
      if (!(xn > lo && xn < hi)) xn = 0.5 * (lo + hi);
      const bool bDone = std::fabs(xn - x) <= 1e-12;
      x = xn;
      if (bDone) break;
    }
    cubic(x, &slope);
    sGuess = x * h;
    slopeGuess = slope / h;
  }
  double a = 0.0, b = h, ga = g0, gb = g1;
  int nSide = 0;
  for (int i = 0; i < 60 && b - a > dsTol && (ga > 0.0) != (gb > 0.0); ++i) {
    double s = std::clamp((a * gb - b * ga) / (gb - ga), a, b);
    if (i == 0 && sGuess > a && sGuess < b) s = sGuess;
    if (i == 1 && std::isfinite(slopeGuess) && slopeGuess != 0.0 && std::isfinite(sGuess)) {
      // sGuess is the end of the bracket moved last; past it by twice its miss.
      const double gGuess = sGuess == a ? ga : gb;
      const double sPast = sGuess - 2.0 * gGuess / slopeGuess;
      if (sPast > a && sPast < b) s = sPast;
    }
    const double gs = trial(s);
    if (!std::isfinite(gs)) break;
    if ((gs > 0.0) == (ga > 0.0)) {
      a = s, ga = gs;
      if (nSide < 0) gb /= 2.0;
      nSide = -1;
    } else {
      b = s, gb = gs;
      if (nSide > 0) ga /= 2.0;
      nSide = 1;
    }
    if (i < 2) nSide = 0;
  }
  return b;
}

// A step of h from (w, v) taken whole and in two halves, Richardson-extrapolated;
// dw and dv receive the difference of the two, 2^p - 1 times the local error of
// the halves for the order p of the step taken, which is returned (2 for the
// exponential steps, 4 for Lawson's).
// pStart, if given, is sys.StartAt(w, v, nRegime) for nRegime 0 or 1.
int ExtrapolatedStep(const CWellSystem& sys, double h, double& w, double& v, double& dw, double& dv,
                     int nRegime = -1, const CWellSystem::Start* pStart = nullptr) {
  double w1 = w, v1 = v;
  int nOrder = 2;
  if (nRegime < 0) nRegime = sys.Turbulent(v) ? 1 : 0;
  const CWellSystem::Start st = pStart ? *pStart : sys.StartAt(w, v, nRegime);
  const bool bInverse = sys.InverseFrom(w, v, nRegime, &st);
  if (!bInverse && CWellSystem::LawsonFits(h, st.J)) {
    // Both halves with the losses of the start, as the whole step: a change of the
    // flow within the step would make their difference a first-order one, which
    // Richardson's rule takes for a fifth-order error. Where the flow changes, the
    // caller bounds the part of the step beyond the change. The second half keeps
    // the start's linearisation too: the three then integrate one and the same
    // equation in e^(-tJ) y, so that their difference is the method's error alone,
    // and e^(hJ/4), its square and its fourth power serve them all.
    nOrder = 4;
    double E4[2][2], E2[2][2], E1[2][2];
    CWellSystem::HalfPropagator(h / 2.0, st.J, E4);
    CWellSystem::Square(E4, E2);
    CWellSystem::Square(E2, E1);
    sys.LawsonStep(h, st.J, E2, E1, w1, v1, nRegime, &st.a);
    sys.LawsonStep(h / 2.0, st.J, E4, E2, w, v, nRegime, &st.a);
    sys.LawsonStep(h / 2.0, st.J, E4, E2, w, v, nRegime);
  } else if (bInverse) {
    sys.InverseStep(h, w1, v1, nRegime);
    sys.InverseStep(h / 2.0, w, v, nRegime);
    sys.InverseStep(h / 2.0, w, v, nRegime);
  } else {
    sys.Step(h, w1, v1, nRegime);
    sys.Step(h / 2.0, w, v, nRegime);
    sys.Step(h / 2.0, w, v, nRegime);
  }
  dw = w - w1;
  dv = v - v1;
  const double d = (1 << nOrder) - 1.0;
  w += dw / d;
  v += dv / d;
  return nOrder;
}
// The series a[0..N] at s: w, and w' and w'' if asked for.
double SeriesAt(const double* a, int N, double s, double* pv = nullptr, double* pa = nullptr) {
  double w = a[N], v = N * a[N], acc = N * (N - 1) * a[N];
  for (int k = N - 1; k >= 0; --k) {
    w = w * s + a[k];
    if (k >= 1) v = v * s + k * a[k];
    if (k >= 2) acc = acc * s + k * (k - 1) * a[k];
  }
  if (pv) *pv = v;
  if (pa) *pa = acc;
  return w;
}

// Where within (0, h] the series' velocity, of the sign dir at 0 (or 0 there), turns
// (it is of the other sign at h): Newton's method kept within the bracket.
double VelocityRoot(const double* a, int N, double h, double dir) {
  double lo = 0.0, hi = h, x = 0.5 * h;
  for (int it = 0; it < 100 && hi - lo > 1e-15 * h; ++it) {
    double v = 0.0, acc = 0.0;
    SeriesAt(a, N, x, &v, &acc);
    (dir * v > 0.0 ? lo : hi) = x;
    double xn = x - v / acc;
    if (!(xn > lo && xn < hi)) xn = 0.5 * (lo + hi);
    const bool bDone = std::fabs(xn - x) <= 1e-15 * h;
    x = xn;
    if (bDone) break;
  }
  return x;
}

// Where within (0, h] the series' velocity first meets the critical one vc, leaving
// the flow nRegime (|w'| above vc turbulent, below laminar): 0 if it does not. -1
// where the velocity does not enter the flow's side at once from a start at vc (the
// column touches vc and turns back, or the flow it left would take it up again). A
// laminar step from vc may hold the whole laminar stretch about a turning point, the
// velocity through 0 and past -vc before its first sample: the crossing lies between
// the velocity's root and that sample.
// Sampled at eight points (a column that crosses vc and back between two of them is
// not seen, as on the steps' own course), then Newton's method within the bracket
// on w'^2 - vc^2, from where the velocity interpolated between the samples meets vc.
double SeriesCrossing(const double* a, int N, double h, double vc, int nRegime) {
  const double sgn = nRegime == 1 ? 1.0 : -1.0;
  double b[CSolMcElweeZenner1998::kSeriesOrder + 1], c[CSolMcElweeZenner1998::kSeriesOrder + 1];
  for (int k = 1; k <= N; ++k) b[k] = k * a[k], c[k] = (k - 1) * b[k];
  const bool bAtCritical = !(sgn * (std::fabs(a[1]) - vc) > 1e-9 * vc);
  // The samples' velocities side by side: Horner's rule for one is a chain of
  // dependent operations, for all of them at once the chains overlap.
  constexpr int kSamples = 8;
  double sample[kSamples], vSample[kSamples], aSample[kSamples];
  for (int i = 0; i < kSamples; ++i) sample[i] = h * (i + 1) / kSamples, vSample[i] = b[N], aSample[i] = c[N];
  for (int k = N - 1; k >= 1; --k)
    for (int i = 0; i < kSamples; ++i) vSample[i] = vSample[i] * sample[i] + b[k];
  for (int k = N - 1; k >= 2; --k)
    for (int i = 0; i < kSamples; ++i) aSample[i] = aSample[i] * sample[i] + c[k];
  // The velocity and acceleration at s (by Horner's rule), and the derivative of their product.
  const auto motion = [&](double s, double& v, double& acc) {
    double jerk = 0.0;
    v = b[N], acc = c[N];
    for (int k = N - 1; k >= 2; --k) jerk = jerk * s + acc, v = v * s + b[k], acc = acc * s + c[k];
    v = v * s + b[1];
    return acc * acc + v * jerk;
  };
  double lo = 0.0, fLo = sgn * (std::fabs(a[1]) - vc), gLo = sgn * a[1] * c[2];
  for (int i = 1; i <= kSamples; ++i) {
    const double si = sample[i - 1];
    double fi = sgn * (std::fabs(vSample[i - 1]) - vc), hi = si;
    const double gi = sgn * vSample[i - 1] * aSample[i - 1];
    if (fi > 0.0 && gLo < 0.0 && gi > 0.0 && !(i == 1 && bAtCritical)) {
      // The flow may change and change back between two samples where the speed peaks
      // (or, turbulent, dips) just across the critical velocity: where the distance to it,
      // sgn (|v| - vc), falls and then rises, its least value is sought (where v v' = 0,
      // by Newton's steps kept within the bracket) and the change lies before it.
      double l = lo, r = si, x = 0.5 * (lo + si), v = 0.0, acc = 0.0;
      for (int it = 0; it < 60; ++it) {
        const double d = motion(x, v, acc), g = sgn * v * acc;
        if (sgn * (std::fabs(v) - vc) <= 0.0 || r - l <= 1e-15 * h) break;
        (g < 0.0 ? l : r) = x;
        double xn = x - v * acc / d;
        if (!(xn > l && xn < r)) xn = 0.5 * (l + r);
        x = xn;
      }
      const double fx = sgn * (std::fabs(v) - vc);
      if (fx <= 0.0) hi = x, fi = fx;
    }
    if (fi > 0.0) {
      lo = si, fLo = fi, gLo = gi;
      continue;
    }
    if (i == 1 && bAtCritical) {
      if (!(vSample[0] * a[1] < 0.0)) return -1.0;
      lo = VelocityRoot(a, N, si, a[1] > 0.0 ? 1.0 : -1.0);
      double vRoot = 0.0;
      SeriesAt(a, N, lo, &vRoot);
      fLo = sgn * (std::fabs(vRoot) - vc);
      if (!(fLo > 0.0)) return -1.0;
    }
    double x = lo + (hi - lo) * fLo / (fLo - fi);
    if (!(x > lo && x < hi)) x = 0.5 * (lo + hi);
    for (int it = 0; it < 60; ++it) {
      double v, acc;
      motion(x, v, acc);
      const double q = v * v - vc * vc;
      if (sgn * q > 0.0) lo = x; else hi = x;
      double xn = x - q / (2.0 * v * acc);
      if (!(xn > lo && xn < hi)) xn = 0.5 * (lo + hi);
      const bool bDone = std::fabs(xn - x) <= 1e-15 * h;
      x = xn;
      if (bDone) break;
    }
    return x;
  }
  return 0.0;
}

// The flow of the step from a node: laminar from a slide's end, the flow a change
// found there turned to, else the flow of its velocity.
int FlowAt(const CWellSystem& sys, bool bLaminar, int nFlow, double v) {
  return bLaminar ? 0 : nFlow >= 0 ? nFlow : sys.Turbulent(v) ? 1 : 0;
}

// A Taylor step's end: its length, head and velocity, and the flow from there (-1:
// the velocity tells; the flow's other one where the step ends at a change of it).
struct CSeriesStep {
  double s, w, v;
  int nNextFlow;
  double a[CSolMcElweeZenner1998::kSeriesOrder + 1];  // the step's series
};

// A column without a turbulent loss that swings through the critical velocity goes in
// Taylor steps: between changes of the flow its equation is rational, so that a
// step of order kSeriesOrder spans a good part of a swing, and a change of the flow
// is where the step's own polynomial meets the critical velocity (no trial steps).
// Only while the column can still reach the critical velocity (its amplitude of
// velocity at least half of it): a column that cannot is nearly linear, and its
// exponential steps grow geometrically where Taylor steps would not. Not for
// overdamped (stiff) columns, slides, or a column whose length nears its floor.
// False where the step is not for this route.
bool SeriesStep(const CWellSystem& sys, double t, double w0, double v0, bool bSliding, bool bLaminar, int nRegime,
                const CWellSystem::Start& st, double T, double amplitude, double floor, CSeriesStep& out,
                double relTol = CSolMcElweeZenner1998::kSeriesTolerance) {
  const double vc = sys.CriticalVelocity();
  if (sys.A != 0.0 || bSliding || bLaminar || !(vc > 0.0) || !(amplitude >= 0.5 * T * vc)) return false;
  if (!(st.J[1] * st.J[1] + 4.0 * st.J[0] < 0.0)) return false;
  const double minLength = 1e-3 * (std::fabs(sys.H) + sys.rc);
  if (!(sys.H + sys.beta + w0 > minLength)) return false;
  constexpr int N = CSolMcElweeZenner1998::kSeriesOrder;
  double* a = out.a;
  sys.SeriesCoefficients(w0, v0, nRegime, N, a);
  // Jorba and Zou's step: the last two terms within the tolerance, with a margin.
  const double tol = relTol * amplitude + floor;
  double h = std::min(std::pow(tol / std::fabs(a[N - 1]), 1.0 / (N - 1)), std::pow(tol / std::fabs(a[N]), 1.0 / N)) *
             std::exp(-0.7 / (N - 1));
  h = std::min(h, 2.0 * T);
  if (!(h > 0.0) || !std::isfinite(h)) return false;
  const double sCross = SeriesCrossing(a, N, h, vc, nRegime);
  if (sCross < 0.0) return false;
  out.s = sCross > 0.0 ? sCross : h;
  if (!(t + out.s > t)) return false;
  out.w = SeriesAt(a, N, out.s, &out.v);
  if (!std::isfinite(out.w) || !std::isfinite(out.v) || !(sys.H + sys.beta + out.w > minLength)) return false;
  out.nNextFlow = -1;
  if (sCross > 0.0) {
    out.v = std::copysign(vc, out.v);
    out.nNextFlow = 1 - nRegime;
  }
  return true;
}

// Where a run of Taylor steps ended: the state, its acceleration, the time the run
// took, the turning points it passed, the changes of the flow before its first, between
// its first and second and after its second turning point, and the largest speed
// seen at the steps' ends and middles in each of those stretches.
struct CSeriesRun {
  double w = 0.0, v = 0.0, a = 0.0, s = 0.0;
  int nFlow = 0, nTurns = 0;
  int nChanges[3] = {0, 0, 0};
  double vPeak[3] = {0.0, 0.0, 0.0};
};

// Taylor steps from (w, v) at t in the flow nFlow, as the trajectory takes them, until
// sEnd has passed or the velocity has turned nTurnsEnd times; a step that passes a
// turning point ends there, at the root of its own velocity. False where a step is
// not for the series route.
bool SeriesRun(const CWellSystem& sys, double T, double floor, double t, double w, double v, int nFlow, double sEnd,
               int nTurnsEnd, CSeriesRun& out, double relTol = CSolMcElweeZenner1998::kSeriesTolerance) {
  constexpr int N = CSolMcElweeZenner1998::kSeriesOrder;
  out = CSeriesRun{};
  double s = 0.0, dir = v != 0.0 ? (v > 0.0 ? 1.0 : -1.0) : (w > 0.0 ? -1.0 : 1.0);
  for (int k = 0; k < 100000; ++k) {
    const CWellSystem::Start st = sys.StartAt(w, v, nFlow);
    CSeriesStep step;
    if (!SeriesStep(sys, t + s, w, v, false, false, nFlow, st, T, std::hypot(w, T * v), floor, step, relTol))
      return false;
    const double sTurn = dir * step.v < 0.0 ? VelocityRoot(step.a, N, step.s, dir) : HUGE_VAL;
    if (sEnd - s <= std::min(sTurn, step.s)) {
      out.w = SeriesAt(step.a, N, sEnd - s, &out.v, &out.a);
      out.s = sEnd;
      out.nFlow = nFlow;
      return true;
    }
    const int nStretch = std::min(out.nTurns, 2);
    double vMid = 0.0;
    SeriesAt(step.a, N, 0.5 * std::min(sTurn, step.s), &vMid);
    out.vPeak[nStretch] = std::max({out.vPeak[nStretch], std::fabs(vMid), sTurn < HUGE_VAL ? 0.0 : std::fabs(step.v)});
    if (sTurn < HUGE_VAL) {
      w = SeriesAt(step.a, N, sTurn), v = 0.0, s += sTurn, nFlow = 0, dir = -dir;
      if (++out.nTurns == nTurnsEnd) {
        out.w = w, out.v = 0.0, out.a = sys.Accel(w, 0.0, nullptr, nullptr, 0), out.s = s, out.nFlow = 0;
        return true;
      }
      continue;
    }
    s += step.s, w = step.w, v = step.v;
    if (step.nNextFlow >= 0) {
      nFlow = step.nNextFlow;
      ++out.nChanges[nStretch];
    } else {
      nFlow = sys.Turbulent(v) ? 1 : 0;
    }
  }
  return false;
}

// The Chebyshev points cos(pi j / n) of the map of swings, j = 0..n.
const std::array<double, CSolMcElweeZenner1998::kSwingNodes + 1>& SwingPoints() {
  static const auto points = [] {
    std::array<double, CSolMcElweeZenner1998::kSwingNodes + 1> x{};
    for (int j = 0; j <= CSolMcElweeZenner1998::kSwingNodes; ++j)
      x[j] = std::cos(kPi * j / CSolMcElweeZenner1998::kSwingNodes);
    return x;
  }();
  return points;
}

// The interpolants through f and g at every stride-th Chebyshev point (n = kSwingNodes
// / stride intervals) at x in [-1, 1], by the barycentric formula.
void ChebyshevAt(const double* f, const double* g, int stride, double x, double& fx, double& gx) {
  const auto& xs = SwingPoints();
  const int n = CSolMcElweeZenner1998::kSwingNodes / stride;
  double num = 0.0, numG = 0.0, den = 0.0;
  for (int j = 0; j <= n; ++j) {
    const double d = x - xs[j * stride];
    if (d == 0.0) {
      fx = f[j * stride], gx = g[j * stride];
      return;
    }
    const double wj = ((j & 1) ? -1.0 : 1.0) * (j == 0 || j == n ? 0.5 : 1.0) / d;
    num += wj * f[j * stride], numG += wj * g[j * stride], den += wj;
  }
  fx = num / den, gx = numG / den;
}

// One swing from rest at the head sign u (sign w > 0 about to fall towards 0) to the
// next turning head of the same sign: its loss of u and its time; false unless each
// of its half swings turns turbulent and back once (the map's kind of swing).
bool FullSwing(const CWellSystem& sys, double T, double floor, double sign, double u, double& loss, double& time,
               double* pPeak = nullptr) {
  CSeriesRun r;
  if (!SeriesRun(sys, T, floor, 0.0, sign * u, 0.0, 0, HUGE_VAL, 2, r, CSolMcElweeZenner1998::kSwingSeriesTolerance))
    return false;
  if (r.nChanges[0] != 2 || r.nChanges[1] != 2 || !(sign * r.w > 0.0)) return false;
  loss = u - sign * r.w, time = r.s;
  if (pPeak) *pPeak = std::min(r.vPeak[0], r.vPeak[1]);
  return loss > 0.0 && time > 0.0;
}

// What is told for the times beyond a trajectory that ended at t.
std::string UnfollowedReason(double t, const std::string& strWhy) {
  char sz[64];
  std::snprintf(sz, sizeof sz, "%g", t);
  return std::string("The water column's motion could not be followed beyond t = ") + sz + " s: " + strWhy + ".";
}
}  // namespace

bool CSolMcElweeZenner1998::BuildSwingPiece(double lo, double hi, SwingPiece& piece) const {
  const CWellSystem sys = MakeSystem(*this);
  const auto& xs = SwingPoints();
  piece.lo = lo, piece.hi = hi;
  for (int j = 0; j <= kSwingNodes; ++j) {
    const double u = 0.5 * (lo + hi) + 0.5 * (hi - lo) * xs[j];
    if (!FullSwing(sys, m_dFreeTime, m_dRestFloor, m_dSwingSign, u, piece.loss[j], piece.time[j])) return false;
  }
  // The interpolant on every other point against the points between: its error, of
  // which that of the whole set is a far smaller power (the map is analytic there).
  for (int j = 1; j < kSwingNodes; j += 2) {
    double loss = 0.0, time = 0.0;
    ChebyshevAt(piece.loss.data(), piece.time.data(), 2, xs[j], loss, time);
    if (!(std::fabs(loss - piece.loss[j]) <= kSwingTolerance * lo) ||
        !(std::fabs(time - piece.time[j]) <= kSwingTolerance * piece.time[j]))
      return false;
  }
  return true;
}

void CSolMcElweeZenner1998::StartSwingMap() {
  // Decided once, at the trajectory's start, whatever time is asked for: a value must
  // not depend on the times read before it.
  m_bSwingTried = true;
  const CWellSystem sys = MakeSystem(*this);
  const Node n = m_nodes.back();
  const double vc = sys.CriticalVelocity(), T = m_dFreeTime;
  if (!(vc > 0.0) || n.bSliding || n.bLaminar || !(std::hypot(n.w, T * n.v) >= T * vc)) return;
  // The next turning point, and the swing from there.
  const int nFlow = FlowAt(sys, n.bLaminar, n.nFlow, n.v);
  CSeriesRun r;
  if (n.v != 0.0 && !SeriesRun(sys, T, m_dRestFloor, n.t, n.w, n.v, nFlow, HUGE_VAL, 1, r, kSwingSeriesTolerance)) return;
  const double wTurn = n.v != 0.0 ? r.w : n.w, tTurn = n.t + (n.v != 0.0 ? r.s : 0.0);
  const double sign = wTurn > 0.0 ? 1.0 : -1.0, u0 = sign * wTurn;
  double loss = 0.0, time = 0.0, peak = 0.0;
  if (!FullSwing(sys, T, m_dRestFloor, sign, u0, loss, time, &peak)) return;
  // Near the head whose swings only just reach the critical velocity the turbulent
  // stretches shrink to nothing, like the root of the distance to it: the pieces of
  // the map halve their distance to it (peaks are nearly in proportion to the heads),
  // so that none comes closer to it than its own width.
  const double grazing = u0 * vc / peak;
  const double lo = 0.5 * (u0 + grazing);
  if (!(grazing < u0) || !((u0 - lo) / loss >= kMinMappedSwings)) return;
  m_dSwingSign = sign;
  SwingPiece piece;
  if (!BuildSwingPiece(lo, u0, piece)) {
    m_dSwingSign = 0.0;
    return;
  }
  m_swingPieces.assign(1, piece);
  m_dSwingGrazing = grazing;
  m_nodes.back().bSwing = true;
  m_nodes.back().nFlow = static_cast<signed char>(nFlow);
  if (tTurn > n.t) {
    Node turn{tTurn, wTurn, 0.0};
    turn.bSwing = true;
    turn.nFlow = 0;
    m_nodes.push_back(turn);
  }
}

std::vector<double> CSolMcElweeZenner1998::GetMappedTurningTimes() const {
  std::vector<double> times;
  for (size_t i = 1; i < m_nodes.size(); ++i)
    if (m_nodes[i].bSwing && m_nodes[i - 1].bSwing && m_nodes[i].v == 0.0) times.push_back(m_nodes[i].t);
  return times;
}

void CSolMcElweeZenner1998::MapSwings(double t) {
  while (m_dSwingSign != 0.0 && m_nodes.back().t < t && m_nodes.size() < kMaxTrajectorySteps) {
    const Node b = m_nodes.back();
    const double u = m_dSwingSign * b.w;
    if (u < m_swingPieces.back().lo) {
      // A further piece where its swings pay for its own: its width against what a
      // swing loses at its top.
      const SwingPiece& last = m_swingPieces.back();
      const double hi = last.lo, lo = 0.5 * (hi + m_dSwingGrazing);
      double lossTop = 0.0, timeTop = 0.0;
      ChebyshevAt(last.loss.data(), last.time.data(), 1, -1.0, lossTop, timeTop);
      SwingPiece piece;
      if (!(u > lo) || !((hi - lo) / lossTop >= kMinMappedSwings) || !BuildSwingPiece(lo, hi, piece)) {
        m_dSwingSign = 0.0;
        break;
      }
      m_swingPieces.push_back(piece);
    }
    const SwingPiece& piece = m_swingPieces.back();
    double loss = 0.0, time = 0.0;
    ChebyshevAt(piece.loss.data(), piece.time.data(), 1, (2.0 * u - piece.lo - piece.hi) / (piece.hi - piece.lo), loss,
                time);
    if (!(loss > 0.0 && loss < u) || !(time > 0.0)) {
      m_dSwingSign = 0.0;
      break;
    }
    Node next{b.t + time, m_dSwingSign * (u - loss), 0.0};
    next.bSwing = true;
    next.nFlow = 0;
    m_nodes.push_back(next);
    ++m_nMappedSwings;
  }
}

void CSolMcElweeZenner1998::ExtendTo(double t) {
  const CWellSystem sys = MakeSystem(*this);
  const Node& start = m_nodes.front();
  // Errors are measured against the column's amplitude sqrt(w^2 + (T v)^2), T the
  // time of its free oscillation: relative to the motion, not to a head that passes
  // through 0, at every scale down to the column at rest.
  const double M = sys.ColumnLength(start.w);
  const double T = M > 0.0 && std::isfinite(M) ? std::sqrt(M / sys.g) : StateTime(sys, start.w, start.v);
  const double scale = std::hypot(start.w, T * start.v);
  const double floor = kRestAmplitude * scale;
  m_dFreeTime = T;
  m_dRestFloor = floor;
  if (!(floor > 0.0)) m_bAtRest = true;  // no displacement and no velocity: nothing moves
  // The shortest step, from the column's state at the start; a column that speeds up
  // far beyond it (one started below L - H and rising, fed by a turbulent loss turned
  // negative until it crosses L - H and is slowed) lowers it to its state's own time
  // once a step reaches it: fast there, but finite, it must not be taken for a runaway.
  const double hMinStart = 1e-9 * std::min(T, StateTime(sys, start.w, start.v));
  if (m_dNextStep <= 0.0) m_dNextStep = 1e-3 * StateTime(sys, start.w, start.v);
  int nStalled = 0;
  // The amplitude of the last node, for every trial step from it.
  double ampLast = 0.0;
  size_t nAmpLast = 0;
  while (!m_bAtRest && m_strUnfollowed.empty() && m_nodes.back().t < t && m_nodes.size() < kMaxTrajectorySteps) {
    // A column without a turbulent loss: whether its swings go by their map.
    if (!m_bSwingTried && sys.A == 0.0) StartSwingMap();
    if (m_dSwingSign != 0.0) {
      MapSwings(t);
      if (m_dSwingSign != 0.0) continue;  // at t (or at the most steps)
    }
    m_nodes.back().bSwing = false;  // stepped on from here
    const Node n = m_nodes.back();
    const double h = m_dNextStep;
    const double hMin = h <= hMinStart ? std::min(hMinStart, 1e-9 * StateTime(sys, n.w, n.v)) : hMinStart;
    const int nRegime = FlowAt(sys, n.bLaminar, n.nFlow, n.v);
    double w2 = n.w, v2 = n.v, dw = 0.0, dv = 0.0;
    const CWellSystem::Start st = sys.StartAt(n.w, n.v, nRegime);
    if (nAmpLast != m_nodes.size()) ampLast = std::hypot(n.w, T * n.v), nAmpLast = m_nodes.size();
    CSeriesStep series;
    if (SeriesStep(sys, n.t, n.w, n.v, n.bSliding, n.bLaminar, nRegime, st, T, ampLast, floor, series)) {
      m_nodes.back().bSeries = true;
      m_nodes.back().nFlow = static_cast<signed char>(nRegime);
      Node next{n.t + series.s, series.w, series.v};
      next.nFlow = static_cast<signed char>(series.nNextFlow);
      m_nodes.push_back(next);
      m_dNextStep = series.s;
      continue;
    }
    const int nOrder = ExtrapolatedStep(sys, h, w2, v2, dw, dv, nRegime, &st);
    const double d = (1 << nOrder) - 1.0;
    const bool bFinite = std::isfinite(w2) && std::isfinite(v2);
    // In 1/v a column driven to infinity in a finite time passes through 0 like any
    // other value, and the step goes on beyond it with the velocity's sign turned
    // (one slowing to rest sees 1/v grow and keep its sign): a step in 1/v that ends
    // with the sign turned has carried the column through its runaway. Judged by
    // that sign, not by whether the steps beyond happen to meet the tolerance, which
    // rounding decides.
    const bool bRanAway = bFinite && n.v * v2 < 0.0 && sys.InverseFrom(n.w, n.v, nRegime, &st);
    // The local error of the halves (a bound on that of the extrapolated value)
    // against the smaller amplitude of the step's two ends.
    const double ampEnd = std::hypot(w2, T * v2);
    const double amplitude = std::min(ampLast, ampEnd);
    const double tol = kRelativeTolerance * amplitude + floor;
    // The head against the displacement the motion can still make: where the losses
    // stop the column within less than its free time T (1/|a_v|), that of its
    // velocity over their time, not over T. A column thrown far above the critical
    // velocity carries a T v that is orders above any head it reaches.
    const double TLoss = std::fabs(st.J[1]) * T > 1.0 ? 1.0 / std::fabs(st.J[1]) : T;
    const double tolW =
        kRelativeTolerance * (TLoss == T ? amplitude : std::min(std::hypot(n.w, TLoss * n.v), std::hypot(w2, TLoss * v2))) +
        floor;
    double err = std::max(std::fabs(dw) / tolW, T * std::fabs(dv) / tol) / d;
    // The step's own error, before a change of the flow may ask for a shorter one.
    const double errOwn = err;
    // A step sees the losses of the flow at its start only. Where the flow turns
    // turbulent or laminar within it, the part of the step beyond the change (from
    // |v| interpolated to the critical velocity) must be short enough that the jump
    // of the acceleration over it stays within the tolerance; if not, the step is
    // tried again ending just past the change.
    double hRetry = 0.0;
    // From a slide's end the laminar losses balance to rounding: a column that ends
    // within rounding above the critical velocity stays laminar. (One that the
    // laminar flow does speed up leaves that band, and slides again.)
    const bool bEndLaminar = n.bLaminar && std::fabs(v2) <= (1.0 + 1e-6) * sys.CriticalVelocity();
    // A turbulent step whose velocity changes sign has passed through the laminar
    // flow about the turning point and out again: a long step would skip the laminar
    // losses there altogether.
    const bool bThrough = nRegime == 1 && n.v * v2 < 0.0 && !bRanAway;
    // A laminar step that ends laminar may have passed over a short turbulent stretch
    // about the peak of |v| (a column that swings up to little more than vc): its
    // velocity, Hermite-interpolated from the accelerations at both ends, tells.
    double thetaOver = 0.0, vOver = 0.0;
    if (nRegime == 0 && !n.bLaminar && !bEndLaminar && !sys.Turbulent(v2) && bFinite) {
      const double vc = sys.CriticalVelocity();
      const double a0 = h * st.a, a1 = h * sys.Accel(w2, v2, nullptr, nullptr, 0);
      // On the cubic |v| stays within the larger of its ends and 4/27 (|a0| + |a1|)
      // (the weights of the ends add up to 1, those of the slopes are at most 4/27):
      // below vc by more than rounding, no sample can reach it.
      const bool bBelow = std::max(std::fabs(n.v), std::fabs(v2)) + 4.0 / 27.0 * (std::fabs(a0) + std::fabs(a1)) <
                          (1.0 - 1e-9) * vc;
      for (int k = 1; k < 16 && thetaOver == 0.0 && !bBelow; ++k) {
        const double x = k / 16.0, x2 = x * x, x3 = x2 * x;
        const double vx = (2 * x3 - 3 * x2 + 1) * n.v + (x3 - 2 * x2 + x) * a0 + (3 * x2 - 2 * x3) * v2 + (x3 - x2) * a1;
        if (std::fabs(vx) >= vc) thetaOver = x, vOver = vx;
      }
    }
    const bool bOver = thetaOver > 0.0;
    if (bThrough || bOver || (nRegime == 1) != (sys.Turbulent(v2) && !bEndLaminar)) {
      // A step from the critical velocity that crosses it may start a slide.
      const double vs = std::copysign(sys.CriticalVelocity(), n.v);
      const double tSlide = std::fabs(n.v - vs) <= 1e-6 * std::fabs(vs) ? sys.SlideTime(n.w, vs) : 0.0;
      if (tSlide > 0.0) {
        m_nodes.push_back({n.t, n.w, vs, true});
        m_nodes.push_back({n.t + tSlide, n.w + vs * tSlide, vs, false, true});
        continue;
      }
      const double vc = sys.CriticalVelocity();
      const double vJump = bThrough ? std::copysign(vc, n.v) : bOver ? std::copysign(vc, vOver) : v2;
      const double jump =
          std::fabs(sys.Accel(w2, vJump, nullptr, nullptr, 1) - sys.Accel(w2, vJump, nullptr, nullptr, 0));
      // Where |v| met vc, v interpolated linearly along the step.
      const double theta =
          bOver ? thetaOver
                : std::clamp((std::fabs(n.v) - vc) / (std::fabs(n.v) - (bThrough ? -1.0 : 1.0) * std::fabs(v2)), 0.0, 1.0);
      const double beyond = (1.0 - theta) * h;
      if (jump * beyond * std::max(beyond, T) > tol) {
        err = std::max(err, 1.0 + 1e-9);
        // Just past the change, found on the step's own course (|v| interpolated
        // linearly along a long step would take several retries to get there).
        const double margin = 0.5 * tol / (jump * T);
        const double vEnd = bOver ? vOver : v2, hEnd = bOver ? thetaOver * h : h;
        const double sigma = bThrough || nRegime == 1 ? (n.v >= 0.0 ? 1.0 : -1.0) : (vEnd >= 0.0 ? 1.0 : -1.0);
        // The slopes of sigma v - vc at both ends, where the end is the step's own.
        const double d0 = bOver ? NAN : sigma * st.a;
        const double d1 = bOver ? NAN : sigma * sys.Accel(w2, v2, nullptr, nullptr, nRegime);
        const double sCross =
            margin < 0.1 * h ? CriticalTime(sys, n.w, n.v, hEnd, nRegime, sigma, vc, sigma * n.v - vc, sigma * vEnd - vc,
                                            0.1 * margin, d0, d1)
                             : theta * h;
        hRetry = sCross + margin;
        if (!(hRetry < h)) hRetry = 0.5 * h;
      }
    }
    if (!bFinite || std::isnan(err)) err = HUGE_VAL;
    if (err <= 1.0 || h <= hMin) {
      // Steps that no longer move the clock, or held at the shortest step by a change
      // of the flow: a column driven to infinity in a finite time (a turbulent loss
      // turned negative feeds it) nears that time. Like one whose coefficients
      // overflow, its trajectory ends there.
      nStalled = n.t + h > n.t && err <= 1.0 ? 0 : nStalled + 1;
      // A step the error control has driven to the shortest one and that still misses
      // the tolerance by its own error: the column's state changes faster than any
      // step can follow, as it does nearing a runaway. What such a step gives is not
      // the model's (taken on, it could leave the column finite and moving, far from
      // where it was). A step held there by a change of the flow is not of that kind.
      const bool bCollapsed = h <= hMin && errOwn > 1.0;
      if (!bFinite || bRanAway || bCollapsed || nStalled > kMaxStalledSteps) {
        // A column whose coefficients overflow, one driven to infinity, or one whose
        // steps cannot meet the tolerance: nothing beyond here is the model's head.
        m_strUnfollowed = UnfollowedReason(n.t, "it runs away, or its steps no longer meet the tolerance");
        break;
      }
      m_nodes.push_back({n.t + h, w2, v2, false, bEndLaminar});
      ampLast = ampEnd, nAmpLast = m_nodes.size();
      if (ampEnd < floor) m_bAtRest = true;
    }
    const double factor = err > 0.0 ? 0.9 * std::pow(err, -1.0 / (nOrder + 1)) : 4.0;
    m_dNextStep = std::max(hMin, hRetry > 0.0 ? hRetry : h * std::clamp(factor, 0.2, 4.0));
  }
  if (m_strUnfollowed.empty() && !m_bAtRest && m_nodes.back().t < t && m_nodes.size() >= kMaxTrajectorySteps)
    m_strUnfollowed = UnfollowedReason(m_nodes.back().t, "it took " + std::to_string(kMaxTrajectorySteps) + " steps");
}

double CSolMcElweeZenner1998::DimensionlessDrawdown(double t) {
  if (t <= 0.0) return 1.0;
  const Key key = MakeKey();
  if (!m_bValid || key != m_key) {
    m_key = key;
    ResetTrajectory();
  }
  ExtendTo(t);
  // The state at t: from the last node at or before it, by the step the trajectory
  // would have taken there.
  const auto it = std::upper_bound(m_nodes.begin(), m_nodes.end(), t, [](double x, const Node& n) { return x < n.t; });
  const Node& n = *(it - 1);
  if (it == m_nodes.end() && !m_strUnfollowed.empty() && t > n.t) return NoValue(m_strUnfollowed);
  if (it == m_nodes.end() && m_bAtRest) return 0.0;
  double w = n.w, v = n.v;
  const CWellSystem sys = MakeSystem(*this);
  double dw = 0.0, dv = 0.0;
  double aSeries = NAN;
  if (n.bSliding) {
    w += v * (t - n.t);
  } else if (n.bSwing && it != m_nodes.end()) {
    CSeriesRun r;
    // At the tolerance of the map's own swings: the reading meets the next turning
    // point where the map put it.
    if (!SeriesRun(sys, m_dFreeTime, m_dRestFloor, n.t, n.w, n.v, n.nFlow, t - n.t, -1, r, kSwingSeriesTolerance)) {
      // The map's swings cannot be read here: the trajectory leaves the map at this
      // turning point and steps on from it.
      m_nodes.erase(it, m_nodes.end());
      m_nodes.back().bSwing = false;
      m_dSwingSign = 0.0;
      m_bSwingTried = true;
      m_bAtRest = false;
      m_strUnfollowed.clear();
      return DimensionlessDrawdown(t);
    }
    w = r.w, v = r.v, aSeries = r.a;
  } else if (n.bSeries && it != m_nodes.end()) {
    double a[kSeriesOrder + 1];
    sys.SeriesCoefficients(n.w, n.v, n.nFlow, kSeriesOrder, a);
    w = SeriesAt(a, kSeriesOrder, t - n.t, &v, &aSeries);
  } else if (it == m_nodes.end() && t > n.t)
    // Beyond the steps a trajectory may take: no error control, so no extrapolation
    // either (it could add what the step does not have); the column linearised
    // there loses energy over any length of time.
    sys.DecayingStep(t - n.t, w, v);
  else if (t > n.t)
    ExtrapolatedStep(sys, t - n.t, w, v, dw, dv, FlowAt(sys, n.bLaminar, n.nFlow, n.v));
  // Between the last steps before rest and rest itself, as the step there would end.
  if (std::hypot(w, m_dFreeTime * v) < m_dRestFloor) return 0.0;
  if (m_dTransducerDepth > 0.0) {
    // The pressure a transducer at depth z below the water level reads as head.
    const double a = n.bSliding ? 0.0 : std::isfinite(aSeries) ? aSeries : sys.Accel(w, v);
    w += ((w + m_dTransducerDepth) * a - v * v / 2.0) / m_dGravity;
  }
  return w / m_dH0;
}

}  // namespace veld
