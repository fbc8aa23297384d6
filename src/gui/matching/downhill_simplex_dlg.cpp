/*
 * Lets the user run a parameter search on a document, watch it converge and keep or drop the
 * result. Attach copies the document's parameters into the search and must come before a run.
 * OnEstimate then runs the search inside the click handler, and the search reports back through
 * OnIteration, Log, SetStatusText and OnRssEvaluation. While m_bRunning is set these calls fill
 * buffers, which ShowPending draws when Poll finds a pump due. The same pump handles window
 * events, which is how an abort gets in. OK writes the search's values to the document; Cancel
 * puts the opening ones back.
 */
#include "gui/matching/downhill_simplex_dlg.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "gui/framework/data_exchange.h"
#include "gui/framework/dialog_buttons.h"
#include "gui/framework/number_edit.h"
#include "gui/framework/quick_tip_ctrl.h"
#include "gui/framework/spin_buttons.h"
#include "gui/matching/estimation_progress_dlg.h"
#include "gui/views/veld_view.h"
#include "model/veld_doc.h"
#include "model/veld_doc_fit.h"
#include "solutions/solution_base.h"

namespace veld {

namespace {

constexpr int kSpinMax = 9999;
// A twip is 1/1440 inch, so 360 / 1440 * 96 = 24 pixels, the unit setTabStopDistance takes.
constexpr double kLogTabStop = 24.0;  // 360 twips at 96 dots per inch

// The method list, in the order of GlobalSearchMethod.
const char* const kMethodNames[] = {"Levenberg-Marquardt (default)", "Simulated Annealing",
                                    "Downhill Simplex", "Simulated Annealing (DS)", "Grid Search"};

// Takes the index of the method combo, so the combo's order has to stay that of
// GlobalSearchMethod.
bool UsesTemperature(int nMethod) {
  return nMethod == kSearchSimulatedAnnealing || nMethod == kSearchAnnealingSimplex;
}

QLabel* Head(const char* pText, QWidget* pParent) {
  return new QLabel(QString::fromLatin1(pText), pParent);
}

}  // namespace

CDownhillSimplexDlg::CDownhillSimplexDlg(const FrameworkEnv& env, QWidget* pParent)
    : CMyDialog(env, pParent) {
  setWindowTitle(QStringLiteral("Downhill Simplex"));
  SetHelpKey("Downhill Simplex");

  auto* pToolBar = new QToolBar(this);
  pToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  m_pProperties = pToolBar->addAction(QStringLiteral("Properties"));
  m_pMethod = new QComboBox(pToolBar);
  for (const char* pName : kMethodNames) m_pMethod->addItem(QString::fromLatin1(pName));
  m_pMethod->setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
  m_pMethod->setMinimumWidth(200);
  pToolBar->addWidget(m_pMethod);
  m_pToolbox = pToolBar->addAction(QStringLiteral("Toolbox"));
  m_pAbort = pToolBar->addAction(QStringLiteral("Abort"));
  m_pEstimate = pToolBar->addAction(QStringLiteral("Estimate"));
  auto* pGroup = new QActionGroup(this);
  for (QAction* p : {m_pAbort, m_pEstimate}) {
    p->setCheckable(true);
    pGroup->addAction(p);
    // Both actions share one handler, which tells start from abort by m_bRunning. It hangs on
    // triggered, which setChecked does not emit, so SetToolbarState can move the check marks
    // without starting a run.
    connect(p, &QAction::triggered, this, [this] { OnEstimate(); });
  }
  for (QAction* p : {m_pProperties, m_pToolbox, m_pAbort, m_pEstimate}) p->setToolTip(p->text());
  connect(m_pToolbox, &QAction::triggered, this, [this] { OnToolbox(); });
  // Connected after the combo is filled: the first addItem moves the index from -1 to 0, and
  // ApplyMethodRule would then reach for edit fields that are created further down.
  connect(m_pMethod, &QComboBox::currentIndexChanged, this, [this] { ApplyMethodRule(); });

  auto* pN = new CIntegerEdit(this);
  auto* pT = new CNumberEdit(this);
  auto* pM = new CIntegerEdit(this);
  auto* pR = new CNumberEdit(this);
  pN->SetToolTip(this, QStringLiteral("Maximum iterations/annealing steps to perform"));
  pT->SetToolTip(this, QStringLiteral("Initial temperature for simulted annealing"));
  pM->SetToolTip(this, QStringLiteral("Maximum iterations per annealing step"));
  pR->SetToolTip(this, QStringLiteral("Temperature decay rate, T(i+1) = R*T(i)"));
  m_pN = pN;
  m_pT = pT;
  m_pM = pM;
  m_pR = pR;
  const SpinButtons nSpin = MakeSpinButtons(this, m_pN, 0, kSpinMax, &m_nMaxSteps);
  const SpinButtons mSpin = MakeSpinButtons(this, m_pM, 0, kSpinMax, &m_nStepsPerTemperature);
  m_pNUp = nSpin.pUp;
  m_pNDown = nSpin.pDown;
  m_pMUp = mSpin.pUp;
  m_pMDown = mSpin.pDown;
  m_pSync = new QCheckBox(QStringLiteral("&Sync display"), this);
  m_pLogScaling = new QCheckBox(QStringLiteral("&Log scaling"), this);
  auto* pFields = new QGridLayout;
  // One row of the field grid. The buddy makes the label's Alt key move the focus to the edit; the
  // third column is filled just for fields with spin buttons.
  auto addField = [&](int nRow, const char* pLabel, QLineEdit* pEdit, QLayout* pSpin) {
    auto* pLabelWidget = new QLabel(QString::fromLatin1(pLabel), this);
    pLabelWidget->setBuddy(pEdit);
    pFields->addWidget(pLabelWidget, nRow, 0);
    pFields->addWidget(pEdit, nRow, 1);
    if (pSpin) pFields->addLayout(pSpin, nRow, 2);
  };
  addField(0, "&N:", m_pN, nSpin.pLayout);
  addField(1, "&T:", m_pT, nullptr);
  addField(2, "&m:", m_pM, mSpin.pLayout);
  addField(3, "&R:", m_pR, nullptr);
  pFields->addWidget(m_pSync, 4, 0, 1, 3);
  pFields->addWidget(m_pLogScaling, 5, 0, 1, 3);
  pFields->setRowStretch(6, 1);

  // Convergence: iterations, parameters and the chart.
  auto* pConvergence = new QWidget(this);
  m_pIterations = new QListWidget(pConvergence);
  m_pParameters = new QListWidget(pConvergence);
  m_pChart = new CEstimationBarChart(pConvergence);
  auto* pLists = new QGridLayout;
  auto* pIterationHeads = new QHBoxLayout;
  pIterationHeads->addWidget(Head("Iteration", pConvergence));
  pIterationHeads->addWidget(Head("RSS", pConvergence));
  auto* pParameterHeads = new QHBoxLayout;
  pParameterHeads->addWidget(Head("Parameter", pConvergence));
  pParameterHeads->addWidget(Head("Estimate", pConvergence));
  pParameterHeads->addWidget(Head("% Change", pConvergence));
  pLists->addLayout(pIterationHeads, 0, 0);
  pLists->addLayout(pParameterHeads, 0, 1);
  pLists->addWidget(m_pIterations, 1, 0);
  pLists->addWidget(m_pParameters, 1, 1);
  pLists->setColumnStretch(1, 2);
  auto* pConvergenceLayout = new QVBoxLayout(pConvergence);
  pConvergenceLayout->addLayout(pLists);
  pConvergenceLayout->addWidget(m_pChart);

  // Diagnostics: the log and how much it tells.
  auto* pDiagnostics = new QWidget(this);
  m_pLog = new QTextEdit(pDiagnostics);
  m_pLog->setReadOnly(true);
  m_pLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_pLog->setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
  m_pLog->setTabStopDistance(kLogTabStop);
  m_pLog->setPlainText(QStringLiteral("Diagnostics Log"));
  m_pBrief = new QRadioButton(QStringLiteral("&Brief"), pDiagnostics);
  m_pDetailed = new QRadioButton(QStringLiteral("&Detailed"), pDiagnostics);
  auto* pRadios = new QHBoxLayout;
  pRadios->addWidget(m_pBrief);
  pRadios->addWidget(m_pDetailed);
  pRadios->addStretch(1);
  auto* pDiagnosticsLayout = new QVBoxLayout(pDiagnostics);
  pDiagnosticsLayout->addWidget(m_pLog);
  pDiagnosticsLayout->addLayout(pRadios);

  m_pTabs = new QTabWidget(this);
  m_pTabs->addTab(pConvergence, QStringLiteral("Convergence"));
  m_pTabs->addTab(pDiagnostics, QStringLiteral("Diagnostics"));
  m_pProgress = new QProgressBar(this);
  m_pProgress->setRange(0, 100);
  m_pProgress->setValue(0);
  m_pStatus = new QLabel(QStringLiteral("Click Estimate to begin matching"), this);

  QDialogButtonBox* pButtons = MakeDialogButtons(*this, true);
  m_pOk = pButtons->button(QDialogButtonBox::Ok);
  m_pCancel = pButtons->button(QDialogButtonBox::Cancel);
  m_pHelp = pButtons->button(QDialogButtonBox::Help);

  auto* pMiddle = new QHBoxLayout;
  pMiddle->addLayout(pFields);
  pMiddle->addWidget(m_pTabs, 1);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(pToolBar);
  pLayout->addLayout(pMiddle, 1);
  pLayout->addWidget(m_pProgress);
  pLayout->addWidget(m_pStatus);
  pLayout->addWidget(pButtons);

  // The search's generator was seeded from the system when the dialog was built.
  SetToolbarState(false);
}

CDownhillSimplexDlg::~CDownhillSimplexDlg() = default;

// Keeps a pointer to doc, which must outlive the dialog's use of it. The search arrays count
// parameters from 1 and leave slot 0 unused, while m_names counts from 0: three parameters give
// arrays of four, with the first value in values[1] and its name in m_names[0]. Other methods
// index the document's own arrays with the same 1-based number, so the order of MatchParameters
// has to match them.
void CDownhillSimplexDlg::Attach(CVeldDoc& doc) {
  m_pDoc = &doc;
  m_pProblem = std::make_unique<CVeldDocFitProblem>(doc);
  // The parameters the current plot shows; a stale record offers none.
  const int n = doc.m_pSolution && !doc.IsParamRecordStale()
                    ? std::clamp(doc.m_pSolution->GetParameterCount(doc.m_nPlotType, doc), 0, kMaxParams)
                    : 0;
  const std::vector<MatchParameter> params = doc.MatchParameters(n);
  m_nParams = static_cast<int>(params.size());
  const size_t sz = params.size() + 1;
  std::vector<double> values(sz), factors(sz, 1.0), lower(sz), upper(sz);
  std::vector<int> active(sz), kinds(sz);
  m_names.clear();
  for (size_t i = 0; i < params.size(); ++i) {
    const MatchParameter& p = params[i];
    values[i + 1] = p.dValue;
    factors[i + 1] = p.dFactor;
    lower[i + 1] = p.dMin;
    upper[i + 1] = p.dMax;
    active[i + 1] = p.bActive;
    kinds[i + 1] = p.nKind;
    m_names.push_back(p.strName);
  }
  // Taken once here and not renewed by a run or by the toolbox, so Cancel goes back to this point
  // however many runs came between.
  m_opening = values;
  m_search.SetParameterArrays(values, factors, lower, upper, active, kinds, m_names, m_nParams);
}

bool CDownhillSimplexDlg::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_pChart->Reset();
  m_pProgress->setValue(0);
  // The combo signals a change of index, not its present state, so the rule has to be applied once
  // by hand.
  ApplyMethodRule();
  ShowCurrentParameters();
  QuickTips().AddTool(m_pMethod, QStringLiteral("Choose estimation method"));
  return true;
}

// Each range check follows the exchange of its own field because it tests the member just
// exchanged. R stays within 0.1 to 0.9, so every annealing step cools: with R = 0.5 a temperature
// of 100 goes to 50, then 25. m_nDetailed is the position in the radio list, 0 for Brief and 1 for
// Detailed.
void CDownhillSimplexDlg::DoDataExchange(CDataExchange& dx) {
  DDX_CBIndex(dx, m_pMethod, m_nMethod);
  DDX_Text(dx, m_pN, m_nMaxSteps);
  DDV_MinMaxInt(dx, m_pN, m_nMaxSteps, 1, kSpinMax);
  DDX_Text(dx, m_pT, m_dTemperature);
  DDV_MinMaxDouble(dx, m_pT, m_dTemperature, 0.0, 1e10);
  DDX_Text(dx, m_pM, m_nStepsPerTemperature);
  DDV_MinMaxInt(dx, m_pM, m_nStepsPerTemperature, 1, kSpinMax);
  DDX_Text(dx, m_pR, m_dDecay);
  DDV_MinMaxDouble(dx, m_pR, m_dDecay, 0.1, 0.9);
  DDX_Check(dx, m_pSync, m_bSyncDisplay);
  DDX_Check(dx, m_pLogScaling, m_bLogScaling);
  DDX_Radio(dx, {m_pBrief, m_pDetailed}, m_nDetailed);
}

// Temperature, steps per temperature and decay mean something to the two annealing methods alone;
// N is left out because it is not tied to them. During a run the result is false for any method,
// so a change of index cannot unlock the fields.
void CDownhillSimplexDlg::ApplyMethodRule() {
  const bool bAnnealing = UsesTemperature(m_pMethod->currentIndex()) && !m_bRunning;
  for (QWidget* p : std::initializer_list<QWidget*>{m_pT, m_pM, m_pR, m_pMUp, m_pMDown})
    p->setEnabled(bAnnealing);
}

// The checked action shows the present state and the enabled one the possible next step: in a run
// Estimate is checked and Abort can be clicked, at rest the other way round.
void CDownhillSimplexDlg::SetToolbarState(bool bRunning) {
  m_pAbort->setEnabled(bRunning);
  m_pAbort->setChecked(!bRunning);
  m_pEstimate->setEnabled(!bRunning);
  m_pEstimate->setChecked(bRunning);
}

// Enabling ignores the chosen method and also opens T, m and R, so ApplyMethodRule has to follow.
// The Brief and Detailed buttons are not in the list and can be switched during a run. The null
// test covers the standard buttons, since QDialogButtonBox::button returns null for one the box
// does not have.
void CDownhillSimplexDlg::EnableControls(bool bEnable) {
  for (QWidget* p : std::initializer_list<QWidget*>{m_pHelp, m_pOk, m_pCancel, m_pN, m_pT, m_pM, m_pR, m_pNUp,
                                                    m_pNDown, m_pMUp, m_pMDown, m_pLogScaling, m_pMethod})
    if (p) p->setEnabled(bEnable);
  m_pProperties->setEnabled(bEnable);
  m_pToolbox->setEnabled(bEnable);
}

// Serves both toolbar actions. A start does not return until the search has ended; a click on
// Abort arrives as a nested call from the event processing in Poll, leaves its request and
// returns, and the outer call then does the tidying up.
void CDownhillSimplexDlg::OnEstimate() {
  if (m_bRunning) {
    // Abort: the next check of the running method sees the request.
    m_bRunning = false;
    m_bStopRequest = true;
    return;
  }
  if (!m_pDoc || !UpdateData(true)) {
    // The click has already checked Estimate, so a failed validation must set the check marks
    // back.
    SetToolbarState(false);
    return;
  }
  SetToolbarState(true);
  m_bStopRequest = false;
  EnableControls(false);
  GlobalSearchSettings s;
  s.nMethod = m_nMethod;
  s.nMaxSteps = m_nMaxSteps;
  s.dTemperature = m_dTemperature;
  s.nStepsPerTemperature = m_nStepsPerTemperature;
  s.dDecay = m_dDecay;
  s.bSyncDisplay = m_bSyncDisplay;
  s.bLogScaling = m_bLogScaling;
  m_search.SetSettings(s);
  // Set before the search starts, so that its callbacks fill the buffers instead of drawing line
  // by line.
  m_bRunning = true;
  // The run shows itself first after one interval: a short one shows only its end.
  m_nextPump = std::chrono::steady_clock::now() + kPumpInterval;
  m_nPollsUnclocked = 0;
  const EstimationEnd end = m_search.Estimate(*m_pProblem, *this);
  m_bRunning = false;
  // Draws what has gathered since the last pump; a run shorter than one interval shows all its
  // output here.
  ShowPending();
  if (end == EstimationEnd::Refused) {
    // With m_bRunning already false, Log draws the refusal at once, so it stands in the log when
    // the message appears.
    Log(2, m_search.GetRefusal(), false);
    Env().ui.Message(m_search.GetRefusal());
  }
  SetToolbarState(false);
  EnableControls(true);
  // Must come after EnableControls, which has just enabled the temperature fields for every
  // method, and after m_bRunning is cleared, or the rule would lock them.
  ApplyMethodRule();
  // The full bar says that the run is over, not that it succeeded: a refused or aborted run ends
  // at 100 too.
  m_pProgress->setValue(100);
}

// Hands the search the document's values and bounds after the toolbox may have changed them.
// Factors, active flags and kinds are not passed again and stay a matter of Attach.
void CDownhillSimplexDlg::TakeDocumentValues() {
  std::vector<double> values(static_cast<size_t>(m_nParams) + 1), lower(values.size()), upper(values.size());
  for (int i = 1; i <= m_nParams; ++i) {
    values[static_cast<size_t>(i)] = m_pDoc->m_paramValues[i];
    lower[static_cast<size_t>(i)] = m_pDoc->m_paramMin[i];
    upper[static_cast<size_t>(i)] = m_pDoc->m_paramMax[i];
  }
  m_search.ReloadValues(values, lower, upper);
}

void CDownhillSimplexDlg::OnToolbox() {
  if (!m_pDoc || m_bRunning) return;
  // The span is a view, not a copy, so it is read out in full before TakeDocumentValues reloads
  // the search.
  const std::span<const double> values = m_search.GetValues();
  for (int i = 1; i <= m_nParams; ++i) m_pDoc->m_paramValues[i] = values[static_cast<size_t>(i)];
  // The toolbox is a command of its own and switches undo recording back on when it
  // ends; while this dialog is open the search's steps stay out of the undo list.
  const int bUndo = m_pDoc->m_bUndoEnabled;
  m_pDoc->OnMatchToolbox();
  m_pDoc->m_bUndoEnabled = bUndo;
  TakeDocumentValues();
  // The lines and bars belong to the search before the toolbox, so they go; the diagnostics log
  // stays.
  m_pIterations->clear();
  m_pChart->Reset();
  ShowCurrentParameters();
  update();
  if (Env().sendToView) Env().sendToView(kMsgAutomaticMatchingOn, 0, 0);
}

void CDownhillSimplexDlg::OnOK() {
  if (m_bRunning) return;
  if (m_pDoc) {
    const std::span<const double> values = m_search.GetValues();
    for (int i = 1; i <= m_nParams; ++i) m_pDoc->m_paramValues[i] = values[static_cast<size_t>(i)];
  }
  EndDialog(IDOK);
}

// During a run this asks the search to stop and leaves the dialog open; closing takes a second
// Cancel. A stale parameter record is left alone, because the opening values may no longer belong
// to the document's parameters.
void CDownhillSimplexDlg::OnCancel() {
  if (m_bRunning) {
    m_bStopRequest = true;
    return;
  }
  if (m_pDoc && !m_pDoc->IsParamRecordStale()) {
    // The runs may have handed their values to the document (sync display).
    for (int i = 1; i <= m_nParams; ++i) m_pDoc->m_paramValues[i] = m_opening[static_cast<size_t>(i)];
    // Writing the values alone changes just the array, so the solution is applied again from the
    // restored values.
    m_pDoc->ApplySolutionToDocument(0, 0);
  }
  EndDialog(IDCANCEL);
}

void CDownhillSimplexDlg::closeEvent(QCloseEvent* pEvent) {
  if (m_bRunning) {
    m_bStopRequest = true;
    // The search is still on the call stack and calls back into this dialog, so the window has to
    // stay until it has returned.
    pEvent->ignore();
    return;
  }
  CMyDialog::closeEvent(pEvent);
}

// ---- what a run shows ----------------------------------------------------------------

bool CDownhillSimplexDlg::Poll() {
  // Between two pumps an evaluation costs a count, and every few a look at the clock.
  if (++m_nPollsUnclocked < kPollsPerClockCheck) return !m_bStopRequest;
  m_nPollsUnclocked = 0;
  const auto tStart = std::chrono::steady_clock::now();
  if (tStart < m_nextPump) return !m_bStopRequest;
  // Drawn before the events are handled, so that the same pump can repaint the new content.
  ShowPending();
  QCoreApplication::processEvents();
  // Views that redraw slowly (sync display) do not take the run over: the next pump
  // waits at least as long as this one took.
  const auto tEnd = std::chrono::steady_clock::now();
  // The wait starts at tEnd, so pumping takes at most about half of the run: after a pump of 300
  // ms the next one comes no sooner than 300 ms later.
  m_nextPump = tEnd + std::max<std::chrono::steady_clock::duration>(kPumpInterval, tEnd - tStart);
  // Read again after processEvents, where an abort, a cancel or a close may just have set it;
  // false tells the search to stop.
  return !m_bStopRequest;
}

// Room is made before the insert, so the list never exceeds kMaxIterationLines. takeItem hands the
// item over to the caller, hence the delete.
void CDownhillSimplexDlg::ShowIterationLine(int nIteration, double dRss) {
  // Newest on top; the oldest line goes at the bottom.
  while (m_pIterations->count() >= kMaxIterationLines)
    delete m_pIterations->takeItem(m_pIterations->count() - 1);
  m_pIterations->insertItem(0, QString::asprintf("%d\t%.3G", nIteration, dRss));
}

void CDownhillSimplexDlg::ShowPending() {
  // Of many lines only the newest hundred would stay in the list.
  const size_t nLines = m_pendingLines.size();
  const size_t nKept = static_cast<size_t>(kMaxIterationLines);
  // With 100 lines kept and 250 pending, drawing starts at index 150. The comparison comes first
  // because the sizes are unsigned: 30 - 100 would wrap to a huge index.
  const size_t nFirst = nLines > nKept ? nLines - nKept : 0;
  for (size_t i = nFirst; i < nLines; ++i)
    ShowIterationLine(m_pendingLines[i].nIteration, m_pendingLines[i].dRss);
  m_pendingLines.clear();
  // Each iteration overwrites the pending parameters, so just the latest set is drawn, whereas the
  // bars below are all added.
  if (m_bParametersPending) FillParameterList(m_pendingShown, m_pendingChanges);
  m_bParametersPending = false;
  for (const double d : m_pendingBars) m_pChart->AddBar(d);
  m_pendingBars.clear();
  if (!m_pendingLog.empty()) {
    QTextCursor cursor(m_pLog->document());
    // The edit block joins all entries into one change of the document, so the text is not laid
    // out again for each entry.
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::End);
    for (const PendingLogEntry& e : m_pendingLog) {
      QString str = QString::fromStdString(e.strText);
      str.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
      // Level 1 is bold, level 2 bold italic, level 3 indented and plain, level 4 indented italic.
      // The tab goes before the first line of an entry only; further lines of the same text start
      // at the margin.
      if (e.nLevel >= 3) str.prepend(QLatin1Char('\t'));
      QTextCharFormat format;
      format.setFontWeight(e.nLevel <= 2 ? QFont::Bold : QFont::Normal);
      format.setFontItalic(e.nLevel == 2 || e.nLevel == 4);
      cursor.insertBlock();
      cursor.insertText(str, format);
    }
    cursor.endEditBlock();
    m_pLog->setTextCursor(cursor);
    m_pLog->ensureCursorVisible();
    m_pendingLog.clear();
  }
  if (m_bStatusPending) m_pStatus->setText(QString::fromStdString(m_strPendingStatus));
  m_bStatusPending = false;
  if (m_nPendingSteps > 0) {
    // The bar steps round and round: a run has no known length.
    int n = m_pProgress->value();
    // Replays the steps one by one, so the bar ends where it would have stood had each evaluation
    // been drawn. Whatever passes the maximum is dropped: with a step of 5, 96 goes to 0, not to
    // 1.
    for (int i = 0; i < m_nPendingSteps; ++i) {
      n += kProgressStep;
      if (n > m_pProgress->maximum()) n = m_pProgress->minimum();
    }
    m_pProgress->setValue(n);
  }
  m_nPendingSteps = 0;
}

// Both spans count from 0, in step with m_names. A short shown ends the list early, and a missing
// change counts as 0.
void CDownhillSimplexDlg::FillParameterList(std::span<const double> shown, std::span<const double> changes) {
  m_pParameters->clear();
  for (size_t i = 0; i < m_names.size() && i < shown.size(); ++i) {
    const double dChange = i < changes.size() ? changes[i] : 0.0;
    // No percentage of a previous value of 0.
    const QString strChange =
        std::isfinite(dChange) ? QString::asprintf("%.3G", dChange) : QStringLiteral("-");
    m_pParameters->addItem(QString::fromStdString(m_names[i]) + QString::asprintf("\t%.4G\t", shown[i]) +
                           strChange);
  }
}

// Moves from the search's count from 1 to the list's count from 0 and multiplies by the document's
// factor: a value of 0.5 with a factor of 10 shows as 5. No run stands behind these numbers, so
// the changes are all 0.
void CDownhillSimplexDlg::ShowCurrentParameters() {
  const std::span<const double> values = m_search.GetValues();
  std::vector<double> shown, changes(m_names.size(), 0.0);
  for (int i = 1; i <= m_nParams && static_cast<size_t>(i) < values.size(); ++i)
    shown.push_back(values[static_cast<size_t>(i)] * (m_pDoc ? m_pDoc->m_paramFactors[i] : 1.0));
  FillParameterList(shown, changes);
}

bool CDownhillSimplexDlg::OnIteration(const IterationRecord& it) {
  m_pendingLines.push_back(PendingLine{it.nIteration, it.dRss});
  // The values are copied, because they are drawn at a later pump, when the record may be gone.
  // They go to the list as they come, with no factor applied here.
  m_pendingShown.assign(it.values.begin(), it.values.end());
  m_pendingChanges.assign(it.changes.begin(), it.changes.end());
  m_bParametersPending = true;
  if (it.bChartPoint) m_pendingBars.push_back(it.dChartPoint);
  // Outside a run no pump is sure to follow, so the output is drawn at once; the other callbacks
  // do the same.
  if (!m_bRunning) ShowPending();
  return Poll();
}

// In brief mode a detail entry is dropped for good, and switching to Detailed later does not bring
// it back. It still polls, so a stretch of dropped entries cannot hold up an abort.
bool CDownhillSimplexDlg::Log(int nLevel, const std::string& strText, bool bDetail) {
  if (bDetail && !IsDetailed()) return Poll();
  m_pendingLog.push_back(PendingLogEntry{nLevel, strText});
  if (!m_bRunning) ShowPending();
  return Poll();
}

bool CDownhillSimplexDlg::SetStatusText(const std::string& strText) {
  m_strPendingStatus = strText;
  m_bStatusPending = true;
  if (!m_bRunning) ShowPending();
  return Poll();
}

// Asks the button itself, not m_nDetailed, which changes only with a data exchange; a switch
// therefore works in the middle of a run.
bool CDownhillSimplexDlg::IsDetailed() const {
  return m_pDetailed->isChecked();
}

// Clears pending and shown output together, or leftovers of the last run would turn up at the
// first pump of the new one. The log is kept, so it spans several runs.
void CDownhillSimplexDlg::OnBegin() {
  m_pendingLines.clear();
  m_pendingBars.clear();
  m_bParametersPending = false;
  m_nPendingSteps = 0;
  m_pIterations->clear();
  m_pChart->Reset();
  m_pProgress->setValue(0);
}

// Called for each evaluation, so in a run it does no more than count; ShowPending turns the count
// into bar steps.
void CDownhillSimplexDlg::OnRssEvaluation() {
  ++m_nPendingSteps;
  if (!m_bRunning) ShowPending();
}

}  // namespace veld
