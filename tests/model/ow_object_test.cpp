// The older observation-well record: schema by file version, every schema read
// from hand-built bytes, the stored form, failed reads, series edits and the filter.

#include "model/ow_object.h"

#include <gtest/gtest.h>

#include "platform/archive.h"
#include "platform/recording_ui.h"
#include "raw_bytes.h"

using namespace veld;
using veld::test::RawBytes;

namespace {

// The fields of one record as a fixture lays them down.
struct OWFixture {
  std::string strName = "OW-1";
  // Observations count from 1 to n, so each series below has n + 1 entries: four for n = 3. A test
  // that raises n must lengthen all four vectors, or OWRecord reads past their ends.
  int n = 3;
  // 65535 is the largest count a 16-bit word holds, so by default the capacity never stands in the
  // way of a read.
  int nCapacity = 65535;
  std::vector<double> times{0.0, 1.0, 2.0, 4.0};  // element 0 first
  std::vector<double> disps{0.0, 0.5, 0.75, 0.875};
  std::vector<double> weights{0.0, 1.0, 1.0, 0.5};
  // Unlike the other three series, this one never has its element 0 written, by any schema.
  std::vector<double> computed{0.0, 0.4, 0.7, 0.9};
};

// The record of the given schema, field by field as the layout table has it.
std::vector<std::uint8_t> OWRecord(int nSchema, const OWFixture& f) {
  RawBytes b;
  // The last two words are the pumping and recovery counts, 2 and 1, which together make up the
  // three observations.
  b.Str(f.strName).Word(f.n).Word(f.nCapacity).Word(2).Word(1);
  // Schema 1 lays down n + 1 values per series, element 0 included; the later schemas lay down n.
  // With n = 3 that is twelve doubles against nine.
  const int nFirst = nSchema == 1 ? 0 : 1;
  // The series follow one another whole, all times, then all displacements, then all weights; they
  // are not interleaved by observation.
  for (const auto* s : {&f.times, &f.disps, &f.weights})
    for (int i = nFirst; i <= f.n; ++i) b.Dbl((*s)[i]);
  b.Dbls({10.0, 20.0, 3.0, 8.0, 5.0}).Word(2);  // x, y, screen top and bottom, piezometer; penetration
  b.Dbls({1.0, 4.0, 0.5, 0.875});               // first and last time, displacement range
  b.Word(3).Word(4).Str("circle").Str("large").Int(0x0000FF);
  if (nSchema >= 3) b.Word(2);
  // First the derivative data's own symbol (number, size, both names, colour, thickness, and 0 for
  // not sharing the data symbol), then the two curve styles, ending in 0 for a derivative curve
  // that does not share the first one's style.
  if (nSchema >= 4) {
    b.Word(5).Word(1).Str("cross").Str("tiny").Int(0x00FF00).Word(3).Word(0);
    b.Int(0x123456).Word(2).Word(4);
    b.Int(0x654321).Word(1).Word(5).Word(0);
  }
  if (nSchema >= 5) b.Word(7);
  // Computed values came in with schema 2 but lie at the very end, behind the fields of schemas 3
  // to 5. A field added for a later schema therefore goes before them, not after.
  if (nSchema >= 2)
    for (int i = 1; i <= f.n; ++i) b.Dbl(f.computed[i]);
  return b.Bytes();
}

struct SchemaVersion {
  int nMajor, nMinor, nSchema;
};

}  // namespace

// The rows sit on both sides of each change: minor 0x12 of major 1 still gives schema 1 and 0x13
// gives 2. Major 0 gets the latest schema. Each row is checked twice, by the lookup alone and by a
// whole read through SerializeVersioned.
TEST(OWObject, SchemaFollowsTheFileVersion) {
  const SchemaVersion table[] = {{1, 0x00, 1}, {1, 0x12, 1}, {1, 0x13, 2}, {2, 0x10, 2}, {2, 0x11, 3},
                                 {3, 0x04, 3}, {3, 0x05, 4}, {3, 0x06, 5}, {4, 0x32, 5}, {0, 0x05, 5}};
  for (const auto& row : table) {
    EXPECT_EQ(COWObject::SchemaForVersion(row.nMajor, row.nMinor), row.nSchema)
        << row.nMajor << "." << row.nMinor;
    COWObject rec;
    CArchive ar(OWRecord(row.nSchema, OWFixture{}));
    rec.SerializeVersioned(ar, row.nMajor, row.nMinor, 1);
    EXPECT_EQ(rec.m_nSchema, row.nSchema);
    EXPECT_FALSE(rec.HasReadError());
    // Reading to the exact end proves the layout: a schema taken too low would leave bytes over,
    // even where the fields read so far look right.
    EXPECT_TRUE(ar.IsAtEnd()) << "schema " << row.nSchema << " left " << ar.GetRemaining() << " bytes";
  }
  // Any other mode reads the latest schema whatever the version.
  COWObject rec;
  // Version 1.0 would select schema 1 in mode 1. Here the bytes are schema 5 and the mode is 0, so
  // only a reader that ignores the version ends at the last byte.
  CArchive ar(OWRecord(5, OWFixture{}));
  rec.SerializeVersioned(ar, 1, 0, 0);
  EXPECT_EQ(rec.m_nSchema, 5);
  EXPECT_TRUE(ar.IsAtEnd());
}

TEST(OWObject, EverySchemaReadsItsFieldsAndDefaultsTheRest) {
  const OWFixture f;
  for (int nSchema = 1; nSchema <= 5; ++nSchema) {
    SCOPED_TRACE(nSchema);
    COWObject rec;
    // Serialize reads by the schema set on the record, so it must be set before the call; no file
    // version takes part here.
    rec.m_nSchema = nSchema;
    CArchive ar(OWRecord(nSchema, f));
    rec.Serialize(ar);
    ASSERT_FALSE(rec.HasReadError());
    EXPECT_EQ(rec.m_strName, "OW-1");
    EXPECT_EQ(rec.m_nCount, 3);
    EXPECT_EQ(rec.m_nPumpingCount, 2);
    EXPECT_EQ(rec.m_nRecoveryCount, 1);
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ(rec.m_times[i], f.times[i]);
      EXPECT_EQ(rec.m_displacements[i], f.disps[i]);
      EXPECT_EQ(rec.m_weights[i], f.weights[i]);
      // Schema 1 stores no computed values, so they must come back as 0.
      EXPECT_EQ(rec.m_computed[i], nSchema >= 2 ? f.computed[i] : 0.0);
    }
    EXPECT_EQ(rec.m_dX, 10.0);
    EXPECT_EQ(rec.m_dPiezometerDepth, 5.0);
    EXPECT_EQ(rec.m_nPenetration, 2);
    EXPECT_EQ(rec.m_dLastTime, 4.0);
    EXPECT_EQ(rec.m_dMaxDisplacement, 0.875);
    EXPECT_EQ(rec.m_nSymbol, 3);
    EXPECT_EQ(rec.m_strSymbolSize, "large");
    EXPECT_EQ(rec.m_nSymbolColor, 0x0000FFu);
    EXPECT_EQ(rec.m_nSymbolThickness, nSchema >= 3 ? 2 : 1);
    if (nSchema <= 3) {
      // One symbol only: the derivative data take it, the curve styles keep their defaults.
      EXPECT_EQ(rec.m_nDerivSymbol, 3);
      EXPECT_EQ(rec.m_nDerivSymbolSize, 4);
      EXPECT_EQ(rec.m_strDerivSymbol, "circle");
      EXPECT_EQ(rec.m_strDerivSymbolSize, "large");
      EXPECT_EQ(rec.m_nDerivSymbolColor, 0x0000FFu);
      // Compared with the data symbol's thickness rather than a number, since that is 1 for
      // schemas 1 and 2 but 2 for schema 3.
      EXPECT_EQ(rec.m_nDerivSymbolThickness, rec.m_nSymbolThickness);
      EXPECT_EQ(rec.m_bDerivUseDataSymbol, 1);
      EXPECT_EQ(rec.m_nCurveColor, 0xFF0000u);
      EXPECT_EQ(rec.m_nCurveThickness, 1);
      EXPECT_EQ(rec.m_nDerivCurveColor, 0xFF0000u);
      EXPECT_EQ(rec.m_bDerivUseCurve, 1);
    } else {
      EXPECT_EQ(rec.m_nDerivSymbol, 5);
      EXPECT_EQ(rec.m_strDerivSymbol, "cross");
      EXPECT_EQ(rec.m_nDerivSymbolColor, 0x00FF00u);
      EXPECT_EQ(rec.m_nDerivSymbolThickness, 3);
      EXPECT_EQ(rec.m_bDerivUseDataSymbol, 0);
      EXPECT_EQ(rec.m_nCurveColor, 0x123456u);
      EXPECT_EQ(rec.m_nCurveThickness, 4);
      EXPECT_EQ(rec.m_nDerivCurveColor, 0x654321u);
      EXPECT_EQ(rec.m_nDerivCurveThickness, 5);
      EXPECT_EQ(rec.m_bDerivUseCurve, 0);
    }
    EXPECT_EQ(rec.m_nReserved, nSchema >= 5 ? 7 : 1);
  }
}

// Negative marks in element 0 can come only from the bytes. The last time, still 4.0 at index 3,
// shows that the extra element has not shifted the others.
TEST(OWObject, SchemaOneKeepsElementZeroOfEachSeries) {
  OWFixture f;
  f.times[0] = -1.0;
  f.disps[0] = -2.0;
  f.weights[0] = -3.0;
  COWObject rec;
  rec.m_nSchema = 1;
  CArchive ar(OWRecord(1, f));
  rec.Serialize(ar);
  EXPECT_EQ(rec.m_times[0], -1.0);
  EXPECT_EQ(rec.m_displacements[0], -2.0);
  EXPECT_EQ(rec.m_weights[0], -3.0);
  EXPECT_EQ(rec.m_times[3], 4.0);
}

TEST(OWObject, StoringWritesSchemaFiveWhateverWasRead) {
  const OWFixture f;
  COWObject rec;
  rec.m_nSchema = 5;
  CArchive in(OWRecord(5, f));
  rec.Serialize(in);
  rec.m_nSchema = 1;  // as after reading an old file
  CArchive out;
  rec.Serialize(out);
  // Comparing whole buffers covers order and width of every field at once; a record written by
  // schema 1 would lack the later fields and carry element 0.
  EXPECT_EQ(out.GetBuffer(), OWRecord(5, f));
  EXPECT_FALSE(rec.HasReadError());
}

TEST(OWObject, RecordOutOfMemoryWritesNothing) {
  COWObject rec;
  rec.m_bOutOfMemory = 1;
  CArchive out;
  rec.Serialize(out);
  EXPECT_TRUE(out.GetBuffer().empty());
  // The error flag is raised by a refused store too, so callers can check it after either
  // direction.
  EXPECT_TRUE(rec.HasReadError());
}

TEST(OWObject, ReadStopsWhenTheCapacityIsBelowTheCount) {
  OWFixture f;
  // Two is below the count of three, and the read gives up on that comparison before it takes over
  // the count.
  f.nCapacity = 2;
  COWObject rec;
  CArchive ar(OWRecord(5, f));
  rec.Serialize(ar);
  EXPECT_TRUE(rec.HasReadError());
  EXPECT_EQ(rec.m_nCount, 0);
  EXPECT_EQ(rec.m_nCapacity, 65535);  // only compared
}

TEST(OWObject, ReadStopsWhenTheSeriesCannotGrow) {
  OWFixture f;
  f.n = 300;  // beyond the 200 elements of a new record
  // Indexes 1 to 300 need 301 entries; the added ones hold 1.0.
  f.times.resize(301, 1.0);
  f.disps.resize(301, 1.0);
  f.weights.resize(301, 1.0);
  f.computed.resize(301, 1.0);
  CRecordingUi ui;
  COWObject rec(&ui);
  CArchive ar(OWRecord(5, f));
  // Set after the record exists, so that its starting arrays are in place and the failure meets
  // the growth from 200 elements that 300 observations need.
  SimulateSeriesAllocationFailure(0);
  rec.Serialize(ar);
  EXPECT_TRUE(rec.HasReadError());
  EXPECT_EQ(rec.m_bOutOfMemory, 1);
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(ui.Messages()[0].strText, "Insufficient resources available for memory allocation.");
  EXPECT_EQ(ui.Messages()[0].nIcon, MsgIcon::Stop);
}

TEST(OWObject, CountBeyondTheRemainingBytesFailsBeforeAllocating) {
  RawBytes b;
  // The count claims 65535 observations, over 500,000 bytes for a single series, yet only one
  // double, 8 bytes, follows.
  b.Str("X").Word(65535).Word(65535).Word(0).Word(0).Dbl(1.0);
  COWObject rec;
  CArchive ar(b.Bytes());
  EXPECT_THROW(rec.Serialize(ar), CArchiveException);
  // Still the starting size: the count was checked against the archive before any array grew. This
  // case throws, where a capacity that is too small only sets the error flag.
  EXPECT_EQ(rec.m_times.GetSize(), 200);
  EXPECT_EQ(rec.m_nCount, 0);
}

TEST(OWObject, SetObservationIndexRulesAndGrowth) {
  COWObject rec;
  // Valid indexes run from 1 to 65535. Both calls just outside that range return 0 and leave the
  // record unmodified.
  EXPECT_EQ(rec.SetObservation(1.0, 1.0, 1.0, 0), 0);
  EXPECT_EQ(rec.SetObservation(1.0, 1.0, 1.0, 65536), 0);
  EXPECT_EQ(rec.m_bModified, 0);
  ASSERT_EQ(rec.SetObservation(1.0, 0.5, 1.0, 1), 1);
  // An index may lie beyond the end: with one observation, writing the sixth raises the count to 6
  // and fills 2 to 5 with zeros.
  ASSERT_EQ(rec.SetObservation(2.0, 0.7, 1.0, 6), 1);  // n + 5
  EXPECT_EQ(rec.m_nCount, 6);
  for (int i = 2; i <= 5; ++i) EXPECT_EQ(rec.m_times[i], 0.0);
  // The zero times of the filled gap do not enter the range, or the first time would be 0.
  EXPECT_EQ(rec.m_dFirstTime, 1.0);
  EXPECT_EQ(rec.m_dLastTime, 2.0);
  EXPECT_EQ(rec.m_dMaxDisplacement, 0.7);

  // The capacity also bounds the index, so 11 is refused although the arrays have room for it.
  rec.m_nCapacity = 10;
  EXPECT_EQ(rec.SetObservation(3.0, 1.0, 1.0, 11), 0);

  // Far beyond the first 200 elements all five series keep one size, so the record
  // stores its computed values without reading past them.
  rec.m_nCapacity = 65535;
  ASSERT_EQ(rec.SetObservation(9.0, 1.0, 1.0, 5000), 1);
  EXPECT_EQ(rec.m_computed.GetSize(), rec.m_times.GetSize());
  EXPECT_EQ(rec.m_derivatives.GetSize(), rec.m_times.GetSize());
  CArchive out;
  rec.Serialize(out);
  COWObject back;
  CArchive in(out.TakeBuffer());
  back.Serialize(in);
  EXPECT_EQ(back.m_nCount, 5000);
  EXPECT_EQ(back.m_times[5000], 9.0);
}

TEST(OWObject, DeleteClearAndDuplicates) {
  COWObject rec;
  const double times[] = {1.0, 1.0, 1.0, 2.0};
  for (int i = 0; i < 4; ++i) rec.SetObservation(times[i], 10.0 * (i + 1), 1.0, i + 1);
  // Two of the three observations at time 1.0 go, and the one at 2.0 moves from index 4 to 2
  // together with its displacement of 40.
  EXPECT_EQ(rec.RemoveDuplicateTimes(), 2);
  ASSERT_EQ(rec.m_nCount, 2);
  EXPECT_EQ(rec.m_times[1], 1.0);
  EXPECT_EQ(rec.m_times[2], 2.0);
  EXPECT_EQ(rec.m_displacements[2], 40.0);

  // Deleting the last observation only lowers the count.
  EXPECT_EQ(rec.DeleteObservation(3), 0);
  EXPECT_EQ(rec.DeleteObservation(2), 1);
  EXPECT_EQ(rec.m_nCount, 1);
  // The old value stays in the array past the count, so m_nCount alone tells which elements are
  // valid. Clearing, below, does zero them.
  EXPECT_EQ(rec.m_times[2], 2.0);

  rec.ClearObservations();
  EXPECT_EQ(rec.m_nCount, 0);
  EXPECT_EQ(rec.m_times[1], 0.0);
}

TEST(OWObject, SortAndRanges) {
  COWObject rec;
  const double times[] = {5.0, 1.0, 3.0};
  const double disps[] = {0.5, -0.1, 0.3};
  // The weights 1, 2, 3 number the observations as entered; after the sort they show that every
  // series moved along with its time.
  for (int i = 0; i < 3; ++i) rec.SetObservation(times[i], disps[i], i + 1.0, i + 1);
  rec.SortByTime();
  EXPECT_EQ(rec.m_times[1], 1.0);
  EXPECT_EQ(rec.m_displacements[1], -0.1);
  EXPECT_EQ(rec.m_weights[1], 2.0);
  EXPECT_EQ(rec.m_times[3], 5.0);
  EXPECT_EQ(rec.m_weights[3], 1.0);
  // Values no observation has: a range that was merely widened would keep 99, while one worked out
  // afresh gives -0.1 to 0.5.
  rec.m_dMinDisplacement = rec.m_dMaxDisplacement = 99.0;
  rec.UpdateRanges();
  EXPECT_EQ(rec.m_dFirstTime, 1.0);
  EXPECT_EQ(rec.m_dLastTime, 5.0);
  EXPECT_EQ(rec.m_dMinDisplacement, -0.1);
  EXPECT_EQ(rec.m_dMaxDisplacement, 0.5);
  rec.ClearObservations();
  rec.UpdateRanges();
  EXPECT_EQ(rec.m_dLastTime, 0.0);
  EXPECT_EQ(rec.m_dMaxDisplacement, 0.0);
}

TEST(OWObject, FilterKeepsEveryKthAfterTheFirst) {
  COWObject rec;
  ObsFilterRecord spec;
  spec.bDecimate = 1;
  spec.bEveryNth = 1;
  spec.nEvery = 3;
  spec.bStop = 1;  // not a rule of this record's filter
  std::vector<int> kept;
  for (int i = 1; i <= 5; ++i) {
    // The filter takes t and s by reference and may change them, so each call gets fresh copies.
    // The spec, in contrast, carries the running count from call to call and must be the same
    // object throughout.
    double t = i, s = 0.0;
    kept.push_back(rec.ApplyFilterSpec(spec, t, s));
  }
  // The first observation passes, then counting starts anew: 2 passes, 3 and 4 are dropped, 5
  // passes.
  EXPECT_EQ(kept, (std::vector<int>{1, 1, 0, 0, 1}));
  EXPECT_EQ(spec.nKept, 3);
  EXPECT_EQ(spec.bStop, 1);
}

TEST(OWObject, FilterDiscardsOnlyInsideItsWindow) {
  COWObject rec;
  ObsFilterRecord spec;
  spec.bRange = 1;
  spec.bMinTime = 1;
  spec.dMinTime = 0.0;
  spec.bWindow = 1;
  spec.dWindowFrom = -1.0;
  spec.dWindowTo = 10.0;
  double t = 0.0, s = 1.0;
  // A time equal to the minimum is discarded, since 0 lies inside the window from -1 to 10. With
  // the window starting at 1, the same time is outside it and the minimum no longer applies.
  EXPECT_EQ(rec.ApplyFilterSpec(spec, t, s), 0);
  spec.dWindowFrom = 1.0;
  t = 0.0;
  EXPECT_EQ(rec.ApplyFilterSpec(spec, t, s), 1);

  // The transforms come back in t and s.
  ObsFilterRecord shift;
  // The time becomes 5 - 2 = 3 and the value 1.5 * 3 = 4.5.
  shift.bSubtractTime = 1;
  shift.dTimeShift = 2.0;
  shift.bMultiplyValue = 1;
  shift.dValueFactor = 3.0;
  t = 5.0;
  s = 1.5;
  EXPECT_EQ(rec.ApplyFilterSpec(shift, t, s), 1);
  EXPECT_EQ(t, 3.0);
  EXPECT_EQ(s, 4.5);
}
