#pragma once
// Edit>Wells: every well of a data set in a report list, with New, Delete, Rename, Modify
// (the well editor), Import (a well of another data set), Move Up and Move Down, and the
// switches that show or hide each well's observations and rates. The list works on the
// document's list of all wells directly and keeps no pointer to a well between commands:
// its rows hold positions and are filled anew after every change. The same list, read-only,
// is the chooser of the import dialog.

#include <string>
#include <vector>

#include "gui/framework/my_check_list_page.h"
#include "gui/framework/my_dialog.h"
#include "gui/framework/my_property_page.h"
#include "gui/framework/my_property_sheet.h"

class QMenu;
class QPushButton;

namespace veld {

class CVeldDoc;
class CWell;

inline constexpr const char* kWellSheetSettingsSection = "EditWellsSettings";
inline constexpr const char* kMsgDeleteAllWells =
    "You have selected ALL wells for deletion.  Your data set must contain at least one well!";
inline constexpr const char* kMsgConfirmDeleteWells = "Are you sure you want to delete the selected well(s)?";

// Commands of the list's context menu.
enum WellListCommand : int {
  ID_WELL_NEW = 32985,
  ID_WELL_DELETE = 32986,
  ID_WELL_RENAME = 32987,
  ID_WELL_MODIFY = 32988,
  ID_WELL_SHOW_OBS = 33057,
  ID_WELL_SHOW_RATES = 33058,
  ID_WELL_HIDE_OBS = 33060,
  ID_WELL_HIDE_RATES = 33061,
  ID_WELL_SELECT_ALL = 33062,
  ID_WELL_MOVE_UP = 33063,
  ID_WELL_MOVE_DOWN = 33064,
  ID_WELL_IMPORT_WELL = 33065
};

// Whether the well counts as a pumping well in the data set (not a slug test, a rate period).
bool IsListedPumpingWell(const CWell& well, int nTestType);
// The observation count the list shows: for the constant-head test well those inside and
// after the pumping interval.
int ListedObservationCount(const CWell& well);

class CWellListCtrl : public CMyListCtrl {
  Q_OBJECT
public:
  explicit CWellListCtrl(QWidget* pParent = nullptr);

  void SetDocument(CVeldDoc* pDoc);
  // Another data set's list: read-only.
  void SetDocument(const CVeldDoc* pDoc);
  void SetTestType(int nTestType) { m_nTestType = nTestType; }
  int GetTestType() const { return m_nTestType; }
  void SetReadOnly(bool bReadOnly) { m_bReadOnly = bReadOnly; }
  bool IsChanged() const { return m_bChanged; }

  void InitColumns();
  void FillRows();
  // Selected rows in list order, and the first of them (-1 for none).
  std::vector<int> SelectedRows() const;
  int FirstSelected() const;
  void SelectOnly(int nRow);
  // Whether a command may run on the present selection (the context menu's rules).
  bool IsCommandEnabled(int nID) const;
  // The tool tip of a row: "Pumping Well", "Test Well", "Obs. Well" or none.
  QString RowTip(int nRow) const;

  void OnCommand(int nID);
  void OnWellNew();
  void OnWellDelete();
  void OnWellRename();
  void OnWellModify();
  void OnWellImport();
  void OnWellMove(int nStep);
  void OnShowObservations(bool bShow);
  void OnShowRates(bool bShow);

  // The context menu as it would show for the present selection.
  void BuildContextMenu(QMenu& menu);

protected:
  void contextMenuEvent(QContextMenuEvent* pEvent) override;
  void mouseDoubleClickEvent(QMouseEvent* pEvent) override;

private:
  CWell* WellAt(int nRow) const;
  void OnItemChanged(QTreeWidgetItem* pItem, int nColumn);
  int RowCount() const { return topLevelItemCount(); }

  CVeldDoc* m_pDoc = nullptr;             // the list's data set, null while read-only
  const CVeldDoc* m_pShownDoc = nullptr;  // what the rows show
  int m_nTestType = 1;
  bool m_bReadOnly = false;
  bool m_bChanged = false;
  bool m_bFilling = false;
};

class CWellsPage : public CMyPropertyPage {
  Q_OBJECT
public:
  explicit CWellsPage(const FrameworkEnv& env, QWidget* pParent = nullptr);
  void SetDocument(CVeldDoc* pDoc) { m_list.SetDocument(pDoc); }
  void SetTestType(int nTestType) { m_list.SetTestType(nTestType); }
  bool OnInitDialog() override;
  // Moves the focus to the list and enables the buttons for the selection.
  void OnListNotify();

  CWellListCtrl& List() { return m_list; }
  const CWellListCtrl& List() const { return m_list; }
  QPushButton* Button(int nID) const;

private:
  CWellListCtrl m_list;
  std::vector<std::pair<int, QPushButton*>> m_buttons;
};

class CWellSheet : public CMyPropertySheet {
  Q_OBJECT
public:
  CWellSheet(const FrameworkEnv& env, const QString& strCaption = QStringLiteral("Wells"),
             QWidget* pParent = nullptr, int nSelectPage = 0);
  void SetDocument(CVeldDoc* pDoc);
  bool OnInitDialog() override;
  // Whether anything changed through the list.
  bool GetResult() const { return m_page.List().IsChanged(); }
  CWellsPage& Page() { return m_page; }

private:
  CWellsPage m_page;
};

class CImportWellDlg : public CMyDialog {
  Q_OBJECT
public:
  explicit CImportWellDlg(const FrameworkEnv& env, QWidget* pParent = nullptr);
  // Binds the list, read-only, to another document's wells and test type.
  void SetDocument(const CVeldDoc* pDoc);
  bool OnInitDialog() override;
  void OnOK() override;
  int m_nSelected = -1;  // after OK: the chosen well's position, -1 for none
  CWellListCtrl& List() { return m_list; }

private:
  CWellListCtrl m_list;
};

// The GUI's side of the well list and the import chooser.
bool RunWellSheet(const FrameworkEnv& env, CVeldDoc& doc, QWidget* pParent = nullptr);
bool RunImportWellDialog(const FrameworkEnv& env, ImportWellRequest& rq, QWidget* pParent = nullptr);

}  // namespace veld
