// The Quick Neuman family tables: the geometry they belong to, their reuse, the
// progress texts, and the lookup while no Neuman drawdown is installed.

#include <gtest/gtest.h>

#include <cmath>

#include "model/doc_test_helpers.h"

using namespace veld;

namespace {

class DocTypeCurves : public ::testing::Test, public CDocFixture {
protected:
  void SetUp() override {
    m_doc.m_dThickness = 50.0;
    CWell& pw = AddWell("PW", 0.0, 0.0);
    pw.SetScreen(10.0, 40.0, 0.0, 0.0, 1.0, kPartialPenetration);
    SetRates(pw, {{0.0, 100.0}});
    CWell& ow = AddWell("OW", 20.0, 0.0);
    ow.SetScreen(5.0, 25.0, 0.0, 0.0, 1.0, kPartialPenetration);
    SetObs(ow, {{1.0, 0.1}, {10.0, 0.4}});
    m_doc.m_bPartialPenetration = 1;
    Choose(m_sol, {1.0, 1.0});
    m_doc.CheckErrors();
    Choose(m_sol, {1.0, 1.0});  // the check deselects the Quick Neuman solution
  }
  // A stand-in for the Neuman (1974) drawdown: records its calls.
  void InstallDrawdown() {
    m_doc.m_fnNeumanDrawdown = [this](CSolutionBase& sol, double ts, double dTol, double beta) {
      ++m_nCalls;
      EXPECT_EQ(&sol, &m_sol);
      EXPECT_EQ(dTol, 1e-9);
      EXPECT_DOUBLE_EQ(sol.m_dThickness, 50.0);
      return ts < 1.0 ? 0.0 : beta * std::log(ts);
    };
  }
  CLinearSolution m_sol{0x30004};
  int m_nCalls = 0;
};

TEST_F(DocTypeCurves, WithoutTheNeumanDrawdownTheTablesStayAbsent) {
  m_doc.m_fnNeumanDrawdown = nullptr;
  EXPECT_EQ(m_doc.IsTypeCurveFamilyCurrent(), 0);
  // The built-in fully penetrating tables left from the data check do not stand
  // in for the partially penetrating family.
  EXPECT_EQ(m_doc.ComputeTypeCurves(1), 0);
  EXPECT_EQ(m_doc.m_bTypeCurvesReady, 0);
  EXPECT_TRUE(m_doc.m_quickNeumanA.empty());
  double t = 0.0, v = 1.0;
  // The built-in family needs no drawdown: Neuman's (1975) type A value for
  // beta = 0.001 at ts = 1 is 1.02.
  EXPECT_EQ(m_doc.ComputeTypeCurves(0), 1);
  EXPECT_TRUE(m_doc.m_wellFunc.TableEntry19(4, 0, t, v));
  EXPECT_EQ(t, 1.0);
  EXPECT_NEAR(v, 1.02, 0.005);
}

TEST_F(DocTypeCurves, TheNeumanSolutionFillsTheFamilyOfThePartialScreens) {
  // Installed by the document: the Neuman (1974) drawdown on this test's screens.
  ASSERT_TRUE(m_doc.m_fnNeumanDrawdown);
  ASSERT_EQ(m_doc.ComputeTypeCurves(1), 1);
  double t = 0.0, vA = 0.0, vB = 0.0, vFull = 0.0;
  ASSERT_TRUE(m_doc.m_wellFunc.TableEntry19(10, 5, t, vA));
  ASSERT_TRUE(m_doc.m_wellFunc.TableEntry25(24, 5, t, vB));
  for (float v : m_doc.m_quickNeumanA) EXPECT_TRUE(std::isfinite(v) && v > 0.0f);
  for (float v : m_doc.m_quickNeumanB) EXPECT_TRUE(std::isfinite(v) && v > 0.0f);
  // The partial screens differ from the fully penetrating built-in family.
  m_doc.m_wellFunc.SetDefaultTables();
  ASSERT_TRUE(m_doc.m_wellFunc.TableEntry19(10, 5, t, vFull));
  EXPECT_GT(std::abs(vA - vFull), 1e-3);
  EXPECT_GT(vB, vA);  // the specific yield's late drawdown exceeds the elastic plateau
}

TEST_F(DocTypeCurves, AFamilyIsComputedOnceForItsGeometry) {
  InstallDrawdown();
  ASSERT_EQ(m_doc.ComputeTypeCurves(1), 1);
  EXPECT_EQ(m_nCalls, 19 * 19 + 19 * 25);
  ASSERT_EQ(m_doc.m_quickNeumanA.size(), 19u * 19u);
  ASSERT_EQ(m_doc.m_quickNeumanB.size(), 19u * 25u);
  // Percentages: source bottom and top 80 and 20; a screened observation well
  // 0, 100 (1 - 25/50) = 50 and 100 (1 - 5/50) = 90.
  EXPECT_EQ(m_doc.m_quickNeumanPercent, (std::array<int, 5>{80, 20, 0, 50, 90}));
  // Type A row of beta = 0.01 (row 3) at ts = 10 (column 9); values below 1 are floored.
  double t = 0.0, v = 0.0;
  ASSERT_TRUE(m_doc.m_wellFunc.TableEntry19(8, 2, t, v));
  EXPECT_NEAR(v, 0.01f * std::log(10.0f), 1e-7);
  ASSERT_TRUE(m_doc.m_wellFunc.TableEntry19(0, 2, t, v));
  EXPECT_FLOAT_EQ(static_cast<float>(v), 1e-20f);
  // Type B times are ty / 1e-9: ty = 0.0001 is ts = 1e5.
  ASSERT_TRUE(m_doc.m_wellFunc.TableEntry25(0, 18, t, v));
  EXPECT_NEAR(v, 7.0 * std::log(1e5), 1e-4);

  // The same geometry reuses the tables; rounding to whole percentages hides
  // a change of less than half a percent.
  m_nCalls = 0;
  m_doc.m_observationWells[0]->m_dScreenTop = 5.2;
  EXPECT_EQ(m_doc.ComputeTypeCurves(1), 1);
  EXPECT_EQ(m_nCalls, 0);
  m_doc.m_observationWells[0]->m_dScreenTop = 6.0;
  EXPECT_EQ(m_doc.IsTypeCurveFamilyCurrent(), 0);
  EXPECT_EQ(m_doc.ComputeTypeCurves(1), 1);
  EXPECT_EQ(m_nCalls, 19 * 19 + 19 * 25);
}

TEST_F(DocTypeCurves, ProgressTextsNameBetaWithItsOwnLetter) {
  InstallDrawdown();
  m_doc.ComputeTypeCurveFamily();
  const std::vector<std::string>& texts = m_ui.StatusTexts();
  ASSERT_EQ(texts.size(), 2u * 19u + 1u);
  EXPECT_EQ(texts[0], "Calculating type A curve 1 of 19 (\u03b2=0.001)");
  EXPECT_EQ(texts[1], "Calculating type B curve 1 of 19 (\u03b2=0.001)");
  EXPECT_EQ(texts[5], "Calculating type B curve 3 of 19 (\u03b2=0.01)");
  EXPECT_EQ(texts[36], "Calculating type A curve 19 of 19 (\u03b2=7)");
  EXPECT_EQ(texts.back(), "");
}

TEST_F(DocTypeCurves, PiezometerAndFullScreenPercentages) {
  InstallDrawdown();
  CWell& ow = *m_doc.m_observationWells[0];
  ow.SetScreen(0.0, 50.0, 12.5, 0.0, 1.0, kPiezometer);
  m_doc.ComputeTypeCurveFamily();
  EXPECT_EQ(m_doc.m_quickNeumanPercent, (std::array<int, 5>{80, 20, 75, 0, 0}));
  ow.m_nPenetration = kFullPenetration;
  m_doc.ComputeTypeCurveFamily();
  EXPECT_EQ(m_doc.m_quickNeumanPercent, (std::array<int, 5>{80, 20, 0, 0, 100}));
  // Only a pumping test has a family.
  m_doc.m_nTestType = kTestSlug;
  EXPECT_EQ(m_doc.IsTypeCurveFamilyCurrent(), 0);
}

TEST_F(DocTypeCurves, AZeroOrTinyThicknessMatchesNoTable) {
  // An opened file may hold any thickness: the percentages must not overflow (the
  // sanitizer build catches the conversion) and no stored table may match.
  InstallDrawdown();
  m_doc.ComputeTypeCurveFamily();
  for (double b : {0.0, 1e-30, -1e-30}) {
    m_doc.m_dThickness = b;
    EXPECT_EQ(m_doc.IsTypeCurveFamilyCurrent(), 0) << b;
  }
}

}  // namespace
