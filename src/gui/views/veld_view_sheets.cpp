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
#include "model/display_formats.h"
#include "gui/views/zoom_dlg.h"
#include "model/mound_contour_record.h"
#include "model/veld_doc.h"
#include "solutions/solution_base.h"

namespace veld {

// ---- Format Plot -----------------------------------------------------------------

void CVeldView::GetAxisSettings(CPlotFormat& f) const {
  const int t = m_nViewMode;
  if (!IsPlotMode(t)) return;
  CVeldDoc& d = m_doc;
  const auto getAxis = [&](CAxisFormat& a, bool bX, int bLog) {
    const AxisScaleView s = d.CurrentScaleView(t, bX, bLog != 0);
    const PlotAxisRecord r = d.AxisRecord(t, bX);
    a.bLog = bLog;
    a.dMin = s.dMin;
    a.dMax = s.dMax;
    a.dAutoMin = s.dAutoMin;
    a.dAutoMax = s.dAutoMax;
    a.bAuto = s.bAuto;
    a.nMinor = s.nMinor;
    a.nMajor = r.nIntervals;
    a.nLabelSpacing = r.nLabelStep;
    a.strTitle = r.strTitle;
    a.nUnitsFormat = bX ? d.m_nXLabelUnits : d.m_nYLabelUnits;
  };
  getAxis(f.x, true, m_bXLog);
  getAxis(f.y, false, m_bYLog);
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
  CPlotFormat format = f;
  // A logo that does not load is forgotten rather than failing every printout.
  if (!format.strLogoFile.empty() && !CDib().Load(QString::fromStdString(format.strLogoFile), &m_doc.Ui()))
    format.strLogoFile.clear();
  m_doc.ApplyPlotFormat(t, format);
  m_dXMin = f.x.dMin;
  m_dXMax = f.x.dMax;
  m_nXMinorTicks = f.x.nMinor;
  m_dYMin = f.y.dMin;
  m_dYMax = f.y.dMax;
  m_nYMinorTicks = f.y.nMinor;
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
  f.nLanguage = m_pHost ? m_pHost->GetReportLanguage() : 0;
}

void CVeldView::SetReportFormat(const CReportFormat& f) {
  m_doc.ApplyReportFormat(f);
  if (m_pHost) m_pHost->SetReportLanguage(f.nLanguage);
}

// ---- private messages --------------------------------------------------------------

std::intptr_t CVeldView::OnSheetMessage(unsigned nMsg, std::uintptr_t wParam, std::intptr_t lParam) {
  // Anything with a wParam or without a record is not one of these messages.
  if (wParam != 0 || lParam == 0) return 0;
  switch (nMsg) {
    case kMsgApplyPlotFormat:
      SetAxisSettings(*reinterpret_cast<const CPlotFormat*>(lParam));
      break;
    case kMsgApplyReportFormat:
      SetReportFormat(*reinterpret_cast<const CReportFormat*>(lParam));
      break;
    case kMsgApplyViewOptions:
      ApplyViewOptions(*reinterpret_cast<CViewOptions*>(lParam));
      RecomputeAndRedraw();
      return 1;
    case kMsgCircularMoundGrid:
      return OnCircularMoundGrid(*reinterpret_cast<const MoundContourRecord*>(lParam));
    case kMsgRectangularMoundGrid:
      return OnRectangularMoundGrid(*reinterpret_cast<const MoundContourRecord*>(lParam));
    default:
      return 0;
  }
  OnResetMatchState();
  Invalidate(true);
  return 1;
}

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
  OnInteractiveMatchStart();
  doc.m_bUndoEnabled = 0;
  const bool bOk = dlg.DoModal() == IDOK;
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
    OnViewRefresh();
    return;
  }
  const int t = m_nViewMode;
  if (m_doc.m_xIntervals[t] < 1) m_doc.ComputeAxisDefaults(t);
  CPlotFormat format;
  GetAxisSettings(format);
  CFormatPlotSheet sheet(env, this);
  sheet.SetFormat(format);
  if (sheet.DoModal() != IDOK) return;
  sheet.GetFormat(format);
  SetAxisSettings(format);
  m_doc.SaveAxesSettings(GetLogPixelsY());
  m_bRecomputeCurves = 1;
  Invalidate(true);
}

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
