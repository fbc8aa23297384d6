#pragma once
// Pages that present choices: a check list (with an optional description under it),
// the symbol pages' name tables, and the list control of the well lists.

#include <QListWidget>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "gui/framework/my_property_page.h"

class QPlainTextEdit;

namespace veld {

// A page whose main control is a check list. Items are added (before the page is
// first shown) with a state and a shown flag; only shown items get a line.
class CMyCheckListPage : public CMyPropertyPage {
  Q_OBJECT
public:
  explicit CMyCheckListPage(const FrameworkEnv& env, QWidget* pParent = nullptr);

  void AddItem(const QString& strName, int nCheck, int nShown);
  void AddItemWithDescription(const QString& strName, const QString& strDescription, int nCheck, int nShown);
  void SetCheck(int nItem, int nCheck);
  int GetCheck(int nItem) const;
  int GetItemCount() const { return static_cast<int>(m_names.size()); }

  bool OnInitDialog() override;
  bool OnKillActive() override;
  bool Validate() override { return CMyPropertyPage::Validate(); }

  QListWidget* CheckList() const { return m_pCheckList; }
  QPlainTextEdit* Description() const { return m_pDescription; }

protected:
  std::vector<QString> m_names;
  std::vector<QString> m_descriptions;  // one per listed item, in list order
  std::vector<int> m_checks;             // 0 clear, 1 ticked
  std::vector<int> m_shown;              // 0 not listed
  std::vector<int> m_positions;          // item of each line

private:
  void OnSelectionChanged();
  void OnItemChanged(QListWidgetItem* pItem);
  void ShowDescription(int nLine);
  QListWidget* m_pCheckList;
  QPlainTextEdit* m_pDescription;
  bool m_bFilling = false;
};

// The pages that choose plot symbols translate codes to the names in their lists.
class CMySymbolsPage : public CMyPropertyPage {
  Q_OBJECT
public:
  explicit CMySymbolsPage(const FrameworkEnv& env, QWidget* pParent = nullptr) : CMyPropertyPage(env, pParent) {}
  // "cross" 2, "circle" 3, "triangle" 4, "diamond" 5, "square" for any other code.
  static QString SymbolName(int nCode);
  // Exact, case-sensitive names; unknown shapes give 1 (square), unknown sizes 3 (medium).
  static void ParseSymbol(const QString& strShape, const QString& strSize, int& nShape, int& nSize);
};

// The list of the well lists: it tells its owner whenever the selection may have
// changed (a click, the keyboard, SelectItem, select all) through SelectionMayHaveChanged.
class CMyListCtrl : public QTreeWidget {
  Q_OBJECT
public:
  explicit CMyListCtrl(QWidget* pParent = nullptr);
  void SelectItem(int nItem);  // adds the item to the selection
  void selectAll() override;  // "Select all wells in list"
  void NotifyParent() { emit SelectionMayHaveChanged(); }

signals:
  void SelectionMayHaveChanged();
};

}  // namespace veld
