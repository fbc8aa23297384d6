#pragma once
// How a routine of the numerical library tells the user something. The library
// never shows a box and never ends the program: it returns a status, and where a
// user should hear of it, it also hands the text to an optional notifier that its
// owner injects. The document routes the notifier to its UiServices; without one
// the library stays quiet and the status alone tells the caller.

#include <string>

namespace veld {

// The one text with which the numerical library reports exhausted memory.
inline constexpr const char* kNumericsOutOfMemoryText =
    "Insufficient resources available for memory allocation.";

class CNumericsNotifier {
public:
  // Stop: a failure (shown with the stop icon); Plain: the application's default icon.
  enum class Severity { Plain, Stop };

  virtual ~CNumericsNotifier() = default;
  virtual void Notify(const std::string& strText, Severity nSeverity) = 0;
};

}  // namespace veld
