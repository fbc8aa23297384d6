// Help and F1 in every sheet, page, wizard step and dialog of the program, opened the way a
// user opens them: through the menu commands of data sets of each kind of test, File > New
// into each wizard, and the buttons inside the sheets that open further dialogs. Each press
// must ask the help routine for a page of the help folder that exists and is that window's
// own (neither the contents nor the index). The classes of the sources that carry a help key
// must all have been met, so a window that no walk reaches fails here too.
#include <cxxabi.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolBar>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QWizard>
#include <QtTest>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <typeinfo>

#include "../model/doc_test_helpers.h"
#include "gui/app/main_frame.h"
#include "gui/app/qt_ui_services.h"
#include "gui/app/tip_dlg.h"
#include "gui/app/veld_app.h"
#include "gui/editors/aquifer_data_sheet.h"
#include "gui/framework/command_ids.h"
#include "gui/framework/my_dialog.h"
#include "gui/framework/my_property_page.h"
#include "gui/framework/my_property_sheet.h"
#include "gui/views/file_export_dlg.h"
#include "gui/views/plot_drawing.h"
#include "gui/views/veld_view.h"
#include "gui/wizards/import_wizards.h"
#include "gui/wizards/new_data_set_dlg.h"
#include "model/veld_doc.h"
#include "platform/help_pages.h"
#include "platform/recording_ui.h"

using namespace veld;

namespace {

// The help folder that the program installed into a fresh prefix finds.
QDir HelpDir() {
  return QDir(CVeldApp::HelpFolderOf(QStringLiteral(VELD_INSTALL_PREFIX "/bin")));
}

// The class of an object as the sources name it.
std::string ClassOf(const QObject* p) {
  int nStatus = 0;
  char* pName = abi::__cxa_demangle(typeid(*p).name(), nullptr, nullptr, &nStatus);
  std::string str = pName ? pName : typeid(*p).name();
  std::free(pName);
  if (str.rfind("veld::", 0) == 0) str.erase(0, 6);
  return str;
}

// The classes of the program's sources that a user meets as a page, a wizard step or a
// dialog: every class deriving, at any depth, from the page and dialog bases, leaving out
// the bases that only others derive from.
std::set<std::string> WindowClassesOfTheSources() {
  static const QRegularExpression kClass(
      QStringLiteral("class (\\w+)(?: final)? : public (\\w+)"));
  std::map<std::string, std::string> baseOf;
  QDirIterator it(QStringLiteral(VELD_TEST_DATA_DIR "/../../src/gui"), {QStringLiteral("*.h")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile f(it.next());
    if (!f.open(QIODevice::ReadOnly)) continue;
    const QString s = QString::fromUtf8(f.readAll());
    for (auto m = kClass.globalMatch(s); m.hasNext();) {
      const auto match = m.next();
      baseOf[match.captured(1).toStdString()] = match.captured(2).toStdString();
    }
  }
  std::set<std::string> derived, bases;
  for (const auto& [strClass, strBase] : baseOf) {
    for (std::string b = strBase; !b.empty();) {
      if (b == "CMyPropertyPage" || b == "CMyDialog") {
        derived.insert(strClass);
        break;
      }
      const auto found = baseOf.find(b);
      b = found == baseOf.end() ? std::string() : found->second;
    }
  }
  for (const std::string& s : derived) bases.insert(baseOf[s]);
  std::set<std::string> leaves;
  for (const std::string& s : derived)
    if (!bases.count(s)) leaves.insert(s);
  return leaves;
}

// The program with its real windows; message boxes and balloons are answered OK.
struct RealDialogsUi : CQtUiServices {
  int MessageBox(const MessageRequest& /*rq*/) override { return IDOK; }
  void ShowBalloonTip(const BalloonRequest& /*rq*/) override {}
};

// Presses Help and F1 in every modal window that opens while it is armed, walks the pages
// of sheets and the steps of wizards, and closes the window.
class HelpWalker {
public:
  explicit HelpWalker(CVeldApp& app) : m_app(app) {
    app.fnOpenUrl = [this](const QUrl& url) {
      m_opened << url.toLocalFile();
      return true;
    };
  }

  // Called for a window before it is cancelled; true when it closed the window itself.
  std::function<bool(QDialog&, const std::string&)> fnAnswer;
  // Called for a wizard step before Next is pressed.
  std::function<void(CMyPropertyPage&)> fnBeforeNext;

  // The walker's own context object ends its pending ticks with it: a tick left over from
  // one walk must not reach a walker that is gone.
  void Arm(int nTries = 100) {
    QTimer::singleShot(10, &m_context, [this, nTries] { Tick(nTries); });
  }

  // Runs the action that opens windows and walks each of them.
  void Run(const std::function<void()>& action) {
    Arm();
    action();
  }

  const std::map<std::string, QString>& Seen() const { return m_seen; }
  const QStringList& Faults() const { return m_faults; }

private:
  // A view drawing or filling its curves hands the pending events out between points
  // and drops every key there but ESC (a timer fires there too): a window is walked once
  // the drawing is over, when the program looks at the keys the user presses. A window
  // that a drawing itself opened is walked after a while all the same.
  bool Drawing() const {
    for (const CVeldView* pView : m_app.MainFrame()->findChildren<CVeldView*>())
      if (pView->GetDocument().m_bDrawingInProgress || CPlotDrawing::IsRefreshing(pView->GetDocument())) return true;
    return false;
  }

  void Tick(int nTries) {
    if (Drawing() && m_nDrawingWaits++ < 1000) {
      Arm(nTries);
      return;
    }
    m_nDrawingWaits = 0;
    auto* pDlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!pDlg || m_done.count(pDlg)) {
      if (nTries > 0) Arm(nTries - 1);
      return;
    }
    m_done.insert(pDlg);
    Walk(*pDlg);
  }

  void Walk(QDialog& dlg) {
    // A window at the address of one walked before is a new one.
    QObject::connect(&dlg, &QObject::destroyed, &m_context, [this, p = &dlg] { m_done.erase(p); });
    const std::string strClass = ClassOf(&dlg);
    if (auto* pSheet = dynamic_cast<CMyPropertySheet*>(&dlg)) {
      WalkSheet(*pSheet);
    } else if (auto* pMy = dynamic_cast<CMyDialog*>(&dlg)) {
      Press(dlg, *pMy, FindHelpButton(&dlg));
      ClickButtons(dlg, dlg);
    }
    if (fnAnswer && fnAnswer(dlg, strClass)) return;
    dlg.reject();
    if (dlg.isVisible()) dlg.done(QDialog::Rejected);
  }

  void WalkSheet(CMyPropertySheet& sheet) {
    if (!sheet.IsWizard()) {
      for (int i = 0; i < sheet.GetPageCount(); ++i) {
        // A page that refuses to be left (a value of the data set it does not accept) keeps
        // the sheet where it is; the other data sets show the pages behind it.
        if (!sheet.SetActivePage(i)) continue;
        Press(sheet, *sheet.GetActivePage(), sheet.HelpButton());
        ClickButtons(sheet, *sheet.GetActivePage());
      }
      return;
    }
    std::set<CMyPropertyPage*> steps;
    for (int nGuard = 0; nGuard < 40; ++nGuard) {
      CMyPropertyPage* pStep = sheet.GetActivePage();
      if (!pStep || !steps.insert(pStep).second) break;
      Press(sheet, *pStep, sheet.HelpButton());
      ClickButtons(sheet, *pStep);
      QAbstractButton* pNext = sheet.Wizard()->button(QWizard::NextButton);
      if (!pNext->isVisible() || !pNext->isEnabled()) break;
      if (fnBeforeNext) fnBeforeNext(*pStep);
      Arm();
      pNext->click();
    }
  }

  // The buttons of a page or dialog that open further windows (the walk goes one level
  // down from what a command opened).
  void ClickButtons(QDialog& window, QWidget& owner) {
    if (m_nDepth > 1) return;
    static const QRegularExpression kOpens(QStringLiteral("\\.\\.\\.|Filter|Transform|Generate|Advanced|Options|^New$"));
    for (QPushButton* pButton : owner.findChildren<QPushButton*>()) {
      if (!pButton->isVisible() || !pButton->isEnabled()) continue;
      if (pButton->objectName() == QLatin1String(kHelpButtonName)) continue;
      if (!pButton->text().contains(kOpens)) continue;
      if (pButton->text().contains(QStringLiteral("Browse"))) continue;
      ++m_nDepth;
      Arm(20);
      pButton->click();
      --m_nDepth;
      if (!window.isVisible()) return;
    }
  }

  // Help and F1 in a window, each asking for one page of its own.
  void Press(QWidget& window, QObject& owner, QAbstractButton* pHelp) {
    const QString strClass = QString::fromStdString(ClassOf(&owner));
    auto request = [&](const char* pszHow, const std::function<void()>& press) -> QString {
      const qsizetype n = m_opened.size();
      press();
      if (m_opened.size() != n + 1) {
        m_faults << QStringLiteral("%1: %2 asked for %3 pages").arg(strClass, QLatin1String(pszHow)).arg(m_opened.size() - n) +
                        QStringLiteral(" (help key \"%1\")").arg(HelpKeyOf(owner));
        return QString();
      }
      const QString strPage = m_opened.back();
      const QString strName = QFileInfo(strPage).fileName();
      if (!QFileInfo::exists(strPage) || strName == QLatin1String(kHelpContentsPage) ||
          strName == QLatin1String(kHelpIndexPage))
        m_faults << QStringLiteral("%1: %2 opened %3, not a page of its own").arg(strClass, QLatin1String(pszHow), strName);
      return strName;
    };
    QString strHelp;
    if (!pHelp || !pHelp->isVisible()) {
      m_faults << strClass + QStringLiteral(": no Help button");
    } else {
      strHelp = m_seen[strClass.toStdString()] = request("Help", [&] { pHelp->click(); });
    }
    // F1, pressed as on the keyboard (through the application's shortcuts first, then to
    // the focus), asks for the page Help asks for.
    QWidget* pTarget = &window;
    if (QWidget* pFocus = window.focusWidget(); pFocus && pFocus->isVisible()) pTarget = pFocus;
    const QString strF1 = request("F1", [&] { QTest::keyClick(pTarget, Qt::Key_F1); });
    if (!strF1.isEmpty() && !strHelp.isEmpty() && strF1 != strHelp)
      m_faults << QStringLiteral("%1: F1 opened %2, Help %3").arg(strClass, strF1, strHelp);
  }

  CVeldApp& m_app;
  QObject m_context;
  static QString HelpKeyOf(QObject& o) {
    if (auto* p = dynamic_cast<CMyDialog*>(&o)) return QString::fromStdString(p->GetHelpKey());
    if (auto* p = dynamic_cast<CMyPropertyPage*>(&o)) return QString::fromStdString(p->GetHelpKey());
    return QString();
  }
  QStringList m_opened;
  std::set<QDialog*> m_done;
  std::map<std::string, QString> m_seen;
  QStringList m_faults;
  int m_nDepth = 0;
  int m_nDrawingWaits = 0;
};

struct App {
  RealDialogsUi ui;
  CMemoryProfile profile;
  CVeldApp app{ui, profile};
  bool Start(const QString& strPath) {
    profile.WriteProfileInt(kTipSection, "StartUp", 0);
    app.SetHelpFolder(HelpDir().path());
    app.fnFrameCreated = [this](CMainFrame& frame) {
      ui.SetMainWindow(&frame);
      ui.SetFrameworkEnv(&app.Env());
      ui.pEnv = &app.Env();
      ui.fnRunAquiferDataSheet = [this, &frame](CVeldDoc& doc, AquiferRecord& rec) {
        return RunAquiferDataSheet(app.Env(), doc, rec, &frame);
      };
    };
    return app.InitInstance(strPath);
  }
};

QString Example(const char* pszName) {
  return QString::fromStdString((std::filesystem::path(VELD_EXAMPLES_DIR) / pszName).string());
}

// The menu commands that open a window.
constexpr int kWindowCommands[] = {
    ID_FILE_EXPORT,        ID_FILE_PAGE_SETUP,         ID_FILE_BATCH_PRINT,     ID_EDIT_AQUIFER_DATA,
    ID_EDIT_WELLS,         ID_EDIT_UNITS,              ID_EDIT_ANNOTATIONS,     ID_EDIT_TEST_TYPE,
    ID_VIEW_ZOOM,          ID_VIEW_FORMAT,             ID_VIEW_OPTIONS,         ID_VIEW_CONTOUR,
    ID_MATCH_SOLUTION,     ID_MATCH_AUTOMATIC,         ID_MATCH_TOOLBOX,        ID_MATCH_DOWNHILL_SIMPLEX,
    ID_TOOLS_MOUND_CIRCULAR, ID_TOOLS_MOUND_RECTANGULAR, ID_TOOLS_CALCULATE_SC, ID_TOOLS_SC_TO_T,
    ID_TOOLS_ORIFICE_WEIR, ID_TOOLS_SAFE_YIELD,        ID_TOOLS_CUSTOMIZE};

constexpr std::uint32_t kCodeHantushJacob = 0x20001;
constexpr std::uint32_t kCodeCooperJacob = 0x10002;
constexpr std::uint32_t kCodeStepTest = 0x10005;
constexpr int kFamilyCustom = 3;  // View > Options, Family: "Show Custom Family of Curves"

}  // namespace

class HelpEverywhereTest : public QObject {
  Q_OBJECT
private slots:
  // The installed program finds its pages in the data folder of the prefix.
  void theInstalledProgramFindsItsPages() {
    QCOMPARE(HelpDir().path(), QDir::cleanPath(QStringLiteral(VELD_INSTALL_PREFIX "/share/veldoran/help")));
    QVERIFY(QFileInfo::exists(HelpDir().filePath(QString::fromLatin1(kHelpContentsPage))));
    QVERIFY(QFileInfo::exists(QStringLiteral(VELD_INSTALL_PREFIX "/bin/veldoran")));
  }

  // What's This: a toolbar button tells what its command does; a part of a window without
  // a text of its own opens that window's help (the contents for the main window).
  void whatsThisAnswersEverywhere() {
    App q;
    QVERIFY(q.Start(Example("oude_korendijk.vdr")));
    CMainFrame* pFrame = q.app.MainFrame();
    for (QAction* pAction : pFrame->ToolBar()->actions())
      if (!pAction->isSeparator() && pAction->data().isValid())
        QVERIFY2(!pAction->whatsThis().isEmpty(), qPrintable(pAction->text()));
    QStringList opened;
    q.app.fnOpenUrl = [&opened](const QUrl& url) {
      opened << url.toLocalFile();
      return true;
    };
    QWidget* pView = pFrame->ActiveView();
    QVERIFY(pView);
    QHelpEvent e(QEvent::WhatsThis, QPoint(5, 5), pView->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(pView, &e);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(QFileInfo(opened.front()).fileName(), QString::fromLatin1(kHelpContentsPage));
  }

  void everyWindowAnswersHelpAndF1WithItsOwnPage() {
    std::map<std::string, QString> seen;
    QStringList faults;
    auto collect = [&](const HelpWalker& walker) {
      seen.insert(walker.Seen().begin(), walker.Seen().end());
      faults << walker.Faults();
    };

    // Every command on a pumping, a slug and a constant-head data set (the Oude Korendijk
    // data seen as one), plots and report, and on data sets whose solution brings pages
    // of its own.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strConstantHead = dir.filePath(QStringLiteral("constant_head.vdr"));
    {
      CRecordingUi ui;
      CMemoryProfile profile;
      CVeldDoc doc(ui, profile);
      QCOMPARE(doc.OnOpenDocument(Example("oude_korendijk.vdr").toStdString()), 1);
      DropStoredSolution(doc);
      doc.m_nTestType = kTestConstantHead;
      QVERIFY(doc.OnSaveDocument(strConstantHead.toStdString()));
    }
    // The solution of a code chosen on the open data set as Match > Solution chooses it.
    auto choose = [](std::uint32_t nCode) {
      return [nCode](CVeldDoc& doc) {
        doc.ApplyChosenSolution(nCode, doc.GetSolutionCode());
        doc.ApplySolutionToDocument(0, 0);
        doc.UpdateAllViews(0);
      };
    };
    struct DataSet {
      QString strPath;
      std::function<void(CVeldDoc&)> fnOpened;
    };
    const DataSet dataSets[] = {
        {Example("oude_korendijk.vdr"), nullptr},
        {Example("dawsonville.vdr"), nullptr},
        {strConstantHead, nullptr},
        // A custom family of type curves (Hantush-Jacob's r/B), a straight line
        // (Cooper-Jacob), a step test.
        {Example("dalem.vdr"),
         [&](CVeldDoc& doc) {
           choose(kCodeHantushJacob)(doc);
           // A list of one curve, with room for more.
           doc.m_nFamilyMode = kFamilyCustom;
           doc.SetFamilyValueB(1);
           doc.SetFamilyValue(0, 0.1);
         }},
        {Example("oude_korendijk.vdr"), choose(kCodeCooperJacob)},
        {Example("oude_korendijk.vdr"), choose(kCodeStepTest)}};
    for (const auto& [strPath, fnOpened] : dataSets) {
      App q;
      QVERIFY(q.Start(strPath));
      CVeldView* pView = q.app.MainFrame()->ActiveView();
      QVERIFY(pView);
      if (fnOpened) fnOpened(pView->GetDocument());
      HelpWalker walker(q.app);
      for (const int nMode : {kViewDisplacementTime, kViewReport}) {
        pView->SetViewMode(nMode);
        for (const int nId : kWindowCommands) {
          if (!q.app.Router().Query(nId).bEnabled) continue;
          walker.Run([&] { q.app.MainFrame()->Action(nId)->trigger(); });
        }
      }
      // View > Options of the Distance Drawdown view.
      pView->SetViewMode(kViewDistanceDrawdown);
      if (pView->GetViewMode() == kViewDistanceDrawdown && q.app.Router().Query(ID_VIEW_OPTIONS).bEnabled)
        walker.Run([&] { q.app.MainFrame()->Action(ID_VIEW_OPTIONS)->trigger(); });
      // File > Export with each of its choices: the windows that follow the choice.
      pView->SetViewMode(kViewDisplacementTime);
      const QString strGrid = dir.filePath(QStringLiteral("grid.grd"));
      walker.fnBeforeNext = [&](CMyPropertyPage& step) {
        for (QLineEdit* pEdit : step.findChildren<QLineEdit*>())
          if (pEdit->isVisible() && pEdit->isEnabled() && pEdit->text().isEmpty()) pEdit->setText(strGrid);
      };
      for (int nRow = 0; nRow < 12 && q.app.Router().Query(ID_FILE_EXPORT).bEnabled; ++nRow) {
        bool bInRange = true;
        walker.fnAnswer = [&](QDialog& dlg, const std::string& strClass) {
          if (strClass != "CFileExportDlg") return false;
          auto& chooser = static_cast<CFileExportDlg&>(dlg);
          if (nRow >= chooser.List()->count()) {
            bInRange = false;
            return false;
          }
          chooser.List()->setCurrentRow(nRow);
          walker.Arm();
          chooser.accept();
          return true;
        };
        walker.Run([&] { q.app.MainFrame()->Action(ID_FILE_EXPORT)->trigger(); });
        if (!bInRange) break;
      }
      walker.fnAnswer = nullptr;
      walker.fnBeforeNext = nullptr;
      collect(walker);
    }

    // File > New into each kind of data set, a pumping test as multiwell and single-well
    // test; the import steps read a logger file.
    const std::string strLogger = std::string(VELD_TEST_DATA_DIR) + "/loggers/slug_PO-05_20160729_1600.csv";
    for (int nChoice = 0; nChoice < 8; ++nChoice) {
      for (const bool bSingle : {false, true}) {
        App q;
        QVERIFY(q.Start(QString()));
        HelpWalker walker(q.app);
        bool bInRange = true;
        walker.fnAnswer = [&](QDialog& dlg, const std::string& strClass) {
          if (strClass == "CNewDataSetDlg") {
            auto& chooser = static_cast<CNewDataSetDlg&>(dlg);
            if (nChoice >= chooser.List()->count()) {
              bInRange = false;
              return false;
            }
            chooser.List()->setCurrentRow(nChoice);
            walker.Arm();
            chooser.accept();
            return true;
          }
          if (strClass == "CPumpingTestTypeDlg") {
            auto& type = static_cast<CPumpingTestTypeDlg&>(dlg);
            (bSingle ? type.m_pSingleWell : type.m_pMultiwell)->setChecked(true);
            walker.Arm();
            type.accept();
            return true;
          }
          return false;
        };
        walker.fnBeforeNext = [&](CMyPropertyPage& step) {
          if (auto* pFile = dynamic_cast<CImportFilePage*>(&step)) pFile->FileEdit()->setText(QString::fromStdString(strLogger));
        };
        walker.Run([&] { q.app.MainFrame()->Action(ID_FILE_NEW)->trigger(); });
        collect(walker);
        if (!bInRange) break;
      }
    }

    faults.removeDuplicates();
    QStringList missing;
    // Windows that the example data sets do not lead to, each with what would: their Help
    // keys are checked by the source walk of the help pages test.
    static const std::set<std::string> kNotWalked = {
        "CAQSystemPage", "CAQUnitPage", "CAQLayerPage", "CLayerListPage", "CLayerPage",
        "CFDRadialPage",            // the aquifer-system sheets: no command opens them
        "CBatchPrintFormatPage",    // Batch Print step 2: data sets chosen in step 1
        "CGridSectionXZPage", "CGridSectionYZPage",    // a section grid chosen in step 1
        "CImportDateDlg",           // an imported date with a two-digit year
        "CImportWellDlg",           // Edit > Wells, Import
        "CPreviewTextDlg",          // the DOS import's View Import File
        "CSafeYieldOutputPage",     // Safe Yield with valid input
        "CSelectWellDlg"};          // a command on one of several observation wells
    for (const std::string& strClass : WindowClassesOfTheSources())
      if (!seen.count(strClass) && !kNotWalked.count(strClass)) missing << QString::fromStdString(strClass);
    if (!missing.isEmpty()) faults << QStringLiteral("not reached: ") + missing.join(QStringLiteral(", "));
    // The list holds only what the walk still misses.
    QStringList reached;
    for (const std::string& strClass : kNotWalked)
      if (seen.count(strClass)) reached << QString::fromStdString(strClass);
    if (!reached.isEmpty()) faults << QStringLiteral("reached, though listed as not: ") + reached.join(QStringLiteral(", "));
    for (const QString& strFault : faults) qWarning("%s", qPrintable(strFault));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
  }
};

QTEST_MAIN(HelpEverywhereTest)
#include "help_everywhere_test.moc"
