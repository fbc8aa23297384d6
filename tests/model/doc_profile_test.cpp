/*
 * Checks how a document and the global settings load from a profile store and write back to it.
 * The tests mostly follow one path: entries are put into an in-memory profile, a CVeldDoc built on
 * it reads them in its constructor, and the members are compared; or members are set, a Save
 * method is called, and the profile text or a second document built on it is inspected. Because
 * loading happens at construction, entries must be in place before the document is created. The
 * table from DocumentProfileEntries drives one round trip over its whole list of keys. The global
 * settings are loaded and saved by free functions into a separate object, which the document's
 * Quick Tips command changes.
 */
#include "model/doc_profile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "model/global_settings.h"
#include "model/veld_doc.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"

using namespace veld;

namespace {

// A profile that remembers the order of its writes.
class CLoggingProfile : public CMemoryProfile {
public:
  // Logs section/key and then forwards, so the value is still stored and can be read back. Reals
  // and colours show up in the log as well, although only the int and string writers are
  // overridden here.
  bool WriteProfileInt(const std::string& strSection, const std::string& strEntry, int nValue) override {
    m_writes.push_back(strSection + "/" + strEntry);
    return CMemoryProfile::WriteProfileInt(strSection, strEntry, nValue);
  }
  bool WriteProfileString(const std::string& strSection, const std::string& strEntry,
                          const std::string& strValue) override {
    m_writes.push_back(strSection + "/" + strEntry);
    return CMemoryProfile::WriteProfileString(strSection, strEntry, strValue);
  }
  // Keeps one entry per write, in order and with repeats. Tests clear it between Save calls,
  // otherwise the keys of the previous writer would be counted again.
  std::vector<std::string> m_writes;
};

// Compares exactly, with no tolerance, so use it for corner values that must come through the
// profile unchanged. A failure is reported at a line in this helper, so the corner values in the
// message are the clue to the call that failed.
void ExpectCorners(const CAQBoundary& b, double x1, double y1, double x2, double y2) {
  EXPECT_EQ(b.GetX1(), x1);
  EXPECT_EQ(b.GetY1(), y1);
  EXPECT_EQ(b.GetX2(), x2);
  EXPECT_EQ(b.GetY2(), y2);
}

// COLORREF keeps red in the low byte and blue in the third, so 0xFF0000 is blue and 0x0000FF is
// red, the reverse of the usual web order.
constexpr COLORREF kBlue = 0xFF0000, kGrey = 0x808080, kRed = 0x0000FF;

}  // namespace

TEST(DocProfile, EmptyProfileGivesTheDocumentedDefaults) {
  CRecordingUi ui;
  CMemoryProfile profile;
  CVeldDoc doc(ui, profile);

  // Covers the four aquifer sides and the mound sides in one loop; both sets start with type 0 and
  // all corners at the origin.
  for (const auto* pSides : {&doc.m_boundaries, &doc.m_moundBoundaries})
    for (const auto& p : *pSides) {
      EXPECT_EQ(p->GetType(), 0);
      ExpectCorners(*p, 0.0, 0.0, 0.0, 0.0);
    }
  EXPECT_EQ(doc.m_nMaxReflections, 3);
  EXPECT_EQ(doc.m_dStripXL, 0.0);
  EXPECT_EQ(doc.m_dStripW, 1.0);
  EXPECT_EQ(doc.m_dAquitardThickness1, 1.0);
  EXPECT_EQ(doc.m_dAquitardThickness2, 1.0);
  EXPECT_EQ(doc.m_dMoundK, 1.0);
  EXPECT_EQ(doc.m_dMoundSy, 0.1);
  EXPECT_EQ(doc.m_dMoundW, 0.01);
  EXPECT_EQ(doc.m_dMoundX, 0.0);
  EXPECT_EQ(doc.m_dMoundT0, 1.0);
  EXPECT_EQ(doc.m_strCompany, "");
  EXPECT_EQ(doc.m_strTestDate, "");

  EXPECT_EQ(doc.m_strLengthUnits, "ft");
  EXPECT_EQ(doc.m_strTimeUnits, "min");
  EXPECT_EQ(doc.m_strRateUnits, "consistent");
  EXPECT_EQ(doc.m_strHyKUnits, "consistent");
  // With rates set to "consistent" the text is built from the length and time units: ft and min
  // give "cu. ft/min".
  EXPECT_EQ(doc.m_strRateUnitText, "cu. ft/min");

  EXPECT_EQ(doc.m_viewOptions[kViewShowValidDisplacement], 0);
  EXPECT_EQ(doc.m_viewOptions[kViewShowNormalizedHead], 0);
  EXPECT_EQ(doc.m_viewOptions[kViewShowButlerCD], 0);
  EXPECT_EQ(doc.m_viewOptions[0], 1);
  EXPECT_EQ(doc.m_nCurveResolution, 100);
  EXPECT_EQ(doc.m_nPeriodResolution, 1);
  EXPECT_EQ(doc.m_bStandardAxes, 1);
  EXPECT_EQ(doc.m_bOneClickMatching, 1);
  EXPECT_EQ(doc.m_bUpdateDisplay, 1);
  EXPECT_EQ(doc.m_bShowActivity, 1);

  EXPECT_EQ(doc.m_dScaleFactor, 1.0);
  EXPECT_EQ(doc.m_nGraphLines, 0);
  EXPECT_EQ(doc.m_nMinorGraphLines, 0);  // written by View>Format, never read
  EXPECT_EQ(doc.m_nBase10Format, 0);
  EXPECT_EQ(doc.m_nXLabelUnits, 0);

  EXPECT_EQ(doc.m_fontReport.strFaceName, "Arial");
  EXPECT_EQ(doc.m_fontReport.nPointSize, 11);
  EXPECT_EQ(doc.m_fontLegendTitle.nPointSize, 36);
  EXPECT_EQ(doc.m_fontProjInfo.nPointSize, 24);
  EXPECT_EQ(doc.m_fontCurve.nPointSize, 9);
  EXPECT_EQ(doc.m_fontCurve.nWeight, 400);

  // Curves: blue except the Theis curve (red) and the family (grey).
  EXPECT_EQ(doc.m_curveColors, (std::array<COLORREF, 6>{kBlue, kGrey, kRed, kBlue, kBlue, kBlue}));
  EXPECT_EQ(doc.m_curveStyles, (std::array<int, 6>{0, 2, 2, 0, 0, 0}));
  EXPECT_EQ(doc.m_clrAxes, 0u);
  EXPECT_EQ(doc.m_clrLegendTitle, 0u);

  EXPECT_EQ(doc.m_dTopMargin, 0.5);
  EXPECT_EQ(doc.m_dRightMargin, 0.5);
  EXPECT_EQ(doc.m_bShowHeader, 1);
  EXPECT_EQ(doc.m_legendShow, (std::array<int, 6>{1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(doc.m_reportShow, (std::array<int, 4>{1, 1, 1, 1}));

  EXPECT_EQ(doc.m_bGridSlice, 1);
  EXPECT_EQ(doc.m_bRunSurfer, 0);
  EXPECT_EQ(doc.m_nGridPlotType, 1);
  EXPECT_EQ(doc.m_gridPlan.dXMin, -100.0);
  EXPECT_EQ(doc.m_gridPlan.dYMin, -100.0);
  EXPECT_EQ(doc.m_gridPlan.dYMax, 100.0);
  EXPECT_EQ(doc.m_gridPlan.dDepthMax, 1.0);
  EXPECT_EQ(doc.m_gridXZ.dYMin, 0.0);
  EXPECT_EQ(doc.m_gridYZ.dYMax, 1.0);
  EXPECT_EQ(doc.m_gridYZ.nXLines, 11);
  EXPECT_EQ(doc.m_gridXZ.dSlice, 0.0);

  // Members that only data-set files change.
  EXPECT_EQ(doc.m_bUseMaxReflections, 0);
  EXPECT_EQ(doc.m_bBoundariesEnabled, 0);
  EXPECT_EQ(doc.m_bStripEnabled, 0);
  EXPECT_EQ(doc.m_bMoundBoundaries, 0);
  // Missing entries are a normal first start, so falling back to defaults must not raise a message
  // to the user.
  EXPECT_TRUE(ui.Messages().empty());
}

// The profile stores each corner once, while a side keeps its own copy of both its ends. One
// corner entry must therefore land in two sides, or the outline would no longer close.
TEST(DocProfile, ACornerIsReadIntoBothSidesThatMeetThere) {
  CRecordingUi ui;
  CMemoryProfile profile;
  profile.WriteProfileString("BoundarySettings", "AX", "10");
  profile.WriteProfileString("BoundarySettings", "AY", "20");
  // CY is left out on purpose: the absent half of a corner reads as 0, so C becomes (-5.5, 0).
  profile.WriteProfileString("BoundarySettings", "CX", "-5.5");
  profile.WriteProfileInt("BoundarySettings", "BC", 2);
  profile.WriteProfileString("MoundSettings", "DY", "7");
  CVeldDoc doc(ui, profile);

  ExpectCorners(*doc.m_boundaries[0], 10.0, 20.0, 0.0, 0.0);  // AB starts at A
  ExpectCorners(*doc.m_boundaries[1], 0.0, 0.0, -5.5, 0.0);   // BC ends at C
  ExpectCorners(*doc.m_boundaries[2], -5.5, 0.0, 0.0, 0.0);   // CD starts at C
  ExpectCorners(*doc.m_boundaries[3], 0.0, 0.0, 10.0, 20.0);  // DA ends at A
  EXPECT_EQ(doc.m_boundaries[1]->GetType(), 2);
  // Each side's geometry follows its corners.
  EXPECT_DOUBLE_EQ(doc.m_boundaries[0]->GetLength(), std::hypot(10.0, 20.0));
  // The mound boundaries have their own section.
  ExpectCorners(*doc.m_moundBoundaries[3], 0.0, 7.0, 0.0, 0.0);
  ExpectCorners(*doc.m_moundBoundaries[2], 0.0, 0.0, 0.0, 7.0);
  // Side CD of the aquifer ends at D too. Its last coordinate staying 0 shows that the 7 from the
  // mound section did not leak into this set.
  ExpectCorners(*doc.m_boundaries[2], -5.5, 0.0, 0.0, 0.0);
}

TEST(DocProfile, TheTypeCurveIsDrawnLikeTheFittedLine) {
  CRecordingUi ui;
  CMemoryProfile profile;
  // 255 would be red and style 3 is not the default, so if either entry were used, the two checks
  // on curve 0 below would fail.
  profile.WriteProfileString("CurveSettings", "TypeCurveColor", "255");
  profile.WriteProfileInt("CurveSettings", "TypeStyle", 3);
  {
    CVeldDoc doc(ui, profile);
    EXPECT_EQ(doc.m_curveColors[0], kBlue);
    EXPECT_EQ(doc.m_curveStyles[0], 0);
  }
  // 65280 is 0x00FF00, green. The fitted line's entries must reach both index 0 and index 3, and a
  // new document is needed because the first one has already read the profile.
  profile.WriteProfileString("CurveSettings", "FittedLineColor", "65280");
  profile.WriteProfileInt("CurveSettings", "FittedThickness", 3);
  CVeldDoc doc(ui, profile);
  EXPECT_EQ(doc.m_curveColors[0], 65280u);
  EXPECT_EQ(doc.m_curveColors[3], 65280u);
  EXPECT_EQ(doc.m_curveThickness[0], 3);
  EXPECT_EQ(doc.m_curveThickness[3], 3);
}

TEST(DocProfile, ProfileValuesReachTheDocument) {
  CRecordingUi ui;
  CMemoryProfile profile;
  profile.WriteProfileString("Settings", "Company", "Fenwick & Daughters");
  profile.WriteProfileString("Settings", "AquitardThickness2", "12.5");
  profile.WriteProfileString("MoundSettings", "MoundW", "0.0025");
  profile.WriteProfileInt("OptionsSettings", "ShowButlerCD", 1);
  profile.WriteProfileInt("AxesSettings", "GraphLines", 2);
  profile.WriteProfileString("LegendSettings", "TitleFontName", "Courier New");
  profile.WriteProfileInt("LegendSettings", "ShowShadow", 0);
  // The largest 32-bit value does not fit a signed int, so this entry checks that colours are read
  // as unsigned numbers.
  profile.WriteProfileString("LegendSettings", "ProjInfoColor", "4294967295");
  profile.WriteProfileString("GridSettingsYZSection", "Slice", "not a number");
  profile.WriteProfileString("PageSettings", "LeftMargin", "1.25");
  CVeldDoc doc(ui, profile);
  EXPECT_EQ(doc.m_strCompany, "Fenwick & Daughters");
  EXPECT_EQ(doc.m_dAquitardThickness2, 12.5);
  EXPECT_EQ(doc.m_dMoundW, 0.0025);
  EXPECT_EQ(doc.m_viewOptions[kViewShowButlerCD], 1);
  EXPECT_EQ(doc.m_nGraphLines, 2);
  EXPECT_EQ(doc.m_fontLegendTitle.strFaceName, "Courier New");
  EXPECT_EQ(doc.m_legendShow[5], 0);
  EXPECT_EQ(doc.m_clrProjInfo, 0xFFFFFFFFu);
  EXPECT_EQ(doc.m_gridYZ.dSlice, 0.0);  // a text that is no number reads as 0
  EXPECT_EQ(doc.m_dLeftMargin, 1.25);
}

TEST(DocProfile, UnitsReadFromTheProfileCarryTheirRateAndConductivityUnits) {
  CRecordingUi ui;
  CMemoryProfile profile;
  profile.WriteProfileString("Settings", "LengthUnits", "m");
  profile.WriteProfileString("Settings", "TimeUnits", "day");
  // Only the conductivity unit is given as one text, which is split at the slash into cm and sec.
  // No rate unit is given, so the rate falls back to "consistent" and takes m and day from the
  // length and time units.
  profile.WriteProfileString("Settings", "HyKUnits", "cm/sec");
  CVeldDoc doc(ui, profile);
  EXPECT_EQ(doc.m_strRateVolumeUnits, "m");
  EXPECT_EQ(doc.m_strRateTimeUnits, "day");
  EXPECT_EQ(doc.m_strRateUnitText, "cu. m/day");
  EXPECT_EQ(doc.m_strKLengthUnits, "cm");
  EXPECT_EQ(doc.m_strKTimeUnits, "sec");
  doc.ComputeUnitFactors();
  EXPECT_EQ(doc.m_dRateFactor, 1.0);  // consistent rates need no conversion
}

// Every entry that is both read and written: a value put into the profile
// comes back out of its writer unchanged, so reader and writer share the
// target, and the entries only written come from members at 0.
TEST(DocProfile, EveryWriterWritesBackWhatTheDocumentRead) {
  CRecordingUi ui;
  CMemoryProfile profile;
  std::map<std::string, std::string> expected;
  int n = 0;
  for (const ProfileEntry& e : DocumentProfileEntries()) {
    // The counter makes the value differ from entry to entry within a type, so two keys that were
    // swapped or bound to the same member show up as a mismatch.
    ++n;
    switch (e.GetType()) {
      case ProfileType::Int:
        profile.WriteProfileInt(e.pszSection, e.pszKey, 40 + n);
        break;
      case ProfileType::Real:
        // The fraction has more digits than a plain "%g" prints, so a writer that shortens reals
        // fails here.
        profile.WriteProfileDouble(e.pszSection, e.pszKey, n + 0.1234567890123);
        break;
      case ProfileType::Color:
        profile.WriteProfileColor(e.pszSection, e.pszKey, 0x10000u + n);
        break;
      case ProfileType::Text:
        profile.WriteProfileString(e.pszSection, e.pszKey, "text " + std::to_string(n));
        break;
    }
    // The expected text is taken from the profile itself, after its own formatting, so the later
    // comparison is text against text. Entries that are not read leave their member at 0 and must
    // be written as "0".
    expected[std::string(e.pszSection) + "/" + e.pszKey] =
        e.IsRead() ? profile.GetProfileString(e.pszSection, e.pszKey, "") : "0";
  }
  CVeldDoc doc(ui, profile);
  // SaveOptionsSettings writes the period resolution for pumping tests only; without this type
  // that key would stay "unset" and fail.
  doc.m_nTestType = kTestPumping;
  // Wipes the input after the document has read it. Otherwise a key that no writer touches would
  // still hold its old value and pass unnoticed.
  for (const ProfileEntry& e : DocumentProfileEntries())
    profile.WriteProfileString(e.pszSection, e.pszKey, "unset");

  // Together these eight calls must reach each entry that names a writer. The order does not
  // matter to the check, which looks at the profile only after the last one.
  doc.SavePageSettings();
  doc.SaveAxesSettings();
  doc.SaveReportSettings();
  doc.SaveOptionsSettings();
  doc.SaveMatchSettings();
  doc.SaveGridSettings();
  doc.SaveBoundarySettings();
  doc.SaveMoundSettings();

  for (const ProfileEntry& e : DocumentProfileEntries()) {
    const std::string strKey = std::string(e.pszSection) + "/" + e.pszKey;
    SCOPED_TRACE(strKey);
    const std::string strGot = profile.GetProfileString(e.pszSection, e.pszKey, "");
    // An entry with no writer must still read "unset", so this also catches a Save method that
    // writes a key it does not own.
    EXPECT_EQ(strGot, e.nWriter == ProfileWriter::None ? "unset" : expected[strKey]);
  }
}

TEST(DocProfile, WritersWriteTheirOwnKeysOnly) {
  CRecordingUi ui;
  CLoggingProfile profile;
  CVeldDoc doc(ui, profile);
  doc.SaveAxesSettings();
  // Comparing whole sets fails on a missing key as well as on a stray one, so a new axes entry has
  // to be added here too. Order and repeated writes are ignored.
  EXPECT_EQ(std::set<std::string>(profile.m_writes.begin(), profile.m_writes.end()),
            (std::set<std::string>{"AxesSettings/FontName", "AxesSettings/FontSize", "AxesSettings/FontStyle",
                                   "AxesSettings/Color", "AxesSettings/ScaleFactor", "AxesSettings/Thickness",
                                   "AxesSettings/TickThickness", "AxesSettings/GraphLines",
                                   "AxesSettings/MinorGraphLines", "AxesSettings/Base10Format",
                                   "AxesSettings/XLabelUnits", "AxesSettings/YLabelUnits"}));
  profile.m_writes.clear();
  doc.SaveMatchSettings();
  // The match settings span two sections: the aquitard thicknesses go to "Settings", not to
  // "MatchSettings".
  EXPECT_EQ(std::set<std::string>(profile.m_writes.begin(), profile.m_writes.end()),
            (std::set<std::string>{"MatchSettings/UpdateDisplay", "MatchSettings/ShowActivity",
                                   "MatchSettings/StandardAxes", "MatchSettings/OneClickMatching",
                                   "Settings/AquitardThickness1", "Settings/AquitardThickness2"}));
  profile.m_writes.clear();
  doc.SaveBoundarySettings();
  // This counts raw writes rather than distinct keys. A corner shared by two sides must be written
  // once: four corners with two coordinates make 8, not 16.
  EXPECT_EQ(profile.m_writes.size(), 18u);  // 8 corners, 4 sides, 6 switches and values
  EXPECT_EQ(std::set<std::string>(profile.m_writes.begin(), profile.m_writes.end())
                .count("BoundarySettings/EnableStripAquifer"),
            1u);
}

TEST(DocProfile, PeriodResolutionIsWrittenOnlyForPumpingTests) {
  CRecordingUi ui;
  CMemoryProfile profile;
  CVeldDoc doc(ui, profile);
  doc.m_nPeriodResolution = 7;
  doc.m_nCurveResolution = 250;
  // The other types must come before the pumping save, because a key once written stays in the
  // profile and would hide a wrong write.
  for (int nType : {kTestNone, kTestSlug, kTestConstantHead}) {
    doc.m_nTestType = nType;
    doc.SaveOptionsSettings();
    // Asks whether the key exists instead of reading it, since a read would return the fallback
    // and could not tell "absent" from a stored value.
    EXPECT_FALSE(profile.Has("OptionsSettings", "PeriodResolution")) << nType;
  }
  // The curve resolution does not depend on the test type, so it has been written even though the
  // period resolution was held back.
  EXPECT_EQ(profile.GetProfileInt("OptionsSettings", "CurveResolution", 0), 250);
  doc.m_nTestType = kTestPumping;
  doc.SaveOptionsSettings();
  EXPECT_EQ(profile.GetProfileInt("OptionsSettings", "PeriodResolution", 0), 7);
}

TEST(DocProfile, WrittenRealsKeepFullPrecision) {
  CRecordingUi ui;
  CMemoryProfile profile;
  {
    CVeldDoc doc(ui, profile);
    doc.m_dAquitardThickness1 = 123.456789012345;
    doc.m_dAquitardThickness2 = 0.5;
    // A third has no short decimal form: six digits would give 0.333333 and read back as a
    // different double. The exact comparisons below need the full digits.
    doc.m_dMoundK = 1.0 / 3.0;
    // Sets corner A on the first side only, leaving the copy held by the last side alone. Both
    // read back as 2/3 below, so the writer takes A from the start of the first side.
    doc.m_moundBoundaries[0]->SetX1(2.0 / 3.0);
    doc.m_dTopMargin = 0.75;
    doc.SaveMatchSettings();
    doc.SaveMoundSettings();
    doc.SavePageSettings();
  }
  EXPECT_EQ(profile.GetProfileString("Settings", "AquitardThickness2", ""), "0.5");  // "%g" where it is exact
  EXPECT_EQ(profile.GetProfileString("PageSettings", "TopMargin", ""), "0.75");
  // A second document on the same profile proves the round trip; the one that did the writing is
  // already gone.
  CVeldDoc doc(ui, profile);
  EXPECT_EQ(doc.m_dAquitardThickness1, 123.456789012345);
  EXPECT_EQ(doc.m_dMoundK, 1.0 / 3.0);
  EXPECT_EQ(doc.m_moundBoundaries[0]->GetX1(), 2.0 / 3.0);
  EXPECT_EQ(doc.m_moundBoundaries[3]->GetX2(), 2.0 / 3.0);
}

TEST(DocProfile, FontSizeIsWrittenFromTheScreenFont) {
  CRecordingUi ui;
  CMemoryProfile profile;
  CVeldDoc doc(ui, profile);
  // No screen font yet: the record's size.
  doc.m_fontAxes.nPointSize = 13;
  doc.SaveAxesSettings(96);
  EXPECT_EQ(profile.GetProfileInt("AxesSettings", "FontSize", 0), 13);
  // An 11-point font is 15 pixels high at 96 dpi (14.67 rounded); 15 pixels
  // read back as 11 points (11.25 rounded).
  doc.m_fontAxes.nScreenHeight = -15;
  doc.SaveAxesSettings(96);
  // The record still says 13 points, so 11 shows that the screen height takes over once there is
  // one. The height is negative, as Windows stores character heights, and its sign must not reach
  // the size.
  EXPECT_EQ(profile.GetProfileInt("AxesSettings", "FontSize", 0), 11);
  // A half point rounds away from zero: 18 pixels at 144 dpi are 9 points,
  // 19 pixels are 9.5 points.
  doc.m_fontReport.nScreenHeight = -19;
  doc.m_fontReport.nWeight = 700;
  doc.SaveReportSettings(144);
  // 19 pixels * 72 / 144 dpi = 9.5, which must give 10; cutting off the fraction would give 9.
  EXPECT_EQ(profile.GetProfileInt("ReportSettings", "FontSize", 0), 10);
  // The FontStyle key holds the font weight, here 700 for bold, not a set of style flags.
  EXPECT_EQ(profile.GetProfileInt("ReportSettings", "FontStyle", 0), 700);
}

TEST(GlobalSettings, DefaultsRoundTripAndQuickTipsToggle) {
  CRecordingUi ui;
  CMemoryProfile profile;
  CGlobalSettings settings;
  LoadGlobalSettings(profile, settings);
  EXPECT_EQ(settings.m_nLanguage, 0);
  EXPECT_EQ(settings.m_bForceFontRotation, 0);
  EXPECT_EQ(settings.m_bEnableQuickTips, 1);
  EXPECT_EQ(settings.m_bShowCheckErrorsHint, 1);

  profile.WriteProfileInt("Settings", "Language", 3);
  profile.WriteProfileInt("Settings", "ShowMatchTypeBHint", 0);
  // Loads over settings already in use: the two stored entries change, and hints without an entry
  // come out as 1.
  LoadGlobalSettings(profile, settings);
  EXPECT_EQ(settings.m_nLanguage, 3);
  EXPECT_EQ(settings.m_bShowMatchTypeBHint, 0);
  EXPECT_EQ(settings.m_bShowMatchTypeAHint, 1);

  CVeldDoc doc(ui, profile);
  EXPECT_TRUE(doc.OnUpdateHelpQuickTips(settings).bChecked);
  // Switching off clears the individual hints along with the main switch, but only the main switch
  // is stored at once.
  doc.OnHelpQuickTips(settings);
  EXPECT_EQ(settings.m_bEnableQuickTips, 0);
  EXPECT_EQ(settings.m_bShowFindObsHint, 0);
  EXPECT_EQ(profile.GetProfileInt("Settings", "EnableQuickTips", 1), 0);
  // The 1 here is the fallback, as no entry was written. The hints in memory and in the profile
  // therefore differ until the settings are saved.
  EXPECT_EQ(profile.GetProfileInt("Settings", "ShowFindObsHint", 1), 1);  // reaches the profile at exit
  EXPECT_FALSE(doc.OnUpdateHelpQuickTips(settings).bChecked);
  // The command stays available while unchecked, or the tips could not be switched on again.
  EXPECT_TRUE(doc.OnUpdateHelpQuickTips(settings).bEnabled);

  // Switching on sets all ten hints to 1, including the type B hint that the profile had turned
  // off, so hints dismissed one by one come back.
  doc.OnHelpQuickTips(settings);
  EXPECT_EQ(settings.m_bEnableQuickTips, 1);
  for (int v :
       {settings.m_bShowMatchSolutionHint, settings.m_bShowMatchVisualHint,
        settings.m_bShowMatchStandardAxesHint, settings.m_bShowMatchAutomaticHint,
        settings.m_bShowMatchActiveCurvesHint, settings.m_bShowMatchTypeAHint, settings.m_bShowMatchTypeBHint,
        settings.m_bShowMatchCheckSlopeHint, settings.m_bShowFindObsHint, settings.m_bShowCheckErrorsHint})
    EXPECT_EQ(v, 1);
  EXPECT_EQ(settings.m_nLanguage, 3);

  settings.m_bForceFontRotation = 1;
  SaveGlobalSettings(profile, settings);
  CGlobalSettings back;
  LoadGlobalSettings(profile, back);
  EXPECT_EQ(back.m_nLanguage, 3);
  EXPECT_EQ(back.m_bForceFontRotation, 1);
  // The profile has held 0 for this hint since the start of the test, so reading 1 proves that
  // saving overwrote it with the value in memory.
  EXPECT_EQ(back.m_bShowMatchTypeBHint, 1);
}
