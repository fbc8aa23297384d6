// Steps 1 and 2 of the import wizards, the year dialog and the open-file dialog.
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "gui/editors/editor_fields.h"
#include "gui/framework/data_exchange.h"
#include "gui/framework/dialog_buttons.h"
#include "gui/framework/number_edit.h"
#include "gui/framework/quick_tip_ctrl.h"
#include "gui/framework/spin_buttons.h"
#include "gui/wizards/import_wizards.h"
#include "gui/wizards/text_file_viewers.h"

namespace veld {

namespace {
// Lets the user name an import file, analyses it and has the column layout confirmed before it is
// passed on to the wizard's last step. The two pages share the wizard's ImportLayout: leaving step
// 1 replaces it with a fresh analysis, entering step 2 copies it into the page's members, and
// leaving step 2 writes the checked members back. Step 1 also hands its opened file to the wizard,
// so step 2 can show it again without a second read. One set of pages serves both observations and
// rates, so labels, field names and settings sections are chosen by that flag. The year dialog and
// the file dialog stand apart and hand their result back as text.
const char* const kMsgCannotOpen =
    "Unable to open specified import file.\n\nVerify that file exists and is not already in use by another "
    "application.";
// Pairs of description and pattern list, separated by bars and closed by a double bar. A new file
// type needs both halves, and belongs in the first pair too if it should show under the text
// files.
const char* const kImportFilter =
    "Text files (*.csv;*.dat;*.lev;*.mon;*.prn;*.txt)|*.csv;*.dat;*.lev;*.mon;*.prn;*.txt|Comma delimited "
    "files "
    "(*.csv)|*.csv|Levelogger files (*.lev)|*.lev|All files (*.*)|*.*||";
// Upper limit for the column count and every column number. The spin arrows and the data exchange
// both use it, so arrows and typing accept the same range.
constexpr int kMaxColumn = 999;
// The largest 32-bit signed integer. A typed row may go this far, while the arrows stop at
// kMaxSpinRow.
constexpr int kMaxStartRow = 2147483647;
}  // namespace

void CImportFileDialog::SetInitialPath(const std::string& strPath) {
  // Cuts behind the last separator and keeps it: "data/well1.csv" gives "data/", and "C:well1.csv"
  // gives "C:". A bare "well1.csv" has no separator and gives an empty folder.
  const std::size_t nCut = strPath.find_last_of("/\\:");
  m_strFolder = nCut == std::string::npos ? std::string() : strPath.substr(0, nCut + 1);
}

bool CImportFileDialog::DoModal() {
  FileDialogRequest rq;
  rq.bOpen = true;
  rq.strDefaultExt = "txt";
  rq.strFilter = kImportFilter;
  rq.bHideReadOnly = true;
  // The request's name field works both ways: it carries the starting folder in and the chosen
  // path out. After a cancel m_strPath is left as it was.
  rq.strFileName = m_strFolder;
  if (!m_ui.RunFileDialog(rq)) return false;
  m_strPath = rq.strFileName;
  return true;
}

// ---- "Import Date" ----------------------------------------------------------------------------

CImportDateDlg::CImportDateDlg(const FrameworkEnv& env, QWidget* pParent)
    : CMyDialog(env, pParent), m_pDate(new QLabel(this)), m_pYear(new QLineEdit(this)) {
  setWindowTitle(tr("Import Date"));
  SetHelpKey("Import Date");
  m_pDate->setObjectName(QStringLiteral("dateText"));
  m_pYear->setObjectName(QStringLiteral("year"));
  // The limit also applies to text set by the program, so a suggested year longer than four
  // characters is cut when it is loaded into the field.
  m_pYear->setMaxLength(4);
  auto* pYearLabel = new QLabel(tr("Four-digit year:"), this);
  pYearLabel->setBuddy(m_pYear);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(new QLabel(tr("Please enter a four-digit year for the following date:"), this));
  pLayout->addWidget(m_pDate);
  auto* pRow = new QHBoxLayout;
  pRow->addWidget(pYearLabel);
  pRow->addWidget(m_pYear);
  pLayout->addLayout(pRow);
  auto* pOk = new QPushButton(tr("OK"), this);
  pOk->setDefault(true);
  // OnCancel also ends in OnOK, so the button and closing the dialog take the same way out, and
  // the year goes through the same exchange.
  connect(pOk, &QPushButton::clicked, this, [this] { OnOK(); });
  pLayout->addWidget(pOk, 0, Qt::AlignHCenter);
}

void CImportDateDlg::DoDataExchange(CDataExchange& dx) {
  // The date is only shown, so it is written when the dialog loads and is not read back. The year
  // travels in both directions.
  if (!dx.m_bSaveAndValidate) m_pDate->setText(QString::fromStdString(m_strDate));
  DDX_Text(dx, m_pYear, m_strYear);
}

// ---- shared -----------------------------------------------------------------------------------

CImportWizard& CImportPage::Wizard() const {
  // The cast is unchecked: the page must already sit in a sheet, and that sheet must be a
  // CImportWizard. The page constructors therefore work from their bRates argument and do not call
  // Wizard() or IsRates().
  return *static_cast<CImportWizard*>(GetSheet());
}

bool CImportPage::IsRates() const {
  return Wizard().IsRates();
}

// Borrows the refusal of the data exchange for checks made outside DoDataExchange: an exchange in
// saving mode is built only to carry the text to ValidationFail. The callers still have to return
// false themselves to keep the page open.
void CImportPage::RefuseAt(QWidget* pControl, const QString& strText) {
  if (pControl) pControl->setFocus(Qt::OtherFocusReason);
  CDataExchange dx(this, true, Env());
  dx.SetPendingMessage(strText);
  ValidationFail(dx, pControl);
}

// ---- step 1 -----------------------------------------------------------------------------------

CImportFilePage::CImportFilePage(const FrameworkEnv& env, bool bRates)
    : CImportPage(env), m_pFile(new QLineEdit(this)) {
  SetCaption(bRates ? tr("Pumping Period Data Import Wizard -  Step 1 of 3")
                    : tr("Observation Data Import Wizard - Step 1 of 3"));
  SetHelpKey(bRates ? "Step 1.  Open Import File (Import Rates)"
                    : "Step 1.  Open Import File (Import Observations)");
  m_bFirstPage = true;
  const char* pszSection = bRates ? kRatesImportSection : kObsImportSection;
  // Offers the file of the last import. Each wizard reads its own section, so a rate file is not
  // suggested for observations.
  m_strFileName = env.profile.GetProfileString(pszSection, "FileName", "");
  m_pFile->setObjectName(QStringLiteral("fileName"));
  m_pAppend = new QCheckBox(bRates ? tr("&Append pumping periods from import file to data set")
                                   : tr("&Append observations from import file to data set"),
                            this);
  m_pAppend->setObjectName(QStringLiteral("append"));
  auto* pBrowse = new QPushButton(tr("&Browse..."), this);
  auto* pView = new QPushButton(tr("&View Import File..."), this);
  pBrowse->setObjectName(QStringLiteral("browse"));
  pView->setObjectName(QStringLiteral("viewFile"));
  auto* pLabel = new QLabel(tr("Import &file:"), this);
  pLabel->setBuddy(m_pFile);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(pLabel);
  auto* pRow = new QHBoxLayout;
  pRow->addWidget(m_pFile, 1);
  pRow->addWidget(pBrowse);
  pLayout->addLayout(pRow);
  pLayout->addWidget(m_pAppend);
  pLayout->addWidget(pView, 0, Qt::AlignLeft);
  pLayout->addStretch(1);
  connect(pBrowse, &QPushButton::clicked, this, &CImportFilePage::OnBrowse);
  connect(pView, &QPushButton::clicked, this, &CImportFilePage::OnViewFile);
}

void CImportFilePage::DoDataExchange(CDataExchange& dx) {
  DDX_Text(dx, m_pFile, m_strFileName);
  DDX_Check(dx, m_pAppend, m_bAppend);
}

bool CImportFilePage::OnInitDialog() {
  CImportPage::OnInitDialog();
  QuickTips().AddTool(m_pFile, IsRates() ? tr("Name of file containing rate data")
                                         : tr("Name of file containing observed data"));
  return true;
}

void CImportFilePage::OnBrowse() {
  // Saves the fields first, so that a name just typed, and not an older one, decides the folder
  // the dialog starts in.
  UpdateData(true);
  // The observation wizard starts in the folder of the current file, the rate wizard where
  // the dialog starts by itself. The path is kept as chosen: file names are case-sensitive here.
  CImportFileDialog dlg(Env().ui);
  if (!IsRates()) dlg.SetInitialPath(m_strFileName);
  if (!dlg.DoModal()) return;
  m_strFileName = dlg.GetPathName();
  // Only the file field needs refreshing, since the append box was saved above and has not
  // changed.
  m_pFile->setText(QString::fromStdString(m_strFileName));
}

void CImportFilePage::OnViewFile() {
  UpdateData(true);
  // Viewing works on a file object of its own, so it touches neither the wizard's layout nor the
  // file kept for the later steps.
  CImportFile file;
  if (!OpenImportFile(file, m_strFileName)) return;
  file.DetectDevice();
  ViewImportFile(Env(), file, 0, this);
}

// Does the real work of step 1: it opens and analyses the file, and stores layout and file in the
// wizard only when every check has passed. Each early return leaves the wizard's layout as it was.
bool CImportFilePage::OnKillActive() {
  if (!CImportPage::OnKillActive()) return false;
  if (m_strFileName.empty()) {
    RefuseAt(m_pFile, IsRates() ? tr("Enter a file name for the import file!")
                                : tr("Enter a file name for the import file."));
    return false;
  }
  auto pFile = std::make_unique<CImportFile>();
  CImportFile& file = *pFile;
  // Drops the file of an earlier visit before the new one is tried. If opening fails or the user
  // declines below, no outdated file stays behind in the wizard.
  Wizard().KeepOpenedFile(nullptr);
  if (!OpenImportFile(file, m_strFileName)) return false;
  // The analysis starts from a layout of this file: the columns of an earlier one
  // (or of an earlier visit) are not kept.
  ImportLayout layout;
  layout.fileName = m_strFileName;
  layout.append = m_bAppend;
  int bFound = 0;
  {
    // The inner block ends the wait cursor before the question below can appear.
    const CWaitCursor wait(&Env().ui);
    bFound = IsRates() ? file.AnalyzeRateFile(layout) : file.AnalyzeDrawdownFile(layout);
  }
  // Step 2 has no layout to offer for a file without data: say so here, where another
  // file can be chosen, and go on only when the user will give the layout by hand.
  if (!bFound) {
    const std::string strHint = file.NoDataLineHint();
    const std::string strText = "No data line was found in the file: no line holds the numbers of a record." +
                                (strHint.empty() ? std::string() : "\n\n" + strHint) +
                                "\n\nGo on and enter the starting row and the columns by hand?";
    // Any answer but Yes keeps the user on this page. Yes goes on with whatever the layout holds,
    // to be filled in by hand in step 2.
    if (Env().ui.Message(strText, MsgIcon::Exclamation, MsgButtons::YesNo) != IDYES) {
      m_pFile->setFocus();
      return false;
    }
  }
  // The analysis was given the whole layout to fill, so the name and the append choice are set
  // again to make the user's values stand.
  layout.fileName = m_strFileName;
  layout.append = m_bAppend;
  Wizard().m_layout = layout;
  // The wizard takes ownership here, after the last use of the file on this page. Later steps ask
  // for it by name through OpenedFile.
  Wizard().KeepOpenedFile(std::move(pFile));
  return true;
}

// Opens the named import file, or tells the user at the file field why it cannot be read.
bool CImportFilePage::OpenImportFile(CImportFile& file, const std::string& strName) {
  std::string strWhy;
  if (file.Open(strName, &Env().ui, &strWhy)) return true;
  RefuseAt(m_pFile, QString::fromStdString(ImportRefusalMessage(strWhy, tr(kMsgCannotOpen).toStdString())));
  return false;
}

// ---- step 2 -----------------------------------------------------------------------------------

namespace {
// An integer field with its spin arrows, in a grid row with its label.
QLineEdit* AddColumnField(QWidget* pPage, QGridLayout* pGrid, int nRow, int nCol, const QString& strLabel,
                          const char* pszName, int nMin, int nMax, const int* pnFallback,
                          QToolButton** ppUp = nullptr, QToolButton** ppDown = nullptr) {
  auto* pEdit = new CIntegerEdit(pPage);
  // This name is the key by which Field() finds the edit again, so it must match the names used in
  // the exchange, the tips and the checks.
  pEdit->setObjectName(QString::fromLatin1(pszName));
  auto* pLabel = new QLabel(strLabel, pPage);
  pLabel->setBuddy(pEdit);
  const SpinButtons spin = MakeSpinButtons(pPage, pEdit, nMin, nMax, pnFallback);
  if (ppUp) *ppUp = spin.pUp;
  if (ppDown) *ppDown = spin.pDown;
  auto* pBox = new QHBoxLayout;
  pBox->addWidget(pEdit);
  pBox->addLayout(spin.pLayout);
  pGrid->addWidget(pLabel, nRow, nCol);
  // Label and edit take two neighbouring grid columns, so a second field in the same row starts at
  // column 2.
  pGrid->addLayout(pBox, nRow, nCol + 1);
  return pEdit;
}
}  // namespace

CImportStructurePage::CImportStructurePage(const FrameworkEnv& env, bool bRates)
    : CImportPage(env), m_pFileName(new QLineEdit(this)), m_pFileType(new QLabel(this)) {
  SetCaption(bRates ? tr("Pumping Period Data Import Wizard - Step 2 of 3")
                    : tr("Observation Data Import Wizard - Step 2 of 3"));
  SetHelpKey(bRates ? "Step 2.  Identify File Structure (Import Rates)"
                    : "Step 2.  Identify File Structure (Import Observations)");
  m_pFileName->setReadOnly(true);
  m_pFileName->setObjectName(QStringLiteral("fileName"));
  m_pFileType->setObjectName(QStringLiteral("fileType"));
  auto* pGrid = new QGridLayout;
  AddColumnField(this, pGrid, 0, 0, tr("&Columns in file:"), "columns", 2, kMaxColumn, &m_nColumns);
  // The start row is the one field whose arrows are kept, because ShowStartRowSpin hides them for
  // rows beyond their range.
  AddColumnField(this, pGrid, 0, 2, tr("&Starting row:"), "startRow", 1, kMaxSpinRow, &m_nStartRow, &m_pRowUp,
                 &m_pRowDown);
  // Column fields accept 0, which stands for no column. CheckColumns refuses it only where the
  // matching box is ticked.
  QLineEdit* pTime =
      AddColumnField(this, pGrid, 2, 0, tr("Column:"), "timeColumn", 0, kMaxColumn, &m_nTimeColumn);
  QLineEdit* pDate =
      AddColumnField(this, pGrid, 4, 0, tr("Date column:"), "dateColumn", 0, kMaxColumn, &m_nDateColumn);
  QLineEdit* pClock =
      AddColumnField(this, pGrid, 4, 2, tr("Clock column:"), "clockColumn", 0, kMaxColumn, &m_nClockColumn);
  // The value edit has a different name in each wizard but the same member behind it.
  // DoDataExchange and CheckColumns pick the name by the same rule.
  QLineEdit* pValue = AddColumnField(this, pGrid, 6, 0, tr("Column:"), bRates ? "rateColumn" : "valueColumn",
                                     0, kMaxColumn, &m_nValueColumn);
  pGrid->addWidget(MakeSwitchCheck(this, tr("&Elapsed Time"), "useTime", {pTime}), 1, 0, 1, 2);
  // One box governs two fields, since a date and a clock time are used together. The switch boxes
  // stand in the odd grid rows, with their fields in the row below.
  QCheckBox* pDateCheck = MakeSwitchCheck(this, tr("&Date"), "useDateTime", {pDate, pClock});
  pGrid->addWidget(pDateCheck, 3, 0);
  // The second line of the Date box's text: its mnemonic reaches the box too.
  auto* pClockLabel = new QLabel(tr("and C&lock Time"), this);
  pClockLabel->setBuddy(pDateCheck);
  pGrid->addWidget(pClockLabel, 3, 1);
  pGrid->addWidget(MakeSwitchCheck(this, bRates ? tr("R&ate") : tr("D&isplacement"), "useValue", {pValue}), 5,
                   0, 1, 2);
  // The rate wizard has no weight controls, so looking them up there gives null. That is why the
  // exchange, the tips and the column checks leave the weight out for rates.
  if (!bRates) {
    QLineEdit* pWeight =
        AddColumnField(this, pGrid, 8, 0, tr("Column:"), "weightColumn", 0, kMaxColumn, &m_nWeightColumn);
    pGrid->addWidget(MakeSwitchCheck(this, tr("&Weight"), "useWeight", {pWeight}), 7, 0, 1, 2);
  }
  auto* pSelect = new QPushButton(tr("Select Starting &Row..."), this);
  pSelect->setObjectName(QStringLiteral("selectStartingRow"));
  connect(pSelect, &QPushButton::clicked, this, &CImportStructurePage::OnSelectStartingRow);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(m_pFileName);
  pLayout->addWidget(m_pFileType);
  pLayout->addLayout(pGrid);
  pLayout->addWidget(pSelect, 0, Qt::AlignLeft);
  pLayout->addStretch(1);
}

QLineEdit* CImportStructurePage::Field(const char* pszName) const {
  // A name that matches no child gives null, and the compiler cannot catch a misspelling.
  return findChild<QLineEdit*>(QString::fromLatin1(pszName));
}

QCheckBox* CImportStructurePage::Check(const char* pszName) const {
  return findChild<QCheckBox*>(QString::fromLatin1(pszName));
}

void CImportStructurePage::DoDataExchange(CDataExchange& dx) {
  DDX_IntRange(dx, Field("columns"), m_nColumns, 2, kMaxColumn);
  DDX_IntRange(dx, Field("startRow"), m_nStartRow, 1, kMaxStartRow);
  DDX_IntRange(dx, Field("timeColumn"), m_nTimeColumn, 0, kMaxColumn);
  DDX_IntRange(dx, Field("dateColumn"), m_nDateColumn, 0, kMaxColumn);
  DDX_IntRange(dx, Field("clockColumn"), m_nClockColumn, 0, kMaxColumn);
  DDX_IntRange(dx, Field(IsRates() ? "rateColumn" : "valueColumn"), m_nValueColumn, 0, kMaxColumn);
  if (!IsRates()) DDX_IntRange(dx, Field("weightColumn"), m_nWeightColumn, 0, kMaxColumn);
  DDX_Check(dx, Check("useTime"), m_bUseTime);
  DDX_Check(dx, Check("useDateTime"), m_bUseDateTime);
  DDX_Check(dx, Check("useValue"), m_bUseValue);
  if (!IsRates()) DDX_Check(dx, Check("useWeight"), m_bUseWeight);
}

bool CImportStructurePage::OnInitDialog() {
  // The page's fields are loaded on activation, from the shared layout.
  CQuickTipCtrl& tips = QuickTips();
  tips.AddTool(Field("columns"), tr("Number of columns in file"));
  tips.AddTool(Field("startRow"), tr("Row in file to start reading data"));
  tips.AddTool(Field("timeColumn"), tr("Column containing elapsed time values"));
  if (IsRates()) {
    tips.AddTool(Field("rateColumn"), tr("Column containing pumping rate values"));
  } else {
    tips.AddTool(Field("valueColumn"), tr("Column containing displacement values"));
    tips.AddTool(Field("weightColumn"), tr("Column containing measurement weights (optional)"));
  }
  tips.AddTool(Field("dateColumn"), tr("Column containing date values"));
  tips.AddTool(Field("clockColumn"), tr("Column containing clock time values"));
  return true;
}

void CImportStructurePage::ShowStartRowSpin() {
  // Row 32767 still shows the arrows and row 32768 hides them. This has to run after m_nStartRow
  // is set from code, as both callers do.
  const bool bShow = m_nStartRow <= kMaxSpinRow;
  m_pRowUp->setVisible(bShow);
  m_pRowDown->setVisible(bShow);
}

// Refills the page on every visit: from the new analysis when coming from step 1, or from the
// values this page stored when coming back from step 3.
bool CImportStructurePage::OnSetActive() {
  CImportPage::OnSetActive();
  const ImportLayout& l = Wizard().m_layout;
  m_nColumns = l.columnCount;
  m_nStartRow = l.startRow;
  m_nTimeColumn = l.timeColumn;
  m_nValueColumn = IsRates() ? l.rateColumn : l.valueColumn;
  m_nWeightColumn = l.weightColumn;
  m_nDateColumn = l.dateColumn;
  m_nClockColumn = l.clockColumn;
  m_bUseTime = l.useTime;
  m_bUseDateTime = l.useDateTime;
  m_bUseValue = IsRates() ? l.useRate : l.useValue;
  m_bUseWeight = l.useWeight;
  // The observation wizard offers last time's columns again for the same file.
  if (!m_bActivated && !IsRates() && l.fileName == Wizard().LastFile()) {
    // Only columns and starting row come from the settings; the ticked boxes remain those of the
    // analysis. The limit to the first activation keeps a later visit from overwriting corrections
    // the user has made.
    const Profile& p = Env().profile;
    const char* pszSection = kObsImportSection;
    m_nColumns = p.GetProfileInt(pszSection, "Col", 2);
    m_nStartRow = p.GetProfileInt(pszSection, "StartRow", 1);
    m_nTimeColumn = p.GetProfileInt(pszSection, "TCol", 1);
    m_nValueColumn = p.GetProfileInt(pszSection, "SCol", 2);
    m_nWeightColumn = p.GetProfileInt(pszSection, "WCol", 0);
    m_nDateColumn = p.GetProfileInt(pszSection, "DCol", 0);
    m_nClockColumn = p.GetProfileInt(pszSection, "CCol", 0);
    // Last time's columns are those its choices used (a time column leaves the date and
    // clock at 0): a box the analysis ticks keeps the analysis's column where they have none.
    auto keep = [](int bUsed, int& nColumn, int nFound) {
      // Suppose the last import used elapsed time and saved DCol 0, while the analysis now ticks
      // date and time with the date in column 1: the date column becomes 1. A saved column 3 would
      // stay 3, and an unticked box keeps its 0.
      if (bUsed && nColumn < 1) nColumn = nFound;
    };
    keep(m_bUseTime, m_nTimeColumn, l.timeColumn);
    keep(m_bUseDateTime, m_nDateColumn, l.dateColumn);
    keep(m_bUseDateTime, m_nClockColumn, l.clockColumn);
    keep(m_bUseValue, m_nValueColumn, l.valueColumn);
    keep(m_bUseWeight, m_nWeightColumn, l.weightColumn);
  }
  // Set on the first visit even when no saved columns were used, so choosing last time's file only
  // later gives the plain analysis.
  m_bActivated = true;
  // Capitals are for display only; the layout keeps the name as chosen, which is the one used for
  // opening the file.
  m_pFileName->setText(QString::fromStdString(l.fileName).toUpper());
  m_pFileType->setText(tr("File Type:  ") + QString::fromStdString(l.device));
  // The members must be complete before this loads them into the fields.
  UpdateData(false);
  ShowStartRowSpin();
  ShowQuickTip(
      tr("Click the Select Starting Row button to choose a new starting row or to review the order of "
         "data columns in the import file."));
  return true;
}

void CImportStructurePage::OnSelectStartingRow() {
  int nRow = m_nStartRow;
  // Reads this one field directly, because its text may not have reached the member yet. A full
  // UpdateData would also check the other fields and could refuse over one of them.
  ParseFieldInt(Field("startRow")->text(), nRow);
  CImportFile fresh;
  // The file kept by step 1 is preferred; it is null when the file has changed on the disk since,
  // and then it is opened anew. The local object lives to the end of the method because pFile may
  // point to it.
  CImportFile* pFile = Wizard().OpenedFile(Wizard().m_layout.fileName);
  if (!pFile && fresh.Open(Wizard().m_layout.fileName, &Env().ui)) pFile = &fresh;
  if (!pFile) return;
  pFile->DetectDevice();
  m_nStartRow = ViewImportFileSelectRow(Env(), *pFile, nRow, this);
  // Writes just this field, so entries in the others that are not saved yet survive.
  Field("startRow")->setText(FieldText(m_nStartRow));
  ShowStartRowSpin();
}

// Stops at the first problem, in this order: ticked boxes without a column, columns beyond the
// column count, then missing boxes. It reads the members, so the fields must have been saved
// before.
bool CImportStructurePage::CheckColumns() {
  const bool bRates = IsRates();
  auto refuse = [this](const char* pszField, const QString& strText) {
    // The first letter tells boxes from fields: the box names begin with "use" and no field name
    // here begins with "u". A new field name has to respect that.
    RefuseAt(pszField[0] == 'u' ? static_cast<QWidget*>(Check(pszField)) : Field(pszField), strText);
    return false;
  };
  const char* pszValue = bRates ? "rateColumn" : "valueColumn";
  if (m_bUseTime && m_nTimeColumn < 1) return refuse("timeColumn", tr("Enter time column > 0."));
  if (m_bUseDateTime && m_nDateColumn < 1) return refuse("dateColumn", tr("Enter date column > 0."));
  if (m_bUseDateTime && m_nClockColumn < 1) return refuse("clockColumn", tr("Enter clock time column > 0."));
  if (m_bUseValue && m_nValueColumn < 1)
    return refuse(pszValue, bRates ? tr("Enter rate column > 0.") : tr("Enter displacement column > 0."));
  if (!bRates && m_bUseWeight && m_nWeightColumn < 1)
    return refuse("weightColumn", tr("Enter weight column > 0."));
  // This applies whether or not the box is ticked. With 4 columns in the file, column 4 passes and
  // column 5 is refused.
  if (m_nTimeColumn > m_nColumns)
    return refuse("timeColumn", tr("Time column exceeds number of columns in file."));
  if (m_nValueColumn > m_nColumns)
    return refuse(pszValue, bRates ? tr("Rate column exceeds number of columns in file.")
                                   : tr("Displacement column exceeds number of columns in file."));
  if (!bRates) {
    if (m_nWeightColumn > m_nColumns)
      return refuse("weightColumn", tr("Weight column exceeds number of columns in file."));
    if (m_nDateColumn > m_nColumns)
      return refuse("dateColumn", tr("Date column exceeds number of columns in file."));
    if (m_nClockColumn > m_nColumns)
      return refuse("clockColumn", tr("Clock time column exceeds number of columns in file."));
  }
  // Either source of time is enough, and both together are allowed; OnKillActive then tells the
  // user which one counts.
  if (!m_bUseTime && !m_bUseDateTime)
    return refuse("useTime", tr("File must contain elapsed time or date/time data."));
  if (!m_bUseValue)
    return refuse("useValue",
                  bRates ? tr("File must contain rate data.") : tr("File must contain displacement data."));
  return true;
}

bool CImportStructurePage::OnKillActive() {
  // The order matters: the base class has its say first, and the columns are checked only if it
  // agrees.
  if (!CImportPage::OnKillActive() || !CheckColumns()) return false;
  // This only informs: both choices and all their columns are still stored in the layout below.
  if (m_bUseTime && m_bUseDateTime)
    Env().ui.Message(
        "You have chosen to import both elapsed time and date/time values from the file.  VELDORAN will "
        "import "
        "time values from the selected elapsed time column for you.",
        MsgIcon::Information);
  // Written only after all checks have passed. File name, append choice and device are not touched
  // and remain as step 1 left them.
  ImportLayout& l = Wizard().m_layout;
  l.columnCount = m_nColumns;
  l.startRow = m_nStartRow;
  l.timeColumn = m_nTimeColumn;
  l.dateColumn = m_nDateColumn;
  l.clockColumn = m_nClockColumn;
  l.useTime = m_bUseTime;
  l.useDateTime = m_bUseDateTime;
  // The mirror of OnSetActive: the shared value member goes back to the pair of its own series,
  // and the other series' entries are left alone.
  if (IsRates()) {
    l.rateColumn = m_nValueColumn;
    l.useRate = m_bUseValue;
  } else {
    l.valueColumn = m_nValueColumn;
    l.weightColumn = m_nWeightColumn;
    l.useValue = m_bUseValue;
    l.useWeight = m_bUseWeight;
  }
  return true;
}

}  // namespace veld
