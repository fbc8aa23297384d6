// The check-list page, the symbol names and the list control's notifications.
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QtTest>

#include "gui/framework/my_check_list_page.h"
#include "platform/recording_ui.h"

using namespace veld;

// Builds pages and a list control directly, without showing a window, and compares the widgets
// with the state kept behind them. A page test adds its items first and then calls OnInitDialog,
// which fills the list; from then on item numbers and list rows can differ, because items added as
// not shown get no row. The last two tests need no page and cover symbol name conversion and
// selection signals.
class CheckListPageTest : public QObject {
  Q_OBJECT

  CMemoryProfile m_profile;
  CRecordingUi m_ui;
  // Members are initialised in declaration order, so this must stay below the profile and the UI
  // it is built from.
  FrameworkEnv m_env{m_profile, m_ui, {}, {}};

private slots:
  void onlyShownItemsGetALine() {
    CMyCheckListPage page(m_env);
    page.AddItemWithDescription(QStringLiteral("OW-1"), QStringLiteral("first"), 1, 1);
    page.AddItemWithDescription(QStringLiteral("hidden"), QStringLiteral("never listed"), 1, 0);
    page.AddItemWithDescription(QStringLiteral("OW-2"), QStringLiteral("second"), 0, 1);
    page.OnInitDialog();
    QCOMPARE(page.GetItemCount(), 3);
    QCOMPARE(page.CheckList()->count(), 2);
    // Item 1 is hidden, so item 2 sits in row 1.
    QCOMPARE(page.CheckList()->item(1)->text(), QStringLiteral("OW-2"));
    QCOMPARE(page.CheckList()->currentRow(), 0);
    QCOMPARE(page.Description()->toPlainText(), QStringLiteral("first"));

    // An item without a line keeps its state; one with a line shows it.
    page.SetCheck(1, 0);
    QCOMPARE(page.GetCheck(1), 0);
    // Takes the item number, not the row: 2 reaches row 1.
    page.SetCheck(2, 1);
    QCOMPARE(page.CheckList()->item(1)->checkState(), Qt::Checked);
    QVERIFY(!page.IsModified());

    page.CheckList()->setCurrentRow(1);
    QCOMPARE(page.Description()->toPlainText(), QStringLiteral("second"));
  }

  // Ticking the line that already has the selection must count.
  void tickOnTheSelectedLineIsKept() {
    CMyCheckListPage page(m_env);
    page.AddItem(QStringLiteral("A"), 0, 1);
    page.AddItem(QStringLiteral("B"), 1, 1);
    page.OnInitDialog();
    QCOMPARE(page.CheckList()->currentRow(), 0);
    // Row 0 is already current, so no selection change accompanies this tick.
    page.CheckList()->item(0)->setCheckState(Qt::Checked);
    QCOMPARE(page.GetCheck(0), 1);
    QVERIFY(page.IsModified());
    // And on a line that is not selected.
    page.CheckList()->item(1)->setCheckState(Qt::Unchecked);
    QCOMPARE(page.GetCheck(1), 0);
  }

  void emptyListShowsNoDescription() {
    CMyCheckListPage page(m_env);
    page.AddItem(QStringLiteral("hidden"), 1, 0);
    page.OnInitDialog();
    QCOMPARE(page.CheckList()->count(), 0);
    // The page is never shown, so isVisible() would be false either way; isHidden() tells that the
    // box itself was hidden.
    QVERIFY(page.Description()->isHidden());
  }

  void symbolNamesAndCodes() {
    const std::pair<int, const char*> names[] = {{2, "cross"}, {3, "circle"}, {4, "triangle"}, {5, "diamond"},
                                                 {1, "square"}, {-1, "square"}, {0, "square"}};
    for (auto [n, psz] : names) QCOMPARE(CMySymbolsPage::SymbolName(n), QString::fromLatin1(psz));
    int nShape = 0;
    int nSize = 0;
    // The two numberings differ: circle is 3 for SymbolName but 1 here, so a parsed code cannot be
    // fed back.
    CMySymbolsPage::ParseSymbol(QStringLiteral("Circle"), QStringLiteral("medium"), nShape, nSize);
    QCOMPARE(nShape, 1);
    QCOMPARE(nSize, 3);
    CMySymbolsPage::ParseSymbol(QStringLiteral("diamond"), QStringLiteral("huge"), nShape, nSize);
    QCOMPARE(nShape, 5);
    QCOMPARE(nSize, 5);
    CMySymbolsPage::ParseSymbol(QStringLiteral("cross"), QStringLiteral("tiny"), nShape, nSize);
    QCOMPARE(nShape, 2);
    QCOMPARE(nSize, 1);
  }

  void listTellsItsOwnerAboutSelections() {
    CMyListCtrl list;
    for (const char* psz : {"PW-1", "OW-1", "OW-2"}) new QTreeWidgetItem(&list, {QString::fromLatin1(psz)});
    QSignalSpy spy(&list, &CMyListCtrl::SelectionMayHaveChanged);
    list.SelectItem(0);
    list.SelectItem(2);
    // SelectItem adds to the selection: row 0 stays selected.
    QCOMPARE(list.selectedItems().size(), 2);
    QVERIFY(spy.count() >= 2);
    spy.clear();
    list.selectAll();
    QCOMPARE(list.selectedItems().size(), 3);
    QVERIFY(spy.count() >= 1);
  }
};

QTEST_MAIN(CheckListPageTest)
#include "check_list_page_test.moc"
