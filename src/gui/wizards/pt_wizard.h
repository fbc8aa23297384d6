#pragma once
// The new-data-set wizards: pumping test (also the forward solution), constant-head test
// and slug test. Each is a sheet in wizard mode over a NewDataSetRecord, built from the
// pages of the editors: the Units page, the Project Info page (with its title field), the
// aquifer General page, the well editor's pages and its Rates and Observations grids, and
// for a forward solution its own step; a welcome page first and a finish page last.
//
// The well pages edit the record's well records directly; the Rates and Observations
// steps are bound to the record's wells and write into them when they are left and on
// Finish; Store takes the rest back after Finish. Leaving the units step relabels every
// later step with the chosen units.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "gui/editors/annotations_sheet.h"
#include "gui/editors/aquifer_pages.h"
#include "gui/editors/units_page.h"
#include "gui/editors/well_edit_pages.h"
#include "gui/editors/well_obs.h"
#include "gui/editors/well_rates.h"
#include "gui/framework/my_property_sheet.h"
#include "gui/wizards/wizard_pages.h"
#include "model/new_data_set_record.h"

namespace veld {

// The data steps of the wizards.
enum class WizardStep {
  Units,
  ProjectInfo,
  Aquifer,
  PwGeneral,
  PwConstruction,
  PwRadius,
  Rates,
  ConstantHead,
  OwGeneral,
  OwConstruction,
  OwRadius,
  Observations,
  Forward,
  SlugGeneral,
  SlugAquifer,
  SlugScreen,
  SlugCorrection,
};

struct WizardStepCaption {
  WizardStep nStep;
  std::string strCaption;
};

// The data steps of a wizard in their order, each with the caption the wizard shows on it.
std::vector<WizardStepCaption> NewDataSetWizardSteps(NewDataSetKind nKind, int bSingleWell);

class CPTWizard : public CMyPropertySheet {
  Q_OBJECT
public:
  CPTWizard(const FrameworkEnv& env, int bSingleWell, int bForward, QWidget* pParent = nullptr);

  // Loads the record into the pages, binds the grid steps to its wells and adds the steps.
  // The record must outlive the wizard: its well pages edit the record's well records.
  virtual void Load(NewDataSetRecord& rec);
  // After Finish: units, project information, aquifer values and the forward values.
  void Store(NewDataSetRecord& rec) const;
  // Relabels every unit-bearing step (the units step's hand-on).
  void PropagateUnits(const UnitsRecord& units);

  NewDataSetKind GetKind() const { return m_nKind; }

  CWizardStartPage m_start;
  CUnitsPage m_units;
  CProjectInfoPage m_projectInfo;
  CAquiferGeneralPage m_aquifer;
  CWellEditGeneral m_pwGeneral;
  CWellEditConstruction m_pwConstruction;
  CWellEditRadius m_pwRadius;
  CWellRates m_rates;
  CConstantHeadPage m_constantHead;
  CWellEditGeneral m_owGeneral;
  CWellEditConstruction m_owConstruction;
  CWellEditRadius m_owRadius;
  CWellObs m_obs;
  CForwardSolutionPage m_forward;
  CWizardFinishPage m_finish;

protected:
  CPTWizard(const FrameworkEnv& env, NewDataSetKind nKind, int bSingleWell, QWidget* pParent);
  // The page of a step; null for a step this wizard does not have.
  virtual CMyPropertyPage* StepPage(WizardStep nStep);
  // The unit-bearing pages of the derived wizards.
  virtual void RelabelMore(const UnitsRecord& units) { (void)units; }
  // The pages of the pumping (or constant-head test) well, and of the observation well.
  std::array<CWellEditPage*, 4> PumpingWellPages();
  std::array<CWellEditPage*, 3> ObsWellPages();

  NewDataSetKind m_nKind;
  int m_bSingleWell;
};

class CCHTWizard : public CPTWizard {
  Q_OBJECT
public:
  // A constant-head test is always a single-well test.
  CCHTWizard(const FrameworkEnv& env, int bSingleWell, int bForward, QWidget* pParent = nullptr);
};

class CSTWizard : public CPTWizard {
  Q_OBJECT
public:
  CSTWizard(const FrameworkEnv& env, int bSingleWell, int bForward, QWidget* pParent = nullptr);
  // The length unit of the General, Aquifer and Screen steps.
  void SetLengthUnits(const std::string& strLength, const std::string& strTime);
  void Load(NewDataSetRecord& rec) override;

  CWellGeneralSlug m_slugGeneral;
  CWellAquifer m_slugAquifer;
  CWellConstructionSlug m_slugScreen;
  CWellCorrection m_slugCorrection;

protected:
  CMyPropertyPage* StepPage(WizardStep nStep) override;
  void RelabelMore(const UnitsRecord& units) override;
  std::array<CWellEditPage*, 4> SlugPages();
};

// The wizard of the record's kind in wizard mode; true for Finish, with the record filled.
bool RunNewDataSetWizard(const FrameworkEnv& env, NewDataSetRecord& rec, QWidget* pParent);
// The wizard of the record's kind, made but not run (the runner and the tests).
std::unique_ptr<CPTWizard> MakeNewDataSetWizard(const FrameworkEnv& env, NewDataSetRecord& rec,
                                                QWidget* pParent);

}  // namespace veld
