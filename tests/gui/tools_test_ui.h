#pragma once
// What the calculator tests share: a scripted UI with its settings and framework, the
// newest balloon of a window, and the report files they write and read back.

#include <QFile>
#include <QWidget>
#include <filesystem>
#include <string>

#include "gui/framework/balloon_tip.h"
#include "gui/framework/framework_env.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"

class CToolsUi : public veld::CRecordingUi {
public:
  CToolsUi() : m_env{m_profile, *this, {}, {}} {}
  veld::CMemoryProfile m_profile;
  veld::FrameworkEnv m_env;
};

inline QString LastBalloon(QWidget& w) {
  const auto tips = w.window()->findChildren<veld::CBalloonTip*>();
  return tips.isEmpty() ? QString() : tips.back()->Text();
}

inline QByteArray ReadFile(const std::string& strPath) {
  QFile f(QString::fromStdString(strPath));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A file in the test's own output folder.
inline std::string ToolOutputPath(const char* pszFolder, const char* pszName) {
  const std::filesystem::path dir = std::filesystem::path(VELD_TEST_OUTPUT_DIR) / pszFolder;
  std::filesystem::create_directories(dir);
  return (dir / pszName).string();
}
