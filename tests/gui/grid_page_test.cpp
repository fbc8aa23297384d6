// The grid page: pasting, deleting, copying, searching, typing into the cells, moves,
// remembered column widths, the row limit, and number cells that are not numbers.
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <tuple>

#include "gui/app/qt_profile.h"
#include "gui/framework/add_rows_dlg.h"
#include "gui/framework/grid_cell_edit.h"
#include "gui/framework/ms_flex_grid.h"
#include "gui/framework/my_grid_page.h"
#include "gui/framework/my_property_sheet.h"
#include "gui/framework/search_value_dlg.h"
#include "platform/recording_ui.h"
#include "with_modal.h"

using namespace veld;

namespace {

// A page of real-number columns whose record is a plain table, like the observation
// and rate pages.
class CNumberPage : public CMyGridPage {
public:
  // nColumns counts the data columns only, while the format also names the leading number column:
  // "No.|A|B" goes with 2. Column types are indexed from the first data column, so type index 0
  // belongs to grid column 1.
  CNumberPage(const FrameworkEnv& env, const QString& strFormat, int nColumns) : CMyGridPage(env) {
    SetHeaderFormat(strFormat);
    for (int c = 0; c < nColumns; ++c) SetColumnType(c, kGridReal);
  }
  // Returns a copy, so m_record keeps its rows while the grid is edited and changes only through
  // StoreRecord.
  GridRows LoadRecord() override { return m_record; }
  // Counting the calls lets a test tell a refused commit from one that stored the same rows again.
  void StoreRecord(GridRows rows) override {
    m_record = std::move(rows);
    ++m_nStores;
  }
  GridRows m_record;
  int m_nStores = 0;
};

class CGridSheet : public CMyPropertySheet {
public:
  CGridSheet(const FrameworkEnv& env, const std::string& strSection)
      : CMyPropertySheet(env, QStringLiteral("Grid")) {
    // The section under which the sheet's pages keep their column widths. It is set in the
    // constructor, so it is in place before Create.
    m_strSettingsSection = strSection;
  }
};

// nGridRow counts the heading as row 0, whereas GetRowStrings counts data rows from 0, hence the
// minus one. The second argument leaves out the number column. Grid row 2 of a two-column page is
// data row 1 and reads like "1|2".
QString Row(const CMyGridPage& page, int nGridRow) {
  return page.GetRowStrings(nGridRow - 1, page.Grid().GetCols() - 1).join(QLatin1Char('|'));
}

}  // namespace

// Most tests run a bare page without a sheet: they set up the page and its m_record, call Show,
// then act on the grid or call the page's command handlers directly. Results are read back from
// the grid, the clipboard, m_record and the messages in m_ui. Only the column width test needs
// real sheets, because the widths are saved and restored through them.
class GridPageTest : public QObject {
  Q_OBJECT

  CMemoryProfile m_profile;
  CRecordingUi m_ui;
  FrameworkEnv m_env{m_profile, m_ui, {}, {}};

  // Stands in for the sheet by calling OnInitDialog itself. That call loads the record into the
  // grid, so the record, help key, start row and similar settings must be in place before it.
  void Show(CMyGridPage& page) {
    // A fixed size bounds how many rows fit in the window, which the paging test depends on.
    page.resize(520, 360);
    page.OnInitDialog();
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
  }

private slots:
  void init() { m_ui.Clear(); }

  void pasteSplitsTabCommaAndBlankSeparatedLines() {
    CNumberPage page(m_env, QStringLiteral("No.|A|B"), 2);
    Show(page);
    QCOMPARE(page.GetDataRows(), 1);  // a new page has one empty row
    QGuiApplication::clipboard()->setText(QStringLiteral("1\t2\r\n3,4\r\n\r\n  5  6\r\n"));
    page.OnPaste();
    // One empty row plus three pasted lines. The blank line adds nothing, and the pasted rows go
    // below the empty row instead of filling it.
    QCOMPARE(page.GetDataRows(), 4);
    QCOMPARE(Row(page, 2), QStringLiteral("1|2"));
    QCOMPARE(Row(page, 3), QStringLiteral("3|4"));
    QCOMPARE(Row(page, 4), QStringLiteral("5|6"));
    // Column 0 holds the row numbers, which continue through the pasted rows.
    QCOMPARE(page.Grid().GetTextMatrix(4, 0), QStringLiteral("4"));
    // The first pasted row becomes current; the page is modified.
    QCOMPARE(page.Grid().GetRow(), 2);
    QVERIFY(page.IsModified());

    // An empty first field drops the line; extra fields are dropped; "5 <TAB> 6" is two.
    const auto rows = CMyGridPage::SplitPasteText(QStringLiteral(",7\n8\t9\t10\n5 \t6\n\n"), 2);
    QCOMPARE(rows.size(), size_t(2));
    QCOMPARE(rows[0], (QStringList{"8", "9"}));
    QCOMPARE(rows[1], (QStringList{"5", "6"}));

    QGuiApplication::clipboard()->clear();
    page.OnPaste();
    QCOMPARE(m_ui.Messages().back().strText, std::string("Nothing to paste from Clipboard!"));
    QCOMPARE(page.GetDataRows(), 4);
  }

  void deletingEveryRowLeavesOneEmptyRow() {
    CNumberPage page(m_env, QStringLiteral("No.|A|B"), 2);
    page.m_record = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
    Show(page);
    CMyFlexGrid& g = page.Grid();

    // Cancel keeps everything.
    page.OnSelectAll();
    // Queued ahead of the call, because the confirmation is answered from the queue while
    // OnDeleteRows runs.
    m_ui.QueueAnswer(IDCANCEL);
    page.OnDeleteRows();
    QCOMPARE(page.GetDataRows(), 4);
    QCOMPARE(m_ui.Messages().back().strText, std::string("Delete selected rows?"));
    QCOMPARE(m_ui.Messages().back().strCaption, std::string("Confirm"));
    QCOMPARE(m_ui.Messages().back().nButtons, MsgButtons::OkCancel);

    // One cell of rows 2..3 selected: Delete takes the whole rows and renumbers.
    g.SetCol(2);
    g.SetRow(2);
    // Row and column set the current cell first; RowSel then moves the far end, giving rows 2 to 3
    // in column 2 only.
    g.SetRowSel(3);
    // No answer is queued this time and the rows still go, so the recorder's answer to an
    // unprepared confirmation lets the deletion proceed.
    page.OnDeleteRows();
    QCOMPARE(page.GetDataRows(), 2);
    QCOMPARE(Row(page, 1), QStringLiteral("1|2"));
    // The former row 4 has moved up to row 2 and is renumbered to match.
    QCOMPARE(Row(page, 2), QStringLiteral("7|8"));
    QCOMPARE(g.GetTextMatrix(2, 0), QStringLiteral("2"));

    page.OnSelectAll();
    page.OnDeleteRows();
    QCOMPARE(page.GetDataRows(), 1);
    // GetRows counts the heading as well: one heading and one empty data row.
    QCOMPARE(g.GetRows(), 2);
    QCOMPARE(Row(page, 1), QStringLiteral("|"));
    QCOMPARE(g.GetTextMatrix(1, 0), QStringLiteral("1"));
    QVERIFY(page.IsModified());
  }

  void copyGivesTabSeparatedRows() {
    CNumberPage page(m_env, QStringLiteral("No.|A|B|C|D"), 4);
    page.m_record = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}};
    Show(page);
    CMyFlexGrid& g = page.Grid();
    // From the bottom right to the top left: the order of the corners does not matter.
    g.SetCol(4);
    g.SetRow(3);
    g.SetRowSel(2);
    g.SetColSel(2);
    page.OnCopy();
    // Fields are parted by tabs and each row ends in CR LF, the last one included. The block is
    // columns 2 to 4 of rows 2 and 3, in grid order although it was selected backwards.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("6\t7\t8\r\n10\t11\t12\r\n"));

    // What was copied pastes back as rows.
    page.OnPaste();
    QCOMPARE(page.GetDataRows(), 5);
    // Pasting starts at the first data column, not at the column the block was copied from. Three
    // fields in four columns leave the last cell empty, hence the closing bar.
    QCOMPARE(Row(page, 5), QStringLiteral("10|11|12|"));
  }

  void aHeadingClickSelectsTheColumnForSearchAndCopy() {
    CNumberPage page(m_env, QStringLiteral("No.|A|B"), 2);
    page.m_record = {{1, 2}, {3, 4}, {5, 6}};
    Show(page);
    CMyFlexGrid& g = page.Grid();
    QHeaderView* pHeader = g.horizontalHeader();
    // Qt's header sections leave out the number column, so section 1 is grid column 2. Five pixels
    // in from the left keeps the click inside the section and off its border.
    QTest::mouseClick(pHeader->viewport(), Qt::LeftButton, {},
                      QPoint(pHeader->sectionViewportPosition(1) + 5, pHeader->height() / 2));
    QCOMPARE(g.GetCol(), 2);
    QCOMPARE(g.GetColSel(), 2);
    // Which end of the selection is the current cell is left open; only the span from row 1 to row
    // 3 matters.
    QCOMPARE(std::min(g.GetRow(), g.GetRowSel()), 1);
    QCOMPARE(std::max(g.GetRow(), g.GetRowSel()), 3);
    page.OnCopy();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("2\r\n4\r\n6\r\n"));
  }

  void searchComparesNumbers() {
    CNumberPage page(m_env, QStringLiteral("No.|Time (min)|Value"), 2);
    page.m_record = {{1, 5}, {10, 50}, {100, 500}, {1000, 5000}};
    Show(page);
    CMyFlexGrid& g = page.Grid();
    g.SetTextMatrix(1, 1, QStringLiteral("abc"));  // not a number: never matches, and never reads as 0
    g.SetCol(1);
    g.SetRow(4);

    // OnSearch blocks in a modal dialog, so the second lambda acts on that dialog while the first
    // is still running.
    WithModal<CSearchValueDlg>([&] { page.OnSearch(); },
                               [](CSearchValueDlg& dlg) {
                                 QCOMPARE(dlg.ColumnLabel()->text(),
                                          QStringLiteral("Searching:  Time (min)"));
                                 // A different spelling of 100: a comparison of text would find
                                 // nothing.
                                 dlg.ValueField()->setText(QStringLiteral("1e2"));
                                 dlg.accept();
                               });
    // The current row was 4 and the match is in row 3, so the search is not limited to the rows
    // below the current one.
    QCOMPARE(g.GetRow(), 3);
    QCOMPARE(g.GetCol(), 1);

    WithModal<CSearchValueDlg>([&] { page.OnSearch(); },
                               [](CSearchValueDlg& dlg) {
                                 // If "abc" in row 1 were read as 0, this search would land there.
                                 dlg.ValueField()->setText(QStringLiteral("0"));
                                 dlg.accept();
                               });
    QCOMPARE(g.GetRow(), 3);  // no match: nothing moves

    g.SetColSel(2);
    // Two columns are selected now, so the message comes up in place of the dialog, and no
    // WithModal is needed.
    page.OnSearch();
    QCOMPARE(m_ui.Messages().back().strText, std::string("Select only one column to search."));
  }

  void eachColumnKindFiltersItsCharacters() {
    CMyGridPage page(m_env);
    page.SetHeaderFormat(QStringLiteral("No.|Text|Integer|Real|Choice"));
    page.SetColumnType(0, kGridText);
    page.SetColumnType(1, kGridInteger);
    page.SetColumnType(2, kGridReal);
    page.SetColumnType(3, kGridList);
    // The choices must be supplied by the page's user; the list column is edited with exactly
    // these items.
    page.CellList()->addItems({QStringLiteral("True"), QStringLiteral("False")});
    Show(page);
    CMyFlexGrid& g = page.Grid();
    const QString strTyped = QStringLiteral("-1.5e+3x");
    const QString strExpectedReal = QStringLiteral("-1.5e+3");
    // The same keystrokes give three results. Text keeps everything, the integer column drops the
    // point, the e and the x, and the real column drops only the x. Signs are kept wherever they
    // stand, as "-15+3" shows.
    const std::pair<int, QString> cases[] = {{1, strTyped}, {2, QStringLiteral("-15+3")}, {3, strExpectedReal}};
    for (const auto& [nCol, strExpected] : cases) {
      g.SetCol(nCol);
      g.SetRow(1);
      page.BeginEdit();
      QVERIFY(page.CellEdit()->isVisible());
      // Keys arrive one at a time, so each character is filtered as it is typed and not when the
      // cell is committed.
      QTest::keyClicks(page.CellEdit(), strTyped);
      QCOMPARE(page.CellEdit()->text(), strExpected);
      page.CommitEdit();
      QCOMPARE(g.GetTextMatrix(1, nCol), strExpected);
    }

    // Alt or Meta with a digit or a letter that is no mnemonic, pressed while a number
    // is edited, is no character of it (0.25 stayed 0.25, not 0.255).
    g.SetCol(3);
    g.SetRow(1);
    page.BeginEdit();
    // Starts the editor with empty text, because the cell still holds "-1.5e+3" from the loop
    // above.
    page.CellEdit()->Start(QString());
    QTest::keyClicks(page.CellEdit(), QStringLiteral("0.25"));
    // 5 and e are both valid characters in a real number, so only the modifier can keep them out.
    const std::tuple<int, QString, Qt::KeyboardModifier> keys[] = {{Qt::Key_5, QStringLiteral("5"), Qt::AltModifier},
                                                                  {Qt::Key_E, QStringLiteral("e"), Qt::AltModifier},
                                                                  {Qt::Key_Q, QStringLiteral("q"), Qt::AltModifier},
                                                                  {Qt::Key_5, QStringLiteral("5"), Qt::MetaModifier}};
    for (const auto& [nKey, strKey, mods] : keys) {
      // Built by hand so that the event carries the character along with the modifier, which is
      // the case that must be ignored.
      QKeyEvent press(QEvent::KeyPress, nKey, mods, strKey);
      // sendEvent delivers before it returns, so the text can be compared at once.
      QApplication::sendEvent(page.CellEdit(), &press);
      QCOMPARE(page.CellEdit()->text(), QStringLiteral("0.25"));
    }
    page.CommitEdit();
    QCOMPARE(g.GetTextMatrix(1, 3), QStringLiteral("0.25"));
    // Puts back the value that the Escape check below expects to see again.
    g.SetTextMatrix(1, 3, strExpectedReal);

    // A key on the grid opens the editor, and the key is its first character.
    g.SetCol(3);
    g.SetRow(1);
    QTest::keyClick(&g, Qt::Key_7);
    QVERIFY(page.IsEditing());
    QCOMPARE(page.CellEdit()->text(), QStringLiteral("7"));
    QTest::keyClick(page.CellEdit(), Qt::Key_Escape);  // back to the text before typing
    QCOMPARE(page.CellEdit()->text(), QStringLiteral("-1.5e+3"));
    // Escape restored the text but the edit is still to be ended; this closes it before the next
    // cell is used.
    page.CommitEdit();

    // The list column floats the list, on the cell's choice.
    g.SetTextMatrix(1, 4, QStringLiteral("False"));
    g.SetCol(4);
    g.SetRow(1);
    page.BeginEdit();
    QVERIFY(page.CellList()->isVisible());
    QVERIFY(!page.CellEdit()->isVisible());
    QCOMPARE(page.CellList()->currentText(), QStringLiteral("False"));
    page.CellList()->setCurrentIndex(0);
    page.CommitEdit();
    QCOMPARE(g.GetTextMatrix(1, 4), QStringLiteral("True"));
  }

  void enterMovesOnAndStaysAtTheLastCell() {
    CNumberPage page(m_env, QStringLiteral("No.|A|B"), 2);
    page.m_record = {{1, 2}, {3, 4}};
    Show(page);
    CMyFlexGrid& g = page.Grid();
    g.SetCol(2);
    g.SetRow(1);
    page.BeginEdit();
    QTest::keyClicks(page.CellEdit(), QStringLiteral("9"));
    // Enter in the last column, row 1, commits the 9 and wraps to row 2, column 1.
    QTest::keyClick(page.CellEdit(), Qt::Key_Return);
    QCOMPARE(g.GetTextMatrix(1, 2), QStringLiteral("9"));  // committed on the way
    QCOMPARE(g.GetRow(), 2);                               // first cell of the next row
    QCOMPARE(g.GetCol(), 1);

    g.SetCol(2);
    QTest::keyClick(&g, Qt::Key_5);
    QTest::keyClick(page.CellEdit(), Qt::Key_Return);
    QCOMPARE(g.GetRow(), 2);
    QCOMPARE(g.GetCol(), 2);
    // The same key with the grid focused and no editor open, again at the last cell.
    QTest::keyClick(&g, Qt::Key_Return);
    QCOMPARE(g.GetRow(), 2);
    QCOMPARE(g.GetCol(), 2);

    // Up and Left from the first cell stay too; Right walks on.
    g.SetCol(1);
    g.SetRow(1);
    QTest::keyClick(&g, Qt::Key_Up);
    // Left in the first data column neither wraps to another row nor enters the number column.
    QTest::keyClick(&g, Qt::Key_Left);
    QCOMPARE(g.GetRow(), 1);
    QCOMPARE(g.GetCol(), 1);
    QTest::keyClick(&g, Qt::Key_Right);
    QCOMPARE(g.GetCol(), 2);
  }

  void aSecondClickOnTheCellOpensTheEditor() {
    CNumberPage page(m_env, QStringLiteral("No.|A|B"), 2);
    page.m_record = {{1, 2}, {3, 4}};
    // With this on, committing a typed cell marks the page modified. The checks below show that
    // typing alone does not, and that leaving the cell does.
    page.SetMarkModified(true);
    Show(page);
    CMyFlexGrid& g = page.Grid();
    QWidget* pCells = g.viewport();
    // The first click only makes the cell current. The editor opens when a click lands on the cell
    // that is already current, so two clicks on different cells never open it.
    QTest::mouseClick(pCells, Qt::LeftButton, {}, g.CellRect(2, 1).center());
    QVERIFY(!page.IsEditing());
    QTest::mouseClick(pCells, Qt::LeftButton, {}, g.CellRect(2, 2).center());
    QVERIFY(!page.IsEditing());  // another cell: only selected
    QTest::mouseClick(pCells, Qt::LeftButton, {}, g.CellRect(2, 2).center());
    QVERIFY(page.IsEditing());
    QVERIFY(page.CellEdit()->geometry().intersects(g.CellRect(2, 2)));
    QTest::keyClicks(page.CellEdit(), QStringLiteral("8"));
    QVERIFY(!page.IsModified());
    // Clicking elsewhere leaves the cell: what was typed lands in it.
    QTest::mouseClick(pCells, Qt::LeftButton, {}, g.CellRect(1, 1).center());
    QCOMPARE(g.GetTextMatrix(2, 2), QStringLiteral("8"));
    QVERIFY(page.IsModified());
    QVERIFY(!page.IsEditing());
  }

  void startRowIsSelectedWholeAndF1OpensTheGridsHelp() {
    std::vector<std::pair<int, std::string>> help;
    // A local environment whose third entry records the help requests; the shared m_env leaves
    // that entry empty.
    FrameworkEnv env{m_profile,
                     m_ui,
                     [&](int nCommand, const std::string& strKey) { help.emplace_back(nCommand, strKey); },
                     {}};
    CNumberPage page(env, QStringLiteral("No.|A|B"), 2);
    page.m_record = {{1, 2}, {3, 4}, {5, 6}};
    page.SetHelpKey("Observations Tab (Wells)");
    page.SetStartRow(3);
    Show(page);
    CMyFlexGrid& g = page.Grid();
    // Both ends are in row 3 and the columns run from 1 to 2, so the whole row is selected and not
    // just its first cell.
    QCOMPARE(g.GetRow(), 3);
    QCOMPARE(g.GetRowSel(), 3);
    QCOMPARE(g.GetCol(), 1);
    QCOMPARE(g.GetColSel(), 2);
    QTest::keyClick(&g, Qt::Key_F1);
    QCOMPARE(help.size(), size_t(1));
    QCOMPARE(help[0].first, HELP_KEYWORD_LINK);
    QCOMPARE(help[0].second, std::string("Observations Tab (Wells)"));
    // Other keys pressed on the grid open the editor; F1 must be taken as a request for help
    // before that happens.
    QVERIFY(!page.IsEditing());
  }

  void pagesMoveTheCurrentRowByAWindowful() {
    CNumberPage page(m_env, QStringLiteral("No.|A"), 1);
    // Far more rows than fit in the window, so paging down is not cut short by the end of the
    // data.
    for (int i = 0; i < 200; ++i) page.m_record.push_back({double(i)});
    Show(page);
    CMyFlexGrid& g = page.Grid();
    // One row less than the window shows, so a row carries over between pages. With 10 visible
    // rows nPage is 9: the top goes from 1 to 10 and the current row from 2 to 11.
    const int nPage = g.VisibleRows() - 1;
    QVERIFY(nPage > 2);
    g.SetRow(2);
    QTest::keyClick(&g, Qt::Key_PageDown);
    QCOMPARE(g.GetTopRow(), 1 + nPage);
    QCOMPARE(g.GetRow(), 2 + nPage);
    QTest::keyClick(&g, Qt::Key_PageUp);
    QCOMPARE(g.GetTopRow(), 1);
    QCOMPARE(g.GetRow(), 2);
    // Down at the bottom of the window scrolls by one row.
    g.SetRow(nPage);
    // The top row is 1 here after the paging back, so a single step down has to move it to 2.
    QTest::keyClick(&g, Qt::Key_Down);
    QCOMPARE(g.GetTopRow(), 2);
    QVERIFY(g.RowIsVisible(g.GetRow()));
  }

  void insertAndAddRows() {
    CNumberPage page(m_env, QStringLiteral("No.|A"), 1);
    page.m_record = {{1}, {2}, {3}};
    Show(page);
    CMyFlexGrid& g = page.Grid();
    g.SetRow(2);
    // The empty row goes in above the current one: the old row 2 becomes row 3, and the new row is
    // current.
    page.OnInsertRow();
    QCOMPARE(page.GetDataRows(), 4);
    QCOMPARE(Row(page, 2), QString());
    QCOMPARE(Row(page, 3), QStringLiteral("2"));
    QCOMPARE(g.GetTextMatrix(4, 0), QStringLiteral("4"));
    QCOMPARE(g.GetRow(), 2);
    // An inserted empty row does not mark the page modified, unlike pasting or deleting.
    QVERIFY(!page.IsModified());

    // 0 is refused and the dialog stays; 3 adds three rows.
    WithModal<CAddRowsDlg>([&] { page.OnAddRows(); },
                           [](CAddRowsDlg& dlg) {
                             QCOMPARE(dlg.CountField()->text(), QStringLiteral("10"));
                             dlg.CountField()->setText(QStringLiteral("0"));
                             dlg.accept();
                             QVERIFY(dlg.isVisible());
                             dlg.CountField()->setText(QStringLiteral("3"));
                             dlg.accept();
                           });
    QCOMPARE(page.GetDataRows(), 7);
    // Rows 5 to 7 are the new ones, added after the existing four, and the first of them becomes
    // current.
    QCOMPARE(g.GetRow(), 5);
    QCOMPARE(g.GetTextMatrix(7, 0), QStringLiteral("7"));
  }

  void columnWidthsSurviveARestart() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Points the settings at the temporary folder. It must be set before either CQtProfile is
    // constructed, and it is removed at the end so that later tests do not inherit it.
    qputenv("VELD_SETTINGS_DIR", dir.path().toLocal8Bit());
    const std::string strSection = "GridTestSettings";
    int nWidths[3] = {};
    {
      CQtProfile profile;
      FrameworkEnv env{profile, m_ui, {}, {}};
      CGridSheet sheet(env, strSection);
      CNumberPage page(env, QStringLiteral("No.|Time (min)|Rate"), 2);
      sheet.AddPage(&page);
      QVERIFY(sheet.Create());
      page.Grid().SetColWidth(0, 1200);
      page.Grid().SetColWidth(1, 2250);
      // Qt's column 1 is grid column 2, as Qt does not count the number column. This goes around
      // SetColWidth, so the saved width must come from the view itself.
      page.Grid().setColumnWidth(1, 133);  // as a drag of the heading's edge leaves it
      // The widths are read back instead of comparing with 1200 and 2250, because they pass
      // through whole pixels.
      for (int c = 0; c < 3; ++c) nWidths[c] = page.Grid().GetColWidth(c);
      // Widths are kept even when the sheet is cancelled. Sync then writes them out before the
      // second profile reads them.
      sheet.OnCancel();
      profile.Sync();
    }
    CQtProfile profile;  // the next start of the program
    QCOMPARE(profile.GetProfileInt(strSection, "Col1", -1), nWidths[1]);
    FrameworkEnv env{profile, m_ui, {}, {}};
    CGridSheet sheet(env, strSection);
    CNumberPage page(env, QStringLiteral("No.|Time (min)|Rate"), 2);
    sheet.AddPage(&page);
    QVERIFY(sheet.Create());
    for (int c = 0; c < 3; ++c) QCOMPARE(page.Grid().GetColWidth(c), nWidths[c]);
    // The width must return to the exact pixel after the trip through twips.
    QCOMPARE(page.Grid().columnWidth(1), 133);
    qunsetenv("VELD_SETTINGS_DIR");
  }

  void pasteBeyondTheRowLimitIsRefusedWhole() {
    QString str;
    // As many lines as the limit allows, so a single row of existing data is enough to exceed it.
    for (int i = 1; i <= 65535; ++i) str += QString::number(i) + QStringLiteral("\t1\r\n");

    CNumberPage full(m_env, QStringLiteral("No.|A|B"), 2);
    full.m_record = {{0.5, 1}};
    Show(full);
    QVERIFY(!full.PasteText(str));
    // The paste is refused before a row is added: the page still has its one data row, and nothing
    // is cut to fit.
    QCOMPARE(full.GetDataRows(), 1);
    QCOMPARE(full.Grid().GetRows(), 2);
    QVERIFY(QString::fromStdString(m_ui.Messages().back().strText).contains(QStringLiteral("65535")));

    // An empty page takes all of them; its empty row holds no data.
    CNumberPage empty(m_env, QStringLiteral("No.|A|B"), 2);
    Show(empty);
    QVERIFY(empty.PasteText(str));
    // 65535 pasted rows below the empty row that was already there. The grid can therefore show
    // one row more than the limit on data.
    QCOMPARE(empty.GetDataRows(), 65536);
    QCOMPARE(Row(empty, 65536), QStringLiteral("65535|1"));
    QCOMPARE(empty.Grid().GetTextMatrix(65536, 0), QStringLiteral("65536"));
    GridRows rows;
    QVERIFY(empty.ReadRows(rows));
    // ReadRows leaves the empty first row out.
    QCOMPARE(rows.size(), size_t(65535));
  }

  void textThatIsNotANumberIsRefusedWhereItStands() {
    CNumberPage page(m_env, QStringLiteral("No.|Time (min)|Displacement (ft)"), 2);
    page.m_record = {{1, 0.5}, {2, 0.7}, {3, 0.9}};
    Show(page);
    CMyFlexGrid& g = page.Grid();
    // Written straight into the grid, because the cell editor would not let the x through.
    g.SetTextMatrix(2, 2, QStringLiteral("0.7x"));
    g.SetTextMatrix(3, 1, QString());  // a row with an empty cell is simply not stored
    // Places the current cell elsewhere, so that the jump to row 2, column 2 can be seen.
    g.SetCol(1);
    g.SetRow(1);

    QVERIFY(!page.OnKillActive());
    QCOMPARE(m_ui.Messages().back().strText,
             std::string("Row 2, column \"Displacement (ft)\": \"0.7x\" is not a number."));
    QCOMPARE(g.GetRow(), 2);  // the cell is shown to the user
    QCOMPARE(g.GetCol(), 2);
    QCOMPARE(g.GetTextMatrix(2, 2), QStringLiteral("0.7x"));
    page.OnOK();
    // OnOK after the refusal must not store anything, not even the rows that are valid.
    QCOMPARE(page.m_nStores, 0);
    std::vector<double> values(2);
    // The row is counted as in the grid, with the heading as 0, so 2 is the row holding "0.7x".
    // The unreadable cell comes back as NaN, never as a number that could be mistaken for data.
    QVERIFY(!page.GetRowValues(2, values));
    QVERIFY(std::isnan(values[1]));
    QVERIFY(!page.GetCellValue(2, 2).has_value());

    // Blanks around a number and an exponent are accepted; this reads as 0.7.
    g.SetTextMatrix(2, 2, QStringLiteral(" 7e-1 "));
    QVERIFY(page.OnKillActive());
    page.OnOK();
    QCOMPARE(page.m_nStores, 1);
    // Row 3 is missing its time, so it is dropped without a message and only two rows are stored.
    QCOMPARE(page.m_record, (GridRows{{1, 0.5}, {2, 0.7}}));
  }

  void headingTipsFollowTheQuickTipSetting() {
    // The setting is written before each page is built and initialised, so every pass uses a new
    // page.
    for (int bOn : {1, 0}) {
      m_profile.WriteProfileInt("Settings", "EnableQuickTips", bOn);
      CNumberPage page(m_env, QStringLiteral("No.|Time|Rate"), 2);
      page.SetHeaderTips({QStringLiteral("Enter the time"), QStringLiteral("Enter the rate")});
      page.OnInitDialog();
      // Item 1 is the second data column, so the tips also start at the first data column and not
      // at "No.".
      QCOMPARE(page.Grid().horizontalHeaderItem(1)->toolTip(),
               bOn ? QStringLiteral("Enter the rate") : QString());
      QCOMPARE(page.Grid().GetTextMatrix(0, 0), QStringLiteral("No."));
    }
    // The profile is shared with the other tests, so the setting is left switched on.
    m_profile.WriteProfileInt("Settings", "EnableQuickTips", 1);
  }

  void pageLooksLikeATable() {
    CMyGridPage page(m_env);
    page.SetHeaderFormat(QStringLiteral("Obs. No.|Time (min)|Displacement (ft)|Weight"));
    for (int c = 0; c < 3; ++c) page.SetColumnType(c, kGridReal);
    Show(page);
    page.PasteText(QStringLiteral("1\t0.5\t1\n2\t0.61\t1\n3\t0.72\t1\n"));
    page.Grid().SetCol(2);
    // The paste went below the initial empty row, so grid row 3 is the second pasted line, the one
    // with 0.61.
    page.Grid().SetRow(3);
    page.BeginEdit();
    // The edit is left open on purpose of the picture: the grab shows the editor floating over its
    // cell.
    QTest::keyClicks(page.CellEdit(), QStringLiteral("0.7"));
    // Saving an image does not create folders, so the output folder has to exist first.
    QDir().mkpath(QStringLiteral(VELD_TEST_OUTPUT_DIR));
    QVERIFY(page.grab().save(QStringLiteral(VELD_TEST_OUTPUT_DIR "/grid_page.png")));
  }

  void twipsConvertWithoutCreep() {
    QCOMPARE(TwipsToPixels(1440, 96), 96);
    // 1000 * 96 / 1440 is 66.67, and the fraction is dropped.
    QCOMPARE(TwipsToPixels(1000, 96), 66);  // truncated
    // Because twips to pixels truncates, the other direction must not round down. 37 pixels at 110
    // dpi are 484.36 twips: 484 would come back as 36 pixels, while 485 comes back as 37. Without
    // this, widths would shrink by a pixel with each save and restore.
    for (int nDpi : {96, 110, 120, 144})
      for (int nPixels : {1, 37, 66, 100, 133})
        QCOMPARE(TwipsToPixels(PixelsToTwips(nPixels, nDpi), nDpi), nPixels);
  }
};

QTEST_MAIN(GridPageTest)
#include "grid_page_test.moc"
