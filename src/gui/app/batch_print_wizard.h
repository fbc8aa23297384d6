#pragma once
// File > Batch Print: a two-step wizard that collects the data-set files and the view
// kinds to print from each, and whether the active data set's formats are applied to
// every batch data set. The command that runs it is CVeldApp::OnFileBatchPrint.

#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/framework/my_property_page.h"
#include "gui/framework/my_property_sheet.h"

class QCheckBox;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace veld {

class CPrintJob;
class CVeldView;

// The kinds of the check list, in list order, with the view mode each prints.
struct BatchPrintKind {
  const char* pText;
  int nMode;
};
inline constexpr int kBatchPrintKindCount = 15;
const BatchPrintKind* BatchPrintKinds();

// Where batch printing puts its pages: the printer, or a recorder in tests.
class CBatchPrintSink {
public:
  virtual ~CBatchPrintSink() = default;
  // The print dialog before the first page; false when it was cancelled.
  virtual bool RunPrintDialog(CVeldView& view) = 0;
  // Prints the view's current mode without a dialog.
  virtual void PrintPage(CVeldView& view) = 0;
  // The batch is over: the pages printed so far make one finished job.
  virtual void EndBatch() {}
};

// The printer: its dialog once, then every page of the batch in one print job, so that a
// printer writing to a file keeps every data set's pages.
class CPrinterBatchSink : public CBatchPrintSink {
public:
  CPrinterBatchSink();
  ~CPrinterBatchSink() override;
  bool RunPrintDialog(CVeldView& view) override;
  void PrintPage(CVeldView& view) override;
  void EndBatch() override;

private:
  std::unique_ptr<CPrintJob> m_pJob;
};

class CBatchPrintPage : public CMyPropertyPage {
  Q_OBJECT
public:
  explicit CBatchPrintPage(const FrameworkEnv& env);

  bool OnInitDialog() override;
  bool OnKillActive() override;
  void OnCheckAll();
  void OnClearAll();
  void OnBrowse();
  void OnClearFiles();
  // Replaces the file list (what Browse does with the chosen files).
  void SetFiles(const QStringList& files);

  int GetFileCount() const { return static_cast<int>(m_files.size()); }
  std::string GetFileName(int nIndex) const;
  int GetCheck(int nKind) const;
  void SetCheck(int nKind, int nCheck);

  QListWidget* KindList() const { return m_pKinds; }
  QListWidget* FileList() const { return m_pFiles; }
  // The file chooser of Browse (several files at once); empty: cancelled.
  std::function<QStringList()> fnChooseFiles;

private:
  void ReadChecks();
  std::vector<std::string> m_files;
  std::vector<int> m_checks;
  QListWidget* m_pKinds;
  QListWidget* m_pFiles;
};

class CBatchPrintFormatPage : public CMyPropertyPage {
  Q_OBJECT
public:
  explicit CBatchPrintFormatPage(const FrameworkEnv& env);
  bool OnInitDialog() override;
  void OnUseFormats();
  void OnApplyFormats();

  QRadioButton* ApplyRadio() const { return m_pApply; }
  QCheckBox* SaveCopyCheck() const { return m_pSaveCopy; }
  QCheckBox* IgnoreXCheck() const { return m_pIgnoreX; }
  QCheckBox* IgnoreYCheck() const { return m_pIgnoreY; }

  int m_nApplyFormats = 0;
  int m_bSaveCopy = 0;
  int m_bIgnoreAutoX = 0;
  int m_bIgnoreAutoY = 0;

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  void EnableChecks(bool bEnable);
  QRadioButton* m_pUse;
  QRadioButton* m_pApply;
  QCheckBox* m_pSaveCopy;
  QCheckBox* m_pIgnoreX;
  QCheckBox* m_pIgnoreY;
};

class CBatchPrintWizard : public CMyPropertySheet {
  Q_OBJECT
public:
  CBatchPrintWizard(const FrameworkEnv& env, QWidget* pParent = nullptr);

  // The check flag of the kind that prints this mode; 0 for modes no kind prints.
  int IsPlotChecked(int nMode) const;
  void GetFormatOptions(int& nApply, int& bSaveCopy, int& bIgnoreX, int& bIgnoreY) const;

  CBatchPrintPage& FilesPage() { return m_files; }
  CBatchPrintFormatPage& FormatPage() { return m_format; }

private:
  CBatchPrintPage m_files;
  CBatchPrintFormatPage m_format;
};

}  // namespace veld
