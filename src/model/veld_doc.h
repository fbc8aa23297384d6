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

#include "estimation/estimation_settings.h"
#include "model/annotations_record.h"
#include "model/aq_boundary.h"
#include "model/aq_system.h"
#include "model/aquifer_record.h"
#include "model/aquifer_values.h"
#include "model/data_summary.h"
#include "model/axis_settings.h"
#include "model/curve_settings.h"
#include "model/doc_observer.h"
#include "model/eval_request.h"
#include "model/family_lists.h"
#include "model/fit_results_record.h"
#include "model/global_settings.h"
#include "model/grid_export_settings.h"
#include "model/image_well_settings.h"
#include "model/log_font.h"
#include "model/mound_settings.h"
#include "model/ow_object.h"
#include "model/page_settings.h"
#include "model/param_record.h"
#include "model/plot_types.h"
#include "model/plot_style.h"
#include "model/pw_object.h"
#include "model/series.h"
#include "model/slug_values.h"
#include "model/solution_catalogue.h"
#include "model/solution_selection.h"
#include "model/test_type.h"
#include "model/undo_snapshot.h"
#include "model/units_record.h"
#include "model/view_state_record.h"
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
struct AutoMatchRecord;
struct NewDataSetRecord;
struct CPlotFormat;
struct CReportFormat;
struct CViewOptions;

// A well as a solution sees it, with the penetration code given (the test well of
// a slug test is coded by its screen against the aquifer, not by its own code).
SolutionWell MakeSolutionWell(const CWell& well, int nPenetration);


// Indices into m_viewOptions (0-based) of the three switches the profile gives.
inline constexpr int kViewShowValidDisplacement = 6;
inline constexpr int kViewShowNormalizedHead = 7;
inline constexpr int kViewShowButlerCD = 10;
// The fourth switch: the type-curve family is drawn.
inline constexpr int kViewShowFamily = 3;
// The tenth switch: the derivative is drawn on the displacement plot.
inline constexpr int kViewShowDerivative = 9;

// The entries of the new-data-set chooser in their list order; "Default" first.
const std::vector<NewDataSetEntry>& NewDataSetEntries();

// The kinds of new data set the chooser offers, and the kind an entry's text names
// (the default data set for "Default" and any text that names none).
enum class NewDataSetKind { Default, PumpingTest, ConstantHeadTest, ForwardSolution, SlugTest, Template, DosImport };
NewDataSetKind NewDataSetKindFromChoice(const std::string& strChoice);

// The parameter record and the named store are the document's own members under
// their own names; the solutions reach them, and nothing else, through SolutionHost.
// The estimation settings and the results of the last fit are records of their own
// that the document is, so the automatic matching sheet and the engine share them.
class CVeldDoc final : public ParamRecord, public NamedParamStore, public SolutionHost,
                       public AnnotationsRecord, public AquiferValues, public ImageWellSettings,
                       public MoundSettings, public DataSummary, public SlugValues,
                       public GridExportSettings, public FamilyLists, public SolutionSelection,
                       public MatchOptions, public EstimationSettings, public FitResultsRecord,
                       public UnitsRecord, public ViewStateRecord, public CurveSettings,
                       public AxisSettings, public PlotStyle, public PageSettings {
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

  // ---- the display records (bases), whole ------------------------------------
  ViewStateRecord& ViewState() { return *this; }
  const ViewStateRecord& ViewState() const { return *this; }
  CurveSettings& Curves() { return *this; }
  const CurveSettings& Curves() const { return *this; }
  AxisSettings& Axes() { return *this; }
  const AxisSettings& Axes() const { return *this; }
  PlotStyle& Style() { return *this; }
  const PlotStyle& Style() const { return *this; }
  PageSettings& Page() { return *this; }
  const PageSettings& Page() const { return *this; }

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

  // ---- display sheets (veld_doc_display.cpp) ------------------------------
  // Each applies its sheet's record: stores the values, asks for what they change to
  // be recomputed, marks the document modified and sends its update hint. None of it
  // is undoable (the undo history holds parameter values only).
  // View > Options (with bDerivativeOnly, Show Derivative's derivative page only); the
  // normalized-head switch goes through SetShowNormalizedHead and the record learns
  // the value accepted. Hint kHintRecomputeCurves.
  void ApplyViewOptions(CViewOptions& options, bool bDerivativeOnly = false);
  // Distance Drawdown's own question for the time. Hint kHintRecomputeCurves.
  void ApplyDistanceDrawdownTime(double dTime);
  // Format Plot of plot type t (1..14): the axes on the scales the record names, the
  // graph, legend and curve pens; the axis titles are reloaded. Hint kHintErase (a view
  // takes the new ranges when it next updates its plot state).
  void ApplyPlotFormat(int t, const CPlotFormat& format);
  // Format Report: the report font (recreated), colour, switches and the header and
  // footer texts. Hint kHintErase.
  void ApplyReportFormat(const CReportFormat& format);
  // File > Page Setup (and batch printing's copy of the active data set's). Hint kHintErase.
  void ApplyPageSettings(const PageSettings& page);
  // The special range that stands in for the limits of an axis of plot type t on one
  // scale, by the current solution and transform.
  SpecialAxisRange SpecialRangeOf(int t, bool bX, bool bLog) const;
  // The axis of plot type t on one scale as it is drawn (the special range included).
  AxisScaleView CurrentScaleView(int t, bool bX, bool bLog) const;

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

  // ---- units (veld_doc_units.cpp; the conversions and labels are the record's) ----
  UnitsRecord& Units() { return *this; }
  const UnitsRecord& Units() const { return *this; }
  // Fills m_paramUnits[1..m_nParamCount] from the kinds in the current units.
  void UpdateParameterUnits();
  // The record taken whole: the factors and the parameter unit labels follow it (the wells
  // answer with the document's units, so they follow too).
  void TakeUnits(const UnitsRecord& units);
  // The units edited: taken, the data checked again, the results no longer valid, the
  // data set modified and every view told (hint 1).
  void ApplyUnits(const UnitsRecord& units);
  // Edit>Units.
  void OnEditUnits();

  // ---- annotations and the new-data-set launchers (veld_doc_wizards.cpp) ----
  AnnotationsRecord& Annotations() { return *this; }
  const AnnotationsRecord& Annotations() const { return *this; }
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

  // ---- older keyword data sets (import/dos_data_set.cpp, import/dos_import.cpp) ----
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
  SolutionSelection& Selection() { return *this; }
  const SolutionSelection& Selection() const { return *this; }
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
  // OK of the automatic sheet, as one step: the parameters (one undo step), the
  // estimation settings, options, window and well flags, the results, the profile's
  // match settings, the modified flag and the residuals.
  void ApplyAutoMatch(const AutoMatchRecord& rec);
  void OnMatchToolbox();
  MatchOptions& Matching() { return *this; }
  const MatchOptions& Matching() const { return *this; }
  // The match options with the curve setting the dialogs show beside them.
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
  DataSummary& Summary() { return *this; }
  const DataSummary& Summary() const { return *this; }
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
  // The slug-test values beside the wells.
  SlugValues& Slug() { return *this; }
  const SlugValues& Slug() const { return *this; }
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
  FamilyLists& Families() { return *this; }
  const FamilyLists& Families() const { return *this; }
  // The grid-export settings of the grid wizard (File>Export>Grid).
  GridExportSettings& GridExport() { return *this; }
  const GridExportSettings& GridExport() const { return *this; }
  // The grid wizard's answers: kept (also in the user's settings) before any grid is
  // computed; the data set is marked modified.
  void StoreGridExport(const GridExportSettings& settings);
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
  AquiferValues& Aquifer() { return *this; }
  const AquiferValues& Aquifer() const { return *this; }
  ImageWellSettings& ImageWells() { return *this; }
  const ImageWellSettings& ImageWells() const { return *this; }
  MoundSettings& Mound() { return *this; }
  const MoundSettings& Mound() const { return *this; }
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

  // 4. Estimation and residual statistics. Those of the last automatic estimation
  // are the fit-results record (FitResultsRecord, a base of the document); these
  // are the residuals of the last residual computation.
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

  // 7. Annotations (AnnotationsRecord, a base of the document).

  // 8. Aquifer values (AquiferValues, a base of the document).

  // 9. Aquifer model objects, boundaries and the image-well and mound settings.
  // The layers of the Layers grid page and the layered aquifer system; neither is
  // stored in the data-set file.
  std::vector<std::unique_ptr<CLayer>> m_layers;
  CAQSystem m_aqSystem;
  // The four sides AB, BC, CD and DA of a rectangle, owned.
  std::vector<std::unique_ptr<CAQBoundary>> m_boundaries;
  // The image-well settings (ImageWellSettings) and the mound calculators' inputs
  // (MoundSettings) are bases of the document; the boundaries of the calculators:
  std::vector<std::unique_ptr<CAQBoundary>> m_moundBoundaries;  // same corner scheme

  // 10. Well counts, the older per-type well records (owned) and switches.
  int m_nPumpingWells = 0;
  std::vector<std::unique_ptr<CPWObject>> m_oldPumpingWells;
  int m_nObservationWells = 0;
  std::vector<std::unique_ptr<COWObject>> m_oldObservationWells;
  int m_bBoundariesEnabled = 0;
  int m_bStripEnabled = 0;

  // 11. Data ranges of the data summary (DataSummary, a base of the document).

  // 12. Slug-test values (SlugValues, a base of the document).

  // 13. Units: the base UnitsRecord (model/units_record.h).

  // 14. Test and view state.
  int m_nTestType = kTestNone;
  std::vector<std::string> m_errorList;
  std::vector<std::string> m_obsDataList;
  // The plot type, the View > Options switches and the axis kinds: ViewStateRecord,
  // a base. The axis permissions, the family values and the transform code below are
  // the current solution's, copied when it is chosen, and not stored.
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

  // 15. Curve and derivative settings: CurveSettings, a base. What follows is run-time
  // state of drawing and matching, not stored.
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

  // 16. Axis settings: AxisSettings, a base.

  // 17. Colours, line styles and fonts: PlotStyle, a base.

  // 18. Solution selection and the values copied from the current solution
  // (SolutionSelection), and the match options (MatchOptions, with the selected
  // option); both bases of the document. The seventh option of the matching
  // dialogs, use standard axes, is m_bStandardAxes of group 15.

  // 19. Page, legend and report settings: PageSettings, a base.

  // 20. Estimation settings and results: the settings are the estimation record
  // (EstimationSettings), the results the fit-results record (FitResultsRecord),
  // both bases of the document. The windows: the sheet edits the one of the plot
  // type; the evaluation uses the current one, which the sheet's runs set.
  EstimationWindow m_windowGeneral;   // other plots
  EstimationWindow m_windowRecovery;  // plot types 12 and 13
  EstimationWindow m_windowCurrent;   // the one the evaluation uses
  EstimationSettings& Estimation() { return *this; }
  const EstimationSettings& Estimation() const { return *this; }
  FitResultsRecord& FitResults() { return *this; }
  const FitResultsRecord& FitResults() const { return *this; }
  // The stored window of a plot type.
  EstimationWindow& EstimationWindowOf(int nPlotType) {
    return IsRecoveryPlot(nPlotType) ? m_windowRecovery : m_windowGeneral;
  }

  // 21. Grid-export settings (GridExportSettings, a base of the document).

  // 22. Solution-specific work values (the numerical tables arrive with them).
  // The custom type-curve families are FamilyLists, a base of the document; the
  // rest are run-time work values that no file or sheet holds.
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
