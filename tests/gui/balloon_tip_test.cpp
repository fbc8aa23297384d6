// Balloon placement and lifetime, and quick tips switched on and off.
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtTest>

#include "gui/framework/balloon_tip.h"
#include "gui/framework/my_dialog.h"
#include "gui/framework/my_property_page.h"
#include "gui/framework/my_property_sheet.h"
#include "gui/framework/quick_tip_ctrl.h"
#include "platform/recording_ui.h"

using namespace veld;

namespace {

// Tests balloon geometry as plain calculation, then live balloons on shown windows, then the quick
// tips that use them. The layout slots need no window; the live ones call CBalloonTip::Show, fetch
// the balloon from its owner's children with OnlyTip, and let the event loop run until the timers
// have acted. OnlyTip gives null both for no balloon and for more than one, so a stray second
// balloon fails a test as well. The slots share one profile and environment, and the quick tips
// switch must be written before the objects it is to affect are made.
CBalloonTip* OnlyTip(QWidget* pOwner) {
  const auto tips = pOwner->findChildren<CBalloonTip*>();
  return tips.size() == 1 ? tips.front() : nullptr;
}

// Whether a tool-tip request at the widget's centre shows the text.
bool ShowsToolTip(QWidget* pWidget, const QString& strText) {
  QToolTip::hideText();
  const QPoint pt = pWidget->rect().center();
  QHelpEvent event(QEvent::ToolTip, pt, pWidget->mapToGlobal(pt));
  // sendEvent delivers before it returns, so the tool tip can be read on the next line. A visible
  // tip with other text counts as not showing.
  QApplication::sendEvent(pWidget, &event);
  return QToolTip::isVisible() && QToolTip::text() == strText;
}

}  // namespace

class BalloonTipTest : public QObject {
  Q_OBJECT

  CMemoryProfile m_profile;
  CRecordingUi m_ui;
  // Built from m_profile and m_ui, so it must stay declared after them: members are initialised in
  // order of declaration.
  FrameworkEnv m_env{m_profile, m_ui, {}, {}};

private slots:
  // Placements are 0 above left, 1 above right, 2 below right and 3 below left of the anchor. The
  // expected values follow from a window of 124 by 65 that reaches 12 past the anchor sideways
  // and, when above it, 10 downwards.
  void placement_data() {
    QTest::addColumn<QPoint>("anchor");
    QTest::addColumn<int>("requested");
    QTest::addColumn<QSize>("work");
    QTest::addColumn<int>("placement");
    const QSize screen(1024, 768);
    QTest::newRow("fits as asked") << QPoint(500, 400) << 1 << screen << 1;
    // Above the anchor the window's top would be at 20 - 65 + 10 = -35, off the screen.
    QTest::newRow("20 below the top: below instead") << QPoint(500, 20) << 1 << screen << 2;
    // The right side fails here too: 1000 - 12 + 124 = 1112 exceeds 1024.
    QTest::newRow("top right corner") << QPoint(1000, 20) << 1 << screen << 3;
    QTest::newRow("bottom: above and left") << QPoint(500, 760) << 3 << screen << 0;
    QTest::newRow("left edge: to the right") << QPoint(50, 400) << 0 << screen << 1;
    QTest::newRow("unknown request starts at 0") << QPoint(500, 400) << 7 << screen << 0;
    // The window is larger than this work area both ways, yet one of the four placements must
    // still come back.
    QTest::newRow("nothing fits") << QPoint(50, 25) << 1 << QSize(100, 50) << 2;
  }
  void placement() {
    QFETCH(QPoint, anchor);
    QFETCH(int, requested);
    QFETCH(QSize, work);
    QFETCH(int, placement);
    // A text of 100 by 20 makes a body of 124 by 40.
    const BalloonLayout layout = LayoutBalloon(QSize(100, 20), QSize(), anchor, work, requested);
    QCOMPARE(layout.nPlacement, placement);
    // The 25 beyond the body's height of 40 is the room for the tail.
    QCOMPARE(layout.WindowSize(), QSize(124, 65));
  }

  void iconWidensAndHeightens() {
    const BalloonLayout layout = LayoutBalloon(QSize(100, 5), QSize(32, 32), QPoint(500, 400), QSize(1024, 768), 1);
    // The icon adds its 32 and a gap of 5 to the width. Being taller than the text's 5, it alone
    // sets the height: 32 + 20 = 52.
    QCOMPARE(layout.nBodyWidth, 100 + 24 + 32 + 5);
    QCOMPARE(layout.nBodyHeight, 32 + 20);
  }

  void windowPutsTheTailOnTheAnchor() {
    BalloonLayout layout;
    layout.nBodyWidth = 124;
    layout.nBodyHeight = 40;
    const QPoint a(500, 400);
    // Placement 0 gives (388, 345), which puts the anchor at (112, 55) in the window. For 2 the
    // anchor is at (12, 0), on the top edge, and QRectF::contains counts an edge as inside.
    const QPoint expected[4] = {{500 - 124 + 12, 400 - 65 + 10}, {488, 345}, {488, 400}, {388, 400}};
    for (int p = 0; p < 4; ++p) {
      layout.nPlacement = p;
      QCOMPARE(BalloonWindowPos(layout, a), expected[p]);
      // The tail's tip, in window coordinates, is the anchor.
      QVERIFY(BalloonOutline(layout).boundingRect().contains(QPointF(a - expected[p])));
    }
  }

  void showsAfterTheDelayAndHidesOnAKey() {
    QWidget owner;
    auto* pEdit = new QLineEdit(&owner);
    owner.show();
    QVERIFY(QTest::qWaitForWindowActive(&owner));
    // The sound switch is static and outlives this slot, so the last line turns it on again.
    CBalloonTip::SetSoundOn(false);
    // The balloon shows after 20 ms. Its check interval of 30000 ms is longer than the waits
    // below, which leaves the key as the cause of the hiding.
    CBalloonTip::Show(&owner, QStringLiteral("Hint"), QPoint(300, 300), kBalloonAboveRight, true, 20, 30000);
    // QPointer turns null when the balloon is destroyed, so isNull() below proves deletion and not
    // just hiding.
    QPointer<CBalloonTip> pTip = OnlyTip(&owner);
    QVERIFY(pTip);
    QCOMPARE(pTip->RunningTimer(), kBalloonShowTimer);
    QVERIFY(!pTip->isVisible());
    QTRY_VERIFY(pTip->isVisible());
    QCOMPARE(pTip->RunningTimer(), kBalloonCheckTimer);
    QCOMPARE(pTip->Placement(), int(kBalloonAboveRight));
    QCOMPARE(pTip->pos(), QPoint(300 - 12, 300 - pTip->height() + 10));

    // The key hides the balloon and still reaches the field.
    pEdit->setFocus();
    QTest::keyClick(pEdit, Qt::Key_A);
    QCOMPARE(pEdit->text(), QStringLiteral("a"));
    QTRY_VERIFY(pTip.isNull());
    CBalloonTip::SetSoundOn(true);
  }

  void buttonPressOrKeyDuringTheDelayHides() {
    QWidget owner;
    owner.resize(200, 100);
    owner.show();
    CBalloonTip::Show(&owner, QStringLiteral("One"), std::nullopt, 0, false, 10, 30000);
    QPointer<CBalloonTip> pTip = OnlyTip(&owner);
    QCOMPARE(pTip->Anchor(), WidgetRightEdgeMiddle(&owner));
    QTRY_VERIFY(pTip->isVisible());
    QTest::mousePress(&owner, Qt::LeftButton, {}, QPoint(5, 5));
    QTRY_VERIFY(pTip.isNull());

    // A balloon hidden before its display never shows.
    CBalloonTip::Show(&owner, QStringLiteral("Two"), QPoint(100, 100), 1, false, 50, 30000);
    pTip = OnlyTip(&owner);
    // Sent while the 50 ms delay is still running. Shift types nothing, yet it ends the balloon
    // like another key.
    QTest::keyClick(&owner, Qt::Key_Shift);
    QTRY_VERIFY(pTip.isNull());
  }

  void pointerAwayFromTheAnchorHidesAtTheCheck() {
    QWidget owner;
    owner.show();
    const QPoint anchor(200, 200);
    // The pointer must be on the anchor before the first check, which comes about 20 ms after the
    // display.
    QCursor::setPos(anchor);
    CBalloonTip::Show(&owner, QStringLiteral("Stay"), anchor, 1, false, 1, 20);
    QPointer<CBalloonTip> pTip = OnlyTip(&owner);
    QTRY_VERIFY(pTip->isVisible());
    QTest::qWait(80);  // several checks with the pointer on the anchor
    QVERIFY(pTip && pTip->isVisible());
    // One pixel off is enough; there is no tolerance around the anchor.
    QCursor::setPos(anchor + QPoint(1, 0));
    QTRY_VERIFY(pTip.isNull());
  }

  void longWordWidensTheBalloonBeyondAQuarter() {
    QWidget owner;
    owner.show();
    CBalloonTip::Show(&owner, QString(300, QLatin1Char('W')), QPoint(10, 300), 1, false, 1, 30000);
    CBalloonTip* pTip = OnlyTip(&owner);
    QTRY_VERIFY(pTip->isVisible());
    const int nQuarter = QGuiApplication::primaryScreen()->availableGeometry().width() / 4;
    // 24 is what the body adds to the text's width, so the unbreakable text itself must be wider
    // than the quarter.
    QVERIFY(pTip->width() > nQuarter + 24);
  }

  // Quick tips off before a page, sheet or dialog is made: no balloon and no tool
  // tips from it; switching them on affects only what is made afterwards.
  void quickTipsOffShowNoTips() {
    m_profile.WriteProfileInt("Settings", "EnableQuickTips", 0);
    CMyPropertySheet sheet(m_env, QStringLiteral("Sheet"));
    auto* pOffPage = new CMyPropertyPage(m_env);
    auto* pEdit = new QLineEdit(pOffPage);
    sheet.AddPage(pOffPage);
    CMyDialog dlg(m_env, &sheet);
    m_profile.WriteProfileInt("Settings", "EnableQuickTips", 1);
    auto* pOnPage = new CMyPropertyPage(m_env);
    sheet.AddPage(pOnPage);
    sheet.Create();
    sheet.show();

    pOffPage->ShowQuickTip(QStringLiteral("off"));
    sheet.ShowQuickTip(QStringLiteral("off"));
    dlg.ShowQuickTip(QStringLiteral("off"));
    QVERIFY(!pOffPage->QuickTips().AddTool(pEdit, QStringLiteral("field help")));
    QVERIFY(!ShowsToolTip(pEdit, QStringLiteral("field help")));
    QTest::qWait(20);
    // The search covers the whole tree below the sheet, so it finds balloons owned by its
    // descendants too.
    QCOMPARE(sheet.findChildren<CBalloonTip*>().size(), 0);

    // The page made after the switch: its tip points at the sheet's Help button.
    pOnPage->ShowQuickTip(QStringLiteral("on"));
    CBalloonTip* pTip = OnlyTip(pOnPage);
    QVERIFY(pTip);
    // The page owns the balloon although it points at a button of the sheet.
    QCOMPARE(pTip->Anchor(), WidgetCentre(sheet.HelpButton()));
    QVERIFY(pTip->ShowsIcon());
    auto* pOnEdit = new QLineEdit(pOnPage);
    pOnEdit->show();
    QVERIFY(pOnPage->QuickTips().AddTool(pOnEdit, QStringLiteral("field help")));
    QVERIFY(ShowsToolTip(pOnEdit, QStringLiteral("field help")));
  }

  void rectangleToolsAnswerOnlyInsideTheirRectangle() {
    QWidget window;
    window.resize(200, 100);
    CQuickTipCtrl tips(&window);
    QVERIFY(tips.AddToolRect(&window, QStringLiteral("Time"), QRect(0, 0, 50, 20), 1));
    QVERIFY(tips.AddToolRect(&window, QStringLiteral("Rate"), QRect(50, 0, 50, 20), 2));
    QCOMPARE(tips.TipAt(&window, QPoint(10, 10)), QStringLiteral("Time"));
    QCOMPARE(tips.TipAt(&window, QPoint(60, 10)), QStringLiteral("Rate"));
    // x = 60 lies in the second rectangle but y = 50 is below its 20 rows, so the answer is a null
    // string.
    QCOMPARE(tips.TipAt(&window, QPoint(60, 50)), QString());
  }
};

QTEST_MAIN(BalloonTipTest)
#include "balloon_tip_test.moc"
