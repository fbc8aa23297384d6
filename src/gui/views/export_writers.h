#pragma once
// The text export files of a data-set view: the x-y data of the plot shown, the wells'
// data at a chosen time and the solution curves, in dimensional or dimensionless form.
// Each writer fills a stream; File > Export chooses the file (veld_view_export.cpp).

#include <array>
#include <iosfwd>

namespace veld {

class CVeldDoc;

// The export kinds in the order the Export dialog lists them.
enum ExportKind : int {
  kExportPlotData = 0,
  kExportWellData,
  kExportTypeCurveDimensional,
  kExportTypeCurveDimensionless,
  kExportWindowsMetafile,
  kExportEnhancedMetafile,
  kExportGridFile,
  kExportTransmissivityEllipse,
  kExportGrapherFile,
  kExportKindCount
};

// The name and description of each kind, as the dialog shows them.
struct ExportKindText {
  const char* pName;
  const char* pDescription;
};
const std::array<ExportKindText, kExportKindCount>& ExportKindTexts();

// Which kinds the view of plot type nViewMode offers for the data set, with the view's
// Type curve(s) switch.
std::array<bool, kExportKindCount> ExportAvailability(const CVeldDoc& doc, int nViewMode,
                                                      bool bTypeCurvesShown);

// X-y plot data: the points of the observation wells (pumping rates on plot type 6, sorted
// residuals against their normal quantiles on 5) as the plot type shows them; plot type 14
// writes nothing.
void WritePlotData(std::ostream& file, const CVeldDoc& doc, int nPlotType);

// Well data: per observation well with points, "x, y, observed, simulated" at time t.
void WriteWellData(std::ostream& file, CVeldDoc& doc, double t);

// The solution curves the view computed for each observation well (the derivative curve
// on plot type 7), logarithmic axes written back as values. In dimensionless form each
// well's curve is scaled by the current solution's dimensionless time and drawdown factors
// at that well's own distance from the first pumping well.
void WriteTypeCurves(std::ostream& file, CVeldDoc& doc, int nPlotType, int bXLog, int bYLog,
                     bool bDimensionless);

}  // namespace veld
