#pragma once
// Tools > Calculate SC: the "SC Wizard", which reports the specific capacity Q / s(w) of a
// pumped well. It shares the units page, the input record and the remembered values of the
// transmissivity wizard.

#include "gui/tools/sc2t_wizard.h"

namespace veld {

class CSCWellPage : public CMyPropertyPage {
  Q_OBJECT
public:
  CSCWellPage(const FrameworkEnv& env, SC2TRecord* pRec, QWidget* pParent = nullptr);
  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnKillActive() override;

  CSCMeasurementFields m_fields;

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  SC2TRecord* m_pRec;
};

// The result: one line, no Summary and Details choice.
class CSCResultPage : public CMyReportPage {
  Q_OBJECT
public:
  CSCResultPage(const FrameworkEnv& env, SC2TRecord* pRec, QWidget* pParent = nullptr);
  void Compute() override {}
  void GenerateReport(int nForm) override;

private:
  SC2TRecord* m_pRec;
};

class CSCWizard : public CMyPropertySheet {
  Q_OBJECT
public:
  explicit CSCWizard(const FrameworkEnv& env, QWidget* pParent = nullptr);

  SC2TRecord m_rec;  // first: the pages hold its address
  CWizardStartPage m_start;
  CSC2TUnitsPage m_units;
  CSCWellPage m_well;
  CSCResultPage m_result;
};

int RunSCWizard(const FrameworkEnv& env, QWidget* pParent);

}  // namespace veld
