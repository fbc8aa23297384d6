#pragma once
// PlotStyle: the colours, line styles and fonts of the data set's plots and reports.
// The colours-and-styles section of the data-set file stores the colours of the
// report, the axes, the legend and the first four curve kinds with the axis, tick
// and curve pens; the fonts section the six fonts (face, size, weight). View >
// Format edits them: the Format Plot sheet the axes, legend and curve pens
// (CVeldDoc::ApplyPlotFormat), the Format Report sheet the report font and colour
// (CVeldDoc::ApplyReportFormat); new data sets take them from the user's defaults.

#include <array>
#include <string>

#include "model/log_font.h"
#include "platform/colorref.h"

namespace veld {

// A font as the data set keeps it. The GUI makes a QFont from it; the heights
// are those of the fonts created for screen and printer (0 while none exists).
struct FontRecord {
  std::string strFaceName = "Arial";
  int nPointSize = 11;
  int nWeight = 400;  // 400 is the normal weight
  int nScreenHeight = 0;
  int nPrinterHeight = 0;

  // The screen font made from the record (CVeldDoc::CreatePlotFonts): every field
  // 0 except face name, height and weight. None exists while the height is 0.
  bool HasScreenFont() const { return nScreenHeight != 0; }
  LogFont ScreenFont() const {
    LogFont lf;
    lf.nHeight = nScreenHeight;
    lf.nWeight = nWeight;
    lf.strFaceName = strFaceName;
    return lf;
  }
  bool operator==(const FontRecord&) const = default;
};

struct PlotStyle {
  // Curve kinds in the order type curve, family, Theis curve, fitted line, derivative
  // curve, discharge curve.
  COLORREF m_clrReport = 0, m_clrAxes = 0, m_clrLegend = 0, m_clrLegendTitle = 0, m_clrProjInfo = 0;
  std::array<COLORREF, 6> m_curveColors{16711680, 8421504, 255, 16711680, 16711680, 16711680};
  int m_nAxisStyle = 0;  // line style of the axes
  int m_nAxisThickness = 1;
  int m_nTickStyle = 0;  // line style of the ticks
  int m_nTickThickness = 1;
  std::array<int, 6> m_curveStyles{0, 2, 2, 0, 0, 0};
  std::array<int, 6> m_curveThickness{1, 1, 1, 1, 1, 1};
  FontRecord m_fontReport{"Arial", 11, 400};
  FontRecord m_fontAxes{"Arial", 11, 400};
  FontRecord m_fontLegend{"Arial", 11, 400};
  FontRecord m_fontLegendTitle{"Arial", 36, 400};
  FontRecord m_fontProjInfo{"Arial", 24, 400};
  FontRecord m_fontCurve{"Arial", 9, 400};
  bool operator==(const PlotStyle&) const = default;
};

}  // namespace veld
