/*
 * Lets the user edit plot display settings through tabbed pages that share one working record. The
 * sheet copies the caller's record twice, as a working copy and as the original, and hands each
 * page a reference to the working copy, so edits stay inside the sheet until it sends or returns
 * them. Most pages move values both ways in DoDataExchange, where m_bSaveAndValidate selects
 * saving from the controls over loading them. The check list of plot items is instead filled by
 * Load and read back by Store, which the sheet must call before it uses the record. Modes kept
 * from 1 and curve resolutions kept as counts are converted to control indices on the way in and
 * back on the way out.
 */
#include "gui/views/view_options_sheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/framework/balloon_tip.h"
#include "gui/framework/data_exchange.h"
#include "gui/framework/dialog_buttons.h"
#include "gui/framework/number_edit.h"
#include "gui/views/format_choosers.h"
#include "gui/views/veld_view.h"

namespace veld {

namespace {

// Both texts go through fromLatin1 and not tr, so they must stay within Latin-1.
struct PlotItem {
  const char* pName;
  const char* pDescription;
};
// In the order of kPlotItemStates.
constexpr PlotItem kPlotItems[] = {
    {"Data", "Display test data on the plot."},
    {"Legend", "Show legend with the plot."},
    {"Type curve(s)", "Display type curve or straight-line solution on the plot."},
    {"Family of type curves", "Superimpose family of type curves to aid visual matching."},
    {"Theis type curve(s)",
     "Superimpose Theis type curve(s) on the plot.  This option shows a solution's deviation from the "
     "response in "
     "an ideal confined aquifer."},
    {"Derivative curve(s)",
     "Superimpose derivative data and curve(s) on the plot.  This option allows you to match displacement "
     "and "
     "derivative data simultaneously using visual matching."},
    {"Valid time for Cooper-Jacob approximation",
     "Show vertical line indicating time when Cooper-Jacob solution is valid."},
    {"Normalized head", "Display slug test response data as normalized head, H/H(0)."},
    {"Recommended head range", "Show head range recommended by Butler (1998) for visual matching."},
    {"Solution critically damped when C(D) = 2",
     "Set critically damped value of C(D) = 2 (default = 1) when calculating and displaying dimensionless "
     "damping "
     "factor."},
};

// A position here is the position of an entry in the Plotting Interval combo box. The clamp in
// CurveResolutionOfIndex and the thresholds in IndexOfCurveResolution must change together with
// this table.
constexpr std::array<int, 4> kCurveResolutions{50, 100, 150, 300};

}  // namespace

// An index outside 0..3 takes the nearest end, so the -1 of a combo box without a selection gives
// 50.
int CurveResolutionOfIndex(int nIndex) {
  return kCurveResolutions[static_cast<std::size_t>(std::clamp(nIndex, 0, 3))];
}

// The four table values map back to their own index. Other values fall into bands: 51 to 149 give
// 1 and 150 to 299 give 2, so a record holding 200 shows the third entry and is saved as 150.
int IndexOfCurveResolution(int n) {
  if (n <= 50) return 0;
  if (n >= 300) return 3;
  if (n >= 150) return 2;
  return 1;
}

// ---- Plots -------------------------------------------------------------------------

CViewOptionsPlotsPage::CViewOptionsPlotsPage(const FrameworkEnv& env, CViewOptions& options, QWidget* pParent)
    : CMyCheckListPage(env, pParent), m_o(options) {
  SetCaption(tr("Plots"));
  SetHelpKey("Plots Tab (View>Options)");
}

// Row i of the list stands for view state kPlotItemStates[i], and the two numbers differ from row
// 5 on: row 5, the derivative curves, reads show[9] and available[9]. Store relies on the rows
// having been added in this order.
void CViewOptionsPlotsPage::Load() {
  for (std::size_t i = 0; i < kPlotItemStates.size(); ++i) {
    const auto k = static_cast<std::size_t>(kPlotItemStates[i]);
    AddItemWithDescription(QString::fromLatin1(kPlotItems[i].pName),
                           QString::fromLatin1(kPlotItems[i].pDescription), m_o.show[k], m_o.available[k]);
  }
}

void CViewOptionsPlotsPage::Store() {
  for (std::size_t i = 0; i < kPlotItemStates.size(); ++i) {
    const auto k = static_cast<std::size_t>(kPlotItemStates[i]);
    // A state that is not available keeps the record's value, whatever its row shows.
    if (m_o.available[k]) m_o.show[k] = GetCheck(static_cast<int>(i));
  }
}

// ---- Valid Time ----------------------------------------------------------------------

CViewOptionsValidTimePage::CViewOptionsValidTimePage(const FrameworkEnv& env, CViewOptions& options,
                                                     QWidget* pParent)
    : CMyPropertyPage(env, pParent), m_o(options) {
  SetCaption(tr("Valid Time"));
  SetHelpKey("Valid Time Tab (View>Options)");
  m_pU = TippedEdit<CNumberEdit>(this, "Critical value of u for Cooper-Jacob approximation");
  m_pS = TippedEdit<CNumberEdit>(this, "Estimate of storativity for Theis recovery method");
  auto* pLayout = new QFormLayout(this);
  pLayout->addRow(tr("Critical Value of u:"), m_pU);
  pLayout->addRow(tr("Estimated Value of S:"), m_pS);
}

void CViewOptionsValidTimePage::DoDataExchange(CDataExchange& dx) {
  DDX_DoubleRange(dx, m_pU, m_o.dCriticalU, 0.001, 0.1);
  DDX_DoubleRange(dx, m_pS, m_o.dRecoveryS, 1e-10, 0.5);
}

// ---- Family --------------------------------------------------------------------------

CFamilyValueDlg::CFamilyValueDlg(const FrameworkEnv& env, const QString& strLabel, QWidget* pParent)
    : CMyDialog(env, pParent), m_pEdit(new CNumberEdit(this)) {
  setWindowTitle(tr("New Value"));
  SetHelpKey("Family Tab (View>Options)");
  m_pEdit->SetToolTip(this, tr("New value for type curve family"));
  auto* pLayout = new QVBoxLayout(this);
  auto* pForm = new QFormLayout;
  pForm->addRow(strLabel, m_pEdit);
  pLayout->addLayout(pForm);
  pLayout->addWidget(MakeDialogButtons(*this, true));
}

// The sign is tested only after the text was read without failure, so a failed entry does not get
// a second message. Zero is refused as well: 0 fails, 0.05 passes. There is no upper limit here.
void CFamilyValueDlg::DoDataExchange(CDataExchange& dx) {
  DDX_Text(dx, m_pEdit, m_dValue);
  if (dx.m_bSaveAndValidate && !dx.Failed() && m_dValue <= 0.0) {
    dx.SetPendingMessage(tr("Enter a value > 0.0"));
    ValidationFail(dx, m_pEdit);
  }
}

CViewOptionsFamilyPage::CViewOptionsFamilyPage(const FrameworkEnv& env, CViewOptions& options,
                                               QWidget* pParent)
    : CMyPropertyPage(env, pParent), m_o(options) {
  SetCaption(tr("Family"));
  SetHelpKey("Family Tab (View>Options)");
  auto* pLayout = new QVBoxLayout(this);
  const QString names[] = {tr("Show Two Curves Using Multipliers"), tr("Show Preset Family of Curves"),
                           tr("Show Custom Family of Curves")};
  // The position of a button is the family mode less one, which DoDataExchange and EnableFields
  // both rely on.
  for (std::size_t i = 0; i < m_modes.size(); ++i) {
    m_modes[i] = new QRadioButton(names[i], this);
    // EnableFields uses the edits, the list and the push buttons created further down, so no radio
    // button may be checked before the constructor has made them all. A change of mode fires this
    // twice, for the button going off and the one going on, and the last call sees the final
    // state.
    connect(m_modes[i], &QRadioButton::toggled, this, [this] {
      EnableFields();
      SetModified(true);
    });
    pLayout->addWidget(m_modes[i]);
  }
  auto* pForm = new QFormLayout;
  m_pMax = TippedEdit<CNumberEdit>(this, "Maximum multiplier");
  m_pMin = TippedEdit<CNumberEdit>(this, "Minimum multiplier");
  pForm->addRow(tr("Max:"), m_pMax);
  pForm->addRow(tr("Min:"), m_pMin);
  pLayout->addLayout(pForm);
  m_pLabel = new QLabel(this);
  pLayout->addWidget(m_pLabel);
  m_pList = new QListWidget(this);
  pLayout->addWidget(m_pList);
  auto* pButtons = new QHBoxLayout;
  m_pNew = new QPushButton(tr("New"), this);
  m_pDelete = new QPushButton(tr("Delete"), this);
  m_pClear = new QPushButton(tr("Clear"), this);
  m_pReset = new QPushButton(tr("Reset"), this);
  for (QPushButton* p : {m_pNew, m_pDelete, m_pClear, m_pReset}) pButtons->addWidget(p);
  pLayout->addLayout(pButtons);
  connect(m_pNew, &QPushButton::clicked, this, &CViewOptionsFamilyPage::OnNew);
  // Deleting a QListWidgetItem also takes it out of its list, and with no current row the delete
  // acts on null and does nothing.
  connect(m_pDelete, &QPushButton::clicked, this, [this] {
    delete m_pList->currentItem();
    SetModified(true);
  });
  connect(m_pClear, &QPushButton::clicked, this, [this] {
    m_pList->clear();
    SetModified(true);
  });
  // Replaces the rows with the values taken at the last load pass. Like the other buttons it
  // touches only the list; the record follows on the save pass.
  connect(m_pReset, &QPushButton::clicked, this, [this] {
    m_pList->clear();
    for (double v : m_reset) m_pList->addItem(QString::asprintf("%g", v));
    SetModified(true);
  });
  // Delete depends on there being a current row, so its state has to follow the selection as well
  // as the mode.
  connect(m_pList, &QListWidget::currentRowChanged, this, &CViewOptionsFamilyPage::EnableFields);
}

// The colon becomes part of the label's text, and OnNew passes that text on as the caption of the
// value field in its dialog.
void CViewOptionsFamilyPage::SetLabel(const QString& strName) {
  m_pLabel->setText(strName + QLatin1Char(':'));
}

// The multiplier edits belong to mode index 0 and the list with its buttons to index 2. With the
// preset family, index 1, all of them are disabled.
void CViewOptionsFamilyPage::EnableFields() {
  const bool bMultipliers = m_modes[0]->isChecked(), bCustom = m_modes[2]->isChecked();
  m_pMax->setEnabled(bMultipliers);
  m_pMin->setEnabled(bMultipliers);
  for (QWidget* p : std::initializer_list<QWidget*>{m_pList, m_pNew, m_pClear, m_pReset})
    p->setEnabled(bCustom);
  m_pDelete->setEnabled(bCustom && m_pList->currentItem() != nullptr);
}

// The limit is tested before the dialog opens: with 19 values one more can be entered, with 20
// only the balloon appears. New values go to the end, unsorted and without a check for duplicates.
void CViewOptionsFamilyPage::OnNew() {
  if (m_pList->count() >= kMaxCustomFamily) {
    CBalloonTip::Show(this, tr("List already contains maximum number of custom type curves."),
                      m_pList->mapTo(this, m_pList->rect().center()), kBalloonAboveRight, false, 100, 30000);
    return;
  }
  CFamilyValueDlg dlg(Env(), m_pLabel->text(), this);
  if (dlg.DoModal() != IDOK) return;
  // The row's text is what the save pass parses, so a value keeps six significant digits:
  // 0.12345678 becomes 0.123457.
  m_pList->addItem(QString::asprintf("%g", dlg.m_dValue));
  SetModified(true);
}

void CViewOptionsFamilyPage::DoDataExchange(CDataExchange& dx) {
  if (!dx.m_bSaveAndValidate) {
    m_reset = m_o.customFamily;
    m_pList->clear();
    for (double v : m_o.customFamily) m_pList->addItem(QString::asprintf("%g", v));
  }
  // The record counts modes from 1 and the radio group from 0, so mode 3 selects button 2. On
  // saving, the exchange replaces this starting value before it is converted back.
  m_nMode = m_o.nFamilyMode - 1;
  DDX_Radio(dx, {m_modes[0], m_modes[1], m_modes[2]}, m_nMode);
  if (dx.m_bSaveAndValidate) m_o.nFamilyMode = m_nMode + 1;
  // The two ranges meet at 1.0, so values within them cannot put the minimum above the maximum.
  DDX_DoubleRange(dx, m_pMax, m_o.dMaxMultiplier, 1.0, 20.0);
  DDX_DoubleRange(dx, m_pMin, m_o.dMinMultiplier, 0.05, 1.0);
  if (!dx.m_bSaveAndValidate) {
    // Called directly because a radio button that already has the right state emits no toggled
    // signal.
    EnableFields();
    return;
  }
  // Leaves the record's custom values as they were when a field above was refused.
  if (dx.Failed()) return;
  // An empty list is an error only in custom mode; in the other modes it is saved as an empty
  // family.
  if (m_o.nFamilyMode == 3 && m_pList->count() == 0) {
    dx.SetPendingMessage(tr("No values contained in list box!"));
    ValidationFail(dx, m_pList);
    return;
  }
  // Rebuilt in row order whatever the mode, so custom values are kept while another family is
  // selected. A row whose text does not parse is left out.
  m_o.customFamily.clear();
  for (int i = 0; i < m_pList->count(); ++i) {
    double v = 0.0;
    if (ParseFieldDouble(m_pList->item(i)->text(), v)) m_o.customFamily.push_back(v);
  }
}

// ---- Derivative ----------------------------------------------------------------------

CViewOptionsDerivativePage::CViewOptionsDerivativePage(const FrameworkEnv& env, CViewOptions& options,
                                                       QWidget* pParent)
    : CMyPropertyPage(env, pParent), m_o(options) {
  SetCaption(tr("Derivative"));
  SetHelpKey("Derivative Tab (View>Options)");
  auto* pLayout = new QFormLayout(this);
  const QString names[] = {tr("Nearest Neighbor"), tr("Smoothing"), tr("Spane"), tr("Bourdet")};
  for (std::size_t i = 0; i < m_methods.size(); ++i) {
    // All four buttons have the page as parent, which makes Qt treat them as one exclusive group
    // although they sit in separate form rows.
    m_methods[i] = new QRadioButton(names[i], this);
    connect(m_methods[i], &QRadioButton::toggled, this, [this] {
      EnableFields();
      SetModified(true);
    });
  }
  m_pSmoothing =
      TippedEdit<CIntegerEdit>(this, "Smoothing factor for differentiation of geometrically spaced data");
  m_pSpane =
      TippedEdit<CNumberEdit>(this, "Differentiation interval (L) for Spane and Wurstner (1993) algorithm");
  m_pBourdet =
      TippedEdit<CNumberEdit>(this, "Differentiation interval (L) for Bourdet et al. (1989) algorithm");
  pLayout->addRow(m_methods[0]);
  pLayout->addRow(m_methods[1], m_pSmoothing);
  pLayout->addRow(m_methods[2], m_pSpane);
  pLayout->addRow(m_methods[3], m_pBourdet);
  m_pSlugLog = new QCheckBox(tr("Compute slug test derivative as d(log(H))/dt"), this);
  connect(m_pSlugLog, &QCheckBox::toggled, this, &CMyPropertyPage::OnEditChange);
  pLayout->addRow(m_pSlugLog);
}

// Each interval or factor follows its own method, and Nearest Neighbor has none. The slug test box
// depends on a flag in the record instead, not on the chosen method.
void CViewOptionsDerivativePage::EnableFields() {
  m_pSmoothing->setEnabled(m_methods[1]->isChecked());
  m_pSpane->setEnabled(m_methods[2]->isChecked());
  m_pBourdet->setEnabled(m_methods[3]->isChecked());
  m_pSlugLog->setEnabled(m_o.bSlugLogDerivativeEnabled != 0);
}

void CViewOptionsDerivativePage::DoDataExchange(CDataExchange& dx) {
  // Methods 1 to 4 in the record are buttons 0 to 3. The three parameters below are exchanged
  // whichever method is selected.
  m_nMethod = m_o.nDerivMethod - 1;
  DDX_Radio(dx, {m_methods[0], m_methods[1], m_methods[2], m_methods[3]}, m_nMethod);
  if (dx.m_bSaveAndValidate) m_o.nDerivMethod = m_nMethod + 1;
  DDX_IntRange(dx, m_pSmoothing, m_o.nSmoothing, 1, 100);
  DDX_DoubleRange(dx, m_pSpane, m_o.dSpaneL, 0.0, 1.0);
  DDX_DoubleRange(dx, m_pBourdet, m_o.dBourdetL, 0.0, 1.0);
  DDX_Check(dx, m_pSlugLog, m_o.bSlugLogDerivative);
  if (!dx.m_bSaveAndValidate) EnableFields();
}

// ---- Step Test, Distance ----------------------------------------------------------------

CViewOptionsStepTestPage::CViewOptionsStepTestPage(const FrameworkEnv& env, CViewOptions& options,
                                                   const QString& strUnits, QWidget* pParent)
    : CMyPropertyPage(env, pParent), m_o(options) {
  SetCaption(tr("Step Test"));
  SetHelpKey("Step Test Tab (View>Options)");
  m_pTime = TippedEdit<CNumberEdit>(this, "Time for evaluating well loss equation");
  auto* pRow = new QHBoxLayout;
  pRow->addWidget(m_pTime);
  // The unit text is fixed at construction, unlike on the distance page, where SetRange supplies
  // it.
  pRow->addWidget(new QLabel(strUnits, this));
  auto* pLayout = new QFormLayout(this);
  pLayout->addRow(tr("Time:"), pRow);
}

void CViewOptionsStepTestPage::DoDataExchange(CDataExchange& dx) {
  DDX_Positive(dx, m_pTime, m_o.dStepTestTime);
}

CDistanceDrawdownPage::CDistanceDrawdownPage(const FrameworkEnv& env, CViewOptions& options, QWidget* pParent)
    : CMyPropertyPage(env, pParent), m_o(options) {
  SetCaption(tr("Distance"));
  SetHelpKey("Distance Tab (View>Options)");
  m_pTime = TippedEdit<CNumberEdit>(this, "Time for evaluating distance drawdown");
  m_pUnits = new QLabel(this);
  m_pRange = new QLabel(this);
  auto* pRow = new QHBoxLayout;
  pRow->addWidget(m_pTime);
  pRow->addWidget(m_pUnits);
  auto* pLayout = new QFormLayout(this);
  pLayout->addRow(tr("t:"), pRow);
  pLayout->addRow(m_pRange);
}

// The range is shown for information and does not limit the entry, which DoDataExchange checks
// against fixed bounds. With "min", 0.5 and 1440 the label reads "Minimum time = 0.5 min" above
// "Maximum time = 1440 min".
void CDistanceDrawdownPage::SetRange(const QString& strUnits, double dMin, double dMax) {
  m_pUnits->setText(strUnits);
  // asprintf takes %s as UTF-8, and the named array keeps the bytes alive while both pointers are
  // in use.
  const QByteArray units = strUnits.toUtf8();
  m_pRange->setText(QString::asprintf("Minimum time = %g %s\nMaximum time = %g %s", dMin, units.constData(),
                                      dMax, units.constData()));
}

void CDistanceDrawdownPage::DoDataExchange(CDataExchange& dx) {
  DDX_Text(dx, m_pTime, m_o.dDistanceTime);
  // Has to follow the exchange, since it tests the value that was just read.
  DDV_MinMaxDouble(dx, m_pTime, m_o.dDistanceTime, 1e-10, 1e100);
}

// ---- Settings ----------------------------------------------------------------------------

CViewOptionsSettingsPage::CViewOptionsSettingsPage(const FrameworkEnv& env, CViewOptions& options,
                                                   QWidget* pParent)
    : CMyPropertyPage(env, pParent), m_o(options) {
  SetCaption(tr("Settings"));
  SetHelpKey("Settings Tab (View>Options)");
  m_pInterval = new QComboBox(this);
  m_pInterval->addItems({tr("1 - (coarse)"), tr("2 - (default)"), tr("3 - (fine)"), tr("4 - (very fine)")});
  m_pPeriods = new QComboBox(this);
  m_pPeriods->addItems({tr("1 - (faster)"), tr("2 - (default)"), tr("3 - (finer resolution)")});
  // Connected after the entries are added, because filling an empty combo box moves its index from
  // -1 to 0 and would report an edit.
  for (QComboBox* p : {m_pInterval, m_pPeriods})
    connect(p, &QComboBox::currentIndexChanged, this, &CMyPropertyPage::OnEditChange);
  auto* pLayout = new QFormLayout(this);
  pLayout->addRow(tr("Plotting Interval:"), m_pInterval);
  pLayout->addRow(tr("Pumping Periods:"), m_pPeriods);
}

void CViewOptionsSettingsPage::DoDataExchange(CDataExchange& dx) {
  int nIndex = IndexOfCurveResolution(m_o.nCurveResolution);
  DDX_CBIndex(dx, m_pInterval, nIndex);
  if (dx.m_bSaveAndValidate) m_o.nCurveResolution = CurveResolutionOfIndex(nIndex);
  // The pumping periods are stored as the combo index itself, so "2 - (default)" is 1 in the
  // record.
  DDX_CBIndex(dx, m_pPeriods, m_o.nPumpingPeriods);
  m_pPeriods->setEnabled(m_o.bPumpingPeriodsEnabled != 0);
}

// ---- the sheet ---------------------------------------------------------------------------

CViewOptionsSheet::CViewOptionsSheet(const FrameworkEnv& env, const CViewOptionsPages& pages,
                                     const CViewOptions& options, const QString& strTimeUnits,
                                     QWidget* pParent)
    : CMyPropertySheet(env, tr("View Options"), pParent),
      m_pageSet(pages),
      m_strTimeUnits(strTimeUnits),
      m_options(options),
      m_original(options),
      m_plots(env, m_options),
      m_validTime(env, m_options),
      m_family(env, m_options),
      m_derivative(env, m_options),
      m_stepTest(env, m_options, strTimeUnits),
      m_distance(env, m_options),
      m_settings(env, m_options) {
  m_strSettingsSection = "ViewOptionsSettings";
  // Done even if the page is not offered, because GetOptions and ApplyChanges call Store in any
  // case and it reads the check of each available row.
  m_plots.Load();
  if (pages.bPlots) AddPage(&m_plots);
  if (pages.bValidTime) AddPage(&m_validTime);
  if (pages.bFamily) AddPage(&m_family);
  if (pages.bDerivative) AddPage(&m_derivative);
  if (pages.bStepTest) AddPage(&m_stepTest);
  if (pages.bDistance) AddPage(&m_distance);
  if (pages.bSettings) AddPage(&m_settings);
}

// Store comes first, as the check marks reach the record only through it. The other pages
// contribute what their last save pass wrote.
void CViewOptionsSheet::GetOptions(CViewOptions& options) {
  m_plots.Store();
  options = m_options;
}

// The record is sent by address so that the receiver can correct it. The loop afterwards reads the
// normalized head state back into its row, so it needs the message to have been handled by then.
bool CViewOptionsSheet::ApplyChanges() {
  m_plots.Store();
  SendToActiveFrame(kMsgApplyViewOptions, 0, reinterpret_cast<std::intptr_t>(&m_options));
  // The data set may refuse normalized heads for its solution.
  for (std::size_t i = 0; i < kPlotItemStates.size(); ++i)
    if (kPlotItemStates[i] == kStateNormalizedHead)
      m_plots.SetCheck(static_cast<int>(i), m_options.show[kStateNormalizedHead]);
  return true;
}

// A copy is sent, so changes made by the receiver cannot reach m_original and a later revert sends
// the same values. The working record and the controls are not reset here.
bool CViewOptionsSheet::RevertChanges() {
  CViewOptions original = m_original;
  SendToActiveFrame(kMsgApplyViewOptions, 0, reinterpret_cast<std::intptr_t>(&original));
  return true;
}

}  // namespace veld
