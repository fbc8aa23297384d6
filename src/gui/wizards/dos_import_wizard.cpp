/*
 * Collects a file name and a convert-all choice on a single page and copies them to the caller's
 * request when the wizard ends with Finish. The widgets and the page's members meet in
 * DoDataExchange, so handlers that need the typed name call UpdateData(true) first. TakeFields is
 * the common check for leaving the page and for finishing. The chosen file is opened here for
 * preview, not imported.
 */
#include "gui/wizards/dos_import_wizard.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "gui/framework/data_exchange.h"
#include "gui/framework/quick_tip_ctrl.h"
#include "gui/wizards/text_file_viewers.h"
#include "import/import_file.h"
#include "platform/ui_services.h"

namespace veld {

CDosImportPage::CDosImportPage(const FrameworkEnv& env)
    : CMyPropertyPage(env),
      m_pFile(new QLineEdit(this)),
      m_pConvertAll(new QCheckBox(tr("Co&nvert all data sets with .DAT extension in this folder"), this)),
      m_pWarning(new QGroupBox(tr("Warning"), this)) {
  SetCaption(tr("Import VELDORAN for DOS Wizard - Step 1 of 1"));
  SetHelpKey("Import VELDORAN for DOS Wizard (File>New)");
  m_bFirstPage = m_bLastPage = true;
  m_pFile->setObjectName(QStringLiteral("fileName"));
  m_pConvertAll->setObjectName(QStringLiteral("convertAll"));
  m_pWarning->setObjectName(QStringLiteral("warning"));
  auto* pIcon = new QLabel(m_pWarning);
  pIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
  auto* pWarningRow = new QHBoxLayout(m_pWarning);
  pWarningRow->addWidget(pIcon);
  pWarningRow->addWidget(
      new QLabel(tr("Importing this file will replace data in the active data set!"), m_pWarning), 1);
  auto* pBrowse = new QPushButton(tr("B&rowse..."), this);
  auto* pView = new QPushButton(tr("&View Import File..."), this);
  pBrowse->setObjectName(QStringLiteral("browse"));
  pView->setObjectName(QStringLiteral("viewFile"));
  auto* pLabel = new QLabel(tr("F&ile name:"), this);
  // A line edit has no caption, so the label's mnemonic (Alt+I) moves the focus to it.
  pLabel->setBuddy(m_pFile);

  auto* pLayout = new QVBoxLayout(this);
  // The texts wrap at the page's width rather than run past its edge.
  for (const QString& str : {tr("Use this wizard to import a data set created with a DOS version of VELDORAN."),
                             tr("Choose an VELDORAN for DOS data set:")}) {
    auto* pText = new QLabel(str, this);
    pText->setWordWrap(true);
    pLayout->addWidget(pText);
  }
  auto* pRow = new QHBoxLayout;
  pRow->addWidget(pLabel);
  pRow->addWidget(m_pFile, 1);
  pRow->addWidget(pBrowse);
  pLayout->addLayout(pRow);
  pLayout->addWidget(m_pConvertAll);
  pLayout->addWidget(pView, 0, Qt::AlignLeft);
  pLayout->addWidget(m_pWarning);
  pLayout->addStretch(1);
  connect(pBrowse, &QPushButton::clicked, this, &CDosImportPage::OnBrowse);
  connect(pView, &QPushButton::clicked, this, &CDosImportPage::OnViewImportFile);
}

void CDosImportPage::DoDataExchange(CDataExchange& dx) {
  DDX_Text(dx, m_pFile, m_strFileName);
  DDX_Check(dx, m_pConvertAll, m_bConvertAll);
}

bool CDosImportPage::OnInitDialog() {
  CMyPropertyPage::OnInitDialog();
  // The flag is read once here, so it has to be set before the dialog runs, as RunDosImportWizard
  // does through SetPageFlag.
  m_pWarning->setVisible(m_bShowReplaceWarning != 0);
  QuickTips().AddTool(m_pFile, tr("Name of file to import"));
  return true;
}

bool CDosImportPage::OnSetActive() {
  CMyPropertyPage::OnSetActive();
  // Without a sheet there are no wizard buttons to set.
  if (GetSheet()) GetSheet()->SetWizardButtons(PSWIZB_FINISH);
  return true;
}

void CDosImportPage::OnBrowse() {
  // Keeps the current state of the check box and the name; the result is ignored, so browsing goes
  // on even if the exchange fails.
  UpdateData(true);
  FileDialogRequest rq;
  rq.bOpen = true;
  rq.strDefaultExt = "dat";
  rq.strFileName = "*.dat";
  rq.strFilter = "VELDORAN-DOS (*.dat)|*.dat|All files (*.*)|*.*||";
  rq.bHideReadOnly = true;
  // The dialog returns the path in the same field that held the "*.dat" pattern. On cancel or an
  // empty name, the edit and the current folder stay as they were.
  if (!Env().ui.RunFileDialog(rq) || rq.strFileName.empty()) return;
  // The path is kept as chosen (file names are case-sensitive here); its folder becomes
  // the current one, the folder a conversion of all data sets works in.
  m_strFileName = rq.strFileName;
  m_pFile->setText(QString::fromStdString(m_strFileName));
  // The current folder belongs to the whole process, so relative names used later resolve against
  // it too: choosing /data/old/a.dat makes it /data/old.
  QDir::setCurrent(QFileInfo(m_pFile->text()).absolutePath());
}

void CDosImportPage::OnViewImportFile() {
  UpdateData(true);
  CImportFile file;
  std::string strWhy;
  if (!file.Open(m_strFileName, &Env().ui, &strWhy)) {
    Env().ui.Message(ImportRefusalMessage(strWhy, "Unable to open specified import file!"), MsgIcon::Exclamation);
    m_pFile->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The viewer works on a pointer to the local file object, which outlives the modal run.
  CPreviewTextDlg dlg(Env(), this);
  dlg.SetFile(&file);
  dlg.DoModal();
}

// Reads the fields and refuses an empty name. DoDataExchange merely transfers the text, so the
// rule is applied afterwards, with a second exchange object made to carry the message to
// ValidationFail.
bool CDosImportPage::TakeFields() {
  if (!UpdateData(true)) return false;
  if (m_strFileName.empty()) {
    m_pFile->setFocus(Qt::OtherFocusReason);
    CDataExchange dx(this, true, Env());
    dx.SetPendingMessage(tr("Enter import file name."));
    ValidationFail(dx, m_pFile);
    return false;
  }
  return true;
}

bool CDosImportPage::OnKillActive() {
  return CMyPropertyPage::OnKillActive() && TakeFields();
}

// The name is checked before the base class finishes the wizard, so a missing name stops Finish
// early.
bool CDosImportPage::OnWizardFinish() {
  return TakeFields() && CMyPropertyPage::OnWizardFinish();
}

CDosImportWizard::CDosImportWizard(const FrameworkEnv& env, QWidget* pParent)
    : CMyPropertySheet(env, tr("VELDORAN for DOS Wizard"), pParent), m_page(env) {
  AddPage(&m_page);
}

// Any result but ID_WIZFINISH leaves the name and the choice in rq untouched. The page lives
// inside the local wizard, so its values are copied out before returning.
bool RunDosImportWizard(const FrameworkEnv& env, DosImportRequest& rq, QWidget* pParent) {
  CDosImportWizard wizard(env, pParent);
  wizard.SetWizardMode();
  wizard.SetPageFlag(rq.bShowReplaceWarning);
  if (wizard.DoModal() != ID_WIZFINISH) return false;
  rq.strFileName = wizard.Page().m_strFileName;
  rq.bConvertAll = wizard.Page().m_bConvertAll;
  return true;
}

}  // namespace veld
