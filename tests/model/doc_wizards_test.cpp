// The document's side of Edit>Annotations and of the new-data-set launchers: what goes into
// the annotations sheet and the wizards, what comes back after OK or Finish, and a cancelled
// wizard that leaves the document as it was, without the wells made for it.
#include <gtest/gtest.h>

#include <functional>

#include "model/annotations_record.h"
#include "model/doc_test_helpers.h"
#include "model/new_data_set_record.h"
#include "model/units.h"

namespace veld {
namespace {

// Scripts the sheets and wizards: each edits the record it is given, or cancels.
class CWizardUi : public CRecordingUi {
public:
  // The record is kept before the script edits it, so annotationsIn shows what the document put
  // into the sheet. An empty fnAnnotations stands for Cancel.
  bool RunAnnotationsSheet(CVeldDoc&, AnnotationsRecord& rec) override {
    annotationsIn.push_back(rec);
    if (!fnAnnotations) return false;
    fnAnnotations(rec);
    return true;
  }
  // nSingleWell scripts the whole answer: 0 asks for two wells, 1 for a single well, and a
  // negative value cancels and leaves bSingleWell untouched.
  bool RunPumpingTestTypeDialog(int& bSingleWell) override {
    ++nTypeQuestions;
    if (nSingleWell < 0) return false;
    bSingleWell = nSingleWell;
    return true;
  }
  // The copy is taken before fnWizard runs, so wizards holds the document's presets and not the
  // script's edits. Its well pointers are only compared with each other later, since a cancelled
  // run takes the new wells out of the document again.
  bool RunNewDataSetWizard(NewDataSetRecord& rec) override {
    wizards.push_back(rec);
    return fnWizard ? fnWizard(rec) : false;
  }
  std::function<void(AnnotationsRecord&)> fnAnnotations;
  std::function<bool(NewDataSetRecord&)> fnWizard;
  std::vector<AnnotationsRecord> annotationsIn;
  std::vector<NewDataSetRecord> wizards;
  int nSingleWell = 0;  // -1: the question is cancelled
  int nTypeQuestions = 0;
};

class DocWizardsTest : public ::testing::Test {
protected:
  CWizardUi m_ui;
  CMemoryProfile m_profile;
  // Built from references to m_ui and m_profile, so both must be declared above it.
  CVeldDoc m_doc{m_ui, m_profile};
  // Declared last and therefore destroyed before m_doc; a test that registers it as observer
  // removes it again before it ends.
  CHintView m_view;
};

TEST_F(DocWizardsTest, AnnotationsComeBackOnOkWithHintZeroAndNoDataCheck) {
  m_doc.AddObserver(&m_view);
  m_doc.m_strTitle = "T";
  m_doc.m_strNotes = "notes";
  m_doc.OnEditAnnotations();  // Cancel
  ASSERT_EQ(m_ui.annotationsIn.size(), 1u);
  EXPECT_EQ(m_ui.annotationsIn[0].m_strTitle, "T");
  EXPECT_EQ(m_ui.annotationsIn[0].m_strNotes, "notes");
  EXPECT_FALSE(m_doc.IsModified());
  EXPECT_TRUE(m_view.hints.empty());

  // Cleared first, so that the 0 expected after OK shows that OK itself does not raise the flag.
  m_doc.m_bDataChanged = 0;
  // Only one text is edited; the title "T" checked below shows that the untouched texts come back
  // unchanged.
  m_ui.fnAnnotations = [](AnnotationsRecord& rec) { rec.m_strCompany = "Quillmarsh"; };
  m_doc.OnEditAnnotations();
  EXPECT_EQ(m_doc.m_strCompany, "Quillmarsh");
  EXPECT_EQ(m_doc.m_strTitle, "T");
  EXPECT_TRUE(m_doc.IsModified());
  EXPECT_EQ(m_doc.m_bDataChanged, 0);  // annotations change no result
  // A list with one element, the hint 0: OK notifies once, and the cancelled run before it added
  // nothing.
  EXPECT_EQ(m_view.hints, std::vector<int>{0});
  m_doc.RemoveObserver(&m_view);
}

TEST(ProjectInfoDefaults, SevenTextsWithoutTitleAndNotes) {
  CMemoryProfile profile;
  // All nine texts are filled and differ from each other, so a text stored under another's key or
  // wrongly left out would break the comparison. Nine less title and notes leaves the seven.
  const AnnotationsRecord rec{"title", "co", "cl", "42", "here", "PW", "OW", "today", "notes"};
  SaveProjectInfoDefaults(profile, rec);
  CRecordingUi ui;
  CVeldDoc doc(ui, profile);
  AnnotationsRecord expected = rec;
  expected.m_strTitle.clear();
  expected.m_strNotes.clear();
  EXPECT_EQ(doc.Annotations(), expected);
}

TEST_F(DocWizardsTest, APumpingTestWizardFillsItsTwoNewWellsOnFinish) {
  m_doc.m_strNotes = "kept";
  m_ui.fnWizard = [](NewDataSetRecord& rec) {
    rec.units.m_strLengthUnits.assign(1, 'm');  // not = "m": GCC 12 warns falsely on that here
    rec.units.m_strRateUnits = "m\u00b3/day";
    // Has to follow the edits of the single unit texts, because the derived ones are made from
    // them. The script never sets the rate's volume unit itself, yet the document must end up with
    // "m" for it.
    rec.units = rec.units.WithDerivedStrings();
    rec.projectInfo.m_strTitle = "Oude Korendijk";
    rec.projectInfo.m_strNotes = "not taken";
    rec.aquifer.m_dThickness = 7.0;
    rec.pumpingWell.strName = "PW";
    rec.obsWell.strName = "H30";
    rec.obsWell.dX = 30.0;
    // Rates and readings go straight into the wells through the pointers, while names, position
    // and thickness travel in the record and reach the document after Finish. These two calls are
    // also what puts one well into each of the pumping and observation lists checked below.
    rec.pPumpingWell->AddRatePeriod(0.0, 788.0, 1);
    rec.pObsWell->SetObservation(1.0, 0.23, 1.0, 1);
    return true;
  };
  EXPECT_EQ(m_doc.NewPumpingTestWizard(NewDataSetKind::PumpingTest), 1);
  ASSERT_EQ(m_ui.wizards.size(), 1u);
  // Still the presets: the observation well is the second of the two new wells, hence list index
  // 1, counted from 0.
  const NewDataSetRecord& in = m_ui.wizards[0];
  EXPECT_EQ(in.TestType(), kTestPumping);
  EXPECT_NE(in.pPumpingWell, in.pObsWell);
  EXPECT_EQ(in.obsWell.nListIndex, 1);

  ASSERT_EQ(m_doc.m_wells.size(), 2u);
  EXPECT_EQ(m_doc.m_wells[0]->GetName(), "PW");
  EXPECT_EQ(m_doc.m_wells[1]->GetName(), "H30");
  EXPECT_EQ(m_doc.m_wells[1]->m_dX, 30.0);
  EXPECT_EQ(m_doc.m_wells[1]->GetLengthUnits(), "m");
  EXPECT_EQ(m_doc.m_wells[0]->GetRateUnits(), "m\u00b3/day");
  EXPECT_EQ(m_doc.m_nTestType, kTestPumping);
  EXPECT_EQ(m_doc.m_strRateVolumeUnits, "m");
  EXPECT_EQ(m_doc.m_strTitle, "Oude Korendijk");
  EXPECT_EQ(m_doc.m_strNotes, "kept");
  EXPECT_EQ(m_doc.m_dThickness, 7.0);
  EXPECT_EQ(m_doc.m_bForwardSolution, 0);
  EXPECT_EQ(m_doc.m_pumpingWells.size(), 1u);
  EXPECT_EQ(m_doc.m_observationWells.size(), 1u);
  EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(DocWizardsTest, AForwardSolutionTakesTInItsShownUnit) {
  m_ui.nSingleWell = 1;
  m_ui.fnWizard = [](NewDataSetRecord& rec) {
    // Conductivity in m/day over data in feet and minutes: T is entered in m²/day.
    rec.units.m_strHyKUnits = "m/day";
    rec.units = rec.units.WithDerivedStrings();
    rec.dTimeMin = 0.1;
    rec.dTimeMax = 500.0;
    // Comes to about 0.7475 ft²/min in the units of the data, the value expected of the document
    // below.
    rec.dTransmissivity = 100.0;
    rec.dStorativity = 2e-4;
    return true;
  };
  EXPECT_EQ(m_doc.NewPumpingTestWizard(NewDataSetKind::ForwardSolution), 1);
  ASSERT_EQ(m_ui.wizards.size(), 1u);
  EXPECT_EQ(m_ui.wizards[0].pPumpingWell, m_ui.wizards[0].pObsWell);  // single well
  ASSERT_EQ(m_doc.m_wells.size(), 1u);
  EXPECT_EQ(m_doc.m_bForwardSolution, 1);
  EXPECT_EQ(m_doc.m_dDefaultTimeMin, 0.1);
  EXPECT_EQ(m_doc.m_dDefaultTimeMax, 500.0);
  // 100 m²/day in ft²/min: 100 / (0.3048² x 1440), a foot being 0.3048 m.
  EXPECT_NEAR(m_doc.GetNamedValue(0), 100.0 / (0.3048 * 0.3048 * 1440.0), 1e-12);
  // Storativity has no dimension, so it must arrive unconverted and is compared exactly.
  EXPECT_EQ(m_doc.GetNamedValue(1), 2e-4);
}

TEST_F(DocWizardsTest, ACancelledWizardLeavesNoWellsAndNoAdvancedValuesBehind) {
  // One well before File>New's wizard runs (a launcher called on a data set with wells).
  m_doc.AddNewWell()->SetName("old");
  const double dSlab = m_doc.m_dSlabThickness;
  m_ui.fnWizard = [](NewDataSetRecord& rec) {
    // Written through pDocument into the document itself, not into the record, so dropping the
    // record on Cancel is not enough: the document has to put the old value back.
    rec.pDocument->m_dSlabThickness = 5.0;  // what the Advanced button stores at once
    // Uses pObsWell because a slug test has no pumping well. The reading would make a leftover
    // well show up in the observation list.
    rec.pObsWell->SetObservation(1.0, 0.5, 1.0, 1);
    return false;
  };
  // The four kinds run in turn on the same document, so anything one cancelled wizard leaves
  // behind also fails the rounds after it.
  for (NewDataSetKind k : {NewDataSetKind::PumpingTest, NewDataSetKind::ForwardSolution,
                           NewDataSetKind::ConstantHeadTest, NewDataSetKind::SlugTest}) {
    EXPECT_EQ(m_doc.RunNewDataSetWizard(k), 0);
    ASSERT_EQ(m_doc.m_wells.size(), 1u);
    EXPECT_EQ(m_doc.m_wells[0]->GetName(), "old");
    EXPECT_EQ(m_doc.m_wells[0]->GetIndex(), 0);
    EXPECT_TRUE(m_doc.m_observationWells.empty());
    EXPECT_EQ(m_doc.m_dSlabThickness, dSlab);
    EXPECT_EQ(m_doc.m_nTestType, kTestNone);
  }
  EXPECT_EQ(m_ui.wizards.size(), 4u);
  EXPECT_FALSE(m_doc.IsModified());

  // The single-well question cancelled: no wizard, nothing made.
  m_ui.nSingleWell = -1;
  // The wizard count stays at the 4 of the loop, which shows that the question comes before the
  // wizard.
  EXPECT_EQ(m_doc.NewPumpingTestWizard(NewDataSetKind::PumpingTest), 0);
  EXPECT_EQ(m_ui.wizards.size(), 4u);
  EXPECT_EQ(m_doc.m_wells.size(), 1u);
}

TEST_F(DocWizardsTest, TheConstantHeadWellIsBothWellsAndTheSlugWellBringsItsCorrections) {
  m_ui.fnWizard = [](NewDataSetRecord& rec) {
    rec.pPumpingWell->AddRatePeriod(0.0, 5.0, 1);
    // Set in the pumping well's record only. The observation record describes the same well and is
    // left as it came, and 2.5 must still be what the well holds.
    rec.pumpingWell.dConstantHead = 2.5;
    return true;
  };
  EXPECT_EQ(m_doc.NewConstantHeadTestWizard(), 1);
  ASSERT_EQ(m_doc.m_wells.size(), 1u);
  EXPECT_EQ(m_ui.wizards.back().pPumpingWell, m_ui.wizards.back().pObsWell);
  EXPECT_EQ(m_doc.m_wells[0]->GetIndex(), 0);
  EXPECT_EQ(m_doc.m_wells[0]->m_dConstantHead, 2.5);
  EXPECT_EQ(m_doc.m_nTestType, kTestConstantHead);

  CWizardUi ui;
  CVeldDoc doc(ui, m_profile);
  ui.fnWizard = [](NewDataSetRecord& rec) {
    // These checks run only if the wizard is reached; the return value 1 expected below confirms
    // that it was.
    EXPECT_EQ(rec.pPumpingWell, nullptr);
    EXPECT_TRUE(rec.obsWell.IsSlug());
    // For a slug test the thickness and corrections are entered in the well's own record, unlike
    // the pumping test's rec.aquifer, but are stored in the document.
    rec.obsWell.aquifer.m_dThickness = 12.0;
    rec.obsWell.slug.m_slugCorrections[2] = 1;
    rec.obsWell.strName = "MW-1";
    return true;
  };
  EXPECT_EQ(doc.NewSlugTestWizard(), 1);
  ASSERT_EQ(doc.m_wells.size(), 1u);
  EXPECT_EQ(doc.m_wells[0]->GetName(), "MW-1");
  EXPECT_EQ(doc.m_dThickness, 12.0);
  EXPECT_EQ(doc.m_slugCorrections[2], 1);
  EXPECT_EQ(doc.m_nTestType, kTestSlug);
}

TEST_F(DocWizardsTest, FileNewRunsTheChosenWizardAndNotifiesWhateverTheOutcome) {
  m_doc.AddObserver(&m_view);
  m_ui.QueueNewDataSetChoice("Slug Test Wizard");
  // Cancels the wizard, yet File>New still returns 1 and sends its one hint, 5, with no wells in
  // the document.
  m_ui.fnWizard = [](NewDataSetRecord&) { return false; };
  EXPECT_EQ(m_doc.OnNewDocument(), 1);
  ASSERT_EQ(m_ui.wizards.size(), 1u);
  EXPECT_EQ(m_ui.wizards[0].nKind, NewDataSetKind::SlugTest);
  EXPECT_TRUE(m_doc.m_wells.empty());
  EXPECT_EQ(m_view.hints, std::vector<int>{5});
  m_doc.RemoveObserver(&m_view);
}

}  // namespace
}  // namespace veld

namespace veld {
namespace {

class CSelectWellUi : public CRecordingUi {
public:
  bool RunSelectWellDialog(SelectWellRequest& rq) override {
    requests.push_back(rq);
    if (strAnswer.empty()) return false;
    // Runs on past a match, so among equal names the last is selected: "B" in A, B, B gives 2. A
    // name that is not offered leaves the preselection as it was and still counts as OK.
    for (size_t i = 0; i < rq.names.size(); ++i)
      if (rq.names[i] == strAnswer) rq.nSelected = static_cast<int>(i);
    return true;
  }
  std::vector<SelectWellRequest> requests;
  std::string strAnswer;
};

TEST(ChooseObsWell, OffersTheShownWellsAndFindsTheFirstOfTheChosenName) {
  CSelectWellUi ui;
  CMemoryProfile profile;
  CVeldDoc doc(ui, profile);
  const auto addObs = [&](const char* pName, int bShow) {
    CWell* p = doc.AddNewWell();
    p->SetName(pName);
    // The reading makes this an observation well; the lists follow only at the next
    // BuildWellLists.
    p->SetObservation(1.0, 0.1, 1.0, 1);
    p->m_bShowObservations = bShow;
  };
  addObs("A", 1);
  doc.BuildWellLists();
  EXPECT_EQ(doc.ChooseObsWell("A"), 0);  // one well: nothing to ask
  EXPECT_TRUE(ui.requests.empty());

  addObs("hidden", 0);
  addObs("B", 1);
  addObs("B", 1);
  doc.BuildWellLists();
  ui.strAnswer = "B";
  // In order of creation the wells are A 0, hidden 1, B 2 and B 3. The hidden one is not offered
  // but still counts, so the first B is 2.
  EXPECT_EQ(doc.ChooseObsWell("B", "Select Well to Match"), 2);
  ASSERT_EQ(ui.requests.size(), 1u);
  EXPECT_EQ(ui.requests[0].names, (std::vector<std::string>{"A", "B", "B"}));
  EXPECT_EQ(ui.requests[0].strPreselect, "B");
  EXPECT_EQ(ui.requests[0].strTitle, "Select Well to Match");
  ui.strAnswer.clear();
  EXPECT_EQ(doc.ChooseObsWell("A"), -1);  // Cancel
}

}  // namespace
}  // namespace veld
