#pragma once
// CVeldDoc: the in-memory data set of one document window and everything of its
// analysis. Views, sheets, wizards and estimators read and change the members
// directly (they are public on purpose) and then run the common refresh: data
// check, modified flag, view notification through UpdateAllViews.
//
// The document never shows anything itself: it speaks to the user through the
// injected UiServices and reads its defaults through the injected Profile.
//
// Members follow the declaration order of the original data model, group by
// group. Arrays called 1-based leave element 0 without meaning.

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/aq_boundary.h"
#include "model/aq_system.h"
#include "model/aquifer_record.h"
#include "model/doc_observer.h"
#include "model/eval_request.h"
#include "model/global_settings.h"
#include "model/log_font.h"
#include "model/ow_object.h"
#include "model/param_record.h"
#include "model/plot_types.h"
#include "model/pw_object.h"
#include "model/series.h"
#include "model/solution_catalogue.h"
#include "model/undo_snapshot.h"
#include "model/well.h"
#include "numerics/well_func.h"
#include "platform/profile.h"
#include "platform/ui_services.h"
#include "solutions/fd_radial.h"
#include "solutions/solution_host.h"

namespace veld {

class UiServices;
class CSolutionBase;
class CArchive;
struct DataSetContext;
struct SolutionWell;
struct WellEditRecord;
struct AnnotationsRecord;
struct NewDataSetRecord;

// A well as a solution sees it, with the penetration code given (the test well of
// a slug test is coded by its screen against the aquifer, not by its own code).
SolutionWell MakeSolutionWell(const CWell& well, int nPenetration);

// Test types.
enum TestType : int { kTestNone = 0, kTestPumping = 1, kTestSlug = 2, kTestConstantHead = 3 };

// Indices into m_viewOptions (0-based) of the three switches the profile gives.
inline constexpr int kViewShowValidDisplacement = 6;
inline constexpr int kViewShowNormalizedHead = 7;
inline constexpr int kViewShowButlerCD = 10;
// The fourth switch: the type-curve family is drawn.
inline constexpr int kViewShowFamily = 3;
// The tenth switch: the derivative is drawn on the displacement plot.
inline constexpr int kViewShowDerivative = 9;

// One value per plot type 1..14 (element 0 unused), all starting at v.
template <class T>
constexpr std::array<T, kAxisPlotTypes> PlotTypeArray(T v) {
  std::array<T, kAxisPlotTypes> a{};
  a.fill(v);
  return a;
}

// A range that the axis scaling keeps beside the per-plot-type records: the
// current limits and the automatic ones computed from the data.
struct AxisRange {
  double dMin = 0.0;
  double dMax = 1.0;
  double dAutoMin = 0.0;
  double dAutoMax = 1.0;
};

// A font as the data set keeps it. The GUI makes a QFont from it; the heights
// are those of the fonts created for screen and printer (0 while none exists).
struct FontRecord {
  std::string strFaceName = "Arial";
  int nPointSize = 11;
  int nWeight = 400;  // 400 is the normal weight
  int nScreenHeight = 0;
  int nPrinterHeight = 0;

  // The screen font made from the record (CVeldDoc::CreatePlotFonts): every field
  // 0 except face name, height and weight. None exists while the height is 0.
  bool HasScreenFont() const { return nScreenHeight != 0; }
  LogFont ScreenFont() const {
    LogFont lf;
    lf.nHeight = nScreenHeight;
    lf.nWeight = nWeight;
    lf.strFaceName = strFaceName;
    return lf;
  }
};

// The entries of the new-data-set chooser in their list order; "Default" first.
const std::vector<NewDataSetEntry>& NewDataSetEntries();

// The kinds of new data set the chooser offers, and the kind an entry's text names
// (the default data set for "Default" and any text that names none).
enum class NewDataSetKind { Default, PumpingTest, ConstantHeadTest, ForwardSolution, SlugTest, Template, DosImport };
NewDataSetKind NewDataSetKindFromChoice(const std::string& strChoice);

// A time window of the estimation: a switch and a start and end time.
struct EstimationWindow {
  int bEnabled = 0;
  double dStart = 0.0;
  double dEnd = 0.0;
};

// Extents of one grid-export plane or section.
struct GridExtent {
  std::string strGridFile;  // used by the plan only
  double dXMin = -100.0, dYMin = 0.0, dXMax = 100.0, dYMax = 1.0;
  int nXLines = 11, nYLines = 11;
  double dDepthMin = 0.0, dDepthMax = 1.0;  // plan only
  double dSlice = 0.0;                      // sections only
  double dTime = 1.0;
};

// The parameter record and the named store are the document's own members under
// their own names; the solutions reach them, and nothing else, through SolutionHost.
class CVeldDoc final : public ParamRecord, public NamedParamStore, public SolutionHost {
public:
  // A new document with the defaults of an empty profile. The full reading of
  // the user's profile defaults comes with the profile loader.
  CVeldDoc(UiServices& ui, Profile& profile);
  ~CVeldDoc();
  CVeldDoc(const CVeldDoc&) = delete;
  CVeldDoc& operator=(const CVeldDoc&) = delete;

  UiServices& Ui() { return m_ui; }
  Profile& Prof() { return m_profile; }

  // ---- views -------------------------------------------------------------
  void AddObserver(IDocObserver* pObserver);
  void RemoveObserver(IDocObserver* pObserver);
  // Calls OnUpdate(nHint) on every observer in the order they were added.
  void UpdateAllViews(int nHint);
  // The first view (the first observer added), null when there is none.
  IDocObserver* GetFirstView() const { return m_observers.empty() ? nullptr : m_observers.front(); }
  void SetModifiedFlag(bool bModified = true) { m_bModified = bModified; }
  bool IsModified() const { return m_bModified; }

  // ---- lifecycle, fonts and residuals (veld_doc_lifecycle.cpp, veld_doc_fonts.cpp,
  // veld_doc_residuals.cpp) ------------------------------------------------------
  // File>New: a default data set with one older pumping-well and observation-well
  // record, then the chooser of the kind of data set and the wizard it names; 1 on
  // success.
  int OnNewDocument();
  // Before the document closes: offers to save an unsaved change. 1 when closing
  // may go on, 0 when the user cancelled or the save failed.
  int SaveModified();
  // Makes the screen font of each of the six font records for the resolution of
  // the first view; without a view nothing is made.
  void CreatePlotFonts();
  // The six font records in their stored order: report, axes, legend, legend
  // title, legend project information, curve labels.
  std::array<FontRecord*, 6> FontRecords();
  // Recomputes the simulated values and weighted residuals of every observation
  // when the data changed since the last time; clears m_bDataChanged.
  void ComputeResiduals();
  // A balloon at the point, or at the solution indicator of the status bar.
  int ShowBalloonTip(const std::string& strText, std::optional<ScreenPoint> ptAnchor = std::nullopt);

  // ---- memory ------------------------------------------------------------
  // Marks the document out of memory and shows the memory-exhaustion message.
  void ReportOutOfMemory();
  // Grows both per-observation result arrays to at least n + 1 entries; 0 for
  // n = 0, beyond kMaxDataSetObservations (the limit is named) or when memory runs
  // out (reported once; the data are whole, so the document stays savable), else 1.
  int ReserveObservationSpace(int n);

  // ---- data-set file (veld_doc_file.cpp, data_set_settings.cpp) ----------
  // Writes the data set into the archive or reads it from the archive, by the
  // archive's mode. A load that stops early (after its message) leaves
  // m_bLoadFailed set; a short or corrupt file raises CArchiveException.
  void Serialize(CArchive& ar);
  // Sections 2 to 15: the settings of the data set.
  void SerializeSettingsSections(CArchive& ar, DataSetContext& ctx);
  // Every section after the settings and, on a full load, the work that ends
  // it (veld_doc_file_data.cpp); clears m_bLoadFailed when a load is complete.
  void SerializeDataSections(CArchive& ar, DataSetContext& ctx);
  // Reads the data set at the path into this new document; 1 when it was read
  // to its end and the document is usable (it then takes the path), else 0
  // after the reader's or the standard message.
  int OnOpenDocument(const std::filesystem::path& path);
  // The save that every save command ends in: refuses (with the low-resources
  // message) before anything is written while the document or a well ran out
  // of memory; writes a temporary file beside the target and puts it in the
  // target's place only when every byte was written, so that a failed save
  // leaves the previous file as it was. 1 on success (the document is then
  // unmodified), 0 after a message.
  int OnSaveDocument(const std::filesystem::path& path);
  bool CanSave() const;
  // File>Save As: asks for a path and saves there; the document takes the path
  // and title only when the save succeeded.
  int OnFileSaveAs();
  int SaveAs(const std::filesystem::path& path);
  // Saves a numbered copy beside the data set ("test(1).vdr"); the document
  // keeps its path, title and modified state. 0 when untitled or the save failed.
  int OnFileSaveCopyAs();
  const std::filesystem::path& GetPathName() const { return m_pathName; }
  // Takes the path and, as the document's title, its file name.
  void SetPathName(const std::filesystem::path& path);
  const std::string& GetDocTitle() const { return m_strDocTitle; }

  // ---- parameter record and named store (veld_doc_params.cpp) ------------
  // Puts the constructor defaults into the named store and the aquifer members.
  void SetNamedDefaults();
  // Value of named slot j wherever it lives; slot 30 has none and reads 0.
  double GetNamedValue(int nSlot) const override;
  // Writes the value of named slot j wherever it lives; slot 30 ignores it.
  void SetNamedValue(int nSlot, double dValue) override;
  // The rest of what a solution asks of its host.
  ParamRecord& Params() override { return *this; }
  const ParamRecord& Params() const override { return *this; }
  NamedParamStore& NamedStore() override { return *this; }
  // Runs the fit of the data that the kind names (ComputeInitialGuessesPumping).
  void ComputeInitialGuesses(InitialGuessKind nKind) override;
  ParameterUnitFactors GetParameterUnitFactors() const override;
  bool HasChosenSolution() const override { return m_pSolution != nullptr; }
  int GetObservationWellCount() const override { return static_cast<int>(m_observationWells.size()); }
  double GetReferenceDistance() const override { return m_dRefDistance; }
  // Index into m_namedValues of slot j, -1 when the slot keeps its value in an
  // aquifer member or has none.
  static int NamedValueIndex(int nSlot);
  // The well whose radii slots 7 and 8 stand for: the first pumping well, none in a slug test.
  CWell* RadiiWell() const;

  void UpdateSolutionState(int bRefreshToolbar, int bKeepFamily);
  void ApplySolutionToDocument(int bRefreshToolbar, int bPushUndo);
  void CopySolutionCaps();
  void CopySolutionOptions();
  void CopySolutionTransform();
  void NotifySolutionChanged();
  int SetShowNormalizedHead(int nValue);
  // True while the record does not describe the current solution: no solution
  // is chosen, or the chosen one has not filled it yet (its InitParameters did
  // not run because the data had errors). A stale record is never written back.
  // False when the record's arrays could not be given their size (the document
  // is then out of memory and the record is never filled).
  bool HasParamRecord() const;
  bool IsParamRecordStale() const { return !m_pSolution || m_pParamRecordSolution != m_pSolution; }

  // ---- units (veld_doc_units.cpp) ----------------------------------------
  void ComputeUnitFactors();
  double ConvertConductivityToCmSec(double dK);
  double ConvertTransmissivityToSqCmSec(double dT);
  void UpdateParameterUnits();
  std::string UnitLabelForParameter(int nKind) const;
  // The label of a parameter of unit kind nKind in the current units.
  std::string ParameterUnitLabel(int nKind) const;
  // Rebuilds the rate and conductivity unit strings from the two settings.
  void DeriveUnitStrings();
  // The nine unit strings (and the test type) as the units editor's record; applied, the
  // factors and the parameter unit labels follow them.
  UnitsSheetData GetUnitsRecord() const;
  void StoreUnitsRecord(const UnitsSheetData& units);
  // Edit>Units.
  void OnEditUnits();

  // ---- annotations and the new-data-set launchers (veld_doc_wizards.cpp) ----
  AnnotationsRecord GetAnnotations() const;
  // The nine texts; the document is marked modified.
  void StoreAnnotations(const AnnotationsRecord& rec);
  // Edit>Annotations.
  void OnEditAnnotations();
  // The wizard of the kind chosen for a new data set, with the wells it fills; 1 when it
  // finished, 0 when it was cancelled (the document is then as it was, without the wells).
  int RunNewDataSetWizard(NewDataSetKind nKind);
  int NewPumpingTestWizard(NewDataSetKind nKind);
  int NewConstantHeadTestWizard();
  int NewSlugTestWizard();
  // The observation well the user picks for visual matching, by its position in the
  // observation-well list: 0 when there is only one, -1 after Cancel. The chooser lists the
  // wells whose observations are shown, strName preselected.
  int ChooseObsWell(const std::string& strName, const std::string& strTitle = {});

  // ---- older keyword data sets (import/dos_data_set.cpp, veld_doc_dos_import.cpp) ----
  // Reads the keyword data set at the path into this document (its first wells, the
  // wells its "pwdata" and "mwells" records add, the older well records); 1 when it
  // was read to its end and passes the data check. A format error may set strError.
  int ReadDosDataSet(std::filesystem::path path, std::string& strError);
  // The same for the file's bytes.
  int ReadDosDataSetText(std::string text, std::string& strError);
  // The DOS import wizard and the import of one data set, or the conversion of every
  // "*.dat" of the folder into a data-set file beside it.
  int ImportDosDataSets(int bFromNewDataSet);
  // File>Open of a "*.dat": this new document reads it and stays untitled and modified;
  // 0 after the import's error message.
  int OpenDosDataSet(const std::filesystem::path& path);

  // ---- profile defaults and preference writers (veld_doc_profile.cpp) ----
  // The defaults a new data set takes from the user's profile, in their
  // reading order (doc_profile.h lists every entry).
  void LoadProfileDefaults();
  // Each writer writes its dialog's entries back after the dialog's OK. The
  // font writers take the display resolution (logical pixels per inch) of the
  // screen font's device: the main window's display for the axes font, the
  // first view's for the report font; without a screen font or a resolution
  // the record's point size is written as it is.
  void SavePageSettings();
  void SaveAxesSettings(int nDisplayDpi = 0);
  void SaveReportSettings(int nViewDpi = 0);
  void SaveOptionsSettings();
  void SaveMatchSettings();
  void SaveGridSettings();
  void SaveBoundarySettings();
  void SaveMoundSettings();
  // Help>Quick Tips toggles quick tips and every hint of the run.
  void OnHelpQuickTips(CGlobalSettings& settings);
  CommandState OnUpdateHelpQuickTips(const CGlobalSettings& settings) const;

  // ---- solution catalogue (veld_doc_solution.cpp) ------------------------
  // The catalogue entry with this code, the first in catalogue order; null
  // when none has it.
  CSolutionBase* FindSolution(std::uint32_t nCode) const { return m_solutions.Find(nCode); }
  std::uint32_t GetSolutionCode() const {
    return static_cast<std::uint32_t>(m_nSolutionGroup) << 16 |
           (static_cast<std::uint32_t>(m_nSolutionIndex) & 0xFFFF);
  }

  // ---- evaluation against the data (veld_doc_eval*.cpp) ------------------
  // Observations are addressed by one 1-based global index over the points of
  // the observation wells in list order (the first well only while the current
  // solution uses the first observation well only); on plot type 14 index i is
  // observation well i itself. Parameter vectors are 1-based.
  //
  // The observation well and local point (1-based) of global index nIndex; null
  // when the index lies outside 1..the total.
  CWell* LocateObservation(int nIndex, int& nPoint) const;
  // Observed value and weight of global index nIndex for fitting; 0 (weight 0)
  // when the index lies beyond the last well.
  int GetObservationForFit(double& dValue, double& dWeight, int nIndex);
  // Every evaluation has two forms. The request form evaluates what the
  // request names and writes nothing into the document (const); it is what
  // views, estimators and exporters use. The pointer form is the request of the
  // document's current state (CurrentEvalRequest) and also refreshes the stored
  // r_ref as the evaluation always did.
  //
  // The request of the current state: the current solution, the vector pParams
  // (kParamRecordSize entries), the current plot type, and the curve mode while
  // m_bDrawingCurves is set.
  EvalRequest CurrentEvalRequest(const double* pParams) const;
  // Simulated value of global index nIndex for the vector pParams; 0 (value 0)
  // when the index lies outside the observations.
  int SimulateObservation(double& dValue, const double* pParams, int nIndex);
  int SimulateObservation(const EvalRequest& req, double& dValue, int nIndex) const;
  // On the curve plots (types 1, 2, 6, 7, 12, 13, 14): takes pValues[1..count] into
  // the parameter record, writes them back through the solution and tells the first
  // view (veld_doc_fit.cpp).
  void ApplyParameterValues(const double* pValues);
  // The displacement of the solution at observation well `well` and time t,
  // superposed over the pumping wells and their rate periods; 0 without a
  // solution.
  int SimulateDisplacement(double t, double& dValue, const double* pParams, const CWell& well);
  int SimulateDisplacement(const EvalRequest& req, double t, double& dValue, const CWell& well) const;
  // A value of a plotted curve at observation well nObsWell (0-based in the
  // observation list): closed forms for the straight-line solutions.
  int SimulateCurveValue(double t, double& dValue, const double* pParams, int nObsWell);
  int SimulateCurveValue(const EvalRequest& req, double t, double& dValue, int nObsWell) const;
  // d s / d ln t (or d s / d t) of the plotted curve from two evaluations.
  int SimulateDerivative(double t, double& dValue, const double* pParams, int nObsWell, int bLogarithmic);
  int SimulateDerivative(const EvalRequest& req, double t, double& dValue, int nObsWell,
                         int bLogarithmic) const;
  // Displacement correction selected by the low byte of nCode (the document's
  // transform code when nCode is 0).
  void CorrectDisplacement(double& s, double t, int nCode) const;
  // Time transform selected by the second byte of nCode (likewise).
  void TransformTime(double& t, double& s, int nCode) const;
  // The value kind of CWell::GetValue for the current plot type and solution, or
  // for plot type nPlotType.
  int GetTimeTransformKind() const { return GetTimeTransformKind(m_nPlotType); }
  int GetTimeTransformKind(int nPlotType) const;
  // r_ref; stored unless the test is a slug test or there is no pumping well.
  double ComputeReferenceDistance();
  // r_ref as an evaluation of the solution uses it, without storing it.
  double ReferenceDistance(const CSolutionBase* pSolution) const;
  // b^2 p4 / r_ref^2 of the current vector.
  double ComputeDimensionlessFactor() const;
  double KinematicViscosityInDataUnits() const;
  double GravityInDataUnits() const;
  // Fills every observation well's derivative series (veld_doc_deriv.cpp).
  void ComputeObservedDerivatives();
  // Quick Neuman type-curve family tables (veld_doc_typecurves.cpp).
  int ComputeTypeCurves(int bUseFamily);
  int IsTypeCurveFamilyCurrent();
  int ComputeTypeCurveFamily();
  // One visual-matching step from the anchor (x1, y1) to (x2, y2).
  int MatchFromPoints(double x1, double y1, double x2, double y2, int bXLog, int bYLog);
  // The time after which u falls below the critical u at observation well n.
  double CooperJacobValidTime(int nObsWell);
  // The time window of fitting; returns whether one applies (veld_doc_match.cpp).
  int GetTimeWindow(double& dStart, double& dEnd) const { return GetTimeWindow(m_nPlotType, dStart, dEnd); }
  // The same for plot type nPlotType.
  int GetTimeWindow(int nPlotType, double& dStart, double& dEnd) const;
  // Makes the catalogue solution of this code current (none for an unknown code);
  // a listed one becomes chosen, takes the boundaries and starts a new undo history
  // with its first snapshot. Returns the code of the solution current before.
  std::uint32_t SelectSolution(std::uint32_t nCode);

  // ---- Match menu (veld_doc_match.cpp) -------------------------------------
  // The same for group << 16 | index, without a new undo history (file loads).
  std::uint32_t SelectSolutionByCode(int nGroup, int nIndex);
  // 1 when a solution is chosen, else Match > Solution and whether one was chosen.
  int EnsureSolution();
  // Match > Solution: the chooser, then the chosen code applied (ApplyChosenSolution).
  void OnMatchSolution();
  // What OK of the chooser does with code nCode (0: no solution); nBefore is the code
  // current before the chooser opened.
  void ApplyChosenSolution(std::uint32_t nCode, std::uint32_t nBefore);
  // The six facts of the data the chooser's refusals rest on, in its order.
  std::array<int, 6> ChooserFilters() const;
  // The hidden Papadopulos (1965) command: unlisted, current, not chosen.
  void OnMatchPapadopulos();
  bool IsPapadopulosListed() const;
  void ShowCheckErrorsBalloon();
  // Edit > Test Type.
  void OnEditTestType();
  // Match > Automatic and Match > Toolbox: the hand-over to their sheets.
  void OnMatchAutomatic();
  void OnMatchToolbox();
  MatchOptionsRecord GetMatchOptions() const;
  void SetMatchOptions(const MatchOptionsRecord& options);
  void SetEstimationWindow(int bEnabled, double dStart, double dEnd);
  void SetObservationWellFlag(int i, int bActive);
  // ApplyParameterValues on every plot type.
  void ApplyParameterValuesAndNotify(const double* pValues);
  void SetEstimationState(int nValue);
  std::vector<MatchParameter> MatchParameters(int n) const;
  void TakeMatchParameters(const std::vector<MatchParameter>& params);
  // The parameter combos: whether they serve the document now, and what they list
  // (with bCustomList the B list under family display mode 3).
  bool ParameterToolbarEnabled() const;
  // Whether the current plot type shows the current solution's curves to match.
  bool ShowsMatchCurves() const;
  ParameterToolbarRecord ParameterToolbar(bool bCustomList) const;
  void RefreshParameterToolbar();
  void ShowParameterValue(bool bSelect);
  // A new choice (0-based) in the name combo.
  void OnFamilyComboSelected(int nIndex);

  // ---- data check and data summary (veld_doc_check*.cpp) -----------------
  void CheckErrors();
  void BuildWellLists();
  int CheckLowResources();
  // Each appends to its list; AddError also clears the no-errors flag and
  // AddObsDataError the observation-data-usable flag. AddError of null is 0.
  int AddError(const char* pText);
  int AddError(const std::string& strText) { return AddError(strText.c_str()); }
  void AddWarning(const std::string& strText);
  void AddObsDataError(const std::string& strText);
  int IsDataValid() const { return m_bDataValid ? 1 : 0; }
  int IsObsDataValid() const { return m_bObsDataValid ? 1 : 0; }
  void MarkDataChanged(int bResultsValid);
  void UpdateDataSummary();
  void CountObservationsInPeriods();
  // The range of displacement per unit rate of the points (the data transform 4).
  void UpdateNormalizedDisplacementRange();
  void ComputePumpingWellRange();
  void ComputeResultRanges();
  // r(w) of the first observation well, times sqrt(Kz/Kr) when its screen is
  // shorter than b: the effective radius of the slug-test formulas.
  double EffectiveWellRadius() const;

  // ---- wells of Edit>Wells and the well editor (veld_doc_wells.cpp) ----------
  // Stores an edited record into the well and, for a slug test, its aquifer and correction
  // values into the document: one undo step.
  void ApplyWellEdit(CWell& well, const WellEditRecord& rec);
  // A new well of this document: defaults, list index nIndex, the test type, and the
  // document's unit texts, which it answers with for as long as the document holds it
  // (Edit>Units relabels every well at once). Every well the document holds is made here.
  std::unique_ptr<CWell> MakeWell(int nIndex);
  // Appends a new well (MakeWell) at the end of the list of all wells and returns it.
  CWell* AddNewWell();
  // Deletes the wells at the 0-based positions and rebuilds the well lists; false, and nothing
  // deleted, when that would delete every well.
  bool DeleteWells(std::vector<int> positions);
  // Moves the well at nFrom to nTo; false when either is outside the list.
  bool MoveWell(int nFrom, int nTo);
  // Gives every well its position in the list as its list index.
  void RenumberWells();
  // Edit>Wells: the well list (or, for a single-well slug or constant-head solution, the
  // editor of the test well); after a change the data check and the refresh with hint 5.
  void OnEditWells();

  // ---- initial parameter guesses (veld_doc_guess*.cpp) --------------------
  // Results: 0 success, -1 slope (or K) not positive, -2 not enough data (after a
  // message), -3 zero distance; 1 when no solution is chosen.
  int ComputeInitialGuessesPumping(int nMode);
  int CooperJacobFit(int nMode, double& dT, double& dS);
  int ComputeInitialGuessesRateNormalized();
  int CooperJacobFitAllData(double& dT, double& dS);
  int ComputeInitialGuessesStraightLine();
  int ComputeInitialGuessesSlug();
  double ComputeShapeFactor();
  double EffectiveCasingRadiusAt(double h);
  // Step-test well efficiency at the well-loss prediction time: the linear-loss
  // coefficient, the efficiency in per cent and the time; 0 when it cannot be
  // formed (no solution, pumping well or observation well, or no rate).
  int ComputeWellEfficiency(double& dCoefficient, double& dEfficiency, double& dTime);

  // ---- axis settings and titles (veld_doc_axes.cpp, veld_doc_titles.cpp) --
  // The record of every plot type before any settings exist, the title
  // templates and titles (the constructor's share).
  void InitAxisSettings();
  // Default settings of plot type t from the data ranges; t outside 1..14 does nothing.
  void ComputeAxisDefaults(int t);
  // Refreshes the automatic ranges of t and applies them where the automatic
  // switches are on; defaults first when t has no settings yet.
  void AutoScaleAxes(int t);
  // Round the automatic ranges of t to nice numbers (linear) or decades
  // (logarithmic); with bEqualSpan both axes take the larger span.
  void NiceLinearRange(int t, int bEqualSpan);
  void NiceLogRange(int t, int bEqualSpan);
  // The recovery-time and Agarwal-time ranges (plot types 12 and 13).
  void ComputeAgarwalRange();
  // The t/t' range of plot type 12 and the x ranges of plot type 13.
  void ComputeRatioRange();
  // Transform-dependent axis titles into m_xTitles/m_yTitles, and back.
  void StoreAxisTitles();
  void LoadAxisTitles();
  // The titles of plot type t with their units, ready to draw.
  void GetAxisTitles(int t, std::string& strX, std::string& strY);

  // ---- type-curve families (veld_doc_families.cpp) ------------------------
  // Every list a copy of its built-in table (type_curve_families.h).
  void InitFamilyLists();
  // The built-in table that the current solution code and m_nFamilyParam
  // choose, 1..19; 0 for none. Lists are numbered like the tables.
  int FamilyTableNumber() const;
  // The chosen built-in table: its length, and entry i (0-based; 0.0 beyond it
  // or when none is chosen).
  int GetFamilyValueCount() const;
  double GetFamilyValue(int i) const;
  // The chosen custom list: its length, and entry i.
  int GetFamilyValueCountB() const;
  double GetFamilyValueB(int i) const;
  // Entry i of the chosen list, which grows to i + 1 entries when shorter.
  void SetFamilyValue(int i, double x);
  // The length of the chosen list.
  void SetFamilyValueB(int n);
  // Older data sets keep the active flags in record order only: copy them into
  // the named store as the current solution maps its parameters.
  void RestoreSolutionSelections();

  // ---- aquifer data sheet (veld_doc_aquifer.cpp) ---------------------------
  // The aquifer values, boundaries and image-well settings, with Kz/Kr converted
  // from the family parameter when the current solution does so, and the
  // values of kAquiferBackupSlots. Changes nothing.
  AquiferRecord GetAquiferRecord() const;
  // Applies an edited record: the values stand even where re-applying the
  // solution would overwrite them, the boundaries are written through their
  // SetGeometry, the family parameter is converted back, the solution state is
  // refreshed, one undo snapshot is taken and the document is marked modified.
  void StoreAquiferRecord(const AquiferRecord& rec);
  // The wizard's share: every value but b and Kz/Kr, no solution work, no flag.
  void StoreAquiferAdvanced(const AquiferRecord& rec);
  // Puts back the record the sheet was opened with, image-well settings and the
  // backed-up named values included, then checks the data and refreshes the solution.
  void RevertAquiferRecord(const AquiferRecord& rec);
  // Edit>Aquifer Data.
  void OnEditAquiferData();
  // Tools>Mounding (veld_doc_mound.cpp): the calculator of a circular or a rectangular
  // recharge area on the document's mound inputs, with the mound solution current while
  // it is open; OK keeps the inputs and saves them to the settings.
  void OnToolsCircularMound() { RunMoundCalculator(0); }
  void OnToolsRectangularMound() { RunMoundCalculator(1); }
  void RunMoundCalculator(int bRectangular);

  // ---- services of other parts of the document ----------------------------
  // Records the current parameter values as the next undo snapshot
  // (veld_doc_undo.cpp); nothing while m_bUndoEnabled is 0.
  void PushUndoState();
  // Edit>Undo and Edit>Redo: one snapshot back or forward, its values restored
  // and the parameter record rebuilt from the named store. Nothing happens at
  // either end of the history.
  void UndoStep();
  void RedoStep();
  // Refills the parameter toolbar, or shows the current value of its parameter.
  void UpdateParameterToolbar();
  void ShowParameterValue();

  // =======================================================================
  // Members in declaration order.

  // 1. Undo list: one snapshot per level; the entries behind m_nUndoLast are
  // stale and kept for reuse.
  std::vector<std::unique_ptr<CUndoSnapshot>> m_undoList;
  int m_nUndoPos = 0;
  int m_nUndoLast = 0;
  int m_bUndoEnabled = 1;

  // 2. State flags.
  int m_bLowResources = 0;
  int m_bOutOfMemory = 0;
  int m_bObsDataValid = 0;
  int m_bDataValid = 0;
  int m_bForwardSolution = 0;
  int m_bLoadFailed = 0;
  int m_bDataChanged = 1;
  int m_bTemplateLoad = 0;
  int m_bMounding = 0;
  int m_bRecomputeCurves = 1;

  // 3. Parameter record of the current solution (ParamRecord, a base of the
  // document: 1-based, kParamRecordSize elements, the correlations kCorrelationSize).

  // 4. Estimation and residual statistics.
  double m_dEstResidualMean = 0.0;
  double m_dEstResidualVariance = 0.0;
  double m_dEstResidualStdError = 0.0;
  int m_nResidualCount = 0;
  int m_nEstimateCount = 0;
  int m_bDistanceDrawdownResults = 0;
  double m_dResidualSumSquares = 0.0;
  double m_dResidualMean = 0.0;
  int m_nResiduals = 0;
  Series<double> m_residuals{kMaxDataSetObservations};  // 1-based, observation order
  double m_dSimulatedMin = 0.0, m_dSimulatedMax = 0.0;
  double m_dResidualMin = 0.0, m_dResidualMax = 0.0;
  Series<double> m_sortedResiduals{kMaxDataSetObservations};  // 1-based, ascending
  int m_nReservedObservations = 1;   // capacity given by ReserveObservationSpace

  // 5. Named parameter store (NamedParamStore, a base of the document).

  // 6. Axis-title templates (filled with the axis settings).
  std::array<std::string, 9> m_strTimeTitles;
  std::array<std::string, 6> m_strDispTitles;

  // 7. Annotations.
  std::string m_strTitle, m_strCompany, m_strClient, m_strProjNo, m_strLocation;
  std::string m_strTestWell, m_strObsWell, m_strTestDate, m_strNotes;

  // 8. Aquifer values.
  double m_dThickness = 1.0;       // saturated thickness b
  double m_dAnisotropy = 1.0;      // Kz/Kr
  double m_dSlabThickness = 1.0;   // slab-shaped blocks
  double m_dSphereDiameter = 1.0;  // spherical blocks
  double m_dFractureLength = 1.0;  // vertical fracture
  double m_dFractureRadius = 1.0;  // horizontal fracture
  double m_dFractureDepth = 0.0;   // horizontal fracture below the aquifer top
  double m_dWedgeAngle = 0.0;      // degrees
  double m_dTrenchLength = 1.0;
  double m_dAquitardThickness1 = 1.0;
  double m_dAquitardThickness2 = 1.0;

  // 9. Aquifer model objects, boundaries and the image-well and mound settings.
  // The layers of the Layers grid page and the layered aquifer system; neither is
  // stored in the data-set file.
  std::vector<std::unique_ptr<CLayer>> m_layers;
  CAQSystem m_aqSystem;
  // The four sides AB, BC, CD and DA of a rectangle, owned.
  std::vector<std::unique_ptr<CAQBoundary>> m_boundaries;
  double m_dImageTolerance = 1e-5;  // relative convergence of image-well series
  int m_nReflectionLimit = 1000;
  int m_nMaxReflections = 3;
  int m_bUseMaxReflections = 0;
  double m_dStripXL = 0.0;
  double m_dStripW = 1.0;
  double m_dMoundK = 1.0, m_dMoundSy = 0.1, m_dMoundB = 1.0, m_dMoundW = 0.01;
  double m_dMoundX = 0.0, m_dMoundY = 0.0, m_dMoundR = 1.0, m_dMoundXL = 1.0;
  double m_dMoundYL = 1.0, m_dMoundT0 = 1.0;
  int m_bMoundBoundaries = 0;
  double m_dMoundTolerance = 1e-5;
  int m_nMoundReflectionLimit = 1000;
  std::vector<std::unique_ptr<CAQBoundary>> m_moundBoundaries;  // same corner scheme

  // 10. Well counts, the older per-type well records (owned) and switches.
  int m_nPumpingWells = 0;
  std::vector<std::unique_ptr<CPWObject>> m_oldPumpingWells;
  int m_nObservationWells = 0;
  std::vector<std::unique_ptr<COWObject>> m_oldObservationWells;
  int m_bBoundariesEnabled = 0;
  int m_bStripEnabled = 0;

  // 11. Data ranges of the data summary.
  double m_dTimeMin = 0.0, m_dTimeMax = 0.0;  // smallest positive and largest time
  double m_dDefaultTimeMin = 0.01, m_dDefaultTimeMax = 1440.0;
  double m_dTimeR2Min = 0.0, m_dTimeR2Max = 0.0;  // t/r^2
  double m_dAgarwalMin = 0.0, m_dAgarwalMax = 0.0;
  double m_dRecoveryTimeMin = 0.0, m_dRecoveryTimeMax = 0.0;
  double m_dDispMin = 0.0, m_dDispMinPositive = 0.0, m_dDispMax = 0.0;
  double m_dNormDispMin = 0.0, m_dNormDispMax = 0.0;
  double m_dDerivMin = 0.0, m_dDerivMinPositive = 0.0, m_dDerivMax = 0.0;
  double m_dRadiusMin = 0.0, m_dRadiusMax = 0.0;
  double m_dRateMin = 0.0, m_dRateMax = 0.0;
  double m_dRefDistance = 1.0;  // r_ref
  int m_nObservations = 0;      // observation points of all observation wells
  double m_dDeconvMin = 0.0, m_dDeconvMax = 0.0;  // slug-test deconvolution
  double m_dSwQMin = 0.0, m_dSwQMax = 0.0;        // s(w)/Q at the first and last time
  int m_nRatePeriods = 0;      // rate periods of all pumping wells
  int m_nPumpingObs = 0;       // observation points inside the pumping interval
  int m_nRecoveryObs = 0;      // and inside the recovery interval
  // Flags of the data check.
  int m_bFiniteRadii = 0;      // every pumping well has r(w) and r(c) other than 0
  int m_bVariableRate = 0;     // the first pumping well has more than one rate period
  int m_bAllPiezometers = 1;   // every observation well that does not pump is a piezometer
  int m_bSinglePair = 0;       // one observation well, or no partially penetrating well
  int m_nPartialPenCount = 0;  // partially penetrating pumping and observation wells

  // 12. Slug-test values.
  double m_dSlugH0 = 1.0;            // initial displacement H0
  double m_dSlugCasingRadius = 0.1;  // r(c)
  double m_dSlugWellRadius = 0.1;    // r(w)
  double m_dSlugSkinRadius = 0.1;    // r(sk)
  double m_dSlugScreenLength = 1.0;
  double m_dSlugScreenBottom = 1.0;  // depth to the screen bottom
  double m_dSlugDepth = 0.0;
  double m_dSlugStaticColumn = 1.0;  // static water column H
  std::array<int, 3> m_slugCorrections{0, 1, 1};
  double m_dKinematicViscosity = 1.2e-6;  // square metres per second
  double m_dGravity = 9.80665;            // metres per square second

  // 13. Units.
  std::string m_strLengthUnits = "ft";
  std::string m_strTimeUnits = "min";
  std::string m_strRateUnits = "consistent";
  std::string m_strRateVolumeUnits = "ft";
  std::string m_strRateTimeUnits = "min";
  std::string m_strRateUnitText = "cu. ft/min";
  std::string m_strHyKUnits = "consistent";
  std::string m_strKLengthUnits = "ft";
  std::string m_strKTimeUnits = "min";
  int m_nLengthCode = 1;  // unit codes of older keyword data sets
  int m_nTimeCode = 2;
  int m_nRateCode = 0;
  double m_dRateFactor = 1.0;
  double m_dConductivityFactor = 1.0;
  double m_dTransmissivityFactor = 1.0;

  // 14. Test and view state.
  int m_nTestType = kTestNone;
  std::vector<std::string> m_errorList;
  std::vector<std::string> m_obsDataList;
  int m_nPlotType = 17;
  std::array<int, 11> m_viewOptions{1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
  std::array<int, kAxisPlotTypes> m_xLogAxis{0, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  std::array<int, kAxisPlotTypes> m_yLogAxis{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 1, 0, 0, 0};
  std::array<int, 5> m_axisPermissions{};
  int m_nFamilyKind = 0;
  int m_nFamilyParam = 0;
  int m_nFamilyOption = 0;
  int m_nTransformCode = 0;  // low byte displacement transform, second byte time transform
  // Cleared by UpdateSolutionState; the active view sets it when it copies its
  // state into the document.
  int m_bViewStateCopied = 0;
  // What the views share through the document: the active view's visual-matching
  // flag; whether an update recomputes the curves at once (else it waits for
  // View>Refresh, and the pending flag says one is owed); the drawing running now
  // (a paint that arrives through a message pump meanwhile must draw everything);
  // the print preview that is open.
  int m_bVisualMatching = 0;
  int m_bAutoRefresh = 1;
  int m_bAutoRefreshPending = 0;
  int m_bDrawingInProgress = 0;
  int m_bPrintPreview = 0;

  // 15. Curve and derivative settings.
  double m_dCriticalU = 0.01;
  double m_dRecoveryStorativity = 0.001;
  int m_nFamilyMode = 1;
  double m_dFamilyUpperMultiplier = 2.0;
  double m_dFamilyLowerMultiplier = 0.5;
  int m_nCurveResolution = 100;
  int m_nPeriodResolution = 1;
  int m_bStandardAxes = 1;
  int m_nDerivMethod = 1;
  int m_nDerivParam = 1;
  double m_dDerivParam1 = 0.2, m_dDerivParam2 = 0.2;
  int m_bSlugDerivOfLog = 0;
  double m_dDistanceDrawdownTime = -1.0;  // plot type 14; -1 until set
  double m_dWellLossTime = 1.0;  // prediction time of the step-test well efficiency
  // Makes the pointer forms of the evaluation give curve points (EvalMode::Curve);
  // plot drawing asks with requests of its own instead.
  int m_bDrawingCurves = 0;
  // The observed derivatives are rebuilt while this is set.
  int m_bDerivativesDirty = 1;
  // Visual matching: the observation well chosen for it (0-based in the
  // observation list), the active type curve and the adjust-storage switch of
  // the view's matching modes.
  int m_nMatchObsWell = 0;
  // The anchor of the line drawn by visual matching on each straight-line plot type
  // (8 to 11; data units), through which the flow-regime slope line runs. Not set (NaN)
  // until a line is drawn there; kept while the data set is open, not in its file.
  struct LineAnchor {
    double dX = std::numeric_limits<double>::quiet_NaN();
    double dY = std::numeric_limits<double>::quiet_NaN();
  };
  std::array<LineAnchor, kAxisPlotTypes> m_lineAnchors{};
  int m_nActiveTypeCurve = 0;
  int m_bAdjustStorage = 1;
  double m_dReservedValue = 0.0;  // stored after the distance-drawdown time

  // 16. Axis settings: the record of each plot type 1..14 (element 0 unused).
  std::array<double, kAxisPlotTypes> m_xLastMin{}, m_xLastMax{}, m_yLastMin{}, m_yLastMax{};  // View>Format's
  std::array<double, kAxisPlotTypes> m_xLinMin{}, m_xLinMax{}, m_yLinMin{}, m_yLinMax{};      // linear axis
  std::array<double, kAxisPlotTypes> m_xLogMin{}, m_xLogMax{}, m_yLogMin{}, m_yLogMax{};      // logarithmic axis
  std::array<double, kAxisPlotTypes> m_xAutoLinMin{}, m_xAutoLinMax{}, m_yAutoLinMin{}, m_yAutoLinMax{};
  std::array<double, kAxisPlotTypes> m_xAutoLogMin{}, m_xAutoLogMax{}, m_yAutoLogMin{}, m_yAutoLogMax{};
  // 1: the current range follows the automatic one.
  std::array<int, kAxisPlotTypes> m_xAutoLin = PlotTypeArray(1), m_xAutoLog = PlotTypeArray(1);
  std::array<int, kAxisPlotTypes> m_yAutoLin = PlotTypeArray(1), m_yAutoLog = PlotTypeArray(1);
  // Major intervals of a linear axis; -1 until the plot type has settings.
  std::array<int, kAxisPlotTypes> m_xIntervals = PlotTypeArray(-1), m_yIntervals = PlotTypeArray(-1);
  // Minor ticks per interval (linear) and per decade (logarithmic).
  std::array<int, kAxisPlotTypes> m_xMinorLin = PlotTypeArray(-1), m_xMinorLog = PlotTypeArray(-1);
  std::array<int, kAxisPlotTypes> m_yMinorLin = PlotTypeArray(-1), m_yMinorLog = PlotTypeArray(-1);
  std::array<int, kAxisPlotTypes> m_xLabelStep = PlotTypeArray(1), m_yLabelStep = PlotTypeArray(1);
  // Grid lines: 0 none, 1 major, 2 major and minor ("GraphLines" of the profile).
  std::array<int, kAxisPlotTypes> m_xGrid{}, m_yGrid{};
  std::array<int, kAxisPlotTypes> m_plotFrame{};
  // Special ranges: t/t' on the x axis of plot type 12 (and of 1 and 7 for the
  // Theis recovery solutions); the y ranges of plot type 1 under displacement
  // transforms 2 (normalized), 3 (transformed) and 5 (equivalent drawdown).
  AxisRange m_ratioRange{1.0, 100.0, 1.0, 100.0};
  AxisRange m_normLinRange{0.0, 1.0, 0.0, 1.0};
  AxisRange m_normLogRange{0.001, 1.0, 0.001, 1.0};
  AxisRange m_transLogRange{0.001, 1.0, 0.001, 1.0};
  AxisRange m_equivLinRange{0.0, 1.0, 0.0, 1.0};
  int m_nXLabelUnits = 0;
  int m_nYLabelUnits = 0;
  std::array<std::string, kAxisPlotTypes> m_xTitles;  // 1-based by plot type
  std::array<std::string, kAxisPlotTypes> m_yTitles;
  int m_nGraphLines = 0;
  int m_nMinorGraphLines = 0;
  int m_nBase10Format = 0;
  double m_dScaleFactor = 1.0;

  // 17. Colours, line styles and fonts. Curve kinds in the order type curve,
  // family, Theis curve, fitted line, derivative curve, discharge curve.
  COLORREF m_clrReport = 0, m_clrAxes = 0, m_clrLegend = 0, m_clrLegendTitle = 0, m_clrProjInfo = 0;
  std::array<COLORREF, 6> m_curveColors{16711680, 8421504, 255, 16711680, 16711680, 16711680};
  int m_nAxisStyle = 0;  // line style of the axes
  int m_nAxisThickness = 1;
  int m_nTickStyle = 0;  // line style of the ticks
  int m_nTickThickness = 1;
  std::array<int, 6> m_curveStyles{0, 2, 2, 0, 0, 0};
  std::array<int, 6> m_curveThickness{1, 1, 1, 1, 1, 1};
  FontRecord m_fontReport{"Arial", 11, 400};
  FontRecord m_fontAxes{"Arial", 11, 400};
  FontRecord m_fontLegend{"Arial", 11, 400};
  FontRecord m_fontLegendTitle{"Arial", 36, 400};
  FontRecord m_fontProjInfo{"Arial", 24, 400};
  FontRecord m_fontCurve{"Arial", 9, 400};

  // 18. Solution selection and the values copied from the current solution.
  int m_bSolutionChosen = 0;
  int m_nSolutionGroup = 0;
  int m_nSolutionIndex = 0;
  std::string m_strAquiferType;
  std::string m_strSolutionName;
  std::string m_strSolutionTitle;
  int m_bCompositeAvailable = 0;  // capability copies
  int m_bRecoveryAllowed = 0;
  int m_bImageWells = 0;
  int m_bWellLoss = 0;
  int m_bFirstObsWellOnly = 0;
  int m_nSelectedOption = 1;
  // The seven match options in their exchange order.
  int m_bPartialPenetration = 0;
  int m_bMultipleWells = 0;
  int m_bActiveTypeCurves = 0;
  // (use standard axes is m_bStandardAxes, group 15)
  int m_nTypeAB = 0;
  // (convergence level is m_nSelectedOption)
  int m_bOneClickMatching = 1;

  // 19. Page, legend and report settings.
  double m_dTopMargin = 0.5, m_dBottomMargin = 0.5, m_dLeftMargin = 0.5, m_dRightMargin = 0.5;  // inches
  int m_bShowHeader = 1;
  int m_bShowFooter = 1;
  // File > Page Setup: the y-axis title of a printed plot is rotated (else stacked).
  int m_bRotateYLabel = 1;
  std::string m_strHeaderLeft, m_strHeaderRight, m_strFooterLeft, m_strFooterRight;
  std::string m_strLogoPath;
  int m_bShowLogo = 0;
  // Legend: title, file time stamp, project info, aquifer data, well data, shadow.
  std::array<int, 6> m_legendShow{1, 1, 1, 1, 1, 1};
  // Report: title, project info, aquifer data, well data.
  std::array<int, 4> m_reportShow{1, 1, 1, 1};
  int m_bLegendBeside = 0;

  // 20. Estimation settings and results.
  int m_nMaxIterations = 25;
  double m_dRTOL = 1e-10, m_dBTOL = 1e-10, m_dGTOL = 1e-10, m_dETOL = 1e-5;
  int m_bUpdateDisplay = 1;
  int m_bShowActivity = 1;
  EstimationWindow m_windowGeneral;   // other plots
  EstimationWindow m_windowRecovery;  // plot types 12 and 13
  EstimationWindow m_windowCurrent;   // the one the evaluation uses
  int m_bResultsValid = 0;
  int m_bStatisticsValid = 0;
  std::string m_strEstimationResult;
  int m_nInitialLambdaMode = 0;
  double m_dInitialLambda = 0.0001;
  int m_nLambdaMethod = 1;
  double m_dLambdaGamma = 3.0;
  double m_dLambdaBeta = 2.0;
  int m_nLambdaP = 3;
  int m_bDecomposition = 0;
  int m_nSensitivityMethod = 0;
  double m_dDecompositionThreshold = 1000000.0;
  int m_nWeightingMethod = 0;

  // 21. Grid-export settings.
  std::string m_strContourLevels, m_strPostingData;
  int m_bGridSlice = 1;
  int m_bRunSurfer = 0;
  int m_nGridPlotType = 1;
  GridExtent m_gridPlan{"", -100.0, -100.0, 100.0, 100.0, 11, 11, 0.0, 1.0, 0.0, 1.0};
  GridExtent m_gridXZ;
  GridExtent m_gridYZ;

  // 22. Solution-specific work values (the numerical tables arrive with them).
  // The custom type-curve families: list k (1..19) at index k - 1, starting
  // as a copy of built-in table k.
  std::array<std::vector<double>, 19> m_familyLists;
  // The numerical tables, and the Quick Neuman family computed for the current
  // geometry: type A (19 x 19) and type B (19 x 25) tables in single precision,
  // family-major, with the five rounded geometry percentages they belong to.
  CWellFunc m_wellFunc;
  std::vector<float> m_quickNeumanA;
  std::vector<float> m_quickNeumanB;
  std::array<int, 5> m_quickNeumanPercent{-1, -1, -1, -1, -1};
  int m_bFamilyCurrent = 0;
  int m_bTypeCurvesReady = 0;
  // Dimensionless Neuman (1974) drawdown (ts, sigma, beta) on the geometry of the current
  // solution, the source of the Quick Neuman tables; installed by the Neuman
  // family, empty while no such solution exists (the tables then stay absent).
  std::function<double(CSolutionBase&, double, double, double)> m_fnNeumanDrawdown;
  // The Quick Neuman family tables belong to the data set (a flag stored with the wells).
  int m_bFamilyCurvesValid = 0;
  // Settings of a radial finite-difference grid, with the defaults; its property page
  // edits them, and no computation reads the grid.
  CFDRadial m_fdRadial;

  // 23. Solutions.
  int m_bEstimating = 0;
  int m_nEstimationState = 0;  // kept for the estimation engine
  CSolutionBase* m_pSolution = nullptr;
  // The embedded solution objects and the catalogue over them in its fixed
  // order; a place is null while its class does not exist in this build.
  CSolutionCatalogue m_solutions{DocumentSolutionCatalogue(), EmbeddedOutsideCatalogue()};

  // 24. Wells in list order (owned); the pumping-well and observation-well
  // lists only refer to them and are rebuilt by the data check.
  std::vector<std::unique_ptr<CWell>> m_wells;
  std::vector<CWell*> m_pumpingWells;
  std::vector<CWell*> m_observationWells;

  // The framework's modified flag.
  bool m_bModified = false;
  // The kind chosen for this data set when File>New made it; the wizard of that
  // kind fills the data set.
  NewDataSetKind m_nNewDataSetKind = NewDataSetKind::Default;

private:
  // The evaluation behind both forms: the observation well and time of global index
  // nIndex for the request's plot type (null past the last observation), and the
  // superposition of the request's solution (not null) for the reference distance rRef.
  const CWell* ObservationToSimulate(const EvalRequest& req, int nIndex, double& t) const;
  int Superpose(const EvalRequest& req, double rRef, double t, double& dValue, const CWell& well) const;
  // 1 when sol's evaluations since Superpose loaded it all had a value; else 0 with
  // dValue 0, and the reason the solution gives in the status bar (a curve goes
  // without the point, a fit without the trial vector).
  int ValueOrReason(const CSolutionBase& sol, double& dValue) const;
  // Steps of CheckErrors.
  void CheckPenetration();
  // An error for each well whose times, displacements, rates or weights hold NaN
  // or an infinity.
  void CheckFiniteNumbers();
  void CheckPumpingTest();
  void CheckSlugTest();
  void DeselectSolution();
  // Hands the boundaries, the image-well tolerance and the reflection limit to
  // the current solution.
  void ApplyBoundariesToSolution();
  // The work that ends a full load of a data set (veld_doc_file_results.cpp).
  void FinishLoad(const DataSetContext& ctx);
  // Axis helpers (veld_doc_axes.cpp, veld_doc_titles.cpp).
  void ResetSpecialRanges();
  void ScaleDisplacementAxis(int t);
  void RoundPlainDisplacementRanges();
  void InitAxisTitles();
  // Undo helpers (veld_doc_undo.cpp): the constructor's one uncaptured
  // snapshot, and the restore of the snapshot at a position.
  void InitUndoHistory();
  // The Layers page's three layers and the aquifer system of a new document.
  void InitAquiferModel();
  void RestoreUndoSnapshot(int nPos);
  // The custom family list that the current code and family parameter choose.
  std::vector<double>* ChosenFamilyList();

  UiServices& m_ui;
  Profile& m_profile;
  std::vector<IDocObserver*> m_observers;
  std::filesystem::path m_pathName;  // empty while untitled
  std::string m_strDocTitle;
  // The solution whose InitParameters filled the record last; the record is
  // stale while it differs from m_pSolution.
  const CSolutionBase* m_pParamRecordSolution = nullptr;
};

}  // namespace veld
