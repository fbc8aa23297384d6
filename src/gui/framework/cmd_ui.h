#pragma once
// Command routing between windows: every menu item, toolbar button and status
// indicator carries a command id. A command goes to the first target of the
// active chain (view, document, frame, application) that handles it; the same
// chain is asked for the enabled and checked state before a menu shows and at
// idle time.

#include <QString>
#include <optional>

namespace veld {

// The state of one command being updated. A target that knows the command sets
// its state through the calls below, which mark the command handled; the router
// stops at the first target that handled it. A command nobody handles is disabled.
struct CCmdUI {
  int nID = 0;
  bool bEnabled = true;
  bool bChecked = false;
  bool bHandled = false;
  std::optional<QString> text;  // a new text (status indicators), none: unchanged

  void Enable(bool bOn = true) {
    bEnabled = bOn;
    bHandled = true;
  }
  void SetCheck(bool bOn = true) {
    bChecked = bOn;
    bHandled = true;
  }
  void SetText(const QString& str) {
    text = str;
    bHandled = true;
  }
};

// One link of the chain. OnCommand answers true when it handled the command.
class CCmdTarget {
public:
  virtual ~CCmdTarget() = default;
  virtual bool OnCommand(int nID) {
    (void)nID;
    return false;
  }
  virtual void OnUpdateCommand(CCmdUI& cmdUI) { (void)cmdUI; }
};

}  // namespace veld
