#pragma once
// CUndoSnapshot: one level of Edit>Undo. It keeps the values of the named
// parameter store, the aquifer values that act as parameters, and the radii
// of the first pumping well; bounds, active flags, the chosen solution and the
// wells' data are never part of it.

#include <array>
#include <cstddef>

namespace veld {

class CVeldDoc;

class CUndoSnapshot {
public:
  // The number of values, in their order: named values 0..6, the first pumping
  // well's r(w) and r(c), named values 9..41, b, Kz/Kr, the fracture length,
  // the fracture radius, the trench length, named values 42..48, 50..54 and
  // 56..64.
  static constexpr int kValueCount = 68;

  // Copies the values from the document. The radii are taken only when the
  // test is not a slug test and there is a pumping well.
  void CaptureFrom(const CVeldDoc& doc);
  // Copies them back. The radii go back only when they were captured and the
  // document still has a pumping well outside a slug test: a snapshot taken
  // without them never overwrites a well with stale values. A snapshot that was
  // never captured gives nothing back.
  void RestoreTo(CVeldDoc& doc) const;

  // The well whose radii were captured is no longer the first pumping well (it was deleted
  // or moved): the radii are never given back, to no well.
  void ForgetRadii() { m_bRadiiCaptured = false; }

  bool IsCaptured() const { return m_bCaptured; }
  bool HasRadii() const { return m_bRadiiCaptured; }
  double GetValue(int i) const { return m_values[static_cast<std::size_t>(i)]; }

private:
  std::array<double, kValueCount> m_values{};
  bool m_bCaptured = false;
  bool m_bRadiiCaptured = false;
};

}  // namespace veld
