// The data-set file's header and settings sections: the exact header bytes, the
// reader's messages, and data sets of older versions built byte by byte, read
// with the defaults of the fields their version lacks.

#include "model/data_set_file.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "model/veld_doc.h"
#include "platform/archive.h"
#include "platform/recording_ui.h"
#include "raw_bytes.h"

namespace data_set_file_test {  // its own names: batched with other test files (unity build)

using namespace veld;
using veld::test::RawBytes;

namespace {

// Values of a data set whose every settings field differs from a new document's.
struct Settings {
  // The reader must keep this value unchanged for the byte-for-byte test to hold: a stored 0 or 18
  // comes back as page 17, while 3 comes back as 3.
  int nPlotType = 3;
  // Group and index form one solution code, the group in the high 16 bits: 1 and 3 give 0x10003.
  // That code must not be a retired one, or reading would renumber it.
  // DisplayWordsOfPlotTypesBeyondFourteenArePassedOver also searches for these two defaults as
  // bytes.
  int nGroup = 1;
  int nIndex = 3;
  // Has to stay 1 for the round trip, because the document holds 1 after a read whatever the file
  // stored.
  int nRecompute = 1;
  std::string strLogo = "logo.bmp";
  int nPlotCount = 14;      // the stored count of display-word pairs (14 pairs follow)
  int nFirstListCount = 2;  // the stored count of family list 1 (2 values follow)
};

// Appends one boundary record with values derived from k, so a mixed-up record or coordinate
// shows. For k = 4 the coordinates are 4, 8, 12, 16, and the type cycles through 1, 2, 0, 1 over
// the four records.
void Boundary(RawBytes& b, int k) {
  b.Str("Side " + std::to_string(k)).Int(1000 + k).Int(0);  // name, number, kind
  b.Int(1).Dbls({1.0 * k, 2.0 * k, 3.0 * k, 4.0 * k}).Int(k % 3);
}

// Header and sections 2 to 15 of a data set of version v (major.minor), each field
// only when v has it.
std::vector<std::uint8_t> SettingsFile(int v, const Settings& s = {}) {
  // Gates compare major * 256 + minor, so the low byte is the minor number in hexadecimal: 0x233
  // is 2.51 and 0x350 is 3.80, not 2.33 or 3.50. The order of the appends below is the file layout
  // itself; a field moved or gated differently shifts everything after it.
  auto has = [v](int nGate) { return v >= nGate; };
  RawBytes b;
  // The first word carries the major number under the fixed bits 0x2000, the second the minor
  // number: 0x432 gives 0x2004 and 0x0032.
  b.Str("VELDORAN for Windows").Word(static_cast<std::uint16_t>(0x2000 | (v >> 8))).Word(v & 0xFF);
  // 2 annotations
  for (const char* p : {"Title", "Company", "Client", "P-7", "Location", "TW-1", "OW-2", "2024-05-01"})
    b.Str(p);
  if (has(0x233)) b.Str("Notes");
  // 3 aquifer geometry
  b.Dbls({10.0, 0.5, 2.0, 3.0});
  if (has(0x202)) b.Dbl(30.0);
  if (has(0x234)) b.Dbl(40.0);
  if (has(0x235)) b.Dbls({5.0, 6.0});
  if (has(0x238)) b.Dbl(70.0);
  // 4 boundaries
  if (has(0x307)) {
    // Enabled flag, reflection limit and record count; the count of 4 has to match the number of
    // Boundary calls in the loop.
    b.Word(1).Word(7).Word(4);
    for (int k = 1; k <= 4; ++k) Boundary(b, k);
  }
  // 5 aquitards
  if (has(0x401)) b.Dbls({11.0, 12.0});
  // 6 units
  b.Str("m").Str("day").Str("gal/min").Str("gal").Str("min").Str("gal/min").Word(2).Word(3).Word(4).Dbl(0.5);
  b.Str("m/day").Str("m").Str("day").Dbls({0.25, 0.125});
  // 7 plot type and view options
  b.Word(s.nPlotType).Word(0).Word(0).Word(0).Word(1).Word(1).Word(1);
  if (has(0x302)) b.Word(1).Word(1).Word(1);
  if (has(0x304)) b.Word(1);
  if (has(0x306)) b.Word(1);
  // 8 recompute flag
  if (has(0x350)) b.Int(s.nRecompute);
  // 9 display words
  const int nPlots = has(0x10F) ? 14 : 5;
  // Only the stored count follows the setting. The loop below writes 14 pairs whatever the count
  // says, which lets a test announce more pairs than the file holds. Before 1.15 there is no count
  // and there are five pairs.
  if (has(0x10F)) b.Word(s.nPlotCount);
  // The two words of a pair are always opposite, 1 and 0 for odd k, 0 and 1 for even k, so swapped
  // axes or a slip by one pair would be noticed.
  for (int k = 1; k <= nPlots; ++k) b.Word(k % 2).Word((k + 1) % 2);
  // 10 solution and test type
  b.Word(1).Word(s.nGroup).Word(s.nIndex).Word(3);
  // 11 derivative settings
  if (has(0x114)) b.Word(3).Word(5);
  if (has(0x346)) b.Dbls({0.3, 0.4});
  // 12 curve options and family lists
  if (has(0x212)) b.Dbl(0.02);
  if (has(0x238)) b.Dbl(0.002);
  if (has(0x212)) b.Word(2).Dbls({3.0, 0.25});
  // Entry k - 1 is the first version that stores family list k. The values never decrease, so a
  // version holds an unbroken run of lists from the first one: 3.06 has lists 1 to 15, and 3.07
  // adds 16 and 17.
  const int gates[19] = {0x212, 0x212, 0x212, 0x212, 0x233, 0x237, 0x237, 0x238, 0x302, 0x302,
                         0x302, 0x304, 0x304, 0x306, 0x306, 0x307, 0x307, 0x348, 0x349};
  // List k holds k and k + 0.5, which identifies it after reading. A changed first count alters
  // only the count word; two values still follow it.
  for (int k = 1; k <= 19; ++k)
    if (has(gates[k - 1])) b.Word(k == 1 ? s.nFirstListCount : 2).Dbls({1.0 * k, k + 0.5});
  // 13 page setup
  b.Dbls({1.0, 1.25, 0.75, 0.5}).Word(0).Word(0);
  if (has(0x20D)) b.Str("HL").Str("HR").Str("FL").Str("FR");
  if (has(0x20E)) b.Str(s.strLogo).Word(1);
  // 14 legend and report
  b.Word(0).Word(0).Word(0).Word(0);
  if (has(0x213)) b.Word(0);
  if (has(0x346)) b.Word(0);
  if (has(0x114)) b.Word(0).Word(0).Word(0).Word(0);
  // 15 estimation settings
  b.Word(40).Dbls({1e-8, 1e-7});
  if (has(0x347)) b.Int(1).Dbls({5.0, 50.0});
  if (has(0x350)) {
    b.Dbls({1e-9, 1e-6}).Int(1).Dbl(0.01).Int(2).Dbls({4.0, 5.0}).Int(6).Int(1).Int(1).Dbl(1e5);
  }
  // This is the last field of the settings sections, so a reader that got out of step anywhere
  // before it would hardly deliver the 2 that several tests check.
  if (has(0x353)) b.Int(2);
  return b.Bytes();
}

// A new document with everything it is built from. The ui and profile stand before doc because
// members are constructed in the order of declaration and doc's initializer uses both. A Loaded
// that nothing was read into also serves as the source of default values.
struct Loaded {
  CRecordingUi ui;
  CMemoryProfile profile;
  CVeldDoc doc{ui, profile};
  std::size_t nLeft = 0;  // bytes the reader did not take
};

// Reads the header and the settings sections into a new document, as the whole
// reader does before the data sections; false when the header stopped it. The
// reader's messages stay in ui.
bool Read(Loaded& l, std::vector<std::uint8_t> bytes) {
  // Earlier messages are dropped so that the counts checked by the tests cover this read alone.
  // The bytes come in by value, so a caller can still compare its own copy afterwards.
  l.ui.Clear();
  CArchive ar(std::move(bytes));
  DataSetContext ctx;
  const bool bHeader = ReadDataSetHeader(ar, ctx, l.ui);
  if (bHeader) l.doc.SerializeSettingsSections(ar, ctx);
  // Zero here means the reader's version gates agree with the builder's: a field the reader
  // skipped would leave bytes over, and one it read too many would run past the end.
  l.nLeft = ar.GetRemaining();
  return bHeader;
}

// The whole reader on the bytes.
void ReadWhole(Loaded& l, std::vector<std::uint8_t> bytes) {
  l.ui.Clear();
  CArchive ar(std::move(bytes));
  l.doc.Serialize(ar);
}

// The header and the settings sections as the writer lays them down.
std::vector<std::uint8_t> Write(CVeldDoc& doc) {
  CArchive ar;
  DataSetContext ctx;
  CRecordingUi ui;
  if (WriteDataSetHeader(ar, kProgramMajor, kProgramMinor, ui)) doc.SerializeSettingsSections(ar, ctx);
  return ar.TakeBuffer();
}

// The whole file as the writer lays it down.
std::vector<std::uint8_t> WriteWhole(CVeldDoc& doc) {
  CArchive ar;
  doc.Serialize(ar);
  return ar.TakeBuffer();
}

}  // namespace

// The header takes 25 bytes: one length byte, 20 characters and two words with the low byte first.
// Version 4.50 therefore ends in 04 20 32 00, since 0x32 is 50.
TEST(DataSetFile, HeaderIsTheTitleAndTwoVersionWords) {
  CRecordingUi ui;
  CMemoryProfile profile;
  CVeldDoc doc(ui, profile);
  const std::vector<std::uint8_t> bytes = WriteWhole(doc);
  const std::string strTitle = "VELDORAN for Windows";
  ASSERT_GT(bytes.size(), 25u);
  EXPECT_EQ(bytes[0], 20);
  EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 21), strTitle);
  EXPECT_EQ(bytes[21], 0x04);
  EXPECT_EQ(bytes[22], 0x20);
  EXPECT_EQ(bytes[23], 0x32);
  EXPECT_EQ(bytes[24], 0x00);
  EXPECT_TRUE(ui.Messages().empty());
}

// The minor number is a whole number padded to two digits, not a decimal fraction: 5 gives .05 and
// 50 gives .50, so 4.05 is older than 4.50.
TEST(DataSetFile, VersionText) {
  EXPECT_EQ(VersionText(4, 5), "4.05");
  EXPECT_EQ(VersionText(4, 50), "4.50");
  EXPECT_EQ(VersionText(4, 51), "4.51");
  EXPECT_EQ(VersionText(0, 5), "0.05");
  EXPECT_EQ(VersionText(1, 0), "1.00");
  EXPECT_EQ(VersionText(3, 10), "3.10");
}

// A major number of 0 is refused before the first byte goes out, which is why the buffer is still
// empty and Write can skip the sections on false.
TEST(DataSetFile, AWriterWithoutAValidVersionWritesNothing) {
  CRecordingUi ui;
  CArchive ar;
  EXPECT_FALSE(WriteDataSetHeader(ar, 0, 50, ui));
  EXPECT_TRUE(ar.GetBuffer().empty());
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(ui.Messages()[0].strText, "Unable to save document (invalid version number).");
}

// Equality needs more than matching field order: the stored values must also be ones the reader
// leaves alone. A retired solution code, a recompute flag of 0, a plot type without a view or a
// logo that fails to load would all come back changed.
TEST(DataSetFile, TheLatestVersionWritesWhatItReadsByteForByte) {
  const std::vector<std::uint8_t> bytes = SettingsFile(0x432);
  Loaded l;
  EXPECT_TRUE(Read(l, bytes));
  EXPECT_EQ(l.nLeft, 0u);
  EXPECT_TRUE(l.ui.Messages().empty());
  EXPECT_EQ(Write(l.doc), bytes);
  // The whole writer starts with the same bytes.
  const std::vector<std::uint8_t> whole = WriteWhole(l.doc);
  ASSERT_GE(whole.size(), bytes.size());
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), whole.begin()));
}

TEST(DataSetFile, TheLatestVersionFillsEverySettingsField) {
  Loaded l;
  Read(l, SettingsFile(0x432));
  const CVeldDoc& d = l.doc;
  EXPECT_EQ(d.m_strTestDate, "2024-05-01");
  EXPECT_EQ(d.m_strNotes, "Notes");
  EXPECT_EQ(d.m_dAnisotropy, 0.5);
  EXPECT_EQ(d.m_dWedgeAngle, 30.0);
  EXPECT_EQ(d.m_dFractureDepth, 6.0);
  EXPECT_EQ(d.m_dTrenchLength, 70.0);
  EXPECT_EQ(d.m_bBoundariesEnabled, 1);
  EXPECT_EQ(d.m_nMaxReflections, 7);
  EXPECT_EQ(d.m_boundaries[3]->GetName(), "Side 4");
  EXPECT_EQ(d.m_boundaries[3]->GetY2(), 16.0);
  EXPECT_EQ(d.m_boundaries[1]->GetType(), 2);
  EXPECT_EQ(d.m_dAquitardThickness2, 12.0);
  EXPECT_EQ(d.m_strRateUnits, "gal/min");
  EXPECT_EQ(d.m_nRateCode, 4);
  EXPECT_EQ(d.m_strKTimeUnits, "day");
  EXPECT_EQ(d.m_dTransmissivityFactor, 0.125);
  EXPECT_EQ(d.m_nPlotType, 3);
  // Six options are in every version, the three zeros and the first three ones. Three more come
  // with 3.02, one with 3.04 (index 9) and one with 3.06 (index 10).
  EXPECT_EQ(d.m_viewOptions, (std::array<int, 11>{0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1}));
  // The axis arrays are indexed by plot type from 1, so the loop runs to 14 inclusive.
  for (int k = 1; k <= 14; ++k) {
    EXPECT_EQ(d.m_xLogAxis[k], k % 2) << k;
    EXPECT_EQ(d.m_yLogAxis[k], (k + 1) % 2) << k;
  }
  EXPECT_EQ(d.GetSolutionCode(), 0x10003u);
  EXPECT_EQ(d.m_nTestType, 3);
  EXPECT_EQ(d.m_nDerivParam, 5);
  EXPECT_EQ(d.m_dDerivParam2, 0.4);
  EXPECT_EQ(d.m_dRecoveryStorativity, 0.002);
  EXPECT_EQ(d.m_nFamilyMode, 2);
  EXPECT_EQ(d.m_familyLists[18], (std::vector<double>{19.0, 19.5}));
  EXPECT_EQ(d.m_dRightMargin, 0.5);
  EXPECT_EQ(d.m_strFooterRight, "FR");
  EXPECT_EQ(d.m_strLogoPath, "logo.bmp");
  EXPECT_EQ(d.m_bShowLogo, 1);
  EXPECT_EQ(d.m_legendShow, (std::array<int, 6>{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(d.m_reportShow, (std::array<int, 4>{0, 0, 0, 0}));
  EXPECT_EQ(d.m_nMaxIterations, 40);
  EXPECT_EQ(d.m_dBTOL, 1e-7);
  EXPECT_EQ(d.m_dETOL, 1e-6);
  EXPECT_EQ(d.m_nLambdaP, 6);
  EXPECT_EQ(d.m_dDecompositionThreshold, 1e5);
  EXPECT_EQ(d.m_nWeightingMethod, 2);
  // One window is stored; all three start equal to it.
  for (const EstimationWindow* w : {&d.m_windowGeneral, &d.m_windowRecovery, &d.m_windowCurrent}) {
    EXPECT_EQ(w->bEnabled, 1);
    EXPECT_EQ(w->dStart, 5.0);
    EXPECT_EQ(w->dEnd, 50.0);
  }
}

// 0x10E is 1.14, the last version before the count of display pairs. The stored page view 6
// becomes 15, because the nine types between 5 and 14 were inserted before it.
TEST(DataSetFile, Version_1_14_HasNoPlotCountAndFewSettings) {
  Settings s;
  s.nPlotType = 6;
  Loaded l;
  Read(l, SettingsFile(0x10E, s));
  // Expected defaults come from an untouched document instead of constants, so changing a default
  // does not break these checks.
  Loaded fresh;
  const CVeldDoc& d = l.doc;
  const CVeldDoc& f = fresh.doc;
  EXPECT_EQ(l.nLeft, 0u);
  EXPECT_TRUE(l.ui.Messages().empty());
  // Five pairs of display words; the stored page view moves past the nine plot
  // types the file did not know.
  EXPECT_EQ(d.m_nPlotType, 15);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(d.m_xLogAxis[k], k % 2);
  for (int k = 6; k <= 14; ++k) {
    EXPECT_EQ(d.m_xLogAxis[k], f.m_xLogAxis[k]);
    EXPECT_EQ(d.m_yLogAxis[k], f.m_yLogAxis[k]);
  }
  EXPECT_EQ(d.m_strNotes, f.m_strNotes);
  EXPECT_EQ(d.m_dWedgeAngle, f.m_dWedgeAngle);
  EXPECT_EQ(d.m_dFractureLength, f.m_dFractureLength);
  EXPECT_EQ(d.m_dTrenchLength, f.m_dTrenchLength);
  EXPECT_EQ(d.m_bBoundariesEnabled, f.m_bBoundariesEnabled);
  EXPECT_EQ(d.m_boundaries[0]->GetX2(), f.m_boundaries[0]->GetX2());
  EXPECT_EQ(d.m_dAquitardThickness1, f.m_dAquitardThickness1);
  EXPECT_EQ(d.m_viewOptions[6], f.m_viewOptions[6]);
  EXPECT_EQ(d.m_viewOptions[10], f.m_viewOptions[10]);
  EXPECT_EQ(d.m_nDerivMethod, f.m_nDerivMethod);
  EXPECT_EQ(d.m_dCriticalU, f.m_dCriticalU);
  EXPECT_EQ(d.m_nFamilyMode, f.m_nFamilyMode);
  EXPECT_EQ(d.m_familyLists, f.m_familyLists);
  EXPECT_EQ(d.m_strHeaderLeft, f.m_strHeaderLeft);
  EXPECT_EQ(d.m_strLogoPath, f.m_strLogoPath);
  EXPECT_EQ(d.m_legendShow[1], f.m_legendShow[1]);
  EXPECT_EQ(d.m_reportShow, f.m_reportShow);
  EXPECT_EQ(d.m_windowGeneral.bEnabled, f.m_windowGeneral.bEnabled);
  EXPECT_EQ(d.m_dGTOL, f.m_dGTOL);
  EXPECT_EQ(d.m_nWeightingMethod, f.m_nWeightingMethod);
  // What the version has is read.
  EXPECT_EQ(d.m_strTestWell, "TW-1");
  EXPECT_EQ(d.m_dSphereDiameter, 3.0);
  EXPECT_EQ(d.m_strRateUnitText, "gal/min");
  EXPECT_EQ(d.m_viewOptions[5], 1);
  EXPECT_EQ(d.m_dBottomMargin, 1.25);
  EXPECT_EQ(d.m_nMaxIterations, 40);
}

// 0x306 lies exactly on a gate: view option 10 and family lists 14 and 15, introduced with 3.06,
// must be read, while the boundaries and lists 16 and 17 of 3.07 must keep their defaults.
TEST(DataSetFile, Version_3_06_ReadsToItsGatesAndNoFurther) {
  Loaded l;
  Read(l, SettingsFile(0x306));
  Loaded fresh;
  const CVeldDoc& d = l.doc;
  const CVeldDoc& f = fresh.doc;
  EXPECT_EQ(l.nLeft, 0u);
  EXPECT_EQ(d.m_strNotes, "Notes");
  EXPECT_EQ(d.m_dTrenchLength, 70.0);
  // No boundary section before 3.07, no aquitards before 4.01.
  EXPECT_EQ(d.m_bBoundariesEnabled, f.m_bBoundariesEnabled);
  EXPECT_EQ(d.m_nMaxReflections, f.m_nMaxReflections);
  EXPECT_NE(d.m_boundaries[2]->GetName(), "Side 3");
  EXPECT_EQ(d.m_boundaries[2]->GetX1(), f.m_boundaries[2]->GetX1());
  EXPECT_EQ(d.m_dAquitardThickness1, f.m_dAquitardThickness1);
  EXPECT_EQ(d.m_viewOptions[9], 1);
  EXPECT_EQ(d.m_viewOptions[10], 1);
  EXPECT_EQ(d.m_nDerivMethod, 3);
  EXPECT_EQ(d.m_dDerivParam1, f.m_dDerivParam1);
  for (int k = 1; k <= 15; ++k)
    EXPECT_EQ(d.m_familyLists[k - 1], (std::vector<double>{1.0 * k, k + 0.5})) << k;
  for (int k = 16; k <= 19; ++k) EXPECT_EQ(d.m_familyLists[k - 1], f.m_familyLists[k - 1]) << k;
  EXPECT_EQ(d.m_legendShow[1], 0);
  EXPECT_EQ(d.m_legendShow[5], f.m_legendShow[5]);
  EXPECT_EQ(d.m_windowGeneral.dEnd, f.m_windowGeneral.dEnd);
  EXPECT_EQ(d.m_dETOL, f.m_dETOL);
  EXPECT_EQ(d.m_bRecomputeCurves, 1);
}

TEST(DataSetFile, Version_4_05_HasEverySettingsField) {
  Settings s;
  // A stored 0 is what gives the last check its meaning; with the default of 1 it would pass even
  // if the reader simply kept the file's value.
  s.nRecompute = 0;
  Loaded l;
  Read(l, SettingsFile(0x405, s));
  EXPECT_EQ(l.nLeft, 0u);
  EXPECT_TRUE(l.ui.Messages().empty());
  EXPECT_EQ(l.doc.m_dAquitardThickness1, 11.0);
  EXPECT_EQ(l.doc.m_nWeightingMethod, 2);
  // The curves of a data set just read are always recomputed.
  EXPECT_EQ(l.doc.m_bRecomputeCurves, 1);
}

// 4.51 is one minor step above the program's 4.50. The warning does not stop the read, and as no
// gate lies above 4.01 the sections are laid out as in 4.50.
TEST(DataSetFile, ANewerDataSetIsReadAfterAWarning) {
  Loaded l;
  EXPECT_TRUE(Read(l, SettingsFile(0x433)));
  ASSERT_EQ(l.ui.Messages().size(), 1u);
  EXPECT_EQ(l.ui.Messages()[0].strText,
            "Version of data set (4.51) newer than program version!\n\nContinuing...");
  EXPECT_EQ(l.ui.Messages()[0].GetIcon(), MsgIcon::Exclamation);
  EXPECT_EQ(l.ui.Messages()[0].GetCaption(), "VELDORAN for Windows");
  EXPECT_EQ(l.nLeft, 0u);
  EXPECT_EQ(l.doc.m_nWeightingMethod, 2);
}

TEST(DataSetFile, HeadersThatStopTheReader) {
  struct Case {
    std::vector<std::uint8_t> bytes;
    std::string strMessage;
  };
  RawBytes zeroMajor;
  // A complete data set follows the bad version, so a reader that carried on would find data to
  // take.
  zeroMajor.Str("VELDORAN for Windows").Word(0x2000).Word(5).Append(SettingsFile(0x405));
  RawBytes otherTitle;
  // Only the case of one letter differs and the version is valid, so the title comparison alone
  // rejects this file, and it does respect case.
  otherTitle.Str("VELDORAN for windows").Word(0x2004).Word(50);
  RawBytes shortTitle;
  // The length byte promises 20 characters but only nine bytes follow. Running out of bytes within
  // the header is reported as a message, not thrown as it is in the sections.
  shortTitle.Byte(20).Str("VELDORAN");
  RawBytes noVersion;
  noVersion.Str("VELDORAN for Windows").Byte(4);
  const Case cases[] = {
      {zeroMajor.Bytes(), "Data set contains invalid version number (0.05)!"},
      {otherTitle.Bytes(), "Not an VELDORAN for Windows data set!"},
      {shortTitle.Bytes(), "Invalid File Format!"},
      {{}, "Invalid File Format!"},
      {noVersion.Bytes(), "Invalid File Format!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.strMessage);
    Loaded l;
    const std::string strTitleBefore = l.doc.m_strTitle;
    ReadWhole(l, c.bytes);
    EXPECT_EQ(l.doc.m_bLoadFailed, 1);
    ASSERT_EQ(l.ui.Messages().size(), 1u);
    EXPECT_EQ(l.ui.Messages()[0].strText, c.strMessage);
    EXPECT_EQ(l.ui.Messages()[0].GetIcon(), MsgIcon::Exclamation);
    EXPECT_EQ(l.doc.m_strTitle, strTitleBefore);  // nothing after the header was read
  }
}

TEST(DataSetFile, AFileEndingInsideTheSectionsRaisesTheArchiveError) {
  std::vector<std::uint8_t> bytes = SettingsFile(0x432);
  ASSERT_GT(bytes.size(), 3u);
  // The header stays whole, so the end is met in the sections. There the exception leaves
  // Serialize, and m_bLoadFailed is already set when the caller catches it.
  bytes.erase(bytes.end() - 3, bytes.end());
  Loaded l;
  CArchive ar(bytes);
  EXPECT_THROW(l.doc.Serialize(ar), CArchiveException);
  EXPECT_EQ(l.doc.m_bLoadFailed, 1);
}

TEST(DataSetFile, RetiredSolutionCodesAreRenumbered) {
  // Each row is the stored code and the code expected after reading; 0x10013 is group 1, index 19,
  // and moves to index 20. The last row is a current code that must pass unchanged.
  const std::uint32_t table[][2] = {
      {0x10013, 0x10014}, {0x4000B, 0x4000C}, {0x4000F, 0x4000E}, {0x10003, 0x10003}};
  for (const auto& row : table) {
    Settings s;
    s.nGroup = static_cast<int>(row[0] >> 16);
    s.nIndex = static_cast<int>(row[0] & 0xFFFF);
    Loaded l;
    Read(l, SettingsFile(0x432, s));
    EXPECT_EQ(l.doc.GetSolutionCode(), row[1]) << std::hex << row[0];
    EXPECT_EQ(RenumberRetiredSolutionCode(row[0]), row[1]);
  }
}

TEST(DataSetFile, ALogoThatCannotBeLoadedIsForgotten) {
  Settings s;
  s.strLogo = "missing.bmp";
  Loaded l;
  l.ui.FailLogo("missing.bmp");
  // These are the steps of Read without its l.ui.Clear(), so the logo failure arranged above stays
  // in place.
  CArchive ar(SettingsFile(0x432, s));
  DataSetContext ctx;
  ASSERT_TRUE(ReadDataSetHeader(ar, ctx, l.ui));
  l.doc.SerializeSettingsSections(ar, ctx);
  EXPECT_EQ(l.ui.LogoLoads(), (std::vector<std::string>{"missing.bmp"}));
  EXPECT_TRUE(l.doc.m_strLogoPath.empty());
  // Only the path is emptied; the show flag keeps the stored 1.
  EXPECT_EQ(l.doc.m_bShowLogo, 1);
}

TEST(DataSetFile, APlotTypeNoViewHasBecomesTheDefaultPage) {
  // The values are 0, the first number after the default page 17, and the largest a 16-bit word
  // can hold.
  for (int nStored : {0, 18, 65535}) {
    Settings s;
    s.nPlotType = nStored;
    Loaded l;
    Read(l, SettingsFile(0x432, s));
    EXPECT_EQ(l.doc.m_nPlotType, 17) << nStored;
  }
}

TEST(DataSetFile, TextOutsideWindows1252IsStoredInSixteenBitForm) {
  Loaded l;
  l.doc.m_strCompany = "M\xC3\xBCller";  // u-umlaut: one 1252 byte
  l.doc.m_strClient = "\xCE\xA9mega";    // capital omega: not in 1252
  const std::vector<std::uint8_t> bytes = Write(l.doc);
  // The company text follows the 25 header bytes and the title with its length byte. This offset
  // holds while the title takes one byte per character.
  const std::size_t nCompany = 25 + 1 + l.doc.m_strTitle.size();
  ASSERT_GT(bytes.size(), nCompany + 20);
  EXPECT_EQ(bytes[nCompany], 6);
  EXPECT_EQ(bytes[nCompany + 2], 0xFC);
  // The company takes seven bytes, a length of 6 and six characters. The client starts with the
  // marker FF FE FF, then its length of 5 in characters, then 16-bit units with the low byte
  // first: omega, U+03A9, is A9 03.
  const std::size_t nClient = nCompany + 7;
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + nClient, bytes.begin() + nClient + 6),
            (std::vector<std::uint8_t>{0xFF, 0xFE, 0xFF, 5, 0xA9, 0x03}));
  Loaded back;
  Read(back, bytes);
  EXPECT_EQ(back.doc.m_strCompany, "M\xC3\xBCller");
  EXPECT_EQ(back.doc.m_strClient, "\xCE\xA9mega");
}

TEST(DataSetFile, CorruptCountsRaiseTheArchiveErrorWithoutAHugeAllocation) {
  Settings plots;
  // The reader takes pairs beyond the fourteenth too, so this count drives it through the rest of
  // the file until the bytes run out.
  plots.nPlotCount = 65535;
  Loaded l1;
  CArchive ar1(SettingsFile(0x432, plots));
  EXPECT_THROW(l1.doc.Serialize(ar1), CArchiveException);
  EXPECT_EQ(l1.doc.m_bLoadFailed, 1);

  Settings list;
  list.nFirstListCount = 65535;
  Loaded l2;
  const std::size_t nBefore = l2.doc.m_familyLists[0].size();
  CArchive ar2(SettingsFile(0x432, list));
  try {
    l2.doc.Serialize(ar2);
    ADD_FAILURE() << "no error";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.GetCause(), CArchiveException::Cause::EndOfFile);
  }
  // 65535 values of eight bytes would need 524,280 bytes, far more than the file has. The
  // unchanged size shows that the list was not resized to the count before the error.
  EXPECT_EQ(l2.doc.m_familyLists[0].size(), nBefore);
}

TEST(DataSetFile, DisplayWordsOfPlotTypesBeyondFourteenArePassedOver) {
  // A newer file with more plot types: the extra pairs are read and dropped.
  Settings s;
  s.nPlotCount = 16;
  std::vector<std::uint8_t> bytes = SettingsFile(0x433, s);
  // The builder wrote 14 pairs after the count of 16: two more go right after them,
  // before the solution words (1, group, index, test type) that follow the display words.
  RawBytes sol;
  // The pattern repeats the default group and index of Settings, so a change to those defaults
  // must be made here as well.
  sol.Word(1).Word(1).Word(3).Word(3);
  auto it = std::search(bytes.begin(), bytes.end(), sol.Bytes().begin(), sol.Bytes().end());
  ASSERT_NE(it, bytes.end());
  // Four words of 9, low byte first, make the two missing pairs. The 9 occurs in no expected
  // value: stored in place of pair 14 it would spoil the 0 checked below, and left unread it would
  // land in the solution words and the test type.
  const std::vector<std::uint8_t> extra{9, 0, 9, 0, 9, 0, 9, 0};
  bytes.insert(it, extra.begin(), extra.end());
  Loaded l;
  Read(l, bytes);
  EXPECT_EQ(l.nLeft, 0u);
  EXPECT_EQ(l.doc.m_xLogAxis[14], 0);
  EXPECT_EQ(l.doc.m_nTestType, 3);
  EXPECT_EQ(l.doc.m_nWeightingMethod, 2);
}

}  // namespace data_set_file_test
