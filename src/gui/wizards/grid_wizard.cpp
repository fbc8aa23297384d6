/*
 * Gathers the settings of a contour grid in three steps: output file and orientation, then extent
 * and line counts on one of three alternative pages, then plot options. CGridWizard owns the pages
 * and a shared record, through which the first page tells the second step which unit was chosen.
 * Units, thicknesses and stored settings have to be set before the sheet runs, because labels and
 * limits are built from them; StoreSettings reads the result back. The second-step pages check
 * single fields first and compare fields with one another only when those checks have passed.
 */
#include "gui/wizards/grid_wizard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/framework/data_exchange.h"
#include "gui/framework/number_edit.h"
#include "gui/framework/quick_tip_ctrl.h"
#include "gui/framework/spin_buttons.h"
#include "model/contour_grid.h"

namespace veld {

namespace {

// Returns the pointer it was given, with its own type, so a widget can be created and named inside
// a constructor's initializer list.
template <class T>
T* Named(T* p, const char* pszName) {
  p->setObjectName(QString::fromLatin1(pszName));
  return p;
}

// The spin buttons and DDX_IntRange both take their bounds from these two constants, so stepping
// and typing accept the same counts. Two lines are the least that can mark both ends of an extent.
constexpr int kMinLines = 2;
constexpr int kMaxLines = 999;
constexpr const char* kStep2HelpKey = "Step 2.  Specify Grid Dimensions (Grid Wizard)";
constexpr const char* kDimensionsNote = "Enter grid dimensions using well coordinate system.";
constexpr int kStepIconSize = 32;

// A step's layout, with the program's icon at its top right.
QVBoxLayout* MakeStepLayout(QWidget* pPage) {
  // Constructing the layout on the page installs it there. The icon goes in first, so whatever a
  // constructor adds later lies below it.
  auto* pLayout = new QVBoxLayout(pPage);
  auto* pIcon = Named(new QLabel(pPage), "programIcon");
  pIcon->setPixmap(QIcon(QStringLiteral(":/icons/veldoran.svg")).pixmap(kStepIconSize, kStepIconSize));
  pLayout->addWidget(pIcon, 0, Qt::AlignRight);
  return pLayout;
}

// The label's mnemonic moves the focus to pField. The text may be empty and set later, as for the
// row labels of the second step.
QLabel* Buddy(QWidget* pPage, const QString& strText, QWidget* pField) {
  auto* p = new QLabel(strText, pPage);
  p->setBuddy(pField);
  return p;
}

// A file row: label, edit, Browse.
QLineEdit* AddFileRow(QWidget* pPage, QGridLayout* pGrid, int nRow, const QString& strLabel,
                      const char* pszName, QPushButton* pBrowse) {
  // The edit is created here while the Browse button comes from the caller, so pages assign the
  // edit in the constructor body, once the grid layout exists.
  auto* pEdit = Named(new CTipEdit(pPage), pszName);
  pGrid->addWidget(Buddy(pPage, strLabel, pEdit), nRow, 0);
  pGrid->addWidget(pEdit, nRow, 1);
  pGrid->addWidget(pBrowse, nRow, 2);
  return pEdit;
}

// A radio group whose buttons stand for 1, 2, 3 (grid type, plot type).
void DDX_RadioFrom1(CDataExchange& dx, std::initializer_list<QAbstractButton*> buttons, int& n) {
  // DDX_Radio works with an index from 0 while n counts from 1: n = 2 selects the second button,
  // and a choice of the third gives index 2, stored as 3. A negative index, with no button chosen,
  // leaves n unchanged on a save.
  int nIndex = n - 1;
  DDX_Radio(dx, buttons, nIndex);
  if (dx.m_bSaveAndValidate && nIndex >= 0) n = nIndex + 1;
}

// Browse: the chosen path replaces the edit's text.
void BrowseInto(const FrameworkEnv& env, QLineEdit* pEdit, FileDialogRequest rq) {
  // rq is a copy, so the path written to it does not reach the caller's request. Only the edit
  // changes here; the page's member follows at the next save exchange.
  if (env.ui.RunFileDialog(rq) && !rq.strFileName.empty())
    pEdit->setText(QString::fromStdString(rq.strFileName));
}

}  // namespace

// Resolves a relative path against the current folder, so out.grd becomes /work/out.grd when that
// folder is /work. An empty path stays empty, so an optional file left blank still reads as not
// given.
std::string GridFullPath(const std::string& strPath) {
  if (strPath.empty()) return strPath;
  return QFileInfo(QString::fromStdString(strPath)).absoluteFilePath().toStdString();
}

// ---- step 1

CGridFilePage::CGridFilePage(const FrameworkEnv& env, GridWizardShared* pShared, QWidget* pParent)
    : CMyPropertyPage(env, pParent),
      m_pBrowse(Named(new QPushButton(tr("B&rowse..."), this), "browseGrid")),
      m_pPlan(Named(new QRadioButton(tr("X-Y (&Plan)"), this), "plan")),
      m_pSectionXZ(Named(new QRadioButton(tr("X-Z (&Section)"), this), "sectionXZ")),
      m_pSectionYZ(Named(new QRadioButton(tr("Y-Z (S&ection)"), this), "sectionYZ")),
      m_pUnit(Named(new QComboBox(this), "unit")),
      m_pShared(pShared) {
  SetCaption(tr("Grid Wizard--Step 1"));
  SetHelpKey("Step 1.  Grid Output File (Grid Wizard)");
  m_bFirstPage = true;
  QVBoxLayout* pLayout = MakeStepLayout(this);
  auto* pText = new QLabel(
      tr("Enter the name of an output file for the gridded data.  VELDORAN for Windows creates the file in "
         "ASCII format."),
      this);
  pText->setWordWrap(true);
  pLayout->addWidget(pText);
  auto* pGrid = new QGridLayout;
  pLayout->addLayout(pGrid);
  m_pFile = AddFileRow(this, pGrid, 0, tr("&Grid file:"), "gridFile", m_pBrowse);
  auto* pGroup = new QGroupBox(tr("Grid Orientation"), this);
  auto* pRadios = new QVBoxLayout(pGroup);
  // Adding the buttons to the group's layout makes the group their parent, which confines Qt's
  // exclusive choice to these three.
  for (QRadioButton* p : {m_pPlan, m_pSectionXZ, m_pSectionYZ}) pRadios->addWidget(p);
  pLayout->addWidget(pGroup);
  auto* pUnitRow = new QHBoxLayout;
  m_pUnitLabel = Buddy(this, tr("&Unit:"), m_pUnit);
  // The position in the list is the unit's number: 0 pumped aquifer, 1 aquitard, 2 unpumped
  // aquifer. The second step tests these numbers, so a change of order has to be made there too.
  m_pUnit->addItems({tr("Pumped aquifer"), tr("Aquitard"), tr("Unpumped aquifer")});
  pUnitRow->addWidget(m_pUnitLabel);
  pUnitRow->addWidget(m_pUnit, 1);
  pLayout->addLayout(pUnitRow);
  pLayout->addStretch(1);
  connect(m_pBrowse, &QPushButton::clicked, this, &CGridFilePage::OnBrowse);
}

bool CGridFilePage::OnInitDialog() {
  const bool bResult = CMyPropertyPage::OnInitDialog();
  // When the choice is hidden, SetUnitChoice has set the unit to 0, so the later steps work with
  // the pumped aquifer.
  m_pUnit->setVisible(m_bShowUnit != 0);
  m_pUnitLabel->setVisible(m_bShowUnit != 0);
  QuickTips().AddTool(m_pFile, tr("Name of file to store gridded data"));
  QuickTips().AddTool(m_pUnit, tr("Select unit for obs. well or piezometer in confined, two-aquifer sytem"));
  return bResult;
}

void CGridFilePage::DoDataExchange(CDataExchange& dx) {
  DDX_Text(dx, m_pFile, m_strGridFile);
  DDX_RadioFrom1(dx, {m_pPlan, m_pSectionXZ, m_pSectionYZ}, m_nGridType);
  DDX_CBIndex(dx, m_pUnit, m_nUnit);
}

void CGridFilePage::OnBrowse() {
  FileDialogRequest rq;
  rq.bOpen = false;
  rq.strDefaultExt = "grd";
  rq.strFilter = "Grid files (*.grd)|*.grd|All files (*.*)|*.*||";
  rq.bHideReadOnly = true;
  rq.bPromptOverwrite = true;
  BrowseInto(Env(), m_pFile, rq);
}

// Chooses the second step and returns it to the sheet as the page to go to, past the alternatives
// that do not apply. It looks at the buttons rather than at m_nGridType, so the answer does not
// depend on an earlier exchange. If neither section is checked, the plan page follows.
int CGridFilePage::OnWizardNext() {
  m_pShared->nStep2 = m_pSectionXZ->isChecked()   ? kGridSectionXZStep
                      : m_pSectionYZ->isChecked() ? kGridSectionYZStep
                                                  : kGridPlanStep;
  return m_pShared->nStep2;
}

bool CGridFilePage::OnKillActive() {
  // There is no UpdateData call here, so the test of the name below relies on this call to have
  // read the fields.
  if (!CMyPropertyPage::OnKillActive()) return false;
  if (m_strGridFile.empty()) {
    CDataExchange dx(this, true, Env());
    dx.SetPendingMessage(tr("Enter a file name for the grid file!"));
    ValidationFail(dx, m_pFile);
    return false;
  }
  // An absolute name keeps the output in place even if the current folder changes later.
  m_strGridFile = GridFullPath(m_strGridFile);
  // The next page takes its thickness and its depth rules from the shared unit, so the unit is
  // stored before that page becomes active.
  m_pShared->nUnit = m_nUnit;
  return true;
}

// ---- step 2: the fields both kinds share

CGridDimensionsPage::CGridDimensionsPage(const FrameworkEnv& env, GridWizardShared* pShared, QWidget* pParent)
    : CMyPropertyPage(env, pParent),
      m_pMin1(Named(new CNumberEdit(this), "min1")),
      m_pMax1(Named(new CNumberEdit(this), "max1")),
      m_pLines1(Named(new CIntegerEdit(this), "lines1")),
      m_pMin2(Named(new CNumberEdit(this), "min2")),
      m_pMax2(Named(new CNumberEdit(this), "max2")),
      m_pLines2(Named(new CIntegerEdit(this), "lines2")),
      m_pTime(Named(new CNumberEdit(this), "time")),
      m_pThicknessValue(Named(new QLabel(this), "thickness")),
      m_pDefaults(Named(new QPushButton(tr("De&faults"), this), "defaults")),
      m_pShared(pShared),
      m_pGrid(new QGridLayout) {
  SetCaption(tr("Grid Wizard--Step 2"));
  SetHelpKey(kStep2HelpKey);
  QVBoxLayout* pLayout = MakeStepLayout(this);
  auto* pDims = new QGroupBox(tr("Grid Dimensions"), this);
  auto* pDimsGrid = new QGridLayout(pDims);
  pDimsGrid->addWidget(new QLabel(tr("Min"), pDims), 0, 1);
  pDimsGrid->addWidget(new QLabel(tr("Max"), pDims), 0, 2);
  pDimsGrid->addWidget(new QLabel(tr("No. of Lines"), pDims), 0, 3);
  // The axes differ between plan and section, so both labels start empty; the derived constructors
  // name the axis and OnInitDialog appends the unit of length.
  m_pRow1Label = Buddy(this, QString(), m_pMin1);
  m_pRow2Label = Buddy(this, QString(), m_pMin2);
  // Lays out one row of min, max and line count. The spin buttons get a pointer to the count,
  // which has to stay valid while they exist; both counts passed below are members of the page.
  const auto row = [&](int nRow, QLabel* pLabel, QWidget* pMin, QWidget* pMax, QLineEdit* pLines,
                       const int* pn) {
    pDimsGrid->addWidget(pLabel, nRow, 0);
    pDimsGrid->addWidget(pMin, nRow, 1);
    pDimsGrid->addWidget(pMax, nRow, 2);
    auto* pLinesRow = new QHBoxLayout;
    pLinesRow->addWidget(pLines);
    pLinesRow->addLayout(MakeSpinButtons(this, pLines, kMinLines, kMaxLines, pn).pLayout);
    pDimsGrid->addLayout(pLinesRow, nRow, 3);
  };
  row(1, m_pRow1Label, m_pMin1, m_pMax1, m_pLines1, &m_nLines1);
  row(2, m_pRow2Label, m_pMin2, m_pMax2, m_pLines2, &m_nLines2);
  // The note takes columns 0 to 2 of the last row, leaving column 3 to the Defaults button.
  pDimsGrid->addWidget(new QLabel(tr(kDimensionsNote), pDims), 3, 0, 1, 3);
  pDimsGrid->addWidget(m_pDefaults, 3, 3);
  pLayout->addWidget(pDims);
  auto* pConstants = new QGroupBox(tr("Constants"), this);
  // m_pGrid was created without a parent and gets its owner here. The derived constructors fill
  // columns 0 to 2 of it, while column 3 holds the thickness.
  pConstants->setLayout(m_pGrid);
  pLayout->addWidget(pConstants);
  pLayout->addStretch(1);
  // The time label and its edit are not placed in a layout here; both derived constructors put
  // them in row 2 of m_pGrid.
  m_pTimeLabel = Buddy(this, tr("&Time"), m_pTime);
  m_pGrid->addWidget(new QLabel(tr("Thickness"), this), 0, 3);
  m_pGrid->addWidget(m_pThicknessValue, 1, 3);
}

// Unit 1, the aquitard, has a thickness of its own; any other unit yields m_dThickness. It is
// worked out on each call, so depth limits follow a unit changed by going back to the first step.
double CGridDimensionsPage::UnitThickness() const {
  return m_pShared->nUnit == 1 ? m_dThicknessPrime : m_dThickness;
}

// Stores the names without touching the labels. The labels pick them up in OnInitDialog, so this
// has to be called before the sheet runs.
void CGridDimensionsPage::SetUnitLabels(const std::string& strTime, const std::string& strLength) {
  m_strTimeUnits = strTime;
  m_strLengthUnits = strLength;
}

// Builds on the text already present: "&X" with the unit "ft" becomes "&X (ft):". Calling it twice
// for one label would append the unit twice.
void CGridDimensionsPage::AppendUnit(QLabel* pLabel, const std::string& strUnit) {
  pLabel->setText(pLabel->text() + QStringLiteral(" (") + QString::fromStdString(strUnit) +
                  QStringLiteral("):"));
}

// Refreshed at each activation because the unit may have changed on the first page. Unit 2 shows
// nothing; otherwise %g drops trailing zeros, so 50.0 with "ft" reads "50 ft".
void CGridDimensionsPage::ShowThickness() {
  if (m_pShared->nUnit == 2)
    m_pThicknessValue->clear();
  else
    m_pThicknessValue->setText(QString::asprintf("%g ", UnitThickness()) +
                               QString::fromStdString(m_strLengthUnits));
}

// Covers the horizontal axis alone. The second row is Y without limits on a plan but depth within
// the unit on a section, so the derived classes exchange it themselves.
void CGridDimensionsPage::ExchangeRows(CDataExchange& dx) {
  DDX_AnyDouble(dx, m_pMin1, m_dMin1);
  DDX_AnyDouble(dx, m_pMax1, m_dMax1);
  DDX_IntRange(dx, m_pLines1, m_nLines1, kMinLines, kMaxLines);
}

// The message has to be placed in the exchange first, since ValidationFail takes only the exchange
// and the field.
bool CGridDimensionsPage::Refuse(CDataExchange& dx, QWidget* pField, const QString& strMessage) {
  dx.SetPendingMessage(strMessage);
  ValidationFail(dx, pField);
  return false;
}

// ---- step 2: plan

CGridPlanPage::CGridPlanPage(const FrameworkEnv& env, GridWizardShared* pShared, QWidget* pParent)
    : CGridDimensionsPage(env, pShared, pParent),
      m_pDepthMin(Named(new CNumberEdit(this), "depthMin")),
      m_pDepthMax(Named(new CNumberEdit(this), "depthMax")),
      m_pDepthLabel(Buddy(this, tr("&Depth (Z)"), m_pDepthMin)) {
  // The base constructor has already made the row labels and the constants grid, so what remains
  // is to name the axes and fill the free cells.
  m_pRow1Label->setText(tr("&X"));
  m_pRow2Label->setText(tr("&Y"));
  m_pGrid->addWidget(new QLabel(tr("Min"), this), 0, 1);
  m_pGrid->addWidget(new QLabel(tr("Max"), this), 0, 2);
  m_pGrid->addWidget(m_pDepthLabel, 1, 0);
  m_pGrid->addWidget(m_pDepthMin, 1, 1);
  m_pGrid->addWidget(m_pDepthMax, 1, 2);
  m_pGrid->addWidget(m_pTimeLabel, 2, 0);
  m_pGrid->addWidget(m_pTime, 2, 1);
  connect(m_pDefaults, &QPushButton::clicked, this, &CGridPlanPage::OnDefaults);
}

bool CGridPlanPage::OnInitDialog() {
  for (QLabel* p : {m_pRow1Label, m_pRow2Label, m_pDepthLabel}) AppendUnit(p, m_strLengthUnits);
  AppendUnit(m_pTimeLabel, m_strTimeUnits);
  QuickTips().AddTool(m_pMin1, tr("Minimum X coordinate for contour grid"));
  QuickTips().AddTool(m_pMax1, tr("Maximum X coordinate for contour grid"));
  QuickTips().AddTool(m_pLines1, tr("Number of columns (X lines) in contour grid"));
  QuickTips().AddTool(m_pMin2, tr("Minimum Y coordinate for contour grid"));
  QuickTips().AddTool(m_pMax2, tr("Maximum Y coordinate for contour grid"));
  QuickTips().AddTool(m_pLines2, tr("Number of rows (Y lines) in contour grid"));
  QuickTips().AddTool(m_pDepthMin, tr("Minimum depth (Z coordinate) for gridded values"));
  QuickTips().AddTool(m_pDepthMax, tr("Maximum depth (Z coordinate) for gridded values"));
  QuickTips().AddTool(m_pTime, tr("Time for calculating contour grid"));
  return CMyPropertyPage::OnInitDialog();
}

bool CGridPlanPage::OnSetActive() {
  ShowThickness();
  const int nUnit = m_pShared->nUnit;
  // Depths can be edited for the aquitard, and for the pumped aquifer only with partial
  // penetration; unit 2 has them disabled. This is decided at activation because the unit can
  // change between visits to the page.
  const bool bDepths = nUnit == 1 || (nUnit == 0 && m_bPartialPenetration);
  m_pDepthMin->setEnabled(bDepths);
  m_pDepthMax->setEnabled(bDepths);
  return CMyPropertyPage::OnSetActive();
}

// Restores the extent stored by SetAllExtents and leaves line counts, depths and time alone. The
// four edits are written directly; a full load from the members would replace other text typed
// since the last save.
void CGridPlanPage::OnDefaults() {
  m_dMin1 = m_dDefaultMin1;
  m_dMax1 = m_dDefaultMax1;
  m_dMin2 = m_dDefaultMin2;
  m_dMax2 = m_dDefaultMax2;
  m_pMin1->setText(FieldText(m_dMin1));
  m_pMax1->setText(FieldText(m_dMax1));
  m_pMin2->setText(FieldText(m_dMin2));
  m_pMax2->setText(FieldText(m_dMax2));
}

void CGridPlanPage::DoDataExchange(CDataExchange& dx) {
  ExchangeRows(dx);
  DDX_AnyDouble(dx, m_pMin2, m_dMin2);
  DDX_AnyDouble(dx, m_pMax2, m_dMax2);
  DDX_IntRange(dx, m_pLines2, m_nLines2, kMinLines, kMaxLines);
  // Depths are measured in the unit the grid lies in.
  DDX_DoubleRange(dx, m_pDepthMin, m_dDepthMin, 0.0, UnitThickness());
  DDX_DoubleRange(dx, m_pDepthMax, m_dDepthMax, 0.0, UnitThickness());
  DDX_Positive(dx, m_pTime, m_dTime);
  // Comparing fields makes sense only on a save in which each field was accepted by itself; after
  // a failure some members may not match what was typed.
  if (!dx.m_bSaveAndValidate || dx.Failed()) return;
  // The first broken rule ends the chain, so one message is raised at a time. X and Y need min
  // strictly below max, but equal depths stand for a single depth: 10 and 10 pass, unless
  // m_bSlugTest is set, when the max field is refused.
  if (m_dMin1 >= m_dMax1)
    Refuse(dx, m_pMin1, tr("Enter min X less than max X."));
  else if (m_dMin2 >= m_dMax2)
    Refuse(dx, m_pMin2, tr("Enter min Y less than max Y."));
  else if (m_dDepthMin > m_dDepthMax)
    Refuse(dx, m_pDepthMin, tr("Enter min depth less than max depth."));
  else if (m_bSlugTest && m_dDepthMin == m_dDepthMax)
    Refuse(dx, m_pDepthMax, tr("Enter max depth greater than min depth."));
}

// ---- step 2: sections

CGridSectionPage::CGridSectionPage(const FrameworkEnv& env, GridWizardShared* pShared, bool bAlongY,
                                   QWidget* pParent)
    : CGridDimensionsPage(env, pShared, pParent),
      m_pSlice(Named(new CNumberEdit(this), "slice")),
      m_bAlongY(bAlongY),
      m_pSliceLabel(Buddy(this, bAlongY ? tr("&X") : tr("&Y"), m_pSlice)) {
  // A starting depth range that already satisfies min below max; LoadSettings or the Defaults
  // button replaces it.
  m_dMin2 = 0.0;
  m_dMax2 = 1.0;
  // With bAlongY the section runs along Y and is cut at a fixed X; without it, it runs along X and
  // is cut at a fixed Y. The slice label therefore names the axis this row does not.
  m_pRow1Label->setText(bAlongY ? tr("&Y") : tr("&X"));
  m_pRow2Label->setText(tr("&Depth"));
  m_pGrid->addWidget(m_pSliceLabel, 1, 0);
  m_pGrid->addWidget(m_pSlice, 1, 1);
  m_pGrid->addWidget(m_pTimeLabel, 2, 0);
  m_pGrid->addWidget(m_pTime, 2, 1);
  connect(m_pDefaults, &QPushButton::clicked, this, &CGridSectionPage::OnDefaults);
}

bool CGridSectionPage::OnInitDialog() {
  for (QLabel* p : {m_pRow1Label, m_pRow2Label, m_pSliceLabel}) AppendUnit(p, m_strLengthUnits);
  AppendUnit(m_pTimeLabel, m_strTimeUnits);
  // This is the axis along the section; the tip for the slice field below names the other one,
  // which is held fixed.
  const char* pAxis = m_bAlongY ? "Y" : "X";
  QuickTips().AddTool(m_pMin1, tr("Minimum %1 coordinate for contour grid").arg(QLatin1String(pAxis)));
  QuickTips().AddTool(m_pMax1, tr("Maximum %1 coordinate for contour grid").arg(QLatin1String(pAxis)));
  QuickTips().AddTool(m_pLines1,
                      tr("Number of columns (%1 lines) in contour grid").arg(QLatin1String(pAxis)));
  QuickTips().AddTool(m_pMin2, tr("Minimum Z coordinate for contour grid"));
  QuickTips().AddTool(m_pMax2, tr("Maximum Z coordinate for contour grid"));
  QuickTips().AddTool(m_pLines2, tr("Number of rows (Z lines) in contour grid"));
  QuickTips().AddTool(m_pSlice,
                      tr("%1 coordinate for gridded values").arg(QLatin1String(m_bAlongY ? "X" : "Y")));
  QuickTips().AddTool(m_pTime, tr("Time for calculating contour grid"));
  return CMyPropertyPage::OnInitDialog();
}

bool CGridSectionPage::OnSetActive() {
  ShowThickness();
  return CMyPropertyPage::OnSetActive();
}

// The default depth range is the whole unit, so it depends on the first step: with thicknesses of
// 50 and 10, the max becomes 50 for the pumped aquifer and 10 for the aquitard. Slice, time and
// line counts keep their values.
void CGridSectionPage::OnDefaults() {
  m_dMin1 = m_dDefaultMin1;
  m_dMax1 = m_dDefaultMax1;
  m_dMin2 = 0.0;
  m_dMax2 = UnitThickness();
  m_pMin1->setText(FieldText(m_dMin1));
  m_pMax1->setText(FieldText(m_dMax1));
  m_pMin2->setText(FieldText(m_dMin2));
  m_pMax2->setText(FieldText(m_dMax2));
}

void CGridSectionPage::DoDataExchange(CDataExchange& dx) {
  ExchangeRows(dx);
  // On a section the second row is depth, so both ends are held between 0 and the thickness of the
  // chosen unit. The horizontal extent and the slice are passed without limits.
  DDX_DoubleRange(dx, m_pMin2, m_dMin2, 0.0, UnitThickness());
  DDX_DoubleRange(dx, m_pMax2, m_dMax2, 0.0, UnitThickness());
  DDX_IntRange(dx, m_pLines2, m_nLines2, kMinLines, kMaxLines);
  DDX_AnyDouble(dx, m_pSlice, m_dSlice);
  DDX_Positive(dx, m_pTime, m_dTime);
  if (!dx.m_bSaveAndValidate || dx.Failed()) return;
  // Equal ends are refused as well, since a section needs some width and some depth. In both cases
  // the min field is the one reported.
  if (m_dMin1 >= m_dMax1)
    Refuse(dx, m_pMin1, m_bAlongY ? tr("Enter min Y less than max Y.") : tr("Enter min X less than max X."));
  else if (m_dMin2 >= m_dMax2)
    Refuse(dx, m_pMin2, tr("Enter min Z less than max Z."));
}

// ---- finish

CGridContourPage::CGridContourPage(const FrameworkEnv& env, QWidget* pParent)
    : CMyPropertyPage(env, pParent),
      m_pShowPlot(Named(new QCheckBox(tr("&Display grid file with SURFER"), this), "showPlot")),
      m_pContour(Named(new QRadioButton(tr("C&ontour"), this), "contour")),
      m_pSurface(Named(new QRadioButton(tr("&Surface"), this), "surface")),
      m_pSurfaceFill(Named(new QRadioButton(tr("S&urface w/ fill contours"), this), "surfaceFill")),
      m_pBrowseLevels(Named(new QPushButton(tr("B&rowse..."), this), "browseLevels")),
      m_pBrowsePost(Named(new QPushButton(tr("Bro&wse..."), this), "browsePost")),
      m_pAddWellData(Named(new QCheckBox(tr("&Add well data to posting file"), this), "addWellData")) {
  SetCaption(tr("Grid Wizard--Finish"));
  SetHelpKey("Step 3.  Display Contour Plot (Grid Wizard)");
  m_bLastPage = true;
  QVBoxLayout* pLayout = MakeStepLayout(this);
  pLayout->addWidget(m_pShowPlot);
  for (QRadioButton* p : {m_pContour, m_pSurface, m_pSurfaceFill}) pLayout->addWidget(p);
  auto* pGrid = new QGridLayout;
  pLayout->addLayout(pGrid);
  m_pLevels = AddFileRow(this, pGrid, 0, tr("Contour &levels:"), "levels", m_pBrowseLevels);
  m_pPost = AddFileRow(this, pGrid, 1, tr("&Posting data:"), "post", m_pBrowsePost);
  pLayout->addWidget(m_pAddWellData);
  pLayout->addStretch(1);
  connect(m_pBrowseLevels, &QPushButton::clicked, this, &CGridContourPage::OnBrowseLevels);
  connect(m_pBrowsePost, &QPushButton::clicked, this, &CGridContourPage::OnBrowsePost);
}

bool CGridContourPage::OnInitDialog() {
  const bool bResult = CMyPropertyPage::OnInitDialog();
  QuickTips().AddTool(m_pLevels, tr("Name of file containing contour level data (optional)"));
  QuickTips().AddTool(m_pPost, tr("Name of file containing posting data (optional)"));
  return bResult;
}

void CGridContourPage::DoDataExchange(CDataExchange& dx) {
  DDX_Check(dx, m_pShowPlot, m_bShowPlot);
  // The order of the buttons fixes the stored plot type: 1 contour, 2 surface, 3 surface with fill
  // contours.
  DDX_RadioFrom1(dx, {m_pContour, m_pSurface, m_pSurfaceFill}, m_nPlotType);
  DDX_Text(dx, m_pLevels, m_strLevelFile);
  DDX_Text(dx, m_pPost, m_strPostFile);
  DDX_Check(dx, m_pAddWellData, m_bAddWellData);
}

void CGridContourPage::OnBrowseLevels() {
  FileDialogRequest rq;
  rq.bOpen = true;
  rq.strDefaultExt = "lvl";
  rq.strFilter = "Level files (*.lvl)|*.lvl|All files (*.*)|*.*||";
  BrowseInto(Env(), m_pLevels, rq);
}

void CGridContourPage::OnBrowsePost() {
  FileDialogRequest rq;
  rq.bOpen = true;
  rq.bFileMustExist = false;  // a new name may be typed: the file is made with the grid
  rq.strDefaultExt = "dat";
  rq.strFilter = "Data files (*.dat)|*.dat|All files (*.*)|*.*||";
  BrowseInto(Env(), m_pPost, rq);
}

// The base class has to agree first; only then are the two names made absolute. Either may be
// blank, and stays so.
bool CGridContourPage::OnWizardFinish() {
  if (!CMyPropertyPage::OnWizardFinish()) return false;
  m_strLevelFile = GridFullPath(m_strLevelFile);
  m_strPostFile = GridFullPath(m_strPostFile);
  return true;
}

// ---- the wizard

CGridWizard::CGridWizard(const FrameworkEnv& env, QWidget* pParent)
    : CMyPropertySheet(env, tr("Grid Wizard"), pParent),
      m_file(env, &m_shared, this),
      m_plan(env, &m_shared, this),
      m_sectionXZ(env, &m_shared, this),
      m_sectionYZ(env, &m_shared, this),
      m_contour(env, this) {
  // The three second-step pages are all added, although a pass through the wizard uses just the
  // one that CGridFilePage::OnWizardNext picks.
  for (CMyPropertyPage* p :
       std::initializer_list<CMyPropertyPage*>{&m_file, &m_plan, &m_sectionXZ, &m_sectionYZ, &m_contour})
    AddPage(p);
  SetWizardMode();
  m_bHelpToPage = true;
}

// Writes to the one page that nGridType selects, so each orientation keeps an extent of its own.
// For a section the X arguments carry the horizontal axis, whichever it is, and the Y arguments
// carry depth.
void CGridWizard::SetGridExtent(double dXMin, double dYMin, double dXMax, double dYMax, int nColumns,
                                int nRows, int nGridType) {
  CGridDimensionsPage& page = Step2(nGridType);
  page.m_dMin1 = dXMin;
  page.m_dMin2 = dYMin;
  page.m_dMax1 = dXMax;
  page.m_dMax2 = dYMax;
  page.m_nLines1 = nColumns;
  page.m_nLines2 = nRows;
}

// Sets what the Defaults buttons restore, not the values now shown. A section gets only its
// horizontal range, X for X-Z and Y for Y-Z, because its depth default comes from the unit's
// thickness.
void CGridWizard::SetAllExtents(double dXMin, double dYMin, double dXMax, double dYMax) {
  m_plan.m_dDefaultMin1 = dXMin;
  m_plan.m_dDefaultMax1 = dXMax;
  m_plan.m_dDefaultMin2 = dYMin;
  m_plan.m_dDefaultMax2 = dYMax;
  m_sectionXZ.m_dDefaultMin1 = dXMin;
  m_sectionXZ.m_dDefaultMax1 = dXMax;
  m_sectionYZ.m_dDefaultMin1 = dYMin;
  m_sectionYZ.m_dDefaultMax1 = dYMax;
}

// Reports the page that matches the type chosen in the first step; values on the other two pages
// are not looked at.
void CGridWizard::GetGridExtent(int& nGridType, double& dXMin, double& dYMin, double& dXMax, double& dYMax,
                                int& nColumns, int& nRows) const {
  nGridType = m_file.m_nGridType;
  const CGridDimensionsPage& page = Step2(nGridType);
  dXMin = page.m_dMin1;
  dYMin = page.m_dMin2;
  dXMax = page.m_dMax1;
  dYMax = page.m_dMax2;
  nColumns = page.m_nLines1;
  nRows = page.m_nLines2;
}

// The slices cross over: the X-Z section is held at a Y coordinate and the Y-Z section at an X
// coordinate.
void CGridWizard::SetDepths(double dPlanMin, double dPlanMax, double dSliceY, double dSliceX, int bSlugTest) {
  m_plan.m_dDepthMin = dPlanMin;
  m_plan.m_dDepthMax = dPlanMax;
  m_plan.m_bSlugTest = bSlugTest;
  m_sectionXZ.m_dSlice = dSliceY;
  m_sectionYZ.m_dSlice = dSliceX;
}

// A section has no depth range to give here, so both results are its slice coordinate: a slice at
// 25 yields 25 and 25. A plan yields its min and max depth.
void CGridWizard::GetDepthRange(double& dFirst, double& dSecond) const {
  switch (m_file.m_nGridType) {
    case 2:
      dFirst = dSecond = m_sectionXZ.m_dSlice;
      break;
    case 3:
      dFirst = dSecond = m_sectionYZ.m_dSlice;
      break;
    default:
      dFirst = m_plan.m_dDepthMin;
      dSecond = m_plan.m_dDepthMax;
      break;
  }
}

// The pages start with the same time but keep separate copies, so after editing GetTime has to
// read the page of the chosen type.
void CGridWizard::SetTime(double t) {
  m_plan.m_dTime = m_sectionXZ.m_dTime = m_sectionYZ.m_dTime = t;
}

double CGridWizard::GetTime() const {
  return Step2(m_file.m_nGridType).m_dTime;
}

void CGridWizard::LoadSettings(const GridExportSettings& s, int bSlugTest) {
  SetGridFileName(s.m_gridPlan.strGridFile);
  SetGridType(s.m_bGridSlice);
  // The type number rises with the loop, so the order of the extents must match the numbers Step2
  // uses: plan, then X-Z as 2 and Y-Z as 3.
  int nType = kGridPlan;
  for (const GridExtent* g : {&s.m_gridPlan, &s.m_gridXZ, &s.m_gridYZ})
    SetGridExtent(g->dXMin, g->dYMin, g->dXMax, g->dYMax, g->nXLines, g->nYLines, nType++);
  SetDepths(s.m_gridPlan.dDepthMin, s.m_gridPlan.dDepthMax, s.m_gridXZ.dSlice, s.m_gridYZ.dSlice, bSlugTest);
  SetTime(s.m_gridPlan.dTime);
  SetShowPlot(s.m_bRunSurfer);
  SetPlotOption(s.m_nGridPlotType);
  SetLevelFileName(s.m_strContourLevels);
  SetPostFileName(s.m_strPostingData);
}

// Rewrites the extent of the chosen orientation and leaves the ranges stored for the other two as
// they were.
void CGridWizard::StoreSettings(GridExportSettings& s) const {
  const int nGridType = m_file.m_nGridType;
  GridExtent& g = nGridType == kGridSectionXZ   ? s.m_gridXZ
                  : nGridType == kGridSectionYZ ? s.m_gridYZ
                                                : s.m_gridPlan;
  // The file name is kept with the plan extent whatever the orientation, since that is where
  // LoadSettings reads it.
  s.m_gridPlan.strGridFile = GetGridFileName();
  s.m_bGridSlice = nGridType;
  int nIgnored = 0;
  GetGridExtent(nIgnored, g.dXMin, g.dYMin, g.dXMax, g.dYMax, g.nXLines, g.nYLines);
  // For a section the second value merely repeats the slice and is dropped; a plan needs both as
  // its depth limits.
  if (nGridType == kGridSectionXZ || nGridType == kGridSectionYZ) {
    double dSecond = 0.0;
    GetDepthRange(g.dSlice, dSecond);
  } else {
    GetDepthRange(g.dDepthMin, g.dDepthMax);
  }
  g.dTime = GetTime();
  s.m_bRunSurfer = GetShowPlot();
  s.m_nGridPlotType = GetPlotOption();
  s.m_strContourLevels = GetLevelFileName();
  s.m_strPostingData = GetPostFileName();
}

// Without the choice the unit is forced to 0, so SetUnitChoice(2, 0) stores 0 and hides the list.
void CGridWizard::SetUnitChoice(int nUnit, int bEnabled) {
  m_file.m_nUnit = bEnabled ? nUnit : 0;
  m_file.m_bShowUnit = bEnabled;
  // The shared copy is set here too, so the second step has a unit even before the first page has
  // been left.
  m_shared.nUnit = m_file.m_nUnit;
}

// Each page receives both thicknesses because the unit that decides between them is chosen while
// the wizard runs. Partial penetration matters to the plan alone, where it opens the depth fields.
void CGridWizard::SetObservationDepth(double b, double bPrime, int bPartialPenetration) {
  for (CGridDimensionsPage* p :
       std::initializer_list<CGridDimensionsPage*>{&m_plan, &m_sectionXZ, &m_sectionYZ})
    p->SetThicknesses(b, bPrime);
  m_plan.m_bPartialPenetration = bPartialPenetration;
}

void CGridWizard::SetUnitLabels(const std::string& strTime, const std::string& strLength) {
  for (CGridDimensionsPage* p :
       std::initializer_list<CGridDimensionsPage*>{&m_plan, &m_sectionXZ, &m_sectionYZ})
    p->SetUnitLabels(strTime, strLength);
}

// Any number other than 2 or 3 falls back to the plan, the same rule GetDepthRange follows, so
// extent and depths come from the same page.
const CGridDimensionsPage& CGridWizard::Step2(int nGridType) const {
  switch (nGridType) {
    case 2:
      return m_sectionXZ;
    case 3:
      return m_sectionYZ;
    default:
      return m_plan;
  }
}

}  // namespace veld
