// One Levenberg-Marquardt run: finite-difference normal equations, scaling to
// correlation form, a Jacobi eigen-solution, damped steps with bounds and angle
// wrapping, and the stop tests in their fixed order.
//
// Indexes: k = 0..m-1 over the active parameters (a(k) their 1-based indexes in
// the parameter vector), i = 1..N over the observations; m x m work matrices are
// row-major and 0-based.

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "numerics/jacobi_eigen.h"
#include "estimation/levenberg_marquardt.h"
#include "estimation/scaled_norm.h"
#include "platform/numeric_guards.h"

namespace veld {

namespace {

constexpr double kEps = 2.220446049250313e-16;          // machine epsilon of the stop tests
constexpr double kLambdaFloor = 2.220446049250313e-16;  // lambda never goes below this
constexpr double kLambdaFail = 1e8;                     // a failed attempt beyond this ends the run
constexpr double kSvdLambda = 1e-6;                     // lambda of an iteration that truncates
constexpr double kInsensitive = 1e-20;                  // diagonal of A at or below: insensitive parameter
// A derivative step that moves the weighted model by no more than this share of its
// norm measured rounding, not influence: the model's own noise (a numerical Laplace
// inversion leaves about 1e-13) divided by a step of a parameter that lies orders of
// magnitude below one gives a column above kInsensitive all the same, and the scaled
// step then sends that parameter wherever the noise points.
constexpr double kInsensitiveShare = 1e-10;
constexpr double kMinAutoLambda = 1e-6;                 // smallest eigenvalue taken for the initial lambda
constexpr int kMaxLambdaResets = 10;                    // resets of a large lambda per run
constexpr double kForwardStep = 0.01;                   // relative derivative steps
constexpr double kCentralStep = 0.005;
constexpr double kLargestDouble = 1.7976931348623157e308;  // condition number of a singular matrix
constexpr double kDegrees = 57.29577951308232;             // 180 / pi
constexpr int kAngleKind = 10;                             // kind code of an angle in degrees
// A positive lower limit guards a quantity that is positive by nature (T, S, a ratio)
// and lies many decades below any value it takes; a step cut there falls by at most
// this factor instead of landing on the limit.
constexpr double kGuardFall = 0.1;
// An eigenvalue of the unit-diagonal normal matrix at or below this share of the
// largest is rounding noise (about m epsilon): the matrix is singular in that direction.
constexpr double kSingularShare = 1e-14;
// A parameter whose unit-length share in such a direction exceeds this has no
// finite variance.
constexpr double kSingularLoading = 1e-6;

// Where a step below the lower limit leaves the parameter. Landing on a guard such as
// 1e-20 would take a storativity of 2e-4 down sixteen decades on the strength of a
// linear model; there the model may barely depend on it any more and the fit cannot
// bring it back. A parameter already within the factor of its limit goes onto it.
double CutAtLower(double b, double dLower) {
  if (!(dLower > 0.0) || !(b > 0.0)) return dLower;
  return std::max(dLower, kGuardFall * b);
}

}  // namespace

class CLevenbergMarquardt::CRun {
public:
  CRun(CLevenbergMarquardt& e, IEstimationProblem& p, IEstimationProgress& progress, int nActiveObs)
      : E(e),
        P(p),
        G(progress),
        n(e.m_nParams),
        m(static_cast<int>(e.m_active.size())),
        N(e.m_nObservations),
        act(e.m_active),
        s(e.m_simulated),
        nAct(nActiveObs) {
    const auto mm = static_cast<size_t>(m);
    b = E.m_values;
    trial = b;
    obs.assign(static_cast<size_t>(N) + 1, 0.0);
    w.assign(static_cast<size_t>(N) + 1, 0.0);
    sTrial.assign(static_cast<size_t>(N) + 1, 0.0);
    for (int i = 1; i <= N; ++i) P.GetObservation(i, obs[Ix(i)], w[Ix(i)]);
    A.assign(mm * mm, 0.0);
    A0 = Afull = S = V = C = A;
    g.assign(mm, 0.0);
    J = D = d = delta = predStep = lastStep = derivStep = g;
    insensitive.assign(mm, 0);
    nDeriv = E.m_settings.m_nSensitivityMethod;
  }

  // Runs the iteration; false when the user halted it.
  bool Iterate();
  void Statistics();

  EstimationOutcome out;
  std::vector<double> b;  // the vector the run stands on (1..n)
  bool bApplied = false;  // an intermediate vector went to the problem

private:
  static size_t Ix(int i) { return static_cast<size_t>(i); }
  double& Mat(std::vector<double>& M, int j, int l) const { return M[static_cast<size_t>(j * m + l)]; }
  double Lower(int a) const { return E.m_lower[Ix(a)]; }
  double Upper(int a) const { return E.m_upper[Ix(a)]; }

  bool SimulateOne(int i, const std::vector<double>& x, double& v) {
    ++out.nEvaluations;
    return P.Simulate(i, x, v) && std::isfinite(v);
  }
  // Every observation at x into sim; false when an observation that takes part has
  // no finite value. One poll afterwards, whose answer waits for the iteration's end.
  bool EvaluateModel(const std::vector<double>& x, std::vector<double>& sim) {
    bool bFinite = true;
    for (int i = 1; i <= N; ++i)
      if (!SimulateOne(i, x, sim[Ix(i)]) && w[Ix(i)] > 0.0) bFinite = false;
    G.Poll();
    return bFinite;
  }
  // RSS of sim (+infinity when it is not finite); recounts the active observations.
  double ResidualSumSquares(const std::vector<double>& sim, bool bFinite) {
    CScaledNorm norm(N);
    nAct = 0;
    for (int i = 1; i <= N; ++i) {
      if (!(w[Ix(i)] > 0.0)) continue;
      ++nAct;
      norm.Add(w[Ix(i)] * (obs[Ix(i)] - sim[Ix(i)]));
    }
    const double r = norm.Norm();
    return bFinite && std::isfinite(r) ? r * r : std::numeric_limits<double>::infinity();
  }

  bool BuildNormalEquations();
  void CheckInsensitive();
  void HoldAtBounds();
  void TakeOut(int k);
  bool Wraps(int k) const;
  void Decompose(double& dMin, double& dMax);
  void ScaleAndDecompose(int nIteration);
  void Determine();
  void BuildInverse(double dLambda);
  int Attempt(int nIteration, int nAttempt);
  void UpdateLambda(bool bSuccess, int nIteration, int nAttempt);
  bool Report(int nIteration);

  CLevenbergMarquardt& E;
  IEstimationProblem& P;
  IEstimationProgress& G;
  const int n, m, N;
  const std::vector<int>& act;
  std::vector<double>& s;  // simulated values at b
  int nAct;

  std::vector<double> trial, obs, w, sTrial;
  // Normal matrix, its copy before scaling, the copy before parameters were held at
  // their bounds, work copy, eigenvectors, inverse.
  std::vector<double> A, A0, Afull, S, V, C;
  std::vector<double> g, J, D, d, delta, predStep, lastStep;
  std::vector<double> derivStep;  // the width of each parameter's derivative step
  double dModelNorm2 = 0.0;       // sum of the squared weighted simulated values at b
  std::vector<char> insensitive;  // of each active parameter in this iteration
  int nDeriv;
  bool bAllInsensitive = false;
  bool bHeld = false;  // a parameter is held at its bound in this iteration
  int nDirections = 0; // directions of the parameter space the final matrix determines
  double dRss = 0.0, dRssOld = 0.0, dRssTrial = 0.0;
  double dLambda = 0.0, dNu = 2.0, dRemembered = 0.0;
  double dPred = 0.0, dActual = 0.0, dRho = 0.0, dAngle = 0.0;
  double dCutoff = 0.0, dGradNorm2 = 0.0;
  bool bTrialEvaluated = false;
};

bool CLevenbergMarquardt::CRun::BuildNormalEquations() {
  trial = b;
  std::fill(g.begin(), g.end(), 0.0);
  std::fill(A.begin(), A.end(), 0.0);
  dModelNorm2 = 0.0;
  const double h = nDeriv == 0 ? kForwardStep : kCentralStep;
  for (int i = 1; i <= N; ++i) {
    const double wi = w[Ix(i)];
    if (!(wi > 0.0)) continue;
    for (int k = 0; k < m; ++k) {
      const int a = act[Ix(k)];
      const double ba = b[Ix(a)];
      const double xp = ba != 0.0 ? ba * (1.0 + h) : h;
      double sp = 0.0, sm = s[Ix(i)], xm = ba;
      trial[Ix(a)] = xp;
      bool bOk = SimulateOne(i, trial, sp);
      if (!G.Poll()) return false;
      if (nDeriv != 0) {
        xm = ba != 0.0 ? ba * (1.0 - h) : -h;
        if (!(xm > Lower(a))) xm = Lower(a);
        trial[Ix(a)] = xm;
        bOk = SimulateOne(i, trial, sm) && bOk;
        if (!G.Poll()) return false;
      }
      trial[Ix(a)] = ba;
      derivStep[Ix(k)] = xp - xm;
      // A value that cannot be computed leaves this observation without a say on
      // the parameter rather than poisoning the whole matrix.
      const double jk = bOk ? (sp - sm) / (xp - xm) : 0.0;
      J[Ix(k)] = std::isfinite(jk) ? jk : 0.0;
    }
    const double w2 = wi * wi;
    const double r = w2 * (obs[Ix(i)] - s[Ix(i)]);
    dModelNorm2 += w2 * s[Ix(i)] * s[Ix(i)];
    for (int k = 0; k < m; ++k) {
      g[Ix(k)] += r * J[Ix(k)];
      for (int l = 0; l < m; ++l) Mat(A, k, l) += w2 * J[Ix(k)] * J[Ix(l)];
    }
  }
  return G.Poll();
}

void CLevenbergMarquardt::CRun::CheckInsensitive() {
  // Row and column both: a parameter without influence must drop out of every
  // equation, whatever its place in the vector.
  int nInsensitive = 0;
  for (int k = 0; k < m; ++k) {
    const double dMove2 = Mat(A, k, k) * derivStep[Ix(k)] * derivStep[Ix(k)];
    const double dNoise2 = kInsensitiveShare * kInsensitiveShare * dModelNorm2;
    insensitive[Ix(k)] = Mat(A, k, k) > kInsensitive && !(dMove2 <= dNoise2) ? 0 : 1;
    if (!insensitive[Ix(k)]) continue;
    ++nInsensitive;
    TakeOut(k);
  }
  bAllInsensitive = nInsensitive == m;
  Afull = A;
}

// A parameter clamped at a bound while the fit pulls it further out stays there for
// this iteration: the others are solved for without it. Stepping it with them would
// spend each step on a move the clamp takes back, and the others, which moved to
// make up for it, would then be off: the run would crawl along the bound.
void CLevenbergMarquardt::CRun::HoldAtBounds() {
  bHeld = false;
  for (int k = 0; k < m; ++k) {
    const int a = act[Ix(k)];
    if (insensitive[Ix(k)] || Wraps(k)) continue;
    // On the bound, as a clamp leaves it; a start beyond it is first clamped by a step.
    const double ba = b[Ix(a)], gk = g[Ix(k)];
    if (!((ba == Upper(a) && gk > 0.0) || (ba == Lower(a) && gk < 0.0))) continue;
    bHeld = true;
    TakeOut(k);
  }
  A0 = A;
}

// Parameter k drops out of every equation of A, whatever its place in the vector:
// its row and column become those of the identity and it has no gradient.
void CLevenbergMarquardt::CRun::TakeOut(int k) {
  for (int l = 0; l < m; ++l) Mat(A, k, l) = Mat(A, l, k) = 0.0;
  Mat(A, k, k) = 1.0;
  g[Ix(k)] = 0.0;
}

// Whether active parameter k is an angle that wraps round at its bounds rather than
// stopping there.
bool CLevenbergMarquardt::CRun::Wraps(int k) const {
  const int a = act[Ix(k)];
  return E.m_kinds[Ix(a)] == kAngleKind && Lower(a) == 0.0 && Upper(a) == 180.0;
}

// D, the unit-diagonal form of A, its eigenvalues d and the eigenvectors scaled
// back (V / D); dMin and dMax as the condition number takes them.
void CLevenbergMarquardt::CRun::Decompose(double& dMin, double& dMax) {
  for (int k = 0; k < m; ++k) D[Ix(k)] = std::sqrt(Mat(A, k, k));
  for (int k = 0; k < m; ++k)
    for (int l = 0; l < m; ++l) Mat(S, k, l) = Mat(A, k, l) / (D[Ix(k)] * D[Ix(l)]);
  JacobiEigen(S, m, d, V);
  for (int k = 0; k < m; ++k)
    for (int j = 0; j < m; ++j) Mat(V, k, j) /= D[Ix(k)];

  // The running minimum starts from the first eigenvalue itself, so a negative
  // first eigenvalue marks the matrix as singular.
  dMin = d[0];
  dMax = d[0];
  for (int j = 1; j < m; ++j) {
    dMin = std::min(dMin, std::fabs(d[Ix(j)]));
    dMax = std::max(dMax, std::fabs(d[Ix(j)]));
  }
}

void CLevenbergMarquardt::CRun::ScaleAndDecompose(int nIteration) {
  double dMin = 0.0, dMax = 0.0;
  Decompose(dMin, dMax);
  out.dCondition = dMin > 0.0 ? dMax / dMin : kLargestDouble;
  out.dMaxCondition = std::max(out.dMaxCondition, out.dCondition);
  dCutoff = 0.0;
  if (E.m_settings.m_bDecomposition) {
    dCutoff = dMax / E.m_settings.m_dDecompositionThreshold;
    if (dMin <= dCutoff && nIteration > 1) dLambda = kSvdLambda;
  }
  dGradNorm2 = 0.0;
  for (int k = 0; k < m; ++k) dGradNorm2 += (g[Ix(k)] / D[Ix(k)]) * (g[Ix(k)] / D[Ix(k)]);
  if (nIteration == 1) {
    if (E.m_settings.m_nInitialLambdaMode == 1) {
      dLambda = E.m_settings.m_dInitialLambda;
    } else {
      const double dSmallest = *std::min_element(d.begin(), d.end());
      dLambda = std::pow(10.0, std::floor(std::log10(std::max(dSmallest, kMinAutoLambda))));
    }
  }
}

void CLevenbergMarquardt::CRun::BuildInverse(double dLam) {
  std::fill(C.begin(), C.end(), 0.0);
  for (int k = 0; k < m; ++k) {
    const double den = d[Ix(k)] + dLam;
    if (den == 0.0 || !(d[Ix(k)] > dCutoff)) continue;
    for (int j = 0; j < m; ++j)
      for (int l = 0; l < m; ++l) Mat(C, j, l) += Mat(V, j, k) * Mat(V, l, k) / den;
  }
}

void CLevenbergMarquardt::CRun::UpdateLambda(bool bSuccess, int nIteration, int nAttempt) {
  const EstimationSettings& adv = E.m_settings;
  const double q = 2.0 * dRho - 1.0;
  if (bSuccess) {
    switch (adv.m_nLambdaMethod) {
      case 0:
        dLambda = std::max(dLambda * std::max(1.0 / 3.0, 1.0 - q * q * q), kLambdaFloor);
        dNu = 2.0;
        break;
      case 1:
        dRemembered = std::min(std::max(1.0 / 3.0, 1.0 - q * q * q), 2.0) * dLambda;
        dLambda = std::max(0.1 * dLambda, kLambdaFloor);
        dNu = 2.0;
        break;
      case 2:
        dLambda = dLambda / 10.0 > kLambdaFloor ? dLambda / 10.0 : kLambdaFloor;
        break;
      default:
        dLambda = std::max(dLambda * std::max(1.0 / adv.m_dLambdaGamma,
                                              1.0 - (adv.m_dLambdaBeta - 1.0) * std::pow(q, adv.m_nLambdaP)),
                           kLambdaFloor);
        dNu = adv.m_dLambdaBeta;
        break;
    }
    return;
  }
  if (adv.m_nLambdaMethod == 2) {
    dLambda *= 10.0;
    return;
  }
  if (adv.m_nLambdaMethod == 1 && nIteration > 1 && nAttempt == 1) {
    dLambda = dRemembered;
    return;
  }
  dLambda *= dNu;
  dNu *= 2.0;
  if (nIteration == 1) dNu = std::min(dNu, 8.0);
}

// One attempt at the current lambda; returns the stop test's result code.
int CLevenbergMarquardt::CRun::Attempt(int nIteration, int nAttempt) {
  BuildInverse(dLambda);
  for (int j = 0; j < m; ++j) {
    double x = 0.0;
    for (int i = 0; i < m; ++i) x += Mat(C, j, i) * g[Ix(i)];
    delta[Ix(j)] = x;
  }
  // Angle between the step and the gradient, both in scaled form.
  double dGd = 0.0, dScaled2 = 0.0;
  for (int k = 0; k < m; ++k) {
    dGd += g[Ix(k)] * delta[Ix(k)];
    dScaled2 += D[Ix(k)] * delta[Ix(k)] * D[Ix(k)] * delta[Ix(k)];
  }
  const double dProduct = std::sqrt(dScaled2 * dGradNorm2);
  const double c = dProduct != 0.0 ? dGd / dProduct : 0.0;
  dAngle = std::acos(std::min(std::fabs(c), 1.0)) * kDegrees;
  if (c < 0.0) dAngle = 180.0 - dAngle;

  trial = b;
  for (int k = 0; k < m; ++k) {
    const int a = act[Ix(k)];
    double t = b[Ix(a)] + delta[Ix(k)];
    // An angle is the same direction 180 degrees on, so a wrapped value stands for
    // the step as computed; anything else is cut back to its bounds.
    bool bWrapped = false;
    if (E.m_kinds[Ix(a)] == kAngleKind && Lower(a) == 0.0 && Upper(a) == 180.0) {
      if (t < 0.0) {
        t -= std::trunc(t / 180.0 - 1.0) * 180.0;
        bWrapped = true;
      } else if (t > 180.0) {
        t -= std::trunc(t / 180.0) * 180.0;
        bWrapped = true;
      }
    }
    if (t > Upper(a))
      t = Upper(a);
    else if (t < Lower(a))
      t = CutAtLower(b[Ix(a)], Lower(a));
    trial[Ix(a)] = t;
    predStep[Ix(k)] = bWrapped ? delta[Ix(k)] : t - b[Ix(a)];
    delta[Ix(k)] = t - b[Ix(a)];
  }
  // Reduction predicted by the quadratic model for the step actually taken (after
  // the bounds): 2 d'g - d'Ad. For an uncut step this equals d'g + lambda |D d|^2,
  // the reduction in the scaled variables that the step was solved for.
  dPred = 0.0;
  for (int k = 0; k < m; ++k) {
    double ad = 0.0;
    for (int l = 0; l < m; ++l) ad += Mat(A0, k, l) * predStep[Ix(l)];
    dPred += predStep[Ix(k)] * (2.0 * g[Ix(k)] - ad);
  }
  bTrialEvaluated = false;
  if (dPred > 0.0) {
    const bool bFinite = EvaluateModel(trial, sTrial);
    dRssTrial = ResidualSumSquares(sTrial, bFinite);
    dActual = dRssOld - dRssTrial;
    dRho = dActual / dPred;
    bTrialEvaluated = true;
  } else {
    dRho = -1.0;
  }

  const EstimationSettings& st = E.m_settings;
  // The two tests on the actual reduction need an attempt that measured one: a step
  // cut back at a bound may predict no reduction and is then never evaluated.
  if (bTrialEvaluated && dPred <= st.m_dRTOL * dRssOld && std::fabs(dActual) <= st.m_dRTOL * dRssOld &&
      dRho <= 2.0)
    return -5;
  double dStep2 = 0.0, dB2 = 0.0;
  for (int k = 0; k < m; ++k) {
    const double dk = D[Ix(k)];
    dStep2 += dk * delta[Ix(k)] * dk * delta[Ix(k)];
    dB2 += dk * b[Ix(act[Ix(k)])] * dk * b[Ix(act[Ix(k)])];
  }
  if (std::sqrt(dStep2) <= st.m_dBTOL * (std::sqrt(dB2) + st.m_dBTOL)) return -2;
  // The gradient belongs to b, so it is measured against the residual norm at b.
  double dGmax = 0.0;
  for (int k = 0; k < m; ++k) {
    if (D[Ix(k)] > 0.0 && dRssOld > 0.0)
      dGmax = std::max(dGmax, std::fabs(g[Ix(k)]) / (D[Ix(k)] * std::sqrt(dRssOld)));
    else
      dGmax = 10.0 * st.m_dGTOL;
  }
  if (dGmax <= st.m_dGTOL) return -7;
  if (bTrialEvaluated && std::fabs(dActual) <= kEps * dRssOld && dPred <= kEps * dRssOld && dRho <= 2.0)
    return -8;
  if (dGmax <= kEps) return -9;

  UpdateLambda(dRho > 0.0, nIteration, nAttempt);
  if (!bTrialEvaluated || dRssTrial >= dRssOld || dRho <= 0.0 || !std::isfinite(dLambda))
    return dLambda > kLambdaFail || !std::isfinite(dLambda) ? -1 : -3;

  int nChanged = 0;
  for (int k = 0; k < m; ++k) {
    const double dk = std::fabs(delta[Ix(k)]);
    if (dk > kEps && dk > st.m_dETOL * (std::fabs(b[Ix(act[Ix(k)])]) + st.m_dETOL)) ++nChanged;
  }
  if (nChanged > 0) return nChanged;
  if (dLambda <= 1.0) return 0;
  if (dAngle > 90.0) return -1;
  if (dAngle > 45.0) return 0;
  if (out.nLambdaResets >= kMaxLambdaResets) return -4;
  dLambda = kLambdaFloor;
  ++out.nLambdaResets;
  nDeriv = 1;
  return m;
}

bool CLevenbergMarquardt::CRun::Report(int nIteration) {
  std::vector<double> values(Ix(n)), changes(Ix(n), 0.0);
  for (int a = 1; a <= n; ++a) values[Ix(a - 1)] = E.m_factors[Ix(a)] * b[Ix(a)];
  if (nIteration > 0) {
    for (int k = 0; k < m; ++k) {
      const int a = act[Ix(k)];
      const double dStep = lastStep[Ix(k)];
      const double dOld = b[Ix(a)] - dStep;
      changes[Ix(a - 1)] = std::fabs(dOld) > 0.0 ? 100.0 * dStep / std::fabs(dOld) : dStep;
    }
  }
  IterationRecord it;
  it.nIteration = nIteration;
  it.dRss = dRss;
  it.names = E.m_names;
  it.values = values;
  it.changes = changes;
  it.dLambda = dLambda;
  it.dRatio = dRho;
  // A zero tolerance or a zero RSS has no place on a logarithmic chart.
  const double dRtol = E.m_settings.m_dRTOL;
  if (dRtol > 0.0 && dRss > 0.0 && out.dInitialRss > dRtol && std::isfinite(dRss)) {
    it.bChartPoint = true;
    it.dChartPoint = std::log(dRss / dRtol) / std::log(out.dInitialRss / dRtol);
  }
  if (nIteration > 0 && E.m_settings.m_bUpdateDisplay) {
    P.ApplyParameterValues(b);
    bApplied = true;
  }
  return G.OnIteration(it);
}

bool CLevenbergMarquardt::CRun::Iterate() {
  const bool bFinite = EvaluateModel(b, s);
  dRss = ResidualSumSquares(s, bFinite);
  out.dInitialRss = out.dRss = dRss;
  if (!Report(0)) return false;
  if (!std::isfinite(dRss)) {  // nothing to measure a step against
    out.nCode = -3;
    const std::string strWhy = P.WhyNotComputable(b);
    out.strMessage = "The model cannot be computed at the starting values" +
                     (strWhy.empty() ? std::string(".") : ": " + strWhy + ".");
    return true;
  }
  const EstimationSettings& st = E.m_settings;
  const int nLimit = st.m_nMaxIterations == 0 ? 1 : st.m_nMaxIterations;
  dNu = 2.0;
  int nResult = m;
  for (int nIter = 1; nIter <= nLimit; ++nIter) {
    out.nIterations = nIter;
    dRssOld = dRss;
    if (!BuildNormalEquations()) return false;
    CheckInsensitive();
    out.bAllInsensitive = bAllInsensitive;
    HoldAtBounds();
    ScaleAndDecompose(nIter);
    if (st.m_nMaxIterations == 0 || bAllInsensitive) {
      out.nCode = nResult;
      return true;
    }
    for (int nAttempt = 1;; ++nAttempt) {
      nResult = Attempt(nIter, nAttempt);
      if (nResult != -3) break;
    }
    // Only an evaluated improvement moves the run: whatever the stop test said, it
    // ends on the best vector it has seen, with that vector's RSS and values.
    if (bTrialEvaluated && dRssTrial < dRssOld) {
      for (int k = 0; k < m; ++k) lastStep[Ix(k)] = delta[Ix(k)];
      b = trial;
      s.swap(sTrial);
      dRss = dRssTrial;
    } else {
      std::fill(lastStep.begin(), lastStep.end(), 0.0);
      dRss = dRssOld;
    }
    out.dRss = dRss;
    out.dFinalReduction = dActual;
    if (!Report(nIter)) return false;
    if (nResult <= 0) {
      out.nCode = nResult;
      return true;
    }
  }
  out.nIterations = nLimit;
  out.nCode = -6;
  return true;
}

// Which parameters the last normal matrix fixes: not one without influence, not one
// the run left on a bound (the data would have it beyond; it was held, not
// estimated), not one with a share in a direction where the matrix is singular (those
// directions are left out of the covariance, so the others keep their variances), and
// none at all when the model had no value. The others' statistics are those of a fit
// with the bound parameters held where they are. Leaves the cut-off for the
// covariance in dCutoff and the number of determined directions in nDirections.
void CLevenbergMarquardt::CRun::Determine() {
  auto& det = E.m_determination;
  det.assign(Ix(m), ParameterDetermination::Determined);
  nDirections = m;
  if (!std::isfinite(dRss)) {
    det.assign(Ix(m), ParameterDetermination::NotComputable);
    return;
  }
  bool bOnBound = false;
  for (int k = 0; k < m; ++k) {
    const int a = act[Ix(k)];
    if (insensitive[Ix(k)] || Wraps(k)) continue;
    if (b[Ix(a)] == Lower(a))
      det[Ix(k)] = ParameterDetermination::AtLowerBound;
    else if (b[Ix(a)] == Upper(a))
      det[Ix(k)] = ParameterDetermination::AtUpperBound;
    bOnBound = bOnBound || IsOnBound(det[Ix(k)]);
  }
  // The last iteration's matrix may hold parameters the run has since left, or free
  // one it has since put on a bound.
  if (bHeld || bOnBound) {
    A = Afull;
    for (int k = 0; k < m; ++k)
      if (IsOnBound(det[Ix(k)])) TakeOut(k);
    double dMin = 0.0, dMax = 0.0;
    Decompose(dMin, dMax);
    if (E.m_settings.m_bDecomposition) dCutoff = dMax / E.m_settings.m_dDecompositionThreshold;
  }
  double dMax = 0.0;
  for (int j = 0; j < m; ++j) dMax = std::max(dMax, std::fabs(d[Ix(j)]));
  dCutoff = std::max(dCutoff, kSingularShare * dMax);
  // A parameter taken out of the matrix stands alone with an eigenvalue of 1, which
  // is no direction of the fit.
  nDirections = 0;
  for (int j = 0; j < m; ++j) {
    if (d[Ix(j)] > dCutoff) {
      ++nDirections;
      continue;
    }
    for (int k = 0; k < m; ++k)
      if (std::fabs(Mat(V, k, j) * D[Ix(k)]) > kSingularLoading) det[Ix(k)] = ParameterDetermination::Singular;
  }
  for (int k = 0; k < m; ++k) {
    if (insensitive[Ix(k)]) det[Ix(k)] = ParameterDetermination::Insensitive;
    if (insensitive[Ix(k)] || IsOnBound(det[Ix(k)])) --nDirections;
  }
}

void CLevenbergMarquardt::CRun::Statistics() {
  const auto mm = static_cast<size_t>(m);
  Determine();
  const double dDof = static_cast<double>(nAct - nDirections);
  BuildInverse(0.0);
  std::vector<std::string> names;
  for (int k = 0; k < m; ++k) names.push_back(E.m_names[Ix(act[Ix(k)] - 1)]);
  out.strUndetermined.clear();
  for (const std::string& str : UndeterminedLines(names, E.m_determination))
    out.strUndetermined += (out.strUndetermined.empty() ? "   " : "\n   ") + str;
  E.m_nCovariance = mm;
  E.m_covarianceParams = act;
  E.m_covariance.assign(mm * mm + 1, 0.0);
  for (size_t j = 0; j < mm; ++j)
    for (size_t l = 0; l < mm; ++l) E.m_covariance[j * mm + l + 1] = C[j * mm + l] * dRss / dDof;

  ResidualStatistics& st = E.m_stats;
  st = ResidualStatistics{};
  double dSum = 0.0, dSum2 = 0.0;
  for (int i = 1; i <= N; ++i) {
    if (!(w[Ix(i)] > 0.0)) continue;
    const double r = w[Ix(i)] * (obs[Ix(i)] - s[Ix(i)]);
    dSum += r;
    dSum2 += r * r;
  }
  st.nActiveObservations = nAct;
  st.nActiveParameters = nDirections;
  st.dSumSquares = dSum2;
  st.dMean = nAct > 0 ? dSum / nAct : 0.0;
  st.dVariance = dSum2 / dDof;
  st.dStdError = std::sqrt(st.dVariance);
}

const EstimationOutcome& CLevenbergMarquardt::Estimate(IEstimationProblem& problem,
                                                       IEstimationProgress& progress) {
  m_strRefusal.clear();
  m_haltedValues.clear();
  if (!SetObservationCount(problem.GetObservationCount())) {
    m_strRefusal = "Insufficient resources available for memory allocation.";
    m_outcome = EstimationOutcome();
    m_outcome.nEnd = EstimationEnd::Refused;
    return m_outcome;
  }
  int nActiveObs = 0;
  for (int i = 1; i <= m_nObservations; ++i) {
    double o = 0.0, w = 0.0;
    problem.GetObservation(i, o, w);
    if (w > 0.0) ++nActiveObs;
  }
  const int m = GetActiveCount();
  if (m == 0 || nActiveObs <= m) {
    m_strRefusal = m == 0 ? kMsgNoActiveParameters : kMsgTooFewObservations;
    m_outcome = EstimationOutcome();
    m_outcome.nEnd = EstimationEnd::Refused;
    return m_outcome;
  }

  m_bConverged = false;
  CRun run(*this, problem, progress, nActiveObs);
  if (!run.Iterate()) {
    // Halted: the parameters stay as they were before the run; a document that
    // followed the run through intermediate updates is put back as well.
    if (run.bApplied) problem.ApplyParameterValues(m_values);
    m_bConverged = m_bCompleted = false;
    m_outcome = run.out;
    m_outcome.nEnd = EstimationEnd::Halted;
    m_outcome.strMessage = kMsgHalted;
    m_haltedValues = run.b;
    // The simulated values and statistics are read only after a completed run.
    return m_outcome;
  }
  m_values = run.b;
  run.Statistics();
  m_outcome = run.out;
  const int c = m_outcome.nCode;
  // A reason the run found (the model had no value) follows the outcome's message.
  const std::string strReason = m_outcome.strMessage;
  m_outcome.strMessage = EstimationOutcomeMessage(c);
  if (!strReason.empty()) m_outcome.strMessage += "\n" + strReason;
  for (size_t k = 0; k < m_determination.size(); ++k) {
    if (!IsOnBound(m_determination[k])) continue;
    const auto a = static_cast<size_t>(m_covarianceParams[k]);
    m_outcome.strMessage += '\n';
    m_outcome.strMessage += OnBoundLine(m_names[a - 1], m_determination[k], m_factors[a] * m_values[a]);
  }
  if (c == -6)
    m_outcome.nEnd = EstimationEnd::IterationLimit;
  else if (c > 0 || c == -3)
    m_outcome.nEnd = EstimationEnd::Failed;
  else
    m_outcome.nEnd = EstimationEnd::Converged;
  m_bConverged = m_outcome.nEnd == EstimationEnd::Converged;
  m_bCompleted = true;
  m_strOutcomeMessage = m_outcome.strMessage;
  problem.ApplyParameterValues(m_values);
  return m_outcome;
}

}  // namespace veld
