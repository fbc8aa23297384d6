#pragma once
// The base of the program's plain dialogs: a help key for F1 and the Help button,
// quick tips, and the data exchange between fields and members (loaded when the
// dialog opens, validated by OK).

#include <QDialog>
#include <string>

#include "gui/framework/framework_env.h"

namespace veld {

class CDataExchange;
class CQuickTipCtrl;

// The width a window needs for its whole title: the title's text in the title bar's font,
// and the bar's icon and buttons.
int TitleBarWidth(const QString& strTitle);

class CMyDialog : public QDialog {
  Q_OBJECT
public:
  explicit CMyDialog(const FrameworkEnv& env, QWidget* pParent = nullptr);

  virtual void ShowHelp();
  void ShowQuickTip(const QString& strText);
  void SetHelpKey(const std::string& strKey) { m_strHelpKey = strKey; }
  const std::string& GetHelpKey() const { return m_strHelpKey; }
  bool QuickTipsOn() const { return m_bQuickTips; }

  bool UpdateData(bool bSaveAndValidate = true);
  virtual bool OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  // Loads the fields (OnInitDialog), runs the dialog and answers IDOK or IDCANCEL.
  int DoModal();
  void EndDialog(int nResult) { done(nResult); }

  void accept() override { OnOK(); }
  void reject() override { OnCancel(); }
  const FrameworkEnv& Env() const { return m_env; }
  CQuickTipCtrl& QuickTips();

protected:
  virtual void DoDataExchange(CDataExchange& dx);
  virtual bool OnHelpInfo();
  void keyPressEvent(QKeyEvent* pEvent) override;

private:
  const FrameworkEnv& m_env;
  std::string m_strHelpKey;  // empty: help opens the search
  bool m_bQuickTips;         // read once, at construction
  bool m_bInitialized = false;
  CQuickTipCtrl* m_pQuickTip = nullptr;
};

}  // namespace veld
