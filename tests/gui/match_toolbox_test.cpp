// Match > Toolbox: the tweak bar's steps (ratios or differences, 200 of them from
// minimum to maximum, never past the limits, nothing to divide by when the limits
// are equal), the thumb applying on release only, and Cancel after automatic
// applies restoring the values the data set had when the sheet opened.

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>
#include <cmath>
#include <filesystem>

#include "../model/doc_test_helpers.h"
#include "gui/matching/match_toolbox_sheet.h"
#include "gui/views/veld_view.h"
#include "with_modal.h"

using namespace veld;

namespace {

// The example pumping test with Theis chosen, and the toolbox record of T and S.
struct CExampleToolbox {
  CExampleToolbox() {
    CVeldDoc& doc = f.m_doc;
    if (doc.OnOpenDocument(std::filesystem::path(VELD_EXAMPLES_DIR) / "oude_korendijk.vdr") != 1)
      qFatal("example data set missing");
    doc.CheckErrors();
    doc.ApplyChosenSolution(0x10001, 0);
    rec.pDocument = &doc;
    rec.params = doc.MatchParameters(2);
    rec.options = doc.GetMatchOptions();
  }
  CDocFixture f;
  ToolboxRecord rec;
};

// Whatever check fails inside a script, the sheet ends.
struct SheetCloser {
  CMatchToolboxSheet& s;
  ~SheetCloser() {
    if (s.isVisible()) s.reject();
  }
};

}  // namespace

class CMatchToolboxTest : public QObject {
  Q_OBJECT
private slots:
  void logStepsSpanMinimumToMaximum();
  void linearStepsAndLimits_data();
  void linearStepsAndLimits();
  void thumbAppliesOnReleaseAndCancelRestores();
  void optionsTabReachesDocumentOnOk();
  void tweakPageHoldsAnyNumberOfParameters();
  void cancelStaysAfterAutomaticApplies();
};

void CMatchToolboxTest::logStepsSpanMinimumToMaximum() {
  const double lo = 1e-5, hi = 10.0;
  const double dRatio = std::pow(hi / lo, 1.0 / kTweakSteps);
  double v = lo;
  for (int i = 1; i <= kTweakSteps; ++i) {
    const double dNext = TweakValue(v, lo, hi, 1);
    QVERIFY(std::fabs(dNext / v / dRatio - 1.0) < 1e-12);
    v = dNext;
  }
  QVERIFY(std::fabs(v / hi - 1.0) < 1e-9);
  QCOMPARE(TweakPosition(std::sqrt(lo * hi), lo, hi), kTweakSteps / 2);
  // Ten steps a page: past the maximum the value stops at it.
  QCOMPARE(TweakValue(hi / dRatio, lo, hi, 10), hi);
  QCOMPARE(TweakValue(lo * dRatio, lo, hi, -10), lo);
}

void CMatchToolboxTest::linearStepsAndLimits_data() {
  QTest::addColumn<double>("v");
  QTest::addColumn<double>("lo");
  QTest::addColumn<double>("hi");
  QTest::addColumn<int>("nSteps");
  QTest::addColumn<double>("dExpected");
  QTest::addColumn<int>("nPosition");
  // A minimum of 0 or a value of 0 moves in equal differences.
  QTest::newRow("zero minimum") << 1.0 << 0.0 << 2.0 << 10 << 1.1 << 100;
  QTest::newRow("negative minimum") << 0.0 << -1.0 << 1.0 << -1 << -0.01 << 100;
  QTest::newRow("zero value") << 0.0 << 0.0 << 4.0 << 1 << 0.02 << 0;
  QTest::newRow("page past maximum") << 1.95 << 0.0 << 2.0 << 10 << 2.0 << 195;
  // Equal limits: nothing to move and nothing to divide by.
  QTest::newRow("equal limits") << 3.0 << 3.0 << 3.0 << 10 << 3.0 << 0;
  QTest::newRow("equal positive limits") << 3.0 << 3.0 << 3.0 << -1 << 3.0 << 0;
}

void CMatchToolboxTest::linearStepsAndLimits() {
  QFETCH(double, v);
  QFETCH(double, lo);
  QFETCH(double, hi);
  QFETCH(int, nSteps);
  QFETCH(double, dExpected);
  QFETCH(int, nPosition);
  const double d = TweakValue(v, lo, hi, nSteps);
  QVERIFY2(std::fabs(d - dExpected) < 1e-12, qPrintable(QString::number(d)));
  QCOMPARE(TweakPosition(v, lo, hi), nPosition);
}

void CMatchToolboxTest::thumbAppliesOnReleaseAndCancelRestores() {
  CExampleToolbox x;
  CDocFixture& f = x.f;
  CVeldDoc& doc = f.m_doc;
  ToolboxRecord& rec = x.rec;
  const double T0 = doc.m_paramValues[1], S0 = doc.m_paramValues[2];
  QVERIFY(T0 > 0.0 && S0 > 0.0);
  std::vector<unsigned> messages;
  FrameworkEnv env{
      f.m_profile, f.m_ui, {}, [&](unsigned nMsg, std::uintptr_t, std::intptr_t) -> std::intptr_t {
        messages.push_back(nMsg);
        return 0;
      }};
  bool bOk = true;
  WithModal<CMatchToolboxSheet>([&] { bOk = RunMatchToolbox(env, rec, nullptr); },
                                [&](CMatchToolboxSheet& sheet) {
                                  const SheetCloser closer{sheet};
                                  CTweakPage& page = sheet.m_pageTweak;
                                  QVERIFY(page.AutoApply()->isChecked());
                                  const int nPos = page.Bar()->value();
                                  page.OnScroll(CVeldView::kScrollThumbTrack, nPos + 20);
                                  QCOMPARE(doc.m_paramValues[1], T0);
                                  QVERIFY(rec.params[0].dValue > T0);
                                  page.OnScroll(CVeldView::kScrollThumbPosition, nPos + 20);
                                  QVERIFY(doc.m_paramValues[1] > T0);
                                  page.OnScroll(CVeldView::kScrollLineDown);
                                  const double T2 = doc.m_paramValues[1];
                                  QVERIFY(T2 > T0);
                                  // Without automatic apply a change waits for Apply.
                                  page.AutoApply()->setChecked(false);
                                  page.OnScroll(CVeldView::kScrollPageDown);
                                  QCOMPARE(doc.m_paramValues[1], T2);
                                  QVERIFY(sheet.ApplyButton()->isEnabled());
                                  sheet.reject();  // Cancel, or the close box once Apply renamed OK
                                });
  QVERIFY(!bOk);
  QCOMPARE(doc.m_paramValues[1], T0);
  QCOMPARE(doc.m_paramValues[2], S0);
  QVERIFY(!messages.empty());
  QCOMPARE(messages.front(), unsigned(kMsgToolboxMatchingOn));
  QCOMPARE(messages.back(), unsigned(kMsgResetMatching));
}

void CMatchToolboxTest::optionsTabReachesDocumentOnOk() {
  CExampleToolbox x;
  x.f.m_doc.m_bOneClickMatching = 1;
  ToolboxRecord& rec = x.rec;
  rec.options = x.f.m_doc.GetMatchOptions();
  FrameworkEnv env{x.f.m_profile, x.f.m_ui, {}, {}};
  bool bOk = false;
  WithModal<CMatchToolboxSheet>([&] { bOk = RunMatchToolbox(env, rec, nullptr); },
                                [&](CMatchToolboxSheet& sheet) {
                                  QCOMPARE(sheet.GetPageCount(), 3);
                                  QCOMPARE(sheet.GetPage(2), &sheet.m_pageOptions);
                                  QCOMPARE(sheet.m_pageOptions.GetHelpKey(),
                                           std::string("Options Tab (Match>Toolbox)"));
                                  sheet.SetActivePage(2);
                                  sheet.m_pageOptions.m_pOneClick->setChecked(false);
                                  sheet.OnOK();
                                });
  QVERIFY(bOk);
  QCOMPARE(rec.options.m_bOneClickMatching, 0);
}

// Each tweak applies at once, yet the toolbox can still go back: Cancel stays enabled and
// OK keeps its name, and the Cancel button returns the data set to its opening values.
void CMatchToolboxTest::cancelStaysAfterAutomaticApplies() {
  CExampleToolbox x;
  CVeldDoc& doc = x.f.m_doc;
  const double T0 = doc.m_paramValues[1], S0 = doc.m_paramValues[2];
  FrameworkEnv env{x.f.m_profile, x.f.m_ui, {}, {}};
  bool bOk = true;
  WithModal<CMatchToolboxSheet>([&] { bOk = RunMatchToolbox(env, x.rec, nullptr); },
                                [&](CMatchToolboxSheet& sheet) {
                                  const SheetCloser closer{sheet};
                                  CTweakPage& page = sheet.m_pageTweak;
                                  QVERIFY(page.AutoApply()->isChecked());
                                  page.OnScroll(CVeldView::kScrollLineDown);
                                  page.OnScroll(CVeldView::kScrollPageDown);
                                  QVERIFY(doc.m_paramValues[1] > T0);
                                  QVERIFY(sheet.CancelButton()->isEnabled());
                                  QCOMPARE(sheet.OkButton()->text().remove(QLatin1Char('&')),
                                           QStringLiteral("OK"));
                                  sheet.CancelButton()->click();
                                });
  QVERIFY(!bOk);
  QCOMPARE(doc.m_paramValues[1], T0);
  QCOMPARE(doc.m_paramValues[2], S0);
}

void CMatchToolboxTest::tweakPageHoldsAnyNumberOfParameters() {
  std::vector<MatchParameter> params(40);
  for (size_t i = 0; i < params.size(); ++i) {
    params[i].strName = QString("p%1").arg(i + 1).toStdString();
    params[i].dValue = 1.0;
    params[i].dMin = params[i].dMax = 1.0;  // equal limits: nothing to divide by
  }
  CDocFixture f;
  FrameworkEnv env{f.m_profile, f.m_ui, {}, {}};
  CTweakPage page(env);
  page.SetParameters(&params);
  page.OnInitDialog();
  QCOMPARE(page.List()->count(), 40);
  page.SelectParameter(40);
  QVERIFY(page.Display()->text().startsWith("p40 = 1 "));
  page.OnScroll(CVeldView::kScrollPageDown);
  QCOMPARE(params[39].dValue, 1.0);
  QCOMPARE(page.Bar()->value(), 0);
}

QTEST_MAIN(CMatchToolboxTest)
#include "match_toolbox_test.moc"
