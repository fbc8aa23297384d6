// Construction, identity, geometry, units, editing and memory failures of a well.

#include "model/well.h"
#include "model/well_symbols.h"

#include <cmath>

namespace veld {

namespace {
constexpr int kInitialRateSize = 2;   // room for element 0 and one period
constexpr int kInitialObsSize = 200;
// Must equal kFamilyCurvePairs of the class, which sizes m_familyLast: a family curve has the same
// index in all three vectors.
constexpr int kFamilyPairs = 20;
}  // namespace

CWell::CWell(UiServices* pUi, Profile* pProfile)
    : m_familyX(kFamilyPairs), m_familyY(kFamilyPairs), m_pUi(pUi), m_pProfile(pProfile) {
  // Without a profile the flag keeps its member default of 1, the same value that is passed here
  // as the fallback.
  if (m_pProfile) m_bMultiRate = m_pProfile->GetProfileInt(kWellSettingsSection, kUseMultiRateEntry, 1);
  Series<double>* rates[] = {&m_dRateTimes, &m_dRates, &m_dRateWeights, &m_dRateDerivatives, &m_dRateComputed,
                             &m_dRateSimulated};
  Series<double>* obs[] = {&m_dTimes,    &m_dValues,    &m_dWeights,    &m_dDerivatives,
                           &m_dComputed, &m_dSimulated, &m_dDeconvolved};
  // A failure in the rate group skips the observation group, so the memory message appears once;
  // the default argument also marks the well as out of memory.
  if (!GrowAll(rates, kInitialRateSize) || !GrowAll(obs, kInitialObsSize)) OnOutOfMemory();
}

// The flag does not depend on the message, so a well without a UiServices still records the loss.
void CWell::OnOutOfMemory(bool bDataLost) {
  if (bDataLost) m_bOutOfMemory = 1;
  if (m_pUi) m_pUi->Message(kMsgOutOfMemory, MsgIcon::Stop);
}

// Only the pointers are kept, so a change to the document's strings shows in the well at once.
// Each null pointer makes its own unit fall back to the well's string.
void CWell::AttachDocumentUnits(const std::string* pLength, const std::string* pTime, const std::string* pRate) {
  m_pDocLengthUnits = pLength;
  m_pDocTimeUnits = pTime;
  m_pDocRateUnits = pRate;
}

const std::string& CWell::GetLengthUnits() const { return m_pDocLengthUnits ? *m_pDocLengthUnits : m_strLengthUnits; }
const std::string& CWell::GetTimeUnits() const { return m_pDocTimeUnits ? *m_pDocTimeUnits : m_strTimeUnits; }
const std::string& CWell::GetRateUnits() const { return m_pDocRateUnits ? *m_pDocRateUnits : m_strRateUnits; }

// Set the list index first, as MakeWell does: a new well has index 1, so type 3 given before index
// 0 would not make it the constant-head test well and would reserve nothing.
void CWell::SetTestType(int nType) {
  if (nType == m_nTestType) return;
  m_nTestType = nType;
  // The constant-head test well keeps its observation series as long as its rate series.
  if (IsConstantHeadWell()) ReserveObservations(m_nRateCount);
}

void CWell::SetRadii(double rc, double rw, double rsk, double req, double rp) {
  m_dCasingRadius = rc;
  m_dWellRadius = rw;
  m_dSkinRadius = rsk;
  m_dEquipmentRadius = req;
  m_dPackerRadius = rp;
}

void CWell::SetScreen(double top, double bottom, double piezometerDepth, double horizontalDepth,
                      double horizontalLength, int nPenetration) {
  m_dScreenTop = top;
  m_dScreenBottom = bottom;
  m_dPiezometerDepth = piezometerDepth;
  m_dHorizontalDepth = horizontalDepth;
  m_dHorizontalLength = horizontalLength;
  m_nPenetration = nPenetration;
}

// The penetration code is left as it was, so a well coded as horizontal still reports
// m_dHorizontalLength from GetScreenLength.
void CWell::SetSlugScreen(double top, double bottom, double transducerDepth) {
  m_dScreenTop = top;
  m_dScreenBottom = bottom;
  m_dTransducerDepth = transducerDepth;
}

double CWell::GetScreenLength() const {
  // Depths grow downward: a top of 10 and a bottom of 25 give 15.
  return m_nPenetration == kHorizontalWell ? m_dHorizontalLength : m_dScreenBottom - m_dScreenTop;
}

void CWell::GetPenetrationName(std::string& strName) const {
  switch (m_nPenetration) {
    case 0:
    case kPenAquitardFull:
    case kPenUnpumpedFull:
      strName = "Full";
      break;
    case 1:
    case kPenAquitardPartial:
      strName = "Partial";
      break;
    case 2:
    case kPenAquitardPiezometer:
      strName = "Piezometer";
      break;
    case 3:
      strName = "Horizontal";
      break;
    // The code is compared whole, high half included: 65537 (unit 1, configuration 1) is Partial,
    // but 131073 (unit 2, configuration 1) has no case and clears the name.
    default:
      strName.clear();
      break;
  }
}

const char* WellSymbolName(int nCode) {
  switch (nCode) {
    case 2: return "cross";
    case 3: return "circle";
    case 4: return "triangle";
    case 5: return "diamond";
    default: return "square";
  }
}

WellSymbol NewWellSymbol(int nPosition) {
  constexpr int kShapes = 5;
  WellSymbol symbol;
  // The second modulo brings negative positions into range: -1 gives -1, then 4, then code 5.
  // Position 5 wraps round to code 1.
  symbol.nCode = (nPosition % kShapes + kShapes) % kShapes + 1;
  symbol.strName = WellSymbolName(symbol.nCode);
  return symbol;
}

void CWell::SetObsSymbol(const std::string& strName, const std::string& strSizeName, int nThickness, COLORREF clr,
                         int nCode, int nSizeCode) {
  // The braces follow the field order of WellSymbol, not the parameter order. Both codes are plain
  // ints, so swapping them would still compile.
  m_obsSymbol = WellSymbol{nCode, nSizeCode, strName, strSizeName, clr, nThickness};
}

void CWell::SetDerivSymbol(const std::string& strName, const std::string& strSizeName, int nThickness,
                           COLORREF clr, int nCode, int nSizeCode, int bSameAsData) {
  m_derivSymbol = WellSymbol{nCode, nSizeCode, strName, strSizeName, clr, nThickness};
  m_bDerivSymbolSameAsData = bSameAsData;
}

void CWell::SetTypeCurveStyle(COLORREF clr, int nStyle, int nThickness) {
  m_typeCurve = WellCurveStyle{clr, nStyle, nThickness};
}

void CWell::SetDerivCurveStyle(COLORREF clr, int nStyle, int nThickness, int bSameAsTypeCurve) {
  m_derivCurve = WellCurveStyle{clr, nStyle, nThickness};
  m_bDerivCurveSameAsType = bSameAsTypeCurve;
}

void CWell::SetDischargeCurveStyle(COLORREF clr, int nStyle, int nThickness) {
  m_dischargeCurve = WellCurveStyle{clr, nStyle, nThickness};
}

double CWell::DistanceTo(const CWell& other) const { return DistanceToPoint(other.m_dX, other.m_dY); }

double CWell::DistanceToPoint(double x, double y) const { return std::hypot(m_dX - x, m_dY - y); }

void CWell::PointToward(double& x, double& y, double d) const {
  const double r = DistanceToPoint(x, y);
  if (r == 0.0) {
    x += d;
    y = m_dY;
    return;
  }
  // The step is not limited to the distance: from (0, 0) toward a well at (3, 4) with d = 10, r is
  // 5 and the point ends at (6, 8), beyond the well.
  x += d * (m_dX - x) / r;
  y += d * (m_dY - y) / r;
}

int CWell::EditProperties(int nObsRow, int nRateRow, CVeldDoc* pDocument) {
  if (!m_pUi) return 0;
  WellEditRequest rq;
  rq.pWell = this;
  rq.strCaption = m_strName;
  rq.nListIndex = m_nIndex;
  rq.nObsRow = nObsRow;
  rq.nRateRow = nRateRow;
  rq.pDocument = pDocument;
  if (!m_pUi->EditWell(rq)) return 0;
  // Written only after the editor is accepted; the constructor reads this entry, so the next new
  // well starts with the same choice.
  if (m_pProfile) m_pProfile->WriteProfileInt(kWellSettingsSection, kUseMultiRateEntry, m_bMultiRate);
  return 1;
}

int CWell::ImportRates(const std::string& strTimeUnits) {
  if (!m_pUi || !m_pUi->RunRatesImportWizard(RatesImportRequest{this, strTimeUnits})) return 0;
  RefreshRates();
  return 1;
}

int CWell::ImportObservations(const std::string& strLengthUnits, const std::string& strTimeUnits) {
  if (!m_pUi) return 0;
  return m_pUi->RunObsImportWizard(ObsImportRequest{this, strLengthUnits, strTimeUnits}) ? 1 : 0;
}

}  // namespace veld
