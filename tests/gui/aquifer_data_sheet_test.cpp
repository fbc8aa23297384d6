// The aquifer data sheet driven offscreen: its pages in each mode, the fields'
// checks, the boundary exchange with floating locations, the sketch, Apply and
// Cancel against the document, the anisotropy conversion of a family parameter,
// and the effect of a boundary entered here on the Theis curve of the Oude
// Korendijk example, checked against a sum of W(u) = E1(u) over the pumping well
// and its image computed here from libstdc++'s std::expint (E1(u) = -Ei(-u)).
#include "gui/editors/aquifer_data_sheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <numbers>

#include "gui/framework/offscreen_button.h"
#include "model/doc_observer.h"
#include "model/veld_doc.h"
#include "platform/recording_ui.h"
#include "solutions/anisotropy_family.h"
#include "solutions/sol_theis1935.h"
#include "with_modal.h"

using namespace veld;

namespace {

constexpr std::uint32_t kTheis = 0x10001;

template <class W>
W* Child(QWidget& parent, const char* pszName) {
  return parent.findChild<W*>(QString::fromLatin1(pszName));
}

QStringList Tabs(const CMyPropertySheet& sheet) {
  QStringList tabs;
  for (int i = 0; i < sheet.GetPageCount(); ++i) tabs << sheet.GetPage(i)->GetCaption();
  return tabs;
}

// The sheet is handed to the script while it runs modally; the script ends it.
class CSheetUi : public CRecordingUi {
public:
  CSheetUi() : m_env{m_profile, *this, {}, {}} {}
  bool RunAquiferDataSheet(CVeldDoc& doc, AquiferRecord& rec) override {
    ++m_nRuns;
    CAquiferDataSheet sheet(m_env, AquiferSheetMode::Full, doc.m_nTestType);
    sheet.LoadFromDocument(doc, rec);
    QTimer::singleShot(0, &sheet, [&] { m_script(sheet); });
    QTimer::singleShot(5000, &sheet, [&] { sheet.EndDialog(IDCANCEL); });
    if (sheet.DoModal() != IDOK) return false;
    rec = sheet.GetRecord();
    return true;
  }
  CMemoryProfile m_profile;
  FrameworkEnv m_env;
  std::function<void(CAquiferDataSheet&)> m_script;
  int m_nRuns = 0;
};

class CHintCounter : public IDocObserver {
public:
  void OnUpdate(int nHint) override { hints.push_back(nHint); }
  std::vector<int> hints;
};

// A delayed-gravity-response stand-in: Theis with the family conversion of beta.
class CBetaSolution : public CSolTheis1935Hantush1961 {
public:
  void FamilyToRatio(double dFamily, double r, double b, double& dKzKr) const override {
    DelayedYieldFamilyToRatio(dFamily, r, b, dKzKr);
  }
  void RatioToFamily(double dKzKr, double r, double b, double& dFamily) const override {
    DelayedYieldRatioToFamily(dKzKr, r, b, dFamily);
  }
};

double E1(double u) {
  return -std::expint(-u);
}

std::filesystem::path Example() {
  return std::filesystem::path(VELD_EXAMPLES_DIR) / "oude_korendijk.vdr";
}

}  // namespace

class AquiferDataSheetTest : public QObject {
  Q_OBJECT

  CMemoryProfile m_profile;
  CRecordingUi m_ui;
  FrameworkEnv m_env{m_profile, m_ui, {}, {}};

  void SetSide(CVeldDoc& doc, int k, double x1, double y1, double x2, double y2, int nType) {
    doc.m_boundaries[static_cast<size_t>(k)]->SetGeometry(x1, y1, x2, y2, nType);
  }

  // Opens the Boundaries page of a full sheet on the document.
  CAquiferBoundariesPage& OpenBoundaries(CAquiferDataSheet& sheet, CVeldDoc& doc) {
    sheet.LoadFromDocument(doc);
    sheet.Create();
    sheet.SetActivePage(sheet.GetPageCount() - 1);
    return sheet.m_pageBoundaries;
  }

  static QImage Sketch(CAquiferBoundariesPage& page) {
    return Child<COffscreenButton>(page, "diagram")->GetBitmap()->toImage();
  }

private slots:
  void init() { m_ui.Clear(); }

  void pagesFollowTheModeAndTheTestType_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("testType");
    QTest::addColumn<QStringList>("tabs");
    QTest::addColumn<bool>("apply");
    const QStringList all = {"General", "Aquitard", "Double Porosity", "Single Fracture",
                             "Wedge",   "Trench",   "Boundaries"};
    const QStringList four = all.mid(0, 4);
    QTest::newRow("full pumping") << int(AquiferSheetMode::Full) << 1 << all << true;
    QTest::newRow("full slug") << int(AquiferSheetMode::Full) << 2 << four << true;
    QTest::newRow("full constant head") << int(AquiferSheetMode::Full) << 3 << four << true;
    QTest::newRow("wizard pumping") << int(AquiferSheetMode::Wizard) << 1 << all.mid(1) << false;
    QTest::newRow("wizard constant head") << int(AquiferSheetMode::Wizard) << 3 << all.mid(1, 3) << false;
    QTest::newRow("boundaries only") << int(AquiferSheetMode::BoundariesOnly) << 1
                                     << QStringList{"Boundaries"} << false;
    QTest::newRow("boundaries only, slug")
        << int(AquiferSheetMode::BoundariesOnly) << 2 << QStringList{"Boundaries"} << false;
  }
  void pagesFollowTheModeAndTheTestType() {
    QFETCH(int, mode);
    QFETCH(int, testType);
    QFETCH(QStringList, tabs);
    QFETCH(bool, apply);
    CAquiferDataSheet sheet(m_env, AquiferSheetMode(mode), testType);
    QVERIFY(sheet.Create());
    QCOMPARE(sheet.windowTitle(), QStringLiteral("Aquifer/Aquitard Properties"));
    QCOMPARE(Tabs(sheet), tabs);
    QCOMPARE(sheet.GetActiveIndex(), 0);
    QCOMPARE(sheet.ApplyButton()->isVisibleTo(&sheet), apply);
    QCOMPARE(sheet.m_pageGeneral.m_nTestType, testType);
  }

  // Kz/Kr may be 1 but not more; the second aquitard may be 0, its default.
  void fieldsAcceptAndRefuseTheirBounds_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("Kz/Kr 1") << 0 << "anisotropy"
                             << "1" << true;
    QTest::newRow("Kz/Kr 1.0001") << 0 << "anisotropy"
                                  << "1.0001" << false;
    QTest::newRow("Kz/Kr 0") << 0 << "anisotropy"
                             << "0" << false;
    QTest::newRow("b 0") << 0 << "thickness"
                         << "0" << false;
    QTest::newRow("first aquitard 0") << 1 << "aquitard1"
                                      << "0" << false;
    QTest::newRow("second aquitard 0") << 1 << "aquitard2"
                                       << "0" << true;
    QTest::newRow("second aquitard -1") << 1 << "aquitard2"
                                        << "-1" << false;
    QTest::newRow("fracture depth 0") << 3 << "fractureDepth"
                                      << "0" << true;
    QTest::newRow("slope 360") << 4 << "slopeOrientation"
                               << "360" << true;
    QTest::newRow("slope 361") << 4 << "slopeOrientation"
                               << "361" << false;
  }
  void fieldsAcceptAndRefuseTheirBounds() {
    QFETCH(int, page);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    CRecordingUi ui;
    CMemoryProfile profile;
    CVeldDoc doc(ui, profile);
    doc.m_nTestType = kTestPumping;
    CAquiferDataSheet sheet(m_env, AquiferSheetMode::Full, kTestPumping);
    sheet.LoadFromDocument(doc);
    QVERIFY(sheet.Create());
    QVERIFY(sheet.SetActivePage(page));
    CMyPropertyPage* pPage = sheet.GetActivePage();
    Child<QLineEdit>(*pPage, field.toLatin1().constData())->setText(text);
    QCOMPARE(pPage->Validate(), accepted);
    // A refused field keeps the sheet open on OK.
    sheet.OnOK();
    QCOMPARE(sheet.GetModalResult() == IDOK, accepted);
  }

  // Opened on a new data set, the Aquitard page takes its defaults (0 for the
  // second aquitard) and OK goes through without the user touching anything.
  void defaultSecondAquitardDoesNotTrapTheUser() {
    CRecordingUi ui;
    CMemoryProfile profile;
    CVeldDoc doc(ui, profile);
    doc.m_nTestType = kTestPumping;
    doc.m_dAquitardThickness2 = 0.0;
    CAquiferDataSheet sheet(m_env, AquiferSheetMode::Full, kTestPumping);
    sheet.LoadFromDocument(doc);
    QVERIFY(sheet.Create());
    QVERIFY(sheet.SetActivePage(1));
    QCOMPARE(Child<QLineEdit>(sheet.m_pageAquitard, "aquitard2")->text(), QStringLiteral("0"));
    QVERIFY(sheet.SetActivePage(0));  // leaving validates
    sheet.OnOK();
    QCOMPARE(sheet.GetModalResult(), int(IDOK));
    QCOMPARE(sheet.GetRecord().values.m_dAquitardThickness2, 0.0);
  }

  // The General page of the constant-head wizard opens the sheet on Aquitard,
  // Double Porosity and Single Fracture; OK stores those values alone, without
  // b, Kz/Kr or the modified flag.
  void wizardAdvancedStoresAllButTheGeneralValues() {
    CRecordingUi ui;
    CMemoryProfile profile;
    CVeldDoc doc(ui, profile);
    CAquiferGeneralPage page(m_env);
    page.m_bShowAdvanced = true;
    page.m_nTestType = kTestConstantHead;
    page.SetFromDocument(doc);
    QVERIFY(page.OnInitDialog());
    QVERIFY(page.OnSetActive());
    QCOMPARE(Child<QLabel>(page, "units")->text(), QStringLiteral("ft"));  // a new data set's unit
    Child<QLineEdit>(page, "thickness")->setText(QStringLiteral("12"));
    QVERIFY(page.Validate());
    auto* pAdvanced = Child<QPushButton>(page, "advanced");
    QVERIFY(pAdvanced->isVisibleTo(&page));
    WithModal<CAquiferDataSheet>(
        [&] { pAdvanced->click(); },
        [](CAquiferDataSheet& sheet) {
          QCOMPARE(Tabs(sheet), (QStringList{"Aquitard", "Double Porosity", "Single Fracture"}));
          QCOMPARE(sheet.GetActivePage(), &sheet.m_pageAquitard);
          QVERIFY(!sheet.ApplyButton()->isVisibleTo(&sheet));
          Child<QLineEdit>(sheet.m_pageAquitard, "aquitard1")->setText(QStringLiteral("5"));
          sheet.OnOK();
        });
    QCOMPARE(doc.m_dAquitardThickness1, 5.0);
    QCOMPARE(doc.m_dThickness, 1.0);  // the wizard stores b itself
    QVERIFY(!doc.IsModified());
    page.StoreToDocument(doc);
    QCOMPARE(doc.m_dThickness, 12.0);
  }

  // A-B of type -1: Floating; only A-B is drawn, the corners and the other sides
  // are locked, and OK writes -1 back.
  void floatingLocationsRoundTrip() {
    CRecordingUi ui;
    CMemoryProfile profile;
    CVeldDoc doc(ui, profile);
    doc.m_nTestType = kTestPumping;
    doc.m_bBoundariesEnabled = 1;
    SetSide(doc, 0, -10.0, 5.0, 20.0, 5.0, -1);
    SetSide(doc, 1, 20.0, 5.0, 20.0, -40.0, 1);
    SetSide(doc, 2, 20.0, -40.0, -10.0, -40.0, 2);
    SetSide(doc, 3, -10.0, -40.0, -10.0, 5.0, 1);
    CAquiferDataSheet sheet(m_env, AquiferSheetMode::Full, kTestPumping);
    CAquiferBoundariesPage& page = OpenBoundaries(sheet, doc);
    QCOMPARE(Child<QComboBox>(page, "locations")->currentIndex(), int(kLocationsFloating));
    QCOMPARE(Child<QComboBox>(page, "typeAB")->currentIndex(), 1);
    QVERIFY(Child<QComboBox>(page, "typeAB")->isEnabled());
    QVERIFY(!Child<QComboBox>(page, "typeBC")->isEnabled());
    QVERIFY(!Child<QLineEdit>(page, "ax")->isEnabled());
    QCOMPARE(Child<QLineEdit>(page, "cy")->text(), QStringLiteral("-40"));

    const QImage img = Sketch(page);
    const int w = img.width(), h = img.height();
    QCOMPARE(img.pixelColor(w / 2, h / 8), QColor(Qt::black));      // A-B drawn
    QCOMPARE(img.pixelColor(7 * w / 8, h / 2), QColor(Qt::white));  // B-C not
    QCOMPARE(img.pixelColor(w / 2, 7 * h / 8), QColor(Qt::white));  // C-D not

    sheet.OnOK();
    QCOMPARE(sheet.GetModalResult(), int(IDOK));
    const AquiferRecord rec = sheet.GetRecord();
    QCOMPARE(rec.sides[0].nType, -1);
    QCOMPARE(rec.sides[2].nType, 2);
    doc.StoreAquiferRecord(rec);
    QCOMPARE(doc.m_boundaries[0]->GetType(), -1);
    QCOMPARE(doc.m_boundaries[1]->GetY2(), -40.0);
  }

  // Corners are 5 x 5 black squares at W/8 and 7W/8, H/8 and 7H/8; no flow is
  // black, constant head blue, none nothing.
  void sketchCornersAndSides() {
    CRecordingUi ui;
    CMemoryProfile profile;
    CVeldDoc doc(ui, profile);
    doc.m_nTestType = kTestPumping;
    doc.m_bBoundariesEnabled = 1;
    SetSide(doc, 0, 0, 0, 1, 0, 1);
    SetSide(doc, 1, 1, 0, 1, 1, 2);
    SetSide(doc, 2, 1, 1, 0, 1, 0);
    SetSide(doc, 3, 0, 1, 0, 0, 1);
    CAquiferDataSheet sheet(m_env, AquiferSheetMode::Full, kTestPumping);
    CAquiferBoundariesPage& page = OpenBoundaries(sheet, doc);
    QImage img = Sketch(page);
    const int w = img.width(), h = img.height();
    QVERIFY(w > 40 && h > 40);
    const QPoint corners[4] = {
        {w / 8, h / 8}, {7 * w / 8, h / 8}, {7 * w / 8, 7 * h / 8}, {w / 8, 7 * h / 8}};
    for (const QPoint& c : corners) {
      for (int dx : {-2, 0, 2})
        for (int dy : {-2, 0, 2}) QCOMPARE(img.pixelColor(c.x() + dx, c.y() + dy), QColor(Qt::black));
      // Just outside the square, away from the sides: white.
      QCOMPARE(img.pixelColor(c.x() - 3, c.y() - 3), QColor(Qt::white));
    }
    QCOMPARE(img.pixelColor(0, 0), QColor(Qt::white));
    QCOMPARE(img.pixelColor(w / 2, h / 8), QColor(Qt::black));      // A-B no flow
    QCOMPARE(img.pixelColor(7 * w / 8, h / 2), QColor(Qt::blue));   // B-C constant head
    QCOMPARE(img.pixelColor(w / 2, 7 * h / 8), QColor(Qt::white));  // C-D none
    QCOMPARE(img.pixelColor(w / 8, h / 2), QColor(Qt::black));      // D-A no flow

    // A type chosen in the list redraws at once.
    auto* pCD = Child<QComboBox>(page, "typeCD");
    pCD->setCurrentIndex(2);
    emit pCD->activated(2);
    img = Sketch(page);
    QCOMPARE(img.pixelColor(w / 2, 7 * h / 8), QColor(Qt::blue));
    QVERIFY(page.IsModified());
  }

  // Apply stores everything, Cancel afterwards puts everything back: the values,
  // the boundaries, the image-well settings and the backed-up named values.
  void applyThenCancelLeavesTheDocumentAsItWas() {
    CRecordingUi ui;
    CMemoryProfile profile;
    CVeldDoc doc(ui, profile);
    QCOMPARE(doc.OnOpenDocument(Example()), 1);
    doc.m_dImageTolerance = 2e-5;
    doc.m_nReflectionLimit = 500;
    doc.m_bBoundariesEnabled = 0;
    const AquiferRecord before = doc.GetAquiferRecord();
    int nRefreshes = 0;
    FrameworkEnv env{m_profile, m_ui, {}, [&](unsigned nMsg, std::uintptr_t, std::intptr_t) -> std::intptr_t {
                       if (nMsg == 0x50A) ++nRefreshes;
                       return 0;
                     }};

    CAquiferDataSheet sheet(env, AquiferSheetMode::Full, kTestPumping);
    sheet.LoadFromDocument(doc);
    QVERIFY(sheet.Create());
    Child<QLineEdit>(sheet.m_pageGeneral, "thickness")->setText(QStringLiteral("9"));
    QVERIFY(sheet.SetActivePage(6));
    CAquiferBoundariesPage& page = sheet.m_pageBoundaries;
    Child<QCheckBox>(page, "enableBoundaries")->click();
    QVERIFY(page.IsModified());
    // Typed limits go past the arrows' 9999.
    WithModal<CImageWellOptionsDlg>(
        [&] { Child<QPushButton>(page, "advanced")->click(); },
        [](CImageWellOptionsDlg& dlg) {
          QCOMPARE(Child<QLineEdit>(dlg, "tolerance")->text(), QStringLiteral("2e-05"));
          Child<QLineEdit>(dlg, "tolerance")->setText(QStringLiteral("1e-6"));
          Child<QLineEdit>(dlg, "maxReflections")->setText(QStringLiteral("20000"));
          dlg.accept();
        });
    sheet.OnApplyNow();
    QVERIFY(sheet.IsApplied());
    QCOMPARE(doc.m_dThickness, 9.0);
    QCOMPARE(doc.m_dImageTolerance, 1e-6);
    QCOMPARE(doc.m_nReflectionLimit, 20000);
    QCOMPARE(doc.m_bBoundariesEnabled, 1);
    QCOMPARE(nRefreshes, 1);

    sheet.OnCancel();
    QCOMPARE(sheet.GetModalResult(), int(IDCANCEL));
    QVERIFY(doc.GetAquiferRecord() == before);
    QCOMPARE(doc.m_dImageTolerance, 2e-5);
    QCOMPARE(doc.m_nReflectionLimit, 500);
    QCOMPARE(doc.m_bBoundariesEnabled, 0);
    QCOMPARE(nRefreshes, 2);
  }

  void imageWellDialogRefusesItsBounds() {
    CImageWellOptionsDlg dlg(m_env);
    QVERIFY(dlg.OnInitDialog());
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Advanced"));
    const struct {
      const char* pTolerance;
      const char* pMaximum;
      bool bAccepted;
    } cases[] = {{"1e-10", "1", true},   {"0.0001", "99999", true}, {"1e-11", "10", false},
                 {"0.001", "10", false}, {"1e-5", "0", false},      {"1e-5", "100000", false}};
    for (const auto& c : cases) {
      Child<QLineEdit>(dlg, "tolerance")->setText(QLatin1String(c.pTolerance));
      Child<QLineEdit>(dlg, "maxReflections")->setText(QLatin1String(c.pMaximum));
      QCOMPARE(dlg.UpdateData(true), c.bAccepted);
    }
  }

  // The mound dialogs' set goes in and comes back; the document is never touched.
  void boundariesOnlyNeverTouchesTheDataSet() {
    CRecordingUi ui;
    CMemoryProfile profile;
    CVeldDoc doc(ui, profile);
    QCOMPARE(doc.OnOpenDocument(Example()), 1);
    const AquiferRecord before = doc.GetAquiferRecord();
    std::array<std::unique_ptr<CAQBoundary>, 4> own;
    std::array<CAQBoundary*, 4> set{};
    for (size_t i = 0; i < 4; ++i) set[i] = (own[i] = std::make_unique<CAQBoundary>()).get();

    CAquiferDataSheet sheet(m_env, AquiferSheetMode::BoundariesOnly, doc.m_nTestType);
    sheet.SetBoundaries(set, 3e-5, 77, 0);
    QVERIFY(sheet.Create());
    CAquiferBoundariesPage& page = sheet.m_pageBoundaries;
    Child<QCheckBox>(page, "enableBoundaries")->click();
    Child<QLineEdit>(page, "bx")->setText(QStringLiteral("100"));
    Child<QComboBox>(page, "typeAB")->setCurrentIndex(2);
    sheet.OnOK();
    QCOMPARE(sheet.GetModalResult(), int(IDOK));
    double dTolerance = 0.0;
    int nLimit = 0, bEnabled = 0;
    sheet.GetBoundaries(set, dTolerance, nLimit, bEnabled);
    QCOMPARE(own[0]->GetX2(), 100.0);
    QCOMPARE(own[1]->GetX1(), 100.0);
    QCOMPARE(own[0]->GetType(), 2);
    QCOMPARE(dTolerance, 3e-5);
    QCOMPARE(nLimit, 77);
    QCOMPARE(bEnabled, 1);
    QVERIFY(doc.GetAquiferRecord() == before);
    QVERIFY(!doc.IsModified());
  }

  // beta = 0.05 with r = 30 m and b = 7 m stands for Kz/Kr = 0.05 (7/30)^2 =
  // 0.00272222...; Kz/Kr = 0.5 entered goes back as beta = 0.5 (30/7)^2 = 9.18367...
  void familyParameterIsShownAsKzKrAndWrittenBack() {
    CRecordingUi ui;
    CMemoryProfile profile;
    CVeldDoc doc(ui, profile);
    QCOMPARE(doc.OnOpenDocument(Example()), 1);
    CBetaSolution beta;
    doc.m_dRefDistance = 30.0;
    QCOMPARE(doc.m_dThickness, 7.0);
    doc.SetNamedValue(6, 0.05);
    doc.m_pSolution = &beta;
    CAquiferDataSheet sheet(m_env, AquiferSheetMode::Full, kTestPumping);
    sheet.LoadFromDocument(doc);
    QVERIFY(sheet.Create());
    QVERIFY(std::fabs(sheet.GetRecord().values.m_dAnisotropy - 0.0027222222222222222) < 1e-17);
    Child<QLineEdit>(sheet.m_pageGeneral, "anisotropy")->setText(QStringLiteral("0.5"));
    sheet.OnOK();
    QCOMPARE(sheet.GetModalResult(), int(IDOK));
    doc.StoreAquiferRecord(sheet.GetRecord());
    QVERIFY(std::fabs(doc.GetNamedValue(6) - 9.183673469387755) < 1e-13);

    // Without a reference distance there is no ratio to show: the stored one stays.
    doc.m_dRefDistance = 0.0;
    doc.m_dAnisotropy = 0.25;
    QCOMPARE(doc.GetAquiferRecord().values.m_dAnisotropy, 0.25);
    double dBeta = 3.0;
    DelayedYieldRatioToFamily(0.5, 30.0, 0.0, dBeta);
    QCOMPARE(dBeta, 3.0);
    doc.m_pSolution = nullptr;
  }

  // Edit>Aquifer Data on Oude Korendijk with Theis: a no-flow boundary along
  // x = 50 m, entered in the sheet, adds the image of the pumping well at
  // x = 100 m; s = Q / (4 pi T) (W(u) + W(u_image)). One hint, one modified flag,
  // one undo step.
  void boundaryChangesTheTheisCurveAsTheImageWellPredicts() {
    CSheetUi ui;
    CMemoryProfile profile;
    CVeldDoc doc(ui, profile);
    QCOMPARE(doc.OnOpenDocument(Example()), 1);
    doc.SelectSolution(kTheis);
    doc.m_nSolutionGroup = 1;
    doc.m_nSolutionIndex = 1;
    doc.m_bSolutionChosen = 1;
    doc.UpdateSolutionState(1, 1);
    doc.CheckErrors();
    QCOMPARE(doc.m_pSolution, doc.FindSolution(kTheis));
    doc.SetModifiedFlag(false);
    CHintCounter views;
    doc.AddObserver(&views);

    const CWell& obs = *doc.m_observationWells.front();
    const CWell& pw = *doc.m_pumpingWells.front();
    QCOMPARE(obs.GetName(), std::string("H30"));
    const double T = doc.m_paramValues[1];
    const double S = doc.m_paramValues[2];
    const double Q = 788.0 / 1440.0;  // 788 m3/day in m3/min, the data set's time unit
    const auto theis = [&](double r, double t) { return E1(r * r * S / (4.0 * T * t)); };
    const double r = std::hypot(obs.GetX() - pw.GetX(), obs.GetY() - pw.GetY());
    const double ri = std::hypot(obs.GetX() - (100.0 - pw.GetX()), obs.GetY() - pw.GetY());
    const double times[] = {1.0, 10.0, 100.0, 830.0};

    const auto simulate = [&](double t) {
      double s = 0.0;
      const EvalRequest req = doc.CurrentEvalRequest(doc.m_paramValues.Data());
      doc.SimulateDisplacement(req, t, s, obs);
      return s;
    };
    for (double t : times) {
      const double dExpected = Q / (4.0 * std::numbers::pi * T) * theis(r, t);
      QVERIFY2(std::fabs(simulate(t) - dExpected) <= 1e-6 * dExpected, qPrintable(QString::number(t)));
    }

    ui.m_script = [](CAquiferDataSheet& sheet) {
      QVERIFY(sheet.SetActivePage(6));
      CAquiferBoundariesPage& page = sheet.m_pageBoundaries;
      if (!Child<QCheckBox>(page, "enableBoundaries")->isChecked())
        Child<QCheckBox>(page, "enableBoundaries")->click();
      const std::pair<const char*, const char*> corners[] = {
          {"ax", "50"}, {"ay", "-1000"}, {"bx", "50"}, {"by", "1000"}};
      for (const auto& [pszName, pszText] : corners)
        Child<QLineEdit>(page, pszName)->setText(QLatin1String(pszText));
      for (const char* pszType : {"typeBC", "typeCD", "typeDA"})
        Child<QComboBox>(page, pszType)->setCurrentIndex(0);
      Child<QComboBox>(page, "typeAB")->setCurrentIndex(1);
      sheet.OnOK();
    };
    const int nUndo = doc.m_nUndoPos;
    doc.OnEditAquiferData();
    QCOMPARE(doc.m_nUndoPos, nUndo + 1);  // one undo step
    QCOMPARE(ui.m_nRuns, 1);
    QVERIFY(doc.IsModified());
    QCOMPARE(views.hints, std::vector<int>{1});
    QCOMPARE(doc.m_bBoundariesEnabled, 1);
    QCOMPARE(doc.m_boundaries[0]->GetType(), 1);

    for (double t : times) {
      const double dExpected = Q / (4.0 * std::numbers::pi * T) * (theis(r, t) + theis(ri, t));
      const double s = simulate(t);
      QVERIFY2(
          std::fabs(s - dExpected) <= 1e-6 * dExpected,
          qPrintable(
              QStringLiteral("t=%1 s=%2 expected=%3").arg(t).arg(s, 0, 'g', 12).arg(dExpected, 0, 'g', 12)));
    }
    doc.RemoveObserver(&views);
  }
};

QTEST_MAIN(AquiferDataSheetTest)
#include "aquifer_data_sheet_test.moc"
