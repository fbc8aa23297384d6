/*
 * Builds the tabs of the aquifer data sheet and moves values between a record, the pages' own
 * copies and the edit fields. On a value page, LoadRecord fills the copies, DoDataExchange passes
 * them to and from the fields under each field's rule, and StoreRecord writes them back, so an
 * exchange has to come before a store if typed text is to count. The boundaries page keeps four
 * shared corners instead of four separate sides, converts between the two forms on the way in and
 * out, and redraws its sketch from the types and the Fixed or Floating choice.
 */
#include "gui/editors/aquifer_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdlib>

#include "gui/editors/aquifer_data_sheet.h"
#include "gui/editors/editor_fields.h"
#include "gui/framework/data_exchange.h"
#include "gui/framework/number_edit.h"
#include "gui/framework/offscreen_button.h"
#include "gui/framework/quick_tip_ctrl.h"
#include "model/veld_doc.h"

namespace veld {

namespace {

constexpr double kMaxDegrees = 360.0;
constexpr int kSketchWidth = 160;
constexpr int kSketchHeight = 120;
const char* const kBoundaryTip =
    "1. Intersecting boundaries must meet at right angles.\n2. Non-intersecting boundaries must be parallel.";

}  // namespace

// ---- pages of values

CAquiferValuesPage::CAquiferValuesPage(const FrameworkEnv& env, const QString& strTab,
                                       const std::string& strHelpKey, QWidget* pParent)
    : CMyPropertyPage(env, pParent) {
  SetCaption(strTab);
  SetHelpKey(strHelpKey);
  auto* pOuter = new QVBoxLayout(this);
  // The grid has to exist before the derived constructors run, since their AddField calls place
  // widgets in it. The stretch below it takes up spare height and keeps the fields at the top.
  m_pGrid = new QGridLayout;
  pOuter->addLayout(m_pGrid);
  pOuter->addStretch(1);
}

void CAquiferValuesPage::AddField(const char* pszName, const QString& strLabel, const QString& strTip,
                                  AquiferRule nRule, double AquiferValues::*pMember) {
  CNumberEdit* pEdit = MakeNumberField(this, pszName);
  pEdit->SetToolTip(this, strTip);
  auto* pLabel = new QLabel(strLabel, this);
  pLabel->setBuddy(pEdit);
  const int nRow = m_pGrid->rowCount();
  m_pGrid->addWidget(pLabel, nRow, 0);
  m_pGrid->addWidget(pEdit, nRow, 1);
  // textEdited fires for typing but not for setText, so filling the field from code does not count
  // as an edit.
  connect(pEdit, &QLineEdit::textEdited, this, &CMyPropertyPage::OnEditChange);
  // The starting value is read from a default-constructed record through the same member pointer,
  // so a page that is never loaded holds the record's defaults.
  m_fields.push_back({pEdit, nRule, pMember, AquiferRecord{}.values.*pMember});
}

void CAquiferValuesPage::AddUnitsLabel(const QString& strFixed) {
  auto* pLabel = new QLabel(strFixed, this);
  // Only a label created without text is remembered in m_pUnits and refilled by OnSetActive. A
  // fixed text such as "degrees" leaves the pointer null and so is never overwritten.
  if (strFixed.isEmpty()) {
    pLabel->setObjectName(QStringLiteral("units"));
    m_pUnits = pLabel;
  }
  m_pGrid->addWidget(pLabel, 0, 2);
}

// Finds the page's copy by comparing member pointers. The member must have been added to this page
// with AddField, because any other one runs into Q_UNREACHABLE, which is undefined behaviour. The
// reference points into m_fields, so a later AddField may invalidate it.
double& CAquiferValuesPage::Value(double AquiferValues::*pMember) {
  for (Field& f : m_fields)
    if (f.pMember == pMember) return f.dValue;
  Q_UNREACHABLE();
}

double CAquiferValuesPage::Value(double AquiferValues::*pMember) const {
  // The cast only lets both overloads share one search; the result is returned by value, so the
  // const page is not changed.
  return const_cast<CAquiferValuesPage*>(this)->Value(pMember);
}

void CAquiferValuesPage::LoadRecord(const AquiferValues& rec) {
  for (Field& f : m_fields) f.dValue = rec.*f.pMember;
}

// Writes just the members this page has fields for. The value pages have no member in common, so
// they can store into one record in any order without undoing each other. Text typed since the
// last exchange is not included.
void CAquiferValuesPage::StoreRecord(AquiferValues& rec) const {
  for (const Field& f : m_fields) rec.*f.pMember = f.dValue;
}

bool CAquiferValuesPage::OnSetActive() {
  // The text is set on activation because SetLengthUnits only stores the string; units changed
  // while another page was in front appear when this one returns.
  if (m_pUnits) m_pUnits->setText(QString::fromStdString(m_strLengthUnits));
  return CMyPropertyPage::OnSetActive();
}

void CAquiferValuesPage::DoDataExchange(CDataExchange& dx) {
  for (Field& f : m_fields) {
    // The switch has no default, so a new AquiferRule needs its own case here; without one its
    // fields would be neither filled nor read.
    switch (f.nRule) {
      case AquiferRule::Positive:
        DDX_Positive(dx, f.pEdit, f.dValue);
        break;
      case AquiferRule::AtMostOne:
        DDX_PositiveBelow(dx, f.pEdit, f.dValue, 1.0);
        break;
      case AquiferRule::NonNegative:
        DDX_NonNegative(dx, f.pEdit, f.dValue);
        break;
      case AquiferRule::Degrees:
        DDX_DoubleRange(dx, f.pEdit, f.dValue, 0.0, kMaxDegrees);
        break;
    }
  }
}

// ---- General

CAquiferGeneralPage::CAquiferGeneralPage(const FrameworkEnv& env, QWidget* pParent)
    : CAquiferValuesPage(env, tr("General"), "General Tab (Edit>Aquifer Data)", pParent) {
  AddField("thickness", tr("&b:"), tr("Saturated thickness"), AquiferRule::Positive,
           &AquiferValues::m_dThickness);
  AddField("anisotropy", tr("&Kv/Kh:"),
           tr("Vertical-to-horizontal hydraulic conductivity anisotropy ratio (Kz/Kr)"),
           AquiferRule::AtMostOne, &AquiferValues::m_dAnisotropy);
  AddUnitsLabel();
  m_pAdvanced = new QPushButton(tr("&Advanced..."), this);
  m_pAdvanced->setObjectName(QStringLiteral("advanced"));
  // rowCount is one past the last row in use, which puts the button below the fields added so far.
  Grid()->addWidget(m_pAdvanced, Grid()->rowCount(), 1);
  m_pAdvanced->hide();
  connect(m_pAdvanced, &QPushButton::clicked, this, &CAquiferGeneralPage::OnAdvanced);
}

bool CAquiferGeneralPage::OnInitDialog() {
  // m_bShowAdvanced is public and set after construction, so the constructor hides the button and
  // the decision is made here. A caller has to set the flag before the dialog is initialised.
  m_pAdvanced->setVisible(m_bShowAdvanced);
  return CAquiferValuesPage::OnInitDialog();
}

void CAquiferGeneralPage::SetFromDocument(CVeldDoc& doc) {
  // Only the address is kept, so the document must outlive any use of the Advanced button.
  m_pDoc = &doc;
  LoadRecord(doc.Aquifer());
  SetLengthUnits(doc.m_strLengthUnits);
}

void CAquiferGeneralPage::StoreToDocument(CVeldDoc& doc) const {
  StoreRecord(doc.Aquifer());
}

void CAquiferGeneralPage::OnAdvanced() {
  // A page that never went through SetFromDocument has no document, and the button then does
  // nothing.
  if (!m_pDoc) return;
  CAquiferDataSheet sheet(Env(), AquiferSheetMode::Wizard, m_nTestType, this);
  sheet.LoadAdvancedFromDocument(*m_pDoc);
  // In a wizard the data set takes its units only at Finish: the lengths are in the units
  // this page shows, the ones chosen on the Units step.
  sheet.SetLengthUnits(GetLengthUnits());
  // OK writes the advanced values into the document at once, whereas this page's own b and Kz/Kr
  // wait for StoreToDocument.
  if (sheet.DoModal() == IDOK) sheet.StoreAdvancedToDocument(*m_pDoc);
}

// ---- Aquitard, Double Porosity, Single Fracture, Wedge, Trench

CAquitardPage::CAquitardPage(const FrameworkEnv& env, QWidget* pParent)
    : CAquiferValuesPage(env, tr("Aquitard"), "Aquitard Tab (Edit>Aquifer Data)", pParent) {
  AddField("aquitard1", tr("b':"), tr("Thickness of first aquitard"), AquiferRule::Positive,
           &AquiferValues::m_dAquitardThickness1);
  // 0 is the default of the second aquitard (none), so it must be accepted.
  AddField("aquitard2", tr("b\":"), tr("Thickness of second aquitard"), AquiferRule::NonNegative,
           &AquiferValues::m_dAquitardThickness2);
  AddUnitsLabel();
}

CAquiferDoublePorosityPage::CAquiferDoublePorosityPage(const FrameworkEnv& env, QWidget* pParent)
    : CAquiferValuesPage(env, tr("Double Porosity"), "Double-Porosity Tab (Edit>Aquifer Data)", pParent) {
  AddField("slabThickness", tr("&H:"), tr("Thickness of slab blocks"), AquiferRule::Positive,
           &AquiferValues::m_dSlabThickness);
  AddField("sphereDiameter", tr("&D:"), tr("Diameter of spherical blocks"), AquiferRule::Positive,
           &AquiferValues::m_dSphereDiameter);
  AddUnitsLabel();
}

CAquiferFracturePage::CAquiferFracturePage(const FrameworkEnv& env, QWidget* pParent)
    : CAquiferValuesPage(env, tr("Single Fracture"), "Single Fracture Tab (Edit>Aquifer Data)", pParent) {
  AddField("fractureLength", tr("&L:"), tr("Length of vertical fracture"), AquiferRule::Positive,
           &AquiferValues::m_dFractureLength);
  AddField("fractureRadius", tr("&R:"), tr("Radius of horizontal fracture"), AquiferRule::Positive,
           &AquiferValues::m_dFractureRadius);
  // Zero is accepted here, unlike for the length and radius, because it places the fracture at the
  // top of the aquifer.
  AddField("fractureDepth", tr("D&f:"), tr("Depth of horizontal fracture (from top of aquifer)"),
           AquiferRule::NonNegative, &AquiferValues::m_dFractureDepth);
  AddUnitsLabel();
}

CAquiferWedgePage::CAquiferWedgePage(const FrameworkEnv& env, QWidget* pParent)
    : CAquiferValuesPage(env, tr("Wedge"), "Wedge Tab (Edit>Aquifer Data)", pParent) {
  AddField("slopeOrientation", tr("&Slope Orientation:"), tr("Slope orientation angle"), AquiferRule::Degrees,
           &AquiferValues::m_dWedgeAngle);
  // An angle has no length unit, so the text is fixed and does not follow SetLengthUnits.
  AddUnitsLabel(tr("degrees"));
}

CAquiferTrenchPage::CAquiferTrenchPage(const FrameworkEnv& env, QWidget* pParent)
    : CAquiferValuesPage(env, tr("Trench"), "Trench Tab (Edit>Aquifer Data)", pParent) {
  AddField("trenchLength", tr("&L:"), tr("Length of trench"), AquiferRule::Positive,
           &AquiferValues::m_dTrenchLength);
  AddUnitsLabel();
}

// ---- Boundaries

CAquiferBoundariesPage::CAquiferBoundariesPage(const FrameworkEnv& env, QWidget* pParent)
    : CMyPropertyPage(env, pParent) {
  SetCaption(tr("Boundaries"));
  SetHelpKey("Boundaries Tab (Edit>Aquifer Data)");
  auto* pGrid = new QGridLayout;
  static const char* const kCornerNames[8] = {"ax", "ay", "bx", "by", "cx", "cy", "dx", "dy"};
  static const char* const kLetters = "ABCD";
  pGrid->addWidget(new QLabel(tr("X"), this), 0, 1);
  pGrid->addWidget(new QLabel(tr("Y"), this), 0, 2);
  for (int k = 0; k < 4; ++k) {
    const QChar c = QLatin1Char(kLetters[k]);
    pGrid->addWidget(new QLabel(QString(c) + QLatin1Char(':'), this), k + 1, 0);
    for (int j = 0; j < 2; ++j) {
      // Corners are stored as x, y pairs, so the index must agree with kCornerNames and m_corners:
      // the Y of C has k = 2 and j = 1, giving 5, which is "cy".
      const int i = 2 * k + j;
      CNumberEdit* pEdit = MakeNumberField(this, kCornerNames[i]);
      pEdit->SetToolTip(this, (j == 0 ? tr("X coordinate of %1") : tr("Y coordinate of %1")).arg(c));
      connect(pEdit, &QLineEdit::textEdited, this, &CMyPropertyPage::OnEditChange);
      pGrid->addWidget(pEdit, k + 1, j + 1);
      m_pCorners[static_cast<size_t>(i)] = pEdit;
    }
  }
  m_pUnits = new QLabel(this);
  m_pUnits->setObjectName(QStringLiteral("units"));
  pGrid->addWidget(m_pUnits, 0, 3);

  static const char* const kTypeNames[4] = {"typeAB", "typeBC", "typeCD", "typeDA"};
  static const char* const kSideNames[4] = {"A-B", "B-C", "C-D", "D-A"};
  auto* pTypes = new QGridLayout;
  for (int i = 0; i < kBoundarySides; ++i) {
    auto* pCombo = new QComboBox(this);
    pCombo->setObjectName(QString::fromLatin1(kTypeNames[i]));
    // The index of an item is stored directly as the boundary type, so the order must match the
    // type constants that DrawSketch compares with.
    pCombo->addItems({tr("None"), tr("No Flow"), tr("Constant Head")});
    QuickTips().AddTool(pCombo,
                        tr("Boundary condition passing through %1").arg(QLatin1String(kSideNames[i])));
    // activated is emitted for a choice by the user, not for setCurrentIndex, so loading the
    // combos does not mark the page as modified.
    connect(pCombo, &QComboBox::activated, this, &CAquiferBoundariesPage::OnTypeChange);
    pTypes->addWidget(new QLabel(QLatin1String(kSideNames[i]) + QLatin1Char(':'), this), i, 0);
    pTypes->addWidget(pCombo, i, 1);
    m_pTypes[static_cast<size_t>(i)] = pCombo;
  }

  m_pEnable = new QCheckBox(tr("&Enable boundaries"), this);
  m_pEnable->setObjectName(QStringLiteral("enableBoundaries"));
  QuickTips().AddTool(m_pEnable, tr("Check to enable boundaries in pumping test simulations"));
  connect(m_pEnable, &QCheckBox::clicked, this, &CAquiferBoundariesPage::OnEnableBoundaries);

  m_pLocationsLabel = new QLabel(tr("Locations:"), this);
  m_pLocations = new QComboBox(this);
  m_pLocations->setObjectName(QStringLiteral("locations"));
  // The order must match kLocationsFixed (0) and kLocationsFloating (1), since the index is used
  // as the value.
  m_pLocations->addItems({tr("Fixed"), tr("Floating")});
  // Though hidden, the combo still takes part in the exchange and in TakeChoices, so a set that
  // came in as Floating keeps that setting.
  m_pLocationsLabel->hide();
  m_pLocations->hide();
  connect(m_pLocations, &QComboBox::activated, this, &CAquiferBoundariesPage::OnLocationsChange);

  m_pDiagram = new COffscreenButton(this);
  m_pDiagram->setObjectName(QStringLiteral("diagram"));
  m_pDiagram->setText(tr("Diagram"));
  m_pDiagram->setFixedSize(kSketchWidth, kSketchHeight);
  QuickTips().AddTool(m_pDiagram, tr("Schematic diagram showing aquifer boundaries"));

  m_pAdvanced = new QPushButton(tr("&Advanced"), this);
  m_pAdvanced->setObjectName(QStringLiteral("advanced"));
  connect(m_pAdvanced, &QPushButton::clicked, this, &CAquiferBoundariesPage::OnAdvanced);

  auto* pRight = new QVBoxLayout;
  pRight->addWidget(m_pDiagram);
  pRight->addLayout(pTypes);
  pRight->addWidget(m_pLocationsLabel);
  pRight->addWidget(m_pLocations);
  pRight->addStretch(1);
  auto* pLeft = new QVBoxLayout;
  pLeft->addWidget(m_pEnable);
  pLeft->addLayout(pGrid);
  pLeft->addStretch(1);
  pLeft->addWidget(m_pAdvanced, 0, Qt::AlignLeft);
  auto* pLayout = new QHBoxLayout(this);
  pLayout->addLayout(pLeft);
  pLayout->addLayout(pRight);
}

void CAquiferBoundariesPage::SetBoundaries(const BoundarySides& sides, double dTolerance, int nLimit,
                                           int bEnabled) {
  // Corner k is the start of side k and the end of side k - 1.
  for (int k = 0; k < kBoundarySides; ++k) {
    const BoundarySide& s = sides[static_cast<size_t>(k)];
    const int nStart = 2 * k;
    // The modulo closes the ring: side 3 ends at 2 * (4 % 4) = 0, which is corner A. Where sides
    // disagree about a shared point, B, C and D take the start of their own side, while A takes
    // the end of D-A, written last.
    const int nEnd = 2 * ((k + 1) % kBoundarySides);
    m_corners[static_cast<size_t>(nStart)] = s.dX1;
    m_corners[static_cast<size_t>(nStart + 1)] = s.dY1;
    m_corners[static_cast<size_t>(nEnd)] = s.dX2;
    m_corners[static_cast<size_t>(nEnd + 1)] = s.dY2;
    m_types[static_cast<size_t>(k)] = s.nType;
  }
  m_nLocations = kLocationsFixed;
  // The sign of the A-B type carries the Floating flag. A type of -2 becomes Floating with type 2,
  // which is again a usable combo index and a type DrawSketch can compare.
  if (m_types[0] < 0) {
    m_nLocations = kLocationsFloating;
    m_types[0] = std::abs(m_types[0]);
  }
  m_dTolerance = dTolerance;
  m_nReflectionLimit = nLimit;
  m_bEnabled = bEnabled;
}

void CAquiferBoundariesPage::GetBoundaries(BoundarySides& sides, double& dTolerance, int& nLimit,
                                           int& bEnabled) const {
  // Each corner is written to both sides that meet there, so the returned sides form a closed
  // ring. With B at (10, 0), A-B ends and B-C starts at (10, 0).
  for (int k = 0; k < kBoundarySides; ++k) {
    const int nStart = 2 * k;
    const int nEnd = 2 * ((k + 1) % kBoundarySides);
    BoundarySide& s = sides[static_cast<size_t>(k)];
    s.dX1 = m_corners[static_cast<size_t>(nStart)];
    s.dY1 = m_corners[static_cast<size_t>(nStart + 1)];
    s.dX2 = m_corners[static_cast<size_t>(nEnd)];
    s.dY2 = m_corners[static_cast<size_t>(nEnd + 1)];
    s.nType = m_types[static_cast<size_t>(k)];
  }
  // This is the inverse of the sign test in SetBoundaries. A type of None stays 0 when negated, so
  // Floating with no A-B boundary is read back as Fixed.
  if (m_nLocations == kLocationsFloating) sides[0].nType = -sides[0].nType;
  dTolerance = m_dTolerance;
  nLimit = m_nReflectionLimit;
  bEnabled = m_bEnabled;
}

void CAquiferBoundariesPage::DoDataExchange(CDataExchange& dx) {
  // Coordinates may be zero or negative, so the corners have no range rule, unlike the fields of
  // the value pages.
  for (size_t i = 0; i < m_pCorners.size(); ++i) DDX_AnyDouble(dx, m_pCorners[i], m_corners[i]);
  for (size_t i = 0; i < m_pTypes.size(); ++i) DDX_CBIndex(dx, m_pTypes[i], m_types[i]);
  DDX_Check(dx, m_pEnable, m_bEnabled);
  DDX_CBIndex(dx, m_pLocations, m_nLocations);
}

bool CAquiferBoundariesPage::OnInitDialog() {
  m_pUnits->setText(QString::fromStdString(m_strLengthUnits));
  const bool bResult = CMyPropertyPage::OnInitDialog();
  // EnableControls looks at the check box and the Locations combo rather than the members, so it
  // comes after the base initialisation.
  EnableControls();
  DrawSketch();
  return bResult;
}

bool CAquiferBoundariesPage::OnSetActive() {
  ShowQuickTip(QString::fromLatin1(kBoundaryTip));
  return CMyPropertyPage::OnSetActive();
}

void CAquiferBoundariesPage::TakeChoices() {
  // The combos are read directly instead of through a full exchange, which would also check the
  // corner fields; a half-typed coordinate therefore cannot hold up the sketch.
  for (size_t i = 0; i < m_pTypes.size(); ++i) m_types[i] = m_pTypes[i]->currentIndex();
  m_nLocations = m_pLocations->currentIndex();
}

void CAquiferBoundariesPage::EnableControls() {
  // With the box cleared, all the boundary inputs are off. With it ticked and Floating chosen,
  // only the A-B type and Locations stay usable; Fixed opens the corners and the other three types
  // as well.
  const bool bOn = m_pEnable->isChecked();
  const bool bFixed = m_pLocations->currentIndex() == kLocationsFixed;
  m_pTypes[0]->setEnabled(bOn);
  m_pLocations->setEnabled(bOn);
  for (CNumberEdit* p : m_pCorners) p->setEnabled(bOn && bFixed);
  for (size_t i = 1; i < m_pTypes.size(); ++i) m_pTypes[i]->setEnabled(bOn && bFixed);
}

void CAquiferBoundariesPage::OnEnableBoundaries() {
  // The sketch does not depend on the check box, so no redraw is needed. m_bEnabled itself changes
  // at the next exchange.
  EnableControls();
  SetModified(true);
}

void CAquiferBoundariesPage::OnTypeChange() {
  // DrawSketch works from the members, so the new choices must be taken before it runs.
  TakeChoices();
  DrawSketch();
  SetModified(true);
}

void CAquiferBoundariesPage::OnLocationsChange() {
  TakeChoices();
  EnableControls();
  // Going on through OnTypeChange redraws the sketch, which shows fewer sides when Floating, and
  // marks the page modified.
  OnTypeChange();
}

void CAquiferBoundariesPage::OnAdvanced() {
  CImageWellOptionsDlg dlg(Env(), this);
  dlg.m_dTolerance = m_dTolerance;
  dlg.m_nReflectionLimit = m_nReflectionLimit;
  // The dialog edits its own copies, so Cancel leaves the page's settings alone. These two values
  // have no field on this page and are passed on by GetBoundaries straight from the members.
  if (dlg.DoModal() != IDOK) return;
  m_dTolerance = dlg.m_dTolerance;
  m_nReflectionLimit = dlg.m_nReflectionLimit;
  SetModified(true);
}

void CAquiferBoundariesPage::DrawSketch() {
  QPixmap* pBitmap = m_pDiagram->GetBitmap();
  if (!pBitmap) return;
  const int w = pBitmap->width();
  const int h = pBitmap->height();
  QPainter p(pBitmap);
  p.fillRect(0, 0, w, h, Qt::white);
  // A, B, C and D run clockwise from the top left, an eighth of the bitmap in from its edges: at
  // 160 by 120, A is (20, 15) and C is (140, 105). The sketch is schematic and ignores the entered
  // coordinates.
  const QPoint corners[4] = {{w / 8, h / 8}, {7 * w / 8, h / 8}, {7 * w / 8, 7 * h / 8}, {w / 8, 7 * h / 8}};
  const bool bFixed = m_nLocations == kLocationsFixed;
  for (int k = 0; k < kBoundarySides; ++k) {
    // A Floating set has only its A-B side drawn, matching the one type that EnableControls leaves
    // open.
    if (k > 0 && !bFixed) break;
    const int nType = m_types[static_cast<size_t>(k)];
    if (nType != kBoundaryNoFlow && nType != kBoundaryConstantHead) continue;
    p.setPen(QPen(nType == kBoundaryNoFlow ? Qt::black : Qt::blue, 1));
    p.drawLine(corners[k], corners[(k + 1) % 4]);
  }
  // The 5 by 5 squares are centred on the corners and painted after the lines, so they cover the
  // line ends. They appear even where both adjoining sides are None.
  for (const QPoint& c : corners) p.fillRect(c.x() - 2, c.y() - 2, 5, 5, Qt::black);

  p.setFont(font());
  p.setPen(Qt::black);
  const QFontMetrics fm(font());
  const int nTextHeight = fm.height();
  // drawText expects the baseline, so the ascent is added to turn the top of the text into one.
  const auto textAt = [&](const QString& s, int x, int yTop) { p.drawText(x, yTop + fm.ascent(), s); };
  const int yTop = h / 8 + 1;
  // Lifts the lower letters clear of the C-D line: with h = 120 and a text height of 15, the top
  // is 105 - 16 = 89.
  const int yBottom = 7 * h / 8 - (nTextHeight + 1);
  textAt(QStringLiteral("A"), w / 8 + 3, yTop);
  // B and C sit left of their corners, so their own width is subtracted to keep the same gap of 3
  // pixels that A and D have.
  textAt(QStringLiteral("B"), 7 * w / 8 - 3 - fm.horizontalAdvance(QStringLiteral("B")), yTop);
  textAt(QStringLiteral("C"), 7 * w / 8 - 3 - fm.horizontalAdvance(QStringLiteral("C")), yBottom);
  textAt(QStringLiteral("D"), w / 8 + 3, yBottom);
  // Painting on the pixmap must be finished before the button is asked to repaint from it.
  p.end();
  m_pDiagram->update();
}

}  // namespace veld
