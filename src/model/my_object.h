#pragma once
// CMyObject: the serializable base of the aquifer model objects (boundaries,
// image wells, the aquifer system with its units and layers). Each object has a
// name, a number unique within the running program, and an object kind by
// which the aquifer-system tree chooses its context menu.

#include <cstdint>
#include <string>

namespace veld {

class CArchive;
class CVeldDoc;
class UiServices;

// Object kinds.
enum MyObjectKind : std::int32_t { kObjectPlain = 0, kObjectUnit = 1, kObjectLayer = 2 };

class CMyObject {
public:
  // Takes the next number of the program-wide counter and the name "Object <number>".
  CMyObject();
  virtual ~CMyObject() = default;
  // A copy would carry the original's number; objects are unique by number.
  CMyObject(const CMyObject&) = delete;
  CMyObject& operator=(const CMyObject&) = delete;

  const std::string& GetName() const { return m_strName; }
  void SetName(const std::string& strName) { m_strName = strName; }
  std::uint32_t GetNumber() const { return m_nNumber; }
  std::int32_t GetObjectKind() const { return m_nObjectKind; }

  // STR name, LONG number, LONG object kind. Loading keeps the stored number and
  // lifts the program-wide counter above it, so later objects stay unique.
  virtual void Serialize(CArchive& ar);
  // Opens the object's property sheet through the UI (the document gives the
  // units it shows) and takes the edited values after OK; true then. The base
  // has no sheet.
  virtual bool EditProperties(UiServices& ui, const CVeldDoc* pDoc) {
    (void)ui;
    (void)pDoc;
    return false;
  }

  // The number the next object will get. The counter starts at 1, only grows,
  // and lives for the whole run.
  static std::uint32_t PeekNextNumber() { return Counter(); }

protected:
  void SetObjectKind(std::int32_t nKind) { m_nObjectKind = nKind; }

private:
  // The program-wide object counter (single-threaded, like every model object).
  static std::uint32_t& Counter();

  std::string m_strName;
  std::uint32_t m_nNumber;
  std::int32_t m_nObjectKind = kObjectPlain;
};

}  // namespace veld
