/*
 * Lists the offered export kinds, shows the description of the selected one and keeps its name
 * when the user accepts. SetChoices has to run before the dialog is initialised, because
 * OnInitDialog fills the list from the strings gathered there. Kinds not offered are left out, so
 * a row number is not an ExportKind and the result is handed over as a name.
 */
#include "gui/views/file_export_dlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "gui/framework/dialog_buttons.h"

namespace veld {

CFileExportDlg::CFileExportDlg(const FrameworkEnv& env, QWidget* pParent)
    : CMyDialog(env, pParent), m_pList(new QListWidget(this)), m_pDescription(new QLabel(this)) {
  setWindowTitle(tr("Export"));
  SetHelpKey("FileExport");
  m_pList->setObjectName(QStringLiteral("exportOptions"));
  m_pDescription->setObjectName(QStringLiteral("exportDescription"));
  m_pDescription->setWordWrap(true);
  m_pDescription->setMinimumHeight(3 * fontMetrics().lineSpacing());
  auto* pLabel = new QLabel(tr("C&hoose export option:"), this);
  pLabel->setBuddy(m_pList);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(pLabel);
  pLayout->addWidget(m_pList);
  pLayout->addWidget(m_pDescription);
  pLayout->addWidget(MakeDialogButtons(*this, true));
  connect(m_pList, &QListWidget::currentRowChanged, this, [this] { OnSelectionChanged(); });
  // A double click takes the same path as OK.
  connect(m_pList, &QListWidget::itemDoubleClicked, this, [this] { OnOK(); });
}

void CFileExportDlg::SetChoices(const std::array<bool, kExportKindCount>& offered) {
  // Clearing first lets a second call replace the choices. The two lists grow in step: with only
  // kinds 0, 4 and 5 offered, row 1 holds the name and description of kind 4.
  m_names.clear();
  m_descriptions.clear();
  for (int i = 0; i < kExportKindCount; ++i) {
    if (!offered[static_cast<size_t>(i)]) continue;
    m_names << QString::fromUtf8(ExportKindTexts()[static_cast<size_t>(i)].pName);
    m_descriptions << QString::fromUtf8(ExportKindTexts()[static_cast<size_t>(i)].pDescription);
  }
}

bool CFileExportDlg::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_pList->clear();
  m_pList->addItems(m_names);
  if (!m_names.isEmpty()) m_pList->setCurrentRow(0);
  // Needed for an empty list, where no row change arrives to clear the description.
  OnSelectionChanged();
  return true;
}

void CFileExportDlg::OnSelectionChanged() {
  const int i = m_pList->currentRow();
  m_pDescription->setText(i >= 0 && i < m_descriptions.size() ? m_descriptions[i] : QString());
}

void CFileExportDlg::OnOK() {
  const int i = m_pList->currentRow();
  // With no row selected the current row is -1 and the choice becomes an empty string.
  m_strChoice = i >= 0 && i < m_names.size() ? m_names[i].toStdString() : std::string();
  CMyDialog::OnOK();
}

}  // namespace veld
