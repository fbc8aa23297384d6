#pragma once
// The process-wide switches (report language, font rotation, quick tips and the
// one-time hints): read from the profile once at start-up, written at exit. The
// application owns the one CGlobalSettings of a run and hands it to whoever
// reads or toggles a switch; nothing here is a global variable.

#include "platform/profile.h"

namespace veld {

struct CGlobalSettings {
  int m_nLanguage = 0;  // report captions: 0 English, 1 French, 2 Italian, 3 German
  int m_bForceFontRotation = 0;
  int m_bEnableQuickTips = 1;
  // Hints shown once and then switched off by the user.
  int m_bShowMatchSolutionHint = 1;
  int m_bShowMatchVisualHint = 1;
  int m_bShowMatchStandardAxesHint = 1;
  int m_bShowMatchAutomaticHint = 1;
  int m_bShowMatchActiveCurvesHint = 1;
  int m_bShowMatchTypeAHint = 1;
  int m_bShowMatchTypeBHint = 1;
  int m_bShowMatchCheckSlopeHint = 1;
  int m_bShowFindObsHint = 1;
  int m_bShowCheckErrorsHint = 1;
};

// Reads the thirteen switches from section "Settings" (defaults: the values above).
void LoadGlobalSettings(const Profile& profile, CGlobalSettings& settings);
// Writes all thirteen.
void SaveGlobalSettings(Profile& profile, const CGlobalSettings& settings);
// Quick tips and every hint switch take the value; only "EnableQuickTips" is
// written at once (the hints reach the profile at exit). Language and font
// rotation stay as they are.
void SetQuickTipsSwitches(CGlobalSettings& settings, Profile& profile, int nValue);

// The state a menu command shows.
struct CommandState {
  bool bEnabled = true;
  bool bChecked = false;
};

}  // namespace veld
