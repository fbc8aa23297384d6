#pragma once
// The program's main window: a multiple-document frame with the menus, the
// toolbar with its three combos, and the status bar with three indicators.

#include <QMainWindow>
#include <QPointer>
#include <QUrl>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gui/framework/cmd_ui.h"
#include "gui/views/veld_view.h"

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

namespace veld {

class CCommandRouter;
class CDocManager;
class CMainStatusBar;
class CToolBarComboBox;
class CVeldMDIChildWnd;
struct ParameterToolbarRecord;

class CMainFrame : public QMainWindow, public CCmdTarget, public IVeldViewHost {
  Q_OBJECT
public:
  explicit CMainFrame(QWidget* pParent = nullptr);
  ~CMainFrame() override;

  QMdiArea* MdiArea() const { return m_pMdiArea; }
  CMainStatusBar* StatusBar() const { return m_pStatusBar; }
  QToolBar* ToolBar() const { return m_pToolBar; }
  CToolBarComboBox* PlotTypeCombo() const { return m_pPlotTypeCombo; }
  CToolBarComboBox* FamilyCombo() const { return m_pFamilyCombo; }
  CToolBarComboBox* ValueCombo() const { return m_pValueCombo; }
  // The action of a command id (menus, toolbar and accelerators share one), or null.
  QAction* Action(int nID) const;
  QMenu* RecentFilesMenuAnchor() const { return m_pFileMenu; }
  QMenu* WindowMenu() const { return m_pWindowMenu; }
  // The Window menu's list of the open data-set windows (the active one checked),
  // refreshed each time the menu opens; choosing one activates it.
  void UpdateWindowMenu();
  // The data-set window after or before the active one (Ctrl+Tab, Ctrl+F6 and with Shift).
  void ActivateNextChild(bool bPrevious);

  // The active data-set window and its view (null when none).
  CVeldMDIChildWnd* ActiveChild() const;
  CVeldView* ActiveView() const;
  // Sends a command to the active view, from where it goes down the command chain;
  // false when there is no view or no one carried it out.
  bool SendCommandToActiveView(int nID);

  // What the application wires in.
  void SetRouter(const CCommandRouter* pRouter) { m_pRouter = pRouter; }
  void SetDocManager(CDocManager* pManager) { m_pDocManager = pManager; }
  std::function<void(int nCommand, const std::string& strKey)> fnHelp;  // the help routine
  std::function<bool(const QUrl&)> fnOpenUrl;                           // the shell's open
  std::function<void(const QString&)> fnOpenFile;                       // a dropped data set
  std::function<bool()> fnQueryClose;   // save prompts before the program ends
  std::function<bool()> fnGetTracking;  // the "Tracking" tool setting
  std::function<void(bool)> fnSetTracking;
  std::function<bool()> fnGetPeekAndPump;  // the "PeekAndPump" tool setting
  std::function<int()> fnGetReportLanguage;  // the "Language" setting
  std::function<void(int)> fnSetReportLanguage;
  std::function<void()> fnActivity;        // something happened: idle work is due

  // ---- combos: the view and the document fill them --------------------------
  void ClearPlotTypeCombo() override;
  void AddPlotTypeComboItem(const QString& strText) override;
  void SelectPlotTypeComboItem(const QString& strText) override;
  int GetPlotTypeComboText(QString& strText) const;
  void ClearFamilyCombo();
  void AddFamilyComboItem(const QString& strText);
  void ClearValueCombo();
  void AddValueComboItem(double dValue);
  double GetValueComboValue() const;
  // The document's parameter combos: names (one selected) and values refilled whole,
  // or one value added and, when bSelect, selected.
  void SetParameterToolbar(const ParameterToolbarRecord& rec);
  void ShowParameterValue(double dValue, bool bSelect);

  // IVeldViewHost: the message pane, the tracking and the "PeekAndPump" settings.
  void SetMessageText(const QString& strText) override;
  bool GetTracking() const override;
  void SetTracking(bool bOn) override;
  bool GetPeekAndPump() const override;
  int GetReportLanguage() const override;
  void SetReportLanguage(int nLanguage) override {
    if (fnSetReportLanguage) fnSetReportLanguage(nLanguage);
  }
  void ShowContextMenu(const std::vector<int>& commands, const QPoint& ptGlobal) override;
  void WinHelp(int nCommand, const std::string& strKey) override {
    if (fnHelp) fnHelp(nCommand, strKey);
  }

  // The idle check: with no data-set window active the combos are emptied and
  // disabled and the indicators blanked, once; true when it did that work.
  bool ResetToolBarState();
  // The idle update of toolbar buttons, indicators and the parameter combos by the chain.
  void UpdateCommandUI();
  // The recent-file entries of the File menu.
  void SetRecentFiles(const std::vector<QString>& files);

  // CCmdTarget: help, web, window commands.
  bool OnCommand(int nID) override;
  void OnUpdateCommand(CCmdUI& cmdUI) override;

  // The web page of a web command, empty for other commands.
  static QString WebPageAddress(int nID);

protected:
  void closeEvent(QCloseEvent* pEvent) override;
  // A maximized data-set window writes its own title into the frame's caption, from a
  // copy of the caption taken when it was maximized; the caption stays the frame's.
  void changeEvent(QEvent* pEvent) override;
  void dragEnterEvent(QDragEnterEvent* pEvent) override;
  void dropEvent(QDropEvent* pEvent) override;

private:
  QAction* MakeAction(int nID, const QString& strText, const QString& strPrompt = QString(),
                      const QKeySequence& key = QKeySequence(), const QString& strIcon = QString());
  void CreateMenus();
  void CreateToolBar();
  void OnSubWindowActivated(QMdiSubWindow* pSub);
  // The caption names the active data-set window.
  void UpdateCaption();
  // "VELDORAN for Windows - <the active window's title>".
  QString Caption() const;
  void OnPlotTypeComboDropDown();
  void OnPlotTypeComboActivated(int nIndex);
  void OnFamilyComboActivated(int nIndex);
  void OnValueComboActivated(int nIndex);

  QMdiArea* m_pMdiArea = nullptr;
  QToolBar* m_pToolBar = nullptr;
  CMainStatusBar* m_pStatusBar = nullptr;
  CToolBarComboBox* m_pPlotTypeCombo = nullptr;
  CToolBarComboBox* m_pFamilyCombo = nullptr;
  CToolBarComboBox* m_pValueCombo = nullptr;
  QMenu* m_pFileMenu = nullptr;
  QMenu* m_pWindowMenu = nullptr;
  QAction* m_pWindowListSeparator = nullptr;
  std::vector<QAction*> m_windowActions;  // the listed windows, rebuilt as the menu opens
  QAction* m_pRecentSeparator = nullptr;
  std::vector<QAction*> m_recentActions;
  std::map<int, QAction*> m_actions;
  const CCommandRouter* m_pRouter = nullptr;
  CDocManager* m_pDocManager = nullptr;
  QPointer<CVeldView> m_pLastActiveView;
  // Whether a data-set window was active at the last idle check.
  bool m_bChildWasActive = true;
};

}  // namespace veld
