#pragma once
// Tools > Safe Yield (PA DEP/BMR Method): the "Safe Yield Wizard", three steps (description,
// inputs, results) that compute the specific capacity of a well corrected for wellbore
// storage and its safe yield with a seasonal safety factor. Nothing is remembered.

#include "gui/framework/my_property_page.h"
#include "gui/framework/my_property_sheet.h"
#include "model/safe_yield.h"

class QComboBox;
class QPlainTextEdit;

namespace veld {

class CNumberEdit;

class CSafeYieldDescriptionPage : public CMyPropertyPage {
  Q_OBJECT
public:
  explicit CSafeYieldDescriptionPage(const FrameworkEnv& env, QWidget* pParent = nullptr);
};

class CSafeYieldOutputPage;

class CSafeYieldInputPage : public CMyPropertyPage {
  Q_OBJECT
public:
  CSafeYieldInputPage(const FrameworkEnv& env, CSafeYieldOutputPage* pOutput, QWidget* pParent = nullptr);
  bool OnInitDialog() override;
  // The exchange, then the computation for the results step.
  bool OnKillActive() override;

  double m_dT = 0.0;
  double m_dD = 0.0;
  double m_dQ = 0.0;
  double m_dR = 0.0;
  double m_dAD = 0.0;
  std::string m_strSafetyFactor;
  SafeYieldRecord m_result;

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  CSafeYieldOutputPage* m_pOutput;
  CNumberEdit* m_pT;
  CNumberEdit* m_pD;
  CNumberEdit* m_pQ;
  CNumberEdit* m_pR;
  CNumberEdit* m_pAD;
  QComboBox* m_pSafetyFactor;
};

class CSafeYieldOutputPage : public CMyPropertyPage {
  Q_OBJECT
public:
  explicit CSafeYieldOutputPage(const FrameworkEnv& env, QWidget* pParent = nullptr);
  // Builds the results text of the record the input step computed.
  bool OnSetActive() override;

  const SafeYieldRecord* m_pResult = nullptr;
  QPlainTextEdit* ResultBox() const { return m_pText; }

private:
  QPlainTextEdit* m_pText;
};

class CSafeYieldWizard : public CMyPropertySheet {
  Q_OBJECT
public:
  explicit CSafeYieldWizard(const FrameworkEnv& env, QWidget* pParent = nullptr);

  CSafeYieldDescriptionPage m_description;
  CSafeYieldOutputPage m_output;  // before the input step, which holds its address
  CSafeYieldInputPage m_input;
};

int RunSafeYieldWizard(const FrameworkEnv& env, QWidget* pParent);

}  // namespace veld
