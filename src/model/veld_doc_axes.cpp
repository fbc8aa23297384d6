// Axis settings of the plot types 1..14: defaults from the data ranges,
// automatic scaling and the rounding of ranges to nice numbers and decades.

#include <algorithm>
#include <cmath>

#include "model/axis_scale.h"
#include "model/veld_doc.h"
#include "platform/numeric_guards.h"

namespace veld {

namespace {

// Plot types whose x axis is a time or a function of it and whose y axis is
// the displacement: 1, 2, 8 to 11, 13 and 14 (the distance-drawdown plot
// reads the distance instead of the time).
bool IsDisplacementPlot(int t) {
  return t == kViewDisplacementTime || t == kViewComposite || IsFlowPlot(t) || t == kViewAgarwal ||
         t == kViewDistanceDrawdown;
}

// The x range (a, b) of the displacement plots, and of plot type 12. With
// fewer than two observations the default time range.
void DisplacementXRange(const CVeldDoc& d, int t, double& a, double& b) {
  if (t == kViewResidualDrawdown) {
    a = 1.0;
    b = 1440.0;
    return;
  }
  if (d.m_nObservations < 2) {
    a = 0.01;
    b = 1440.0;
    return;
  }
  const double tmin = d.m_dTimeMin, tmax = d.m_dTimeMax;
  a = tmin;
  b = tmax;
  switch (t) {
    case kViewComposite:
      a = d.m_dTimeR2Min;
      b = d.m_dTimeR2Max;
      break;
    case kViewLinearFlow:  // square roots
      if (tmin > 0.0) a = std::sqrt(tmin);
      if (tmax > 0.0) b = std::sqrt(tmax);
      break;
    case kViewBilinearFlow:  // fourth roots
      if (tmin > 0.0) a = std::sqrt(std::sqrt(tmin));
      if (tmax > 0.0) b = std::sqrt(std::sqrt(tmax));
      break;
    case kViewSphericalFlow:  // reciprocal square roots: the order turns round
      if (tmax > 0.0) a = 1.0 / std::sqrt(tmax);
      if (tmin > 0.0) b = 1.0 / std::sqrt(tmin);
      break;
    case kViewDistanceDrawdown:
      a = d.m_dRadiusMin;
      b = d.m_dRadiusMax;
      break;
    default:
      break;
  }
}

double PositiveOr(double v, double dFallback) {
  return v > 0.0 ? v : dFallback;
}

// Sets v only when x is positive: a logarithmic limit never takes a value that
// the axis cannot show.
void SetIfPositive(double& v, double x) {
  if (x > 0.0) v = x;
}

// The linear rounding of one axis: outward to one significant digit, zero
// included.
void RoundLinear(double& dMin, double& dMax, double dMaxFloor) {
  dMax = dMax > dMaxFloor ? NiceUp(dMax) : 0.0;
  dMin = dMin < 0.0 ? NiceDown(dMin) : 0.0;
  if (dMin == dMax) dMax += 1.0;
}

// The logarithmic rounding of one axis: outward to decades, at least one decade.
void RoundLog(double& dMin, double& dMax) {
  if (dMax > 0.0) dMax = DecadeAbove(dMax);
  if (dMin > 0.0) dMin = DecadeBelow(dMin);
  if (dMin >= dMax) {
    dMin = dMax / 10.0;
    dMax = dMax * 10.0;
  }
}

// Both axes take the larger of the two spans.
template <class Span>
void EqualSpans(double& x0, double& x1, double& y0, double& y1, Span span) {
  const double sx = span(x0, x1), sy = span(y0, y1);
  if (sx < sy) {
    x0 = y0;
    x1 = y1;
  } else if (sy < sx) {
    y0 = x0;
    y1 = x1;
  }
}

}  // namespace

void CVeldDoc::InitAxisSettings() {
  m_xGrid.fill(m_nGraphLines);
  m_yGrid.fill(m_nGraphLines);
  InitAxisTitles();
}

void CVeldDoc::ResetSpecialRanges() {
  auto reset = [](AxisRange& r, double dMin, double dMax) { r = AxisRange{dMin, dMax, dMin, dMax}; };
  reset(m_normLinRange, m_dDispMin < 0.0 ? -1.0 : 0.0, 1.0);
  reset(m_normLogRange, PositiveOr(m_dDispMinPositive, 0.001), 1.0);
  reset(m_transLogRange, 0.001, 1.0);
  reset(m_equivLinRange, 0.0, 1.0);
}

void CVeldDoc::ComputeAxisDefaults(int t) {
  if (!IsPlotMode(t)) return;
  m_xIntervals[t] = 5;
  m_xMinorLin[t] = 5;
  m_xMinorLog[t] = 10;
  m_xLabelStep[t] = 1;
  m_yIntervals[t] = t == kViewNormalProbability ? 6 : 5;
  m_yMinorLin[t] = 5;
  m_yMinorLog[t] = 10;
  m_yLabelStep[t] = 1;

  const bool bFew = m_nObservations < 2;
  const double tmin = m_dTimeMin, tmax = m_dTimeMax;
  // Linear and logarithmic minimum and maximum of each axis.
  double xl0 = 0, xl1 = 0, xg0 = 0, xg1 = 0, yl0 = 0, yl1 = 0, yg0 = 0, yg1 = 0;
  if (IsDisplacementPlot(t)) {
    double a, b;
    DisplacementXRange(*this, t, a, b);
    xl0 = a;
    xl1 = b;
    xg0 = PositiveOr(a, 0.01);
    xg1 = PositiveOr(b, 1440.0);
    double c = m_dDispMin, d = m_dDispMax;
    // Displacement per unit rate (a constant-head test's s/Q) is what plot types 1 and 2
    // show under the data transform 4; the held head itself would leave every point
    // outside the axes.
    const bool bPerRate =
        (m_nTransformCode & 0xFF) == 4 && (t == kViewDisplacementTime || t == kViewComposite);
    if (bFew) {
      c = 0.01;
      d = 1.0;
    } else if (bPerRate) {
      c = m_dNormDispMin;
      d = m_dNormDispMax;
    } else if (t == kViewDisplacementTime && m_viewOptions[kViewShowDerivative]) {
      c = std::min(c, m_dDerivMin);
      d = std::max(d, m_dDerivMax);
    }
    yl0 = c;
    yl1 = d;
    yg0 = PositiveOr(c, 0.01);
    yg1 = PositiveOr(d, 1.0);
    ResetSpecialRanges();
  } else {
    switch (t) {
      case kViewResidualTime:
      case kViewResidualSimulated:
        xl0 = t == kViewResidualTime ? tmin : m_dSimulatedMin;
        xl1 = xg1 = t == kViewResidualTime ? tmax : m_dSimulatedMax;
        xg0 = PositiveOr(xl0, 0.01);
        yl0 = yg0 = m_dResidualMin;
        yl1 = yg1 = m_dResidualMax;
        break;
      case kViewNormalProbability:
        xl0 = m_dResidualMin;
        xl1 = m_dResidualMax;
        yl0 = -3.0;
        yl1 = 3.0;
        break;
      case kViewDischargeTime:
      case kViewDerivativeTime:
        xl0 = xg0 = bFew ? 0.01 : tmin;
        if (!bFew) xg0 = PositiveOr(tmin, 0.01);
        if (t == kViewDischargeTime) {
          xl1 = bFew ? 1000.0 : tmax;
          xg1 = bFew ? 1440.0 : PositiveOr(tmax, 1440.0);
          const double r0 = m_nRatePeriods > 0 ? m_dRateMin : 0.0;
          yl0 = r0;
          yg0 = r0 == 0.0 ? 0.01 : r0;
          yl1 = m_nRatePeriods > 0 && m_dRateMax != 0.0 ? m_dRateMax : 1.0;
          yg1 = PositiveOr(yl1, 1.0);
        } else {
          xl1 = xg1 = bFew ? 1440.0 : tmax;
          yl0 = bFew ? 0.01 : m_dDerivMin;
          yg0 = bFew ? 0.01 : PositiveOr(m_dDerivMinPositive, 0.01);
          yl1 = bFew ? 1.0 : m_dDerivMax;
          yg1 = bFew ? 1.0 : PositiveOr(m_dDerivMax, 1.0);
        }
        break;
      case kViewResidualDrawdown:
        xl0 = xg0 = 1.0;
        xl1 = xg1 = 1440.0;
        yl0 = yg0 = m_dDispMin;
        yl1 = yg1 = m_dDispMax;
        break;
      default:
        break;
    }
  }
  m_xAutoLinMin[t] = xl0;
  m_xAutoLinMax[t] = xl1;
  m_yAutoLinMin[t] = yl0;
  m_yAutoLinMax[t] = yl1;
  if (t != kViewNormalProbability) {  // the normal probability plot has linear axes only
    m_xAutoLogMin[t] = xg0;
    m_xAutoLogMax[t] = xg1;
    m_yAutoLogMin[t] = yg0;
    m_yAutoLogMax[t] = yg1;
  }
  if (t == kViewDisplacementTime) RoundPlainDisplacementRanges();
  NiceLinearRange(t, 0);
  if (t != kViewNormalProbability) NiceLogRange(t, 0);
  if (t == kViewResidualDrawdown) ComputeRatioRange();
  if (t == kViewAgarwal) ComputeAgarwalRange();
}

void CVeldDoc::RoundPlainDisplacementRanges() {
  // The rounding below goes to the normalized or equivalent range while one of them is in
  // force; the plain y ranges still take their defaults, or switching the transform off
  // later (with no data to rescale from) would show ranges that were never set.
  const int D = m_nTransformCode & 0xFF;
  if (D == 2 || D == 5) {
    double y0 = m_yAutoLinMin[kViewDisplacementTime], y1 = m_yAutoLinMax[kViewDisplacementTime];
    RoundLinear(y0, y1, kDblMin);
    m_yAutoLinMin[kViewDisplacementTime] = y0;
    m_yAutoLinMax[kViewDisplacementTime] = y1;
    if (m_yAutoLin[kViewDisplacementTime]) {
      m_yLinMin[kViewDisplacementTime] = y0;
      m_yLinMax[kViewDisplacementTime] = y1;
    }
  }
  if (D == 2) {
    double y0 = m_yAutoLogMin[kViewDisplacementTime], y1 = m_yAutoLogMax[kViewDisplacementTime];
    RoundLog(y0, y1);
    m_yAutoLogMin[kViewDisplacementTime] = y0;
    m_yAutoLogMax[kViewDisplacementTime] = y1;
    if (m_yAutoLog[kViewDisplacementTime]) {
      m_yLogMin[kViewDisplacementTime] = y0;
      m_yLogMax[kViewDisplacementTime] = y1;
    }
  }
}

void CVeldDoc::AutoScaleAxes(int t) {
  SetShowNormalizedHead(m_viewOptions[kViewShowNormalizedHead]);
  if (!IsPlotMode(t)) return;
  if (m_xIntervals[t] <= 0) {
    ComputeAxisDefaults(t);
    return;
  }
  const int n = m_nObservations;
  auto setX = [&](double a, double b) {
    m_xAutoLinMin[t] = a;
    m_xAutoLinMax[t] = b;
    SetIfPositive(m_xAutoLogMin[t], a);
    SetIfPositive(m_xAutoLogMax[t], b);
  };
  auto setY = [&](double a, double b, double aLog) {
    m_yAutoLinMin[t] = a;
    m_yAutoLinMax[t] = b;
    SetIfPositive(m_yAutoLogMin[t], aLog);
    SetIfPositive(m_yAutoLogMax[t], b);
  };

  if (IsDisplacementPlot(t) || t == kViewResidualDrawdown) {
    if (n == 0) return;
    double a, b;
    DisplacementXRange(*this, t, a, b);
    setX(a, b);
    ScaleDisplacementAxis(t);
    NiceLinearRange(t, 0);
    NiceLogRange(t, 0);
    ComputeAgarwalRange();
    return;
  }
  switch (t) {
    case kViewResidualTime:
    case kViewResidualSimulated:
      if (t == kViewResidualTime)
        setX(m_dTimeMin, m_dTimeMax);
      else
        setX(m_dSimulatedMin, m_dSimulatedMax);
      setY(m_dResidualMin, m_dResidualMax, m_dResidualMin);
      NiceLinearRange(t, 0);
      NiceLogRange(t, 0);
      break;
    case kViewNormalProbability:
      m_xAutoLinMin[t] = m_dResidualMin;
      m_xAutoLinMax[t] = m_dResidualMax;
      NiceLinearRange(t, 0);
      break;
    case kViewDischargeTime:
      if (n > 0) setX(m_dTimeMin, m_dTimeMax);
      setY(m_dRateMin, m_dRateMax, m_dRateMin);
      NiceLinearRange(t, 0);
      NiceLogRange(t, 0);
      break;
    case kViewDerivativeTime:
      if (n == 0) return;
      setX(m_dTimeMin, m_dTimeMax);
      setY(m_dDerivMin, m_dDerivMax, m_dDerivMinPositive);
      NiceLinearRange(t, 0);
      NiceLogRange(t, 0);
      break;
    default:
      break;
  }
}

void CVeldDoc::ScaleDisplacementAxis(int t) {
  const int D = m_nTransformCode & 0xFF;
  const double smin = m_dDispMin, smax = m_dDispMax;
  const double H0 = m_dSlugH0, h2 = 2.0 * m_dSlugStaticColumn;
  const bool bDeriv =
      (t == kViewDisplacementTime || t == kViewComposite) && m_viewOptions[kViewShowDerivative];
  auto plainLinear = [&] {
    m_yAutoLinMin[t] = smin;
    m_yAutoLinMax[t] = smax;
  };

  if (D == 2) {
    // Normalized head H/H0; nothing to normalize without an initial displacement.
    if (H0 != 0.0) {
      double q = std::min(smin / H0, smax / H0);
      m_normLinRange.dAutoMin = q < 0.0 ? -1.0 : 0.0;
      m_normLinRange.dAutoMax = 1.0;
      if (q > 0.0) {
        if (t == kViewDisplacementTime && bDeriv && m_dDerivMinPositive > 0.0)
          q = std::min(q, m_dDerivMinPositive);
        m_normLogRange.dAutoMin = q;
      }
      m_normLogRange.dAutoMax = 1.0;
    }
  } else if (D == 3) {
    plainLinear();
    // (2h - H0) s / (H0 (2h - s)) at both ends of the displacement range.
    auto f = [&](double s, double& v) {
      const double den = H0 * (h2 - s);
      if (den == 0.0) return false;
      v = (h2 - H0) * s / den;
      return true;
    };
    double f0 = 0.0, f1 = 0.0;
    const bool b0 = f(smin, f0), b1 = f(smax, f1);
    if (b0 || b1) {
      double q = b0 && b1 ? std::min(f0, f1) : (b0 ? f0 : f1);
      if (q > 0.0) {
        if (t == kViewDisplacementTime && bDeriv && m_dDerivMin > 0.0) q = std::min(q, m_dDerivMin);
        m_transLogRange.dAutoMin = q;
      }
    }
    m_transLogRange.dAutoMax = 1.0;
  } else if (D == 4 && (t == kViewDisplacementTime || t == kViewComposite || t == kViewDerivativeTime)) {
    m_yAutoLinMin[t] = m_dNormDispMin;
    m_yAutoLinMax[t] = m_dNormDispMax;
    SetIfPositive(m_yAutoLogMin[t], m_dNormDispMin);
    SetIfPositive(m_yAutoLogMax[t], m_dNormDispMax);
  } else if (D == 5) {
    m_equivLinRange.dAutoMin = m_dDeconvMin;
    m_equivLinRange.dAutoMax = m_dDeconvMax;
  } else {
    plainLinear();
    SetIfPositive(m_yAutoLogMin[t], m_dDispMinPositive);
    SetIfPositive(m_yAutoLogMax[t], smax);
  }

  if (bDeriv) {
    m_yAutoLinMin[t] = std::min(m_yAutoLinMin[t], m_dDerivMin);
    m_yAutoLinMax[t] = std::max(m_yAutoLinMax[t], m_dDerivMax);
    if (m_dDerivMinPositive > 0.0) m_yAutoLogMin[t] = std::min(m_yAutoLogMin[t], m_dDerivMinPositive);
    if (m_dDerivMax > 0.0) m_yAutoLogMax[t] = std::max(m_yAutoLogMax[t], m_dDerivMax);
  }
}

void CVeldDoc::NiceLinearRange(int t, int bEqualSpan) {
  if (!IsPlotMode(t)) return;
  const int D = m_nTransformCode & 0xFF;
  AxisRange* pSpecial = t == kViewDisplacementTime && D == 2   ? &m_normLinRange
                        : t == kViewDisplacementTime && D == 5 ? &m_equivLinRange
                                                               : nullptr;

  double x0 = m_xAutoLinMin[t], x1 = m_xAutoLinMax[t];
  // A zero-width x range (all residuals or simulated values equal) is widened
  // like the y range, so that no plot divides by a span of zero.
  RoundLinear(x0, x1, 0.0);
  double y0 = pSpecial ? pSpecial->dAutoMin : m_yAutoLinMin[t];
  double y1 = pSpecial ? pSpecial->dAutoMax : m_yAutoLinMax[t];
  RoundLinear(y0, y1, kDblMin);
  if (bEqualSpan) EqualSpans(x0, x1, y0, y1, [](double a, double b) { return b - a; });

  m_xAutoLinMin[t] = x0;
  m_xAutoLinMax[t] = x1;
  if (m_xAutoLin[t]) {
    m_xLinMin[t] = x0;
    m_xLinMax[t] = x1;
  }
  if (pSpecial) {
    pSpecial->dAutoMin = y0;
    pSpecial->dAutoMax = y1;
    if (m_yAutoLin[kViewDisplacementTime]) {
      pSpecial->dMin = y0;
      pSpecial->dMax = y1;
    }
    return;
  }
  m_yAutoLinMin[t] = y0;
  m_yAutoLinMax[t] = y1;
  if (m_yAutoLin[t]) {
    m_yLinMin[t] = y0;
    m_yLinMax[t] = y1;
  }
}

void CVeldDoc::NiceLogRange(int t, int bEqualSpan) {
  if (!IsPlotMode(t)) return;
  const int D = m_nTransformCode & 0xFF;
  // The transformed range of D = 3 changes only through its defaults and View>Format.
  AxisRange* pSpecial = t == kViewDisplacementTime && D == 2 ? &m_normLogRange : nullptr;

  double x0 = m_xAutoLogMin[t], x1 = m_xAutoLogMax[t];
  RoundLog(x0, x1);
  double y0 = pSpecial ? pSpecial->dAutoMin : m_yAutoLogMin[t];
  double y1 = pSpecial ? pSpecial->dAutoMax : m_yAutoLogMax[t];
  RoundLog(y0, y1);
  if (bEqualSpan) EqualSpans(x0, x1, y0, y1, [](double a, double b) { return a > 0.0 ? b / a : 0.0; });

  m_xAutoLogMin[t] = x0;
  m_xAutoLogMax[t] = x1;
  if (m_xAutoLog[t]) {
    m_xLogMin[t] = x0;
    m_xLogMax[t] = x1;
  }
  if (pSpecial) {
    pSpecial->dAutoMin = y0;
    pSpecial->dAutoMax = y1;
    if (m_yAutoLog[kViewDisplacementTime]) {
      pSpecial->dMin = y0;
      pSpecial->dMax = y1;
    }
    return;
  }
  m_yAutoLogMin[t] = y0;
  m_yAutoLogMax[t] = y1;
  if (m_yAutoLog[t]) {
    m_yLogMin[t] = y0;
    m_yLogMax[t] = y1;
  }
}

void CVeldDoc::ComputeAgarwalRange() {
  if (m_nTestType == kTestSlug || m_pumpingWells.empty() || m_nRecoveryObs <= 0) return;
  const CWell& pump = *m_pumpingWells.front();
  if (pump.GetRateCount() <= 0) return;
  double tMin = m_dTimeMax, tMax = 0.0;
  bool bFound = false;
  for (const CWell* pWell : m_observationWells)
    for (int i = 1, n = pWell->GetPointCount(); i <= n; ++i) {
      const double t = pWell->GetObsTime(i);
      if (!pump.IsRecoveryAt(t)) continue;
      // Minimum and maximum are widened independently: a first recovery time
      // below the last time must not leave the maximum at 0.
      tMin = std::min(tMin, t);
      tMax = std::max(tMax, t);
      bFound = true;
    }
  if (!bFound) return;
  m_dRecoveryTimeMin = tMin;
  m_dRecoveryTimeMax = tMax;
  m_dAgarwalMin = pump.AgarwalTime(tMin);
  m_dAgarwalMax = pump.AgarwalTime(tMax);
  ComputeRatioRange();
}

void CVeldDoc::ComputeRatioRange() {
  m_ratioRange.dAutoMin = 1.0;
  // t/t' at the first recovery time: tr / (tr - tp), tp the start of recovery.
  const double tp = m_pumpingWells.empty() ? 0.0 : m_pumpingWells.front()->m_dRecoveryStart;
  const double tr = m_dRecoveryTimeMin;
  const double r = tr != tp ? tr / (tr - tp) : 0.0;
  m_ratioRange.dAutoMax = r > 0.0 && std::isfinite(r) ? DecadeAbove(r) : 100.0;
  if (m_xAutoLog[kViewResidualDrawdown]) {
    m_ratioRange.dMin = m_ratioRange.dAutoMin;
    m_ratioRange.dMax = m_ratioRange.dAutoMax;
  }
  m_xAutoLinMin[kViewAgarwal] = m_dAgarwalMin;
  m_xAutoLinMax[kViewAgarwal] = m_dAgarwalMax;
  SetIfPositive(m_xAutoLogMin[kViewAgarwal], m_dAgarwalMin);
  SetIfPositive(m_xAutoLogMax[kViewAgarwal], m_dAgarwalMax);
  NiceLinearRange(13, 0);
  NiceLogRange(13, 0);
}

}  // namespace veld
