// CVeldDoc: File>New with the chooser of the kind of data set and its wizard, and the question
// that comes before a document with unsaved changes closes.

#include <string>

#include "model/data_set_file.h"
#include "model/veld_doc.h"
#include "platform/ui_services.h"

namespace veld {

namespace {

// The title of a document that has never been saved.
constexpr const char* kUntitled = "Untitled";

}  // namespace

NewDataSetKind NewDataSetKindFromChoice(const std::string& strChoice) {
  // The first text that occurs in the entry decides, in this order.
  static const std::pair<const char*, NewDataSetKind> kinds[] = {
      {"Pumping Test", NewDataSetKind::PumpingTest},
      {"Constant-Head Test", NewDataSetKind::ConstantHeadTest},
      {"Forward Solution", NewDataSetKind::ForwardSolution},
      {"Slug Test", NewDataSetKind::SlugTest},
      {"Template", NewDataSetKind::Template},
      {"VELDORAN for DOS", NewDataSetKind::DosImport},
  };
  for (const auto& [pText, kind] : kinds)
    if (strChoice.find(pText) != std::string::npos) return kind;
  return NewDataSetKind::Default;
}

int CVeldDoc::OnNewDocument() {
  // The default data set: one pumping well and one observation well in the older
  // per-type form.
  m_oldPumpingWells.push_back(CPWObject::CreateObject(&m_ui));
  m_nPumpingWells = static_cast<int>(m_oldPumpingWells.size());
  m_oldObservationWells.push_back(COWObject::CreateObject(&m_ui));
  m_nObservationWells = static_cast<int>(m_oldObservationWells.size());
  CreatePlotFonts();

  NewDataSetRequest rq;
  rq.entries = NewDataSetEntries();
  rq.nSelected = 0;
  m_nNewDataSetKind =
      m_ui.ChooseNewDataSet(rq) ? NewDataSetKindFromChoice(rq.strChoice) : NewDataSetKind::Default;
  RunNewDataSetWizard(m_nNewDataSetKind);

  CheckErrors();
  UpdateAllViews(5);
  return 1;
}

int CVeldDoc::SaveModified() {
  if (!IsModified()) return 1;
  // A document that cannot be saved says so; the change is still the user's to
  // keep or drop, so the question below follows and nothing is discarded unasked.
  if (m_bLowResources) m_ui.Message(kMsgLowResourcesSave, MsgIcon::Information);
  const std::string strName = m_strDocTitle.empty() ? std::string(kUntitled) : m_strDocTitle;
  switch (m_ui.Message("Save changes to " + strName + "?", MsgIcon::Exclamation, MsgButtons::YesNoCancel)) {
    case IDYES:
      return m_pathName.empty() ? OnFileSaveAs() : OnSaveDocument(m_pathName);
    case IDNO:
      return 1;
    default:
      return 0;
  }
}

}  // namespace veld
