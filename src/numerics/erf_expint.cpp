// Error function, exponential integral, Hantush leaky well function and the
// series accelerator. The closed-form solutions call these millions of times while
// a type curve is drawn, so each keeps to a short computation: the leaky well function
// picks, per argument, the one of its three routes that is both accurate and cheap.

#include <algorithm>
#include <array>
#include <cmath>

#include "numerics/quadrature_rules.h"
#include "numerics/special_functions.h"
#include "platform/numeric_guards.h"

namespace veld {

namespace {

constexpr double kOneOverSqrtPi = 0.5641895835477563;
constexpr double kErfSmallArg = 0.0001;  // below: erf(x) = 2x/sqrt(pi) to double precision
constexpr double kErfcTailStart = 0.5;   // from here on Erfc is computed in relative terms
// Up to this half-width (times max(1, |z|)) an erf window is summed by quadrature.
constexpr double kErfNarrowWindow = 0.25;

// Reciprocal factorials 1/k!, k = 0..30, for the Cauchy product of the leaky series.
// Built at compile time: the table never changes and costs nothing at run time.
constexpr std::array<double, kLeakyMaxTerms + 1> MakeInverseFactorials() {
  std::array<double, kLeakyMaxTerms + 1> a{};
  double dFact = 1.0;
  for (int k = 0; k <= kLeakyMaxTerms; ++k) {
    if (k > 0) dFact *= k;
    a[k] = 1.0 / dFact;
  }
  return a;
}
constexpr std::array<double, kLeakyMaxTerms + 1> kInverseFactorial = MakeInverseFactorials();

}  // namespace

// Abramowitz and Stegun 7.1.26.
double Erf(double x) {
  const double a = std::fabs(x);
  double r;
  if (a <= kErfSmallArg) {
    r = 2.0 * kOneOverSqrtPi * a;
  } else if (a * a > kErfMaxSquare) {
    r = 1.0;
  } else {
    const double t = 1.0 / (1.0 + 0.3275911 * a);
    r = 1.0 -
        t * (0.254829592 + t * (-0.284496736 + t * (1.421413741 + t * (-1.453152027 + 1.061405429 * t)))) *
            std::exp(-a * a);
  }
  return x < 0.0 ? -r : r;
}

// Below kErfcTailStart 1 - Erf keeps a relative error under 3.1e-7 (erfc >= 0.48 there).
// Beyond, the difference would keep only Erf's absolute error, which is all of erfc from
// x = 6 on; the tail comes from the library's erfc, good to a few units of epsilon.
double Erfc(double x) {
  if (!(x >= kErfcTailStart)) return 1.0 - Erf(x);  // NaN too
  if (x * x > kErfMaxSquare) return 0.0;
  return std::erfc(x);
}

double ErfWindow(double z, double w) {
  z = std::fabs(z);
  if (w * std::max(1.0, z) <= kErfNarrowWindow) {
    double dSum = 0.0;
    for (int i = 0; i < 5; ++i) {
      const double s = w * quad_rules::kGaussLegendre10Nodes[i];
      dSum += quad_rules::kGaussLegendre10Weights[i] *
              (std::exp(-(z - s) * (z - s)) + std::exp(-(z + s) * (z + s)));
    }
    return 2.0 * kOneOverSqrtPi * w * dSum;
  }
  if (z - w >= kErfcTailStart) return Erfc(z - w) - Erfc(z + w);
  return Erf(z + w) - Erf(z - w);
}

namespace {

// Abramowitz and Stegun 5.1.53: |error| < 2e-7.
double WellFunctionNearZero(double u) {
  return -std::log(u) - 0.57721566 +
         u * (0.99999193 + u * (-0.24991055 + u * (0.05519968 + u * (-0.00976004 + 0.00107857 * u))));
}

// Abramowitz and Stegun 5.1.56: u e^u E1(u) = dNum / dDen to 2e-8, u >= 1.
void WellFunctionFraction(double u, double& dNum, double& dDen) {
  dNum = (((u + 8.5733287401) * u + 18.059016973) * u + 8.6347608925) * u + 0.2677737343;
  dDen = (((u + 9.57332223454) * u + 25.6329561486) * u + 21.0996530827) * u + 3.9584969228;
}

}  // namespace

double WellFunctionW(double u) {
  if (u < 1.0) return WellFunctionNearZero(u);
  if (u <= kWellFunctionMaxU) {
    double dNum, dDen;
    WellFunctionFraction(u, dNum, dDen);
    return dNum / (u * std::exp(u) * dDen);
  }
  if (u > kWellFunctionMaxU) return kWellFunctionTiny;
  return u;  // NaN: a fault upstream must show, not become a small positive value
}

double ScaledWellFunctionW(double u) {
  if (u < 1.0) return std::exp(u) * WellFunctionNearZero(u);
  if (!(u >= 1.0)) return u;  // NaN
  double dNum, dDen;
  WellFunctionFraction(u, dNum, dDen);
  return dNum / (u * dDen);
}

// W(u, beta) for beta > 0 by the side of Hantush's identity W(u, b) + W(b^2/4u, b) =
// 2 K0(b) on which the integrand falls from its lower limit on (e = b^2/4u <= u):
//   u <= kLeakySeriesMaxU: the series e^(-e) sum_n (-1)^n e^n c_n with
//     c_n = sum_j (-1)^j E_{n-j+1}(u) / (j! (n-j)!), the plain series sum (-e)^k E_{k+1}(u)/k!
//     multiplied by the series of e^e and scaled back, whose terms fall off much faster;
//     rounding costs about eps e^(2e) relative, and the 1e-13 of E1(u) reaches the
//     result amplified by I0(b) through the recurrence: 1e-11 at most (e <= u <= 3);
//   u > kLeakySeriesMaxU: a 32-point Gauss-Legendre rule on the integral in
//     q = sqrt(y) - b/(2 sqrt(y)) (below), whose integrand is smooth there.
// For e > u, W = 2 K0(b) - W(e, b) with the second term from the side above; it is at
// most half the first, so nothing cancels. Measured against 30-digit values wherever
// W >= 1e-30: 9.7e-12 relative at most (tolerance 1e-15), 4.8e-9 with 1e-7.
double LeakyWellFunction(double u, double beta, double dTol) {
  return CLeakyWellSeries(u).Value(beta, dTol);
}

namespace {

constexpr double kEulerGamma = 0.57721566490153286061;
constexpr double kLeakySeriesMaxU = 3.0;    // series (E1 by its power series) up to here, quadrature beyond
constexpr double kLeakyFarSquare = 40.0;    // exp(-40): what the integral in q may neglect
constexpr double kLeakyFarFraction = 0.01;  // of the tolerance: the far side's share that may be left out

// Coefficients (-1)^(k+1) / (k k!) of E1(u) = -gamma - ln u + sum_k (-1)^(k+1) u^k / (k k!),
// k = 1..kExpIntSeriesTerms, built at compile time.
constexpr int kExpIntSeriesTerms = 30;
constexpr std::array<double, kExpIntSeriesTerms + 1> MakeExpIntSeries() {
  std::array<double, kExpIntSeriesTerms + 1> a{};
  double dFact = 1.0;
  for (int k = 1; k <= kExpIntSeriesTerms; ++k) {
    dFact *= k;
    a[k] = (k % 2 == 1 ? 1.0 : -1.0) / (k * dFact);
  }
  return a;
}
constexpr std::array<double, kExpIntSeriesTerms + 1> kExpIntSeries = MakeExpIntSeries();

// E1(u) by its power series, u <= kLeakySeriesMaxU, in Horner form with as many terms
// as u needs for a last term below 1e-17 (10 up to 0.1, 18 up to 1, 30 up to 3); the
// sum cancels at most a factor 500 there, leaving about 1e-13 relative.
double ExpIntegralSeries(double u) {
  const int n = u <= 0.1 ? 10 : (u <= 1.0 ? 18 : kExpIntSeriesTerms);
  double dSum = kExpIntSeries[n];
  for (int k = n - 1; k >= 1; --k) dSum = dSum * u + kExpIntSeries[k];
  return -kEulerGamma - std::log(u) + dSum * u;
}

// W(u, b) = e^-b integral from q0 to infinity of 2 e^(-q^2) / sqrt(q^2 + 2b) dq, with
// q = sqrt(y) - b/(2 sqrt(y)) (then y + b^2/4y = q^2 + b and dy/y = 2 dq / sqrt(q^2 + 2b)).
// With q = q0 + s, q0 = sqrt(u) - sqrt(e) >= 0 and b + q0^2 = u + e, the integrand is
// e^(-s (s + 2 q0)) / sqrt((q0 + s)^2 + 2b); it is cut where its exponential reaches
// e^-40 and integrated by the 32-point rule. Its singularities lie at s = -q0 +- i sqrt(2b),
// beyond the reach of the rule for u > 3: q0 = 0 there means b = 2u > 6, and a small b
// means q0 near sqrt(u) > 1.7; either keeps them outside an ellipse of parameter 2.5 about
// the interval, so the rule is good to rounding.
double LeakyQuadrature(double u, double e, double b) {
  const double q0 = std::sqrt(u) - std::sqrt(e);
  const double dHalf = 0.5 * kLeakyFarSquare / (std::sqrt(q0 * q0 + kLeakyFarSquare) + q0);
  auto f = [&](double s) { return std::exp(-s * (s + 2.0 * q0)) / std::sqrt((q0 + s) * (q0 + s) + 2.0 * b); };
  double dSum = 0.0;
  for (int i = 0; i < 16; ++i) {
    const double dx = dHalf * quad_rules::kGaussLegendre32Nodes[i];
    dSum += quad_rules::kGaussLegendre32Weights[i] * (f(dHalf - dx) + f(dHalf + dx));
  }
  return 2.0 * std::exp(-(u + e)) * dHalf * dSum;
}

}  // namespace

// Entry 0 takes E1(u) from its series (u <= kLeakySeriesMaxU); the forward recurrence
// E_{n+1} = (e^-u - u E_n)/n then loses at most a factor u^n/n! <= 4.5.
void CLeakyWellSeries::FormEntry(int n) {
  const double u = m_dU;
  if (n == 0) {
    m_dExpU = std::exp(-u);
    m_E[0] = ExpIntegralSeries(u);
  } else {
    m_E[n] = (m_dExpU - u * m_E[n - 1]) / n;
    double c = 0.0;
    for (int j = 0; j <= n; ++j) {
      const double dPart = m_E[n - j] * kInverseFactorial[n - j] * kInverseFactorial[j];
      c += (j & 1) ? -dPart : dPart;
    }
    m_c[n] = c;
  }
  m_nFormed = n;
}

double CLeakyWellSeries::Series(double e, double dTol) {
  if (m_nFormed < 0) FormEntry(0);
  const double A = std::exp(-e);
  double S = A * m_E[0];
  const double S0 = S;
  double dPowE = 1.0;  // e^n, kept as a running product
  for (int n = 1; n <= kLeakyMaxTerms; ++n) {
    if (n > m_nFormed) FormEntry(n);
    dPowE *= e;
    const double dTerm = (n & 1) ? -(dPowE * m_c[n] * A) : dPowE * m_c[n] * A;
    S += dTerm;
    // The test is against the first term, not the running sum.
    if (n >= 3 && std::fabs(dTerm) <= dTol * S0) break;
  }
  return S;
}

double CLeakyWellSeries::Direct(double e, double b, double dTol) {
  return m_dU <= kLeakySeriesMaxU ? Series(e, dTol) : LeakyQuadrature(m_dU, e, b);
}

double CLeakyWellSeries::Value(double beta, double dTol) {
  const double u = m_dU;
  if (std::isnan(u) || std::isnan(beta)) return u + beta;  // a fault upstream must show
  if (u > kWellFunctionMaxU) return kWellFunctionTiny;
  const double b = std::fabs(beta);
  if (b == 0.0) return WellFunctionW(u);
  const double e = b * b / (4.0 * u);
  if (e <= u) return Direct(e, b, dTol);

  // The far side: W(e, b) = e^-b times the integral of 2 e^(-q^2)/sqrt(q^2 + 2b) from
  // |q0| on, below e^(-q0^2)/2 of 2 K0(b) (the integral over the whole line), so below
  // e^(-q0^2) of the result: it is left out once that is a hundredth of the tolerance.
  const double q0 = std::sqrt(u) - b / (2.0 * std::sqrt(u));
  const double dSteady = 2.0 * BesselK0(b, kBesselPlain);
  if (q0 * q0 > kLeakyFarSquare || std::exp(-q0 * q0) <= kLeakyFarFraction * dTol) return dSteady;
  return dSteady - CLeakyWellSeries(e).Direct(u, b, dTol);
}

double CSeriesAccelerator::SeriesAccelerate(double dSum, double dTerm, int j) {
  if (j <= 1) {
    if (m_w.size() < 3) m_w.resize(3, 0.0);
    m_nCount = 1;
    m_w[1] = dTerm;
    return 0.5 * dTerm;
  }
  if (m_w.size() < static_cast<std::size_t>(m_nCount) + 2) m_w.resize(m_nCount + 2 + (m_nCount + 2) / 2, 0.0);
  double dTmp = m_w[1];
  m_w[1] = dTerm;
  m_w[m_nCount + 1] = 0.0;
  for (int k = 1; k <= m_nCount; ++k) {
    const double dOld = m_w[k + 1];
    m_w[k + 1] = 0.5 * (m_w[k] + dTmp);
    dTmp = dOld;
  }
  if (std::fabs(m_w[m_nCount + 1]) <= std::fabs(m_w[m_nCount])) {
    ++m_nCount;
    return dSum + 0.5 * m_w[m_nCount];
  }
  return dSum + m_w[m_nCount + 1];
}

}  // namespace veld
