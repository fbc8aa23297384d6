// Plot drawing of measured things: observed data and their derivatives, residuals with
// their least-squares trend and normal-probability plot, pumping rates as symbols and
// as a staircase, and the slope line of the flow-regime plots.

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

#include "gui/views/plot_drawing.h"
#include "gui/views/xy_plot.h"
#include "model/veld_doc.h"
#include "solutions/solution_base.h"

namespace veld {

namespace {

// Time parts of the transform code (its second byte).
constexpr int kTimeRatio = 0x400;    // t / (t - t_recovery)
constexpr int kTimeAgarwal = 0x800;  // Agarwal's equivalent time

// A recovery-after-constant-head solution reads its data on Agarwal's equivalent time.
// The Theis recovery line of a pumping test also uses recovery data only, but on the
// ratio t/t' of the Residual Drawdown plot and on plain time elsewhere.
bool TakesAgarwalTime(const CSolutionBase* pSol) {
  // All three flags must hold. A solution that uses recovery data only but lacks the constant-head
  // flag, such as the Theis recovery line, therefore stays on the transforms chosen by plot type.
  return pSol && pSol->m_bConstantHead && pSol->m_bRecovery && pSol->UsesRecoveryPeriodOnly();
}

// Counts the points of hidden wells too, so a result above 0 does not mean that a plot has
// something to show.
int TotalObsPoints(const CVeldDoc& d) {
  int n = 0;
  for (const CWell* p : d.m_observationWells) n += p->GetPointCount();
  return n;
}

// Symbol size, pen width and colour of a well's symbol on the device.
struct SymbolPen {
  int nCode = 1;
  double dSize = 2;
  int nWidth = 1;
  COLORREF clr = 0;
};

}  // namespace

const CWell* FirstPumpingWell(const CVeldDoc& d) {
  return d.m_pumpingWells.empty() ? nullptr : d.m_pumpingWells.front();
}

namespace {

// A free function, because ForEachShownResidual is no member of CPlotDrawing and must apply the
// same test. Wells without points are refused even when hidden wells are accepted.
bool UsesWellOf(const CVeldDoc& d, const CWell& well, bool bVisibleOnly) {
  if (bVisibleOnly && !well.m_bShowObservations) return false;
  if (well.GetPointCount() < 1) return false;
  const CSolutionBase* pSol = d.m_pSolution;
  // The upper 16 bits of the penetration word must be 0 unless the solution accepts second-aquifer
  // wells. Without a solution this test excludes no well.
  return !pSol || pSol->m_bSecondAquiferWells || (well.m_nPenetration >> 16) == 0;
}

}  // namespace

bool CPlotDrawing::UsesWell(const CWell& well, bool bVisibleOnly) const {
  return UsesWellOf(m_doc, well, bVisibleOnly);
}

int CPlotDrawing::ObservedTimeCode(const CPlotViewState& st) const {
  const CVeldDoc& d = m_doc;
  const int t = st.nPlotType;
  // The low byte of the document's code is kept in every case; only the second byte, the time
  // part, depends on the plot type and solution. A code of 0x0002 becomes 0x0802 on the Agarwal
  // plot and 0x0402 on Residual Drawdown, and stays 0x0002 elsewhere unless the solution takes
  // Agarwal time. On Residual Drawdown a time part already set in the document wins over the
  // ratio.
  int nTimeCode = d.m_nTransformCode & 0xFF;
  if (t == kViewAgarwal || TakesAgarwalTime(d.m_pSolution))
    nTimeCode |= kTimeAgarwal;
  else if (t == kViewResidualDrawdown && (d.m_nTransformCode & 0xFF00) == 0)
    nTimeCode |= kTimeRatio;
  else
    nTimeCode |= d.m_nTransformCode & 0xFF00;
  return nTimeCode;
}

// Drawing and hit testing share this walk, so a click is compared with the same points that were
// drawn. It passes plain data values; taking logarithms is left to the callbacks.
template <class W, class P>
bool CPlotDrawing::ForEachObservedPoint(const CPlotViewState& st, W&& onWell, P&& onPoint) {
  CVeldDoc& d = m_doc;
  const int t = st.nPlotType;
  const CWell* pSource = FirstPumpingWell(d);
  const bool bSlug = d.m_nTestType == kTestSlug;
  // Any test but a slug test needs a first pumping well with at least one rate. A forward solution
  // shows no observations, even when the wells hold some.
  if (d.m_observationWells.empty() || (!bSlug && (!pSource || pSource->GetRateCount() < 1)) ||
      TotalObsPoints(d) < 1 || d.m_bForwardSolution)
    return false;

  const CSolutionBase* pSol = d.m_pSolution;
  const bool bSolRecoveryOnly = TakesAgarwalTime(pSol);
  const int nTimeCode = ObservedTimeCode(st);
  const bool bRecoveryOnly = IsRecoveryPlot(t) || bSolRecoveryOnly;
  // The recovery restriction takes precedence, so the two filters are never both on; together they
  // could reject every point.
  const bool bPumpingOnly =
      !bRecoveryOnly && ((pSol && pSol->UsesPumpingPeriodOnly()) ||
                         (t == kViewDisplacementTime && d.m_nTestType == kTestConstantHead));
  const int nKind = d.GetTimeTransformKind(t);

  for (size_t n = 0; n < d.m_observationWells.size(); ++n) {
    if (d.m_bFirstObsWellOnly && n > 0) break;
    CWell& well = *d.m_observationWells[n];
    if (!UsesWell(well, true)) continue;
    // The distance stays 1 on plots that do not use it. Where it is used, it is at least the
    // pumping well's radius, so an observation at the pumped well itself does not give a zero
    // divisor or position.
    double r = 1.0;
    if (t == kViewComposite || t == kViewDistanceDrawdown) {
      if (!pSource) continue;
      r = std::max(pSource->DistanceTo(well), pSource->GetRadius());
      if (!(r > 0)) continue;
    }
    const double dDivisor = t == kViewComposite ? r * r : 1.0;
    onWell(well);

    // Distance-Drawdown takes one value per well, at the document's chosen time instead of an
    // observation time. Its point is therefore reported as row 1, whichever observations lie
    // around that time.
    const int nPoints = t == kViewDistanceDrawdown ? 1 : well.GetPointCount();
    for (int i = 1; i <= nPoints; ++i) {
      double tt = t == kViewDistanceDrawdown ? d.m_dDistanceDrawdownTime : well.GetObsTime(i);
      if (t == kViewDistanceDrawdown && !(tt > 0)) continue;
      // Both period filters test the time as measured, so they must come before TransformTime
      // changes tt. Without a pumping well neither filter applies.
      if (bPumpingOnly && pSource && !pSource->IsPumpingAt(tt)) continue;
      if (bRecoveryOnly && pSource && !pSource->IsRecoveryAt(tt)) continue;
      double y = well.GetValueAt(i, tt, nKind);
      // The displacement is corrected at the untransformed time, so this call must stay ahead of
      // TransformTime.
      d.CorrectDisplacement(y, tt, 0);
      d.TransformTime(tt, y, nTimeCode);
      double x = tt;
      // The flow-regime plots reshape the already transformed time: tt = 16 gives x = 4 for
      // linear, 2 for bilinear and 0.25 for spherical flow. On the spherical plot later times thus
      // lie further left.
      switch (t) {
        case kViewLinearFlow:
          x = std::sqrt(tt);
          break;
        case kViewBilinearFlow:
          x = std::pow(tt, 0.25);
          break;
        case kViewSphericalFlow:
          x = 1.0 / std::sqrt(tt);
          break;
        case kViewDistanceDrawdown:
          x = r;
          break;
        default:
          break;
      }
      // The derivative replaces the displacement only here, after the transform, so it is plotted
      // as the well stores it.
      if (t == kViewDerivativeTime) y = well.GetDerivative(i);
      // On the composite plot x is t/r^2: a time of 200 at a distance of 10 is plotted at 2.
      onPoint(well, i, x / dDivisor, y);
    }
  }
  // True means only that the preconditions held; each well may still have been skipped. A caller
  // that needs a shown well must note it in onWell, as DrawObservedData does.
  return true;
}

void CPlotDrawing::DrawObservedData(QPainter& dc, const CPlotViewState& st) {
  CVeldDoc& d = m_doc;
  const int t = st.nPlotType;
  const bool bSlug = d.m_nTestType == kTestSlug;
  const bool bPrint = IsPrintLike(dc);
  const bool bDerivShown =
      st.viewState[9] != 0 && (t == kViewDisplacementTime || t == kViewComposite || t == kViewAgarwal);
  auto pen = [&](const WellSymbol& s) {
    return SymbolPen{s.nCode, s.nSizeCode * st.dSymbolScale, bPrint ? std::max(1, s.nThickness) : 1,
                     Ink(&dc, s.clrColor)};
  };

  // The well callback sets these pens and the point callback reads them, which relies on onWell
  // running before the points of its well. After the walk they still hold the pens of the last
  // well shown.
  SymbolPen penData, penDeriv;
  bool bAnyWell = false;
  const bool bShown = ForEachObservedPoint(
      st,
      [&](const CWell& well) {
        const WellSymbol& deriv = well.m_bDerivSymbolSameAsData ? well.m_obsSymbol : well.m_derivSymbol;
        penData = pen(t == kViewDerivativeTime ? deriv : well.m_obsSymbol);
        penDeriv = pen(deriv);
        bAnyWell = true;
      },
      [&](const CWell& well, int i, double x, double y) {
        m_plot.DrawSymbolAtData(dc, x, y, penData.nCode, penData.clr, penData.dSize, penData.nWidth);
        if (bDerivShown)
          m_plot.DrawSymbolAtData(dc, x, well.GetDerivative(i), penDeriv.nCode, penDeriv.clr, penDeriv.dSize,
                                  penDeriv.nWidth);
      });
  // A slug test starts at its initial displacement; on a linear time axis it is shown at t = 0.
  if (bShown && bSlug && t == kViewDisplacementTime && (d.m_nTransformCode & 0xFF) != kTransformPeres &&
      bAnyWell && d.m_dSlugH0 > 0) {
    double tt = 0.0;
    double y = d.m_dSlugH0;
    d.CorrectDisplacement(y, tt, 0);
    d.TransformTime(tt, y, ObservedTimeCode(st));
    // Drawn once, not per well, with the symbol of the last well shown.
    m_plot.DrawSymbolAtData(dc, tt, y, penData.nCode, penData.clr, penData.dSize, penData.nWidth);
  }
}

void CPlotDrawing::KeepNearer(CPlotHit& hit, double& dBest, CWell& well, int nRow, double x, double y,
                              bool bXLog, bool bYLog, const QPoint& ptDevice) const {
  // A logarithmic axis cannot show what is not positive.
  if ((bXLog && !(x > 0)) || (bYLog && !(y > 0))) return;
  // The distance is measured in device units after the axis transform, so "nearest" means nearest
  // as seen on the plot, whatever the axis scales.
  const QPoint pt = m_plot.DataToDevice(bXLog ? std::log10(x) : x, bYLog ? std::log10(y) : y);
  const double dx = pt.x() - ptDevice.x(), dy = pt.y() - ptDevice.y();
  const double dDist = std::sqrt(dx * dx + dy * dy);
  // The strict comparison keeps the first of equally distant points. The caller starts dBest at
  // infinity, so the first point that can be shown is accepted.
  if (dDist < dBest) {
    dBest = dDist;
    hit = CPlotHit{&well, nRow};
  }
}

CPlotHit CPlotDrawing::FindNearestObservation(const CPlotViewState& st, const QPoint& ptDevice) {
  CPlotHit hit;
  double dBest = std::numeric_limits<double>::infinity();
  ForEachObservedPoint(
      st, [](const CWell&) {},
      [&](CWell& well, int i, double x, double y) {
        KeepNearer(hit, dBest, well, i, x, y, st.bXLog, st.bYLog, ptDevice);
      });
  return hit;
}

CPlotHit CPlotDrawing::FindNearestRatePeriod(const CPlotViewState& st, const QPoint& ptDevice) {
  CPlotHit hit;
  double dBest = std::numeric_limits<double>::infinity();
  const bool bXLog = st.bXLog != 0;
  // On a logarithmic axis the plot holds its limits as log10 values, while rate times are plain. A
  // limit of 2 becomes 100 here, so that the clamping below compares like with like.
  const double dXMin = bXLog ? std::pow(10.0, m_plot.GetXMin()) : m_plot.GetXMin();
  const double dXMax = bXLog ? std::pow(10.0, m_plot.GetXMax()) : m_plot.GetXMax();
  for (CWell* pWell : m_doc.m_pumpingWells) {
    const int n = pWell->GetRateCount();
    for (int i = 1; i <= n; ++i) {
      const double dStart = std::clamp(pWell->GetRateTime(i), dXMin, dXMax);
      // The last period has no next row to end it, so it runs to the right edge. Row i + 1 is read
      // only while i < n.
      const double dEnd = i == n ? dXMax : std::clamp(pWell->GetRateTime(i + 1), dXMin, dXMax);
      for (double x : {dStart, dEnd})
        KeepNearer(hit, dBest, *pWell, i, x, pWell->GetRate(i), st.bXLog, st.bYLog, ptDevice);
    }
  }
  return hit;
}

void ForEachShownResidual(const CVeldDoc& d, int nPlotType,
                          const std::function<void(const CWell*, double, double)>& f) {
  if (TotalObsPoints(d) < 1) return;
  if (nPlotType == kViewNormalProbability) {
    // The sorted residuals are 1-based, hence the size less one as upper bound. With n = 3 the
    // plotting positions are 0.25, 0.5 and 0.75, and the middle residual falls at a quantile of
    // about 0.
    const int n = std::min(d.m_nResiduals, d.m_sortedResiduals.GetSize() - 1);
    for (int i = 1; i <= n; ++i)
      f(static_cast<const CWell*>(nullptr), d.m_sortedResiduals[i],
        NormalQuantileForRank(static_cast<unsigned>(i), static_cast<unsigned>(n)));
    return;
  }
  double dStart = 0, dEnd = 0;
  const bool bWindow = d.GetTimeWindow(nPlotType, dStart, dEnd) != 0;
  const CSolutionBase* pSol = d.m_pSolution;
  const bool bAgarwal = TakesAgarwalTime(pSol);
  const CWell* pSource = FirstPumpingWell(d);
  for (size_t n = 0; n < d.m_observationWells.size(); ++n) {
    if (d.m_bFirstObsWellOnly && n > 0) break;
    const CWell& well = *d.m_observationWells[n];
    // Hidden wells are included: hiding a well's observations does not take its residuals off the
    // plot.
    if (!UsesWellOf(d, well, false)) continue;
    for (int i = 1; i <= well.GetPointCount(); ++i) {
      const double t = well.GetObsTime(i);
      // Written as a negated comparison so that a NaN weight is rejected along with zero and
      // negative ones.
      if (!(well.GetWeight(i, d.m_nWeightingMethod) > 0)) continue;
      // The window is open at its start and closed at its end: from 10 to 100, a point at 10 is
      // left out and one at 100 is kept.
      if (bWindow && !(t > dStart && t <= dEnd)) continue;
      // The x value is the measured time unless the plot shows simulated values or the solution
      // takes Agarwal time. Agarwal time comes from the well's own rates when it has some,
      // otherwise from the first pumping well; the well itself also serves when there is no
      // pumping well.
      double x = t;
      if (nPlotType == kViewResidualSimulated)
        x = well.GetResidualBase(i);
      else if (bAgarwal)
        x = (well.GetRateCount() > 0 || !pSource ? well : *pSource).AgarwalTime(t);
      f(&well, x, well.Residual(i, 0));
    }
  }
}

void CPlotDrawing::DrawResidualData(QPainter& dc, const CPlotViewState& st) {
  const bool bPrint = IsPrintLike(dc);
  const CWell* pFirst = m_doc.m_observationWells.empty() ? nullptr : m_doc.m_observationWells.front();
  ForEachShownResidual(m_doc, st.nPlotType, [&](const CWell* pWell, double x, double y) {
    // Points of the normal-probability plot have no owner and take the first observation well's
    // symbol. pFirst is not null here, because without observation wells the walk ends before its
    // first call.
    const WellSymbol& s = (pWell ? *pWell : *pFirst).m_obsSymbol;
    m_plot.DrawSymbolAtData(dc, x, y, s.nCode, Ink(&dc, s.clrColor), s.nSizeCode * st.dSymbolScale,
                            bPrint ? std::max(1, s.nThickness) : 1);
  });
}

void CPlotDrawing::DrawResidualTrend(QPainter& dc, const CPlotViewState& st) {
  if (st.bXLog) return;
  double dSx = 0, dSy = 0;
  int n = 0;
  ForEachShownResidual(m_doc, st.nPlotType, [&](const CWell*, double x, double y) {
    // One non-finite value would spoil the sums. The second pass must skip exactly the same
    // points, or its deviations would not match this mean.
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    dSx += x;
    dSy += y;
    ++n;
  });
  // No point of positive weight: there is no trend to draw (and no mean to divide by).
  if (n == 0) return;
  const double dMeanX = dSx / n;
  double dSxx = 0, dSxy = 0;
  ForEachShownResidual(m_doc, st.nPlotType, [&](const CWell*, double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    dSxx += (x - dMeanX) * (x - dMeanX);
    // Using y instead of its deviation from the mean gives the same sum, because the x deviations
    // add up to zero. For the points (0, 1) and (2, 5): mean x 1, dSxx 2, dSxy 4, so b = 2 and a =
    // (6 - 2 * 2) / 2 = 1.
    dSxy += (x - dMeanX) * y;
  });
  const CVeldDoc& d = m_doc;
  const QPen pen = CXYPlot::MakePen(dc.device(), d.m_curveStyles[3], LineWidth(dc, d.m_curveThickness[3]),
                                    Ink(&dc, d.m_curveColors[3]));
  // When all points share one x the slope is undefined, and the trend becomes a vertical line at
  // that x.
  if (dSxx > 0) {
    const double b = dSxy / dSxx;
    const double a = (dSy - b * dSx) / n;
    const double x0 = m_plot.GetXMin(), x1 = m_plot.GetXMax();
    m_plot.DrawLineWithPen(dc, pen, x0, b * x0 + a, x1, b * x1 + a);
  } else {
    m_plot.DrawLineWithPen(dc, pen, dMeanX, m_plot.GetYMin(), dMeanX, m_plot.GetYMax());
  }
}

void CPlotDrawing::DrawDischargeData(QPainter& dc, const CPlotViewState& st) {
  const CVeldDoc& d = m_doc;
  const bool bXLog = st.bXLog != 0;
  const double dXMin = bXLog ? std::pow(10.0, m_plot.GetXMin()) : m_plot.GetXMin();
  const double dXMax = bXLog ? std::pow(10.0, m_plot.GetXMax()) : m_plot.GetXMax();
  const CSolutionBase* pSol = d.m_pSolution;
  // A solution limited to one period shows each rate as a single symbol at its own time; otherwise
  // each rate gets a symbol at both ends of its period.
  const bool bPoints = pSol && (pSol->UsesPumpingPeriodOnly() || pSol->UsesRecoveryPeriodOnly());
  const bool bPrint = IsPrintLike(dc);
  for (const CWell* pWell : d.m_pumpingWells) {
    const CWell& w = *pWell;
    if (!w.m_bShowRates || w.GetTestType() == kTestSlug) continue;
    const WellSymbol& s = w.m_obsSymbol;
    const COLORREF clr = Ink(&dc, s.clrColor);
    const double dSize = s.nSizeCode * st.dSymbolScale;
    const int nWidth = bPrint ? std::max(1, s.nThickness) : 1;
    const int n = w.GetRateCount();
    for (int i = 1; i <= n; ++i) {
      const double Q = w.GetRate(i);
      if (bPoints) {
        // Leaving the loop instead of skipping the row relies on rate times in ascending order.
        if (w.GetRateTime(i) > dXMax) break;
        m_plot.DrawSymbolAtData(dc, w.GetRateTime(i), Q, s.nCode, clr, dSize, nWidth);
        continue;
      }
      // The first period is drawn from the left edge of the axis, whatever its recorded start
      // time, and the last one to the right edge.
      const double dStart = i == 1 ? dXMin : w.GetRateTime(i);
      const double dEnd = i == n ? dXMax : w.GetRateTime(i + 1);
      m_plot.DrawSymbolAtData(dc, dStart, Q, s.nCode, clr, dSize, nWidth);
      m_plot.DrawSymbolAtData(dc, dEnd, Q, s.nCode, clr, dSize, nWidth);
      if (dEnd >= dXMax) break;
    }
  }
}

void CPlotDrawing::DrawDischargeCurves(QPainter& dc, const CPlotViewState& st) {
  const CVeldDoc& d = m_doc;
  const CSolutionBase* pSol = d.m_pSolution;
  if (pSol && pSol->m_bConstantHead && pSol->UsesPumpingPeriodOnly()) {
    // A solution that simulates the discharge draws it as its curve.
    CurvePass pass;
    // With bCompute left false this pass only replays the cached curves and evaluates nothing.
    pass.pDc = &dc;
    RunSolutionCurves(pass, st);
    return;
  }
  const bool bXLog = st.bXLog != 0, bYLog = st.bYLog != 0;
  // The staircase is drawn in axis values, so the logarithm is taken here and not by the plot.
  auto yAxis = [&](double Q) { return bYLog ? (Q > 0 ? std::log10(Q) : std::nan("")) : Q; };
  for (const CWell* pWell : d.m_pumpingWells) {
    const CWell& w = *pWell;
    if (!w.m_bShowRates || w.GetTestType() == kTestSlug) continue;
    const QPen pen =
        CXYPlot::MakePen(dc.device(), w.m_dischargeCurve.nStyle, LineWidth(dc, w.m_dischargeCurve.nThickness),
                         Ink(&dc, w.m_dischargeCurve.clrColor));
    double x = m_plot.GetXMin();
    double y = m_plot.GetYMin();
    const int n = w.GetRateCount();
    for (int i = 1; i <= n; ++i) {
      // The period ends where the next one starts; the last runs to the end of the axis.
      double e = m_plot.GetXMax();
      if (i < n) {
        e = w.GetRateTime(i + 1);
        // A start time of zero or less has no logarithm and is placed at the left end of the axis.
        if (bXLog) e = e > 0 ? std::log10(e) : m_plot.GetXMin();
      }
      const double q = yAxis(w.GetRate(i));
      // The riser joins the previous rate to the new one at the time of change. The first period
      // has none, so the starting y is never drawn.
      if (i > 1) m_plot.DrawLineWithPen(dc, pen, x, y, x, q);
      // A step lying exactly on the bottom or top of the plot is left out, as it would run along
      // the frame. With a y axis from 0, a shut-in period of rate 0 shows only its risers.
      if (q != m_plot.GetYMin() && q != m_plot.GetYMax()) m_plot.DrawLineWithPen(dc, pen, x, q, e, q);
      x = e;
      y = q;
    }
  }
}

void CPlotDrawing::DrawFlowSlopeLine(QPainter& dc, const CPlotViewState& st) {
  // The unit slope is one decade of y per decade of x, which makes sense only with both axes
  // logarithmic.
  if (!st.bXLog || !st.bYLog) return;
  const double xMin = m_plot.GetXMin(), xMax = m_plot.GetXMax();
  const double yMin = m_plot.GetYMin(), yMax = m_plot.GetYMax();
  const double x0 = std::isfinite(st.dSlopeX0) ? st.dSlopeX0 : (xMin + xMax) / 2;
  const double y0 = std::isfinite(st.dSlopeY0) ? st.dSlopeY0 : (yMin + yMax) / 2;
  double xs, ys, xe, ye;
  // Each end is found at the vertical edge, clipped to the y range, and x is then recomputed so
  // that the end stays on the line. With x from 0 to 4, y from 0 to 2 and the anchor at the centre
  // (2, 1), the line runs from (1, 0) to (3, 2).
  if (st.nPlotType != kViewSphericalFlow) {  // slope +1
    ys = std::max(xMin - x0 + y0, yMin);
    xs = std::max(ys - y0 + x0, xMin);
    ye = std::min(xMax - x0 + y0, yMax);
    xe = std::min(ye - y0 + x0, xMax);
  } else {  // slope -1
    // The mirror case starts at the top left, so the y limits swap roles. The same axes and anchor
    // give a line from (1, 2) to (3, 0).
    ys = std::min(x0 - xMin + y0, yMax);
    xs = std::max(y0 - ys + x0, xMin);
    ye = std::max(x0 - xMax + y0, yMin);
    xe = std::min(y0 - ye + x0, xMax);
  }
  const CVeldDoc& d = m_doc;
  m_plot.DrawLineWithPen(dc,
                         CXYPlot::MakePen(dc.device(), d.m_curveStyles[3],
                                          LineWidth(dc, d.m_curveThickness[3]), Ink(&dc, d.m_curveColors[3])),
                         xs, ys, xe, ye);
}

}  // namespace veld
