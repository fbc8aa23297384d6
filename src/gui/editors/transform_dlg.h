#pragma once
// "Math Operations" of the observation and rate tables. Both variants apply an arithmetic
// operation with a constant to one column of the selected rows (CTransformDlg); the
// observation variant can also take a cubic time trend off the displacements, the rate
// variant generate repeated pumping cycles. The dialogs only collect the choices; the
// table applies them row by row (model/well_table.h holds the arithmetic).
//
// The caller sets the data column (and, for rates, the time unit) before running the
// dialog and acts after OK only when one of the two check boxes is ticked.

#include <string>

#include "gui/framework/my_dialog.h"
#include "model/well_table.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace veld {

class CTransformDlg : public CMyDialog {
  Q_OBJECT
public:
  static constexpr double kMaxConstant = 1e10;

  // x + c, x - c, x * c, x / c or c by the chosen operation.
  double Apply(double x) const { return ApplyTransform(m_nOperation, m_dConstant, x); }
  bool OnInitDialog() override;
  void OnOK() override;
  // The choices as the table applies them.
  virtual TransformSpec GetTransformSpec() const;

  int m_bTransform = 0;
  int m_nDataVector = 0;  // 0 time, 1 displacement (or rate), 2 weight
  int m_nOperation = kTransformAdd;
  double m_dConstant = 1.0;
  std::string m_strUnits = "min";  // shown beside the cycle length

  QLineEdit* ConstantField() const { return m_pConstant; }

protected:
  CTransformDlg(const FrameworkEnv& env, QWidget* pParent);
  void DoDataExchange(CDataExchange& dx) override;
  // The "Transformation Operations" group, first in both variants.
  QGroupBox* TransformGroup() const { return m_pGroup; }

private:
  QCheckBox* m_pTransform;
  QComboBox* m_pData;
  QComboBox* m_pOperation;
  QLineEdit* m_pConstant;
  QGroupBox* m_pGroup;
};

class CGenerateRatesDlg : public CTransformDlg {
  Q_OBJECT
public:
  static constexpr int kMaxCycles = 100000;
  static constexpr double kMaxCycleLength = 1e100;

  explicit CGenerateRatesDlg(const FrameworkEnv& env, QWidget* pParent = nullptr);
  bool OnInitDialog() override;
  CycleSpec GetCycleSpec() const;

  int m_bGenerate = 0;
  int m_nCycles = 1;
  double m_dCycleLength = 1.0;
  double m_dSlope = 1.0;      // a
  double m_dIntercept = 0.0;  // b

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  QCheckBox* m_pGenerate;
  QLineEdit* m_pCycles;
  QLineEdit* m_pLength;
  QLineEdit* m_pSlope;
  QLineEdit* m_pIntercept;
  QLabel* m_pUnits;
};

class CGenerateObsDlg : public CTransformDlg {
  Q_OBJECT
public:
  explicit CGenerateObsDlg(const FrameworkEnv& env, QWidget* pParent = nullptr);
  // c1 t + c2 t^2 + c3 t^3
  double Trend(double t) const { return CubicTrend(m_c1, m_c2, m_c3, t); }
  TransformSpec GetTransformSpec() const override;

  int m_bTrend = 0;
  double m_c1 = 0.0, m_c2 = 0.0, m_c3 = 0.0;

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  QCheckBox* m_pTrend;
  QLineEdit* m_pC1;
  QLineEdit* m_pC2;
  QLineEdit* m_pC3;
};

}  // namespace veld
