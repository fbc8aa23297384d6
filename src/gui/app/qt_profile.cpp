/*
 * Keeps the program's preferences in an INI file through QSettings, or in memory when that file is
 * refused. The constructor picks the path, checks a file that already exists and opens QSettings
 * only if there was no refusal. From then on a null m_pSettings sends each read and write to
 * m_memory, so callers need not know which store is in use.
 */
#include "gui/app/qt_profile.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "platform/ui_services.h"
#include "platform/user_file.h"

namespace veld {

namespace {
QString Key(const std::string& strSection, const std::string& strEntry) {
  return QString::fromStdString(strSection) + QLatin1Char('/') + QString::fromStdString(strEntry);
}
// The program's settings take a few kilobytes; a file many times that is no settings file.
constexpr std::uint64_t kMaxSettingsBytes = std::uint64_t{1} << 20;

// The settings file: veldoran.ini in VELD_SETTINGS_DIR, else the user's file under the
// company's folder of the configuration folder (where the user's settings always were).
QString SettingsPath() {
  const QByteArray dir = qgetenv("VELD_SETTINGS_DIR");
  // A variable set to an empty string counts as unset.
  if (!dir.isEmpty()) {
    QDir().mkpath(QString::fromLocal8Bit(dir));
    return QString::fromLocal8Bit(dir) + QStringLiteral("/veldoran.ini");
  }
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') +
         QString::fromUtf8(kCompanyName) + QLatin1Char('/') + QString::fromUtf8(kAppTitle) +
         QStringLiteral(".conf");
}
}  // namespace

CQtProfile::CQtProfile() {
  const QString strPath = SettingsPath();
  const std::filesystem::path path(QFile::encodeName(strPath).toStdString());
  // A missing file is no refusal: the first settings written make it.
  std::error_code ec;
  // The error_code overload reports a failed lookup as false instead of throwing out of the
  // constructor.
  if (std::filesystem::exists(path, ec)) {
    UserFileLimits limits;
    limits.nMaxBytes = kMaxSettingsBytes;
    limits.pszKind = "settings file";
    m_strRefusal = UserFileRefusal(path, limits);
  }
  if (m_strRefusal.empty()) m_pSettings = std::make_unique<QSettings>(strPath, QSettings::IniFormat);
}

// Defined here because the header only forward-declares QSettings and unique_ptr needs the whole
// type to delete it. Deleting it also writes out pending changes.
CQtProfile::~CQtProfile() = default;

int CQtProfile::GetProfileInt(const std::string& strSection, const std::string& strEntry,
                              int nDefault) const {
  if (!m_pSettings) return m_memory.GetProfileInt(strSection, strEntry, nDefault);
  bool bOk = false;
  const int n = m_pSettings->value(Key(strSection, strEntry), nDefault).toInt(&bOk);
  // Text that is no number fails the conversion: an entry holding "abc" gives nDefault, as a
  // missing one does.
  return bOk ? n : nDefault;
}

std::string CQtProfile::GetProfileString(const std::string& strSection, const std::string& strEntry,
                                         const std::string& strDefault) const {
  if (!m_pSettings) return m_memory.GetProfileString(strSection, strEntry, strDefault);
  const QVariant v = m_pSettings->value(Key(strSection, strEntry));
  // An entry stored as an empty string is valid and comes back empty; strDefault stands in only
  // for a missing one.
  return v.isValid() ? v.toString().toStdString() : strDefault;
}

bool CQtProfile::WriteProfileInt(const std::string& strSection, const std::string& strEntry, int nValue) {
  if (!m_pSettings) return m_memory.WriteProfileInt(strSection, strEntry, nValue);
  m_pSettings->setValue(Key(strSection, strEntry), nValue);
  // setValue may delay the write, so true means no error so far, not that the value is on disk;
  // Sync() forces it out.
  return m_pSettings->status() == QSettings::NoError;
}

bool CQtProfile::WriteProfileString(const std::string& strSection, const std::string& strEntry,
                                    const std::string& strValue) {
  if (!m_pSettings) return m_memory.WriteProfileString(strSection, strEntry, strValue);
  m_pSettings->setValue(Key(strSection, strEntry), QString::fromStdString(strValue));
  return m_pSettings->status() == QSettings::NoError;
}

void CQtProfile::Sync() {
  if (m_pSettings) m_pSettings->sync();
}

}  // namespace veld
