#pragma once
// The Units page and the "Units" sheet of Edit>Units. The page offers the four unit
// choices (length, time, pumping rate, hydraulic conductivity) and derives from them the
// strings the document converts and labels with; it edits the data set's UnitsRecord.
//
// Its owners: the sheet (Edit>Units), and the new-data-set wizards, which give the page
// its test type with SetTestType and so make it hand its units on (fnPassOn) each time
// it is left, for the wizard to relabel its later steps.

#include <functional>
#include <span>
#include <string>

#include "gui/framework/my_property_page.h"
#include "gui/framework/my_property_sheet.h"
#include "model/units_record.h"

class QComboBox;

namespace veld {

// The pumping-rate units the unit lists offer, "consistent" first.
std::span<const char* const> RateUnitChoices();
// A drop-down list of the unit texts, with its object name.
QComboBox* MakeUnitList(QWidget* pParent, const char* pszName, std::span<const char* const> items);

class CUnitsPage : public CMyPropertyPage {
  Q_OBJECT
public:
  explicit CUnitsPage(const FrameworkEnv& env, QWidget* pParent = nullptr);

  // The four choices; the rate only while the page is not a slug test's (test type 2).
  void SetUnits(const std::string& strLength, const std::string& strTime, const std::string& strRate,
                const std::string& strHyK);
  // The wizards' call: the test type, and the units handed on when the page is left.
  void SetTestType(int nTestType);
  // The five derived strings from the four choices.
  void UpdateDerivedUnits();
  // A rate in the chosen rate unit in the data set's length^3/time.
  double RateConversionFactor() const { return m_units.RateConversionFactor(); }

  bool OnInitDialog() override;
  // Validates, rebuilds the derived strings, hands the units on (wizards) and keeps the
  // choices as the defaults of new data sets.
  bool OnKillActive() override;

  int m_nTestType = 1;  // 1 pumping, 2 slug (no rate), 3 constant head
  bool m_bPassOn = false;
  std::function<void(const UnitsRecord&)> fnPassOn;
  // The record edited: the four choices, and the five strings derived from them as last
  // rebuilt; the factors and the older unit codes are carried along untouched.
  UnitsRecord m_units;

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  QComboBox* m_pLength;
  QComboBox* m_pTime;
  QComboBox* m_pRate;
  QComboBox* m_pHyK;
};

// Edit>Units: the page alone, no Apply, nothing remembered.
class CUnitsSheet : public CMyPropertySheet {
  Q_OBJECT
public:
  explicit CUnitsSheet(const FrameworkEnv& env, QWidget* pParent = nullptr);

  void SetUnits(const std::string& strLength, const std::string& strTime, const std::string& strRate,
                const std::string& strHyK) {
    m_page.SetUnits(strLength, strTime, strRate, strHyK);
  }
  // The test type without the wizards' handing on.
  void SetTestType(int nTestType) { m_page.m_nTestType = nTestType; }

  CUnitsPage m_page;
};

// Runs the sheet on the data set's units, for a data set of test type nTestType; true after
// OK, with the choices and the strings derived from them in the record.
bool RunUnitsSheet(const FrameworkEnv& env, UnitsRecord& units, int nTestType, QWidget* pParent);

}  // namespace veld
