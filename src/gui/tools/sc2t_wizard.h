#pragma once
// Tools > Estimate T From Specific Capacity: the "SC to T Wizard". From one specific-
// capacity measurement of a pumping well, its screen and a few aquifer and well-loss values
// it estimates the transmissivity and reports it. Its units page, its input record and
// its settings section ("SC2TWizard") also serve the specific-capacity wizard, so that the
// values entered in one are the defaults of the other.

#include <QString>

#include "gui/framework/my_property_page.h"
#include "gui/framework/my_property_sheet.h"
#include "gui/tools/report_page.h"
#include "gui/wizards/wizard_pages.h"
#include "model/sc2t_record.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QRadioButton;

namespace veld {

class CDataExchange;
class CNumberEdit;
class CTipEdit;

// The settings section both specific-capacity wizards remember their inputs in.
inline constexpr const char* kSC2TSection = "SC2TWizard";

// Units: length, time and pumping rate; leaving it sets the record's unit strings and rate
// factor and remembers the three choices.
class CSC2TUnitsPage : public CMyPropertyPage {
  Q_OBJECT
public:
  CSC2TUnitsPage(const FrameworkEnv& env, SC2TRecord* pRec, QWidget* pParent = nullptr);
  bool OnInitDialog() override;
  bool OnKillActive() override;

  std::string m_strLength;
  std::string m_strTime;
  std::string m_strRate;

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  SC2TRecord* m_pRec;
  QComboBox* m_pLength;
  QComboBox* m_pTime;
  QComboBox* m_pRate;
};

// The measurement rows both well pages show: well identifier, Q, s(w) and t with their
// unit labels, read from the settings at construction and written when the page is left.
class CSCMeasurementFields {
public:
  // Rows 0 to kRows - 1 of the grid.
  CSCMeasurementFields(QWidget* pPage, QGridLayout* pGrid);
  static constexpr int kRows = 4;
  // The grid of a page built by MakePageGrid: the first item of the page's layout.
  static QGridLayout* PageGrid(QWidget* pPage);
  void Load(const Profile& profile, SC2TRecord& rec) const;
  void Save(Profile& profile, const SC2TRecord& rec) const;
  void Exchange(CDataExchange& dx, SC2TRecord& rec) const;
  void ShowUnits(const SC2TRecord& rec) const;
  void AddQuickTips(CMyPropertyPage& page) const;

  CTipEdit* m_pWellID;
  CNumberEdit* m_pQ;
  CNumberEdit* m_pSw;
  CNumberEdit* m_pTime;
  QLabel* m_pQUnits;
  QLabel* m_pSwUnits;
  QLabel* m_pTimeUnits;
};

// A page's layout: a grid of rows, the note below it, a stretch.
QGridLayout* MakePageGrid(QWidget* pPage, const QString& strNote);

// A number row of a step: label, field (object name pszName) and, when wanted, a unit label.
CNumberEdit* AddNumberRow(QWidget* pPage, QGridLayout* pGrid, int& nRow, const QString& strLabel,
                          const char* pszName, QLabel** ppUnits);

// Well and test data; refuses a screen that reaches below the aquifer.
class CSC2TWellPage : public CMyPropertyPage {
  Q_OBJECT
public:
  CSC2TWellPage(const FrameworkEnv& env, SC2TRecord* pRec, QWidget* pParent = nullptr);
  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnKillActive() override;

  CSCMeasurementFields m_fields;
  CNumberEdit* m_pD;
  CNumberEdit* m_pL;
  CNumberEdit* m_pRw;
  CNumberEdit* m_pB;

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  SC2TRecord* m_pRec;
  QLabel* m_pDUnits;
  QLabel* m_pLUnits;
  QLabel* m_pRwUnits;
  QLabel* m_pBUnits;
};

// Aquifer properties and the well-loss correction (well efficiency or step-test values).
class CSC2TAquifer : public CMyPropertyPage {
  Q_OBJECT
public:
  CSC2TAquifer(const FrameworkEnv& env, SC2TRecord* pRec, QWidget* pParent = nullptr);
  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnKillActive() override;
  void OnWellEfficiency();
  void OnStepTest();

  CNumberEdit* m_pS;
  CNumberEdit* m_pKzKr;
  QRadioButton* m_pUseWE;
  QRadioButton* m_pStepTest;
  CNumberEdit* m_pSkin;
  CNumberEdit* m_pC;
  CNumberEdit* m_pP;
  CNumberEdit* m_pWE;

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  SC2TRecord* m_pRec;
  QLabel* m_pCUnits;
};

class CSC2TResultPage : public CMyReportPage {
  Q_OBJECT
public:
  CSC2TResultPage(const FrameworkEnv& env, SC2TRecord* pRec, QWidget* pParent = nullptr);
  void Compute() override;
  void GenerateReport(int nForm) override;

  SC2TResults m_results;

private:
  SC2TRecord* m_pRec;
};

class CSC2TWizard : public CMyPropertySheet {
  Q_OBJECT
public:
  explicit CSC2TWizard(const FrameworkEnv& env, QWidget* pParent = nullptr);

  SC2TRecord m_rec;  // first: the pages hold its address
  CWizardStartPage m_start;
  CSC2TUnitsPage m_units;
  CSC2TWellPage m_well;
  CSC2TAquifer m_aquifer;
  CSC2TResultPage m_result;
};

// Runs a calculator wizard modally.
int RunSC2TWizard(const FrameworkEnv& env, QWidget* pParent);

}  // namespace veld
