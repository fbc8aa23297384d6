#pragma once
// The observation and rate import wizards: three steps (open the file, confirm its
// structure, choose transformations and filters) whose Finish reads a logger or delimited
// text file (import/import_file.h) into one well's observations or rate periods. Both
// wizards share the pages below; a page knows from its sheet which series it fills. The
// wizards remember their last file, layout and transformation in the settings sections
// "ObsImportWizard" and "RatesImportWizard" and offer them again for the same file.

#include <QString>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "gui/framework/my_dialog.h"
#include "gui/framework/my_property_page.h"
#include "gui/framework/my_property_sheet.h"
#include "import/import_file.h"
#include "model/well_filter.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace veld {

class CImportWizard;
class CWell;

inline constexpr const char* kObsImportSection = "ObsImportWizard";
inline constexpr const char* kRatesImportSection = "RatesImportWizard";

// The open-file dialog of the imports (text, comma-delimited and Levelogger files), shown
// through the UiServices so that tests can answer it.
class CImportFileDialog {
public:
  explicit CImportFileDialog(UiServices& ui) : m_ui(ui) {}
  // Starts the dialog in the folder of the path (none: the dialog's default folder).
  void SetInitialPath(const std::string& strPath);
  // True after OK, with the chosen path.
  bool DoModal();
  const std::string& GetPathName() const { return m_strPath; }

private:
  UiServices& m_ui;
  std::string m_strFolder;
  std::string m_strPath;
};

// "Import Date": asks for a four-digit year for a date written with a short one. It cannot
// be refused: closing it keeps the suggested year.
class CImportDateDlg : public CMyDialog {
  Q_OBJECT
public:
  explicit CImportDateDlg(const FrameworkEnv& env, QWidget* pParent = nullptr);
  void SetDateText(const std::string& str) { m_strDate = str; }
  void SetYearText(const std::string& str) { m_strYear = str; }
  const std::string& GetYearText() const { return m_strYear; }
  void OnCancel() override { OnOK(); }
  QLineEdit* YearEdit() const { return m_pYear; }

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  std::string m_strDate;
  std::string m_strYear;
  QLabel* m_pDate;
  QLineEdit* m_pYear;
};

// The part every step shares: its wizard, and a refusal in a balloon at a field.
class CImportPage : public CMyPropertyPage {
  Q_OBJECT
public:
  using CMyPropertyPage::CMyPropertyPage;
  CImportWizard& Wizard() const;
  bool IsRates() const;

protected:
  void RefuseAt(QWidget* pControl, const QString& strText);
};

// Step 1: the file and the append option.
class CImportFilePage : public CImportPage {
  Q_OBJECT
public:
  CImportFilePage(const FrameworkEnv& env, bool bRates);
  bool OnInitDialog() override;
  bool OnKillActive() override;
  void OnBrowse();
  void OnViewFile();

  std::string m_strFileName;
  int m_bAppend = 0;
  QLineEdit* FileEdit() const { return m_pFile; }
  QCheckBox* AppendCheck() const { return m_pAppend; }

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  bool OpenImportFile(CImportFile& file, const std::string& strName);

  QLineEdit* m_pFile;
  QCheckBox* m_pAppend;
};

// Step 2: the columns the analysis found, confirmed or corrected.
class CImportStructurePage : public CImportPage {
  Q_OBJECT
public:
  static constexpr int kMaxSpinRow = 32767;

  CImportStructurePage(const FrameworkEnv& env, bool bRates);
  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnKillActive() override;
  void OnSelectStartingRow();

  int m_nColumns = 2, m_nStartRow = 1, m_nTimeColumn = 0, m_nDateColumn = 0, m_nClockColumn = 0;
  int m_nValueColumn = 0, m_nWeightColumn = 0;  // the value is the rate in the rate wizard
  int m_bUseTime = 0, m_bUseDateTime = 0, m_bUseValue = 0, m_bUseWeight = 0;

  QLineEdit* Field(const char* pszName) const;
  QCheckBox* Check(const char* pszName) const;
  QLabel* FileTypeLabel() const { return m_pFileType; }

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  bool CheckColumns();
  void ShowStartRowSpin();
  QLineEdit* m_pFileName;
  QLabel* m_pFileType;
  QToolButton* m_pRowUp = nullptr;
  QToolButton* m_pRowDown = nullptr;
  bool m_bActivated = false;
};

// Step 3: transformations and filters; Finish imports.
class CImportTransformPage : public CImportPage {
  Q_OBJECT
public:
  CImportTransformPage(const FrameworkEnv& env, bool bRates);
  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnWizardFinish() override;
  void OnFilters();
  void OnViewFile();

  int m_bSubtractTime = 0, m_bSubtractValue = 0, m_bMultiplyTime = 0, m_bMultiplyValue = 0;
  double m_dTimeShift = 0.0, m_dValueShift = 0.0, m_dTimeFactor = 1.0, m_dValueFactor = 1.0;
  ObsFilterRecord m_obsFilter;
  RateFilterRecord m_rateFilter;
  std::string m_strTimeUnit;
  ImportLayout m_copy;  // the layout it imports with

  QLineEdit* Field(const char* pszName) const;
  QCheckBox* Check(const char* pszName) const;

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  bool ImportObservations(CImportFile& file, CWell& well);
  bool ImportRates(CImportFile& file, CWell& well);
  // Tells, before anything is stored, that the filters kept more records (nKept) than fit
  // beside the nStored that stay; false when the user stops.
  bool ConfirmRoom(std::size_t nKept, int nStored, const QString& strWhat);
  // The closing report; on a failed record the user may view where it happened.
  void Report(const QString& strCounts, CImportFile& file, bool bFailed, int nRead, const char* pszError);
  // The report of a pass that stored nothing (strFilter: the filters' rules in words).
  bool ReportNothingStored(bool bFailed, CImportFile& file, int nRead, const QString& strFilter);
  QString TransformText() const;
  // Dates read in the order of day and month they are written in, before anything is
  // stored: an order the dates show is taken (and told in the report), the user is asked
  // where they cannot tell, and dates that no order reads stop the import. False: nothing
  // is imported.
  bool SettleDateOrder(CImportFile& file);
  QString m_strDateNote;  // the report's line on the order of the dates
  bool m_bActivated = false;
};

// The sheet both wizards stand on: the shared layout, the target well and the settings.
class CImportWizard : public CMyPropertySheet {
  Q_OBJECT
public:
  ~CImportWizard() override;
  void SetWell(CWell* pWell) { m_pWell = pWell; }
  CWell* GetWell() const { return m_pWell; }
  void SetOwner(void* pOwner) { m_pOwner = pOwner; }
  bool IsRates() const { return m_bRates; }
  const char* Section() const { return m_bRates ? kRatesImportSection : kObsImportSection; }
  // The file imported last time (the settings' "FileName" when the wizard opened).
  const std::string& LastFile() const { return m_strLastFile; }

  ImportLayout m_layout;
  std::string m_strSavedFolder;  // the process's folder when step 1 was built, restored on close

  // The file step 1 read and analysed, kept for the later steps so that a file is read
  // once: null when it is another file, or the file changed on the disk since.
  CImportFile* OpenedFile(const std::string& strName);
  void KeepOpenedFile(std::unique_ptr<CImportFile> pFile);

protected:
  CImportWizard(const FrameworkEnv& env, QWidget* pParent, bool bRates);

private:
  bool m_bRates;
  CWell* m_pWell = nullptr;
  void* m_pOwner = nullptr;
  std::string m_strLastFile;
  std::unique_ptr<CImportFile> m_pOpened;
  std::uintmax_t m_nOpenedSize = 0;
  std::filesystem::file_time_type m_openedTime;
};

class CObsImportFilePage : public CImportFilePage {
  Q_OBJECT
public:
  explicit CObsImportFilePage(const FrameworkEnv& env) : CImportFilePage(env, false) {}
};
class CObsImportStructurePage : public CImportStructurePage {
  Q_OBJECT
public:
  explicit CObsImportStructurePage(const FrameworkEnv& env) : CImportStructurePage(env, false) {}
};
class CObsImportTransformPage : public CImportTransformPage {
  Q_OBJECT
public:
  explicit CObsImportTransformPage(const FrameworkEnv& env) : CImportTransformPage(env, false) {}
};
class CRatesImportFilePage : public CImportFilePage {
  Q_OBJECT
public:
  explicit CRatesImportFilePage(const FrameworkEnv& env) : CImportFilePage(env, true) {}
};
class CRatesImportStructurePage : public CImportStructurePage {
  Q_OBJECT
public:
  explicit CRatesImportStructurePage(const FrameworkEnv& env) : CImportStructurePage(env, true) {}
};
class CRatesImportTransformPage : public CImportTransformPage {
  Q_OBJECT
public:
  explicit CRatesImportTransformPage(const FrameworkEnv& env) : CImportTransformPage(env, true) {}
};

class CObsImportWizard : public CImportWizard {
  Q_OBJECT
public:
  explicit CObsImportWizard(const FrameworkEnv& env, QWidget* pParent = nullptr);
  // A non-empty time unit replaces step 3's default "min".
  void SetUnits(const std::string& strLength, const std::string& strTime);

  CObsImportFilePage m_filePage;
  CObsImportStructurePage m_structurePage;
  CObsImportTransformPage m_transformPage;
};

class CRatesImportWizard : public CImportWizard {
  Q_OBJECT
public:
  explicit CRatesImportWizard(const FrameworkEnv& env, QWidget* pParent = nullptr);
  // A non-empty time unit becomes step 3's (none: dates give seconds).
  void SetUnits(const std::string& strTime);

  CRatesImportFilePage m_filePage;
  CRatesImportStructurePage m_structurePage;
  CRatesImportTransformPage m_transformPage;
};

// The wizards as the wells start them (UiServices::RunObsImportWizard and
// RunRatesImportWizard); true after Finish.
bool RunObsImportWizard(const FrameworkEnv& env, const ObsImportRequest& rq, QWidget* pParent);
bool RunRatesImportWizard(const FrameworkEnv& env, const RatesImportRequest& rq, QWidget* pParent);

}  // namespace veld
