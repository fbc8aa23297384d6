#pragma once
// The "Grid Wizard" of a contour grid: step 1 the grid file, the grid type and the
// unit; step 2 the plan or one of the two sections (ranges, line counts, depths or the
// section's coordinate, time); finish the contouring program's display, plot type,
// level file and post file. The view loads it from the document's grid settings and
// reads it back after Finish.

#include <QString>
#include <string>

#include "gui/framework/my_property_page.h"
#include "gui/framework/my_property_sheet.h"
#include "model/grid_export_settings.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace veld {

class CDataExchange;
class CIntegerEdit;
class CNumberEdit;
class CTipEdit;

// Page indices of the wizard (the order the pages are added in).
inline constexpr int kGridFileStep = 0;
inline constexpr int kGridPlanStep = 1;
inline constexpr int kGridSectionXZStep = 2;
inline constexpr int kGridSectionYZStep = 3;
inline constexpr int kGridContourStep = 4;

// What every page of one run shares: the step-2 page chosen in step 1 and the unit.
struct GridWizardShared {
  int nStep2 = kGridPlanStep;
  int nUnit = 0;
};

class CGridFilePage : public CMyPropertyPage {
  Q_OBJECT
public:
  CGridFilePage(const FrameworkEnv& env, GridWizardShared* pShared, QWidget* pParent = nullptr);
  bool OnInitDialog() override;
  bool OnKillActive() override;
  int OnWizardNext() override;
  void OnBrowse();

  std::string m_strGridFile;
  int m_nUnit = 0;
  int m_nGridType = 1;
  int m_bShowUnit = 0;

  QLineEdit* m_pFile;
  QPushButton* m_pBrowse;
  QRadioButton* m_pPlan;
  QRadioButton* m_pSectionXZ;
  QRadioButton* m_pSectionYZ;
  QLabel* m_pUnitLabel;
  QComboBox* m_pUnit;

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  GridWizardShared* m_pShared;
};

// The fields both kinds of step-2 page have: the two grid rows (min, max, number of
// lines), a constant or two below, the time and the thickness of the unit.
class CGridDimensionsPage : public CMyPropertyPage {
  Q_OBJECT
public:
  CGridDimensionsPage(const FrameworkEnv& env, GridWizardShared* pShared, QWidget* pParent = nullptr);
  int OnWizardNext() override { return kGridContourStep; }
  void SetUnitLabels(const std::string& strTime, const std::string& strLength);
  void SetThicknesses(double b, double bPrime) {
    m_dThickness = b;
    m_dThicknessPrime = bPrime;
  }

  double m_dMin1 = -100.0, m_dMax1 = 100.0;  // first grid row (x of the plan, along a section)
  double m_dMin2 = -100.0, m_dMax2 = 100.0;  // second (y of the plan, depth of a section)
  int m_nLines1 = 11, m_nLines2 = 11;
  double m_dTime = 1.0;
  double m_dThickness = 1.0;       // b
  double m_dThicknessPrime = 1.0;  // b'
  double m_dDefaultMin1 = -100.0, m_dDefaultMax1 = 100.0;
  std::string m_strTimeUnits, m_strLengthUnits;

  CNumberEdit* m_pMin1;
  CNumberEdit* m_pMax1;
  CIntegerEdit* m_pLines1;
  CNumberEdit* m_pMin2;
  CNumberEdit* m_pMax2;
  CIntegerEdit* m_pLines2;
  CNumberEdit* m_pTime;
  QLabel* m_pThicknessValue;
  QPushButton* m_pDefaults;

protected:
  // The thickness the depths of the chosen unit are measured in.
  double UnitThickness() const;
  // "&X" + " (ft):"
  void AppendUnit(QLabel* pLabel, const std::string& strUnit);
  // Shows the thickness of the chosen unit (empty for the unpumped aquifer).
  void ShowThickness();
  void ExchangeRows(CDataExchange& dx);
  // A check of the leaving page: the message at the field.
  static bool Refuse(CDataExchange& dx, QWidget* pField, const QString& strMessage);

  GridWizardShared* m_pShared;
  QGridLayout* m_pGrid;
  QLabel* m_pRow1Label;
  QLabel* m_pRow2Label;
  QLabel* m_pTimeLabel;
  int m_nConstantRow = 0;
  bool m_bLabelsDone = false;
};

class CGridPlanPage : public CGridDimensionsPage {
  Q_OBJECT
public:
  CGridPlanPage(const FrameworkEnv& env, GridWizardShared* pShared, QWidget* pParent = nullptr);
  bool OnInitDialog() override;
  bool OnSetActive() override;
  void OnDefaults();

  double m_dDepthMin = 0.0, m_dDepthMax = 1.0;
  int m_bPartialPenetration = 0;
  int m_bSlugTest = 0;
  double m_dDefaultMin2 = -100.0, m_dDefaultMax2 = 100.0;

  CNumberEdit* m_pDepthMin;
  CNumberEdit* m_pDepthMax;

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  QLabel* m_pDepthLabel;
};

// X-Z and Y-Z sections: the same page along another axis.
class CGridSectionPage : public CGridDimensionsPage {
  Q_OBJECT
public:
  // bAlongY: a Y-Z section (along y, at an x).
  CGridSectionPage(const FrameworkEnv& env, GridWizardShared* pShared, bool bAlongY,
                   QWidget* pParent = nullptr);
  bool OnInitDialog() override;
  bool OnSetActive() override;
  void OnDefaults();

  double m_dSlice = 0.0;
  CNumberEdit* m_pSlice;

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  bool m_bAlongY;
  QLabel* m_pSliceLabel;
};

class CGridSectionXZPage : public CGridSectionPage {
  Q_OBJECT
public:
  CGridSectionXZPage(const FrameworkEnv& env, GridWizardShared* pShared, QWidget* pParent = nullptr)
      : CGridSectionPage(env, pShared, false, pParent) {}
};

class CGridSectionYZPage : public CGridSectionPage {
  Q_OBJECT
public:
  CGridSectionYZPage(const FrameworkEnv& env, GridWizardShared* pShared, QWidget* pParent = nullptr)
      : CGridSectionPage(env, pShared, true, pParent) {}
};

class CGridContourPage : public CMyPropertyPage {
  Q_OBJECT
public:
  CGridContourPage(const FrameworkEnv& env, QWidget* pParent = nullptr);
  bool OnInitDialog() override;
  bool OnWizardFinish() override;
  void OnBrowseLevels();
  void OnBrowsePost();

  std::string m_strLevelFile, m_strPostFile;
  int m_bShowPlot = 0;
  int m_nPlotType = 1;
  int m_bAddWellData = 0;

  QCheckBox* m_pShowPlot;
  QRadioButton* m_pContour;
  QRadioButton* m_pSurface;
  QRadioButton* m_pSurfaceFill;
  QLineEdit* m_pLevels;
  QPushButton* m_pBrowseLevels;
  QLineEdit* m_pPost;
  QPushButton* m_pBrowsePost;
  QCheckBox* m_pAddWellData;

protected:
  void DoDataExchange(CDataExchange& dx) override;
};

// A typed file name made a full path; its case is kept (file systems here tell cases apart).
std::string GridFullPath(const std::string& strPath);

class CGridWizard : public CMyPropertySheet {
  Q_OBJECT
public:
  explicit CGridWizard(const FrameworkEnv& env, QWidget* pParent = nullptr);

  void SetGridFileName(const std::string& str) { m_file.m_strGridFile = str; }
  std::string GetGridFileName() const { return m_file.m_strGridFile; }
  void SetGridType(int nType) { m_file.m_nGridType = nType; }
  void SetGridExtent(double dXMin, double dYMin, double dXMax, double dYMax, int nColumns, int nRows,
                     int nGridType);
  void SetAllExtents(double dXMin, double dYMin, double dXMax, double dYMax);
  void GetGridExtent(int& nGridType, double& dXMin, double& dYMin, double& dXMax, double& dYMax,
                     int& nColumns, int& nRows) const;
  void SetDepths(double dPlanMin, double dPlanMax, double dSliceY, double dSliceX, int bSlugTest);
  void GetDepthRange(double& dFirst, double& dSecond) const;
  void SetTime(double t);
  double GetTime() const;
  void SetShowPlot(int b) { m_contour.m_bShowPlot = b; }
  int GetShowPlot() const { return m_contour.m_bShowPlot; }
  void SetPlotOption(int n) { m_contour.m_nPlotType = n; }
  int GetPlotOption() const { return m_contour.m_nPlotType; }
  int GetPlotOption2() const { return m_contour.m_bAddWellData; }
  void SetLevelFileName(const std::string& str) { m_contour.m_strLevelFile = str; }
  std::string GetLevelFileName() const { return m_contour.m_strLevelFile; }
  void SetPostFileName(const std::string& str) { m_contour.m_strPostFile = str; }
  std::string GetPostFileName() const { return m_contour.m_strPostFile; }
  void SetUnitChoice(int nUnit, int bEnabled);
  int GetUnitChoice() const { return m_file.m_nUnit; }
  void SetObservationDepth(double b, double bPrime, int bPartialPenetration);
  void SetUnitLabels(const std::string& strTime, const std::string& strLength);
  // The data set's grid-export settings into the steps (a slug test's plan asks no depths),
  // and the answers back: the files and the plot, and of the chosen grid its extent, depths
  // and time (the other grids' stay as they were).
  void LoadSettings(const GridExportSettings& settings, int bSlugTest);
  void StoreSettings(GridExportSettings& settings) const;

  GridWizardShared m_shared;  // first: the pages hold its address
  CGridFilePage m_file;
  CGridPlanPage m_plan;
  CGridSectionXZPage m_sectionXZ;
  CGridSectionYZPage m_sectionYZ;
  CGridContourPage m_contour;

private:
  const CGridDimensionsPage& Step2(int nGridType) const;
  CGridDimensionsPage& Step2(int nGridType) {
    return const_cast<CGridDimensionsPage&>(static_cast<const CGridWizard&>(*this).Step2(nGridType));
  }
};

}  // namespace veld
