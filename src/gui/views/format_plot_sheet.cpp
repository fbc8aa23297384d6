/*
 * Edits one plot format through seven pages that hold references into the sheet's m_format. Each
 * page's DoDataExchange moves values from the record to the controls, or back with range checks
 * when m_bSaveAndValidate is set. The font and colour buttons bypass that exchange: they write
 * their choice at once and mark the page modified. SetFormat fills the record and keeps a second
 * copy; ApplyChanges sends the edited record to the active frame and RevertChanges sends the copy.
 */
#include "gui/views/format_plot_sheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/framework/data_exchange.h"
#include "gui/framework/number_edit.h"
#include "gui/views/format_choosers.h"
#include "gui/views/veld_view.h"

namespace veld {

namespace {

// Upper limit for axis borders, tickmarks and curve pens alike.
constexpr int kMaxBorderThickness = 100;
// Also limits the label spacing, not only the tick counts.
constexpr int kMaxTicks = 999;
constexpr int kMaxTitleLength = 100;
constexpr double kMinMagnification = 0.5;
constexpr double kMaxMagnification = 1.5;

// Suggestions only: the title box is editable and the text itself is stored, so these entries can
// be reordered freely.
constexpr const char* kXTitles[] = {"Time",          "t",         "Time, t/r^2", "Time, t/t'",
                                    "Adjusted Time", "Simulated", "Residual"};
constexpr const char* kYTitles[] = {"Displacement",
                                    "Drawdown",
                                    "s",
                                    "h",
                                    "H/Ho",
                                    "H/H(0)",
                                    "Normalized Head",
                                    "Transformed Displacement",
                                    "Equivalent Drawdown",
                                    "Residual",
                                    "Standard Normal Deviate",
                                    "Discharge"};
// The row number is what nUnitsFormat stores, so reordering these changes the meaning of existing
// formats.
constexpr const char* kUnitsFormats[] = {"Append, e.g., (units)", "Append, e.g., in units", "Do not append"};
// The row number is the stored curve style, so new styles belong at the end.
constexpr const char* kPenStyles[] = {"solid", "dashed", "dotted", "dash-dot", "dash-dot-dot"};
// Entry i labels the box tied to legendShow[i]; there must be one name for each element of m_show.
constexpr const char* kLegendShowNames[] = {"Show Title",        "Show File/Timestamp",
                                            "Show Project Info", "Show Aquifer Data",
                                            "Show Well Data",    "Show Shadow Around Box"};

// A button whose click runs f and marks the page modified when f answers true.
template <class F>
QPushButton* ChooserButton(CMyPropertyPage* pPage, const QString& strText, F f) {
  auto* pButton = new QPushButton(strText, pPage);
  // With the page as context object the connection ends when the page is destroyed, so the
  // captured pointer is not used after that.
  QObject::connect(pButton, &QPushButton::clicked, pPage, [pPage, f] {
    if (f()) pPage->SetModified(true);
  });
  return pButton;
}

QCheckBox* PageCheck(CMyPropertyPage* pPage, const QString& strText) {
  auto* pCheck = new QCheckBox(strText, pPage);
  // toggled also fires when code changes the box, whereas the number fields report only what the
  // user types.
  QObject::connect(pCheck, &QCheckBox::toggled, pPage, &CMyPropertyPage::OnEditChange);
  return pCheck;
}

}  // namespace

// ---- Graph -------------------------------------------------------------------------

CAxisOptionsPage::CAxisOptionsPage(const FrameworkEnv& env, CPlotFormat& format, QWidget* pParent)
    : CMyPropertyPage(env, pParent), m_f(format) {
  SetCaption(tr("Graph"));
  SetHelpKey("Graph Tab (View>Format)");
  m_pBorder = TippedEdit<CIntegerEdit>(this, "Thickness of axes");
  m_pTicks = TippedEdit<CIntegerEdit>(this, "Thickness of tickmarks");
  m_pMagnification = TippedEdit<CNumberEdit>(this, "Magnification factor for graph");
  m_pOrigin = PageCheck(this, tr("Origin in Upper Left"));
  m_pGraphPaper = PageCheck(this, tr("Show Graph Paper"));
  // The superscript two lies outside ASCII, so this caption goes through fromUtf8; fromLatin1
  // would show its two UTF-8 bytes as two characters.
  m_pBase10 = PageCheck(this, QString::fromUtf8("Use Base10 Label Format on Log Axes (e.g., 10\u00b2)"));
  m_pAllTicks = new QRadioButton(tr("All ticks"), this);
  m_pMajorOnly = new QRadioButton(tr("Major ticks only"), this);
  // Sibling radio buttons exclude each other, so switching to "Major ticks only" toggles this one
  // too and a single connection covers both.
  connect(m_pAllTicks, &QRadioButton::toggled, this, &CMyPropertyPage::OnEditChange);
  connect(m_pGraphPaper, &QCheckBox::toggled, this, &CAxisOptionsPage::EnableTicks);
  auto* pLayout = new QFormLayout(this);
  pLayout->addRow(tr("Border Thickness:"), m_pBorder);
  pLayout->addRow(tr("Tickmark Thickness:"), m_pTicks);
  auto* pButtons = new QHBoxLayout;
  // A format without an axis font opens no dialog and leaves the page unmodified.
  pButtons->addWidget(ChooserButton(this, tr("Font..."),
                                    [this] { return m_f.pAxisFont && ChooseFont(this, *m_f.pAxisFont); }));
  pButtons->addWidget(ChooserButton(this, tr("Color..."), [this] { return ChooseColor(this, m_f.clrAxes); }));
  pLayout->addRow(pButtons);
  pLayout->addRow(m_pOrigin);
  pLayout->addRow(m_pGraphPaper);
  pLayout->addRow(m_pAllTicks);
  pLayout->addRow(m_pMajorOnly);
  pLayout->addRow(m_pBase10);
  pLayout->addRow(tr("Magnification Factor:"), m_pMagnification);
}

// The choice between all and major ticks can be made only while graph paper is shown.
void CAxisOptionsPage::EnableTicks() {
  m_pAllTicks->setEnabled(m_pGraphPaper->isChecked());
  m_pMajorOnly->setEnabled(m_pGraphPaper->isChecked());
}

void CAxisOptionsPage::DoDataExchange(CDataExchange& dx) {
  DDX_IntRange(dx, m_pBorder, m_f.nBorderThickness, 1, kMaxBorderThickness);
  DDX_IntRange(dx, m_pTicks, m_f.nTickThickness, 1, kMaxBorderThickness);
  DDX_Check(dx, m_pOrigin, m_f.bOriginUpperLeft);
  DDX_Check(dx, m_pGraphPaper, m_f.bShowGraphPaper);
  // The record keeps a flag and the radio group an index, in opposite sense: bAllTicks = 1 gives
  // index 0, the first button. The index is set before the exchange and, when saving, turned back
  // into the flag after it.
  m_nTicks = m_f.bAllTicks ? 0 : 1;
  DDX_Radio(dx, {m_pAllTicks, m_pMajorOnly}, m_nTicks);
  if (dx.m_bSaveAndValidate) m_f.bAllTicks = m_nTicks == 0 ? 1 : 0;
  DDX_Check(dx, m_pBase10, m_f.bBase10);
  DDX_DoubleRange(dx, m_pMagnification, m_f.dMagnification, kMinMagnification, kMaxMagnification);
  // Loading a value equal to the box's present state emits no toggled signal, so the radio buttons
  // are brought in line explicitly.
  if (!dx.m_bSaveAndValidate) EnableTicks();
}

// ---- X Axis, Y Axis ------------------------------------------------------------------

CAxisPage::CAxisPage(const FrameworkEnv& env, CAxisFormat& axis, bool bX, QWidget* pParent)
    : CMyPropertyPage(env, pParent), m_a(axis), m_bX(bX) {
  SetCaption(bX ? tr("X Axis") : tr("Y Axis"));
  SetHelpKey("X and Y Axis Tabs (View>Format)");
  m_pAuto = PageCheck(this, tr("Auto"));
  m_pAuto->setToolTip(tr("Apply automatic range"));
  m_pMin = TippedEdit<CNumberEdit>(this, "Minimum value on axis");
  m_pMax = TippedEdit<CNumberEdit>(this, "Maximum value on axis");
  m_pMajor = TippedEdit<CIntegerEdit>(this, "Number of major ticks");
  m_pMinor = TippedEdit<CIntegerEdit>(this, "Number of minor ticks");
  m_pSpacing = TippedEdit<CIntegerEdit>(this, "Label spacing");
  m_pTitle = new QComboBox(this);
  m_pTitle->setEditable(true);
  m_pTitle->lineEdit()->setMaxLength(kMaxTitleLength);
  m_pTitle->setToolTip(tr("Axis label"));
  if (bX)
    for (const char* p : kXTitles) m_pTitle->addItem(QString::fromLatin1(p));
  else
    for (const char* p : kYTitles) m_pTitle->addItem(QString::fromLatin1(p));
  m_pUnits = new QComboBox(this);
  m_pUnits->setToolTip(tr("Format for appending units to axis label"));
  for (const char* p : kUnitsFormats) m_pUnits->addItem(QString::fromLatin1(p));
  // Covers both typed text and a pick from the list.
  connect(m_pTitle, &QComboBox::currentTextChanged, this, &CMyPropertyPage::OnEditChange);
  connect(m_pUnits, &QComboBox::currentIndexChanged, this, &CMyPropertyPage::OnEditChange);
  // clicked, unlike toggled, does not fire when the exchange sets the box, so loading a format
  // does not replace its stored limits with the automatic ones.
  connect(m_pAuto, &QCheckBox::clicked, this, &CAxisPage::OnAuto);
  auto* pLayout = new QFormLayout(this);
  pLayout->addRow(m_pAuto);
  pLayout->addRow(tr("Min:"), m_pMin);
  pLayout->addRow(tr("Max:"), m_pMax);
  pLayout->addRow(tr("Major:"), m_pMajor);
  pLayout->addRow(tr("Minor:"), m_pMinor);
  pLayout->addRow(tr("Label Spacing:"), m_pSpacing);
  pLayout->addRow(tr("Text:"), m_pTitle);
  pLayout->addRow(tr("Units:"), m_pUnits);
}

// Checking Auto shows the automatic range in the two fields; the record itself changes only at the
// next save. Unchecking keeps the numbers, so with an automatic range of 0 to 50 the user starts
// editing from 0 and 50.
void CAxisPage::OnAuto() {
  if (m_pAuto->isChecked()) {
    m_pMin->setText(FieldText(m_a.dAutoMin));
    m_pMax->setText(FieldText(m_a.dAutoMax));
  }
  EnableFields();
}

void CAxisPage::EnableFields() {
  m_pMin->setEnabled(!m_pAuto->isChecked());
  m_pMax->setEnabled(!m_pAuto->isChecked());
  // A logarithmic axis has one major tick per decade of its range.
  m_pMajor->setEnabled(!m_a.bLog);
}

bool CAxisPage::OnSetActive() {
  // Enabling depends on m_a.bLog, which lives in the record and not in a control here, so it is
  // evaluated again when the page comes up.
  EnableFields();
  return CMyPropertyPage::OnSetActive();
}

// Min has to be exchanged before max, because the max test compares against the dMin just stored.
// Both tests run only when saving and only if nothing has failed yet, so an earlier message is not
// replaced.
void CAxisPage::DoDataExchange(CDataExchange& dx) {
  const char cAxis = m_bX ? 'X' : 'Y';
  DDX_Check(dx, m_pAuto, m_a.bAuto);
  DDX_AnyDouble(dx, m_pMin, m_a.dMin);
  // Zero and negative values have no logarithm, so a log axis cannot begin there; a linear axis
  // accepts them.
  if (dx.m_bSaveAndValidate && !dx.Failed() && m_a.bLog && m_a.dMin <= 0.0) {
    dx.SetPendingMessage(QString::asprintf("Enter %c min > 0 for log axis.", cAxis));
    ValidationFail(dx, m_pMin);
  }
  DDX_AnyDouble(dx, m_pMax, m_a.dMax);
  // Equal limits are refused as well, since the axis would have no length: min 10 with max 10
  // fails on the max field.
  if (dx.m_bSaveAndValidate && !dx.Failed() && m_a.dMax <= m_a.dMin) {
    dx.SetPendingMessage(QString::asprintf("Enter %c max greater than %c min.", cAxis, cAxis));
    ValidationFail(dx, m_pMax);
  }
  // This field still takes part in the exchange on a log axis, where it is disabled.
  DDX_IntRange(dx, m_pMajor, m_a.nMajor, 1, kMaxTicks);
  DDX_IntRange(dx, m_pMinor, m_a.nMinor, 1, kMaxTicks);
  DDX_IntRange(dx, m_pSpacing, m_a.nLabelSpacing, 1, kMaxTicks);
  DDX_CBString(dx, m_pTitle, m_a.strTitle);
  DDX_CBIndex(dx, m_pUnits, m_a.nUnitsFormat);
  if (!dx.m_bSaveAndValidate) EnableFields();
}

// ---- Legend ------------------------------------------------------------------------

CFormatLegendPage::CFormatLegendPage(const FrameworkEnv& env, CPlotFormat& format, QWidget* pParent)
    : CMyPropertyPage(env, pParent), m_f(format) {
  SetCaption(tr("Legend"));
  SetHelpKey("Legend Tab (View>Format)");
  auto* pLayout = new QVBoxLayout(this);
  auto* pChoosers = new QHBoxLayout;
  const QString names[] = {tr("Standard"), tr("Title"), tr("Proj. Info")};
  for (std::size_t i = 0; i < m_choosers.size(); ++i) {
    m_choosers[i] = new QRadioButton(names[i], this);
    // toggled fires for the button going off as well as for the one going on; only the latter may
    // set the index. The page is not marked modified, as this merely picks what the Font and Color
    // buttons act on.
    connect(m_choosers[i], &QRadioButton::toggled, this, [this, i](bool bOn) {
      if (bOn) m_nChooser = static_cast<int>(i);
    });
    pChoosers->addWidget(m_choosers[i]);
  }
  // Done after the connections, so m_nChooser follows the checked button from the start.
  m_choosers[0]->setChecked(true);
  pChoosers->addWidget(ChooserButton(this, tr("Font..."), [this] {
    // The order must match the radio captions and the colour table below: "Title" gives index 1,
    // hence pTitleFont and clrTitle. The pointers are read at click time, so a record replaced by
    // SetFormat is respected, and a null font opens no dialog.
    FontRecord* fonts[] = {m_f.pLegendFont, m_f.pTitleFont, m_f.pProjInfoFont};
    FontRecord* p = fonts[m_nChooser];
    return p && ChooseFont(this, *p);
  }));
  pChoosers->addWidget(ChooserButton(this, tr("Color..."), [this] {
    COLORREF* colors[] = {&m_f.clrLegend, &m_f.clrTitle, &m_f.clrProjInfo};
    return ChooseColor(this, *colors[m_nChooser]);
  }));
  pLayout->addLayout(pChoosers);
  auto* pForm = new QFormLayout;
  m_pStyle = new QComboBox(this);
  m_pStyle->setToolTip(tr("Style gallery"));
  // The style number travels as item data, so the exchange does not depend on the row or on the
  // translated text.
  m_pStyle->addItem(tr("Standard"), 0);
  m_pStyle->addItem(tr("Custom Frame w/Logo"), 1);
  connect(m_pStyle, &QComboBox::currentIndexChanged, this, &CMyPropertyPage::OnEditChange);
  pForm->addRow(tr("Style:"), m_pStyle);
  m_pLogo = new QLineEdit(this);
  m_pLogo->setToolTip(tr("Name of file containing logo"));
  connect(m_pLogo, &QLineEdit::textEdited, this, &CMyPropertyPage::OnEditChange);
  auto* pLogoRow = new QHBoxLayout;
  pLogoRow->addWidget(m_pLogo);
  auto* pBrowse = new QPushButton(tr("Browse..."), this);
  connect(pBrowse, &QPushButton::clicked, this, &CFormatLegendPage::OnBrowse);
  pLogoRow->addWidget(pBrowse);
  pForm->addRow(tr("Logo:"), pLogoRow);
  pLayout->addLayout(pForm);
  for (std::size_t i = 0; i < m_show.size(); ++i) {
    m_show[i] = PageCheck(this, QString::fromLatin1(kLegendShowNames[i]));
    pLayout->addWidget(m_show[i]);
  }
}

void CFormatLegendPage::OnBrowse() {
  // The dialog starts from the file now in the field, and a cancel yields an empty string, which
  // keeps that name.
  const QString str = QFileDialog::getOpenFileName(this, QString(), m_pLogo->text(),
                                                   tr("Windows bitmaps (*.bmp);;All files (*.*)"));
  if (str.isEmpty()) return;
  m_pLogo->setText(str);
  // setText does not emit textEdited, so the change has to be reported by hand.
  SetModified(true);
}

void CFormatLegendPage::DoDataExchange(CDataExchange& dx) {
  if (dx.m_bSaveAndValidate) {
    m_f.nLegendStyle = m_pStyle->currentData().toInt();
  } else {
    const int i = m_pStyle->findData(m_f.nLegendStyle);
    // A style number the list does not know selects the first row; the next save then stores that
    // row's 0 in its place.
    m_pStyle->setCurrentIndex(i < 0 ? 0 : i);
  }
  DDX_LogoFile(dx, m_pLogo, m_f.strLogoFile);
  for (std::size_t i = 0; i < m_show.size(); ++i) DDX_Check(dx, m_show[i], m_f.legendShow[i]);
}

// ---- Family, Theis Curve, Fitted -----------------------------------------------------

CFormatCurvePage::CFormatCurvePage(const FrameworkEnv& env, CPlotFormat& format, int nCurve, QWidget* pParent)
    : CMyPropertyPage(env, pParent), m_f(format), m_nCurve(static_cast<std::size_t>(nCurve)) {
  // nCurve must be 0, 1 or 2: it indexes these tables and the record's curve arrays without a
  // check.
  const char* captions[] = {"Family", "Theis Curve", "Fitted"};
  const char* groups[] = {"Type Curve Family Properties", "Theis Reference Curve Properties",
                          "Fitted Line Properties"};
  SetCaption(QString::fromLatin1(captions[m_nCurve]));
  // The help key is built from the caption, for example "Family Tab (View>Format)", so renaming a
  // tab also changes its help topic.
  SetHelpKey(std::string(captions[m_nCurve]) + " Tab (View>Format)");
  auto* pGroup = new QGroupBox(QString::fromLatin1(groups[m_nCurve]), this);
  auto* pForm = new QFormLayout(pGroup);
  m_pStyle = new QComboBox(pGroup);
  m_pStyle->setToolTip(tr("Style of line or curve"));
  for (const char* p : kPenStyles) m_pStyle->addItem(QString::fromLatin1(p));
  connect(m_pStyle, &QComboBox::currentIndexChanged, this, &CMyPropertyPage::OnEditChange);
  // Created with the page as parent because TippedEdit needs it for the tip and the change signal;
  // adding it to the form moves it into the group box.
  m_pThickness = TippedEdit<CIntegerEdit>(this, "Thickness of line or curve");
  pForm->addRow(tr("Style:"), m_pStyle);
  pForm->addRow(tr("Thickness:"), m_pThickness);
  auto* pButtons = new QHBoxLayout;
  pButtons->addWidget(
      ChooserButton(this, tr("Color..."), [this] { return ChooseColor(this, m_f.curveColors[m_nCurve]); }));
  // Only the family curves carry labels.
  if (m_nCurve == 0)
    pButtons->addWidget(ChooserButton(
        this, tr("Font..."), [this] { return m_f.pFamilyFont && ChooseFont(this, *m_f.pFamilyFont); }));
  pForm->addRow(pButtons);
  (new QVBoxLayout(this))->addWidget(pGroup);
}

void CFormatCurvePage::DoDataExchange(CDataExchange& dx) {
  // Style and thickness go to element m_nCurve, so the three pages share one record without
  // touching each other's values.
  DDX_CBIndex(dx, m_pStyle, m_f.curveStyles[m_nCurve]);
  DDX_IntRange(dx, m_pThickness, m_f.curveThickness[m_nCurve], 1, kMaxBorderThickness);
}

// ---- the sheet ---------------------------------------------------------------------

CFormatPlotSheet::CFormatPlotSheet(const FrameworkEnv& env, QWidget* pParent)
    : CMyPropertySheet(env, tr("Format Plot"), pParent),
      m_graph(env, m_format),
      m_xAxis(env, m_format.x),
      m_yAxis(env, m_format.y),
      m_legend(env, m_format),
      m_family(env, m_format, 0),
      m_theis(env, m_format, 1),
      m_fitted(env, m_format, 2) {
  // The pages are bound to m_format in the initialiser list. The class declares that record ahead
  // of them, so it exists by then; the member order has to stay that way.
  m_strSettingsSection = "ViewFormatPlotSettings";
  // The order here is the order of the tabs.
  for (CMyPropertyPage* p : std::initializer_list<CMyPropertyPage*>{&m_graph, &m_xAxis, &m_yAxis, &m_legend,
                                                                    &m_family, &m_theis, &m_fitted})
    AddPage(p);
}

void CFormatPlotSheet::SetFormat(const CPlotFormat& format) {
  // Assigning in place keeps the pages' references valid. The controls are not updated here; they
  // show the new values at their next load.
  m_format = format;
  m_original = format;
}

bool CFormatPlotSheet::ApplyChanges() {
  // Only the address is sent, as an integer, so the receiver has to treat it as a CPlotFormat and
  // copy what it wants to keep beyond the sheet's lifetime. The result is true whatever the
  // receiver does.
  SendToActiveFrame(kMsgApplyPlotFormat, 0, reinterpret_cast<std::intptr_t>(&m_format));
  return true;
}

bool CFormatPlotSheet::RevertChanges() {
  // Same message as Apply, with the copy from SetFormat. m_format is not reset here, so GetFormat
  // still returns the edited values.
  SendToActiveFrame(kMsgApplyPlotFormat, 0, reinterpret_cast<std::intptr_t>(&m_original));
  return true;
}

}  // namespace veld
