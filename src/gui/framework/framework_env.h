#pragma once
// What the pages, sheets and dialogs of the framework need from the application:
// the preferences, the message boxes, the help routine and the way to the view of
// the active data-set window. The application shell builds one and hands it to every
// page, sheet and dialog it opens; tests build one over fakes. Nothing here is global.
// Pages, sheets and dialogs keep a reference: the environment must outlive them.

#include <QString>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/profile.h"
#include "platform/ui_services.h"

class QAbstractButton;
class QWidget;

namespace veld {

// Commands of the application's help routine.
inline constexpr int HELP_FINDER = 11;      // open the help file's search
inline constexpr int HELP_KEYWORD_LINK = 19;  // look the key up as an associative link

// The application's help routine: (command, key). The key is empty for HELP_FINDER.
using HelpRoutine = std::function<void(int nCommand, const std::string& strKey)>;

// Sends a private view message (0x501..0x50A) to the view of the active data-set
// window and returns its answer; 0 when no view is active.
using ViewMessageRoutine = std::function<std::intptr_t(unsigned nMsg, std::uintptr_t wParam, std::intptr_t lParam)>;

// Results of a modal page, sheet, wizard or dialog run.
inline constexpr int ID_WIZFINISH = 12325;

// Wizard button flags of SetWizardButtons.
inline constexpr int PSWIZB_BACK = 1;
inline constexpr int PSWIZB_NEXT = 2;
inline constexpr int PSWIZB_FINISH = 4;
inline constexpr int PSWIZB_DISABLEDFINISH = 8;

// The Help button of a sheet or dialog carries this object name; quick tips point at it.
inline constexpr const char* kHelpButtonName = "IDHELP";

// Settings entry that switches quick tips on (1, the default) or off (0).
inline constexpr const char* kQuickTipsSection = "Settings";
inline constexpr const char* kQuickTipsEntry = "EnableQuickTips";

struct FrameworkEnv {
  Profile& profile;
  UiServices& ui;
  HelpRoutine help;                // empty: help requests go nowhere
  ViewMessageRoutine sendToView;  // empty: there is never an active view

  bool QuickTipsOn() const { return profile.GetProfileInt(kQuickTipsSection, kQuickTipsEntry, 1) != 0; }

  // Help for a key: the search when the key is empty, else the keyword's topic.
  void ShowHelpTopic(const std::string& strKey) const {
    if (!help) return;
    if (strKey.empty())
      help(HELP_FINDER, std::string());
    else
      help(HELP_KEYWORD_LINK, strKey);
  }
};

// The Help button (object name IDHELP) among the children of a window, or null.
QAbstractButton* FindHelpButton(QWidget* pWindow);

}  // namespace veld
