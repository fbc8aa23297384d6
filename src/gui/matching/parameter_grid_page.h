#pragma once
// The Parameters tab of the matching dialogs: the current solution's parameters in
// a grid (name, value, minimum, maximum and, for the automatic sheet, whether the
// estimation varies it). Values show times their display factors with "%g"; only
// the cells the user changed are read back, so an untouched value keeps every digit.
// A value or bound outside the parameter's validity limits, or a cell that is not a
// number, keeps the page with a balloon at the cell.

#include <QString>
#include <vector>

#include "gui/framework/my_grid_page.h"
#include "platform/ui_services.h"

namespace veld {

inline constexpr int ID_TOOLBOX_CURRENT_VALUES = 1218;
inline constexpr int ID_TOOLBOX_ESTIMATES = 1219;
inline constexpr int ID_TOOLBOX_INITIAL_VALUES = 1220;

class CParameterGridPage : public CMyGridPage {
  Q_OBJECT
public:
  explicit CParameterGridPage(const FrameworkEnv& env, QWidget* pParent = nullptr);

  // Binds the page to the sheet's parameters, which it edits in place on OK.
  void SetParameters(std::vector<MatchParameter>* pParams) { m_pParams = pParams; }
  // The rows shown: the first k parameters (those of the plot); negative: all of them.
  // The others are neither shown nor read back.
  void SetShownParameterCount(int k) { m_nShownCount = k; }
  int ShownParameterCount() const;
  void RefreshIfBound();
  void SetAutomaticMode(bool bOn);
  void SetToolboxMode(bool bOn);
  bool IsToolboxMode() const { return m_bToolboxMode; }

  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnKillActive() override;
  bool Validate() override;
  void OnOK() override;
  void FillGrid() override;
  void EndEdit() override;
  QStringList GetListChoices(int nDataCol) const override;

  // Reads the grid back into the parameters and checks them against their limits;
  // false (with the balloon at the cell) at the first failure.
  bool ReadBackAndValidate();

protected:
  std::vector<MatchParameter>* Params() const { return m_pParams; }
  // Shows one column of numbers (display units) in place of the Value column.
  void FillValueColumn(const std::vector<double>& values);

private:
  void Refuse(int nDataRow, int nDataCol, const QString& strText);
  // The grid row that shows parameter nParam (its name as filled), -1 when none does.
  int GridRowOf(size_t nParam) const;

  std::vector<MatchParameter>* m_pParams = nullptr;
  int m_nShownCount = -1;
  bool m_bAutomaticMode = false;
  bool m_bToolboxMode = false;
  // The texts the grid was filled with: a cell that still shows its text is unchanged.
  std::vector<QStringList> m_shown;
  // Values the Value column was refilled with, exact (NaN where it was not).
  std::vector<double> m_refilled;
};

// The toolbox's tab: no Estimation column, and three buttons that refill the Value
// column from the current values, the estimates or the initial values.
class CParameterToolboxPage : public CParameterGridPage {
  Q_OBJECT
public:
  explicit CParameterToolboxPage(const FrameworkEnv& env, QWidget* pParent = nullptr);
  void OnValuesCommand(int nId);
};

}  // namespace veld
