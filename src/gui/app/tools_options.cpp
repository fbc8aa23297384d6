/*
 * Builds a property sheet of five pages that edits program paths and on/off options. The caller
 * fills the page members through the sheet's setters before it opens, the pages work on those
 * members, and the getters read them back. The check-box pages move their values in
 * DoDataExchange, while the programs page keeps two parallel vectors and copies the edit field
 * into them itself.
 */
#include "gui/app/tools_options.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/framework/data_exchange.h"

namespace veld {

namespace {
constexpr const char* kToolsHelpKey = "Tools";
}

// ---- Programs ----------------------------------------------------------------------

CToolsAppsPage::CToolsAppsPage(const FrameworkEnv& env) : CMyPropertyPage(env) {
  SetCaption(QStringLiteral("Programs"));
  SetHelpKey(kToolsHelpKey);
  m_pList = new QComboBox(this);
  m_pPath = new QLineEdit(this);
  m_pFind = new QPushButton(QStringLiteral("&Find App..."), this);
  auto* pForm = new QFormLayout;
  pForm->addRow(QStringLiteral("&Application:"), m_pList);
  pForm->addRow(QStringLiteral("&Path to application:"), m_pPath);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addLayout(pForm);
  auto* pRow = new QHBoxLayout;
  pRow->addStretch(1);
  pRow->addWidget(m_pFind);
  pLayout->addLayout(pRow);
  pLayout->addStretch(1);
  connect(m_pFind, &QPushButton::clicked, this, &CToolsAppsPage::OnFindApp);
}

bool CToolsAppsPage::OnInitDialog() {
  CMyPropertyPage::OnInitDialog();
  // The names come in the order the list shows them; the page addresses programs by
  // list position.
  const QSignalBlocker block(m_pList);
  // Names and paths are matched by index alone, so sorting the combo box would pair programs with
  // the wrong paths.
  for (const std::string& strName : m_names) m_pList->addItem(QString::fromStdString(strName));
  m_nCurrent = 0;
  m_pList->setCurrentIndex(m_paths.empty() ? -1 : 0);
  m_pPath->setText(m_paths.empty() ? QString() : QString::fromStdString(m_paths.front()));
  // Connected only after the list is filled. Adding the first item selects it, and OnSelChange
  // would then store the still empty edit field over the first path.
  connect(m_pList, &QComboBox::currentIndexChanged, this, &CToolsAppsPage::OnSelChange);
  if (QuickTipsOn()) {
    m_pList->setToolTip(QStringLiteral("Name of application"));
    m_pPath->setToolTip(QStringLiteral("Application location"));
  }
  return true;
}

// With no program selected the index is -1 and nothing is stored.
void CToolsAppsPage::StorePath() {
  if (m_nCurrent >= 0 && m_nCurrent < static_cast<int>(m_paths.size()))
    m_paths[static_cast<std::size_t>(m_nCurrent)] = m_pPath->text().toStdString();
}

void CToolsAppsPage::OnSelChange(int nIndex) {
  // The edit field still shows the old program's path, so it is stored before m_nCurrent moves.
  // Going from 0 to 2 writes the text to m_paths[0], then shows m_paths[2].
  StorePath();
  m_nCurrent = nIndex;
  if (nIndex >= 0 && nIndex < static_cast<int>(m_paths.size()))
    m_pPath->setText(QString::fromStdString(m_paths[static_cast<std::size_t>(nIndex)]));
}

void CToolsAppsPage::OnFindApp() {
  if (m_nCurrent < 0 || m_nCurrent >= static_cast<int>(m_paths.size())) return;
  FileDialogRequest rq;
  rq.bOpen = true;
  // The request carries the stored path in and the chosen path out; a cancelled dialog changes
  // nothing.
  rq.strFileName = m_paths[static_cast<std::size_t>(m_nCurrent)];
  rq.strFilter = "All files (*)|*||";
  // File names on this system are case-sensitive: the path is kept as chosen.
  if (!Env().ui.RunFileDialog(rq) || rq.strFileName.empty()) return;
  m_paths[static_cast<std::size_t>(m_nCurrent)] = rq.strFileName;
  // The edit field must follow the vector, or the next StorePath would write the old text back
  // over the choice.
  m_pPath->setText(QString::fromStdString(rq.strFileName));
}

// A path typed for the program still selected is saved here, since no selection change follows to
// store it.
bool CToolsAppsPage::OnKillActive() {
  StorePath();
  return CMyPropertyPage::OnKillActive();
}

// ---- check-box pages ----------------------------------------------------------------

CToolsCheckPage::CToolsCheckPage(const FrameworkEnv& env, const QString& strCaption, const QString& strCheck)
    : CMyPropertyPage(env) {
  SetCaption(strCaption);
  SetHelpKey(kToolsHelpKey);
  m_pCheck = new QCheckBox(strCheck, this);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(m_pCheck);
  pLayout->addStretch(1);
}

void CToolsCheckPage::DoDataExchange(CDataExchange& dx) {
  CMyPropertyPage::DoDataExchange(dx);
  DDX_Check(dx, m_pCheck, m_nValue);
}

CToolsPriorityPage::CToolsPriorityPage(const FrameworkEnv& env)
    : CToolsCheckPage(env, QStringLiteral("Performance"),
                      QStringLiteral("&Optimize priority level (recommended)")) {
  // The check box moves into its group with the note.
  auto* pGroup = new QGroupBox(QStringLiteral("Priority Level"), this);
  auto* pNote =
      new QLabel(QStringLiteral("Improve program performance and system responsiveness by allowing "
                                "VELDORAN to optimize scheduling priorities during lengthy operations."),
                 pGroup);
  pNote->setWordWrap(true);
  auto* pGroupLayout = new QVBoxLayout(pGroup);
  pGroupLayout->addWidget(pNote);
  // The base constructor put the check box in the page's own layout; it is the same object after
  // the move, so the base class exchange still reaches it through m_pCheck.
  m_pCheck->setParent(pGroup);
  pGroupLayout->addWidget(m_pCheck);
  m_pEsc = new QCheckBox(QStringLiteral("&Allow ESC key to abort type curve regeneration"), this);
  // The cast relies on the base constructor having installed a QVBoxLayout. Only its stretch is
  // left there now, so positions 0 and 1 put the group and the ESC box above it.
  auto* pLayout = static_cast<QVBoxLayout*>(layout());
  pLayout->insertWidget(0, pGroup);
  pLayout->insertWidget(1, m_pEsc);
}

void CToolsPriorityPage::DoDataExchange(CDataExchange& dx) {
  CToolsCheckPage::DoDataExchange(dx);
  DDX_Check(dx, m_pEsc, m_nPeekAndPump);
}

// ---- the sheet ---------------------------------------------------------------------

CToolsOptions::CToolsOptions(const FrameworkEnv& env, QWidget* pParent)
    : CMyPropertySheet(env, QStringLiteral("Tools Customize"), pParent),
      m_apps(env),
      m_startup(env, QStringLiteral("Startup"),
                QStringLiteral("&Start in data folder from previous session")),
      m_priority(env),
      m_tracking(env, QStringLiteral("Tracking"),
                 QStringLiteral("&Track cursor coordinates on plots (Ctrl-K)")),
      m_sound(env, QStringLiteral("Sound"), QStringLiteral("&Mute all")) {
  SetNoApply();
  m_bHelpToPage = true;
  // The pages are members of the sheet, so they live exactly as long as it does and are destroyed
  // before its base class. The order of these calls is the order of the pages.
  AddPage(&m_apps);
  AddPage(&m_startup);
  AddPage(&m_priority);
  AddPage(&m_tracking);
  AddPage(&m_sound);
}

// Both vectors grow together, which keeps their indexes in step. Call this before the sheet opens,
// because OnInitDialog copies the names into the list. The order of calls sets the index for
// GetApplication: the third program added is number 2.
void CToolsOptions::SetApplications(const std::string& strName, const std::string& strPath) {
  m_apps.m_names.push_back(strName);
  m_apps.m_paths.push_back(strPath);
}

// An index outside the list gives an empty string; with three programs, 0 to 2 are valid.
std::string CToolsOptions::GetApplication(int nIndex) const {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_apps.m_paths.size())) return std::string();
  return m_apps.m_paths[static_cast<std::size_t>(nIndex)];
}

void CToolsOptions::SetPriority(int bOptimize, int bPeekAndPump) {
  m_priority.m_nValue = bOptimize;
  m_priority.m_nPeekAndPump = bPeekAndPump;
}

// Returns the page's members, not the live state of the boxes, so a tick counts only once
// DoDataExchange has stored it.
void CToolsOptions::GetPriority(int& bOptimize, int& bPeekAndPump) const {
  bOptimize = m_priority.m_nValue;
  bPeekAndPump = m_priority.m_nPeekAndPump;
}

}  // namespace veld
