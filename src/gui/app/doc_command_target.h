#pragma once
// The document's link in the command chain: the file commands of one data set,
// the status indicators and the enabling of the family and value combos.

#include <functional>
#include <string>

#include "gui/framework/cmd_ui.h"

namespace veld {

class CVeldDoc;
class CDocManager;
struct CGlobalSettings;

// Texts of the status indicators.
inline constexpr const char* kIndicatorForwardSolution = "Forward Solution";
inline constexpr const char* kIndicatorCheckErrors = "Check Errors";
inline constexpr const char* kIndicatorChooseSolution = "Choose Solution";
inline constexpr const char* kIndicatorVisualActive = "Visual Active";
inline constexpr const char* kIndicatorEstimate = "Estimate";

// What the Check Errors indicator says for the document, in its order of precedence;
// empty when nothing applies. bVisualActive: visual matching runs in the view.
const char* CheckErrorsIndicatorText(const CVeldDoc& doc, bool bVisualActive);
// "Pumping Test", "Slug Test" or "CH Test"; empty for any other test type.
const char* TestTypeIndicatorText(int nTestType);
// The solution indicator's text: the solution's title without its group.
std::string SolutionIndicatorText(const CVeldDoc& doc);
// Whether the family and value combos serve the document in its current state.
bool ParameterCombosEnabled(const CVeldDoc& doc);

class CDocCommandTarget : public CCmdTarget {
public:
  CDocCommandTarget(CVeldDoc& doc, CDocManager& manager) : m_doc(doc), m_manager(manager) {}

  bool OnCommand(int nID) override;
  void OnUpdateCommand(CCmdUI& cmdUI) override;

  // Whether visual matching is on in the active view (none: never).
  std::function<bool()> fnVisualActive;
  // The selected entry of the family combo (-1 for none).
  std::function<int()> fnFamilyComboIndex;
  // The run-wide switch of the one-time Check Errors balloon; owned by the application.
  bool* pCheckErrorsHintShown = nullptr;
  // The run-wide quick-tip and hint switches (Help > Quick Tips); owned by the application.
  CGlobalSettings* pGlobalSettings = nullptr;

private:
  CVeldDoc& m_doc;
  CDocManager& m_manager;
};

}  // namespace veld
