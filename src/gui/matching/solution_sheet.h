#pragma once
// Match > Solution: the chooser of the current solution. One page lists the
// document's catalogue as a tree by aquifer group with a few detail lines under
// each solution, narrows it with a check list of well and test features, shows the
// highlighted solution's description and refuses a solution the data cannot serve.

#include <QString>
#include <array>
#include <cstdint>

#include "gui/framework/my_property_page.h"
#include "gui/framework/my_property_sheet.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace veld {

class CVeldDoc;
class CSolutionBase;

// Answer of CSolutionTree::GetSelectedCode when a group, not a solution, is selected.
inline constexpr std::uint32_t kNoSolutionSelected = 0xFFFF;

class CSolutionTree : public CMyPropertyPage {
  Q_OBJECT
public:
  CSolutionTree(const FrameworkEnv& env, const CVeldDoc& doc, QWidget* pParent = nullptr);

  // Before the page is shown.
  void SetTestType(int nTestType) { m_nTestType = nTestType; }
  void SetChosenCode(std::uint32_t nCode) { m_nChosenCode = nCode; }
  void SetFilters(const std::array<int, 6>& filters, bool bHave) {
    m_dataFacts = filters;
    m_bHaveFacts = bHave;
  }
  std::uint32_t GetChosenCode() const { return m_nChosenCode; }

  bool OnInitDialog() override;
  bool OnKillActive() override;
  void ShowHelp() override;

  void FillFilterList();
  void FillTree();
  void OnFilterChange();
  void OnInactive(bool bChecked);
  // The code of the selected solution; 0 for none (inactive), kNoSolutionSelected
  // after telling the user that a group or nothing is selected.
  std::uint32_t GetSelectedCode();
  // Whether the page may be left with the selection (refusals are told).
  bool CheckSelection();

  QTreeWidget* Tree() const { return m_pTree; }
  QListWidget* Filters() const { return m_pFilters; }
  QLabel* Description() const { return m_pDescription; }
  QLabel* MatchCount() const { return m_pMatches; }
  QCheckBox* InactiveBox() const { return m_pInactive; }
  QTreeWidgetItem* Root(int i) const { return m_roots[static_cast<size_t>(i)]; }
  // The code remembered while the inactive box was checked, shared by every chooser.
  static std::uint32_t& RememberedCode();

protected:
  bool eventFilter(QObject* pObject, QEvent* pEvent) override;

private:
  void ClearTree();
  void ReadFilters();
  bool Keeps(const CSolutionBase& sol) const;
  void OnSelChangedTree();
  void ShowBalloonAtSelection(const std::string& strText);
  void EnableLists();

  const CVeldDoc& m_doc;
  int m_nTestType = 0;
  std::uint32_t m_nChosenCode = 0;
  bool m_bInactive = false;
  QObject* m_pLastFocus = nullptr;
  std::array<int, 6> m_dataFacts{1, 1, 1, 1, 1, 1};
  bool m_bHaveFacts = false;
  std::vector<int> m_filterStates;
  QTreeWidget* m_pTree;
  QLabel* m_pDescription;
  QListWidget* m_pFilters;
  QLabel* m_pMatches;
  QCheckBox* m_pInactive;
  std::array<QTreeWidgetItem*, 5> m_roots{};
};

class CSolutionSheet : public CMyPropertySheet {
  Q_OBJECT
public:
  CSolutionSheet(const FrameworkEnv& env, const CVeldDoc& doc, QWidget* pParent = nullptr);

  void SetOptionB(int nTestType) { m_page.SetTestType(nTestType); }
  void SetSelection(std::uint32_t nCode) { m_page.SetChosenCode(nCode); }
  void SetFilters(const std::array<int, 6>& filters) { m_page.SetFilters(filters, true); }
  std::uint32_t GetSelection() const { return m_page.GetChosenCode(); }
  CSolutionTree& Page() { return m_page; }

private:
  CSolutionTree m_page;
};

}  // namespace veld
