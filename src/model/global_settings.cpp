/*
 * Moves the process-wide switches between a CGlobalSettings and the profile by walking one table
 * that pairs a profile key with the member holding its value. Loading and saving share the table,
 * so a row added there is both read and written. SetQuickTipsSwitches also depends on the order of
 * the rows.
 */
#include "model/global_settings.h"

#include <array>

namespace veld {

namespace {

constexpr const char* kGlobalSection = "Settings";

struct GlobalEntry {
  const char* pszKey;
  int CGlobalSettings::*pMember;
};

// The defaults are those of a default-constructed CGlobalSettings.
constexpr std::array<GlobalEntry, 13> kGlobalEntries{{
    {"Language", &CGlobalSettings::m_nLanguage},
    {"ForceFontRotation", &CGlobalSettings::m_bForceFontRotation},
    {"EnableQuickTips", &CGlobalSettings::m_bEnableQuickTips},
    {"ShowMatchSolutionHint", &CGlobalSettings::m_bShowMatchSolutionHint},
    {"ShowMatchVisualHint", &CGlobalSettings::m_bShowMatchVisualHint},
    {"ShowMatchStandardAxesHint", &CGlobalSettings::m_bShowMatchStandardAxesHint},
    {"ShowMatchAutomaticHint", &CGlobalSettings::m_bShowMatchAutomaticHint},
    {"ShowMatchActiveCurvesHint", &CGlobalSettings::m_bShowMatchActiveCurvesHint},
    {"ShowMatchTypeAHint", &CGlobalSettings::m_bShowMatchTypeAHint},
    {"ShowMatchTypeBHint", &CGlobalSettings::m_bShowMatchTypeBHint},
    {"ShowMatchCheckSlopeHint", &CGlobalSettings::m_bShowMatchCheckSlopeHint},
    {"ShowFindObsHint", &CGlobalSettings::m_bShowFindObsHint},
    {"ShowCheckErrorsHint", &CGlobalSettings::m_bShowCheckErrorsHint},
}};

}  // namespace

void LoadGlobalSettings(const Profile& profile, CGlobalSettings& settings) {
  // Fallbacks come from a fresh object, so whatever the caller's settings held before the call
  // never acts as a default.
  const CGlobalSettings defaults;
  for (const GlobalEntry& e : kGlobalEntries)
    settings.*e.pMember = profile.GetProfileInt(kGlobalSection, e.pszKey, defaults.*e.pMember);
}

void SaveGlobalSettings(Profile& profile, const CGlobalSettings& settings) {
  for (const GlobalEntry& e : kGlobalEntries)
    profile.WriteProfileInt(kGlobalSection, e.pszKey, settings.*e.pMember);
}

// Works by position: a row inserted among the first two pushes another switch into the range set
// here, and a row appended at the end is switched together with the hints.
void SetQuickTipsSwitches(CGlobalSettings& settings, Profile& profile, int nValue) {
  // Every entry after language and font rotation is quick tips or a hint.
  for (size_t i = 2; i < kGlobalEntries.size(); ++i) settings.*kGlobalEntries[i].pMember = nValue;
  profile.WriteProfileInt(kGlobalSection, "EnableQuickTips", nValue);
}

}  // namespace veld
