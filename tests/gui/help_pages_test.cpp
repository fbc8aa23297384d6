// The help pages the build writes beside the program: every help key that a Help button, F1
// or a Help command of the program asks for has its own page, and the help command opens
// that page rather than the contents. The keys are read from the program's sources, so a
// new sheet with a help key and no page fails here; the solutions' keys come from the
// catalogue, whose pages the generator writes.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>
#include <set>

#include "gui/app/main_frame.h"
#include "gui/app/veld_app.h"
#include "gui/framework/command_ids.h"
#include "model/veld_doc.h"
#include "platform/help_pages.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"
#include "solutions/solution_base.h"

using namespace veld;

namespace {

QDir HelpDir() {
  return QFileInfo(QStringLiteral(VELD_EXECUTABLE)).dir().filePath(QString::fromLatin1(kHelpFolderName));
}

QString ReadAll(const QString& strPath) {
  QFile f(strPath);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Every help key the sources of the program name: the literals handed to SetHelpKey, the
// page keys of the tables that hand them on ("... Tab (...)", "Step n.  ..."), the named
// help-key constants, the names of the new-data-set wizards, and the keys made of a caption
// table and a suffix.
std::set<std::string> HelpKeysOfTheSources() {
  const QString strGui = QStringLiteral(VELD_TEST_DATA_DIR "/../../src/gui");
  static const QRegularExpression kLiteral(QStringLiteral("\"((?:[^\"\\\\]|\\\\.)*)\""));
  static const QRegularExpression kTabKey(QStringLiteral("\"([A-Z][^\"]* Tab \\([^\"]*\\))\""));
  static const QRegularExpression kStepKey(QStringLiteral("\"(Step \\d\\.  [^\"]*)\""));
  static const QRegularExpression kConstant(QStringLiteral("k\\w*HelpKey\\w* = \"([^\"]*)\""));
  static const QRegularExpression kWizardName(QStringLiteral("\"([A-Z][\\w -]* Wizard)\""));
  static const QRegularExpression kCaptionKey(
      QStringLiteral("SetHelpKey\\(std::string\\((\\w+)\\[[^\\]]*\\]\\) \\+ \"([^\"]*)\"\\)"));
  std::set<std::string> keys;
  QDirIterator it(strGui, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                  QDirIterator::Subdirectories);
  int nFiles = 0;
  while (it.hasNext()) {
    const QString strPath = it.next();
    const QString s = ReadAll(strPath);
    ++nFiles;
    auto collect = [&](const QRegularExpression& re, const QString& strText) {
      for (auto m = re.globalMatch(strText); m.hasNext();) keys.insert(m.next().captured(1).toStdString());
    };
    for (qsizetype i = s.indexOf(QStringLiteral("SetHelpKey(")); i >= 0;
         i = s.indexOf(QStringLiteral("SetHelpKey("), i + 1)) {
      qsizetype j = i + 11;
      for (int nDepth = 1; j < s.size() && nDepth > 0; ++j)
        nDepth += s[j] == QLatin1Char('(') ? 1 : s[j] == QLatin1Char(')') ? -1 : 0;
      const QString strCall = s.mid(i, j - i);
      if (!strCall.contains(QStringLiteral("std::string("))) collect(kLiteral, strCall.mid(11));
    }
    collect(kTabKey, s);
    collect(kStepKey, s);
    collect(kConstant, s);
    if (strPath.endsWith(QStringLiteral("pt_wizard.cpp"))) collect(kWizardName, s);
    for (auto m = kCaptionKey.globalMatch(s); m.hasNext();) {
      const auto match = m.next();
      const QRegularExpression table(QStringLiteral("%1\\[\\] = \\{([^}]*)\\}").arg(match.captured(1)));
      const QString strTable = table.match(s).captured(1);
      [&] { QVERIFY2(!strTable.isEmpty(), qPrintable(strPath)); }();
      for (auto c = kLiteral.globalMatch(strTable); c.hasNext();)
        keys.insert((c.next().captured(1) + match.captured(2)).toStdString());
    }
  }
  [&] { QVERIFY2(nFiles > 100, "the program's sources were not found"); }();
  keys.erase(std::string());
  return keys;
}

// The keys of the catalogue's solutions, which the solution chooser's Help opens.
std::set<std::string> SolutionHelpKeys() {
  CRecordingUi ui;
  CMemoryProfile profile;
  CVeldDoc doc(ui, profile);
  std::set<std::string> keys;
  for (int i = 0; i < doc.m_solutions.GetSize(); ++i)
    if (const CSolutionBase* p = doc.m_solutions[i]; p && !p->GetHelpKey().empty()) keys.insert(p->GetHelpKey());
  return keys;
}

}  // namespace

class HelpPagesTest : public QObject {
  Q_OBJECT

  // Opens the key's page through the program's help command; the file it opened.
  static QString Opened(CVeldApp& app, int nCommand, const std::string& strKey) {
    QString strOpened;
    app.fnOpenUrl = [&strOpened](const QUrl& url) {
      strOpened = url.toLocalFile();
      return true;
    };
    app.WinHelp(nCommand, strKey);
    return strOpened;
  }

private slots:
  void theContentsTheIndexAndTheReferencePagesAreThere() {
    const QDir dir = HelpDir();
    for (const char* pName : {kHelpContentsPage, kHelpIndexPage, "solutions.html", "plot_types.html",
                              "file_formats.html"})
      QVERIFY2(QFileInfo::exists(dir.filePath(QString::fromLatin1(pName))), pName);
    // Every page links only to pages that exist.
    static const QRegularExpression kHref(QStringLiteral("href=\"([^\"#]+)"));
    int nPages = 0;
    for (const QString& strPage : dir.entryList({QStringLiteral("*.html")})) {
      ++nPages;
      for (auto m = kHref.globalMatch(ReadAll(dir.filePath(strPage))); m.hasNext();) {
        const QString strTarget = m.next().captured(1);
        QVERIFY2(QFileInfo::exists(dir.filePath(strTarget)), qPrintable(strPage + " -> " + strTarget));
      }
    }
    QVERIFY(nPages > 80);
  }

  // The solutions page is written from the catalogue: every solution with its parameters.
  void theSolutionsPageListsEverySolutionWithItsParameters() {
    const QString strPage = ReadAll(HelpDir().filePath(QStringLiteral("solutions.html")));
    CRecordingUi ui;
    CMemoryProfile profile;
    CVeldDoc doc(ui, profile);
    int nSolutions = 0;
    for (int i = 0; i < doc.m_solutions.GetSize(); ++i) {
      const CSolutionBase* p = doc.m_solutions[i];
      if (!p) continue;
      ++nSolutions;
      QVERIFY2(strPage.contains(QStringLiteral("id=\"s%1\"").arg(p->GetCode(), 0, 16)),
               p->GetTitle().c_str());
    }
    QVERIFY(nSolutions > 80);
    // Moench (1985) Case 1 with its nine parameters, r(w) valid from 0 to 10000.
    const qsizetype a = strPage.indexOf(QStringLiteral("id=\"s20003\""));
    const QString strMoench = strPage.mid(a, strPage.indexOf(QStringLiteral("<h2"), a + 1) - a);
    QVERIFY(strMoench.contains(QStringLiteral("<tr><td>r(w)</td><td>0</td><td>10000</td></tr>")));
    QCOMPARE(strMoench.count(QStringLiteral("<tr><td>")), 9);
  }

  void everyHelpKeyOpensItsOwnPage() {
    const std::set<std::string> sourceKeys = HelpKeysOfTheSources();
    QVERIFY(sourceKeys.size() > 60);
    QVERIFY(sourceKeys.count("Observations Tab (Wells)"));
    QVERIFY(sourceKeys.count("Fitted Tab (View>Format)"));
    QVERIFY(sourceKeys.count("Slug Test Wizard"));
    std::set<std::string> keys = sourceKeys;
    const std::set<std::string> solutionKeys = SolutionHelpKeys();
    QVERIFY(solutionKeys.count("Leaky>Moench"));
    keys.insert(solutionKeys.begin(), solutionKeys.end());

    CRecordingUi ui;
    CMemoryProfile profile;
    CVeldApp app(ui, profile);
    app.SetHelpFolder(HelpDir().path());
    for (const std::string& strKey : keys) {
      const QString strOpened = Opened(app, HELP_KEYWORD_LINK, strKey);
      QCOMPARE(QFileInfo(strOpened).fileName(), QString::fromStdString(HelpPageName(strKey)));
    }
    QVERIFY(ui.Messages().empty());
    // The contents and the index.
    QCOMPARE(QFileInfo(Opened(app, HELP_CONTENTS, std::string())).fileName(), QString::fromLatin1(kHelpContentsPage));
    QCOMPARE(QFileInfo(Opened(app, HELP_FINDER, std::string())).fileName(), QString::fromLatin1(kHelpIndexPage));
  }

  // The examples page tells each example data set as it is: its kind of test and aquifer as
  // the examples' source notes (examples/data/README.md) give them, and the solution the
  // data set holds.
  void theExamplesPageTellsEachExampleAsItIs() {
    const QString strPage = ReadAll(HelpDir().filePath(QStringLiteral("Help_Examples.html")));
    const QString strNotes = ReadAll(QStringLiteral(VELD_EXAMPLES_DIR "/data/README.md"));
    QVERIFY(!strPage.isEmpty() && !strNotes.isEmpty());
    const struct {
      const char* pszDataSet;
      const char* pszSource;  // the first column of the notes' row
    } examples[] = {{"oude_korendijk.vdr", "oudekorendijk_h30.dat"}, {"dalem.vdr", "dalem_p30.txt"},
                    {"vennebulten.vdr", "venne_shallow.txt"},     {"dawsonville.vdr", "dawsonville_slug.txt"},
                    {"hardinxveld.vdr", "recovery.txt"}};
    static const QRegularExpression kAquifer(QStringLiteral("\\b(confined|leaky|unconfined) aquifer"));
    static const QRegularExpression kTest(QStringLiteral("\\b(pumping|slug)( and recovery)? "));
    for (const auto& e : examples) {
      const QString strRow = strNotes.split(QLatin1Char('\n')).filter(QStringLiteral("| ") + QLatin1String(e.pszSource)).value(0);
      QVERIFY2(!strRow.isEmpty(), e.pszSource);
      const QString strAquifer = kAquifer.match(strRow).captured(0);
      const QString strTest = kTest.match(strRow).captured(1) == QLatin1String("slug") ? QStringLiteral("slug test")
                                                                                         : QStringLiteral("pumping test");
      QVERIFY2(!strAquifer.isEmpty(), e.pszSource);
      const QString strLine = strPage.split(QLatin1Char('\n')).filter(QLatin1String(e.pszDataSet)).value(0);
      QVERIFY2(!strLine.isEmpty(), e.pszDataSet);
      QVERIFY2(strLine.contains(strAquifer), qPrintable(strLine + QStringLiteral(" / ") + strAquifer));
      QVERIFY2(strLine.contains(strTest), qPrintable(strLine + QStringLiteral(" / ") + strTest));
      CRecordingUi ui;
      CMemoryProfile profile;
      CVeldDoc doc(ui, profile);
      QCOMPARE(doc.OnOpenDocument((std::filesystem::path(VELD_EXAMPLES_DIR) / e.pszDataSet).string()), 1);
      QVERIFY(doc.m_pSolution);
      // The solution's name up to its year, as the chooser shows it.
      std::string strName = doc.m_pSolution->GetTitle();
      strName = strName.substr(strName.find('\t') + 1);
      strName = strName.substr(0, strName.find(')') + 1);
      QVERIFY2(strLine.contains(QString::fromStdString(strName)),
               qPrintable(strLine + QStringLiteral(" / ") + QString::fromStdString(strName)));
    }
  }

  // The index tells every page apart, and the page a solution's Help opens describes the
  // solutions the chooser offers under that key.
  void theIndexAndTheSolutionPagesTellTheSolutionsApart() {
    static const QRegularExpression kEntry(QStringLiteral("<li><a href=\"[^\"]*\">([^<]*)</a></li>"));
    QStringList entries;
    for (auto m = kEntry.globalMatch(ReadAll(HelpDir().filePath(QString::fromLatin1(kHelpIndexPage)))); m.hasNext();)
      entries << m.next().captured(1);
    QVERIFY(entries.size() > 80);
    QCOMPARE(QSet<QString>(entries.begin(), entries.end()).size(), entries.size());
    CRecordingUi ui;
    CMemoryProfile profile;
    CVeldDoc doc(ui, profile);
    std::set<std::string> offeredKeys;
    for (int i = 0; i < doc.m_solutions.GetSize(); ++i)
      if (const CSolutionBase* p = doc.m_solutions[i]; p && p->m_bListed) offeredKeys.insert(p->GetHelpKey());
    QVERIFY(offeredKeys.count("Confined>Theis"));
    for (const std::string& strKey : offeredKeys) {
      const QString strPage = ReadAll(HelpDir().filePath(QString::fromStdString(HelpPageName(strKey))));
      QVERIFY2(!strPage.contains(QStringLiteral("not offered by the solution chooser")), strKey.c_str());
    }
  }

  // The Help menu's commands open pages of the help folder, Help > Examples its own.
  void theHelpMenuOpensPagesThatExist() {
    CRecordingUi ui;
    CMemoryProfile profile;
    CVeldApp app(ui, profile);
    app.SetHelpFolder(HelpDir().path());
    QStringList opened;
    app.fnOpenUrl = [&opened](const QUrl& url) {
      opened << url.toLocalFile();
      return true;
    };
    CMainFrame frame;
    frame.fnHelp = [&app](int nCommand, const std::string& strKey) { app.WinHelp(nCommand, strKey); };
    for (int nId : {ID_HELP_EXAMPLES, ID_HELP_PUMPING_EXAMPLE, ID_HELP_SLUG_EXAMPLE, ID_HELP_MORE_EXAMPLES,
                    ID_HELP_INDEX, ID_HELP_FINDER, ID_HELP_USING})
      QVERIFY(frame.OnCommand(nId));
    QCOMPARE(opened.size(), 7);
    for (const QString& strPage : opened) QVERIFY2(QFileInfo::exists(strPage), qPrintable(strPage));
    QCOMPARE(QFileInfo(opened[0]).fileName(), QStringLiteral("Help_Examples.html"));
    QCOMPARE(QFileInfo(opened[1]).fileName(), QStringLiteral("pumping_test_example.html"));
    // Contents and Index opens the contents, Search the alphabetical index.
    QCOMPARE(QFileInfo(opened[4]).fileName(), QString::fromLatin1(kHelpContentsPage));
    QCOMPARE(QFileInfo(opened[5]).fileName(), QString::fromLatin1(kHelpIndexPage));
    QVERIFY(ui.Messages().empty());
  }
};

QTEST_MAIN(HelpPagesTest)
#include "help_pages_test.moc"
