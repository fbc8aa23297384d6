#pragma once
// The records the Format Plot, Format Report and View Options sheets edit. The view
// fills a record from the document, the sheet edits it, and the document applies it
// (CVeldDoc::ApplyPlotFormat, ApplyReportFormat, ApplyViewOptions) on OK, and on
// Apply and Revert through the view's private messages 0x505 to 0x507.

#include <array>
#include <string>
#include <vector>

#include "model/plot_style.h"

namespace veld {

// One axis of the current plot type.
struct CAxisFormat {
  int bLog = 0;
  double dMin = 0.0, dMax = 1.0;
  double dAutoMin = 0.0, dAutoMax = 1.0;
  int bAuto = 1;
  int nMajor = 5;  // major intervals
  int nMinor = 5;  // minor subdivisions
  int nLabelSpacing = 1;
  std::string strTitle;
  int nUnitsFormat = 0;  // 0 "(units)", 1 "in units", 2 not appended

  bool operator==(const CAxisFormat&) const = default;
};

// Curve kinds of the Family, Theis Curve and Fitted pages, as indices into the
// document's curve pens.
inline constexpr std::array<int, 3> kFormatCurveKinds{1, 2, 3};

// The plot format of the current plot type. The fonts are the document's own: the
// Font... buttons change them in place, so a font change outlives a cancelled sheet.
struct CPlotFormat {
  CAxisFormat x, y;
  FontRecord* pAxisFont = nullptr;
  COLORREF clrAxes = 0;
  double dMagnification = 1.0;
  int bOriginUpperLeft = 0;
  int bShowGraphPaper = 0;
  int nBorderThickness = 1;
  int nTickThickness = 1;
  int bAllTicks = 0;
  int bBase10 = 0;
  FontRecord* pLegendFont = nullptr;
  COLORREF clrLegend = 0;
  FontRecord* pTitleFont = nullptr;
  COLORREF clrTitle = 0;
  FontRecord* pProjInfoFont = nullptr;
  COLORREF clrProjInfo = 0;
  int nLegendStyle = 0;  // 0 "Standard", 1 "Custom Frame w/Logo"
  std::string strLogoFile;
  // Title, file and timestamp, project information, aquifer data, well data, shadow.
  std::array<int, 6> legendShow{1, 1, 1, 1, 1, 1};
  // Family, Theis curve, fitted line.
  std::array<COLORREF, 3> curveColors{};
  std::array<int, 3> curveStyles{};
  std::array<int, 3> curveThickness{1, 1, 1};
  FontRecord* pFamilyFont = nullptr;
};

// The report format. The font travels by value, so that Cancel and Revert give the
// font back as it was when the sheet opened.
struct CReportFormat {
  FontRecord font;
  COLORREF clrText = 0;
  int ShowTitle = 1, ShowProjInfo = 1, ShowAquiferData = 1, ShowWellData = 1;
  std::string HeaderLeft, HeaderRight, FooterLeft, FooterRight;
  int nLanguage = 0;
};

// The View Options record. Show flags are indexed like the view state.
struct CViewOptions {
  std::array<int, 11> show{};
  std::array<int, 11> available{};
  double dCriticalU = 0.01;
  double dRecoveryS = 0.001;
  int nFamilyMode = 1;
  double dMaxMultiplier = 2.0, dMinMultiplier = 0.5;
  std::vector<double> customFamily;  // empty: the document keeps its list
  int nDerivMethod = 1;
  int nSmoothing = 1;
  int bSlugLogDerivative = 0;
  int bSlugLogDerivativeEnabled = 0;
  double dSpaneL = 0.2, dBourdetL = 0.2;
  double dStepTestTime = 1.0;
  int nCurveResolution = 100;
  int nPumpingPeriods = 1;
  int bPumpingPeriodsEnabled = 1;
  double dDistanceTime = 1.0;
};

}  // namespace veld
