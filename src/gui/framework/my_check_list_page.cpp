/*
 * Shows a page's choices as a list of tick boxes and keeps their states in vectors indexed by
 * item, apart from the widget. OnInitDialog turns the added items into lines, leaves out the
 * hidden ones and records in m_positions which item a line stands for. Ticks come back through
 * that map, while m_bFilling mutes the handlers during changes made by the code. The rest
 * translates plot symbol names and codes, and reports possible selection changes of a tree list.
 */
#include "gui/framework/my_check_list_page.h"

#include <QPlainTextEdit>
#include <algorithm>
#include <QVBoxLayout>

#include "model/well_symbols.h"

namespace veld {

CMyCheckListPage::CMyCheckListPage(const FrameworkEnv& env, QWidget* pParent)
    : CMyPropertyPage(env, pParent), m_pCheckList(new QListWidget(this)), m_pDescription(new QPlainTextEdit(this)) {
  m_pCheckList->setObjectName(QStringLiteral("IDC_CHECKLIST"));
  m_pDescription->setObjectName(QStringLiteral("IDC_DESCRIPTION"));
  m_pDescription->setReadOnly(true);
  m_pDescription->setVisible(false);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(m_pCheckList, 1);
  pLayout->addWidget(m_pDescription);
  connect(m_pCheckList, &QListWidget::currentRowChanged, this, [this] { OnSelectionChanged(); });
  connect(m_pCheckList, &QListWidget::itemChanged, this, [this](QListWidgetItem* p) { OnItemChanged(p); });
}

void CMyCheckListPage::AddItem(const QString& strName, int nCheck, int nShown) {
  m_names.push_back(strName);
  m_checks.push_back(nCheck);
  m_shown.push_back(nShown);
}

void CMyCheckListPage::AddItemWithDescription(const QString& strName, const QString& strDescription, int nCheck,
                                              int nShown) {
  // Descriptions are looked up by line, so a hidden item must not add one: with the first item
  // hidden and the second shown, the second's text is entry 0, like its line. A page with
  // descriptions must add its shown items here, as one added by AddItem alone would shift the
  // later texts.
  if (nShown != 0) m_descriptions.push_back(strDescription);
  AddItem(strName, nCheck, nShown);
}

void CMyCheckListPage::SetCheck(int nItem, int nCheck) {
  if (nItem < 0 || nItem >= GetItemCount()) return;
  m_checks[static_cast<size_t>(nItem)] = nCheck;
  const auto it = std::find(m_positions.begin(), m_positions.end(), nItem);
  if (it == m_positions.end()) return;
  m_bFilling = true;
  m_pCheckList->item(static_cast<int>(it - m_positions.begin()))->setCheckState(nCheck ? Qt::Checked : Qt::Unchecked);
  m_bFilling = false;
}

int CMyCheckListPage::GetCheck(int nItem) const {
  return (nItem >= 0 && nItem < GetItemCount()) ? m_checks[static_cast<size_t>(nItem)] : 0;
}

bool CMyCheckListPage::OnInitDialog() {
  CMyPropertyPage::OnInitDialog();
  // Adding lines and choosing the first one raise signals, whose handlers would read a half-built
  // m_positions and could take the filling for edits.
  m_bFilling = true;
  m_pCheckList->clear();
  m_positions.clear();
  for (int i = 0; i < GetItemCount(); ++i) {
    const size_t k = static_cast<size_t>(i);
    if (m_shown[k] == 0) continue;
    auto* pItem = new QListWidgetItem(m_names[k], m_pCheckList);
    pItem->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    pItem->setCheckState(m_checks[k] ? Qt::Checked : Qt::Unchecked);
    m_positions.push_back(i);
  }
  m_pDescription->setVisible(!m_descriptions.empty());
  if (m_pCheckList->count() > 0) m_pCheckList->setCurrentRow(0);
  m_bFilling = false;
  // The row change above was muted, so the first description has to be put in here.
  ShowDescription(m_pCheckList->currentRow());
  return true;
}

bool CMyCheckListPage::OnKillActive() {
  if (!Validate()) return false;
  return CMyPropertyPage::OnKillActive();
}

// A tick is read from the item that changed, whichever line is selected: ticking
// the line that already has the selection must count as well.
void CMyCheckListPage::OnItemChanged(QListWidgetItem* pItem) {
  if (m_bFilling || !pItem) return;
  const int nLine = m_pCheckList->row(pItem);
  if (nLine < 0 || nLine >= static_cast<int>(m_positions.size())) return;
  const size_t k = static_cast<size_t>(m_positions[static_cast<size_t>(nLine)]);
  const int nCheck = pItem->checkState() == Qt::Checked ? 1 : 0;
  // Other changes to an item raise the same signal, so only a state that differs from the stored
  // one goes to OnEditChange.
  if (nCheck != m_checks[k]) {
    OnEditChange();
    m_checks[k] = nCheck;
  }
}

void CMyCheckListPage::OnSelectionChanged() {
  if (m_bFilling) return;
  const int nLine = m_pCheckList->currentRow();
  if (nLine >= 0) OnItemChanged(m_pCheckList->item(nLine));
  ShowDescription(nLine);
}

void CMyCheckListPage::ShowDescription(int nLine) {
  if (m_descriptions.empty() || nLine < 0 || nLine >= static_cast<int>(m_descriptions.size())) return;
  m_pDescription->setPlainText(m_descriptions[static_cast<size_t>(nLine)]);
}

QString CMySymbolsPage::SymbolName(int nCode) {
  return QString::fromLatin1(WellSymbolName(nCode));
}

// Shape and size are matched separately, so "star" with "huge" still gives size 5 beside shape 1.
void CMySymbolsPage::ParseSymbol(const QString& strShape, const QString& strSize, int& nShape, int& nSize) {
  if (strShape == QLatin1String("cross")) nShape = 2;
  else if (strShape == QLatin1String("circle")) nShape = 3;
  else if (strShape == QLatin1String("triangle")) nShape = 4;
  else if (strShape == QLatin1String("diamond")) nShape = 5;
  else nShape = 1;
  if (strSize == QLatin1String("tiny")) nSize = 1;
  else if (strSize == QLatin1String("small")) nSize = 2;
  else if (strSize == QLatin1String("large")) nSize = 4;
  else if (strSize == QLatin1String("huge")) nSize = 5;
  else nSize = 3;
}

CMyListCtrl::CMyListCtrl(QWidget* pParent) : QTreeWidget(pParent) {
  setRootIsDecorated(false);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  // One click can notify twice, for itself and for the changed selection, so receivers must cope
  // with repeats.
  connect(this, &QTreeWidget::itemClicked, this, [this] { NotifyParent(); });
  connect(this, &QTreeWidget::itemSelectionChanged, this, [this] { NotifyParent(); });
}

void CMyListCtrl::SelectItem(int nItem) {
  if (QTreeWidgetItem* p = topLevelItem(nItem)) p->setSelected(true);
  NotifyParent();
}

void CMyListCtrl::selectAll() {
  QTreeWidget::selectAll();
  NotifyParent();
}

}  // namespace veld
