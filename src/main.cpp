// The veldoran executable.
#include <QApplication>
#include <QLabel>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "gui/app/main_frame.h"
#include "gui/app/main_frame_bars.h"
#include "gui/app/qt_profile.h"
#include "gui/app/qt_ui_services.h"
#include "gui/app/veld_app.h"
#include "gui/app/veld_application.h"
#include "gui/editors/aquifer_data_sheet.h"

namespace {

// Without a display Qt aborts with a stack trace; say plainly what to do instead.
bool HasDisplay() {
  if (std::getenv("QT_QPA_PLATFORM")) return true;
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

// The program path for the hints; the message handler below has no other way to it.
const char* g_pProgram = "veldoran";

void TellHowToRun() {
  std::fprintf(stderr,
               "Run it inside a desktop session, or with a virtual display:\n"
               "  xvfb-run -a %s [data set]\n"
               "or headless with QT_QPA_PLATFORM=offscreen.\n",
               g_pProgram);
}

// A DISPLAY that names no running server (a stale variable, a closed X forwarding)
// makes Qt give up with a fatal message and an abort while the application object is
// built; say plainly what happened instead.
void StartupMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& msg) {
  std::fprintf(stderr, "%s\n", msg.toLocal8Bit().constData());
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "veldoran: the display could not be opened.\n");
    TellHowToRun();
    std::_Exit(2);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 0) g_pProgram = argv[0];
  if (!HasDisplay()) {
    std::fprintf(stderr, "veldoran: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set).\n");
    TellHowToRun();
    return 2;
  }
  qInstallMessageHandler(StartupMessageHandler);
  veld::CVeldApplication app(argc, argv);
  qInstallMessageHandler(nullptr);
  // Numbers in files and fields never take a decimal comma.
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setOrganizationName(QStringLiteral("Quillmarsh"));
  QApplication::setApplicationName(QStringLiteral("VELDORAN for Windows"));

  // The whole command line is one data-set path, spaces and all.
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  const QString strCommandLine = args.join(QLatin1Char(' '));

  veld::CQtProfile profile;
  veld::CQtUiServices ui;
  veld::CVeldApp veldApp(ui, profile);
  // What a command or an event handler lets through is told, and every open data set
  // stays as it was, unsaved changes and all.
  app.fnFailure = [&ui](const std::exception_ptr& pException) { veld::ReportException(ui, pException); };
  veldApp.fnFrameCreated = [&ui, &veldApp](veld::CMainFrame& frame) {
    ui.SetMainWindow(&frame);
    ui.SetFrameworkEnv(&veldApp.Env());
    ui.fnAddRecentFile = [&veldApp, &frame](const std::string& strPath) {
      veldApp.DocManager().RecentFiles().Add(QString::fromStdString(strPath));
      frame.SetRecentFiles(veldApp.DocManager().RecentFiles().Files());
    };
    ui.fnSetStatusText = [&frame](const QString& strText) { frame.SetMessageText(strText); };
    ui.pEnv = &veldApp.Env();
    ui.fnParameterToolbar = [&frame](const veld::ParameterToolbarRecord& rec) { frame.SetParameterToolbar(rec); };
    ui.fnParameterValue = [&frame](double dValue, bool bSelect) { frame.ShowParameterValue(dValue, bSelect); };
    ui.fnRunAquiferDataSheet = [&veldApp, &frame](veld::CVeldDoc& doc, veld::AquiferRecord& rec) {
      return veld::RunAquiferDataSheet(veldApp.Env(), doc, rec, &frame);
    };
    ui.fnPaneCentre = [&frame](int nPane) -> std::optional<QPoint> {
      const QLabel* pPane = frame.StatusBar()->PaneLabel(nPane);
      if (!pPane || !pPane->isVisible()) return std::nullopt;
      return pPane->mapToGlobal(pPane->rect().center());
    };
  };
  if (!veldApp.InitInstance(strCommandLine)) return 1;
  if (!profile.Refusal().empty())
    ui.Message("The settings file was not read: " + profile.Refusal() +
                   ".\n\nThis session starts with the default settings and keeps what it changes until it ends.",
               veld::MsgIcon::Exclamation);
  const int nResult = app.exec();
  profile.Sync();
  return nResult;
}
