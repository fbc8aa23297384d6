/*
 * Asks the questions that lead up to a new data set: which kind it is, and for a pumping test
 * which well layout was measured. Both dialogs build their widgets in the constructor and copy the
 * answer into a member in OnOK, so the caller reads that member once the dialog has ended. In the
 * chooser a change of row runs OnSelChange, which finds the description by row number. The list
 * rows and m_entries must therefore keep the same order.
 */
#include "gui/wizards/new_data_set_dlg.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/framework/dialog_buttons.h"

namespace veld {

CNewDataSetDlg::CNewDataSetDlg(const FrameworkEnv& env, const std::vector<NewDataSetEntry>& entries,
                               QWidget* pParent)
    : CMyDialog(env, pParent),
      m_entries(entries),
      m_pList(new QListWidget(this)),
      m_pDescription(new QLabel(this)) {
  setWindowTitle(tr("New Data Set"));
  SetHelpKey("Creating a New Data Set");
  m_pList->setObjectName(QStringLiteral("types"));
  m_pDescription->setObjectName(QStringLiteral("description"));
  m_pDescription->setWordWrap(true);
  m_pDescription->setMinimumHeight(m_pDescription->fontMetrics().lineSpacing() * 3);
  auto* pLayout = new QVBoxLayout(this);
  auto* pLabel = new QLabel(tr("C&hoose data set type:"), this);
  pLabel->setBuddy(m_pList);
  pLayout->addWidget(pLabel);
  pLayout->addWidget(m_pList, 1);
  pLayout->addWidget(m_pDescription);
  pLayout->addWidget(MakeDialogButtons(*this, true));
  connect(m_pList, &QListWidget::currentRowChanged, this, &CNewDataSetDlg::OnSelChange);
  connect(m_pList, &QListWidget::itemDoubleClicked, this, [this] { OnOK(); });
}

bool CNewDataSetDlg::OnInitDialog() {
  CMyDialog::OnInitDialog();
  if (QWidget* pParent = parentWidget()) move(pParent->geometry().center() - rect().center());
  for (const NewDataSetEntry& e : m_entries) m_pList->addItem(QString::fromStdString(e.strName));
  if (!m_entries.empty()) m_pList->setCurrentRow(0);
  // With entries present, setCurrentRow has already run OnSelChange through the signal. This call
  // covers the empty list, where the row stays at -1 and no signal comes.
  OnSelChange();
  return true;
}

void CNewDataSetDlg::OnSelChange() {
  const int i = m_pList->currentRow();
  m_pDescription->setText(i >= 0 && i < static_cast<int>(m_entries.size())
                              ? QString::fromStdString(m_entries[static_cast<size_t>(i)].strDescription)
                              : QString());
}

void CNewDataSetDlg::OnOK() {
  const int i = m_pList->currentRow();
  // Row -1, nothing selected, gives an empty choice. When the dialog ends without OK, the member
  // keeps its initial "Default".
  m_strChoice = i >= 0 && i < static_cast<int>(m_entries.size()) ? m_entries[static_cast<size_t>(i)].strName
                                                                 : std::string();
  CMyDialog::OnOK();
}

CPumpingTestTypeDlg::CPumpingTestTypeDlg(const FrameworkEnv& env, QWidget* pParent)
    : CMyDialog(env, pParent),
      m_pMultiwell(new QRadioButton(tr("&Multiwell test (drawdown measured in observation wells)"), this)),
      m_pSingleWell(new QRadioButton(tr("&Single-well test (drawdown measured in pumped well only)"), this)) {
  setWindowTitle(tr("Test Type"));
  SetHelpKey("Single-Well Dialog");
  m_pMultiwell->setObjectName(QStringLiteral("multiwell"));
  m_pSingleWell->setObjectName(QStringLiteral("singleWell"));
  m_pMultiwell->setChecked(true);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(m_pMultiwell);
  pLayout->addWidget(m_pSingleWell);
  pLayout->addWidget(MakeDialogButtons(*this, true));
}

void CPumpingTestTypeDlg::OnOK() {
  // Radio buttons with the same parent exclude each other in Qt, so testing one of them settles
  // the answer.
  m_bSingleWell = m_pSingleWell->isChecked() ? 1 : 0;
  CMyDialog::OnOK();
}

}  // namespace veld
