// The older keyword data sets: every record kind read from a hand-written fixture into a
// document that passes the data check and survives a save and a reopen; the format's
// edge cases; the failures that must name their record; the import from File>New and the
// conversion of a folder.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "fuzz/dos_data_set_bytes.h"
#include "model/data_set_file.h"
#include "model/ow_object.h"
#include "model/pw_object.h"
#include "model/veld_doc.h"
#include "model/well.h"
#include "platform/recording_ui.h"

using namespace veld;
namespace fs = std::filesystem;

namespace {

class CDosUi : public CRecordingUi {
public:
  bool RunDosImportWizard(DosImportRequest& rq) override {
    requests.push_back(rq);
    if (!bFinish) return false;
    rq.strFileName = strFileName;
    rq.bConvertAll = bConvertAll;
    return true;
  }
  std::vector<DosImportRequest> requests;
  bool bFinish = true;
  std::string strFileName;
  int bConvertAll = 0;
};

struct Doc {
  CDosUi ui;
  CMemoryProfile profile;
  CVeldDoc doc{ui, profile};
  Doc() {
    doc.OnNewDocument();  // no choice made: the default data set
    ui.Clear();
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> v;
    for (const MessageRequest& m : ui.Messages()) v.push_back(m.strText);
    return v;
  }
};

fs::path Fixture(const std::string& strName) {
  return fs::path(VELD_TEST_DATA_DIR) / "keyword" / strName;
}

fs::path Folder(const std::string& strName) {
  const fs::path dir = fs::path(VELD_TEST_OUTPUT_DIR) / "dos_data_set_test" / strName;
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  return dir;
}

fs::path Write(const fs::path& dir, const std::string& strName, const std::string& strText) {
  const fs::path path = dir / strName;
  std::ofstream(path, std::ios::binary) << strText;
  return path;
}

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

const CWell& WellNamed(const CVeldDoc& doc, const std::string& strName) {
  for (const auto& p : doc.m_wells)
    if (p->GetName() == strName) return *p;
  ADD_FAILURE() << "no well " << strName;
  return *doc.m_wells.front();
}

struct FixtureCase {
  const char* pFile;
  int nTestType;
  std::function<void(const CVeldDoc&)> check;
};

}  // namespace

// Each record kind in a data set of its own, and a whole data set: read, checked, saved,
// reopened and saved again to the same bytes.
TEST(DosDataSet, EveryRecordKindReadsChecksAndSavesAsDataSet) {
  const std::vector<FixtureCase> cases = {
      {"whole_data_set.dat", kTestPumping,
       [](const CVeldDoc& d) {
         EXPECT_EQ(d.m_strTitle, "Pumping test at Well Field 3");
         EXPECT_EQ(d.m_strCompany, "Well Field 3");
         EXPECT_EQ(d.m_strProjNo, "P-1042");
         EXPECT_EQ(d.m_strClient, "County Water Board");
         EXPECT_EQ(d.m_strLocation, "North Meadow");
         EXPECT_EQ(d.m_strTestDate, "12 May 1988");
         EXPECT_EQ(d.m_strTestWell, "PW-1");
         EXPECT_EQ(d.m_strObsWell, "OW-1");
         EXPECT_EQ(d.m_strTimeUnits, "min");
         EXPECT_EQ(d.m_strLengthUnits, "ft");
         EXPECT_EQ(d.m_strRateUnits, "gal/min");
         EXPECT_EQ(d.m_strHyKUnits, "ft/min");
         EXPECT_EQ(d.m_nRateCode, 8);
         EXPECT_DOUBLE_EQ(d.m_dThickness, 50.0);
         EXPECT_DOUBLE_EQ(d.m_dAnisotropy, 0.1);
         const CWell& pw = WellNamed(d, "PW-1");
         EXPECT_DOUBLE_EQ(pw.GetRate(1), 250.0);
         EXPECT_DOUBLE_EQ(pw.GetRadius(), 0.5);
         const CWell& ow = WellNamed(d, "OW-1");
         EXPECT_EQ(ow.m_nPenetration, kPiezometer);
         EXPECT_DOUBLE_EQ(ow.m_dPiezometerDepth, 25.0);
         EXPECT_EQ(ow.GetObsCount(), 6);
         EXPECT_DOUBLE_EQ(ow.GetObsValue(6), 0.98);
       }},
      {"pwrate_radius.dat", kTestPumping,
       [](const CVeldDoc& d) {
         ASSERT_EQ(d.m_observationWells.size(), 1u);
         EXPECT_DOUBLE_EQ(d.m_observationWells[0]->GetX(), 80.0);
         EXPECT_EQ(d.m_observationWells[0]->GetObsCount(), 5);
         EXPECT_DOUBLE_EQ(d.m_pumpingWells[0]->GetRate(1), 100.0);
       }},
      {"recovery.dat", kTestPumping,
       [](const CVeldDoc& d) {
         const CWell& ow = *d.m_observationWells[0];
         EXPECT_DOUBLE_EQ(ow.GetX(), 1.0);
         EXPECT_DOUBLE_EQ(ow.GetObsTime(1), 101.0);
         EXPECT_DOUBLE_EQ(ow.GetObsTime(2), 102.0);
         EXPECT_DOUBLE_EQ(ow.GetObsTime(3), 105.0);
         EXPECT_EQ(d.m_pumpingWells[0]->GetRateCount(), 2);
         EXPECT_DOUBLE_EQ(d.m_pumpingWells[0]->GetRateTime(2), 100.0);
       }},
      {"mwells.dat", kTestPumping,
       [](const CVeldDoc& d) {
         ASSERT_EQ(d.m_pumpingWells.size(), 3u);
         EXPECT_DOUBLE_EQ(d.m_pumpingWells[1]->GetRate(1), 80.0);
         EXPECT_DOUBLE_EQ(d.m_pumpingWells[1]->GetX(), 120.0);
         EXPECT_DOUBLE_EQ(d.m_pumpingWells[2]->GetX(), 200.0);
         EXPECT_EQ(d.m_pumpingWells[2]->GetName(), "PW 3");
       }},
      {"parpen.dat", kTestPumping,
       [](const CVeldDoc& d) {
         const CWell& pw = WellNamed(d, "PW-2");
         EXPECT_EQ(pw.m_nPenetration, kPartialPenetration);
         EXPECT_EQ(pw.GetRateCount(), 2);
         EXPECT_DOUBLE_EQ(pw.GetRate(2), 150.0);
         const CWell& ow = WellNamed(d, "OW-2");
         EXPECT_EQ(ow.m_nPenetration, kPiezometer);
         EXPECT_DOUBLE_EQ(ow.m_dPiezometerDepth, 20.0);
         EXPECT_DOUBLE_EQ(d.m_dThickness, 60.0);
         EXPECT_DOUBLE_EQ(d.m_dAnisotropy, 0.5);
       }},
      {"parpn1.dat", kTestPumping,
       [](const CVeldDoc& d) {
         EXPECT_EQ(d.m_observationWells[0]->m_nPenetration, kPiezometer);
         EXPECT_DOUBLE_EQ(d.m_pumpingWells[0]->GetScreenBottom(), 20.0);
         EXPECT_DOUBLE_EQ(d.m_dAnisotropy, 0.2);
       }},
      {"parpn2.dat", kTestPumping,
       [](const CVeldDoc& d) {
         const CWell& ow = WellNamed(d, "OW screen");
         EXPECT_EQ(ow.m_nPenetration, kPartialPenetration);
         EXPECT_DOUBLE_EQ(ow.GetScreenTop(), 5.0);
         EXPECT_DOUBLE_EQ(ow.GetScreenBottom(), 15.0);
         EXPECT_EQ(d.m_pumpingWells[0]->m_nPenetration, kPartialPenetration);
       }},
      {"slugt1_slugt2.dat", kTestSlug,
       [](const CVeldDoc& d) {
         EXPECT_EQ(d.m_strTimeUnits, "sec");
         EXPECT_EQ(d.m_strLengthUnits, "m");
         EXPECT_EQ(d.m_strRateUnitText, "cu. m/sec");
         const CWell& w = *d.m_observationWells[0];
         EXPECT_DOUBLE_EQ(w.GetCasingRadius(), 0.05);
         EXPECT_DOUBLE_EQ(w.GetScreenTop(), 9.0);
         EXPECT_DOUBLE_EQ(w.GetScreenBottom(), 12.0);
         EXPECT_DOUBLE_EQ(d.m_dSlugH0, 0.8);
         EXPECT_DOUBLE_EQ(d.m_dSlugScreenLength, 3.0);
         EXPECT_DOUBLE_EQ(d.m_dThickness, 20.0);
       }},
      {"slugt3.dat", kTestSlug,
       [](const CVeldDoc& d) {
         EXPECT_EQ(d.m_observationWells[0]->GetObsCount(), 4);
         EXPECT_DOUBLE_EQ(d.m_dSlugScreenBottom, 25.0);
       }},
      {"slugt4.dat", kTestSlug,
       [](const CVeldDoc& d) { EXPECT_DOUBLE_EQ(d.m_observationWells[0]->m_dGravelPackPorosity, 0.3); }},
      {"slugt5.dat", kTestSlug,
       [](const CVeldDoc& d) {
         EXPECT_DOUBLE_EQ(d.m_observationWells[0]->m_dGravelPackPorosity, 0.3);
         EXPECT_DOUBLE_EQ(d.m_dAnisotropy, 0.1);
         EXPECT_EQ(d.m_observationWells[0]->GetObsCount(), 3);
       }},
      {"fract1.dat", kTestPumping,
       [](const CVeldDoc& d) {
         EXPECT_DOUBLE_EQ(d.m_pumpingWells[0]->GetCasingRadius(), 0.25);
         EXPECT_DOUBLE_EQ(d.m_pumpingWells[0]->GetRadius(), 0.2);
         EXPECT_DOUBLE_EQ(d.m_dThickness, 80.0);
         EXPECT_DOUBLE_EQ(d.m_dSlabThickness, 5.0);
         EXPECT_DOUBLE_EQ(d.m_dSphereDiameter, 3.0);
       }},
      {"ldwell.dat", kTestPumping,
       [](const CVeldDoc& d) { EXPECT_DOUBLE_EQ(d.m_pumpingWells[0]->GetCasingRadius(), 1.5); }},
  };
  const fs::path dir = Folder("fixtures");
  for (const FixtureCase& c : cases) {
    SCOPED_TRACE(c.pFile);
    Doc a;
    std::string strError;
    ASSERT_EQ(a.doc.ReadDosDataSet(Fixture(c.pFile), strError), 1) << strError;
    EXPECT_TRUE(a.doc.IsDataValid());
    EXPECT_EQ(a.doc.m_nTestType, c.nTestType);
    c.check(a.doc);
    // The older well records are filled alongside (they are not stored in the file).
    if (std::string(c.pFile) == "whole_data_set.dat") {
      EXPECT_EQ(a.doc.m_oldObservationWells.front()->m_nCount, 6);
      EXPECT_EQ(a.doc.m_oldObservationWells.front()->m_nPenetration, kPiezometer);
      EXPECT_EQ(a.doc.m_oldPumpingWells.front()->m_strName, "PW-1");
      EXPECT_DOUBLE_EQ(a.doc.m_oldPumpingWells.front()->m_rates.At(1), 250.0);
    }
    if (std::string(c.pFile) == "recovery.dat") {
      EXPECT_DOUBLE_EQ(a.doc.m_oldObservationWells.front()->m_times[3], 105.0);
      EXPECT_EQ(a.doc.m_oldPumpingWells.front()->m_nCount, 2);
      EXPECT_EQ(a.Texts(), std::vector<std::string>{"Check distance to obs. well!"});
    }

    const fs::path first = dir / (std::string(c.pFile) + ".vdr");
    const fs::path second = dir / (std::string(c.pFile) + ".2.vdr");
    ASSERT_EQ(a.doc.OnSaveDocument(first), 1);
    Doc b;
    ASSERT_EQ(b.doc.OnOpenDocument(first), 1);
    EXPECT_TRUE(b.doc.IsDataValid());
    c.check(b.doc);
    ASSERT_EQ(b.doc.OnSaveDocument(second), 1);
    const std::string strFirst = Bytes(first), strSecond = Bytes(second);
    const auto diff = std::mismatch(strFirst.begin(), strFirst.end(), strSecond.begin(), strSecond.end());
    EXPECT_TRUE(strFirst == strSecond) << "sizes " << strFirst.size() << " and " << strSecond.size()
                                       << ", first difference at byte " << (diff.first - strFirst.begin());
  }
}

// A data set without a "units" record is in the format's own units (minutes, feet,
// consistent rates), whatever units new data sets were last given.
TEST(DosDataSet, WithoutAUnitsRecordTheFormatsOwnUnits) {
  CDosUi ui;
  CMemoryProfile profile;
  profile.WriteProfileString("Settings", "LengthUnits", "m");
  profile.WriteProfileString("Settings", "TimeUnits", "day");
  CVeldDoc doc(ui, profile);
  doc.OnNewDocument();
  ASSERT_EQ(doc.m_strLengthUnits, "m");
  std::string strError;
  ASSERT_EQ(doc.ReadDosDataSet(Fixture("recovery.dat"), strError), 1) << strError;
  EXPECT_EQ(doc.m_strLengthUnits, "ft");
  EXPECT_EQ(doc.m_strTimeUnits, "min");
  EXPECT_EQ(doc.m_strRateUnits, "consistent");
  EXPECT_EQ(doc.m_strRateUnitText, "cu. ft/min");
  EXPECT_EQ(doc.m_strHyKUnits, "ft/min");
}

// The format's own rules: case, fields on the keyword's line, quoted names, limits.
TEST(DosDataSet, FormatRules) {
  const fs::path dir = Folder("rules");
  {
    Doc a;
    std::string strError;
    EXPECT_EQ(a.doc.ReadDosDataSet(Write(dir, "title.dat", "Only a title\n"), strError), 0);
    EXPECT_EQ(strError, "no valid keyword");
  }
  {
    Doc a;
    // A file that cannot be read says why (the import's message would be empty otherwise).
    std::string strError = "kept";
    EXPECT_EQ(a.doc.ReadDosDataSet(dir / "missing.dat", strError), 0);
    EXPECT_EQ(strError, (dir / "missing.dat").string() + ": No such file or directory");
    EXPECT_TRUE(a.ui.Messages().empty());
  }
  {
    // Upper-case keywords, a text on the keyword's line, an unquoted name, "<END>".
    Doc a;
    std::string strError;
    a.doc.ReadDosDataSet(
        Write(dir, "caps.dat",
              "T\nCOMPNY  Well Field 3\npwdata\nPW-1\n0 0 1 1 0 0 1 1\n0 10\n<END>\nclient\nX\n"),
        strError);
    EXPECT_EQ(a.doc.m_strCompany, "Well Field 3");
    EXPECT_EQ(a.doc.m_pumpingWells.front()->GetName(), "PW-1");
    EXPECT_TRUE(a.doc.m_strClient.empty());
  }
  {
    Doc a;
    std::string strError;
    EXPECT_EQ(a.doc.ReadDosDataSet(Write(dir, "invalid.dat", "T\ncompny\nA\nabc\n"), strError), 0);
    EXPECT_EQ(strError, "invalid keyword--\"   abc\"");
    EXPECT_EQ(a.doc.m_nTestType, kTestNone);
    EXPECT_EQ(a.doc.m_strCompany, "A");  // what was read before the failure stays
  }
  {
    // 150 rate pairs: 100 periods, then the next pair is read as a keyword and fails.
    std::string str = "T\npwdata\nPW\n0 0 1 1 0 0 1 150\n";
    for (int i = 0; i < 150; ++i) str += std::to_string(i) + " 5\n";
    Doc a;
    std::string strError;
    EXPECT_EQ(a.doc.ReadDosDataSet(Write(dir, "rates.dat", str), strError), 0);
    EXPECT_EQ(a.doc.m_pumpingWells.front()->GetRateCount(), 100);
    EXPECT_EQ(a.doc.m_oldPumpingWells.front()->m_nCount, 100);  // what is stored, not the 150 announced
    EXPECT_EQ(strError, "invalid keyword--\"  1005\"");         // "100 5" read as a keyword
  }
  {
    // A recovery data set that fails the check (no positive displacement) keeps its times as they were read.
    Doc a;
    std::string strError;
    EXPECT_EQ(a.doc.ReadDosDataSet(
                  Write(dir, "recovery_bad.dat", "T\ntrecov 100\ntsdata\n1 -1 1 2 -2 1 5 -3 1"), strError),
              0);
    EXPECT_DOUBLE_EQ(a.doc.m_wells.back()->GetObsTime(3), 5.0);
    for (const std::string& s : a.Texts()) EXPECT_NE(s, "Check distance to obs. well!");
  }
}

// A bad number, a premature end, an unknown penetration code and an overlong "tsdata"
// series are each reported with their record's keyword and line, never read as 0 or
// dropped without a word.
TEST(DosDataSet, FailuresNameTheRecordAndLine) {
  const fs::path dir = Folder("failures");
  struct Case {
    const char* pText;
    const char* pMessage;
  };
  const Case cases[] = {
      {"T\npwrate 100\nradius\n8O\n<end>\n",
       "Non-numeric data encountered in file.\n(keyword \"radius\", line 4)"},
      {"T\npwdata\nPW\n0 0 1 1 0 0 1 x\n",
       "Non-numeric data encountered in file.\n(keyword \"pwdata\", line 4)"},
      {"T\npwrate 1\nradius 5\ntsdata\n1 2 1\n2 3",
       "Unexpected end-of-file reached.\n(keyword \"tsdata\", line 6)"},
      {"T\nsthick\n", "Unexpected end-of-file reached.\n(keyword \"sthick\", line 3)"},
      {"T\nowdata\nOW\n1 0 7\n1\n1 1 1\n<end>\n",
       "Unknown penetration code 7.\n(keyword \"owdata\", line 5)"},
      {"T\npwdata\nPW\n0 0 1 1 3 0 1 1\n0 1\n<end>\n",
       "Unknown penetration code 3.\n(keyword \"pwdata\", line 5)"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pText);
    Doc a;
    std::string strError;
    EXPECT_EQ(a.doc.ReadDosDataSet(Write(dir, std::to_string(n++) + ".dat", c.pText), strError), 0);
    // The cause is the error text; the import names it with the file in its one message.
    EXPECT_TRUE(a.Texts().empty());
    EXPECT_EQ(strError, c.pMessage);
    EXPECT_EQ(a.doc.m_nTestType, kTestNone);
  }

  // The weight of the last triple may end the file.
  Doc a;
  std::string strError;
  EXPECT_EQ(
      a.doc.ReadDosDataSet(Write(dir, "end.dat", "T\npwrate 1\nradius 5\ntsdata\n1 2 1\n2 3 1"), strError),
      1);
  EXPECT_EQ(a.doc.m_observationWells.front()->GetObsCount(), 2);

  // More than 2000 "tsdata" triples: the first 2000 are kept and the rest is reported.
  std::string str = "T\npwrate 1\nradius 5\ntsdata\n";
  for (int i = 1; i <= 2003; ++i) str += std::to_string(i) + " 1 1\n";
  Doc big;
  EXPECT_EQ(big.doc.ReadDosDataSet(Write(dir, "big.dat", str), strError), 1);
  EXPECT_EQ(big.doc.m_observationWells.front()->GetObsCount(), 2000);
  ASSERT_EQ(big.Texts().size(), 1u);
  EXPECT_EQ(
      big.Texts()[0],
      "Only the first 2000 observations were read; the rest of the file was not.\n(keyword \"tsdata\", line "
      "2005)");
}

// File>New's DOS entry: one data set into the new document, or a folder converted.
TEST(DosDataSet, ImportAndFolderConversion) {
  const fs::path dir = Folder("convert");
  for (const char* p : {"whole_data_set.dat", "slugt3.dat", "recovery.dat"})
    fs::copy_file(Fixture(p), dir / (std::string(p) == "slugt3.dat" ? "SLUG.DAT" : p));
  Write(dir, "notes.txt", "not a data set");
  Write(dir, "broken.dat", "T\nbogus\n");
  {
    Doc a;
    a.ui.bConvertAll = 1;
    a.ui.strFileName = (dir / "anything").string();
    EXPECT_EQ(a.doc.ImportDosDataSets(1), 1);
    ASSERT_EQ(a.ui.requests.size(), 1u);
    EXPECT_EQ(a.ui.requests[0].bShowReplaceWarning, 0);
    const std::vector<std::string> texts = a.Texts();
    ASSERT_EQ(texts.size(), 3u);  // the broken file, the recovery hint, the summary
    EXPECT_EQ(texts[0], "An error occurred while importing " + (dir / "broken.dat").string() +
                            " (invalid keyword--\" bogus\").\nCheck for format errors in data set.");
    EXPECT_EQ(texts[2], "Converted 3 of 4 data sets from DOS to Windows format.\nNot converted: broken.dat.");
    EXPECT_EQ(a.ui.Messages().back().nIcon, MsgIcon::Exclamation);
    EXPECT_EQ(a.doc.GetPathName(), fs::path());  // the document stays untitled
    // It holds the last file read, and a failed file shows the Error Log.
    EXPECT_EQ(a.doc.m_strTitle, "Pumping test at Well Field 3");
    EXPECT_EQ(a.doc.m_nPlotType, 17);
    for (const char* p : {"whole_data_set.vdr", "SLUG.vdr", "recovery.vdr"}) {
      Doc b;
      EXPECT_EQ(b.doc.OnOpenDocument(dir / p), 1) << p;
    }
    EXPECT_FALSE(fs::exists(dir / "broken.vdr"));
    EXPECT_FALSE(fs::exists(dir / "notes.vdr"));
  }
  {
    Doc a;
    a.ui.strFileName = (dir / "broken.dat").string();
    a.doc.m_nPlotType = 1;
    a.doc.ImportDosDataSets(1);
    EXPECT_EQ(a.doc.m_nPlotType, 17);  // the Error Log
    EXPECT_EQ(a.ui.Messages().back().nIcon, MsgIcon::Stop);
  }
  {
    Doc a;
    a.ui.strFileName = Fixture("ldwell.dat").string();
    EXPECT_EQ(a.doc.ImportDosDataSets(1), 1);
    EXPECT_TRUE(a.doc.IsModified());
    EXPECT_EQ(a.doc.m_strTitle, "Large-diameter well");
  }
  {
    Doc a;
    a.ui.bFinish = false;
    const std::string strTitle = a.doc.m_strTitle;
    EXPECT_EQ(a.doc.ImportDosDataSets(1), 0);
    EXPECT_FALSE(a.doc.IsModified());
  }
}

// Each file of a converted folder is a data set of its own: the second file's data set
// holds its own wells only, as when it is converted alone, and the document the
// conversion started from is left as it was.
TEST(DosDataSet, FolderConversionGivesEachFileItsOwnDataSet) {
  const fs::path both = Folder("independent");
  fs::copy_file(Fixture("mwells.dat"), both / "a.dat");  // three pumping wells
  fs::copy_file(Fixture("pwrate_radius.dat"), both / "b.dat");
  const fs::path alone = Folder("alone");
  fs::copy_file(Fixture("pwrate_radius.dat"), alone / "b.dat");
  for (const fs::path& dir : {both, alone}) {
    Doc a;
    a.ui.bConvertAll = 1;
    a.ui.strFileName = (dir / "b.dat").string();
    EXPECT_EQ(a.doc.ImportDosDataSets(1), 1);
    EXPECT_EQ(a.Texts().back(), "Successful conversion of " + std::string(dir == both ? "2" : "1") +
                                    " data sets from DOS to Windows format!");
    // The document is left holding the last file, with its own wells only.
    std::vector<std::string> held;
    for (const CWell* p : a.doc.m_pumpingWells) held.push_back("P:" + p->GetName());
    for (const CWell* p : a.doc.m_observationWells) held.push_back("O:" + p->GetName());
    EXPECT_EQ(held.size(), 2u);
  }
  auto wells = [](const fs::path& path) {
    Doc d;
    EXPECT_EQ(d.doc.OnOpenDocument(path), 1) << path;
    std::vector<std::string> names;
    for (const CWell* p : d.doc.m_pumpingWells) names.push_back("P:" + p->GetName());
    for (const CWell* p : d.doc.m_observationWells) names.push_back("O:" + p->GetName());
    return names;
  };
  EXPECT_EQ(wells(both / "a.vdr").size(), 4u);
  EXPECT_EQ(wells(both / "b.vdr"), wells(alone / "b.vdr"));
  EXPECT_EQ(wells(both / "b.vdr").size(), 2u);
}

// What File>Open and the folder conversion must not read: a named pipe (which would wait
// for a writer), a folder, a device, a binary file and one larger than the format holds,
// each refused at once with its reason; the message shows no raw bytes, and a very long
// path is shortened.
TEST(DosDataSet, WhatIsNoKeywordDataSetIsRefusedWithItsReason) {
  const fs::path dir = Folder("refused");
  const fs::path fifo = dir / "pipe.dat";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directory(dir / "folder.dat");
  const fs::path big = dir / "big.dat";
  std::ofstream(big, std::ios::binary) << "T\n";
  fs::resize_file(big, std::uintmax_t{2} << 30);  // sparse: nothing is written
  struct Case {
    fs::path path;
    std::string strWhy;
  };
  const Case cases[] = {
      {fifo, "a named pipe, not a data set"},
      {dir / "folder.dat", "a folder, not a data set"},
      {"/dev/zero", "a device, not a data set"},
      {Write(dir, "binary.dat", std::string("T\n\x7f" "ELF\0\0\x01pwrate 1\n", 17)), "not a text file"},
      {big, "2147483648 bytes, more than any data set can be (at most 16777216 bytes)"},
  };
  for (const Case& c : cases) {
    Doc a;
    std::string strError;
    EXPECT_EQ(a.doc.OpenDosDataSet(c.path), 0) << c.path;
    ASSERT_EQ(a.Texts().size(), 1u) << c.path;
    EXPECT_EQ(a.Texts()[0], "An error occurred while importing " + c.path.string() + ": " + c.strWhy + ".");
  }
  fs::remove(big);

  // A binary file without zero bytes fails as a keyword record; its bytes show as "?".
  Doc a;
  std::string strError;
  EXPECT_EQ(a.doc.ReadDosDataSet(Write(dir, "noise.dat", "T\n\x01\x02\x1b[2J\xff\n"), strError), 0);
  EXPECT_EQ(strError, "invalid keyword--\"  [2j?\"");

  // A 5,000-character path keeps its start and its end in the message.
  const std::string strLong = "/nowhere/" + std::string(5000, 'x') + "/end.dat";
  Doc b;
  EXPECT_EQ(b.doc.OpenDosDataSet(strLong), 0);
  ASSERT_EQ(b.Texts().size(), 1u);
  EXPECT_LT(b.Texts()[0].size(), 700u);
  EXPECT_NE(b.Texts()[0].find("/nowhere/xxx"), std::string::npos);
  EXPECT_NE(b.Texts()[0].find("/end.dat"), std::string::npos);
}

// The committed fuzz corpus of the reader, replayed in every build; the fixtures in it
// still read as data sets.
TEST(DosDataSet, FuzzCorpusReadsCleanly) {
  const fs::path dir = fs::path(VELD_TEST_DATA_DIR) / ".." / "fuzz" / "corpus_dos";
  std::vector<fs::path> files;
  for (const fs::directory_entry& e : fs::directory_iterator(dir)) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  ASSERT_GE(files.size(), 13u) << dir;
  for (const fs::path& path : files) {
    SCOPED_TRACE(path.filename().string());
    const std::string bytes = Bytes(path);
    EXPECT_TRUE(CheckDosDataSetBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    if (!path.filename().string().ends_with("_dat")) continue;
    Doc a;
    std::string strError;
    EXPECT_EQ(a.doc.ReadDosDataSetText(bytes, strError), 1) << strError;
  }
}

// File>Open of a "*.dat": an untitled, modified data set, or the import's message.
TEST(DosDataSet, OpenFromFileOpen) {
  EXPECT_TRUE(IsDosDataSetPath("/x/TEST.DAT"));
  EXPECT_FALSE(IsDosDataSetPath("/x.dat/test.vdr"));
  {
    CDosUi ui;
    CMemoryProfile profile;
    CVeldDoc doc(ui, profile);
    EXPECT_EQ(doc.OpenDosDataSet(Fixture("parpn2.dat")), 1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.GetPathName().empty());
    EXPECT_EQ(doc.m_strTitle, "Two screens by parpn2");
  }
  CDosUi ui;
  CMemoryProfile profile;
  CVeldDoc doc(ui, profile);
  const fs::path missing = Folder("open") / "missing.dat";
  EXPECT_EQ(doc.OpenDosDataSet(missing), 0);
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(ui.Messages()[0].nIcon, MsgIcon::Stop);
}

// A folder of nine files, six of which fail (one of them ends early) and one of which has a
// data set of its name beside it already: that data set is kept and the conversion goes
// beside it under a free name; each failed file gives one message; the summary counts the
// three conversions of nine, names the failures and the new name.
TEST(DosDataSet, FolderConversionKeepsExistingDataSetsAndCountsFailures) {
  const fs::path dir = Folder("taken");
  fs::copy_file(Fixture("whole_data_set.dat"), dir / "a.dat");
  fs::copy_file(Fixture("pwrate_radius.dat"), dir / "b.dat");
  fs::copy_file(Fixture("recovery.dat"), dir / "c.dat");
  Write(dir, "b.vdr", "kept");
  for (const char* p : {"d.dat", "e.dat", "f.dat", "g.dat", "h.dat"}) Write(dir, p, "T\nbogus\n");
  Write(dir, "i.dat", "T\nsthick\n");  // ends early
  Doc a;
  a.ui.bConvertAll = 1;
  a.ui.strFileName = (dir / "a.dat").string();
  EXPECT_EQ(a.doc.ImportDosDataSets(1), 1);
  std::ifstream kept(dir / "b.vdr");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
  Doc b;
  EXPECT_EQ(b.doc.OnOpenDocument(dir / "b (2).vdr"), 1);
  const std::vector<std::string> texts = a.Texts();
  int nEarly = 0;
  for (const std::string& str : texts) nEarly += str.find("Unexpected end-of-file") != std::string::npos;
  EXPECT_EQ(nEarly, 1);
  EXPECT_EQ(texts.back(),
            "Converted 3 of 9 data sets from DOS to Windows format.\nNot converted: d.dat, e.dat, f.dat, g.dat, "
            "h.dat, i.dat.\nA data set of the same name was there already, so these were saved beside it: "
            "b.dat as b (2).vdr.");
  // The last file failed: the document holds it and shows its Error Log.
  EXPECT_EQ(a.doc.m_nPlotType, 17);
}
