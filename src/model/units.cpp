// Units: the factors between data units, rate units and the units in which
// conductivity and transmissivity are shown, the strings derived from the unit
// settings, and the unit labels.

#include "model/units.h"

#include <initializer_list>
#include <string_view>
#include <utility>

namespace veld {

namespace {

// A string shorter than the prefix compares unequal, and position 0 is valid even for an empty
// string, so no length check is needed.
bool StartsWith(const std::string& s, std::string_view prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}
bool Contains(const std::string& s, std::string_view part) {
  return s.find(part) != std::string::npos;
}

// The index returned is a row or column of the caller's factor table, so the names must be listed
// in the table's order.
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
  // Real sizes are positive, which lets callers read 0 as "unknown" and test with > 0 before
  // dividing.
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

}  // namespace

// One volume unit expressed in cubes of the data length: with "ft" and "gal" the entry is 0.13368,
// so 100 gal become 13.368 cubic feet. The units "ft", "m" and "cm" stand for their cubes when
// used as a volume.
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
  // Dividing the source size by the target size gives the multiplier for a number: ft to m is
  // 0.3048 / 1, so 10 ft become 3.048 m. The guard also prevents a division by the 0 of an unknown
  // unit.
  const auto ratio = [](double a, double b) { return a > 0.0 && b > 0.0 ? a / b : 1.0; };
  WellUnitFactors f;
  f.dLength = ratio(MetresPerLengthUnit(from.strLength), MetresPerLengthUnit(to.strLength));
  f.dTime = ratio(SecondsPerTimeUnit(from.strTime), SecondsPerTimeUnit(to.strTime));
  const double dFromRateTime = SecondsPerTimeUnit(from.strRateTime);
  const double dToRateTime = SecondsPerTimeUnit(to.strRateTime);
  const double dFromVolume = CubicMetresPerVolumeUnit(from.strRateVolume);
  const double dToVolume = CubicMetresPerVolumeUnit(to.strRateVolume);
  // A rate is converted only when all four of its units are known, never by volume or time alone.
  // From gal/min to L/sec the factor is (0.003785411784 / 60) / (0.001 / 1), about 0.0631.
  if (dFromRateTime > 0.0 && dToRateTime > 0.0 && dFromVolume > 0.0 && dToVolume > 0.0)
    f.dRate = (dFromVolume / dFromRateTime) / (dToVolume / dToRateTime);
  return f;
}

WellUnits WellUnitsOf(const UnitsRecord& units) {
  return {units.m_strLengthUnits, units.m_strTimeUnits, units.m_strRateVolumeUnits, units.m_strRateTimeUnits};
}

// The table gives how many data time units fit in strUnit: data in "min" against "day" gives 1440.
// Only "sec", "min" and "day" have columns, so a "consistent" setting on data in weeks finds none
// and gets 1, which is right because both units are then the same.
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
  // The time factor divides because the rate's time unit is in the denominator: gal/day with data
  // in ft and min gives 0.13368 / 1440, about 0.0000928 cubic feet per minute.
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
  // Both outputs are set before the lookup can fail, so callers get neutral factors for an unknown
  // unit.
  dW = 1.0;
  dV = 1.0;
  if (r < 0 || c < 0) return;
  dW = kW[r][c];
  // Gallons per square foot keep the foot as their length, so that column repeats the "ft" one;
  // the 7.481 gallons in a cubic foot are passed separately because they must be applied once,
  // whatever the power of the length.
  if (c == 3) dV = 7.481;
}

void DeriveRateUnits(const std::string& strRateSetting, const std::string& strLength,
                     const std::string& strTime, std::string& strVolume, std::string& strRateTime,
                     std::string& strLabel) {
  // A consistent rate takes both units from the data: "m" and "day" give the label "cu. m/day".
  // Any other setting becomes the label unchanged, even if its parts are not recognised.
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
  // Volume and time are recognised independently, so a setting may update one and leave the other:
  // "gal/min" sets "gal" and "min", while "gal" alone keeps the previous time unit.
  if (const char* p = FindTimeUnit(strRateSetting)) strRateTime = std::string(p);
}

void DeriveConductivityUnits(const std::string& strHyKSetting, const std::string& strLength,
                             const std::string& strTime, std::string& strKLength, std::string& strKTime) {
  if (strHyKSetting == "consistent") {
    strKLength = strLength;
    strKTime = strTime;
    return;
  }
  // Only the start of the setting is tested, so a gallon setting is not taken for feet by the "ft"
  // later in it. The result "gal/sq. ft" must match the spelling that ConductivityLengthFactors
  // and the label functions compare with.
  const char* pLength = StartsWith(strHyKSetting, "ft")    ? "ft"
                        : StartsWith(strHyKSetting, "m")   ? "m"
                        : StartsWith(strHyKSetting, "cm")  ? "cm"
                        : StartsWith(strHyKSetting, "gal") ? "gal/sq. ft"
                                                           : nullptr;
  if (pLength) strKLength = std::string(pLength);
  if (const char* p = FindTimeUnit(strHyKSetting)) strKTime = std::string(p);
}

std::string ConductivityUnitLabel(const std::string& strKLength, const std::string& strKTime) {
  // Gallons per square foot per time unit: a volume per area per time.
  return strKLength == "gal/sq. ft" ? "gal/" + strKTime + "/ft\u00b2" : strKLength + "/" + strKTime;
}

// Transmissivity is conductivity times a thickness, so the length is squared, while for gallons
// one foot of the square foot cancels.
std::string TransmissivityUnitLabel(const std::string& strKLength, const std::string& strKTime) {
  return strKLength == "gal/sq. ft" ? "gal/" + strKTime + "/ft" : strKLength + "\u00b2/" + strKTime;
}

namespace {

// The conductivity and transmissivity factors from data length and time units to a
// conductivity length and time unit.
void ConductivityFactors(const std::string& strLength, const std::string& strTime,
                         const std::string& strKLength, const std::string& strKTime, UnitFactors& f) {
  // K carries one length and T two, hence w once and squared; v enters each once. From ft and min
  // to m/day, K gets 1440 x 0.3048 = 438.912 and T gets 1440 x 0.3048 x 0.3048, about 133.78. To
  // gallons per day, K in ft/min gets 1440 x 7.481 = 10772.64.
  double w = 1.0, v = 1.0;
  ConductivityLengthFactors(strLength, strKLength, w, v);
  const double dTime = TimeUnitLength(strTime, strKTime);
  f.dConductivity = dTime * w * v;
  f.dTransmissivity = dTime * w * w * v;
}

}  // namespace

UnitsRecord UnitsRecord::WithDerivedStrings() const {
  // Starting from a copy is what preserves the old text where a setting is not recognised. The
  // three numeric factors are copied too and still belong to the previous strings until
  // ComputeUnitFactors runs on the result.
  UnitsRecord u = *this;
  DeriveRateUnits(m_strRateUnits, m_strLengthUnits, m_strTimeUnits, u.m_strRateVolumeUnits,
                  u.m_strRateTimeUnits, u.m_strRateUnitText);
  DeriveConductivityUnits(m_strHyKUnits, m_strLengthUnits, m_strTimeUnits, u.m_strKLengthUnits,
                          u.m_strKTimeUnits);
  return u;
}

UnitFactors UnitsRecord::Factors() const {
  UnitFactors f;
  // The derived strings are read as stored, so after a change of settings they must be rebuilt
  // first. The namespace qualifier is needed because the member function of the same name hides
  // the free one.
  f.dRate = veld::RateConversionFactor(m_strLengthUnits, m_strTimeUnits, m_strRateVolumeUnits, m_strRateTimeUnits);
  ConductivityFactors(m_strLengthUnits, m_strTimeUnits, m_strKLengthUnits, m_strKTimeUnits, f);
  return f;
}

void UnitsRecord::ComputeUnitFactors() {
  const UnitFactors f = Factors();
  m_dRateFactor = f.dRate;
  m_dConductivityFactor = f.dConductivity;
  m_dTransmissivityFactor = f.dTransmissivity;
}

double UnitsRecord::RateConversionFactor() const {
  // Works on a temporary record with rebuilt strings, so outdated derived strings in this one do
  // not affect the result.
  return WithDerivedStrings().Factors().dRate;
}

double UnitsRecord::ConvertConductivityToCmSec(double dK) const {
  UnitFactors f;
  // The target is fixed, so the conductivity setting plays no part. For data in ft and min the
  // factor is 0.0166667 x 30.48, about 0.508.
  ConductivityFactors(m_strLengthUnits, m_strTimeUnits, "cm", "sec", f);
  return dK * f.dConductivity;
}

double UnitsRecord::ConvertTransmissivityToSqCmSec(double dT) const {
  UnitFactors f;
  ConductivityFactors(m_strLengthUnits, m_strTimeUnits, "cm", "sec", f);
  return dT * f.dTransmissivity;
}

std::string UnitsRecord::ConductivityUnitLabel() const {
  return veld::ConductivityUnitLabel(m_strKLengthUnits, m_strKTimeUnits);
}

std::string UnitsRecord::TransmissivityUnitLabel() const {
  return veld::TransmissivityUnitLabel(m_strKLengthUnits, m_strKTimeUnits);
}

std::string UnitsRecord::ParameterUnitLabel(int nKind) const {
  switch (nKind) {
    case 1:
      return ConductivityUnitLabel();
    case 2:
      return TransmissivityUnitLabel();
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

std::string UnitsRecord::UnitLabelForParameter(int nKind) const {
  // Unlike ParameterUnitLabel, this gives an empty text for K and T as well.
  return nKind == 4 ? m_strLengthUnits : std::string();
}

}  // namespace veld
