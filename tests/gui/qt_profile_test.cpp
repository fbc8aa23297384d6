// The preferences store of the GUI: VELD_SETTINGS_DIR keeps it in a folder of the
// test's own, and every kind of value the document writes comes back unchanged in a
// second store opened on the same folder (as at the next start of the program).
#include "gui/app/qt_profile.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

class QtProfileTest : public QObject {
  Q_OBJECT
private slots:
  void valuesSurviveARestartInTheChosenFolder() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    qputenv("VELD_SETTINGS_DIR", dir.path().toLocal8Bit());

    // Texts as users type them: commas, quotes, non-ASCII, an at-sign first, empty.
    const std::string texts[] = {"Smith, Jones & Co", "say \"hi\"", "D\xC3\xBCsseldorf \xCE\xB2",
                                 "@Variant(x)",       "a;b=c",      ""};
    {
      veld::CQtProfile profile;
      QVERIFY(profile.WriteProfileInt("WellSettings", "UseMultiRate", 0));
      QVERIFY(profile.WriteProfileInt("Settings", "Negative", -7));
      for (int i = 0; i < 6; ++i)
        QVERIFY(profile.WriteProfileString("Settings", "Text" + std::to_string(i), texts[i]));
      QVERIFY(profile.WriteProfileDouble("MoundSettings", "MoundSy", 0.1));
      QVERIFY(profile.WriteProfileDouble("MoundSettings", "MoundK", 1.0 / 3.0));
      QVERIFY(profile.WriteProfileColor("Colors", "Curve", 0x00ff8000u));
      profile.Sync();
    }
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("veldoran.ini"))));

    veld::CQtProfile profile;
    QCOMPARE(profile.GetProfileInt("WellSettings", "UseMultiRate", 1), 0);
    QCOMPARE(profile.GetProfileInt("Settings", "Negative", 0), -7);
    for (int i = 0; i < 6; ++i)
      QCOMPARE(profile.GetProfileString("Settings", "Text" + std::to_string(i), "default"), texts[i]);
    QCOMPARE(profile.GetProfileString("MoundSettings", "MoundSy", ""), std::string("0.1"));
    QCOMPARE(profile.GetProfileDouble("MoundSettings", "MoundK", "0"), 1.0 / 3.0);
    QCOMPARE(profile.GetProfileColor("Colors", "Curve", "0"), veld::COLORREF(0x00ff8000u));

    // What was never written gives the caller's default.
    QCOMPARE(profile.GetProfileInt("Settings", "Missing", 42), 42);
    QCOMPARE(profile.GetProfileString("Nowhere", "Missing", "dflt"), std::string("dflt"));
    QCOMPARE(profile.GetProfileDouble("Nowhere", "Missing", "2.5"), 2.5);
    qunsetenv("VELD_SETTINGS_DIR");
  }
};

QTEST_GUILESS_MAIN(QtProfileTest)
#include "qt_profile_test.moc"
