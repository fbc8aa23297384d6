#pragma once
// The user's preferences on QSettings under "Quillmarsh"/"VELDORAN for Windows".
// VELD_SETTINGS_DIR, when set, moves the store into that folder (an INI file):
// tests and CI never touch the real user's settings.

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

private:
  std::unique_ptr<QSettings> m_pSettings;
};

}  // namespace veld
