#pragma once
// The Oude Korendijk example (examples/oude_korendijk.vdr) open in a view, with Theis or
// another named solution chosen; the print and export tests draw and write it.

#include <cstdint>
#include <filesystem>
#include <memory>

#include "../model/doc_test_helpers.h"
#include "gui/views/veld_view.h"
#include "model/veld_doc.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"
#include "solutions/solution_base.h"

namespace veld {

// The example data set in a view of the given mode.
struct ExampleView {
  CRecordingUi ui;
  CMemoryProfile profile;
  CVeldDoc doc{ui, profile};
  std::unique_ptr<CVeldView> pView;

  explicit ExampleView(int nMode = kViewDisplacementTime, std::uint32_t nSolution = 0x10001) {
    const auto path = std::filesystem::path(VELD_EXAMPLES_DIR) / "oude_korendijk.vdr";
    if (doc.OnOpenDocument(path) != 1) return;
    DropStoredSolution(doc);
    // The solution (Theis unless named) with the values the data set's guess gives.
    if (CSolutionBase* pTheis = doc.FindSolution(nSolution)) {
      doc.m_pSolution = pTheis;
      doc.m_bSolutionChosen = 1;
      doc.m_nSolutionGroup = pTheis->GetGroup();
      doc.m_nSolutionIndex = pTheis->GetIndex();
      doc.UpdateSolutionState(0, 0);
      doc.ApplySolutionToDocument(0, 0);
      doc.MarkDataChanged(0);
    }
    pView = std::make_unique<CVeldView>(doc);
    pView->resize(900, 700);
    pView->OnInitialUpdate();
    pView->SetViewMode(nMode);
  }
};

}  // namespace veld
