// The well editor and the Edit>Wells list, driven offscreen on real documents: the pages of
// each test type, the enabling rules, the slug penetration rule, the refused values, Apply
// then Cancel, and the list's commands; last a well made in the list, edited, saved and read
// back.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "../model/doc_test_helpers.h"
#include "gui/editors/well_edit_sheet.h"
#include "gui/editors/well_obs.h"
#include "gui/editors/well_sheet.h"
#include "gui/framework/ms_flex_grid.h"
#include "model/well_table.h"
#include "platform/archive.h"

using namespace veld;

namespace {

// Finds the first page with this caption and returns its child widget of type W with the given
// object name. The result is null when the sheet has no such page, or when the named child is
// missing or of another type, so a wrong W looks the same as a missing field. The tests turn to a
// page before they look in it, except for General, which they read straight after Open.
template <class W>
W* Field(CMyPropertySheet& sheet, const QString& strPage, const char* pszName) {
  for (int i = 0; i < sheet.GetPageCount(); ++i)
    if (sheet.GetPage(i)->GetCaption() == strPage)
      return sheet.GetPage(i)->findChild<W*>(QString::fromLatin1(pszName));
  return nullptr;
}

// Returns -1 when the sheet has no such page. The tests go by caption because positions shift with
// the test type: Observations is page 5 in a slug test but page 4 in a pumping test.
int PageIndex(CMyPropertySheet& sheet, const QString& strPage) {
  for (int i = 0; i < sheet.GetPageCount(); ++i)
    if (sheet.GetPage(i)->GetCaption() == strPage) return i;
  return -1;
}

QStringList Captions(CMyPropertySheet& sheet) {
  QStringList list;
  for (int i = 0; i < sheet.GetPageCount(); ++i) list << sheet.GetPage(i)->GetCaption();
  return list;
}

// Writes the whole document into a memory archive, so that comparing two buffers compares
// everything Serialize writes without naming each field. State that Serialize leaves out needs a
// check of its own.
std::vector<std::uint8_t> Bytes(CVeldDoc& doc) {
  CArchive ar;
  doc.Serialize(ar);
  return ar.TakeBuffer();
}

std::vector<std::uint8_t> Bytes(CWell& well) {
  CArchive ar;
  well.Serialize(ar);
  return ar.TakeBuffer();
}

// A data set of nWells wells of the test type, each with a few observations.
void MakeWells(CDocFixture& f, int nTestType, int nWells) {
  f.m_doc.m_nTestType = nTestType;
  for (int i = 0; i < nWells; ++i) {
    // The wells stand in a row along x, 10 apart: with nWells = 3 they are W1 at 0, W2 at 10 and
    // W3 at 20. Tests rely on these names to tell which well moved or went.
    CWell& w = f.AddWell(WellName(i + 1), 10.0 * i, 0.0);
    CDocFixture::SetObs(w, {{1.0, 0.5}, {2.0, 0.4}, {3.0, 0.3}});
    w.SetTestType(nTestType);
  }
  // Corrections off, Butler (1998) eq. (6.11b) chosen.
  f.m_doc.m_slugCorrections = {0, 2, 0};
  // Comes last, when every well has its data and test type. A test that gives a well rates
  // afterwards has to call it again.
  f.m_doc.BuildWellLists();
}

}  // namespace

// Qt Test runs each private slot as a separate test. Each one builds its own documents, so no test
// depends on the wells of another; only the profile, the recording UI and the environment are
// shared.
class WellEditorTest : public QObject {
  Q_OBJECT

  CMemoryProfile m_profile;
  // Handed to the sheets through m_env. The documents have a UI of their own in the fixture, and
  // the message checks below read that one, f.m_ui.
  CRecordingUi m_ui;
  // Built from the two members above, which must stay declared before it because members are
  // initialised in declaration order.
  FrameworkEnv m_env{m_profile, m_ui, {}, {}};

  // An editor on well i of the document, built and shown.
  std::unique_ptr<CWellEditSheet> Open(CVeldDoc& doc, int i) {
    auto p = std::make_unique<CWellEditSheet>(m_env, QStringLiteral("well"));
    // The well is loaded before Create, since the set of pages depends on the test type and on
    // which well it is. The sheet works on the caller's document, so the fixture is declared first
    // and outlives it. The index is not range checked.
    p->LoadFromWell(&doc, *doc.m_wells[static_cast<size_t>(i)]);
    p->Create();
    p->show();
    return p;
  }
  // The data set written to a file and read into a new document; null when either fails.
  static std::unique_ptr<CVeldDoc> SaveAndReopen(CDocFixture& f) {
    // The directory and the file in it are removed when this function returns, so the caller
    // compares only what OnOpenDocument has read into the new document.
    QTemporaryDir dir;
    const std::filesystem::path path = dir.filePath(QStringLiteral("saved.vdr")).toStdString();
    f.m_doc.CheckErrors();
    // Both document calls report success as 1; anything else ends in a null pointer, which the
    // callers check before they use the result.
    if (f.m_doc.OnSaveDocument(path) != 1) return nullptr;
    auto p = std::make_unique<CVeldDoc>(f.m_ui, f.m_profile);
    if (p->OnOpenDocument(path) != 1) return nullptr;
    return p;
  }
  // A failed QVERIFY here returns from this helper only: the test is marked as failed, but its
  // body goes on with the next line. Since setText also writes to a disabled field, a Set that
  // works does not show that the user could have typed there.
  static void Set(CMyPropertySheet& s, const QString& strPage, const char* pszName, const QString& strText) {
    QVERIFY(s.SetActivePage(PageIndex(s, strPage)));
    QLineEdit* p = Field<QLineEdit>(s, strPage, pszName);
    QVERIFY2(p, pszName);
    p->setText(strText);
  }

private slots:
  // Qt Test calls this before each test function, so no message recorded by one test is seen by
  // the next.
  void init() { m_ui.Clear(); }

  void pagesFollowTheTestTypeAndTheWell() {
    const QStringList slug{"General",      "Aquifer", "Screen", "Radius", "Correction",
                           "Observations", "Symbols", "Curves", "Options"};
    const QStringList pumping{"General",      "Construction", "Radius", "Rates",
                              "Observations", "Symbols",      "Curves", "Options"};
    // The constant-head test well has the pumping pages plus one, put in at index 4, between Rates
    // and Observations. The other wells of that test have the plain pumping pages, as the last
    // case checks.
    QStringList chTest = pumping;
    chTest.insert(4, QStringLiteral("Constant Head"));
    struct Case {
      int nTestType, nWell;
      QStringList pages;
    };
    for (const Case& c : {Case{kTestSlug, 0, slug}, Case{kTestSlug, 1, slug}, Case{kTestPumping, 0, pumping},
                          Case{kTestConstantHead, 0, chTest}, Case{kTestConstantHead, 1, pumping}}) {
      CDocFixture f;
      MakeWells(f, c.nTestType, 2);
      auto pSheet = Open(f.m_doc, c.nWell);
      // Compares the number and order of the pages as well as their captions.
      QCOMPARE(Captions(*pSheet), c.pages);
    }
  }

  void slugScreenIsFullOnlyFromTheTopToTheBottomOfTheAquifer() {
    CDocFixture f;
    MakeWells(f, kTestSlug, 1);
    // With an aquifer 10 thick the screen is full only when d is 0 and L is at least 10. The case
    // 0 + 12 reaches past the bottom and is still full; 0 + 5 stops short. 1 + 10 ends at 11,
    // below the bottom, but starts under the top, so it is partial.
    f.m_doc.m_dThickness = 10.0;
    struct Case {
      const char *pszD, *pszL;
      int nPenetration;
    };
    for (const Case& c : {Case{"0", "10", kFullPenetration}, Case{"0", "12", kFullPenetration},
                          Case{"0", "5", kPartialPenetration}, Case{"1", "10", kPartialPenetration}}) {
      // Each case opens a new sheet on the same well, which still holds the values of the case
      // before. Both d and L are therefore set every time.
      auto pSheet = Open(f.m_doc, 0);
      Set(*pSheet, "Screen", "d", QString::fromLatin1(c.pszD));
      Set(*pSheet, "Screen", "L", QString::fromLatin1(c.pszL));
      pSheet->OnApplyNow();
      QVERIFY(pSheet->IsApplied());
      QCOMPARE(f.m_doc.m_wells[0]->m_nPenetration, c.nPenetration);
      // The stored bottom is d + L as typed and is not cut off at the aquifer's thickness: the
      // second case keeps 12, not 10.
      QCOMPARE(f.m_doc.m_wells[0]->GetScreenBottom(),
               QString::fromLatin1(c.pszD).toDouble() + QString::fromLatin1(c.pszL).toDouble());
    }
  }

  void fieldsAreEnabledByTheirSwitchesAndTheWellsPlace() {
    CDocFixture f;
    MakeWells(f, kTestSlug, 2);
    {
      // In a slug test the first well is the test well. For any other well H0, rsk, rp and the
      // corrections are disabled, while rw stays open.
      auto p = Open(f.m_doc, 1);  // not the test well
      QVERIFY(p->SetActivePage(PageIndex(*p, "Radius")));
      QVERIFY(!Field<QLineEdit>(*p, "Radius", "rsk")->isEnabled());
      QVERIFY(!Field<QLineEdit>(*p, "Radius", "rp")->isEnabled());
      QVERIFY(Field<QLineEdit>(*p, "Radius", "rw")->isEnabled());
      QVERIFY(!Field<QLineEdit>(*p, "General", "H0")->isEnabled());
      QVERIFY(p->SetActivePage(PageIndex(*p, "Correction")));
      QVERIFY(!Field<QCheckBox>(*p, "Correction", "effectiveRadius")->isEnabled());
      QVERIFY(!Field<QComboBox>(*p, "Correction", "method")->isEnabled());
      QVERIFY(p->SetActivePage(PageIndex(*p, "Options")));
      QVERIFY(!Field<QCheckBox>(*p, "Options", "showRates")->isEnabled());
    }
    {
      auto p = Open(f.m_doc, 0);
      QVERIFY(Field<QLineEdit>(*p, "General", "H0")->isEnabled());
      QVERIFY(p->SetActivePage(PageIndex(*p, "Correction")));
      auto* pFriction = Field<QCheckBox>(*p, "Correction", "friction");
      auto* pEffective = Field<QCheckBox>(*p, "Correction", "effectiveRadius");
      auto* pMethod = Field<QComboBox>(*p, "Correction", "method");
      auto* pPorosity = Field<QLineEdit>(*p, "Correction", "porosity");
      auto* pExpected = Field<QLineEdit>(*p, "Correction", "expectedH0");
      QVERIFY(!Field<QLineEdit>(*p, "Correction", "viscosity")->isEnabled());
      // click() toggles the box, so this switches friction on only because MakeWells left the
      // corrections off.
      pFriction->click();
      QVERIFY(Field<QLineEdit>(*p, "Correction", "viscosity")->isEnabled());
      QVERIFY(Field<QLineEdit>(*p, "Correction", "gravity")->isEnabled());
      // Friction opens viscosity and gravity but not these three, which depend on the effective
      // radius box.
      QVERIFY(!pMethod->isEnabled() && !pPorosity->isEnabled() && !pExpected->isEnabled());
      pEffective->click();
      // MakeWells put 2 in the middle slot of m_slugCorrections, and the list shows it as index 1:
      // the stored number is one higher than the list index here.
      QCOMPARE(pMethod->currentIndex(), 1);  // Butler (1998) eq. (6.11b): H(0)*, not n(e)
      QVERIFY(pMethod->isEnabled() && !pPorosity->isEnabled() && pExpected->isEnabled());
      pMethod->setCurrentIndex(0);
      // setCurrentIndex does not emit activated, which Qt sends only for a choice made by the
      // user. The test emits it by hand so that the page updates its fields as it would after a
      // real choice.
      emit pMethod->activated(0);
      QVERIFY(pPorosity->isEnabled() && !pExpected->isEnabled());
    }
    CDocFixture g;
    MakeWells(g, kTestPumping, 1);
    auto p = Open(g.m_doc, 0);
    QVERIFY(p->SetActivePage(PageIndex(*p, "Construction")));
    auto* pConfig = Field<QComboBox>(*p, "Construction", "configuration");
    const char* kFields[] = {"d", "L", "z", "zh", "Lh"};
    // One row for each configuration index, one column for each name in kFields, in the same
    // order. Row 1 opens d and L, row 2 only z, row 3 zh and Lh. A new field or configuration
    // needs its place in both arrays and in the loop limits.
    const bool kEnabled[4][5] = {{false, false, false, false, false},
                                 {true, true, false, false, false},
                                 {false, false, true, false, false},
                                 {false, false, false, true, true}};
    for (int n = 0; n < 4; ++n) {
      pConfig->setCurrentIndex(n);
      emit pConfig->activated(n);
      for (int k = 0; k < 5; ++k)
        QCOMPARE(Field<QLineEdit>(*p, "Construction", kFields[k])->isEnabled(), kEnabled[n][k]);
    }
    // isHidden is true only for a widget that was itself hidden, so the answer does not depend on
    // whether its parents are on screen.
    QVERIFY(!Field<QComboBox>(*p, "Construction", "unit")->isHidden());
  }

  void valuesThatWouldBreakTheSlugFormulasAreRefused() {
    struct Case {
      const char *pszPage, *pszField, *pszText;
      bool bFriction;
    };
    // Each text lies just outside what is accepted: H0 and viscosity may not be zero, gravity may
    // not be negative, rsk = 0.05 is less than the radii of 0.1 set below, and KzKr = 1.5 is above
    // 1.
    for (const Case& c : {Case{"General", "H0", "0", false}, Case{"Correction", "viscosity", "0", true},
                          Case{"Correction", "gravity", "-9.8", true}, Case{"Radius", "rsk", "0.05", false},
                          Case{"Aquifer", "KzKr", "1.5", false}}) {
      CDocFixture f;
      MakeWells(f, kTestSlug, 1);
      f.m_doc.m_wells[0]->SetRadii(0.1, 0.1, 0.1, 0.0, 0.0);
      // Slot 2 is the friction switch. It is set before the sheet opens, so that the viscosity and
      // gravity cases run with the correction in use.
      f.m_doc.m_slugCorrections[2] = c.bFriction ? 1 : 0;
      // Taken after the radii and the switch are set, so that the comparison below sees only what
      // Apply did.
      const std::vector<std::uint8_t> before = Bytes(f.m_doc);
      auto p = Open(f.m_doc, 0);
      Set(*p, c.pszPage, c.pszField, QString::fromLatin1(c.pszText));
      p->OnApplyNow();
      QVERIFY2(!p->IsApplied(), c.pszField);
      // A refused Apply must write nothing at all. A page that stored its values before another
      // page was refused would show up here as a difference.
      QVERIFY(Bytes(f.m_doc) == before);
    }
    // A falling head is negative: only zero is refused.
    CDocFixture f;
    MakeWells(f, kTestSlug, 1);
    auto p = Open(f.m_doc, 0);
    Set(*p, "General", "H0", QStringLiteral("-2.5"));
    p->OnApplyNow();
    QCOMPARE(f.m_doc.m_wells[0]->m_dInitialDisplacement, -2.5);
  }

  void applyThenCancelLeavesTheDocumentAsItWas() {
    CDocFixture f;
    MakeWells(f, kTestSlug, 2);
    CLinearSolution sol;
    f.Choose(sol, {1.0, 2.0, 0.0});
    f.m_doc.CheckErrors();
    f.m_doc.UpdateSolutionState(0, 1);
    f.m_doc.PushUndoState();
    f.m_doc.PushUndoState();
    f.m_doc.UndoStep();  // a redo step waits: the Apply's undo step must not cost it
    const std::vector<std::uint8_t> before = Bytes(f.m_doc);
    // Position, last step and list size are kept separately because Apply pushes an undo step and
    // Cancel must take it back without a trace in any of the three.
    const int nPos = f.m_doc.m_nUndoPos, nLast = f.m_doc.m_nUndoLast;
    const size_t nSize = f.m_doc.m_undoList.size();

    auto p = Open(f.m_doc, 0);
    // The edits cover both targets of the sheet: the name, H0 and the expected H0 belong to the
    // well, while thickness, anisotropy, corrections, viscosity and gravity belong to the
    // document. Cancel has to restore both.
    Set(*p, "General", "name", QStringLiteral("Test well"));
    Set(*p, "General", "H0", QStringLiteral("2.5"));
    Set(*p, "Aquifer", "b", QStringLiteral("33"));
    Set(*p, "Aquifer", "KzKr", QStringLiteral("0.25"));
    QVERIFY(p->SetActivePage(PageIndex(*p, "Correction")));
    // The two boxes are switched on before the fields they open are filled in.
    Field<QCheckBox>(*p, "Correction", "friction")->click();
    Field<QCheckBox>(*p, "Correction", "effectiveRadius")->click();
    Set(*p, "Correction", "viscosity", QStringLiteral("1e-5"));
    Set(*p, "Correction", "gravity", QStringLiteral("9.7"));
    Set(*p, "Correction", "expectedH0", QStringLiteral("3"));
    p->OnApplyNow();
    QVERIFY(p->IsApplied());
    CVeldDoc& d = f.m_doc;
    QCOMPARE(d.m_wells[0]->GetName(), std::string("Test well"));
    QCOMPARE(d.m_dThickness, 33.0);
    QCOMPARE(d.m_dAnisotropy, 0.25);
    // Shows which switch goes where: friction is stored in slot 2 and the effective radius
    // correction in slot 0.
    QCOMPARE(d.m_slugCorrections[2], 1);
    QCOMPARE(d.m_slugCorrections[0], 1);
    QCOMPARE(d.m_dKinematicViscosity, 1e-5);
    QCOMPARE(d.m_dGravity, 9.7);
    QCOMPARE(d.m_wells[0]->m_dExpectedInitialDisplacement, 3.0);
    // However many pages were changed, one Apply costs one undo step.
    QCOMPARE(d.m_nUndoPos, nPos + 1);

    p->OnCancel();
    QVERIFY(Bytes(d) == before);
    QCOMPARE(d.m_nUndoPos, nPos);
    QCOMPARE(d.m_nUndoLast, nLast);
    QCOMPARE(d.m_undoList.size(), nSize);
    // Equal counters do not prove that the waiting step itself survived, so the redo is also
    // carried out.
    d.RedoStep();
    QCOMPARE(d.m_nUndoPos, nPos + 1);
  }

  void slugTestWellStaysFirstAndEveryWellCannotGo() {
    CDocFixture f;
    MakeWells(f, kTestSlug, 3);
    CWellSheet sheet(m_env);
    sheet.SetDocument(&f.m_doc);
    sheet.Create();
    CWellsPage& page = sheet.Page();
    CWellListCtrl& list = page.List();
    QCOMPARE(list.topLevelItemCount(), 3);
    // The list has no Cancel because its commands change the document at once: the moves below are
    // seen in m_wells without any OK.
    QVERIFY(sheet.CancelButton()->isHidden());

    list.SelectOnly(0);
    QVERIFY(!page.Button(ID_WELL_DELETE)->isEnabled());
    QVERIFY(!page.Button(ID_WELL_MOVE_UP)->isEnabled());
    QVERIFY(!page.Button(ID_WELL_MOVE_DOWN)->isEnabled());
    QVERIFY(page.Button(ID_WELL_MODIFY)->isEnabled());
    // Commands are sent although their buttons are disabled, since the list must refuse them
    // itself. The checks after the next moves show that W1 is still first, that no message came up
    // and that the list does not count as changed.
    list.OnCommand(ID_WELL_DELETE);
    list.OnCommand(ID_WELL_MOVE_DOWN);
    list.SelectOnly(1);
    // Moving the second well up would push the test well out of first place, so only moving down
    // is open to it.
    QVERIFY(!page.Button(ID_WELL_MOVE_UP)->isEnabled());
    QVERIFY(page.Button(ID_WELL_MOVE_DOWN)->isEnabled());
    list.OnCommand(ID_WELL_MOVE_UP);
    QCOMPARE(f.m_doc.m_wells[0]->GetName(), std::string("W1"));
    QVERIFY(f.m_ui.Messages().empty());
    QVERIFY(!list.IsChanged());

    list.SelectOnly(2);
    list.OnCommand(ID_WELL_MOVE_UP);
    // W3 passes W2 and stops behind the test well. Its stored index is renumbered to its new
    // place, and the selection follows it.
    QCOMPARE(f.m_doc.m_wells[1]->GetName(), std::string("W3"));
    QCOMPARE(f.m_doc.m_wells[1]->GetIndex(), 1);
    QCOMPARE(list.FirstSelected(), 1);

    list.selectAll();
    QVERIFY(!page.Button(ID_WELL_DELETE)->isEnabled());
    // Called directly, past the disabled button. The handler has its own guard: it shows a stop
    // message and deletes nothing. The count of one message also shows that the refused commands
    // above were silent.
    list.OnWellDelete();
    QCOMPARE(f.m_doc.m_wells.size(), size_t(3));
    QCOMPARE(f.m_ui.Messages().size(), size_t(1));
    QCOMPARE(f.m_ui.Messages()[0].strText, std::string(kMsgDeleteAllWells));
    QVERIFY(f.m_ui.Messages()[0].GetIcon() == MsgIcon::Stop);
  }

  void deleteShowHideAndRenameWorkOnTheSelection() {
    CDocFixture f;
    MakeWells(f, kTestPumping, 4);
    // The rates make W1 a pumping well; the other three have none and are listed as observation
    // wells. The lists are rebuilt because MakeWells made them before the rates existed.
    CDocFixture::SetRates(*f.m_doc.m_wells[0], {{0.0, 5.0}});
    f.m_doc.BuildWellLists();
    CWellSheet sheet(m_env);
    sheet.SetDocument(&f.m_doc);
    sheet.Create();
    CWellListCtrl& list = sheet.Page().List();
    QCOMPARE(list.RowTip(0), QStringLiteral("Pumping Well"));
    QCOMPARE(list.RowTip(1), QStringLiteral("Obs. Well"));

    list.SelectOnly(1);
    // Adds to the selection, so W2 and W4 are now both selected and W3 between them is not.
    list.SelectItem(3);
    list.OnShowObservations(false);
    list.OnShowRates(false);
    for (int i : {0, 1, 2, 3}) {
      // Only the two selected wells, at indexes 1 and 3, may lose their flags.
      const bool bHidden = i == 1 || i == 3;
      QCOMPARE(f.m_doc.m_wells[static_cast<size_t>(i)]->m_bShowObservations, bHidden ? 0 : 1);
      QCOMPARE(f.m_doc.m_wells[static_cast<size_t>(i)]->m_bShowRates, bHidden ? 0 : 1);
    }
    // Show and Hide are both open for a selection of several wells, even though both wells are
    // already hidden. Modify and Rename are closed while two wells are selected.
    QVERIFY(list.IsCommandEnabled(ID_WELL_SHOW_OBS) && list.IsCommandEnabled(ID_WELL_HIDE_OBS));
    QVERIFY(!list.IsCommandEnabled(ID_WELL_MODIFY) && !list.IsCommandEnabled(ID_WELL_RENAME));

    // Cancel of the question keeps the wells; OK deletes both, and no list points at them.
    f.m_ui.QueueAnswer(IDCANCEL);
    // The question takes its answer from the queue, so each answer has to be queued before the
    // call that asks.
    list.OnWellDelete();
    QCOMPARE(f.m_doc.m_wells.size(), size_t(4));
    f.m_ui.QueueAnswer(IDOK);
    list.OnWellDelete();
    QCOMPARE(f.m_ui.Messages().back().strText, std::string(kMsgConfirmDeleteWells));
    QCOMPARE(f.m_doc.m_wells.size(), size_t(2));
    QCOMPARE(list.topLevelItemCount(), 2);
    // With W2 and W4 gone, W3 moves from index 2 to 1, and its stored index must follow.
    QCOMPARE(f.m_doc.m_wells[1]->GetName(), std::string("W3"));
    QCOMPARE(f.m_doc.m_wells[1]->GetIndex(), 1);
    // The document's lists hold plain pointers to wells owned by m_wells. An entry left from a
    // deleted well would dangle, so each one must match a well that is still there.
    for (CWell* p : f.m_doc.m_observationWells)
      QVERIFY(p == f.m_doc.m_wells[0].get() || p == f.m_doc.m_wells[1].get());
    QCOMPARE(f.m_doc.m_pumpingWells.size(), size_t(1));

    // Rename: an empty label is refused, a name is taken.
    list.topLevelItem(1)->setText(0, QString());
    // Setting the item's text stands in for editing the label in place. The empty text is put back
    // to the old name in the row as well as kept out of the well.
    QCOMPARE(f.m_doc.m_wells[1]->GetName(), std::string("W3"));
    QCOMPARE(list.topLevelItem(1)->text(0), QStringLiteral("W3"));
    list.topLevelItem(1)->setText(0, QStringLiteral("MW-9"));
    QCOMPARE(f.m_doc.m_wells[1]->GetName(), std::string("MW-9"));
    QVERIFY(list.IsChanged());
  }

  void importChooserIsReadOnlyAndMayChooseNothing() {
    CDocFixture f;
    MakeWells(f, kTestSlug, 2);
    CImportWellDlg dlg(m_env);
    dlg.SetDocument(&f.m_doc);
    // Called directly instead of running the dialog, so the test needs no modal loop.
    dlg.OnInitDialog();
    CWellListCtrl& list = dlg.List();
    QCOMPARE(list.topLevelItemCount(), 2);
    QCOMPARE(list.RowTip(0), QStringLiteral("Test Well"));
    QCOMPARE(list.topLevelItem(1)->text(6), QStringLiteral("0"));  // no rates in a slug test
    // The chooser uses the same list class as the editor's list, but here New and Delete must
    // leave the document alone.
    list.OnCommand(ID_WELL_NEW);
    list.OnCommand(ID_WELL_DELETE);
    QCOMPARE(f.m_doc.m_wells.size(), size_t(2));
    list.clearSelection();
    dlg.OnOK();
    // OK without a selection is allowed and gives -1, so a caller must check for it before using
    // the number as an index.
    QCOMPARE(dlg.m_nSelected, -1);
    list.SelectOnly(1);
    dlg.OnOK();
    QCOMPARE(dlg.m_nSelected, 1);
  }

  // The grids show six significant digits; OK used to store those texts back, so a logger's
  // 1363.258 became 1363.26 without anybody touching it. Only a cell the user changed takes
  // its text.
  void okKeepsEveryValueTheUserDidNotChange() {
    CDocFixture f;
    MakeWells(f, kTestPumping, 1);
    CWell& well = *f.m_doc.m_wells[0];
    // These values need more than six digits: 1234.5678 would come back from its displayed text as
    // 1234.57. The first two observations, 1363.258 and 1363.2581, even look the same in the grid.
    CDocFixture::SetRates(well, {{0.0, 1234.5678}, {1234567.25, 0.0}});
    CDocFixture::SetObs(well, {{60.0, 1363.258}, {1234567.5, 1363.2581}, {2345678.25, 0.123456789}}, 0.3333333);
    const TableRows obsBefore = ObservationRows(well);
    const TableRows ratesBefore = RateRows(well);

    auto p = Open(f.m_doc, 0);
    // Both grid pages are opened, so that OK is tested with their rounded texts on display.
    QVERIFY(p->SetActivePage(PageIndex(*p, "Rates")));
    QVERIFY(p->SetActivePage(PageIndex(*p, "Observations")));
    CWellObs& obs = p->ObsPage();
    // Row 0 and column 0 of the grid hold no data, so cell (1, 2) is value [0][1] of the
    // observation rows. In the same way the edit of cell (2, 2) below is expected at [1][1].
    QCOMPARE(obs.Grid().GetTextMatrix(1, 2), QStringLiteral("1363.26"));
    // The user changes one cell to what it already shows, and one to something else.
    obs.Grid().SetTextMatrix(2, 2, QStringLiteral("1363.2"));
    p->OnOK();
    QCOMPARE(p->GetModalResult(), int(IDOK));
    // The test follows IDOK with StoreToWell, as the sheet's caller, before it looks at the well.
    p->StoreToWell();

    TableRows obsExpected = obsBefore;
    obsExpected[1][1] = 1363.2;
    QVERIFY(ObservationRows(well) == obsExpected);
    QVERIFY(RateRows(well) == ratesBefore);

    const std::unique_ptr<CVeldDoc> pReopened = SaveAndReopen(f);
    QVERIFY(pReopened);
    QVERIFY(ObservationRows(*pReopened->m_wells[0]) == obsExpected);
    // QCOMPARE allows doubles a relative difference of about 1e-12. The rounded 1363.26 is off by
    // about 1.5e-6, so it would still fail here.
    QCOMPARE(ObservationRows(*pReopened->m_wells[0])[0][1], 1363.258);
    QVERIFY(RateRows(*pReopened->m_wells[0]) == ratesBefore);
  }

  void aWellMadeInTheListKeepsEveryFieldThroughTheFile() {
    CDocFixture f;
    MakeWells(f, kTestPumping, 1);
    f.m_doc.m_strTimeUnits = "day";
    CWellSheet sheet(m_env);
    sheet.SetDocument(&f.m_doc);
    sheet.Create();
    sheet.Page().List().OnWellNew();
    QCOMPARE(f.m_doc.m_wells.size(), size_t(2));
    CWell& well = *f.m_doc.m_wells[1];
    QCOMPARE(well.GetIndex(), 1);
    // A new well takes its time unit from the document, which is why the unit is set before the
    // list is used.
    QCOMPARE(well.GetTimeUnits(), std::string("day"));
    QCOMPARE(sheet.Page().List().FirstSelected(), 1);

    auto p = Open(f.m_doc, 1);
    Set(*p, "General", "name", QStringLiteral("PW-2"));
    Set(*p, "General", "x", QStringLiteral("12.5"));
    Set(*p, "General", "y", QStringLiteral("-3"));
    QVERIFY(p->SetActivePage(PageIndex(*p, "Construction")));
    auto* pConfig = Field<QComboBox>(*p, "Construction", "configuration");
    pConfig->setCurrentIndex(1);
    emit pConfig->activated(1);
    // The unit's index is packed into the same integer as the penetration: index 2 goes into the
    // upper 16 bits and the configuration into the lower ones, as the check of m_nPenetration
    // shows.
    Field<QComboBox>(*p, "Construction", "unit")->setCurrentIndex(2);
    Set(*p, "Construction", "d", QStringLiteral("4"));
    Set(*p, "Construction", "L", QStringLiteral("6"));
    Set(*p, "Radius", "rc", QStringLiteral("0.2"));
    Set(*p, "Radius", "rw", QStringLiteral("0.15"));
    Set(*p, "Radius", "req", QStringLiteral("0.05"));
    QVERIFY(p->SetActivePage(PageIndex(*p, "Rates")));
    // Pasted text has tabs between columns and a line break after each row: two rates here, and
    // two observations of three columns below.
    p->RatesPage().PasteText(QStringLiteral("0\t10\n100\t0\n"));
    QVERIFY(p->SetActivePage(PageIndex(*p, "Observations")));
    p->ObsPage().PasteText(QStringLiteral("1\t0.5\t1\n2\t0.7\t0.5\n"));
    QVERIFY(p->SetActivePage(PageIndex(*p, "Symbols")));
    Field<QComboBox>(*p, "Symbols", "symbol")->setCurrentIndex(3);
    Field<QComboBox>(*p, "Symbols", "size")->setCurrentIndex(4);
    Set(*p, "Symbols", "thickness", QStringLiteral("3"));
    QVERIFY(p->SetActivePage(PageIndex(*p, "Curves")));
    Field<QComboBox>(*p, "Curves", "typeStyle")->setCurrentIndex(2);
    // The derivative curve stops following the type curve, so the thickness of 4 set next is its
    // own.
    Field<QCheckBox>(*p, "Curves", "sameAsType")->setChecked(false);
    Set(*p, "Curves", "derivThickness", QStringLiteral("4"));
    QVERIFY(p->SetActivePage(PageIndex(*p, "Options")));
    Field<QCheckBox>(*p, "Options", "active")->setChecked(false);
    p->OnOK();
    QCOMPARE(p->GetModalResult(), int(IDOK));
    p->StoreToWell();

    QCOMPARE(well.GetName(), std::string("PW-2"));
    QCOMPARE(well.m_nPenetration, (2 << 16) | kPartialPenetration);
    QCOMPARE(well.GetScreenBottom(), 10.0);
    QCOMPARE(well.GetRateCount(), 2);
    QCOMPARE(well.GetObsCount(), 2);
    // The list position is not the stored code: symbol index 3 is the diamond with code 5, and
    // size index 4 is stored as size code 5.
    QCOMPARE(well.m_obsSymbol.strName, std::string("diamond"));
    QCOMPARE(well.m_obsSymbol.nCode, 5);
    QCOMPARE(well.m_obsSymbol.nSizeCode, 5);
    QCOMPARE(well.m_typeCurve.nStyle, 2);
    QCOMPARE(well.m_bDerivCurveSameAsType, 0);
    QCOMPARE(well.m_derivCurve.nThickness, 4);
    QCOMPARE(well.m_bActive, 0);

    const std::unique_ptr<CVeldDoc> pReopened = SaveAndReopen(f);
    QVERIFY(pReopened);
    CVeldDoc& reopened = *pReopened;
    QCOMPARE(reopened.m_wells.size(), size_t(2));
    // Covers every field the well serializes, including those not checked one by one above.
    QVERIFY(Bytes(*reopened.m_wells[1]) == Bytes(well));
    QCOMPARE(reopened.m_wells[1]->GetName(), std::string("PW-2"));
  }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(WellEditorTest)
#include "well_editor_test.moc"
