#pragma once
// Match > Downhill Simplex: the dialog in which the user runs one of the global
// searches (or the Levenberg-Marquardt engine) on the current solution's
// parameters, watches the iterations, the parameters and a convergence chart, and
// reads a diagnostics log. The searches themselves are CGlobalSearch; the dialog
// forwards, shows and pumps. OK leaves the values reached in the document's
// parameter record; Cancel gives back the values it had when the dialog opened.

#include <QString>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "estimation/global_search.h"
#include "gui/framework/my_dialog.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QRadioButton;
class QTabWidget;
class QTextEdit;
class QToolButton;

namespace veld {

class CEstimationBarChart;
class CVeldDoc;
class CVeldDocFitProblem;

class CDownhillSimplexDlg : public CMyDialog, public IGlobalSearchProgress {
  Q_OBJECT
public:
  static constexpr int kMaxIterationLines = 100;
  static constexpr int kProgressStep = 5;

  explicit CDownhillSimplexDlg(const FrameworkEnv& env, QWidget* pParent = nullptr);
  ~CDownhillSimplexDlg() override;

  // Binds the dialog to the document: its parameters (values kept three times:
  // current, previous shown, opening), bounds, factors, active flags and names.
  void Attach(CVeldDoc& doc);

  // Estimate and Abort: starts a run, or asks the running one to stop.
  void OnEstimate();
  // Hands the values reached to Match > Toolbox and takes back what it leaves.
  void OnToolbox();
  void OnOK() override;
  void OnCancel() override;
  bool IsRunning() const { return m_bRunning; }
  // The values (1..n) OK hands to the document.
  std::span<const double> CurrentValues() const { return m_search.GetValues(); }
  const CGlobalSearch& Search() const { return m_search; }
  CGlobalSearch& Search() { return m_search; }

  // IGlobalSearchProgress: each answers false after Abort. While a run goes on what it
  // shows waits for the next pump, which comes at a fixed rate (Poll checks the clock):
  // a run costs about what the engine alone takes, however many evaluations it makes.
  static constexpr std::chrono::milliseconds kPumpInterval{60};
  static constexpr int kPollsPerClockCheck = 8;
  bool Poll() override;
  bool OnIteration(const IterationRecord& it) override;
  bool Log(int nLevel, const std::string& strText, bool bDetail) override;
  bool SetStatusText(const std::string& strText) override;
  bool IsDetailed() const override;
  void OnBegin() override;
  void OnRssEvaluation() override;

  QComboBox* MethodCombo() const { return m_pMethod; }
  QLineEdit* NField() const { return m_pN; }
  QLineEdit* TField() const { return m_pT; }
  QLineEdit* MField() const { return m_pM; }
  QLineEdit* RField() const { return m_pR; }
  QCheckBox* SyncCheck() const { return m_pSync; }
  QCheckBox* LogScalingCheck() const { return m_pLogScaling; }
  QRadioButton* DetailedRadio() const { return m_pDetailed; }
  QAction* AbortAction() const { return m_pAbort; }
  QAction* EstimateAction() const { return m_pEstimate; }
  QAction* ToolboxAction() const { return m_pToolbox; }
  QTabWidget* Tabs() const { return m_pTabs; }
  QListWidget* Iterations() const { return m_pIterations; }
  QListWidget* ParameterList() const { return m_pParameters; }
  CEstimationBarChart* Chart() const { return m_pChart; }
  QTextEdit* LogView() const { return m_pLog; }
  QProgressBar* ProgressBar() const { return m_pProgress; }
  QLabel* Status() const { return m_pStatus; }

  bool OnInitDialog() override;

protected:
  void DoDataExchange(CDataExchange& dx) override;
  void closeEvent(QCloseEvent* pEvent) override;

private:
  // T, m and R belong to the two annealing methods.
  void ApplyMethodRule();
  // Idle: Abort checked and disabled, Estimate enabled; running: the reverse.
  void SetToolbarState(bool bRunning);
  void EnableControls(bool bEnable);
  void FillParameterList(std::span<const double> shown, std::span<const double> changes);
  void ShowCurrentParameters();
  void TakeDocumentValues();
  // Puts what the run reported since the last pump into the controls.
  void ShowPending();
  void ShowIterationLine(int nIteration, double dRss);

  CVeldDoc* m_pDoc = nullptr;
  std::unique_ptr<CVeldDocFitProblem> m_pProblem;
  CGlobalSearch m_search;
  std::vector<double> m_opening;  // 1..n: what Cancel gives back
  std::vector<std::string> m_names;
  int m_nParams = 0;

  int m_nMethod = kSearchLevenbergMarquardt;
  int m_nMaxSteps = 100;
  double m_dTemperature = 100.0;
  int m_nStepsPerTemperature = 100;
  double m_dDecay = 0.85;
  int m_bSyncDisplay = 1;
  int m_bLogScaling = 0;
  int m_nDetailed = 0;
  bool m_bRunning = false;
  bool m_bStopRequest = false;

  // Reported by the run, not shown yet (the newest last).
  struct PendingLine {
    int nIteration;
    double dRss;
  };
  struct PendingLogEntry {
    int nLevel;
    std::string strText;
  };
  std::vector<PendingLine> m_pendingLines;
  std::vector<double> m_pendingBars;
  std::vector<double> m_pendingShown, m_pendingChanges;
  bool m_bParametersPending = false;
  std::vector<PendingLogEntry> m_pendingLog;
  std::string m_strPendingStatus;
  bool m_bStatusPending = false;
  int m_nPendingSteps = 0;
  std::chrono::steady_clock::time_point m_nextPump{};
  int m_nPollsUnclocked = 0;

  QAction* m_pProperties = nullptr;
  QAction* m_pToolbox = nullptr;
  QAction* m_pAbort = nullptr;
  QAction* m_pEstimate = nullptr;
  QComboBox* m_pMethod = nullptr;
  QLineEdit* m_pN = nullptr;
  QLineEdit* m_pT = nullptr;
  QLineEdit* m_pM = nullptr;
  QLineEdit* m_pR = nullptr;
  QToolButton* m_pMUp = nullptr;
  QToolButton* m_pMDown = nullptr;
  QToolButton* m_pNUp = nullptr;
  QToolButton* m_pNDown = nullptr;
  QCheckBox* m_pSync = nullptr;
  QCheckBox* m_pLogScaling = nullptr;
  QRadioButton* m_pBrief = nullptr;
  QRadioButton* m_pDetailed = nullptr;
  QTabWidget* m_pTabs = nullptr;
  QListWidget* m_pIterations = nullptr;
  QListWidget* m_pParameters = nullptr;
  CEstimationBarChart* m_pChart = nullptr;
  QTextEdit* m_pLog = nullptr;
  QProgressBar* m_pProgress = nullptr;
  QLabel* m_pStatus = nullptr;
  QWidget* m_pOk = nullptr;
  QWidget* m_pCancel = nullptr;
  QWidget* m_pHelp = nullptr;
};

}  // namespace veld
