// The progress window: its bar at 0 and 100 percent, stepping and placement.
#include <QtTest>

#include "gui/framework/progress_wnd.h"

using namespace veld;

namespace {

struct BarColours {
  int nBlue = 0;   // pure bar blue
  int nWhite = 0;  // pure background white
};

BarColours CountColours(const QImage& img, const QRect& rc) {
  BarColours c;
  for (int y = rc.top(); y <= rc.bottom(); ++y)
    for (int x = rc.left(); x <= rc.right(); ++x) {
      const QRgb p = img.pixel(x, y) & 0xFFFFFF;
      if (p == 0x0000FF) ++c.nBlue;
      if (p == 0xFFFFFF) ++c.nWhite;
    }
  return c;
}

}  // namespace

class ProgressWndTest : public QObject {
  Q_OBJECT
private slots:
  // At 0 the bar is white with blue text; at 100 blue with white text; the margin
  // around it is light grey.
  void barAtZeroAndHundredPercent() {
    QWidget parent;
    parent.resize(600, 400);
    parent.show();
    CProgressWnd wnd;
    QVERIFY(wnd.Create(&parent, 5));
    QCOMPARE(wnd.GetPercentText(), QStringLiteral("0%"));
    const QRect bar = wnd.BarRect();
    QVERIFY(bar.width() > 20 && bar.height() > 4);

    QImage img = wnd.Window()->grab().toImage();
    BarColours c = CountColours(img, bar);
    QCOMPARE(img.pixel(bar.left() + 1, bar.center().y()) & 0xFFFFFF, 0xFFFFFFu);
    QCOMPARE(img.pixel(bar.right() - 1, bar.center().y()) & 0xFFFFFF, 0xFFFFFFu);
    QVERIFY(c.nBlue > 0);  // the text
    QVERIFY(c.nWhite > c.nBlue * 5);
    const QRect client = wnd.ClientRect();
    QCOMPARE(img.pixel(client.left() + 1, client.top() + 1) & 0xFFFFFF, 0xC0C0C0u);

    wnd.SetPercent(100);
    QCOMPARE(wnd.GetPercentText(), QStringLiteral("100% complete"));
    img = wnd.Window()->grab().toImage();
    c = CountColours(img, bar);
    QCOMPARE(img.pixel(bar.left() + 1, bar.center().y()) & 0xFFFFFF, 0x0000FFu);
    QCOMPARE(img.pixel(bar.right() - 1, bar.center().y()) & 0xFFFFFF, 0x0000FFu);
    QVERIFY(c.nWhite > 0);  // the text
    QVERIFY(c.nBlue > c.nWhite * 5);
  }

  void stepsStopAtHundredAndNothingMovesBeforeCreate() {
    CProgressWnd wnd;
    wnd.SetPercent(40);
    QCOMPARE(wnd.GetPercent(), 0);
    QVERIFY(wnd.GetPercentText().isEmpty());
    {
      QWidget parent;
      parent.resize(600, 400);
      wnd.Create(&parent, 8);
      for (int i = 0; i < 150; ++i) wnd.Step();
      QCOMPARE(wnd.GetPercent(), 100);
    }
    // The parent went first and took the window along; the object stays harmless.
    QVERIFY(!wnd.Window());
    wnd.Step();
  }

  void windowGoesWithTheObject() {
    QWidget parent;
    parent.resize(600, 400);
    {
      CProgressWnd wnd;
      wnd.Create(&parent, 5);
      QCOMPARE(parent.findChildren<QWidget*>().size(), 1);
    }
    QCOMPARE(parent.findChildren<QWidget*>().size(), 0);
  }

  void placedAtNinePointsOfTheParent() {
    QWidget parent;
    parent.resize(800, 600);
    CProgressWnd centre;
    centre.Create(&parent, 12);  // unknown: the centre
    const QRect rcCentre = centre.Window()->geometry();
    QCOMPARE(rcCentre.topLeft() + QPoint(rcCentre.width() / 2, rcCentre.height() / 2), QPoint(400, 300));
    const QSize size = rcCentre.size();
    const int L = QFontMetrics(centre.Window()->font()).lineSpacing();

    CProgressWnd bottom;
    bottom.Create(&parent, 8);
    QCOMPARE(bottom.Window()->size(), size);
    QCOMPARE(bottom.Window()->geometry().bottom() + 1, 600 - L);
    QCOMPARE(bottom.Window()->x(), rcCentre.x());

    CProgressWnd topLeft;
    topLeft.Create(&parent, 1);
    QCOMPARE(topLeft.Window()->pos(), QPoint(L, L));

    // A parent smaller than the window: the window keeps its size.
    QWidget small;
    small.resize(40, 20);
    CProgressWnd tight;
    tight.Create(&small, 5);
    QCOMPARE(tight.Window()->size(), size);
  }
};

QTEST_MAIN(ProgressWndTest)
#include "progress_wnd_test.moc"
