// Contour grids: the default extents, the observation well of a grid, the node loop,
// the text grid and post files, and the set-up of a mound grid.

#include "model/contour_grid.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "model/aq_boundary.h"
#include "model/contour_automation.h"
#include "model/eval_request.h"
#include "model/mound_contour_record.h"
#include "model/veld_doc.h"
#include "model/well.h"
#include "platform/code_page.h"
#include "platform/user_file.h"
#include "solutions/sol_hantush1967_mound.h"
#include "solutions/solution_base.h"

namespace veld {

namespace {

constexpr int kUnitShift = 16;  // the unit sits in the high half of a penetration word

// The C library's "%g" (six significant digits), written the same in every locale.
void AppendG(std::string& out, double v) {
  // Six digits with sign and exponent, such as -1.23457e-308, take 13 characters, so the buffer
  // cannot run out and the error code is not tested. No terminator is written; res.ptr marks the
  // end.
  std::array<char, 32> buf{};
  const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::general, 6);
  out.append(buf.data(), res.ptr);
}

constexpr const char* kEol = "\r\n";

// Puts a value back when it goes.
template <class T>
class CRestore {
public:
  // The old value is saved in the initializer list, before the body overwrites it. The object
  // keeps a reference, so the variable has to outlive it.
  CRestore(T& ref, T value) : m_ref(ref), m_saved(ref) { m_ref = value; }
  ~CRestore() { m_ref = m_saved; }
  CRestore(const CRestore&) = delete;
  CRestore& operator=(const CRestore&) = delete;

private:
  T& m_ref;
  T m_saved;
};

}  // namespace

GridBox DefaultGridExtents(const CVeldDoc& doc) {
  std::vector<const CWell*> sources;
  // In a slug test the first observation well is the source. It also meets itself in the loop
  // below, at distance 0, and that pair is skipped.
  if (doc.m_nTestType == kTestSlug) {
    if (!doc.m_observationWells.empty()) sources.push_back(doc.m_observationWells.front());
  } else {
    sources.assign(doc.m_pumpingWells.begin(), doc.m_pumpingWells.end());
  }
  GridBox box;
  bool bSet = false;
  // Shared by all sources and not reset. With observation wells at (30,0) and (50,0), a source at
  // (0,0) gives a box of -50 to 50 both ways. A second source at (100,0) adds its square of 70 for
  // the first well, so x runs from -50 to 170 and y from -70 to 70; its distance of 50 to the
  // other well adds nothing.
  double dFarthest = 0.0;
  for (const CWell* pSource : sources) {
    for (const CWell* pObs : doc.m_observationWells) {
      const double d = pSource->DistanceTo(*pObs);
      // Written as a negation so that a distance that is not a number is skipped as well.
      if (!(d > dFarthest)) continue;
      dFarthest = d;
      const GridBox square{pSource->GetX() - d, pSource->GetY() - d, pSource->GetX() + d,
                           pSource->GetY() + d};
      // The first pair that counts starts the box (it is the very first pair unless
      // that one had its wells at one point).
      if (!bSet) {
        box = square;
        bSet = true;
        continue;
      }
      box.dXMin = std::min(box.dXMin, square.dXMin);
      box.dXMax = std::max(box.dXMax, square.dXMax);
      box.dYMin = std::min(box.dYMin, square.dYMin);
      box.dYMax = std::max(box.dYMax, square.dYMax);
    }
  }
  // No pair at a distance: the grid settings' own defaults.
  if (!bSet) box = GridBox{-100.0, -100.0, 100.0, 100.0};
  return box;
}

ContourGridSpec GridSpecFromDocument(const CVeldDoc& doc, int nGridType, int nUnit) {
  // An unknown grid type takes the plan's settings, and the type stored below falls back to plan
  // in the same way, so ranges and type agree.
  const GridExtent& g = nGridType == kGridSectionXZ   ? doc.m_gridXZ
                        : nGridType == kGridSectionYZ ? doc.m_gridYZ
                                                      : doc.m_gridPlan;
  ContourGridSpec spec;
  spec.nGridType = nGridType == kGridSectionXZ || nGridType == kGridSectionYZ ? nGridType : kGridPlan;
  spec.nUnit = nUnit;
  spec.dXMin = g.dXMin;
  spec.dYMin = g.dYMin;
  spec.dXMax = g.dXMax;
  spec.dYMax = g.dYMax;
  spec.nColumns = g.nXLines;
  spec.nRows = g.nYLines;
  spec.dDepthMin = g.dDepthMin;
  spec.dDepthMax = g.dDepthMax;
  spec.dSlice = g.dSlice;
  spec.dTime = g.dTime;
  const bool bSurface =
      doc.m_nGridPlotType == kGridPlotSurface || doc.m_nGridPlotType == kGridPlotSurfaceFilled;
  spec.dSign = bSurface && !doc.m_bMounding ? -1.0 : 1.0;
  return spec;
}

void SetUpGridWell(CWell& well, const ContourGridSpec& spec, double b, double bPrime) {
  well.m_nObsCount = 1;
  // The unit is limited to 0 to 2 before it is shifted into the penetration word.
  const int nUnit = std::clamp(spec.nUnit, kGridUnitPumped, kGridUnitUnpumped);
  if (spec.IsSection()) {
    // A piezometer whose depth follows the rows.
    well.m_nPenetration =
        nUnit == kGridUnitUnpumped ? nUnit << kUnitShift : (nUnit << kUnitShift) | kPiezometer;
    // Sections leave without a screen; ComputeGridNodes sets the depth anew for each row.
    return;
  }
  // Only the aquitard is measured against bPrime; the other two units use b.
  const double V = nUnit == kGridUnitAquitard ? bPrime : b;
  // The observation interval decides the well's kind: a point is a piezometer, a
  // screen short of the unit a partially penetrating well. (A fully penetrating well
  // would make every interval give the same grid.)
  int nKind = kFullPenetration;
  // In the unpumped unit the observation interval is ignored: the screen spans the whole thickness
  // and the kind stays full penetration.
  if (nUnit == kGridUnitUnpumped) {
    well.SetSlugScreen(0.0, V, 0.0);
  } else if (spec.dDepthMin == spec.dDepthMax) {
    // With V = 50, an interval of 10 to 10 is a piezometer at 10, 10 to 20 is a partial screen,
    // and 0 to 50 or anything wider is a full one.
    well.m_dPiezometerDepth = spec.dDepthMin;
    nKind = kPiezometer;
  } else if (spec.dDepthMin > 0.0 || spec.dDepthMax < V) {
    well.SetSlugScreen(spec.dDepthMin, spec.dDepthMax, 0.0);
    nKind = kPartialPenetration;
  } else {
    well.SetSlugScreen(0.0, V, 0.0);
  }
  // The kind fills the low half of the word: for the aquitard the result is 65536 combined with
  // the kind.
  well.m_nPenetration = (nUnit << kUnitShift) | nKind;
}

int GridPercent(std::size_t k, std::size_t N) {
  // Adding 0.5 before the cut rounds to the nearest percent: node 1 of 8 is 12.5 and shows as 13.
  // An empty grid counts as finished.
  return N == 0 ? 100 : static_cast<int>(0.5 + 100.0 * static_cast<double>(k) / static_cast<double>(N));
}

GridRunEnd ComputeGridNodes(CVeldDoc& doc, const ContourGridSpec& spec, std::span<double> values,
                            IGridProgress* pProgress) {
  const std::size_t N = spec.NodeCount();
  // A single row or column would divide by zero in the spacing below, and a short buffer would be
  // overrun. Such a call returns Completed with the values untouched, so that result alone does
  // not prove the buffer was filled.
  if (spec.nColumns < 2 || spec.nRows < 2 || values.size() < N) return GridRunEnd::Completed;
  CWell well;
  SetUpGridWell(well, spec, doc.m_dThickness, doc.m_dAquitardThickness1);
  // Partial penetration is what the observation interval and the section depths are for.
  CRestore<int> partial(doc.m_bPartialPenetration, 1);
  // Built once, after the partial-penetration switch is on, and used for all nodes; only the well
  // changes between them.
  const EvalRequest req = doc.CurrentEvalRequest(doc.m_paramValues.Data());

  // Lines enclose one gap fewer than their count: -100 to 100 with 11 columns gives a step of 20,
  // and the last column lands on 100.
  const double dx = (spec.dXMax - spec.dXMin) / (spec.nColumns - 1);
  const double dy = (spec.dYMax - spec.dYMin) / (spec.nRows - 1);
  std::size_t k = 0;
  for (int i = 0; i < spec.nRows; ++i) {
    // Leaving early here or below still runs the destructor of partial, which puts the document's
    // switch back.
    if (pProgress && pProgress->IsAborted()) return GridRunEnd::Aborted;
    // Positions come from the index, not from a running sum, so rounding errors do not pile up. In
    // a section with depths 0 to 50 and 6 rows, row 0 lies at depth 50 and row 5 at 0.
    const double y = spec.dYMin + i * dy;
    // Sections run from the deepest row up.
    if (spec.IsSection()) well.m_dPiezometerDepth = spec.dYMax - i * dy;
    for (int j = 0; j < spec.nColumns; ++j) {
      if (pProgress && pProgress->IsAborted()) return GridRunEnd::Aborted;
      const double x = spec.dXMin + j * dx;
      // The column coordinate runs along the section, so in a Y-Z section it becomes the well's y
      // while the slice fixes x.
      switch (spec.nGridType) {
        case kGridSectionXZ:
          well.SetPosition(x, spec.dSlice);
          break;
        case kGridSectionYZ:
          well.SetPosition(spec.dSlice, x);
          break;
        default:
          well.SetPosition(x, y);
          break;
      }
      // Set to 0 for each node so that no result carries over from the node before.
      double v = 0.0;
      doc.SimulateDisplacement(req, spec.dTime, v, well);
      values[k] = spec.dSign * v;
      // Counted before the callback, which therefore gets the number of finished nodes; the last
      // call has k equal to N, or 100 percent.
      ++k;
      if (pProgress && !pProgress->OnNodeDone(k, N)) return GridRunEnd::Quit;
    }
  }
  return GridRunEnd::Completed;
}

std::string FormatSurferAsciiGrid(std::span<const double> values, double dXMin, double dXMax, double dYMin,
                                  double dYMax, int nColumns, int nRows) {
  // Negative counts are raised to 0 before the cast, which would otherwise turn them into huge
  // unsigned numbers.
  const std::size_t N =
      static_cast<std::size_t>(std::max(nColumns, 0)) * static_cast<std::size_t>(std::max(nRows, 0));
  // The range starts at the first value, not at 0, so a grid of only negative values keeps its
  // true maximum. An empty grid gets the range 0 to 0.
  double dLow = N > 0 && !values.empty() ? values[0] : 0.0;
  double dHigh = dLow;
  for (std::size_t k = 1; k < N && k < values.size(); ++k) {
    const double v = values[k];
    if (!(v >= dLow))
      dLow = v;
    else if (v > dHigh)
      dHigh = v;
  }
  std::string out = "DSAA";
  out += kEol;
  out += std::to_string(nColumns) + " " + std::to_string(nRows) + kEol;
  const auto pair = [&out](double a, double b) {
    AppendG(out, a);
    out += ' ';
    AppendG(out, b);
    out += kEol;
  };
  pair(dXMin, dXMax);
  pair(dYMin, dYMax);
  pair(dLow, dHigh);
  // A value such as -1.23457e-05 and its blank take 13 characters, and each row adds two for the
  // line end. This is only an estimate; the string grows if more is needed.
  out.reserve(out.size() + N * 13 + static_cast<std::size_t>(std::max(nRows, 0)) * 2);
  std::size_t k = 0;
  for (int i = 0; i < nRows; ++i) {
    // k runs on across the rows, which keeps it in step with the order in which ComputeGridNodes
    // fills the buffer.
    for (int j = 0; j < nColumns; ++j, ++k) {
      // A buffer that is too short is filled up with zeros, so the number of values still agrees
      // with the counts in the head of the file.
      AppendG(out, k < values.size() ? values[k] : 0.0);
      out += ' ';
    }
    out += kEol;
  }
  return out;
}

bool WriteSurferAsciiGrid(const std::string& strPath, std::span<const double> values, double dXMin,
                          double dXMax, double dYMin, double dYMax, int nColumns, int nRows,
                          std::string& strError) {
  const std::string strBytes = FormatSurferAsciiGrid(values, dXMin, dXMax, dYMin, dYMax, nColumns, nRows);
  // A separate string for the reason leaves strError as it was when the write succeeds.
  std::string strWhy;
  if (WriteUserFile(strPath, strBytes, "grid file", &strWhy)) return true;
  strError = "An error occurred while writing " + strWhy + ".";
  return false;
}

std::string FormatPostFile(std::span<const std::unique_ptr<CWell>> wells) {
  std::string out;
  for (const std::unique_ptr<CWell>& p : wells) {
    AppendG(out, p->GetX());
    out += '\t';
    AppendG(out, p->GetY());
    // The name is converted to the ANSI code page, and the quotes keep a name with blanks together
    // as one field.
    out += "\t\"" + Utf8ToAnsi(p->GetName()) + "\"" + kEol;
  }
  return out;
}

bool WritePostFile(const std::string& strPath, std::span<const std::unique_ptr<CWell>> wells, bool bAppend,
                   std::string& strError) {
  std::error_code ec;
  // Without bAppend a second run keeps the wells of the first and still reports success. A failed
  // existence test counts as no file, so the write below is tried and reports any error itself.
  if (std::filesystem::exists(std::filesystem::path(strPath), ec) && !bAppend) return true;
  if (WriteUserFile(strPath, FormatPostFile(wells), "posting file", &strError, true)) return true;
  strError = "An error occurred while writing " + strError + ".";
  return false;
}

void ApplyMoundRecord(CSolutionBase& solution, const MoundContourRecord& rec) {
  solution.m_dConductivity = rec.dK;
  solution.m_dSpecificYield = rec.dSy;
  // The two mound solutions share these inputs. For another solution the pointer stays null, and
  // only K, Sy and the boundaries are applied.
  MoundInputs* pMound = nullptr;
  if (auto* pCircle = dynamic_cast<CSolHantush1967CircularMound*>(&solution)) {
    pCircle->m_dRadius = rec.dR;
    pMound = &pCircle->m_mound;
  } else if (auto* pRect = dynamic_cast<CSolHantush1967RectangularMound*>(&solution)) {
    pRect->m_dLength = rec.dL;
    pRect->m_dWidth = rec.dA;
    pMound = &pRect->m_mound;
  }
  if (pMound) {
    pMound->dCentreX = rec.dX;
    pMound->dCentreY = rec.dY;
    pMound->dRecharge = rec.dW;
    pMound->dH0 = rec.dH0;
    pMound->dStopTime = rec.dT0;
  }
  // The size is tested before the entries are read by index; a record with fewer than four leaves
  // the solution's boundaries as they are.
  if (rec.pBoundaries && rec.pBoundaries->size() >= 4) {
    CSolutionBase::BoundarySet set{};
    // The set holds plain pointers; the boundaries still belong to the record.
    for (std::size_t i = 0; i < set.size(); ++i) set[i] = (*rec.pBoundaries)[i].get();
    // A record that names no tolerance or limit keeps the solution's own.
    solution.SetBoundaries(set, rec.dTolerance > 0.0 ? rec.dTolerance : solution.m_dReflectionTolerance,
                           rec.nReflectionLimit > 0 ? rec.nReflectionLimit : solution.m_nReflectionLimit);
  }
}

// The old values are copied in the initializer list, before the body changes the document.
// Anything else changed here needs a saved copy and a line in the destructor.
CMoundGridScope::CMoundGridScope(CVeldDoc& doc, const MoundContourRecord& rec)
    : m_doc(doc),
      m_bBoundariesEnabled(doc.m_bBoundariesEnabled),
      m_nTestType(doc.m_nTestType),
      m_dThickness(doc.m_dThickness),
      m_nPumpingWells(doc.m_nPumpingWells),
      m_nObservationWells(doc.m_nObservationWells) {
  doc.m_bBoundariesEnabled = rec.bBoundariesEnabled;
  doc.m_nTestType = kTestPumping;
  doc.m_dThickness = rec.dH0;
  if (doc.m_pumpingWells.empty()) {
    // The scope owns the temporary well and the document's list only borrows it. The separate
    // count is set along with the list so that the two agree.
    m_pPumpingWell = std::make_unique<CWell>();
    m_pPumpingWell->AddRatePeriod(0.0, 1.0, 1);
    doc.m_pumpingWells.push_back(m_pPumpingWell.get());
    doc.m_nPumpingWells = 1;
  }
  if (doc.m_observationWells.empty()) {
    m_pObservationWell = std::make_unique<CWell>();
    doc.m_observationWells.push_back(m_pObservationWell.get());
    doc.m_nObservationWells = 1;
  }
}

// The body runs before the members are destroyed, so the temporary wells leave the lists while
// they still exist and no dangling pointer stays behind.
CMoundGridScope::~CMoundGridScope() {
  const auto drop = [](std::vector<CWell*>& list, const CWell* p) {
    // The well is found by its address, so others added to the list meanwhile are kept. A null
    // pointer means that the data set had its own wells, and nothing is removed.
    if (p) list.erase(std::remove(list.begin(), list.end(), p), list.end());
  };
  drop(m_doc.m_pumpingWells, m_pPumpingWell.get());
  drop(m_doc.m_observationWells, m_pObservationWell.get());
  m_doc.m_nPumpingWells = m_nPumpingWells;
  m_doc.m_nObservationWells = m_nObservationWells;
  m_doc.m_dThickness = m_dThickness;
  m_doc.m_nTestType = m_nTestType;
  m_doc.m_bBoundariesEnabled = m_bBoundariesEnabled;
}

}  // namespace veld
