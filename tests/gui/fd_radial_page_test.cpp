// The F-D Radial Properties page offscreen: it shows the settings of a record,
// takes edited ones back, refuses a column count, inner radius or spacing
// multiplier outside its range with the standard range message at that field, and
// takes any value for the time-stepping settings. Its record applied to the
// document's CFDRadial rebuilds the grid.
#include "gui/editors/fd_radial_page.h"

#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

#include "gui/framework/my_property_sheet.h"
#include "model/veld_doc.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"

using namespace veld;

// Each test slot builds its own sheet and page on the shared m_env, calls Create, and then works
// on the line edits it finds by object name. Where a test takes values back, UpdateData(true)
// carries the text from the fields into the page, StoreRecord copies the page's values into an
// FDRadialSettings, and ApplySettings offers that record to a CFDRadial. Messages gather in m_ui,
// which outlives the single test, so a test that looks at them clears it just before the exchange.
class FDRadialPageTest : public QObject {
  Q_OBJECT

  CMemoryProfile m_profile;
  // Must stay ahead of m_env, whose initialiser uses it: members are constructed in the order they
  // are declared.
  CRecordingUi m_ui;
  FrameworkEnv m_env{m_profile, m_ui, {}, {}};

  QLineEdit* Field(QWidget& page, const char* pszName) {
    // The search covers the whole subtree and gives null when no QLineEdit has the name. Callers
    // dereference the result directly, so the names used here must match the object names the page
    // sets.
    return page.findChild<QLineEdit*>(QString::fromLatin1(pszName));
  }

private slots:
  void pageShowsTheDocumentDefaultsAndTakesEditsBack() {
    CVeldDoc doc(m_ui, m_profile);
    CMyPropertySheet sheet(m_env, CFDRadialPage::SheetCaption());
    CFDRadialPage page(m_env);
    // The record goes in before Create, and the fields compared below show its values.
    page.LoadRecord(doc.m_fdRadial.GetSettings());
    sheet.AddPage(&page);
    QVERIFY(sheet.Create());
    QCOMPARE(sheet.windowTitle(), QStringLiteral("F-D Radial Properties"));
    QCOMPARE(page.objectName(), QStringLiteral("CFDRadial"));
    QCOMPARE(Field(page, "columns")->text(), QStringLiteral("50"));
    QCOMPARE(Field(page, "innerRadius")->text(), QStringLiteral("1"));
    QCOMPARE(Field(page, "spacing")->text(), QStringLiteral("1.2"));
    QCOMPARE(Field(page, "initialStep")->text(), QStringLiteral("0.0001"));
    QCOMPARE(Field(page, "stepMultiplier")->text(), QStringLiteral("1.1"));

    Field(page, "columns")->setText(QStringLiteral("12"));
    // Zero is the lower end of the range 0 to 100000, so this also shows that the limit itself is
    // accepted.
    Field(page, "innerRadius")->setText(QStringLiteral("0"));
    Field(page, "spacing")->setText(QStringLiteral("2"));
    Field(page, "initialStep")->setText(QStringLiteral("-5e-3"));  // no range of its own
    Field(page, "stepMultiplier")->setText(QStringLiteral("0.5"));
    m_ui.Clear();
    // Has to run before StoreRecord, which takes the page's values and not the text in the fields.
    QVERIFY(page.UpdateData(true));
    QVERIFY(m_ui.Messages().empty());
    FDRadialSettings rec;
    page.StoreRecord(rec);
    QCOMPARE(rec.nColumns, 12);
    QCOMPARE(rec.dInnerRadius, 0.0);
    QCOMPARE(rec.dInitialStep, -5e-3);
    QCOMPARE(rec.dStepMultiplier, 0.5);
    QVERIFY(doc.m_fdRadial.ApplySettings(rec));
    QCOMPARE(doc.m_fdRadial.m_nodes.size(), size_t(12));
    // Index 11 is the last of the 12 nodes and equals the inner radius entered above. QCOMPARE
    // compares doubles relatively, so against 0.0 only an exact zero passes.
    QCOMPARE(doc.m_fdRadial.m_nodes[11], 0.0);
  }

  // Qt Test pairs this with the slot of the same name without _data and runs that slot once for
  // each row. The column names and types must agree with its QFETCH lines.
  void outOfRangeSettingsAreRefusedAtTheirField_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const QString strColumns = QStringLiteral("Please enter an integer between 10 and 999.");
    const QString strRadius = QStringLiteral("Please enter a number between 0 and 100000.");
    const QString strSpacing = QStringLiteral("Please enter a number between 1 and 100000.");
    // 9 and 1000 lie one step outside 10 to 999 on either side.
    QTest::newRow("9 columns") << "columns"
                               << "9" << strColumns;
    QTest::newRow("1000 columns") << "columns"
                                  << "1000" << strColumns;
    QTest::newRow("negative radius") << "innerRadius"
                                     << "-0.1" << strRadius;
    QTest::newRow("radius too large") << "innerRadius"
                                      << "100000.5" << strRadius;
    QTest::newRow("shrinking grid") << "spacing"
                                    << "0.99" << strSpacing;
    QTest::newRow("spacing too large") << "spacing"
                                       << "1e6" << strSpacing;
    // This text fails as a number before a range can matter, hence the different message.
    QTest::newRow("not a number") << "spacing"
                                  << "x" << QStringLiteral("Please enter a number.");
  }
  void outOfRangeSettingsAreRefusedAtTheirField() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    CMyPropertySheet sheet(m_env, CFDRadialPage::SheetCaption());
    CFDRadialPage page(m_env);
    sheet.AddPage(&page);
    QVERIFY(sheet.Create());
    sheet.show();
    // Without an active window QApplication::focusWidget() would not report the field, and the
    // focus check below would fail.
    QVERIFY(QTest::qWaitForWindowActive(&sheet));
    QLineEdit* pField = Field(page, field.toLatin1().constData());
    pField->setText(text);
    m_ui.Clear();
    QVERIFY(!page.UpdateData(true));
    QCOMPARE(m_ui.Messages().size(), size_t(1));
    QCOMPARE(QString::fromStdString(m_ui.Messages()[0].strText), message);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(pField));
    // The whole text is selected, so the user's next keystroke replaces the refused value.
    QCOMPARE(pField->selectedText(), text);
    // A refused number stays in the page, as the exchange read it; the settings refuse
    // it too, so the grid never takes it.
    FDRadialSettings rec;
    page.StoreRecord(rec);
    CFDRadial fd;
    QCOMPARE(fd.ApplySettings(rec), CFDRadial::IsValid(rec));
    // 50 is the column count of a fresh CFDRadial, so a refused record leaves the default grid as
    // it was.
    QCOMPARE(fd.m_nodes.size(), size_t(CFDRadial::IsValid(rec) ? rec.nColumns : 50));
    // The "x" row is left out because the test does not fix what number the page holds after text
    // that cannot be read.
    if (message != QStringLiteral("Please enter a number.")) QVERIFY(!CFDRadial::IsValid(rec));
  }

  void columnArrowsStopAtTheEndsOfTheRange() {
    CMyPropertySheet sheet(m_env, CFDRadialPage::SheetCaption());
    CFDRadialPage page(m_env);
    sheet.AddPage(&page);
    QVERIFY(sheet.Create());
    QLineEdit* pColumns = Field(page, "columns");
    pColumns->setText(QStringLiteral("999"));
    page.findChild<QToolButton*>(QStringLiteral("columnsUp"))->click();
    QCOMPARE(pColumns->text(), QStringLiteral("999"));
    pColumns->setText(QStringLiteral("10"));
    page.findChild<QToolButton*>(QStringLiteral("columnsDown"))->click();
    QCOMPARE(pColumns->text(), QStringLiteral("10"));
    // One step up from 10 does work, so the unchanged 999 and 10 above come from the limits and
    // not from dead buttons.
    page.findChild<QToolButton*>(QStringLiteral("columnsUp"))->click();
    QCOMPARE(pColumns->text(), QStringLiteral("11"));
  }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in this .cpp and
// not in a header.
QTEST_MAIN(FDRadialPageTest)
#include "fd_radial_page_test.moc"
