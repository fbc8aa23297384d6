#pragma once
// A well's observations and rate periods as the tables of the well editor show them,
// and the arithmetic of the tables' Math command: a column transformation, the removal
// of a cubic time trend from the displacements, and repeated pumping cycles.
//
// A table is a list of rows, each a value per column: observations (time,
// displacement, weight), rate periods (start time, rate). In a table that is being
// edited a NaN stands for an empty cell; the arithmetic leaves such a cell empty.

#include <vector>

namespace veld {

class CWell;

using TableRows = std::vector<std::vector<double>>;

// ---- the well's series ---------------------------------------------------------------------------

// The observations as rows (time, displacement, weight).
TableRows ObservationRows(const CWell& well);
// The rate periods as rows (start time, rate); none for a slug-test well, which pumps nothing.
TableRows RateRows(const CWell& well);
// Replace the observations by the rows (each holds time, displacement and weight), sorted by
// time with only the first of equal times kept; the ranges and rate phases follow. At most
// the series limit of rows is taken.
void StoreObservationRows(CWell& well, const TableRows& rows);
// Replace the rate periods by the rows (start time, rate), sorted by time.
void StoreRateRows(CWell& well, const TableRows& rows);

// ---- Math ----------------------------------------------------------------------------------------

// Operations of a column transformation, numbered as the dialog lists them.
enum TransformOperation : int {
  kTransformAdd = 0,
  kTransformSubtract = 1,
  kTransformMultiply = 2,
  kTransformDivide = 3,
  kTransformReplace = 4,
};

// x + c, x - c, x * c, x / c or c by the operation; any other operation leaves x.
double ApplyTransform(int nOperation, double c, double x);
// c1 t + c2 t^2 + c3 t^3, in Horner form.
double CubicTrend(double c1, double c2, double c3, double t);

struct TransformSpec {
  int bTransform = 0;  // apply the operation to one column
  int nColumn = 0;     // 0 time, 1 displacement (or rate), 2 weight
  int nOperation = kTransformAdd;
  double dConstant = 1.0;
  int bRemoveTrend = 0;  // subtract CubicTrend(time) from the displacement
  double c1 = 0.0, c2 = 0.0, c3 = 0.0;
};

// The Math of one row: the operation first, then the trend of the (transformed) time taken
// off the displacement. Empty cells stay empty; a column the row lacks is left alone.
void TransformRow(const TransformSpec& spec, std::vector<double>& row);

// Repeated pumping cycles: each cycle is the cycle before it shifted by the cycle length,
// every non-zero rate Q becoming a Q + b (a zero rate, recovery, stays 0).
struct CycleSpec {
  unsigned nCycles = 1;
  double dCycleLength = 1.0;
  double dSlope = 1.0;      // a
  double dIntercept = 0.0;  // b
};

// The nCycles x block.size() rows that follow the block, in order.
TableRows GenerateCycles(const TableRows& block, const CycleSpec& spec);
// Whether a table of nRows rows can take nCycles further copies of nBlockRows rows without
// passing the series limit.
bool CyclesFit(int nRows, int nBlockRows, unsigned nCycles);

}  // namespace veld
