#pragma once
// Contour grids of the current solution: the displacement it simulates at one time on
// a regular grid of points, a horizontal plan (X-Y) over an observation interval or a
// vertical section along X (X-Z) or Y (Y-Z), written as a text grid file ("DSAA") that
// a contouring program reads, with a post file of the wells beside it. The recharge-
// mound calculators grid the rise of a mound with the same machinery.

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace veld {

class CSolutionBase;
class CVeldDoc;
class CWell;
class Profile;
class UiServices;
struct MoundContourRecord;

// Grid types.
inline constexpr int kGridPlan = 1;
inline constexpr int kGridSectionXZ = 2;
inline constexpr int kGridSectionYZ = 3;
// Units of a confined two-aquifer system the grid's points lie in.
inline constexpr int kGridUnitPumped = 0;
inline constexpr int kGridUnitAquitard = 1;
inline constexpr int kGridUnitUnpumped = 2;
// The largest count of grid lines either way.
inline constexpr int kMaxGridLines = 999;

inline constexpr const char* kMsgInvalidWellData =
    "Invalid well data!\n\nCheck casing radius and wellbore radius data for all pumping wells.";
inline constexpr const char* kMsgNoMemoryForGrid = "Insufficient resources available for memory allocation.";

// A box of the plan: what the Defaults buttons of the grid wizard fill in.
struct GridBox {
  double dXMin = 0.0, dYMin = 0.0, dXMax = 0.0, dYMax = 0.0;
};

// The box that holds, around each pumping well, the square out to the farthest
// observation well met so far (pairs in list order; a slug test's test well stands for
// the pumping wells). The first pair that counts starts the box; without one it is empty.
GridBox DefaultGridExtents(const CVeldDoc& doc);

// One grid to compute. For a section the x values are the horizontal range along it
// and the y values the depth range; columns count nodes along the section, rows nodes
// in depth.
struct ContourGridSpec {
  int nGridType = kGridPlan;
  int nUnit = kGridUnitPumped;
  double dXMin = -100.0, dYMin = -100.0, dXMax = 100.0, dYMax = 100.0;
  int nColumns = 11, nRows = 11;
  double dDepthMin = 0.0, dDepthMax = 1.0;  // plan: the observation interval
  double dSlice = 0.0;                      // sections: y of an X-Z, x of a Y-Z section
  double dTime = 1.0;
  double dSign = 1.0;  // -1 shows drawdown as a surface that falls toward the well

  std::size_t NodeCount() const {
    return static_cast<std::size_t>(nColumns) * static_cast<std::size_t>(nRows);
  }
  bool IsSection() const { return nGridType == kGridSectionXZ || nGridType == kGridSectionYZ; }
};

// The grid the document's settings describe for a grid type (its own section's
// ranges, counts and time), with the unit and the sign of the plot type: drawdown is
// negated for the surface plots (2 and 3) unless a mound calculator is open.
ContourGridSpec GridSpecFromDocument(const CVeldDoc& doc, int nGridType, int nUnit);

// The observation well a grid is evaluated at (never part of the data set): its
// screen, piezometer depth and penetration word for the unit and grid type; b and
// bPrime are the thicknesses of the pumped aquifer and of the aquitard.
void SetUpGridWell(CWell& well, const ContourGridSpec& spec, double b, double bPrime);

// The percentage of the progress window after k of N nodes.
int GridPercent(std::size_t k, std::size_t N);

// What the node loop asks of its caller between nodes.
class IGridProgress {
public:
  virtual ~IGridProgress() = default;
  // Tested before every row and every node: the user asked to stop.
  virtual bool IsAborted() = 0;
  // After node k of N: shows the progress and lets the interface run; false when the
  // application is quitting.
  virtual bool OnNodeDone(std::size_t k, std::size_t N) = 0;
};

enum class GridRunEnd { Completed, Aborted, Quit };

// Fills values (NodeCount() entries, row after row from the lowest y or elevation,
// each row from the lowest x or y) with sign x the displacement of the current
// solution at the node, the partial-penetration option on for the run. An aborted or
// quit run leaves the rest of the buffer as it was; the document is as before.
GridRunEnd ComputeGridNodes(CVeldDoc& doc, const ContourGridSpec& spec, std::span<double> values,
                            IGridProgress* pProgress);

// The text grid file: "DSAA", the counts, the x and y ranges, the lowest and highest
// value, then one line per row, every value written as "%g " and each line ending in
// CR LF. Numbers are written the same in every locale.
std::string FormatSurferAsciiGrid(std::span<const double> values, double dXMin, double dXMax, double dYMin,
                                  double dYMax, int nColumns, int nRows);
// Writes the grid into a new or regular file (WriteUserFile); false with the reason in
// strError when the file cannot be written (a pipe, a device, a full disk).
bool WriteSurferAsciiGrid(const std::string& strPath, std::span<const double> values, double dXMin,
                          double dXMax, double dYMin, double dYMax, int nColumns, int nRows,
                          std::string& strError);

// The lines of the post file: x, y and the quoted name of every well, tab-separated.
std::string FormatPostFile(std::span<const std::unique_ptr<CWell>> wells);
// A post file that does not exist is created with the lines; an existing one gets them
// appended with bAppend and is left untouched without. False when the file had to be
// created or written, with the reason in strError: the run then goes on without a post file.
bool WritePostFile(const std::string& strPath, std::span<const std::unique_ptr<CWell>> wells, bool bAppend,
                   std::string& strError);

// Gives a mound solution the calculator's inputs: K, Sy, the centre, the radius (circular
// area) or the side lengths (rectangular area), w, h(0), t(0) and the record's boundaries.
void ApplyMoundRecord(CSolutionBase& solution, const MoundContourRecord& rec);

// The document set up for a mound grid, and put back when the object goes (however the
// grid ended): the image-well switch from the record, a pumping test, b = h(0), and a
// temporary pumping well (rate 1 from time 0) and observation well where the data set
// has none.
class CMoundGridScope {
public:
  CMoundGridScope(CVeldDoc& doc, const MoundContourRecord& rec);
  ~CMoundGridScope();
  CMoundGridScope(const CMoundGridScope&) = delete;
  CMoundGridScope& operator=(const CMoundGridScope&) = delete;

private:
  CVeldDoc& m_doc;
  int m_bBoundariesEnabled;
  int m_nTestType;
  double m_dThickness;
  int m_nPumpingWells;
  int m_nObservationWells;
  std::unique_ptr<CWell> m_pPumpingWell;
  std::unique_ptr<CWell> m_pObservationWell;
};

}  // namespace veld
