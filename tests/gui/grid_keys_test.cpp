// Every grid page takes every key with a cell current: the function keys, Insert and
// the Ctrl combinations the cell editor has no use for must neither crash nor change
// the cell. Walks the grid pages of the well editor (pumping, constant-head and slug
// wells), the Layers page and the parameter grid of Match > Automatic, whose last
// column is edited with the drop-down list.
#include <QApplication>
#include <QComboBox>
#include <QtTest>
#include <functional>
#include <memory>

#include "../model/doc_test_helpers.h"
#include "gui/editors/layer_page.h"
#include "gui/editors/well_edit_sheet.h"
#include "gui/framework/grid_cell_edit.h"
#include "gui/framework/ms_flex_grid.h"
#include "gui/framework/my_grid_page.h"
#include "gui/matching/parameter_grid_page.h"

using namespace veld;

namespace {

struct Key {
  int nKey;
  Qt::KeyboardModifiers mods;
};

std::vector<Key> KeysTheEditorDoesNotTake() {
  std::vector<Key> keys;
  for (int k = Qt::Key_F1; k <= Qt::Key_F24; ++k) keys.push_back({k, Qt::NoModifier});
  for (int k = Qt::Key_F2; k <= Qt::Key_F12; ++k) keys.push_back({k, Qt::ShiftModifier});
  for (int k = Qt::Key_F2; k <= Qt::Key_F12; ++k) keys.push_back({k, Qt::ControlModifier});
  for (int k : {Qt::Key_Insert, Qt::Key_Pause, Qt::Key_Print, Qt::Key_ScrollLock, Qt::Key_Menu})
    keys.push_back({k, Qt::NoModifier});
  for (int k : {Qt::Key_M, Qt::Key_G, Qt::Key_B, Qt::Key_J, Qt::Key_N, Qt::Key_O, Qt::Key_P, Qt::Key_Q,
                Qt::Key_R, Qt::Key_S, Qt::Key_T, Qt::Key_W})
    keys.push_back({k, Qt::ControlModifier});
  keys.push_back({Qt::Key_Insert, Qt::ShiftModifier});
  keys.push_back({Qt::Key_Insert, Qt::ControlModifier});
  return keys;
}

QString KeyName(const Key& key) {
  return QKeySequence(key.nKey | static_cast<int>(key.mods)).toString();
}

// The key as a user gives it: to the widget that has the focus, the grid at first.
void Press(QWidget& fallback, const Key& key) {
  QWidget* p = QApplication::focusWidget();
  QTest::keyClick(p ? p : &fallback, static_cast<Qt::Key>(key.nKey), key.mods);
}

}  // namespace

class GridKeysTest : public QObject {
  Q_OBJECT

  CMemoryProfile m_profile;
  CRecordingUi m_ui;
  FrameworkEnv m_env{m_profile, m_ui, {}, {}};

  // Each key twice on the first data cell of each column: once with the grid focused (the
  // editor opens), once more with the editor focused; then Esc and commit.
  void PressEveryKey(CMyPropertySheet& sheet, int nPage, CMyGridPage& page, const QString& strWhere) {
    QVERIFY(sheet.SetActivePage(nPage));
    CMyFlexGrid& g = page.Grid();
    QVERIFY2(page.GetDataRows() > 0, qPrintable(strWhere));
    for (int nCol = g.GetFixedCols(); nCol < g.GetCols(); ++nCol) {
      const QString strBefore = g.GetTextMatrix(g.GetFixedRows(), nCol);
      for (const Key& key : KeysTheEditorDoesNotTake()) {
        const QString strCase = QStringLiteral("%1, column %2, %3").arg(strWhere).arg(nCol).arg(KeyName(key));
        page.CommitEdit();
        g.setFocus();
        g.SetCol(nCol);
        g.SetRow(g.GetFixedRows());
        Press(g, key);
        Press(g, key);
        if (QWidget* pPopup = QApplication::activePopupWidget()) pPopup->close();
        if (page.CellEdit()->isVisible()) QTest::keyClick(page.CellEdit(), Qt::Key_Escape);
        page.CommitEdit();
        QVERIFY2(!page.IsEditing(), qPrintable(strCase));
        QVERIFY2(g.GetRow() == g.GetFixedRows() && g.GetCol() == nCol, qPrintable(strCase));
        QVERIFY2(g.GetTextMatrix(g.GetFixedRows(), nCol) == strBefore, qPrintable(strCase));
      }
    }
  }

  void PressEveryKeyInEveryGridPage(CMyPropertySheet& sheet, const QString& strWhere) {
    int nGridPages = 0;
    for (int i = 0; i < sheet.GetPageCount(); ++i) {
      auto* pPage = dynamic_cast<CMyGridPage*>(sheet.GetPage(i));
      if (!pPage) continue;
      ++nGridPages;
      PressEveryKey(sheet, i, *pPage, strWhere + QLatin1Char('/') + pPage->GetCaption());
      if (QTest::currentTestFailed()) return;
    }
    QVERIFY2(nGridPages > 0, qPrintable(strWhere));
  }

  void ShowActive(QWidget& w) {
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
  }

private slots:
  void wellEditorGridsTakeEveryKey() {
    for (int nTestType : {kTestPumping, kTestConstantHead, kTestSlug}) {
      CDocFixture f;
      f.m_doc.m_nTestType = nTestType;
      CWell& w = f.AddWell("PW", 0.0, 0.0);
      CDocFixture::SetObs(w, {{1.0, 0.5}, {2.0, 0.4}, {3.0, 0.3}});
      CDocFixture::SetRates(w, {{0.0, 500.0}, {10.0, 0.0}});
      w.SetTestType(nTestType);
      f.m_doc.BuildWellLists();
      CWellEditSheet sheet(m_env, QStringLiteral("well"));
      sheet.LoadFromWell(&f.m_doc, *f.m_doc.m_wells[0]);
      QVERIFY(sheet.Create());
      ShowActive(sheet);
      PressEveryKeyInEveryGridPage(sheet, QStringLiteral("test type %1").arg(nTestType));
      if (QTest::currentTestFailed()) return;
    }
  }

  void layersAndParameterGridsTakeEveryKey() {
    CVeldDoc doc(m_ui, m_profile);
    {
      CMyPropertySheet sheet(m_env, QStringLiteral("Layers"));
      CLayerPage page(m_env);
      page.SetSource(&doc.m_layers);
      sheet.AddPage(&page);
      QVERIFY(sheet.Create());
      ShowActive(sheet);
      PressEveryKeyInEveryGridPage(sheet, QStringLiteral("layers"));
      if (QTest::currentTestFailed()) return;
    }
    MatchParameter t;
    t.strName = "T";
    t.dValue = 12.5, t.dMin = 1.0, t.dMax = 100.0, t.dFactor = 1.0;
    t.dLowerLimit = 1e-10, t.dUpperLimit = 1e10;
    t.bActive = 1;
    std::vector<MatchParameter> params{t};
    CMyPropertySheet sheet(m_env, QStringLiteral("Automatic"));
    CParameterGridPage page(m_env);
    page.SetAutomaticMode(true);
    page.SetParameters(&params);
    sheet.AddPage(&page);
    QVERIFY(sheet.Create());
    ShowActive(sheet);
    PressEveryKeyInEveryGridPage(sheet, QStringLiteral("automatic"));
  }
};

QTEST_MAIN(GridKeysTest)
#include "grid_keys_test.moc"
