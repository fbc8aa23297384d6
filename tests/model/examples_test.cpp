// The example data sets of examples/: the committed files are byte for byte what the
// build writes from the published field data (examples/make_examples.cpp), and each
// one opens with the set-up that the literature gives for its test.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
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
      {"vennebulten.vdr", "PW", 0.0, kPartialPenetration, {{0.0, 873.0}}, 0, 0, 0, 0, 0},
      {"vennebulten.vdr", "Shallow", 90.0, kPiezometer, {}, 19, 6.0, 0.005, 1520.0, 0.099},
      {"vennebulten.vdr", "Deep", 90.0, kPartialPenetration, {}, 29, 1.17, 0.004, 1520.0, 0.204},
      {"dawsonville.vdr", "Test well", 0.0, kFullPenetration, {}, 22, 1.157407e-6, 0.56, 0.000729, 0.065},
      {"hardinxveld.vdr",
       "PW",
       0.0,
       kFullPenetration,
       {{0.0, 1848.0}, {0.013889, 0.0}},  // 20 minutes as the record's clock counts them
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

// Each example opens on the solution its test calls for, fitted by the engine: the
// values are those of least-squares fits of the same records computed apart from
// the program (tests/data/examples/reference_fits.py: mpmath well functions and a
// Levenberg-Marquardt loop of its own; the recovery line in closed form). The hand
// analyses of the literature match type curves or straight lines to a part of a
// record, so they differ from a fit of every reading by more than the fit's tolerance.
TEST(Examples, OpenOnTheirFittedSolution) {
  struct Fitted {
    const char* pFile;
    std::uint32_t nCode;
    const char* pTitle;
    std::vector<double> values;  // P1.. in the file's units: T in m2 per time unit of the data
    double dTolerance;           // relative
  };
  // clang-format off
  const Fitted fitted[] = {
      // reference_fits.py: Theis, T = 462.617 m2/d, S = 1.77878e-4 (both piezometers, 69 readings).
      {"oude_korendijk.vdr", 0x10001, "Theis (1935)/Hantush (1961)", {462.617 / 1440.0, 1.77878e-4}, 2e-3},
      // reference_fits.py: Hantush-Jacob, T = 1677.28 m2/d, S = 1.76202e-3, B = 745.267 m,
      // so r/B = 0.040254 at the reference distance of 30 m.
      {"dalem.vdr", 0x20001, "Hantush-Jacob (1955)/Hantush (1964) w/o aquitard storage",
       {1677.28, 1.76202e-3, 0.040254}, 2e-3},
      // reference_fits.py: the Theis recovery line after the stop, T = 1184.89 m2/d, S/S' = 1.17153.
      {"hardinxveld.vdr", 0x10004, "Theis (1935) residual drawdown/recovery", {1184.89, 1.17153}, 2e-3},
      // reference_fits.py: Cooper-Bredehoeft-Papadopulos, T = 41.2064 m2/d, RSS 4.27345e-4 m2;
      // the engine's T and S (below) give 4.27911e-4 there: the valley of the RSS runs
      // almost flat along S, and T follows S along it.
      {"dawsonville.vdr", 0x10200, "Cooper-Bredehoeft-Papadopulos (1967)", {41.2064}, 1e-2},
      // Neuman (1974): no reference fit; see NeumanFitOfVennebulten.
      {"vennebulten.vdr", 0x30003, "Neuman (1974)", {}, 0.0},
  };
  // clang-format on
  for (const Fitted& e : fitted) {
    SCOPED_TRACE(e.pFile);
    OpenedExample o;
    ASSERT_EQ(o.doc.OnOpenDocument(fs::path(VELD_EXAMPLES_DIR) / e.pFile), 1);
    const CVeldDoc& d = o.doc;
    ASSERT_EQ(d.m_bSolutionChosen, 1);
    ASSERT_NE(d.m_pSolution, nullptr);
    EXPECT_EQ(d.GetSolutionCode(), e.nCode);
    EXPECT_NE(d.m_strSolutionTitle.find(e.pTitle), std::string::npos) << d.m_strSolutionTitle;
    // The estimation converged and its statistics were kept.
    EXPECT_EQ(d.m_bResultsValid, 1);
    EXPECT_EQ(d.m_bStatisticsValid, 1);
    EXPECT_GT(d.m_dEstResidualStdError, 0.0);
    for (std::size_t k = 0; k < e.values.size(); ++k) {
      const int i = static_cast<int>(k) + 1;
      EXPECT_NEAR(d.m_paramValues[i], e.values[k], e.dTolerance * e.values[k]) << d.m_paramNames[i];
      // The fitted values are also the estimates that the report shows.
      EXPECT_EQ(d.m_paramEstimates[i], d.m_paramValues[i]) << d.m_paramNames[i];
    }
  }
}

// The storativity of a slug test moves the curve of the Cooper-Bredehoeft-Papadopulos
// solution little: the reference fit's S = 1.68141e-3 and the engine's 1.61e-3 lie
// 0.13 % apart in RSS, so S is checked to 10 %.
TEST(Examples, DawsonvilleStorativity) {
  OpenedExample o;
  ASSERT_EQ(o.doc.OnOpenDocument(fs::path(VELD_EXAMPLES_DIR) / "dawsonville.vdr"), 1);
  EXPECT_NEAR(o.doc.m_paramValues[2], 1.68141e-3, 0.1 * 1.68141e-3);
}

// Vennebulten with Neuman (1974), pumping through the whole record: Sy is small (the
// 25 hours at 90 m end as the specific yield begins to tell) but inside its search
// range; T, S and beta stay in bounds that only catch a fit gone astray (time in
// minutes: T in m2/min).
TEST(Examples, NeumanFitOfVennebulten) {
  OpenedExample o;
  ASSERT_EQ(o.doc.OnOpenDocument(fs::path(VELD_EXAMPLES_DIR) / "vennebulten.vdr"), 1);
  const CVeldDoc& d = o.doc;
  ASSERT_EQ(d.GetSolutionCode(), 0x30003u);
  ASSERT_EQ(d.m_nParamCount, 4);
  EXPECT_GT(d.m_paramValues[3], d.m_paramMin[3]);
  EXPECT_LT(d.m_paramValues[3], 0.1);
  EXPECT_GT(d.m_paramValues[1], 0.5);
  EXPECT_LT(d.m_paramValues[1], 5.0);
  EXPECT_GT(d.m_paramValues[2], 1e-4);
  EXPECT_LT(d.m_paramValues[2], 1e-2);
  EXPECT_GT(d.m_paramValues[4], 0.0);
  EXPECT_LT(d.m_paramValues[4], 1.0);
}

// scripts/run.sh starts the program on an example: the file it names is one of them,
// and it opens.
TEST(Examples, RunScriptOpensAnExample) {
  const fs::path script = fs::path(VELD_EXAMPLES_DIR).parent_path() / "scripts" / "run.sh";
  std::ifstream in(script);
  ASSERT_TRUE(in) << script;
  const std::string strText{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::string strPrefix = "examples/";
  const std::size_t nAt = strText.find(strPrefix);
  ASSERT_NE(nAt, std::string::npos);
  const std::size_t nEnd = strText.find(".vdr", nAt);
  ASSERT_NE(nEnd, std::string::npos);
  const std::string strName = strText.substr(nAt + strPrefix.size(), nEnd + 4 - nAt - strPrefix.size());
  bool bListed = false;
  for (const ExpectedExample& ex : Examples()) bListed = bListed || strName == ex.pFile;
  EXPECT_TRUE(bListed) << strName;
  OpenedExample o;
  ASSERT_EQ(o.doc.OnOpenDocument(fs::path(VELD_EXAMPLES_DIR) / strName), 1);
  EXPECT_EQ(o.doc.m_bLoadFailed, 0);
  EXPECT_EQ(o.doc.IsObsDataValid(), 1);
  EXPECT_EQ(o.doc.m_bSolutionChosen, 1);
}
