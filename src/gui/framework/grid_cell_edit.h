#pragma once
// The two editors a grid page floats over the current cell: an edit box, which
// filters typed characters by the column's kind, and a drop-down list. Their keys
// ask the page to move (the classic private messages 0x515 next cell, 0x516 previous
// cell, 0x517 cell up, 0x518 cell down, here signals); an editor that loses the
// focus hides itself, and the page decides when its text reaches the cell.

#include <QComboBox>
#include <QString>

#include "gui/framework/number_edit.h"

namespace veld {

class CCharSetValidator;

// Column kinds of a grid page.
enum GridColumnKind : int {
  kGridText = 1,     // free text (0 too, and any kind not listed here)
  kGridInteger = 2,  // digits, "+" and "-"
  kGridReal = 3,     // digits and ".eE+-"
  kGridList = 4,     // edited with the drop-down list
};

class CGridCellEdit : public CTipEdit {
  Q_OBJECT
public:
  explicit CGridCellEdit(QWidget* pParent = nullptr);

  // Sets the characters typing may insert; printable characters outside them beep.
  void SetEntryKind(int nKind);
  int GetEntryKind() const { return m_nKind; }
  // The cell being edited, in grid coordinates.
  void SetCell(int nRow, int nCol) { m_nRow = nRow, m_nCol = nCol; }
  int GetRow() const { return m_nRow; }
  int GetCol() const { return m_nCol; }
  // The text the box starts from: Esc goes back to it.
  void Start(const QString& strText);

signals:
  void NextCell();
  void PrevCell();
  void CellUp();
  void CellDown();

protected:
  bool event(QEvent* pEvent) override;
  void focusOutEvent(QFocusEvent* pEvent) override;

private:
  bool HandleKey(QKeyEvent* pEvent);
  CCharSetValidator* m_pFilter = nullptr;  // none for free text
  int m_nKind = kGridText;
  int m_nRow = 0;
  int m_nCol = 0;
  QString m_strStart;
};

class CGridCellCombo : public QComboBox {
  Q_OBJECT
public:
  explicit CGridCellCombo(QWidget* pParent = nullptr);
  void SetCell(int nRow, int nCol) { m_nRow = nRow, m_nCol = nCol; }
  int GetRow() const { return m_nRow; }
  int GetCol() const { return m_nCol; }

signals:
  void NextCell();
  void PrevCell();
  void CellUp();
  void CellDown();

protected:
  bool event(QEvent* pEvent) override;
  void focusOutEvent(QFocusEvent* pEvent) override;

private:
  int m_nRow = 0;
  int m_nCol = 0;
};

}  // namespace veld
