#pragma once
// The property page of the radial finite-difference settings (template 302): the
// number of columns of the radial grid, its inner radius and spacing multiplier, and
// the first time step with its multiplier. The page moves the five values between
// its fields and a settings record; the caller applies the record to the
// document's CFDRadial. No command of the program opens it.

#include <QString>

#include "gui/framework/my_property_page.h"
#include "solutions/fd_radial.h"

class QLineEdit;

namespace veld {

class CFDRadialPage : public CMyPropertyPage {
  Q_OBJECT
public:
  using Record = FDRadialSettings;
  static constexpr int kTemplateId = 302;
  static QString SheetCaption() { return tr("F-D Radial Properties"); }

  explicit CFDRadialPage(const FrameworkEnv& env, QWidget* pParent = nullptr);
  void LoadRecord(const Record& rec) { m_settings = rec; }
  void StoreRecord(Record& rec) const { rec = m_settings; }

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  Record m_settings;
  QLineEdit* m_pColumns;
  QLineEdit* m_pInnerRadius;
  QLineEdit* m_pSpacing;
  QLineEdit* m_pInitialStep;
  QLineEdit* m_pStepMultiplier;
};

}  // namespace veld
