/*
 * Runs a page built around a grid, with one text box and one combo box that are laid over the
 * current cell to edit it. Rows come from LoadRecord through ShowRows; BeginEdit opens an editor,
 * CommitAt carries its text back to the cell, and EndEdit commits before StoreRows is called. An
 * open edit must be committed before the grid scrolls, the cell changes or the page validates.
 * Navigation keys from the grid and messages from the editors meet in OnEditorMessage, so both
 * move alike. Grid rows count the heading row, data rows count from 0, and m_nDataRows must follow
 * the rows in use.
 */
#include "gui/framework/my_grid_page.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

#include "gui/framework/data_exchange.h"
#include "gui/framework/grid_cell_edit.h"
#include "gui/framework/ms_flex_grid.h"
#include "gui/framework/my_property_sheet.h"
#include "model/paste_text.h"

namespace veld {

namespace {

constexpr int kDefaultColumnPixels = 90;  // narrowest data column before widths are remembered
const char* const kMsgDiscard = "Close and discard the changes you made?";
const char* const kCaptionDiscard = "Confirm";

struct ButtonDef {
  int nId;
  const char* pszText;
};
constexpr ButtonDef kButtons[] = {
    {ID_GRID_INSERT_ROW, "I&nsert Row"},
    {ID_GRID_ADD_ROWS, "&Add Rows..."},
    {ID_GRID_SELECT_ALL, "Se&lect All"},
    {ID_GRID_DELETE_ROWS, "&Delete"},
    {ID_GRID_COPY, "C&opy"},
    {ID_GRID_PASTE, "&Paste"},
    {ID_GRID_SEARCH, "&Search..."},
};

}  // namespace

// The editors are children of the grid's viewport, so the rectangles from CellRect can be used for
// them without conversion. The class must declare m_pGrid before them, because their initialisers
// already use it.
CMyGridPage::CMyGridPage(const FrameworkEnv& env, QWidget* pParent)
    : CMyPropertyPage(env, pParent),
      m_pGrid(new CMyFlexGrid(env, this)),
      m_pEdit(new CGridCellEdit(m_pGrid->viewport())),
      m_pList(new CGridCellCombo(m_pGrid->viewport())),
      m_pButtons(new QVBoxLayout) {
  InitGrid();
  m_pGrid->setObjectName(QStringLiteral("grid"));
  m_pEdit->hide();
  m_pList->hide();

  auto* pLayout = new QHBoxLayout(this);
  pLayout->addWidget(m_pGrid, 1);
  pLayout->addLayout(m_pButtons);
  // The stretch goes in first and stays last: AddCommandButton counts on it when it inserts at
  // count() - 1.
  m_pButtons->addStretch(1);
  for (const ButtonDef& b : kButtons) AddCommandButton(b.nId, tr(b.pszText));
  connect(Button(ID_GRID_INSERT_ROW), &QPushButton::clicked, this, &CMyGridPage::OnInsertRow);
  connect(Button(ID_GRID_ADD_ROWS), &QPushButton::clicked, this, &CMyGridPage::OnAddRows);
  connect(Button(ID_GRID_SELECT_ALL), &QPushButton::clicked, this, &CMyGridPage::OnSelectAll);
  connect(Button(ID_GRID_DELETE_ROWS), &QPushButton::clicked, this, &CMyGridPage::OnDeleteRows);
  connect(Button(ID_GRID_COPY), &QPushButton::clicked, this, &CMyGridPage::OnCopy);
  connect(Button(ID_GRID_PASTE), &QPushButton::clicked, this, &CMyGridPage::OnPaste);
  connect(Button(ID_GRID_SEARCH), &QPushButton::clicked, this, &CMyGridPage::OnSearch);

  connect(m_pGrid, &CMSFlexGrid::LeaveCell, this, &CMyGridPage::OnLeaveCell);
  // An open editor sits at a fixed rectangle and would lie over a different cell once the rows
  // scroll.
  connect(m_pGrid, &CMSFlexGrid::Scroll, this, &CMyGridPage::CommitEdit);
  connect(m_pGrid, &CMSFlexGrid::Click, this, &CMyGridPage::OnClick);
  connect(m_pGrid, &CMSFlexGrid::DblClick, this, &CMyGridPage::OnDblClick);
  connect(m_pGrid, &CMSFlexGrid::KeyDown, this, &CMyGridPage::OnGridKeyDown);
  connect(m_pEdit, &CGridCellEdit::SendToPage, this, &CMyGridPage::OnEditorMessage);
  connect(m_pList, &CGridCellCombo::SendToPage, this, &CMyGridPage::OnEditorMessage);
}

CMyGridPage::~CMyGridPage() = default;

void CMyGridPage::InitGrid() {
  m_strHeaderFormat.clear();
  m_strSearchHelpKey.clear();
  m_nDataRows = 0;
  m_nStartRow = 0;
  m_columnKinds.assign(1, kGridText);
  m_bEditActive = false;
  m_bListActive = false;
  m_bMarkModified = false;
  m_headerTips.clear();
}

QPushButton* CMyGridPage::Button(int nId) const {
  const auto it = m_buttonIds.find(nId);
  return it == m_buttonIds.end() ? nullptr : it->second;
}

QPushButton* CMyGridPage::AddCommandButton(int nId, const QString& strText, int nBefore) {
  auto* p = new QPushButton(strText, this);
  // Qt makes buttons in a dialog auto-default, and one of them could then take the Enter that is
  // meant for the grid.
  p->setAutoDefault(false);
  m_buttonIds[nId] = p;
  int nIndex = m_pButtons->count() - 1;  // before the stretch
  // The new button goes above the one with id nBefore. An id without a button gives null here, and
  // the new one lands at the bottom of the column.
  if (QPushButton* pBefore = Button(nBefore)) nIndex = m_pButtons->indexOf(pBefore);
  m_pButtons->insertWidget(nIndex, p);
  return p;
}

void CMyGridPage::SetHeaderFormat(const QString& strFormat) {
  m_strHeaderFormat = strFormat;
  // Before the page is initialized and while the grid has only its row-number column, the format
  // is just stored; OnInitDialog applies it later.
  if (IsInitialized() || m_pGrid->GetCols() > 1) ApplyHeadings();
}

void CMyGridPage::SetColumnType(int nDataCol, int nKind) {
  if (nDataCol < 0) return;
  if (static_cast<size_t>(nDataCol) >= m_columnKinds.size()) m_columnKinds.resize(nDataCol + 1, 0);
  m_columnKinds[nDataCol] = nKind;
}

int CMyGridPage::GetColumnType(int nDataCol) const {
  return nDataCol >= 0 && static_cast<size_t>(nDataCol) < m_columnKinds.size() ? m_columnKinds[nDataCol]
                                                                               : kGridText;
}

QStringList CMyGridPage::GetListChoices(int /*nDataCol*/) const {
  return {};
}

void CMyGridPage::SetHeaderTips(const QStringList& tips) {
  m_headerTips = tips;
  ApplyHeadings();
}

// Headings (and so the columns), their tips, and the row height a list column needs.
void CMyGridPage::ApplyHeadings() {
  CMyFlexGrid& g = *m_pGrid;
  const int nOldCols = g.GetCols();
  if (!m_strHeaderFormat.isEmpty()) g.SetFormatString(m_strHeaderFormat);
  QHeaderView* pHeader = g.horizontalHeader();
  // Only columns that are new get a starting width, so a change of headings keeps the widths
  // already set. Going from 1 to 4 columns sizes table columns 0 to 2.
  for (int c = nOldCols; c < g.GetCols(); ++c)
    g.setColumnWidth(c - 1, std::max(pHeader->sectionSizeHint(c - 1), kDefaultColumnPixels));
  for (int c = 1; c < g.GetCols(); ++c) {
    QTableWidgetItem* pItem = g.horizontalHeaderItem(c - 1);
    if (!pItem) continue;
    const bool bTip = QuickTipsOn() && c - 1 < m_headerTips.size();
    pItem->setToolTip(bTip ? m_headerTips[c - 1] : QString());
  }
  bool bList = false;
  for (int c = 0; c + 1 < g.GetCols(); ++c) bList = bList || GetColumnType(c) == kGridList;
  if (bList) {
    // BeginEdit fits the combo box into the cell, so a row lower than the box's own height would
    // squeeze it.
    const int nHeight = std::max(g.verticalHeader()->defaultSectionSize(), m_pList->sizeHint().height() + 2);
    g.verticalHeader()->setMinimumSectionSize(nHeight);
    g.verticalHeader()->setDefaultSectionSize(nHeight);
  }
}

bool CMyGridPage::OnInitDialog() {
  m_pGrid->SetHelpKey(GetHelpKey());
  // The headings come first: they make the columns whose remembered widths follow.
  ApplyHeadings();
  CMyPropertyPage::OnInitDialog();
  FillGrid();

  CMyFlexGrid& g = *m_pGrid;
  const int nFirstCol = g.GetFixedCols();
  // m_nStartRow is a grid row. With one heading row the last data row has the grid number
  // m_nDataRows, so 5 data rows allow 1 to 5; another value falls back to the first row.
  if (m_nStartRow >= 1 && m_nStartRow <= m_nDataRows) {
    g.SetTopRow(m_nStartRow);
    // ColSel has to come last, as setting Col or Row collapses the selection onto the current
    // cell.
    g.SetCol(nFirstCol);
    g.SetRow(m_nStartRow);
    g.SetColSel(g.GetCols() - 1);
  } else if (m_nDataRows > 0) {
    g.SetTopRow(g.GetFixedRows());
    g.SetCol(nFirstCol);
    g.SetRow(g.GetFixedRows());
  }
  m_nStartRow = 0;
  m_pEdit->hide();
  m_pList->hide();
  return false;  // the focus stays where it is
}

bool CMyGridPage::OnKillActive() {
  // The checks below look at the cells, so the text still in an open editor has to get there
  // first.
  CommitEdit();
  if (!CMyPropertyPage::OnKillActive()) return false;
  return CheckCells();
}

bool CMyGridPage::Validate() {
  CommitEdit();
  return CMyPropertyPage::Validate() && CheckCells();
}

void CMyGridPage::FillGrid() {
  ShowRows(LoadRecord());
}

void CMyGridPage::EndEdit() {
  CommitEdit();
  StoreRows();
}

void CMyGridPage::SaveColumnWidths() {
  const CMyPropertySheet* pSheet = GetSheet();
  if (!pSheet || pSheet->GetSettingsSection().empty()) return;
  const std::string strSection = pSheet->GetSettingsSection();
  for (int c = 0; c < m_pGrid->GetCols(); ++c)
    Env().profile.WriteProfileInt(strSection, "Col" + std::to_string(c), m_pGrid->GetColWidth(c));
}

void CMyGridPage::RestoreColumnWidths() {
  const CMyPropertySheet* pSheet = GetSheet();
  if (!pSheet || pSheet->GetSettingsSection().empty()) return;
  const std::string strSection = pSheet->GetSettingsSection();
  for (int c = 0; c < m_pGrid->GetCols(); ++c) {
    const int nTwips = Env().profile.GetProfileInt(strSection, "Col" + std::to_string(c), -1);
    // A column with no remembered width reads as -1 and keeps the width it has.
    if (nTwips > 0) m_pGrid->SetColWidth(c, nTwips);
  }
}

// ---- rows

void CMyGridPage::ClearRow(int nDataRow) {
  CMyFlexGrid& g = *m_pGrid;
  const int nRow = nDataRow + g.GetFixedRows();
  g.SetTextMatrix(nRow, 0, QString::number(nDataRow + 1));
  for (int c = g.GetFixedCols(); c < g.GetCols(); ++c) g.SetTextMatrix(nRow, c, QString());
}

void CMyGridPage::AppendRow(const QStringList& strings) {
  CMyFlexGrid& g = *m_pGrid;
  ++m_nDataRows;
  // Callers that append many rows grow the grid once beforehand.
  if (g.GetRows() < g.GetFixedRows() + m_nDataRows) g.SetRows(g.GetFixedRows() + m_nDataRows);
  // The row is found from the data count, not from the grid's size, which may already be larger.
  // With 3 data rows in a grid grown to 8 rows, the count becomes 4 and the strings go to grid row
  // 4. Surplus strings are dropped.
  const int nRow = g.GetFixedRows() + m_nDataRows - 1;
  g.SetTextMatrix(nRow, 0, QString::number(m_nDataRows));
  for (int i = 0; i < strings.size() && g.GetFixedCols() + i < g.GetCols(); ++i)
    g.SetTextMatrix(nRow, g.GetFixedCols() + i, strings[i]);
}

void CMyGridPage::SetRowStrings(int nDataRow, const QStringList& strings) {
  CMyFlexGrid& g = *m_pGrid;
  const int nRow = nDataRow + g.GetFixedRows();
  g.SetTextMatrix(nRow, 0, QString::number(nDataRow + 1));
  for (int i = 0; i < strings.size() && g.GetFixedCols() + i < g.GetCols(); ++i)
    g.SetTextMatrix(nRow, g.GetFixedCols() + i, strings[i]);
}

// These are the texts as shown, so a number cell may give a rounded figure; GetCellText gives the
// exact one.
QStringList CMyGridPage::GetRowStrings(int nDataRow, int nCount) const {
  QStringList strings;
  for (int i = 0; i < nCount; ++i)
    strings.push_back(
        m_pGrid->GetTextMatrix(nDataRow + m_pGrid->GetFixedRows(), m_pGrid->GetFixedCols() + i));
  return strings;
}

// Unlike SetRowStrings this takes a grid row, so the first data row is 1 here and 0 there.
void CMyGridPage::SetRowValues(int nGridRow, const std::vector<double>& values) {
  CMyFlexGrid& g = *m_pGrid;
  g.SetTextMatrix(nGridRow, 0, QString::number(nGridRow - g.GetFixedRows() + 1));
  for (size_t i = 0; i < values.size() && g.GetFixedCols() + static_cast<int>(i) < g.GetCols(); ++i)
    SetCellValue(nGridRow, g.GetFixedCols() + static_cast<int>(i), values[i]);
}

void CMyGridPage::SetCellValue(int nGridRow, int nGridCol, double dValue) {
  // NaN stands for an empty cell. Other numbers are shown with six significant digits while the
  // cell keeps the full value: 1234.5678 shows as 1234.57 and still reads back as 1234.5678.
  if (std::isnan(dValue))
    m_pGrid->SetTextMatrix(nGridRow, nGridCol, QString());
  else
    m_pGrid->SetValueMatrix(nGridRow, nGridCol, dValue, QString::asprintf("%g", dValue));
}

QString CMyGridPage::GetCellText(int nGridRow, int nGridCol) const {
  if (const std::optional<double> exact = m_pGrid->GetValueMatrix(nGridRow, nGridCol))
    return QString::fromStdString(ExactNumberText(*exact));
  return m_pGrid->GetTextMatrix(nGridRow, nGridCol);
}

std::optional<double> CMyGridPage::GetCellValue(int nGridRow, int nGridCol) const {
  if (const std::optional<double> exact = m_pGrid->GetValueMatrix(nGridRow, nGridCol)) return exact;
  double d = 0.0;
  if (!ParseFieldDouble(m_pGrid->GetTextMatrix(nGridRow, nGridCol), d)) return std::nullopt;
  return d;
}

// The size of values on entry sets how many columns are read. A cell without a number becomes NaN
// and makes the answer false, but the remaining cells are still read.
bool CMyGridPage::GetRowValues(int nGridRow, std::vector<double>& values) const {
  bool bAll = true;
  for (size_t i = 0; i < values.size(); ++i) {
    const std::optional<double> d = GetCellValue(nGridRow, m_pGrid->GetFixedCols() + static_cast<int>(i));
    values[i] = d.value_or(std::numeric_limits<double>::quiet_NaN());
    bAll = bAll && d.has_value();
  }
  return bAll;
}

void CMyGridPage::RenumberRows() {
  CMyFlexGrid& g = *m_pGrid;
  g.SetRedraw(false);
  for (int r = g.GetFixedRows(); r < g.GetRows(); ++r)
    g.SetTextMatrix(r, 0, QString::number(r - g.GetFixedRows() + 1));
  g.SetRedraw(true);
}

void CMyGridPage::AddRows(int nCount) {
  if (nCount <= 0) return;
  CMyFlexGrid& g = *m_pGrid;
  const QStringList empty(g.GetCols() - g.GetFixedCols());
  g.SetRedraw(false);
  // Growing the grid once here spares AppendRow from doing it row by row. m_nDataRows still holds
  // the old count at this point, and AppendRow raises it.
  g.SetRows(g.GetFixedRows() + m_nDataRows + nCount);
  for (int i = 0; i < nCount; ++i) AppendRow(empty);
  g.SetRedraw(true);
  g.setFocus();
  // The count now includes the new rows: 10 rows plus 5 give 15, and the first new one is grid row
  // 1 + 15 - 5 = 11.
  const int nFirst = g.GetFixedRows() + m_nDataRows - nCount;
  if (nFirst < g.GetTopRow() || nFirst >= g.GetTopRow() + g.VisibleRows()) g.SetTopRow(nFirst);
  MoveTo(nFirst, g.GetFixedCols());
}

void CMyGridPage::ShowRows(const GridRows& rows) {
  CMyFlexGrid& g = *m_pGrid;
  // An empty record still gets one blank row, so that there is a cell to type in.
  const int nShown = std::max(static_cast<int>(rows.size()), 1);
  g.SetRedraw(false);
  // Rows are reused, and a record with fewer values than columns would otherwise leave old cells
  // standing to its right.
  g.clearContents();
  g.SetRows(g.GetFixedRows() + nShown);
  m_nDataRows = nShown;
  for (int i = 0; i < nShown; ++i) {
    if (static_cast<size_t>(i) < rows.size())
      SetRowValues(i + g.GetFixedRows(), rows[i]);
    else
      ClearRow(i);
  }
  g.SetRedraw(true);
  g.SetTopRow(g.GetFixedRows());
  MoveTo(g.GetFixedRows(), g.GetFixedCols());
}

void CMyGridPage::SelectWholeRows() {
  CMyFlexGrid& g = *m_pGrid;
  const int nLo = std::min(g.GetCol(), g.GetColSel());
  const int nHi = std::max(g.GetCol(), g.GetColSel());
  if (nLo <= g.GetFixedCols() && nHi >= g.GetCols() - g.GetFixedCols()) return;
  const int nRow = g.GetRow();
  const int nRowSel = g.GetRowSel();
  // Setting Col and Row collapses the selection, so its far row was saved above and is put back
  // afterwards. With 5 columns, a selection from (3, 2) to (6, 2) becomes (3, 1) to (6, 4).
  g.SetCol(g.GetFixedCols());
  g.SetRow(nRow);
  g.SetRowSel(nRowSel);
  g.SetColSel(g.GetCols() - g.GetFixedCols());
}

// ---- editors

void CMyGridPage::BeginEdit(int /*nUnused*/) {
  CMyFlexGrid& g = *m_pGrid;
  if (m_nDataRows <= 0 || g.GetCols() <= g.GetFixedCols()) return;
  const int nRow = g.GetRow();
  const int nCol = g.GetCol();
  const int nKind = GetColumnType(nCol - g.GetFixedCols());
  const QRect rc = g.CellRect(nRow, nCol);
  if (nKind == kGridList) {
    const QStringList choices = GetListChoices(nCol - g.GetFixedCols());
    if (!choices.isEmpty()) {
      m_pList->clear();
      m_pList->addItems(choices);
    }
    m_pList->setGeometry(rc.left() + 1, rc.top() + 1, rc.width() - 1, rc.height() - 1);
    // The cell's text may be just the start of an entry. Without a match the box keeps the choice
    // it had.
    const int nIndex = m_pList->findText(g.GetText(), Qt::MatchStartsWith);
    if (nIndex >= 0) m_pList->setCurrentIndex(nIndex);
    m_pList->SetCell(nRow, nCol);
    m_bListActive = true;
    m_pList->raise();
    m_pList->show();
    m_pList->setFocus(Qt::OtherFocusReason);
    return;
  }
  // A row taller than the box keeps the box's height, centred.
  const int nBoxHeight = m_pEdit->sizeHint().height();
  int nHeight = rc.height() - 1;
  int nOffset = 0;
  // For a row 30 high and a box of 20, the offset is 10 / 2 + 1 = 6 and the box starts 7 pixels
  // below the row's top. A row of 20 with a box of 24 gives the box 19 pixels instead.
  if (rc.height() > nBoxHeight) {
    nHeight = nBoxHeight;
    nOffset = (rc.height() - nBoxHeight) / 2 + 1;
  }
  m_pEdit->setGeometry(rc.left() + 1, rc.top() + 1 + nOffset, rc.width() - 1, nHeight);
  // The box opens with the exact number, not the rounded one on show, so that an edit starts from
  // the full value.
  m_pEdit->Start(GetCellText(nRow, nCol));
  m_pEdit->SetEntryKind(nKind);
  m_pEdit->SetCell(nRow, nCol);
  m_bEditActive = true;
  m_pEdit->raise();
  m_pEdit->show();
  m_pEdit->setFocus(Qt::OtherFocusReason);
}

void CMyGridPage::CommitEdit() {
  CommitAt(m_pGrid->GetRow(), m_pGrid->GetCol());
}

// The editor's text reaches the cell only while that cell is still the one edited;
// otherwise the typing is dropped. An editor that held the focus hands it to the grid
// before it hides: hidden with the focus, it would pass it on to the next button, which
// then takes the digits and Enter meant for the next cell (a move that scrolls commits
// here before the current cell changes).
void CMyGridPage::CommitAt(int nRow, int nCol) {
  // With no editor open this does nothing, so callers may commit without asking first.
  if (!m_bEditActive && !m_bListActive) return;
  if (EditorHasFocus()) m_pGrid->setFocus(Qt::OtherFocusReason);
  if (m_bListActive && m_pList->GetRow() == nRow && m_pList->GetCol() == nCol)
    m_pGrid->SetTextMatrix(nRow, nCol, m_pList->currentText());
  // A box left as it was opened leaves the cell alone: it keeps its value and how it shows it.
  if (m_bEditActive && m_pEdit->GetRow() == nRow && m_pEdit->GetCol() == nCol && m_pEdit->isModified()) {
    m_pGrid->SetTextMatrix(nRow, nCol, m_pEdit->text());
    if (m_bMarkModified) SetModified(true);
  }
  m_bEditActive = false;
  m_bListActive = false;
  m_pEdit->hide();
  m_pEdit->clear();
  m_pList->hide();
}

// The signal names the cell that was left, and the text must go there, not to the cell being
// entered.
void CMyGridPage::OnLeaveCell(int nRow, int nCol) {
  if (!IsEditing()) return;
  CommitAt(nRow, nCol);
  m_pGrid->setFocus();
}

void CMyGridPage::OnClick() {
  CMyFlexGrid& g = *m_pGrid;
  // A click opens the editor only when the selection ends where it did at the previous click. The
  // first click on a cell therefore just selects it, and a second one on the same cell edits it.
  const bool bSame = g.GetRowSel() == m_nClickRowSel && g.GetColSel() == m_nClickColSel;
  m_nClickRowSel = g.GetRowSel();
  m_nClickColSel = g.GetColSel();
  if (bSame) OnDblClick();
}

void CMyGridPage::OnDblClick() {
  // An editor can only be placed over a row that is on screen; otherwise an open edit is closed.
  if (m_pGrid->RowIsVisible(m_pGrid->GetRow()))
    BeginEdit(0);
  else
    CommitEdit();
}

// A return leaves the event unaccepted, so it goes on to the parent; a break leads to accept() and
// ends the key here.
void CMyGridPage::OnGridKeyDown(QKeyEvent* pEvent) {
  switch (pEvent->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_F1:
    // Focus moves and closing the sheet stay the dialog's.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return;
    case Qt::Key_Escape:
      // Esc with no cell open is the sheet's Cancel: entries are not thrown away unasked.
      if (SheetHoldsChanges() && !ConfirmDiscard()) break;
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Right:
      OnEditorMessage(WM_GRID_NEXTCELL);
      break;
    case Qt::Key_Left:
      OnEditorMessage(WM_GRID_PREVCELL);
      break;
    case Qt::Key_Up:
      OnEditorMessage(WM_GRID_CELLUP);
      break;
    case Qt::Key_Down:
      OnEditorMessage(WM_GRID_CELLDOWN);
      break;
    case Qt::Key_PageUp:
      OnPageUp();
      break;
    case Qt::Key_PageDown:
      OnPageDown();
      break;
    default: {
      if (pEvent->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) return;  // mnemonics
      // Ctrl+V of rows or columns on the grid is its Paste, as the button; a single value
      // opens the cell's editor and goes into it.
      if (pEvent->matches(QKeySequence::Paste) && !m_bForwardingKey && !EditorHasFocus() && ClipboardHoldsCells()) {
        OnPaste();
        break;
      }
      // A key the editor did not take comes back up to the grid: it ends here. Starting
      // the editor again would send it back down without end, and would throw away
      // what was typed in the box.
      if (m_bForwardingKey || EditorHasFocus()) break;
      // Any other key starts editing and is the first key the editor gets.
      BeginEdit(0);
      // BeginEdit opens nothing when the grid has no data rows or no data columns, and the key
      // then goes on to the parent.
      if (!IsEditing()) return;
      QWidget* pEditor = m_bListActive ? static_cast<QWidget*>(m_pList) : m_pEdit;
      QKeyEvent copy(pEvent->type(), pEvent->key(), pEvent->modifiers(), pEvent->text(),
                     pEvent->isAutoRepeat(), pEvent->count());
      m_bForwardingKey = true;
      QCoreApplication::sendEvent(pEditor, &copy);
      m_bForwardingKey = false;
      break;
    }
  }
  pEvent->accept();
}

bool CMyGridPage::SheetHoldsChanges() const {
  const CMyPropertySheet* pSheet = GetSheet();
  if (!pSheet) return IsModified();
  for (int i = 0; i < pSheet->GetPageCount(); ++i)
    if (pSheet->GetPage(i)->IsModified()) return true;
  return false;
}

bool CMyGridPage::ConfirmDiscard() {
  const MessageRequest rq{kMsgDiscard, kCaptionDiscard, MsgIcon::Question, MsgButtons::YesNo};
  return Env().ui.MessageBox(rq) == IDYES;
}

bool CMyGridPage::EditorHasFocus() const {
  return (m_bEditActive && m_pEdit->hasFocus()) || (m_bListActive && m_pList->hasFocus());
}

// ---- moves: each ends by setting Col, then Row

void CMyGridPage::MoveTo(int nRow, int nCol) {
  // The move takes two steps: from (2, 3) to (5, 1) it passes through (2, 1). The first step
  // already leaves the edited cell, so its text is committed there before the row changes.
  m_pGrid->SetCol(nCol);
  m_pGrid->SetRow(nRow);
}

void CMyGridPage::GoToRow(int nRow, int nCol) {
  m_pGrid->setFocus();
  m_pGrid->SetTopRow(nRow);
  MoveTo(nRow, nCol);
}

void CMyGridPage::MoveDown(int nCol) {
  CMyFlexGrid& g = *m_pGrid;
  int nRow = g.GetRow();
  if (nRow < g.GetRows() - 1) {
    ++nRow;
    // VisibleRows includes the heading row. With top row 1 and 11 visible rows, grid rows 1 to 10
    // fit; stepping to row 11 meets 1 + 11 - 1 and scrolls by one. On the last row only the column
    // changes.
    if (nRow >= g.GetTopRow() + g.VisibleRows() - g.GetFixedRows()) g.SetTopRow(g.GetTopRow() + 1);
  }
  MoveTo(nRow, nCol);
}

void CMyGridPage::MoveUp(int nCol) {
  CMyFlexGrid& g = *m_pGrid;
  int nRow = g.GetRow();
  if (nRow > g.GetFixedRows()) {
    --nRow;
    if (!g.RowIsVisible(nRow)) g.SetTopRow(g.GetTopRow() - 1);
  }
  MoveTo(nRow, nCol);
}

void CMyGridPage::OnEditorMessage(unsigned nMsg) {
  switch (nMsg) {
    case WM_GRID_NEXTCELL:
      OnNextCell();
      break;
    case WM_GRID_PREVCELL:
      OnPrevCell();
      break;
    case WM_GRID_CELLUP:
      OnCellUp();
      break;
    case WM_GRID_CELLDOWN:
      OnCellDown();
      break;
    case WM_GRID_PASTE:
      OnPaste();
      break;
    default:
      break;
  }
}

void CMyGridPage::OnCellDown() {
  MoveDown(m_pGrid->GetCol());
}
void CMyGridPage::OnCellUp() {
  MoveUp(m_pGrid->GetCol());
}

void CMyGridPage::OnNextCell() {
  CMyFlexGrid& g = *m_pGrid;
  // Past the last column the move wraps to the first cell of the next row. In the very last cell
  // neither branch runs, so an open editor stays open.
  if (g.GetCol() + 1 < g.GetCols())
    MoveTo(g.GetRow(), g.GetCol() + 1);
  else if (g.GetRow() < g.GetRows() - 1)
    MoveDown(g.GetFixedCols());
}

void CMyGridPage::OnPrevCell() {
  CMyFlexGrid& g = *m_pGrid;
  if (g.GetCol() - 1 >= g.GetFixedCols())
    MoveTo(g.GetRow(), g.GetCol() - 1);
  else if (g.GetRow() > g.GetFixedRows())
    MoveUp(g.GetCols() - 1);
}

void CMyGridPage::OnPageDown() {
  CMyFlexGrid& g = *m_pGrid;
  const int nPage = g.VisibleRows() - g.GetFixedRows();
  const int nTop = g.GetTopRow();
  if (nTop + nPage - 1 >= g.GetRows()) return;
  // The cell keeps its distance from the top row. The clamp brings a cell that was scrolled out of
  // view back onto the new page.
  const int nOffset = std::clamp(g.GetRow() - nTop, 0, nPage);
  // With 101 grid rows and pages of 10, top row 1 goes to 11. From 85 a full step would pass the
  // end (85 + 20 - 1 = 104), so the top becomes 101 - 10 = 91 and rows 91 to 100 fill the page.
  const int nNewTop = nTop + 2 * nPage - 1 > g.GetRows() ? g.GetRows() - nPage : nTop + nPage;
  g.SetTopRow(nNewTop);
  g.SetRow(std::min(nNewTop + nOffset, g.GetRows() - 1));
}

void CMyGridPage::OnPageUp() {
  CMyFlexGrid& g = *m_pGrid;
  const int nPage = g.VisibleRows() - g.GetFixedRows();
  const int nTop = g.GetTopRow();
  if (nTop <= g.GetFixedRows()) return;
  const int nOffset = std::clamp(g.GetRow() - nTop, 0, nPage);
  // The step stops at the first data row: with pages of 10, top row 6 goes to 1 and a cell in row
  // 8 moves to row 3. When that row is already on top, the return above leaves the cell where it
  // is.
  const int nNewTop = std::max(nTop - nPage, g.GetFixedRows());
  g.SetTopRow(nNewTop);
  g.SetRow(std::min(nNewTop + nOffset, g.GetRows() - 1));
}

}  // namespace veld
