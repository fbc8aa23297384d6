/*
 * Supplies the default page behaviour that derived pages build on: one exchange object carries the
 * fields both ways, and help and tips go out through the environment or a balloon. The sheet sets
 * m_pSheet when it adds the page and clears it when it is destroyed first, so the pointer may be
 * null in these methods.
 */
#include "gui/framework/my_property_page.h"

#include <QAbstractButton>

#include "gui/framework/balloon_tip.h"
#include "gui/framework/data_exchange.h"
#include "gui/framework/my_property_sheet.h"
#include "gui/framework/quick_tip_ctrl.h"

namespace veld {

CMyPropertyPage::CMyPropertyPage(const FrameworkEnv& env, QWidget* pParent)
    : QWidget(pParent), m_env(env), m_bQuickTips(env.QuickTipsOn()) {}

CMyPropertyPage::~CMyPropertyPage() {
  // The sheet keeps a plain pointer to this page, which must leave its list before the page is
  // gone.
  if (m_pSheet) m_pSheet->ForgetPage(this);
}

void CMyPropertyPage::DoDataExchange(CDataExchange& /*dx*/) {}

bool CMyPropertyPage::UpdateData(bool bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate, m_env);
  DoDataExchange(dx);
  return !dx.Failed();
}

void CMyPropertyPage::ShowHelp() { ShowHelpTopic(m_strHelpKey); }

void CMyPropertyPage::ShowHelpTopic(const std::string& strKey) { m_env.ShowHelpTopic(strKey); }

bool CMyPropertyPage::Validate() { return UpdateData(true); }

bool CMyPropertyPage::OnInitDialog() {
  // Fields are filled first, so choices restored by a LoadSettings override are not overwritten by
  // the exchange.
  UpdateData(false);
  LoadSettings();
  return true;
}

bool CMyPropertyPage::OnSetActive() {
  if (m_pSheet && m_pSheet->IsWizard()) {
    if (m_bFirstPage)
      m_pSheet->SetWizardButtons(PSWIZB_NEXT);
    else if (m_bLastPage)
      m_pSheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    else
      m_pSheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
  }
  return true;
}

bool CMyPropertyPage::OnKillActive() {
  // Settings are saved even when a field is then refused and the page stays.
  SaveSettings();
  return UpdateData(true);
}

void CMyPropertyPage::OnCancel() { SaveSettings(); }

bool CMyPropertyPage::OnWizardFinish() { return UpdateData(true); }

void CMyPropertyPage::SetModified(bool bModified) {
  m_bModified = bModified;
  // The flag is set before this call because the sheet works out Apply from the flags of its
  // pages.
  if (m_pSheet) m_pSheet->UpdateApplyButton();
}

void CMyPropertyPage::ShowQuickTip(const QString& strText) {
  if (!m_bQuickTips) return;
  QWidget* pAnchor = FindHelpButton(m_pSheet);
  if (!pAnchor) pAnchor = this;
  CBalloonTip::ShowQuickTip(this, strText, pAnchor);
}

CQuickTipCtrl& CMyPropertyPage::QuickTips() {
  if (!m_pQuickTip) m_pQuickTip = new CQuickTipCtrl(this, m_bQuickTips);
  return *m_pQuickTip;
}

}  // namespace veld
