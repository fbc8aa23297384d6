/*
 * Lets a QTableWidget be addressed as a grid whose row 0 and column 0 are the headings, converting
 * to the table's own zero-based cells. The selection is the current cell plus an opposite corner
 * in m_nRowSel and m_nColSel. Moves from code set these while m_bSyncing mutes OnSelectionChanged,
 * selections by the user are worked out there, and both paths report through SelChange. Keys go
 * out through KeyDown instead of moving the cell here, and a derived grid answers F1 with its own
 * help topic.
 */
#include "gui/framework/ms_flex_grid.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QStylePainter>
#include <algorithm>

#include "gui/framework/framework_env.h"

namespace veld {

namespace {
constexpr int kTwipsPerInch = 1440;
constexpr int kCornerMargin = 8;  // pixels beside the heading of the row-number column
constexpr int kExactValueRole = Qt::UserRole + 1;  // the value a number cell's text stands for
}  // namespace

int TwipsToPixels(int nTwips, int nDpi) {
  return static_cast<int>(static_cast<long long>(nTwips) * nDpi / kTwipsPerInch);
}

int PixelsToTwips(int nPixels, int nDpi) {
  if (nDpi <= 0) return 0;
  const long long n = static_cast<long long>(nPixels) * kTwipsPerInch;
  return static_cast<int>((n + nDpi - 1) / nDpi);
}

CMSFlexGrid::CMSFlexGrid(QWidget* pParent) : QTableWidget(pParent) {
  // The page floats its own editors over the cells and moves by its own rules.
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTabKeyNavigation(false);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setSortingEnabled(false);
  setWordWrap(false);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
  horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  horizontalHeader()->setHighlightSections(false);
  verticalHeader()->setHighlightSections(false);

  // The corner button draws the heading of the row-number column.
  if (auto* pCorner = findChild<QAbstractButton*>()) pCorner->installEventFilter(this);

  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { OnSelectionChanged(); });
  connect(this, &QAbstractItemView::clicked, this, [this] { emit Click(); });
  connect(this, &QAbstractItemView::doubleClicked, this, [this] { emit DblClick(); });
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { emit Scroll(); });
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { emit Scroll(); });
}

// nRows counts the heading row too: with one fixed row, 11 leaves 10 rows in the table.
void CMSFlexGrid::SetRows(int nRows) {
  setRowCount(std::max(nRows - GetFixedRows(), 0));
}

// The parts between the bars are the headings from column 0 on, so "No.|X|Y" puts "No." in the
// corner and makes two table columns. The column count is set first because SetTextMatrix drops
// texts for columns that do not exist.
void CMSFlexGrid::SetFormatString(const QString& strFormat) {
  const QStringList headings = strFormat.split(QLatin1Char('|'));
  setColumnCount(std::max(static_cast<int>(headings.size()) - GetFixedCols(), 0));
  for (int c = 0; c < headings.size(); ++c) SetTextMatrix(0, c, headings[c]);
}

QString CMSFlexGrid::GetTextMatrix(int nRow, int nCol) const {
  if (nRow < 0 || nCol < 0 || nRow >= GetRows() || nCol >= GetCols()) return {};
  if (nRow == 0 && nCol == 0) return m_strCorner;
  if (nRow == 0) {
    const QTableWidgetItem* p = horizontalHeaderItem(nCol - 1);
    return p ? p->text() : QString();
  }
  if (nCol == 0) {
    // Rows without a text of their own show their number.
    const QTableWidgetItem* p = verticalHeaderItem(nRow - 1);
    return p ? p->text() : QString::number(nRow);
  }
  const QTableWidgetItem* p = item(nRow - 1, nCol - 1);
  return p ? p->text() : QString();
}

void CMSFlexGrid::SetTextMatrix(int nRow, int nCol, const QString& str) {
  if (nRow < 0 || nCol < 0 || nRow >= GetRows() || nCol >= GetCols()) return;
  if (nRow == 0 && nCol == 0) {
    m_strCorner = str;
    FitRowNumberColumn();
    return;
  }
  if (nRow == 0) {
    if (QTableWidgetItem* p = horizontalHeaderItem(nCol - 1))
      p->setText(str);
    else
      setHorizontalHeaderItem(nCol - 1, new QTableWidgetItem(str));
    return;
  }
  if (nCol == 0) {
    // A row's own number needs no item: the header shows it (and keeps it when rows
    // are inserted or removed), which keeps large tables light.
    if (str == QString::number(nRow))
      delete takeVerticalHeaderItem(nRow - 1);
    else if (QTableWidgetItem* p = verticalHeaderItem(nRow - 1))
      p->setText(str);
    else
      setVerticalHeaderItem(nRow - 1, new QTableWidgetItem(str));
    return;
  }
  if (QTableWidgetItem* p = item(nRow - 1, nCol - 1)) {
    // Writing back the same text keeps the exact value, so a cell showing 0.333 for 1/3 loses
    // nothing.
    if (p->text() == str) return;
    p->setData(kExactValueRole, QVariant());  // the value it stood for is gone with its text
    p->setText(str);
  } else if (!str.isEmpty()) {
    setItem(nRow - 1, nCol - 1, new QTableWidgetItem(str));
  }
}

// The text goes first because a changed text clears the exact value. An empty strShown on a cell
// without an item creates none, and dValue is then not kept.
void CMSFlexGrid::SetValueMatrix(int nRow, int nCol, double dValue, const QString& strShown) {
  if (nRow < GetFixedRows() || nCol < GetFixedCols() || nRow >= GetRows() || nCol >= GetCols()) return;
  SetTextMatrix(nRow, nCol, strShown);
  if (QTableWidgetItem* p = item(nRow - 1, nCol - 1)) p->setData(kExactValueRole, dValue);
}

std::optional<double> CMSFlexGrid::GetValueMatrix(int nRow, int nCol) const {
  if (nRow < GetFixedRows() || nCol < GetFixedCols() || nRow >= GetRows() || nCol >= GetCols())
    return std::nullopt;
  const QTableWidgetItem* p = item(nRow - 1, nCol - 1);
  if (!p) return std::nullopt;
  const QVariant v = p->data(kExactValueRole);
  if (!v.isValid()) return std::nullopt;
  return v.toDouble();
}

// Items move whole, so exact values and formatting go with them; row headings stay where they are.
// Both are taken out before either is set, since setItem deletes the item it replaces.
void CMSFlexGrid::SwapRows(int nRowA, int nRowB) {
  if (nRowA == nRowB || std::min(nRowA, nRowB) < GetFixedRows() || std::max(nRowA, nRowB) >= GetRows()) return;
  for (int c = 0; c < columnCount(); ++c) {
    QTableWidgetItem* pA = takeItem(nRowA - 1, c);
    QTableWidgetItem* pB = takeItem(nRowB - 1, c);
    if (pB) setItem(nRowA - 1, c, pB);
    if (pA) setItem(nRowB - 1, c, pA);
  }
}

void CMSFlexGrid::RemoveItems(int nRow, int nCount) {
  if (nRow < GetFixedRows() || nCount <= 0) return;
  model()->removeRows(nRow - GetFixedRows(), std::min(nCount, GetRows() - nRow));
}

// nRow equal to GetRows() is allowed and appends a row.
void CMSFlexGrid::InsertItem(int nRow) {
  if (nRow < GetFixedRows() || nRow > GetRows()) return;
  insertRow(nRow - GetFixedRows());
}

int CMSFlexGrid::GetRow() const {
  const QModelIndex i = currentIndex();
  return i.isValid() ? i.row() + GetFixedRows() : GetFixedRows();
}

int CMSFlexGrid::GetCol() const {
  const QModelIndex i = currentIndex();
  return i.isValid() ? i.column() + GetFixedCols() : GetFixedCols();
}

// Makes the cell current and the whole selection, so both corners coincide; a cell outside the
// table is ignored. m_bSyncing keeps OnSelectionChanged from emitting a second SelChange.
// LeaveCell still comes through currentChanged when the cell differs.
void CMSFlexGrid::MoveCurrent(int nRow, int nCol) {
  const QModelIndex i = model()->index(nRow - GetFixedRows(), nCol - GetFixedCols());
  if (!i.isValid()) return;
  m_bSyncing = true;
  selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
  m_nRowSel = nRow;
  m_nColSel = nCol;
  m_bSyncing = false;
  emit SelChange();
}

// The inner max keeps the upper bound from falling below the lower one in a table without data
// rows, which std::clamp does not allow.
void CMSFlexGrid::SetRowSel(int nRow) {
  m_nRowSel = std::clamp(nRow, GetFixedRows(), std::max(GetRows() - 1, GetFixedRows()));
  ApplySelection();
}

void CMSFlexGrid::SetColSel(int nCol) {
  m_nColSel = std::clamp(nCol, GetFixedCols(), std::max(GetCols() - 1, GetFixedCols()));
  ApplySelection();
}

// Selects the rectangle between the current cell and the opposite corner without moving the
// current cell. The corner may lie above or to the left, as QItemSelection puts the two in order.
void CMSFlexGrid::ApplySelection() {
  const QModelIndex a = model()->index(GetRow() - GetFixedRows(), GetCol() - GetFixedCols());
  const QModelIndex b = model()->index(m_nRowSel - GetFixedRows(), m_nColSel - GetFixedCols());
  if (!a.isValid() || !b.isValid()) return;
  m_bSyncing = true;
  selectionModel()->select(QItemSelection(a, b), QItemSelectionModel::ClearAndSelect);
  m_bSyncing = false;
  emit SelChange();
}

// A selection the user made: (Row, Col) is the current cell and (RowSel, ColSel) the
// opposite corner. Header clicks select whole rows or columns with the current cell
// somewhere inside; the current cell then moves to the corner nearest the origin.
void CMSFlexGrid::OnSelectionChanged() {
  if (m_bSyncing) return;
  const QModelIndex cur = currentIndex();
  const QItemSelection sel = selectionModel()->selection();
  if (!cur.isValid() || sel.isEmpty()) {
    m_nRowSel = GetRow();
    m_nColSel = GetCol();
    emit SelChange();
    return;
  }
  int nTop = sel.front().top(), nBottom = sel.front().bottom();
  int nLeft = sel.front().left(), nRight = sel.front().right();
  for (const QItemSelectionRange& r : sel) {
    nTop = std::min(nTop, r.top());
    nBottom = std::max(nBottom, r.bottom());
    nLeft = std::min(nLeft, r.left());
    nRight = std::max(nRight, r.right());
  }
  int nRow = cur.row();
  int nCol = cur.column();
  // With rows 0 to 9 selected and the current cell in row 4, the current row becomes 0 and, one
  // fixed row added, m_nRowSel becomes 10. A current cell already on an edge stays, and the other
  // edge becomes the opposite corner.
  if (nRow != nTop && nRow != nBottom) nRow = nTop;
  if (nCol != nLeft && nCol != nRight) nCol = nLeft;
  if (nRow != cur.row() || nCol != cur.column()) {
    m_bSyncing = true;
    selectionModel()->setCurrentIndex(model()->index(nRow, nCol), QItemSelectionModel::NoUpdate);
    m_bSyncing = false;
  }
  m_nRowSel = (nRow == nTop ? nBottom : nTop) + GetFixedRows();
  m_nColSel = (nCol == nLeft ? nRight : nLeft) + GetFixedCols();
  emit SelChange();
}

void CMSFlexGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  if (previous.isValid()) emit LeaveCell(previous.row() + GetFixedRows(), previous.column() + GetFixedCols());
  QTableWidget::currentChanged(current, previous);
}

// Scrolling per item makes the scroll bar's value a row index, so adding the fixed rows gives the
// grid row.
int CMSFlexGrid::GetTopRow() const {
  return verticalScrollBar()->value() + GetFixedRows();
}

void CMSFlexGrid::SetTopRow(int nRow) {
  updateGeometries();  // the scroll range may still lag a change of the row count
  verticalScrollBar()->setValue(nRow - GetFixedRows());
}

bool CMSFlexGrid::RowIsVisible(int nRow) const {
  if (nRow < GetFixedRows() || nRow >= GetRows()) return false;
  const int y = rowViewportPosition(nRow - GetFixedRows());
  return y + rowHeight(nRow - GetFixedRows()) > 0 && y < viewport()->height();
}

// Estimates from the default row height and counts the fixed rows: 205 pixels at 20 per row and
// one fixed row give 11.
int CMSFlexGrid::VisibleRows() const {
  const int nRowHeight = std::max(verticalHeader()->defaultSectionSize(), 1);
  return GetFixedRows() + std::max(viewport()->height() / nRowHeight, 1);
}

int CMSFlexGrid::DpiX() const {
  return logicalDpiX();
}

int CMSFlexGrid::GetColWidth(int nCol) const {
  int nPixels = 0;
  if (nCol == 0) {
    const QHeaderView* p = verticalHeader();
    nPixels = m_nFixedColPixels >= 0
                  ? m_nFixedColPixels
                  : std::min(std::max(p->minimumWidth(), p->sizeHint().width()), p->maximumWidth());
  } else if (nCol < GetCols()) {
    nPixels = columnWidth(nCol - GetFixedCols());
  }
  return PixelsToTwips(nPixels, DpiX());
}

// A negative width counts as 0. Once column 0 has been given a width here, it stays fixed and no
// longer follows its heading.
void CMSFlexGrid::SetColWidth(int nCol, int nTwips) {
  const int nPixels = std::max(TwipsToPixels(nTwips, DpiX()), 0);
  if (nCol == 0) {
    m_nFixedColPixels = nPixels;
    FitRowNumberColumn();
    updateGeometries();
  } else if (nCol < GetCols()) {
    setColumnWidth(nCol - GetFixedCols(), nPixels);
  }
}

void CMSFlexGrid::FitRowNumberColumn() {
  QHeaderView* p = verticalHeader();
  if (m_nFixedColPixels >= 0) {
    p->setFixedWidth(m_nFixedColPixels);
  } else {
    // The heading can be wider than the row numbers, so its width plus 8 pixels on each side is
    // the least the header may have.
    p->setMinimumWidth(p->fontMetrics().horizontalAdvance(m_strCorner) + 2 * kCornerMargin);
    p->setMaximumWidth(QWIDGETSIZE_MAX);
  }
  if (auto* pCorner = findChild<QAbstractButton*>()) pCorner->update();
}

// Calls are not counted: the first true switches painting back on, however many false calls came
// before.
void CMSFlexGrid::SetRedraw(bool bRedraw) {
  setUpdatesEnabled(bRedraw);
  if (bRedraw) viewport()->update();
}

QRect CMSFlexGrid::CellRect(int nRow, int nCol) const {
  return visualRect(model()->index(nRow - GetFixedRows(), nCol - GetFixedCols()));
}

// The event starts out ignored, so it goes on to the parent widget unless a KeyDown receiver
// accepts it. The base class does not get it, which leaves the table's own arrow keys and keyboard
// search without effect.
void CMSFlexGrid::keyPressEvent(QKeyEvent* pEvent) {
  pEvent->ignore();
  emit KeyDown(pEvent);
}

// Takes over only the paint events of the corner button; answering true keeps the button from
// painting itself over the heading.
bool CMSFlexGrid::eventFilter(QObject* pWatched, QEvent* pEvent) {
  auto* pCorner = qobject_cast<QAbstractButton*>(pWatched);
  if (pEvent->type() != QEvent::Paint || !pCorner || pCorner->parent() != this)
    return QTableWidget::eventFilter(pWatched, pEvent);
  QStyleOptionHeader opt;
  opt.initFrom(pCorner);
  opt.state = QStyle::State_None | QStyle::State_Raised | QStyle::State_Horizontal;
  if (pCorner->isEnabled()) opt.state |= QStyle::State_Enabled;
  if (pCorner->isDown()) opt.state |= QStyle::State_Sunken;
  opt.rect = pCorner->rect();
  opt.position = QStyleOptionHeader::OnlyOneSection;
  opt.text = m_strCorner;
  opt.textAlignment = Qt::AlignCenter;
  QStylePainter painter(pCorner);
  painter.drawControl(QStyle::CE_Header, opt);
  return true;
}

// F1 alone asks for the topic of m_strHelpKey; F1 with a modifier goes to KeyDown like other keys.
void CMyFlexGrid::keyPressEvent(QKeyEvent* pEvent) {
  if (pEvent->key() == Qt::Key_F1 && pEvent->modifiers() == Qt::NoModifier) {
    // Without a key of its own the grid leaves F1 to the page or dialog around it.
    if (m_strHelpKey.empty()) {
      pEvent->ignore();
      return;
    }
    m_env.ShowHelpTopic(m_strHelpKey);
    pEvent->accept();
    return;
  }
  CMSFlexGrid::keyPressEvent(pEvent);
}

}  // namespace veld
