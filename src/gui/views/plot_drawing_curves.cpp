// Plot drawing of the solution: the curve sequence (family, Theis reference, solution
// curve, derivative curve, validity and head-range lines) runs in two passes over the
// same code. The compute pass evaluates through the document and fills each observation
// well's curve cache; the draw pass replays the caches on a painter. Painting, printing
// and export therefore never evaluate a solution.

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "gui/views/plot_drawing.h"
#include "gui/views/xy_plot.h"
#include "model/veld_doc.h"
#include "platform/numeric_guards.h"
#include "solutions/solution_base.h"

namespace veld {

namespace {

constexpr int kMaxCurvePoints = 65535;
constexpr std::uint32_t kTheisCode = 0x10001;
constexpr std::uint32_t kTheisStepCode = 0x10005;
constexpr std::uint32_t kCooperJacobCode = 0x10002;

// Pen record indices of the document's curve styles.
constexpr int kPenTypeCurve = 0, kPenFamily = 1, kPenTheis = 2, kPenFittedLine = 3, kPenDerivative = 4;

// Makes another solution current for a while and puts the previous one back, so that a
// reference curve is computed with the parameters of the solution on show.
class CSolutionSwap {
public:
  CSolutionSwap(CVeldDoc& doc, CSolutionBase* pOther)
      : m_doc(doc),
        m_pSaved(doc.m_pSolution),
        m_nGroup(doc.m_nSolutionGroup),
        m_nIndex(doc.m_nSolutionIndex) {
    if (!pOther) return;
    doc.m_pSolution = pOther;
    doc.m_nSolutionGroup = pOther->GetGroup();
    doc.m_nSolutionIndex = pOther->GetIndex();
  }
  ~CSolutionSwap() {
    m_doc.m_pSolution = m_pSaved;
    m_doc.m_nSolutionGroup = m_nGroup;
    m_doc.m_nSolutionIndex = m_nIndex;
  }
  CSolutionSwap(const CSolutionSwap&) = delete;
  CSolutionSwap& operator=(const CSolutionSwap&) = delete;

private:
  CVeldDoc& m_doc;
  CSolutionBase* m_pSaved;
  int m_nGroup, m_nIndex;
};

// Sets a value of the parameter record for a while (a family member's parameter).
class CParamSwap {
public:
  CParamSwap(CVeldDoc& doc, int i) : m_doc(doc), m_i(i), m_dSaved(doc.m_paramValues[i]) {}
  ~CParamSwap() { m_doc.m_paramValues[m_i] = m_dSaved; }
  CParamSwap(const CParamSwap&) = delete;
  CParamSwap& operator=(const CParamSwap&) = delete;
  double Saved() const { return m_dSaved; }
  void Set(double v) { m_doc.m_paramValues[m_i] = v; }

private:
  CVeldDoc& m_doc;
  int m_i;
  double m_dSaved;
};

// The pen of the document's curve record k.
struct CurvePen {
  int nStyle = 0, nWidth = 1;
  COLORREF clr = 0;
};

CurvePen DocPen(const CVeldDoc& d, int k) {
  return CurvePen{d.m_curveStyles[k], d.m_curveThickness[k], d.m_curveColors[k]};
}

// The family values of the document's mode: the preset table or the custom list.
std::vector<double> FamilyList(const CVeldDoc& d) {
  std::vector<double> values;
  const bool bPreset = d.m_nFamilyMode == 2;
  const int n =
      std::min(bPreset ? d.GetFamilyValueCount() : d.GetFamilyValueCountB(), CWell::kFamilyCurvePairs);
  for (int i = 0; i < n; ++i) values.push_back(bPreset ? d.GetFamilyValue(i) : d.GetFamilyValueB(i));
  return values;
}

}  // namespace

int CPlotDrawing::RefreshCurves(const CPlotViewState& st) {
  CurvePass pass;
  pass.bCompute = true;
  m_nRefreshStop = kCurvesGoOn;
  const int t = st.nPlotType;
  const int nSavedPlotType = m_doc.m_nPlotType;
  m_doc.m_nPlotType = t;  // the evaluation reads the plot type (residual and distance modes)
  if (t == 1 || t == 2 || t == 7 || t == 12 || t == 13 || t == 14 || t == 6) RunSolutionCurves(pass, st);
  if (t == 10) RunRadialFlowLine(pass, st);
  m_doc.m_nPlotType = nSavedPlotType;
  return pass.nPoints;
}

void CPlotDrawing::RunSolutionCurves(CurvePass& pass, const CPlotViewState& st) {
  CVeldDoc& d = m_doc;
  const int t = st.nPlotType;
  if (!d.m_bSolutionChosen || !d.m_pSolution || !d.IsDataValid()) return;
  const std::uint32_t nCode = d.GetSolutionCode();
  if (nCode == 0x30004 && !d.m_bTypeCurvesReady) return;
  QPainter* pDc = pass.pDc;

  if (pDc && st.viewState[kPlotShowValidTime] && (st.nMatchMode == 2 || st.nMatchMode == 4))
    DrawValidTimeLines(*pDc, st);
  if (pDc && st.viewState[kPlotShowHeadRange] && d.m_nTestType == kTestSlug && t != 7)
    DrawHeadRangeLines(*pDc, st);

  // Family of type curves around the current value of the family parameter.
  const int nFamilyParam = d.m_nFamilyParam;
  if (st.viewState[3] && nFamilyParam >= 1 && nFamilyParam <= d.m_nParamCount && t != 7 && t != 14) {
    const CurvePen pen = DocPen(d, kPenFamily);
    CParamSwap param(d, nFamilyParam);
    QFont fontSaved;
    if (pDc) {
      fontSaved = pDc->font();
      pDc->setFont(CXYPlot::DeviceFont(
          MakeFont(d.m_fontCurve.strFaceName, d.m_fontCurve.nPointSize, d.m_fontCurve.nWeight),
          pDc->device()));
    }
    if (d.m_nFamilyMode == 1) {
      param.Set(param.Saved() * d.m_dFamilyLowerMultiplier);
      RunTypeCurves(pass, st, 2, pen.nStyle, pen.nWidth, pen.clr);
      param.Set(param.Saved() * d.m_dFamilyUpperMultiplier);
      RunTypeCurves(pass, st, 3, pen.nStyle, pen.nWidth, pen.clr);
    } else {
      const std::vector<double> values = FamilyList(d);
      for (size_t i = 0; i < values.size(); ++i) {
        param.Set(values[i]);
        RunTypeCurves(pass, st, CWell::kCurveKindFamily + 256 * static_cast<int>(i), pen.nStyle, pen.nWidth,
                      pen.clr);
      }
    }
    if (pDc) pDc->setFont(fontSaved);
  }

  // The Theis curve beside the solution shows how far the solution departs from the
  // ideal confined aquifer. The solution names which member of the family it compares with.
  CSolutionBase& sol = *d.m_pSolution;
  if (st.viewState[kPlotShowTheis] && sol.m_viewValues[1] && t != 7 && t != 14) {
    const CurvePen pen = DocPen(d, kPenTheis);
    if (pass.bCompute) {
      CSolutionBase* pRef = d.FindSolution(sol.m_viewValues[0] ? kTheisStepCode : kTheisCode);
      if (pRef) {
        CSolutionSwap swap(d, pRef);
        RunTypeCurves(pass, st, 4, pen.nStyle, pen.nWidth, pen.clr);
      }
    } else {
      RunTypeCurves(pass, st, 4, pen.nStyle, pen.nWidth, pen.clr);
    }
  }

  if (st.viewState[2]) {
    const CurvePen pen = DocPen(d, kPenTypeCurve);
    if (t != 7) RunTypeCurves(pass, st, 1, pen.nStyle, pen.nWidth, pen.clr);
    if (t == 7 || (t != 12 && t != 14 && st.viewState[9])) {
      const CurvePen penDeriv = DocPen(d, kPenDerivative);
      RunTypeCurves(pass, st, 6, penDeriv.nStyle, penDeriv.nWidth, penDeriv.clr);
    }
  }
}

void CPlotDrawing::RunRadialFlowLine(CurvePass& pass, const CPlotViewState& st) {
  CVeldDoc& d = m_doc;
  if (st.nPlotType != 10 || !st.bXLog || st.bYLog || !d.m_bSolutionChosen || !d.m_pSolution ||
      !d.IsDataValid())
    return;
  CSolutionBase* pLine = d.FindSolution(kCooperJacobCode);
  if (!pLine) return;  // no Cooper-Jacob line in this build
  const CurvePen pen = DocPen(d, kPenTypeCurve);
  if (pass.bCompute) {
    CSolutionSwap swap(d, pLine);
    RunTypeCurves(pass, st, 1, pen.nStyle, pen.nWidth, pen.clr);
  } else {
    RunTypeCurves(pass, st, 1, pen.nStyle, pen.nWidth, pen.clr);
  }
}

void CPlotDrawing::RunTypeCurves(CurvePass& pass, const CPlotViewState& st, int nKind, int nStyle, int nWidth,
                                 COLORREF clr) {
  CVeldDoc& d = m_doc;
  const int t = st.nPlotType;
  const bool bSlug = d.m_nTestType == kTestSlug;
  const CWell* pSource = d.m_pumpingWells.empty() ? nullptr : d.m_pumpingWells.front();
  if (!bSlug && (!pSource || pSource->GetRateCount() < 1)) return;

  const double xMin = m_plot.GetXMin(), xMax = m_plot.GetXMax();
  const double dRange = xMax - xMin;
  const double dStep = dRange / std::max(1, d.m_nCurveResolution);
  const double p = dRange / std::max(1, m_plot.XAxisLength());
  const bool bRefine = d.m_nPeriodResolution > 0 && !bSlug && pSource;
  const double f0 = d.m_nPeriodResolution == 1 ? 0.5 : 0.1;
  const bool bXLog = st.bXLog != 0, bYLog = st.bYLog != 0;
  // Plot type 12 shows t/t'; without a time transform of its own the curve is evaluated at
  // the elapsed time that ratio stands for.
  const bool bRatio = t == 12 && (d.m_nTransformCode & 0xFF00) == 0 && pSource;
  const double tr = pSource ? pSource->m_dRecoveryStart : 0.0;
  const double* pParams = d.m_paramValues.Data();
  const bool bFamily = (nKind & 0xFF) == CWell::kCurveKindFamily;

  if (pass.bCompute) d.m_bDrawingCurves = 1;
  for (size_t n = 0; n < d.m_observationWells.size(); ++n) {
    if (d.m_bFirstObsWellOnly && n > 0) break;
    CWell& well = *d.m_observationWells[n];
    if (!UsesWell(well, true)) continue;
    double r = 1.0;
    if (!bSlug) r = std::max(pSource->DistanceTo(well), pSource->GetRadius());
    if (!(r > 0)) continue;
    const double dDivisor = t == 2 ? r * r : 1.0;
    if (!well.SelectCurveArrays(nKind)) continue;

    CurvePen pen{nStyle, nWidth, clr};
    if (nKind == 1 || (nKind == 6 && well.m_bDerivCurveSameAsType))
      pen = CurvePen{well.m_typeCurve.nStyle, well.m_typeCurve.nThickness, well.m_typeCurve.clrColor};
    else if (nKind == 6)
      pen = CurvePen{well.m_derivCurve.nStyle, well.m_derivCurve.nThickness, well.m_derivCurve.clrColor};

    if (pass.bCompute) {
      well.ClearCurve();
      // Once stopped, the caches not reached stay empty rather than keep older curves.
      if (m_nRefreshStop != kCurvesGoOn) continue;
      int k = pSource ? pSource->FindRatePeriod(dDivisor * (bXLog ? std::pow(10.0, xMin) : xMin)) : 0;
      double f = 0.0;  // refinement off until a rate change
      double x = xMin;
      for (int i = 0; i < kMaxCurvePoints; ++i) {
        x = std::min(x, xMax);
        double tt = dDivisor * (bXLog ? std::pow(10.0, x) : x);
        if (bRefine && k < pSource->GetRateCount() && pSource->FindRatePeriod(tt) > k) {
          // A curve point exactly at the rate change, then steps that grow from a
          // fraction of a device unit back to the regular step.
          ++k;
          const double dStart = pSource->GetRateTime(k);
          if (dStart > 0 || !bXLog) {
            tt = dStart;
            x = bXLog ? std::log10(tt / dDivisor) : tt / dDivisor;
          }
          f = f0;
        }
        double tEval = tt;
        if (bRatio) {
          tEval = tt + kTiny;
          tEval = tr * tEval / (tEval - 1.0);
        }
        double y = 0.0;
        if (nKind == 6) {
          d.SimulateDerivative(tEval, y, pParams, static_cast<int>(n), 1);
          if (bSlug) y = -y;
        } else {
          d.SimulateCurveValue(tEval, y, pParams, static_cast<int>(n));
        }
        if (bYLog) y = std::log10(y > kTiny ? y : kTiny);
        // A value the solution could not form leaves a gap instead of a wild segment.
        if (std::isfinite(x) && std::isfinite(y)) {
          well.AppendCurvePoint(x, y);
          ++pass.nPoints;
        }
        if (x >= xMax) break;
        x += f > 0 ? std::min(p * f, dStep) : dStep;
        if (f > 0) f *= 2;
        if (st.fnPump && (m_nRefreshStop = st.fnPump()) != kCurvesGoOn) {
          // A curve cut short is not replayed as if it were whole.
          pass.nPoints -= well.GetCurvePointCount();
          well.ClearCurve();
          break;
        }
      }
    }

    if (QPainter* pDc = pass.pDc) {
      double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      const int nPoints = well.GetCurvePointCount();
      const int nPenWidth = IsPrintLike(*pDc) ? pen.nWidth : 1;
      const COLORREF clrPen = Ink(pDc, pen.clr);
      for (int i = 0; i < nPoints && well.GetCurvePoint(i, x1, y1); ++i) {
        if (i > 0) DrawCurveSegment(*pDc, x0, y0, x1, y1, pen.nStyle, nPenWidth, clrPen, false);
        x0 = x1;
        y0 = y1;
      }
      if (bFamily && nPoints > 0)
        DrawFamilyLabel(*pDc, well, nKind, d.m_paramValues[d.m_nFamilyParam], clr, st);
    }
  }
  if (pass.bCompute) d.m_bDrawingCurves = 0;
}

void CPlotDrawing::DrawCurveSegment(QPainter& dc, double x1, double y1, double x2, double y2, int nStyle,
                                    int nWidth, COLORREF clr, bool bEmulateDashes) {
  const QPen pen = CXYPlot::MakePen(dc.device(), bEmulateDashes ? kPenSolid : nStyle, nWidth, clr);
  if (bEmulateDashes)
    m_plot.DrawDashedLineWithPen(dc, pen, x1, y1, x2, y2);
  else
    m_plot.DrawLineWithPen(dc, pen, x1, y1, x2, y2);
}

void CPlotDrawing::DrawFamilyLabel(QPainter& dc, CWell& well, int nKind, double dValue, COLORREF clr,
                                   const CPlotViewState& st) {
  const CVeldDoc& d = m_doc;
  const int nNumber = d.m_nSolutionIndex;
  int nSelector = static_cast<int>(d.GetSolutionCode());
  if ((nNumber == 512 || nNumber == 1024 || nNumber == 1280) && !st.bXLog && st.bYLog) nSelector = 0xFF01;
  double x = 0, y = 0;
  if (!well.FindCurvePoint(nKind, x, y, nSelector, m_plot.GetYMin(), m_plot.GetYMax(), st.bXLog, st.bYLog))
    return;
  // The label names the member the curve was computed for, in the units shown.
  const int i = nKind >> 8;
  const std::vector<double> values = FamilyList(d);
  if (i >= 0 && i < static_cast<int>(values.size())) dValue = values[static_cast<size_t>(i)];
  const double dFactor = d.m_nFamilyParam >= 1 ? d.m_paramFactors[d.m_nFamilyParam] : 1.0;
  m_plot.DrawTextAt(dc, x, y, QString::asprintf("%g", dValue * (dFactor != 0 ? dFactor : 1.0)),
                    Ink(&dc, clr));
}

void CPlotDrawing::DrawValidTimeLines(QPainter& dc, const CPlotViewState& st) {
  CVeldDoc& d = m_doc;
  const CurvePen pen = DocPen(d, kPenFittedLine);
  const int nWidth = IsPrintLike(dc) ? pen.nWidth : 1;
  const QPen qpen = CXYPlot::MakePen(dc.device(), kPenDot, nWidth, Ink(&dc, pen.clr));
  auto line = [&](double tv) {
    double s = 1.0;
    d.TransformTime(tv, s, 0);
    const double x = st.bXLog ? (tv > 0 ? std::log10(tv) : std::nan("")) : tv;
    if (x >= m_plot.GetXMin() && x <= m_plot.GetXMax())
      m_plot.DrawLineWithPen(dc, qpen, x, m_plot.GetYMin(), x, m_plot.GetYMax());
  };
  if (st.nPlotType == 1) {
    for (size_t n = 0; n < d.m_observationWells.size(); ++n)
      line(d.CooperJacobValidTime(static_cast<int>(n)));
  } else if (st.nPlotType == 2 && !d.m_observationWells.empty() && !d.m_pumpingWells.empty()) {
    // On t/r^2 the valid time is one line for every well.
    const CWell& src = *d.m_pumpingWells.front();
    const double r = std::max(src.DistanceTo(*d.m_observationWells.front()), src.GetRadius());
    if (r > 0) line(d.CooperJacobValidTime(0) / (r * r));
  }
}

void CPlotDrawing::DrawHeadRangeLines(QPainter& dc, const CPlotViewState& st) {
  const CVeldDoc& d = m_doc;
  double h1 = 0, h2 = 0;
  bool bScale = true;
  switch (d.GetSolutionCode()) {
    case 0x10100:
    case 0x30100:
      h1 = 0.2;
      h2 = 0.3;
      break;
    case 0x10300:
    case 0x10600:
    case 0x30200:
    case 0x30F00:
      h1 = 0.15;
      h2 = 0.25;
      break;
    case 0x30600:
      h1 = 0.15;
      h2 = 0.25;
      bScale = false;
      break;
    default:
      return;
  }
  if (bScale && !st.viewState[7]) {
    h1 *= d.m_dSlugH0;
    h2 *= d.m_dSlugH0;
  }
  const CurvePen pen = DocPen(d, kPenFittedLine);
  const QPen qpen = CXYPlot::MakePen(
      dc.device(), kPenDot, IsPrintLike(dc) ? DocPen(d, kPenTypeCurve).nWidth : 1, Ink(&dc, pen.clr));
  for (const double h : {h1, h2}) {
    const double y = st.bYLog ? (h > 0 ? std::log10(h) : std::nan("")) : h;
    m_plot.DrawLineWithPen(dc, qpen, m_plot.GetXMin(), y, m_plot.GetXMax(), y);
  }
}

}  // namespace veld
