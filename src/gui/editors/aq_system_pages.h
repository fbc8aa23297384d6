#pragma once
// The property pages and sheets of the aquifer system, a unit and a layer. Each
// sheet holds one page, has no Apply button, and moves a plain record: loaded into
// the page before the sheet shows, taken back after OK. Cancel gives back the
// record it was loaded with, so the object stays as it was.

#include <QString>
#include <string>

#include "gui/framework/my_property_page.h"
#include "gui/framework/my_property_sheet.h"
#include "model/aq_system.h"
#include "platform/ui_services.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace veld {

// The help page of the aquifer system's pages: the system, its units and layers.
inline constexpr const char* kAquiferSystemHelpKey = "Aquifer System";

class CIntegerEdit;
class CNumberEdit;

class CAQSystemPage : public CMyPropertyPage {
  Q_OBJECT
public:
  using Record = AQSystemSheetRecord;
  static QString SheetCaption() { return tr("Aquifer System Properties"); }

  explicit CAQSystemPage(const FrameworkEnv& env, QWidget* pParent = nullptr);
  void LoadRecord(const Record& rec);
  void StoreRecord(Record& rec) const;

  std::string m_strName;
  int m_nModelIndex = -1;

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  QLineEdit* m_pName;
  QComboBox* m_pModel;
};

class CAQUnitPage : public CMyPropertyPage {
  Q_OBJECT
public:
  using Record = AQUnitSheetRecord;
  static QString SheetCaption() { return tr("Aquifer/Aquitard Unit Properties"); }

  explicit CAQUnitPage(const FrameworkEnv& env, QWidget* pParent = nullptr);
  void LoadRecord(const Record& rec);
  void StoreRecord(Record& rec) const;

  std::string m_strName;
  int m_bActive = 0;
  int m_nTypeIndex = -1;

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  QLineEdit* m_pName;
  QComboBox* m_pType;
  QCheckBox* m_pActive;
};

class CAQLayerPage : public CMyPropertyPage {
  Q_OBJECT
public:
  using Record = AQLayerSheetRecord;
  static QString SheetCaption() { return tr("Aquifer/Aquitard Layer Properties"); }

  explicit CAQLayerPage(const FrameworkEnv& env, QWidget* pParent = nullptr);
  void LoadRecord(const Record& rec);
  void StoreRecord(Record& rec) const;
  bool OnInitDialog() override;

  int m_bDoublePorosity = 0;
  std::string m_strName;
  double m_dThickness = 0.0;
  int m_nSublayers = 0;
  std::string m_strUnitsLabel = "ft";

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  QLineEdit* m_pName;
  CNumberEdit* m_pThickness;
  CIntegerEdit* m_pSublayers;
  QCheckBox* m_pDoublePorosity;
  QLabel* m_pUnits;
};

// A single-page sheet without Apply over one of the pages above.
template <class Page>
class CAQPropSheet : public CMyPropertySheet {
public:
  using Record = typename Page::Record;
  explicit CAQPropSheet(const FrameworkEnv& env, QWidget* pParent = nullptr)
      : CMyPropertySheet(env, Page::SheetCaption(), pParent), m_page(env) {
    SetNoApply();
    AddPage(&m_page);
  }
  void LoadRecord(const Record& rec) { m_page.LoadRecord(rec); }
  Record GetRecord() const {
    Record rec;
    m_page.StoreRecord(rec);
    return rec;
  }
  Page m_page;
};

using CAQSystemPropSheet = CAQPropSheet<CAQSystemPage>;
using CAQUnitPropSheet = CAQPropSheet<CAQUnitPage>;
using CAQLayerPropSheet = CAQPropSheet<CAQLayerPage>;

// Runs the sheet modally on the record; true after OK, with the edited values in it.
template <class Sheet>
bool RunAQPropSheet(const FrameworkEnv& env, typename Sheet::Record& rec, QWidget* pParent) {
  Sheet sheet(env, pParent);
  sheet.LoadRecord(rec);
  if (sheet.DoModal() != IDOK) return false;
  rec = sheet.GetRecord();
  return true;
}

}  // namespace veld
