// The document's side of the aquifer data sheet: the record it is opened with,
// the store after Apply or OK, the wizard's store and the revert of Cancel.

#include <array>

#include "model/veld_doc.h"
#include "solutions/solution_base.h"

namespace veld {

namespace {

std::array<const CAQBoundary*, kBoundarySides> ConstSides(
    const std::vector<std::unique_ptr<CAQBoundary>>& v) {
  std::array<const CAQBoundary*, kBoundarySides> a{};
  for (size_t i = 0; i < a.size() && i < v.size(); ++i) a[i] = v[i].get();
  return a;
}

std::array<CAQBoundary*, kBoundarySides> Sides(const std::vector<std::unique_ptr<CAQBoundary>>& v) {
  std::array<CAQBoundary*, kBoundarySides> a{};
  for (size_t i = 0; i < a.size() && i < v.size(); ++i) a[i] = v[i].get();
  return a;
}

}  // namespace

AquiferRecord CVeldDoc::GetAquiferRecord() const {
  AquiferRecord rec;
  rec.values = Aquifer();
  if (m_pSolution)
    m_pSolution->FamilyToRatio(GetNamedValue(kAquiferBackupSlots[2]), m_dRefDistance, m_dThickness,
                               rec.values.m_dAnisotropy);
  rec.sides = ReadBoundarySides(ConstSides(m_boundaries));
  rec.m_dImageTolerance = m_dImageTolerance;
  rec.m_nReflectionLimit = m_nReflectionLimit;
  rec.bBoundariesEnabled = m_bBoundariesEnabled;
  for (size_t i = 0; i < kAquiferBackupSlots.size(); ++i)
    rec.namedBackup[i] = GetNamedValue(kAquiferBackupSlots[i]);
  return rec;
}

void CVeldDoc::StoreAquiferAdvanced(const AquiferRecord& rec) {
  // Every value but b and Kz/Kr, which the wizard's own step holds.
  const double dThickness = m_dThickness, dAnisotropy = m_dAnisotropy;
  Aquifer() = rec.values;
  m_dThickness = dThickness;
  m_dAnisotropy = dAnisotropy;
  WriteBoundarySides(rec.sides, Sides(m_boundaries));
  m_dImageTolerance = rec.m_dImageTolerance;
  m_nReflectionLimit = rec.m_nReflectionLimit;
  m_bBoundariesEnabled = rec.bBoundariesEnabled;
}

void CVeldDoc::StoreAquiferRecord(const AquiferRecord& rec) {
  const auto write = [&] {
    StoreAquiferAdvanced(rec);
    Aquifer() = rec.values;
  };
  write();
  // The solution copies its parameters into the document's fields; the edited
  // values are written again so that they stand. The one undo snapshot follows
  // when everything is in place.
  ApplySolutionToDocument(0, 0);
  write();
  if (m_pSolution) {
    double dBeta = GetNamedValue(kAquiferBackupSlots[2]);
    m_pSolution->RatioToFamily(rec.values.m_dAnisotropy, m_dRefDistance, rec.values.m_dThickness, dBeta);
    SetNamedValue(kAquiferBackupSlots[2], dBeta);
  }
  UpdateSolutionState(1, 0);
  if (!IsParamRecordStale()) PushUndoState();
  SetModifiedFlag();
}

void CVeldDoc::RevertAquiferRecord(const AquiferRecord& rec) {
  StoreAquiferAdvanced(rec);
  Aquifer() = rec.values;
  for (size_t i = 0; i < kAquiferBackupSlots.size(); ++i)
    SetNamedValue(kAquiferBackupSlots[i], rec.namedBackup[i]);
  CheckErrors();
  UpdateSolutionState(0, 1);
}

void CVeldDoc::OnEditAquiferData() {
  AquiferRecord rec = GetAquiferRecord();
  if (m_ui.RunAquiferDataSheet(*this, rec)) {
    StoreAquiferRecord(rec);
    SaveBoundarySettings();
    MarkDataChanged(0);
    SetModifiedFlag();
    CheckErrors();
    UpdateAllViews(1);
  }
  CheckErrors();
}

}  // namespace veld
