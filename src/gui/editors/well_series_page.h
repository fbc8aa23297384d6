#pragma once
// What the observation and rate tables of a well share (CWellObs, CWellRates): the well
// they edit, their unit texts, the binding to a wizard's well, and the commands Math,
// Filters and Import beside the grid page's own.
//
// A page edits one CWell. The grid is the working copy: the well is written only when the
// page is stored (EndEdit: OK or Apply of the sheet; leaving a bound page; Finish on it)
// and by Import, which stores the edits first and refills the grid from the well after
// the wizard.
//
// How a sheet hosts a page (the well editor, the new-data-set wizards):
//   CWellObs page(env);                    // a member of the sheet
//   page.SetWell(&well);                   // before the sheet is shown
//   page.SetUnits(well.GetLengthUnits(), well.GetTimeUnits());
//   page.SetStartRow(nObsRow);             // the row to open at, 0 for none
//   sheet.AddPage(&page);
// OK of the sheet runs the page's OnOK (EndEdit), which stores the grid into the well; Apply
// calls EndEdit on the pages that were initialised. A wizard binds its page (SetBound) so
// that leaving the page and Finish store it, and names itself (SetWizardTestType) for the
// quick tip. Since Import writes into the well at once, a sheet that offers Cancel keeps a
// copy of the well to restore.

#include <functional>
#include <string>

#include "gui/framework/my_grid_page.h"
#include "model/well_table.h"

namespace veld {

class CWell;

inline constexpr int ID_WELL_IMPORT = 1023;
inline constexpr int ID_WELL_FILTERS = 1062;
inline constexpr int ID_WELL_MATH = 1022;

class CWellSeriesPage : public CMyGridPage {
  Q_OBJECT
public:
  void SetWell(CWell* pWell) { m_pWell = pWell; }
  CWell* GetWell() const { return m_pWell; }
  // A bound page stores itself into the well when it is left and on Finish, and setting its
  // units sets the well's own unit texts too.
  void SetBound(bool bBound) { m_bBound = bBound; }
  bool IsBound() const { return m_bBound; }
  // The test type of the wizard that holds the page (0: none), for the quick tip.
  void SetWizardTestType(int nTestType) { m_nWizardTestType = nTestType; }

  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnKillActive() override;
  bool OnWizardFinish() override;

  // Math, Filters and Import.
  virtual void OnMath() = 0;
  virtual void OnFilters() = 0;
  void OnImport();

protected:
  CWellSeriesPage(const FrameworkEnv& env, QWidget* pParent);
  // The headings with the current unit texts, and the quick tip of the page.
  virtual void UpdateHeadings() = 0;
  virtual QString QuickTipText() const = 0;
  // The import wizard of the page's series; true when it finished.
  virtual bool RunImport(CWell& well) = 0;

  // The grid rows of the selection, after it was widened to whole rows.
  void SelectedRows(int& nFirst, int& nLast);
  // "Proceed with ... operations?" answered Yes.
  bool Confirm(const char* pszQuestion);
  // "Proceed with filter operations?", saying which rows the filters go through (the
  // selected ones), answered Yes.
  bool ConfirmFilter(int nFirst, int nLast);
  // The Math of the rows nFirst..nLast; only the cells that change are written.
  void TransformRows(int nFirst, int nLast, const TransformSpec& spec);
  // Writes the row's cells ("%g"; a NaN leaves the cell empty).
  void WriteRow(int nGridRow, const std::vector<double>& values);
  // Tests time and value of each row from nFirst to nLast that holds both, in order, under
  // the "Filtering Data" progress window, and removes the rows the test rejects.
  using PointTest = std::function<bool(double& t, double& value)>;
  void FilterRows(int nFirst, int nLast, const PointTest& test);
  // The report of a filter pass ("Filtering Results").
  void ReportFiltering(const QString& strText);

  CWell* m_pWell = nullptr;
  bool m_bBound = false;
  int m_nWizardTestType = 0;
};

}  // namespace veld
