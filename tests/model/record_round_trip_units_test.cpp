// The units of a data set through the data-set file as one record: every field given
// a value of its own, written, read into a fresh document and compared whole. Several
// fields share a default ("ft" for three strings, "min" for three, 1.0 for the three
// factors), so a field written into another's place shows only here.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "model/record_round_trip.h"
#include "model/units_record.h"

using namespace veld;

namespace record_round_trip_units_test {

// The names of the fields in which two records differ.
std::string DifferingFields(const UnitsRecord& a, const UnitsRecord& b) {
  std::string str;
  const auto check = [&](const char* pName, const auto& x, const auto& y) {
    if (!(x == y)) str += std::string(" ") + pName;
  };
  check("m_strLengthUnits", a.m_strLengthUnits, b.m_strLengthUnits);
  check("m_strTimeUnits", a.m_strTimeUnits, b.m_strTimeUnits);
  check("m_strRateUnits", a.m_strRateUnits, b.m_strRateUnits);
  check("m_strRateVolumeUnits", a.m_strRateVolumeUnits, b.m_strRateVolumeUnits);
  check("m_strRateTimeUnits", a.m_strRateTimeUnits, b.m_strRateTimeUnits);
  check("m_strRateUnitText", a.m_strRateUnitText, b.m_strRateUnitText);
  check("m_strHyKUnits", a.m_strHyKUnits, b.m_strHyKUnits);
  check("m_strKLengthUnits", a.m_strKLengthUnits, b.m_strKLengthUnits);
  check("m_strKTimeUnits", a.m_strKTimeUnits, b.m_strKTimeUnits);
  check("m_nLengthCode", a.m_nLengthCode, b.m_nLengthCode);
  check("m_nTimeCode", a.m_nTimeCode, b.m_nTimeCode);
  check("m_nRateCode", a.m_nRateCode, b.m_nRateCode);
  check("m_dRateFactor", a.m_dRateFactor, b.m_dRateFactor);
  check("m_dConductivityFactor", a.m_dConductivityFactor, b.m_dConductivityFactor);
  check("m_dTransmissivityFactor", a.m_dTransmissivityFactor, b.m_dTransmissivityFactor);
  return str;
}

TEST(RecordRoundTripUnits, TheWholeUnitsRecordComesBack) {
  CStandaloneDoc written;
  // Every field stored, each its own value and none its default.
  UnitsRecord units;
  units.m_strLengthUnits = "m";
  units.m_strTimeUnits = "day";
  units.m_strRateUnits = "gal/min";
  units.m_strRateVolumeUnits = "gal";
  units.m_strRateTimeUnits = "sec";  // the tables' units, so that the factors are not 1
  units.m_strRateUnitText = "Imp. gal/day";
  units.m_strHyKUnits = "cm/sec";
  units.m_strKLengthUnits = "cm";
  units.m_strKTimeUnits = "week";
  units.m_nLengthCode = 11;
  units.m_nTimeCode = 12;
  units.m_nRateCode = 13;
  units.m_dRateFactor = 0.125;
  units.m_dConductivityFactor = 0.375;
  units.m_dTransmissivityFactor = 0.625;
  const std::string strChanged = DifferingFields(units, UnitsRecord());
  ASSERT_EQ(std::count(strChanged.begin(), strChanged.end(), ' '), 15) << strChanged;
  written.doc.Units() = units;

  // The reader ends with a data check, which brings the three stored factors up to date
  // with the strings: they come back as the strings give them (not as 0.125, 0.375, 0.625).
  UnitsRecord expected = units;
  expected.ComputeUnitFactors();
  ASSERT_NE(expected.m_dRateFactor, 1.0);
  ASSERT_NE(expected.m_dConductivityFactor, expected.m_dTransmissivityFactor);

  const auto pRead = WriteAndReadBack(written.doc);
  EXPECT_EQ(pRead->doc.Units(), expected) << "differing:" << DifferingFields(pRead->doc.Units(), expected);
}

}  // namespace record_round_trip_units_test
