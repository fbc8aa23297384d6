// Typing a table as a user does it: a value, Enter (or Down), the next value, and so on
// past the bottom of the grid's window, so that the grid scrolls under the typing. Every
// value must land in its cell, the focus must stay in the grid, and the sheet must stay
// where it was: a focus lost to a button takes the digits meant for the next cell, and
// Enter then presses OK in the well editor or Next in a wizard. Walks every grid page
// of the program: the well editor's (pumping, constant-head and slug wells), each
// new-data-set wizard's, and the Layers page; the wizards and the well editor must then
// store all the rows typed.
#include <QApplication>
#include <QPushButton>
#include <QWizard>
#include <QtTest>
#include <functional>
#include <memory>

#include "../model/doc_test_helpers.h"
#include "gui/editors/layer_page.h"
#include "gui/editors/well_edit_sheet.h"
#include "gui/framework/grid_cell_edit.h"
#include "gui/framework/ms_flex_grid.h"
#include "gui/framework/my_grid_page.h"
#include "gui/wizards/pt_wizard.h"
#include "model/new_data_set_record.h"
#include "model/veld_doc.h"

using namespace veld;

namespace {

constexpr int kRowsTyped = 30;

// The value typed into a data cell: a whole number, so that every kind of column takes it,
// growing down the rows, so that times stay in order.
QString Typed(int nDataRow, int nDataCol) {
  return QString::number((nDataRow + 1) * 10 + nDataCol);
}

QWidget* Focus(QWidget& fallback) {
  QWidget* p = QApplication::focusWidget();
  return p ? p : &fallback;
}

// Each character to the widget that has the focus when it is typed: the first one opens
// the cell's editor, which takes the others.
void Type(QWidget& fallback, const QString& str) {
  for (const QChar c : str) QTest::keyClicks(Focus(fallback), QString(c));
}

bool InGrid(const CMyGridPage& page) {
  const QWidget* p = QApplication::focusWidget();
  return p && (p == &page.Grid() || page.Grid().isAncestorOf(p));
}

// The page with 30 rows at least and its first data cell current, the grid focused.
void Prepare(CMyGridPage& page) {
  if (page.GetDataRows() < kRowsTyped) page.AddRows(kRowsTyped - page.GetDataRows());
  CMyFlexGrid& g = page.Grid();
  page.CommitEdit();
  g.setFocus();
  g.SetTopRow(g.GetFixedRows());
  g.SetCol(g.GetFixedCols());
  g.SetRow(g.GetFixedRows());
}

enum class Walk { EnterAcross, DownFirstColumn };

// Types the values as the walk goes and checks each one is in its cell, the focus in the
// grid and the sheet still on the page.
void TypeTable(CMyPropertySheet& sheet, CMyGridPage& page, Walk walk, const QString& strWhere) {
  Prepare(page);
  CMyFlexGrid& g = page.Grid();
  QVERIFY2(g.VisibleRows() < kRowsTyped, qPrintable(strWhere + ": the grid does not have to scroll"));
  const int nFields = walk == Walk::EnterAcross ? g.GetCols() - g.GetFixedCols() : 1;
  const Qt::Key move = walk == Walk::EnterAcross ? Qt::Key_Return : Qt::Key_Down;
  for (int r = 0; r < kRowsTyped; ++r) {
    for (int c = 0; c < nFields; ++c) {
      const QString strCase = QStringLiteral("%1, row %2, column %3").arg(strWhere).arg(r + 1).arg(c + 1);
      Type(g, Typed(r, c));
      QTest::keyClick(Focus(g), move);
      QVERIFY2(sheet.isVisible() && sheet.GetActivePage() == &page, qPrintable(strCase + ": the sheet moved on"));
      QVERIFY2(InGrid(page), qPrintable(strCase + ": the focus left the grid"));
    }
  }
  QVERIFY2(g.GetTopRow() > g.GetFixedRows(), qPrintable(strWhere + ": the grid never scrolled"));
  page.CommitEdit();  // Enter in the last cell has nowhere to go: its box is still open, as OK finds it
  for (int r = 0; r < kRowsTyped; ++r)
    for (int c = 0; c < nFields; ++c)
      QVERIFY2(g.GetTextMatrix(r + g.GetFixedRows(), c + g.GetFixedCols()) == Typed(r, c),
               qPrintable(QStringLiteral("%1, row %2, column %3: \"%4\"")
                              .arg(strWhere)
                              .arg(r + 1)
                              .arg(c + 1)
                              .arg(g.GetTextMatrix(r + g.GetFixedRows(), c + g.GetFixedCols()))));
}

// Page Down in an open cell: the typing stays in its cell and the focus in the grid.
void PageDownKeepsTheValue(CMyPropertySheet& sheet, CMyGridPage& page, const QString& strWhere) {
  Prepare(page);
  CMyFlexGrid& g = page.Grid();
  Type(g, QStringLiteral("77"));
  QTest::keyClick(Focus(g), Qt::Key_PageDown);
  QVERIFY2(InGrid(page), qPrintable(strWhere + ", Page Down: the focus left the grid"));
  Type(g, QStringLiteral("78"));
  QTest::keyClick(Focus(g), Qt::Key_Return);
  QVERIFY2(sheet.isVisible() && sheet.GetActivePage() == &page, qPrintable(strWhere + ", Page Down: sheet moved on"));
  QCOMPARE(g.GetTextMatrix(g.GetFixedRows(), g.GetFixedCols()), QStringLiteral("77"));
}

// A table typed: the well it stores into, whether it is the rates table, and its name.
struct TypedTable {
  const CWell* pWell;
  bool bRates;
  QString strWhere;
};

TypedTable TableOf(CWellSeriesPage& page, const QString& strWhere) {
  return {page.GetWell(), dynamic_cast<CWellRates*>(&page) != nullptr, strWhere};
}

// The rows the table's well holds after it was stored.
void CheckStored(const TypedTable& table) {
  const CWell* pWell = table.pWell;
  const bool bRates = table.bRates;
  const QString& strWhere = table.strWhere;
  QVERIFY2(pWell, qPrintable(strWhere));
  const int nCount = bRates ? pWell->GetRateCount() : pWell->GetObsCount();
  QVERIFY2(nCount == kRowsTyped, qPrintable(QStringLiteral("%1: %2 rows stored").arg(strWhere).arg(nCount)));
  for (int i = 1; i <= kRowsTyped; ++i) {
    const double t = bRates ? pWell->GetRateTime(i) : pWell->m_dTimes.At(i);
    const double v = bRates ? pWell->GetRate(i) : pWell->m_dValues.At(i);
    QVERIFY2(t == Typed(i - 1, 0).toDouble() && v == Typed(i - 1, 1).toDouble(),
             qPrintable(QStringLiteral("%1, row %2: %3, %4").arg(strWhere).arg(i).arg(t).arg(v)));
  }
}

void ShowActive(QWidget& w) {
  w.show();
  QApplication::setActiveWindow(&w);
  QVERIFY(QTest::qWaitForWindowExposed(&w));
}

// Runs each wizard of the document's launchers without a modal loop and hands it to the
// test's script.
class CWizardUi : public CRecordingUi {
public:
  CWizardUi() : m_env{m_profile, *this, {}, {}} {}
  bool RunPumpingTestTypeDialog(int& bSingleWell) override {
    bSingleWell = 0;
    return true;
  }
  bool RunNewDataSetWizard(NewDataSetRecord& rec) override {
    std::unique_ptr<CPTWizard> p = MakeNewDataSetWizard(m_env, rec, nullptr);
    if (!p->Create()) return false;
    p->show();
    QApplication::setActiveWindow(p.get());
    if (!QTest::qWaitForWindowExposed(p.get())) return false;
    m_script(*p);
    if (p->GetModalResult() != ID_WIZFINISH) return false;
    p->Store(rec);
    return true;
  }
  CMemoryProfile m_profile;
  FrameworkEnv m_env;
  std::function<void(CPTWizard&)> m_script;
};

}  // namespace

class GridTypingTest : public QObject {
  Q_OBJECT

  CMemoryProfile m_profile;
  CRecordingUi m_ui;
  FrameworkEnv m_env{m_profile, m_ui, {}, {}};

private slots:
  void typingDownTheWellEditorsGridsKeepsEveryValue() {
    for (int nTestType : {kTestPumping, kTestConstantHead, kTestSlug}) {
      for (Walk walk : {Walk::EnterAcross, Walk::DownFirstColumn}) {
        CDocFixture f;
        f.m_doc.m_nTestType = nTestType;
        CWell& w = f.AddWell("PW", 0.0, 0.0);
        w.SetTestType(nTestType);
        f.m_doc.BuildWellLists();
        CWellEditSheet sheet(m_env, QStringLiteral("well"));
        sheet.LoadFromWell(&f.m_doc, *f.m_doc.m_wells[0]);
        QVERIFY(sheet.Create());
        ShowActive(sheet);
        std::vector<TypedTable> typed;
        for (int i = 0; i < sheet.GetPageCount(); ++i) {
          auto* pPage = dynamic_cast<CWellSeriesPage*>(sheet.GetPage(i));
          if (!pPage) continue;
          QVERIFY(sheet.SetActivePage(i));
          const QString strWhere =
              QStringLiteral("well editor, test type %1, %2").arg(nTestType).arg(pPage->GetCaption());
          PageDownKeepsTheValue(sheet, *pPage, strWhere);
          if (QTest::currentTestFailed()) return;
          // The Down walk types the first column only: the rows need their other cells.
          if (walk == Walk::DownFirstColumn) TypeTable(sheet, *pPage, Walk::EnterAcross, strWhere);
          TypeTable(sheet, *pPage, walk, strWhere);
          if (QTest::currentTestFailed()) return;
          typed.push_back(TableOf(*pPage, strWhere));
        }
        QVERIFY(!typed.empty());
        sheet.OnOK();
        QCOMPARE(sheet.GetModalResult(), IDOK);
        for (const TypedTable& table : typed) CheckStored(table);
      }
    }
  }

  void typingDownEachWizardsGridsKeepsEveryValue() {
    for (NewDataSetKind nKind : {NewDataSetKind::PumpingTest, NewDataSetKind::ForwardSolution,
                                 NewDataSetKind::ConstantHeadTest, NewDataSetKind::SlugTest}) {
      CWizardUi ui;
      std::vector<TypedTable> typed;
      ui.m_script = [&](CPTWizard& w) {
        for (int nStep = 0; nStep < 40 && w.GetActivePage() != &w.m_finish; ++nStep) {
          if (auto* pPage = dynamic_cast<CWellSeriesPage*>(w.GetActivePage())) {
            const QString strWhere = QStringLiteral("wizard %1, %2").arg(static_cast<int>(nKind)).arg(pPage->GetCaption());
            TypeTable(w, *pPage, Walk::EnterAcross, strWhere);
            if (QTest::currentTestFailed()) return;
            typed.push_back(TableOf(*pPage, strWhere));
          }
          w.Wizard()->button(QWizard::NextButton)->click();
        }
        w.Wizard()->button(QWizard::FinishButton)->click();
      };
      CVeldDoc doc(ui, ui.m_profile);
      int nDone = 0;
      switch (nKind) {
        case NewDataSetKind::ConstantHeadTest:
          nDone = doc.NewConstantHeadTestWizard();
          break;
        case NewDataSetKind::SlugTest:
          nDone = doc.NewSlugTestWizard();
          break;
        default:
          nDone = doc.NewPumpingTestWizard(nKind);
          break;
      }
      if (QTest::currentTestFailed()) return;
      QVERIFY2(nDone == 1, qPrintable(QStringLiteral("wizard %1 did not finish").arg(static_cast<int>(nKind))));
      QVERIFY2(!typed.empty() || nKind == NewDataSetKind::ForwardSolution,
               qPrintable(QStringLiteral("wizard %1 has no grid").arg(static_cast<int>(nKind))));
      for (const TypedTable& table : typed) CheckStored(table);
    }
  }

  void typingDownTheLayersGridKeepsEveryValue() {
    CVeldDoc doc(m_ui, m_profile);
    CMyPropertySheet sheet(m_env, QStringLiteral("Layers"));
    CLayerPage page(m_env);
    page.SetSource(&doc.m_layers);
    sheet.AddPage(&page);
    QVERIFY(sheet.Create());
    ShowActive(sheet);
    TypeTable(sheet, page, Walk::EnterAcross, QStringLiteral("layers"));
    if (QTest::currentTestFailed()) return;
    TypeTable(sheet, page, Walk::DownFirstColumn, QStringLiteral("layers"));
  }
};

QTEST_MAIN(GridTypingTest)
#include "grid_typing_test.moc"
