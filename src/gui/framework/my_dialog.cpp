#include "gui/framework/my_dialog.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <algorithm>

#include <QAbstractButton>

#include "gui/framework/balloon_tip.h"
#include "gui/framework/data_exchange.h"
#include "gui/framework/quick_tip_ctrl.h"

namespace veld {

CMyDialog::CMyDialog(const FrameworkEnv& env, QWidget* pParent)
    : QDialog(pParent), m_env(env), m_bQuickTips(env.QuickTipsOn()) {}

void CMyDialog::DoDataExchange(CDataExchange& /*dx*/) {}

bool CMyDialog::UpdateData(bool bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate, m_env);
  DoDataExchange(dx);
  return !dx.Failed();
}

bool CMyDialog::OnInitDialog() {
  m_bInitialized = true;
  UpdateData(false);
  return true;
}

void CMyDialog::OnOK() {
  if (!UpdateData(true)) return;
  EndDialog(IDOK);
}

void CMyDialog::OnCancel() { EndDialog(IDCANCEL); }

namespace {
// Room beside a window's title for the title bar's icon and its three buttons.
constexpr int kTitleBarButtonsWidth = 160;
}  // namespace

int TitleBarWidth(const QString& strTitle) {
  const QFontMetrics title(QApplication::font("QMdiSubWindowTitleBar"));
  return title.horizontalAdvance(strTitle) + kTitleBarButtonsWidth;
}

int CMyDialog::DoModal() {
  if (!m_bInitialized) OnInitDialog();
  // A dialog of few fields is narrower than its title, which the title bar would cut short.
  setMinimumWidth(std::max(minimumWidth(), TitleBarWidth(windowTitle())));
  const int n = exec();
  return n == QDialog::Rejected ? IDCANCEL : n;
}

void CMyDialog::ShowHelp() { m_env.ShowHelpTopic(m_strHelpKey); }

void CMyDialog::ShowQuickTip(const QString& strText) {
  if (!m_bQuickTips) return;
  // The Help button of the window that opened the dialog, else the dialog itself.
  QWidget* pAnchor = FindHelpButton(parentWidget());
  if (!pAnchor) pAnchor = this;
  CBalloonTip::ShowQuickTip(this, strText, pAnchor);
}

bool CMyDialog::OnHelpInfo() {
  ShowHelp();
  return true;
}

void CMyDialog::keyPressEvent(QKeyEvent* pEvent) {
  if (pEvent->key() == Qt::Key_F1 && pEvent->modifiers() == Qt::NoModifier && OnHelpInfo()) {
    pEvent->accept();
    return;
  }
  QDialog::keyPressEvent(pEvent);
}

CQuickTipCtrl& CMyDialog::QuickTips() {
  if (!m_pQuickTip) m_pQuickTip = new CQuickTipCtrl(this, m_bQuickTips);
  return *m_pQuickTip;
}

}  // namespace veld
