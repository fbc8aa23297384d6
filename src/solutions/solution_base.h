#pragma once
// CSolutionBase: the root of every analytical solution. A solution object knows
// how it is named and presented, which data and plots it accepts, which
// parameters it estimates, and how a parameter vector plus the geometry of one
// source and one observation point become a displacement at a time.
//
// The document embeds one object of every concrete class and loads it before
// each evaluation: aquifer values, the observation point, the source well and
// the rate period of one step. Nothing here survives from one evaluation to the
// next except the option index, the image-well list and a family's caches.
//
// The solution never talks to the user itself. Where a solution has something
// to say (a reflection series that hit its limit, a drag that cannot be
// matched) it calls the notifier the document installs, which routes the text
// to UiServices.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "model/solution_codes.h"
#include "numerics/numerics_notifier.h"
#include "solutions/solution_host.h"
#include "solutions/solution_params.h"

namespace veld {

class CAQBoundary;
class CArchive;
class UiServices;

// Aquifer types: the high half of a solution code.
enum SolutionGroup : int { kGroupConfined = 1, kGroupLeaky = 2, kGroupUnconfined = 3, kGroupFractured = 4 };

// Test types a solution analyses.
enum SolutionTestType : int { kPumpingTest = 1, kSlugTest = 2, kConstantHeadTest = 3 };

// Low byte of the default data transform: how displacements are transformed.
enum DisplacementTransform : int {
  kTransformNone = 0,
  kTransformJacob = 1,            // s - s^2/(2b); simulated values are mapped back
  kTransformDaganSubmerged = 3,   // partially submerged screen
  kTransformConstantHead = 4,     // every constant-head solution
  kTransformPeres = 5,            // deconvolution
  kTransformWellLossRemoved = 7,  // s - C Q^P of the step test
};

// Second byte of the default data transform (bit flags of the time transform).
inline constexpr int kTimePumpingOnly = 1;    // only observations of the pumping period
inline constexpr int kTimeRecoveryRatio = 2;  // only recovery, time is t/t'

// What a solution may want the user to see; the document decides how.
enum class SolutionNotice {
  Message,    // a message box with the exclamation icon; the evaluation goes on
  HelpPopup,  // a short hint in the help system's pop-up window
  Failure,    // a failure of the numerical library, shown with the stop icon
};
using SolutionNotifier = std::function<void(SolutionNotice, const std::string&)>;

// What MatchFromPoints returns when a drawn line cannot be matched: the caller
// shows kMsgInvalidSlope in the help pop-up; the parameters are unchanged.
inline constexpr int kMatchInvalidSlope = -1;
inline constexpr const char* kMsgInvalidSlope =
    "Invalid slope. Match solution to displacement data that decrease with time.";

// The notifier a document installs: messages and failures become message
// boxes, hints the help pop-up, all through its UiServices.
SolutionNotifier MakeUiSolutionNotifier(UiServices& ui);

// The position, radii and screen of one well as a solution sees it; the well
// setters take it whole (CSolutionBase::CopyWell names every field) and derive the
// screen length themselves.
// Penetration codes: 0 fully penetrating, 1 screened interval, 2 piezometer,
// 3 horizontal well (source only). The high 16 bits of an observation point's
// code may carry a layer code (1 aquitard, 2 unpumped aquifer).
struct SolutionWell {
  double dX = 0.0;
  double dY = 0.0;
  double dCasingRadius = 0.0;     // r(c)
  double dWellRadius = 0.0;       // r(w)
  double dEquipmentRadius = 0.0;  // r(eq)
  double dPackerRadius = 0.0;     // r(p)
  double dScreenTop = 0.0;
  double dScreenBottom = 0.0;
  double dDepth = 0.0;  // piezometer depth (observation point only)
  int nPenetration = 0;
  double dScreenLength = 0.0;  // bottom - top, or b when fully penetrating
};

// Penetration ratios refreshed by every EvaluateAt. b' is the saturated
// thickness b, or the first aquitard's thickness for an observation point
// outside the pumped aquifer.
struct PenetrationRatios {
  double dObsTop = 0.0;            // top / b'
  double dObsBottom = 0.0;         // bottom / b'
  double dObsDepth = 0.0;          // depth / b'
  double dSrcTop = 0.0;            // top / b
  double dSrcBottom = 0.0;         // bottom / b
  double dObsTopC = 1.0;           // 1 - top / b'
  double dObsBottomC = 1.0;        // 1 - bottom / b'
  double dObsDepthC = 1.0;         // 1 - depth / b'
  double dSrcTopC = 1.0;           // 1 - top / b
  double dSrcBottomC = 1.0;        // 1 - bottom / b
  double dHorizontalDepthC = 1.0;  // 1 - horizontal depth / b
};

// What a concrete class states about itself, given in one place of its
// constructor: code, short name (a string id), the title text after the group
// name, description, citation and help topic (null keeps the base class's key).
struct SolutionIdentity {
  int nGroup = 0;
  int nIndex = 0;
  int nShortNameId = 0;
  const char* pTitle = "";
  const char* pDescription = "";
  const char* pCitation = "";
  const char* pHelpTopic = nullptr;
};

class CSolutionBase {
public:
  CSolutionBase();
  virtual ~CSolutionBase();
  CSolutionBase(const CSolutionBase&) = delete;
  CSolutionBase& operator=(const CSolutionBase&) = delete;

  // ---- Identity and strings ----------------------------------------------------
  // group << 16 | index: 0x10001 Confined Theis, 0x30200 an unconfined slug test.
  std::uint32_t GetCode() const { return MakeSolutionCode(m_nGroup, m_nIndex); }
  static std::uint32_t MakeSolutionCode(int nGroup, int nIndex) {
    return (static_cast<std::uint32_t>(nGroup) << 16) | (static_cast<std::uint32_t>(nIndex) & 0xFFFFu);
  }
  int GetGroup() const { return m_nGroup; }
  int GetIndex() const { return m_nIndex; }
  // 3 constant head (wins over the index), 2 slug test (index 256 or more), else 1.
  int GetTestType() const;
  bool IsSlugTest() const { return GetTestType() == kSlugTest; }

  const std::string& GetShortName() const { return m_strShortName; }
  const std::string& GetTitle() const { return m_strTitle; }  // "Confined\tTheis (1935)/..."
  std::string GetListTitle() const;                           // the text after the tab
  const std::string& GetDisplayName() const;                  // alternate name or short name
  const std::string& GetDescription() const { return m_strDescription; }
  const std::string& GetCitation() const { return m_strCitation; }
  const std::string& GetHelpKey() const { return m_strHelpKey; }
  static const char* GroupName(int nGroup);  // "Confined" ... "Fractured", "" otherwise

  // ---- Options ---------------------------------------------------------------------
  int GetSelectedOption() const { return m_nSelectedOption; }
  void SetSelectedOption(int nIndex) { m_nSelectedOption = nIndex; }
  const std::vector<std::string>& GetOptionNames() const { return m_optionNames; }
  // 1-based position of the first option name containing "default", else 1.
  int FindDefaultOption() const;

  // ---- Document-facing setters -----------------------------------------------------
  void SetThickness(double b) { m_dThickness = b; }
  void SetAnisotropy(double dKzKr) { m_dAnisotropy = dKzKr; }
  void SetStaticWaterColumn(double dH) { m_dStaticColumn = dH; }
  void SetConstantHeadDefaults();
  void SetConstantHeadRecoveryDefaults();
  void SetNotifier(SolutionNotifier fn) { m_notifier = std::move(fn); }
  // The same notifier seen by the numerical library: a family hands it to the
  // integrators and inversions it owns, so one injection covers the solution.
  CNumericsNotifier* GetNumericsNotifier() { return &m_numericsNotifier; }

  // ---- Solution record of the data-set file ----------------------------------------
  // Four 32-bit little-endian integers: 1, index, group, selected option. On load
  // only the option is kept, and an option outside 1..names falls back to the
  // default one. A short file raises CArchiveException.
  static constexpr int kRecordSize = 16;
  virtual void Serialize(CArchive& ar);

  // ---- Virtual operations, in the order every family overrides them --------------
  // Copies the 1-based parameter vector into the model fields; dRatio is r/r_ref
  // for pumping and constant-head tests and 1 for slug tests. The root feeds
  // each row's member from its entry (m_paramRows); a class overrides it only
  // where a parameter is transformed on the way.
  virtual void SetParameters(const double* pValues, double dRatio);
  // Fills the host's parameter record; returns the parameter count. The root
  // runs the initial guesses of m_nInitialGuessKind and loads m_paramRows (none: 0).
  virtual int InitParameters(SolutionHost& host);
  // Writes the record's values back into the host's named store (m_paramRows).
  virtual void StoreParameters(SolutionHost& host);
  // Display factors of the record: all 1, then the unit factors of T, K, Kr, K', Kr'.
  virtual void SetParameterFactors(SolutionHost& host);
  // Appends derived values after the last parameter; returns how many.
  virtual int ReportDerivedParameters(SolutionHost& host);
  virtual bool UsesPumpingPeriodOnly() const;
  virtual bool UsesRecoveryPeriodOnly() const;
  virtual int GetAuxLabel(std::string& strLabel) const;
  virtual double GetAuxValue() const;
  virtual int GetAuxInput(const double* pValues, double& dValue) const;
  virtual int DampingFromGeometry(double dK, double dCD, double& dLe);
  virtual int CooperJacobLine(double r, double& dSkinTerm, double& dC, double& dP, double& dIntercept,
                              double& dSlope);
  virtual int FindFamilyIndex(double dValue) const;
  virtual double FamilyValueAt(int nIndex) const;
  virtual void FamilyToRatio(double dFamily, double r, double b, double& dKzKr) const;
  virtual void RatioToFamily(double dKzKr, double r, double b, double& dFamily) const;
  virtual int GetParameterCount(int nPlotType, const SolutionHost& host) const;
  virtual double DimensionlessDrawdownFactor(double dQ) const;
  virtual double DimensionlessTimeFactor(double r, double rw) const;
  virtual double ConstantHeadFactor() const;
  virtual double DimensionlessDrawdown(double t) = 0;
  virtual double Displacement(double t) = 0;
  virtual double NonlinearWellLoss() const;
  virtual double LinearWellLoss() const;
  virtual double ScaledResponse(double t);
  virtual double UnscaledResponse(double t);
  virtual int MatchFromPoints(double* pParams, double x1, double y1, double x2, double y2);
  // The straight line a straight-line pumping-test method draws for a curve: its
  // displacement at time t, distance r and rate Q from the parameter vector.
  // False (the root) when the class draws its curves by the evaluation chain.
  virtual bool StraightLineCurveValue(const double* pParams, double t, double r, double Q,
                                      double& dValue) const;
  // Whether the document keeps this model's superposed drawdown at 0 or above where
  // every rate is a withdrawal: true only where the model's unit response starts at 0
  // and never falls, and its route (a numerical inversion, a residual drawdown taken
  // as the difference of nearly equal values) can still cross 0 by its error. False
  // (the root) where the model gives its values as they are.
  virtual bool GuardsDrawdownSign() const;
  virtual double FunctionValue(double x);
  virtual void RootFunction(double t, double& f, double& df);

  // ---- Plain-data forms of the root rules that read the parameter record ---------
  // The document's record is 1-based; names[1..nCount], factors[1..nCount].
  static void ApplyRootParameterFactors(const std::string* pNames, double* pFactors, int nCount,
                                        double dTransmissivityFactor, double dConductivityFactor,
                                        bool bShowButlerCD);
  // The parameter count shown on a plot, given the record's last name.
  int ParameterCountForPlot(int nPlotType, const std::string& strLastName) const;
  // Aquitard leakance K'/b' = T (r/B)^2 / r^2 from a fitted "r/B" or "1/B" (leaky only).
  int LeakanceFromRB(const std::string* pNames, const double* pValues, int nCount, double r,
                     double& dLeakance, int nWhich) const;

  // ---- Evaluation chain ------------------------------------------------------------
  // The screen length of each is derived from its screen; the source has no
  // piezometer depth and no layer code. They run for every source of every value,
  // so they stay inline: the record a caller builds is then stored once.
  void SetObservationWell(const SolutionWell& well) {
    CopyWell(m_obs, well);
    // Only the two-aquifer solution evaluates points outside the pumped aquifer (the one
    // solution reading layer codes).
    if (GetCode() != kCodeNeumanWitherspoon1969) m_obs.nPenetration &= 0xFFFF;
    m_obs.dScreenLength = well.dScreenBottom - well.dScreenTop;
  }
  void SetPumpingWellEx(const SolutionWell& well, double dHorizontalLength, double dHorizontalDepth) {
    CopyWell(m_src, well);
    m_src.dDepth = 0.0;
    m_src.nPenetration &= 0xFFFF;
    m_src.dScreenLength = well.dScreenBottom - well.dScreenTop;
    m_dHorizontalLength = dHorizontalLength;
    m_dHorizontalDepth = dHorizontalDepth;
  }
  void SetPumpingWell(const SolutionWell& well) { SetPumpingWellEx(well, 0.0, 0.0); }
  // Field by field: a record the caller has just built is read back the way it was
  // written, not in wider pieces that would wait for its stores.
  static void CopyWell(SolutionWell& to, const SolutionWell& from) {
    to.dX = from.dX;
    to.dY = from.dY;
    to.dCasingRadius = from.dCasingRadius;
    to.dWellRadius = from.dWellRadius;
    to.dEquipmentRadius = from.dEquipmentRadius;
    to.dPackerRadius = from.dPackerRadius;
    to.dScreenTop = from.dScreenTop;
    to.dScreenBottom = from.dScreenBottom;
    to.dDepth = from.dDepth;
    to.nPenetration = from.nPenetration;
  }
  void SetTimeReference(double dQ, double dQPrev, double dQRef, double dStart, double dStop);
  void SetVerticalOptions(double dPorosity, int nMethod, bool bOn);
  void SetWellLossOptions(double dViscosity, double dGravity, bool bOn);
  void SetTimeSearch(double dLower, double dUpper, double dTolerance);

  double EvaluateAt(double t);

  // The periods of one source that the document sums at one time: within the scope nothing
  // changes but the period (its start and rates) and, for image wells, the source's
  // position, so that a value may take work that another period's value did at the same
  // time (the samples of one Laplace contour). Without a scope every value is its own.
  class CPeriodSum {
  public:
    explicit CPeriodSum(CSolutionBase& sol) : m_sol(sol) { m_sol.m_nPeriodSum = ++m_sol.m_nPeriodSums; }
    ~CPeriodSum() { m_sol.m_nPeriodSum = 0; }
    CPeriodSum(const CPeriodSum&) = delete;
    CPeriodSum& operator=(const CPeriodSum&) = delete;

  private:
    CSolutionBase& m_sol;
  };
  // What says that two values belong to one sum and one source position: equal keys, the
  // sum's number not 0.
  struct PeriodSumKey {
    std::uint64_t nSum = 0;
    double dSourceX = 0.0, dSourceY = 0.0;
    bool operator==(const PeriodSumKey&) const = default;
  };
  PeriodSumKey CurrentPeriodSum() const { return {m_nPeriodSum, m_src.dX, m_src.dY}; }
  // The sum's time t, whose Laplace contour the period's value may take where the period's
  // elapsed time is at least kLeastPeriodShare of it (as for every period of a recovery
  // from twice the stop's time on); 0 where it may not: no sum declared, or a time that
  // is not one since the period's start.
  double PeriodSumTime(double t) const;
  static constexpr double kLeastPeriodShare = 0.5;
  // Why the evaluations since ClearNoValue have no value, empty while they all had one:
  // parameters the model cannot take, or a route that failed, say so here instead of
  // handing back a number that could pass for the model's.
  const std::string& NoValueReason() const { return m_strNoValue; }
  void ClearNoValue() { m_strNoValue.clear(); }
  void UpdatePenetrationRatios();
  double ElapsedTime(double t) const;
  double WellDistance() const;
  double EvaluateAndGetAux(double t);
  double EffectiveCasingRadius(double rc, double rw, double req, double h) const;
  double TestWellCasingRadius() const;
  double AnisotropicRadius(double r, double L) const;
  double ShapeFactorTerm(double r, double L, double e) const;
  // C_Do = (r_c / r_w')^2 / (2 (S/b) F L) of the observation well, F its shape-factor
  // term; 0 at r_D <= 1, for a piezometer and for a well without casing, radius or screen.
  double ObservationWellStorage(double dRadiusPrime, double dRadiusD) const;
  double SolveTime(double t);
  // Maps the Jacob-corrected drawdown sum of the model back to measured drawdown.
  static double JacobBackConversion(double s, double b);

  // ---- Image wells of the boundaries (solution_base_images.cpp) -------------------
  // The document's boundaries in array order: the sides AB, BC, CD and DA.
  using BoundarySet = std::array<const CAQBoundary*, 4>;
  // Sets the convergence tolerance and the reflection limit, then arranges.
  void SetBoundaries(const BoundarySet& boundaries, double dTolerance, int nLimit);
  // Orders the active boundaries (type above 0) for the summation: a parallel
  // pair first. Does nothing in a class without the boundaries capability.
  void ArrangeBoundaries(const BoundarySet& boundaries);
  // DimensionlessDrawdown at the current source plus its images.
  double DrawdownWithBoundaries(double t);
  // The rate of the current period's step, or the previous period's in Agarwal mode.
  double PeriodRate() const { return m_bAgarwalMode ? m_dPrevRate : m_dRateStep; }
  // DrawdownWithBoundaries at the period's rate, scaled as Theis's: Q s_D / (4 pi T).
  double TheisScaledDisplacement(double t);
  // The image series; each returns dSum plus the images it adds. The source
  // position is the origin of the series and is restored afterwards.
  double ReflectTwoParallel(double dSum, double t, const CAQBoundary& b1, const CAQBoundary& b2, double c);
  double ReflectThree(double dSum, double t, const CAQBoundary& b1, const CAQBoundary& b2,
                      const CAQBoundary& b3);
  double ReflectFour(double dSum, double t, const CAQBoundary& b1, const CAQBoundary& b2,
                     const CAQBoundary& b3, const CAQBoundary& b4);
  // Active boundaries taking part in the image wells (the length of m_boundaries).
  int GetBoundaryCount() const { return static_cast<int>(m_boundaries.size()); }
  // True when the newest term is negligible against the sum, or when n has
  // passed the reflection limit (told to the user once per limit value).
  bool ReflectionConverged(int n, double dTerm, double dSum);

  // ---- Capability switches, in the order the document and chooser read them -------
  bool m_bListed = false;                     // offered by the solution chooser
  bool m_bComposite = false;                  // Composite plot available
  bool m_bRecovery = false;                   // accepts recovery data; constant head: the period used
  bool m_bPartialPenetration = false;         // models partially penetrating wells
  bool m_bImageWells = false;                 // accepts image wells of boundaries
  bool m_bMatchSpare = false;                 // copied into the match options, no solution-side use
  bool m_bWellLoss = false;                   // adds C Q^P and the skin term at the pumping well
  int m_nFamilyKind = 0;                      // copied into the document's family kind
  int m_nDefaultFamilyParam = 0;              // copied into the document's family parameter
  int m_nFamilyOption = 0;                    // copied into the document's family option
  bool m_bSingleWell = false;                 // uses the test well only
  bool m_bPartialPenetrationDefault = false;  // initial partial-penetration match option
  bool m_bStraightLine = false;               // a straight-line (graphical) method
  bool m_bLineSource = false;                 // line source; else a finite-diameter well
  bool m_bWellboreStorage = false;
  bool m_bSkin = false;
  bool m_bVariableRate = false;
  bool m_bUnderdamped = false;  // slug test for oscillating responses
  bool m_bPlaneFracture = false;
  bool m_bTrench = false;
  bool m_bHorizontal = false;             // horizontal line source
  bool m_bConstantHead = false;           // analyses a constant-head test
  bool m_bConstantHeadCompanion = false;  // set with the constant-head switch, read by the views
  bool m_bAgarwal = false;                // Agarwal plot available
  bool m_bPiezometer = false;             // requires a piezometer as observation well
  bool m_bSpareCapability = false;        // no solution-side use
  bool m_bBoundaries = false;             // arranges boundaries for image wells
  bool m_bNegativeBoundaries = false;     // 0 in every class: boundaries of negative kind are ignored
  bool m_bChooserFilter = false;          // a filter of the solution chooser only
  bool m_bSecondAquiferWells = false;     // accepts observation points outside the pumped aquifer
  bool m_bSpareCapability2 = false;       // no solution-side use

  // ---- Evaluation switches, set by the document before each evaluation --------------
  bool m_bPartialPenetrationOn = false;  // the document's option; slug tests always on
  bool m_bNormalizedHead = false;        // the document shows head / H(0)
  bool m_bAgarwalMode = false;           // the current plot is the Agarwal plot
  bool m_bRecoveryMode = false;          // residual drawdown, or recovery-only solution
  // Values whose sign the physics fixes are kept to it where rounding or an
  // integral's error could cross 0; off, they come as computed (diagnostics).
  bool m_bGuardSign = true;
  bool m_bParallelPair = false;          // the two active boundaries are parallel
  bool m_bImageWellsOn = false;          // image wells capability and document switch

  // ---- Visual matching: the switches of the class and what the document hands ----------
  // ---- to MatchFromPoints with each drag --------------------------------------------------
  bool m_bVisualMatching = true;          // the solution can be matched with the mouse
  bool m_bVerticalMatch = true;           // a drag may move the curves up and down, else along x only
  bool m_bPrefersActiveCurves = false;    // visual matching switches active type curves on
  bool m_bPlotCoordinates = false;        // MatchFromPoints takes plotted (log10) coordinates
  int m_nMatchPlotType = 0;               // plot type of the drag
  int m_nMatchTypeAB = 0;                 // the document's Type A / Type B choice
  int m_nMatchActiveCurve = 0;            // the active type curve of the family
  bool m_bMatchAdjustStorage = true;      // a drag also adjusts the storage parameter
  // Both set: matching redraws the whole plot instead of moving the curves over a
  // saved background; with a first pumping well of several rate periods the second
  // also rules out the distance-drawdown plot.
  bool m_bMatchingRedraw = false;
  bool m_bVariableRateDistance = false;
  double m_dMatchRateFactor = 1.0;        // the document's rate factor

  // ---- Presentation copied by the document when the solution is chosen --------------
  int m_axisPermissions[5] = {0, 0, 0, 0, 0};  // linear, semi-log, log, two chooser switches
  int m_viewValues[3] = {0, 1, 1};             // read by the views only; [0] is the first view switch
  int m_nDefaultTransform = 0;                 // low byte displacement, second byte time transform

  // ---- Rate-period reference (SetTimeReference) ------------------------------------
  double m_dRate = 1.0;          // Q of the period
  double m_dPrevRate = 0.0;      // Q of the previous period
  double m_dRateStep = 1.0;      // Q - Qprev
  double m_dRefRate = 1.0;       // reference rate (the source's last pumping rate)
  double m_dAuxResult = 1.0;     // second result of the last evaluation (constant head: discharge)
  double m_dConstantHead = 1.0;  // s_w of a constant-head test well
  double m_dPeriodStart = 0.0;   // t_i
  double m_dStopTime = 1.0;      // time pumping stopped

  // ---- Aquifer values -------------------------------------------------------------------
  double m_dThickness = 1.0;        // b
  double m_dTransmissivity = 1.0;   // T
  double m_dKyKx = 1.0;             // horizontal anisotropy
  double m_dAnisotropy = 1.0;       // Kz/Kr
  double m_dStorativity = 1.0;      // S
  double m_dSpecificYield = 1.0;    // Sy
  double m_dSkin = 0.0;             // skin factor
  double m_dWellLossC = 0.0;        // C
  double m_dWellLossP = 2.0;        // P
  double m_dSlugWorking = 1.0;      // h of the casing correction; the straight-line slug y0
  double m_dConductivity = 1.0;     // K of the slug-test bases
  double m_dEffectiveLength = 1.0;  // Le of the inertial slug bases
  double m_dDamping = 1.0;          // C(D) of the inertial slug bases

  int m_nParamCount = -1;  // parameters shown in the record; set by each class
  // The parameter table: row i feeds record entry i + 1 (see solution_params.h).
  std::span<const ParamRow> m_paramRows;
  InitialGuessKind m_nInitialGuessKind = kGuessPumping;  // the fit InitParameters runs first

  // ---- Family geometry ----------------------------------------------------------------
  double m_dWedgeAngle = 0.0;      // degrees
  double m_dFractureLength = 1.0;  // the vertical-fracture and trench solutions write their fit here
  double m_dTrenchLength = 1.0;
  double m_dFractureRadius = 1.0;  // horizontal fracture
  double m_dFractureDepth = 1.0;   // horizontal fracture
  double m_dSlabThickness = 1.0;
  double m_dSphereDiameter = 1.0;
  double m_dStripWall = 0.0;  // position of the first wall of a strip aquifer
  double m_dStripWidth = 1.0;

  // ---- Image wells --------------------------------------------------------------------
  double m_dImageX = 0.0;  // the Theis class keeps its hidden "Xi", "Yi" here
  double m_dImageY = 0.0;
  double m_dReflectionTolerance = 1e-5;
  double m_dAquitardThickness1 = 1.0;  // also b' of observation points outside the pumped aquifer
  double m_dAquitardThickness2 = 1.0;
  std::vector<const CAQBoundary*> m_boundaries;  // active boundaries in summation order (non-owning)
  int m_nReflectionLimit = 1000;
  int m_nReportedLimit = 0;  // the limit whose message was last shown

  // ---- Geometry of one evaluation ---------------------------------------------------------
  double m_dDistance = 0.0;     // r of the last evaluation
  double m_dRefDistance = 0.0;  // r_ref
  double m_dSkinRadius = 1.0;   // outer radius of the well skin r(sk)
  SolutionWell m_obs;           // SetObservationWell
  SolutionWell m_src;           // SetPumpingWellEx
  int m_nSourceIndex = 0;       // 0 for the first source of an evaluation
  std::uint64_t m_nPeriodSum = 0;   // the sum of periods under way (CPeriodSum), 0 for none
  std::uint64_t m_nPeriodSums = 0;  // the sums declared so far
  double m_dHorizontalLength = 1.0;
  double m_dHorizontalDepth = 0.0;
  double m_dTransducerDepth = 0.0;  // test well, slug tests
  int m_nWellRadiusParam = -1;      // 1-based parameter holding the source's r(w), -1 none
  PenetrationRatios m_ratios;

  // ---- Slug and constant-head values ------------------------------------------------------
  double m_dH0 = 1.0;               // initial displacement H(0) of the test well
  double m_dH0Corrected = 1.0;      // H(0)*
  double m_dStaticColumn = 1.0;     // H of the test well
  double m_dObsStaticColumn = 1.0;  // H of the observation well
  double m_dGravelPorosity = 0.0;   // n(e) of the casing correction
  bool m_bCasingCorrection = false;
  int m_nCasingMethod = 1;  // 1 Bouwer-Rice (1976), 2 Butler eq. (6.11b), 3 Butler eq. (3.1)
  bool m_bFrictionLoss = false;
  double m_dViscosity = 0.0;  // kinematic viscosity in data units
  double m_dGravity = 9.8;    // gravitational acceleration in data units

  bool m_bSerializing = false;  // true while the record is read or written

  std::string m_strLengthUnit;
  std::string m_strTimeUnit;

  // ---- Time search of SolveTime -------------------------------------------------------------
  double m_dTimeLower = 1e-5;
  double m_dTimeUpper = 1e5;
  double m_dTimeTolerance = 1e-10;

protected:
  // Stores a code (group in the high, index in the low 16 bits); variants that one
  // class serves for two aquifer types switch their identity with it.
  void SetCode(std::uint32_t nCode);
  void Notify(SolutionNotice kind, const std::string& strText) const;
  // Marks the evaluation as having no value, for the reason given (the first one
  // since ClearNoValue is kept); returns 0, which the caller must not take for a value.
  double NoValue(const std::string& strReason) {
    if (m_strNoValue.empty()) m_strNoValue = strReason;
    return 0.0;
  }
  // Code, strings and help key at once: the title becomes "Group\ttext", the help
  // key "Group>topic".
  void SetIdentity(const SolutionIdentity& id);
  void SetAxisPermissions(int nLinear, int nSemiLog, int nLog, int nFourth, int nFifth);
  // Sets the title as group name, tab, text; the help key as group name, ">", topic.
  void SetTitleText(const std::string& strText);
  void SetHelpTopic(const std::string& strTopic);

  int m_nRecordWord = 1;  // first word of the record, always 1
  int m_nIndex = 0;       // low half of the code
  int m_nGroup = 0;       // high half of the code
  std::string m_strShortName;
  std::string m_strTitle;
  std::string m_strDisplayName;  // alternate display name; empty unless a class sets one
  std::string m_strDescription;
  std::string m_strCitation;
  std::string m_strHelpKey;
  int m_nSelectedOption = 1;
  std::vector<std::string> m_optionNames;
  std::string m_strCasingRadiusName;  // "r(c)", hidden on constant-head Displacement-Time plots
  // Set by the straight-line slug base: in the unconfined group it selects the
  // gravel-pack and intercept forms of the casing-radius correction.
  bool m_bSlugStraightLine = false;

private:
  // Forwards the library's notices to the solution's notifier.
  class CNumericsForwarder final : public CNumericsNotifier {
  public:
    explicit CNumericsForwarder(const CSolutionBase& owner) : m_owner(owner) {}
    void Notify(const std::string& strText, Severity nSeverity) override;

  private:
    const CSolutionBase& m_owner;
  };

  SolutionNotifier m_notifier;
  CNumericsForwarder m_numericsNotifier{*this};
  std::string m_strNoValue;
};

}  // namespace veld
