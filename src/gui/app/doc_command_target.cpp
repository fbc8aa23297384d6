#include "gui/app/doc_command_target.h"

#include "gui/framework/command_ids.h"
#include "gui/app/doc_manager.h"
#include "model/veld_doc.h"

namespace veld {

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

bool ParameterCombosEnabled(const CVeldDoc& doc) {
  if (!doc.m_bSolutionChosen || doc.m_nParamCount <= 0 || doc.m_bPrintPreview) return false;
  switch (doc.m_nPlotType) {
    case 1:
    case 2:
    case 7:
    case 12:
    case 13:
    case 14:
      return true;
    case 6:
      return doc.m_pSolution != nullptr;
    default:
      return false;
  }
}

bool CDocCommandTarget::OnCommand(int nID) {
  switch (nID) {
    case ID_FILE_SAVE:
      m_manager.SaveDocument(m_doc);
      return true;
    case ID_FILE_SAVE_AS:
      m_doc.OnFileSaveAs();
      m_manager.UpdateFrameTitles(m_doc);
      return true;
    case ID_FILE_SAVE_COPY_AS:
      m_doc.OnFileSaveCopyAs();
      return true;
    case ID_FILE_CLOSE:
      m_manager.CloseDocument(m_doc);
      return true;
    case ID_EDIT_WELLS:
      m_doc.OnEditWells();
      return true;
    case ID_EDIT_AQUIFER_DATA:
      m_doc.OnEditAquiferData();
      return true;
    default:
      return false;
  }
}

void CDocCommandTarget::OnUpdateCommand(CCmdUI& cmdUI) {
  switch (cmdUI.nID) {
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
    case ID_FILE_CLOSE:
      cmdUI.Enable(true);
      break;
    case ID_FILE_SAVE_COPY_AS:
      cmdUI.Enable(!m_doc.GetPathName().empty());
      break;
    case ID_EDIT_WELLS:
      cmdUI.Enable(!(fnVisualActive && fnVisualActive()) && !m_doc.m_bPrintPreview);
      break;
    case ID_INDICATOR_CHECK_ERRORS: {
      const QString strText =
          QString::fromUtf8(CheckErrorsIndicatorText(m_doc, fnVisualActive && fnVisualActive()));
      cmdUI.SetText(strText);
      cmdUI.Enable(!strText.isEmpty());
      if (!m_doc.IsObsDataValid() && pCheckErrorsHintShown && !*pCheckErrorsHintShown) {
        *pCheckErrorsHintShown = true;
        BalloonRequest rq;
        rq.strText = kCheckErrorsHint;
        rq.nStatusPane = 1;
        rq.nPlacement = 0;
        m_doc.Ui().ShowBalloonTip(rq);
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
      cmdUI.SetText(QString::fromStdString(m_doc.m_strSolutionName));
      cmdUI.Enable(true);
      break;
    case IDC_FAMILY_COMBO:
    case IDC_VALUE_COMBO:
      cmdUI.Enable(ParameterCombosEnabled(m_doc));
      break;
    default:
      break;
  }
}

}  // namespace veld
