/*
 * Holds the unit conversions to known numbers: the tables, the strings derived from the settings,
 * the factors computed from those strings, and the editing and saving of a units record. Data
 * flows one way, from settings to derived strings to factors, and SetUnits of the fixture runs the
 * steps in that order. One test writes the derived strings itself, and the table functions are
 * also called directly, so that spellings no setting yields can be tried. The units editor is
 * replaced by a script that gives queued answers.
 */
#include "model/units.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "model/doc_test_helpers.h"
#include "model/veld_doc.h"
#include "platform/archive.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"

using namespace veld;

namespace {

// The document is built over the scripted editor and a profile nothing has been written to, so its
// units are the built-in defaults until a test sets others.
class UnitsTest : public ::testing::Test {
protected:
  // Sets the data units and the two settings, derives the unit strings and the factors.
  void SetUnits(const char* pLength, const char* pTime, const char* pRate, const char* pHyK) {
    m_doc.m_strLengthUnits = pLength;
    m_doc.m_strTimeUnits = pTime;
    m_doc.m_strRateUnits = pRate;
    m_doc.m_strHyKUnits = pHyK;
    // WithDerivedStrings returns a new record and leaves the one it is called on unchanged, hence
    // the assignment. It has to come before ComputeUnitFactors, which reads the derived strings;
    // the other way round the factors would belong to the previous units.
    m_doc.Units() = m_doc.WithDerivedStrings();
    m_doc.ComputeUnitFactors();
  }

  // The units editor as a script: records what it was given and answers with the queued
  // record (OK), or Cancel when none is queued.
  struct CUnitsScriptUi : CRecordingUi {
    struct Run {
      UnitsRecord units;
      int nTestType = 0;
    };
    bool RunUnitsSheet(UnitsRecord& units, int nTestType) override {
      // Recorded before the answer is written over units, so runs holds what the document passed
      // in, for a cancelled run too.
      runs.push_back({units, nTestType});
      if (answers.empty()) return false;
      units = answers.front();
      answers.pop_front();
      return true;
    }
    std::vector<Run> runs;
    std::deque<UnitsRecord> answers;
  };

  // The editor and the profile are declared before the document because members are built in this
  // order and destroyed in reverse: m_doc is constructed from both.
  CUnitsScriptUi m_ui;
  CMemoryProfile m_profile;
  CVeldDoc m_doc{m_ui, m_profile};
};

}  // namespace

TEST_F(UnitsTest, RateFactorFromWorkedExamples) {
  // Feet and days with rates in gallons per minute: cubic feet per day per gal/min.
  SetUnits("ft", "day", "gal/min", "consistent");
  EXPECT_EQ(m_doc.m_strRateVolumeUnits, "gal");
  EXPECT_EQ(m_doc.m_strRateTimeUnits, "min");
  // The volume factor says how many data volumes one rate volume holds, the divisor how long one
  // rate time unit is in data time units. Here 0.13368 cu. ft per gallon over 0.000694444 day per
  // minute gives about 192.5 cu. ft/day for 1 gal/min.
  EXPECT_DOUBLE_EQ(m_doc.m_dRateFactor, 0.13368 / 0.000694444);
  EXPECT_NEAR(m_doc.m_dRateFactor, 192.5, 0.01);

  // Centimetres and seconds with rates in cubic feet per second.
  SetUnits("cm", "sec", "cu. ft/sec", "consistent");
  EXPECT_EQ(m_doc.m_strRateVolumeUnits, "ft");
  // Both times are seconds, so the divisor is 1 and the cubic centimetres in a cubic foot remain.
  EXPECT_DOUBLE_EQ(m_doc.m_dRateFactor, 28317.0);

  // A data time unit of a year with rates per minute: a minute is a tiny part of a year.
  SetUnits("ft", "year", "cu. ft/min", "consistent");
  // Both volumes are cubic feet, so the numerator is 1; the quotient is about 525960, the minutes
  // in a year of 365.25 days.
  EXPECT_DOUBLE_EQ(m_doc.m_dRateFactor, 1.0 / 1.901285268841737e-6);

  // Consistent rates convert with 1 and are labelled from the data units.
  SetUnits("m", "sec", "consistent", "consistent");
  EXPECT_EQ(m_doc.m_strRateUnitText, "cu. m/sec");
  EXPECT_EQ(m_doc.m_dRateFactor, 1.0);
}

TEST_F(UnitsTest, TransmissivityInGallonsPerDayPerFoot) {
  SetUnits("m", "min", "consistent", "gal/day/sq. ft");
  EXPECT_EQ(m_doc.m_strKLengthUnits, "gal/sq. ft");
  EXPECT_EQ(m_doc.m_strKTimeUnits, "day");
  // Per minute becomes per day by 1440, metres become feet by 3.2808, and cubic feet become
  // gallons by 7.481: 1 m/min is about 35343 gal/day/sq. ft.
  EXPECT_DOUBLE_EQ(m_doc.m_dConductivityFactor, 1440.0 * 3.2808 * 7.481);
  // Transmissivity is conductivity times a thickness, so the length factor enters twice. The
  // gallon factor stays single, because the unit still holds one volume.
  EXPECT_DOUBLE_EQ(m_doc.m_dTransmissivityFactor, 3.2808 * 3.2808 * 1440.0 * 7.481);
  EXPECT_EQ(m_doc.ParameterUnitLabel(1), "gal/day/ft\u00b2");
  // The extra foot cancels one of the two in the denominator, which leaves gal/day/ft and not a
  // squared unit.
  EXPECT_EQ(m_doc.ParameterUnitLabel(2), "gal/day/ft");
}

TEST_F(UnitsTest, ConductivityInMetresPerDayFromFeetAndMinutes) {
  SetUnits("ft", "min", "consistent", "m/day");
  // 1 ft/min is 1440 x 0.3048 = 438.912 m/day. The volume factor is 1 for K units that are a plain
  // length over a time.
  EXPECT_DOUBLE_EQ(m_doc.m_dConductivityFactor, 1440.0 * 0.3048);
  EXPECT_DOUBLE_EQ(m_doc.m_dTransmissivityFactor, 1440.0 * 0.3048 * 0.3048);
  EXPECT_EQ(m_doc.ParameterUnitLabel(1), "m/day");
  EXPECT_EQ(m_doc.ParameterUnitLabel(2), "m\u00b2/day");
}

TEST_F(UnitsTest, UnknownOrDifferentlyCasedUnitsGiveFactorOne) {
  struct Case {
    const char *pLength, *pTime, *pVolume, *pRateTime, *pKLength, *pKTime;
  };
  const Case cases[] = {
      {"FT", "min", "gal", "min", "m", "day"},   // length unit in capitals
      {"ft", "Min", "gal", "day", "m", "day"},   // time unit with a capital
      {"ft", "hour", "gal", "min", "m", "day"},  // time unit outside the tables
      {"ft", "min", "Gal", "MIN", "M", "Day"},   // rate and K units cased differently
      {"yd", "fortnight", "gal", "min", "m", "day"},
  };
  // The strings are written directly, without SetUnits, whose derivation would replace the rate
  // and K strings by those of the settings.
  for (const Case& c : cases) {
    m_doc.m_strLengthUnits = c.pLength;
    m_doc.m_strTimeUnits = c.pTime;
    m_doc.m_strRateVolumeUnits = c.pVolume;
    m_doc.m_strRateTimeUnits = c.pRateTime;
    m_doc.m_strKLengthUnits = c.pKLength;
    m_doc.m_strKTimeUnits = c.pKTime;
    m_doc.ComputeUnitFactors();
    SCOPED_TRACE(std::string(c.pLength) + " " + c.pTime + " " + c.pVolume);
    // Every unknown unit contributes a 1; the known ones still convert.
    const double a = RateVolumeFactor(c.pLength, c.pVolume);
    const double h = TimeUnitLength(c.pTime, c.pRateTime);
    // The expected value uses the same table functions, so the loop checks how the two parts are
    // combined and the literal checks below cover the fallback itself. For ft, Min, gal, day the
    // volume is known and the time is not: 0.13368 / 1 = 0.13368.
    EXPECT_EQ(m_doc.m_dRateFactor, a / h);
  }
  EXPECT_EQ(RateVolumeFactor("FT", "gal"), 1.0);
  EXPECT_EQ(RateVolumeFactor("ft", "GAL"), 1.0);
  EXPECT_EQ(RateVolumeFactor("ft", "imp. gal"), 1.0);
  EXPECT_EQ(TimeUnitLength("Min", "day"), 1.0);
  EXPECT_EQ(TimeUnitLength("min", "Day"), 1.0);
  // Starting from 0 shows that the function writes both outputs even for an unknown unit; values
  // left alone would give a product of 0, not 1.
  double w = 0, v = 0;
  ConductivityLengthFactors("ft", "Gal/sq. ft", w, v);
  EXPECT_EQ(w * v, 1.0);

  // A document whose every unit is unknown converts nothing.
  m_doc.m_strLengthUnits = "Ft";
  m_doc.m_strTimeUnits = "MIN";
  // The rate and K strings are still those of the last case (gal, min, m, day), which the tables
  // know. Unknown data units are therefore enough to bring all three factors to 1.
  m_doc.ComputeUnitFactors();
  EXPECT_EQ(m_doc.m_dRateFactor, 1.0);
  EXPECT_EQ(m_doc.m_dConductivityFactor, 1.0);
  EXPECT_EQ(m_doc.m_dTransmissivityFactor, 1.0);
}

TEST_F(UnitsTest, TableValuesAsGiven) {
  // The first argument is the data length unit, the second the rate's volume unit, and the result
  // is data volumes per rate volume: a cubic foot is 0.028317 cubic metres. Exact comparison is
  // meant, since later factors are built from these rounded entries.
  EXPECT_EQ(RateVolumeFactor("ft", "ft"), 1.0);
  EXPECT_EQ(RateVolumeFactor("ft", "Imp. gal"), 0.16054);
  EXPECT_EQ(RateVolumeFactor("m", "ft"), 0.028317);
  EXPECT_EQ(RateVolumeFactor("m", "L"), 0.001);
  EXPECT_EQ(RateVolumeFactor("cm", "m"), 1e6);
  EXPECT_EQ(RateVolumeFactor("cm", "cm"), 1.0);  // cubic centimetres have no column: 1
  EXPECT_EQ(TimeUnitLength("min", "sec"), 0.0166667);
  EXPECT_EQ(TimeUnitLength("week", "min"), 0.0000992063492063492);
  EXPECT_EQ(TimeUnitLength("month", "day"), 0.03285420944558522);
  EXPECT_EQ(TimeUnitLength("year", "sec"), 3.168808781402895e-8);
  // A week is known as the data time unit, as above, but not as the second argument, so the
  // fallback 1 comes out and not 7.
  EXPECT_EQ(TimeUnitLength("day", "week"), 1.0);
  double w = 0, v = 0;
  ConductivityLengthFactors("cm", "gal/sq. ft", w, v);
  // The first output turns the data length into the length of the K unit, here centimetres into
  // feet; the second is the gallons in a cubic foot, or 1 when the K unit has no gallons.
  EXPECT_EQ(w, 0.032808);
  EXPECT_EQ(v, 7.481);
  ConductivityLengthFactors("m", "cm", w, v);
  EXPECT_EQ(w, 100.0);
  EXPECT_EQ(v, 1.0);
}

TEST_F(UnitsTest, DerivedStringsFollowTheSettings) {
  struct Case {
    const char *pRate, *pVolume, *pRateTime, *pLabel;
  };
  const Case rates[] = {
      {"consistent", "m", "day", "cu. m/day"},
      {"gal/min", "gal", "min", "gal/min"},
      {"Imp. gal/day", "Imp. gal", "day", "Imp. gal/day"},
      {"cu. m/sec", "m", "sec", "cu. m/sec"},
      {"cu. ft/day", "ft", "day", "cu. ft/day"},
      {"L/sec", "L", "sec", "L/sec"},
  };
  for (const Case& c : rates) {
    // The placeholder x makes an output that was not written show up as a mismatch.
    std::string strVolume = "x", strTime = "x", strLabel = "x";
    DeriveRateUnits(c.pRate, "m", "day", strVolume, strTime, strLabel);
    EXPECT_EQ(strVolume, c.pVolume) << c.pRate;
    EXPECT_EQ(strTime, c.pRateTime) << c.pRate;
    EXPECT_EQ(strLabel, c.pLabel) << c.pRate;
  }
  // The same struct serves for conductivities: pRate holds the K setting, pVolume the expected
  // length unit and pRateTime the expected time unit. The label is not used. The data units m and
  // day matter for "consistent" alone.
  const Case conductivities[] = {
      {"consistent", "m", "day", ""},
      {"ft/day", "ft", "day", ""},
      {"cm/sec", "cm", "sec", ""},
      {"m/min", "m", "min", ""},
      {"gal/day/sq. ft", "gal/sq. ft", "day", ""},
  };
  for (const Case& c : conductivities) {
    std::string strLength = "x", strTime = "x";
    DeriveConductivityUnits(c.pRate, "m", "day", strLength, strTime);
    EXPECT_EQ(strLength, c.pVolume) << c.pRate;
    EXPECT_EQ(strTime, c.pRateTime) << c.pRate;
  }
}

TEST_F(UnitsTest, ConversionToCentimetresAndSecondsLeavesTheDocumentAlone) {
  // These settings differ from cm and sec, so a conversion that went through the document's own K
  // strings or factors and left them changed would show in the comparisons at the end.
  SetUnits("ft", "day", "gal/min", "gal/day/sq. ft");
  const CVeldDoc& d = m_doc;
  const std::string strKLength = d.m_strKLengthUnits, strKTime = d.m_strKTimeUnits;
  const double dRate = d.m_dRateFactor, dK = d.m_dConductivityFactor, dT = d.m_dTransmissivityFactor;

  // 1 ft/day = 30.48 cm / 86400 s.
  EXPECT_DOUBLE_EQ(m_doc.ConvertConductivityToCmSec(2.0), 2.0 * 30.48 * 0.0000115741);
  // The length factor is squared here, and 0.0000115741 is one second in days: 2 ft2/day is about
  // 0.0215 cm2/sec.
  EXPECT_DOUBLE_EQ(m_doc.ConvertTransmissivityToSqCmSec(2.0), 2.0 * 30.48 * 30.48 * 0.0000115741);

  EXPECT_EQ(d.m_strKLengthUnits, strKLength);
  EXPECT_EQ(d.m_strKTimeUnits, strKTime);
  EXPECT_EQ(d.m_dRateFactor, dRate);
  EXPECT_EQ(d.m_dConductivityFactor, dK);
  EXPECT_EQ(d.m_dTransmissivityFactor, dT);
}

TEST_F(UnitsTest, ParameterUnitLabelsByKind) {
  SetUnits("ft", "min", "consistent", "consistent");
  const std::pair<int, const char*> cases[] = {
      {1, "ft/min"},
      {2, "ft\u00b2/min"},
      {3, ""},
      {4, "ft"},
      {5, "1/ft"},
      {6, ""},
      {7, "ft/(ft\u00b3/min)\u00b2"},
      {10, "degrees"},
      {0, ""},
      {11, ""},
  };
  // Kinds 3 and 6 have no unit and give an empty text, as do the numbers 0 and 11. Kind 7 is a
  // length over a squared rate.
  for (const auto& [nKind, pLabel] : cases) EXPECT_EQ(m_doc.ParameterUnitLabel(nKind), pLabel) << nKind;

  m_doc.m_nParamCount = 3;
  m_doc.m_paramKinds[1] = 2;
  m_doc.m_paramKinds[2] = 4;
  m_doc.m_paramKinds[3] = 3;
  m_doc.m_paramUnits[4] = "untouched";
  // Parameters count from 1, so m_nParamCount = 3 covers elements 1 to 3. Element 4 holds a marker
  // to show that the update stops there.
  m_doc.UpdateParameterUnits();
  EXPECT_EQ(m_doc.m_paramUnits[1], "ft\u00b2/min");
  EXPECT_EQ(m_doc.m_paramUnits[2], "ft");
  EXPECT_EQ(m_doc.m_paramUnits[3], "");
  EXPECT_EQ(m_doc.m_paramUnits[4], "untouched");

  // The argument is not an index into m_paramUnits, where 4 holds the marker, and the result can
  // differ from ParameterUnitLabel, which gives "ft/min" for 1.
  EXPECT_EQ(m_doc.UnitLabelForParameter(4), "ft");
  EXPECT_EQ(m_doc.UnitLabelForParameter(1), "");
}

// ---- the units editor's record -----------------------------------------------------------

namespace {

// Fills the four settings alone; the derived strings keep the values of a fresh record until
// WithDerivedStrings is called.
UnitsRecord Units(const char* pLength, const char* pTime, const char* pRate, const char* pHyK) {
  UnitsRecord u;
  u.m_strLengthUnits = pLength;
  u.m_strTimeUnits = pTime;
  u.m_strRateUnits = pRate;
  u.m_strHyKUnits = pHyK;
  return u;
}

}  // namespace

TEST(UnitsRecord, DerivedStringsAndRateFactorOfTheEditor) {
  struct Case {
    const char *pLength, *pTime, *pRate, *pHyK;
    const char *pVolume, *pRateTime, *pLabel, *pKLength, *pKTime;
    double dFactor;
  };
  // Factors from the two published tables: volume factor over the data-time divisor.
  const Case cases[] = {
      {"ft", "min", "consistent", "consistent", "ft", "min", "cu. ft/min", "ft", "min", 1.0},
      {"ft", "min", "m\u00b3/day", "cm/sec", "m", "day", "m\u00b3/day", "cm", "sec", 35.3145 / 1440.0},
      {"m", "min", "gal/sec", "gal/day/sq. ft", "gal", "sec", "gal/sec", "gal/sq. ft", "day",
       0.0037854 / 0.0166667},
      {"m", "sec", "gal/min", "m/day", "gal", "min", "gal/min", "m", "day", 0.0037854 / 60.0},
      {"cm", "day", "ft\u00b3/sec", "ft/min", "ft", "sec", "ft\u00b3/sec", "ft", "min",
       28317.0 / 1.15741e-05},
      {"ft", "day", "Imp. gal/min", "consistent", "Imp. gal", "min", "Imp. gal/min", "ft", "day",
       0.16054 / 0.000694444},
      {"m", "min", "L/sec", "consistent", "L", "sec", "L/sec", "m", "min", 0.001 / 0.0166667},
      // The older spelling of a cube still reads.
      {"ft", "min", "cu. m/day", "consistent", "m", "day", "cu. m/day", "ft", "min", 35.3145 / 1440.0},
  };
  for (const Case& c : cases) {
    const UnitsRecord settings = Units(c.pLength, c.pTime, c.pRate, c.pHyK);
    EXPECT_DOUBLE_EQ(settings.RateConversionFactor(), c.dFactor) << c.pRate;
    const UnitsRecord u = settings.WithDerivedStrings();
    EXPECT_EQ(u.m_strRateVolumeUnits, c.pVolume) << c.pRate;
    EXPECT_EQ(u.m_strRateTimeUnits, c.pRateTime) << c.pRate;
    EXPECT_EQ(u.m_strRateUnitText, c.pLabel) << c.pRate;
    EXPECT_EQ(u.m_strKLengthUnits, c.pKLength) << c.pHyK;
    EXPECT_EQ(u.m_strKTimeUnits, c.pKTime) << c.pHyK;
  }

  // An empty setting (a list without a choice) keeps the derived strings it had.
  UnitsRecord u = Units("m", "day", "gal/min", "m/day").WithDerivedStrings();
  u.m_strRateUnits.clear();
  u.m_strHyKUnits.clear();
  u = u.WithDerivedStrings();
  EXPECT_EQ(u.m_strRateVolumeUnits, "gal");
  EXPECT_EQ(u.m_strRateTimeUnits, "min");
  EXPECT_EQ(u.m_strKLengthUnits, "m");
}

TEST(UnitsRecord, ACubeStoredInTheWindowsCodePageReadsAsTheCube) {
  // A data set of the Windows era holds "m\xB3/day": one byte for the superscript three.
  const std::vector<std::uint8_t> bytes{6, 'm', 0xB3, '/', 'd', 'a', 'y'};
  // The leading 6 is the length of the text in bytes, with the cube as a single byte. ReadString
  // turns that byte into the program's own spelling, without which the setting would match no
  // known rate unit.
  CArchive arLoad(bytes);
  UnitsRecord u = Units("ft", "min", "", "consistent");
  u.m_strRateUnits = arLoad.ReadString();
  EXPECT_EQ(u.m_strRateUnits, "m\u00b3/day");
  EXPECT_DOUBLE_EQ(u.RateConversionFactor(), 35.3145 / 1440.0);
  EXPECT_EQ(u.WithDerivedStrings().m_strRateVolumeUnits, "m");
}

TEST_F(UnitsTest, EditUnitsAppliesTheRecordOnOkOnly) {
  CHintView view;
  m_doc.AddObserver(&view);
  m_doc.m_nTestType = kTestSlug;

  m_doc.OnEditUnits();  // Cancel
  ASSERT_EQ(m_ui.runs.size(), 1u);
  EXPECT_EQ(m_ui.runs[0].nTestType, kTestSlug);
  // After Cancel this comparison shows two things: the editor was given the document's record, and
  // the document still has it.
  EXPECT_EQ(m_ui.runs[0].units, m_doc.Units());
  EXPECT_TRUE(view.hints.empty());
  EXPECT_FALSE(m_doc.IsModified());

  m_ui.answers.push_back(Units("m", "day", "m\u00b3/day", "m/day").WithDerivedStrings());
  m_doc.OnEditUnits();
  EXPECT_EQ(m_doc.m_strLengthUnits, "m");
  EXPECT_EQ(m_doc.m_strRateUnitText, "m\u00b3/day");
  EXPECT_EQ(m_doc.m_strKLengthUnits, "m");
  EXPECT_DOUBLE_EQ(m_doc.m_dRateFactor, 1.0);
  EXPECT_EQ(m_doc.ParameterUnitLabel(2), "m\u00b2/day");
  EXPECT_TRUE(m_doc.IsModified());
  EXPECT_EQ(m_doc.m_bDataChanged, 1);
  EXPECT_EQ(view.hints, std::vector<int>{1});

  // OK without a change still checks and notifies.
  m_ui.answers.push_back(m_doc.Units());
  m_doc.OnEditUnits();
  EXPECT_EQ(view.hints, (std::vector<int>{1, 1}));
  // The view is local to this test and is destroyed before the fixture's document, so it must be
  // detached while it still exists.
  m_doc.RemoveObserver(&view);
}

TEST(UnitsRecord, DefaultsOfNewDataSetsLeaveTheRateOfSlugTestsAlone) {
  CMemoryProfile profile;
  const UnitsRecord u = Units("m", "day", "gal/min", "m/day");
  // The slug test has to be saved first: the pumping test writes RateUnits, after which its
  // absence could no longer be checked.
  SaveUnitsDefaults(profile, u, kTestSlug);
  EXPECT_EQ(profile.GetProfileString("Settings", "LengthUnits", ""), "m");
  EXPECT_EQ(profile.GetProfileString("Settings", "HyKUnits", ""), "m/day");
  EXPECT_FALSE(profile.Has("Settings", "RateUnits"));
  SaveUnitsDefaults(profile, u, kTestPumping);
  EXPECT_EQ(profile.GetProfileString("Settings", "RateUnits", ""), "gal/min");
  // A new document starts from them.
  CRecordingUi ui;
  // The saved record never had its strings derived, so "gal" and "day" can only come from the new
  // document splitting the stored settings gal/min and m/day.
  CVeldDoc doc(ui, profile);
  EXPECT_EQ(doc.m_strRateVolumeUnits, "gal");
  EXPECT_EQ(doc.m_strKTimeUnits, "day");
}
