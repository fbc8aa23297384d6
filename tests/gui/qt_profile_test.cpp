// The preferences store of the GUI: VELD_SETTINGS_DIR keeps it in a folder of the
// test's own, and every kind of value the document writes comes back unchanged in a
// second store opened on the same folder (as at the next start of the program).
#include "gui/app/qt_profile.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>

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

  // A settings file that is a named pipe, or one of a gigabyte, is left alone at once (the
  // pipe would hold the start for ever, the large file cost its size and seconds at every
  // start): the session runs on defaults and keeps what it writes in memory.
  void aSettingsFileThatIsNoneIsLeftAlone() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    qputenv("VELD_SETTINGS_DIR", dir.path().toLocal8Bit());
    const std::string strFile = dir.filePath(QStringLiteral("veldoran.ini")).toStdString();
    struct Case {
      const char* pszWhy;
      std::function<void()> fnMake;
    } const cases[] = {
        {"a named pipe, not a settings file", [&] { QCOMPARE(::mkfifo(strFile.c_str(), 0600), 0); }},
        {"1073741824 bytes",
         [&] {
           std::ofstream{strFile};
           std::filesystem::resize_file(strFile, std::uintmax_t{1} << 30);
         }},
    };
    for (const Case& c : cases) {
      std::filesystem::remove(strFile);
      c.fnMake();
      const auto type = std::filesystem::status(strFile).type();
      QElapsedTimer timer;
      timer.start();
      auto made = std::async(std::launch::async, [] { return std::make_unique<veld::CQtProfile>(); });
      if (made.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        const int fd = ::open(strFile.c_str(), O_WRONLY | O_NONBLOCK);  // lets a reader of the pipe go
        if (fd >= 0) ::close(fd);
        made.wait();
        QFAIL("the settings store waited on its file");
      }
      std::unique_ptr<veld::CQtProfile> pProfile = made.get();
      QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
      QVERIFY2(pProfile->Refusal().find(c.pszWhy) != std::string::npos, pProfile->Refusal().c_str());
      QCOMPARE(pProfile->GetProfileInt("Settings", "Missing", 42), 42);
      QVERIFY(pProfile->WriteProfileString("Settings", "Company", "Smith"));
      QCOMPARE(pProfile->GetProfileString("Settings", "Company", ""), std::string("Smith"));
      pProfile->Sync();
      pProfile.reset();
      QCOMPARE(std::filesystem::status(strFile).type(), type);
    }
    QCOMPARE(std::filesystem::file_size(strFile), std::uintmax_t{1} << 30);
    std::filesystem::remove(strFile);
    qunsetenv("VELD_SETTINGS_DIR");
  }
};

QTEST_GUILESS_MAIN(QtProfileTest)
#include "qt_profile_test.moc"
