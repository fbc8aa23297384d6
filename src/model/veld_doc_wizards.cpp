// CVeldDoc: Edit>Annotations, the launchers of the new-data-set wizards, which create the
// first wells, hand the document's values to the wizard and take them back after Finish,
// and the chooser of the observation well to match.

#include <algorithm>
#include <array>
#include <utility>

#include "model/annotations_record.h"
#include "model/new_data_set_record.h"
#include "model/veld_doc.h"

namespace veld {

void CVeldDoc::StoreAnnotations(const AnnotationsRecord& rec) {
  Annotations() = rec;
  SetModifiedFlag();
}

void CVeldDoc::OnEditAnnotations() {
  // Annotations change no result: no data check, no recomputed curves.
  AnnotationsRecord rec = Annotations();
  if (!m_ui.RunAnnotationsSheet(*this, rec)) return;
  StoreAnnotations(rec);
  UpdateAllViews(0);
}

namespace {

// The record of a wizard of this kind over the document's values, with the new wells it
// fills appended to the list of all wells (the pumping well first).
NewDataSetRecord BeginWizard(CVeldDoc& doc, NewDataSetKind nKind, int bSingleWell) {
  NewDataSetRecord rec;
  rec.nKind = nKind;
  rec.bSingleWell = bSingleWell;
  rec.pDocument = &doc;
  rec.units = doc.Units();
  rec.projectInfo = doc.Annotations();
  rec.aquifer = doc.Aquifer();
  if (nKind != NewDataSetKind::SlugTest) rec.pPumpingWell = doc.AddNewWell();
  rec.pObsWell = bSingleWell && rec.pPumpingWell ? rec.pPumpingWell : doc.AddNewWell();
  const auto wellRecord = [&](CWell& well) {
    well.SetTestType(rec.TestType());
    WellEditRecord r = WellEditRecord::From(doc, well);
    r.nTestType = rec.TestType();
    return r;
  };
  if (rec.pPumpingWell) rec.pumpingWell = wellRecord(*rec.pPumpingWell);
  rec.obsWell = wellRecord(*rec.pObsWell);
  return rec;
}

// The new wells of the record, each once.
std::vector<CWell*> NewWells(const NewDataSetRecord& rec) {
  std::vector<CWell*> wells;
  for (CWell* p : {rec.pPumpingWell, rec.pObsWell})
    if (p && std::find(wells.begin(), wells.end(), p) == wells.end()) wells.push_back(p);
  return wells;
}

// Runs the wizard. After Cancel the document is as it was: the new wells leave the list
// (they would otherwise stay behind with their defaults) and the further aquifer values
// that the Advanced button stores at once come back.
bool RunWizard(CVeldDoc& doc, NewDataSetRecord& rec) {
  const AquiferRecord aquifer = doc.GetAquiferRecord();
  if (doc.Ui().RunNewDataSetWizard(rec)) return true;
  const std::vector<CWell*> wells = NewWells(rec);
  std::erase_if(doc.m_wells, [&](const std::unique_ptr<CWell>& p) {
    return std::find(wells.begin(), wells.end(), p.get()) != wells.end();
  });
  doc.RenumberWells();
  doc.BuildWellLists();
  doc.StoreAquiferAdvanced(aquifer);
  return false;
}

// What every wizard gives back: units (the new wells answer with the document's), project
// information (not the end notes), and outside slug tests the aquifer step and the pumping
// well's pages.
void FinishWizard(CVeldDoc& doc, const NewDataSetRecord& rec) {
  doc.TakeUnits(rec.units);
  AnnotationsRecord a = rec.projectInfo;
  a.m_strNotes = doc.m_strNotes;
  doc.StoreAnnotations(a);
  if (rec.pPumpingWell) {
    doc.m_dThickness = rec.aquifer.m_dThickness;
    doc.m_dAnisotropy = rec.aquifer.m_dAnisotropy;
    rec.pumpingWell.StoreInto(*rec.pPumpingWell);
  }
}

// The data set is now of the wizard's test type; checked and modified.
int EndWizard(CVeldDoc& doc, const NewDataSetRecord& rec) {
  doc.m_nTestType = rec.TestType();
  doc.CheckErrors();
  doc.SetModifiedFlag();
  return 1;
}

}  // namespace

int CVeldDoc::RunNewDataSetWizard(NewDataSetKind nKind) {
  switch (nKind) {
    case NewDataSetKind::PumpingTest:
    case NewDataSetKind::ForwardSolution:
      return NewPumpingTestWizard(nKind);
    case NewDataSetKind::ConstantHeadTest:
      return NewConstantHeadTestWizard();
    case NewDataSetKind::SlugTest:
      return NewSlugTestWizard();
    case NewDataSetKind::DosImport:
      return ImportDosDataSets(1);
    default:
      return 0;
  }
}

int CVeldDoc::NewPumpingTestWizard(NewDataSetKind nKind) {
  int bSingleWell = 0;
  if (!m_ui.RunPumpingTestTypeDialog(bSingleWell)) return 0;
  NewDataSetRecord rec = BeginWizard(*this, nKind, bSingleWell);
  if (!RunWizard(*this, rec)) return 0;
  FinishWizard(*this, rec);
  if (!rec.bSingleWell) rec.obsWell.StoreInto(*rec.pObsWell);
  m_bForwardSolution = rec.IsForward() ? 1 : 0;
  if (rec.IsForward()) {
    m_dDefaultTimeMin = rec.dTimeMin;
    m_dDefaultTimeMax = rec.dTimeMax;
    // T was entered in the transmissivity unit of the new units (their factors are set).
    SetNamedValue(0, rec.dTransmissivity / m_dTransmissivityFactor);
    SetNamedValue(1, rec.dStorativity);
  }
  return EndWizard(*this, rec);
}

int CVeldDoc::NewConstantHeadTestWizard() {
  NewDataSetRecord rec = BeginWizard(*this, NewDataSetKind::ConstantHeadTest, 1);
  if (!RunWizard(*this, rec)) return 0;
  FinishWizard(*this, rec);
  m_bForwardSolution = 0;
  return EndWizard(*this, rec);
}

int CVeldDoc::NewSlugTestWizard() {
  NewDataSetRecord rec = BeginWizard(*this, NewDataSetKind::SlugTest, 1);
  if (!RunWizard(*this, rec)) return 0;
  FinishWizard(*this, rec);
  // b, Kz/Kr and the corrections come with the test well's record.
  ApplyWellEdit(*rec.pObsWell, rec.obsWell);
  return EndWizard(*this, rec);
}

int CVeldDoc::ChooseObsWell(const std::string& strName, const std::string& strTitle) {
  if (m_observationWells.size() == 1) return 0;
  SelectWellRequest rq;
  rq.strTitle = strTitle;
  rq.strPreselect = strName;
  for (const CWell* p : m_observationWells)
    if (p->m_bShowObservations) rq.names.push_back(p->GetName());
  if (!m_ui.RunSelectWellDialog(rq) || rq.nSelected < 0 || rq.nSelected >= static_cast<int>(rq.names.size()))
    return -1;
  // Names need not be unique: the first well of the chosen name is the one.
  const std::string& strChosen = rq.names[static_cast<size_t>(rq.nSelected)];
  for (size_t i = 0; i < m_observationWells.size(); ++i)
    if (m_observationWells[i]->GetName() == strChosen) return static_cast<int>(i);
  return -1;
}

}  // namespace veld
