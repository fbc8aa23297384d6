// File > Batch Print: prints the chosen view modes of many data sets in one go.
#include <QPrintDialog>
#include <algorithm>
#include <utility>

#include "gui/app/batch_print_wizard.h"
#include "gui/app/doc_command_target.h"
#include "gui/app/main_frame.h"
#include "gui/app/veld_app.h"
#include "gui/app/veld_mdi_child_wnd.h"
#include "gui/framework/command_ids.h"
#include "gui/views/veld_print.h"
#include "gui/views/veld_view.h"
#include "model/display_formats.h"
#include "model/veld_doc.h"

namespace veld {

namespace {

// Copies the active data set's page, plot and report formats of one mode into a batch
// data set; the source view is switched to that mode to read them.
void ApplySourceFormats(CVeldView& source, CVeldView& view, const ViewModeRow& row, bool bIgnoreX,
                        bool bIgnoreY) {
  CVeldDoc& src = source.GetDocument();
  CVeldDoc& doc = view.GetDocument();
  PageSettings page = doc.Page();
  page.TakePageSetup(src.Page());
  doc.ApplyPageSettings(page);
  source.OnCommand(row.nCommand);
  if (IsPlotMode(row.nMode)) {
    CPlotFormat format;
    source.GetAxisSettings(format);
    if (bIgnoreX) format.x.bAuto = 0;
    if (bIgnoreY) format.y.bAuto = 0;
    view.SetAxisSettings(format);
    for (auto [pFrom, pTo] : {std::pair{format.pAxisFont, &doc.m_fontAxes},
                              {format.pLegendFont, &doc.m_fontLegend},
                              {format.pTitleFont, &doc.m_fontLegendTitle},
                              {format.pProjInfoFont, &doc.m_fontProjInfo}})
      if (pFrom) *pTo = *pFrom;
    doc.CreatePlotFonts();
    // The view state and options, the normalized head by the batch data set's own rule.
    CViewOptions options;
    source.GetViewOptions(options);
    view.ApplyViewOptions(options);
    doc.NotifySolutionChanged();
  } else {
    CReportFormat format;
    source.GetReportFormat(format);
    // The text keeps this data set's own font.
    format.font = doc.m_fontReport;
    view.SetReportFormat(format);
  }
  view.OnCommand(ID_VIEW_REFRESH);
  view.update();
}

}  // namespace

CPrinterBatchSink::CPrinterBatchSink() = default;
CPrinterBatchSink::~CPrinterBatchSink() = default;

bool CPrinterBatchSink::RunPrintDialog(CVeldView& view) {
  QPrintDialog dialog(&DefaultPrinter(), &view);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  return dialog.exec() == QDialog::Accepted;
}

void CPrinterBatchSink::PrintPage(CVeldView& view) {
  if (!m_pJob) m_pJob = std::make_unique<CPrintJob>(DefaultPrinter());
  CPrintOptions options;
  options.nLanguage = view.GetHost() ? view.GetHost()->GetReportLanguage() : 0;
  options.nScreenDpi = view.logicalDpiX();
  options.pJob = m_pJob.get();
  PrintView(view, DefaultPrinter(), options);
}

void CPrinterBatchSink::EndBatch() {
  m_pJob.reset();
}

CVeldView* CVeldApp::FirstViewOf(const CVeldDoc& doc) const {
  const auto frames = m_pDocManager->FramesOf(doc);
  return frames.empty() ? nullptr : frames.front()->GetActiveView();
}

void CVeldApp::OnFileBatchPrint() {
  CBatchPrintWizard wizard(m_env, m_pMainFrame.get());
  if (wizard.DoModal() != ID_WIZFINISH) return;
  int nApply = 0, bSaveCopy = 0, bIgnoreX = 0, bIgnoreY = 0;
  wizard.GetFormatOptions(nApply, bSaveCopy, bIgnoreX, bIgnoreY);
  CVeldView* pSource = nApply && m_pMainFrame ? m_pMainFrame->ActiveView() : nullptr;
  CVeldDoc* pSourceDoc = pSource ? &pSource->GetDocument() : nullptr;

  // Data sets open before the batch are the user's: the batch neither closes them
  // nor forgets their changes.
  // Printing switches their views from mode to mode, which changes none of their data: a
  // data set that takes no formats keeps the modified flag it had.
  std::vector<const CVeldDoc*> openBefore;
  std::vector<std::pair<CVeldDoc*, bool>> flagsBefore;
  for (int i = 0; i < m_pDocManager->DocumentCount(); ++i) {
    CVeldDoc* pOpen = m_pDocManager->Document(i);
    openBefore.push_back(pOpen);
    flagsBefore.emplace_back(pOpen, pOpen->IsModified());
  }
  std::vector<const CVeldDoc*> formatted;

  CPrinterBatchSink printer;
  CBatchPrintSink& sink = pBatchPrintSink ? *pBatchPrintSink : printer;
  bool bDialogShown = false;
  bool bCancelled = false;
  for (int iFile = 0; iFile < wizard.FilesPage().GetFileCount() && !bCancelled; ++iFile) {
    const std::string strPath = wizard.FilesPage().GetFileName(iFile);
    if (strPath.empty()) continue;
    CVeldDoc* pDoc = OpenDocumentFile(QString::fromStdString(strPath));
    if (!pDoc) continue;
    CVeldView* pView = FirstViewOf(*pDoc);
    if (!pView) continue;
    const bool bFormats = pSourceDoc && pSourceDoc->m_nTestType == pDoc->m_nTestType;
    for (const ViewModeRow& row : ViewModeTable()) {
      if (row.nMode == kViewErrorLog) continue;
      if (!wizard.IsPlotChecked(row.nMode) || !pView->IsPlotTypeAvailable(row.nMode)) continue;
      pView->OnCommand(row.nCommand);
      if (bFormats && pDoc != pSourceDoc) {
        ApplySourceFormats(*pSource, *pView, row, bIgnoreX, bIgnoreY);
        formatted.push_back(pDoc);
      }
      if (!bDialogShown) {
        bDialogShown = true;
        // Cancel in the print dialog ends the whole batch.
        if (!sink.RunPrintDialog(*pView)) {
          bCancelled = true;
          break;
        }
      }
      sink.PrintPage(*pView);
    }
    if (bFormats && bSaveCopy && !bCancelled)
      if (CDocCommandTarget* pTarget = m_pDocManager->TargetOf(*pDoc))
        pTarget->OnCommand(ID_FILE_SAVE_COPY_AS);
    const bool bWasOpen = std::find(openBefore.begin(), openBefore.end(), pDoc) != openBefore.end();
    if (!bWasOpen) {
      pDoc->SetModifiedFlag(false);
      m_pDocManager->CloseDocument(*pDoc);
    }
  }
  sink.EndBatch();
  for (const auto& [pOpen, bModified] : flagsBefore)
    if (std::find(formatted.begin(), formatted.end(), pOpen) == formatted.end()) pOpen->SetModifiedFlag(bModified);
  ScheduleIdle();
}

}  // namespace veld
