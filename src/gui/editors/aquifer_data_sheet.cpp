/*
 * Edits a document's aquifer data on a set of pages chosen by sheet mode and test type. SetRecord
 * keeps the record as m_record and spreads it over the pages; GetRecord starts from that copy and
 * lays the pages' values over it. LoadFromDocument also attaches the document, which Apply and
 * Revert need, while the advanced and boundaries routes leave it unattached and have their own
 * calls to store the result. Loading must come before OnInitDialog, because the test type decides
 * which pages are added. A small dialog for image well convergence follows.
 */
#include "gui/editors/aquifer_data_sheet.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "gui/editors/editor_fields.h"
#include "gui/framework/data_exchange.h"
#include "gui/framework/dialog_buttons.h"
#include "gui/framework/number_edit.h"
#include "gui/framework/spin_buttons.h"
#include "gui/views/veld_view.h"
#include "model/aq_boundary.h"
#include "model/veld_doc.h"

namespace veld {

namespace {

// The tolerance and reflection limits are enforced in CImageWellOptionsDlg::DoDataExchange.
constexpr double kMinTolerance = 1e-10;
constexpr double kMaxTolerance = 0.0001;
constexpr int kMinReflections = 1;
constexpr int kMaxReflections = 99999;
// The arrows stop here; larger limits are typed.
constexpr int kMaxSpinReflections = 9999;

// An array of pointers does not convert to an array of pointers to const, so the elements are
// copied one by one. The list relies on there being four sides.
std::array<const CAQBoundary*, kBoundarySides> AsConst(const std::array<CAQBoundary*, kBoundarySides>& a) {
  return {a[0], a[1], a[2], a[3]};
}

}  // namespace

CAquiferDataSheet::CAquiferDataSheet(const FrameworkEnv& env, AquiferSheetMode nMode, int nTestType,
                                     QWidget* pParent)
    : CMyPropertySheet(env, tr("Aquifer/Aquitard Properties"), pParent),
      m_pageGeneral(env),
      m_pageAquitard(env),
      m_pageDoublePorosity(env),
      m_pageFracture(env),
      m_pageWedge(env),
      m_pageTrench(env),
      m_pageBoundaries(env),
      m_nMode(nMode),
      m_nTestType(nTestType) {
  m_strSettingsSection = "AquiferDataSettings";
  m_bHelpToPage = true;
  // Just the full sheet offers Apply.
  if (nMode != AquiferSheetMode::Full) SetNoApply();
}

CAquiferDataSheet::~CAquiferDataSheet() = default;

// Lists the pages that share the values part of the record, so loading, storing and units need one
// loop. It includes pages that the mode or test type keeps off the sheet; the boundaries page
// works on sides and is handled apart.
std::array<CAquiferValuesPage*, 6> CAquiferDataSheet::ValuePages() {
  return {&m_pageGeneral,  &m_pageAquitard, &m_pageDoublePorosity,
          &m_pageFracture, &m_pageWedge,    &m_pageTrench};
}

std::array<const CAquiferValuesPage*, 6> CAquiferDataSheet::ValuePages() const {
  return {&m_pageGeneral,  &m_pageAquitard, &m_pageDoublePorosity,
          &m_pageFracture, &m_pageWedge,    &m_pageTrench};
}

void CAquiferDataSheet::SetLengthUnits(const std::string& str) {
  for (CAquiferValuesPage* p : ValuePages()) p->SetLengthUnits(str);
  m_pageBoundaries.SetLengthUnits(str);
}

void CAquiferDataSheet::SetRecord(const AquiferRecord& rec) {
  // This copy is both the base for GetRecord and the state that RevertChanges puts back.
  m_record = rec;
  for (CAquiferValuesPage* p : ValuePages()) p->LoadRecord(rec.values);
  m_pageBoundaries.SetBoundaries(rec.sides, rec.m_dImageTolerance, rec.m_nReflectionLimit,
                                 rec.bBoundariesEnabled);
}

AquiferRecord CAquiferDataSheet::GetRecord() const {
  // Starting from the loaded record keeps whatever no page writes. Pages that were not added still
  // write back the values they were loaded with.
  AquiferRecord rec = m_record;
  for (const CAquiferValuesPage* p : ValuePages()) p->StoreRecord(rec.values);
  m_pageBoundaries.GetBoundaries(rec.sides, rec.m_dImageTolerance, rec.m_nReflectionLimit,
                                 rec.bBoundariesEnabled);
  return rec;
}

void CAquiferDataSheet::LoadFromDocument(CVeldDoc& doc) {
  LoadFromDocument(doc, doc.GetAquiferRecord());
}

void CAquiferDataSheet::LoadFromDocument(CVeldDoc& doc, const AquiferRecord& rec) {
  // From here on Apply, Revert and Refresh have a document to act on. The document's test type
  // replaces the one given to the constructor.
  m_pDoc = &doc;
  m_nTestType = doc.m_nTestType;
  SetLengthUnits(doc.m_strLengthUnits);
  SetRecord(rec);
}

// Leaves m_pDoc unset, so ApplyChanges and RevertChanges return false and Refresh does nothing;
// the result goes back through StoreAdvancedToDocument. The test type stays the constructor's.
void CAquiferDataSheet::LoadAdvancedFromDocument(CVeldDoc& doc) {
  SetLengthUnits(doc.m_strLengthUnits);
  SetRecord(doc.GetAquiferRecord());
}

void CAquiferDataSheet::StoreAdvancedToDocument(CVeldDoc& doc) const {
  doc.StoreAquiferAdvanced(GetRecord());
}

// Reads the boundary objects into plain sides and updates m_record as well as the page, so both
// start equal. The objects themselves are written in GetBoundaries.
void CAquiferDataSheet::SetBoundaries(const std::array<CAQBoundary*, kBoundarySides>& boundaries,
                                      double dTolerance, int nLimit, int bEnabled) {
  m_record.sides = ReadBoundarySides(AsConst(boundaries));
  m_record.m_dImageTolerance = dTolerance;
  m_record.m_nReflectionLimit = nLimit;
  m_record.bBoundariesEnabled = bEnabled;
  m_pageBoundaries.SetBoundaries(m_record.sides, dTolerance, nLimit, bEnabled);
}

// The array is const but the objects it points to are not: the page's sides are written into them.
void CAquiferDataSheet::GetBoundaries(const std::array<CAQBoundary*, kBoundarySides>& boundaries,
                                      double& dTolerance, int& nLimit, int& bEnabled) const {
  BoundarySides sides{};
  m_pageBoundaries.GetBoundaries(sides, dTolerance, nLimit, bEnabled);
  WriteBoundarySides(sides, boundaries);
}

bool CAquiferDataSheet::OnInitDialog() {
  // The pages the mode and the test type call for; the first added is active.
  m_pageGeneral.m_nTestType = m_nTestType;
  // General exists in Full mode alone. For a slug test, Full gives four pages (General, Aquitard,
  // Double Porosity, Fracture); for a test other than slug or constant-head it gives seven. A mode
  // that is neither Full nor BoundariesOnly gives the same set without General.
  if (m_nMode == AquiferSheetMode::BoundariesOnly) {
    AddPage(&m_pageBoundaries);
  } else {
    if (m_nMode == AquiferSheetMode::Full) AddPage(&m_pageGeneral);
    AddPage(&m_pageAquitard);
    AddPage(&m_pageDoublePorosity);
    AddPage(&m_pageFracture);
    if (m_nTestType != kTestSlug && m_nTestType != kTestConstantHead) {
      AddPage(&m_pageWedge);
      AddPage(&m_pageTrench);
      AddPage(&m_pageBoundaries);
    }
  }
  // The base class runs last so that it finds the pages already added.
  return CMyPropertySheet::OnInitDialog();
}

// The document is checked and its solution state updated before the view is told to redraw, so the
// view shows the new state.
void CAquiferDataSheet::Refresh() {
  if (!m_pDoc) return;
  m_pDoc->CheckErrors();
  m_pDoc->UpdateSolutionState(0, 1);
  SendToActiveFrame(kMsgRefresh, 0, 0);
}

bool CAquiferDataSheet::ApplyChanges() {
  if (!m_pDoc) return false;
  // m_record is deliberately not replaced here: after several Applies, Revert still goes back to
  // the record that was loaded.
  m_pDoc->StoreAquiferRecord(GetRecord());
  Refresh();
  return true;
}

bool CAquiferDataSheet::RevertChanges() {
  if (!m_pDoc) return false;
  // RevertAquiferRecord checks the data and refreshes the solution itself.
  m_pDoc->RevertAquiferRecord(m_record);
  SendToActiveFrame(kMsgRefresh, 0, 0);
  return true;
}

// rec changes on OK alone; any other result leaves the caller's record as it was.
bool RunAquiferDataSheet(const FrameworkEnv& env, CVeldDoc& doc, AquiferRecord& rec, QWidget* pParent) {
  CAquiferDataSheet sheet(env, AquiferSheetMode::Full, doc.m_nTestType, pParent);
  sheet.LoadFromDocument(doc, rec);
  if (sheet.DoModal() != IDOK) return false;
  rec = sheet.GetRecord();
  return true;
}

// ---- Advanced

CImageWellOptionsDlg::CImageWellOptionsDlg(const FrameworkEnv& env, QWidget* pParent)
    : CMyDialog(env, pParent),
      m_pTolerance(MakeNumberField(this, "tolerance")),
      m_pMaximum(new CIntegerEdit(this)) {
  setWindowTitle(tr("Advanced"));
  SetHelpKey("Boundaries Tab (Edit>Aquifer Data)");
  m_pMaximum->setObjectName(QStringLiteral("maxReflections"));
  m_pTolerance->SetToolTip(this, tr("Tolerance for image well convergence"));
  m_pMaximum->SetToolTip(this, tr("Limit for number of image well reflections"));
  // The arrows work on m_nReflectionLimit up to 9999, while the exchange accepts up to 99999, so
  // 20000 can be typed but not reached with the arrows.
  const SpinButtons spin =
      MakeSpinButtons(this, m_pMaximum, kMinReflections, kMaxSpinReflections, &m_nReflectionLimit);

  auto* pGroup = new QGroupBox(tr("Image Well Convergence"), this);
  auto* pGrid = new QGridLayout(pGroup);
  auto* pTolLabel = new QLabel(tr("&Tolerance:"), this);
  auto* pMaxLabel = new QLabel(tr("&Maximum:"), this);
  // The buddies make the labels' Alt shortcuts move the focus to the fields.
  pTolLabel->setBuddy(m_pTolerance);
  pMaxLabel->setBuddy(m_pMaximum);
  pGrid->addWidget(pTolLabel, 0, 0);
  pGrid->addWidget(m_pTolerance, 0, 1);
  pGrid->addWidget(pMaxLabel, 1, 0);
  auto* pMax = new QHBoxLayout;
  pMax->addWidget(m_pMaximum);
  pMax->addLayout(spin.pLayout);
  pGrid->addLayout(pMax, 1, 1);

  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(pGroup);
  pLayout->addWidget(MakeDialogButtons(*this, true));
}

void CImageWellOptionsDlg::DoDataExchange(CDataExchange& dx) {
  // The tolerance must lie between 1e-10 and 0.0001; 0.001, for example, is out of range.
  DDX_DoubleRange(dx, m_pTolerance, m_dTolerance, kMinTolerance, kMaxTolerance);
  DDX_IntRange(dx, m_pMaximum, m_nReflectionLimit, kMinReflections, kMaxReflections);
}

}  // namespace veld
