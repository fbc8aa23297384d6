// The example data sets of examples/: the committed files are byte for byte what the
// build writes from the published field data (examples/make_examples.cpp), and each
// one opens with the set-up that the literature gives for its test.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/veld_doc.h"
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
