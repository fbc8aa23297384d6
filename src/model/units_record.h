#pragma once
// UnitsRecord: the units of a data set. Lengths, times and rates are kept in the units
// the user chose; conductivity and transmissivity are shown in a unit of their own. The
// data-set file stores the record in its units section; the Units sheet (Edit>Units) and
// the units step of the new-data-set wizards edit it.
//
// Four strings are the user's settings (length, time, rate, conductivity); five are
// derived from them (WithDerivedStrings) and stored beside them. The three factors follow
// from the strings (Factors); the record keeps them because the file stores them and the
// evaluation reads them, and ComputeUnitFactors brings them up to date. The three unit
// codes come from older keyword data sets and are only carried along.
//
// Everything shown or converted from the units is a const function of the record:
// nothing here changes the record to find out what a value would be in other units.

#include <string>

namespace veld {

// The three conversion factors that follow from a data set's unit strings.
struct UnitFactors {
  double dRate = 1.0;            // stored rate x factor = data length^3 per data time
  double dConductivity = 1.0;    // K in data units x factor = K in the conductivity unit
  double dTransmissivity = 1.0;  // T in data units x factor = T in the conductivity unit
};

// The label of a conductivity and of a transmissivity shown in the length and time unit
// of the conductivity setting ("ft/min", "ft\u00b2/min"; "gal/day/ft\u00b2" and
// "gal/day/ft" for gallons per square foot per day). Every K and T unit label the
// program shows is made here.
std::string ConductivityUnitLabel(const std::string& strKLength, const std::string& strKTime);
std::string TransmissivityUnitLabel(const std::string& strKLength, const std::string& strKTime);

struct UnitsRecord {
  std::string m_strLengthUnits = "ft";  // data length unit: "ft", "m" or "cm"
  std::string m_strTimeUnits = "min";   // data time unit: "sec", "min", "day" (older: "week" ...)
  std::string m_strRateUnits = "consistent";  // the rate setting: "consistent" or e.g. "gal/min"
  std::string m_strRateVolumeUnits = "ft";    // derived: volume unit of rates
  std::string m_strRateTimeUnits = "min";     // derived: time unit of rates
  std::string m_strRateUnitText = "cu. ft/min";  // derived: the rate unit as labels show it
  std::string m_strHyKUnits = "consistent";      // the conductivity setting: "consistent" or e.g. "m/day"
  std::string m_strKLengthUnits = "ft";          // derived: "ft", "m", "cm" or "gal/sq. ft"
  std::string m_strKTimeUnits = "min";           // derived: time unit of K and T labels
  int m_nLengthCode = 1;  // unit codes of older keyword data sets
  int m_nTimeCode = 2;
  int m_nRateCode = 0;
  double m_dRateFactor = 1.0;
  double m_dConductivityFactor = 1.0;
  double m_dTransmissivityFactor = 1.0;

  bool operator==(const UnitsRecord&) const = default;

  // The record with the five derived strings rebuilt from the four settings. A part of a
  // setting that names no known unit leaves the string it would set as it was.
  UnitsRecord WithDerivedStrings() const;
  // The factors as the unit strings give them (the stored ones may be older).
  UnitFactors Factors() const;
  // Stores Factors() in the three factor fields.
  void ComputeUnitFactors();
  // A rate in the chosen rate unit in data length^3 per data time, from the settings
  // alone (the derived strings as WithDerivedStrings gives them).
  double RateConversionFactor() const;

  // A conductivity or transmissivity in data units in cm/sec and square cm/sec.
  double ConvertConductivityToCmSec(double dK) const;
  double ConvertTransmissivityToSqCmSec(double dT) const;
  // Conductivities are shown in cm/sec already (no second value in cm/sec is needed).
  bool ShowsConductivityInCmSec() const { return m_strKLengthUnits == "cm" && m_strKTimeUnits == "sec"; }

  // The labels of K and T in the conductivity unit.
  std::string ConductivityUnitLabel() const;
  std::string TransmissivityUnitLabel() const;
  // The label of a parameter of unit kind nKind (1 K, 2 T, 4 length, 5 reciprocal length,
  // 7 well-loss coefficient, 10 angle; any other kind has none).
  std::string ParameterUnitLabel(int nKind) const;
  // The unit of a parameter of an aquifer layer: the data length unit for kind 4, else none.
  std::string UnitLabelForParameter(int nKind) const;
};

}  // namespace veld
