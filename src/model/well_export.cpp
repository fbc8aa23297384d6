// The text export of a well: the points a plot shows of it and the curves computed for
// it, one "x<TAB>y" line each.

#include <algorithm>
#include <cmath>
#include <ostream>

#include "model/plot_types.h"
#include "model/well.h"
#include "numerics/text_utils.h"

namespace veld {

namespace {

// The export files keep the line ends their readers on other desktops expect.
constexpr const char* kLineEnd = "\r\n";

void WritePoint(std::ostream& file, double x, double y) {
  file << FormatG(x) << '\t' << FormatG(y) << kLineEnd;
}

}  // namespace

// Reads the arrays of the kind directly, so the curve currently selected stays selected. Kinds
// other than 1 and 6 write nothing.
void CWell::WriteCurvePoints(std::ostream& file, int nKind, int bXLog, int bYLog, double dXScale,
                             double dYScale) const {
  if (nKind != 1 && nKind != 6) return;
  const std::vector<double>& vx = m_curveX[nKind - 1];
  const std::vector<double>& vy = m_curveY[nKind - 1];
  // The last index is held to the shorter array; with empty arrays it is -1 and no line is
  // written.
  const int nLast = std::min(m_curveLast[nKind - 1], static_cast<int>(std::min(vx.size(), vy.size())) - 1);
  for (int i = 0; i <= nLast; ++i) {
    double x = vx[static_cast<size_t>(i)];
    double y = vy[static_cast<size_t>(i)];
    // The logarithm is undone before scaling: a stored 2 becomes 100, and with a scale of 60 it is
    // written as 6000.
    if (bXLog == 1) x = std::pow(10.0, x);
    if (bYLog == 1) y = std::pow(10.0, y);
    WritePoint(file, x * dXScale, y * dYScale);
  }
}

void CWell::WriteDataPoints(std::ostream& file, int nPlotKind, double dScale, const CWell* pPumping) const {
  // In this form the test also turns away a NaN scale; GetPlotPoint divides by dScale without a
  // check of its own.
  if (!(dScale > 0.0)) return;
  if (nPlotKind == kViewDischargeTime) {
    for (int k = 1; k <= m_nRateCount; ++k) WritePoint(file, GetRateTime(k), GetRate(k));
    return;
  }
  const int n = GetPointCount();
  for (int i = 1; i <= n; ++i) {
    double x = 0.0, y = 0.0;
    if (GetPlotPoint(i, x, y, nPlotKind, dScale, pPumping) == 0) WritePoint(file, x, y);
  }
}

// Returns 0 when the view has a point for observation i, and 1 when it has none, with x and y left
// as they were. The role of dScale depends on the view: it divides the time for displacement and
// radial flow, and is subtracted from it for residual drawdown.
int CWell::GetPlotPoint(int i, double& x, double& y, int nPlotKind, double dScale,
                        const CWell* pPumping) const {
  const double t = GetObsTime(i);
  const double s = GetObsValue(i);
  const double ti = m_dTimes.At(i);
  const double si = m_dValues.At(i);
  switch (nPlotKind) {
    case kViewDisplacementTime:
    case kViewRadialFlow:
      x = t / dScale;
      y = s;
      return 0;
    case kViewResidualTime:
      x = t;
      y = Residual(i, 0);
      return 0;
    case kViewResidualSimulated: {
      // The simulated value the residual was formed against (a constant-head test well
      // keeps its periods' values apart).
      int nPeriod = 0;
      const int j = MapPoint(i, nPeriod);
      x = nPeriod ? m_dRateSimulated.At(nPeriod) : m_dSimulated.At(j);
      y = Residual(i, 0);
      return 0;
    }
    case kViewDerivativeTime:
      x = t;
      y = GetDerivative(i);
      return 0;
    case kViewLinearFlow:
      x = std::sqrt(ti);
      y = si;
      return 0;
    case kViewBilinearFlow:
      x = std::pow(ti, 0.25);
      y = si;
      return 0;
    case kViewSphericalFlow: {
      const double r = std::sqrt(ti);
      // A zero or NaN root has no usable reciprocal; a time of 4 gives x = 0.5.
      if (!(r > 0.0)) return 1;
      x = 1.0 / r;
      y = si;
      return 0;
    }
    case kViewResidualDrawdown:
      // Times up to dScale would make the divisor zero or negative. With t = 30 and dScale = 10, x
      // is 1.5.
      if (!(t > dScale)) return 1;
      x = t / (t - dScale);
      y = s;
      return 0;
    case kViewAgarwal:
      if (!pPumping || !pPumping->IsRecoveryAt(t)) return 1;
      x = pPumping->AgarwalTime(t);
      y = ChangeFromReference(i);
      return 0;
    default:
      return 1;
  }
}

}  // namespace veld
