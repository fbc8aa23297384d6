// The tables of a well's series and the Math on them: column transformations, trend
// removal, pumping cycles, and storing rows back into the well.

#include "model/well_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/series.h"
#include "model/well.h"
#include "platform/recording_ui.h"

using namespace veld;

namespace {
const double kEmpty = std::numeric_limits<double>::quiet_NaN();
}  // namespace

TEST(WellTableMath, OperationsByListIndex) {
  struct Case {
    int nOperation;
    double c, x, expected;
  };
  const Case cases[] = {
      {kTransformAdd, 2, 5, 7},
      {kTransformSubtract, 2, 5, 3},
      {kTransformMultiply, 2, 5, 10},
      {kTransformDivide, 2, 5, 2.5},
      {kTransformReplace, 0, 5, 0},
      {5, 2, 5, 5},  // unknown: unchanged
      {-1, 2, 5, 5},
  };
  for (const Case& c : cases) EXPECT_EQ(ApplyTransform(c.nOperation, c.c, c.x), c.expected) << c.nOperation;
  // 1.5 t + 0.25 t^2 - 0.5 t^3 at t = 2: 3 + 1 - 4
  EXPECT_EQ(CubicTrend(1.5, 0.25, -0.5, 2.0), 0.0);
  EXPECT_EQ(CubicTrend(1.0, 1.0, 1.0, 3.0), 39.0);
}

TEST(WellTableMath, TimeTransformComesBeforeTheTrend) {
  TransformSpec spec;
  spec.bTransform = 1;
  spec.nColumn = 0;
  spec.nOperation = kTransformMultiply;
  spec.dConstant = 60.0;
  spec.bRemoveTrend = 1;
  spec.c1 = 0.5;
  std::vector<double> row{2.0, 10.0, 1.0};
  TransformRow(spec, row);
  // time 2 x 60 = 120; trend 0.5 x 120 = 60 off the displacement 10
  EXPECT_EQ(row, (std::vector<double>{120.0, -50.0, 1.0}));

  // Empty cells stay empty, whatever the operation; a column the row lacks is left alone.
  spec.nOperation = kTransformReplace;
  spec.dConstant = 0.0;
  std::vector<double> gap{kEmpty, 4.0, 1.0};
  TransformRow(spec, gap);
  EXPECT_TRUE(std::isnan(gap[0]));
  EXPECT_EQ(gap[1], 4.0);
  spec.bRemoveTrend = 0;
  spec.nColumn = 2;
  std::vector<double> rate{1.0, 5.0};
  TransformRow(spec, rate);
  EXPECT_EQ(rate, (std::vector<double>{1.0, 5.0}));
}

TEST(WellTableMath, CyclesRepeatTheBlockAndKeepRecoveryAtZero) {
  const TableRows block{{0, 100}, {10, 50}, {20, 0}};
  CycleSpec spec;
  spec.nCycles = 2;
  spec.dCycleLength = 30.0;
  spec.dSlope = 2.0;
  spec.dIntercept = 1.0;
  const TableRows rows = GenerateCycles(block, spec);
  // each cycle from the one before: 100 -> 201 -> 403, 50 -> 101 -> 203, 0 stays 0
  const TableRows expected{{30, 201}, {40, 101}, {50, 0}, {60, 403}, {70, 203}, {80, 0}};
  EXPECT_EQ(rows, expected);

  spec.dSlope = 1.0;
  spec.dIntercept = 0.0;
  spec.nCycles = 1;
  EXPECT_EQ(GenerateCycles(block, spec), (TableRows{{30, 100}, {40, 50}, {50, 0}}));
  spec.nCycles = 0;
  EXPECT_TRUE(GenerateCycles(block, spec).empty());

  EXPECT_TRUE(CyclesFit(kMaxSeriesIndex - 6, 3, 2));
  EXPECT_FALSE(CyclesFit(kMaxSeriesIndex - 5, 3, 2));
  EXPECT_FALSE(CyclesFit(10, 1000, 100000));  // no overflow on the product
}

TEST(WellTable, StoredObservationsAreSortedWithoutRepeatedTimes) {
  CWell well;
  StoreObservationRows(well, {{3, 0.3, 1}, {1, 0.1, 1}, {2, 0.2, 0}, {1, 0.1, 1}});
  ASSERT_EQ(well.GetObsCount(), 3);
  EXPECT_EQ(ObservationRows(well), (TableRows{{1, 0.1, 1}, {2, 0.2, 0}, {3, 0.3, 1}}));
  EXPECT_EQ(well.m_dLastTime, 3.0);

  StoreObservationRows(well, {});
  EXPECT_EQ(well.GetObsCount(), 0);
}

TEST(WellTable, RatesSortAndSlugWellsShowNone) {
  CWell well;
  well.SetTestType(1);
  StoreRateRows(well, {{100, 0}, {0, 5}});
  EXPECT_EQ(RateRows(well), (TableRows{{0, 5}, {100, 0}}));
  EXPECT_TRUE(well.HasRecovery());
  EXPECT_EQ(well.m_dRecoveryStart, 100.0);
  // Its recovery taken out again, the well keeps no time pumping stopped.
  StoreRateRows(well, {{0, 5}, {100, 7}});
  EXPECT_FALSE(well.HasRecovery());
  EXPECT_EQ(well.m_dRecoveryStart, 0.0);
  well.SetTestType(2);
  EXPECT_TRUE(RateRows(well).empty());
}

TEST(WellTable, RowsPastTheSeriesLimitAreNamedAndTheRestKept) {
  CRecordingUi ui;
  CWell well(&ui);
  TableRows rows;
  for (int i = 1; i <= kMaxSeriesIndex + 1; ++i) rows.push_back({double(i), 0.0, 1.0});
  StoreObservationRows(well, rows);
  EXPECT_EQ(well.GetObsCount(), kMaxSeriesIndex);
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(ui.Messages()[0].strText, kMsgObservationLimit);
  EXPECT_FALSE(well.IsOutOfMemory());
}
