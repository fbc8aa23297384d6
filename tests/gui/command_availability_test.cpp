// Every document command of the program, asked through the command router the way a
// menu asks before it shows, against the rule that says when the command is enabled;
// one data set of each test type (pumping, slug, constant head, none) in every view
// mode it offers. Every enabled command that opens a dialog is opened and cancelled,
// and the data set must come out of it byte for byte as it went in. A command that no
// menu, toolbar button or key reaches cannot be used at all, and fails too.
#include <QAction>
#include <algorithm>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QtTest>
#include <filesystem>
#include <functional>
#include <vector>

#include "../model/doc_test_helpers.h"
#include "data_set_files.h"
#include "gui/app/command_router.h"
#include "gui/app/main_frame.h"
#include "gui/app/qt_ui_services.h"
#include "gui/app/tip_dlg.h"
#include "gui/app/veld_app.h"
#include "gui/editors/aquifer_data_sheet.h"
#include "gui/framework/command_ids.h"
#include "gui/views/veld_view.h"
#include "model/global_settings.h"
#include "platform/archive.h"
#include "solutions/solution_base.h"

using namespace veld;

namespace {

// What a rule reads: the document, the view showing it, and the run's settings.
struct State {
  const CVeldDoc& doc;
  int nMode;       // the view's plot type
  bool bVisual;    // visual matching on in the view
  bool bQuickTips; // "EnableQuickTips"
};

bool In(int n, std::initializer_list<int> values) {
  return std::find(values.begin(), values.end(), n) != values.end();
}

bool Always(const State&) {
  return true;
}

struct CommandRule {
  int nID;
  const char* pszName;
  bool bDialog;                                  // opens a modal dialog, sheet or wizard
  std::function<bool(const State&)> fnEnabled;   // the availability rule
  std::function<bool(const State&)> fnChecked;   // the check mark, when the command has one
};

// The document's commands with their availability rules.
std::vector<CommandRule> CommandTable() {
  const auto notPrinting = [](const State& s) { return !s.doc.m_bPrintPreview; };
  return {
      {ID_EDIT_ANNOTATIONS, "Edit>Annotations", true, Always, nullptr},
      {ID_EDIT_AQUIFER_DATA, "Edit>Aquifer Data", true, Always, nullptr},
      {ID_EDIT_UNITS, "Edit>Units", true, Always, nullptr},
      {ID_EDIT_TEST_TYPE, "Edit>Test Type", true, Always, nullptr},
      {ID_EDIT_WELLS, "Edit>Wells", true,
       [=](const State& s) { return !s.bVisual && notPrinting(s); }, nullptr},
      {ID_TOOLS_MOUND_CIRCULAR, "Tools>Mounding>Circular Recharge Area", true, Always, nullptr},
      {ID_TOOLS_MOUND_RECTANGULAR, "Tools>Mounding>Rectangular Recharge Area", true, Always, nullptr},
      {ID_MATCH_SOLUTION, "Match>Solution", true,
       [=](const State& s) {
         return s.doc.m_nTestType >= kTestPumping && s.doc.m_nTestType <= kTestConstantHead && !s.bVisual &&
                notPrinting(s);
       },
       nullptr},
      {ID_MATCH_TOOLBOX, "Match>Toolbox", true,
       [=](const State& s) {
         if (!notPrinting(s)) return false;
         if (!s.doc.IsObsDataValid() && !s.doc.m_bForwardSolution) return false;
         return In(s.nMode, {1, 2, 7, 12, 13, 14}) ||
                (s.nMode == 6 && s.doc.m_pSolution && s.doc.m_pSolution->m_bConstantHead);
       },
       nullptr},
      {ID_MATCH_AUTOMATIC, "Match>Automatic", true,
       [=](const State& s) {
         return s.doc.IsObsDataValid() && !s.bVisual && notPrinting(s) && !s.doc.m_bForwardSolution &&
                (In(s.nMode, {1, 2, 12, 13, 14}) || (s.nMode == 6 && s.doc.m_nTestType == kTestConstantHead));
       },
       nullptr},
      {ID_MATCH_PAPADOPULOS, "Match>Papadopulos (1965)", false, Always,
       [](const State& s) { return s.doc.IsPapadopulosListed(); }},
      {ID_HELP_QUICK_TIPS, "Help>Quick Tips", false, Always, [](const State& s) { return s.bQuickTips; }},
      {ID_EDIT_UNDO, "Edit>Undo", false,
       [](const State& s) {
         return (In(s.nMode, {1, 2, 7, 12, 13, 14}) || (s.nMode == 6 && s.doc.m_nTestType == kTestConstantHead)) &&
                s.doc.m_nUndoPos > 0;
       },
       nullptr},
      {ID_EDIT_REDO, "Edit>Redo", false,
       [](const State& s) {
         return In(s.nMode, {1, 2, 6, 7, 12, 13, 14}) && s.doc.m_nUndoPos < s.doc.m_nUndoLast;
       },
       nullptr},
  };
}

std::vector<std::uint8_t> Bytes(CVeldDoc& doc) {
  CArchive ar;
  doc.Serialize(ar);
  return ar.TakeBuffer();
}

// Whether a menu of the bar (at any depth) holds the action.
bool InMenus(const QList<QAction*>& actions, const QAction* pWanted) {
  for (const QAction* pAction : actions) {
    if (pAction == pWanted) return true;
    if (pAction->menu() && InMenus(pAction->menu()->actions(), pWanted)) return true;
  }
  return false;
}

// Cancels every modal dialog that opens until stopped, one after another (a command
// may ask a question first and then open its sheet).
class CancelEveryDialog {
public:
  CancelEveryDialog() {
    m_timer.setInterval(20);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
      if (auto* pDlg = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        ++m_nCancelled;
        pDlg->reject();
      }
    });
    m_timer.start();
  }
  int Cancelled() const { return m_nCancelled; }

private:
  QTimer m_timer;
  int m_nCancelled = 0;
};

// The program with its real dialogs; message boxes and balloons are recorded and
// answered OK, so that only the dialogs a command opens stand in the way.
struct RealDialogsUi : CQtUiServices {
  std::vector<std::string> texts;
  int MessageBox(const MessageRequest& rq) override {
    texts.push_back(rq.strText);
    return IDOK;
  }
  void ShowBalloonTip(const BalloonRequest& rq) override { texts.push_back(rq.strText); }
};

struct App {
  RealDialogsUi ui;
  CMemoryProfile profile;
  CVeldApp app{ui, profile};
  bool Start(const QString& strPath) {
    profile.WriteProfileInt(kTipSection, "StartUp", 1);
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

}  // namespace

class CommandAvailabilityTest : public QObject {
  Q_OBJECT
private:
  QTemporaryDir m_dir;

  QString Example(const char* pszName) const {
    return QString::fromStdString((std::filesystem::path(VELD_EXAMPLES_DIR) / pszName).string());
  }

  // The Oude Korendijk data seen as a constant-head test, saved beside the test.
  QString ConstantHeadDataSet() {
    CRecordingUi ui;
    CMemoryProfile profile;
    CVeldDoc doc(ui, profile);
    if (doc.OnOpenDocument(Example("oude_korendijk.vdr").toStdString()) != 1) return QString();
    DropStoredSolution(doc);
    doc.m_nTestType = kTestConstantHead;
    const QString strPath = m_dir.filePath(QStringLiteral("constant_head.vdr"));
    return doc.OnSaveDocument(strPath.toStdString()) ? strPath : QString();
  }

  void CheckRules(App& q, const char* pszWhere) {
    CVeldView* pView = q.app.MainFrame()->ActiveView();
    QVERIFY(pView);
    const State s{pView->GetDocument(), pView->GetViewMode(), pView->IsVisualMatching() != 0,
                  q.app.GlobalSettings().m_bEnableQuickTips == 1};
    for (const CommandRule& rule : CommandTable()) {
      const CCmdUI cmdUI = q.app.Router().Query(rule.nID);
      const bool bWanted = rule.fnEnabled(s);
      QVERIFY2(cmdUI.bEnabled == bWanted,
               qPrintable(QStringLiteral("%1 in %2, mode %3: %4 where the rule says %5")
                              .arg(QString::fromLatin1(rule.pszName), QString::fromLatin1(pszWhere))
                              .arg(s.nMode)
                              .arg(cmdUI.bEnabled ? "enabled" : "disabled", bWanted ? "enabled" : "disabled")));
      if (rule.fnChecked)
        QVERIFY2(cmdUI.bChecked == rule.fnChecked(s),
                 qPrintable(QStringLiteral("%1 in %2: check mark").arg(QString::fromLatin1(rule.pszName),
                                                                     QString::fromLatin1(pszWhere))));
    }
  }

private slots:
  void initTestCase() { QVERIFY(m_dir.isValid()); }

  // The frame carries every command of the table on a menu item, a toolbar button or a key.
  void everyCommandIsReachable() {
    App q;
    QVERIFY(q.Start(QString()));
    CMainFrame* pFrame = q.app.MainFrame();
    for (const CommandRule& rule : CommandTable()) {
      const QAction* pAction = pFrame->Action(rule.nID);
      QVERIFY2(pAction, rule.pszName);
      const bool bReached = InMenus(pFrame->menuBar()->actions(), pAction) ||
                            pFrame->ToolBar()->actions().contains(const_cast<QAction*>(pAction)) ||
                            !pAction->shortcut().isEmpty();
      QVERIFY2(bReached, rule.pszName);
    }
  }

  void routerAnswersAsTheRulesSay_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("pumping") << Example("oude_korendijk.vdr");
    QTest::newRow("slug") << Example("dawsonville.vdr");
    QTest::newRow("constant head") << ConstantHeadDataSet();
    QTest::newRow("none") << WriteDataSet(m_dir.path(), QStringLiteral("untyped.vdr"), 0);
  }
  void routerAnswersAsTheRulesSay() {
    QFETCH(QString, path);
    QVERIFY(!path.isEmpty());
    App q;
    QVERIFY(q.Start(path));
    CVeldView* pView = q.app.MainFrame()->ActiveView();
    QVERIFY(pView);
    CVeldDoc& doc = pView->GetDocument();
    const QByteArray where = QTest::currentDataTag();

    // Every view mode the data set offers, and the check marks before and after Quick Tips.
    for (int nMode = 1; nMode <= kPlotTypeCount; ++nMode) {
      if (!pView->IsPlotTypeAvailable(nMode)) continue;
      pView->SetViewMode(nMode);
      CheckRules(q, where.constData());
    }
    pView->SetViewMode(kViewDisplacementTime);
    for (int i = 0; i < 2; ++i) {
      QVERIFY(q.app.Router().Execute(ID_HELP_QUICK_TIPS));
      CheckRules(q, where.constData());
    }
    // Visual matching takes the commands that would change the data under the curves.
    if (q.app.Router().Query(ID_MATCH_VISUAL).bEnabled) {
      QVERIFY(q.app.Router().Execute(ID_MATCH_VISUAL));
      QVERIFY(pView->IsVisualMatching());
      CheckRules(q, where.constData());
      QVERIFY(q.app.Router().Execute(ID_MATCH_VISUAL));
      QVERIFY(!pView->IsVisualMatching());
    }

    // Each enabled command with a dialog, through its action as a user starts it:
    // opened, cancelled, and the data set as it was.
    for (const int nMode : {kViewDisplacementTime, kViewDischargeTime}) {
      if (!pView->IsPlotTypeAvailable(nMode)) continue;
      pView->SetViewMode(nMode);
      for (const CommandRule& rule : CommandTable()) {
        if (!rule.bDialog || !q.app.Router().Query(rule.nID).bEnabled) continue;
        // The view draws first: drawing scales the axes that the data set keeps.
        pView->grab();
        QCoreApplication::processEvents();
        const std::vector<std::uint8_t> before = Bytes(doc);
        QVERIFY2(Bytes(doc) == before, "the record of the data set is not stable");
        const bool bModified = doc.IsModified();
        int nCancelled = 0;
        {
          CancelEveryDialog cancel;
          q.app.MainFrame()->Action(rule.nID)->trigger();
          nCancelled = cancel.Cancelled();
        }
        const QString strWhat = QStringLiteral("%1 in %2, mode %3")
                                    .arg(QString::fromLatin1(rule.pszName), QString::fromLatin1(where))
                                    .arg(nMode);
        QVERIFY2(nCancelled > 0, qPrintable(strWhat + QStringLiteral(": no dialog")));
        const std::vector<std::uint8_t> after = Bytes(doc);
        const auto diff = std::mismatch(before.begin(), before.end(), after.begin(), after.end());
        QVERIFY2(after == before, qPrintable(strWhat + QStringLiteral(": the data set changed (from byte %1 of %2)")
                                                           .arg(diff.first - before.begin())
                                                           .arg(before.size())));
        QVERIFY2(doc.IsModified() == bModified, qPrintable(strWhat + QStringLiteral(": marked modified")));
      }
    }
  }
};

QTEST_MAIN(CommandAvailabilityTest)
#include "command_availability_test.moc"
