// The display factors of the values a solution shows per unit thickness (K = T/b, Ss = S/b)
// come from the data set's thickness and units as soon as the solution is chosen or opened,
// before anything is evaluated: the Report written straight after opening the file shows K
// and Ss, not T and S.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "model/doc_test_helpers.h"
#include "model/text_page.h"
#include "model/text_page_test_sink.h"

using namespace veld;
namespace fs = std::filesystem;

namespace {

// The texts of the Report's row that names the parameter, left to right: name, value, unit.
std::vector<std::string> ReportRowOf(const CRecordingTextSink& sink, const std::string& strName) {
  for (const RecordedItem& named : sink.m_items) {
    if (named.strText != strName) continue;
    std::vector<const RecordedItem*> row;
    for (const RecordedItem& it : sink.m_items)
      if (it.nRow == named.nRow) row.push_back(&it);
    std::sort(row.begin(), row.end(), [](const RecordedItem* a, const RecordedItem* b) { return a->x < b->x; });
    std::vector<std::string> texts;
    for (const RecordedItem* p : row) texts.push_back(p->strText);
    return texts;
  }
  return {};
}

class DisplayFactors : public ::testing::Test {
protected:
  CRecordingUi m_ui;
  CMemoryProfile m_profile;
};

}  // namespace

// Oude Korendijk: b = 7 m, data in m and min, K shown in m/day. Gringarten-Witherspoon keeps T
// and S and shows Kx = T/b and Ss = S/b. The guess gives T = 462.6 m^2/day and S = 1.779e-4
// (the values the faulty factors printed in their place); over b = 7 m they are Kx = 66.09
// m/day and Ss = 2.54e-5 1/m.
TEST_F(DisplayFactors, ReportBeforeAnyPlotShowsKAndSsAfterSaveAndReopen) {
  const fs::path dir = fs::temp_directory_path() / "veld_display_factors";
  fs::create_directories(dir);
  const fs::path file = dir / "ok_gw.vdr";
  {
    CVeldDoc doc(m_ui, m_profile);
    ASSERT_EQ(doc.OnOpenDocument(fs::path(VELD_EXAMPLES_DIR) / "oude_korendijk.vdr"), 1);
    ASSERT_EQ(doc.m_dThickness, 7.0);
    // Chosen over the example's stored fit, whose T and S the new solution takes.
    doc.ApplyChosenSolution(0x40003, doc.GetSolutionCode());
    ASSERT_EQ(doc.GetSolutionCode(), 0x40003u);
    ASSERT_TRUE(doc.OnSaveDocument(file.string()));
  }
  CVeldDoc doc(m_ui, m_profile);
  ASSERT_EQ(doc.OnOpenDocument(file), 1);
  ASSERT_EQ(doc.GetSolutionCode(), 0x40003u);
  const CRecordingTextSink sink = RecordReport(doc);

  const std::vector<std::string> k = ReportRowOf(sink, "Kx");
  const std::vector<std::string> ss = ReportRowOf(sink, "Ss");
  ASSERT_GE(k.size(), 3u);
  ASSERT_GE(ss.size(), 2u);
  std::string strUnit;
  for (std::size_t i = 2; i < k.size(); ++i) strUnit += k[i];
  EXPECT_EQ(strUnit, "m/day");
  EXPECT_NEAR(std::stod(k[1]), 66.09, 0.005) << k[1];
  EXPECT_NEAR(std::stod(ss[1]), 2.54e-5, 0.005e-5) << ss[1];
  // The same as T and S of the model over the data set's b, whatever the solution last saw.
  const double T = doc.m_paramValues[1], S = doc.m_paramValues[2];
  EXPECT_NEAR(doc.m_paramFactors[1] * T, T * doc.m_dConductivityFactor / 7.0, 1e-9 * T);
  EXPECT_NEAR(doc.m_paramFactors[2] * S, S / 7.0, 1e-9 * S);
  fs::remove_all(dir);
}

// A change of b is seen at once, through the data check, without an evaluation between.
TEST_F(DisplayFactors, FollowTheThicknessWithoutAnEvaluation) {
  CVeldDoc doc(m_ui, m_profile);
  ASSERT_EQ(doc.OnOpenDocument(fs::path(VELD_EXAMPLES_DIR) / "oude_korendijk.vdr"), 1);
  DropStoredSolution(doc);
  doc.ApplyChosenSolution(0x40003, 0);
  const double f1 = doc.m_paramFactors[1];
  const double f2 = doc.m_paramFactors[2];
  doc.m_dThickness = 14.0;
  doc.CheckErrors();
  EXPECT_DOUBLE_EQ(doc.m_paramFactors[1], f1 / 2.0);
  EXPECT_DOUBLE_EQ(doc.m_paramFactors[2], f2 / 2.0);
  EXPECT_DOUBLE_EQ(doc.m_paramFactors[2], 1.0 / 14.0);
}
