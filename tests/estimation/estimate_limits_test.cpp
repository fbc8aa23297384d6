// A fit through Match > Automatic that ends on a limit says so wherever its results
// are shown, and the statistics count only what the fit determined:
// - a pumping test with drawdown read in the pumped well as well as in an
//   observation well (the pumped well's readings carry a well loss the Theis
//   solution does not have): a search range of S that lies above the optimum, as a
//   guess read from the pumped well gives one, and a user's cap on T below it;
// - the initial guess of such a data set reads the observation well, and no
//   solution of the catalogue is given a search range beyond its validity limits;
// - Oude Korendijk (examples/oude_korendijk.vdr) with Theis and a third parameter
//   that has no influence on the fit: the standard errors of T and S are those of
//   the two-parameter fit, here computed independently (mpmath, Gauss-Newton with
//   the analytic Theis Jacobian on the same 69 readings): se(T) = 11.4649 m2/d,
//   se(S) = 1.66982e-5, where the residual variance over N - 3 gives 11.5514 and
//   1.68242e-5.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "doc_fit_fixture.h"
#include "estimation/estimation_records.h"
#include "model/catalogue_sweep_data.h"
#include "model/text_page.h"
#include "model/text_page_test_sink.h"
#include "model/veld_doc.h"
#include "model/veld_doc_fit.h"
#include "platform/recording_ui.h"
#include "solutions/solution_base.h"

namespace veld::test {
namespace {

constexpr std::uint32_t kTheis = 0x10001;

// Answers Match > Automatic as a user who presses Estimate once and then OK.
class CFittingUi : public CRecordingUi {
public:
  bool RunAutoMatchSheet(AutoMatchRecord& rec) override {
    RunAutoMatch(rec);
    return true;
  }
};

// Everything a text page drew, one string.
std::string PageText(CVeldDoc& doc, bool bReport) {
  CRecordingTextSink sink;
  TextPageLayout layout;
  layout.nPageWidth = 120;
  CTextPage page(sink, doc, layout);
  const int nRows = bReport ? page.DrawReport() : page.DrawDiagnostics();
  std::string str;
  for (int r = 0; r <= nRows + 2; ++r) str += sink.RowText(r) + "\n";
  return str;
}

bool Contains(const std::string& str, const std::string& strPart) {
  return str.find(strPart) != std::string::npos;
}

// The sweep's pumping test (T = 1 m2/min, S = 1e-4, an observation well at 10 m) with
// the pumped well read too: its drawdown is Theis at its own radius plus a well loss
// of 0.5 m.
struct CPumpedWellData : CSweepDataSetFor<CFittingUi> {
  CPumpedWellData() : CSweepDataSetFor<CFittingUi>(kTestPumping) {
    CWell& pw = *doc.m_pumpingWells.front();
    SetObservations(pw, [](double t) { return TheisAt(0.1, t) + (t < kStopTime ? 0.5 : 0.0); });
    doc.CheckErrors();
  }
  // Theis chosen with T and S estimated, fitted from values and ranges set by hand.
  void Fit(double T, double dTMin, double dTMax, double S, double dSMin, double dSMax) {
    doc.SetNamedValue(kSlotTransmissivity, -1.0);
    ASSERT_TRUE(Choose(*doc.FindSolution(kTheis)));
    for (int i = 1; i <= doc.m_nParamCount; ++i) doc.m_paramActive[i] = i <= 2;
    doc.m_paramValues[1] = T;
    doc.m_paramMin[1] = dTMin;
    doc.m_paramMax[1] = dTMax;
    doc.m_paramValues[2] = S;
    doc.m_paramMin[2] = dSMin;
    doc.m_paramMax[2] = dSMax;
    doc.ApplySolutionToDocument(0, 0);
    doc.OnMatchAutomatic();
  }
};

TEST(EstimateLimits, AParameterEndingOnItsBoundIsReportedThereWithoutAStandardError) {
  // The free optimum first: the bounds below are placed against it.
  CPumpedWellData free;
  ASSERT_EQ(free.doc.m_observationWells.size(), 2u);
  free.Fit(0.5, 1e-3, 1e3, 3e-4, 1e-8, 1e-1);
  ASSERT_EQ(free.doc.m_bResultsValid, 1) << free.doc.m_strEstimationResult;
  const double T = free.doc.m_paramValues[1], S = free.doc.m_paramValues[2];
  EXPECT_EQ(free.doc.m_nEstimateCount, 2);
  for (bool bReport : {false, true}) EXPECT_FALSE(Contains(PageText(free.doc, bReport), "bound"));

  struct Case {
    const char* pWhat;
    double dT, dTMin, dTMax, dS, dSMin, dSMax;  // start and range, relative to the free optimum
    int nOnBound;                       // the parameter held (1 T, 2 S)
    ParameterDetermination nWhere;
    const char* pName;
  };
  const Case cases[] = {
      {"a range of S above the optimum, as a guess from the pumped well sets it", 1.0, 1e-2, 1e2, 10.0, 5.0,
       500.0, 2, ParameterDetermination::AtLowerBound, "S"},
      {"a user's cap on T below the optimum", 0.5, 1e-3, 0.8, 1.0, 1e-3, 1e3, 1, ParameterDetermination::AtUpperBound,
       "T"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pWhat);
    CPumpedWellData d;
    d.Fit(c.dT * T, c.dTMin * T, c.dTMax * T, c.dS * S, c.dSMin * S, c.dSMax * S);
    CVeldDoc& doc = d.doc;
    const int a = c.nOnBound, other = 3 - c.nOnBound;
    const double dBound = c.nWhere == ParameterDetermination::AtLowerBound ? doc.m_paramMin[a] : doc.m_paramMax[a];
    EXPECT_EQ(doc.m_paramValues[a], dBound);
    const bool bLower = c.nWhere == ParameterDetermination::AtLowerBound;
    const std::string strWhere = bLower ? "lower" : "upper";
    // The outcome, as the results box and the Diagnostics page show it.
    EXPECT_TRUE(Contains(doc.m_strEstimationResult, std::string(c.pName) + " is on its " + strWhere + " bound"))
        << doc.m_strEstimationResult;
    // No standard error, interval or ratio for it; the other keeps its own.
    EXPECT_EQ(DeterminationOfVariance(doc.m_paramStdErrors[a]), c.nWhere);
    EXPECT_EQ(DeterminationOfVariance(doc.m_paramStdErrors[other]), ParameterDetermination::Determined);
    EXPECT_GT(doc.m_paramStdErrors[other], 0.0);
    EXPECT_TRUE(std::isnan(doc.m_paramCorrelations[other == 1 ? 2 : 3]));
    // Held, it is no estimate: one parameter was estimated from the data.
    EXPECT_EQ(doc.m_nEstimateCount, 1);
    for (bool bReport : {false, true}) {
      const std::string strPage = PageText(doc, bReport);
      SCOPED_TRACE(bReport ? "Report" : "Diagnostics");
      EXPECT_TRUE(Contains(strPage, "on " + strWhere + " bound")) << strPage;
      EXPECT_TRUE(Contains(strPage, std::string(c.pName) + ": on its " + strWhere + " bound, no standard error"))
          << strPage;
    }
  }
}

// The pumped well is the first well read. The storativity its own drawdown gives, at
// its radius of 0.1 m, is about (10 / 0.1)^2 times the observation well's: beyond 1.
TEST(EstimateLimits, TheGuessReadsTheObservationWellAndNoRangeLeavesTheValidLimits) {
  CPumpedWellData data;
  ASSERT_EQ(data.doc.m_observationWells.front(), data.doc.m_pumpingWells.front());
  int nChosen = 0;
  for (const auto& p : data.doc.m_solutions.Objects()) {
    data.doc.SetNamedValue(kSlotTransmissivity, -1.0);  // a guess from the data for each
    if (!data.Choose(*p)) continue;
    ++nChosen;
    SCOPED_TRACE(p->GetListTitle());
    const CVeldDoc& doc = data.doc;
    for (int i = 1; i <= doc.m_nParamCount; ++i) {
      SCOPED_TRACE(doc.m_paramNames[i]);
      EXPECT_GE(doc.m_paramMin[i], doc.m_paramLowerLimit[i]);
      EXPECT_LE(doc.m_paramMax[i], doc.m_paramUpperLimit[i]);
      EXPECT_LE(doc.m_paramMin[i], doc.m_paramMax[i]);
    }
  }
  EXPECT_GT(nChosen, 10);
  data.doc.SetNamedValue(kSlotTransmissivity, -1.0);
  ASSERT_TRUE(data.Choose(*data.doc.FindSolution(kTheis)));
  // The Cooper-Jacob line through the observation well's readings (T = 1, S = 1e-4),
  // early ones included.
  EXPECT_NEAR(data.doc.m_paramValues[1], 1.0, 0.3);
  EXPECT_GT(data.doc.m_paramValues[2], 0.3e-4);
  EXPECT_LT(data.doc.m_paramValues[2], 3e-4);
}

TEST(EstimateLimits, AParameterNotDeterminedIsNoEstimate) {
  DocFitFixtureFor<CFittingUi> ok("oude_korendijk.vdr", kTheis);
  ASSERT_TRUE(ok.bOpened);
  CVeldDoc& doc = ok.doc;
  ASSERT_EQ(doc.GetSolutionCode(), kTheis);
  ASSERT_GE(doc.m_nParamCount, 3);
  ASSERT_EQ(doc.m_paramNames[3], "Kz/Kr");  // fully penetrating wells: no influence
  for (int i = 1; i <= doc.m_nParamCount; ++i) doc.m_paramActive[i] = i <= 3;
  doc.ApplySolutionToDocument(0, 0);
  doc.OnMatchAutomatic();
  ASSERT_EQ(doc.m_bResultsValid, 1) << doc.m_strEstimationResult;
  ASSERT_EQ(doc.m_nResidualCount, 69);
  EXPECT_EQ(DeterminationOfVariance(doc.m_paramStdErrors[3]), ParameterDetermination::Insensitive);
  EXPECT_EQ(doc.m_nEstimateCount, 2);
  EXPECT_NEAR(doc.m_paramValues[1] * doc.m_paramFactors[1], 462.617, 0.05);
  EXPECT_NEAR(doc.m_dEstResidualVariance, 0.002580839, 2e-8);
  const double seT = std::sqrt(doc.m_paramStdErrors[1]) * doc.m_paramFactors[1];
  const double seS = std::sqrt(doc.m_paramStdErrors[2]) * doc.m_paramFactors[2];
  EXPECT_NEAR(seT, 11.4649, 0.01);
  EXPECT_NEAR(seS, 1.66982e-5, 2e-9);
  const std::string strPage = PageText(doc, false);
  EXPECT_TRUE(Contains(strPage, "Kz/Kr: not determined, no influence on the fit")) << strPage;
}

}  // namespace
}  // namespace veld::test
