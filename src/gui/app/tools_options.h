#pragma once
// Tools > Customize: the paths of the outside programs of the Tools menu, starting in
// the last data folder, the two performance options, cursor tracking and sound.
// The command fills the sheet through the Set accessors and reads the Get accessors
// back after OK.

#include <string>
#include <vector>

#include "gui/framework/my_property_page.h"
#include "gui/framework/my_property_sheet.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace veld {

class CToolsAppsPage : public CMyPropertyPage {
  Q_OBJECT
public:
  explicit CToolsAppsPage(const FrameworkEnv& env);

  bool OnInitDialog() override;
  bool OnKillActive() override;
  void OnSelChange(int nIndex);
  void OnFindApp();

  QComboBox* AppList() const { return m_pList; }
  QLineEdit* PathEdit() const { return m_pPath; }

  std::vector<std::string> m_names;
  std::vector<std::string> m_paths;
  int m_nCurrent = 0;

private:
  void StorePath();
  QComboBox* m_pList;
  QLineEdit* m_pPath;
  QPushButton* m_pFind;
};

// A page of one check box exchanged with one int.
class CToolsCheckPage : public CMyPropertyPage {
  Q_OBJECT
public:
  CToolsCheckPage(const FrameworkEnv& env, const QString& strCaption, const QString& strCheck);
  QCheckBox* Check() const { return m_pCheck; }
  int m_nValue = 0;

protected:
  void DoDataExchange(CDataExchange& dx) override;
  QCheckBox* m_pCheck;
};

class CToolsPriorityPage : public CToolsCheckPage {
  Q_OBJECT
public:
  explicit CToolsPriorityPage(const FrameworkEnv& env);
  QCheckBox* EscCheck() const { return m_pEsc; }
  int m_nPeekAndPump = 0;

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  QCheckBox* m_pEsc;
};

class CToolsOptions : public CMyPropertySheet {
  Q_OBJECT
public:
  CToolsOptions(const FrameworkEnv& env, QWidget* pParent = nullptr);

  void SetApplications(const std::string& strName, const std::string& strPath);
  std::string GetApplication(int nIndex) const;
  void SetStartup(int bKeep) { m_startup.m_nValue = bKeep; }
  void GetStartup(int& bKeep) const { bKeep = m_startup.m_nValue; }
  void SetPriority(int bOptimize, int bPeekAndPump);
  void GetPriority(int& bOptimize, int& bPeekAndPump) const;
  void SetTracking(int b) { m_tracking.m_nValue = b; }
  void GetTracking(int& b) const { b = m_tracking.m_nValue; }
  void SetSound(int bMute) { m_sound.m_nValue = bMute; }
  void GetSound(int& bMute) const { bMute = m_sound.m_nValue; }

  CToolsAppsPage& AppsPage() { return m_apps; }

private:
  CToolsAppsPage m_apps;
  CToolsCheckPage m_startup;
  CToolsPriorityPage m_priority;
  CToolsCheckPage m_tracking;
  CToolsCheckPage m_sound;
};

}  // namespace veld
