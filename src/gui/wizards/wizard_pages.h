#pragma once
// The framing pages of the new-data-set wizards (a welcome page first, a finish page
// last, both a tip beside the program's icon on white) and the forward-solution step
// (the simulated time range and the T and S of the simulation).

#include <QString>
#include <string>

#include "gui/framework/my_property_page.h"

class QLabel;

namespace veld {

class CNumberEdit;

class CWizardTipPage : public CMyPropertyPage {
  Q_OBJECT
public:
  CWizardTipPage(const FrameworkEnv& env, QWidget* pParent = nullptr);
  // The tip text (empty keeps what the page shows).
  void SetTip(const QString& strTip);
  QLabel* TipLabel() const { return m_pTip; }

protected:
  // The column of texts beside the icon.
  QLabel* AddText(const QString& strText, const char* pszName);

private:
  QLabel* m_pTip;
};

class CWizardStartPage : public CWizardTipPage {
  Q_OBJECT
public:
  CWizardStartPage(const FrameworkEnv& env, QWidget* pParent = nullptr);
  void SetTitle(const QString& strTitle);

private:
  QLabel* m_pTitle;
};

class CWizardFinishPage : public CWizardTipPage {
  Q_OBJECT
public:
  CWizardFinishPage(const FrameworkEnv& env, QWidget* pParent = nullptr);
};

class CForwardSolutionPage : public CMyPropertyPage {
  Q_OBJECT
public:
  explicit CForwardSolutionPage(const FrameworkEnv& env, QWidget* pParent = nullptr);

  // The time unit beside Min and Max, the transmissivity unit beside T.
  void SetUnits(const std::string& strTime, const std::string& strTransmissivity);

  bool OnSetActive() override;
  // Both refuse a first time that is not below the last ("Enter min time < max time!").
  bool OnKillActive() override;
  bool OnWizardFinish() override;

  double m_dTimeMin = 0.01;
  double m_dTimeMax = 10000.0;
  double m_dT = 1.0;
  double m_dS = 0.001;

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  bool CheckTimes();
  void ShowUnits();

  CNumberEdit* m_pMin;
  CNumberEdit* m_pMax;
  CNumberEdit* m_pT;
  CNumberEdit* m_pS;
  QLabel* m_pMinUnits;
  QLabel* m_pMaxUnits;
  QLabel* m_pTUnits;
  std::string m_strTimeUnits = "min";
  std::string m_strTUnits = "ft\u00b2/min";
};

}  // namespace veld
