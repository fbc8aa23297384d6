/*
 * Shows a bound list of layers in a grid and writes the edited rows back to it. FillGrid copies
 * the list into the grid; typing and row moves then change the grid alone, and EndEdit carries the
 * result to the list. Without a bound list the page shows one empty row and stores nothing.
 */
#include "gui/editors/layer_page.h"

#include <QPushButton>
#include <algorithm>

#include "gui/editors/aq_system_pages.h"
#include "gui/framework/grid_cell_edit.h"
#include "gui/framework/ms_flex_grid.h"
#include "model/aq_system.h"

namespace veld {

namespace {

constexpr int kLayerColumns = 3;  // name, thickness, count

}  // namespace

CLayerPage::CLayerPage(const FrameworkEnv& env, QWidget* pParent) : CMyGridPage(env, pParent) {
  SetCaption(tr("Layers"));
  SetHelpKey(kAquiferSystemHelpKey);
  SetHeaderFormat(QStringLiteral("No.|Name|Thickness|Count"));
  // Column types count from the first data column, so 0 is Name and not the "No." column of the
  // header.
  SetColumnType(0, kGridText);
  SetColumnType(1, kGridReal);
  SetColumnType(2, kGridInteger);
  connect(AddCommandButton(ID_LAYER_MOVE_UP, tr("Move &Up")), &QPushButton::clicked, this,
          &CLayerPage::OnMoveUp);
  connect(AddCommandButton(ID_LAYER_MOVE_DOWN, tr("&Move Down")), &QPushButton::clicked, this,
          &CLayerPage::OnMoveDown);
}

void CLayerPage::FillGrid() {
  CMyFlexGrid& g = Grid();
  const int nCount = m_pLayers ? static_cast<int>(m_pLayers->size()) : 0;
  g.SetRedraw(false);
  g.clearContents();
  // One empty row at least, to type into.
  m_nDataRows = std::max(nCount, 1);
  g.SetRows(g.GetFixedRows() + m_nDataRows);
  ClearRow(0);
  for (int i = 0; i < nCount; ++i) {
    const CLayer& l = *(*m_pLayers)[static_cast<std::size_t>(i)];
    SetRowStrings(i, {QString::fromStdString(l.m_strName), QString(), QString::number(l.m_nCount)});
    // The thickness is left blank in the row's strings and set here as a number. This call takes
    // grid coordinates, hence the added fixed rows and columns.
    SetCellValue(g.GetFixedRows() + i, g.GetFixedCols() + 1, l.m_dThickness);
  }
  g.SetRedraw(true);
}

void CLayerPage::EndEdit() {
  CommitEdit();
  if (!m_pLayers) return;
  // Rows after the last one that holds text are not layers.
  int nCount = m_nDataRows;
  while (nCount > 0 && GetRowStrings(nCount - 1, kLayerColumns).join(QString()).isEmpty()) --nCount;
  std::vector<std::unique_ptr<CLayer>>& layers = *m_pLayers;
  while (static_cast<int>(layers.size()) > nCount) layers.pop_back();
  while (static_cast<int>(layers.size()) < nCount) layers.push_back(std::make_unique<CLayer>());
  const int nRow0 = Grid().GetFixedRows();
  const int nCol0 = Grid().GetFixedCols();
  // Layers are matched to rows by position, and an empty row between filled ones still counts:
  // "A", empty, "B" gives three layers. Cells without a value store 0, and the cast cuts a
  // fraction off the count.
  for (int i = 0; i < nCount; ++i) {
    CLayer& l = *layers[static_cast<std::size_t>(i)];
    l.m_strName = GetRowStrings(i, 1).front().toStdString();
    l.m_dThickness = GetCellValue(nRow0 + i, nCol0 + 1).value_or(0.0);
    l.m_nCount = static_cast<int>(GetCellValue(nRow0 + i, nCol0 + 2).value_or(0.0));
  }
}

void CLayerPage::SwapRows(int nRowA, int nRowB) {
  // An open cell edit is committed first, so that its text moves with its row.
  CommitEdit();
  CMyFlexGrid& g = Grid();
  const int nCurrent = std::min(g.GetRow(), g.GetRows() - 1);
  g.SetRedraw(false);
  g.SwapRows(nRowA, nRowB);
  g.SetRedraw(true);
  g.SetTopRow(nCurrent);
  g.SetRow(nCurrent);
  g.SetCol(g.GetFixedCols());
  g.setFocus();
}

void CLayerPage::OnMoveUp() {
  const int nRow = Grid().GetRow();
  if (nRow > Grid().GetFixedRows()) SwapRows(nRow, nRow - 1);
}

void CLayerPage::OnMoveDown() {
  const int nRow = Grid().GetRow();
  if (nRow >= Grid().GetFixedRows() && nRow < Grid().GetRows() - 1) SwapRows(nRow, nRow + 1);
}

}  // namespace veld
