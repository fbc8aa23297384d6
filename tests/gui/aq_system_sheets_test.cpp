// The aquifer system's property sheets driven offscreen through the program's own
// UI services (OK takes the edited values, Cancel none, no Apply button, the layer
// page's refusals and units label), and the Model page with its tree: filling,
// the model switch, the context menus' commands and their disabled ends, names
// edited in the tree, and properties opened from it; the Layers grid page.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "gui/app/qt_ui_services.h"
#include "gui/editors/aq_system_pages.h"
#include "gui/editors/aq_system_tree.h"
#include "gui/editors/layer_page.h"
#include "gui/framework/balloon_tip.h"
#include "gui/framework/ms_flex_grid.h"
#include "model/veld_doc.h"
#include "platform/recording_ui.h"
#include "with_modal.h"

using namespace veld;

namespace {

// Looks a widget up by object name at any depth below parent. The result is null when the name is
// missing or the widget is of another type, which the Cancel test uses to skip fields a sheet
// lacks.
template <class W>
W* Child(QWidget& parent, const char* pszName) {
  return parent.findChild<W*>(QString::fromLatin1(pszName));
}

// Takes column 0 of the direct children only, in tree order, so one comparison checks names, order
// and count together.
QStringList Labels(const QTreeWidgetItem* pItem) {
  QStringList labels;
  for (int k = 0; k < pItem->childCount(); ++k) labels << pItem->child(k)->text(0);
  return labels;
}

// Finds the action by object name, not by its visible text, and only while it is a child of the
// menu; null otherwise.
QAction* Command(QMenu& menu, const char* pszName) {
  return menu.findChild<QAction*>(QString::fromLatin1(pszName));
}

}  // namespace

// Qt Test runs all the slots on one object, so the UI services and environment are shared, while
// each test builds its own document, system or layers and leaves nothing behind for the next.
class AQSystemSheetsTest : public QObject {
  Q_OBJECT

  CMemoryProfile m_profile;
  CQtUiServices m_ui;
  // Declared after m_profile and m_ui because members are built in order of declaration and this
  // one is built from both.
  FrameworkEnv m_env{m_profile, m_ui, {}, {}};
  // Goes to the documents only; the sheets are opened through m_ui.
  CRecordingUi m_docUi;
  CMemoryProfile m_docProfile;

  // Runs the object's sheet through the UI services; fill acts on it and ends it.
  bool Edit(CMyObject& obj, const CVeldDoc* pDoc, const std::function<void(CMyPropertySheet&)>& fill) {
    // The callable given to WithModal returns nothing, so the answer of EditProperties comes out
    // through this captured variable.
    bool bOk = false;
    WithModal<CMyPropertySheet>([&] { bOk = obj.EditProperties(m_ui, pDoc); }, fill);
    return bOk;
  }

private slots:
  // Qt Test calls this once before the first test. m_env is built with m_ui, so m_ui can only be
  // given its environment afterwards.
  void initTestCase() { m_ui.SetFrameworkEnv(&m_env); }

  void unitSheetShowsTheUnitAndOkTakesTheEdits() {
    CAQUnit unit(kUnitAquitard, "Clay");
    // A check that fails inside this lambda leaves the lambda only, before the click on OK; the
    // checks after Edit still run.
    const bool bOk = Edit(unit, nullptr, [](CMyPropertySheet& sheet) {
      QCOMPARE(sheet.windowTitle(), QStringLiteral("Aquifer/Aquitard Unit Properties"));
      QCOMPARE(sheet.GetPageCount(), 1);
      QCOMPARE(sheet.GetPage(0)->GetCaption(), QStringLiteral("Unit"));
      QVERIFY(!sheet.ApplyButton() || !sheet.ApplyButton()->isVisible());
      auto* pType = Child<QComboBox>(sheet, "type");
      QCOMPARE(pType->currentText(), QStringLiteral("Aquitard"));
      QVERIFY(Child<QCheckBox>(sheet, "active")->isChecked());
      QCOMPARE(Child<QLineEdit>(sheet, "name")->text(), QStringLiteral("Clay"));
      // Index 0 is the aquifer entry, as the comparison with kUnitAquifer after OK shows.
      pType->setCurrentIndex(0);
      Child<QCheckBox>(sheet, "active")->setChecked(false);
      Child<QLineEdit>(sheet, "name")->setText(QStringLiteral("Sand"));
      sheet.OkButton()->click();
    });
    QVERIFY(bOk);
    QCOMPARE(unit.m_nUnitType, int(kUnitAquifer));
    QCOMPARE(unit.m_bActive, 0);
    QCOMPARE(unit.GetName(), std::string("Sand"));
  }

  void cancelLeavesEachObjectAsItWas() {
    CVeldDoc doc(m_docUi, m_docProfile);
    CAQSystem& sys = doc.m_aqSystem;
    // One script serves all three sheets, so every field but the name is set only where it exists.
    // The values differ from those in the document (single-layer against multi-layer, the other
    // unit type, 99 against 55), so an edit that slipped through Cancel would show.
    auto scribble = [](CMyPropertySheet& sheet) {
      Child<QLineEdit>(sheet, "name")->setText(QStringLiteral("Changed"));
      if (auto* p = Child<QComboBox>(sheet, "model")) p->setCurrentIndex(0);
      if (auto* p = Child<QComboBox>(sheet, "type")) p->setCurrentIndex(1);
      if (auto* p = Child<QLineEdit>(sheet, "thickness")) p->setText(QStringLiteral("99"));
      sheet.CancelButton()->click();
    };
    QVERIFY(!Edit(sys, &doc, scribble));
    QVERIFY(!Edit(*sys.GetUnit(0), &doc, scribble));
    // Unit index first, then layer index, both from zero: the third layer of the first unit,
    // "Bedrock".
    QVERIFY(!Edit(*sys.GetLayer(0, 2), &doc, scribble));
    QCOMPARE(sys.GetName(), std::string("Two-Aquifer System"));
    QCOMPARE(sys.GetType(), int(kMultiLayerModel));
    QCOMPARE(sys.GetUnitName(0), std::string("Aquifer 1"));
    QCOMPARE(sys.GetUnit(0)->m_nUnitType, int(kUnitAquifer));
    QCOMPARE(sys.GetLayerName(0, 2), std::string("Bedrock"));
    QCOMPARE(sys.GetLayer(0, 2)->m_thickness.m_dValue, 55.0);
  }

  void systemSheetSwitchesTheModelOfEveryUnit() {
    CAQSystem sys;
    QVERIFY(Edit(sys, nullptr, [](CMyPropertySheet& sheet) {
      QCOMPARE(sheet.windowTitle(), QStringLiteral("Aquifer System Properties"));
      auto* pModel = Child<QComboBox>(sheet, "model");
      QCOMPARE(pModel->currentText(), QStringLiteral("Single-layer model"));
      // A bare CAQSystem starts with the single-layer model, unlike the one in a new document, so
      // index 1 is a real change here.
      pModel->setCurrentIndex(1);
      Child<QLineEdit>(sheet, "name")->setText(QStringLiteral("Basin Fill"));
      sheet.OkButton()->click();
    }));
    QCOMPARE(sys.GetName(), std::string("Basin Fill"));
    QCOMPARE(sys.GetType(), int(kMultiLayerModel));
    // Every unit keeps its own copy of the model, which has to follow the type of the system.
    for (const auto& p : sys.m_units) QCOMPARE(p->m_bMultiLayer, int(kMultiLayerModel));
  }

  void layerPageShowsTheDataSetUnitAndRefusesSublayerCountsOutOfRange() {
    CVeldDoc doc(m_docUi, m_docProfile);
    doc.m_strLengthUnits = std::string(1, 'm');  // not from a literal: GCC 12 warns of a false overlap there
    CAQLayer& layer = *doc.m_aqSystem.GetLayer(0, 1);
    QVERIFY(Edit(layer, &doc, [](CMyPropertySheet& sheet) {
      QCOMPARE(sheet.windowTitle(), QStringLiteral("Aquifer/Aquitard Layer Properties"));
      QCOMPARE(Child<QLabel>(sheet, "units")->text(), QStringLiteral("m"));
      QCOMPARE(Child<QLineEdit>(sheet, "thickness")->text(), QStringLiteral("25"));
      auto* pCount = Child<QLineEdit>(sheet, "sublayers");
      QCOMPARE(pCount->text(), QStringLiteral("3"));
      // The nearest whole numbers outside the range, one at each end.
      for (const char* psz : {"0", "101"}) {
        pCount->setText(QString::fromLatin1(psz));
        sheet.OkButton()->click();
        QVERIFY2(sheet.isVisible(), psz);  // refused: the sheet stays
        // The tip of the first round may still be a child of the sheet in the second, so the last
        // one found is read.
        const auto tips = sheet.findChildren<CBalloonTip*>();
        QVERIFY(!tips.isEmpty());
        QCOMPARE(tips.back()->Text(), QStringLiteral("Enter a number between 1 and 100."));
      }
      // The arrows stop at the ends of the range.
      pCount->setText(QStringLiteral("100"));
      Child<QToolButton>(sheet, "sublayersUp")->click();
      QCOMPARE(pCount->text(), QStringLiteral("100"));
      pCount->setText(QStringLiteral("1"));
      Child<QToolButton>(sheet, "sublayersDown")->click();
      QCOMPARE(pCount->text(), QStringLiteral("1"));
      // The upper bound itself is allowed: 100 passes OK and reaches m_nSublayers, where 101 was
      // refused.
      pCount->setText(QStringLiteral("100"));
      Child<QLineEdit>(sheet, "thickness")->setText(QStringLiteral("27.5"));
      Child<QLineEdit>(sheet, "name")->setText(QStringLiteral("Saprolite"));
      Child<QCheckBox>(sheet, "doublePorosity")->setChecked(true);
      // Saving fails if the directory is missing; mkpath also succeeds when it already exists. The
      // picture is taken before OK, while the edited sheet is still open.
      QDir().mkpath(QStringLiteral(VELD_TEST_OUTPUT_DIR));
      QVERIFY(sheet.grab().save(QStringLiteral(VELD_TEST_OUTPUT_DIR "/aq_layer_sheet.png")));
      sheet.OkButton()->click();
    }));
    QCOMPARE(layer.GetName(), std::string("Saprolite"));
    QCOMPARE(layer.m_thickness.m_dValue, 27.5);
    QCOMPARE(layer.m_nSublayers, 100);
  }

  void modelPageFillsItsTreeAndSwitchesTheModel() {
    CAQSystem sys;
    // The sheet first: the page, a child of its window, goes before it.
    CMyPropertySheet sheet(m_env, QStringLiteral("Model"));
    // Locals are destroyed in reverse order, so the page leaves the sheet's children before the
    // sheet goes. Declared the other way round, Qt would delete a stack object as a child.
    CLayerListPage page(m_env);
    page.SetSystem(&sys);
    sheet.AddPage(&page);
    QVERIFY(sheet.Create());
    CAQSystemTree& tree = page.Tree();
    QCOMPARE(tree.topLevelItemCount(), 1);
    QTreeWidgetItem* pRoot = tree.topLevelItem(0);
    QCOMPARE(pRoot->text(0), QStringLiteral("Two-Aquifer System"));
    QCOMPARE(Labels(pRoot), (QStringList{"Aquifer 1", "Aquitard 1", "Aquifer 2"}));
    // Child positions match unit indices. The cast gives both sides of QCOMPARE the same pointer
    // type.
    QCOMPARE(tree.ObjectOf(pRoot->child(1)), static_cast<CMyObject*>(sys.GetUnit(1)));
    QCOMPARE(Labels(pRoot->child(0)), QStringList{"Layer 1"});

    sys.AddLayer(0, "Sand");  // waits for the multi-layer model
    sys.SetType(kMultiLayerModel);
    // The same call now takes effect. Of the two calls only this one leaves a layer, so "Sand"
    // appears once in the labels below.
    sys.AddLayer(0, "Sand");
    sys.SetType(kSingleLayerModel);
    auto* pModel = Child<QComboBox>(page, "model");
    QCOMPARE(pModel->currentIndex(), 0);
    pModel->setCurrentIndex(1);
    // QComboBox emits activated only when the user chooses an entry, not on setCurrentIndex, so
    // the test emits it.
    emit pModel->activated(1);
    QCOMPARE(sys.GetType(), int(kMultiLayerModel));
    // Fetched again, since the switch may have rebuilt the items and left the old pointer
    // dangling.
    pRoot = tree.topLevelItem(0);
    QCOMPARE(Labels(pRoot->child(0)), (QStringList{"Layer 1", "Sand"}));
    // Choosing the entry already chosen changes nothing.
    QTreeWidgetItem* pBefore = tree.topLevelItem(0);
    // An unchanged root item shows that the tree was not refilled.
    emit pModel->activated(1);
    QCOMPARE(tree.topLevelItem(0), pBefore);
    QCOMPARE(sys.GetType(), int(kMultiLayerModel));
  }

  void treeMenusChangeTheClickedObjectAndDisableTheEnds() {
    CAQSystem sys;
    CAQSystemTree tree;
    tree.SetEditContext(&m_ui, nullptr);
    tree.SetSystem(&sys);
    // Looks the root up on every use, so no item pointer is held across a command that may refill
    // the tree.
    auto root = [&] { return tree.topLevelItem(0); };
    // Triggers a command as a click would, and only if it is present and enabled. The caller owns
    // the menu, which must live until trigger returns.
    auto run = [&](QTreeWidgetItem* pItem, const char* pszCommand) {
      std::unique_ptr<QMenu> pMenu(tree.MakeContextMenu(pItem));
      QVERIFY(pMenu);
      QAction* pAction = Command(*pMenu, pszCommand);
      QVERIFY2(pAction && pAction->isEnabled(), pszCommand);
      pAction->trigger();
    };
    // False stands for no menu, no such command, or a disabled one.
    auto enabled = [&](QTreeWidgetItem* pItem, const char* pszCommand) {
      std::unique_ptr<QMenu> pMenu(tree.MakeContextMenu(pItem));
      QAction* pAction = pMenu ? Command(*pMenu, pszCommand) : nullptr;
      return pAction && pAction->isEnabled();
    };

    // Single-layer model: no inserts or deletes, and no moves past the ends.
    QVERIFY(!enabled(root()->child(0), "insertAquifer"));
    QVERIFY(!enabled(root()->child(1), "deleteUnit"));
    QVERIFY(!enabled(root()->child(0), "moveUp"));
    QVERIFY(enabled(root()->child(0), "moveDown"));
    QVERIFY(!enabled(root()->child(2), "moveDown"));
    // The only layer of its unit, hence at both ends at once. The pointer is used for queries only
    // and dropped before the next command runs.
    QTreeWidgetItem* pLayer = root()->child(1)->child(0);
    QVERIFY(!enabled(pLayer, "insertLayer"));
    QVERIFY(!enabled(pLayer, "deleteLayer"));
    QVERIFY(!enabled(pLayer, "moveUp"));
    QVERIFY(!enabled(pLayer, "moveDown"));
    run(root()->child(2), "moveUp");  // units move in both models
    QCOMPARE(Labels(root()), (QStringList{"Aquifer 1", "Aquifer 2", "Aquitard 1"}));

    sys.SetType(kMultiLayerModel);
    // The type was set on the system directly, not through the tree, so the tree is filled again
    // by hand.
    tree.Fill();
    // New units go in before the clicked one: index 1 gives Aquifer 1, New Unit, Aquifer 2,
    // Aquitard 1, and the aquifer then inserted at index 0 pushes the new aquitard to index 2.
    run(root()->child(1), "insertAquitard");
    run(root()->child(0), "insertAquifer");
    QCOMPARE(Labels(root()), (QStringList{"New Unit", "Aquifer 1", "New Unit", "Aquifer 2", "Aquitard 1"}));
    QCOMPARE(sys.GetUnit(2)->m_nUnitType, int(kUnitAquitard));
    // Delete on the second "New Unit" deletes that unit, not the first of the name.
    run(root()->child(2), "deleteUnit");
    QCOMPARE(Labels(root()), (QStringList{"New Unit", "Aquifer 1", "Aquifer 2", "Aquitard 1"}));
    // The two new units share a name and differ in type; the aquifer being left proves that the
    // clicked one went.
    QCOMPARE(sys.GetUnit(0)->m_nUnitType, int(kUnitAquifer));

    run(root()->child(1), "addLayer");
    run(root()->child(1), "addLayer");
    QCOMPARE(Labels(root()->child(1)), (QStringList{"Layer 1", "New Layer", "New Layer"}));
    root()->child(1)->child(2)->setText(0, QStringLiteral("Gravel"));  // edited in place
    run(root()->child(1)->child(2), "moveUp");
    QCOMPARE(Labels(root()->child(1)), (QStringList{"Layer 1", "Gravel", "New Layer"}));
    QCOMPARE(sys.GetLayerName(1, 1), std::string("Gravel"));
    QVERIFY(!enabled(root()->child(1)->child(2), "moveDown"));
    QVERIFY(!enabled(root()->child(1)->child(0), "moveUp"));
    // Inserting before "Layer 1" gives New Layer, Layer 1, Gravel, New Layer, so the delete at
    // index 3 takes the last one.
    run(root()->child(1)->child(0), "insertLayer");
    run(root()->child(1)->child(3), "deleteLayer");
    QCOMPARE(Labels(root()->child(1)), (QStringList{"New Layer", "Layer 1", "Gravel"}));
    QVERIFY(!enabled(root()->child(3), "moveDown"));
    QVERIFY(enabled(root(), "properties"));
  }

  void treeNamesAndPropertiesReachTheObjects() {
    CVeldDoc doc(m_docUi, m_docProfile);
    CAQSystem& sys = doc.m_aqSystem;
    // The sheet first: the page, a child of its window, goes before it.
    CMyPropertySheet sheet(m_env, QStringLiteral("Model"));
    CLayerListPage page(m_env);
    page.SetSystem(&sys, &doc);
    sheet.AddPage(&page);
    QVERIFY(sheet.Create());
    CAQSystemTree& tree = page.Tree();
    QTreeWidgetItem* pRoot = tree.topLevelItem(0);
    pRoot->setText(0, QStringLiteral("Basin"));
    // pRoot is used again after its own rename, so editing a name must leave the tree's items
    // standing.
    pRoot->child(1)->setText(0, QStringLiteral("Confining Bed"));
    QVERIFY(page.Validate());
    QCOMPARE(sys.GetName(), std::string("Basin"));
    QCOMPARE(sys.GetUnitName(1), std::string("Confining Bed"));

    std::unique_ptr<QMenu> pMenu(tree.MakeContextMenu(tree.topLevelItem(0)->child(0)->child(0)));
    QVERIFY(pMenu);
    // The menu owns the triggered action and has to outlive the modal run of the sheet it opens.
    WithModal<CMyPropertySheet>([&] { Command(*pMenu, "properties")->trigger(); },
                                [](CMyPropertySheet& s) {
                                  QCOMPARE(Child<QLineEdit>(s, "name")->text(), QStringLiteral("Soil"));
                                  Child<QLineEdit>(s, "name")->setText(QStringLiteral("Topsoil"));
                                  s.OkButton()->click();
                                });
    QCOMPARE(sys.GetLayerName(0, 0), std::string("Topsoil"));
    QCOMPARE(tree.topLevelItem(0)->child(0)->child(0)->text(0), QStringLiteral("Topsoil"));
    // An artefact to look at: the Model page with the document's system.
    QDir().mkpath(QStringLiteral(VELD_TEST_OUTPUT_DIR));
    sheet.resize(360, 420);
    QVERIFY(sheet.grab().save(QStringLiteral(VELD_TEST_OUTPUT_DIR "/aq_system_model_page.png")));
  }

  void layersPageMovesRowsAndStoresTheRowsBack() {
    CVeldDoc doc(m_docUi, m_docProfile);
    CMyPropertySheet sheet(m_env, QStringLiteral("Layers"));
    CLayerPage page(m_env);
    page.SetSource(&doc.m_layers);
    sheet.AddPage(&page);
    QVERIFY(sheet.Create());
    CMyFlexGrid& g = page.Grid();
    // Data rows count from 0 and grid rows from 1, below the header, so data row 0 is grid row 1.
    // Column 0 holds the row number; name, thickness and count follow in columns 1 to 3.
    auto row = [&](int nDataRow) { return page.GetRowStrings(nDataRow, 3); };
    QCOMPARE(page.GetDataRows(), 3);
    QCOMPARE(row(0), (QStringList{"Aquifer 2", "1", "1"}));
    QCOMPARE(row(1), (QStringList{"Aquitard 1", "1", "1"}));
    QCOMPARE(g.GetTextMatrix(3, 0), QStringLiteral("3"));

    g.SetRow(1);
    page.OnMoveUp();  // the first data row stays where it is
    QCOMPARE(row(0).front(), QStringLiteral("Aquifer 2"));
    g.SetRow(3);
    page.OnMoveDown();  // so does the last
    QCOMPARE(row(2).front(), QStringLiteral("Aquifer 1"));
    g.SetRow(1);
    page.OnMoveDown();
    QCOMPARE(row(0).front(), QStringLiteral("Aquitard 1"));
    QCOMPARE(row(1).front(), QStringLiteral("Aquifer 2"));
    QCOMPARE(g.GetRow(), 1);                               // the current row index stays
    QCOMPARE(g.GetTextMatrix(1, 0), QStringLiteral("1"));  // and the row numbers
    // Grid row 2 now holds "Aquifer 2"; moving it up restores the starting order, on which the
    // cells typed below depend.
    g.SetRow(2);
    page.Button(ID_LAYER_MOVE_UP)->click();
    QCOMPARE(row(0).front(), QStringLiteral("Aquifer 2"));

    // A row typed after the last layer becomes a new default layer, then takes the cells.
    page.AddRows(2);
    g.SetTextMatrix(4, 1, QStringLiteral("Sand"));
    g.SetTextMatrix(4, 2, QStringLiteral("2.5"));
    g.SetTextMatrix(4, 3, QStringLiteral("4"));
    // Grid row 2 is data row 1, so the thickness lands in m_layers[1], "Aquitard 1".
    g.SetTextMatrix(2, 2, QStringLiteral("7.25"));
    sheet.OkButton()->click();
    QCOMPARE(sheet.GetModalResult(), int(IDOK));
    QCOMPARE(doc.m_layers.size(), std::size_t(4));
    QCOMPARE(doc.m_layers[1]->m_strName, std::string("Aquitard 1"));
    QCOMPARE(doc.m_layers[1]->m_dThickness, 7.25);
    const CLayer& added = *doc.m_layers[3];
    QCOMPARE(added.m_strName, std::string("Sand"));
    // No kind was typed for the row, so this is the default of a new layer.
    QCOMPARE(added.m_nKind, int(kUnitAquifer));
    QCOMPARE(added.m_dThickness, 2.5);
    QCOMPARE(added.m_nCount, 4);
  }

  void layersPageDropsRowsDeletedFromTheEnd() {
    std::vector<std::unique_ptr<CLayer>> layers;
    layers.push_back(std::make_unique<CLayer>(kUnitAquifer, "Top"));
    layers.push_back(std::make_unique<CLayer>(kUnitAquitard, "Bottom"));
    CMyPropertySheet sheet(m_env, QStringLiteral("Layers"));
    CLayerPage page(m_env);
    page.SetSource(&layers);
    sheet.AddPage(&page);
    QVERIFY(sheet.Create());
    // Blanking all three cells of the last grid row is what deletes its layer.
    for (int c = 1; c <= 3; ++c) page.Grid().SetTextMatrix(2, c, QString());
    // Stores the rows back without going through OK, shrinking the vector itself from two layers
    // to one.
    page.EndEdit();
    QCOMPARE(layers.size(), std::size_t(1));
    QCOMPARE(layers[0]->m_strName, std::string("Top"));
  }
};

// Supplies main with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(AQSystemSheetsTest)
#include "aq_system_sheets_test.moc"
