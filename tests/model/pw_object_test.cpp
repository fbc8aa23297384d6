// The older pumping-well record: schema by file version, every schema read from
// hand-built bytes, the stored form, failed reads, period edits, the rate filter
// with its merges.

#include "model/pw_object.h"

#include <gtest/gtest.h>

#include "platform/archive.h"
#include "platform/recording_ui.h"
#include "raw_bytes.h"

namespace pw_object_test {  // its own names: batched with other test files (unity build)

using namespace veld;
using veld::test::RawBytes;

namespace {

// Periods count from 1 to n, with element 0 in front, so both vectors need n + 1 entries.
struct PWFixture {
  std::string strName = "PW-1";
  int n = 3;
  int nCapacity = 65535;
  // The negative entries here and in the rates mark element 0, so a read that skips or shifts it
  // shows up at once.
  std::vector<double> times{-7.0, 0.0, 100.0, 200.0};  // element 0 first
  std::vector<double> rates{-8.0, 50.0, 75.0, 0.0};
};

// Each schema only appends to the one before, so a record of schema 1 is the beginning of one of
// schema 4. New fields must go at the end to keep this.
std::vector<std::uint8_t> PWRecord(int nSchema, const PWFixture& f) {
  RawBytes b;
  // Behind name, count and capacity come two pumping periods, the recovery's period number 3, its
  // start at 200 and its duration of 150.
  b.Str(f.strName).Word(f.n).Word(f.nCapacity).Word(2).Word(3).Dbls({200.0, 150.0});
  for (int i = 0; i <= f.n; ++i) b.Dbl(f.times[i]);
  for (int i = 0; i <= f.n; ++i) b.Dbl(f.rates[i]);
  b.Dbls({1.0, 2.0, 0.25, 0.125, 4.0, 9.0}).Word(1);  // x, y, r(w), r(c), screen; penetration
  if (nSchema >= 2) b.Word(6).Word(3).Str("diamond").Str("medium").Int(0x00AA00);
  if (nSchema >= 3) b.Word(4);
  if (nSchema >= 4) b.Int(0x0000CC).Word(2).Word(3);
  return b.Bytes();
}

struct SchemaVersion {
  int nMajor, nMinor, nSchema;
};

}  // namespace

// Rows stand on both sides of each change, as minor 0x0E and 0x0F of major 1 for schemas 1 and 2.
TEST(PWObject, SchemaFollowsTheFileVersion) {
  const SchemaVersion table[] = {{1, 0x0E, 1}, {1, 0x0F, 2}, {2, 0x10, 2}, {2, 0x11, 3},
                                 {3, 0x04, 3}, {3, 0x05, 4}, {4, 0x32, 4}};
  for (const auto& row : table) {
    EXPECT_EQ(CPWObject::SchemaForVersion(row.nMajor, row.nMinor), row.nSchema)
        << row.nMajor << "." << row.nMinor;
    CPWObject rec;
    CArchive ar(PWRecord(row.nSchema, PWFixture{}));
    rec.SerializeVersioned(ar, row.nMajor, row.nMinor, 1);
    EXPECT_EQ(rec.m_nSchema, row.nSchema);
    EXPECT_FALSE(rec.HasReadError());
    // As the schemas share their beginning, a schema taken too low would read without error; only
    // the bytes left over give it away.
    EXPECT_TRUE(ar.IsAtEnd()) << "schema " << row.nSchema << " left " << ar.GetRemaining() << " bytes";
  }
  CPWObject rec;
  CArchive ar(PWRecord(4, PWFixture{}));
  // Mode 2 reads the latest schema although version 1.0 would mean schema 1.
  rec.SerializeVersioned(ar, 1, 0, 2);
  EXPECT_EQ(rec.m_nSchema, 4);
}

TEST(PWObject, EverySchemaReadsItsFieldsAndDefaultsTheRest) {
  const PWFixture f;
  for (int nSchema = 1; nSchema <= 4; ++nSchema) {
    SCOPED_TRACE(nSchema);
    CPWObject rec;
    // Selects the layout for Serialize, which is called here without a file version.
    rec.m_nSchema = nSchema;
    CArchive ar(PWRecord(nSchema, f));
    rec.Serialize(ar);
    ASSERT_FALSE(rec.HasReadError());
    EXPECT_EQ(rec.m_strName, "PW-1");
    EXPECT_EQ(rec.m_nCount, 3);
    EXPECT_EQ(rec.m_nPumpingPeriods, 2);
    EXPECT_EQ(rec.m_nRecoveryPeriod, 3);
    EXPECT_EQ(rec.m_dRecoveryStart, 200.0);
    EXPECT_EQ(rec.m_dRecoveryDuration, 150.0);
    // Element 0 is stored in every schema.
    for (int i = 0; i <= 3; ++i) {
      EXPECT_EQ(rec.m_periodTimes[i], f.times[i]);
      EXPECT_EQ(rec.m_rates[i], f.rates[i]);
    }
    EXPECT_EQ(rec.m_dWellRadius, 0.25);
    EXPECT_EQ(rec.m_dCasingRadius, 0.125);
    EXPECT_EQ(rec.m_dScreenBottom, 9.0);
    EXPECT_EQ(rec.m_nPenetration, 1);
    EXPECT_EQ(rec.m_nSymbol, nSchema >= 2 ? 6 : 1);
    EXPECT_EQ(rec.m_strSymbol, nSchema >= 2 ? "diamond" : "square");
    EXPECT_EQ(rec.m_nSymbolColor, nSchema >= 2 ? 0x00AA00u : 0u);
    EXPECT_EQ(rec.m_nSymbolThickness, nSchema >= 3 ? 4 : 1);
    EXPECT_EQ(rec.m_nCurveColor, nSchema >= 4 ? 0x0000CCu : 0xFF0000u);
    EXPECT_EQ(rec.m_nCurveThickness, nSchema >= 4 ? 3 : 1);
    // The range is recomputed after reading.
    EXPECT_EQ(rec.m_dMinRate, 0.0);
    // The range covers periods 1 to 3, with rates 50, 75 and 0; had element 0 counted, the minimum
    // would be -8.
    EXPECT_EQ(rec.m_dMaxRate, 75.0);
  }
}

TEST(PWObject, StoringWritesSchemaFourWhateverWasRead) {
  const PWFixture f;
  CPWObject rec;
  CArchive in(PWRecord(4, f));
  rec.Serialize(in);
  // An old schema left on the record must not shorten what is stored: the output equals the schema
  // 4 input byte for byte.
  rec.m_nSchema = 2;
  CArchive out;
  rec.Serialize(out);
  EXPECT_EQ(out.GetBuffer(), PWRecord(4, f));
  EXPECT_FALSE(rec.HasReadError());
}

TEST(PWObject, ReadStopsOnABadCountOrCapacity) {
  PWFixture f;
  // A capacity of 1 is below the count of 3.
  f.nCapacity = 1;
  CPWObject rec;
  CArchive ar(PWRecord(4, f));
  rec.Serialize(ar);
  EXPECT_TRUE(rec.HasReadError());
  EXPECT_EQ(rec.m_nCount, 1);  // keeps its value

  // A record without periods cannot be read back.
  PWFixture empty;
  empty.n = 0;
  CPWObject rec0;
  CArchive ar0(PWRecord(4, empty));
  rec0.Serialize(ar0);
  EXPECT_TRUE(rec0.HasReadError());
  // Tells a bad count apart from a failed allocation, since both end in a read error.
  EXPECT_EQ(rec0.m_bOutOfMemory, 0);
  EXPECT_EQ(rec0.m_nCount, 1);

  RawBytes huge;
  // After the two recovery values only one double is left for 65535 periods, so the read throws
  // before the arrays grow from their 101 elements.
  huge.Str("X").Word(65535).Word(65535).Word(0).Word(0).Dbls({0.0, 0.0, 1.0});
  CPWObject recHuge;
  CArchive arHuge(huge.Bytes());
  EXPECT_THROW(recHuge.Serialize(arHuge), CArchiveException);
  EXPECT_EQ(recHuge.m_periodTimes.GetSize(), 101);
}

TEST(PWObject, NewRecordAndClearingHoldOnePeriod) {
  CPWObject rec;
  EXPECT_EQ(rec.m_nCount, 1);
  // Elements 0 to 100, room for 100 periods.
  EXPECT_EQ(rec.m_periodTimes.GetSize(), 101);
  EXPECT_EQ(rec.m_rates[1], 1.0);
  rec.SetPeriod(10.0, 5.0, 2);
  rec.SetPeriod(20.0, 6.0, 3);
  rec.ClearPeriods();
  EXPECT_EQ(rec.m_nCount, 1);
  EXPECT_EQ(rec.m_periodTimes[1], 0.0);
  EXPECT_EQ(rec.m_rates[1], 1.0);
  // Period 2 held 5.0, so clearing wipes the old entries as well as lowering the count.
  EXPECT_EQ(rec.m_rates[2], 0.0);
  EXPECT_EQ(rec.IsModified(), 1);
}

TEST(PWObject, RateRangeByUpdateAndByExtension) {
  CPWObject rec;
  rec.SetPeriod(0.0, 2.0, 1);
  rec.SetPeriod(5.0, 3.0, 2);
  rec.UpdateRanges();
  // UpdateRanges gives a minimum of 0 though the lowest rate is 2, whereas extension through
  // SetPeriod, below, gives 2.
  EXPECT_EQ(rec.m_dMinRate, 0.0);
  EXPECT_EQ(rec.m_dMaxRate, 3.0);

  CPWObject fresh;
  // A new record's single period has rate 1. It has to go first, or it would count in the range
  // that the next calls build up.
  ASSERT_EQ(fresh.DeletePeriod(1), 1);  // no periods
  EXPECT_EQ(fresh.m_nCount, 0);
  fresh.SetPeriod(0.0, 2.0, 1);
  fresh.SetPeriod(5.0, 3.0, 2);
  EXPECT_EQ(fresh.m_dMinRate, 2.0);
  EXPECT_EQ(fresh.m_dMaxRate, 3.0);

  EXPECT_EQ(fresh.SetPeriod(1.0, 1.0, 0), 0);
  EXPECT_EQ(fresh.SetPeriod(1.0, 1.0, 65536), 0);
  EXPECT_EQ(fresh.Reserve(0), 0);
  EXPECT_EQ(fresh.Reserve(500), 1);
  // Reserving 500 periods takes 501 elements because of element 0.
  EXPECT_GE(fresh.m_rates.GetSize(), 501);
}

TEST(PWObject, RepeatedRatesMergeIntoTheirFirstPeriod) {
  CPWObject rec;
  const double rates[] = {5.0, 5.0, 5.0, 0.0};
  for (int i = 0; i < 4; ++i) rec.SetPeriod(10.0 * i, rates[i], i + 1);
  // Rates 5, 5, 5, 0 start at 0, 10, 20 and 30. The second and third go, and the zero rate moves
  // to period 2 with its start of 30.
  EXPECT_EQ(rec.RemoveRepeatedRates(), 2);
  ASSERT_EQ(rec.m_nCount, 2);
  EXPECT_EQ(rec.m_rates[1], 5.0);
  EXPECT_EQ(rec.m_rates[2], 0.0);
  EXPECT_EQ(rec.m_periodTimes[2], 30.0);

  CPWObject one;
  EXPECT_EQ(one.RemoveRepeatedRates(), 0);
}

TEST(PWObject, SortCarriesEachRateWithItsTime) {
  CPWObject rec;
  // Each rate is a tenth of its time, so a rate parted from its time fails the loop below.
  rec.SetPeriod(30.0, 3.0, 1);
  rec.SetPeriod(10.0, 1.0, 2);
  rec.SetPeriod(20.0, 2.0, 3);
  rec.SortByTime();
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(rec.m_periodTimes[i], 10.0 * i);
    EXPECT_EQ(rec.m_rates[i], 1.0 * i);
  }
}

// The spec carries the merge from point to point. Rates 10 and 10.5 differ by less than 1 from the
// first and are absorbed; 12 closes the merged period and is kept.
TEST(PWObject, RateFilterMergesPeriodsUntilTheRateChanges) {
  CPWObject rec;
  RateFilterRecord spec;
  spec.bDecimate = 1;
  spec.bRateChange = 1;
  spec.dMinRateChange = 1.0;
  const double points[][2] = {{0.0, 10.0}, {1.0, 10.0}, {2.0, 10.5}, {3.0, 12.0}};
  std::vector<int> kept;
  for (const auto& p : points) {
    double t = p[0], Q = p[1];
    kept.push_back(rec.ApplyFilterSpec(spec, t, Q));
  }
  EXPECT_EQ(kept, (std::vector<int>{1, 0, 0, 1}));
  EXPECT_EQ(spec.bMerged, 1);
  EXPECT_EQ(spec.dMergedStart, 0.0);
  // Mean rate over time by trapezoids: the three steps, each 1 long, average 10, 10.25 and 11.25,
  // so 31.5 / 3 = 10.5.
  EXPECT_DOUBLE_EQ(spec.dMergedRate, (10.0 + 10.25 + 11.25) / 3.0);
  // The volume is back at zero once the merged period is closed, ready for the next one.
  EXPECT_EQ(spec.dVolume, 0.0);
}

TEST(PWObject, TimeNotIncreasingEndsTheMergingForTheRun) {
  CPWObject rec;
  RateFilterRecord spec;
  spec.bDecimate = 1;
  spec.bRateChange = 1;
  spec.dMinRateChange = 1.0;
  double t = 5.0, Q = 10.0;
  EXPECT_EQ(rec.ApplyFilterSpec(spec, t, Q), 1);
  t = 5.0;
  Q = 20.0;
  // The time repeats, so the point is dropped and the filter clears its own switches in the spec.
  // A spec used for another run needs them set again.
  EXPECT_EQ(rec.ApplyFilterSpec(spec, t, Q), 0);
  EXPECT_EQ(spec.bRateChange, 0);
  EXPECT_EQ(spec.bDecimate, 0);
  t = 6.0;
  Q = 20.0;
  EXPECT_EQ(rec.ApplyFilterSpec(spec, t, Q), 1);  // nothing filters any more
}

TEST(PWObject, RateFilterDiscardsBelowItsThresholds) {
  CPWObject rec;
  RateFilterRecord spec;
  spec.bRange = 1;
  spec.bMinRate = 1;
  spec.dMinRate = 5.0;
  double t = 1.0, Q = 5.0;
  // The minimum itself is allowed: 5.0 passes and 4.9 does not.
  EXPECT_EQ(rec.ApplyFilterSpec(spec, t, Q), 1);  // equal passes
  Q = 4.9;
  EXPECT_EQ(rec.ApplyFilterSpec(spec, t, Q), 0);
}

}  // namespace pw_object_test
