#pragma once
// "Observation Filters" and "Pumping Period Filters": the rules that thin a series of
// time-displacement or time-rate pairs, handed over as a filter record (model/well_filter.h)
// that the tables of the well editor and the import wizards then apply point by point.
//
// The numbers are remembered in the settings sections "ObsFilters" and "RateFilters"; the
// rule check boxes start from their defaults every time. A dialog built and never shown
// gives the remembered numbers and default rules (the import wizards use it so).

#include "gui/framework/my_dialog.h"
#include "model/well_filter.h"

class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QLineEdit;

namespace veld {

inline constexpr const char* kObsFiltersSection = "ObsFilters";
inline constexpr const char* kRateFiltersSection = "RateFilters";

// What both dialogs share: rule check boxes that switch their fields, and the time window.
class CFilterDlg : public CMyDialog {
  Q_OBJECT
public:
  void OnOK() override;
  QLineEdit* FromField() const { return m_pFrom; }
  QLineEdit* ToField() const { return m_pTo; }
  QCheckBox* WindowCheck() const { return m_pWindow; }

  int m_bWindow = 0;
  double m_dFromTime = 0.0;
  double m_dToTime = 1.0;

protected:
  CFilterDlg(const FrameworkEnv& env, QWidget* pParent);
  // A check box that enables the given fields while it is ticked.
  QCheckBox* AddRule(const QString& strText, const char* pszName, std::initializer_list<QWidget*> fields);
  // The "Filter Window" group: the check box and the From and To fields.
  QGroupBox* MakeWindowGroup();
  // The window's check box and fields; both dialogs take times from 0 to 1e9.
  void ExchangeWindow(CDataExchange& dx);
  virtual void SaveNumbers() = 0;

private:
  QCheckBox* m_pWindow = nullptr;
  QLineEdit* m_pFrom = nullptr;
  QLineEdit* m_pTo = nullptr;
};

class CObsFilterDlg : public CFilterDlg {
  Q_OBJECT
public:
  static constexpr int kMaxInterval = 10000;

  explicit CObsFilterDlg(const FrameworkEnv& env, QWidget* pParent = nullptr);
  // Clears the record and fills its rules; false without a record.
  bool GetFilterSpec(ObsFilterRecord* pRec) const;

  int m_bDiscardTime = 1;
  int m_bDiscardValue = 0;
  int m_bLogTime = 0;
  double m_dMinLogTimeChange = 0.1;
  int m_bValueChange = 0;
  double m_dMinValueChange = 0.0;
  int m_bEveryNth = 0;
  int m_nInterval = 1;

protected:
  void DoDataExchange(CDataExchange& dx) override;
  void SaveNumbers() override;

private:
  QCheckBox* m_pDiscardTime;
  QCheckBox* m_pDiscardValue;
  QCheckBox* m_pLogTime;
  QCheckBox* m_pValueChange;
  QCheckBox* m_pEveryNth;
  QLineEdit* m_pMinLogTime;
  QLineEdit* m_pMinValue;
  QLineEdit* m_pInterval;
};

class CRateFilterDlg : public CFilterDlg {
  Q_OBJECT
public:
  explicit CRateFilterDlg(const FrameworkEnv& env, QWidget* pParent = nullptr);
  bool GetFilterSpec(RateFilterRecord* pRec) const;

  int m_bDiscardTime = 1;
  int m_bDiscardRate = 1;
  int m_bRateChange = 0;
  double m_dMinRateChange = 1.0;

protected:
  void DoDataExchange(CDataExchange& dx) override;
  void SaveNumbers() override;

private:
  QCheckBox* m_pDiscardTime;
  QCheckBox* m_pDiscardRate;
  QCheckBox* m_pRateChange;
  QLineEdit* m_pMinRate;
};

// The rules a filter record holds, in the dialogs' words ("Discard time <= 0.0; ..."),
// for messages that must say what the filters were; "no filter" when none is on.
QString DescribeFilterRules(const ObsFilterRecord& rec);
QString DescribeFilterRules(const RateFilterRecord& rec);

}  // namespace veld
