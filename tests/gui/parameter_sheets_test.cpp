// The Parameters tab of Match > Automatic and Match > Toolbox on the Oude Korendijk
// example with Theis: its rows are the solution's parameters (no command adds, removes
// or moves one, and OK stores each value into its own parameter), the automatic sheet
// lists the plot's parameters with the Estimation column in view and picked by mouse,
// Return typed into an unopened Estimation cell stays in the grid, and the quick tip the
// sheet raises while it is set up points inside the sheet.
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "../estimation/doc_fit_fixture.h"
#include "gui/framework/balloon_tip.h"
#include "gui/framework/framework_env.h"
#include "gui/framework/grid_cell_edit.h"
#include "gui/framework/ms_flex_grid.h"
#include "gui/matching/auto_match_sheet.h"
#include "gui/matching/match_toolbox_sheet.h"
#include "model/veld_doc.h"

using namespace veld;

namespace {

constexpr std::uint32_t kTheis = 0x10001;

// Runs the real sheets for the document and lets a script act on them.
class CSheetUi : public CRecordingUi {
public:
  std::function<void(CAutoMatchSheet&)> automatic;
  std::function<void(CMatchToolboxSheet&)> toolbox;
  CMemoryProfile profile;
  FrameworkEnv env{profile, *this, {}, {}};
  bool bRan = false;
  bool RunAutoMatchSheet(AutoMatchRecord& rec) override {
    QTimer::singleShot(0, [&] {
      if (auto* pSheet = qobject_cast<CAutoMatchSheet*>(QApplication::activeModalWidget())) {
        bRan = true;
        Guarded(*pSheet, [&] { automatic(*pSheet); });
      }
    });
    return veld::RunAutoMatchSheet(env, rec, nullptr);
  }
  bool RunMatchToolbox(ToolboxRecord& rec) override {
    QTimer::singleShot(0, [&] {
      if (auto* pSheet = qobject_cast<CMatchToolboxSheet*>(QApplication::activeModalWidget())) {
        bRan = true;
        Guarded(*pSheet, [&] { toolbox(*pSheet); });
      }
    });
    return veld::RunMatchToolbox(env, rec, nullptr);
  }

private:
  // Whatever a failed check skipped, the sheet ends.
  static void Guarded(QDialog& sheet, const std::function<void()>& fn) {
    fn();
    if (sheet.isVisible()) sheet.reject();
  }
};

struct Korendijk : DocFitFixtureFor<CSheetUi> {
  explicit Korendijk(bool bQuickTips = false) : DocFitFixtureFor<CSheetUi>("oude_korendijk.vdr", kTheis) {
    ui.profile.WriteProfileInt(kQuickTipsSection, kQuickTipsEntry, bQuickTips ? 1 : 0);
  }
  // The document's values and bounds of every parameter.
  std::vector<double> Record() const {
    std::vector<double> v;
    for (int i = 1; i <= doc.m_nParamCount; ++i)
      v.insert(v.end(), {doc.m_paramValues[i], doc.m_paramMin[i], doc.m_paramMax[i]});
    return v;
  }
};

// Every row command a user could reach, on rows 1 and 2 (of 1-based grid rows).
void TryToChangeTheRows(CParameterGridPage& page) {
  CMyFlexGrid& g = page.Grid();
  for (const int nId : {ID_GRID_INSERT_ROW, ID_GRID_ADD_ROWS, ID_GRID_DELETE_ROWS, ID_GRID_PASTE}) {
    QPushButton* pButton = page.Button(nId);
    QVERIFY(pButton);
    QVERIFY2(!pButton->isVisible(), qPrintable(pButton->text()));
  }
  g.SetRow(1);
  g.SetCol(1);
  g.SetRowSel(2);
  page.OnDeleteRows();
  page.OnInsertRow();
  QVERIFY(!page.PasteText(QStringLiteral("x\t1\t2\t3\n")));
  page.AddRows(0);
}

int CellCenterY(CMyFlexGrid& g, int nRow) {
  return g.CellRect(nRow, 1).center().y();
}

}  // namespace

class ParameterSheetsTest : public QObject {
  Q_OBJECT
private slots:
  // Delete two rows, insert one, paste, then OK: the data set's values and bounds are
  // exactly as before, each still in its own parameter.
  void automaticSheetKeepsItsRows() {
    Korendijk k;
    QVERIFY(k.bOpened);
    k.doc.m_nPlotType = 1;
    const std::vector<double> before = k.Record();
    int nRows = -1, nShown = -1;
    k.ui.automatic = [&](CAutoMatchSheet& sheet) {
      sheet.SetActivePage(1);
      CParameterGridPage& page = sheet.m_parameters;
      nShown = page.ShownParameterCount();
      TryToChangeTheRows(page);
      nRows = page.GetDataRows();
      sheet.OkButton()->click();
    };
    k.doc.OnMatchAutomatic();
    QVERIFY(k.ui.bRan);
    QCOMPARE(nRows, nShown);
    QCOMPARE(k.Record(), before);
  }

  void toolboxKeepsItsRows() {
    Korendijk k;
    QVERIFY(k.bOpened);
    k.doc.m_nPlotType = 1;
    const std::vector<double> before = k.Record();
    int nRows = -1;
    k.ui.toolbox = [&](CMatchToolboxSheet& sheet) {
      sheet.SetActivePage(1);
      TryToChangeTheRows(sheet.m_pageParameters);
      nRows = sheet.m_pageParameters.GetDataRows();
      sheet.OkButton()->click();
    };
    k.doc.OnMatchToolbox();
    QVERIFY(k.ui.bRan);
    QCOMPARE(nRows, k.doc.m_pSolution->GetParameterCount(1, k.doc));
    QCOMPARE(k.Record(), before);
  }

  // The rows are the plot's parameters (Theis on Displacement-Time: T and S), every
  // column is in view, and a pick from the Estimation list with the mouse sets the cell.
  void automaticSheetShowsThePlotsParametersWithTheirEstimationColumn() {
    Korendijk k;
    QVERIFY(k.bOpened);
    k.doc.m_nPlotType = 1;
    const int nPlotCount = k.doc.m_pSolution->GetParameterCount(1, k.doc);
    QVERIFY(nPlotCount >= 2 && nPlotCount <= k.doc.m_nParamCount);
    int nRows = -1;
    bool bAllColumns = false;
    QString strCell;
    k.ui.automatic = [&](CAutoMatchSheet& sheet) {
      sheet.SetActivePage(1);
      CParameterGridPage& page = sheet.m_parameters;
      CMyFlexGrid& g = page.Grid();
      QVERIFY(QTest::qWaitForWindowExposed(&sheet));
      nRows = page.GetDataRows();
      bAllColumns = g.horizontalHeader()->length() <= g.viewport()->width();
      // Two clicks on the Estimation cell of S open its list; the mouse picks "Inactive".
      const QPoint pt(g.columnViewportPosition(4) + g.columnWidth(4) / 2, CellCenterY(g, 2));
      QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, pt);
      QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, pt);
      CGridCellCombo* pList = page.CellList();
      QVERIFY(pList->isVisible());
      const int nInactive = pList->findText(QStringLiteral("Inactive"));
      QVERIFY(nInactive >= 0);
      pList->setCurrentIndex(nInactive);
      emit pList->activated(nInactive);
      strCell = g.GetTextMatrix(2, 5);
      sheet.OkButton()->click();
    };
    k.doc.OnMatchAutomatic();
    QVERIFY(k.ui.bRan);
    QCOMPARE(nRows, nPlotCount);
    QVERIFY2(bAllColumns, "the Estimation column is cut off");
    QCOMPARE(strCell, QStringLiteral("Inactive"));
    QCOMPARE(k.doc.m_paramActive[2], 0);
  }

  // A plot on which the solution has fewer parameters than its record: only those rows.
  void theRowsAreThePlotsParameters() {
    Korendijk k;
    QVERIFY(k.bOpened);
    AutoMatchRecord rec;
    rec.pDocument = &k.doc;
    rec.params = k.doc.MatchParameters(2);
    rec.nPlotParamCount = 1;
    CAutoMatchSheet sheet(k.ui.env, rec);
    QVERIFY(sheet.Create());
    QVERIFY(sheet.SetActivePage(1));
    QCOMPARE(sheet.m_parameters.ShownParameterCount(), 1);
    QCOMPARE(sheet.m_parameters.GetDataRows(), 1);
    QCOMPARE(sheet.m_parameters.Grid().GetRows(), 2);
  }

  // A key typed into an Estimation cell that is not open, then Return: the grid moves on,
  // the sheet stays open.
  void returnInAnUnopenedEstimationCellStaysInTheGrid() {
    Korendijk k;
    QVERIFY(k.bOpened);
    k.doc.m_nPlotType = 1;
    bool bOpenAfterReturn = false;
    k.ui.automatic = [&](CAutoMatchSheet& sheet) {
      sheet.SetActivePage(1);
      QVERIFY(QTest::qWaitForWindowExposed(&sheet));
      CMyFlexGrid& g = sheet.m_parameters.Grid();
      g.setFocus();
      g.SetRow(1);
      g.SetCol(5);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_I);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      QCoreApplication::processEvents();
      bOpenAfterReturn = sheet.isVisible();
    };
    k.doc.OnMatchAutomatic();
    QVERIFY(k.ui.bRan);
    QVERIFY(bOpenAfterReturn);
  }

  // "When you are ready to perform automatic estimation, click the Estimate button." is
  // raised while the sheet is set up; it points at a place inside the sheet, not at the
  // corner of the screen where the sheet's buttons lay before it was placed.
  void theSheetsQuickTipPointsInsideIt() {
    Korendijk k(true);
    QVERIFY(k.bOpened);
    k.doc.m_nPlotType = 1;
    QPoint ptAnchor;
    QRect rcSheet;
    bool bShown = false;
    k.ui.automatic = [&](CAutoMatchSheet& sheet) {
      QVERIFY(QTest::qWaitForWindowExposed(&sheet));
      CBalloonTip* pTip = nullptr;
      QTRY_VERIFY_WITH_TIMEOUT((pTip = sheet.findChild<CBalloonTip*>()) && pTip->isVisible(), 3000);
      bShown = true;
      ptAnchor = pTip->Anchor();
      rcSheet = sheet.frameGeometry();
    };
    k.doc.OnMatchAutomatic();
    QVERIFY(k.ui.bRan);
    QVERIFY(bShown);
    QVERIFY2(rcSheet.contains(ptAnchor), qPrintable(QStringLiteral("(%1, %2) outside %3,%4 %5x%6")
                                                        .arg(ptAnchor.x())
                                                        .arg(ptAnchor.y())
                                                        .arg(rcSheet.x())
                                                        .arg(rcSheet.y())
                                                        .arg(rcSheet.width())
                                                        .arg(rcSheet.height())));
  }
};

QTEST_MAIN(ParameterSheetsTest)
#include "parameter_sheets_test.moc"
