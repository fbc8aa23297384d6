// The veldoran executable.
#include <QApplication>
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "gui/app/main_frame.h"

namespace {

// Without a display Qt aborts with a stack trace; say plainly what to do instead.
bool HasDisplay() {
  if (std::getenv("QT_QPA_PLATFORM")) return true;
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

}  // namespace

int main(int argc, char** argv) {
  if (!HasDisplay()) {
    std::fprintf(stderr,
                 "veldoran: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                 "Run it inside a desktop session, or with a virtual display:\n"
                 "  xvfb-run -a %s [data set]\n"
                 "or headless with QT_QPA_PLATFORM=offscreen.\n",
                 argv[0]);
    return 2;
  }
  QApplication app(argc, argv);
  // Numbers in files and fields never take a decimal comma.
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setOrganizationName(QStringLiteral("Quillmarsh"));
  QApplication::setApplicationName(QStringLiteral("VELDORAN for Windows"));

  veld::CMainFrame frame;
  frame.show();
  return app.exec();
}
