#pragma once
// The pages of the aquifer data sheet. Each page moves its share of an
// AquiferRecord's values between its fields and its members: LoadRecord before the sheet
// shows, StoreRecord when the sheet collects the edited values.

#include <QString>
#include <array>
#include <string>
#include <vector>

#include "gui/framework/my_property_page.h"
#include "model/aquifer_record.h"

class QComboBox;
class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;

namespace veld {

class CNumberEdit;
class COffscreenButton;
class CVeldDoc;

// The checks of the aquifer values.
enum class AquiferRule {
  Positive,     // greater than 0
  AtMostOne,    // greater than 0 and at most 1
  NonNegative,  // 0 or greater
  Degrees,      // 0 to 360
};

// A page of number fields beside a length-unit label, refreshed whenever the page
// becomes active. Each field stands for one member of the record.
class CAquiferValuesPage : public CMyPropertyPage {
  Q_OBJECT
public:
  CAquiferValuesPage(const FrameworkEnv& env, const QString& strTab, const std::string& strHelpKey,
                     QWidget* pParent = nullptr);

  void LoadRecord(const AquiferValues& rec);
  void StoreRecord(AquiferValues& rec) const;
  void SetLengthUnits(const std::string& str) { m_strLengthUnits = str; }
  const std::string& GetLengthUnits() const { return m_strLengthUnits; }
  bool OnSetActive() override;

protected:
  // A labelled field for the record member, named for tests and checked by the rule.
  void AddField(const char* pszName, const QString& strLabel, const QString& strTip, AquiferRule nRule,
                double AquiferValues::*pMember);
  // The unit label ("units") beside the first field, or a fixed text when one is given.
  void AddUnitsLabel(const QString& strFixed = QString());
  void DoDataExchange(CDataExchange& dx) override;
  QGridLayout* Grid() const { return m_pGrid; }
  double& Value(double AquiferValues::*pMember);
  double Value(double AquiferValues::*pMember) const;

private:
  struct Field {
    CNumberEdit* pEdit;
    AquiferRule nRule;
    double AquiferValues::*pMember;
    double dValue;
  };
  std::vector<Field> m_fields;
  QGridLayout* m_pGrid;
  QLabel* m_pUnits = nullptr;
  std::string m_strLengthUnits;
};

class CAquiferGeneralPage : public CAquiferValuesPage {
  Q_OBJECT
public:
  explicit CAquiferGeneralPage(const FrameworkEnv& env, QWidget* pParent = nullptr);
  // The wizards' transfer of b and Kz/Kr; SetFromDocument also remembers the
  // document for the Advanced button.
  void SetFromDocument(CVeldDoc& doc);
  void StoreToDocument(CVeldDoc& doc) const;
  bool OnInitDialog() override;
  void OnAdvanced();

  int m_nTestType = 1;
  bool m_bShowAdvanced = false;

private:
  QPushButton* m_pAdvanced;
  CVeldDoc* m_pDoc = nullptr;
};

// The pages that are nothing but their fields.
class CAquitardPage : public CAquiferValuesPage {
  Q_OBJECT
public:
  explicit CAquitardPage(const FrameworkEnv& env, QWidget* pParent = nullptr);
};

class CAquiferDoublePorosityPage : public CAquiferValuesPage {
  Q_OBJECT
public:
  explicit CAquiferDoublePorosityPage(const FrameworkEnv& env, QWidget* pParent = nullptr);
};

class CAquiferFracturePage : public CAquiferValuesPage {
  Q_OBJECT
public:
  explicit CAquiferFracturePage(const FrameworkEnv& env, QWidget* pParent = nullptr);
};

class CAquiferWedgePage : public CAquiferValuesPage {
  Q_OBJECT
public:
  explicit CAquiferWedgePage(const FrameworkEnv& env, QWidget* pParent = nullptr);
};

class CAquiferTrenchPage : public CAquiferValuesPage {
  Q_OBJECT
public:
  explicit CAquiferTrenchPage(const FrameworkEnv& env, QWidget* pParent = nullptr);
};

// Locations of the Boundaries page.
enum BoundaryLocations : int { kLocationsFixed = 0, kLocationsFloating = 1 };

class CAquiferBoundariesPage : public CMyPropertyPage {
  Q_OBJECT
public:
  explicit CAquiferBoundariesPage(const FrameworkEnv& env, QWidget* pParent = nullptr);

  // Corners from the sides (later sides overwrite the corners they share with
  // earlier ones); a negative A-B type means Floating.
  void SetBoundaries(const BoundarySides& sides, double dTolerance, int nLimit, int bEnabled);
  // The sides from the corners; Floating negates the A-B type.
  void GetBoundaries(BoundarySides& sides, double& dTolerance, int& nLimit, int& bEnabled) const;
  void SetLengthUnits(const std::string& str) { m_strLengthUnits = str; }

  bool OnInitDialog() override;
  bool OnSetActive() override;
  void OnEnableBoundaries();
  void OnTypeChange();
  void OnLocationsChange();
  void OnAdvanced();
  // Paints the sketch of the sides into the Diagram button.
  void DrawSketch();

  // A, B, C, D as x, y pairs.
  std::array<double, 8> m_corners{};
  std::array<int, kBoundarySides> m_types{};
  int m_nLocations = kLocationsFixed;
  int m_bEnabled = 0;
  double m_dTolerance = 1e-5;
  int m_nReflectionLimit = 1000;

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  // Types and Locations from the combos (no check needed).
  void TakeChoices();
  void EnableControls();

  std::array<CNumberEdit*, 8> m_pCorners{};
  std::array<QComboBox*, kBoundarySides> m_pTypes{};
  QCheckBox* m_pEnable;
  QComboBox* m_pLocations;
  QLabel* m_pLocationsLabel;
  QLabel* m_pUnits;
  COffscreenButton* m_pDiagram;
  QPushButton* m_pAdvanced;
  std::string m_strLengthUnits;
};

}  // namespace veld
