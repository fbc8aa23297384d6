// The well list of Edit>Wells and the well editor, document side: new, delete and move on
// the list of all wells, the edited record of one well applied, and the command itself.

#include <algorithm>

#include "model/veld_doc.h"
#include "model/well_symbols.h"
#include "model/well_edit_record.h"

namespace veld {

void CVeldDoc::ApplyWellEdit(CWell& well, const WellEditRecord& rec) {
  if (rec.IsSlug()) {
    // The solution writes its parameter values back first, so that b and Kz/Kr of the page
    // win over the values the record held; the undo step is taken after both.
    ApplySolutionToDocument(0, 0);
    m_dThickness = rec.aquifer.m_dThickness;
    m_dAnisotropy = rec.aquifer.m_dAnisotropy;
    m_slugCorrections = rec.slug.m_slugCorrections;
    m_dKinematicViscosity = rec.slug.m_dKinematicViscosity;
    m_dGravity = rec.slug.m_dGravity;
    m_dSlugDepth = rec.slug.m_dSlugDepth;
  }
  rec.StoreInto(well);
  if (rec.IsSlug()) PushUndoState();
}

namespace {

// The well whose radii the undo snapshots keep (undo_snapshot.cpp), null for none.
CWell* RadiiWellOf(const CVeldDoc& doc) {
  if (doc.m_nTestType == kTestSlug || doc.m_pumpingWells.empty()) return nullptr;
  return doc.m_pumpingWells.front();
}

// After the list changed: when another well (or none) now holds the first place among the
// pumping wells, no snapshot may give its radii back, since they belong to a well that was
// deleted or moved away.
void KeepUndoRadiiWithTheirWell(CVeldDoc& doc, const CWell* pBefore, bool bBeforeDeleted) {
  if (!pBefore) return;
  if (!bBeforeDeleted && RadiiWellOf(doc) == pBefore) return;
  for (const std::unique_ptr<CUndoSnapshot>& p : doc.m_undoList)
    if (p) p->ForgetRadii();
}

}  // namespace

void CVeldDoc::RenumberWells() {
  for (size_t i = 0; i < m_wells.size(); ++i) m_wells[i]->SetIndex(static_cast<int>(i));
}

std::unique_ptr<CWell> CVeldDoc::MakeWell(int nIndex) {
  auto p = std::make_unique<CWell>(&m_ui, &m_profile);
  p->SetIndex(nIndex);
  p->SetTestType(m_nTestType);
  // The strings are members of this document, which owns the well and outlives it.
  p->AttachDocumentUnits(&m_strLengthUnits, &m_strTimeUnits, &m_strRateUnitText);
  return p;
}

CWell* CVeldDoc::AddNewWell() {
  auto p = MakeWell(static_cast<int>(m_wells.size()));
  p->m_obsSymbol = NewWellSymbol(p->GetIndex());
  m_wells.push_back(std::move(p));
  return m_wells.back().get();
}

bool CVeldDoc::DeleteWells(std::vector<int> positions) {
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  const int n = static_cast<int>(m_wells.size());
  positions.erase(std::remove_if(positions.begin(), positions.end(), [n](int i) { return i < 0 || i >= n; }),
                  positions.end());
  // A data set keeps at least one well.
  if (positions.empty() || static_cast<int>(positions.size()) >= n) return false;
  const CWell* pRadiiWell = RadiiWellOf(*this);
  bool bRadiiWellDeleted = false;
  for (int i : positions)
    bRadiiWellDeleted = bRadiiWellDeleted || m_wells[static_cast<size_t>(i)].get() == pRadiiWell;
  for (auto it = positions.rbegin(); it != positions.rend(); ++it) m_wells.erase(m_wells.begin() + *it);
  RenumberWells();
  // The pumping-well and observation-well lists pointed into the deleted wells too.
  BuildWellLists();
  KeepUndoRadiiWithTheirWell(*this, pRadiiWell, bRadiiWellDeleted);
  return true;
}

bool CVeldDoc::MoveWell(int nFrom, int nTo) {
  const int n = static_cast<int>(m_wells.size());
  if (nFrom < 0 || nFrom >= n || nTo < 0 || nTo >= n || nFrom == nTo) return false;
  const CWell* pRadiiWell = RadiiWellOf(*this);
  std::unique_ptr<CWell> p = std::move(m_wells[static_cast<size_t>(nFrom)]);
  m_wells.erase(m_wells.begin() + nFrom);
  m_wells.insert(m_wells.begin() + nTo, std::move(p));
  RenumberWells();
  BuildWellLists();
  KeepUndoRadiiWithTheirWell(*this, pRadiiWell, false);
  return true;
}

void CVeldDoc::OnEditWells() {
  // The well sheet shows the wells of a kind of test: an untyped data set is typed first.
  if (m_nTestType < kTestPumping || m_nTestType > kTestConstantHead) {
    OnEditTestType();
    if (m_nTestType < kTestPumping || m_nTestType > kTestConstantHead) return;
  }
  bool bChanged = false;
  if ((m_nTestType == kTestSlug || m_nTestType == kTestConstantHead) && m_bSolutionChosen &&
      m_bFirstObsWellOnly && !m_wells.empty())
    bChanged = m_wells.front()->EditProperties(0, 0, this) != 0;
  else
    bChanged = m_ui.RunWellSheet(*this);
  if (!bChanged) return;
  CheckErrors();
  UpdateSolutionState(0, 1);
  MarkDataChanged(0);
  SetModifiedFlag();
  m_bDerivativesDirty = 1;
  UpdateAllViews(5);
}

}  // namespace veld
