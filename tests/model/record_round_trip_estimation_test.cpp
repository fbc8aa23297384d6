// The estimation settings and the fit results as whole records: through the
// data-set file, and from the automatic matching sheet's record into the engine,
// the document and the file. Every field carries a value of its own, so a field
// that one of the steps drops, or writes into another's place, shows.

#include <gtest/gtest.h>

#include "../estimation/doc_fit_fixture.h"
#include "estimation/levenberg_marquardt.h"
#include "model/auto_match_record.h"
#include "model/record_round_trip.h"
#include "model/veld_doc_fit.h"

namespace veld {
namespace record_round_trip_estimation_test {

constexpr std::uint32_t kTheis = 0x10001;

// Every setting away from its default and from every other: the integers the
// file stores as they are, whether or not the sheet would take them.
EstimationSettings DistinctSettings() {
  EstimationSettings s = NonDefaultEstimationSettings();
  s.m_bShowActivity = 2;
  s.m_bDecomposition = 4;
  s.m_nSensitivityMethod = 6;
  s.m_nWeightingMethod = 7;
  return s;
}

FitResultsRecord DistinctResults() {
  FitResultsRecord r;
  r.m_bResultsValid = 3;
  r.m_bStatisticsValid = 4;
  r.m_strEstimationResult = "Estimation complete! RSS criterion (RTOL) reached.";
  r.m_dEstResidualMean = -0.125;
  r.m_dEstResidualVariance = 0.0625;
  r.m_dEstResidualStdError = 0.25;
  r.m_nResidualCount = 5;
  r.m_nEstimateCount = 2;
  return r;
}

TEST(RecordRoundTripEstimation, DistinctValuesDifferFromTheDefaultsAndFromEachOther) {
  // The fixtures' promise, checked once: a swap of two fields cannot hide.
  EXPECT_NE(DistinctSettings(), EstimationSettings{});
  EXPECT_NE(DistinctResults(), FitResultsRecord{});
  std::string strWhy;
  EXPECT_TRUE(NonDefaultEstimationSettings().IsValid(&strWhy)) << strWhy;
}

TEST(RecordRoundTripEstimation, TheSettingsAndTheWindowComeBackWhole) {
  CStandaloneDoc d;
  d.doc.Estimation() = DistinctSettings();
  const EstimationWindow window{1, 2.5, 7.5};
  d.doc.m_windowGeneral = window;
  const auto pRead = WriteAndReadBack(d.doc);
  EXPECT_EQ(pRead->doc.Estimation(), DistinctSettings());
  // One window is stored; the recovery plots' and the current one start equal to it.
  EXPECT_EQ(pRead->doc.m_windowGeneral, window);
  EXPECT_EQ(pRead->doc.m_windowRecovery, window);
  EXPECT_EQ(pRead->doc.m_windowCurrent, window);
}

TEST(RecordRoundTripEstimation, TheFitResultsComeBackWhole) {
  // The statistics are stored while they are valid; the reader needs the data
  // set's observations to take the per-observation residuals that follow them.
  DocFitFixture f("oude_korendijk.vdr", kTheis);
  ASSERT_TRUE(f.bOpened);
  ASSERT_GE(f.doc.m_nObservations, DistinctResults().m_nResidualCount);
  f.doc.FitResults() = DistinctResults();
  const auto pRead = WriteAndReadBack(f.doc);
  EXPECT_EQ(pRead->doc.FitResults(), DistinctResults());
}

// Match > Automatic with a user who sets every estimation setting, presses
// Estimate once and then OK: the engine runs on the record the sheet hands over,
// and the document and its file keep that record and the run's results.
class CSettingUi : public CRecordingUi {
public:
  EstimationSettings settings;
  EstimationSettings ranWith;  // what the engine was given
  FitResultsRecord results;    // what the run left in the sheet's record
  bool RunAutoMatchSheet(AutoMatchRecord& rec) override {
    rec.settings = settings;
    CLevenbergMarquardt engine;
    LoadAutoMatchEngine(engine, rec);
    ranWith = engine.GetEstimationSettings();
    CVeldDocFitProblem problem(*rec.pDocument);
    CSilentProgress progress;
    engine.Estimate(problem, progress);
    std::vector<double> reached(rec.params.size() + 1);
    engine.GetParameterValues(reached);
    for (size_t i = 0; i < rec.params.size(); ++i) rec.params[i].dValue = reached[i + 1];
    TakeAutoMatchResults(engine, rec);
    results = rec.results;
    return true;
  }
};

TEST(RecordRoundTripEstimation, EverySettingOfTheSheetReachesTheEngineTheDocumentAndTheFile) {
  DocFitFixtureFor<CSettingUi> f("oude_korendijk.vdr", kTheis);
  ASSERT_TRUE(f.bOpened);
  const EstimationSettings s = NonDefaultEstimationSettings();
  f.ui.settings = s;
  f.doc.OnMatchAutomatic();
  EXPECT_EQ(f.ui.ranWith, s);
  EXPECT_EQ(f.doc.Estimation(), s);
  ASSERT_EQ(f.ui.results.m_bStatisticsValid, 1) << f.ui.results.m_strEstimationResult;
  EXPECT_EQ(f.doc.FitResults(), f.ui.results);
  const auto pRead = WriteAndReadBack(f.doc);
  EXPECT_EQ(pRead->doc.Estimation(), s);
  EXPECT_EQ(pRead->doc.FitResults(), f.ui.results);
}

}  // namespace record_round_trip_estimation_test
}  // namespace veld
