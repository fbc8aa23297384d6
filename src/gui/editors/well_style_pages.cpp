/*
 * Builds the two pages that set how a well's symbols and curves are drawn, and moves their values
 * to and from the sheet's WellEditRecord. Each constructor uses a Builder to stack rows of
 * controls in group boxes and to report user edits to the page. DoDataExchange then passes every
 * control and its record field to the DDX_ helpers, where the direction held in the CDataExchange
 * decides which side is written. SetRecord must be called before a page is initialised or
 * exchanged, since the record pointer is used without a check.
 */
#include "gui/editors/well_style_pages.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/framework/color_convert.h"
#include "gui/framework/data_exchange.h"
#include "gui/framework/number_edit.h"
#include "gui/framework/quick_tip_ctrl.h"

namespace veld {

namespace {
// The limits handed to DDX_IntRange for every thickness field on both pages.
constexpr int kMinThickness = 1;
constexpr int kMaxThickness = 100;

// The record keeps these words themselves, and ParseSymbol works out the codes from them. They are
// therefore data as well as labels, and are not passed through tr.
const QStringList& SymbolNames() {
  static const QStringList names{QStringLiteral("square"), QStringLiteral("cross"),
                                 QStringLiteral("triangle"), QStringLiteral("diamond"),
                                 QStringLiteral("circle")};
  return names;
}
const QStringList& SizeNames() {
  static const QStringList names{QStringLiteral("tiny"), QStringLiteral("small"), QStringLiteral("medium"),
                                 QStringLiteral("large"), QStringLiteral("huge")};
  return names;
}
// Here the position is what the record keeps: "dotted" is style 2. Reordering the list would
// change the meaning of stored styles, and its length is tied to the 0 to 4 range in DDX_Curve.
const QStringList& StyleNames() {
  static const QStringList names{QStringLiteral("solid"), QStringLiteral("dashed"), QStringLiteral("dotted"),
                                 QStringLiteral("dash-dot"), QStringLiteral("dash-dot-dot")};
  return names;
}
}  // namespace

// A push button that holds a colour; a click opens the colour dialog on it, and OK takes
// the new colour and marks the page modified.
class CColorButton : public QPushButton {
public:
  CColorButton(const QString& strText, const char* pszName, CMyPropertyPage* pPage)
      : QPushButton(strText, pPage) {
    setObjectName(QString::fromLatin1(pszName));
    connect(this, &QPushButton::clicked, this, [this, pPage] {
      // The dialog returns an invalid colour when it is cancelled, and the old colour then stays.
      const QColor c = QColorDialog::getColor(QColorFromRef(m_clr), this);
      if (!c.isValid()) return;
      // The colour is held in the button only; it reaches the record when DDX_Color saves.
      m_clr = ColorRefFromQColor(c);
      pPage->SetModified(true);
    });
  }
  // Black until DDX_Color loads the record's colour.
  COLORREF m_clr = 0;
};

namespace {

// Fills one grid from top to bottom. Each call places its control in row nRow and moves on by one,
// so the order of the calls is the order on the screen.
struct Builder {
  CMyPropertyPage* pPage;
  QGridLayout* pGrid;
  int nRow = 0;

  QComboBox* Combo(const QString& strLabel, const char* pszName, const QStringList& items,
                   const QString& strTip) {
    // Created as a child of the page, then moved into the group box by the grid layout, which is
    // installed there. Qt's parent chain deletes it, and the caller only borrows the pointer.
    auto* p = new QComboBox(pPage);
    p->setObjectName(QString::fromLatin1(pszName));
    p->addItems(items);
    pGrid->addWidget(new QLabel(strLabel, pPage), nRow, 0);
    // The increment comes with the second widget, so the label and its control share a row.
    pGrid->addWidget(p, nRow++, 1);
    pPage->QuickTips().AddTool(p, strTip);
    // activated is emitted for a choice by the user and not when code sets the index, so loading
    // the record does not count as an edit.
    QObject::connect(p, &QComboBox::activated, pPage, &CMyPropertyPage::OnEditChange);
    return p;
  }
  CIntegerEdit* Thickness(const char* pszName, const QString& strTip) {
    auto* p = new CIntegerEdit(pPage);
    p->setObjectName(QString::fromLatin1(pszName));
    pGrid->addWidget(new QLabel(QObject::tr("Thickness:"), pPage), nRow, 0);
    pGrid->addWidget(p, nRow++, 1);
    pPage->QuickTips().AddTool(p, strTip);
    // textEdited, unlike textChanged, stays silent when code sets the text, for the same reason as
    // in Combo.
    QObject::connect(p, &QLineEdit::textEdited, pPage, &CMyPropertyPage::OnEditChange);
    return p;
  }
  // Needs no connection to OnEditChange, as the button marks the page modified itself. It sits in
  // the second column, below the other controls.
  CColorButton* Color(const QString& strText, const char* pszName) {
    auto* p = new CColorButton(strText, pszName, pPage);
    pGrid->addWidget(p, nRow++, 1);
    return p;
  }
  QCheckBox* Check(const QString& strText, const char* pszName, const QString& strTip) {
    auto* p = new QCheckBox(strText, pPage);
    p->setObjectName(QString::fromLatin1(pszName));
    // Spans both columns, as the box carries its own text and has no label.
    pGrid->addWidget(p, nRow++, 0, 1, 2);
    pPage->QuickTips().AddTool(p, strTip);
    // clicked comes from the user alone. The pages connect toggled separately, which also follows
    // a state set by code.
    QObject::connect(p, &QCheckBox::clicked, pPage, &CMyPropertyPage::OnEditChange);
    return p;
  }
};

void DDX_Color(CDataExchange& dx, CColorButton* p, COLORREF& clr) {
  // After a field has failed, the colour is not copied in either direction.
  if (dx.Failed()) return;
  if (dx.m_bSaveAndValidate)
    clr = p->m_clr;
  else
    p->m_clr = clr;
}

void DDX_Thickness(CDataExchange& dx, CIntegerEdit* p, int& n) {
  DDX_IntRange(dx, p, n, kMinThickness, kMaxThickness);
}

void DDX_Symbol(CDataExchange& dx, QComboBox* pShape, QComboBox* pSize, CIntegerEdit* pThickness,
                CColorButton* pColor, WellSymbol& s) {
  DDX_CBString(dx, pShape, s.strName);
  DDX_CBString(dx, pSize, s.strSizeName);
  DDX_Thickness(dx, pThickness, s.nThickness);
  DDX_Color(dx, pColor, s.clrColor);
  // The codes are derived only once all four fields have been saved without failure, so they are
  // never worked out from a rejected exchange. On loading they are not touched.
  if (dx.m_bSaveAndValidate && !dx.Failed())
    CMySymbolsPage::ParseSymbol(QString::fromStdString(s.strName), QString::fromStdString(s.strSizeName),
                                s.nCode, s.nSizeCode);
}

void DDX_Curve(CDataExchange& dx, QComboBox* pStyle, CIntegerEdit* pThickness, CColorButton* pColor,
               WellCurveStyle& c) {
  // Works on a copy, so that showing a style does not alter the record. A stored 7 is shown as 4,
  // "dash-dot-dot", and a stored -1 as 0, "solid"; the record keeps its value until a save
  // succeeds.
  int nStyle = std::clamp(c.nStyle, 0, 4);
  DDX_CBIndex(dx, pStyle, nStyle);
  // Without the check for failure, the clamped copy could replace the stored style although the
  // exchange was rejected.
  if (dx.m_bSaveAndValidate && !dx.Failed()) c.nStyle = nStyle;
  DDX_Thickness(dx, pThickness, c.nThickness);
  DDX_Color(dx, pColor, c.clrColor);
}

}  // namespace

// ---- Symbols ---------------------------------------------------------------------------------

CWellSymbols::CWellSymbols(const FrameworkEnv& env, QWidget* pParent) : CMySymbolsPage(env, pParent) {
  SetCaption(QStringLiteral("Symbols"));
  SetHelpKey("Symbols Tab (Wells)");
  auto* pLayout = new QVBoxLayout(this);
  auto* pData = new QGroupBox(tr("Observed data"), this);
  auto* pDeriv = new QGroupBox(tr("Derivative data"), this);
  pLayout->addWidget(pData);
  pLayout->addWidget(pDeriv);
  pLayout->addStretch(1);
  // Each group box gets a Builder of its own, so its rows count from 0 again.
  Builder b{this, new QGridLayout(pData)};
  m_pSymbol = b.Combo(tr("Symbol:"), "symbol", SymbolNames(), QStringLiteral("Symbol for observed data"));
  m_pSize = b.Combo(tr("Size:"), "size", SizeNames(), QStringLiteral("Size of observed data symbols"));
  m_pThickness = b.Thickness("thickness", QStringLiteral("Thickness of observed data symbols"));
  m_pColor = b.Color(tr("&Color..."), "color");
  Builder d{this, new QGridLayout(pDeriv)};
  m_pSameAsData = d.Check(tr("&Use data symbol properties"), "sameAsData",
                          QStringLiteral("Observed data symbols = derivative data symbols"));
  m_pDerivSymbol =
      d.Combo(tr("Symbol:"), "derivSymbol", SymbolNames(), QStringLiteral("Symbol for derivative data"));
  m_pDerivSize =
      d.Combo(tr("Size:"), "derivSize", SizeNames(), QStringLiteral("Size of derivative data symbols"));
  m_pDerivThickness = d.Thickness("derivThickness", QStringLiteral("Thickness of derivative data symbols"));
  m_pDerivColor = d.Color(tr("C&olor..."), "derivColor");
  // toggled fires for clicks and for a state set while loading, so the derivative controls follow
  // the box in both cases.
  connect(m_pSameAsData, &QCheckBox::toggled, this, [this] { UpdateControls(); });
}

bool CWellSymbols::OnInitDialog() {
  CMySymbolsPage::OnInitDialog();
  // A box that is loaded with the state it already has emits no toggled, so the controls are
  // brought into line once here.
  UpdateControls();
  return true;
}

// Only switches the controls on or off. The derivative's own values stay in them and come back
// into use when the box is cleared.
void CWellSymbols::UpdateControls() {
  const bool bOwn = !m_pSameAsData->isChecked();
  for (QWidget* p :
       std::initializer_list<QWidget*>{m_pDerivSymbol, m_pDerivSize, m_pDerivThickness, m_pDerivColor})
    p->setEnabled(bOwn);
}

void CWellSymbols::DoDataExchange(CDataExchange& dx) {
  WellEditRecord& r = *m_pRec;
  DDX_Symbol(dx, m_pSymbol, m_pSize, m_pThickness, m_pColor, r.obsSymbol);
  DDX_Check(dx, m_pSameAsData, r.bDerivSymbolSameAsData);
  // Exchanged even while the box is ticked, so the record keeps the derivative's own symbol beside
  // the flag that sets it aside.
  DDX_Symbol(dx, m_pDerivSymbol, m_pDerivSize, m_pDerivThickness, m_pDerivColor, r.derivSymbol);
}

// ---- Curves ----------------------------------------------------------------------------------

CWellCurves::CWellCurves(const FrameworkEnv& env, QWidget* pParent) : CMyPropertyPage(env, pParent) {
  SetCaption(QStringLiteral("Curves"));
  SetHelpKey("Curves Tab (Wells)");
  auto* pLayout = new QVBoxLayout(this);
  auto* pType = new QGroupBox(tr("Type curve"), this);
  auto* pDeriv = new QGroupBox(tr("Derivative curve"), this);
  auto* pDischarge = new QGroupBox(tr("Discharge curve"), this);
  for (QGroupBox* p : {pType, pDeriv, pDischarge}) pLayout->addWidget(p);
  pLayout->addStretch(1);
  Builder t{this, new QGridLayout(pType)};
  m_pTypeStyle = t.Combo(tr("Style:"), "typeStyle", StyleNames(), QStringLiteral("Style of type curve"));
  m_pTypeThickness = t.Thickness("typeThickness", QStringLiteral("Thickness of type curve"));
  m_pTypeColor = t.Color(tr("&Color..."), "typeColor");
  Builder d{this, new QGridLayout(pDeriv)};
  m_pSameAsType = d.Check(tr("&Use type curve properties"), "sameAsType",
                          QStringLiteral("Use type curve properties for derivative curves"));
  m_pDerivStyle =
      d.Combo(tr("Style:"), "derivStyle", StyleNames(), QStringLiteral("Style of derivative curve"));
  m_pDerivThickness = d.Thickness("derivThickness", QStringLiteral("Thickness of derivative curve"));
  m_pDerivColor = d.Color(tr("C&olor..."), "derivColor");
  // The discharge curve has no box to share another curve's properties; its controls depend on the
  // kind of test instead.
  Builder q{this, new QGridLayout(pDischarge)};
  m_pDischargeStyle =
      q.Combo(tr("Style:"), "dischargeStyle", StyleNames(), QStringLiteral("Style of discharge curve"));
  m_pDischargeThickness = q.Thickness("dischargeThickness", QStringLiteral("Thickness of discharge curve"));
  m_pDischargeColor = q.Color(tr("&Color..."), "dischargeColor");
  connect(m_pSameAsType, &QCheckBox::toggled, this, [this] { UpdateControls(); });
}

bool CWellCurves::OnInitDialog() {
  CMyPropertyPage::OnInitDialog();
  // Needed even if the box never changes: whether the discharge controls are on depends on the
  // record, and no signal reports that.
  UpdateControls();
  return true;
}

// Also runs from toggled when code sets the box, so the record has to be in place before the first
// load.
void CWellCurves::UpdateControls() {
  const bool bOwn = !m_pSameAsType->isChecked();
  for (QWidget* p : std::initializer_list<QWidget*>{m_pDerivStyle, m_pDerivThickness, m_pDerivColor})
    p->setEnabled(bOwn);
  // A slug test has no rates to draw, so the discharge style cannot be edited there.
  const bool bRates = !m_pRec->IsSlug();
  for (QWidget* p :
       std::initializer_list<QWidget*>{m_pDischargeStyle, m_pDischargeThickness, m_pDischargeColor})
    p->setEnabled(bRates);
}

void CWellCurves::DoDataExchange(CDataExchange& dx) {
  WellEditRecord& r = *m_pRec;
  DDX_Curve(dx, m_pTypeStyle, m_pTypeThickness, m_pTypeColor, r.typeCurve);
  DDX_Check(dx, m_pSameAsType, r.bDerivCurveSameAsType);
  DDX_Curve(dx, m_pDerivStyle, m_pDerivThickness, m_pDerivColor, r.derivCurve);
  // Not tied to the kind of test: the discharge style is exchanged for a slug test as well,
  // although its controls are off.
  DDX_Curve(dx, m_pDischargeStyle, m_pDischargeThickness, m_pDischargeColor, r.dischargeCurve);
}

}  // namespace veld
