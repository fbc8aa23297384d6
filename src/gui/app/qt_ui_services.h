#pragma once
// The GUI's side of UiServices: real message boxes, balloons, file dialogs, the
// progress window and the wait cursor, all over the main window.

#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "platform/ui_services.h"

namespace veld {

class CProgressWnd;
struct FrameworkEnv;

class CQtUiServices : public UiServices {
public:
  CQtUiServices();
  ~CQtUiServices() override;

  // The window that owns boxes and balloons (none: they have no owner).
  void SetMainWindow(QWidget* pWnd) { m_pMainWnd = pWnd; }
  // What the sheets the core opens stand on (none: they answer Cancel).
  void SetFrameworkEnv(const FrameworkEnv* pEnv) { m_pEnv = pEnv; }
  // Where the recent-file list and the status-bar message pane live.
  std::function<void(const std::string&)> fnAddRecentFile;
  std::function<void(const QString&)> fnSetStatusText;
  // The screen point at the middle of status pane n (counted from 0), if shown.
  std::function<std::optional<QPoint>(int)> fnPaneCentre;
  // Runs the aquifer data sheet (the application knows the pages' environment).
  std::function<bool(CVeldDoc&, AquiferRecord&)> fnRunAquiferDataSheet;

  // What the sheets and dialogs the core opens stand on (none: they answer Cancel).
  const FrameworkEnv* pEnv = nullptr;
  // Where the parameter combos of the toolbar live.
  std::function<void(const ParameterToolbarRecord&)> fnParameterToolbar;
  std::function<void(double, bool)> fnParameterValue;

  int MessageBox(const MessageRequest& rq) override;
  bool RunSolutionChooser(SolutionChooserRequest& rq) override;
  bool RunAutoMatchSheet(AutoMatchRecord& rec) override;
  bool RunTestTypeDialog(TestTypeRequest& rq) override;
  void SetParameterToolbar(const ParameterToolbarRecord& rec) override;
  void ShowParameterToolbarValue(double dValue, bool bSelect) override;
  void ShowBalloonTip(const BalloonRequest& rq) override;
  void ShowHelpPopup(const std::string& strText) override;
  bool RunUnitsSheet(UnitsRecord& units, int nTestType) override;
  bool RunAnnotationsSheet(CVeldDoc& doc, AnnotationsRecord& rec) override;
  bool ChooseNewDataSet(NewDataSetRequest& rq) override;
  bool RunPumpingTestTypeDialog(int& bSingleWell) override;
  bool RunNewDataSetWizard(NewDataSetRecord& rec) override;
  bool RunDosImportWizard(DosImportRequest& rq) override;
  bool RunSelectWellDialog(SelectWellRequest& rq) override;
  void BeginProgress(const std::string& strTitle, int nSteps) override;
  void StepProgress() override;
  void EndProgress() override;
  void BeginWaitCursor() override;
  void EndWaitCursor() override;
  bool RunFileDialog(FileDialogRequest& rq) override;
  void AddToRecentFileList(const std::string& strPath) override;
  void SetStatusText(const std::string& strText) override;
  bool EditWell(WellEditRequest& rq) override;
  bool RunWellSheet(CVeldDoc& doc) override;
  bool RunImportWellDialog(ImportWellRequest& rq) override;
  bool RunObsImportWizard(const ObsImportRequest& rq) override;
  bool RunRatesImportWizard(const RatesImportRequest& rq) override;
  bool RunMatchToolbox(ToolboxRecord& rec) override;
  bool RunAquiferDataSheet(CVeldDoc& doc, AquiferRecord& rec) override;
  // The mound calculator; its Contour button reaches the active view of the main window.
  bool RunMoundDialog(MoundDialogRequest& rq) override;
  bool RunAQSystemSheet(AQSystemSheetRecord& rec) override;
  bool RunAQUnitSheet(AQUnitSheetRecord& rec) override;
  bool RunAQLayerSheet(AQLayerSheetRecord& rec) override;

private:
  QPointer<QWidget> m_pMainWnd;
  const FrameworkEnv* m_pEnv = nullptr;
  std::unique_ptr<CProgressWnd> m_pProgress;
  int m_nProgressSteps = 0;
  int m_nProgressDone = 0;
};

// "Desc|pattern|Desc|pattern||" as a Qt name filter list ("Desc (pattern);;...").
// "*.*" becomes "*", which matches names without a dot too.
QString QtNameFilters(const std::string& strFilter);

}  // namespace veld
