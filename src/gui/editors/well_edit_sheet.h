#pragma once
// The well editor: one well of a data set on the pages of its test type. The pages edit a
// WellEditRecord; OK hands it to the caller (StoreToWell), Apply stores it at once and
// refreshes the views, Cancel after an Apply puts back the well and the document values as
// they were when the editor opened. The Observations and Rates grids write into the well
// when they are stored (and Import writes at once), so Cancel restores the well in any case.

#include <memory>
#include <string>

#include "gui/editors/well_edit_pages.h"
#include "gui/editors/well_obs.h"
#include "gui/editors/well_rates.h"
#include "gui/editors/well_style_pages.h"
#include "gui/framework/my_property_sheet.h"
#include "model/well_edit_record.h"

namespace veld {

class CVeldDoc;

inline constexpr const char* kWellEditSettingsSection = "EditWellsWellEditSettings";
// The view's refresh message, sent after Apply and after a revert.
inline constexpr unsigned kViewMsgRefresh = 0x50A;

class CWellEditSheet : public CMyPropertySheet {
  Q_OBJECT
public:
  CWellEditSheet(const FrameworkEnv& env, const QString& strCaption, QWidget* pParent = nullptr,
                 int nSelectPage = 0);

  // Loads the well (and, with a document, the document's values) into the pages and adds the
  // pages of the test type; keeps a full copy of the well for Cancel.
  void LoadFromWell(CVeldDoc* pDoc, CWell& well);
  // A rate row wins over an observation row; the sheet opens on that grid page.
  void SetStartRow(int nObsRow, int nRateRow);
  // The record into the well, and into the document when there is one.
  void StoreToWell();

  bool OnInitDialog() override;
  bool ApplyChanges() override;
  bool RevertChanges() override;
  void OnCancel() override;

  const WellEditRecord& Record() const { return m_rec; }
  WellEditRecord& Record() { return m_rec; }
  CWellObs& ObsPage() { return m_obs; }
  CWellRates& RatesPage() { return m_rates; }

private:
  void Refresh();

  CWellEditGeneral m_general;
  CWellEditConstruction m_construction;
  CWellEditRadius m_radius;
  CWellRates m_rates;
  CConstantHeadPage m_constantHead;
  CWellObs m_obs;
  CWellSymbols m_symbols;
  CWellCurves m_curves;
  CWellOptions m_options;
  CWellGeneralSlug m_generalSlug;
  CWellAquifer m_aquifer;
  CWellConstructionSlug m_screenSlug;
  CWellCorrection m_correction;

  WellEditRecord m_rec;
  CVeldDoc* m_pDoc = nullptr;
  CWell* m_pWell = nullptr;
  std::unique_ptr<CWellEditBackup> m_pBackup;
  int m_nObsRow = 0;
  int m_nRateRow = 0;
};

// CWell::EditProperties through the GUI: the sheet on the request's well; true for OK.
bool RunWellEditSheet(const FrameworkEnv& env, WellEditRequest& rq, QWidget* pParent = nullptr);

}  // namespace veld
