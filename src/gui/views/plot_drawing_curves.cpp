// Plot drawing of the solution: the curve sequence (family, Theis reference, solution
// curve, derivative curve, validity and head-range lines) runs in two passes over the
// same code. The compute pass asks the core to sample each observation well's curve into
// its cache (curve_sampling.h) with an evaluation request of its own: the solution on show
// or the reference one, the parameter vector with a family member's value, the view's plot
// type. The document is never changed to evaluate something else. The draw pass replays
// the caches on a painter; painting, printing and export therefore never evaluate a
// solution.

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "gui/views/plot_drawing.h"
#include "gui/views/xy_plot.h"
#include "model/curve_sampling.h"
#include "model/veld_doc.h"
#include "platform/numeric_guards.h"
#include "solutions/solution_base.h"

namespace veld {

namespace {

// The vertical-fracture solution compares with the anisotropic Theis curve of its own
// anisotropy: the fracture length, its fourth parameter, becomes the angle 0.
// The named slot of the specific yield.
constexpr int kSpecificYieldSlot = 5;
// The cache of the second reference curve: the Theis or Cooper-Jacob curve at the
// specific yield of an unconfined aquifer (late time) beside the one at its storativity.
constexpr int kKindSecondReference = 5;

// Pen record indices of the document's curve styles.
constexpr int kPenTypeCurve = 0, kPenFamily = 1, kPenTheis = 2, kPenFittedLine = 3, kPenDerivative = 4;

// The document's parameter vector as a request carries it; a family member's curve
// changes its own copy.
std::vector<double> RecordValues(const CVeldDoc& d) {
  return std::vector<double>(d.m_paramValues.Data(), d.m_paramValues.Data() + d.m_paramValues.GetSize());
}

// The documents whose curve caches are being refilled now (a refresh of one view can
// pump the paint of another); used from the GUI thread only.
std::vector<const CVeldDoc*>& RefreshingDocs() {
  static std::vector<const CVeldDoc*> docs;
  return docs;
}

class CRefreshScope {
public:
  explicit CRefreshScope(const CVeldDoc& doc) : m_doc(doc) { RefreshingDocs().push_back(&doc); }
  ~CRefreshScope() {
    auto& docs = RefreshingDocs();
    docs.erase(std::find(docs.begin(), docs.end(), &m_doc));
  }
  CRefreshScope(const CRefreshScope&) = delete;
  CRefreshScope& operator=(const CRefreshScope&) = delete;

private:
  const CVeldDoc& m_doc;
};

// The pen of the document's curve record k.
struct CurvePen {
  int nStyle = 0, nWidth = 1;
  COLORREF clr = 0;
};

CurvePen DocPen(const CVeldDoc& d, int k) {
  return CurvePen{d.m_curveStyles[k], d.m_curveThickness[k], d.m_curveColors[k]};
}

// Unconfined solutions whose late time follows the Theis curve, or the Cooper-Jacob line,
// of the specific yield: they show that second reference beside the first.
bool HasLateTimeTheis(std::uint32_t nCode) {
  return nCode == kCodeNeuman1974 || nCode == kCodeQuickNeuman || nCode == kCodeMoench1997 ||
         (nCode >= kCodeMathiasButler2006 && nCode <= kCodeTartakovskyNeuman2007);
}
bool HasLateTimeLine(std::uint32_t nCode) {
  return nCode == kCodeNeuman1974 || nCode == kCodeQuickNeuman || nCode == kCodeMoench1997;
}

// The specific yield of the parameter vector on show: the entry of the solution that
// keeps it, else the data set's stored value.
double SpecificYield(const CVeldDoc& d, const CSolutionBase& sol, const std::vector<double>& params) {
  for (size_t i = 0; i < sol.m_paramRows.size() && i + 1 < params.size(); ++i)
    if (sol.m_paramRows[i].nSlot == kSpecificYieldSlot) return params[i + 1];
  return d.GetNamedValue(kSpecificYieldSlot);
}

// The parameter vector with storativity (parameter 2) replaced by the specific yield.
std::vector<double> AtSpecificYield(const CVeldDoc& d, const CSolutionBase& sol, std::vector<double> params) {
  if (params.size() > 2) params[2] = SpecificYield(d, sol, params);
  return params;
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

bool CPlotDrawing::IsRefreshing(const CVeldDoc& doc) {
  const auto& docs = RefreshingDocs();
  return std::find(docs.begin(), docs.end(), &doc) != docs.end();
}

int CPlotDrawing::RefreshCurves(const CPlotViewState& st) {
  CurvePass pass;
  pass.bCompute = true;
  m_nRefreshStop = kCurvesGoOn;
  const int t = st.nPlotType;
  // A paint or refresh that this refresh's pump delivers sees the caches being refilled.
  CRefreshScope scope(m_doc);
  if (ShowsSolutionCurves(t)) RunSolutionCurves(pass, st);
  if (t == kViewRadialFlow) RunRadialFlowLine(pass, st);
  return pass.nPoints;
}

void CPlotDrawing::RunSolutionCurves(CurvePass& pass, const CPlotViewState& st) {
  CVeldDoc& d = m_doc;
  const int t = st.nPlotType;
  if (!d.m_bSolutionChosen || !d.m_pSolution || !d.IsDataValid()) return;
  const std::uint32_t nCode = d.GetSolutionCode();
  if (nCode == kCodeQuickNeuman && !d.m_bTypeCurvesReady) return;
  QPainter* pDc = pass.pDc;

  if (pDc && st.viewState[kPlotShowValidTime] && (st.nMatchMode == 2 || st.nMatchMode == 4))
    DrawValidTimeLines(*pDc, st);
  if (pDc && st.viewState[kPlotShowHeadRange] && d.m_nTestType == kTestSlug && t != kViewDerivativeTime)
    DrawHeadRangeLines(*pDc, st);

  // Every curve of the solution on show is a request for it with the record's values.
  CSolutionBase& sol = *d.m_pSolution;
  std::vector<double> params = RecordValues(d);
  const EvalRequest request{&sol, params, t, EvalMode::Curve};

  // Family of type curves around the current value of the family parameter.
  const int nFamilyParam = d.m_nFamilyParam;
  if (st.viewState[3] && nFamilyParam >= 1 && nFamilyParam <= d.m_nParamCount && t != kViewDerivativeTime &&
      t != kViewDistanceDrawdown) {
    const CurvePen pen = DocPen(d, kPenFamily);
    const double dSaved = params[static_cast<size_t>(nFamilyParam)];
    auto member = [&](double v) { params[static_cast<size_t>(nFamilyParam)] = v; };
    QFont fontSaved;
    if (pDc) {
      fontSaved = pDc->font();
      pDc->setFont(CXYPlot::DeviceFont(
          MakeFont(d.m_fontCurve.strFaceName, d.m_fontCurve.nPointSize, d.m_fontCurve.nWeight),
          pDc->device()));
    }
    if (d.m_nFamilyMode == 1) {
      member(dSaved * d.m_dFamilyLowerMultiplier);
      RunTypeCurves(pass, st, 2, pen.nStyle, pen.nWidth, pen.clr, request);
      member(dSaved * d.m_dFamilyUpperMultiplier);
      RunTypeCurves(pass, st, 3, pen.nStyle, pen.nWidth, pen.clr, request);
    } else {
      const std::vector<double> values = FamilyList(d);
      for (size_t i = 0; i < values.size(); ++i) {
        member(values[i]);
        RunTypeCurves(pass, st, CWell::kCurveKindFamily + 256 * static_cast<int>(i), pen.nStyle, pen.nWidth,
                      pen.clr, request);
      }
    }
    member(dSaved);
    if (pDc) pDc->setFont(fontSaved);
  }

  // The Theis curve beside the solution shows how far the solution departs from the
  // ideal confined aquifer. The solution names which member of the family it compares with;
  // it is evaluated with the parameters of the solution on show. Unconfined solutions add
  // the Theis curve of the specific yield, which their late time follows.
  if (st.viewState[kPlotShowTheis] && sol.m_viewValues[1] && t != kViewDerivativeTime &&
      t != kViewDistanceDrawdown) {
    const CurvePen pen = DocPen(d, kPenTheis);
    std::uint32_t nRefCode = sol.m_viewValues[0] ? kCodeTheis1935StepTest : kCodeTheis1935Hantush1961;
    std::vector<double> refParams = params;
    if (nCode == kCodeGringartenWitherspoon1972) {
      nRefCode = kCodePapadopulos1965;
      if (refParams.size() > 4) refParams[4] = 0.0;
    }
    CSolutionBase* pRef = d.FindSolution(nRefCode);
    // Without a reference class in this build nothing is computed; the caches are replayed.
    if (pRef || !pass.bCompute) {
      RunTypeCurves(pass, st, 4, pen.nStyle, pen.nWidth, pen.clr,
                    EvalRequest{pRef, refParams, t, EvalMode::Curve});
      if (HasLateTimeTheis(nCode)) {
        const std::vector<double> lateParams = AtSpecificYield(d, sol, refParams);
        RunTypeCurves(pass, st, kKindSecondReference, pen.nStyle, pen.nWidth, pen.clr,
                      EvalRequest{pRef, lateParams, t, EvalMode::Curve});
      }
    }
  }

  if (st.viewState[2]) {
    const CurvePen pen = DocPen(d, kPenTypeCurve);
    if (t != kViewDerivativeTime) RunTypeCurves(pass, st, 1, pen.nStyle, pen.nWidth, pen.clr, request);
    if (t == kViewDerivativeTime ||
        (t != kViewResidualDrawdown && t != kViewDistanceDrawdown && st.viewState[9])) {
      const CurvePen penDeriv = DocPen(d, kPenDerivative);
      RunTypeCurves(pass, st, 6, penDeriv.nStyle, penDeriv.nWidth, penDeriv.clr, request);
    }
  }
}

void CPlotDrawing::RunRadialFlowLine(CurvePass& pass, const CPlotViewState& st) {
  CVeldDoc& d = m_doc;
  if (st.nPlotType != kViewRadialFlow || !st.bXLog || st.bYLog || !d.m_bSolutionChosen || !d.m_pSolution ||
      !d.IsDataValid())
    return;
  CSolutionBase* pLine = d.FindSolution(kCodeCooperJacob1946);
  if (!pLine) return;  // no Cooper-Jacob line in this build
  const CurvePen pen = DocPen(d, kPenTypeCurve);
  const std::vector<double> params = RecordValues(d);
  RunTypeCurves(pass, st, 1, pen.nStyle, pen.nWidth, pen.clr,
                EvalRequest{pLine, params, st.nPlotType, EvalMode::Curve});
  // An unconfined aquifer's late time follows the line of its specific yield; it is kept
  // apart from the first line and drawn with the same pens.
  if (HasLateTimeLine(d.GetSolutionCode())) {
    const std::vector<double> lateParams = AtSpecificYield(d, *d.m_pSolution, params);
    RunTypeCurves(pass, st, kKindSecondReference, pen.nStyle, pen.nWidth, pen.clr,
                  EvalRequest{pLine, lateParams, st.nPlotType, EvalMode::Curve}, 1);
  }
}

void CPlotDrawing::RunTypeCurves(CurvePass& pass, const CPlotViewState& st, int nKind, int nStyle, int nWidth,
                                 COLORREF clr, const EvalRequest& req, int nPenKind) {
  if (nPenKind == 0) nPenKind = nKind;
  CVeldDoc& d = m_doc;
  const bool bSlug = d.m_nTestType == kTestSlug;
  const CWell* pSource = d.m_pumpingWells.empty() ? nullptr : d.m_pumpingWells.front();
  if (!bSlug && (!pSource || pSource->GetRateCount() < 1)) return;

  CurveSampling spec;
  spec.dXMin = m_plot.GetXMin();
  spec.dXMax = m_plot.GetXMax();
  spec.dDeviceUnit = (spec.dXMax - spec.dXMin) / std::max(1, m_plot.XAxisLength());
  spec.bXLog = st.bXLog != 0;
  spec.bYLog = st.bYLog != 0;
  spec.bDerivative = nKind == 6;
  spec.nResolution = st.nCurveResolution;
  const bool bFamily = (nKind & 0xFF) == CWell::kCurveKindFamily;

  for (size_t n = 0; n < d.m_observationWells.size(); ++n) {
    if (d.m_bFirstObsWellOnly && n > 0) break;
    CWell& well = *d.m_observationWells[n];
    if (!UsesWell(well, true)) continue;
    double r = 1.0;
    if (!bSlug) r = std::max(pSource->DistanceTo(well), pSource->GetRadius());
    if (!(r > 0)) continue;
    if (!well.SelectCurveArrays(nKind)) continue;

    CurvePen pen{nStyle, nWidth, clr};
    if (nPenKind == 1 || (nPenKind == 6 && well.m_bDerivCurveSameAsType))
      pen = CurvePen{well.m_typeCurve.nStyle, well.m_typeCurve.nThickness, well.m_typeCurve.clrColor};
    else if (nPenKind == 6)
      pen = CurvePen{well.m_derivCurve.nStyle, well.m_derivCurve.nThickness, well.m_derivCurve.clrColor};

    if (pass.bCompute) {
      // Once stopped, the caches not reached stay empty rather than keep older curves.
      if (m_nRefreshStop != kCurvesGoOn)
        well.ClearCurve();
      else
        pass.nPoints += SampleWellCurve(d, req, static_cast<int>(n), spec, well, st.fnPump, m_nRefreshStop);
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
      if (bFamily && nPoints > 0 && d.m_nFamilyParam >= 1 &&
          d.m_nFamilyParam < static_cast<int>(req.params.size()))
        DrawFamilyLabel(*pDc, well, nKind, req.params[static_cast<size_t>(d.m_nFamilyParam)], clr, st);
    }
  }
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
  if (st.nPlotType == kViewDisplacementTime) {
    for (size_t n = 0; n < d.m_observationWells.size(); ++n)
      line(d.CooperJacobValidTime(static_cast<int>(n)));
  } else if (st.nPlotType == kViewComposite && !d.m_observationWells.empty() && !d.m_pumpingWells.empty()) {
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
    case kCodeBouwerRice1976Confined:
    case kCodeBouwerRice1976Unconfined:
      h1 = 0.2;
      h2 = 0.3;
      break;
    case kCodeHvorslev1951Confined:
    case kCodeDagan1978Confined:
    case kCodeHvorslev1951Unconfined:
    case kCodeDagan1978:
      h1 = 0.15;
      h2 = 0.25;
      break;
    case kCodeDagan1978PartSubmerged:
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
