/*
 * Edits the title, project texts and end notes of a data set in a property sheet of three pages.
 * LoadFromDocument copies a record into the pages and keeps a backup, and must run before the
 * sheet is shown. Each page moves its copy to and from its widgets in DoDataExchange, and
 * GetRecord joins the copies into one record again. ApplyChanges stores that record in the
 * document and RevertChanges stores the backup; both then have the active frame refresh.
 */
#include "gui/editors/annotations_sheet.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/framework/data_exchange.h"
#include "gui/views/veld_view.h"
#include "model/veld_doc.h"

namespace veld {

namespace {

// Both limits count UTF-16 units of the QString, not bytes of the std::string: 30 letters "ü" pass
// a limit of 30 although they take 60 bytes in UTF-8.
constexpr int kMaxTitle = 80;
constexpr int kMaxProjectText = 30;

// A text of at most nMax characters. A longer text (from a data set, say) is shown whole
// and refused only when the page is left, so that nothing is cut without the user seeing it.
void DDX_TextMax(CDataExchange& dx, QLineEdit* pEdit, std::string& str, int nMax) {
  DDX_Text(dx, pEdit, str);
  // The limit applies only when saving, and not after an earlier failure, which keeps its own
  // message. With nMax 30, 30 characters pass and 31 are refused.
  if (dx.Failed() || !dx.m_bSaveAndValidate || QString::fromStdString(str).size() <= nMax) return;
  dx.SetPendingMessage(QStringLiteral("Please enter no more than %1 characters.").arg(nMax));
  ValidationFail(dx, pEdit);
}

// The seven project texts in the order of their fields.
constexpr std::array<std::string AnnotationsRecord::*, 7> kProjectTexts = {
    &AnnotationsRecord::m_strCompany,  &AnnotationsRecord::m_strClient,   &AnnotationsRecord::m_strProjNo,
    &AnnotationsRecord::m_strLocation, &AnnotationsRecord::m_strTestWell, &AnnotationsRecord::m_strObsWell,
    &AnnotationsRecord::m_strTestDate};

}  // namespace

// ---- Title

CTitlePage::CTitlePage(const FrameworkEnv& env, QWidget* pParent)
    : CMyPropertyPage(env, pParent), m_pTitle(new QLineEdit(this)) {
  SetCaption(tr("Title"));
  SetHelpKey("Title Tab (Edit>Annotations)");
  m_pTitle->setObjectName(QStringLiteral("title"));
  auto* pLayout = new QFormLayout(this);
  pLayout->addRow(tr("&Title:"), m_pTitle);
  // textEdited comes only from the user's typing, not from setText, so filling the field does not
  // mark the page as changed.
  connect(m_pTitle, &QLineEdit::textEdited, this, &CMyPropertyPage::OnEditChange);
}

void CTitlePage::DoDataExchange(CDataExchange& dx) {
  DDX_TextMax(dx, m_pTitle, m_strTitle, kMaxTitle);
}

// ---- Project Info

CProjectInfoPage::CProjectInfoPage(const FrameworkEnv& env, QWidget* pParent)
    : CMyPropertyPage(env, pParent),
      m_pTitleLabel(new QLabel(tr("T&itle:"), this)),
      m_pTitle(new QLineEdit(this)) {
  SetCaption(tr("Project Info"));
  SetHelpKey("Project Info Tab (Edit>Annotations)");
  // kLabels, kNames, m_pFields and kProjectTexts are matched by index: entry 2 is "&Project
  // Number:", "projNo" and m_strProjNo. A change of order or number must be made in all four.
  static const char* const kLabels[] = {
      "Company &Name:",   "Client N&ame:",    "&Project Number:", "&Location:",
      "&Test Well Name:", "O&bs. Well Name:", "&Date of Test:"};
  static const char* const kNames[] = {"company",  "client",  "projNo",  "location",
                                       "testWell", "obsWell", "testDate"};
  auto* pLayout = new QVBoxLayout(this);
  auto* pGroup = new QGroupBox(tr("Project Information for Annotating Plots and Reports"), this);
  auto* pForm = new QFormLayout(pGroup);
  for (size_t i = 0; i < m_pFields.size(); ++i) {
    m_pFields[i] = new QLineEdit(this);
    m_pFields[i]->setObjectName(QString::fromLatin1(kNames[i]));
    pForm->addRow(tr(kLabels[i]), m_pFields[i]);
    connect(m_pFields[i], &QLineEdit::textEdited, this, &CMyPropertyPage::OnEditChange);
  }
  m_pTitle->setObjectName(QStringLiteral("title"));
  // addRow makes the buddy itself only when it is given the label as text; this label is a member
  // so that OnInitDialog can hide it, and needs the call for its shortcut to work.
  m_pTitleLabel->setBuddy(m_pTitle);
  pForm->addRow(m_pTitleLabel, m_pTitle);
  connect(m_pTitle, &QLineEdit::textEdited, this, &CMyPropertyPage::OnEditChange);
  auto* pClear = new QPushButton(tr("Clear All"), this);
  pClear->setObjectName(QStringLiteral("clearAll"));
  connect(pClear, &QPushButton::clicked, this, &CProjectInfoPage::OnClearAll);
  pLayout->addWidget(pGroup);
  pLayout->addWidget(pClear, 0, Qt::AlignLeft);
  pLayout->addStretch(1);
}

void CProjectInfoPage::SetValues(const AnnotationsRecord& rec) {
  m_values = rec;
}

void CProjectInfoPage::GetValues(AnnotationsRecord& rec) const {
  // The end notes are not this page's: they stay as the record has them.
  const std::string strNotes = rec.m_strNotes;
  // Everything else comes from the record given to SetValues, including a title that this page may
  // not have shown.
  rec = m_values;
  rec.m_strNotes = strNotes;
}

bool CProjectInfoPage::OnInitDialog() {
  m_pTitleLabel->setVisible(m_bShowTitle);
  m_pTitle->setVisible(m_bShowTitle);
  return CMyPropertyPage::OnInitDialog();
}

void CProjectInfoPage::DoDataExchange(CDataExchange& dx) {
  for (size_t i = 0; i < m_pFields.size(); ++i)
    DDX_TextMax(dx, m_pFields[i], m_values.*kProjectTexts[i], kMaxProjectText);
  // A hidden title is not exchanged, so m_values keeps the one it was loaded with.
  if (m_bShowTitle) DDX_TextMax(dx, m_pTitle, m_values.m_strTitle, kMaxTitle);
}

// The defaults are saved only after the base class has let the page go, so refused texts do not
// reach the profile. They are written on leaving the page, and RevertChanges does not take them
// back.
bool CProjectInfoPage::OnKillActive() {
  if (!CMyPropertyPage::OnKillActive()) return false;
  SaveProjectInfoDefaults(Env().profile, m_values);
  return true;
}

// Works on the members first and then refills the fields from them. That refill sends no
// textEdited, so the page has to be marked as modified by hand. A hidden title is left alone.
void CProjectInfoPage::OnClearAll() {
  for (auto pMember : kProjectTexts) (m_values.*pMember).clear();
  if (m_bShowTitle) m_values.m_strTitle.clear();
  UpdateData(false);
  SetModified(true);
}

// ---- End Notes

CEndNotesPage::CEndNotesPage(const FrameworkEnv& env, QWidget* pParent)
    : CMyPropertyPage(env, pParent), m_pNotes(new QPlainTextEdit(this)) {
  SetCaption(tr("End Notes"));
  SetHelpKey("End Notes Tab (Edit>Annotations)");
  m_pNotes->setObjectName(QStringLiteral("notes"));
  auto* pLayout = new QVBoxLayout(this);
  auto* pLabel = new QLabel(tr("&End notes for report:"), this);
  pLabel->setBuddy(m_pNotes);
  pLayout->addWidget(pLabel);
  pLayout->addWidget(m_pNotes, 1);
  // Unlike textEdited, textChanged also comes when the program sets the text, so changes before
  // the page is initialized are ignored.
  connect(m_pNotes, &QPlainTextEdit::textChanged, this, [this] {
    if (IsInitialized()) OnEditChange();
  });
}

void CEndNotesPage::DoDataExchange(CDataExchange& dx) {
  if (dx.m_bSaveAndValidate) {
    m_strNotes = m_pNotes->toPlainText().toStdString();
  } else {
    // Keeps the refill from being taken for an edit once the page is initialized; the signals
    // return at the end of the block.
    const QSignalBlocker block(m_pNotes);
    m_pNotes->setPlainText(QString::fromStdString(m_strNotes));
  }
}

// ---- the sheet

CAnnotationsSheet::CAnnotationsSheet(const FrameworkEnv& env, QWidget* pParent)
    : CMyPropertySheet(env, tr("Annotations"), pParent),
      m_pageTitle(env, this),
      m_pageProjectInfo(env, this),
      m_pageEndNotes(env, this) {
  m_strSettingsSection = "AnnotationSettings";
  m_bHelpToPage = true;
  m_bCancelToClose = false;  // Cancel keeps its caption after Apply
  AddPage(&m_pageTitle);
  AddPage(&m_pageProjectInfo);
  AddPage(&m_pageEndNotes);
}

void CAnnotationsSheet::LoadFromDocument(CVeldDoc& doc, const AnnotationsRecord& rec) {
  m_pDoc = &doc;
  // ApplyChanges does not renew the backup, so a revert goes back to the record as loaded, even
  // after several applies.
  m_backup = rec;
  m_pageTitle.m_strTitle = rec.m_strTitle;
  m_pageProjectInfo.SetValues(rec);
  m_pageEndNotes.m_strNotes = rec.m_strNotes;
}

AnnotationsRecord CAnnotationsSheet::GetRecord() const {
  AnnotationsRecord rec;
  // This must come first, because it overwrites the whole record but the notes. If the title was
  // loaded as "A" and changed to "B" on the title page, this line puts in "A" and the next one
  // replaces it with "B".
  m_pageProjectInfo.GetValues(rec);
  rec.m_strTitle = m_pageTitle.m_strTitle;
  rec.m_strNotes = m_pageEndNotes.m_strNotes;
  return rec;
}

void CAnnotationsSheet::StoreToDocument(CVeldDoc& doc) const {
  doc.StoreAnnotations(GetRecord());
}

bool CAnnotationsSheet::ApplyChanges() {
  // Without a document from LoadFromDocument there is nothing to store to, and the call reports
  // failure.
  if (!m_pDoc) return false;
  StoreToDocument(*m_pDoc);
  SendToActiveFrame(kMsgRefresh, 0, 0);
  return true;
}

bool CAnnotationsSheet::RevertChanges() {
  if (!m_pDoc) return false;
  m_pDoc->StoreAnnotations(m_backup);
  SendToActiveFrame(kMsgRefresh, 0, 0);
  return true;
}

// The caller's record changes only on IDOK; with any other result it stays as passed in. The
// document is kept by pointer and must outlive the sheet.
bool RunAnnotationsSheet(const FrameworkEnv& env, CVeldDoc& doc, AnnotationsRecord& rec, QWidget* pParent) {
  CAnnotationsSheet sheet(env, pParent);
  sheet.LoadFromDocument(doc, rec);
  if (sheet.DoModal() != IDOK) return false;
  rec = sheet.GetRecord();
  return true;
}

}  // namespace veld
