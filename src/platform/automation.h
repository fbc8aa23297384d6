#pragma once
// Outside programs driven by automation: a program registers under a programmatic
// identifier, and its objects are reached by dispatch ids alone. This is the small
// layer the program's automation clients stand on; a client never learns how the
// objects are reached. On this platform no outside program registers, so the driver
// that ships answers every look-up with "not registered"; tests fake the driver.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace veld {

// How a dispatch id is invoked.
enum class DispatchKind { Method, PropertyGet, PropertyPut };

// One argument: a BOOL, a 4-byte integer (also an index passed as a VARIANT) or a string.
using DispatchArg = std::variant<bool, std::int32_t, std::string>;

class IDispatchObject;

// What an invocation gives back: nothing, a BOOL, a 4-byte integer, or an object
// (which the caller then owns).
struct DispatchResult {
  std::variant<std::monostate, bool, std::int32_t> value;
  std::unique_ptr<IDispatchObject> pObject;
};

// A call the outside program rejected; the text is the program's (or the platform's)
// description of the failure.
class CAutomationException : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// One dispatch interface of an outside program, released when the object goes.
class IDispatchObject {
public:
  virtual ~IDispatchObject() = default;
  // Throws CAutomationException when the program rejects the call.
  virtual DispatchResult Invoke(int nDispId, DispatchKind kind, const std::vector<DispatchArg>& args) = 0;
};

class IAutomationDriver {
public:
  virtual ~IAutomationDriver() = default;
  // Whether a class is registered under the programmatic identifier.
  virtual bool IsRegistered(const std::string& strProgId) = 0;
  // The dispatch interface of a running instance of the class; null when none runs.
  virtual std::unique_ptr<IDispatchObject> GetRunning(const std::string& strProgId) = 0;
  // A new instance of the class; null when it cannot be created.
  virtual std::unique_ptr<IDispatchObject> Create(const std::string& strProgId) = 0;
};

// The driver of this platform: no class is registered.
class CNoAutomationDriver : public IAutomationDriver {
public:
  bool IsRegistered(const std::string&) override { return false; }
  std::unique_ptr<IDispatchObject> GetRunning(const std::string&) override { return nullptr; }
  std::unique_ptr<IDispatchObject> Create(const std::string&) override { return nullptr; }
};

}  // namespace veld
