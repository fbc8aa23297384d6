#pragma once
// View > Options: the "View Options" sheet over a CViewOptions record. Its pages
// (Plots, Valid Time, Family, Derivative, Step Test, Distance, Settings) are added
// by the switches the view computes from the test, the solution and the plot type.
// Apply sends the edited record to the view (0x507), Revert the record as it came in.

#include <array>
#include <vector>

#include "gui/framework/my_check_list_page.h"
#include "gui/framework/my_dialog.h"
#include "gui/framework/my_property_page.h"
#include "gui/framework/my_property_sheet.h"
#include "model/display_formats.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QCheckBox;
class QLineEdit;

namespace veld {

class CNumberEdit;
class CIntegerEdit;

// The pages a sheet offers.
struct CViewOptionsPages {
  bool bPlots = true;
  bool bValidTime = false;
  bool bFamily = false;
  bool bDerivative = true;
  bool bStepTest = false;
  bool bDistance = false;
  bool bSettings = true;
};

// The custom family holds at most this many values.
inline constexpr int kMaxCustomFamily = 20;

// The order of the Plots page's items, as view-state indices.
inline constexpr std::array<int, 10> kPlotItemStates{0, 1, 2, 3, 4, 9, 5, 7, 6, 10};

class CViewOptionsPlotsPage : public CMyCheckListPage {
  Q_OBJECT
public:
  CViewOptionsPlotsPage(const FrameworkEnv& env, CViewOptions& options, QWidget* pParent = nullptr);
  void Load();   // the items from the record
  void Store();  // the record from the items

private:
  CViewOptions& m_o;
};

class CViewOptionsValidTimePage : public CMyPropertyPage {
  Q_OBJECT
public:
  CViewOptionsValidTimePage(const FrameworkEnv& env, CViewOptions& options, QWidget* pParent = nullptr);

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  CViewOptions& m_o;
  CNumberEdit *m_pU, *m_pS;
};

// New value of the custom family.
class CFamilyValueDlg : public CMyDialog {
  Q_OBJECT
public:
  CFamilyValueDlg(const FrameworkEnv& env, const QString& strLabel, QWidget* pParent = nullptr);
  double m_dValue = 0.0;
  CNumberEdit* Edit() const { return m_pEdit; }

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  CNumberEdit* m_pEdit;
};

class CViewOptionsFamilyPage : public CMyPropertyPage {
  Q_OBJECT
public:
  CViewOptionsFamilyPage(const FrameworkEnv& env, CViewOptions& options, QWidget* pParent = nullptr);
  void SetLabel(const QString& strName);
  QListWidget* List() const { return m_pList; }
  QPushButton* NewButton() const { return m_pNew; }
  void OnNew();

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  void EnableFields();
  CViewOptions& m_o;
  std::vector<double> m_reset;  // the values the sheet opened with
  int m_nMode = 0;              // 0-based radio index
  std::array<QRadioButton*, 3> m_modes{};
  CNumberEdit *m_pMax, *m_pMin;
  QLabel* m_pLabel;
  QListWidget* m_pList;
  QPushButton *m_pNew, *m_pDelete, *m_pClear, *m_pReset;
};

class CViewOptionsDerivativePage : public CMyPropertyPage {
  Q_OBJECT
public:
  CViewOptionsDerivativePage(const FrameworkEnv& env, CViewOptions& options, QWidget* pParent = nullptr);

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  void EnableFields();
  CViewOptions& m_o;
  int m_nMethod = 0;
  std::array<QRadioButton*, 4> m_methods{};
  CIntegerEdit* m_pSmoothing;
  CNumberEdit *m_pSpane, *m_pBourdet;
  QCheckBox* m_pSlugLog;
};

class CViewOptionsStepTestPage : public CMyPropertyPage {
  Q_OBJECT
public:
  CViewOptionsStepTestPage(const FrameworkEnv& env, CViewOptions& options, const QString& strUnits,
                           QWidget* pParent = nullptr);

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  CViewOptions& m_o;
  CNumberEdit* m_pTime;
};

class CDistanceDrawdownPage : public CMyPropertyPage {
  Q_OBJECT
public:
  CDistanceDrawdownPage(const FrameworkEnv& env, CViewOptions& options, QWidget* pParent = nullptr);
  void SetRange(const QString& strUnits, double dMin, double dMax);
  CNumberEdit* TimeEdit() const { return m_pTime; }

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  CViewOptions& m_o;
  CNumberEdit* m_pTime;
  QLabel *m_pUnits, *m_pRange;
};

class CViewOptionsSettingsPage : public CMyPropertyPage {
  Q_OBJECT
public:
  CViewOptionsSettingsPage(const FrameworkEnv& env, CViewOptions& options, QWidget* pParent = nullptr);
  QComboBox* Interval() const { return m_pInterval; }

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  CViewOptions& m_o;
  QComboBox *m_pInterval, *m_pPeriods;
};

// The curve resolution of a Plotting Interval index and the index of a resolution.
int CurveResolutionOfIndex(int nIndex);
int IndexOfCurveResolution(int nResolution);

class CViewOptionsSheet : public CMyPropertySheet {
  Q_OBJECT
public:
  CViewOptionsSheet(const FrameworkEnv& env, const CViewOptionsPages& pages, const CViewOptions& options,
                    const QString& strTimeUnits, QWidget* pParent = nullptr);
  // Family label and the Distance page's data range.
  void SetFamilyLabel(const QString& strName) { m_family.SetLabel(strName); }
  void SetDistanceRange(double dMin, double dMax) { m_distance.SetRange(m_strTimeUnits, dMin, dMax); }
  void GetOptions(CViewOptions& options);
  bool ApplyChanges() override;
  bool RevertChanges() override;
  const CViewOptionsPages& Pages() const { return m_pageSet; }
  CViewOptionsPlotsPage& PlotsPage() { return m_plots; }
  CViewOptionsFamilyPage& FamilyPage() { return m_family; }
  CDistanceDrawdownPage& DistancePage() { return m_distance; }
  CViewOptionsSettingsPage& SettingsPage() { return m_settings; }

private:
  const CViewOptionsPages m_pageSet;
  const QString m_strTimeUnits;
  CViewOptions m_options;
  CViewOptions m_original;
  CViewOptionsPlotsPage m_plots;
  CViewOptionsValidTimePage m_validTime;
  CViewOptionsFamilyPage m_family;
  CViewOptionsDerivativePage m_derivative;
  CViewOptionsStepTestPage m_stepTest;
  CDistanceDrawdownPage m_distance;
  CViewOptionsSettingsPage m_settings;
};

}  // namespace veld
