/*
 * Two property pages edit one report format record that their sheet owns. Both pages hold a
 * reference to the sheet's working copy, so the check boxes, the text fields and the font and
 * colour choosers change the same data. SetFormat loads that copy together with a second one kept
 * for going back. Apply then hands the active frame the address of the working copy, and Revert
 * the address of the kept one.
 */
#include "gui/views/format_report_sheet.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/framework/data_exchange.h"
#include "gui/views/format_choosers.h"
#include "gui/views/veld_view.h"

namespace veld {

namespace {

constexpr const char* kHelpKey = "Formats for Reports";

}  // namespace

CFormatReportTextPage::CFormatReportTextPage(const FrameworkEnv& env, CReportFormat& format, QWidget* pParent)
    : CMyPropertyPage(env, pParent), m_f(format) {
  SetCaption(tr("Text"));
  SetHelpKey(kHelpKey);
  auto* pLayout = new QVBoxLayout(this);
  const QString names[] = {tr("Show Title"), tr("Show Project Info"), tr("Show Aquifer Data"),
                           tr("Show Well Data")};
  for (std::size_t i = 0; i < m_show.size(); ++i) {
    m_show[i] = new QCheckBox(names[i], this);
    m_show[i]->setObjectName(QString::number(1013 + static_cast<int>(i)));
    connect(m_show[i], &QCheckBox::toggled, this, &CMyPropertyPage::OnEditChange);
    pLayout->addWidget(m_show[i]);
  }
  auto* pButtons = new QHBoxLayout;
  auto* pFont = new QPushButton(tr("Font..."), this);
  auto* pColor = new QPushButton(tr("Color..."), this);
  // The font is the record's own value: Cancel and Revert give the old one back.
  connect(pFont, &QPushButton::clicked, this, [this] {
    // The chooser gets the record's own field, which DoDataExchange does not cover, so the page
    // has to be marked as modified here. A chooser that returns false leaves the mark alone.
    if (ChooseFont(this, m_f.font)) SetModified(true);
  });
  connect(pColor, &QPushButton::clicked, this, [this] {
    if (ChooseColor(this, m_f.clrText)) SetModified(true);
  });
  pButtons->addWidget(pFont);
  pButtons->addWidget(pColor);
  pLayout->addLayout(pButtons);
}

// The indices follow the caption order in the constructor: box 2 reads "Show Aquifer Data" and is
// tied to ShowAquiferData. Change both together.
void CFormatReportTextPage::DoDataExchange(CDataExchange& dx) {
  DDX_Check(dx, m_show[0], m_f.ShowTitle);
  DDX_Check(dx, m_show[1], m_f.ShowProjInfo);
  DDX_Check(dx, m_show[2], m_f.ShowAquiferData);
  DDX_Check(dx, m_show[3], m_f.ShowWellData);
}

CFormatReportHeaderPage::CFormatReportHeaderPage(const FrameworkEnv& env, CReportFormat& format,
                                                 QWidget* pParent)
    : CMyPropertyPage(env, pParent), m_f(format) {
  SetCaption(tr("Header/Footer"));
  SetHelpKey(kHelpKey);
  auto* pLayout = new QFormLayout(this);
  const QString labels[] = {tr("Header Left:"), tr("Header Right:"), tr("Footer Left:"), tr("Footer Right:")};
  for (std::size_t i = 0; i < m_edits.size(); ++i) {
    m_edits[i] = new QLineEdit(this);
    m_edits[i]->setObjectName(QString::number(1000 + static_cast<int>(i)));
    // Unlike textChanged, textEdited stays quiet on setText, so filling a field from code does not
    // count as an edit through this connection.
    connect(m_edits[i], &QLineEdit::textEdited, this, &CMyPropertyPage::OnEditChange);
    pLayout->addRow(labels[i], m_edits[i]);
  }
}

void CFormatReportHeaderPage::DoDataExchange(CDataExchange& dx) {
  DDX_Text(dx, m_edits[0], m_f.HeaderLeft);
  DDX_Text(dx, m_edits[1], m_f.HeaderRight);
  DDX_Text(dx, m_edits[2], m_f.FooterLeft);
  DDX_Text(dx, m_edits[3], m_f.FooterRight);
}

// The record is declared before the pages in the class, so it exists when they bind to it and
// outlives them on destruction.
CFormatReportSheet::CFormatReportSheet(const FrameworkEnv& env, QWidget* pParent)
    : CMyPropertySheet(env, tr("Format Report"), pParent), m_text(env, m_format), m_header(env, m_format) {
  m_strSettingsSection = "ViewFormatReportSettings";
  // Every change, the font's too, can be reverted: Cancel stays Cancel after Apply.
  m_bCancelToClose = false;
  AddPage(&m_text);
  AddPage(&m_header);
}

void CFormatReportSheet::SetFormat(const CReportFormat& format) {
  m_format = format;
  m_original = format;
}

bool CFormatReportSheet::ApplyChanges() {
  // The message carries the address of a member, so it is good only while the sheet exists.
  SendToActiveFrame(kMsgApplyReportFormat, 0, reinterpret_cast<std::intptr_t>(&m_format));
  return true;
}

bool CFormatReportSheet::RevertChanges() {
  SendToActiveFrame(kMsgApplyReportFormat, 0, reinterpret_cast<std::intptr_t>(&m_original));
  return true;
}

}  // namespace veld
