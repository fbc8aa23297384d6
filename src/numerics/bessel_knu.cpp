// K_nu(x) of real order by D. E. Amos's method (DBSKNU, one order): Temme's series
// for x <= 2, Miller's backward recurrence on the confluent hypergeometric function
// for 2 < x <= 17, the asymptotic expansion beyond, each for the fractional order
// dnu in [-1/2, 1/2), then forward recurrence up to the order asked for.

#include <array>
#include <climits>
#include <cmath>
#include <numbers>
#include <vector>

#include "numerics/special_functions.h"
#include "platform/math_constants.h"
#include "platform/numeric_guards.h"

namespace veld {

namespace {

constexpr double kRootHalfPi = 1.2533141373155002512;  // sqrt(pi/2)
constexpr double kTol = 1e-15;                   // max(1.11e-16, 1e-15)
// Largest x for which e^(-x) stays a normal double: 2.303 (1021 log10 2 - 3).
constexpr double kElim = 2.303 * (1021.0 * 0.30102999566398120 - 3.0);

// Coefficients of the series of g1 = (1/gamma(1-dnu) - 1/gamma(1+dnu))/(2 dnu) in dnu^2,
// used for |dnu| <= 0.1 where the difference cancels.
constexpr double kG1Series[8] = {0.577215664901533, -0.0420026350340952, -0.0421977345555443,
                                 0.007218943246663, -0.0002152416741149, -2.01348547807e-05,
                                 1.133027232e-06,   6.116095e-09};

// The coefficients of the backward recurrence: no fixed limit, but the first few
// hundred (all a finite x > 2 needs) live on the stack of the call.
class CRecurrenceTable {
public:
  void Set(int k, double a, double b) {
    if (k < kInline) {
      m_a[k] = a;
      m_b[k] = b;
      return;
    }
    m_vA.resize(k - kInline + 1);
    m_vB.resize(k - kInline + 1);
    m_vA[k - kInline] = a;
    m_vB[k - kInline] = b;
  }
  double A(int k) const { return k < kInline ? m_a[k] : m_vA[k - kInline]; }
  double B(int k) const { return k < kInline ? m_b[k] : m_vB[k - kInline]; }

private:
  static constexpr int kInline = 256;
  std::array<double, kInline> m_a;
  std::array<double, kInline> m_b;
  std::vector<double> m_vA, m_vB;
};

}  // namespace

TemmeGammas TemmeGammaTerms(double mu) {
  TemmeGammas g{};
  g.dRecipMinus = 1.0 / GammaFunction(1.0 - mu);
  g.dRecipPlus = 1.0 / GammaFunction(1.0 + mu);
  if (std::fabs(mu) > 0.1) {
    g.g1 = (g.dRecipMinus - g.dRecipPlus) / (mu + mu);
  } else {
    const double mu2 = std::fabs(mu) < kTol ? 0.0 : mu * mu;
    double s = kG1Series[0];
    double ak = 1.0;
    for (int k = 1; k < 8; ++k) {
      ak *= mu2;
      const double tm = kG1Series[k] * ak;
      s += tm;
      if (std::fabs(tm) < kTol) break;
    }
    g.g1 = -s;
  }
  g.g2 = 0.5 * (g.dRecipMinus + g.dRecipPlus);
  return g;
}

double BesselKnuGeneral(double x, double nu, int nMode, int& nUnderflow) {
  nUnderflow = 0;
  if (!(x > 0.0) || !(nu >= 0.0) || !std::isfinite(x) || !(nu < static_cast<double>(INT_MAX) - 1.0))
    return kBesselOverflow;

  const int inu = static_cast<int>(nu + 0.5);
  const double dnu = nu - inu;
  const double rx = 2.0 / x;
  const bool bScaled = nMode == kBesselScaled;
  // A plain value beyond elim is computed scaled and brought back (or found to underflow) at the end.
  const bool bScaledInside = !bScaled && x > kElim;
  const bool bUseScaled = bScaled || bScaledInside;
  const bool bNeedNext = inu >= 1;  // K_{dnu+1} is needed for the forward recurrence
  const double dnu2 = std::fabs(dnu) < kTol ? 0.0 : dnu * dnu;

  double s1;  // K_dnu
  double s2;  // K_{dnu+1}
  if (std::fabs(dnu) == 0.5) {
    // K_{+-1/2} in closed form.
    double dCoef = kRootHalfPi / std::sqrt(x);
    if (!bUseScaled) dCoef *= std::exp(-x);
    s1 = dCoef;
    s2 = dCoef;
  } else if (x <= 2.0) {
    // Temme's series.
    const TemmeGammas gammas = TemmeGammaTerms(dnu);
    const double t1 = gammas.dRecipMinus, t2 = gammas.dRecipPlus, g1 = gammas.g1, g2 = gammas.g2;
    const double flrx = std::log(rx);
    const double fmu = dnu * flrx;
    double fc = 1.0;
    double smu = 1.0;
    if (dnu != 0.0) {
      fc = dnu * kPi / std::sin(dnu * kPi);
      if (fmu != 0.0) smu = std::sinh(fmu) / fmu;
    }
    double f = fc * (g1 * std::cosh(fmu) + g2 * flrx * smu);
    const double efmu = std::exp(fmu);
    double p = 0.5 * efmu / t2;
    double q = 0.5 / (efmu * t1);
    double ak = 1.0, bk = 1.0, ck = 1.0;
    s1 = f;
    s2 = p;
    if (x >= kTol) {
      const double cx = 0.25 * x * x;
      for (;;) {
        f = (ak * f + p + q) / (bk - dnu2);
        p /= (ak - dnu);
        q /= (ak + dnu);
        ck *= cx / ak;
        const double dT1 = ck * f;
        s1 += dT1;
        double dTest = std::fabs(dT1) / (1.0 + std::fabs(s1));
        if (bNeedNext) {
          const double dT2 = ck * (p - ak * f);
          s2 += dT2;
          dTest += std::fabs(dT2) / (1.0 + std::fabs(s2));
        }
        bk += ak + ak + 1.0;
        ak += 1.0;
        if (!(dTest > kTol)) break;
      }
    }
    s2 *= rx;
    if (bUseScaled) {
      const double ex = std::exp(x);
      s1 *= ex;
      s2 *= ex;
    }
  } else {
    double dCoef = kRootHalfPi / std::sqrt(x);
    if (!bUseScaled) dCoef *= std::exp(-x);
    if (x <= 17.0) {
      // Miller's backward recurrence.
      const double dETest = std::cos(kPi * dnu) / (kPi * x * kTol);
      double fks = 1.0, fhs = 0.25, fk = 0.0, ck = x + x + 2.0, p1 = 0.0, p2 = 1.0;
      CRecurrenceTable table;
      int k = 0;
      do {
        ++k;
        fk += 1.0;
        const double ak = (fhs - dnu2) / (fks + fk);
        const double bk = ck / (fk + 1.0);
        const double pt = p2;
        p2 = bk * p2 - ak * p1;
        p1 = pt;
        table.Set(k, ak, bk);
        ck += 2.0;
        fks += fk + fk + 1.0;
        fhs += fk + fk;
      } while (dETest > fk * p1 && k < kBesselKnuMaxTerms);
      double s = 1.0;
      p1 = 0.0;
      p2 = 1.0;
      for (int i = k; i >= 1; --i) {
        const double pt = p2;
        p2 = (table.B(i) * p2 - p1) / table.A(i);
        p1 = pt;
        s += p2;
      }
      s1 = dCoef * (p2 / s);
      s2 = s1 * (x + dnu + 0.5 - p1 / p2) / x;
    } else {
      // Asymptotic expansion, for dnu and (when needed) dnu + 1.
      double fmu = std::fabs(dnu + dnu) < kTol ? 0.0 : (dnu + dnu) * (dnu + dnu);
      const double ex = 8.0 * x;
      double dValues[2] = {0.0, 0.0};
      const int nOrders = bNeedNext ? 2 : 1;
      for (int m = 0; m < nOrders; ++m) {
        double s = 1.0, ak = 0.0, ck = 1.0, sqk = 1.0, dk = ex;
        for (int j = 1; j <= 30; ++j) {
          ck *= (fmu - sqk) / dk;
          s += ck;
          dk += ex;
          ak += 8.0;
          sqk += ak;
          if (std::fabs(ck) < kTol) break;
        }
        dValues[m] = s * dCoef;
        fmu += 8.0 * dnu + 4.0;
      }
      s1 = dValues[0];
      s2 = dValues[1];
    }
  }

  // Forward recurrence K_{v+1} = (2v/x) K_v + K_{v-1} from v = dnu + 1.
  double dResult = s1;
  if (inu >= 1) {
    double ck = (dnu + dnu + 2.0) / x;
    for (int i = 1; i < inu; ++i) {
      const double st = s2;
      s2 = ck * s2 + s1;
      s1 = st;
      ck += rx;
    }
    dResult = s2;
  }

  if (bScaledInside) {
    if (!(dResult > 0.0)) {
      nUnderflow = 1;
      return 0.0;
    }
    const double dLog = std::log(dResult) - x;
    if (dLog < -kElim) {
      nUnderflow = 1;
      return 0.0;
    }
    return std::exp(dLog);
  }
  return dResult;
}

}  // namespace veld
