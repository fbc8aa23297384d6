// The view's print commands: File > Print with its dialog, printing without the dialog
// (batch printing), File > Print Preview, and File > Page Setup. The dialogs only
// configure the printer; the pages come from PrintView.

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "gui/framework/command_ids.h"
#include "gui/framework/framework_env.h"
#include "gui/views/page_setup_sheet.h"
#include "gui/views/veld_print.h"
#include "gui/views/veld_view.h"
#include "model/veld_doc.h"

namespace veld {

// Runs the print, direct print, preview and page setup commands, returning false only for an ID it
// does not know; a cancelled dialog still counts as handled. The printing commands share one
// printer and one set of options, and send their pages through PrintView. Once they finish, the
// scroll position is reset and the bars are synchronized to it, while page setup and a cancelled
// print dialog return before that.
bool CVeldView::OnPrintCommand(int nID) {
  CPrintOptions options;
  options.nLanguage = m_pHost ? m_pHost->GetReportLanguage() : 0;
  options.nScreenDpi = logicalDpiX();
  QPrinter& printer = DefaultPrinter();
  switch (nID) {
    case ID_FILE_PRINT: {
      QPrintDialog dialog(&printer, this);
      dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
      dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
      if (dialog.exec() != QDialog::Accepted) return true;
      PrintView(*this, printer, options);
      break;
    }
    case ID_FILE_PRINT_DIRECT:
      PrintView(*this, printer, options);
      break;
    case ID_FILE_PRINT_PREVIEW: {
      QPrintPreviewDialog preview(&printer, this);
      // Must be set before connect, because the lambda copies options at that moment; a later
      // change would not reach the preview's pages.
      options.bPreview = true;
      connect(&preview, &QPrintPreviewDialog::paintRequested, this,
              [this, options](QPrinter* pPrinter) { PrintView(*this, *pPrinter, options); });
      m_doc.m_bPrintPreview = 1;
      preview.exec();
      m_doc.m_bPrintPreview = 0;
      break;
    }
    case ID_FILE_PAGE_SETUP:
      OnFilePageSetup();
      return true;
    default:
      return false;
  }
  // After printing the view starts again from its top.
  m_nScrollX = m_nScrollY = 0;
  SyncScrollBars();
  Invalidate(true);
  return true;
}

void CVeldView::OnFilePageSetup() {
  FrameworkEnv env{m_doc.Prof(), m_doc.Ui(), HelpOfHost(), {}};
  CPageSetupSheet sheet(env, this);
  // The sheet works on a copy, so Cancel leaves the document as it was. The forced Y label
  // rotation is not part of PageSettings and travels separately through bForce.
  PageSettings page = m_doc.Page();
  sheet.SetMargins(page.m_dTopMargin, page.m_dBottomMargin, page.m_dLeftMargin, page.m_dRightMargin);
  sheet.SetOptions(page.m_bShowHeader, page.m_bShowFooter, page.m_bRotateYLabel, GetForceYLabelRotation());
  if (sheet.DoModal() != IDOK) return;
  sheet.GetMargins(page.m_dTopMargin, page.m_dBottomMargin, page.m_dLeftMargin, page.m_dRightMargin);
  int bForce = 0;
  sheet.GetOptions(page.m_bShowHeader, page.m_bShowFooter, page.m_bRotateYLabel, bForce);
  SetForceYLabelRotation(bForce);
  m_doc.ApplyPageSettings(page);
  m_doc.SavePageSettings();
}

}  // namespace veld
