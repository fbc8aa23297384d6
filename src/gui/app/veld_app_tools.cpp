// The application's commands of the Help and Tools menus: the about box, the update
// check, the tip of the day, the Customize sheet, the outside programs and the calculators
// that need no data set.
#include <QApplication>
#include <QDir>
#include <QProcess>

#include "gui/app/about_dlg.h"
#include "gui/app/main_frame.h"
#include "gui/app/tip_dlg.h"
#include "gui/app/tools_options.h"
#include "gui/app/veld_app.h"
#include "gui/framework/balloon_tip.h"
#include "gui/framework/command_ids.h"
#include "gui/tools/orifice_weir_dlg.h"
#include "gui/tools/safe_yield_wizard.h"
#include "gui/tools/sc2t_wizard.h"
#include "gui/tools/sc_wizard.h"

namespace veld {

namespace {
constexpr const char* kUnableToStart =
    "Unable to start application.  Choose Tools > Customize to check the application's path.";
}  // namespace

// Must name the same ids as the switch in OnToolsCommand: an id added to one list and not to the
// other would be reported as a tools command without being run, or the reverse.
bool CVeldApp::IsToolsCommand(int nID) {
  switch (nID) {
    case ID_FILE_BATCH_PRINT:
    case ID_APP_ABOUT:
    case ID_HELP_CHECK_UPDATES:
    case ID_HELP_TIP_OF_THE_DAY:
    case ID_TOOLS_CUSTOMIZE:
    case ID_TOOLS_MODELCAD:
    case ID_TOOLS_TWODAN:
    case ID_TOOLS_WINSITU:
    case ID_TOOLS_SC_TO_T:
    case ID_TOOLS_CALCULATE_SC:
    case ID_TOOLS_SAFE_YIELD:
    case ID_TOOLS_ORIFICE_WEIR:
      return true;
    default:
      return false;
  }
}

// True means that the id belongs here, not that the action succeeded: a cancelled dialog or a
// program that did not start still returns true.
bool CVeldApp::OnToolsCommand(int nID) {
  switch (nID) {
    case ID_FILE_BATCH_PRINT:
      OnFileBatchPrint();
      return true;
    case ID_APP_ABOUT:
      OnAppAbout();
      return true;
    case ID_HELP_CHECK_UPDATES:
      OnHelpCheckForUpdates();
      return true;
    case ID_HELP_TIP_OF_THE_DAY:
      OnHelpTipOfTheDay();
      return true;
    case ID_TOOLS_CUSTOMIZE:
      OnToolsCustomize();
      return true;
    case ID_TOOLS_MODELCAD:
      // The member itself is passed, not a copy, because OnOutsideProgram may clear it.
      OnOutsideProgram(m_strModelCad);
      return true;
    case ID_TOOLS_TWODAN:
      OnOutsideProgram(m_strTwodan);
      return true;
    case ID_TOOLS_WINSITU:
      OnOutsideProgram(m_strWinSitu);
      return true;
    case ID_TOOLS_SC_TO_T:
      RunSC2TWizard(m_env, m_pMainFrame.get());
      return true;
    case ID_TOOLS_CALCULATE_SC:
      RunSCWizard(m_env, m_pMainFrame.get());
      return true;
    case ID_TOOLS_SAFE_YIELD:
      RunSafeYieldWizard(m_env, m_pMainFrame.get());
      return true;
    case ID_TOOLS_ORIFICE_WEIR:
      RunOrificeWeirDlg(m_env, m_pMainFrame.get());
      return true;
    default:
      return false;
  }
}

void CVeldApp::OnAppAbout() {
  // The dialog opens its links through OpenUrl. The lambda holds this, which is fine here because
  // the dialog is a local that ends with this call.
  CAboutDlg dlg(
      m_version, [this](const QUrl& url) { return OpenUrl(url); }, m_pMainFrame.get());
  dlg.exec();
}

void CVeldApp::OnHelpCheckForUpdates() {
  CheckForUpdates(m_version, [this](const QUrl& url) { return OpenUrl(url); });
}

// The current folder is read at each call, so the first entry follows a change of working
// directory; the other two depend on where the program lies.
QStringList CVeldApp::TipFolders() const {
  const QString strProgram = QCoreApplication::applicationDirPath();
  return {QDir::currentPath(), strProgram, strProgram + QStringLiteral("/../share/veldoran")};
}

void CVeldApp::OnHelpTipOfTheDay() {
  CTipDlg dlg(m_profile, TipFolders(), m_pMainFrame.get());
  dlg.exec();
}

void CVeldApp::OnToolsCustomize() {
  CToolsOptions sheet(m_env, m_pMainFrame.get());
  // In the order the list shows them.
  sheet.SetApplications("ModelCad", m_strModelCad);
  // The order of these calls fixes the indexes read back below: 0 is ModelCad, 1 is Twodan, 2 is
  // WinSitu.
  sheet.SetApplications("Twodan", m_strTwodan);
  sheet.SetApplications("WinSitu", m_strWinSitu);
  sheet.SetStartup(m_bKeepCwd);
  sheet.SetPriority(m_bOptimizePriority, m_bPeekAndPump);
  sheet.SetTracking(m_bTracking);
  sheet.SetSound(m_bMuteAll);
  // Any result but IDOK leaves the members as they were, since the sheet was filled from them and
  // is read only below.
  if (sheet.DoModal() != IDOK) return;
  m_strModelCad = sheet.GetApplication(0);
  m_strTwodan = sheet.GetApplication(1);
  m_strWinSitu = sheet.GetApplication(2);
  sheet.GetStartup(m_bKeepCwd);
  sheet.GetPriority(m_bOptimizePriority, m_bPeekAndPump);
  sheet.GetTracking(m_bTracking);
  sheet.GetSound(m_bMuteAll);
  // The balloon tips keep their own sound switch, so it has to be told here; its sense is the
  // reverse of m_bMuteAll.
  CBalloonTip::SetSoundOn(!m_bMuteAll);
}

bool CVeldApp::LaunchProgram(const std::string& strCommandLine) {
  // The whole text is the command line: the program and its arguments.
  QStringList args = QProcess::splitCommand(QString::fromStdString(strCommandLine));
  // Splitting is at spaces outside double quotes: "C:/My Tools/a.exe" x.dat in quotes as shown
  // gives that program and one argument, while the unquoted path would give the program C:/My. The
  // empty check is needed because takeFirst must not be called on an empty list.
  const QString strProgram = args.isEmpty() ? QString() : args.takeFirst();
  if (!strProgram.isEmpty() && QProcess::startDetached(strProgram, args)) return true;
  m_ui.Message(kUnableToStart, MsgIcon::Stop);
  return false;
}

// An empty command line, which is also the default, takes the same path: the message appears and
// the text stays empty.
void CVeldApp::OnOutsideProgram(std::string& strCommandLine) {
  // A command line that does not start is forgotten, so that the default comes back.
  if (!LaunchProgram(strCommandLine)) strCommandLine.clear();
}

}  // namespace veld
