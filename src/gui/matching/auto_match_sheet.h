#pragma once
// Match > Automatic: the sheet in which the user chooses the parameters, wells,
// time window and options of a least-squares fit and runs the Levenberg-Marquardt
// engine as often as wanted (the Apply button reads "Estimate"). The sheet works on
// the document's hand-over record: OK leaves the estimates, statistics and settings
// in it; Cancel leaves the values it had when the sheet opened.

#include <QDialog>
#include <QPointer>
#include <string>
#include <vector>

#include "estimation/levenberg_marquardt.h"
#include "gui/framework/my_check_list_page.h"
#include "gui/framework/my_property_page.h"
#include "gui/framework/my_property_sheet.h"
#include "gui/matching/estimation_progress_dlg.h"
#include "gui/matching/parameter_grid_page.h"
#include "model/auto_match_record.h"
#include "platform/ui_services.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace veld {

class CAdvancedEstimationDlg : public QDialog {
public:
  // The dialog shows the advanced fields of s; the rest ride along unchanged.
  CAdvancedEstimationDlg(const EstimationSettings& s, UiServices& ui, QWidget* pParent = nullptr);
  // OK takes the fields only when every one is in range.
  void accept() override;
  // Reads the fields; false (with the reason told) when one is out of range.
  bool Read(UiServices& ui);
  void UpdateEnabling();

  EstimationSettings m_settings;
  QComboBox* m_pLambdaMode = nullptr;
  QLineEdit* m_pLambda = nullptr;
  QComboBox* m_pMethod = nullptr;
  QLineEdit* m_pGamma = nullptr;
  QLineEdit* m_pBeta = nullptr;
  QComboBox* m_pP = nullptr;
  QCheckBox* m_pSvd = nullptr;
  QLineEdit* m_pThreshold = nullptr;
  QComboBox* m_pDerivative = nullptr;
  QComboBox* m_pWeighting = nullptr;

private:
  UiServices& m_ui;
};

class CEstimationPage : public CMyPropertyPage {
  Q_OBJECT
public:
  explicit CEstimationPage(const FrameworkEnv& env, QWidget* pParent = nullptr);
  // The whole record: the page shows the stop criteria and switches, its Advanced
  // dialog the rest.
  void SetEstimationSettings(const EstimationSettings& s);
  const EstimationSettings& GetEstimationSettings() const { return m_settings; }
  bool Validate() override;
  bool OnSetActive() override;
  void OnAdvanced();

  CLevenbergMarquardt m_engine;
  // The Advanced dialog while it is open (tests drive it).
  QPointer<CAdvancedEstimationDlg> m_pAdvancedDlg;

  QSpinBox* m_pMaxIterations = nullptr;
  QLineEdit* m_pRtol = nullptr;
  QLineEdit* m_pBtol = nullptr;
  QLineEdit* m_pGtol = nullptr;
  QLineEdit* m_pEtol = nullptr;
  QCheckBox* m_pUpdates = nullptr;
  QCheckBox* m_pActivity = nullptr;
  QPushButton* m_pAdvancedButton = nullptr;

private:
  EstimationSettings m_settings;
};

class CActiveWellsPage : public CMyCheckListPage {
  Q_OBJECT
public:
  explicit CActiveWellsPage(const FrameworkEnv& env, QWidget* pParent = nullptr);
  bool OnInitDialog() override;
  bool Validate() override;
  void OnMatchAll();
  // The check states; the list's when the page was built, else the ones given.
  std::vector<int> GetChecks() const;
};

class CMatchWindowPage : public CMyPropertyPage {
  Q_OBJECT
public:
  explicit CMatchWindowPage(const FrameworkEnv& env, QWidget* pParent = nullptr);
  void SetWindow(const EstimationWindow& w);
  void SetTimeUnits(const QString& strUnits);
  bool Validate() override;

  EstimationWindow m_estimationWindow;
  QCheckBox* m_pUse = nullptr;
  QLineEdit* m_pStart = nullptr;
  QLineEdit* m_pEnd = nullptr;
  QLabel* m_pStartUnits = nullptr;
  QLabel* m_pEndUnits = nullptr;
};

class CMatchOptionsPage : public CMyPropertyPage {
  Q_OBJECT
public:
  explicit CMatchOptionsPage(const FrameworkEnv& env, QWidget* pParent = nullptr);
  // The options with what the data set allows: partial penetration needs partially
  // penetrating wells, multiple wells more than one pumping well.
  // The convergence levels are the solution's; none disables the combo.
  void SetMatchOptions(const MatchOptionsRecord& o, bool bPartialAvailable, bool bMultipleAvailable,
                       const std::vector<std::string>& levels);
  bool Validate() override;

  MatchOptionsRecord m_options;
  QCheckBox* m_pPartial = nullptr;
  QCheckBox* m_pMultiple = nullptr;
  QCheckBox* m_pActiveCurves = nullptr;
  QCheckBox* m_pStandardAxes = nullptr;
  QCheckBox* m_pOneClick = nullptr;
  QRadioButton* m_pEarly = nullptr;
  QRadioButton* m_pLate = nullptr;
  QComboBox* m_pLevel = nullptr;
};

class CAutoMatchSheet : public CMyPropertySheet {
  Q_OBJECT
public:
  CAutoMatchSheet(const FrameworkEnv& env, AutoMatchRecord& rec, QWidget* pParent = nullptr);
  ~CAutoMatchSheet() override;

  // Estimate: one run of the engine from the values shown. False always, so the
  // sheet keeps its Cancel button.
  bool ApplyChanges() override;
  void OnOK() override;
  void OnCancel() override;

  // The Parameters page lists the first k parameters: the solution's count for the
  // plot; the rest never take part in a run.
  void SetShownParameterCount(int k);

  bool IsRunning() const { return m_bRunning; }
  // The progress window of the run under way or just ended (tests drive it).
  CEstimationProgressDlg* ProgressDialog() const { return m_pProgress; }

  CEstimationPage m_estimation;
  CParameterGridPage m_parameters;
  CActiveWellsPage m_wells;
  CMatchWindowPage m_window;
  CMatchOptionsPage m_options;

protected:
  bool OnInitDialog() override;

private:
  // Pushes the options, window, well flags and estimation settings into the
  // document, whose weights honour them during a run.
  void PushToDocument();
  void TakeResults();
  void SetPagesEnabled(bool bEnabled);

  AutoMatchRecord& m_rec;
  const AutoMatchRecord m_opening;  // what Cancel gives back
  bool m_bRunning = false;
  bool m_bInitDone = false;
  QPointer<CEstimationProgressDlg> m_pProgress;
};

// The document's hand-over: runs the sheet modally on the record; true after OK.
bool RunAutoMatchSheet(const FrameworkEnv& env, AutoMatchRecord& rec, QWidget* pParent);

}  // namespace veld
