#pragma once
// MINPACK's enorm: the Euclidean norm of a vector accumulated without destructive
// underflow or overflow. The estimation engines measure their residuals with it.

#include <algorithm>
#include <cmath>

namespace veld {

inline constexpr double kEnormDwarf = 3.834e-20;  // enorm: squares below this could underflow
inline constexpr double kEnormGiant = 1.304e19;   // enorm: squares above this / N could overflow

// Euclidean norm without destructive underflow or overflow, summing small, middle
// and large components apart with running maxima.
class CScaledNorm {
public:
  explicit CScaledNorm(int nCount) : m_dGiant(kEnormGiant / std::max(nCount, 1)) {}
  void Add(double x) {
    const double ax = std::fabs(x);
    if (ax > kEnormDwarf && ax < m_dGiant) {
      m_dMid += ax * ax;
    } else if (ax <= kEnormDwarf) {
      if (ax > m_dSmallMax) {
        m_dSmall = 1.0 + m_dSmall * (m_dSmallMax / ax) * (m_dSmallMax / ax);
        m_dSmallMax = ax;
      } else if (ax != 0.0) {
        m_dSmall += (ax / m_dSmallMax) * (ax / m_dSmallMax);
      }
    } else if (ax > m_dLargeMax) {
      m_dLarge = 1.0 + m_dLarge * (m_dLargeMax / ax) * (m_dLargeMax / ax);
      m_dLargeMax = ax;
    } else {
      m_dLarge += (ax / m_dLargeMax) * (ax / m_dLargeMax);
    }
  }
  double Norm() const {
    if (m_dLarge != 0.0) return m_dLargeMax * std::sqrt(m_dLarge + (m_dMid / m_dLargeMax) / m_dLargeMax);
    if (m_dMid != 0.0) {
      if (m_dMid >= m_dSmallMax)
        return std::sqrt(m_dMid * (1.0 + (m_dSmallMax / m_dMid) * (m_dSmallMax * m_dSmall)));
      return std::sqrt(m_dSmallMax * ((m_dMid / m_dSmallMax) + (m_dSmallMax * m_dSmall)));
    }
    return m_dSmallMax * std::sqrt(m_dSmall);
  }

private:
  double m_dGiant;
  double m_dSmall = 0.0, m_dMid = 0.0, m_dLarge = 0.0;
  double m_dSmallMax = 0.0, m_dLargeMax = 0.0;
};

}  // namespace veld
