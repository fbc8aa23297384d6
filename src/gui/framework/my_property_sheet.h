#pragma once
// The base of the program's property sheets and wizards: pages on tabs with OK,
// Cancel, Apply and Help, or steps of a wizard (on QWizard) with Back, Next, Finish,
// Cancel and Help. It adds Apply with an undo on cancel and a remembered position.
//
// Apply: the active page validates; applied is set; ApplyChanges; when that worked
// every page is marked clean and, with cancel-to-close, Cancel is disabled and OK
// reads "Close". Ending with Cancel (or the close box, or Esc) after an Apply calls
// RevertChanges; the close box calls it once more on the way out, so RevertChanges
// must give the same state however often it runs.

#include <QDialog>
#include <QPoint>
#include <QSize>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/framework/framework_env.h"

class QAbstractButton;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QWizard;

namespace veld {

class CMyPropertyPage;
class CSheetWizard;

// A remembered sheet position kept on the screen: a corner at most an icon's size
// from the right and bottom edges.
QPoint ClampSheetPosition(QPoint ptStored, QSize screen, QSize icon);

class CMyPropertySheet : public QDialog {
  Q_OBJECT
public:
  CMyPropertySheet(const FrameworkEnv& env, const QString& strCaption, QWidget* pParent = nullptr,
                   int nSelectPage = 0);
  // The Page Setup sheet.
  CMyPropertySheet(const FrameworkEnv& env, QWidget* pParent);
  ~CMyPropertySheet() override;

  // Pages are not owned: the derived sheet keeps them (as members, say), or they
  // are made with new and then go with the sheet as its Qt children.
  void AddPage(CMyPropertyPage* pPage);
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  CMyPropertyPage* GetPage(int i) const;
  CMyPropertyPage* GetActivePage() const { return GetPage(m_nActive); }
  int GetActiveIndex() const { return m_nActive; }
  // Leaves the active page (which may refuse) and activates page i.
  bool SetActivePage(int i);

  // Before Create: the sheet is a wizard / offers no Apply button.
  void SetWizardMode() { m_bWizard = true; }
  bool IsWizard() const { return m_bWizard; }
  void SetNoApply() { m_bNoApply = true; }
  void SetWizardButtons(int nFlags);
  int GetWizardButtons() const { return m_nWizardButtons; }

  // Builds the window and activates the first page (OnInitDialog); DoModal runs it.
  bool Create();
  int DoModal();
  int GetModalResult() const { return m_nModalResult; }
  void EndDialog(int nResult) { done(nResult); }

  virtual bool ApplyChanges() { return false; }
  virtual bool RevertChanges() { return false; }
  virtual bool OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  void OnApplyNow();

  std::string GetSettingsSection() const { return m_strSettingsSection; }
  void ShowQuickTip(const QString& strText);
  std::intptr_t SendToActiveFrame(unsigned nMsg, std::uintptr_t wParam, std::intptr_t lParam);
  void RestorePosition();
  void SavePosition();
  void CancelToClose();
  bool IsApplied() const { return m_bApplied; }

  QPushButton* OkButton() const { return m_pOk; }
  QPushButton* CancelButton() const { return m_pCancel; }
  QPushButton* ApplyButton() const { return m_pApply; }
  QAbstractButton* HelpButton() const;
  QWizard* Wizard() const;
  const FrameworkEnv& Env() const { return m_env; }

  void done(int nResult) override;
  void accept() override { OnOK(); }
  void reject() override { OnCancel(); }

protected:
  // F1: the active page's help. Without help to page the platform's own handling would
  // ask the active page for its help as well, so both ways end there.
  virtual bool OnHelpInfo();
  void keyPressEvent(QKeyEvent* pEvent) override;
  void closeEvent(QCloseEvent* pEvent) override;
  void showEvent(QShowEvent* pEvent) override;

  std::string m_strSettingsSection;  // empty: nothing is remembered
  bool m_bHelpToPage = false;
  bool m_bQuickTips;                 // read once, at construction
  bool m_bCancelToClose = true;
  bool m_bApplied = false;

private:
  friend class CMyPropertyPage;
  friend class CSheetWizard;
  void BuildTabs();
  void BuildWizard();
  void AddPageWindow(CMyPropertyPage* pPage);
  void ActivatePage(int i);
  void OnTabChanged(int i);
  void OnHelpButton();
  void UpdateApplyButton();
  void ApplyWizardButtons();
  void ForgetPage(CMyPropertyPage* pPage);
  bool WizardNext(int& nJump);
  void WizardBack();
  void WizardFinish();
  void OnWizardPageShown(int nId);

  const FrameworkEnv& m_env;
  std::vector<CMyPropertyPage*> m_pages;
  int m_nStartPage = 0;
  int m_nActive = -1;
  int m_nModalResult = 0;
  int m_nWizardButtons = 0;
  bool m_bWizard = false;
  bool m_bNoApply = false;
  bool m_bCreated = false;
  bool m_bSyncingTabs = false;
  QTabBar* m_pTabBar = nullptr;
  QStackedWidget* m_pStack = nullptr;
  QPushButton* m_pOk = nullptr;
  QPushButton* m_pCancel = nullptr;
  QPushButton* m_pApply = nullptr;
  QPushButton* m_pHelp = nullptr;
  CSheetWizard* m_pWizard = nullptr;
};

}  // namespace veld
