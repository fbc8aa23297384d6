/*
 * Turns command ids into calls on one data set and works out the state of the matching menu items,
 * combos and status indicators. Save, close and title updates go through m_manager, because they
 * concern the document's windows; the other commands go straight to m_doc. Both switches return or
 * fall through without effect on ids they do not know, so the chain can go on to its next target.
 * States are computed from the document's current flags on each query, and the callbacks and
 * pointers set from outside may be empty.
 */
#include "gui/app/doc_command_target.h"

#include "gui/app/doc_manager.h"
#include "gui/framework/command_ids.h"
#include "model/doc_observer.h"
#include "model/veld_doc.h"
#include "solutions/solution_base.h"

namespace veld {

// The first match wins, so a forward solution hides invalid observations. With valid observations,
// no chosen solution and IsDataValid() false, the third test fails and the last one needs a chosen
// solution, so the text is empty unless visual matching is active.
const char* CheckErrorsIndicatorText(const CVeldDoc& doc, bool bVisualActive) {
  if (doc.m_bForwardSolution) return kIndicatorForwardSolution;
  if (!doc.IsObsDataValid()) return kIndicatorCheckErrors;
  if (!doc.m_bSolutionChosen && doc.IsDataValid()) return kIndicatorChooseSolution;
  if (bVisualActive) return kIndicatorVisualActive;
  if (doc.m_bSolutionChosen && !doc.m_bResultsValid) return kIndicatorEstimate;
  return "";
}

const char* TestTypeIndicatorText(int nTestType) {
  switch (nTestType) {
    case kTestPumping:
      return "Pumping Test";
    case kTestSlug:
      return "Slug Test";
    case kTestConstantHead:
      return "CH Test";
    default:
      return "";
  }
}

std::string SolutionIndicatorText(const CVeldDoc& doc) {
  const std::string& strTitle = doc.m_strSolutionTitle;
  // Cuts at the first tab: "A\tB" gives "B", and a title without a tab is returned whole.
  const size_t nTab = strTitle.find('\t');
  return nTab == std::string::npos ? strTitle : strTitle.substr(nTab + 1);
}

bool ParameterCombosEnabled(const CVeldDoc& doc) {
  return doc.ParameterToolbarEnabled();
}

namespace {

// The plots an automatic estimation runs on (not the derivative plot).
bool IsMatchPlot(int nPlotType) {
  // Discharge-time is left out here, but OnUpdateCommand admits it again for constant-head tests.
  return ShowsSolutionCurves(nPlotType) && nPlotType != kViewDischargeTime &&
         nPlotType != kViewDerivativeTime;
}

}  // namespace

bool CDocCommandTarget::OnCommand(int nID) {
  switch (nID) {
    case ID_FILE_SAVE:
      m_manager.SaveDocument(m_doc);
      return true;
    case ID_FILE_SAVE_AS:
      m_doc.OnFileSaveAs();
      // SaveDocument refreshes the titles itself; this path calls the document directly, so it has
      // to do so here.
      m_manager.UpdateFrameTitles(m_doc);
      return true;
    case ID_FILE_SAVE_COPY_AS:
      m_doc.OnFileSaveCopyAs();
      return true;
    case ID_FILE_CLOSE:
      // The manager's entry owns this target and is erased by a queued call once its last window
      // is gone, so this object still exists when the call returns.
      m_manager.CloseDocument(m_doc);
      return true;
    case ID_MATCH_SOLUTION:
      m_doc.OnMatchSolution();
      return true;
    case ID_MATCH_AUTOMATIC:
      m_doc.OnMatchAutomatic();
      return true;
    case ID_MATCH_TOOLBOX:
      m_doc.OnMatchToolbox();
      return true;
    case ID_MATCH_PAPADOPULOS:
      m_doc.OnMatchPapadopulos();
      return true;
    case ID_EDIT_TEST_TYPE:
      m_doc.OnEditTestType();
      return true;
    case IDC_FAMILY_COMBO:
      m_doc.OnFamilyComboSelected(fnFamilyComboIndex ? fnFamilyComboIndex() : -1);
      return true;
    case ID_EDIT_WELLS:
      m_doc.OnEditWells();
      return true;
    case ID_EDIT_AQUIFER_DATA:
      m_doc.OnEditAquiferData();
      return true;
    case ID_EDIT_UNITS:
      m_doc.OnEditUnits();
      return true;
    case ID_EDIT_ANNOTATIONS:
      m_doc.OnEditAnnotations();
      return true;
    case ID_TOOLS_MOUND_CIRCULAR:
      m_doc.OnToolsCircularMound();
      return true;
    case ID_TOOLS_MOUND_RECTANGULAR:
      m_doc.OnToolsRectangularMound();
      return true;
    case ID_HELP_QUICK_TIPS:
      // Without settings the command counts as not handled and moves on along the chain.
      if (!pGlobalSettings) return false;
      m_doc.OnHelpQuickTips(*pGlobalSettings);
      return true;
    default:
      return false;
  }
}

void CDocCommandTarget::OnUpdateCommand(CCmdUI& cmdUI) {
  const bool bVisual = fnVisualActive && fnVisualActive();
  switch (cmdUI.nID) {
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
    case ID_FILE_CLOSE:
      cmdUI.Enable(true);
      break;
    case ID_FILE_SAVE_COPY_AS:
      // An untitled data set has an empty path, so this stays disabled until it has been saved
      // under a name.
      cmdUI.Enable(!m_doc.GetPathName().empty());
      break;
    case ID_EDIT_WELLS:
      cmdUI.Enable(!bVisual && !m_doc.m_bPrintPreview);
      break;
    case ID_INDICATOR_CHECK_ERRORS: {
      const QString strText =
          QString::fromUtf8(CheckErrorsIndicatorText(m_doc, fnVisualActive && fnVisualActive()));
      cmdUI.SetText(strText);
      cmdUI.Enable(!strText.isEmpty());
      if (!m_doc.IsObsDataValid() && pCheckErrorsHintShown && !*pCheckErrorsHintShown) {
        *pCheckErrorsHintShown = true;
        m_doc.ShowCheckErrorsBalloon();
      }
      break;
    }
    case ID_INDICATOR_TEST_TYPE: {
      const QString strText = QString::fromUtf8(TestTypeIndicatorText(m_doc.m_nTestType));
      cmdUI.SetText(strText);
      cmdUI.Enable(!strText.isEmpty());
      break;
    }
    case ID_INDICATOR_SOLUTION:
      cmdUI.SetText(QString::fromStdString(SolutionIndicatorText(m_doc)));
      cmdUI.Enable(true);
      break;
    case IDC_FAMILY_COMBO:
    case IDC_VALUE_COMBO:
      cmdUI.Enable(ParameterCombosEnabled(m_doc));
      break;
    case ID_MATCH_SOLUTION:
      cmdUI.Enable(m_doc.m_nTestType >= kTestPumping && m_doc.m_nTestType <= kTestConstantHead && !bVisual &&
                   !m_doc.m_bPrintPreview);
      break;
    case ID_MATCH_TOOLBOX:
      // Visual matching does not disable the toolbox, unlike the solution and automatic commands,
      // and a forward solution can stand in for valid observations.
      cmdUI.Enable(!m_doc.m_bPrintPreview && (m_doc.IsObsDataValid() || m_doc.m_bForwardSolution) &&
                   m_doc.ShowsMatchCurves());
      break;
    case ID_MATCH_AUTOMATIC:
      // A discharge-time plot qualifies with a constant-head test but not with a pumping test; a
      // derivative plot never does.
      cmdUI.Enable(m_doc.IsObsDataValid() && !bVisual && !m_doc.m_bPrintPreview &&
                   !m_doc.m_bForwardSolution &&
                   (IsMatchPlot(m_doc.m_nPlotType) ||
                    (m_doc.m_nPlotType == kViewDischargeTime && m_doc.m_nTestType == kTestConstantHead)));
      break;
    case ID_MATCH_PAPADOPULOS:
      cmdUI.Enable(true);
      cmdUI.SetCheck(m_doc.IsPapadopulosListed());
      break;
    case ID_EDIT_TEST_TYPE:
    case ID_EDIT_AQUIFER_DATA:
    case ID_EDIT_UNITS:
    case ID_EDIT_ANNOTATIONS:
    case ID_TOOLS_MOUND_CIRCULAR:
    case ID_TOOLS_MOUND_RECTANGULAR:
      cmdUI.Enable(true);
      break;
    case ID_HELP_QUICK_TIPS:
      if (pGlobalSettings) {
        const CommandState state = m_doc.OnUpdateHelpQuickTips(*pGlobalSettings);
        cmdUI.Enable(state.bEnabled);
        cmdUI.SetCheck(state.bChecked);
      }
      break;
    default:
      break;
  }
}

}  // namespace veld
