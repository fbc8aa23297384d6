/*
 * Answers the program's user-interface requests with Qt dialogs, message boxes, tips and a
 * progress window, parented to m_pMainWnd. The dialog calls return false when the environment they
 * need is null. Where a dialog is built here, it is filled from the request, run modally, and its
 * result copied back only on acceptance, so a cancelled request keeps its old values. Requests
 * that belong to the frame go out through fn... callbacks, and an unset callback makes the call do
 * nothing or return false. The progress calls share one window and counter and run in the order
 * begin, step, end.
 */
#include "gui/app/qt_ui_services.h"

#include <QApplication>
#include <QCursor>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QToolTip>

#include "gui/app/main_frame.h"
#include "gui/editors/annotations_sheet.h"
#include "gui/editors/aq_system_pages.h"
#include "gui/editors/test_type_dlg.h"
#include "gui/editors/units_page.h"
#include "gui/editors/well_edit_sheet.h"
#include "gui/editors/well_sheet.h"
#include "gui/framework/balloon_tip.h"
#include "gui/framework/progress_wnd.h"
#include "gui/framework/select_well_dlg.h"
#include "gui/matching/auto_match_sheet.h"
#include "gui/matching/match_toolbox_sheet.h"
#include "gui/matching/solution_sheet.h"
#include "gui/tools/mound_dlg.h"
#include "gui/framework/my_dialog.h"
#include "gui/views/veld_view.h"
#include "gui/wizards/dos_import_wizard.h"
#include "gui/wizards/import_wizards.h"
#include "gui/wizards/new_data_set_dlg.h"
#include "gui/wizards/pt_wizard.h"
#include "model/data_set_file.h"

namespace veld {

CQtUiServices::CQtUiServices() = default;
// Destroying m_pProgress needs the whole CProgressWnd type, which this file includes.
CQtUiServices::~CQtUiServices() = default;

// Blocks until the box is closed and returns the ID of the chosen button. Escape picks Cancel
// where there is one; in a Yes/No box Qt takes No as the escape button, so the caller gets IDNO.
int CQtUiServices::MessageBox(const MessageRequest& rq) {
  QMessageBox box(m_pMainWnd);
  box.setWindowTitle(QString::fromStdString(rq.GetCaption()));
  box.setText(QString::fromStdString(rq.strText));
  switch (rq.GetIcon()) {
    case MsgIcon::Stop:
      box.setIcon(QMessageBox::Critical);
      break;
    case MsgIcon::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case MsgIcon::Question:
      box.setIcon(QMessageBox::Question);
      break;
    // Any icon not listed above is shown as a warning.
    default:
      box.setIcon(QMessageBox::Warning);
      break;
  }
  switch (rq.nButtons) {
    case MsgButtons::Ok:
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case MsgButtons::OkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
    case MsgButtons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    case MsgButtons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
    case MsgButtons::RetryCancel:
      box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
      break;
  }
  // A short message makes a narrow box whose title bar cuts its caption short: the box is
  // at least as wide as the caption and the title bar's buttons. The box fixes its own size,
  // so the width is asked for by a spacer in its layout.
  if (auto* pGrid = qobject_cast<QGridLayout*>(box.layout())) {
    const int nWidth = TitleBarWidth(box.windowTitle());
    // The spacer takes a new last row across all columns: in a grid of 3 rows and 2 columns it
    // goes to row 3, column 0, spanning 2. It has no height of its own, and the layout takes
    // ownership of it.
    pGrid->addItem(new QSpacerItem(nWidth, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), pGrid->rowCount(),
                   0, 1, pGrid->columnCount());
  }
  switch (box.exec()) {
    case QMessageBox::Ok:
      return IDOK;
    case QMessageBox::Yes:
      return IDYES;
    case QMessageBox::No:
      return IDNO;
    case QMessageBox::Retry:
      return IDRETRY;
    default:
      return IDCANCEL;
  }
}

// The anchor is chosen in order: the request's own point, the centre of its status pane, the
// centre of the main window. With no point and nStatusPane 2 the tip goes to pane 2; with
// nStatusPane -1 it goes to the window's centre.
void CQtUiServices::ShowBalloonTip(const BalloonRequest& rq) {
  if (!m_pMainWnd) return;
  std::optional<QPoint> ptAnchor;
  if (rq.ptAnchor)
    ptAnchor = QPoint(rq.ptAnchor->nX, rq.ptAnchor->nY);
  else if (rq.nStatusPane >= 0 && fnPaneCentre)
    ptAnchor = fnPaneCentre(rq.nStatusPane);
  if (!ptAnchor) ptAnchor = WidgetCentre(m_pMainWnd);
  CBalloonTip::Show(m_pMainWnd, QString::fromStdString(rq.strText), ptAnchor, rq.nPlacement, rq.bIcon,
                    rq.nDelayMs, rq.nDisplayMs);
}

void CQtUiServices::ShowHelpPopup(const std::string& strText) {
  // Qt hides a tip that is showing when the text is empty.
  QToolTip::showText(QCursor::pos(), QString::fromStdString(strText), m_pMainWnd);
}

bool CQtUiServices::RunUnitsSheet(UnitsRecord& units, int nTestType) {
  // The test on the left keeps a null environment from being dereferenced. The veld:: prefix is
  // needed wherever the free function shares the method's name; without it the name would find the
  // method itself.
  return pEnv && veld::RunUnitsSheet(*pEnv, units, nTestType, m_pMainWnd);
}

bool CQtUiServices::RunAnnotationsSheet(CVeldDoc& doc, AnnotationsRecord& rec) {
  return pEnv && veld::RunAnnotationsSheet(*pEnv, doc, rec, m_pMainWnd);
}

bool CQtUiServices::ChooseNewDataSet(NewDataSetRequest& rq) {
  if (!pEnv) return false;
  CNewDataSetDlg dlg(*pEnv, rq.entries, m_pMainWnd);
  if (dlg.DoModal() != IDOK) return false;
  rq.strChoice = dlg.GetChoice();
  return true;
}

bool CQtUiServices::RunPumpingTestTypeDialog(int& bSingleWell) {
  if (!pEnv) return false;
  CPumpingTestTypeDlg dlg(*pEnv, m_pMainWnd);
  if (dlg.DoModal() != IDOK) return false;
  bSingleWell = dlg.m_bSingleWell;
  return true;
}

bool CQtUiServices::RunNewDataSetWizard(NewDataSetRecord& rec) {
  return pEnv && veld::RunNewDataSetWizard(*pEnv, rec, m_pMainWnd);
}

bool CQtUiServices::RunDosImportWizard(DosImportRequest& rq) {
  return pEnv && veld::RunDosImportWizard(*pEnv, rq, m_pMainWnd);
}

bool CQtUiServices::RunSelectWellDialog(SelectWellRequest& rq) {
  if (!pEnv) return false;
  CSelectWellDlg dlg(*pEnv, m_pMainWnd);
  // The title, the preselection and the names have to be in place before DoModal, which returns
  // only when the dialog is closed.
  dlg.m_strTitle = rq.strTitle;
  dlg.m_strSelection = rq.strPreselect;
  for (const std::string& str : rq.names) dlg.AddName(str);
  if (dlg.DoModal() != IDOK) return false;
  rq.nSelected = dlg.m_nSelection;
  return true;
}

void CQtUiServices::BeginProgress(const std::string& strTitle, int nSteps) {
  // A second begin without an end replaces the earlier window and starts the count again.
  m_pProgress = std::make_unique<CProgressWnd>();
  m_pProgress->SetCaption(QString::fromStdString(strTitle));
  // The step count is a divisor in StepProgress, so zero or a negative number becomes 1.
  m_nProgressSteps = nSteps > 0 ? nSteps : 1;
  m_nProgressDone = 0;
  if (m_pMainWnd) m_pProgress->Create(m_pMainWnd, 5);
}

void CQtUiServices::StepProgress() {
  if (!m_pProgress) return;
  ++m_nProgressDone;
  // Multiplying first keeps the integer division useful: 3 steps give 33, 66 and 100, where 1 / 3
  // * 100 would give 0. The value is not capped, so callers should step no more often than they
  // announced.
  m_pProgress->SetPercent(m_nProgressDone * 100 / m_nProgressSteps);
}

void CQtUiServices::EndProgress() {
  // With the window gone, a late StepProgress returns at once.
  m_pProgress.reset();
}

// Qt keeps override cursors on a stack, so pairs may nest, but each begin needs its own end or the
// wait cursor stays.
void CQtUiServices::BeginWaitCursor() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
}
void CQtUiServices::EndWaitCursor() {
  QApplication::restoreOverrideCursor();
}

// Turns a filter of description and pattern pairs split by bars into Qt's form. "Text
// (*.txt;*.dat)|*.txt;*.dat|All (*.*)|*.*||" becomes "Text (*.txt *.dat);;All (*)".
QString QtNameFilters(const std::string& strFilter) {
  const QStringList parts = QString::fromStdString(strFilter).split(QLatin1Char('|'));
  QStringList filters;
  // Parts are taken two at a time; a last description without a pattern is dropped.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    // The double bar at the end of a filter yields an empty description, which ends the list.
    if (parts[i].isEmpty()) break;
    QString strPattern = parts[i + 1];
    // To Qt "*.*" asks for a dot in the name, so it would hide files without an extension.
    strPattern.replace(QStringLiteral("*.*"), QStringLiteral("*"));
    strPattern.replace(QLatin1Char(';'), QLatin1Char(' '));
    QString strDesc = parts[i];
    // Qt reads the patterns from the parentheses, so the description loses its own and gets the
    // converted ones below. The cut is at the first parenthesis: "Plots (old) (*.plt)" keeps only
    // "Plots".
    const qsizetype nParen = strDesc.indexOf(QLatin1Char('('));
    if (nParen >= 0) strDesc = strDesc.left(nParen).trimmed();
    filters << strDesc + QStringLiteral(" (") + strPattern + QLatin1Char(')');
  }
  return filters.join(QStringLiteral(";;"));
}

bool CQtUiServices::RunFileDialog(FileDialogRequest& rq) {
  QString strStart = QString::fromStdString(rq.strFileName);
  // A pattern is what the filter already says. Saving a data set that has no file yet
  // proposes the name its window shows rather than an empty field.
  if (strStart.contains(QLatin1Char('*')))
    strStart = !rq.bOpen && rq.strDefaultExt == kDataSetDefaultExt
                   ? QStringLiteral("Untitled.") + QString::fromLatin1(kDataSetDefaultExt)
                   : QString();
  // The start name goes in as the directory argument, which Qt splits into a folder and a
  // preselected file name.
  QFileDialog dlg(m_pMainWnd, QString(), strStart, QtNameFilters(rq.strFilter));
  dlg.setAcceptMode(rq.bOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  // AnyFile also accepts a name that does not exist yet, which saving needs, and opening too when
  // bFileMustExist is off.
  dlg.setFileMode(rq.bOpen && rq.bFileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  // A name typed without an extension means one with the default extension, when
  // opening as when saving (and the overwrite question asks about that name).
  dlg.setDefaultSuffix(QString::fromStdString(rq.strDefaultExt));
  // Qt asks before overwriting unless told otherwise, so the option is set only for a save that
  // wants no question.
  if (!rq.bOpen && !rq.bPromptOverwrite) dlg.setOption(QFileDialog::DontConfirmOverwrite);
  if (dlg.exec() != QDialog::Accepted) return false;
  const QStringList files = dlg.selectedFiles();
  // An accepted dialog without a file name counts as cancelled, and rq.strFileName keeps what the
  // caller put there.
  if (files.isEmpty() || files.front().isEmpty()) return false;
  rq.strFileName = files.front().toStdString();
  return true;
}

void CQtUiServices::AddToRecentFileList(const std::string& strPath) {
  if (fnAddRecentFile) fnAddRecentFile(strPath);
}

bool CQtUiServices::EditWell(WellEditRequest& rq) {
  return m_pEnv && RunWellEditSheet(*m_pEnv, rq, m_pMainWnd);
}

bool CQtUiServices::RunWellSheet(CVeldDoc& doc) {
  return m_pEnv && veld::RunWellSheet(*m_pEnv, doc, m_pMainWnd);
}

bool CQtUiServices::RunMatchToolbox(ToolboxRecord& rec) {
  return m_pEnv && veld::RunMatchToolbox(*m_pEnv, rec, m_pMainWnd);
}

bool CQtUiServices::RunImportWellDialog(ImportWellRequest& rq) {
  return m_pEnv && veld::RunImportWellDialog(*m_pEnv, rq, m_pMainWnd);
}

bool CQtUiServices::RunObsImportWizard(const ObsImportRequest& rq) {
  return m_pEnv && veld::RunObsImportWizard(*m_pEnv, rq, m_pMainWnd);
}

bool CQtUiServices::RunRatesImportWizard(const RatesImportRequest& rq) {
  return m_pEnv && veld::RunRatesImportWizard(*m_pEnv, rq, m_pMainWnd);
}

void CQtUiServices::SetStatusText(const std::string& strText) {
  if (fnSetStatusText) fnSetStatusText(QString::fromStdString(strText));
}

bool CQtUiServices::RunSolutionChooser(SolutionChooserRequest& rq) {
  // A request without a document fails just as a cancelled one does, so the caller cannot tell the
  // two apart by the result.
  if (!pEnv || !rq.pDocument) return false;
  CSolutionSheet sheet(*pEnv, *rq.pDocument, m_pMainWnd);
  sheet.SetOptionB(rq.nTestType);
  sheet.SetSelection(rq.nSelection);
  // Without bHasFilters the sheet keeps the filters it starts with, and rq.filters is ignored.
  if (rq.bHasFilters) sheet.SetFilters(rq.filters);
  if (sheet.DoModal() != IDOK) return false;
  rq.nSelection = sheet.GetSelection();
  return true;
}

bool CQtUiServices::RunAutoMatchSheet(AutoMatchRecord& rec) {
  return pEnv && rec.pDocument && veld::RunAutoMatchSheet(*pEnv, rec, m_pMainWnd);
}

bool CQtUiServices::RunTestTypeDialog(TestTypeRequest& rq) {
  if (!pEnv) return false;
  CTestTypeDlg dlg(*pEnv, m_pMainWnd);
  // nTestType goes both ways: it sets the dialog's starting value and takes the user's choice
  // after OK.
  dlg.m_nTestType = rq.nTestType;
  if (dlg.DoModal() != IDOK) return false;
  rq.nTestType = dlg.m_nTestType;
  return true;
}

void CQtUiServices::SetParameterToolbar(const ParameterToolbarRecord& rec) {
  if (fnParameterToolbar) fnParameterToolbar(rec);
}

void CQtUiServices::ShowParameterToolbarValue(double dValue, bool bSelect) {
  if (fnParameterValue) fnParameterValue(dValue, bSelect);
}

bool CQtUiServices::RunAquiferDataSheet(CVeldDoc& doc, AquiferRecord& rec) {
  // The sheet is run by the callback's owner; with no callback set the result is false, as for a
  // cancel.
  return fnRunAquiferDataSheet && fnRunAquiferDataSheet(doc, rec);
}

bool CQtUiServices::RunMoundDialog(MoundDialogRequest& rq) {
  if (!pEnv) return false;
  // The callback holds its own QPointer, which turns null if the window is destroyed, where a
  // plain pointer would dangle.
  QPointer<QWidget> pMainWnd = m_pMainWnd;
  // The grid is the active view's, computed while the dialog waits.
  auto fnContour = [pMainWnd](const CMoundDlg& dlg, const MoundContourRecord& rec) {
    auto* pFrame = qobject_cast<CMainFrame*>(pMainWnd.data());
    // The view is looked up at each call, so the grid goes to whichever view is active then. With
    // no frame or no view the contour request is dropped and the dialog carries on.
    CVeldView* pView = pFrame ? pFrame->ActiveView() : nullptr;
    if (!pView) return;
    if (dlg.IsRectangular())
      pView->OnRectangularMoundGrid(rec);
    else
      pView->OnCircularMoundGrid(rec);
  };
  return veld::RunMoundDialog(*pEnv, rq, fnContour, m_pMainWnd);
}

bool CQtUiServices::RunAQSystemSheet(AQSystemSheetRecord& rec) {
  // The three AQ sheets share one template; the class named here decides which pages open and has
  // to fit the record type.
  return m_pEnv && RunAQPropSheet<CAQSystemPropSheet>(*m_pEnv, rec, m_pMainWnd);
}

bool CQtUiServices::RunAQUnitSheet(AQUnitSheetRecord& rec) {
  return m_pEnv && RunAQPropSheet<CAQUnitPropSheet>(*m_pEnv, rec, m_pMainWnd);
}

bool CQtUiServices::RunAQLayerSheet(AQLayerSheetRecord& rec) {
  return m_pEnv && RunAQPropSheet<CAQLayerPropSheet>(*m_pEnv, rec, m_pMainWnd);
}

}  // namespace veld
