#pragma once
// CVeldApp: the application object. It starts the program in a fixed order (the
// settings, the main frame, the data set named on the command line, the splash),
// runs the idle work, routes help requests to the HTML help beside the program,
// handles the commands that need no data set, and saves the settings at exit.
// It works with the QApplication that main() made; tests make one with fakes.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "gui/app/command_router.h"
#include "gui/app/doc_manager.h"
#include "gui/app/splash_wnd.h"
#include "gui/framework/cmd_ui.h"
#include "gui/framework/framework_env.h"
#include "model/global_settings.h"

namespace veld {

class CBatchPrintSink;
class CMainFrame;
class CVeldDoc;
class CVeldView;

// The program's version: major and minor are fixed when it is built; the build
// number counts nothing yet.
struct AppVersion {
  int nMajor = 0;
  int nMinor = 0;
  int nBuild = 0;
};

// How long the splash stays at most.
inline constexpr int kSplashMs = 5000;

// Help commands of WinHelp besides HELP_FINDER and HELP_KEYWORD_LINK.
inline constexpr int HELP_CONTENTS = 3;
inline constexpr int HELP_CONTEXT = 1;  // the key is the context id formatted "0x%x"

// Defaults of the three outside programs of the Tools menu: none is installed with
// the program, so there is no path to offer until the user sets one.
inline constexpr const char* kDefaultModelCad = "";
inline constexpr const char* kDefaultTwodan = "";
inline constexpr const char* kDefaultWinSitu = "";

class CVeldApp : public QObject, public CCmdTarget {
  Q_OBJECT
public:
  CVeldApp(UiServices& ui, Profile& profile);
  ~CVeldApp() override;

  // Start-up; false ends the program. The command line is one data-set path.
  bool InitInstance(const QString& strCommandLine);
  // One idle pass; true when more idle passes are wanted.
  bool OnIdle(int nCount);
  // Saves the settings; called once when the main window has closed.
  void ExitInstance();

  // The help routine: HELP_CONTEXT with the id text, HELP_FINDER, HELP_KEYWORD_LINK
  // with a keyword; anything else shows the table of contents.
  void WinHelp(int nCommand, const std::string& strKey);
  // Context help by id: 0 shows the contents, any other id is looked up as "0x<hex>".
  void HelpContext(unsigned nContextId);
  // The folder of the HTML help pages: unless set, the one HelpFolderOf finds.
  QString HelpFolder() const;
  // The help folder of a program in the folder given: "help" beside it, else the installed
  // data folder "../share/veldoran/help"; the first when neither holds the pages.
  static QString HelpFolderOf(const QString& strProgramDir);
  void SetHelpFolder(const QString& strFolder) { m_strHelpFolder = strFolder; }

  // File > Open and the open path every way of opening ends in.
  void OnFileOpen();
  // File > Print Setup: the paper and orientation of the printer every print starts from.
  void OnFilePrintSetup();
  CVeldDoc* OpenDocumentFile(const QString& strCommandLine);

  // CCmdTarget: the commands that work with or without a data set.
  bool OnCommand(int nID) override;
  void OnUpdateCommand(CCmdUI& cmdUI) override;

  // Settings of the sections "StartupSettings" and "ToolsSettings".
  void LoadSettings();
  void SaveSettings();

  CMainFrame* MainFrame() const { return m_pMainFrame.get(); }
  CDocManager& DocManager() { return *m_pDocManager; }
  const CCommandRouter& Router() const { return m_router; }
  CSplashWnd* Splash() const { return m_pSplash; }
  const FrameworkEnv& Env() const { return m_env; }
  const AppVersion& Version() const { return m_version; }
  CGlobalSettings& GlobalSettings() { return m_globalSettings; }

  // Tool settings.
  int GetOptimizePriority() const { return m_bOptimizePriority; }
  int GetPeekAndPump() const { return m_bPeekAndPump; }
  int GetTracking() const { return m_bTracking; }
  void SetTracking(int b) { m_bTracking = b; }
  int IsSoundEnabled() const { return !m_bMuteAll; }
  const std::string& ModelCadPath() const { return m_strModelCad; }
  const std::string& TwodanPath() const { return m_strTwodan; }
  const std::string& WinSituPath() const { return m_strWinSitu; }

  // Called once the main frame exists, before anything can be shown over it.
  std::function<void(CMainFrame&)> fnFrameCreated;
  // The shell's open of help pages and web addresses (default: the desktop's).
  std::function<bool(const QUrl&)> fnOpenUrl;

  // File > Batch Print; its pages go to the sink when one is set, else to the printer.
  void OnFileBatchPrint();
  CBatchPrintSink* pBatchPrintSink = nullptr;

  // Help > About, Help > Check for Updates, Help > Tip of the Day, Tools > Customize.
  void OnAppAbout();
  void OnHelpCheckForUpdates();
  void OnHelpTipOfTheDay();
  void OnToolsCustomize();
  // Starts the whole text as a command line and does not wait; false (and the
  // message) when it could not be started.
  bool LaunchProgram(const std::string& strCommandLine);
  // The folders the tip of the day looks for its file in, in order.
  QStringList TipFolders() const;

  // Starts idle processing soon (something happened).
  void ScheduleIdle();

protected:
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
  std::vector<CCmdTarget*> CommandChain() const;
  // What's This: whether the widget or one of its parents in its window has a text, and
  // the help of a window without one.
  static bool HasWhatsThisText(const QWidget* pWidget);
  void ShowHelpOfWindow(QWidget* pWindow);
  void CloseSplash();
  void ShowTipAtStartup();
  void OnIdleTimer();
  bool OpenUrl(const QUrl& url);
  std::intptr_t SendToView(unsigned nMsg, std::uintptr_t wParam, std::intptr_t lParam);
  // The commands of veld_app_tools.cpp; false when nID is not one of them.
  bool OnToolsCommand(int nID);
  static bool IsToolsCommand(int nID);
  void OnOutsideProgram(std::string& strCommandLine);
  CVeldView* FirstViewOf(const CVeldDoc& doc) const;

  UiServices& m_ui;
  Profile& m_profile;
  CGlobalSettings m_globalSettings;
  AppVersion m_version;
  std::unique_ptr<CDocManager> m_pDocManager;
  CCommandRouter m_router;
  FrameworkEnv m_env;
  std::unique_ptr<CMainFrame> m_pMainFrame;
  QPointer<CSplashWnd> m_pSplash;
  QElapsedTimer m_splashStart;
  QTimer m_idleTimer;
  int m_nIdleCount = 0;
  QString m_strHelpFolder;
  bool m_bCheckErrorsHintShown = false;
  bool m_bExited = false;

  // "StartupSettings"
  int m_bKeepCwd = 0;
  int m_bShowHintGridControl = 1;
  // "ToolsSettings"
  std::string m_strModelCad, m_strTwodan, m_strWinSitu;
  int m_bOptimizePriority = 1;
  int m_bPeekAndPump = 1;
  int m_bTracking = 1;
  int m_bMuteAll = 0;
};

}  // namespace veld
