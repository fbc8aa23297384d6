/*
 * Runs the editing of one well as a modal property sheet. Loading fills one shared record from the
 * well, gives the field pages that record and the two grid pages the well itself, then adds the
 * pages that fit the test type. Changes take two routes back: the record goes through StoreToWell,
 * while grid rows are written by the grid pages' own EndEdit. LoadFromWell has to run before the
 * sheet is shown, because it also takes the backup that cancelling and reverting rely on.
 */
#include "gui/editors/well_edit_sheet.h"

#include "model/veld_doc.h"

namespace veld {

CWellEditSheet::CWellEditSheet(const FrameworkEnv& env, const QString& strCaption, QWidget* pParent,
                               int nSelectPage)
    : CMyPropertySheet(env, strCaption, pParent, nSelectPage),
      m_general(env, this),
      m_construction(env, this),
      m_radius(env, this),
      m_rates(env, nullptr, this),
      m_constantHead(env, this),
      m_obs(env, nullptr, this),
      m_symbols(env, this),
      m_curves(env, this),
      m_options(env, this),
      m_generalSlug(env, this),
      m_aquifer(env, this),
      m_screenSlug(env, this),
      m_correction(env, this) {
  // The settings section and the two flags belong to the base class and are set before the sheet
  // is shown.
  m_strSettingsSection = kWellEditSettingsSection;
  m_bHelpToPage = true;
  m_bCancelToClose = false;
  // The pages keep working on this one record, so LoadFromWell assigns new contents to m_rec and
  // its address stays the same. The address is handed over here in the body because m_rec is
  // declared after the pages and is constructed after them.
  for (CWellEditPage* p : std::initializer_list<CWellEditPage*>{&m_general, &m_construction, &m_radius,
                                                                &m_constantHead, &m_options, &m_generalSlug,
                                                                &m_aquifer, &m_screenSlug, &m_correction})
    p->SetRecord(&m_rec);
  m_symbols.SetRecord(&m_rec);
  m_curves.SetRecord(&m_rec);
  // Pages not added stay hidden children of the sheet.
  for (QWidget* p : std::initializer_list<QWidget*>{
           &m_general, &m_construction, &m_radius, &m_rates, &m_constantHead, &m_obs, &m_symbols, &m_curves,
           &m_options, &m_generalSlug, &m_aquifer, &m_screenSlug, &m_correction})
    p->hide();
}

void CWellEditSheet::LoadFromWell(CVeldDoc* pDoc, CWell& well) {
  m_pDoc = pDoc;
  m_pWell = &well;
  // Without a document the record is built from the well alone, and storing, backup and revert
  // later take the same branch on m_pDoc.
  m_rec = pDoc ? WellEditRecord::From(*pDoc, well) : WellEditRecord::FromWell(well);
  const std::string& strLength = m_rec.strLengthUnits;
  const std::string& strTime = m_rec.strTimeUnits;
  const std::string& strRate = m_rec.strRateUnits;
  // The grid pages were constructed with a null well and get it here, before their units and
  // before the sheet opens.
  m_rates.SetWell(&well);
  m_rates.SetUnits(strTime, strRate);
  m_obs.SetWell(&well);
  m_obs.SetUnits(strLength, strTime);
  for (WellEditPage nPage : WellEditPages(m_rec.nTestType, m_rec.nListIndex)) {
    // The switch has no default, so a new WellEditPage value needs its own case; otherwise p would
    // reach AddPage as null.
    CMyPropertyPage* p = nullptr;
    switch (nPage) {
      case WellEditPage::General:
        p = &m_general;
        break;
      case WellEditPage::Construction:
        p = &m_construction;
        break;
      case WellEditPage::Radius:
        p = &m_radius;
        break;
      case WellEditPage::Rates:
        p = &m_rates;
        break;
      case WellEditPage::ConstantHead:
        p = &m_constantHead;
        break;
      case WellEditPage::Observations:
        p = &m_obs;
        break;
      case WellEditPage::Symbols:
        p = &m_symbols;
        break;
      case WellEditPage::Curves:
        p = &m_curves;
        break;
      case WellEditPage::Options:
        p = &m_options;
        break;
      case WellEditPage::GeneralSlug:
        p = &m_generalSlug;
        break;
      case WellEditPage::Aquifer:
        p = &m_aquifer;
        break;
      case WellEditPage::ScreenSlug:
        p = &m_screenSlug;
        break;
      case WellEditPage::Correction:
        p = &m_correction;
        break;
    }
    // The cast gives null for a page that is not a CWellEditPage, which is then skipped. The two
    // grids already got their units above.
    if (auto* pField = dynamic_cast<CWellEditPage*>(p)) pField->SetUnits(strLength, strTime, strRate);
    AddPage(p);
  }
  // The grid pages are not bound by this sheet, so the SetUnits calls above left the well's unit
  // texts alone and the copy holds the texts the well came with.
  m_pBackup = std::make_unique<CWellEditBackup>();
  if (pDoc)
    m_pBackup->CaptureFrom(*pDoc, well);
  else
    m_pBackup->CaptureWell(well);
}

// Row 0 means no row was asked for. With nObsRow 4 and nRateRow 0 the observation grid gets row 4;
// with 4 and 2 the rate grid gets row 2 and the observation grid gets none.
void CWellEditSheet::SetStartRow(int nObsRow, int nRateRow) {
  m_nObsRow = nObsRow;
  m_nRateRow = nRateRow;
  if (nRateRow > 0)
    m_rates.SetStartRow(nRateRow);
  else if (nObsRow > 0)
    m_obs.SetStartRow(nObsRow);
}

bool CWellEditSheet::OnInitDialog() {
  CMyPropertySheet::OnInitDialog();
  CMyPropertyPage* pStart = nullptr;
  if (m_nRateRow > 0)
    pStart = &m_rates;
  else if (m_nObsRow > 0)
    pStart = &m_obs;
  // A start page that was not added for this test type is not found, and the sheet then stays on
  // the page the base class chose.
  for (int i = 0; pStart && i < GetPageCount(); ++i)
    if (GetPage(i) == pStart) SetActivePage(i);
  return true;
}

// Stores the record but not the grid rows, and does nothing until a well has been loaded.
void CWellEditSheet::StoreToWell() {
  if (!m_pWell) return;
  if (m_pDoc)
    m_pDoc->ApplyWellEdit(*m_pWell, m_rec);
  else
    m_rec.StoreInto(*m_pWell);
}

// The document is checked and its solution state updated before the message goes out, so views
// redraw from the new state.
void CWellEditSheet::Refresh() {
  if (m_pDoc) {
    m_pDoc->CheckErrors();
    m_pDoc->UpdateSolutionState(0, 1);
  }
  SendToActiveFrame(kViewMsgRefresh, 0, 0);
}

bool CWellEditSheet::ApplyChanges() {
  StoreToWell();
  // A grid page that was never opened holds no edits, so it is skipped and the well keeps its
  // series. Refresh comes last so that it sees both the record and the grid rows.
  if (m_rates.IsInitialized()) m_rates.EndEdit();
  if (m_obs.IsInitialized()) m_obs.EndEdit();
  Refresh();
  return true;
}

// With a document, its values are restored together with the well, since Apply wrote to both. With
// nothing loaded there is nothing to undo, and the result is still true.
bool CWellEditSheet::RevertChanges() {
  if (!m_pWell || !m_pBackup) return true;
  if (m_pDoc)
    m_pBackup->RestoreTo(*m_pDoc, *m_pWell);
  else
    m_pBackup->RestoreWell(*m_pWell);
  Refresh();
  return true;
}

void CWellEditSheet::OnCancel() {
  // Import on a grid page wrote into the well without an Apply.
  if (!IsApplied() && m_pWell && m_pBackup) m_pBackup->RestoreWell(*m_pWell);
  // The base class ends the dialog, so the well is put back before this call.
  CMyPropertySheet::OnCancel();
}

// A missing well and a cancelled sheet both return false. The record is stored here on OK, without
// the refresh that Apply does.
bool RunWellEditSheet(const FrameworkEnv& env, WellEditRequest& rq, QWidget* pParent) {
  if (!rq.pWell) return false;
  CWellEditSheet sheet(env, QString::fromStdString(rq.strCaption), pParent);
  sheet.LoadFromWell(rq.pDocument, *rq.pWell);
  sheet.SetStartRow(rq.nObsRow, rq.nRateRow);
  if (sheet.DoModal() != IDOK) return false;
  sheet.StoreToWell();
  return true;
}

}  // namespace veld
