// A solution fills and reads a host's parameter record and named store without a
// document: a fake host records what the solution asks of it. Each parameter table
// also feeds the members it names.

#include "solutions/solution_host.h"

#include <gtest/gtest.h>

#include <map>

#include "fake_host.h"
#include "solutions/sol_theis1935.h"
#include "solutions/solution_params.h"

using namespace veld;
using veld::solution_tests::CFakeHost;

namespace {

TEST(SolutionHost, RecoveryGuessesThenFillsAndStoresItsRecord) {
  CFakeHost host;
  host.m_values[kSlotTransmissivity] = -1.0;  // no usable T yet
  host.m_values[kSlotStorativityRatio] = 2.5;
  CSolTheis1935Recovery rec;
  ASSERT_EQ(rec.InitParameters(host), 2);
  ASSERT_EQ(host.m_guesses.size(), 1u);
  EXPECT_EQ(host.m_guesses[0], kGuessRecovery);
  EXPECT_EQ(host.m_rec.m_nParamCount, 2);
  EXPECT_EQ(host.m_rec.m_paramNames[1], "T");
  EXPECT_EQ(host.m_rec.m_paramNames[2], "S/S'");
  EXPECT_EQ(host.m_rec.m_paramValues[1], 9.0);
  EXPECT_EQ(host.m_rec.m_paramValues[2], 2.5);
  EXPECT_EQ(host.m_rec.m_paramMax[2], 50.0);

  host.m_rec.m_paramValues[2] = 4.0;
  host.m_rec.m_paramMin[2] = 1.5;
  host.m_rec.m_paramActive[2] = 0;
  rec.StoreParameters(host);
  EXPECT_EQ(host.m_values[kSlotStorativityRatio], 4.0);
  EXPECT_EQ(host.m_named.m_namedMin[kSlotStorativityRatio], 1.5);
  EXPECT_EQ(host.m_named.m_namedActive[kSlotStorativityRatio], 0);

  // A usable T asks for no guesses.
  rec.InitParameters(host);
  EXPECT_EQ(host.m_guesses.size(), 1u);
}

TEST(SolutionHost, DisplayFactorsAndShownCountComeFromTheHost) {
  CFakeHost host;
  host.m_values[kSlotTransmissivity] = 3.0;
  CSolTheis1935Hantush1961 theis;
  ASSERT_EQ(theis.InitParameters(host), 4);
  EXPECT_EQ(host.m_rec.m_nFamilyParamCount, 1);
  EXPECT_EQ(host.m_rec.m_familyParams[1], 3);
  theis.SetParameterFactors(host);
  EXPECT_EQ(host.m_rec.m_paramFactors[1], 10.0);  // T in the host's transmissivity units
  EXPECT_EQ(host.m_rec.m_paramFactors[2], 1.0);
  EXPECT_EQ(theis.GetParameterCount(1, host), 4);

  CSolPapadopulos1965 pap;
  pap.InitParameters(host);
  pap.SetParameterFactors(host);
  EXPECT_EQ(host.m_rec.m_paramFactors[1], 10.0);
  host.m_rec.m_paramValues[1] = 4.0;
  host.m_rec.m_paramValues[3] = 1.0;  // isotropic: the tensor is T on the diagonal
  host.m_rec.m_paramValues[4] = 30.0;
  ASSERT_EQ(pap.ReportDerivedParameters(host), 3);
  EXPECT_NEAR(host.m_rec.m_paramValues[5], 40.0, 1e-12);  // Txx in display units
  EXPECT_NEAR(host.m_rec.m_paramValues[6], 40.0, 1e-12);
  EXPECT_NEAR(host.m_rec.m_paramValues[7], 0.0, 1e-12);
}

// Every member a table names receives its entry of the vector.
TEST(SolutionHost, ParameterTablesFeedTheirMembers) {
  const double v[] = {0.0, 11.0, 12.0, 13.0, 14.0, 15.0, 16.0};
  CSolTheis1935Hantush1961 theis;
  theis.SetParameters(v, 1.0);
  EXPECT_EQ(theis.m_dTransmissivity, 11.0);
  EXPECT_EQ(theis.m_dStorativity, 12.0);
  EXPECT_EQ(theis.m_dAnisotropy, 13.0);
  EXPECT_EQ(theis.m_dThickness, 14.0);
  EXPECT_EQ(theis.m_dImageX, 15.0);
  EXPECT_EQ(theis.m_dImageY, 16.0);

  CSolTheis1935StepTest step;
  step.SetParameters(v, 1.0);
  EXPECT_EQ(step.m_dSkin, 13.0);
  EXPECT_EQ(step.m_dWellLossC, 14.0);
  EXPECT_EQ(step.m_dWellLossP, 15.0);

  CSolTheis1935Fracture trench;
  trench.SetParameters(v, 1.0);
  EXPECT_EQ(trench.m_dKyKx, 13.0);
  EXPECT_EQ(trench.m_dTrenchLength, 14.0);

  CSolTheis1935Recovery rec;
  rec.SetParameters(v, 1.0);
  EXPECT_EQ(rec.m_dTransmissivity, 11.0);
  EXPECT_EQ(rec.m_dStorativityRatio, 12.0);

  CSolPapadopulos1965 pap;
  pap.SetParameters(v, 1.0);
  EXPECT_EQ(pap.m_dKyKx, 13.0);
  EXPECT_EQ(pap.m_dAngle, 14.0);
}

}  // namespace
