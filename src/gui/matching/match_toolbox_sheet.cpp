// Match > Toolbox: the Tweak tab and the sheet that applies and reverts.

#include "gui/matching/match_toolbox_sheet.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "gui/views/veld_view.h"
#include "model/veld_doc.h"
#include "solutions/solution_base.h"

namespace veld {

namespace {

// Ratios when both the minimum and the value are positive, differences otherwise.
bool IsLogStep(double v, double lo) {
  // Both tests protect the logarithms in the callers. Each caller has already established hi > lo,
  // so with a positive lo the divisor log(hi / lo) is above zero.
  return lo > 0.0 && v > 0.0;
}

}  // namespace

// Limits 1 and 100 with value 10 use ratios: log 10 / log 100 = 0.5, position 100. Limits 0 and 10
// with value 2.5 use differences: 0.25, position 50.
int TweakPosition(double v, double lo, double hi) {
  // Equal limits leave no room to move: the bar rests at its start.
  if (!(hi > lo)) return 0;
  const double d = IsLogStep(v, lo) ? std::log(v / lo) / std::log(hi / lo) : (v - lo) / (hi - lo);
  // A value outside its limits gives a position below 0 or above kTweakSteps on purpose; this wide
  // clamp only keeps the conversion to int within range.
  const double dPos = std::clamp(d * kTweakSteps, -1e6, 1e6);
  return static_cast<int>(dPos);
}

double TweakValue(double v, double lo, double hi, int nSteps) {
  // Without a usable range the value comes back unchanged, not even pulled to a limit.
  if (!(hi > lo)) return v;
  double dNew;
  // Steps count from v itself, not from a fixed grid. With limits 1 and 100, one step multiplies
  // by 100^(1/200), so 10 becomes about 10.23; with limits 0 and 10, one step adds 0.05.
  if (IsLogStep(v, lo))
    dNew = std::exp(std::log(v) + nSteps * std::log(hi / lo) / kTweakSteps);
  else
    dNew = v + nSteps * (hi - lo) / kTweakSteps;
  // This holds for zero steps too: a value that started outside the limits lands on the nearer one
  // at the first request.
  if (dNew > hi) return hi;
  if (dNew < lo) return lo;
  return dNew;
}

// ---- the Tweak tab ---------------------------------------------------------------

CTweakPage::CTweakPage(const FrameworkEnv& env, QWidget* pParent)
    : CMyPropertyPage(env, pParent),
      m_pList(new QListWidget(this)),
      m_pBar(new QScrollBar(Qt::Horizontal, this)),
      m_pDisplay(new QLabel(this)),
      m_pAutoApply(new QCheckBox(tr("&Apply changes automatically"), this)) {
  setWindowTitle(tr("Tweak"));
  SetHelpKey("Tweak Tab (Match>Toolbox)");
  m_pAutoApply->setChecked(true);
  m_pBar->setRange(0, kTweakSteps);
  m_pBar->setPageStep(10);
  auto* pLabel = new QLabel(tr("&Parameter:"), this);
  pLabel->setBuddy(m_pList);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(pLabel);
  pLayout->addWidget(m_pList);
  pLayout->addWidget(m_pDisplay);
  pLayout->addWidget(m_pBar);
  pLayout->addWidget(m_pAutoApply);
  m_pList->setToolTip(tr("Parameter to adjust"));
  m_pBar->setToolTip(tr("Click on arrows or scroll bar to tweak selected parameter"));
  connect(m_pList, &QListWidget::currentRowChanged, this, [this](int nRow) {
    // Rows count from 0 and parameters from 1; row -1 means that the list has no current line.
    if (nRow >= 0) SelectParameter(nRow + 1);
  });
  // The bar's own actions become the requests of OnScroll; it is positioned by
  // RefreshDisplay only, so that a request reads the position it started from.
  m_pBar->setTracking(true);
  connect(m_pBar, &QScrollBar::actionTriggered, this, [this](int nAction) {
    switch (nAction) {
      case QAbstractSlider::SliderSingleStepSub:
        OnScroll(CVeldView::kScrollLineUp);
        break;
      case QAbstractSlider::SliderSingleStepAdd:
        OnScroll(CVeldView::kScrollLineDown);
        break;
      case QAbstractSlider::SliderPageStepSub:
        OnScroll(CVeldView::kScrollPageUp);
        break;
      case QAbstractSlider::SliderPageStepAdd:
        OnScroll(CVeldView::kScrollPageDown);
        break;
      case QAbstractSlider::SliderMove:
        OnScroll(CVeldView::kScrollThumbTrack, m_pBar->sliderPosition());
        break;
      default:
        break;
    }
    // Qt takes over the slider position as the bar's value after this signal, so the position must
    // be right by now. Actions without a request, such as a jump to either end, are undone here.
    RefreshDisplay();
  });
  // Tracking has already moved the value and left the slider at m_nPosition, so the release
  // normally asks for zero steps. It matters because it triggers the automatic apply that tracking
  // skips.
  connect(m_pBar, &QScrollBar::sliderReleased, this,
          [this] { OnScroll(CVeldView::kScrollThumbPosition, m_pBar->sliderPosition()); });
}

bool CTweakPage::OnInitDialog() {
  CMyPropertyPage::OnInitDialog();
  m_pList->clear();
  if (m_pParams)
    for (const MatchParameter& p : *m_pParams) m_pList->addItem(QString::fromStdString(p.strName));
  // Choosing the first row reaches SelectParameter(1) through the connection made in the
  // constructor, which fills the display and places the bar.
  if (m_pList->count() > 0) m_pList->setCurrentRow(0);
  return true;
}

bool CTweakPage::OnSetActive() {
  const bool b = CMyPropertyPage::OnSetActive();
  // The Parameters tab works on the same vector, so the value or limits may have changed while
  // this tab was hidden.
  RefreshDisplay();
  return b;
}

void CTweakPage::SelectParameter(int nIndex) {
  m_nSelected = nIndex;
  RefreshDisplay();
}

void CTweakPage::RefreshDisplay() {
  if (!m_pParams || m_nSelected < 1 || m_nSelected > static_cast<int>(m_pParams->size())) return;
  const MatchParameter& p = (*m_pParams)[static_cast<size_t>(m_nSelected - 1)];
  // The unclamped position is kept although the bar stops at its ends, so thumb steps are measured
  // from where the value really lies.
  m_nPosition = TweakPosition(p.dValue, p.dMin, p.dMax);
  // Without the blocker, moving the slider would raise another SliderMove action and enter
  // OnScroll again.
  const QSignalBlocker block(m_pBar);
  m_pBar->setSliderPosition(m_nPosition);
  m_pBar->setValue(m_nPosition);
  // The factor applies to the shown number only; the value and its limits stay in internal units.
  m_pDisplay->setText(QString::fromStdString(p.strName) + QString::asprintf(" = %g ", p.dValue * p.dFactor) +
                      QString::fromStdString(p.strUnits));
}

void CTweakPage::OnScroll(int nCode, int nThumb) {
  if (!m_pParams || m_nSelected < 1 || m_nSelected > static_cast<int>(m_pParams->size())) return;
  MatchParameter& p = (*m_pParams)[static_cast<size_t>(m_nSelected - 1)];
  int nSteps = 0;
  switch (nCode) {
    case CVeldView::kScrollLineUp:
      nSteps = -1;
      break;
    case CVeldView::kScrollLineDown:
      nSteps = 1;
      break;
    case CVeldView::kScrollPageUp:
      nSteps = -10;
      break;
    case CVeldView::kScrollPageDown:
      nSteps = 10;
      break;
    case CVeldView::kScrollThumbPosition:
    case CVeldView::kScrollThumbTrack:
      // A thumb request names a target, so it becomes a distance: from position 40 to thumb 55 is
      // 15 steps.
      nSteps = nThumb - m_nPosition;
      break;
    default:
      return;
  }
  // This changes the sheet's record in place; the document gets the value in ApplyChanges.
  p.dValue = TweakValue(p.dValue, p.dMin, p.dMax, nSteps);
  RefreshDisplay();
  // Dragging the thumb shows the value; it is applied when the thumb is let go.
  if (m_pAutoApply->isChecked() && nCode != CVeldView::kScrollThumbTrack) {
    if (CMyPropertySheet* pSheet = GetSheet()) pSheet->OnApplyNow();
  } else {
    SetModified(true);
  }
}

// ---- the sheet ---------------------------------------------------------------------

CMatchToolboxSheet::CMatchToolboxSheet(const FrameworkEnv& env, CVeldDoc& doc, ToolboxRecord& rec,
                                       QWidget* pParent)
    : CMyPropertySheet(env, QStringLiteral("Match Toolbox"), pParent),
      m_pageTweak(env),
      m_pageParameters(env),
      m_pageOptions(env),
      m_doc(doc),
      m_rec(rec) {
  m_bHelpToPage = true;
  // Every tweak applies at once, and Cancel must still return to the values the
  // toolbox opened with: Cancel stays, and OK stays OK.
  m_bCancelToClose = false;
  m_strSettingsSection = "MatchToolBoxSettings";
  m_pageTweak.SetParameters(&m_rec.params);
  m_pageParameters.SetParameters(&m_rec.params);
  m_pageParameters.SetToolboxMode(true);
  m_pageParameters.SetHelpKey("Parameters Tab (Match>Toolbox)");
  const CSolutionBase* pSolution = doc.m_pSolution;
  m_pageOptions.SetMatchOptions(m_rec.options, doc.m_nPartialPenCount > 0, doc.m_pumpingWells.size() > 1,
                                pSolution ? pSolution->GetOptionNames() : std::vector<std::string>{});
  m_pageOptions.SetHelpKey("Options Tab (Match>Toolbox)");
  AddPage(&m_pageTweak);
  AddPage(&m_pageParameters);
  AddPage(&m_pageOptions);
  // The opening values come from the document, not from the record that the pages edit. Slot 0
  // stays unused so that indexes match the document's, which start at 1.
  m_opening.assign(m_rec.params.size() + 1, 0.0);
  for (size_t i = 0; i < m_rec.params.size(); ++i)
    m_opening[i + 1] = m_doc.m_paramValues[static_cast<int>(i) + 1];
  m_openingOptions = m_doc.GetMatchOptions();
  SendToActiveFrame(kMsgToolboxMatchingOn, 0, 0);
}

CMatchToolboxSheet::~CMatchToolboxSheet() {
  SendToActiveFrame(kMsgResetMatching, 0, 0);
}

bool CMatchToolboxSheet::ApplyChanges() {
  // Starting from the document's own values keeps any parameter that the record doesn't cover;
  // record entries beyond the document's count are ignored.
  std::vector<double> values(static_cast<size_t>(std::max(m_doc.m_nParamCount, 0)) + 1, 0.0);
  for (int i = 1; i < static_cast<int>(values.size()); ++i)
    values[static_cast<size_t>(i)] = m_doc.m_paramValues[i];
  for (size_t i = 0; i < m_rec.params.size() && i + 1 < values.size(); ++i)
    values[i + 1] = m_rec.params[i].dValue;
  m_pageOptions.Validate();
  m_rec.options = m_pageOptions.m_options;
  // The options go in before the values, so whatever the notification sets off finds both up to
  // date.
  m_doc.SetMatchOptions(m_rec.options);
  m_doc.ApplyParameterValuesAndNotify(values.data());
  m_pageParameters.RefreshIfBound();
  return true;
}

bool CMatchToolboxSheet::RevertChanges() {
  for (size_t i = 1; i < m_opening.size(); ++i) m_doc.m_paramValues[static_cast<int>(i)] = m_opening[i];
  m_doc.ApplySolutionToDocument(0, 0);
  m_doc.SetMatchOptions(m_openingOptions);
  SendToActiveFrame(kMsgParametersChanged, 0, 0);
  return true;
}

// Answers true only after OK. The pages edit rec.params in place, so after false the record may
// still hold changed values and the caller must go by the result.
bool RunMatchToolbox(const FrameworkEnv& env, ToolboxRecord& rec, QWidget* pParent) {
  if (!rec.pDocument) return false;
  // The sheet is local, so its destructor tells the view that matching ended on both ways out
  // below.
  CMatchToolboxSheet sheet(env, *rec.pDocument, rec, pParent);
  if (sheet.DoModal() != IDOK) return false;
  // The options as the tab shows them, whether or not it was opened.
  sheet.m_pageOptions.Validate();
  rec.options = sheet.m_pageOptions.m_options;
  return true;
}

}  // namespace veld
