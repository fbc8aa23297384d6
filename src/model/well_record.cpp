// The well record of the data-set file, copying a well, and filling a well from
// the older per-type records.

#include <cstdio>
#include <memory>
#include <new>

#include "model/data_set_file.h"
#include "model/ow_object.h"
#include "model/pw_object.h"
#include "model/series_io.h"
#include "model/veld_doc.h"
#include "model/well.h"
#include "platform/archive.h"
#include "platform/ui_services.h"

namespace veld {

namespace {

// The record version that introduced each gated field.
constexpr int kGateSimulated = 2;  // simulated values of periods and observations
// A gate is the lowest version that carries its fields. A version 3 record therefore has simulated
// values and the transducer depth, while the multi-rate flag and the version 5 fields keep
// whatever the well held before the load.
constexpr int kGateTransducer = 3;
constexpr int kGateMultiRate = 4;
constexpr int kGateV5 = 5;  // r(eq), r(p), expected H(0), the two show flags

// Code, size code, name and size name of a symbol; its colour and thickness follow elsewhere.
void SerializeSymbolHead(CArchive& ar, WellSymbol& sym) {
  ar.Int(sym.nCode);
  ar.Int(sym.nSizeCode);
  ar.Str(sym.strName);
  ar.Str(sym.strSizeName);
}

void SerializeCurve(CArchive& ar, WellCurveStyle& style) {
  ar.Int(style.clrColor);
  ar.Int(style.nStyle);
  ar.Int(style.nThickness);
}

// Elements count from 1 and element 0 is not copied. The target must already reach index n, so
// CopyFrom calls this only after a successful reserve.
void CopySeries(Series<double>& target, const Series<double>& source, int n) {
  for (int i = 1; i <= n; ++i) target[i] = source.At(i);
}

}  // namespace

// One body for both directions: the version read from the file steers the gates on
// reading; writing always lays down every field of version 5.
void CWell::Serialize(CArchive& ar) {
  const bool bLoading = ar.IsLoading();
  if (!bLoading && m_bOutOfMemory) return;
  m_bSerializing = 1;
  int v = kWellRecordVersion;
  ar.Int(v);  // steers the gates; m_nVersion keeps 5
  ar.Str(m_strName);
  ar.Dbl(m_dX);
  ar.Dbl(m_dY);
  ar.Dbl(m_dWellRadius);
  ar.Dbl(m_dCasingRadius);
  ar.Dbl(m_dSkinRadius);
  // The calls pass no field names, so reading depends on exactly the order used for writing. A
  // field added without a gate of its own would shift everything after it when an older record is
  // read.
  if (v >= kGateV5) {
    ar.Dbl(m_dEquipmentRadius);
    ar.Dbl(m_dPackerRadius);
  }
  ar.Dbl(m_dScreenTop);
  ar.Dbl(m_dScreenBottom);
  ar.Dbl(m_dPiezometerDepth);
  ar.Dbl(m_dHorizontalDepth);
  ar.Dbl(m_dHorizontalLength);
  ar.Int(m_nPenetration);

  // The count goes through a local, so that on reading the well takes it over only once the series
  // have room for it.
  int n = m_nRateCount;
  ar.Int(n);
  if (bLoading) {
    // The 5 or 4 is the number of series the record holds per period: times, rates, weights and
    // computed values, plus simulated values from version 2 on. It has to follow the element calls
    // below if a series is added.
    CheckSeriesCount(ar, n, v >= kGateSimulated ? 5 : 4);
    if (!ReserveRates(n)) return;
    m_nRateCount = n;
  }
  SerializeElements(ar, m_dRateTimes, 1, n);
  // The rate factors sum steps m_dRates[i] - m_dRates[i - 1] from i = 1, so element 0 must be zero
  // for the first step to be the full first rate: rates 5 and 8 give the steps 5 and 3. The file
  // does not store this element.
  if (bLoading && m_dRates.GetSize() > 0) m_dRates[0] = 0.0;  // the rate before the first period
  SerializeElements(ar, m_dRates, 1, n);
  SerializeElements(ar, m_dRateWeights, 1, n);
  SerializeElements(ar, m_dRateComputed, 1, n);
  if (v >= kGateSimulated) SerializeElements(ar, m_dRateSimulated, 1, n);
  ar.Int(m_nPumpingPeriods);
  ar.Int(m_nRecoveryIndex);
  ar.Dbl(m_dRateMin);
  ar.Dbl(m_dRateMax);
  ar.Dbl(m_dRecoveryStart);
  ar.Dbl(m_dRecoveryDuration);
  // For a constant-head well this flag selects the formula in AgarwalTime.
  if (v >= kGateMultiRate) ar.Int(m_bMultiRate);

  int m = m_nObsCount;
  ar.Int(m);
  if (bLoading) {
    // The same count of series as for the periods: times, values, weights, computed and, from
    // version 2, simulated. Derivatives and deconvolved values are not part of the record.
    CheckSeriesCount(ar, m, v >= kGateSimulated ? 5 : 4);
    if (!ReserveObservations(m)) return;
    m_nObsCount = m;
  }
  SerializeElements(ar, m_dTimes, 1, m);
  SerializeElements(ar, m_dValues, 1, m);
  SerializeElements(ar, m_dWeights, 1, m);
  SerializeElements(ar, m_dComputed, 1, m);
  if (v >= kGateSimulated) SerializeElements(ar, m_dSimulated, 1, m);
  // MapPoint uses this count to find the recovery observations of a constant-head well. With 3
  // pumping periods and 10 pumping observations, point 4 is observation 4 - 3 + 10 = 11.
  ar.Int(m_nPumpingObsCount);
  ar.Int(m_nRecoveryObsCount);
  ar.Dbl(m_dConstantHead);
  ar.Dbl(m_dValueMin);
  ar.Dbl(m_dValueMax);
  ar.Dbl(m_dFirstTime);
  ar.Dbl(m_dLastTime);
  ar.Int(m_bActive);

  ar.Dbl(m_dInitialDisplacement);
  if (v >= kGateV5) ar.Dbl(m_dExpectedInitialDisplacement);
  ar.Dbl(m_dStaticWaterColumn);
  ar.Dbl(m_dGravelPackPorosity);
  for (int& nOption : m_nCorrectionOptions) ar.Int(nOption);
  ar.Dbl(m_dKinematicViscosity);
  ar.Dbl(m_dGravity);
  if (v >= kGateTransducer) ar.Dbl(m_dTransducerDepth);

  if (v >= kGateV5) {
    ar.Int(m_bShowObservations);
    ar.Int(m_bShowRates);
  }
  SerializeSymbolHead(ar, m_obsSymbol);
  ar.Int(m_obsSymbol.clrColor);
  ar.Int(m_obsSymbol.nThickness);
  SerializeSymbolHead(ar, m_derivSymbol);
  ar.Int(m_derivSymbol.clrColor);
  ar.Int(m_derivSymbol.nThickness);
  ar.Int(m_bDerivSymbolSameAsData);
  SerializeCurve(ar, m_typeCurve);
  SerializeCurve(ar, m_derivCurve);
  ar.Int(m_bDerivCurveSameAsType);
  SerializeCurve(ar, m_dischargeCurve);

  if (bLoading) {
    // The stored ranges give way to the data.
    ComputeRateRange();
    ComputeObsRange();
  }
  m_bSerializing = 0;
}

// Copies value by value, so the two wells share no series afterwards. The user-interface and
// profile pointers are not taken over; the target goes on using its own.
void CWell::CopyFrom(const CWell& source) {
  if (&source == this) return;
  m_nIndex = source.m_nIndex;
  m_nTestType = source.m_nTestType;
  m_nVersion = source.m_nVersion;
  m_strName = source.m_strName;
  m_dX = source.m_dX;
  m_dY = source.m_dY;
  m_dWellRadius = source.m_dWellRadius;
  m_dCasingRadius = source.m_dCasingRadius;
  m_dSkinRadius = source.m_dSkinRadius;
  m_dEquipmentRadius = source.m_dEquipmentRadius;
  m_dPackerRadius = source.m_dPackerRadius;
  m_dScreenTop = source.m_dScreenTop;
  m_dScreenBottom = source.m_dScreenBottom;
  m_dPiezometerDepth = source.m_dPiezometerDepth;
  m_dHorizontalDepth = source.m_dHorizontalDepth;
  m_dHorizontalLength = source.m_dHorizontalLength;
  m_nPenetration = source.m_nPenetration;

  // A count is taken over only once the series hold it: a copy that runs out of
  // memory keeps its own periods or observations and is marked out of memory.
  m_nRateLimit = source.m_nRateLimit;
  m_nPumpingPeriods = source.m_nPumpingPeriods;
  m_nRecoveryIndex = source.m_nRecoveryIndex;
  if (ReserveRates(source.m_nRateCount)) {
    m_nRateCount = source.m_nRateCount;
    const int n = m_nRateCount;
    CopySeries(m_dRateTimes, source.m_dRateTimes, n);
    CopySeries(m_dRates, source.m_dRates, n);
    CopySeries(m_dRateWeights, source.m_dRateWeights, n);
    // Derivatives travel with a copy in memory, although a save and reload through Serialize does
    // not carry them.
    CopySeries(m_dRateDerivatives, source.m_dRateDerivatives, n);
    CopySeries(m_dRateComputed, source.m_dRateComputed, n);
    CopySeries(m_dRateSimulated, source.m_dRateSimulated, n);
  }
  m_dRateMin = source.m_dRateMin;
  m_dRateMax = source.m_dRateMax;
  m_dRecoveryStart = source.m_dRecoveryStart;
  m_dRecoveryDuration = source.m_dRecoveryDuration;
  m_bMultiRate = source.m_bMultiRate;

  m_nObsLimit = source.m_nObsLimit;
  m_nPumpingObsCount = source.m_nPumpingObsCount;
  m_nRecoveryObsCount = source.m_nRecoveryObsCount;
  if (ReserveObservations(source.m_nObsCount)) {
    m_nObsCount = source.m_nObsCount;
    const int m = m_nObsCount;
    CopySeries(m_dTimes, source.m_dTimes, m);
    CopySeries(m_dValues, source.m_dValues, m);
    CopySeries(m_dWeights, source.m_dWeights, m);
    CopySeries(m_dDerivatives, source.m_dDerivatives, m);
    CopySeries(m_dComputed, source.m_dComputed, m);
    CopySeries(m_dSimulated, source.m_dSimulated, m);
  }
  m_dConstantHead = source.m_dConstantHead;
  m_dValueMin = source.m_dValueMin;
  m_dValueMinPositive = source.m_dValueMinPositive;
  m_dValueMax = source.m_dValueMax;
  m_dFirstTime = source.m_dFirstTime;
  m_dLastTime = source.m_dLastTime;
  m_dDerivMin = source.m_dDerivMin;
  m_dDerivMinPositive = source.m_dDerivMinPositive;
  m_dDerivMax = source.m_dDerivMax;
  m_dDeconvMin = source.m_dDeconvMin;
  m_dDeconvMax = source.m_dDeconvMax;
  m_bActive = source.m_bActive;

  m_dInitialDisplacement = source.m_dInitialDisplacement;
  m_dExpectedInitialDisplacement = source.m_dExpectedInitialDisplacement;
  m_dStaticWaterColumn = source.m_dStaticWaterColumn;
  m_dGravelPackPorosity = source.m_dGravelPackPorosity;
  for (int k = 0; k < 3; ++k) m_nCorrectionOptions[k] = source.m_nCorrectionOptions[k];
  m_dKinematicViscosity = source.m_dKinematicViscosity;
  m_dGravity = source.m_dGravity;
  m_dTransducerDepth = source.m_dTransducerDepth;

  m_bShowObservations = source.m_bShowObservations;
  m_bShowRates = source.m_bShowRates;
  m_obsSymbol = source.m_obsSymbol;
  m_derivSymbol = source.m_derivSymbol;
  m_bDerivSymbolSameAsData = source.m_bDerivSymbolSameAsData;
  m_typeCurve = source.m_typeCurve;
  m_derivCurve = source.m_derivCurve;
  m_bDerivCurveSameAsType = source.m_bDerivCurveSameAsType;
  m_dischargeCurve = source.m_dischargeCurve;
  m_strLengthUnits = source.m_strLengthUnits;
  m_strTimeUnits = source.m_strTimeUnits;
  m_strRateUnits = source.m_strRateUnits;
  m_bChanged = source.m_bChanged;
}

// Fills the pumping side of the well from the older record: position, construction, periods and
// rates. Observations stay as they are, and of the period series only times and rates are written.
void CWell::FromPWObject(const CPWObject& rec) {
  m_strName = rec.m_strName;
  m_dX = rec.m_dX;
  m_dY = rec.m_dY;
  m_dWellRadius = rec.m_dWellRadius;
  m_dCasingRadius = rec.m_dCasingRadius;
  m_nPenetration = rec.m_nPenetration;
  m_dScreenTop = rec.m_dScreenTop;
  m_dScreenBottom = rec.m_dScreenBottom;
  if (ReserveRates(rec.m_nCount)) {
    m_nRateCount = rec.m_nCount;
    for (int i = 1; i <= m_nRateCount; ++i) {
      m_dRateTimes[i] = rec.m_periodTimes.At(i);
      m_dRates[i] = rec.m_rates.At(i);
    }
  }
  // The recovery bookkeeping is taken as the record states it; ScanRecovery is not run here.
  m_nPumpingPeriods = rec.m_nPumpingPeriods;
  m_nRecoveryIndex = rec.m_nRecoveryPeriod;
  m_dRecoveryStart = rec.m_dRecoveryStart;
  m_dRecoveryDuration = rec.m_dRecoveryDuration;
  m_dRateMin = rec.m_dMinRate;
  m_dRateMax = rec.m_dMaxRate;
  // Replaces the record's range with one worked out from the rates just copied, as Serialize does
  // after a load.
  ComputeRateRange();
  // The values are matched by position: code, size code, name, size name, colour, thickness.
  // Reordering the members of WellSymbol would mix them up here and in FromOWObject.
  m_obsSymbol = WellSymbol{rec.m_nSymbol,       rec.m_nSymbolSize,  rec.m_strSymbol,
                           rec.m_strSymbolSize, rec.m_nSymbolColor, rec.m_nSymbolThickness};
  m_dischargeCurve = WellCurveStyle{rec.m_nCurveColor, rec.m_nCurveStyle, rec.m_nCurveThickness};
}

// The counterpart of FromPWObject for the observation side: it writes the observations, their
// weights and computed values, and both symbols and curves, and leaves the rate periods alone.
void CWell::FromOWObject(const COWObject& rec) {
  m_strName = rec.m_strName;
  m_dX = rec.m_dX;
  m_dY = rec.m_dY;
  // Radii are cleared explicitly, so that none remain from an earlier use of the well.
  m_dWellRadius = 0.0;
  m_dCasingRadius = 0.0;
  m_nPenetration = rec.m_nPenetration;
  m_dScreenTop = rec.m_dScreenTop;
  m_dScreenBottom = rec.m_dScreenBottom;
  m_dPiezometerDepth = rec.m_dPiezometerDepth;
  if (ReserveObservations(rec.m_nCount)) {
    m_nObsCount = rec.m_nCount;
    for (int i = 1; i <= m_nObsCount; ++i) {
      m_dTimes[i] = rec.m_times.At(i);
      m_dValues[i] = rec.m_displacements.At(i);
      m_dWeights[i] = rec.m_weights.At(i);
      m_dComputed[i] = rec.m_computed.At(i);
    }
  }
  m_nObsLimit = rec.m_nCapacity;
  m_nPumpingObsCount = rec.m_nPumpingCount;
  m_nRecoveryObsCount = rec.m_nRecoveryCount;
  m_dValueMin = rec.m_dMinDisplacement;
  m_dValueMax = rec.m_dMaxDisplacement;
  m_dFirstTime = rec.m_dFirstTime;
  m_dLastTime = rec.m_dLastTime;
  // Runs after the values are in place, so that the range follows the data instead of the record's
  // minimum and maximum.
  ComputeObsRange();
  m_obsSymbol = WellSymbol{rec.m_nSymbol,       rec.m_nSymbolSize,  rec.m_strSymbol,
                           rec.m_strSymbolSize, rec.m_nSymbolColor, rec.m_nSymbolThickness};
  m_derivSymbol = WellSymbol{rec.m_nDerivSymbol,       rec.m_nDerivSymbolSize,  rec.m_strDerivSymbol,
                             rec.m_strDerivSymbolSize, rec.m_nDerivSymbolColor, rec.m_nDerivSymbolThickness};
  m_bDerivSymbolSameAsData = rec.m_bDerivUseDataSymbol;
  m_typeCurve = WellCurveStyle{rec.m_nCurveColor, rec.m_nCurveStyle, rec.m_nCurveThickness};
  m_derivCurve = WellCurveStyle{rec.m_nDerivCurveColor, rec.m_nDerivCurveStyle, rec.m_nDerivCurveThickness};
  m_bDerivCurveSameAsType = rec.m_bDerivUseCurve;
}

// ---- importing a well of another data set ----------------------------------------------------

namespace {
// The arguments must come in this order: name of this well, its observation count, its period
// count, name of the chosen well.
const char* const kMsgReplaceWell =
    "The well \"%s\" holds %d observation(s) and %d rate period(s). Replace it with the well \"%s\" of "
    "the other data set?";
}  // namespace

// Returns 0 only when the services are not set or the temporary document cannot be allocated. A 1
// means that the dialog was run, not that a well was imported: cancelling, a file that does not
// open and a declined replacement return 1 as well.
int CWell::ImportFromDataSet(const WellUnits& units) {
  if (!m_pUi || !m_pProfile) return 0;
  // The other data set lives only for this call. CopyFrom takes the chosen well over by value, so
  // the document can be released on return.
  std::unique_ptr<CVeldDoc> pSource;
  try {
    pSource = std::make_unique<CVeldDoc>(*m_pUi, *m_pProfile);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  FileDialogRequest rq = DataSetFileDialogRequest(true);
  // The order matters: the document is opened only after a file was chosen, and searched for wells
  // only after it opened.
  if (m_pUi->RunFileDialog(rq) && pSource->OnOpenDocument(rq.strFileName)) ImportFromDocument(*pSource, units);
  return 1;
}

int CWell::ImportFromDocument(const CVeldDoc& source, const WellUnits& units) {
  if (!m_pUi) return 0;
  if (source.m_wells.empty()) {
    m_pUi->Message(kMsgNoWellsInFile, MsgIcon::Information);
    return 0;
  }
  ImportWellRequest rq;
  rq.pDocument = &source;
  if (!m_pUi->RunImportWellDialog(rq)) return 0;
  // The selection is checked before it is used as an index: with 3 wells only 0 to 2 pass, and an
  // empty slot in the list is refused too.
  if (rq.nSelected < 0 || rq.nSelected >= static_cast<int>(source.m_wells.size()) ||
      !source.m_wells[rq.nSelected])
    return 0;
  const CWell& chosen = *source.m_wells[rq.nSelected];
  // The question is asked only when there are observations or periods to lose; an empty well is
  // filled without asking.
  if (m_nObsCount > 0 || m_nRateCount > 0) {
    char szAsk[512];
    // The buffer size bounds the text, so very long well names cut the question short instead of
    // running past the array.
    std::snprintf(szAsk, sizeof szAsk, kMsgReplaceWell, m_strName.c_str(), m_nObsCount, m_nRateCount,
                  chosen.m_strName.c_str());
    // Nothing has been copied yet, so any answer other than Yes leaves the well unchanged.
    if (m_pUi->Message(szAsk, MsgIcon::Question, MsgButtons::YesNo) != IDYES) return 0;
  }
  // The copy brings the other data set's position and test type; the well stays
  // where it is in this data set, and its numbers take this data set's units.
  const int nIndex = m_nIndex;
  const int nTestType = m_nTestType;
  CopyFrom(chosen);
  // Both are put back before ConvertUnits, which ends in RefreshRates and so updates the well as a
  // member of this data set.
  m_nIndex = nIndex;
  m_nTestType = nTestType;
  ConvertUnits(UnitFactorsBetween(WellUnitsOf(source), units));
  // CopyFrom brought the other data set's unit names along; they are replaced once the numbers
  // have been converted.
  m_strLengthUnits = units.strLength;
  m_strTimeUnits = units.strTime;
  // Gives the observation series room for as many elements as there are rate periods; the number
  // of observations stays as copied.
  if (IsConstantHeadWell()) ReserveObservations(m_nRateCount);
  return 1;
}

// Scales in place, so a second call with the same factors scales again. A factor is the number of
// new units in one old unit: from minutes to seconds dTime is 60, and a time of 2 becomes 120.
void CWell::ConvertUnits(const WellUnitFactors& f) {
  // The list holds the fields measured as a length; a new field of that kind has to be added here
  // to be converted on import.
  for (double* p : {&m_dX, &m_dY, &m_dWellRadius, &m_dCasingRadius, &m_dSkinRadius, &m_dEquipmentRadius,
                    &m_dPackerRadius, &m_dScreenTop, &m_dScreenBottom, &m_dPiezometerDepth, &m_dHorizontalDepth,
                    &m_dHorizontalLength, &m_dConstantHead, &m_dInitialDisplacement,
                    &m_dExpectedInitialDisplacement, &m_dStaticWaterColumn, &m_dTransducerDepth})
    *p *= f.dLength;
  for (int i = 1; i <= m_nObsCount; ++i) {
    m_dTimes[i] *= f.dTime;
    m_dValues[i] *= f.dLength;
  }
  for (int i = 1; i <= m_nRateCount; ++i) {
    // The recovery start is not scaled itself: RefreshRates below runs ScanRecovery, which reads
    // it again from these converted times.
    m_dRateTimes[i] *= f.dTime;
    m_dRates[i] *= f.dRate;
  }
  // Overrides the flag CopyFrom took from the source, so an imported well counts as changed even
  // when all factors are 1.
  m_bChanged = 1;
  // The ranges are worked out after both loops, since they must describe the converted numbers.
  ComputeObsRange();
  ComputeRateRange();
  RefreshRates();
}

}  // namespace veld
