#pragma once
// Unit strings of a data set and the conversion factors that follow from them.
// All comparisons are exact and case-sensitive: a unit text outside the tables
// converts with factor 1.

#include <string>

#include "model/units_record.h"

namespace veld {

class Profile;

// Cubic data-length units per rate volume unit (ft, m, cm against ft, m, gal, L, Imp. gal).
double RateVolumeFactor(const std::string& strLength, const std::string& strVolume);
// Length of time unit strUnit in data time units strDataTime (sec, min, day, week, month, year).
double TimeUnitLength(const std::string& strDataTime, const std::string& strUnit);
// Factor that converts a rate in strVolume per strRateTime into cubic strLength per
// strTime: the volume factor over the length of the rate's time unit in data time units.
double RateConversionFactor(const std::string& strLength, const std::string& strTime,
                            const std::string& strVolume, const std::string& strRateTime);
// Length factor w and volume factor v from data length unit to conductivity length unit.
void ConductivityLengthFactors(const std::string& strLength, const std::string& strKLength, double& dW,
                               double& dV);

// The rate strings that follow from the rate setting ("consistent" or a unit text
// such as "gal/min"): volume unit, time unit and label. The unit editor applies
// this before it stores the settings. Parts of the setting that name no known
// unit leave the previous strings as they were.
void DeriveRateUnits(const std::string& strRateSetting, const std::string& strLength,
                     const std::string& strTime, std::string& strVolume, std::string& strRateTime,
                     std::string& strLabel);
// The same for the conductivity setting: length and time unit of K and T labels.
void DeriveConductivityUnits(const std::string& strHyKSetting, const std::string& strLength,
                             const std::string& strTime, std::string& strKLength, std::string& strKTime);

// The four settings become the defaults of new data sets; the rate only outside slug
// tests (nTestType 2), whose editor offers no rate.
void SaveUnitsDefaults(Profile& profile, const UnitsRecord& units, int nTestType);

// Exact sizes of the units a data set counts in: metres in a length unit ("ft", "m",
// "cm"), seconds in a time unit ("sec" ... "year"; a month is 30.4375 days, a year 365.25)
// and cubic metres in a rate volume unit ("ft", "m", "gal", "L", "Imp. gal"); 0 for a
// text outside these.
double MetresPerLengthUnit(const std::string& strUnit);
double SecondsPerTimeUnit(const std::string& strUnit);
double CubicMetresPerVolumeUnit(const std::string& strUnit);

// The units the numbers of a data set's wells are written in.
struct WellUnits {
  std::string strLength = "ft";
  std::string strTime = "min";
  std::string strRateVolume = "ft";
  std::string strRateTime = "min";
};
// What one unit of each kind of the first set is in the second (1 where either is unknown).
struct WellUnitFactors {
  double dLength = 1.0;
  double dTime = 1.0;
  double dRate = 1.0;
};
WellUnitFactors UnitFactorsBetween(const WellUnits& from, const WellUnits& to);
// The units of a data set's wells.
WellUnits WellUnitsOf(const UnitsRecord& units);

// Scales of the slug-test corrections, which know only a few units: data length
// units per metre (3.2808 for "ft", 100 for "cm", else 1) and seconds per data
// time unit (60 for "min", 86400 for "day", else 1).
inline double CorrectionLengthScale(const std::string& strLength) {
  return strLength == "ft" ? 3.2808 : strLength == "cm" ? 100.0 : 1.0;
}
inline double CorrectionTimeScale(const std::string& strTime) {
  return strTime == "min" ? 60.0 : strTime == "day" ? 86400.0 : 1.0;
}

}  // namespace veld
