#pragma once
// File > Export's chooser of what to export: the kinds the view offers, in a list with
// the description of the selected one under it.

#include <QStringList>
#include <array>
#include <string>

#include "gui/framework/my_dialog.h"
#include "gui/views/export_writers.h"

class QLabel;
class QListWidget;

namespace veld {

class CFileExportDlg : public CMyDialog {
  Q_OBJECT
public:
  explicit CFileExportDlg(const FrameworkEnv& env, QWidget* pParent = nullptr);

  // Rebuilds the names and descriptions from the nine flags (ExportKind order).
  void SetChoices(const std::array<bool, kExportKindCount>& offered);
  bool OnInitDialog() override;
  void OnOK() override;

  QStringList m_names;
  QStringList m_descriptions;
  std::string m_strChoice;  // the chosen name after OK

  QListWidget* List() const { return m_pList; }
  QLabel* Description() const { return m_pDescription; }

private:
  void OnSelectionChanged();

  QListWidget* m_pList;
  QLabel* m_pDescription;
};

}  // namespace veld
