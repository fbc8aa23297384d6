#pragma once
// The user's preferences on QSettings under "Quillmarsh"/"VELDORAN for Windows".
// VELD_SETTINGS_DIR, when set, moves the store into that folder (an INI file):
// tests and CI never touch the real user's settings.
//
// The settings file is looked at before it is read: one that is no regular file (a named
// pipe would hold the start for ever) or far larger than settings are is left alone, and
// the session keeps its settings in memory; Refusal() tells why.

#include <memory>

#include "platform/profile.h"

class QSettings;

namespace veld {

class CQtProfile : public Profile {
public:
  CQtProfile();
  ~CQtProfile() override;

  int GetProfileInt(const std::string& strSection, const std::string& strEntry, int nDefault) const override;
  std::string GetProfileString(const std::string& strSection, const std::string& strEntry,
                               const std::string& strDefault) const override;
  bool WriteProfileInt(const std::string& strSection, const std::string& strEntry, int nValue) override;
  bool WriteProfileString(const std::string& strSection, const std::string& strEntry,
                          const std::string& strValue) override;
  void Sync();
  // Why the settings file was not read ("<path>: <why>"); empty when it was.
  const std::string& Refusal() const { return m_strRefusal; }

private:
  std::unique_ptr<QSettings> m_pSettings;
  CMemoryProfile m_memory;  // the session's settings when the file was refused
  std::string m_strRefusal;
};

}  // namespace veld
