// File > Batch Print: the wizard's steps and what the batch prints, in which order,
// with one print dialog, and what it does with data sets that were open before.
#include <QCheckBox>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QWizard>
#include <QtTest>

#include "data_set_files.h"
#include "gui/app/batch_print_wizard.h"
#include "gui/app/main_frame.h"
#include "gui/app/tip_dlg.h"
#include "gui/app/veld_app.h"
#include "gui/framework/command_ids.h"
#include "gui/views/veld_print.h"
#include "gui/views/veld_view.h"
#include "model/display_formats.h"
#include "model/veld_doc.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"
#include "quiet_app.h"
#include "with_modal.h"

using namespace veld;

namespace {

// Records the pages instead of printing them.
class CRecordingSink : public CBatchPrintSink {
public:
  bool RunPrintDialog(CVeldView&) override {
    ++nDialogs;
    return bAcceptDialog;
  }
  void PrintPage(CVeldView& view) override {
    if (IsPlotMode(view.GetViewMode())) {
      CPlotFormat format;
      view.GetAxisSettings(format);
      xAxes.push_back(format.x);
    }
    modified.push_back(view.GetDocument().IsModified());
    leftMargins.push_back(view.GetDocument().m_dLeftMargin);
    pages.emplace_back(
        QFileInfo(QString::fromStdString(view.GetDocument().GetPathName().string())).fileName(),
        view.GetViewMode());
  }
  int nDialogs = 0;
  bool bAcceptDialog = true;
  std::vector<std::pair<QString, int>> pages;
  std::vector<CAxisFormat> xAxes;  // of the plots, as printed
  std::vector<bool> modified;      // the data set printed was marked modified
  std::vector<double> leftMargins;
};

// The printer's own sink, writing a PDF file instead of asking for a printer.
class CPdfSink : public CPrinterBatchSink {
public:
  bool RunPrintDialog(CVeldView&) override {
    DefaultPrinter().setOutputFormat(QPrinter::PdfFormat);
    DefaultPrinter().setOutputFileName(strFile);
    return true;
  }
  QString strFile;
};

// The pages of a PDF file: its page objects.
int PdfPageCount(const QString& strFile) {
  QFile file(strFile);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  static const QRegularExpression kPage(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
  return static_cast<int>(QString::fromLatin1(file.readAll()).count(kPage));
}

// The program with a recording sink for the batch's pages.
struct BatchApp : QuietApp {
  CRecordingSink sink;
  BatchApp() { app.pBatchPrintSink = &sink; }
};

int KindOf(int nMode) {
  for (int i = 0; i < kBatchPrintKindCount; ++i)
    if (BatchPrintKinds()[i].nMode == nMode) return i;
  return -1;
}

}  // namespace

class BatchPrintTest : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;
  QString m_strA, m_strB, m_strSlug;

  // Runs File > Batch Print with the files and the modes marked.
  void RunBatch(CVeldApp& app, const QStringList& files, std::initializer_list<int> modes,
                const std::function<void(CBatchPrintFormatPage&)>& formats = {}) {
    WithModal<CBatchPrintWizard>([&] { app.Router().Execute(ID_FILE_BATCH_PRINT); },
                                 [&](CBatchPrintWizard& wizard) {
                                   wizard.FilesPage().SetFiles(files);
                                   for (int nMode : modes) wizard.FilesPage().SetCheck(KindOf(nMode), 1);
                                   wizard.Wizard()->button(QWizard::NextButton)->click();
                                   if (formats) formats(wizard.FormatPage());
                                   wizard.Wizard()->button(QWizard::FinishButton)->click();
                                 });
    // Closed windows go with the next deferred deletions.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }

private slots:
  void initTestCase() {
    m_strA = WriteDataSet(m_dir.path(), QStringLiteral("a.vdr"));
    m_strB = WriteDataSet(m_dir.path(), QStringLiteral("b.vdr"));
    m_strSlug = WriteDataSet(m_dir.path(), QStringLiteral("slug.vdr"), kTestSlug);
    QVERIFY(!m_strA.isEmpty() && !m_strB.isEmpty() && !m_strSlug.isEmpty());
  }

  void stepOneWantsFilesAndAKind() {
    CRecordingUi ui;
    CMemoryProfile profile;
    FrameworkEnv env{profile, ui, {}, {}};
    CBatchPrintWizard wizard(env);
    QVERIFY(wizard.Create());
    QWizard* pWizard = wizard.Wizard();
    pWizard->button(QWizard::NextButton)->click();
    QCOMPARE(wizard.GetActiveIndex(), 0);
    wizard.FilesPage().SetFiles({m_strA, QString(), m_strB});
    QCOMPARE(wizard.FilesPage().GetFileCount(), 2);  // empty names are left out
    pWizard->button(QWizard::NextButton)->click();
    QCOMPARE(wizard.GetActiveIndex(), 0);
    QCOMPARE(ui.Messages().size(), std::size_t{2});
    QCOMPARE(ui.Messages()[0].strText, std::string("Select one or more data sets to batch print!"));
    QCOMPARE(ui.Messages()[1].strText, std::string("Check at least one item in \"What to Print\" list!"));
    wizard.FilesPage().OnCheckAll();
    QCOMPARE(wizard.IsPlotChecked(kViewReport), 1);
    QCOMPARE(wizard.IsPlotChecked(kViewDistanceDrawdown), 0);  // never batch printed
    QCOMPARE(wizard.IsPlotChecked(kViewErrorLog), 0);
    pWizard->button(QWizard::NextButton)->click();
    QCOMPARE(wizard.GetActiveIndex(), 1);
    QVERIFY(!wizard.FormatPage().SaveCopyCheck()->isEnabled());
    wizard.FormatPage().ApplyRadio()->click();
    QVERIFY(wizard.FormatPage().SaveCopyCheck()->isEnabled());
  }

  void twoFilesTimesPlotAndReportGiveFourPagesInOrderAndOneDialog() {
    BatchApp b;
    QVERIFY(b.Start());
    CVeldApp& app = b.app;
    CRecordingSink& sink = b.sink;
    RunBatch(app, {m_strA, m_strB}, {kViewReport, kViewDisplacementTime});
    QCOMPARE(sink.nDialogs, 1);
    const std::vector<std::pair<QString, int>> expected{{"a.vdr", kViewDisplacementTime},
                                                        {"a.vdr", kViewReport},
                                                        {"b.vdr", kViewDisplacementTime},
                                                        {"b.vdr", kViewReport}};
    QCOMPARE(sink.pages, expected);
    QCOMPARE(app.DocManager().DocumentCount(), 0);  // the batch's data sets are closed again
  }

  // Each data set used to be a print job of its own to the same file, so only the last
  // one's pages were left in it.
  void aBatchToAFileKeepsEveryDataSetsPages() {
    QuietApp q;
    CPdfSink pdf;
    pdf.strFile = m_dir.filePath(QStringLiteral("batch.pdf"));
    q.app.pBatchPrintSink = &pdf;
    QVERIFY(q.Start());
    RunBatch(q.app, {m_strA, m_strB}, {kViewDisplacementTime});
    QCOMPARE(PdfPageCount(pdf.strFile), 2);
    RunBatch(q.app, {m_strA, m_strB, m_strSlug}, {kViewDisplacementTime, kViewReport});
    QVERIFY(PdfPageCount(pdf.strFile) >= 6);  // a report may take more than one page
    DefaultPrinter().setOutputFileName(QString());
    DefaultPrinter().setOutputFormat(QPrinter::NativeFormat);
  }

  void aKindTheDataSetDoesNotOfferIsSkipped() {
    BatchApp b;
    QVERIFY(b.Start());
    CVeldApp& app = b.app;
    CRecordingSink& sink = b.sink;
    RunBatch(app, {m_strSlug}, {kViewComposite, kViewReport});
    const std::vector<std::pair<QString, int>> expected{{"slug.vdr", kViewReport}};
    QCOMPARE(sink.pages, expected);
  }

  void aDataSetOpenBeforeKeepsItsChangesAndCancelEndsTheBatch() {
    BatchApp b;
    QVERIFY(b.Start(m_strB));
    CVeldApp& app = b.app;
    CRecordingSink& sink = b.sink;
    CVeldDoc* pOpen = app.DocManager().Document(0);
    pOpen->SetModifiedFlag();
    RunBatch(app, {m_strA, m_strB}, {kViewReport});
    QCOMPARE(sink.pages.size(), std::size_t{2});
    QCOMPARE(app.DocManager().DocumentCount(), 1);
    QCOMPARE(app.DocManager().Document(0), pOpen);
    QVERIFY(pOpen->IsModified());

    sink.pages.clear();
    sink.bAcceptDialog = false;
    RunBatch(app, {m_strA, m_strB}, {kViewReport});
    QCOMPARE(sink.nDialogs, 2);
    QVERIFY(sink.pages.empty());
    QCOMPARE(app.DocManager().DocumentCount(), 1);
    QVERIFY(pOpen->IsModified());
  }

  // Printing a data set that is open and unchanged leaves it unchanged: closing it asks
  // nothing.
  void aBatchMarksNoDataSetModified() {
    BatchApp b;
    QVERIFY(b.Start(m_strB));
    CVeldApp& app = b.app;
    CVeldDoc* pOpen = app.DocManager().Document(0);
    pOpen->SetModifiedFlag(false);
    RunBatch(app, {m_strA, m_strB}, {kViewDisplacementTime, kViewComposite, kViewReport});
    QVERIFY(!b.sink.pages.empty());
    QCOMPARE(app.DocManager().DocumentCount(), 1);
    QVERIFY(!pOpen->IsModified());
  }

  void theActiveDataSetsRangeHoldsWhereTheBatchWouldScaleItself() {
    BatchApp b;
    QVERIFY(b.Start(m_strA));
    CVeldView* pSource = b.app.MainFrame()->ActiveView();
    QVERIFY(pSource);
    pSource->OnCommand(FindViewModeRow(kViewDisplacementTime)->nCommand);
    CPlotFormat format;
    pSource->GetAxisSettings(format);
    format.x.dMin = 2.0;
    format.x.dMax = 700.0;
    format.x.bAuto = 1;
    pSource->SetAxisSettings(format);
    pSource->GetDocument().m_dLeftMargin = 1.5;
    RunBatch(b.app, {m_strB, m_strSlug}, {kViewDisplacementTime}, [](CBatchPrintFormatPage& page) {
      page.ApplyRadio()->click();
      page.IgnoreXCheck()->setChecked(true);
    });
    // The slug test is of another kind: it keeps its own formats.
    QCOMPARE(b.sink.pages.size(), std::size_t{2});
    QCOMPARE(b.sink.xAxes[0].bAuto, 0);
    QCOMPARE(b.sink.xAxes[0].dMin, 2.0);
    QCOMPARE(b.sink.xAxes[0].dMax, 700.0);
    QCOMPARE(b.sink.xAxes[1].bAuto, 1);
    // The data set that took the formats is changed by them, its page setup included.
    QVERIFY(b.sink.modified[0]);
    QCOMPARE(b.sink.leftMargins[0], 1.5);
    QCOMPARE(b.sink.leftMargins[1], 0.5);
    QCOMPARE(b.app.DocManager().DocumentCount(), 1);  // the active data set stays open
  }
};

QTEST_MAIN(BatchPrintTest)
#include "batch_print_test.moc"
