#pragma once
// The one-step wizard of File>New's DOS entry: the older keyword data set to import, or
// the choice to convert every "*.dat" of its folder instead (CVeldDoc::ImportDosDataSets).

#include <string>

#include "gui/framework/my_property_page.h"
#include "gui/framework/my_property_sheet.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;

namespace veld {

struct DosImportRequest;

class CDosImportPage : public CMyPropertyPage {
  Q_OBJECT
public:
  explicit CDosImportPage(const FrameworkEnv& env);
  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnKillActive() override;
  bool OnWizardFinish() override;
  void OnBrowse();
  void OnViewImportFile();

  std::string m_strFileName;
  int m_bConvertAll = 0;
  int m_bShowReplaceWarning = 1;

  QLineEdit* FileEdit() const { return m_pFile; }
  QCheckBox* ConvertAllCheck() const { return m_pConvertAll; }
  QGroupBox* WarningGroup() const { return m_pWarning; }

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  bool TakeFields();
  QLineEdit* m_pFile;
  QCheckBox* m_pConvertAll;
  QGroupBox* m_pWarning;
};

class CDosImportWizard : public CMyPropertySheet {
  Q_OBJECT
public:
  explicit CDosImportWizard(const FrameworkEnv& env, QWidget* pParent = nullptr);
  void SetPageFlag(int nValue) { m_page.m_bShowReplaceWarning = nValue; }
  CDosImportPage& Page() { return m_page; }

private:
  CDosImportPage m_page;
};

// Runs the wizard for the request; true after Finish, with the file name and the choice.
bool RunDosImportWizard(const FrameworkEnv& env, DosImportRequest& rq, QWidget* pParent);

}  // namespace veld
