#pragma once
// Tools > Orifice Weir: the "Discharge from Orifice Weir" dialog, which writes a table of well
// discharge against manometer height for a circular orifice weir as a text or HTML report.
// Nothing is remembered.

#include <QString>
#include <functional>
#include <string>

#include "gui/framework/my_dialog.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace veld {

class CNumberEdit;
struct OrificeWeirUnits;

class COrificeWeirDlg : public CMyDialog {
  Q_OBJECT
public:
  explicit COrificeWeirDlg(const FrameworkEnv& env, QWidget* pParent = nullptr);

  bool OnInitDialog() override;
  void OnInches();
  void OnMetric();
  // Checks the diameters, asks for a file, writes the table and offers to open it.
  void OnReport();

  std::string m_strLengthUnits = "inches";
  std::string m_strRateUnits = "gpm";
  double m_d = 4.0;
  double m_D = 6.0;

  // Opens a written report; tests replace it.
  std::function<bool(const QString&)> fnOpenFile;

  QPushButton* ReportButton() const { return m_pReport; }

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  const OrificeWeirUnits& Units() const;
  void ShowUnits();

  CNumberEdit* m_pD;
  CNumberEdit* m_pPipe;
  QLabel* m_pDUnits;
  QLabel* m_pPipeUnits;
  QRadioButton* m_pInches;
  QRadioButton* m_pMetric;
  QPushButton* m_pReport;
};

int RunOrificeWeirDlg(const FrameworkEnv& env, QWidget* pParent);

}  // namespace veld
