#pragma once
// GridExportSettings: the grid-export settings of a data set (File>Export>Grid, the
// contour grid of the simulated displacement): the kind of grid, the extents of the
// plan and of the two vertical sections, the time, and the files and plot of the
// contouring program. The document is one (CVeldDoc derives from it;
// CVeldDoc::GridExport() hands the whole record). The grid-settings section of the
// data-set file stores them; the grid wizard edits them.

#include <string>

namespace veld {

// Extents of one grid-export plane or section.
struct GridExtent {
  std::string strGridFile;  // used by the plan only
  double dXMin = -100.0, dYMin = 0.0, dXMax = 100.0, dYMax = 1.0;
  int nXLines = 11, nYLines = 11;
  double dDepthMin = 0.0, dDepthMax = 1.0;  // plan only
  double dSlice = 0.0;                      // sections only
  double dTime = 1.0;
  bool operator==(const GridExtent&) const = default;
};

struct GridExportSettings {
  std::string m_strContourLevels, m_strPostingData;
  int m_bGridSlice = 1;
  int m_bRunSurfer = 0;
  int m_nGridPlotType = 1;
  GridExtent m_gridPlan{"", -100.0, -100.0, 100.0, 100.0, 11, 11, 0.0, 1.0, 0.0, 1.0};
  GridExtent m_gridXZ;
  GridExtent m_gridYZ;
  bool operator==(const GridExportSettings&) const = default;
};

}  // namespace veld
