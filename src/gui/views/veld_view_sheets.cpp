// The view's sheets and dialogs: View > Zoom, View > Format (the plot or the report
// format), View > Options, and the private messages 0x505 to 0x507 with which the
// sheets apply and revert their records.

#include <QPointer>

#include "gui/framework/command_ids.h"
#include "gui/framework/dib.h"
#include "gui/matching/downhill_simplex_dlg.h"
#include "gui/views/format_plot_sheet.h"
#include "gui/views/format_report_sheet.h"
#include "gui/views/veld_view.h"
#include "gui/views/view_options_sheet.h"
#include "gui/views/view_records.h"
#include "gui/views/zoom_dlg.h"
#include "model/mound_contour_record.h"
#include "model/veld_doc.h"
#include "solutions/solution_base.h"

namespace veld {

// Moves plot and report formats between the document and their sheets, and runs the zoom and
// simplex matching dialogs. AxisSlots chooses the document fields that hold an axis range for the
// current view, axis kind and transform; GetAxisSettings reads through those pointers and
// SetAxisSettings writes through them, so both agree on the place. SheetEnv gives a sheet a
// callback into OnSheetMessage, which applies a record while the sheet is open. The OK path of a
// command applies the final record itself, then saves the settings and redraws.
CVeldView::CAxisSlots CVeldView::AxisSlots(bool bX, int bLog) const {
  CVeldDoc& d = m_doc;
  const int t = m_nViewMode;
  if (bX) {
    if (!bLog)
      return {&d.m_xLinMin[t],     &d.m_xLinMax[t],  &d.m_xAutoLinMin[t],
              &d.m_xAutoLinMax[t], &d.m_xAutoLin[t], &d.m_xMinorLin[t]};
    const std::uint32_t nCode = d.GetSolutionCode();
    // Views that plot a recovery ratio share one logarithmic range, so limits set in one appear in
    // the others. The automatic flag and the minor ticks still belong to the single view.
    const bool bRatio = t == kViewResidualDrawdown ||
                        ((t == kViewDisplacementTime || t == kViewDerivativeTime) && IsRecoveryCode(nCode));
    if (bRatio)
      return {&d.m_ratioRange.dMin,     &d.m_ratioRange.dMax, &d.m_ratioRange.dAutoMin,
              &d.m_ratioRange.dAutoMax, &d.m_xAutoLog[t],     &d.m_xMinorLog[t]};
    return {&d.m_xLogMin[t],     &d.m_xLogMax[t],  &d.m_xAutoLogMin[t],
            &d.m_xAutoLogMax[t], &d.m_xAutoLog[t], &d.m_xMinorLog[t]};
  }
  // Special ranges apply to the displacement-time view only. Transforms 2 and 3 share a linear
  // range but have separate logarithmic ones: 0x102 masks to 2 and uses m_normLinRange or
  // m_normLogRange. kTransformPeres has a special range on a linear axis only and uses the
  // ordinary one on a logarithmic axis.
  const int c = d.m_nTransformCode & 0xFF;
  const bool bDisplacement = t == kViewDisplacementTime;
  AxisRange* pSpecial = nullptr;
  if (!bLog) {
    if (bDisplacement && (c == 2 || c == 3)) pSpecial = &d.m_normLinRange;
    if (bDisplacement && c == kTransformPeres) pSpecial = &d.m_equivLinRange;
    if (pSpecial)
      return {&pSpecial->dMin,     &pSpecial->dMax,  &pSpecial->dAutoMin,
              &pSpecial->dAutoMax, &d.m_yAutoLin[t], &d.m_yMinorLin[t]};
    return {&d.m_yLinMin[t],     &d.m_yLinMax[t],  &d.m_yAutoLinMin[t],
            &d.m_yAutoLinMax[t], &d.m_yAutoLin[t], &d.m_yMinorLin[t]};
  }
  if (bDisplacement && c == 2) pSpecial = &d.m_normLogRange;
  if (bDisplacement && c == 3) pSpecial = &d.m_transLogRange;
  if (pSpecial)
    return {&pSpecial->dMin,     &pSpecial->dMax,  &pSpecial->dAutoMin,
            &pSpecial->dAutoMax, &d.m_yAutoLog[t], &d.m_yMinorLog[t]};
  return {&d.m_yLogMin[t],     &d.m_yLogMax[t],  &d.m_yAutoLogMin[t],
          &d.m_yAutoLogMax[t], &d.m_yAutoLog[t], &d.m_yMinorLog[t]};
}

// ---- Format Plot -----------------------------------------------------------------

void CVeldView::GetAxisSettings(CPlotFormat& f) const {
  const int t = m_nViewMode;
  // A text view has no axes, so the record is left exactly as the caller passed it.
  if (!IsPlotMode(t)) return;
  CVeldDoc& d = m_doc;
  const auto getAxis = [&](CAxisFormat& a, bool bX, int bLog) {
    const CAxisSlots s = AxisSlots(bX, bLog);
    a.bLog = bLog;
    a.dMin = *s.pMin;
    a.dMax = *s.pMax;
    a.dAutoMin = *s.pAutoMin;
    a.dAutoMax = *s.pAutoMax;
    a.bAuto = *s.pAuto;
    a.nMinor = *s.pMinor;
    // Intervals, label steps and titles are kept per view, with no split between linear and
    // logarithmic as the ranges have. The label units are shared by all views.
    a.nMajor = bX ? d.m_xIntervals[t] : d.m_yIntervals[t];
    a.nLabelSpacing = bX ? d.m_xLabelStep[t] : d.m_yLabelStep[t];
    a.strTitle = bX ? d.m_xTitles[t] : d.m_yTitles[t];
    a.nUnitsFormat = bX ? d.m_nXLabelUnits : d.m_nYLabelUnits;
  };
  getAxis(f.x, true, m_bXLog);
  getAxis(f.y, false, m_bYLog);
  // The record borrows the document's fonts by pointer instead of copying them. It is valid only
  // as long as the document lives, and SetAxisSettings writes no font back.
  f.pAxisFont = &d.m_fontAxes;
  f.clrAxes = d.m_clrAxes;
  f.dMagnification = d.m_dScaleFactor;
  f.bOriginUpperLeft = d.m_plotFrame[t];
  f.bShowGraphPaper = d.m_xGrid[t] > 0;
  f.bAllTicks = d.m_xGrid[t] == 2;
  f.nBorderThickness = d.m_nAxisThickness;
  f.nTickThickness = d.m_nTickThickness;
  f.bBase10 = d.m_nBase10Format;
  f.pLegendFont = &d.m_fontLegend;
  f.clrLegend = d.m_clrLegend;
  f.pTitleFont = &d.m_fontLegendTitle;
  f.clrTitle = d.m_clrLegendTitle;
  f.pProjInfoFont = &d.m_fontProjInfo;
  f.clrProjInfo = d.m_clrProjInfo;
  f.nLegendStyle = d.m_bShowLogo;
  f.strLogoFile = d.m_strLogoPath;
  f.legendShow = d.m_legendShow;
  // kFormatCurveKinds maps a position in the record to a curve kind in the document.
  // SetAxisSettings walks the same table, which keeps colors, styles and thicknesses with their
  // curves.
  for (std::size_t i = 0; i < kFormatCurveKinds.size(); ++i) {
    const auto k = static_cast<std::size_t>(kFormatCurveKinds[i]);
    f.curveColors[i] = d.m_curveColors[k];
    f.curveStyles[i] = d.m_curveStyles[k];
    f.curveThickness[i] = d.m_curveThickness[k];
  }
  f.pFamilyFont = &d.m_fontCurve;
}

void CVeldView::SetAxisSettings(const CPlotFormat& f) {
  const int t = m_nViewMode;
  // A record made for other axis kinds belongs to other slots.
  if (!IsPlotMode(t) || f.x.bLog != m_bXLog || f.y.bLog != m_bYLog) return;
  CVeldDoc& d = m_doc;
  const auto setAxis = [&](const CAxisFormat& a, bool bX) {
    // The slots are chosen with the record's axis kind, which the check above has matched to the
    // view's. The automatic limits are not written back; they only travel towards the sheet.
    const CAxisSlots s = AxisSlots(bX, a.bLog);
    *s.pMin = a.dMin;
    *s.pMax = a.dMax;
    *s.pAuto = a.bAuto;
    *s.pMinor = a.nMinor;
    (bX ? d.m_xLastMin : d.m_yLastMin)[t] = a.dMin;
    (bX ? d.m_xLastMax : d.m_yLastMax)[t] = a.dMax;
    (bX ? d.m_xIntervals : d.m_yIntervals)[t] = a.nMajor;
    (bX ? d.m_xLabelStep : d.m_yLabelStep)[t] = a.nLabelSpacing;
    (bX ? d.m_xTitles : d.m_yTitles)[t] = a.strTitle;
    (bX ? d.m_nXLabelUnits : d.m_nYLabelUnits) = a.nUnitsFormat;
  };
  setAxis(f.x, true);
  setAxis(f.y, false);
  // The view holds its own copy of the limits and minor ticks, which must follow the document's.
  m_dXMin = f.x.dMin;
  m_dXMax = f.x.dMax;
  m_nXMinorTicks = f.x.nMinor;
  m_dYMin = f.y.dMin;
  m_dYMax = f.y.dMax;
  m_nYMinorTicks = f.y.nMinor;

  d.m_clrAxes = f.clrAxes;
  d.m_dScaleFactor = f.dMagnification;
  d.m_plotFrame[t] = f.bOriginUpperLeft;
  // Packs two flags into one number, the reverse of GetAxisSettings: 0 is no graph paper, 1 is
  // paper, 2 is paper with all ticks. Without paper the result is 0 even if bAllTicks is set.
  const int nGrid = !f.bShowGraphPaper ? 0 : f.bAllTicks ? 2 : 1;
  d.m_xGrid[t] = d.m_yGrid[t] = d.m_nGraphLines = nGrid;
  d.m_nMinorGraphLines = f.bAllTicks;
  d.m_nAxisThickness = f.nBorderThickness;
  d.m_nTickThickness = f.nTickThickness;
  d.m_nBase10Format = f.bBase10;
  d.m_clrLegend = f.clrLegend;
  d.m_clrLegendTitle = f.clrTitle;
  d.m_clrProjInfo = f.clrProjInfo;
  d.m_bShowLogo = f.nLegendStyle;
  d.m_strLogoPath = f.strLogoFile;
  // A logo that does not load is forgotten rather than failing every printout.
  if (!d.m_strLogoPath.empty() && !CDib().Load(QString::fromStdString(d.m_strLogoPath), &d.Ui()))
    d.m_strLogoPath.clear();
  d.m_legendShow = f.legendShow;
  for (std::size_t i = 0; i < kFormatCurveKinds.size(); ++i) {
    const auto k = static_cast<std::size_t>(kFormatCurveKinds[i]);
    d.m_curveColors[k] = f.curveColors[i];
    d.m_curveStyles[k] = f.curveStyles[i];
    d.m_curveThickness[k] = f.curveThickness[i];
  }
  d.LoadAxisTitles();
}

// ---- Format Report -----------------------------------------------------------------

void CVeldView::GetReportFormat(CReportFormat& f) const {
  const CVeldDoc& d = m_doc;
  f.font = d.m_fontReport;
  f.clrText = d.m_clrReport;
  f.ShowTitle = d.m_reportShow[0];
  f.ShowProjInfo = d.m_reportShow[1];
  f.ShowAquiferData = d.m_reportShow[2];
  f.ShowWellData = d.m_reportShow[3];
  f.HeaderLeft = d.m_strHeaderLeft;
  f.HeaderRight = d.m_strHeaderRight;
  f.FooterLeft = d.m_strFooterLeft;
  f.FooterRight = d.m_strFooterRight;
  // The report language belongs to the host, not the document; without a host the record gets 0,
  // and SetReportFormat drops the language.
  f.nLanguage = m_pHost ? m_pHost->GetReportLanguage() : 0;
}

void CVeldView::SetReportFormat(const CReportFormat& f) {
  CVeldDoc& d = m_doc;
  // Only face, size and weight are taken from the record; any other field of the document's font
  // keeps its value.
  d.m_fontReport.strFaceName = f.font.strFaceName;
  d.m_fontReport.nPointSize = f.font.nPointSize;
  d.m_fontReport.nWeight = f.font.nWeight;
  d.CreatePlotFonts();
  d.m_clrReport = f.clrText;
  // The order must match the indexes GetReportFormat reads: title 0, project info 1, aquifer data
  // 2, well data 3.
  d.m_reportShow = {f.ShowTitle, f.ShowProjInfo, f.ShowAquiferData, f.ShowWellData};
  d.m_strHeaderLeft = f.HeaderLeft;
  d.m_strHeaderRight = f.HeaderRight;
  d.m_strFooterLeft = f.FooterLeft;
  d.m_strFooterRight = f.FooterRight;
  if (m_pHost) m_pHost->SetReportLanguage(f.nLanguage);
}

// ---- private messages --------------------------------------------------------------

std::intptr_t CVeldView::OnSheetMessage(unsigned nMsg, std::uintptr_t wParam, std::intptr_t lParam) {
  // Anything with a wParam or without a record is not one of these messages.
  if (wParam != 0 || lParam == 0) return 0;
  // lParam is the address of a record whose type follows from nMsg, so a sender must pair them
  // correctly and keep the record alive until the call returns.
  switch (nMsg) {
    case kMsgApplyPlotFormat:
      SetAxisSettings(*reinterpret_cast<const CPlotFormat*>(lParam));
      break;
    case kMsgApplyReportFormat:
      SetReportFormat(*reinterpret_cast<const CReportFormat*>(lParam));
      break;
    // Returns early because it recomputes and redraws by itself; unlike the two format messages,
    // it does not reset the match state.
    case kMsgApplyViewOptions:
      ApplyViewOptions(*reinterpret_cast<CViewOptions*>(lParam));
      m_doc.SetModifiedFlag();
      RecomputeAndRedraw();
      return 1;
    // The mound messages hand back their handler's own result and skip the common ending, so the
    // document is not marked as modified here.
    case kMsgCircularMoundGrid:
      return OnCircularMoundGrid(*reinterpret_cast<const MoundContourRecord*>(lParam));
    case kMsgRectangularMoundGrid:
      return OnRectangularMoundGrid(*reinterpret_cast<const MoundContourRecord*>(lParam));
    default:
      return 0;
  }
  m_doc.SetModifiedFlag();
  OnResetMatchState();
  Invalidate(true);
  return 1;
}

// The host is tested when help is requested, not when the routine is made. The routine captures
// the view, so it must not outlive it.
HelpRoutine CVeldView::HelpOfHost() {
  return [this](int nCommand, const std::string& strKey) {
    if (m_pHost) m_pHost->WinHelp(nCommand, strKey);
  };
}

FrameworkEnv CVeldView::SheetEnv() {
  // The sheets the view opens apply their records to this view.
  return FrameworkEnv{m_doc.Prof(), m_doc.Ui(), HelpOfHost(),
                      [this](unsigned nMsg, std::uintptr_t wParam, std::intptr_t lParam) {
                        return OnSheetMessage(nMsg, wParam, lParam);
                      }};
}

// ---- commands ----------------------------------------------------------------------

void CVeldView::OnMatchDownhillSimplex() {
  CVeldDoc& doc = m_doc;
  // The dialog's Toolbox button ends the view's matching state (the toolbox does)
  // and starts it again; both reach this view.
  const FrameworkEnv env{doc.Prof(),
                         doc.Ui(),
                         HelpOfHost(),
                         [this](unsigned nMsg, std::uintptr_t wParam, std::intptr_t lParam) -> std::intptr_t {
                           // OnSheetMessage does not know these two messages and would answer 0,
                           // so they are caught here before the rest is passed on.
                           switch (nMsg) {
                             case kMsgResetMatching:
                               OnResetMatchState();
                               return 1;
                             case kMsgAutomaticMatchingOn:
                               OnInteractiveMatchStart();
                               return 1;
                             default:
                               return OnSheetMessage(nMsg, wParam, lParam);
                           }
                         }};
  CDownhillSimplexDlg dlg(env, this);
  dlg.Attach(doc);
  // Matching starts only after the dialog is attached to the document. OnResetMatchState below
  // ends it on both OK and Cancel, and the redraw follows in either case.
  OnInteractiveMatchStart();
  doc.m_bUndoEnabled = 0;
  const bool bOk = dlg.DoModal() == IDOK;
  // Restored before the result is examined, so a cancelled search does not leave undo switched
  // off.
  doc.m_bUndoEnabled = 1;
  // Recorded after undo is back on: the whole search is one step to undo.
  if (bOk) {
    doc.ApplySolutionToDocument(1, 1);
    doc.SetModifiedFlag();
  }
  OnResetMatchState();
  RecomputeAndRedraw();
}

void CVeldView::OnViewZoom() {
  const FrameworkEnv env = SheetEnv();
  CZoomDlg dlg(env, this);
  dlg.m_dZoom = m_dZoom;
  // The dialog starts from the view's own value, so an exact comparison detects an untouched zoom
  // and avoids a needless recompute. Zoom lives in the view, hence no modified flag for the
  // document.
  if (dlg.DoModal() != IDOK || dlg.m_dZoom == m_dZoom) return;
  m_dZoom = dlg.m_dZoom;
  RecomputeAndRedraw();
}

void CVeldView::OnViewFormat() {
  const FrameworkEnv env = SheetEnv();
  if (!IsPlotMode(m_nViewMode)) {
    CReportFormat format;
    GetReportFormat(format);
    CFormatReportSheet sheet(env, this);
    sheet.SetFormat(format);
    if (sheet.DoModal() != IDOK) return;
    sheet.GetFormat(format);
    SetReportFormat(format);
    m_doc.SaveReportSettings(GetLogPixelsY());
    m_doc.SetModifiedFlag();
    OnViewRefresh();
    return;
  }
  const int t = m_nViewMode;
  // Fewer than one interval means this view has no usable axis settings yet. The defaults must be
  // computed before GetAxisSettings, or the sheet would open with that count.
  if (m_doc.m_xIntervals[t] < 1) m_doc.ComputeAxisDefaults(t);
  CPlotFormat format;
  GetAxisSettings(format);
  CFormatPlotSheet sheet(env, this);
  sheet.SetFormat(format);
  if (sheet.DoModal() != IDOK) return;
  sheet.GetFormat(format);
  SetAxisSettings(format);
  if (t == kViewDisplacementTime || t == kViewComposite || t == kViewDerivativeTime) m_doc.LoadAxisTitles();
  m_doc.SaveAxesSettings(GetLogPixelsY());
  m_doc.SetModifiedFlag();
  // The flag is set ahead of the repaint request, so the next paint finds it.
  m_bRecomputeCurves = 1;
  Invalidate(true);
}

// The result tells whether the ID belongs here, not whether the user confirmed the dialog. An ID
// added here also needs a case in OnUpdateSheetCommand.
bool CVeldView::OnSheetCommand(int nID) {
  switch (nID) {
    case ID_VIEW_ZOOM:
      OnViewZoom();
      return true;
    case ID_VIEW_FORMAT:
      OnViewFormat();
      return true;
    case ID_VIEW_OPTIONS:
      OnViewOptions();
      return true;
    case ID_MATCH_DOWNHILL_SIMPLEX:
      OnMatchDownhillSimplex();
      return true;
    default:
      return false;
  }
}

bool CVeldView::OnUpdateSheetCommand(CCmdUI& cmdUI) const {
  switch (cmdUI.nID) {
    case ID_VIEW_ZOOM:
      // Zoom needs a plot and is blocked during a drag. Format and options work in text views too,
      // but are blocked during visual matching, as their records write to the same document.
      cmdUI.Enable(IsPlotMode(m_nViewMode) && !m_bDragging);
      return true;
    case ID_VIEW_FORMAT:
    case ID_VIEW_OPTIONS:
      cmdUI.Enable(!m_bVisualMatching);
      return true;
    case ID_MATCH_DOWNHILL_SIMPLEX:
      cmdUI.Enable(true);
      return true;
    default:
      return false;
  }
}

}  // namespace veld
