#pragma once
// One well of a data set: construction and position, rate periods, observations
// with weights, the values the evaluation computes for them, and how the views
// draw the well. Every series is 1-based (element 0 exists and holds no data;
// the rate array's element 0 holds 0, the rate before the first period) and has
// an explicit count; the arrays may be longer than the count.
//
// The data members are public on purpose: the document, the evaluation, the
// editors and the file reader read and write single fields directly. Members are
// declared in the order of the well record so that the record writer can follow
// them top to bottom.
//
// A well depends on its surroundings only through what it is handed: a
// UiServices to report memory failures and to run the editors (none: it only sets
// its flag), a Profile for the "WellSettings" value, and optionally the unit names
// of its document.

#include <iosfwd>
#include <string>
#include <vector>

#include "model/series.h"
#include "model/units.h"
#include "model/well_filter.h"
#include "platform/colorref.h"
#include "platform/numeric_guards.h"
#include "platform/profile.h"
#include "platform/ui_services.h"

namespace veld {

class CArchive;
class COWObject;
class CPWObject;
class CVeldDoc;

// Registry value that seeds a new well's multi-rate flag and that the editor writes back.
inline constexpr const char* kWellSettingsSection = "WellSettings";
inline constexpr const char* kUseMultiRateEntry = "UseMultiRate";

inline constexpr int kWellRecordVersion = 5;  // version this build writes

// Symbol of a data series; codes index the views' symbol and size lists.
struct WellSymbol {
  int nCode = 1;
  int nSizeCode = 2;
  std::string strName = "square";
  std::string strSizeName = "small";
  COLORREF clrColor = 0;
  int nThickness = 1;
};

// Pen of a computed curve; the style indexes the views' pen-style list.
struct WellCurveStyle {
  COLORREF clrColor = 0xff0000;  // blue
  int nStyle = 0;
  int nThickness = 1;
};

// Penetration kinds (low 16 bits of the penetration code).
enum WellPenetration : int { kFullPenetration = 0, kPartialPenetration = 1, kPiezometer = 2, kHorizontalWell = 3 };
// The penetration codes of wells outside the pumped aquifer of a two-aquifer system: the
// unit in the high half (1 the aquitard, 2 the unpumped aquifer) over the configuration.
inline constexpr int kPenAquitardFull = 1 << 16 | kFullPenetration;
inline constexpr int kPenAquitardPartial = 1 << 16 | kPartialPenetration;
inline constexpr int kPenAquitardPiezometer = 1 << 16 | kPiezometer;
inline constexpr int kPenUnpumpedFull = 2 << 16 | kFullPenetration;

class CWell {
public:
  explicit CWell(UiServices* pUi = nullptr, Profile* pProfile = nullptr);
  // A well is copied with CopyFrom; the curve selection points into the well itself.
  CWell(const CWell&) = delete;
  CWell& operator=(const CWell&) = delete;

  // ---- surroundings ---------------------------------------------------------------------------
  void SetUiServices(UiServices* pUi) { m_pUi = pUi; }
  UiServices* GetUiServices() const { return m_pUi; }
  void SetProfile(Profile* pProfile) { m_pProfile = pProfile; }
  // The document's unit names, shown instead of the well's own while attached. The
  // strings must outlive the attachment (the document owns both them and the well).
  void AttachDocumentUnits(const std::string* pLength, const std::string* pTime, const std::string* pRate);
  void DetachDocumentUnits() { AttachDocumentUnits(nullptr, nullptr, nullptr); }

  // ---- identity and construction --------------------------------------------------------------
  void SetIndex(int nIndex) { m_nIndex = nIndex; }
  int GetIndex() const { return m_nIndex; }
  void SetTestType(int nType);
  int GetTestType() const { return m_nTestType; }
  void SetName(const std::string& strName) { m_strName = strName; }
  const std::string& GetName() const { return m_strName; }
  double GetX() const { return m_dX; }
  double GetY() const { return m_dY; }
  void SetPosition(double x, double y) { m_dX = x; m_dY = y; }

  void SetRadii(double rc, double rw, double rsk, double req, double rp);
  void SetScreen(double top, double bottom, double piezometerDepth, double horizontalDepth, double horizontalLength,
                 int nPenetration);
  void SetSlugScreen(double top, double bottom, double transducerDepth);
  void SetInitialDisplacement(double h0) { m_dInitialDisplacement = h0; }
  void SetStaticWaterColumn(double h) { m_dStaticWaterColumn = h; }
  double GetStaticWaterColumn() const { return m_dStaticWaterColumn; }
  void SetWellValue(double rw) { m_dWellRadius = rw; }
  double GetRadius() const { return m_dWellRadius; }
  void SetCasingRadius(double rc) { m_dCasingRadius = rc; }
  double GetCasingRadius() const { return m_dCasingRadius; }
  double GetEquipmentRadius() const { return m_dEquipmentRadius; }
  double GetPackerRadius() const { return m_dPackerRadius; }
  double GetScreenTop() const { return m_dScreenTop; }
  double GetScreenBottom() const { return m_dScreenBottom; }
  double GetScreenLength() const;
  // "Full", "Partial", "Piezometer", "Horizontal" or empty, by the whole penetration code.
  void GetPenetrationName(std::string& strName) const;

  // ---- display --------------------------------------------------------------------------------
  void SetObsSymbol(const std::string& strName, const std::string& strSizeName, int nThickness, COLORREF clr,
                    int nCode, int nSizeCode);
  void SetDerivSymbol(const std::string& strName, const std::string& strSizeName, int nThickness, COLORREF clr,
                      int nCode, int nSizeCode, int bSameAsData);
  void SetTypeCurveStyle(COLORREF clr, int nStyle, int nThickness);
  void SetDerivCurveStyle(COLORREF clr, int nStyle, int nThickness, int bSameAsTypeCurve);
  void SetDischargeCurveStyle(COLORREF clr, int nStyle, int nThickness);

  // ---- geometry -------------------------------------------------------------------------------
  double DistanceTo(const CWell& other) const;
  double DistanceToPoint(double x, double y) const;
  // The point at distance d from (x, y) toward this well; (x + d, y of this well) when the
  // well lies at (x, y).
  void PointToward(double& x, double& y, double d) const;

  // ---- units ----------------------------------------------------------------------------------
  const std::string& GetLengthUnits() const;
  const std::string& GetTimeUnits() const;
  const std::string& GetRateUnits() const;

  // ---- rate periods ---------------------------------------------------------------------------
  int GetRateCount() const { return m_nRateCount; }
  double GetRateTime(int i) const { return m_dRateTimes.At(i); }  // start time of period i, 0 outside
  double GetRate(int i) const { return m_dRates.At(i); }          // rate of period i, 0 outside
  int AddRatePeriod(double t, double Q, int i) { return SetRatePeriod(t, Q, 1.0, i); }
  int SetRatePeriod(double t, double Q, double w, int i);
  void ClearRates();
  void SortRates();
  int ReserveRates(int n);
  int FindRatePeriod(double t) const;
  int FindPumpingPeriod(double t) const;
  double RateAt(double t) const;
  bool IsPumpingAt(double t) const;
  void GetPumpingInterval(double& dStart, double& dEnd) const;
  void FindRecovery(double dEndTime);
  void ScanRecovery();
  bool HasRecovery() const { return m_nRecoveryIndex > 0; }
  bool IsRecoveryAt(double t) const;
  void ClipToRecovery(double& dStart, double& dEnd) const;
  double VariableRateFactor(double t) const;
  double RecoveryRateFactor(double t) const;
  double AgarwalTime(double t) const;
  void ComputeRateRange();
  void UpdateRateRange(double Q);
  void RefreshRates();
  // Rate periods of equal rate that a well merges: none, ever.
  int ReturnZero() const { return 0; }

  // ---- observations ---------------------------------------------------------------------------
  int GetObsCount() const { return m_nObsCount; }
  int SetObservation(double t, double s, double w, int i);
  int DeleteObservation(int i);
  void ClearObservations();
  void SortObservations();
  int ReserveObservations(int n);
  int RemoveDuplicateTimes();
  void DropNonPositiveTimes();
  int FindObservation(double t, bool bUpper) const;
  void ComputeObsRange();
  void UpdateObsRange(double t, double s);
  int CountObsInInterval(double a, double b);
  int CountObsInInterval2(double a, double b);
  void UpdateConstantHeadCounts();
  int GetPointCount() const;
  double GetFirstTime() const;
  double GetLastTime() const;

  // ---- point values (numbering of the constant-head view) --------------------------------------
  // The constant-head test well: the first well of a constant-head test.
  bool IsConstantHeadWell() const { return m_nTestType == 3 && m_nIndex == 0; }
  double GetObsTime(int i) const;
  double GetObsValue(int i) const;
  double GetWeight(int i, int nScheme) const;
  void SetComputed(int i, double v);
  void SetResidualBase(int i, double v);
  double GetResidualBase(int i) const;
  void SetDerivative(int i, double v);
  double GetDerivative(int i) const;
  void GetDerivativeRange(double& dMin, double& dMinPositive, double& dMax, int nMerge) const;
  double Residual(int i, int nKind) const;
  double WeightedResidual(int i, int nKind) const;
  double GetValue(int i, int nKind) const;
  double GetValueAt(int i, double t, int nKind) const;
  double ChangeFromReference(int i) const;
  double InterpolateValue(double t) const;
  double InterpolateValueWeight(double t, double& w) const;
  void ComputeDeconvolution();
  double GetDeconvolved(int i) const;
  void GetDeconvolutionRange(double& dMin, double& dMax, int nMerge) const;

  // ---- computed curves (well_curves.cpp) ---------------------------------------------------------
  // Curve kinds: 1..6 the fixed pairs (1 solution curve, 2 and 3 family curves at the
  // multipliers, 4 and 5 Theis reference curves, 6 derivative or discharge curve),
  // 7 + 256 * i family curve i (i = 0..19); points are axis values, stored from index 0.
  static constexpr int kCurveKindFamily = 7;
  static constexpr int kFamilyCurvePairs = 20;
  // Selects the kind's pair and reserves room for at least 101 points; returns the room,
  // 0 when nothing is selected (kind 0 clears the selection and returns the room).
  int SelectCurveArrays(int nKind);
  int ReserveCurveArrays(std::vector<double>& x, std::vector<double>& y, int n);
  // Empties the selected curve (its points are computed anew).
  void ClearCurve();
  void AppendCurvePoint(double x, double y);
  // Point i (0-based) of the selected curve; false outside 0..last.
  bool GetCurvePoint(int i, double& x, double& y) const;
  // Points held by the selected curve, or by the kind's curve without changing the selection.
  int GetCurvePointCount() const { return m_nLastCurvePoint + 1; }
  int GetCurvePointCount(int nKind) const;
  // Shifts every point of the kind's curve (a drag of visual matching); returns the selection result.
  int OffsetCurve(double dx, double dy, int nKind);
  // The characteristic point of the kind's curve where its label sits; false when the
  // curve holds no point. bXLog/bYLog say the stored values are already logarithms.
  bool FindCurvePoint(int nKind, double& x, double& y, int nSelector, double dBound1, double dBound2, int bXLog,
                      int bYLog);
  // Empties every curve of the well (the data the curves were computed from changed).
  void ClearAllCurves();

  // ---- point export (well_export.cpp) -----------------------------------------------------------
  // Lines "x<TAB>y" ("%g" in the C locale, CR LF line ends) of the export files.
  //
  // The curve of kind 1 or 6 (any other kind writes nothing), point by point: a value held
  // as a logarithm (bXLog, bYLog) is written as its data value, then multiplied by the
  // scale of its axis. The selection is left alone.
  void WriteCurvePoints(std::ostream& file, int nKind, int bXLog, int bYLog, double dXScale,
                        double dYScale) const;
  // The well's points as plot kind nPlotKind shows them (GetPlotPoint), nothing unless
  // dScale is positive; kind 6 writes the rate periods (start time, rate).
  void WriteDataPoints(std::ostream& file, int nPlotKind, double dScale, const CWell* pPumping) const;
  // Point i (1-based) of plot kind nPlotKind: 0 with x and y set, 1 when the kind does not
  // show the point. dScale divides the time of kinds 1 and 10 (r^2 on the Composite plot)
  // and is the recovery start on kind 12; kind 13 needs the pumping well pPumping.
  int GetPlotPoint(int i, double& x, double& y, int nPlotKind, double dScale, const CWell* pPumping) const;

  // ---- editing and import ---------------------------------------------------------------------
  // Runs the well editor; on OK the well holds the edits, the multi-rate flag goes to the
  // profile and the result is 1. The document gives the editor its test type and, for a slug
  // test, the aquifer and correction values the editor also edits (none: the well alone).
  int EditProperties(int nObsRow, int nRateRow, CVeldDoc* pDocument = nullptr);
  // The wizards read times (and displacements) in the units given, by default the well's: a
  // page that shows other units than the well's document (a new-data-set wizard before Finish)
  // passes the ones it shows.
  int ImportRates() { return ImportRates(GetTimeUnits()); }
  int ImportRates(const std::string& strTimeUnits);
  int ImportObservations() { return ImportObservations(GetLengthUnits(), GetTimeUnits()); }
  int ImportObservations(const std::string& strLengthUnits, const std::string& strTimeUnits);

  // ---- record in the data-set file and copies (well_record.cpp) --------------------------------
  // Writes or reads the well record (version 5; versions 1 to 5 are read, a newer one with the
  // version 5 layout). A well out of memory writes nothing. A read that stops early (a series
  // that cannot grow) leaves HasReadError set; a corrupt series count raises the archive's error.
  void Serialize(CArchive& ar);
  // Makes this well a copy of the source: everything but the curve arrays and the
  // out-of-memory and serializing flags.
  void CopyFrom(const CWell& source);
  // Fill this well from an older per-type record; the list index, the test type and the fields
  // the record does not hold keep their values.
  void FromPWObject(const CPWObject& rec);
  void FromOWObject(const COWObject& rec);
  // Replaces this well by a well of another data-set file that the user chooses (file dialog,
  // then the well chooser); the well keeps its own list index and test type, and the copy's
  // numbers are converted into the units of this well's data set. A well that holds
  // observations or rate periods is replaced only when the user agrees. 0 only when the
  // document to read the file into cannot be made (no UiServices or Profile, or no memory).
  int ImportFromDataSet(const WellUnits& units);
  // The same from a data set already read: "File contains no wells." when it has none, else
  // the chooser; 1 when a well was copied.
  int ImportFromDocument(const CVeldDoc& source, const WellUnits& units);
  // Every number of the well that has a unit, multiplied by the factor of its kind
  // (positions, radii, depths and displacements by the length's, times by the time's, rates
  // by the rate's); the ranges follow.
  void ConvertUnits(const WellUnitFactors& factors);

  // ---- state ----------------------------------------------------------------------------------
  // Shows the memory message; marks the well out of memory (not to be saved) when
  // data were lost with the failure. Curves are computed again, so losing one
  // loses no data.
  void OnOutOfMemory(bool bDataLost = true);
  bool IsOutOfMemory() const { return m_bOutOfMemory != 0; }
  bool HasReadError() const { return m_bSerializing != 0; }

  // ===== data, in record order ==================================================================
  // identity
  int m_nIndex = 1;        // position in the document's list of all wells, 0-based
  int m_nTestType = 0;     // 1 pumping, 2 slug, 3 constant head (from the document)
  int m_nVersion = kWellRecordVersion;
  std::string m_strName = "New Well";

  // position and construction
  double m_dX = 0.0;
  double m_dY = 0.0;
  double m_dWellRadius = 1.0;       // r(w)
  double m_dCasingRadius = 1.0;     // r(c), nominal
  double m_dSkinRadius = 1.0;       // r(sk), outer radius of the disturbed zone
  double m_dEquipmentRadius = 0.0;  // r(eq), downhole equipment
  double m_dPackerRadius = 0.0;     // r(p)
  double m_dScreenTop = 0.0;        // depth to the top of the screen
  double m_dScreenBottom = 1.0;     // depth to its bottom
  double m_dPiezometerDepth = 0.0;
  double m_dHorizontalDepth = 0.0;  // depth to the centre of a horizontal well
  double m_dHorizontalLength = 1.0;
  int m_nPenetration = 0;  // low 16 bits: WellPenetration; high 16 bits: unit of a two-aquifer system

  // rate periods
  int m_nRateCount = 0;
  int m_nRateLimit = kMaxSeriesIndex;
  int m_nPumpingPeriods = 1;   // periods before recovery
  int m_nRecoveryIndex = 0;    // first period of rate 0, 0 for none
  Series<double> m_dRateTimes;        // start of each period, since pumping began
  Series<double> m_dRates;            // positive discharge, negative recharge; [0] = 0
  Series<double> m_dRateWeights;      // 1 for periods added with AddRatePeriod
  double m_dRateMin = 0.0;            // includes 0 after ComputeRateRange
  double m_dRateMax = 0.0;
  Series<double> m_dRateDerivatives;  // constant-head test well: per period
  Series<double> m_dRateComputed;
  Series<double> m_dRateSimulated;
  double m_dRecoveryStart = 0.0;
  double m_dRecoveryDuration = 0.0;
  int m_bMultiRate = 1;  // constant-head test well: variable-rate form of the Agarwal time

  // observations
  int m_nObsCount = 0;
  int m_nObsLimit = kMaxSeriesIndex;
  int m_nPumpingObsCount = 0;   // observations inside the pumping interval (N)
  int m_nRecoveryObsCount = 0;  // observations inside the recovery interval (R)
  Series<double> m_dTimes;
  Series<double> m_dValues;     // displacements
  Series<double> m_dWeights;    // 0 or less: excluded from estimation
  double m_dConstantHead = 1.0;  // s(w) held at a constant-head test well
  double m_dValueMin = 0.0;
  double m_dValueMinPositive = kEmptyRangeLow;
  double m_dValueMax = 0.0;
  double m_dFirstTime = 0.0;
  double m_dLastTime = 0.0;
  Series<double> m_dDerivatives;
  Series<double> m_dComputed;
  Series<double> m_dSimulated;   // residuals are formed against these
  Series<double> m_dDeconvolved; // slug-test deconvolution transform
  double m_dDerivMin = kEmptyRangeLow;
  double m_dDerivMinPositive = kEmptyRangeLow;
  double m_dDerivMax = kEmptyRangeHigh;
  double m_dDeconvMin = 0.0;     // range of the positive deconvolution values
  double m_dDeconvMax = 0.0;

  // matching
  int m_bActive = 1;

  // slug test
  double m_dInitialDisplacement = 1.0;          // H(0), measured
  double m_dExpectedInitialDisplacement = 1.0;  // H(0)*, theoretical
  double m_dStaticWaterColumn = 1.0;
  double m_dGravelPackPorosity = 0.0;
  int m_nCorrectionOptions[3] = {0, 1, 0};
  double m_dKinematicViscosity = 1.2e-6;  // m^2/s
  double m_dGravity = 9.80665;            // m/s^2
  double m_dTransducerDepth = 0.0;

  // display
  int m_bShowObservations = 1;
  int m_bShowRates = 1;
  WellSymbol m_obsSymbol;
  // A new well draws its derivative points with a symbol of their own, a circle
  // beside the data's square, so the two can be told apart on one plot; the
  // same-as-data switch gives them the data's symbol when the user wants that.
  WellSymbol m_derivSymbol{3, 2, "circle", "small", 0, 1};
  int m_bDerivSymbolSameAsData = 0;
  WellCurveStyle m_typeCurve;
  WellCurveStyle m_derivCurve;
  int m_bDerivCurveSameAsType = 1;
  WellCurveStyle m_dischargeCurve;

  // computed curves (not stored): six fixed pairs, twenty family pairs, the selected pair.
  // Each pair keeps its own last-point index, so that a curve computed once can be
  // replayed after other kinds were filled; m_nLastCurvePoint mirrors the selected one.
  std::vector<double> m_curveX[6];
  std::vector<double> m_curveY[6];
  std::vector<std::vector<double>> m_familyX;
  std::vector<std::vector<double>> m_familyY;
  std::vector<double>* m_pCurveX = nullptr;
  std::vector<double>* m_pCurveY = nullptr;
  int m_nCurveCapacity = 100;
  int m_nLastCurvePoint = -1;
  int m_curveLast[6] = {-1, -1, -1, -1, -1, -1};
  std::vector<int> m_familyLast = std::vector<int>(kFamilyCurvePairs, -1);
  int* m_pCurveLast = nullptr;

  // own units, shown while no document's are attached
  std::string m_strLengthUnits = "ft";
  std::string m_strTimeUnits = "min";
  std::string m_strRateUnits = "cu. ft/min";

  // state
  int m_bChanged = 0;      // set by every change of a rate period or observation
  int m_bOutOfMemory = 0;  // a series failed to grow; such a well is not written
  int m_bSerializing = 0;  // 1 while the record is read or written

private:
  // Observation number of point i (constant-head view), or 0 for a rate period or a point that
  // does not exist. Sets nPeriod to the period number for a rate period.
  int MapPoint(int i, int& nPeriod) const;
  int EffectivePumpingPeriods() const;

  UiServices* m_pUi = nullptr;
  Profile* m_pProfile = nullptr;
  const std::string* m_pDocLengthUnits = nullptr;
  const std::string* m_pDocTimeUnits = nullptr;
  const std::string* m_pDocRateUnits = nullptr;
};

}  // namespace veld
