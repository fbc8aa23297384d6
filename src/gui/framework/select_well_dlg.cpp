/*
 * Lets the user pick one of the names collected with AddName. OnInitDialog lists them in the order
 * of m_names, so a row number is also an index into it, and OnOK hands back the chosen row and its
 * text. Names, title and preselection have to be set before the dialog initialises.
 */
#include "gui/framework/select_well_dlg.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

#include "gui/framework/dialog_buttons.h"

namespace veld {

CSelectWellDlg::CSelectWellDlg(const FrameworkEnv& env, QWidget* pParent)
    : CMyDialog(env, pParent), m_pList(new QListWidget(this)) {
  setWindowTitle(tr("Select Name of Well"));
  SetHelpKey("Select Name of Well");
  m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
  m_pList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  connect(m_pList, &QListWidget::itemDoubleClicked, this, [this] { OnOK(); });
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(m_pList);
  pLayout->addWidget(MakeDialogButtons(*this, false));
}

bool CSelectWellDlg::OnInitDialog() {
  CMyDialog::OnInitDialog();
  if (!m_strTitle.empty()) setWindowTitle(QString::fromStdString(m_strTitle));
  m_pList->clear();
  for (const std::string& str : m_names) m_pList->addItem(QString::fromStdString(str));
  // The name given in m_strSelection is preselected, else the first.
  int nRow = 0;
  // The first of equal names wins: for A, B, B and the selection B, row 1 is chosen. A name that
  // is not listed leaves row 0.
  for (int i = 0; i < static_cast<int>(m_names.size()); ++i)
    if (!m_strSelection.empty() && m_names[static_cast<size_t>(i)] == m_strSelection) {
      nRow = i;
      break;
    }
  if (m_pList->count() > 0) m_pList->setCurrentRow(nRow);
  return true;
}

void CSelectWellDlg::OnOK() {
  const int nRow = m_pList->currentRow();
  QListWidgetItem* pItem = nRow >= 0 ? m_pList->item(nRow) : nullptr;
  // An empty list has no current row; the dialog then still closes with IDOK, giving -1 and an
  // empty name.
  m_nSelection = pItem ? nRow : -1;
  m_strSelection = pItem ? pItem->text().toStdString() : std::string();
  EndDialog(IDOK);
}

}  // namespace veld
