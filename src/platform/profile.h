#pragma once
// The user's preferences: sections of entries, each an integer or a text.
// Reals and colours travel as texts (see GetProfileDouble and GetProfileColor).
// The GUI stores them with QSettings; tests use CMemoryProfile.

#include <map>
#include <string>
#include <utility>

#include "platform/colorref.h"

namespace veld {

class Profile {
public:
  virtual ~Profile() = default;
  virtual int GetProfileInt(const std::string& strSection, const std::string& strEntry,
                            int nDefault) const = 0;
  virtual std::string GetProfileString(const std::string& strSection, const std::string& strEntry,
                                       const std::string& strDefault) const = 0;
  virtual bool WriteProfileInt(const std::string& strSection, const std::string& strEntry, int nValue) = 0;
  virtual bool WriteProfileString(const std::string& strSection, const std::string& strEntry,
                                  const std::string& strValue) = 0;

  // A real stored as text; a text that is not a number reads as 0.0.
  double GetProfileDouble(const std::string& strSection, const std::string& strEntry,
                          const std::string& strDefault) const;
  // Written with "%g" when that text reads back as the same value, else with the
  // shortest text that does: the classic form without its loss beyond six digits.
  bool WriteProfileDouble(const std::string& strSection, const std::string& strEntry, double dValue);
  // A colour reference stored as its unsigned decimal text.
  COLORREF GetProfileColor(const std::string& strSection, const std::string& strEntry,
                           const std::string& strDefault) const;
  bool WriteProfileColor(const std::string& strSection, const std::string& strEntry, COLORREF clr);
};

// In-memory profile for tests and for running without persistent settings.
class CMemoryProfile : public Profile {
public:
  int GetProfileInt(const std::string& strSection, const std::string& strEntry, int nDefault) const override;
  std::string GetProfileString(const std::string& strSection, const std::string& strEntry,
                               const std::string& strDefault) const override;
  bool WriteProfileInt(const std::string& strSection, const std::string& strEntry, int nValue) override;
  bool WriteProfileString(const std::string& strSection, const std::string& strEntry,
                          const std::string& strValue) override;

  bool Has(const std::string& strSection, const std::string& strEntry) const {
    return m_values.count({strSection, strEntry}) != 0;
  }

private:
  std::map<std::pair<std::string, std::string>, std::string> m_values;
};

}  // namespace veld
