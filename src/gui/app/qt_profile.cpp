#include "gui/app/qt_profile.h"

#include <QDir>
#include <QSettings>

#include "platform/ui_services.h"

namespace veld {

namespace {
QString Key(const std::string& strSection, const std::string& strEntry) {
  return QString::fromStdString(strSection) + QLatin1Char('/') + QString::fromStdString(strEntry);
}
}  // namespace

CQtProfile::CQtProfile() {
  const QByteArray dir = qgetenv("VELD_SETTINGS_DIR");
  if (!dir.isEmpty()) {
    QDir().mkpath(QString::fromLocal8Bit(dir));
    m_pSettings = std::make_unique<QSettings>(QString::fromLocal8Bit(dir) + QStringLiteral("/veldoran.ini"),
                                              QSettings::IniFormat);
  } else {
    m_pSettings = std::make_unique<QSettings>(QString::fromUtf8(kCompanyName), QString::fromUtf8(kAppTitle));
  }
}

CQtProfile::~CQtProfile() = default;

int CQtProfile::GetProfileInt(const std::string& strSection, const std::string& strEntry,
                              int nDefault) const {
  bool bOk = false;
  const int n = m_pSettings->value(Key(strSection, strEntry), nDefault).toInt(&bOk);
  return bOk ? n : nDefault;
}

std::string CQtProfile::GetProfileString(const std::string& strSection, const std::string& strEntry,
                                         const std::string& strDefault) const {
  const QVariant v = m_pSettings->value(Key(strSection, strEntry));
  return v.isValid() ? v.toString().toStdString() : strDefault;
}

bool CQtProfile::WriteProfileInt(const std::string& strSection, const std::string& strEntry, int nValue) {
  m_pSettings->setValue(Key(strSection, strEntry), nValue);
  return m_pSettings->status() == QSettings::NoError;
}

bool CQtProfile::WriteProfileString(const std::string& strSection, const std::string& strEntry,
                                    const std::string& strValue) {
  m_pSettings->setValue(Key(strSection, strEntry), QString::fromStdString(strValue));
  return m_pSettings->status() == QSettings::NoError;
}

void CQtProfile::Sync() {
  m_pSettings->sync();
}

}  // namespace veld
