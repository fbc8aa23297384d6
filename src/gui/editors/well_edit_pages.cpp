/*
 * Builds the field pages of the well editor and moves values between their fields and the
 * WellEditRecord given to each page with SetRecord. A page's constructor lays out its rows through
 * the shared Add functions. Its DoDataExchange then serves both directions, filling the fields or
 * checking and storing them as dx.m_bSaveAndValidate says. UpdateControls enables fields by the
 * test type, by whether the well is the test well and by the page's own switches, and that state
 * in turn decides which fields Skip leaves out on saving. The record must be set before
 * OnInitDialog, because several pages read it in UpdateControls.
 */
#include "gui/editors/well_edit_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/editors/editor_fields.h"
#include "gui/framework/data_exchange.h"
#include "gui/framework/number_edit.h"
#include "gui/framework/quick_tip_ctrl.h"

namespace veld {

namespace {

constexpr const char* kMsgNonZero = "Enter a number other than zero.";

// The saving direction skips a disabled field: it keeps the record's value.
bool Skip(const CDataExchange& dx, const QWidget* pField) {
  // Loading is never skipped, so a disabled field still shows the record's value and has it ready
  // if a switch enables the field later.
  return dx.m_bSaveAndValidate && !pField->isEnabled();
}

// H(0) divides the normalized head; a falling head is negative, so only zero is refused.
void DDX_NonZero(CDataExchange& dx, QLineEdit* pEdit, double& d) {
  // The exchange comes first because the test below reads the number just stored in d. On loading,
  // a zero already in the record is shown without complaint; on saving, -0.5 passes and 0 is
  // refused.
  DDX_Text(dx, pEdit, d);
  if (dx.Failed() || !dx.m_bSaveAndValidate || d != 0.0) return;
  // The message is set before ValidationFail so that it is already pending when the failure is
  // raised.
  dx.SetPendingMessage(QString::fromLatin1(kMsgNonZero));
  ValidationFail(dx, pEdit);
}

}  // namespace

// ---- shared ----------------------------------------------------------------------------------

CWellEditPage::CWellEditPage(const FrameworkEnv& env, const QString& strCaption, const char* pszHelpKey,
                             QWidget* pParent)
    : CMyPropertyPage(env, pParent) {
  SetCaption(strCaption);
  SetHelpKey(pszHelpKey);
  // The grid must exist before the derived constructors run, since their Add calls put rows into
  // it. The stretch below it keeps the rows together at the top of a tall page.
  auto* pOuter = new QVBoxLayout(this);
  m_pGrid = new QGridLayout;
  pOuter->addLayout(m_pGrid);
  pOuter->addStretch(1);
}

void CWellEditPage::SetUnits(const std::string& strLength, const std::string& strTime,
                             const std::string& strRate) {
  // Only the texts are stored here. Length labels already on the page change at the next
  // OnSetActive.
  m_strLengthUnits = strLength;
  m_strTimeUnits = strTime;
  m_strRateUnits = strRate;
}

bool CWellEditPage::OnInitDialog() {
  // UpdateControls follows the base class's initialisation because it reads the state of check
  // boxes and lists as well as the record. The base result is not passed on; the page reports true
  // in every case.
  CMyPropertyPage::OnInitDialog();
  UpdateControls();
  return true;
}

bool CWellEditPage::OnSetActive() {
  // Labels are rewritten on each activation, so units given by SetUnits after the page was built
  // appear when the user turns to it.
  for (QLabel* p : m_lengthLabels) p->setText(QString::fromStdString(m_strLengthUnits));
  return CMyPropertyPage::OnSetActive();
}

// Fills one grid row: label, field and, for a length, the unit. The label is the field's buddy, so
// the mnemonic marked by & in its text moves the focus to the field.
CNumberEdit* CWellEditPage::AddNumber(const QString& strLabel, const char* pszName, const QString& strTip,
                                      bool bLength) {
  CNumberEdit* p = MakeNumberField(this, pszName);
  auto* pLabel = new QLabel(strLabel, this);
  pLabel->setBuddy(p);
  m_pGrid->addWidget(pLabel, m_nRow, 0);
  m_pGrid->addWidget(p, m_nRow, 1);
  // Rows are added in the derived constructors, before SetUnits can be called, so the label starts
  // with the default "ft". Keeping its pointer in m_lengthLabels is what lets OnSetActive correct
  // it.
  if (bLength) {
    auto* pUnit = new QLabel(QString::fromStdString(m_strLengthUnits), this);
    m_lengthLabels.push_back(pUnit);
    m_pGrid->addWidget(pUnit, m_nRow, 2);
  }
  ++m_nRow;
  QuickTips().AddTool(p, strTip);
  // Qt emits textEdited for the user's typing but not for setText, so filling the field from code
  // does not count as an edit.
  connect(p, &QLineEdit::textEdited, this, &CMyPropertyPage::OnEditChange);
  return p;
}

CTipEdit* CWellEditPage::AddText(const QString& strLabel, const char* pszName, const QString& strTip) {
  auto* p = new CTipEdit(this);
  p->setObjectName(QString::fromLatin1(pszName));
  auto* pLabel = new QLabel(strLabel, this);
  pLabel->setBuddy(p);
  m_pGrid->addWidget(pLabel, m_nRow, 0);
  // The row number advances only with this second widget, so that label and field share a row.
  m_pGrid->addWidget(p, m_nRow++, 1);
  QuickTips().AddTool(p, strTip);
  connect(p, &QLineEdit::textEdited, this, &CMyPropertyPage::OnEditChange);
  return p;
}

// Adds a list whose choice can switch other fields. The item order matters to callers, which
// exchange the list by index and not by text.
QComboBox* CWellEditPage::AddCombo(const QString& strLabel, const char* pszName, const QStringList& items,
                                   const QString& strTip, QLabel** ppLabel) {
  auto* p = new QComboBox(this);
  p->setObjectName(QString::fromLatin1(pszName));
  p->addItems(items);
  auto* pLabel = new QLabel(strLabel, this);
  pLabel->setBuddy(p);
  // Handing back the label lets a page hide it together with its list, as the construction page
  // does with the unit.
  if (ppLabel) *ppLabel = pLabel;
  m_pGrid->addWidget(pLabel, m_nRow, 0);
  m_pGrid->addWidget(p, m_nRow++, 1);
  if (!strTip.isEmpty()) QuickTips().AddTool(p, strTip);
  // The signal comes from the user's choice, not from setCurrentIndex. The lambda runs after
  // construction, so the virtual UpdateControls reaches the derived page's version; fields are
  // enabled anew before the edit is reported.
  connect(p, &QComboBox::activated, this, [this] {
    UpdateControls();
    OnEditChange();
  });
  return p;
}

QCheckBox* CWellEditPage::AddCheck(const QString& strText, const char* pszName, const QString& strTip) {
  auto* p = new QCheckBox(strText, this);
  p->setObjectName(QString::fromLatin1(pszName));
  // The box spans all three grid columns, as it carries its own text and needs no label or unit
  // beside it.
  m_pGrid->addWidget(p, m_nRow++, 0, 1, 3);
  if (!strTip.isEmpty()) QuickTips().AddTool(p, strTip);
  // Qt emits clicked for the user's action and not for setChecked, so loading a state does not
  // report an edit.
  connect(p, &QCheckBox::clicked, this, [this] {
    UpdateControls();
    OnEditChange();
  });
  return p;
}

// ---- General ---------------------------------------------------------------------------------

CWellEditGeneral::CWellEditGeneral(const FrameworkEnv& env, QWidget* pParent)
    : CWellEditPage(env, QStringLiteral("General"), "General Tab (Wells)", pParent) {
  m_pName = AddText(tr("N&ame:"), "name", QStringLiteral("Well name"));
  m_pX = AddNumber(tr("&X:"), "x", QStringLiteral("X coordinate of well"));
  m_pY = AddNumber(tr("&Y:"), "y", QStringLiteral("Y coordinate of well"));
}

void CWellEditGeneral::DoDataExchange(CDataExchange& dx) {
  DDX_WellName(dx, m_pName, m_pRec->strName);
  // Coordinates may be zero or negative, hence the exchange without a sign check.
  DDX_AnyDouble(dx, m_pX, m_pRec->dX);
  DDX_AnyDouble(dx, m_pY, m_pRec->dY);
}

// ---- Construction ----------------------------------------------------------------------------

CWellEditConstruction::CWellEditConstruction(const FrameworkEnv& env, QWidget* pParent)
    : CWellEditPage(env, QStringLiteral("Construction"), "Construction Tab (Wells)", pParent) {
  // The index, 0 to 3, is what the record stores and what UpdateControls compares, so the items
  // must keep this order. The number in brackets is one higher than the index.
  m_pConfig = AddCombo(
      tr("Configuration:"), "configuration",
      {QStringLiteral("Vertical, full penetration (1)"), QStringLiteral("Vertical, partial penetration (2)"),
       QStringLiteral("Vertical, piezometer (3)"), QStringLiteral("Horizontal (4)")},
      QString());
  m_pD = AddNumber(tr("&d:"), "d",
                   QStringLiteral("Depth to top of well screen from top of unit or water table"));
  m_pL = AddNumber(tr("&L:"), "L", QStringLiteral("Length of well screen"));
  m_pZ =
      AddNumber(tr("&z:"), "z", QStringLiteral("Depth to piezometer point from top of unit or water table"));
  m_pZh = AddNumber(tr("&zh:"), "zh",
                    QStringLiteral("Depth to center of horizontal well from top of unit or water table"));
  m_pLh = AddNumber(tr("&Lh:"), "Lh", QStringLiteral("Length of horizontal well"));
  // The index is stored as 0 for the pumped aquifer, 1 for the aquitard and 2 for the unpumped
  // aquifer. The label is kept so that it can be hidden with the list.
  m_pUnit = AddCombo(
      tr("&Unit:"), "unit",
      {QStringLiteral("Pumped aquifer"), QStringLiteral("Aquitard"), QStringLiteral("Unpumped aquifer")},
      QStringLiteral("Select unit for obs. well or piezometer in confined, two-aquifer sytem"),
      &m_pUnitLabel);
}

void CWellEditConstruction::DoDataExchange(CDataExchange& dx) {
  // One integer holds both choices: the configuration in the low 16 bits, the unit in the 16
  // above. For example, 65538 (0x10002) gives configuration 2, the piezometer, and unit 1, the
  // aquitard. Values beyond the lists are clamped to the last item, so a low part of 7 is shown as
  // 3.
  int nConfig = std::clamp(m_pRec->nPenetration & 0xFFFF, 0, 3);
  int nUnit = std::clamp((m_pRec->nPenetration >> 16) & 0xFFFF, 0, 2);
  DDX_CBIndex(dx, m_pConfig, nConfig);
  DDX_CBIndex(dx, m_pUnit, nUnit);
  // Only the dimensions of the chosen configuration are enabled and thus checked; those of the
  // other configurations keep their stored values.
  if (!Skip(dx, m_pD)) DDX_NonNegative(dx, m_pD, m_pRec->dScreenTop);
  if (!Skip(dx, m_pL)) DDX_Positive(dx, m_pL, m_pRec->dScreenLength);
  if (!Skip(dx, m_pZ)) DDX_NonNegative(dx, m_pZ, m_pRec->dPiezometerDepth);
  if (!Skip(dx, m_pZh)) DDX_NonNegative(dx, m_pZh, m_pRec->dHorizontalDepth);
  if (!Skip(dx, m_pLh)) DDX_Positive(dx, m_pLh, m_pRec->dHorizontalLength);
  // Packs the two indexes again, (1 << 16) | 2 being 65538, and only when no field was refused. A
  // hidden unit list still supplies its loaded index, so the upper part is kept for other test
  // types.
  if (dx.m_bSaveAndValidate && !dx.Failed()) m_pRec->nPenetration = (nUnit << 16) | nConfig;
}

// Full penetration enables none of the five dimensions. The unit list depends on the test type
// instead and is hidden, not disabled, unless that type is 1.
void CWellEditConstruction::UpdateControls() {
  const int n = m_pConfig->currentIndex();
  m_pD->setEnabled(n == kPartialPenetration);
  m_pL->setEnabled(n == kPartialPenetration);
  m_pZ->setEnabled(n == kPiezometer);
  m_pZh->setEnabled(n == kHorizontalWell);
  m_pLh->setEnabled(n == kHorizontalWell);
  const bool bPumping = m_pRec && m_pRec->nTestType == 1;
  m_pUnit->setVisible(bPumping);
  m_pUnitLabel->setVisible(bPumping);
}

// ---- Radius ----------------------------------------------------------------------------------

CWellEditRadius::CWellEditRadius(const FrameworkEnv& env, QWidget* pParent)
    : CWellEditPage(env, QStringLiteral("Radius"), "Radius Tab (Wells)", pParent) {
  m_pRc = AddNumber(tr("&r(c):"), "rc", QStringLiteral("Nominal casing radius, r(c) > r(eq)"));
  m_pRw = AddNumber(tr("r(&w):"), "rw", QStringLiteral("Well radius, r(w) <= r(sk)"));
  m_pRsk = AddNumber(
      tr("r(&sk):"), "rsk",
      QStringLiteral("Outer radius of well skin (disturbed zone enveloping filter pack), r(sk) >= r(w)"));
  m_pReq = AddNumber(tr("r(&eq):"), "req", QStringLiteral("Radius of downhole equipment, r(eq) < r(c)"));
  m_pRp = AddNumber(tr("r(&p):"), "rp", QStringLiteral("Radius of packer, r(p) < r(c)"));
}

void CWellEditRadius::DoDataExchange(CDataExchange& dx) {
  WellEditRecord& r = *m_pRec;
  // A slug test needs a casing radius above zero; the other test types also accept zero.
  if (r.IsSlug())
    DDX_Positive(dx, m_pRc, r.dCasingRadius);
  else
    DDX_NonNegative(dx, m_pRc, r.dCasingRadius);
  // The well radius must be exchanged before the skin radius, which takes the value just stored as
  // its lower bound. With r(w) entered as 0.1, a skin radius of 0.1 is accepted and 0.05 is
  // refused.
  DDX_Positive(dx, m_pRw, r.dWellRadius);
  // The skin radius of the slug-test well is at least r(w), which is positive.
  if (!Skip(dx, m_pRsk)) {
    // For other wells UpdateControls disables the field, so the unrestricted exchange serves to
    // show the stored value whatever it is.
    if (r.IsSlug() && r.IsTestWell())
      DDX_DoubleRange(dx, m_pRsk, r.dSkinRadius, r.dWellRadius, kOpenBound);
    else
      DDX_AnyDouble(dx, m_pRsk, r.dSkinRadius);
  }
  DDX_NonNegative(dx, m_pReq, r.dEquipmentRadius);
  if (!Skip(dx, m_pRp)) DDX_NonNegative(dx, m_pRp, r.dPackerRadius);
}

void CWellEditRadius::UpdateControls() {
  // Skin and packer radii can be edited only for the test well of a slug test, so both conditions
  // must hold.
  const bool bSlugTestWell = m_pRec->IsSlug() && m_pRec->IsTestWell();
  m_pRsk->setEnabled(bSlugTestWell);
  m_pRp->setEnabled(bSlugTestWell);
}

// ---- Constant Head ---------------------------------------------------------------------------

CConstantHeadPage::CConstantHeadPage(const FrameworkEnv& env, QWidget* pParent)
    : CWellEditPage(env, QStringLiteral("Constant Head"), "Constant Head Tab (Wells)", pParent) {
  m_pHead = AddNumber(tr("&H:"), "head",
                      QStringLiteral("Constant head in test well measured from static water level"));
  m_pMultiRate = AddCheck(tr("C&ompute multi-rate Agarwal equivalent time"), "multiRate");
}

void CConstantHeadPage::DoDataExchange(CDataExchange& dx) {
  // The range check must follow the exchange, since it tests the value just stored. Its lower
  // limit is above zero, so zero and negative heads are refused.
  DDX_Text(dx, m_pHead, m_pRec->dConstantHead);
  DDV_MinMaxDouble(dx, m_pHead, m_pRec->dConstantHead, 1e-10, 1e10);
  DDX_Check(dx, m_pMultiRate, m_pRec->bMultiRate);
}

// ---- Options ---------------------------------------------------------------------------------

CWellOptions::CWellOptions(const FrameworkEnv& env, QWidget* pParent)
    : CWellEditPage(env, QStringLiteral("Options"), "Options Tab (Wells)", pParent) {
  m_pShowObs =
      AddCheck(tr("&Observation and derivative data"), "showObservations",
               QStringLiteral("Show/hide symbols and curves on observation and derivative data plots"));
  m_pShowRates = AddCheck(tr("&Rate data"), "showRates");
  m_pActive = AddCheck(tr("&Well is active in automatic curve matching"), "active",
                       QStringLiteral("Activate/deactivate this well in automatic curve matching"));
}

void CWellOptions::DoDataExchange(CDataExchange& dx) {
  DDX_Check(dx, m_pShowObs, m_pRec->bShowObservations);
  // Needs no Skip: a disabled check box keeps the state it was loaded with and gives the same
  // state back.
  DDX_Check(dx, m_pShowRates, m_pRec->bShowRates);
  DDX_Check(dx, m_pActive, m_pRec->bActive);
}

void CWellOptions::UpdateControls() {
  const bool bSlug = m_pRec->IsSlug();
  m_pShowRates->setEnabled(!bSlug);
  // The rate switch has a tip only where it can be used.
  if (!bSlug && m_pShowRates->toolTip().isEmpty())
    QuickTips().AddTool(m_pShowRates, QStringLiteral("Show/hide symbols and curves on discharge plots"));
}

// ---- General (slug) --------------------------------------------------------------------------

CWellGeneralSlug::CWellGeneralSlug(const FrameworkEnv& env, QWidget* pParent)
    : CWellEditPage(env, QStringLiteral("General"), "General Tab (Slug Test Well)", pParent) {
  m_pName = AddText(tr("N&ame:"), "name", QStringLiteral("Test well name"));
  m_pH0 = AddNumber(tr("H(&0):"), "H0", QStringLiteral("Initial displacement"));
  m_pH = AddNumber(tr("&H:"), "H", QStringLiteral("Static water column height"));
  m_pX = AddNumber(tr("&X:"), "x", QStringLiteral("X coordinate of test well"));
  m_pY = AddNumber(tr("&Y:"), "y", QStringLiteral("Y coordinate of test well"));
}

void CWellGeneralSlug::DoDataExchange(CDataExchange& dx) {
  WellEditRecord& r = *m_pRec;
  DDX_WellName(dx, m_pName, r.strName);
  // For a well other than the test well the field is disabled, so a stored zero displacement there
  // does not keep the user from leaving the page.
  if (!Skip(dx, m_pH0)) DDX_NonZero(dx, m_pH0, r.dInitialDisplacement);
  DDX_AnyDouble(dx, m_pH, r.dStaticWaterColumn);
  DDX_AnyDouble(dx, m_pX, r.dX);
  DDX_AnyDouble(dx, m_pY, r.dY);
}

void CWellGeneralSlug::UpdateControls() {
  m_pH0->setEnabled(m_pRec->IsTestWell());
}

// ---- Aquifer (slug) --------------------------------------------------------------------------

CWellAquifer::CWellAquifer(const FrameworkEnv& env, QWidget* pParent)
    : CWellEditPage(env, QStringLiteral("Aquifer"), "Aquifer Tab (Slug Test Well)", pParent) {
  m_pB = AddNumber(tr("&b:"), "b", QStringLiteral("Saturated thickness of aquifer"));
  // A ratio has no dimension, so no length unit is put beside it.
  m_pKzKr = AddNumber(
      tr("&Kv/Kh:"), "KzKr",
      QStringLiteral("Vertical-to-horizontal hydraulic conductivity anisotropy ratio (Kz/Kr)"), false);
}

void CWellAquifer::DoDataExchange(CDataExchange& dx) {
  DDX_Positive(dx, m_pB, m_pRec->aquifer.m_dThickness);
  DDX_PositiveBelow(dx, m_pKzKr, m_pRec->aquifer.m_dAnisotropy, 1.0);
}

// ---- Screen (slug) ---------------------------------------------------------------------------

CWellConstructionSlug::CWellConstructionSlug(const FrameworkEnv& env, QWidget* pParent)
    : CWellEditPage(env, QStringLiteral("Screen"), "Screen Tab (Slug Test Well)", pParent) {
  m_pL = AddNumber(tr("&L:"), "L", QStringLiteral("Screen length"));
  m_pD = AddNumber(tr("&d:"), "d", QStringLiteral("Depth to top of well screen"));
  m_pT = AddNumber(tr("&T:"), "T", QStringLiteral("Depth to transducer"));
}

void CWellConstructionSlug::DoDataExchange(CDataExchange& dx) {
  // These are the same record values for screen length and depth that the construction page edits.
  // No field here is ever disabled, so all three are checked each time the page is saved.
  DDX_Positive(dx, m_pL, m_pRec->dScreenLength);
  DDX_NonNegative(dx, m_pD, m_pRec->dScreenTop);
  DDX_NonNegative(dx, m_pT, m_pRec->dTransducerDepth);
}

// ---- Correction (slug) -----------------------------------------------------------------------

CWellCorrection::CWellCorrection(const FrameworkEnv& env, QWidget* pParent)
    : CWellEditPage(env, QStringLiteral("Correction"), "Correction Tab (Slug Test Well)", pParent) {
  m_pFriction = AddCheck(tr("A&pply correction for frictional (viscous) well loss"), "friction");
  m_pViscosity = AddNumber(tr("&Kinematic viscosity:"), "viscosity",
                           QStringLiteral("Kinematic viscosity in m²/sec"), false);
  m_pGravity = AddNumber(tr("&Gravitational acceleration:"), "gravity",
                         QStringLiteral("Gravitational acceleration in m/sec²"), false);
  m_pEffective = AddCheck(tr("&Apply correction for effective casing radius"), "effectiveRadius");
  // The item order is tied to the stored method number, which is the index plus one, and to
  // UpdateControls, which takes index 0 as Bouwer-Rice.
  m_pMethod = AddCombo(tr("&Method:"), "method",
                       {QStringLiteral("Bouwer-Rice (1976)"), QStringLiteral("Butler (1998) eq. (6.11b)"),
                        QStringLiteral("Butler (1998) eq. (3.1)")},
                       QStringLiteral("Method for computing effective casing radius"));
  m_pPorosity = AddNumber(tr("&n(e):"), "porosity",
                          QStringLiteral("Gravel pack effective porosity (0 <= n(e) <= 1)"), false);
  m_pExpectedH0 =
      AddNumber(tr("&H(0)*:"), "expectedH0", QStringLiteral("Expected (theoretical) initial displacement"));
}

void CWellCorrection::DoDataExchange(CDataExchange& dx) {
  WellEditRecord& r = *m_pRec;
  // The three elements of m_slugCorrections have separate roles: 0 switches the effective radius
  // correction, 1 holds its method and 2 switches the friction correction.
  DDX_Check(dx, m_pFriction, r.slug.m_slugCorrections[2]);
  if (!Skip(dx, m_pViscosity)) DDX_Positive(dx, m_pViscosity, r.slug.m_dKinematicViscosity);
  if (!Skip(dx, m_pGravity)) DDX_Positive(dx, m_pGravity, r.slug.m_dGravity);
  DDX_Check(dx, m_pEffective, r.slug.m_slugCorrections[0]);
  // Stored methods run from 1 to 3 and list indexes from 0 to 2. A stored 3 selects index 2 and is
  // saved as 3 again; a stored 0 would give -1, is clamped to index 0 and is saved as 1.
  int nIndex = std::clamp(r.slug.m_slugCorrections[1] - 1, 0, 2);
  DDX_CBIndex(dx, m_pMethod, nIndex);
  if (dx.m_bSaveAndValidate && !dx.Failed()) r.slug.m_slugCorrections[1] = nIndex + 1;
  // The porosity is kept in m_dSlugDepth. It and the expected displacement belong to different
  // methods, so at most one of the two is enabled and checked on saving.
  if (!Skip(dx, m_pPorosity)) DDX_DoubleRange(dx, m_pPorosity, r.slug.m_dSlugDepth, 0.0, 1.0);
  if (!Skip(dx, m_pExpectedH0)) DDX_Positive(dx, m_pExpectedH0, r.dExpectedInitialDisplacement);
}

// The friction fields follow their own switch for any well. The effective radius fields need the
// test well and a checked switch, after which the method decides: index 0 enables the porosity, 1
// or 2 the expected displacement. For any other well the switch, the method and both of these are
// disabled, even if the box is checked.
void CWellCorrection::UpdateControls() {
  const bool bFriction = m_pFriction->isChecked();
  m_pViscosity->setEnabled(bFriction);
  m_pGravity->setEnabled(bFriction);
  const bool bTestWell = m_pRec->IsTestWell();
  const bool bEffective = bTestWell && m_pEffective->isChecked();
  const bool bBouwerRice = m_pMethod->currentIndex() == 0;
  m_pEffective->setEnabled(bTestWell);
  m_pMethod->setEnabled(bEffective);
  m_pPorosity->setEnabled(bEffective && bBouwerRice);
  m_pExpectedH0->setEnabled(bEffective && !bBouwerRice);
}

}  // namespace veld
