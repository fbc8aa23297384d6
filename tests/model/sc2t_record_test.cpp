// The specific-capacity calculators: the transmissivity iteration against the Lambert W
// solution of the same equation, the pseudo-skin sum against a high-precision sum, the
// cases without a solution, the screen and well-loss checks, units and report lines.

#include "model/sc2t_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace sc2t_record_test {  // its own names: batched with other test files (unity build)

using namespace veld;

namespace {

struct Reference {
  const char* pszName;
  double dQc, dSw, dWellLoss, dTime, dS, dRw, dSkinTerm, dD, dL, dB, dKzKr, dF, dT;
};
const Reference kReference[] = {
#include "data/sc2t/sc2t_reference.inc"
};

// A record in consistent units whose step-test well loss is the reference's (P = 2) and
// whose skin gives the reference's skin term 2 (b/L) skin.
SC2TRecord RecordOf(const Reference& r) {
  SC2TRecord rec;
  SetSC2TUnits(rec, "ft", "day", "consistent");
  rec.dQ = r.dQc;
  rec.dSw = r.dSw;
  rec.dTime = r.dTime;
  rec.dS = r.dS;
  rec.dRw = r.dRw;
  rec.dD = r.dD;
  rec.dL = r.dL;
  rec.dB = r.dB;
  rec.dKzKr = r.dKzKr;
  rec.nPartial = r.dL < r.dB ? 1 : 0;
  rec.nUseWE = 0;
  rec.dP = 2.0;
  rec.dC = r.dWellLoss / (r.dQc * r.dQc);
  rec.dSkin = r.dSkinTerm * r.dL / (2.0 * r.dB);
  return rec;
}

ReportStamp Stamp() {
  ReportStamp stamp{4, 50, 0, {}};
  stamp.local.tm_year = 126;
  stamp.local.tm_mday = 1;
  return stamp;
}

}  // namespace

TEST(SC2T, TransmissivityMatchesTheLambertWSolution) {
  for (const Reference& r : kReference) {
    const SC2TRecord rec = RecordOf(r);
    SC2TResults res;
    res.dQc = r.dQc;
    res.dF = r.dF;  // the reference's own sum, so that only the iteration is compared
    TransmissivityHantush(rec, res);
    ASSERT_EQ(res.nOutcome, SC2TOutcome::Converged) << r.pszName;
    EXPECT_NEAR(res.dT / r.dT, 1.0, 1e-7) << r.pszName;
    // The drawdown splits into parts that add up to the observed one.
    EXPECT_NEAR(res.dAquiferLoss + res.dPartialLoss + res.dSkinLoss + res.dWellLoss, r.dSw, 1e-12 * r.dSw);
    EXPECT_NEAR(res.dWellLoss, r.dWellLoss, 1e-12 * r.dSw) << r.pszName;
  }
}

TEST(SC2T, PseudoSkinMatchesTheFullSumAndVanishesForAFullScreen) {
  for (const Reference& r : kReference) {
    const SC2TRecord rec = RecordOf(r);
    if (rec.nPartial == 0)
      EXPECT_EQ(HantushPseudoSkin(rec), 0.0) << r.pszName;
    else
      EXPECT_NEAR(HantushPseudoSkin(rec) / r.dF, 1.0, 1e-5) << r.pszName;  // cut at 2000 terms
  }
  // The whole computation of the partial case, its own F included.
  const Reference& r = kReference[4];
  const SC2TResults res = ComputeSC2T(RecordOf(r));
  ASSERT_EQ(res.nOutcome, SC2TOutcome::Converged);
  EXPECT_NEAR(res.dT / r.dT, 1.0, 1e-5);
}

TEST(SC2T, ACaseWithoutASolutionIsReportedAsSuchNotAsNaN) {
  SC2TRecord rec;
  SetSC2TUnits(rec, "ft", "day", "consistent");
  rec.dQ = 1e-6;  // so small a rate that y - ln y = K has K < 1
  rec.dSw = 10.0;
  rec.dS = 0.2;
  rec.dRw = 1.0;
  rec.nUseWE = 1;
  rec.dWE = 1.0;
  SC2TResults res = ComputeSC2T(rec);
  EXPECT_EQ(res.nOutcome, SC2TOutcome::NoSolution);
  EXPECT_EQ(res.dT, 0.0);
  CReportWriter writer;
  WriteSC2TReport(writer, kReportText, rec, res, false, Stamp());
  EXPECT_NE(
      writer.Text().find("\n\tNo solution: no transmissivity explains this drawdown with these data.\n"),
      std::string::npos)
      << writer.Text();
  EXPECT_EQ(writer.Text().find("nan"), std::string::npos);

  // At the double root (K = 1) the steps shrink slowly; whatever the outcome, no NaN.
  rec.dQ = 4.0 * 3.141592653589793 * rec.dSw;  // a = 1
  rec.dTime = std::exp(0.5772156649015329) * rec.dS * rec.dRw * rec.dRw * std::exp(1.0) / 4.0;  // g = e
  res = ComputeSC2T(rec);
  EXPECT_LE(res.nIterations, kSC2TMaxIterations);
  EXPECT_TRUE(std::isfinite(res.dT));
  WriteSC2TReport(writer, kReportText, rec, res, false, Stamp());
  EXPECT_EQ(writer.Text().find("nan"), std::string::npos) << writer.Text();
}

TEST(SC2T, ScreenAndWellLossChecks) {
  bool bTop = false;
  EXPECT_EQ(SC2TScreenProblem(0.5 * 40, 0.5 * 40, 40, bTop), nullptr);
  EXPECT_STREQ(SC2TScreenProblem(20, 20.001, 40, bTop),
               "Depth to bottom of screen exceeds aquifer thickness.");
  EXPECT_FALSE(bTop);
  EXPECT_STREQ(SC2TScreenProblem(40, 1, 40, bTop), "Depth to top of screen exceeds aquifer thickness.");
  EXPECT_TRUE(bTop);

  SC2TRecord rec;
  rec.dQ = 100.0;
  rec.dSw = 1.0;
  rec.dC = 0.0;
  EXPECT_FALSE(SC2TWellLossTooLarge(rec));  // C = 0 always passes
  rec.dC = 1e-4;                            // 1e-4 * 100^2 = 1 = s(w)
  EXPECT_TRUE(SC2TWellLossTooLarge(rec));
  rec.nUseWE = 1;
  EXPECT_FALSE(SC2TWellLossTooLarge(rec));
}

TEST(SC2T, UnitStringsAndRateFactor) {
  SC2TRecord rec;
  SetSC2TUnits(rec, "ft", "day", "consistent");
  EXPECT_EQ(rec.strRateUnits, "ft\u00b3/day");
  EXPECT_EQ(rec.strTUnits, "ft\u00b2/day");
  EXPECT_EQ(rec.strWellLossUnits, "ft/(ft\u00b3/day)\u00b2");
  EXPECT_EQ(rec.dRateFactor, 1.0);
  SetSC2TUnits(rec, "ft", "day", "gal/min");
  EXPECT_EQ(rec.strRateUnits, "gal/min");
  EXPECT_NEAR(rec.dRateFactor / (1440.0 / 7.48052), 1.0, 1e-4);  // 1 gal = 0.133681 ft³
}

TEST(SC2T, SpecificCapacityReportLine) {
  SC2TRecord rec;
  SetSC2TUnits(rec, "ft", "day", "gal/min");
  rec.dQ = 100.0;
  rec.dSw = 20.0;
  rec.dTime = 1.0;
  CReportWriter writer;
  WriteSCReport(writer, kReportBox, rec, Stamp());
  EXPECT_EQ(writer.Text(),
            "Specific Capacity\r\n\tSpecific capacity, Q/s(w) = 5 gal/min/ft at t = 1 day"
            "\r\n---------------\r\nReport generated by VELDORAN v4.50.000 on 01/01/26 at 00:00:00.");
  SetSC2TUnits(rec, "ft", "min", "consistent");
  WriteSCReport(writer, kReportText, rec, Stamp());
  EXPECT_NE(writer.Text().find("Q/s(w) = 5 ft\u00b3/min/ft at t = 1 min\n"), std::string::npos);
}

TEST(SC2T, FullScreenReportShowsNoPseudoSkinAndZeroLosses) {
  SC2TRecord rec;
  SetSC2TUnits(rec, "ft", "day", "consistent");
  rec.dQ = 1000.0;
  rec.dSw = 10.0;
  rec.dRw = 0.25;
  rec.dD = 0.0;
  rec.dL = rec.dB = 50.0;
  rec.nPartial = 0;
  rec.nUseWE = 1;
  rec.dWE = 1.0;
  const SC2TResults res = ComputeSC2T(rec);
  ASSERT_EQ(res.nOutcome, SC2TOutcome::Converged);
  EXPECT_EQ(res.dF, 0.0);
  CReportWriter writer;
  WriteSC2TReport(writer, kReportText, rec, res, true, Stamp());
  const std::string& s = writer.Text();
  EXPECT_EQ(s.rfind("Specific Capacity\n", 0), 0u);
  for (const char* pLine :
       {"\n\tT = 135 ft\u00b2/day\n", "\n\tAquifer loss (fully penetrating well) = 10 ft\n",
        "\n\tPartial penetration loss = 0 ft\n", "\n\tTotal well loss = 0 ft\n",
        "\n\tWell efficiency, W.E. = 1\n", "\nDimensionless Pseudo-Skin Factor\n\t0 (Hantush)\n"})
    EXPECT_NE(s.find(pLine), std::string::npos) << pLine << "\n" << s;
  EXPECT_EQ(s.find("Pseudo-skin equation"), std::string::npos);
  EXPECT_EQ(s.find("Turbulent"), std::string::npos);
}

}  // namespace sc2t_record_test
