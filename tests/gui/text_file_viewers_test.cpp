// The import-file viewers offscreen: "View Import File" highlights and returns a row, types
// the row without a spin for very long files and sets tab stops for tab-separated logger
// files; "Preview Text File" pages a long file and names the page count once it is known.
#include "gui/wizards/text_file_viewers.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <string>

#include "import/import_file.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"
#include "with_modal.h"

using namespace veld;

namespace {

std::string Lines(int n, const char* pszFormat = "%d\t%d.5\n") {
  std::string s;
  char buf[64];
  for (int i = 1; i <= n; ++i) {
    std::snprintf(buf, sizeof buf, pszFormat, i, i);
    s += buf;
  }
  return s;
}

}  // namespace

class TextFileViewersTest : public QObject {
  Q_OBJECT

  CRecordingUi m_ui;
  CMemoryProfile m_profile;
  FrameworkEnv m_env{m_profile, m_ui, {}, {}};

private slots:
  void viewerPicksAndReturnsARow() {
    CImportFile file;
    file.OpenBytes("Header line\nTime\tLevel\n1\t2.5\n2\t3.5", "a.txt");  // the last line has no end
    file.DetectDevice();
    int nRow = 0;
    WithModal<CViewTextFileSheet>(
        [&] { nRow = ViewImportFileSelectRow(m_env, file, 2, nullptr); },
        [&](CViewTextFileSheet& sheet) {
          CViewTextFilePage& page = sheet.Page();
          QCOMPARE(page.GetLineCount(), 4);
          QCOMPARE(page.TextEdit()->textCursor().selectedText(), QStringLiteral("Time\tLevel"));
          QCOMPARE(page.RowEdit()->text(), QStringLiteral("2"));
          QVERIFY(page.TabStop() > 0);  // a generic logger file: kind 1
          QVERIFY(page.TextEdit()->toPlainText().endsWith(QStringLiteral("2\t3.5")));
          page.SpinUp()->click();
          QCOMPARE(page.TextEdit()->GetSelectedLine(), 2);
          page.RowEdit()->setText(QStringLiteral("4"));
          emit page.RowEdit()->textEdited(page.RowEdit()->text());
          QCOMPARE(page.TextEdit()->GetSelectedLine(), 3);
          sheet.OkButton()->click();
        });
    QCOMPARE(nRow, 4);
    // Cancel keeps the row offered.
    WithModal<CViewTextFileSheet>([&] { nRow = ViewImportFileSelectRow(m_env, file, 3, nullptr); },
                                  [&](CViewTextFileSheet& sheet) {
                                    sheet.Page().TextEdit()->SelectLine(0);
                                    sheet.CancelButton()->click();
                                  });
    QCOMPARE(nRow, 3);
  }

  void aLongFileTypesItsRowAndPlainViewingPicksNone() {
    CImportFile file;
    file.OpenBytes(Lines(40000), "long.txt");
    CViewTextFileSheet sheet(m_env, QStringLiteral("View Import File"));
    sheet.Page().SetFile(&file, LoggerTable()[10].nKind);  // a Diver file: no tab stops
    sheet.Page().SetStartRowMode(39999);
    QVERIFY(sheet.Create());
    QVERIFY(sheet.Page().GetLineCount() >= 40000);
    QVERIFY(sheet.Page().SpinUp() == nullptr);
    QCOMPARE(sheet.Page().TabStop(), 0.0);
    QCOMPARE(sheet.Page().RowEdit()->text(), QStringLiteral("39999"));
    QCOMPARE(sheet.GetStartRow(), 39999);

    CViewTextFileSheet plain(m_env, QStringLiteral("View Import File"));
    plain.Page().SetFile(&file, 1);
    plain.Page().SetStartRowMode(0);
    QVERIFY(plain.Create());
    QVERIFY(!plain.Page().TextEdit()->textCursor().hasSelection());
    QVERIFY(!plain.Page().RowEdit()->isEnabled());
  }

  void previewPagesALongFile() {
    // 3000 lines of 24 characters (26 with CR LF) make three pages of at most 32766.
    CImportFile file;
    file.OpenBytes(Lines(3000, "%06d 0123456789 %06d\n"), "dos.dat");
    CPreviewTextDlg dlg(m_env);
    dlg.SetFile(&file);
    QVERIFY(dlg.OnInitDialog());
    QCOMPARE(dlg.windowTitle(), QStringLiteral("DOS.DAT"));
    QCOMPARE(dlg.PageLabel(), QStringLiteral("Page 1\nLines 1 to 1260"));  // 1260 * 26 = 32760
    QVERIFY(!dlg.PreviousButton()->isEnabled());
    dlg.NextButton()->click();
    QCOMPARE(dlg.PageLabel(), QStringLiteral("Page 2\nLines 1261 to 2520"));
    dlg.NextButton()->click();
    QCOMPARE(dlg.PageLabel(), QStringLiteral("Page 3 of 3\nLines 2521 to 3000"));
    QVERIFY(!dlg.NextButton()->isEnabled());
    QVERIFY(dlg.Edit()->toPlainText().endsWith(QStringLiteral("003000 0123456789 003000")));
    dlg.PreviousButton()->click();
    QCOMPARE(dlg.PageLabel(), QStringLiteral("Page 2 of 3\nLines 1261 to 2520"));
    QVERIFY(dlg.NextButton()->isEnabled());
  }
};

QTEST_MAIN(TextFileViewersTest)
#include "text_file_viewers_test.moc"
