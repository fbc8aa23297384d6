// The root operations that work on the document's parameter record.

#include <gtest/gtest.h>

#include "model/veld_doc.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"
#include "solutions/test_solution.h"

namespace veld {
namespace {

// Fixture that pairs a real document, built on a recording UI and an in-memory profile, with a
// solution, so both sides of SetParameterFactors and GetParameterCount can be set by hand.
class SolutionDocTest : public ::testing::Test {
protected:
  // Fills the names from slot 1, leaving slot 0 alone, and gives document and solution the same
  // count. Names past the end of a shorter new list stay in the record.
  void SetRecord(std::initializer_list<const char*> names) {
    int i = 0;
    for (const char* p : names) m_doc.m_paramNames[++i] = p;
    m_doc.m_nParamCount = i;
    m_sol.m_nParamCount = i;
    // 7.0 marks an untouched factor, so it can be told from one reset to 1.0.
    for (int k = 1; k < m_doc.m_paramFactors.GetSize(); ++k) m_doc.m_paramFactors[k] = 7.0;
  }

  // m_doc is constructed from m_ui and m_profile, so both must stay declared above it.
  CRecordingUi m_ui;
  CMemoryProfile m_profile;
  CVeldDoc m_doc{m_ui, m_profile};
  CTestSolution m_sol{kGroupConfined, 1};
};

TEST_F(SolutionDocTest, FactorsWaitForAChosenSolution) {
  SetRecord({"T", "S"});
  m_doc.m_pSolution = nullptr;
  m_sol.SetParameterFactors(m_doc);
  EXPECT_EQ(m_doc.m_paramFactors[1], 7.0);
}

TEST_F(SolutionDocTest, FactorsFollowNamesAndUnitFactors) {
  SetRecord({"T", "C(D)", "S", "Kr'"});
  m_doc.m_pSolution = &m_sol;
  m_doc.m_dTransmissivityFactor = 1.0 / 86400.0;
  m_doc.m_dConductivityFactor = 0.01;
  m_doc.m_viewOptions[kViewShowButlerCD] = 1;
  m_sol.SetParameterFactors(m_doc);
  EXPECT_EQ(m_doc.m_paramFactors[1], 1.0 / 86400.0);
  EXPECT_EQ(m_doc.m_paramFactors[2], 2.0);
  EXPECT_EQ(m_doc.m_paramFactors[3], 1.0);
  EXPECT_EQ(m_doc.m_paramFactors[4], 0.01);
  // Every factor of the record is reset, also beyond the parameter count.
  for (int k = 5; k < m_doc.m_paramFactors.GetSize(); ++k) EXPECT_EQ(m_doc.m_paramFactors[k], 1.0) << k;

  m_doc.m_viewOptions[kViewShowButlerCD] = 0;
  m_sol.SetParameterFactors(m_doc);
  EXPECT_EQ(m_doc.m_paramFactors[2], 1.0);
}

TEST_F(SolutionDocTest, ConstantHeadTimePlotsShowOneParameterFewer) {
  m_sol.SetConstantHeadDefaults();
  SetRecord({"T", "S", "Sw", "r(w)", "r(c)"});
  EXPECT_EQ(m_sol.GetParameterCount(1, m_doc), 4);
  EXPECT_EQ(m_sol.GetParameterCount(6, m_doc), 4);
  EXPECT_EQ(m_sol.GetParameterCount(2, m_doc), 5);
  EXPECT_EQ(m_sol.GetParameterCount(3, m_doc), 5);
  // Swapping the last two names means r(c) no longer ends the record, so plot 1 counts all five.
  SetRecord({"T", "S", "Sw", "r(c)", "r(w)"});
  EXPECT_EQ(m_sol.GetParameterCount(1, m_doc), 5);
}

}  // namespace
}  // namespace veld
