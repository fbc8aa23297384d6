#pragma once
// The base of the program's property pages and wizard steps. The sheet drives a page
// through these hooks, in this order:
//   first activation: OnInitDialog (fields loaded by DoDataExchange, then LoadSettings)
//   every activation: OnSetActive (wizard buttons from the first/last flags)
//   leaving (another tab, Next, Back, OK): OnKillActive = SaveSettings, then validation;
//     a refused field keeps the page
//   Next / Back in a wizard: OnWizardNext / OnWizardBack before OnKillActive
//   OK of the sheet: OnOK on every page that was initialised
//   Cancel: OnCancel (SaveSettings) on every page that was initialised
//   Finish: OnWizardFinish (validation) on the active step

#include <QString>
#include <QWidget>
#include <string>

#include "gui/framework/framework_env.h"

namespace veld {

class CDataExchange;
class CMyPropertySheet;
class CQuickTipCtrl;

class CMyPropertyPage : public QWidget {
  Q_OBJECT
public:
  explicit CMyPropertyPage(const FrameworkEnv& env, QWidget* pParent = nullptr);
  ~CMyPropertyPage() override;

  // Remembered choices: saved each time the page is left, restored when it is created.
  virtual void SaveSettings() {}
  virtual void LoadSettings() {}
  virtual void ShowHelp();
  // The validating exchange; false when a field was refused (the user has been told).
  virtual bool Validate();

  virtual bool OnInitDialog();
  virtual bool OnSetActive();
  virtual bool OnKillActive();
  virtual void OnOK() {}
  virtual void OnCancel();
  virtual bool OnWizardFinish();
  // -1 keeps the step, 0 goes on, a step index jumps there.
  virtual int OnWizardNext() { return 0; }
  // -1 keeps the step, anything else goes back to the step the user came from.
  virtual int OnWizardBack() { return 0; }

  // Fields <-> members; see data_exchange.h.
  bool UpdateData(bool bSaveAndValidate = true);

  void SetHelpKey(const std::string& strKey) { m_strHelpKey = strKey; }
  const std::string& GetHelpKey() const { return m_strHelpKey; }
  // The tab title in place of the window title; call before the sheet is shown.
  void SetCaption(const QString& strCaption) { m_strCaption = strCaption; }
  QString GetCaption() const { return m_strCaption.isEmpty() ? windowTitle() : m_strCaption; }

  void ShowQuickTip(const QString& strText);
  void ShowHelpTopic(const std::string& strKey);

  void SetModified(bool bModified = true);
  bool IsModified() const { return m_bModified; }
  bool IsInitialized() const { return m_bInitialized; }
  bool QuickTipsOn() const { return m_bQuickTips; }

  CMyPropertySheet* GetSheet() const { return m_pSheet; }
  const FrameworkEnv& Env() const { return m_env; }
  CQuickTipCtrl& QuickTips();

public slots:
  // Field changes of derived pages end here: the page is modified and Apply lights up.
  void OnEditChange() { SetModified(true); }

protected:
  virtual void DoDataExchange(CDataExchange& dx);

  bool m_bFirstPage = false;  // first step of a wizard
  bool m_bLastPage = false;   // last step of a wizard

private:
  friend class CMyPropertySheet;
  const FrameworkEnv& m_env;
  std::string m_strHelpKey;  // empty: help opens the search
  QString m_strCaption;
  bool m_bQuickTips;  // read once, at construction
  bool m_bModified = false;
  bool m_bInitialized = false;
  CMyPropertySheet* m_pSheet = nullptr;
  CQuickTipCtrl* m_pQuickTip = nullptr;  // made on first use, owned through the Qt parent
};

}  // namespace veld
