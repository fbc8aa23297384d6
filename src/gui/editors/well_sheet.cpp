/*
 * Shows a document's wells as rows and carries out the commands chosen on them, in an editing
 * sheet or, read-only, in a chooser for imports. Menu items and buttons hand a command id to
 * OnCommand, whose handlers work on the document itself, note the change in m_bChanged and, where
 * rows are affected, fill the list again from the document. Rows are matched to wells by position
 * alone, so handlers carry a row number across a refill and select it anew. The document and the
 * test type must be set before the dialog is initialised, because that is when the rows are first
 * filled.
 */
#include "gui/editors/well_sheet.h"

#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/framework/dialog_buttons.h"
#include "model/veld_doc.h"

namespace veld {

namespace {

// The two row icons: a pumping well (filled) and any other well (open).
QIcon WellIcon(bool bPumping) {
  QPixmap pm(16, 16);
  // A new pixmap has undefined contents, so it is cleared before anything is drawn.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0, 0, 128), 2));
  p.setBrush(bPumping ? QBrush(QColor(0, 96, 192)) : Qt::NoBrush);
  // The circle runs from 2.5 to 13.5 and the pen, 2 wide, adds 1 on each side: 1.5 to 14.5, so
  // nothing is cut off at the edge of the 16 pixels.
  p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
  return QIcon(pm);
}

// Six significant digits at most: 1234567.8 shows as 1.23457e+06. The text is for display only,
// since OnItemChanged reads back no column but the name.
QString Fmt(double d) {
  return QString::asprintf("%g", d);
}

}  // namespace

// A single rate is enough. The test type comes from the caller and not from the well, so one well
// with one rate is listed as pumping in a pumping test and not in a slug test.
bool IsListedPumpingWell(const CWell& well, int nTestType) {
  return nTestType != kTestSlug && well.GetRateCount() >= 1;
}

int ListedObservationCount(const CWell& well) {
  // The well's own test type decides here, not the list's. With 12 observations during pumping and
  // 8 in recovery the first well shows 20, whatever GetObsCount returns.
  if (well.GetIndex() == 0 && well.GetTestType() == kTestConstantHead)
    return well.m_nPumpingObsCount + well.m_nRecoveryObsCount;
  return well.GetObsCount();
}

// ---- the list --------------------------------------------------------------------------------

CWellListCtrl::CWellListCtrl(QWidget* pParent) : CMyListCtrl(pParent) {
  setObjectName(QStringLiteral("wellList"));
  // No click or key starts editing in place; only the editItem call in OnWellRename does. This
  // leaves the double click free to open the well editor.
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // itemChanged is also emitted when code alters an item, not just when the user has typed a name;
  // m_bFilling tells the two apart.
  connect(this, &QTreeWidget::itemChanged, this, &CWellListCtrl::OnItemChanged);
}

// Only binds the list: the rows stay as they are until FillRows runs, and the read-only flag is
// not touched.
void CWellListCtrl::SetDocument(CVeldDoc* pDoc) {
  m_pDoc = pDoc;
  m_pShownDoc = pDoc;
}

// Chosen by the compiler when the caller holds a pointer to const. The null m_pDoc and the
// read-only flag each suffice to make OnCommand return at once.
void CWellListCtrl::SetDocument(const CVeldDoc* pDoc) {
  m_pDoc = nullptr;
  m_pShownDoc = pDoc;
  m_bReadOnly = true;
}

void CWellListCtrl::InitColumns() {
  const QStringList headings{QStringLiteral("Name"),        QStringLiteral("X"),    QStringLiteral("Y"),
                             QStringLiteral("Penetration"), QStringLiteral("r(w)"), QStringLiteral("r(c)"),
                             QStringLiteral("Rates"),       QStringLiteral("Obs.")};
  setHeaderLabels(headings);
  const int w = fontMetrics().horizontalAdvance(QStringLiteral("Rates"));
  // Every heading shows whole ("Penetration" is wider than two "Rates").
  const QFontMetrics heading(header()->font());
  for (int c = 0; c < headings.size(); ++c) {
    const int nHeading = heading.horizontalAdvance(headings[c]) + 2 * heading.averageCharWidth() +
                         style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this) * 2;
    // With "Rates" 30 pixels wide, Name gets at least 120 and the other columns at least 60. A
    // heading that needs 92 with its margins widens its own column to 92.
    setColumnWidth(c, std::max((c == 0 ? 4 : 2) * w, nHeading));
    if (c > 0) headerItem()->setTextAlignment(c, Qt::AlignCenter);
  }
}

// Returns null for -1 and for a row past the end, so the result of FirstSelected can be passed in
// unchecked. The well comes back non-const even from a document bound as const, so the guards in
// the command and mouse handlers are what keep a read-only list from changing it.
CWell* CWellListCtrl::WellAt(int nRow) const {
  if (!m_pShownDoc || nRow < 0 || nRow >= static_cast<int>(m_pShownDoc->m_wells.size())) return nullptr;
  return m_pShownDoc->m_wells[static_cast<size_t>(nRow)].get();
}

void CWellListCtrl::FillRows() {
  // While this is set, OnItemChanged ignores what happens to the items, so filling is never taken
  // for a rename.
  m_bFilling = true;
  // The selection goes with the old items. Handlers that want a row selected afterwards call
  // SelectOnly.
  clear();
  const int n = m_pShownDoc ? static_cast<int>(m_pShownDoc->m_wells.size()) : 0;
  for (int i = 0; i < n; ++i) {
    const CWell& w = *WellAt(i);
    std::string strPen;
    w.GetPenetrationName(strPen);
    auto* pItem = new QTreeWidgetItem(
        QStringList{QString::fromStdString(w.GetName()), Fmt(w.GetX()), Fmt(w.GetY()),
                    QString::fromStdString(strPen), Fmt(w.GetRadius()), Fmt(w.GetCasingRadius()),
                    QString::number(m_nTestType == kTestSlug ? 0 : w.GetRateCount()),
                    QString::number(ListedObservationCount(w))});
    pItem->setIcon(0, WellIcon(IsListedPumpingWell(w, m_nTestType)));
    // Columns 1 to 7 are centred like their headings. The 8 has to follow the number of headings
    // in InitColumns and of strings given to the item above.
    for (int c = 1; c < 8; ++c) pItem->setTextAlignment(c, Qt::AlignCenter);
    pItem->setToolTip(0, RowTip(i));
    // Items are not editable by default, and editItem would open no editor in OnWellRename without
    // this flag.
    pItem->setFlags(pItem->flags() | Qt::ItemIsEditable);
    addTopLevelItem(pItem);
  }
  m_bFilling = false;
  NotifyParent();
}

// The pumping test comes first, so a well with both rates and observations is a "Pumping Well". In
// a slug test, row 0 with observations gives "Test Well" and row 1 with observations "Obs. Well";
// a row with neither rates nor observations has no tip.
QString CWellListCtrl::RowTip(int nRow) const {
  const CWell* p = WellAt(nRow);
  if (!p) return {};
  if (IsListedPumpingWell(*p, m_nTestType)) return QStringLiteral("Pumping Well");
  if (ListedObservationCount(*p) <= 0) return {};
  return (m_nTestType == kTestSlug && nRow == 0) ? QStringLiteral("Test Well") : QStringLiteral("Obs. Well");
}

// Walking the rows from the top gives ascending order. The slug test checks rely on it: looking at
// the front element is enough to know whether row 0 is selected.
std::vector<int> CWellListCtrl::SelectedRows() const {
  std::vector<int> rows;
  for (int i = 0; i < RowCount(); ++i)
    if (topLevelItem(i)->isSelected()) rows.push_back(i);
  return rows;
}

int CWellListCtrl::FirstSelected() const {
  const std::vector<int> rows = SelectedRows();
  return rows.empty() ? -1 : rows.front();
}

// A row out of range leaves nothing selected, since topLevelItem then returns null. The parent is
// notified in either case.
void CWellListCtrl::SelectOnly(int nRow) {
  clearSelection();
  if (QTreeWidgetItem* p = topLevelItem(nRow)) {
    setCurrentItem(p);
    p->setSelected(true);
  }
  NotifyParent();
}

bool CWellListCtrl::IsCommandEnabled(int nID) const {
  const std::vector<int> rows = SelectedRows();
  const int nSel = static_cast<int>(rows.size());
  const int nFirst = nSel > 0 ? rows.front() : -1;
  const bool bSlug = m_nTestType == kTestSlug;
  // Null when nothing is selected; the cases below test nSel before they use it.
  const CWell* pWell = WellAt(nFirst);
  switch (nID) {
    case ID_WELL_NEW:
    case ID_WELL_SELECT_ALL:
      return true;
    // With 5 rows, 4 selected may be deleted and 5 may not. In a slug test the selection 0 and 2
    // is refused because it contains row 0.
    case ID_WELL_DELETE:
      // The slug test's test well stays, and so does at least one well.
      return nSel > 0 && nSel < RowCount() && !(bSlug && nFirst == 0);
    case ID_WELL_MODIFY:
    case ID_WELL_RENAME:
    case ID_WELL_IMPORT_WELL:
      return nSel == 1;
    case ID_WELL_MOVE_UP:
      // In a slug test row 1 may not move up, as that would push the test well out of row 0; row 2
      // is the first that can.
      return nSel == 1 && nFirst > (bSlug ? 1 : 0);
    case ID_WELL_MOVE_DOWN:
      return nSel == 1 && nFirst < RowCount() - 1 && !(bSlug && nFirst == 0);
    case ID_WELL_SHOW_OBS:
      // Several wells may differ in their state, so both Show and Hide are offered. For one well
      // only the command that would change something is on.
      return nSel > 1 || (nSel == 1 && pWell && !pWell->m_bShowObservations);
    case ID_WELL_HIDE_OBS:
      return nSel > 1 || (nSel == 1 && pWell && pWell->m_bShowObservations);
    case ID_WELL_SHOW_RATES:
      // One selected well of a slug test gets neither of the two rates commands.
      return !(nSel == 1 && bSlug) && (nSel > 1 || (nSel == 1 && pWell && !pWell->m_bShowRates));
    case ID_WELL_HIDE_RATES:
      return !(nSel == 1 && bSlug) && (nSel > 1 || (nSel == 1 && pWell && pWell->m_bShowRates));
    default:
      return false;
  }
}

// Menu and buttons both end here. IsCommandEnabled is not consulted at this point, so handlers
// with limits of their own, such as Delete and the moves, check them again.
void CWellListCtrl::OnCommand(int nID) {
  if (m_bReadOnly || !m_pDoc) return;
  switch (nID) {
    case ID_WELL_NEW:
      OnWellNew();
      break;
    case ID_WELL_DELETE:
      OnWellDelete();
      break;
    case ID_WELL_RENAME:
      OnWellRename();
      break;
    case ID_WELL_MODIFY:
      OnWellModify();
      break;
    case ID_WELL_IMPORT_WELL:
      OnWellImport();
      break;
    case ID_WELL_MOVE_UP:
      OnWellMove(-1);
      break;
    case ID_WELL_MOVE_DOWN:
      OnWellMove(1);
      break;
    case ID_WELL_SHOW_OBS:
      OnShowObservations(true);
      break;
    case ID_WELL_HIDE_OBS:
      OnShowObservations(false);
      break;
    case ID_WELL_SHOW_RATES:
      OnShowRates(true);
      break;
    case ID_WELL_HIDE_RATES:
      OnShowRates(false);
      break;
    case ID_WELL_SELECT_ALL:
      // Changes the selection only, so m_bChanged stays as it is.
      selectAll();
      break;
    default:
      break;
  }
}

void CWellListCtrl::OnWellNew() {
  if (!m_pDoc) return;
  CWell* p = m_pDoc->AddNewWell();
  // Set before the refill, because ListedObservationCount reads the test type from the well
  // itself.
  p->SetTestType(m_nTestType);
  m_bChanged = true;
  FillRows();
  // Selecting the last row counts on AddNewWell having put the well at the end of the document's
  // list.
  SelectOnly(RowCount() - 1);
}

void CWellListCtrl::OnWellDelete() {
  if (!m_pDoc) return;
  const std::vector<int> rows = SelectedRows();
  if (rows.empty()) return;
  UiServices& ui = m_pDoc->Ui();
  // Comes before the question, so the user is not asked to confirm a deletion that cannot happen.
  // In a list of one well, Delete always ends here.
  if (static_cast<int>(rows.size()) >= RowCount()) {
    ui.Message(kMsgDeleteAllWells, MsgIcon::Stop);
    return;
  }
  // The slug test's test well is never deleted, whatever reached the command.
  if (m_nTestType == kTestSlug && rows.front() == 0) return;
  if (ui.Message(kMsgConfirmDeleteWells, MsgIcon::Question, MsgButtons::OkCancel) != IDOK) return;
  // The rows are filled again whatever DeleteWells returns, but only its success counts as a
  // change. Nothing is selected afterwards.
  if (m_pDoc->DeleteWells(rows)) m_bChanged = true;
  FillRows();
}

void CWellListCtrl::OnWellRename() {
  // editItem only opens the editor and returns. The new name arrives later through OnItemChanged,
  // which is also where m_bChanged is set. With no selection topLevelItem(-1) is null and nothing
  // happens.
  if (QTreeWidgetItem* p = topLevelItem(FirstSelected())) editItem(p, 0);
}

void CWellListCtrl::OnItemChanged(QTreeWidgetItem* pItem, int nColumn) {
  // Lets through only a change of the name in an editable list, made while no code of this class
  // is writing to the items.
  if (m_bFilling || nColumn != 0 || !m_pDoc) return;
  CWell* pWell = WellAt(indexOfTopLevelItem(pItem));
  if (!pWell) return;
  const std::string strName = pItem->text(0).trimmed().toStdString();
  // The setText calls below emit itemChanged again; the flag stops that from re-entering this
  // method.
  m_bFilling = true;
  if (strName.empty()) {
    // A well without a name could not be told apart in any list: the old name stays.
    pItem->setText(0, QString::fromStdString(pWell->GetName()));
  } else if (strName != pWell->GetName()) {
    // The trimmed name is both stored and shown: "  MW-1 " becomes "MW-1". A name equal to the old
    // one does not count as a change.
    pWell->SetName(strName);
    pItem->setText(0, QString::fromStdString(strName));
    m_bChanged = true;
  }
  m_bFilling = false;
}

void CWellListCtrl::OnWellModify() {
  const int nRow = FirstSelected();
  CWell* p = WellAt(nRow);
  if (!p || !m_pDoc) return;
  // The refill and the new selection follow even when the editor reports no change, so the same
  // row is selected afterwards either way. The pointer p is not used again after this call.
  if (p->EditProperties(0, 0, m_pDoc)) m_bChanged = true;
  FillRows();
  SelectOnly(nRow);
}

void CWellListCtrl::OnWellImport() {
  const int nRow = FirstSelected();
  CWell* p = WellAt(nRow);
  if (!p || !m_pDoc) return;
  // The units come from the document being edited, not from the one the well is imported from.
  p->ImportFromDataSet(WellUnitsOf(*m_pDoc));
  m_bChanged = true;
  FillRows();
  SelectOnly(nRow);
}

void CWellListCtrl::OnWellMove(int nStep) {
  const int nRow = FirstSelected();
  // The check is false unless exactly one row is selected, so nRow is valid below. It also keeps a
  // slug test's row 0 in place and stops moves past either end.
  if (!m_pDoc || !IsCommandEnabled(nStep < 0 ? ID_WELL_MOVE_UP : ID_WELL_MOVE_DOWN)) return;
  // For row 2 and a step of -1 this moves the well from 2 to 1, and row 1 is selected afterwards.
  // A refused move leaves rows and m_bChanged alone.
  if (!m_pDoc->MoveWell(nRow, nRow + nStep)) return;
  m_bChanged = true;
  FillRows();
  SelectOnly(nRow + nStep);
}

// No column shows this switch, so the rows are not filled again and the selection survives. The
// context menu reads the new state when it is next built.
void CWellListCtrl::OnShowObservations(bool bShow) {
  for (int nRow : SelectedRows())
    if (CWell* p = WellAt(nRow)) p->m_bShowObservations = bShow ? 1 : 0;
  m_bChanged = true;
}

// Works like OnShowObservations; the Rates column shows the count of rates, which the switch does
// not alter.
void CWellListCtrl::OnShowRates(bool bShow) {
  for (int nRow : SelectedRows())
    if (CWell* p = WellAt(nRow)) p->m_bShowRates = bShow ? 1 : 0;
  m_bChanged = true;
}

void CWellListCtrl::BuildContextMenu(QMenu& menu) {
  // An entry with a null text stands for a separator.
  static const std::pair<int, const char*> kItems[] = {{ID_WELL_NEW, "&New"},
                                                       {ID_WELL_DELETE, "&Delete"},
                                                       {ID_WELL_RENAME, "&Rename"},
                                                       {ID_WELL_MODIFY, "&Modify..."},
                                                       {ID_WELL_IMPORT_WELL, "&Import..."},
                                                       {0, nullptr},
                                                       {ID_WELL_MOVE_UP, "Move &Up"},
                                                       {ID_WELL_MOVE_DOWN, "Move D&own"},
                                                       {0, nullptr},
                                                       {ID_WELL_SHOW_OBS, "&Show Observations"},
                                                       {ID_WELL_HIDE_OBS, "&Hide Observations"},
                                                       {ID_WELL_SHOW_RATES, "Sho&w Rates"},
                                                       {ID_WELL_HIDE_RATES, "Hid&e Rates"},
                                                       {0, nullptr},
                                                       {ID_WELL_SELECT_ALL, "Select &All"}};
  for (const auto& [nID, pszText] : kItems) {
    if (!pszText) {
      menu.addSeparator();
      continue;
    }
    QAction* pAction = menu.addAction(QString::fromLatin1(pszText));
    pAction->setData(nID);
    // Worked out once, while the menu is built, so a menu has to be built afresh each time it is
    // shown.
    pAction->setEnabled(IsCommandEnabled(nID));
    connect(pAction, &QAction::triggered, this, [this, nID] { OnCommand(nID); });
  }
}

void CWellListCtrl::contextMenuEvent(QContextMenuEvent* pEvent) {
  if (m_bReadOnly) return;
  QMenu menu(this);
  BuildContextMenu(menu);
  // exec blocks until the menu closes, so the page is told of the selection beforehand and its
  // buttons match it while the menu is open.
  NotifyParent();
  menu.exec(pEvent->globalPos());
}

void CWellListCtrl::mouseDoubleClickEvent(QMouseEvent* pEvent) {
  // The base class handles the click first, so the selection is settled when OnWellModify asks for
  // the first selected row.
  CMyListCtrl::mouseDoubleClickEvent(pEvent);
  if (!m_bReadOnly) OnWellModify();
}

// ---- the page and the sheet ------------------------------------------------------------------

CWellsPage::CWellsPage(const FrameworkEnv& env, QWidget* pParent)
    : CMyPropertyPage(env, pParent), m_list(this) {
  SetCaption(QStringLiteral("Wells"));
  SetHelpKey("Edit>Wells");
  auto* pLayout = new QVBoxLayout(this);
  // The list is a member and a child widget at once. Members are destroyed before QWidget deletes
  // its children, so it has left the page by then and is not deleted twice.
  pLayout->addWidget(&m_list, 1);
  auto* pRow = new QHBoxLayout;
  static const std::pair<int, const char*> kButtons[] = {
      {ID_WELL_MODIFY, "&Modify..."},      {ID_WELL_NEW, "&New"},         {ID_WELL_DELETE, "&Delete"},
      {ID_WELL_IMPORT_WELL, "&Import..."}, {ID_WELL_MOVE_UP, "Move &Up"}, {ID_WELL_MOVE_DOWN, "Move D&own"}};
  for (const auto& [nID, pszText] : kButtons) {
    auto* p = new QPushButton(QString::fromLatin1(pszText), this);
    // The name carries the command id: Modify is "button32988".
    p->setObjectName(QStringLiteral("button%1").arg(nID));
    pRow->addWidget(p);
    m_buttons.emplace_back(nID, p);
    connect(p, &QPushButton::clicked, this, [this, nID] { m_list.OnCommand(nID); });
  }
  pLayout->addLayout(pRow);
  connect(&m_list, &CMyListCtrl::SelectionMayHaveChanged, this, &CWellsPage::OnListNotify);
}

// Null for a command that has no button, such as Rename.
QPushButton* CWellsPage::Button(int nID) const {
  for (const auto& [n, p] : m_buttons)
    if (n == nID) return p;
  return nullptr;
}

bool CWellsPage::OnInitDialog() {
  CMyPropertyPage::OnInitDialog();
  m_list.InitColumns();
  m_list.FillRows();
  return true;
}

void CWellsPage::OnListNotify() {
  // A click on a button may take the focus; giving it back lets the keyboard go on working in the
  // rows.
  m_list.setFocus();
  // With nothing selected, New is the only button left on.
  for (const auto& [nID, p] : m_buttons) p->setEnabled(m_list.IsCommandEnabled(nID));
}

CWellSheet::CWellSheet(const FrameworkEnv& env, const QString& strCaption, QWidget* pParent, int nSelectPage)
    : CMyPropertySheet(env, strCaption, pParent, nSelectPage), m_page(env, this) {
  m_strSettingsSection = kWellSheetSettingsSection;
  m_bHelpToPage = true;
  SetNoApply();
  AddPage(&m_page);
}

void CWellSheet::SetDocument(CVeldDoc* pDoc) {
  m_page.SetDocument(pDoc);
  // A type outside the range from kTestPumping to kTestConstantHead is treated as a pumping test,
  // which relies on the order of these constants. Without a document the type is left alone and
  // the list is empty.
  if (pDoc)
    m_page.SetTestType(pDoc->m_nTestType >= kTestPumping && pDoc->m_nTestType <= kTestConstantHead
                           ? pDoc->m_nTestType
                           : kTestPumping);
}

bool CWellSheet::OnInitDialog() {
  CMyPropertySheet::OnInitDialog();
  // Every change is made at once: the sheet only closes.
  if (CancelButton()) CancelButton()->hide();
  if (OkButton()) OkButton()->setText(tr("Close"));
  return true;
}

bool RunWellSheet(const FrameworkEnv& env, CVeldDoc& doc, QWidget* pParent) {
  CWellSheet sheet(env, QStringLiteral("Wells"), pParent);
  sheet.SetDocument(&doc);
  sheet.DoModal();
  // The answer comes from the list's change flag and not from DoModal: the document has already
  // been changed, however the sheet was closed.
  return sheet.GetResult();
}

// ---- the import chooser ----------------------------------------------------------------------

CImportWellDlg::CImportWellDlg(const FrameworkEnv& env, QWidget* pParent)
    : CMyDialog(env, pParent), m_list(this) {
  setWindowTitle(tr("Select Well to Import"));
  SetHelpKey("Edit>Wells");
  // At most one row can be selected, so FirstSelected is the user's choice and not merely the
  // topmost of several.
  m_list.setSelectionMode(QAbstractItemView::SingleSelection);
  m_list.SetReadOnly(true);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(&m_list, 1);
  pLayout->addWidget(MakeDialogButtons(*this, true));
}

void CImportWellDlg::SetDocument(const CVeldDoc* pDoc) {
  m_list.SetDocument(pDoc);
  // The type is passed on unaltered, without the fallback that CWellSheet applies.
  if (pDoc) m_list.SetTestType(pDoc->m_nTestType);
}

bool CImportWellDlg::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_list.InitColumns();
  m_list.FillRows();
  // Any type other than slug and constant-head is described as a pumping test.
  const char* pszKind = m_list.GetTestType() == kTestSlug           ? "slug test."
                        : m_list.GetTestType() == kTestConstantHead ? "constant-head test."
                                                                    : "pumping test.";
  ShowQuickTip(QStringLiteral("Selected file contains data from a ") + QString::fromLatin1(pszKind));
  return true;
}

void CImportWellDlg::OnOK() {
  // OK is accepted without a selection too; m_nSelected is then -1, and the caller has to test for
  // it.
  m_nSelected = m_list.FirstSelected();
  EndDialog(IDOK);
}

bool RunImportWellDialog(const FrameworkEnv& env, ImportWellRequest& rq, QWidget* pParent) {
  CImportWellDlg dlg(env, pParent);
  dlg.SetDocument(rq.pDocument);
  // On Cancel the request is left untouched. The list reads the wells through rq.pDocument, so
  // that document must stay alive until the dialog has closed.
  if (dlg.DoModal() != IDOK) return false;
  rq.nSelected = dlg.m_nSelected;
  return true;
}

}  // namespace veld
