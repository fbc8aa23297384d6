#pragma once
// File > Page Setup: the Margins page (four margins in inches, 0 to 3) and the Print
// page (header and footer of the text pages, rotation of the y-axis label).

#include <array>

#include "gui/framework/my_check_list_page.h"
#include "gui/framework/my_property_page.h"
#include "gui/framework/my_property_sheet.h"

namespace veld {

class CNumberEdit;

// The largest margin the Margins page accepts, in inches.
inline constexpr double kMaxPageMargin = 3.0;

class CPageSetupMarginsPage : public CMyPropertyPage {
  Q_OBJECT
public:
  explicit CPageSetupMarginsPage(const FrameworkEnv& env, QWidget* pParent = nullptr);
  // Top, bottom, left, right.
  std::array<double, 4> m_margins{0.5, 0.5, 0.5, 0.5};
  CNumberEdit* Edit(int i) const { return m_edits[static_cast<std::size_t>(i)]; }

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  std::array<CNumberEdit*, 4> m_edits{};
};

class CPageSetupOptionsPage : public CMyCheckListPage {
  Q_OBJECT
public:
  explicit CPageSetupOptionsPage(const FrameworkEnv& env, QWidget* pParent = nullptr);
};

class CPageSetupSheet : public CMyPropertySheet {
  Q_OBJECT
public:
  CPageSetupSheet(const FrameworkEnv& env, QWidget* pParent = nullptr);
  void SetMargins(double dTop, double dBottom, double dLeft, double dRight);
  void GetMargins(double& dTop, double& dBottom, double& dLeft, double& dRight) const;
  void SetOptions(int bHeader, int bFooter, int bRotate, int bForceRotation);
  void GetOptions(int& bHeader, int& bFooter, int& bRotate, int& bForceRotation) const;
  CPageSetupMarginsPage& MarginsPage() { return m_margins; }
  CPageSetupOptionsPage& OptionsPage() { return m_options; }

private:
  CPageSetupMarginsPage m_margins;
  CPageSetupOptionsPage m_options;
};

}  // namespace veld
