// Undo history of parameter values: a list of snapshots with a current
// position; the entries behind the last reachable one are kept for reuse
// until too many pile up.

#include <memory>
#include <new>

#include "model/undo_snapshot.h"
#include "model/veld_doc.h"

namespace veld {

namespace {
// Stale snapshots kept behind the current one for reuse before the list is cut.
constexpr int kMaxStaleSnapshots = 25;
}  // namespace

void CVeldDoc::InitUndoHistory() {
  // One snapshot at position 0, filled when the first solution is chosen.
  m_undoList.clear();
  m_nUndoPos = m_nUndoLast = 0;
  try {
    m_undoList.push_back(std::make_unique<CUndoSnapshot>());
  } catch (const std::bad_alloc&) {
    ReportOutOfMemory();
  }
}

void CVeldDoc::PushUndoState() {
  if (!m_bUndoEnabled) return;
  const int p = ++m_nUndoPos;
  CUndoSnapshot* pSnapshot = nullptr;
  try {
    if (p >= static_cast<int>(m_undoList.size())) m_undoList.resize(static_cast<size_t>(p) + 1);
    std::unique_ptr<CUndoSnapshot>& slot = m_undoList[static_cast<size_t>(p)];
    if (!slot) slot = std::make_unique<CUndoSnapshot>();
    pSnapshot = slot.get();
  } catch (const std::bad_alloc&) {
  }
  if (!pSnapshot) {
    // The redo part of the history is given up; the values stay as they are.
    m_nUndoLast = --m_nUndoPos;
    ReportOutOfMemory();
    return;
  }
  pSnapshot->CaptureFrom(*this);
  m_nUndoLast = m_nUndoPos;
  if (static_cast<int>(m_undoList.size()) - m_nUndoPos > kMaxStaleSnapshots)
    m_undoList.resize(static_cast<size_t>(m_nUndoPos) + 1);
}

void CVeldDoc::UndoStep() {
  if (m_nUndoPos <= 0) return;
  RestoreUndoSnapshot(--m_nUndoPos);
}

void CVeldDoc::RedoStep() {
  if (m_nUndoPos >= m_nUndoLast || m_nUndoPos + 1 >= static_cast<int>(m_undoList.size())) return;
  RestoreUndoSnapshot(++m_nUndoPos);
}

void CVeldDoc::RestoreUndoSnapshot(int nPos) {
  if (nPos >= 0 && nPos < static_cast<int>(m_undoList.size()) && m_undoList[static_cast<size_t>(nPos)])
    m_undoList[static_cast<size_t>(nPos)]->RestoreTo(*this);
  // The record is rebuilt from the named store.
  UpdateSolutionState(0, 0);
  m_bDataChanged = 1;
}

}  // namespace veld
