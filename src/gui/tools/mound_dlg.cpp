/*
 * Edits the hydraulic values of a circular or rectangular recharge area and turns them into a
 * report or a contour request. SetInputs copies the request in before the modal run and GetInputs
 * writes it back after OK, so a cancelled dialog leaves the request's values as they were. In
 * between, m_inputs holds the values, and DoDataExchange moves them to and from the edit fields.
 * Contour and Report both read the fields before FillContourRecord builds m_contour from m_inputs
 * and the dialog's own boundaries.
 */
#include "gui/tools/mound_dlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

#include "gui/editors/aquifer_data_sheet.h"
#include "gui/framework/data_exchange.h"
#include "gui/framework/number_edit.h"
#include "gui/tools/report_page.h"
#include "model/aq_boundary.h"
#include "model/mound_calculator.h"
#include "solutions/sol_hantush1967_mound.h"

namespace veld {

namespace {

// kNoUnit is 0, the default of Field::nUnitKind, so a field that the dialog skips counts as one
// without a unit.
enum UnitKind { kNoUnit, kVelocity, kLength, kTime };
enum Shape { kBothShapes, kCircleOnly, kRectangleOnly };

// The boundary set of the aquifer data sheet over the dialog's four boundaries.
std::array<CAQBoundary*, kBoundarySides> BoundaryArray(
    const std::vector<std::unique_ptr<CAQBoundary>>& sides) {
  // Slots start as null and stay null when sides has fewer entries than kBoundarySides; surplus
  // entries are ignored. The pointers do not own the boundaries, so the vector must stay unchanged
  // while the set is in use.
  std::array<CAQBoundary*, kBoundarySides> set{};
  for (size_t i = 0; i < set.size() && i < sides.size(); ++i) set[i] = sides[i].get();
  return set;
}

}  // namespace

CMoundDlg::CMoundDlg(const FrameworkEnv& env, bool bRectangular, QWidget* pParent)
    : CMyDialog(env, pParent), m_bRectangular(bRectangular) {
  setWindowTitle(bRectangular ? tr("Rectangular Mound") : tr("Circular Mound"));
  SetHelpKey(bRectangular ? "Rectangular Mound" : "Circular Mound");
  fnOpenFile = &OpenReportFile;
  // These starting values serve a dialog shown without SetInputs, which replaces the whole record.
  m_inputs.mound.m_dMoundT0 = 1.0;
  m_inputs.dT = 1.0;
  m_inputs.mound.m_dMoundTolerance = 1e-5;
  m_inputs.mound.m_nMoundReflectionLimit = 1000;

  struct Row {
    Field* pField;
    const char* pszName;
    QString strLabel;
    QString strTip;
    UnitKind nUnit;
    Shape nShape = kBothShapes;
  };
  const Row rows[] = {
      {&m_K, "K", tr("&K:"), tr("Hydraulic conductivity [L/T]"), kVelocity},
      {&m_Sy, "Sy", tr("&Sy:"), tr("Specific yield [dimensionless]"), kNoUnit},
      {&m_H0, "h0", tr("&h(0):"), tr("Initial saturated thickness [L]"), kLength},
      {&m_W, "w", tr("&w:"), tr("Recharge rate [L/T]"), kVelocity},
      {&m_X, "X", tr("&X:"), tr("X coordinate at center of recharge area [L]"), kLength},
      {&m_Y, "Y", tr("&Y:"), tr("Y coordinate at center of recharge area [L]"), kLength},
      {&m_R, "R", tr("&R:"), tr("Radius of circular recharge area [L]"), kLength, kCircleOnly},
      {&m_L, "l", tr("&l:"), tr("Length of recharge area in x direction [L]"), kLength, kRectangleOnly},
      {&m_A, "a", tr("&a:"), tr("Length of recharge area in y direction [L]"), kLength, kRectangleOnly},
      {&m_T0, "t0", tr("&t(0):"), tr("Time when recharge stops [T]"), kTime},
      {&m_T, "t", tr("&t:"), tr("Simulation time [T]"), kTime},
  };
  auto* pLayout = new QVBoxLayout(this);
  auto* pGrid = new QGridLayout;
  pGrid->setColumnStretch(1, 1);
  pLayout->addLayout(pGrid);
  int nRow = 0;
  for (const Row& row : rows) {
    *row.pField = Field{};
    // The rectangular dialog drops the one kCircleOnly row and shows ten of the eleven; the
    // circular one drops the two kRectangleOnly rows and shows nine. A dropped Field keeps its
    // null pointers, which OnInitDialog tests for.
    if (row.nShape == (bRectangular ? kCircleOnly : kRectangleOnly)) continue;
    Field& f = *row.pField;
    f.pEdit = new CNumberEdit(this);
    f.pEdit->setObjectName(QString::fromLatin1(row.pszName));
    f.strTip = row.strTip;
    f.nUnitKind = row.nUnit;
    auto* pLabel = new QLabel(row.strLabel, this);
    pLabel->setBuddy(f.pEdit);
    pGrid->addWidget(pLabel, nRow, 0);
    pGrid->addWidget(f.pEdit, nRow, 1);
    if (row.nUnit != kNoUnit) {
      f.pUnits = new QLabel(this);
      f.pUnits->setObjectName(QString::fromLatin1(row.pszName) + QStringLiteral("Units"));
      pGrid->addWidget(f.pUnits, nRow, 2);
    }
    // Advances for shown rows only, so a dropped size leaves no gap in the grid.
    ++nRow;
  }

  auto* pButtons = new QDialogButtonBox(this);
  QPushButton* pOk = pButtons->addButton(tr("&OK"), QDialogButtonBox::AcceptRole);
  pOk->setObjectName(QStringLiteral("ok"));
  pOk->setDefault(true);
  const std::pair<QString, const char*> actions[] = {
      {tr("&Boundaries..."), "boundaries"}, {tr("Co&ntour..."), "contour"}, {tr("&Report..."), "report"}};
  for (const auto& [strText, pszName] : actions) {
    QPushButton* p = pButtons->addButton(strText, QDialogButtonBox::ActionRole);
    p->setObjectName(QString::fromLatin1(pszName));
    // An auto-default button takes over the Enter key while it has the focus; switching that off
    // leaves OK as the default.
    p->setAutoDefault(false);
  }
  QPushButton* pHelp = pButtons->addButton(tr("&Help"), QDialogButtonBox::HelpRole);
  pHelp->setObjectName(QString::fromLatin1(kHelpButtonName));
  pLayout->addWidget(pButtons);
  connect(pButtons, &QDialogButtonBox::accepted, this, &CMoundDlg::accept);
  connect(pHelp, &QPushButton::clicked, this, &CMoundDlg::ShowHelp);
  // The three action buttons are found by the object names given in the loop above. A name changed
  // there must be changed here too, or findChild returns null and the button does nothing.
  connect(findChild<QPushButton*>(QStringLiteral("boundaries")), &QPushButton::clicked, this,
          &CMoundDlg::OnBoundaries);
  connect(findChild<QPushButton*>(QStringLiteral("contour")), &QPushButton::clicked, this,
          &CMoundDlg::OnContour);
  connect(findChild<QPushButton*>(QStringLiteral("report")), &QPushButton::clicked, this,
          &CMoundDlg::OnReport);
}

CCircularMoundDlg::CCircularMoundDlg(const FrameworkEnv& env, QWidget* pParent)
    : CMoundDlg(env, false, pParent) {}

CMoundRectDlg::CMoundRectDlg(const FrameworkEnv& env, QWidget* pParent) : CMoundDlg(env, true, pParent) {}

// The body runs before m_boundaries is destroyed, so the solution gets the empty set while the old
// boundaries still exist. The solution is not owned and must outlive the dialog.
CMoundDlg::~CMoundDlg() {
  // A report left the solution's image wells on the boundaries that die with the dialog.
  if (m_pSolution) m_pSolution->ArrangeBoundaries({});
}

// Has to run before DoModal, because OnInitDialog builds the unit labels from the strings set
// here.
void CMoundDlg::SetInputs(const MoundDialogRequest& rq) {
  m_strLengthUnits = rq.strLengthUnits;
  m_strTimeUnits = rq.strTimeUnits;
  m_inputs = rq.inputs;
  m_inputs.dT = 1.0;
  m_inputs.pBoundaries = nullptr;
  m_boundaries = CopyBoundaries(rq.boundaries);
  m_pSolution = rq.pSolution;
}

void CMoundDlg::GetInputs(MoundDialogRequest& rq) const {
  const double dT = rq.inputs.dT;  // the simulation time is the dialog's own
  const auto* pBoundaries = rq.inputs.pBoundaries;
  // The whole record is overwritten, so the caller's time and boundary pointer are saved first and
  // put back after. Without that the caller would get the dialog's t and the null pointer that
  // SetInputs stored.
  rq.inputs = m_inputs;
  rq.inputs.dT = dT;
  rq.inputs.pBoundaries = pBoundaries;
  CopyBoundariesInto(m_boundaries, rq.boundaries);
}

bool CMoundDlg::OnInitDialog() {
  const bool bResult = CMyDialog::OnInitDialog();
  const QString strLength = QString::fromStdString(m_strLengthUnits);
  const QString strTime = QString::fromStdString(m_strTimeUnits);
  // The list holds copies of the Field records, but their pointers lead to the same widgets, so
  // the changes reach the dialog.
  for (const Field& f : {m_K, m_Sy, m_H0, m_W, m_X, m_Y, m_R, m_L, m_A, m_T0, m_T}) {
    if (!f.pEdit) continue;
    f.pEdit->SetToolTip(this, f.strTip);
    // With the units ft and day, K and w show ft/day, the lengths ft and the times day. Sy has no
    // unit label and is skipped, which leaves time as the last case.
    if (f.pUnits)
      f.pUnits->setText(f.nUnitKind == kVelocity ? strLength + QLatin1Char('/') + strTime
                        : f.nUnitKind == kLength ? strLength
                                                 : strTime);
  }
  return bResult;
}

void CMoundDlg::DoDataExchange(CDataExchange& dx) {
  MoundContourRecord& in = m_inputs;
  DDX_Positive(dx, m_K.pEdit, in.mound.m_dMoundK);
  DDX_PositiveBelow(dx, m_Sy.pEdit, in.mound.m_dMoundSy, 1.0);
  DDX_Positive(dx, m_H0.pEdit, in.mound.m_dMoundB);
  DDX_Positive(dx, m_W.pEdit, in.mound.m_dMoundW);
  DDX_AnyDouble(dx, m_X.pEdit, in.mound.m_dMoundX);
  DDX_AnyDouble(dx, m_Y.pEdit, in.mound.m_dMoundY);
  // Must follow the same choice as the constructor, since the edits of the other shape were never
  // created and are null here.
  if (m_bRectangular) {
    DDX_Positive(dx, m_L.pEdit, in.mound.m_dMoundXL);
    DDX_Positive(dx, m_A.pEdit, in.mound.m_dMoundYL);
  } else {
    DDX_Positive(dx, m_R.pEdit, in.mound.m_dMoundR);
  }
  DDX_Positive(dx, m_T0.pEdit, in.mound.m_dMoundT0);
  DDX_Positive(dx, m_T.pEdit, in.dT);
}

// Call after UpdateData(true) has succeeded, or the record carries older values than the fields
// show. It points to m_boundaries rather than holding a copy, so it must not be used once the
// dialog is gone.
void CMoundDlg::FillContourRecord() {
  m_contour = m_inputs;
  // The circular dialog hands over its radius, the rectangular one its two lengths.
  if (m_bRectangular)
    m_contour.mound.m_dMoundR = 0.0;
  else
    m_contour.mound.m_dMoundXL = m_contour.mound.m_dMoundYL = 0.0;
  m_contour.pBoundaries = &m_boundaries;
}

void CMoundDlg::OnBoundaries() {
  CAquiferDataSheet sheet(Env(), AquiferSheetMode::BoundariesOnly, 1, this);
  sheet.SetLengthUnits(m_strLengthUnits);
  // The sheet gets pointers to the dialog's own boundaries, and the same set is passed again to
  // take the edits back. On any result but IDOK the tolerance, limit and switch in m_inputs stay
  // as they were.
  const auto set = BoundaryArray(m_boundaries);
  sheet.SetBoundaries(set, m_inputs.mound.m_dMoundTolerance, m_inputs.mound.m_nMoundReflectionLimit,
                      m_inputs.mound.m_bMoundBoundaries);
  if (sheet.DoModal() != IDOK) return;
  sheet.GetBoundaries(set, m_inputs.mound.m_dMoundTolerance, m_inputs.mound.m_nMoundReflectionLimit,
                      m_inputs.mound.m_bMoundBoundaries);
}

void CMoundDlg::OnContour() {
  if (!UpdateData(true)) return;
  FillContourRecord();
  // Hidden without ending the modal run (QDialog's own hide would end it).
  QWidget::setVisible(false);
  // Calling an empty std::function would throw, so a dialog without a callback skips this step and
  // just reappears.
  if (fnContour) fnContour(*this, m_contour);
  QWidget::setVisible(true);
}

void CMoundDlg::OnReport() {
  std::string strPath;
  // The path is asked for before the fields are read; cancelling ends here with m_inputs
  // unchanged, and a rejected field afterwards ends the report before a file is written.
  if (!ChooseReportPath(Env(), strPath)) return;
  if (!UpdateData(true)) return;
  MoundReport report;
  {
    CWaitCursor wait(&Env().ui);
    FillContourRecord();
    // Without a document's solution the dialog evaluates a mound of its own.
    std::unique_ptr<CSolutionBase> pOwn;
    // The document's solution is used when there is one. Otherwise pOwn keeps the dialog's own
    // solution alive until the report has been made.
    CSolutionBase* pSolution = m_pSolution;
    if (!pSolution) {
      if (m_bRectangular)
        pOwn = std::make_unique<CSolHantush1967RectangularMound>();
      else
        pOwn = std::make_unique<CSolHantush1967CircularMound>();
      pSolution = pOwn.get();
    }
    report = WriteMoundReport(*pSolution, m_contour, m_strLengthUnits, m_strTimeUnits,
                              ReportFormForPath(strPath) == kReportHtml, CurrentReportStamp());
    std::string strWhy;
    if (!WriteReportFile(strPath, report.strText, strWhy)) {
      Env().ui.Message("Unable to open file!", MsgIcon::Exclamation);
      return;
    }
  }
  // Asked outside the block, so the wait cursor is gone before the user has to answer. The report
  // is declared outside it too, because the question is built from its results.
  OfferToOpenReport(Env(), MoundReportQuestion(report, m_contour, m_strLengthUnits, m_strTimeUnits), strPath,
                    fnOpenFile);
}

bool RunMoundDialog(const FrameworkEnv& env, MoundDialogRequest& rq,
                    const std::function<void(const CMoundDlg&, const MoundContourRecord&)>& fnContour,
                    QWidget* pParent) {
  std::unique_ptr<CMoundDlg> pDlg;
  if (rq.bRectangular)
    pDlg = std::make_unique<CMoundRectDlg>(env, pParent);
  else
    pDlg = std::make_unique<CCircularMoundDlg>(env, pParent);
  // The inputs and the callback must be in place before the modal run starts. The request is
  // written only after OK.
  pDlg->SetInputs(rq);
  pDlg->fnContour = fnContour;
  if (pDlg->DoModal() != IDOK) return false;
  pDlg->GetInputs(rq);
  return true;
}

}  // namespace veld
