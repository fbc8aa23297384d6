#pragma once
// "Observations": the time, displacement and weight of one well's observations in a
// grid, with Math (column transformation and trend removal), Filters and Import. See
// well_series_page.h for how a sheet hosts it.

#include "gui/editors/well_series_page.h"

namespace veld {

class CWellObs : public CWellSeriesPage {
  Q_OBJECT
public:
  explicit CWellObs(const FrameworkEnv& env, CWell* pWell = nullptr, QWidget* pParent = nullptr);

  // The page's unit texts; a bound page with a well gives them to the well too.
  void SetUnits(const std::string& strLength, const std::string& strTime);

  GridRows LoadRecord() override;
  void StoreRecord(GridRows rows) override;
  // A row with neither time nor displacement: the weight alone may be the page's default.
  bool IsBlankRow(int nGridRow) const override;
  // The observations whose time repeats an earlier one: only the first of a time is kept.
  QString DroppedOnStore(const GridRows& rows) const override;
  // A row the page clears or appends gets the weight 1 unless it has one.
  void ClearRow(int nDataRow) override;
  void AppendRow(const QStringList& strings) override;

  void OnMath() override;
  void OnFilters() override;

  std::string m_strLengthUnits = "ft";
  std::string m_strTimeUnits = "min";

protected:
  void UpdateHeadings() override;
  QString QuickTipText() const override;
  bool RunImport(CWell& well) override;
};

}  // namespace veld
