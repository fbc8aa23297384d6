// The example data sets of examples/: the committed files are byte for byte what the
// build writes from the published field data (examples/make_examples.cpp), and each
// one opens with the set-up that the literature gives for its test.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "model/veld_doc.h"
#include "model/well.h"
#include "platform/archive.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"

using namespace veld;
namespace fs = std::filesystem;

namespace {

// What the source publications give for each test (examples/data/README.md).
struct ExpectedExample {
  const char* pFile;
  int nTestType;
  const char* pTitle;
  const char* pLocation;
  const char* pTimeUnits;
  double dThickness;
  double dAquitard;    // first aquitard b'; 1 (the default) where none is given
  double dRateFactor;  // m3/day into m3 per data time unit
};

const std::vector<ExpectedExample>& Examples() {
  static const std::vector<ExpectedExample> examples = {
      {"oude_korendijk.vdr", kTestPumping, "Oude Korendijk pumping test", "Oude Korendijk, the Netherlands",
       "min", 7.0, 1.0, 1.0 / 1440.0},
      {"dalem.vdr", kTestPumping, "Dalem pumping test", "Dalem, the Netherlands", "day", 37.0, 8.0, 1.0},
      {"vennebulten.vdr", kTestPumping, "Vennebulten pumping test", "Vennebulten, the Netherlands", "min",
       21.0, 1.0, 1.0 / 1440.0},
      {"dawsonville.vdr", kTestSlug, "Dawsonville slug test", "Dawsonville, Georgia, USA", "day", 98.0, 1.0,
       1.0},
      {"hardinxveld.vdr", kTestPumping, "Hardinxveld-Giessendam pumping and recovery test",
       "Hardinxveld-Giessendam, the Netherlands", "day", 27.0, 1.0, 1.0},
  };
  return examples;
}

// A well as its source gives it: place, penetration, rate periods (start, m3/day) and
// the count and the first and last observation (time, displacement; drawdown where the
// file holds heads).
struct ExpectedWell {
  const char* pExample;
  const char* pName;
  double dX;
  int nPenetration;
  std::vector<std::pair<double, double>> rates;
  int nObs;
  double dFirstTime, dFirstValue, dLastTime, dLastValue;
};

const std::vector<ExpectedWell>& Wells() {
  static const std::vector<ExpectedWell> wells = {
      {"oude_korendijk.vdr", "PW", 0.0, kFullPenetration, {{0.0, 788.0}}, 0, 0, 0, 0, 0},
      {"oude_korendijk.vdr", "H30", 30.0, kFullPenetration, {}, 34, 0.1, 0.04, 830.0, 1.088},
      {"oude_korendijk.vdr", "H90", 90.0, kFullPenetration, {}, 35, 1.5, 0.015, 845.0, 0.716},
      {"dalem.vdr", "PW", 0.0, kFullPenetration, {{0.0, 761.0}}, 0, 0, 0, 0, 0},
      {"dalem.vdr", "P30", 30.0, kFullPenetration, {}, 14, 0.0153, 0.138, 0.333, 0.228},
      {"dalem.vdr", "P60", 60.0, kFullPenetration, {}, 13, 0.0188, 0.081, 0.333, 0.164},
      {"dalem.vdr", "P90", 90.0, kFullPenetration, {}, 12, 0.0243, 0.069, 0.333, 0.143},
      {"dalem.vdr", "P120", 120.0, kFullPenetration, {}, 12, 0.025, 0.057, 0.333, 0.129},
      {"vennebulten.vdr", "PW", 0.0, kPartialPenetration, {{0.0, 873.0}, {1500.0, 0.0}}, 0, 0, 0, 0, 0},
      {"vennebulten.vdr", "Shallow", 90.0, kPiezometer, {}, 19, 6.0, 0.005, 1520.0, 0.099},
      {"vennebulten.vdr", "Deep", 90.0, kPartialPenetration, {}, 29, 1.17, 0.004, 1520.0, 0.204},
      {"dawsonville.vdr", "Test well", 0.0, kFullPenetration, {}, 22, 1.157407e-6, 0.56, 0.000729, 0.065},
      {"hardinxveld.vdr",
       "PW",
       0.0,
       kFullPenetration,
       {{0.0, 1848.0}, {20.0 / 1440.0, 0.0}},
       35,
       0.000694,
       2.746,
       0.034722,
       0.044},
  };
  return wells;
}

std::vector<std::uint8_t> Bytes(const fs::path& path) {
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(ReadFileBytes(path, bytes)) << path;
  return bytes;
}

struct OpenedExample {
  CRecordingUi ui;
  CMemoryProfile profile;
  CVeldDoc doc{ui, profile};
};

}  // namespace

TEST(Examples, CommittedFilesAreWhatTheBuildWrites) {
  for (const ExpectedExample& ex : Examples()) {
    const fs::path committed = fs::path(VELD_EXAMPLES_DIR) / ex.pFile;
    const fs::path written = fs::path(VELD_EXAMPLES_BUILD_DIR) / ex.pFile;
    ASSERT_TRUE(fs::exists(committed)) << committed;
    ASSERT_TRUE(fs::exists(written)) << written;
    EXPECT_TRUE(Bytes(committed) == Bytes(written))
        << "examples/" << ex.pFile << " differs from what the build writes (" << written
        << "); after a deliberate change of the file format build the target update_examples and commit";
  }
}

TEST(Examples, OpenWithTheirSetUp) {
  for (const ExpectedExample& ex : Examples()) {
    SCOPED_TRACE(ex.pFile);
    OpenedExample o;
    ASSERT_EQ(o.doc.OnOpenDocument(fs::path(VELD_EXAMPLES_DIR) / ex.pFile), 1);
    EXPECT_EQ(o.doc.m_bLoadFailed, 0);
    // They open silently, and the data check after the load finds nothing to report.
    EXPECT_TRUE(o.ui.Messages().empty());
    EXPECT_EQ(o.doc.IsDataValid(), 1);
    EXPECT_EQ(o.doc.IsObsDataValid(), 1);
    EXPECT_TRUE(o.doc.m_errorList.empty());
    const CVeldDoc& d = o.doc;
    EXPECT_EQ(d.m_nTestType, ex.nTestType);
    EXPECT_EQ(d.m_strTitle, ex.pTitle);
    EXPECT_EQ(d.m_strLocation, ex.pLocation);
    EXPECT_EQ(d.m_strLengthUnits, "m");
    EXPECT_EQ(d.m_strTimeUnits, ex.pTimeUnits);
    EXPECT_EQ(d.m_strRateUnitText, "cu. m/day");
    EXPECT_EQ(d.m_strRateVolumeUnits, "m");
    EXPECT_EQ(d.m_strRateTimeUnits, "day");
    EXPECT_EQ(d.m_strKLengthUnits, "m");
    EXPECT_EQ(d.m_strKTimeUnits, "day");
    EXPECT_NEAR(d.m_dRateFactor, ex.dRateFactor, 1e-6 * ex.dRateFactor);
    EXPECT_EQ(d.m_dThickness, ex.dThickness);
    EXPECT_EQ(d.m_dAquitardThickness1, ex.dAquitard);
  }
}

TEST(Examples, OpenWithTheirWellsRatesAndObservations) {
  for (const ExpectedExample& ex : Examples()) {
    SCOPED_TRACE(ex.pFile);
    OpenedExample o;
    ASSERT_EQ(o.doc.OnOpenDocument(fs::path(VELD_EXAMPLES_DIR) / ex.pFile), 1);
    std::vector<const ExpectedWell*> expected;
    for (const ExpectedWell& w : Wells())
      if (std::string(w.pExample) == ex.pFile) expected.push_back(&w);
    ASSERT_EQ(o.doc.m_wells.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const ExpectedWell& e = *expected[i];
      const CWell& w = *o.doc.m_wells[i];
      SCOPED_TRACE(e.pName);
      EXPECT_EQ(w.GetName(), e.pName);
      EXPECT_EQ(w.GetIndex(), static_cast<int>(i));
      EXPECT_EQ(w.GetX(), e.dX);
      EXPECT_EQ(w.GetY(), 0.0);
      EXPECT_EQ(w.m_nPenetration, e.nPenetration);
      ASSERT_EQ(w.GetRateCount(), static_cast<int>(e.rates.size()));
      for (int k = 1; k <= w.GetRateCount(); ++k) {
        EXPECT_DOUBLE_EQ(w.GetRateTime(k), e.rates[k - 1].first);
        EXPECT_EQ(w.GetRate(k), e.rates[k - 1].second);
      }
      ASSERT_EQ(w.GetObsCount(), e.nObs);
      if (e.nObs == 0) continue;
      EXPECT_EQ(w.m_dTimes.At(1), e.dFirstTime);
      EXPECT_EQ(w.m_dValues.At(1), e.dFirstValue);
      EXPECT_EQ(w.m_dTimes.At(e.nObs), e.dLastTime);
      EXPECT_EQ(w.m_dValues.At(e.nObs), e.dLastValue);
      for (int k = 1; k <= e.nObs; ++k) EXPECT_EQ(w.m_dWeights.At(k), 1.0);
    }
    // The data check after the load finds the wells where the test needs them.
    EXPECT_EQ(o.doc.m_nObservations, [&] {
      int n = 0;
      for (const ExpectedWell* e : expected) n += e->nObs;
      return n;
    }());
  }
}

// The slug test: the open interval, radii and initial displacement of the well.
TEST(Examples, SlugTestWellKeepsItsConstruction) {
  OpenedExample o;
  ASSERT_EQ(o.doc.OnOpenDocument(fs::path(VELD_EXAMPLES_DIR) / "dawsonville.vdr"), 1);
  ASSERT_EQ(o.doc.m_wells.size(), 1u);
  const CWell& w = *o.doc.m_wells.front();
  EXPECT_EQ(w.GetRadius(), 0.076);
  EXPECT_EQ(w.GetCasingRadius(), 0.076);
  EXPECT_EQ(w.GetScreenTop(), 0.0);
  EXPECT_EQ(w.GetScreenBottom(), 98.0);
  EXPECT_EQ(w.m_dInitialDisplacement, 0.56);
  // 10.16 L in a casing of radius 0.076 m rises 0.560 m.
  EXPECT_NEAR(w.m_dExpectedInitialDisplacement, 0.56, 0.001);
  EXPECT_EQ(o.doc.m_dSlugH0, 0.56);
}
