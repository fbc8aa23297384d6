#pragma once
// "Rates": the start time and rate of one well's pumping periods in a grid, with Math
// (column transformation and pumping-cycle generation), Filters and Import. See
// well_series_page.h for how a sheet hosts it.

#include "gui/editors/well_series_page.h"

namespace veld {

class CWellRates : public CWellSeriesPage {
  Q_OBJECT
public:
  explicit CWellRates(const FrameworkEnv& env, CWell* pWell = nullptr, QWidget* pParent = nullptr);

  // The page's unit texts; a bound page with a well gives them to the well too.
  void SetUnits(const std::string& strTime, const std::string& strRate);

  GridRows LoadRecord() override;
  void StoreRecord(GridRows rows) override;

  void OnMath() override;
  void OnFilters() override;
  // nCycles further copies of the rows nFirst..nLast (grid rows), inserted after them.
  // Refused, with a message, when the table would pass the series limit.
  bool GenerateRows(int nFirst, int nLast, const CycleSpec& spec);

  std::string m_strTimeUnits = "min";
  std::string m_strRateUnits = "cu. ft/min";

protected:
  void UpdateHeadings() override;
  QString QuickTipText() const override;
  bool RunImport(CWell& well) override;
};

}  // namespace veld
