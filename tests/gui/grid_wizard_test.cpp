// The Grid Wizard and the view's contour grid on the Oude Korendijk example: a plan grid
// and its post file written where the user named them (the case of the names kept), the
// answers kept in the document and the profile, the checks of the pages (depths against
// the thickness of the chosen unit), ESC, the contouring program that is not there, and
// a mound grid in a data set without wells.

#include "gui/wizards/grid_wizard.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QWizard>
#include <QtTest>

#include "example_view.h"
#include "gui/framework/balloon_tip.h"
#include "gui/framework/command_ids.h"
#include "model/aq_boundary.h"
#include "model/contour_automation.h"
#include "model/contour_grid.h"
#include "model/mound_contour_record.h"
#include "widget_lookup.h"
#include "with_modal.h"

using namespace veld;

namespace {

// Goes through the wizard's real button, so the page's own checks run and may refuse. The caller
// has to look at currentId() to know whether the step changed.
void Next(CGridWizard& w) {
  w.Wizard()->button(QWizard::NextButton)->click();
}
void Finish(CGridWizard& w) {
  w.Wizard()->button(QWizard::FinishButton)->click();
}

// Balloons are searched from the page's window, not the page, and the last one in child order is
// taken. With no balloon the result is a null string, which fails a comparison with the expected
// text.
QString LastBalloon(QWidget& page) {
  const auto tips = page.window()->findChildren<CBalloonTip*>();
  return tips.isEmpty() ? QString() : tips.back()->Text();
}

// A file that cannot be opened reads as empty. Splitting that gives a single piece, so the line
// count checked first in each test fails before any line is indexed.
QByteArray ReadAll(const QString& strPath) {
  QFile f(strPath);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A host that counts its pumps; armed, the pump presses ESC.
class CEscHost : public IVeldViewHost {
public:
  void ClearPlotTypeCombo() override {}
  void AddPlotTypeComboItem(const QString&) override {}
  void SelectPlotTypeComboItem(const QString&) override {}
  // Keeps every message in order, so a test can look for one shown during the run and also check
  // which came last.
  void SetMessageText(const QString& str) override { texts << str; }
  bool GetTracking() const override { return false; }
  void SetTracking(bool) override {}
  bool GetPeekAndPump() const override { return true; }
  int PeekAndPump() override {
    // Until a test sets pView the pump neither counts nor presses ESC, so nPumps covers only what
    // happens after that point.
    if (!pView) return 1;
    ++nPumps;
    // ESC arrives from inside the pump, while the view is still in the middle of its computation,
    // as a key press handled there would.
    if (bPressEsc) pView->OnEscape();
    return 1;
  }
  // Not owned. The scripts set it just before Finish, so that pumping while the wizard's pages are
  // being filled in is left out of the count.
  CVeldView* pView = nullptr;
  bool bPressEsc = true;
  QStringList texts;
  int nPumps = 0;
};

}  // namespace

// The class has no members, so the slots hand nothing to each other. Where a slot opens the wizard
// through WithModal, its script must end the wizard itself, by Finish or reject(), for the modal
// call to return.
class CGridWizardTest : public QObject {
  Q_OBJECT
private slots:
  void planGridAndPostFileAreWrittenWhereNamed();
  void sectionFileRunsItsDepthAxisDownFromZero();
  void emptyGridFileNameKeepsStepOne();
  void depthsAreCheckedAgainstTheChosenUnit();
  void escWritesNothing();
  void unwritableGridFileIsReportedAndSkipsThePostFile();
  void moundGridLeavesADataSetWithoutWellsAsItWas();
  void viewContourIsAlwaysGrayed();
};

void CGridWizardTest::planGridAndPostFileAreWrittenWhereNamed() {
  QTemporaryDir dir;
  const QString strGrid = dir.filePath(QStringLiteral("Plan Grid.GRD"));
  const QString strPost = dir.filePath(QStringLiteral("Wells.DAT"));
  ExampleView ex;
  QVERIFY(ex.pView);
  CEscHost host;
  host.bPressEsc = false;
  ex.pView->SetHost(&host);
  // Taken from the document before the wizard opens, as the independent value that the Defaults
  // button is compared with.
  const GridBox box = DefaultGridExtents(ex.doc);
  WithModal<CGridWizard>([&] { ex.pView->CreateGridFile(); },
                         [&](CGridWizard& w) {
                           QCOMPARE(w.m_file.m_pUnit->isVisible(), false);  // Theis has one aquifer
                           SetText(w.m_file, "gridFile", strGrid);
                           Next(w);
                           QCOMPARE(w.Wizard()->currentId(), kGridPlanStep);
                           // Defaults fills the ranges from the wells, and is then overridden.
                           w.m_plan.m_pDefaults->click();
                           QCOMPARE(Child<QLineEdit>(w.m_plan, "max2")->text().toDouble(), box.dYMax);
                           // The typed values give a grid of 5 by 3, that is 15 nodes, over -100
                           // to 100. These numbers come back in the file's second and third lines.
                           SetText(w.m_plan, "min1", QStringLiteral("-100"));
                           SetText(w.m_plan, "max1", QStringLiteral("100"));
                           SetText(w.m_plan, "lines1", QStringLiteral("5"));
                           SetText(w.m_plan, "lines2", QStringLiteral("3"));
                           Next(w);
                           QCOMPARE(w.Wizard()->currentId(), kGridContourStep);
                           w.m_contour.m_pShowPlot->setChecked(true);
                           SetText(w.m_contour, "post", strPost);
                           host.pView = ex.pView.get();
                           Finish(w);
                         });
  // The host is declared after ex and so is destroyed before it. The view must let go of the
  // pointer first.
  ex.pView->SetHost(nullptr);
  // The interface runs now and then, not after each of the 15 nodes.
  QVERIFY(host.nPumps >= 1 && host.nPumps < 15);
  // The file where it was named, its name's case kept.
  const QList<QByteArray> lines = ReadAll(strGrid).split('\n');
  // Three grid rows, five header lines and the empty piece that split() leaves after the last line
  // end: 9. The first row of values is therefore lines[5].
  QCOMPARE(lines.size(), 3 + 5 + 1);
  // The split is at the line feed alone, so the carriage return of each line end stays on the
  // piece.
  QCOMPARE(lines[0], QByteArray("DSAA\r"));
  QCOMPARE(lines[1], QByteArray("5 3\r"));
  QCOMPARE(lines[2], QByteArray("-100 100\r"));
  QCOMPARE(lines[5].split(' ').size(), 5 + 1);  // "%g " five times, then CR
  QCOMPARE(ex.doc.m_gridPlan.strGridFile, strGrid.toStdString());
  // The answers are checked in both places they are kept: the document, and the profile under its
  // own section for the plan grid.
  QCOMPARE(ex.doc.m_gridPlan.nXLines, 5);
  QCOMPARE(ex.profile.GetProfileInt("GridSettingsPlan", "XLines", 0), 5);
  QCOMPARE(ex.profile.GetProfileString("GridSettings", "PostingData", ""), strPost.toStdString());
  QVERIFY(ex.doc.IsModified());
  // One line per well, and the program that cannot be found.
  QCOMPARE(ReadAll(strPost).count("\r\n"), static_cast<qsizetype>(ex.doc.m_wells.size()));
  // A failed QVERIFY returns from the test, so back() below is never called on an empty list.
  QVERIFY(!ex.ui.Messages().empty());
  QCOMPARE(ex.ui.Messages().back().strText, std::string(kMsgContourNotFound));
  QCOMPARE(ex.ui.Messages().back().nIcon, MsgIcon::Stop);
}

void CGridWizardTest::sectionFileRunsItsDepthAxisDownFromZero() {
  QTemporaryDir dir;
  const QString strGrid = dir.filePath(QStringLiteral("section.grd"));
  ExampleView ex;
  // Makes the unit 10 thick, so that the depth of 10 typed below is just within the limit.
  ex.doc.m_dThickness = 10.0;
  WithModal<CGridWizard>([&] { ex.pView->CreateGridFile(); },
                         [&](CGridWizard& w) {
                           SetText(w.m_file, "gridFile", strGrid);
                           w.m_file.m_pSectionXZ->setChecked(true);
                           Next(w);
                           QCOMPARE(w.Wizard()->currentId(), kGridSectionXZStep);
                           SetText(w.m_sectionXZ, "min2", QStringLiteral("0"));
                           SetText(w.m_sectionXZ, "max2", QStringLiteral("10"));
                           SetText(w.m_sectionXZ, "lines2", QStringLiteral("3"));
                           Next(w);
                           Finish(w);
                         });
  const QList<QByteArray> lines = ReadAll(strGrid).split('\n');
  QCOMPARE(lines.size(), 5 + 3 + 1);
  // Depths 0 to 10 are written negated with the deeper end first, so the axis rises from -10 to 0.
  // The "-0" is the negated zero as it prints.
  QCOMPARE(lines[3], QByteArray("-10 -0\r"));
  QCOMPARE(ex.doc.m_bGridSlice, kGridSectionXZ);
  // The document keeps the depth positive, as typed. Only the file has the sign turned.
  QCOMPARE(ex.doc.m_gridXZ.dYMax, 10.0);
  QCOMPARE(ex.profile.GetProfileInt("GridSettings", "Slice", 0), kGridSectionXZ);
}

void CGridWizardTest::emptyGridFileNameKeepsStepOne() {
  ExampleView ex;
  const std::string strBefore = ex.doc.m_gridPlan.strGridFile;
  WithModal<CGridWizard>([&] { ex.pView->CreateGridFile(); },
                         [&](CGridWizard& w) {
                           SetText(w.m_file, "gridFile", QString());
                           Next(w);
                           QCOMPARE(w.Wizard()->currentId(), kGridFileStep);
                           QCOMPARE(LastBalloon(w.m_file),
                                    QStringLiteral("Enter a file name for the grid file!"));
                           // The refused step leaves the wizard open, so the script has to cancel
                           // it. The checks after it then also show that a cancelled wizard leaves
                           // the document's file name and modified flag alone.
                           w.reject();
                         });
  QCOMPARE(ex.doc.m_gridPlan.strGridFile, strBefore);
  QVERIFY(!ex.doc.IsModified());
}

void CGridWizardTest::depthsAreCheckedAgainstTheChosenUnit() {
  CRecordingUi ui;
  CMemoryProfile profile;
  FrameworkEnv env{profile, ui, {}, {}};
  // Both kinds of grid are checked, since the depth sits in different fields: a plan has one range
  // of depths beside its two axes, while a section has depth as its second axis.
  for (const bool bSection : {false, true}) {
    CGridWizard w(env);
    // Step one needs a name to go on. The wizard is run here without a view and is rejected at the
    // end.
    w.SetGridFileName("/tmp/g.grd");
    w.SetUnitChoice(0, 1);
    w.SetObservationDepth(10.0, 4.0, 1);
    w.SetUnitLabels("min", "m");
    QVERIFY(w.Create());
    Choose(w.m_file, "unit", QStringLiteral("Aquitard"));
    (bSection ? w.m_file.m_pSectionXZ : w.m_file.m_pPlan)->setChecked(true);
    Next(w);
    // The cast gives both branches of the conditional the same base type, so that one reference
    // can stand for either page.
    CGridDimensionsPage& page = bSection ? static_cast<CGridDimensionsPage&>(w.m_sectionXZ) : w.m_plan;
    QCOMPARE(w.Wizard()->currentId(), bSection ? kGridSectionXZStep : kGridPlanStep);
    QCOMPARE(Child<QLabel>(page, "thickness")->text(), QStringLiteral("4 m"));
    // Below the aquitard's 4 m is refused, although the aquifer is 10 m thick.
    SetText(page, bSection ? "max2" : "depthMax", QStringLiteral("6"));
    Next(w);
    QCOMPARE(w.Wizard()->currentId(), bSection ? kGridSectionXZStep : kGridPlanStep);
    QCOMPARE(LastBalloon(page), QStringLiteral("Enter a number between 0 and 4."));
    // The limit itself is allowed: a depth equal to the thickness passes.
    SetText(page, bSection ? "max2" : "depthMax", QStringLiteral("4"));
    Next(w);
    QCOMPARE(w.Wizard()->currentId(), kGridContourStep);
    w.reject();
  }
}

void CGridWizardTest::escWritesNothing() {
  QTemporaryDir dir;
  const QString strGrid = dir.filePath(QStringLiteral("esc.grd"));
  const QString strPost = dir.filePath(QStringLiteral("esc.dat"));
  ExampleView ex;
  CEscHost host;
  ex.pView->SetHost(&host);
  // Set to a known value so that the check after the run would show a change that the cancelled
  // computation left behind.
  ex.doc.m_bPartialPenetration = 0;
  WithModal<CGridWizard>([&] { ex.pView->CreateGridFile(); },
                         [&](CGridWizard& w) {
                           SetText(w.m_file, "gridFile", strGrid);
                           Next(w);
                           Next(w);
                           w.m_contour.m_pShowPlot->setChecked(true);
                           SetText(w.m_contour, "post", strPost);
                           host.pView = ex.pView.get();
                           Finish(w);
                         });
  // Exactly one pump: the ESC pressed in the first one stops the computation before it pumps
  // again.
  QCOMPARE(host.nPumps, 1);
  QVERIFY(host.texts.contains(QStringLiteral("Press ESC to cancel")));
  QVERIFY(host.texts.back().isEmpty());  // the idle message again
  QVERIFY(!QFile::exists(strGrid));
  QVERIFY(!QFile::exists(strPost));
  QVERIFY(ex.ui.Messages().empty());  // the contouring program is not asked for
  QCOMPARE(ex.doc.m_bPartialPenetration, 0);
  // The answers are kept all the same.
  QCOMPARE(ex.doc.m_gridPlan.strGridFile, strGrid.toStdString());
  ex.pView->SetHost(nullptr);
}

void CGridWizardTest::unwritableGridFileIsReportedAndSkipsThePostFile() {
  QTemporaryDir dir;
  // The folder "missing" is never created, so the grid file cannot be opened for writing.
  const QString strGrid = dir.filePath(QStringLiteral("missing/grid.grd"));
  const QString strPost = dir.filePath(QStringLiteral("post.dat"));
  ExampleView ex;
  WithModal<CGridWizard>([&] { ex.pView->CreateGridFile(); },
                         [&](CGridWizard& w) {
                           SetText(w.m_file, "gridFile", strGrid);
                           Next(w);
                           Next(w);
                           SetText(w.m_contour, "post", strPost);
                           Finish(w);
                         });
  // One message and no more: the failure ends the run, with no second report about the post file
  // or the contouring program.
  QCOMPARE(ex.ui.Messages().size(), std::size_t{1});
  QVERIFY(QString::fromStdString(ex.ui.Messages()[0].strText).contains(strGrid));
  QCOMPARE(ex.ui.Messages()[0].nIcon, MsgIcon::Stop);
  // The post file's folder does exist, so its absence shows that it was skipped and not that it
  // failed as well.
  QVERIFY(!QFile::exists(strPost));
}

void CGridWizardTest::moundGridLeavesADataSetWithoutWellsAsItWas() {
  QTemporaryDir dir;
  const QString strGrid = dir.filePath(QStringLiteral("mound.grd"));
  CRecordingUi ui;
  CMemoryProfile profile;
  CVeldDoc doc(ui, profile);
  doc.m_nTestType = kTestSlug;
  doc.m_dThickness = 2.0;
  doc.m_nGridPlotType = 2;  // a surface: a mound still rises
  doc.SelectSolution(0x30009);
  QVERIFY(doc.m_pSolution);
  doc.m_bMounding = 1;
  CVeldView view(doc);
  std::vector<std::unique_ptr<CAQBoundary>> boundaries;
  for (int i = 0; i < 4; ++i) boundaries.push_back(std::make_unique<CAQBoundary>());
  MoundContourRecord rec;
  rec.mound.m_dMoundK = 2.0, rec.mound.m_dMoundSy = 0.2, rec.mound.m_dMoundB = 10.0,
  rec.mound.m_dMoundW = 0.01, rec.mound.m_dMoundR = 50.0, rec.dT = 30.0;
  // The record only points to the vector, and the message carries only the record's address. Both
  // locals must outlive the calls to OnSheetMessage, which they do because the wizard runs inside
  // the call.
  rec.pBoundaries = &boundaries;
  const auto lParam = reinterpret_cast<std::intptr_t>(&rec);
  // Both calls return 0, so the result does not tell them apart. What does is that this one opens
  // no wizard: it runs outside WithModal, with no script to close one.
  QCOMPARE(view.OnSheetMessage(kMsgCircularMoundGrid, 1, lParam), 0);  // not the message: no wizard
  WithModal<CGridWizard>([&] { QCOMPARE(view.OnSheetMessage(kMsgCircularMoundGrid, 0, lParam), 0); },
                         [&](CGridWizard& w) {
                           // The time comes from the record's dT and is not typed in the script.
                           QCOMPARE(w.m_plan.m_dTime, 30.0);
                           SetText(w.m_file, "gridFile", strGrid);
                           Next(w);
                           // Three lines each way give a middle row and a middle column. After
                           // five header lines the middle row is lines[6], and its second value is
                           // the centre node.
                           SetText(w.m_plan, "lines1", QStringLiteral("3"));
                           SetText(w.m_plan, "lines2", QStringLiteral("3"));
                           Next(w);
                           Finish(w);
                         });
  const QList<QByteArray> lines = ReadAll(strGrid).split('\n');
  QCOMPARE(lines.size(), 3 + 5 + 1);
  // The centre node rises most, and the rise is positive.
  const QList<QByteArray> middle = lines[6].trimmed().split(' ');
  QCOMPARE(middle.size(), 3);
  QVERIFY(middle[1].toDouble() > middle[0].toDouble());
  QVERIFY(middle[0].toDouble() > 0.0);
  // The well lists, test type and thickness must be as they were set before the run, whatever the
  // mound computation needed in the meantime.
  QVERIFY(doc.m_pumpingWells.empty());
  QVERIFY(doc.m_observationWells.empty());
  QVERIFY(doc.m_wells.empty());
  QCOMPARE(doc.m_nTestType, static_cast<int>(kTestSlug));
  QCOMPARE(doc.m_dThickness, 2.0);
  // The plan settings are the exception: the answers are kept in the document, including the time
  // that came from the record.
  QCOMPARE(doc.m_gridPlan.dTime, 30.0);
}

void CGridWizardTest::viewContourIsAlwaysGrayed() {
  ExampleView ex;
  CCmdUI cmdUI;
  cmdUI.nID = ID_VIEW_CONTOUR;
  // Asks the view's update handler directly, with a document loaded, so the command is not grayed
  // merely for want of data.
  ex.pView->OnUpdateCommand(cmdUI);
  QVERIFY(!cmdUI.bEnabled);
}

QTEST_MAIN(CGridWizardTest)
#include "grid_wizard_test.moc"
