#include "numerics/laplace_inversion.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <numbers>

#include "numerics/complex_arithmetic.h"
#include "numerics/well_func.h"
#include "platform/numeric_guards.h"

namespace veld {

namespace {

constexpr double kEps = std::numeric_limits<double>::epsilon();
// Both parts of a q-d divisor below this (for the samples, this times their size where that
// is below 1, see Fraction) count as zero and are replaced by kQDGuard (so scaled), so a
// transform that vanishes everywhere inverts to 0, not NaN.
constexpr double kQDFloor = 1e-15;
const Complex kQDGuard(1e-15, 1e-15);

// Two inversions on contours shifted for tolerances tol and tol/10: the second keeps a
// tenth of the first one's shift error, and at most a fifth of its whole error where
// truncation shares in it, so error(first) <= 1.25 |first - second|. Agreement within
// this fraction of the tolerance shows that the first result meets the tolerance.
constexpr double kShiftAgreement = 0.8;
// The deeper of two de Hoog passes stands when a ninth of their difference (its shift
// error) is within this fraction of the tolerance: with its truncation (a tenth) and
// rounding (a hundredth) it stays below 0.7 of the tolerance.
constexpr double kShiftExtrapolatedAgreement = 0.6;
// The Fourier series' second sum may keep more of the first one's error (truncation
// and the epsilon acceleration change little with the shift): up to half of it.
constexpr double kSeriesShiftAgreement = 0.5;

// The result carries the rounding of the samples times exp(gamma t), about
// eps tol_shift^(-1/1.6) relative: a shift is deepened only while that stays below a
// hundredth of the tolerance to be shown.
bool ShiftKeepsRounding(double dShiftTolerance, double dTolerance) {
  return kEps * std::pow(dShiftTolerance, -1.0 / 1.6) <= 0.01 * dTolerance;
}

bool IsTiny(const Complex& z, double dFloor = kQDFloor) {
  return std::abs(z.real()) < dFloor && std::abs(z.imag()) < dFloor;
}
Complex Guarded(const Complex& z, double dScale = 1.0) {
  return IsTiny(z, dScale * kQDFloor) ? dScale * kQDGuard : z;
}

}  // namespace

// ---------------------------------------------------------------- Stehfest

int NormalizeStehfestN(int nN) {
  nN = std::clamp(nN, 2, kMaxStehfestN);
  return nN % 2 == 0 ? nN : nN + 1;
}

int ComputeStehfestWeights(int nN, std::vector<double>& weights) {
  nN = NormalizeStehfestN(nN);
  const int h = nN / 2;
  double fact[2 * kMaxStehfestN + 1];
  for (int k = 0; k <= 2 * h; ++k) fact[k] = Factorial(k);

  weights.assign(static_cast<size_t>(nN) + 1, 0.0);
  for (int i = 1; i <= nN; ++i) {
    double dSum = 0.0;
    for (int k = (i + 1) / 2; k <= std::min(i, h); ++k) {
      dSum += std::pow(static_cast<double>(k), h) * fact[2 * k] /
              (fact[h - k] * fact[k] * fact[k - 1] * fact[i - k] * fact[2 * k - i]);
    }
    weights[static_cast<size_t>(i)] = ((h + i) % 2 == 0 ? 1.0 : -1.0) * dSum;
  }
  return nN;
}

double StehfestSum(const std::vector<double>& weights, int nN, double dT, RealTransformRef F) {
  const double a = std::numbers::ln2 / dT;
  double dSum = 0.0;
  for (int i = 1; i <= nN; ++i) dSum += weights[static_cast<size_t>(i)] * F(i * a, i);
  return a * dSum;
}

// ------------------------------------------------------------------ Talbot

TalbotRule ComputeTalbotRule(int nM) {
  nM = std::max(nM, 2);
  const double tau = 0.4 * nM;
  TalbotRule rule;
  rule.nodes.assign(static_cast<size_t>(nM), Complex(tau));
  rule.weights.assign(static_cast<size_t>(nM), Complex(0.2 * std::exp(tau)));
  for (int k = 1; k < nM; ++k) {
    const double theta = k * std::numbers::pi / nM;
    const double cot = std::cos(theta) / std::sin(theta);
    const Complex z = tau * theta * Complex(cot, 1.0);
    const double sigma = theta + (theta * cot - 1.0) * cot;
    rule.nodes[static_cast<size_t>(k)] = z;
    rule.weights[static_cast<size_t>(k)] = 0.4 * std::exp(z) * Complex(1.0, sigma);
  }
  return rule;
}

double TalbotSum(const TalbotRule& rule, double dT, ComplexTransformRef F) {
  return TalbotSums<1>(rule, dT, [&F](Complex p) { return std::array<Complex, 1>{F(p)}; })[0];
}

double TalbotSumLessPoles(const TalbotRule& rule, double dT, ComplexTransformRef F, Complex pole, Complex residue) {
  const Complex conjPole = std::conj(pole), conjResidue = std::conj(residue);
  const double dRest = TalbotSum(rule, dT, [&](Complex p) {
    return F(p) - residue / (p - pole) - conjResidue / (p - conjPole);
  });
  return dRest + 2.0 * std::real(residue * std::exp(pole * dT));
}

// ------------------------------------------------------------- Hyperbola

HyperbolaRule ComputeHyperbolaRule(int nN, double dMu, double dAlpha, double dStep, double dSpan) {
  HyperbolaRule rule;
  rule.dSpan = dSpan;
  const double sinA = std::sin(dAlpha), cosA = std::cos(dAlpha);
  nN = std::max(nN, 1);
  for (int k = 0; k <= nN; ++k) {
    const double u = k * dStep;
    const double ch = std::cosh(u), sh = std::sinh(u);
    rule.nodes.push_back(dMu * Complex(1.0 - sinA * ch, cosA * sh));
    const Complex dz = dMu * Complex(-sinA * sh, cosA * ch);
    rule.weights.push_back((k == 0 ? 0.5 : 1.0) * dStep / std::numbers::pi * dz);
  }
  return rule;
}

void HyperbolaNodeFactors(const HyperbolaRule& rule, size_t k, const double* ratios, size_t nTimes,
                          Complex* w, double* moduli) {
  // The library's exponential and modulus guard against infinities and overflow that the
  // window's nodes never reach: they were a tenth of what a recovery's tables cost.
  const Complex z = rule.nodes[k];
  for (size_t i = 0; i < nTimes; ++i) {
    w[i] = rule.weights[k] * Exp(z * ratios[i]);
    moduli[i] = Modulus(w[i]);
  }
}

HyperbolaFactors ComputeHyperbolaFactors(const HyperbolaRule& rule, const double* ratios, size_t nTimes) {
  HyperbolaFactors f;
  f.ratios.assign(ratios, ratios + nTimes);
  f.w.resize(rule.nodes.size() * nTimes);
  f.moduli.resize(f.w.size());
  for (size_t k = 0; k < rule.nodes.size(); ++k)
    HyperbolaNodeFactors(rule, k, ratios, nTimes, f.w.data() + k * nTimes, f.moduli.data() + k * nTimes);
  return f;
}

const HyperbolaRule& WindowHyperbolaRule() {
  static const HyperbolaRule rule = ComputeHyperbolaRule(24, 6.855, 1.075, 0.09572, std::exp2(8.0 / 3.0));
  return rule;
}

// ------------------------------------------------------------------ de Hoog

void CDeHoogInversion::SetParameters(int nM, double dAlpha, double dTolerance) {
  m_nM = std::max(nM, 1);
  m_dAlpha = dAlpha;
  m_dTolerance = dTolerance;
}

void CDeHoogInversion::Fraction(int M, double dT, double h, double& dValue, double& dLower) {
  const int n2M = 2 * M;
  if (static_cast<int>(m_c.size()) < n2M + 1) m_c.resize(static_cast<size_t>(n2M) + 1);
  if (static_cast<int>(m_qd.size()) < 2 * n2M) m_qd.resize(static_cast<size_t>(2 * n2M));
  Complex* c = m_c.data();
  Complex* q = m_qd.data();        // q_r^(j), j = 0 .. 2M - 2r + 1
  Complex* e = m_qd.data() + n2M;  // e_r^(j), j = 0 .. 2M - 2r
  const Complex* a = m_a.data();
  // The samples' guards (and the numerator's) as for samples scaled by a power of 2 to about 1: the
  // fraction is linear in them, and a transform whose samples were all below the floor (a value of
  // order 1 at a tiny time, where they are about the value times t) inverted to 0, one with some
  // below it to a value off by a factor. The quotients and differences are free of the scale.
  double dSize = 0.0;
  for (int j = 0; j <= n2M; ++j) dSize = std::max({dSize, std::abs(a[j].real()), std::abs(a[j].imag())});
  const double dScale = dSize > 0.0 && dSize < 1.0 ? std::ldexp(1.0, std::max(std::ilogb(dSize), -900)) : 1.0;

  // Quotient-difference table, one column at a time in place: sweeping j upwards
  // reads entry j + 1 before it is overwritten.
  c[0] = a[0];
  for (int j = 0; j < n2M; ++j) {
    q[j] = a[j + 1] / Guarded(a[j], dScale);
    e[j] = 0.0;
  }
  c[1] = -q[0];
  for (int r = 1; r <= M; ++r) {
    for (int j = 0; j <= n2M - 2 * r; ++j) e[j] = q[j + 1] - q[j] + e[j + 1];
    c[2 * r] = -e[0];
    if (r == M) break;
    for (int j = 0; j <= n2M - 2 * r - 1; ++j) q[j] = q[j + 1] * e[j + 1] / Guarded(e[j]);
    c[2 * r + 1] = -q[0];
  }

  // The continued fraction at z by its three-term recurrences.
  const Complex z(std::cos(h * dT), std::sin(h * dT));
  Complex A2(0.0), B2(1.0);    // A(n-2), B(n-2)
  Complex A1 = c[0], B1(1.0);  // A(n-1), B(n-1)
  for (int n = 1; n <= n2M; ++n) {
    const Complex cz = c[n] * z;
    const Complex A = A1 + cz * A2;
    const Complex B = B1 + cz * B2;
    A2 = A1;
    B2 = B1;
    A1 = A;
    B1 = B;
  }
  if (IsTiny(A1, dScale * kQDFloor) || IsTiny(B1)) {
    dValue = dLower = 0.0;
    return;
  }
  dValue = (A1 / B1).real();
  dLower = IsTiny(B2) ? dValue : (A2 / B2).real();
}

namespace {

// The shift lowered in steps of 0.05 until exp(gamma t) no longer overflows, the
// steps counted at once: stepping them one by one never ended where gamma t is
// infinite (t within a few ulps of 0) and took billions of steps where alpha t is large.
double LoweredShift(double gamma, double dT) {
  if (gamma * dT <= kMaxExpArg) return gamma;
  const double dSteps = std::ceil((gamma * dT - kMaxExpArg) / (0.05 * dT));
  const double g = gamma - 0.05 * dSteps;
  return std::isfinite(g) && g * dT <= kMaxExpArg ? g : kMaxExpArg / dT;
}

}  // namespace

CDeHoogInversion::PassResult CDeHoogInversion::Pass(ComplexTransformRef F, double dT, double dContourT,
                                                    double dShiftTolerance, int nKept) {
  const double T = 0.8 * dContourT;
  double gamma = m_dAlpha - std::log(dShiftTolerance) / (2.0 * T);
  PassResult r;
  r.bLowered = gamma * dContourT > kMaxExpArg;
  gamma = LoweredShift(gamma, dContourT);
  const double h = std::numbers::pi / T;
  const double dScale = std::exp(gamma * dT) / T;  // from the fraction to the result
  if (gamma != m_dKeptGamma || h != m_dKeptStep) nKept = 0;

  int M = m_nM;
  int nSampled = nKept;
  double dValue = 0.0, dLower = 0.0;
  for (;;) {
    // Samples on the contour; a_0 carries the half weight of the trapezoidal rule.
    if (static_cast<int>(m_a.size()) < 2 * M + 1) m_a.resize(static_cast<size_t>(2 * M) + 1);
    for (int k = nSampled; k <= 2 * M; ++k)
      m_a[k] = k == 0 ? F(Complex(gamma, 0.0)) / 2.0 : F(Complex(gamma, k * h));
    m_nEvaluations += std::max(2 * M + 1 - nSampled, 0);
    nSampled = std::max(nSampled, 2 * M + 1);
    Fraction(M, dT, h, dValue, dLower);
    r.bFractionSettled = std::abs(dValue - dLower) <= 0.1 * m_dTolerance * std::abs(dValue) ||
                         dScale * std::abs(dValue - dLower) < m_dSettledFloor;
    if (r.bFractionSettled || M >= kMaxM) break;
    M = std::min(2 * M, kMaxM);
  }
  r.dValue = dScale * dValue;
  r.nSampled = nSampled;
  r.dGamma = gamma;
  r.dStep = h;
  return r;
}

CDeHoogInversion::Contour CDeHoogInversion::FixedContour(double dT) const {
  const double T = 0.8 * dT;
  const double gamma = m_dAlpha - std::log(m_dTolerance) / (2.0 * T);
  return {LoweredShift(gamma, dT), std::numbers::pi / T};
}

double CDeHoogInversion::InvertSamples(const Complex* pSamples, int nM, double dT) {
  const int n2M = 2 * std::max(nM, 1);
  if (static_cast<int>(m_a.size()) < n2M + 1) m_a.resize(static_cast<size_t>(n2M) + 1);
  m_nKept = 0;
  m_a[0] = pSamples[0] / 2.0;
  for (int k = 1; k <= n2M; ++k) m_a[static_cast<size_t>(k)] = pSamples[k];
  const Contour c = FixedContour(dT);
  double dValue = 0.0, dLower = 0.0;
  Fraction(n2M / 2, dT, c.dStep, dValue, dLower);
  m_nEvaluations = n2M + 1;
  m_dErrorEstimate = dValue != 0.0 ? std::abs(dValue - dLower) / std::abs(dValue) : 0.0;
  m_bConverged = true;
  return std::exp(c.dGamma * dT) / (0.8 * dT) * dValue;
}

double CDeHoogInversion::OnePassShift() const {
  // The shift the first confirming pass would take: its shift error is a tenth of the
  // tolerance, which the check would show at the cost of a second pass.
  return ShiftKeepsRounding(m_dTolerance / 10.0, m_dTolerance) ? m_dTolerance / 10.0 : m_dTolerance;
}

double CDeHoogInversion::InvertOnContour(ComplexTransformRef F, double dT, double dContourT, bool bSameTransform) {
  m_nEvaluations = 0;
  m_bConverged = false;
  m_dErrorEstimate = std::numeric_limits<double>::infinity();
  const PassResult r = Pass(F, dT, dContourT, OnePassShift(), bSameTransform ? m_nKept : 0);
  m_nKept = r.nSampled;
  m_dKeptGamma = r.dGamma;
  m_dKeptStep = r.dStep;
  return r.dValue;
}

double CDeHoogInversion::Invert(ComplexTransformRef F, double dT) {
  m_nEvaluations = 0;
  m_nKept = 0;
  if (!m_bShiftCheck) {
    m_bConverged = false;
    m_dErrorEstimate = std::numeric_limits<double>::infinity();
    return Pass(F, dT, dT, OnePassShift()).dValue;
  }
  double f = Pass(F, dT, dT, m_dTolerance).dValue;
  // A pass whose fraction fell under the q-d floor gives 0; that shows nothing unless
  // every pass does (a transform that vanishes).
  const bool bFirstZero = f == 0.0;
  double dShiftTolerance = m_dTolerance;
  for (int nLevel = 1; nLevel <= kMaxShiftLevels; ++nLevel) {
    dShiftTolerance /= 10.0;
    if (!ShiftKeepsRounding(dShiftTolerance, m_dTolerance)) break;
    const PassResult deeper = Pass(F, dT, dT, dShiftTolerance);
    // A shift lowered to keep exp(gamma t) finite no longer sets the error: no evidence.
    if (deeper.bLowered) break;
    const double g = deeper.dValue;
    const double dChange = std::abs(f - g);
    if (dChange <= kShiftAgreement * m_dTolerance * std::abs(f) && (f != 0.0 || bFirstZero)) {
      m_bConverged = true;
      m_dErrorEstimate = f != 0.0 ? dChange / std::abs(f) : 0.0;
      return f;
    }
    // The shift error is proportional to the shift tolerance, so the deeper pass keeps
    // about dChange/9 of it, besides at most a tenth of the tolerance from truncation
    // when its fraction settled.
    if (deeper.bFractionSettled && g != 0.0 &&
        dChange / 9.0 <= kShiftExtrapolatedAgreement * m_dTolerance * std::abs(g)) {
      m_bConverged = true;
      m_dErrorEstimate = dChange / 9.0 / std::abs(g) + 0.1 * m_dTolerance;
      return g;
    }
    f = g;
  }
  m_bConverged = false;
  m_dErrorEstimate = std::numeric_limits<double>::infinity();
  return f;
}

// ------------------------------------------------------------ Fourier series

void CFourierInversion::SetParameters(int nN, double dAlpha, double dTolerance) {
  m_nN = std::max(nN, 1);
  m_dAlpha = dAlpha;
  m_dTolerance = dTolerance;
}

double CFourierInversion::WynnEpsilonStep(double s, int i, bool& bRestart) {
  bRestart = false;
  if (static_cast<int>(m_epsilon.size()) < i + 1) m_epsilon.resize(static_cast<size_t>(i) + 1);
  double* E = m_epsilon.data();
  E[i] = s;
  if (i < 2) return s;
  double d = E[i] - E[i - 1];
  if (std::abs(d) < kEps) {
    bRestart = true;
    return 0.0;
  }
  double f = E[i - 1];
  E[i - 1] = 1.0 / d;
  for (int k = i - 2; k >= 1; --k) {
    d = E[k + 1] - E[k];
    if (std::abs(d) < kEps) {
      bRestart = true;
      return 0.0;
    }
    const double g = E[k];
    E[k] = f + 1.0 / d;
    f = g;
  }
  return E[1];
}

double CFourierInversion::Sum(ComplexTransformRef F, double dT, double dShiftTolerance, bool& bMet,
                              int& nTerms) {
  const double T = 0.8 * dT;
  const double h = std::numbers::pi / T;
  const double gamma = m_dAlpha - std::log(dShiftTolerance) / (2.0 * T);
  const double S0 = F(Complex(gamma, 0.0)).real() / 2.0;
  const double dHalfTol = m_dTolerance / 2.0;
  const int nMinTerms = std::max(kMinTerms, 10);

  double S = 0.0;
  int j = 0, nHits = 0, nAccelHits = 0, i = 0;
  double dAccel = 0.0;
  bMet = false;
  while (j < kMaxTerms) {
    double dBlock = 0.0;
    for (int k = 0; k < m_nN; ++k) {
      ++j;
      const Complex Fj = F(Complex(gamma, j * h));
      dBlock += Fj.real() * std::cos(j * h * dT) - Fj.imag() * std::sin(j * h * dT);
    }
    const double dOld = S;
    S += dBlock;
    if (j < nMinTerms) continue;

    if (std::abs((S - dOld) / dOld) <= dHalfTol && ++nHits == 2) {
      bMet = true;
      break;
    }
    if (m_bAccelerate) {
      bool bRestart = false;
      const double e = WynnEpsilonStep(S, ++i, bRestart);
      if (bRestart) {
        i = 0;
      } else if (i % 2 == 1) {
        const double dPrevious = dAccel;
        dAccel = e;
        if (i >= 5 && dPrevious != 0.0 && std::abs((e - dPrevious) / dPrevious) <= dHalfTol &&
            ++nAccelHits == 2) {
          S = e;
          bMet = true;
          break;
        }
      }
    }
  }
  nTerms = j;
  return std::exp(gamma * dT) * (S + S0) / T;
}

double CFourierInversion::Invert(ComplexTransformRef F, double dT) {
  bool bMet = false;
  const double f = Sum(F, dT, m_dTolerance, bMet, m_nTerms);
  // The stop test sees only the change of the partial sums, and the shift leaves an
  // error of about tol f(t + 2T)/f(t) relative; neither shows the error of the result.
  // A second sum on a contour shifted for a ten times smaller tolerance has other
  // terms and a tenth of that error: only agreement within half the tolerance shows
  // convergence. The first sum's value is the result either way.
  m_bConverged = false;
  if (m_bCheck && bMet && ShiftKeepsRounding(m_dTolerance / 10.0, m_dTolerance)) {
    bool bMetCheck = false;
    int nCheckTerms = 0;
    const double g = Sum(F, dT, m_dTolerance / 10.0, bMetCheck, nCheckTerms);
    m_bConverged = bMetCheck && std::abs(f - g) <= kSeriesShiftAgreement * m_dTolerance * std::abs(f);
  }
  return f;
}

// ---------------------------------------------------------- adaptive de Hoog

void CAdaptiveDeHoogInversion::SetParameters(double dAlpha, double dTolerance, int nMaxEvaluations) {
  m_dAlpha = dAlpha;
  m_dTolerance = dTolerance;
  m_nMaxEvaluations = nMaxEvaluations;
}

Complex CAdaptiveDeHoogInversion::Sample(ComplexTransformRef F, int k) {
  ++m_nEvaluations;
  return F(Complex(m_dGamma, k * m_dStep));
}

bool CAdaptiveDeHoogInversion::ExtendQDTable(ComplexTransformRef F) {
  const int nSize = 2 * m_nOrder + 1;
  if (static_cast<int>(m_c.size()) < nSize) m_c.resize(static_cast<size_t>(nSize));
  if (static_cast<int>(m_d.size()) < nSize) m_d.resize(static_cast<size_t>(nSize));
  Complex* c = m_c.data();
  Complex* D = m_d.data();

  if (m_bFirstPass) {
    const Complex a0 = Sample(F, 0) / 2.0;
    c[0] = a0;
    const Complex a1 = Sample(F, 1);
    const Complex a2 = Sample(F, 2);
    c[1] = -a1 / a0;
    D[0] = a2 / a1;
    D[1] = a2 / a1 - a1 / a0;
    D[2] = 0.0;
    c[2] = -D[1];
    m_aLast = a2;
  }

  for (int K = 2 * m_nStart; K <= 2 * m_nOrder - 1; ++K) {
    const Complex ak = Sample(F, K + 1);
    // The rising diagonal is updated in place; the old entries j - 2 and j - 1
    // are carried along because entry j - 1 is already new when j is formed.
    Complex dOldJm2 = D[0];
    Complex dOldJm1 = D[1];
    D[0] = ak / m_aLast;
    D[1] = D[0] - dOldJm2;
    for (int j = 2; j <= K; ++j) {
      const Complex dOldJ = j < K ? D[j] : Complex(0.0);
      if (j % 2 == 0) {
        if (dOldJm1 == Complex(0.0)) return false;
        D[j] = dOldJm2 * D[j - 1] / dOldJm1;
      } else {
        D[j] = D[j - 1] - dOldJm1 + dOldJm2;
      }
      dOldJm2 = dOldJm1;
      dOldJm1 = dOldJ;
    }
    c[K + 1] = -D[K];
    m_aLast = ak;
  }

  if (m_bFirstPass) {
    m_dApprox[0] = 0.0;
    m_dApprox[1] = 0.0;
  } else {
    m_dApprox[0] = m_dApprox[1];
    m_dApprox[1] = m_dApprox[2];
  }
  return true;
}

void CAdaptiveDeHoogInversion::EvaluateContinuedFraction(double dT) {
  const int M = 2 * m_nOrder;
  const Complex* c = m_c.data();
  const Complex z = std::exp(Complex(0.0, m_dStep * dT));
  // The tail beyond c(M) is replaced by the root of its own recurrence.
  const Complex hh = (1.0 + (c[M - 1] - c[M]) * z) / 2.0;
  const Complex R = -hh * (1.0 - std::sqrt(1.0 + c[M] * z / (hh * hh)));
  Complex Q = R * z;
  for (int k = M - 1; k >= 1; --k) Q = c[k] * z / (1.0 + Q);
  m_dApprox[2] = (c[0] / (1.0 + Q)).real();
}

double CAdaptiveDeHoogInversion::Invert(ComplexTransformRef F, double dT) {
  const double dTol = std::max(m_dTolerance, kEps);
  const double e = m_dAlpha + 4.1;
  const double u = -1.4 * std::log(0.1 * dTol * std::numbers::pi / 2.0) / (e - std::numbers::ln10);
  m_dGamma = (1.0 + u) / dT;
  const double Tp = e * dT / 2.0;
  m_dStep = std::numbers::pi / Tp;
  m_dApprox[0] = m_dApprox[1] = m_dApprox[2] = 0.0;
  m_dError[0] = m_dError[1] = m_dError[2] = 0.0;
  m_nEvaluations = 0;
  m_bFirstPass = true;
  m_nOrder = 2;
  m_nStart = 1;
  m_bConverged = false;

  const double L = std::exp(u) / Tp;
  double E1 = 0.0, E2 = 0.0, X = 0.0;
  for (;;) {
    if (!ExtendQDTable(F)) return 0.0;
    EvaluateContinuedFraction(dT);
    m_nStart = m_nOrder;
    m_bFirstPass = false;
    ++m_nOrder;

    E1 = std::abs(m_dApprox[2] - m_dApprox[1]) * L;
    E2 = std::abs(m_dApprox[2] - m_dApprox[0]) * L;
    X = std::abs(L * m_dApprox[2]);
    double Z = X * (kEps + dTol / 10.0);
    if (!(Z > 0.0)) Z = kEps;
    bool bStop;
    if (E1 == 0.0 && E2 == 0.0) {
      bStop = true;
    } else if (E1 != 0.0 && E2 != 0.0) {
      bStop = E1 <= kEps || E2 <= kEps || (E1 <= Z && E2 <= Z);
    } else {
      const double dOther = E1 != 0.0 ? E1 : E2;
      bStop = dOther <= kEps && dOther <= Z;
    }
    if (bStop) {
      m_bConverged = true;
      break;
    }
    if (m_nEvaluations >= m_nMaxEvaluations) break;
  }

  m_dError[0] = E1 + E2 + X * dTol / 10.0;
  m_dError[1] = X != 0.0 ? (E1 + E2) / X : E1 + E2;
  m_dError[2] = dTol / 10.0 + m_dError[1];
  return std::exp(m_dGamma * dT) / Tp * m_dApprox[2];
}

}  // namespace veld
