// The estimation progress window: its lists carry column heads, every column of the
// parameter list is in view, and a long outcome message wraps instead of widening it.
#include "gui/matching/estimation_progress_dlg.h"

#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QtTest>
#include <string>
#include <vector>

using namespace veld;

class EstimationProgressDlgTest : public QObject {
  Q_OBJECT
private slots:
  void headsStandOverTheirColumns() {
    CEstimationProgressDlg dlg(false);
    QCOMPARE(dlg.IterationHeads()->Heads(), (QStringList{QStringLiteral("Iteration"), QStringLiteral("RSS")}));
    QCOMPARE(dlg.ParameterHeads()->Heads(),
             (QStringList{QStringLiteral("Parameter"), QStringLiteral("Estimate"), QStringLiteral("% Change")}));
    // The stops are 35, and 45 and 95 dialog units: in order, and apart.
    QCOMPARE(dlg.IterationStops().size(), size_t{1});
    QCOMPARE(dlg.ParameterStops().size(), size_t{2});
    QVERIFY(dlg.ParameterStops()[0] < dlg.ParameterStops()[1]);
    QVERIFY(dlg.IterationStops()[0] > 0);
  }

  void theThirdColumnIsInView() {
    CEstimationProgressDlg dlg(false);
    const std::vector<std::string> names{"T", "Kz/Kr"};
    const std::vector<double> values{462.55, 1.0e-4}, changes{-12.345, 100.0};
    IterationRecord it;
    it.nIteration = 12;
    it.dRss = 0.1729;
    it.names = names;
    it.values = values;
    it.changes = changes;
    dlg.OnIteration(it);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QListWidget* pList = dlg.Parameters();
    const QFontMetrics fm = pList->fontMetrics();
    // The widest % Change a line can show ends inside the list's visible width.
    const int nRightOfThird = dlg.ParameterStops()[1] + fm.horizontalAdvance(QStringLiteral("-1.23E+100"));
    QVERIFY2(nRightOfThird <= pList->viewport()->width(),
             qPrintable(QStringLiteral("%1 > %2").arg(nRightOfThird).arg(pList->viewport()->width())));
    QVERIFY(dlg.ParameterHeads()->isVisible());
    QVERIFY(dlg.IterationHeads()->isVisible());
  }

  void aLongMessageDoesNotWidenTheWindow() {
    CEstimationProgressDlg dlg(false);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    const int nWidth = dlg.width();
    dlg.Finish(QStringLiteral("Estimation failed to converge! ").repeated(8));
    dlg.adjustSize();
    QCoreApplication::processEvents();
    QVERIFY2(dlg.width() <= nWidth, qPrintable(QStringLiteral("%1 > %2").arg(dlg.width()).arg(nWidth)));
    QVERIFY(dlg.Status()->wordWrap());
  }
};

QTEST_MAIN(EstimationProgressDlgTest)
#include "estimation_progress_dlg_test.moc"
