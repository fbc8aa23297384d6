// Error function, exponential integral, Hantush leaky well function and the
// series accelerator. The closed-form solutions call these millions of times while
// a type curve is drawn, so each is a short straight-line computation.

#include <array>
#include <cmath>

#include "numerics/special_functions.h"
#include "platform/numeric_guards.h"

namespace veld {

namespace {

constexpr double kOneOverSqrtPi = 0.5641895835477563;
constexpr double kErfSmallArg = 0.0001;  // below: erf(x) = 2x/sqrt(pi) to double precision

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

double Erfc(double x) {
  return 1.0 - Erf(x);
}

double WellFunctionW(double u) {
  if (u < 1.0) {
    // Abramowitz and Stegun 5.1.53: |error| < 2e-7.
    return -std::log(u) - 0.57721566 +
           u * (0.99999193 + u * (-0.24991055 + u * (0.05519968 + u * (-0.00976004 + 0.00107857 * u))));
  }
  if (u <= kWellFunctionMaxU) {
    // Abramowitz and Stegun 5.1.56: u e^u E1(u) to 2e-8.
    const double dNum = (((u + 8.5733287401) * u + 18.059016973) * u + 8.6347608925) * u + 0.2677737343;
    const double dDen = (((u + 9.57332223454) * u + 25.6329561486) * u + 21.0996530827) * u + 3.9584969228;
    return dNum / (u * std::exp(u) * dDen);
  }
  return kWellFunctionTiny;
}

// W(u, beta) = e^(-e) sum_n (-1)^n e^n c_n, c_n = sum_j (-1)^j E_{n-j+1}(u) / (j! (n-j)!):
// the plain series sum (-e)^k E_{k+1}(u)/k! multiplied by the series of e^e and scaled
// back, whose terms fall off much faster than the plain series'.
double LeakyWellFunction(double u, double beta, double dTol) {
  return CLeakyWellSeries(u).Value(beta, dTol);
}

void CLeakyWellSeries::FormEntry(int n) {
  const double u = m_dU;
  if (n == 0) {
    m_E[0] = WellFunctionW(u);
    m_dExpU = std::exp(-u);
  } else {
    m_E[n] = (m_dExpU - u * m_E[n - 1]) / n;  // forward recurrence of the generalised integrals
    double c = 0.0;
    for (int j = 0; j <= n; ++j) {
      const double dPart = m_E[n - j] * kInverseFactorial[n - j] * kInverseFactorial[j];
      c += (j & 1) ? -dPart : dPart;
    }
    m_c[n] = c;
  }
  m_nFormed = n;
}

double CLeakyWellSeries::Value(double beta, double dTol) {
  const double u = m_dU;
  if (u > kWellFunctionMaxU) return kWellFunctionTiny;
  const double e = beta * beta / (4.0 * u);
  if (e > kLeakySteadyRatio) return 2.0 * BesselK0(beta, kBesselPlain);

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
