// The solution chooser over the real catalogue, the parameter grid page, the test
// type dialog, and Match > Solution run through the application with the real sheet.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>
#include <cmath>
#include <filesystem>

#include "gui/app/command_router.h"
#include "gui/app/main_frame.h"
#include "gui/app/main_frame_bars.h"
#include "gui/app/qt_ui_services.h"
#include "gui/app/veld_app.h"
#include "gui/app/veld_mdi_child_wnd.h"
#include "gui/editors/test_type_dlg.h"
#include "gui/framework/command_ids.h"
#include "gui/framework/ms_flex_grid.h"
#include "gui/matching/parameter_grid_page.h"
#include "gui/matching/solution_sheet.h"
#include "../model/doc_test_helpers.h"
#include "model/veld_doc.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"
#include "solutions/solution_base.h"
#include "with_modal.h"

using namespace veld;

namespace {

const std::filesystem::path kKorendijk = std::filesystem::path(VELD_EXAMPLES_DIR) / "oude_korendijk.vdr";

// The listed solutions of a test type that keep every condition, counted straight
// from the catalogue.
int CountListed(const CVeldDoc& doc, int nTestType, const std::function<bool(const CSolutionBase&)>& keeps) {
  // Null slots and unlisted solutions are passed over. Since the count never touches the tree, it
  // can serve as an independent check of what the tree shows.
  int n = 0;
  for (int i = 0; i < doc.m_solutions.GetSize(); ++i)
    if (const CSolutionBase* p = doc.m_solutions[i];
        p && p->m_bListed && p->GetTestType() == nTestType && keeps(*p))
      ++n;
  return n;
}

// Counts the direct children of the five group items. The detail lines lie one level deeper, under
// their solutions, and so do not add to the number.
int SolutionItems(const CSolutionTree& page) {
  int n = 0;
  for (int i = 0; i < 5; ++i) n += page.Root(i)->childCount();
  return n;
}

// Searches groups, solutions and detail lines alike by their full text and returns the first hit,
// or null. The item belongs to the tree, so it must not be kept across a change that refills the
// tree.
QTreeWidgetItem* FindItem(const CSolutionTree& page, const QString& strText) {
  const QList<QTreeWidgetItem*> items =
      page.Tree()->findItems(strText, Qt::MatchExactly | Qt::MatchRecursive);
  return items.isEmpty() ? nullptr : items.front();
}

// Sets the check state as a click on the filter would; the page refills its tree in response. A
// failing QVERIFY here returns from this helper only: the test is marked as failed, but its caller
// runs on.
void Check(CSolutionTree& page, const QString& strFilter, bool bOn = true) {
  const QList<QListWidgetItem*> items = page.Filters()->findItems(strFilter, Qt::MatchExactly);
  QVERIFY(!items.isEmpty());
  items.front()->setCheckState(bOn ? Qt::Checked : Qt::Unchecked);
}

// Keeps the order of the list, so comparing the result pins the order of the filters as well as
// their texts.
QStringList FilterTexts(const CSolutionTree& page) {
  QStringList texts;
  for (int i = 0; i < page.Filters()->count(); ++i) texts << page.Filters()->item(i)->text();
  return texts;
}

// A parameter as the matching sheets hand it to their Parameters page.
MatchParameter Param(std::string strName, std::string strUnits, double dValue, double dMin, double dMax,
                     double dFactor = 1.0) {
  MatchParameter p;
  p.strName = std::move(strName);
  p.strUnits = std::move(strUnits);
  p.dValue = dValue;
  p.dMin = dMin;
  p.dMax = dMax;
  p.dFactor = dFactor;
  // The same limits for every parameter built here. The refusal text "between 0 and 1e+10" quotes
  // them, and the 2e10 typed in a test below is refused because of them.
  p.dLowerLimit = 0.0;
  p.dUpperLimit = 1e10;
  return p;
}

}  // namespace

class SolutionChooserTest : public QObject {
  Q_OBJECT
private:
  // Declared ahead of m_env, which is built from both: members are initialised in the order of
  // declaration. The two are shared by the test functions that do not set up their own
  // application.
  CRecordingUi m_ui;
  CMemoryProfile m_profile;
  FrameworkEnv m_env{m_profile, m_ui, {}, {}};

  // Gives each caller a document of its own to change, or null if the example does not open;
  // callers check that with QVERIFY before using it.
  std::unique_ptr<CVeldDoc> OpenKorendijk() {
    auto pDoc = std::make_unique<CVeldDoc>(m_ui, m_profile);
    if (!pDoc->OnOpenDocument(kKorendijk)) return nullptr;
    return pDoc;
  }

  // A sheet that is created but not run modally, so a test can call OnOK directly and read a modal
  // result of 0 as "still open". Test type, selection and filters are handed over before Create,
  // which builds the page from them. A code of 0 means no solution.
  struct Chooser {
    CSolutionSheet sheet;
    Chooser(const FrameworkEnv& env, const CVeldDoc& doc, std::uint32_t nCode) : sheet(env, doc) {
      sheet.SetOptionB(doc.m_nTestType);
      sheet.SetSelection(nCode);
      if (doc.m_nTestType != kTestSlug) sheet.SetFilters(doc.ChooserFilters());
      sheet.Create();
    }
    CSolutionTree& page() { return sheet.Page(); }
  };

private slots:
  // QtTest runs this before each test function, so the counts of messages and balloons start at
  // zero there. Blocks within one function that need a fresh count call Clear themselves.
  void init() { m_ui.Clear(); }

  void thePumpingTreeListsTheCatalogueByGroupWithItsDetails() {
    auto pDoc = OpenKorendijk();
    QVERIFY(pDoc);
    Chooser c(m_env, *pDoc, 0x10001);
    CSolutionTree& page = c.page();
    QCOMPARE(page.Tree()->topLevelItemCount(), 5);
    QCOMPARE(page.Root(0)->text(0), QStringLiteral("Confined Aquifers"));
    QCOMPARE(page.Root(4)->text(0), QStringLiteral("Fractured Aquifers (Single Fracture)"));
    QCOMPARE(FilterTexts(page),
             (QStringList{"Wellbore storage", "Wellbore skin", "Partial penetration", "Variable rate",
                          "Recovery", "Straight-line methods", "Step-drawdown tests", "Trench",
                          "Horizontal well", "Bounded aquifer", "Delayed OW response"}));
    const int nAll = CountListed(*pDoc, kTestPumping, [](const CSolutionBase&) { return true; });
    // Keeps the comparisons below from passing on an empty catalogue, and makes sure that the
    // plural wording of the count is the right one.
    QVERIFY(nAll >= 3);
    QCOMPARE(SolutionItems(page), nAll);
    QCOMPARE(page.MatchCount()->text(), QStringLiteral("%1 matches found").arg(nAll));

    // The preselected solution is selected, without its group in the text, and its
    // detail lines follow in order.
    QTreeWidgetItem* pTheis = page.Tree()->currentItem();
    QVERIFY(pTheis);
    QCOMPARE(pTheis->text(0), QStringLiteral("Theis (1935)/Hantush (1961)"));
    QCOMPARE(pTheis->parent(), page.Root(0));
    QStringList details;
    for (int i = 0; i < pTheis->childCount(); ++i) details << pTheis->child(i)->text(0);
    QCOMPARE(details, (QStringList{"Reference(s): Theis (1935); Hantush (1961)", "Line source",
                                   "Wellbore storage: No", "Wellbore skin: No", "Partial penetration: Yes",
                                   "Variable rate: Yes", "Recovery: Yes"}));
    QCOMPARE(page.Description()->text(),
             QString::fromStdString(pDoc->FindSolution(0x10001)->GetDescription()));
    QVERIFY(!page.InactiveBox()->isChecked());
    QVERIFY(page.Tree()->isEnabled());

    // A detail line stands for its solution; a group asks for a solution.
    page.Tree()->setCurrentItem(pTheis->child(3));
    QCOMPARE(page.Description()->text(),
             QString::fromStdString(pDoc->FindSolution(0x10001)->GetDescription()));
    page.Tree()->setCurrentItem(page.Root(1));
    QCOMPARE(page.Description()->text(), QStringLiteral("Select a solution."));
  }

  void filtersNarrowTheTreeAndCountTheMatches() {
    auto pDoc = OpenKorendijk();
    QVERIFY(pDoc);
    // Code 0 opens the sheet with the inactive box checked. The tree is disabled then, but the
    // filters still work on its contents.
    Chooser c(m_env, *pDoc, 0);
    CSolutionTree& page = c.page();
    struct Case {
      QStringList filters;
      std::function<bool(const CSolutionBase&)> keeps;
    };
    // Pairs the filters to check with the condition they stand for in the catalogue. Several
    // filters narrow together: a solution must meet all of them. Recovery also takes the solutions
    // that use the recovery period only.
    const std::vector<Case> cases = {
        {{"Straight-line methods"}, [](const CSolutionBase& s) { return s.m_bStraightLine; }},
        {{"Partial penetration"}, [](const CSolutionBase& s) { return s.m_bPartialPenetration; }},
        {{"Recovery", "Variable rate"},
         [](const CSolutionBase& s) {
           return (s.m_bRecovery || s.UsesRecoveryPeriodOnly()) && s.m_bVariableRate;
         }},
        {{"Straight-line methods", "Trench"},
         [](const CSolutionBase& s) { return s.m_bStraightLine && s.m_bTrench; }},
    };
    for (const Case& k : cases) {
      for (const QString& f : k.filters) Check(page, f);
      const int n = CountListed(*pDoc, kTestPumping, k.keeps);
      QCOMPARE(SolutionItems(page), n);
      QCOMPARE(page.MatchCount()->text(),
               n == 1 ? QStringLiteral("1 match found") : QStringLiteral("%1 matches found").arg(n));
      // Unchecked again so that the next case starts from the full list.
      for (const QString& f : k.filters) Check(page, f, false);
    }
    // With the real catalogue: the recovery line is the one straight-line method, and
    // no straight-line method is a trench.
    Check(page, QStringLiteral("Straight-line methods"));
    QVERIFY(FindItem(page, QStringLiteral("Theis (1935) residual drawdown/recovery")));
    QVERIFY(!FindItem(page, QStringLiteral("Theis (1935)/Hantush (1961)")));
    // Added to the straight-line filter, which is still checked, so the 0 matches are those that
    // meet both.
    Check(page, QStringLiteral("Trench"));
    QCOMPARE(page.MatchCount()->text(), QStringLiteral("0 matches found"));
  }

  void slugAndConstantHeadDataSetsHaveTheirOwnFilters() {
    for (const int nTestType : {kTestSlug, kTestConstantHead}) {
      // No file is opened: the document has its catalogue from construction, and setting the test
      // type is enough for the chooser.
      CVeldDoc doc(m_ui, m_profile);
      doc.m_nTestType = nTestType;
      Chooser c(m_env, doc, 0);
      CSolutionTree& page = c.page();
      if (nTestType == kTestSlug)
        QCOMPARE(FilterTexts(page), (QStringList{"Wellbore skin", "Partial penetration", "Inertial effect",
                                                 "Straight-line methods", "Multiwell methods"}));
      else
        QCOMPARE(FilterTexts(page), (QStringList{"Constant head", "Recovery", "Wellbore skin",
                                                 "Partial penetration", "Straight-line methods"}));
      // Opened without a solution: the box is checked and the lists are disabled.
      QVERIFY(page.InactiveBox()->isChecked());
      QVERIFY(!page.Tree()->isEnabled());
      const int n = CountListed(doc, nTestType, [](const CSolutionBase&) { return true; });
      QCOMPARE(SolutionItems(page), n);
      QCOMPARE(page.MatchCount()->text(),
               n == 1 ? QStringLiteral("1 match found") : QStringLiteral("%1 matches found").arg(n));
      // With the inactive box checked, having no solution is a valid choice, so OK ends the sheet
      // with code 0. With the box unchecked, the same lack of a selection is refused.
      c.sheet.OnOK();
      QCOMPARE(c.sheet.GetModalResult(), int(IDOK));
      QCOMPARE(c.sheet.GetSelection(), 0u);
    }
  }

  void refusalsKeepTheSheetOpen() {
    auto pDoc = OpenKorendijk();
    QVERIFY(pDoc);
    {
      // A group, or nothing at all, is not a choice.
      Chooser c(m_env, *pDoc, 0x10001);
      // The cast is needed because the element type of the braced list is deduced, and a plain
      // nullptr would not match the item pointer. Setting a null current item clears the
      // selection.
      for (QTreeWidgetItem* pItem : {c.page().Root(2), static_cast<QTreeWidgetItem*>(nullptr)}) {
        m_ui.Clear();
        c.page().Tree()->setCurrentItem(pItem);
        c.sheet.OnOK();
        QCOMPARE(c.sheet.GetModalResult(), 0);
        QCOMPARE(m_ui.Messages().size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(m_ui.Messages()[0].strText),
                 QStringLiteral("Choose a solution from the list."));
        QCOMPARE(QString::fromStdString(m_ui.Messages()[0].strCaption), QStringLiteral("No Selection"));
      }
      QCOMPARE(c.sheet.GetSelection(), 0x10001u);  // what the sheet opened with
    }
    {
      // The recovery line needs recovery data, which this test does not have.
      Chooser c(m_env, *pDoc, 0x10004);
      // OK is refused by the document's facts, not by the selection, so the answer is a balloon
      // with an anchor instead of a message box.
      c.sheet.OnOK();
      QCOMPARE(c.sheet.GetModalResult(), 0);
      QCOMPARE(m_ui.Balloons().size(), std::size_t{1});
      QVERIFY(QString::fromStdString(m_ui.Balloons()[0].strText)
                  .startsWith(QStringLiteral("You have chosen a solution that requires recovery data.\n\n")));
      QVERIFY(m_ui.Balloons()[0].ptAnchor.has_value());
    }
    {
      // With recovery data and a second pumping well the recovery line is accepted,
      // with a note that only the first pumping well is used.
      m_ui.Clear();
      Chooser c(m_env, *pDoc, 0x10004);
      // A copy: entry 1, which says whether there are recovery data, is switched on for the page
      // only, and the document keeps its own facts.
      std::array<int, 6> facts = pDoc->ChooserFilters();
      facts[1] = 1;
      c.page().SetFilters(facts, true);
      // The same well is entered twice, just to make the count two. It goes in after the sheet was
      // created, so the sheet has to look at the document's wells when OK is pressed. It is taken
      // out before the checks, since a failing QCOMPARE returns at once and would leave the
      // duplicate in the list.
      pDoc->m_pumpingWells.push_back(pDoc->m_pumpingWells.front());
      c.sheet.OnOK();
      pDoc->m_pumpingWells.pop_back();
      QCOMPARE(c.sheet.GetModalResult(), int(IDOK));
      QCOMPARE(c.sheet.GetSelection(), 0x10004u);
      // A balloon alone is no refusal: here it comes with IDOK, while the cases before and after
      // this one show a balloon and stay open.
      QCOMPARE(m_ui.Balloons().size(), std::size_t{1});
      QVERIFY(QString::fromStdString(m_ui.Balloons()[0].strText)
                  .startsWith(QStringLiteral("You have chosen a straight-line solution method")));
    }
    {
      // Drawdown at or above b: Jacob's correction is refused.
      m_ui.Clear();
      Chooser c(m_env, *pDoc, 0x30001);
      std::array<int, 6> facts = pDoc->ChooserFilters();
      // Entry 4 at 0 is what makes the page refuse the correction; the other entries stay as the
      // document gives them.
      facts[4] = 0;
      c.page().SetFilters(facts, true);
      c.sheet.OnOK();
      QCOMPARE(c.sheet.GetModalResult(), 0);
      QCOMPARE(m_ui.Balloons().size(), std::size_t{1});
      QVERIFY(QString::fromStdString(m_ui.Balloons()[0].strText)
                  .startsWith(QStringLiteral("You have chosen a solution that uses Jacob's correction")));
      // Checking the box lets the sheet end with no solution.
      c.page().InactiveBox()->click();
      // Checking the box by hand empties the tree but stores the code that was selected. That code
      // is static in CSolutionTree, so it outlives this sheet, and the next block depends on it.
      QCOMPARE(SolutionItems(c.page()), 0);
      QCOMPARE(CSolutionTree::RememberedCode(), 0x30001u);
      c.sheet.OnOK();
      QCOMPARE(c.sheet.GetModalResult(), int(IDOK));
      QCOMPARE(c.sheet.GetSelection(), 0u);
    }
    {
      // Unchecking brings the remembered solution back.
      Chooser c(m_env, *pDoc, 0);
      QVERIFY(c.page().InactiveBox()->isChecked());
      c.page().InactiveBox()->click();
      QVERIFY(c.page().Tree()->isEnabled());
      QVERIFY(c.page().Tree()->currentItem());
      QCOMPARE(c.page().Tree()->currentItem()->text(0), QStringLiteral("Theis (1935)"));
      // The group is checked too, because the text alone does not tell which aquifer type the
      // solution belongs to.
      QCOMPARE(c.page().Tree()->currentItem()->parent(), c.page().Root(2));
    }
  }

  // Match > Solution through the application with the real chooser: OK makes Theis
  // current, the indicator names it and its curve runs through the data; Cancel
  // changes nothing.
  void okChoosesTheSolutionAndTheViewsFollow() {
    // Real services here instead of the recording ones, so that the sheet truly comes up. The
    // environment belongs to the application and can be handed over only once that exists, but
    // before InitInstance opens the data set.
    CQtUiServices ui;
    CMemoryProfile profile;
    CVeldApp app(ui, profile);
    ui.pEnv = &app.Env();
    QVERIFY(app.InitInstance(QString::fromStdString(kKorendijk.string())));
    CMainFrame& frame = *app.MainFrame();
    // Hooked up after InitInstance, because the main frame they call is not there before it. Both
    // hold a reference to the frame, so they must not be called once the application is gone.
    ui.fnParameterToolbar = [&frame](const ParameterToolbarRecord& rec) { frame.SetParameterToolbar(rec); };
    ui.fnParameterValue = [&frame](double d, bool b) { frame.ShowParameterValue(d, b); };
    CVeldDoc& doc = frame.ActiveChild()->GetDocument();
    // The example is stored with a solution. It is removed first so that the test starts with
    // none, and the check after Cancel also needs the document to be unmodified by this step.
    DropStoredSolution(doc);
    QCOMPARE(doc.m_bSolutionChosen, 0);

    // The first function blocks while the sheet is open, so the second has to end it, by reject
    // here and by accept below.
    WithModal<CSolutionSheet>([&] { app.Router().Execute(ID_MATCH_SOLUTION); },
                              [](CSolutionSheet& sheet) { sheet.reject(); });
    QCOMPARE(doc.m_bSolutionChosen, 0);
    QVERIFY(!doc.IsModified());

    WithModal<CSolutionSheet>(
        [&] { app.Router().Execute(ID_MATCH_SOLUTION); },
        [](CSolutionSheet& sheet) {
          CSolutionTree& page = sheet.Page();
          // The document has no solution, so the sheet opens with the box checked and the tree
          // disabled. It must be unchecked before an item is picked. Unchecking may bring back a
          // solution remembered from an earlier sheet, so the item is then set explicitly.
          page.InactiveBox()->click();
          page.Tree()->setCurrentItem(FindItem(page, QStringLiteral("Theis (1935)/Hantush (1961)")));
          sheet.accept();
        });
    QCOMPARE(doc.GetSolutionCode(), 0x10001u);
    QCOMPARE(doc.m_bSolutionChosen, 1);
    QVERIFY(doc.IsModified());
    // Called directly, so that the panes are up to date without waiting for the event loop.
    frame.UpdateCommandUI();
    QCOMPARE(frame.StatusBar()->GetPaneText(3), QStringLiteral("Theis (1935)/Hantush (1961)"));
    QCOMPARE(frame.StatusBar()->GetPaneText(1), QStringLiteral("Estimate"));

    // The curve of the first estimates (Cooper-Jacob on the nearest well, H30) runs
    // through that well's drawdowns once they exceed 0.2 m, with T in the range the
    // literature gives for this test (m2/day).
    QVERIFY(doc.m_nParamCount >= 2);
    // Parameters are numbered from 1. The stored value times its factor is the value in display
    // units, the form in which the toolbar shows it as well.
    const double dT = doc.m_paramValues[1] * doc.m_paramFactors[1];
    QVERIFY2(dT > 300.0 && dT < 600.0, qPrintable(QString::number(dT)));
    double dSum = 0.0;
    int n = 0;
    for (int i = 1; i <= doc.m_nObservations; ++i) {
      int nPoint = 0;
      // Observations are numbered from 1 across all wells; this keeps those of the first
      // observation well and skips the others.
      if (doc.LocateObservation(i, nPoint) != doc.m_observationWells.front()) continue;
      double dObserved = 0.0, dWeight = 0.0, dSimulated = 0.0;
      doc.GetObservationForFit(dObserved, dWeight, i);
      // Leaves out the early, small drawdowns; it also keeps zero out of the division and the
      // logarithm below.
      if (dObserved < 0.2) continue;
      QVERIFY(doc.SimulateObservation(dSimulated, doc.m_paramValues.Data(), i));
      // The error is relative: a simulated value 10 % too high adds ln(1.1) = 0.095 squared. The
      // limit of 0.1 on the root mean square thus allows a misfit of about 10 %.
      dSum += std::pow(std::log(dSimulated / dObserved), 2);
      ++n;
    }
    // Without enough points the mean would say little, and with none it would divide by zero.
    QVERIFY(n > 20);
    QVERIFY2(std::sqrt(dSum / n) < 0.1, qPrintable(QString::number(std::sqrt(dSum / n))));

    // The family combo lists the family parameter; a new choice moves it.
    doc.m_nFamilyParam = 2;
    doc.m_nFamilyParamCount = 2;
    doc.m_familyParams[1] = 1;
    doc.m_familyParams[2] = 2;
    doc.UpdateParameterToolbar();
    QCOMPARE(frame.FamilyCombo()->count(), 2);
    QCOMPARE(frame.FamilyCombo()->currentText(), QString::fromStdString(doc.m_paramNames[2]));
    QCOMPARE(frame.ValueCombo()->currentText(),
             CToolBarComboBox::FormatValue(doc.m_paramValues[2] * doc.m_paramFactors[2]));
    frame.FamilyCombo()->setCurrentIndex(0);
    // Setting the index in code does not count as a user's choice in Qt, so the command is sent
    // explicitly to make the document follow.
    app.Router().Execute(IDC_FAMILY_COMBO);
    QCOMPARE(doc.m_nFamilyParam, 1);
    QCOMPARE(frame.ValueCombo()->currentText(),
             CToolBarComboBox::FormatValue(doc.m_paramValues[1] * doc.m_paramFactors[1]));

    // Edit > Test Type to a slug test drops the solution and shows the Error Log.
    WithModal<CTestTypeDlg>([&] { app.Router().Execute(ID_EDIT_TEST_TYPE); },
                            [](CTestTypeDlg& dlg) {
                              QVERIFY(dlg.Button(kTestPumping)->isChecked());
                              dlg.Button(kTestSlug)->click();
                              dlg.accept();
                            });
    QCOMPARE(doc.m_nTestType, int(kTestSlug));
    QCOMPARE(doc.m_bSolutionChosen, 0);
    QCOMPARE(frame.ActiveView()->GetViewMode(), 17);
    frame.UpdateCommandUI();
    QCOMPARE(frame.StatusBar()->GetPaneText(3), QString());
    // The test type change left the document modified; clearing the flag means that the
    // application is torn down with no unsaved changes.
    doc.SetModifiedFlag(false);
  }

  void theParameterGridKeepsUntouchedDigitsAndRefusesBadCells() {
    // T has more digits than the six that "%g" shows, and S starts with its value 5 above its
    // maximum 2. The first read-back below relies on both.
    std::vector<MatchParameter> params{Param("T", "m\u00b2/day", 0.123456789012, 0.01, 10.0),
                                       Param("S", "", 5.0, 1.0, 2.0)};
    params[0].bActive = 1;
    CMyPropertySheet sheet(m_env, QStringLiteral("Automatic"));
    CParameterGridPage page(m_env);
    page.SetAutomaticMode(true);
    // The page works on this vector through the pointer and writes accepted values back to it, so
    // the vector is declared first and outlives the page.
    page.SetParameters(&params);
    sheet.AddPage(&page);
    sheet.Create();
    CMSFlexGrid& g = page.Grid();
    // Row 0 of the grid is the heading, so parameter 0 is in grid row 1. The columns are 1 name, 2
    // value, 3 minimum, 4 maximum and 5 estimation; GetRowStrings counts parameters from 0 and
    // starts at the name.
    QCOMPARE(g.GetTextMatrix(0, 5), QStringLiteral("Estimation"));
    QCOMPARE(page.GetRowStrings(0, 5),
             (QStringList{QString::fromUtf8("T (m\u00b2/day)"), "0.123457", "0.01", "10", "Active"}));
    QCOMPARE(page.GetRowStrings(1, 5), (QStringList{"S", "5", "1", "2", "Inactive"}));

    // Untouched: every digit stays; the maximum below the value is raised to it.
    QVERIFY(page.ReadBackAndValidate());
    // Reading the cell's text back would have given 0.123457, so a cell that was not edited must
    // leave the stored number alone.
    QCOMPARE(params[0].dValue, 0.123456789012);
    QCOMPARE(params[1].dMax, 5.0);

    // A cell that is not a number is refused at the cell, and nothing is stored.
    g.SetTextMatrix(1, 3, QStringLiteral("abc"));
    QVERIFY(!page.ReadBackAndValidate());
    QCOMPARE(m_ui.Balloons().size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(m_ui.Balloons()[0].strText),
             QStringLiteral("Enter a number between 0 and 1e+10."));
    QCOMPARE(params[0].dMin, 0.01);
    QCOMPARE(g.GetRow(), 1);
    QCOMPARE(g.GetCol(), 3);

    // A maximum beyond the upper limit selects the Maximum cell.
    page.CommitEdit();
    g.SetTextMatrix(1, 3, QStringLiteral("1"));
    // Twice the upper limit of 1e10. The minimum is put right first, since otherwise the refusal
    // would stop at its cell again.
    g.SetTextMatrix(1, 4, QStringLiteral("2e10"));
    QVERIFY(!page.ReadBackAndValidate());
    QCOMPARE(g.GetCol(), 4);
    QCOMPARE(params[0].dMax, 10.0);

    // Edits within the limits are taken; a minimum above the value comes down to it.
    page.CommitEdit();
    // The value wins over its bounds: with value 0.5 and minimum 0.75 the minimum becomes 0.5,
    // just as the maximum of S was raised from 2 to 5 above. Grid row 2 is S, so the last text
    // sets params[1].
    g.SetTextMatrix(1, 4, QStringLiteral("20"));
    g.SetTextMatrix(1, 2, QStringLiteral("0.5"));
    g.SetTextMatrix(1, 3, QStringLiteral("0.75"));
    g.SetTextMatrix(2, 5, QStringLiteral("Active"));
    QVERIFY(page.ReadBackAndValidate());
    QCOMPARE(params[0].dValue, 0.5);
    QCOMPARE(params[0].dMin, 0.5);
    QCOMPARE(params[0].dMax, 20.0);
    QCOMPARE(params[1].bActive, 1);
  }

  void theToolboxPageHasNoEstimationColumnAndRefillsValues() {
    // The factor of 10 applies to display only: the stored 2, 1 and 3 appear as 20, 10 and 30.
    std::vector<MatchParameter> params{Param("T", "", 2.0, 1.0, 3.0, 10.0)};
    // Shown times 10 this is 25.000001, which "%g" shortens to 25; reading that text back would
    // give 2.5 and lose the last digit. The initial value differs, at 1.5, so filling from the
    // wrong source would show as 15.
    params[0].dEstimate = 2.5000001;
    params[0].dInitial = 1.5;
    CMyPropertySheet sheet(m_env, QStringLiteral("Toolbox"));
    CParameterToolboxPage page(m_env);
    page.SetParameters(&params);
    sheet.AddPage(&page);
    sheet.Create();
    QCOMPARE(page.Grid().GetCols(), 5);
    QCOMPARE(page.GetRowStrings(0, 4), (QStringList{"T", "20", "10", "30"}));
    page.Button(ID_TOOLBOX_ESTIMATES)->click();
    QCOMPARE(page.GetRowStrings(0, 2)[1], QStringLiteral("25"));
    QVERIFY(page.IsModified());
    QVERIFY(page.ReadBackAndValidate());
    QCOMPARE(params[0].dValue, 2.5000001);  // the estimate itself, not its "%g" text
    QCOMPARE(params[0].bActive, 0);
  }

  void theTestTypeDialogShowsAndTakesTheType() {
    CTestTypeDlg dlg(m_env);
    // Not one of the three types. OnInitDialog is called directly, without running the dialog, and
    // has to turn an unknown type into 0 with no button checked.
    dlg.m_nTestType = 7;
    dlg.OnInitDialog();
    QCOMPARE(dlg.m_nTestType, 0);
    for (int t = 1; t <= 3; ++t) QVERIFY(!dlg.Button(t)->isChecked());
    dlg.Button(kTestConstantHead)->click();
    // The click alone stores the type in the member, before the dialog is accepted.
    QCOMPARE(dlg.m_nTestType, int(kTestConstantHead));
    QCOMPARE(dlg.Button(kTestConstantHead)->text(), QStringLiteral("C&onstant-Head Test"));
  }
};

QTEST_MAIN(SolutionChooserTest)
#include "solution_chooser_test.moc"
