// Units: the factors between data units, rate units and the units in which
// conductivity and transmissivity are shown, and the parameter unit labels.

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "model/units.h"
#include "model/veld_doc.h"

namespace veld {

namespace {

bool StartsWith(const std::string& s, std::string_view prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}
bool Contains(const std::string& s, std::string_view part) {
  return s.find(part) != std::string::npos;
}

int IndexOf(const std::string& s, std::initializer_list<std::string_view> names) {
  int i = 0;
  for (std::string_view n : names) {
    if (s == n) return i;
    ++i;
  }
  return -1;
}

// The size of a unit named exactly so in a table of sizes; 0 for a name not in it.
template <std::size_t N>
double SizeOfUnit(const std::pair<std::string_view, double> (&units)[N], const std::string& strUnit) {
  for (const auto& [name, d] : units)
    if (strUnit == name) return d;
  return 0.0;
}

// The time unit found in a setting: "sec", "min" or "day", tested in that order.
const char* FindTimeUnit(const std::string& strSetting) {
  for (const char* p : {"sec", "min", "day"})
    if (Contains(strSetting, p)) return p;
  return nullptr;
}

// A conversion factor as it would be with the conductivity in cm and seconds; the
// data set's own units and factors are put back before returning.
double FactorInCmSec(CVeldDoc& doc, double CVeldDoc::*pFactor) {
  const std::string strLength = doc.m_strKLengthUnits, strTime = doc.m_strKTimeUnits;
  doc.m_strKLengthUnits = "cm";
  doc.m_strKTimeUnits = "sec";
  doc.ComputeUnitFactors();
  const double dFactor = doc.*pFactor;
  doc.m_strKLengthUnits = strLength;
  doc.m_strKTimeUnits = strTime;
  doc.ComputeUnitFactors();
  return dFactor;
}

}  // namespace

double RateVolumeFactor(const std::string& strLength, const std::string& strVolume) {
  // Rows: data length ft, m, cm. Columns: volume ft, m, gal, L, Imp. gal.
  static constexpr double kTable[3][5] = {
      {1.0, 35.3145, 0.13368, 0.0353145, 0.16054},
      {0.028317, 1.0, 0.0037854, 0.001, 0.0045461},
      {28317.0, 1e6, 3785.4, 1000.0, 4546.1},
  };
  const int r = IndexOf(strLength, {"ft", "m", "cm"});
  const int c = IndexOf(strVolume, {"ft", "m", "gal", "L", "Imp. gal"});
  return r < 0 || c < 0 ? 1.0 : kTable[r][c];
}

double MetresPerLengthUnit(const std::string& strUnit) {
  static constexpr std::pair<std::string_view, double> kUnits[] = {{"ft", 0.3048}, {"m", 1.0}, {"cm", 0.01}};
  return SizeOfUnit(kUnits, strUnit);
}

double SecondsPerTimeUnit(const std::string& strUnit) {
  static constexpr std::pair<std::string_view, double> kUnits[] = {
      {"sec", 1.0},         {"min", 60.0},          {"day", 86400.0},
      {"week", 604800.0},   {"month", 2629800.0},   {"year", 31557600.0}};
  return SizeOfUnit(kUnits, strUnit);
}

double CubicMetresPerVolumeUnit(const std::string& strUnit) {
  static constexpr double kFoot = 0.3048;
  static constexpr std::pair<std::string_view, double> kUnits[] = {{"ft", kFoot * kFoot * kFoot},
                                                                   {"m", 1.0},
                                                                   {"gal", 0.003785411784},
                                                                   {"L", 0.001},
                                                                   {"Imp. gal", 0.00454609}};
  return SizeOfUnit(kUnits, strUnit);
}

WellUnitFactors UnitFactorsBetween(const WellUnits& from, const WellUnits& to) {
  const auto ratio = [](double a, double b) { return a > 0.0 && b > 0.0 ? a / b : 1.0; };
  WellUnitFactors f;
  f.dLength = ratio(MetresPerLengthUnit(from.strLength), MetresPerLengthUnit(to.strLength));
  f.dTime = ratio(SecondsPerTimeUnit(from.strTime), SecondsPerTimeUnit(to.strTime));
  const double dFromRateTime = SecondsPerTimeUnit(from.strRateTime);
  const double dToRateTime = SecondsPerTimeUnit(to.strRateTime);
  const double dFromVolume = CubicMetresPerVolumeUnit(from.strRateVolume);
  const double dToVolume = CubicMetresPerVolumeUnit(to.strRateVolume);
  if (dFromRateTime > 0.0 && dToRateTime > 0.0 && dFromVolume > 0.0 && dToVolume > 0.0)
    f.dRate = (dFromVolume / dFromRateTime) / (dToVolume / dToRateTime);
  return f;
}

WellUnits WellUnitsOf(const CVeldDoc& doc) {
  return {doc.m_strLengthUnits, doc.m_strTimeUnits, doc.m_strRateVolumeUnits, doc.m_strRateTimeUnits};
}

double TimeUnitLength(const std::string& strDataTime, const std::string& strUnit) {
  // Rows: data time unit. Columns: sec, min, day. A month is 30.4375 days, a year 365.25.
  static constexpr double kTable[6][3] = {
      {1.0, 60.0, 86400.0},
      {0.0166667, 1.0, 1440.0},
      {0.0000115741, 0.000694444, 1.0},
      {1.6534391534391535e-6, 0.0000992063492063492, 0.14285714285714285},
      {3.802570537683474e-7, 0.000022815423226100844, 0.03285420944558522},
      {3.168808781402895e-8, 1.901285268841737e-6, 0.0027378507871321013},
  };
  const int r = IndexOf(strDataTime, {"sec", "min", "day", "week", "month", "year"});
  const int c = IndexOf(strUnit, {"sec", "min", "day"});
  return r < 0 || c < 0 ? 1.0 : kTable[r][c];
}

double RateConversionFactor(const std::string& strLength, const std::string& strTime,
                            const std::string& strVolume, const std::string& strRateTime) {
  return RateVolumeFactor(strLength, strVolume) / TimeUnitLength(strTime, strRateTime);
}

void ConductivityLengthFactors(const std::string& strLength, const std::string& strKLength, double& dW,
                               double& dV) {
  // Rows: data length ft, m, cm. Columns: ft, m, cm, gal/sq. ft.
  static constexpr double kW[3][4] = {
      {1.0, 0.3048, 30.48, 1.0},
      {3.2808, 1.0, 100.0, 3.2808},
      {0.032808, 0.01, 1.0, 0.032808},
  };
  const int r = IndexOf(strLength, {"ft", "m", "cm"});
  const int c = IndexOf(strKLength, {"ft", "m", "cm", "gal/sq. ft"});
  dW = 1.0;
  dV = 1.0;
  if (r < 0 || c < 0) return;
  dW = kW[r][c];
  if (c == 3) dV = 7.481;
}

void DeriveRateUnits(const std::string& strRateSetting, const std::string& strLength,
                     const std::string& strTime, std::string& strVolume, std::string& strRateTime,
                     std::string& strLabel) {
  if (strRateSetting == "consistent") {
    strVolume = strLength;
    strRateTime = strTime;
    strLabel = "cu. " + strLength + "/" + strTime;
    return;
  }
  strLabel = strRateSetting;
  // The first prefix that the setting begins with decides. The units editor offers the
  // cube forms ("ft\u00b3/min"); older settings wrote "cu. ft/min".
  static constexpr std::pair<std::string_view, const char*> kVolumes[] = {
      {"cu. ft", "ft"},    {"ft\u00b3", "ft"}, {"cu. m", "m"}, {"m\u00b3", "m"},
      {"Imp", "Imp. gal"}, {"gal", "gal"},     {"L", "L"},
  };
  const char* pVolume = nullptr;
  for (const auto& [prefix, pName] : kVolumes)
    if (StartsWith(strRateSetting, prefix)) {
      pVolume = pName;
      break;
    }
  // Move-assigned temporaries: plain assignment of literals trips a false
  // -Wrestrict in GCC 12's string code.
  if (pVolume) strVolume = std::string(pVolume);
  if (const char* p = FindTimeUnit(strRateSetting)) strRateTime = std::string(p);
}

void DeriveConductivityUnits(const std::string& strHyKSetting, const std::string& strLength,
                             const std::string& strTime, std::string& strKLength, std::string& strKTime) {
  if (strHyKSetting == "consistent") {
    strKLength = strLength;
    strKTime = strTime;
    return;
  }
  const char* pLength = StartsWith(strHyKSetting, "ft")    ? "ft"
                        : StartsWith(strHyKSetting, "m")   ? "m"
                        : StartsWith(strHyKSetting, "cm")  ? "cm"
                        : StartsWith(strHyKSetting, "gal") ? "gal/sq. ft"
                                                           : nullptr;
  if (pLength) strKLength = std::string(pLength);
  if (const char* p = FindTimeUnit(strHyKSetting)) strKTime = std::string(p);
}

void UpdateDerivedUnits(UnitsSheetData& u) {
  DeriveRateUnits(u.strRateUnits, u.strLengthUnits, u.strTimeUnits, u.strRateVolumeUnits, u.strRateTimeUnits,
                  u.strRateUnitText);
  DeriveConductivityUnits(u.strHyKUnits, u.strLengthUnits, u.strTimeUnits, u.strKLengthUnits,
                          u.strKTimeUnits);
}

double RateConversionFactor(UnitsSheetData& u) {
  UpdateDerivedUnits(u);
  return RateConversionFactor(u.strLengthUnits, u.strTimeUnits, u.strRateVolumeUnits, u.strRateTimeUnits);
}

std::string TransmissivityUnitLabel(const std::string& strKLength, const std::string& strKTime) {
  return strKLength == "gal/sq. ft" ? "gal/day/ft" : strKLength + "\u00b2/" + strKTime;
}

void CVeldDoc::DeriveUnitStrings() {
  DeriveRateUnits(m_strRateUnits, m_strLengthUnits, m_strTimeUnits, m_strRateVolumeUnits, m_strRateTimeUnits,
                  m_strRateUnitText);
  DeriveConductivityUnits(m_strHyKUnits, m_strLengthUnits, m_strTimeUnits, m_strKLengthUnits,
                          m_strKTimeUnits);
}

void CVeldDoc::ComputeUnitFactors() {
  m_dRateFactor =
      RateConversionFactor(m_strLengthUnits, m_strTimeUnits, m_strRateVolumeUnits, m_strRateTimeUnits);

  double w = 1.0, v = 1.0;
  ConductivityLengthFactors(m_strLengthUnits, m_strKLengthUnits, w, v);
  const double dTime = TimeUnitLength(m_strTimeUnits, m_strKTimeUnits);
  m_dConductivityFactor = dTime * w * v;
  m_dTransmissivityFactor = dTime * w * w * v;
}

double CVeldDoc::ConvertConductivityToCmSec(double dK) {
  return dK * FactorInCmSec(*this, &CVeldDoc::m_dConductivityFactor);
}

double CVeldDoc::ConvertTransmissivityToSqCmSec(double dT) {
  return dT * FactorInCmSec(*this, &CVeldDoc::m_dTransmissivityFactor);
}

std::string CVeldDoc::ParameterUnitLabel(int nKind) const {
  const bool bGallons = m_strKLengthUnits == "gal/sq. ft";
  switch (nKind) {
    case 1:
      return bGallons ? "gal/day/ft\u00b2" : m_strKLengthUnits + "/" + m_strKTimeUnits;
    case 2:
      return TransmissivityUnitLabel(m_strKLengthUnits, m_strKTimeUnits);
    case 4:
      return m_strLengthUnits;
    case 5:
      return "1/" + m_strLengthUnits;
    case 7:
      return m_strLengthUnits + "/(" + m_strLengthUnits + "\u00b3/" + m_strTimeUnits + ")\u00b2";
    case 10:
      return "degrees";
    default:
      return {};
  }
}

void CVeldDoc::UpdateParameterUnits() {
  const int n = std::min(m_nParamCount, m_paramUnits.GetSize() - 1);
  for (int i = 1; i <= n && i < m_paramKinds.GetSize(); ++i)
    m_paramUnits[i] = ParameterUnitLabel(m_paramKinds[i]);
}

namespace {

// The nine unit strings of the document and of the units editor's record, pairwise.
using UnitField = std::pair<std::string CVeldDoc::*, std::string UnitsSheetData::*>;
const std::array<UnitField, 9> kUnitFields = {{
    {&CVeldDoc::m_strLengthUnits, &UnitsSheetData::strLengthUnits},
    {&CVeldDoc::m_strTimeUnits, &UnitsSheetData::strTimeUnits},
    {&CVeldDoc::m_strRateUnits, &UnitsSheetData::strRateUnits},
    {&CVeldDoc::m_strHyKUnits, &UnitsSheetData::strHyKUnits},
    {&CVeldDoc::m_strRateVolumeUnits, &UnitsSheetData::strRateVolumeUnits},
    {&CVeldDoc::m_strRateTimeUnits, &UnitsSheetData::strRateTimeUnits},
    {&CVeldDoc::m_strRateUnitText, &UnitsSheetData::strRateUnitText},
    {&CVeldDoc::m_strKLengthUnits, &UnitsSheetData::strKLengthUnits},
    {&CVeldDoc::m_strKTimeUnits, &UnitsSheetData::strKTimeUnits},
}};

}  // namespace

UnitsSheetData CVeldDoc::GetUnitsRecord() const {
  UnitsSheetData u;
  u.nTestType = m_nTestType;
  for (const auto& [pDoc, pRec] : kUnitFields) u.*pRec = this->*pDoc;
  return u;
}

void CVeldDoc::StoreUnitsRecord(const UnitsSheetData& u) {
  for (const auto& [pDoc, pRec] : kUnitFields) this->*pDoc = u.*pRec;
  ComputeUnitFactors();
  UpdateParameterUnits();
}

void CVeldDoc::OnEditUnits() {
  UnitsSheetData u = GetUnitsRecord();
  if (!m_ui.RunUnitsSheet(u)) return;
  StoreUnitsRecord(u);
  CheckErrors();
  MarkDataChanged(0);
  SetModifiedFlag();
  m_bDataChanged = 1;
  UpdateAllViews(1);
}

std::string CVeldDoc::UnitLabelForParameter(int nKind) const {
  return nKind == 4 ? m_strLengthUnits : std::string();
}

}  // namespace veld
