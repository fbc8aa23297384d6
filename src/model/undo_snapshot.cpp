/*
 * Copies a fixed selection of document values into a flat array and writes them back for one level
 * of undo. A single compile-time table says where each array element lives, and capture and
 * restore both walk it in the same order, so the two directions stay matched. The well radii are
 * conditional on both sides: capture records whether it had a well to read, and restore looks the
 * well up again.
 */
#include "model/undo_snapshot.h"

#include "model/veld_doc.h"

namespace veld {

namespace {

// Where value i of a snapshot lives in the document.
struct Source {
  enum Kind { NamedValue, NamedSlot, WellRadius, CasingRadius } nKind;
  int n;  // element of m_namedValues (NamedValue) or named slot (NamedSlot)
};

// The runs add up to 7 + 2 + 33 + 5 + 7 + 5 + 9 = 68 entries. One entry too many would index past
// the array and stop compilation; too few would leave zeroed entries at the end, which the
// assertion below rejects.
constexpr std::array<Source, CUndoSnapshot::kValueCount> MakeSources() {
  std::array<Source, CUndoSnapshot::kValueCount> a{};
  size_t i = 0;
  auto values = [&](int k0, int k1) {
    for (int k = k0; k <= k1; ++k) a[i++] = {Source::NamedValue, k};
  };
  values(0, 6);
  a[i++] = {Source::WellRadius, 0};
  a[i++] = {Source::CasingRadius, 0};
  values(9, 41);
  for (int nSlot : {26, 25, 29, 31, 32}) a[i++] = {Source::NamedSlot, nSlot};  // b, Kz/Kr, Lf, Rf, Lt
  values(42, 48);
  values(50, 54);
  values(56, 64);
  return a;
}

constexpr std::array<Source, CUndoSnapshot::kValueCount> kSources = MakeSources();
static_assert(kSources.back().nKind == Source::NamedValue && kSources.back().n == kNamedValues - 1,
              "the snapshot ends with the last named value");

// The pumping well whose radii a snapshot keeps, or null when it keeps none.
CWell* RadiiWell(const CVeldDoc& doc) {
  if (doc.m_nTestType == kTestSlug || doc.m_nPumpingWells <= 0 || doc.m_pumpingWells.empty()) return nullptr;
  return doc.m_pumpingWells.front();
}

}  // namespace

void CUndoSnapshot::CaptureFrom(const CVeldDoc& doc) {
  const CWell* pWell = RadiiWell(doc);
  m_bCaptured = true;
  // Set on every capture, so one without a well also cancels radii from an earlier capture; the
  // zeros stored then are fillers.
  m_bRadiiCaptured = pWell != nullptr;
  for (size_t i = 0; i < kSources.size(); ++i) {
    const Source& s = kSources[i];
    switch (s.nKind) {
      case Source::NamedValue:
        m_values[i] = doc.m_namedValues[static_cast<size_t>(s.n)];
        break;
      case Source::NamedSlot:
        m_values[i] = doc.GetNamedValue(s.n);
        break;
      case Source::WellRadius:
        m_values[i] = pWell ? pWell->GetRadius() : 0.0;
        break;
      case Source::CasingRadius:
        m_values[i] = pWell ? pWell->GetCasingRadius() : 0.0;
        break;
    }
  }
}

void CUndoSnapshot::RestoreTo(CVeldDoc& doc) const {
  if (!m_bCaptured) return;
  CWell* pWell = m_bRadiiCaptured ? RadiiWell(doc) : nullptr;
  for (size_t i = 0; i < kSources.size(); ++i) {
    const Source& s = kSources[i];
    switch (s.nKind) {
      case Source::NamedValue:
        doc.m_namedValues[static_cast<size_t>(s.n)] = m_values[i];
        break;
      case Source::NamedSlot:
        doc.SetNamedValue(s.n, m_values[i]);
        break;
      case Source::WellRadius:
        if (pWell) pWell->SetWellValue(m_values[i]);
        break;
      case Source::CasingRadius:
        if (pWell) pWell->SetCasingRadius(m_values[i]);
        break;
    }
  }
}

}  // namespace veld
