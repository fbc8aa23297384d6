// The well record in the data-set file: its exact layout, every record version
// from hand-built bytes, failed and corrupt reads, copies, and filling a well from
// the older per-type records.

#include <gtest/gtest.h>

#include "model/ow_object.h"
#include "model/pw_object.h"
#include "model/well.h"
#include "platform/archive.h"
#include "platform/recording_ui.h"
#include "raw_bytes.h"

using namespace veld;
using veld::test::RawBytes;

namespace {

// A record with two rate periods and three observations, laid down field by field
// as the record table has it; fields a version lacks are left out. The stored ranges
// are off unless bTrueRanges asks for those the data give (two periods, three observations).
std::vector<std::uint8_t> WellRecord(int v, int nRates = 2, int nObs = 3, bool bTrueRanges = false) {
  // Fields follow one another without names or tags, so the order of these calls is the layout
  // itself. A field moved, dropped or given another width shifts everything after it, and both the
  // reading tests and the byte comparison fail.
  RawBytes b;
  b.Int(v).Str("PW 1").Dbls({100.0, 200.0}).Dbls({0.5, 0.25, 0.75});
  if (v >= 5) b.Dbls({0.125, 0.0625});
  b.Dbls({2.0, 12.0, 7.0, 6.0, 30.0}).Int(0x10001);
  b.Int(nRates);
  // Each series is written whole before the next, entries counted from 1. Entry i of series k is
  // 10k + i, so a value names its origin: 22 is the weight of period 2, 41 the simulated rate of
  // period 1. Version 1 has no fifth series, and the observations below use 100k + i in the same
  // way.
  for (int k = 0; k < (v >= 2 ? 5 : 4); ++k)
    for (int i = 1; i <= nRates; ++i) b.Dbl(10.0 * k + i);  // times, rates, weights, computed, simulated
  b.Int(1).Int(2);                                          // pumping periods, recovery index
  if (bTrueRanges) {
    // The rate range takes in zero, so the rates 11 and 12 give 0 to 12.
    b.Dbls({0.0, 12.0});
  } else {
    b.Dbls({-3.0, 99.0});
  }
  b.Dbls({60.0, 40.0});
  // The multi-rate flag is stored as 0 because a well without a profile starts with 1, which shows
  // whether the flag was read or left alone.
  if (v >= 4) b.Int(0);
  b.Int(nObs);
  for (int k = 0; k < (v >= 2 ? 5 : 4); ++k)
    for (int i = 1; i <= nObs; ++i) b.Dbl(100.0 * k + i);
  b.Int(2).Int(1).Dbl(1.5);  // interval counts, constant head
  if (bTrueRanges) {
    // Unlike the rate range, the value range does not take in zero: the values give 101 to 103,
    // and the times 1 to 3.
    b.Dbls({101.0, 103.0, 1.0, 3.0});
  } else {
    b.Dbls({-50.0, 50.0, -1.0, -2.0});
  }
  b.Int(0);  // active
  b.Dbl(2.5);
  if (v >= 5) b.Dbl(2.25);
  b.Dbls({9.0, 0.3}).Int(1).Int(0).Int(1).Dbls({1.0e-6, 9.81});
  if (v >= 3) b.Dbl(4.5);
  // The two show flags are 0 for the same reason: they stay 1 when an older record lacks them.
  if (v >= 5) b.Int(0).Int(0);
  b.Int(3).Int(4).Str("circle").Str("large").Int(0x0000FF).Int(2);
  b.Int(5).Int(1).Str("cross").Str("tiny");
  b.Int(0x00FF00).Int(3).Int(0);         // derivative colour, thickness, same as data
  b.Int(0x111111).Int(1).Int(2);         // type curve
  b.Int(0x222222).Int(2).Int(3).Int(0);  // derivative curve and its flag
  b.Int(0x333333).Int(3).Int(4);         // discharge curve
  return b.Bytes();
}

// A well holding every stored field of WellRecord(5).
void ExpectRecordFields(const CWell& w, int v) {
  EXPECT_EQ(w.m_strName, "PW 1");
  EXPECT_EQ(w.m_dY, 200.0);
  EXPECT_EQ(w.m_dSkinRadius, 0.75);
  // Fields that came with a later version have two expected values: the stored one, or the default
  // that an older record leaves in place.
  EXPECT_EQ(w.m_dEquipmentRadius, v >= 5 ? 0.125 : 0.0);
  EXPECT_EQ(w.m_dPackerRadius, v >= 5 ? 0.0625 : 0.0);
  EXPECT_EQ(w.m_dHorizontalLength, 30.0);
  EXPECT_EQ(w.m_nPenetration, 0x10001);
  ASSERT_EQ(w.m_nRateCount, 2);
  EXPECT_EQ(w.m_dRateTimes[2], 2.0);
  // Entry 0 is not in the record, whose series begin at 1, yet it must hold 0 after a read.
  EXPECT_EQ(w.m_dRates[0], 0.0);
  EXPECT_EQ(w.m_dRates[1], 11.0);
  EXPECT_EQ(w.m_dRateWeights[2], 22.0);
  EXPECT_EQ(w.m_dRateComputed[1], 31.0);
  EXPECT_EQ(w.m_nPumpingPeriods, 1);
  EXPECT_EQ(w.m_nRecoveryIndex, 2);
  EXPECT_EQ(w.m_dRecoveryDuration, 40.0);
  ASSERT_EQ(w.m_nObsCount, 3);
  EXPECT_EQ(w.m_dTimes[3], 3.0);
  EXPECT_EQ(w.m_dValues[2], 102.0);
  EXPECT_EQ(w.m_dWeights[1], 201.0);
  EXPECT_EQ(w.m_dComputed[3], 303.0);
  EXPECT_EQ(w.m_nPumpingObsCount, 2);
  EXPECT_EQ(w.m_nRecoveryObsCount, 1);
  EXPECT_EQ(w.m_dConstantHead, 1.5);
  EXPECT_EQ(w.m_bActive, 0);
  EXPECT_EQ(w.m_dInitialDisplacement, 2.5);
  EXPECT_EQ(w.m_dExpectedInitialDisplacement, v >= 5 ? 2.25 : 1.0);
  EXPECT_EQ(w.m_dStaticWaterColumn, 9.0);
  EXPECT_EQ(w.m_nCorrectionOptions[0], 1);
  EXPECT_EQ(w.m_nCorrectionOptions[1], 0);
  EXPECT_EQ(w.m_dGravity, 9.81);
  EXPECT_EQ(w.m_dTransducerDepth, v >= 3 ? 4.5 : 0.0);
  EXPECT_EQ(w.m_bShowObservations, v >= 5 ? 0 : 1);
  EXPECT_EQ(w.m_bShowRates, v >= 5 ? 0 : 1);
  EXPECT_EQ(w.m_obsSymbol.nCode, 3);
  EXPECT_EQ(w.m_obsSymbol.strSizeName, "large");
  EXPECT_EQ(w.m_obsSymbol.clrColor, 0x0000FFu);
  EXPECT_EQ(w.m_obsSymbol.nThickness, 2);
  EXPECT_EQ(w.m_derivSymbol.nCode, 5);
  EXPECT_EQ(w.m_derivSymbol.strName, "cross");
  EXPECT_EQ(w.m_derivSymbol.clrColor, 0x00FF00u);
  EXPECT_EQ(w.m_bDerivSymbolSameAsData, 0);
  EXPECT_EQ(w.m_typeCurve.clrColor, 0x111111u);
  EXPECT_EQ(w.m_derivCurve.nThickness, 3);
  EXPECT_EQ(w.m_bDerivCurveSameAsType, 0);
  EXPECT_EQ(w.m_dischargeCurve.nStyle, 3);
  EXPECT_EQ(w.m_dischargeCurve.nThickness, 4);
  // The stored ranges give way to the data.
  EXPECT_EQ(w.m_dRateMin, 0.0);
  EXPECT_EQ(w.m_dRateMax, 12.0);
  EXPECT_EQ(w.m_dValueMin, 101.0);
  EXPECT_EQ(w.m_dValueMax, 103.0);
  EXPECT_EQ(w.m_dFirstTime, 1.0);
  EXPECT_EQ(w.m_dLastTime, 3.0);
}

// An archive made without bytes is a storing one. Serialize serves both directions, which is why
// the well is taken by non-const reference even for writing.
std::vector<std::uint8_t> Store(CWell& w) {
  CArchive ar;
  w.Serialize(ar);
  return ar.TakeBuffer();
}

// An archive made from bytes makes the same Serialize read. The check for the end catches a reader
// that takes too few fields for the version; a test whose read stops early turns it off.
void Load(CWell& w, std::vector<std::uint8_t> bytes, bool bExpectAtEnd = true) {
  CArchive ar(std::move(bytes));
  w.Serialize(ar);
  if (bExpectAtEnd) {
    EXPECT_TRUE(ar.IsAtEnd()) << ar.GetRemaining() << " bytes left";
  }
}

}  // namespace

TEST(WellRecord, EveryVersionReadsItsFieldsAndKeepsDefaultsForTheRest) {
  for (int v = 1; v <= 5; ++v) {
    SCOPED_TRACE(v);
    CWell w;
    // Marks placed before the read tell a skipped series from one that was read. Version 1 has no
    // simulated series, so 42 and 43 survive; from version 2 on they become 401 and 41.
    w.m_dSimulated[1] = 42.0;
    w.m_dRateSimulated[1] = 43.0;
    Load(w, WellRecord(v));
    EXPECT_FALSE(w.HasReadError());
    // After a read the well carries version 5, whatever number the record held.
    EXPECT_EQ(w.m_nVersion, 5);
    ExpectRecordFields(w, v);
    EXPECT_EQ(w.m_bMultiRate, v >= 4 ? 0 : 1);
    EXPECT_EQ(w.m_dSimulated[1], v >= 2 ? 401.0 : 42.0);
    EXPECT_EQ(w.m_dRateSimulated[1], v >= 2 ? 41.0 : 43.0);
  }
}

TEST(WellRecord, VersionOneKeepsTheProfilesMultiRateFlag) {
  CMemoryProfile profile;
  // The setting has to be written before the well is built on the profile. The record has no flag
  // of its own, so the 0 seen after loading can only come from here.
  profile.WriteProfileInt("WellSettings", "UseMultiRate", 0);
  CWell w(nullptr, &profile);
  Load(w, WellRecord(1));
  EXPECT_EQ(w.m_bMultiRate, 0);
  EXPECT_EQ(w.m_dEquipmentRadius, 0.0);
  EXPECT_EQ(w.m_dPackerRadius, 0.0);
  EXPECT_EQ(w.m_dExpectedInitialDisplacement, 1.0);
  EXPECT_EQ(w.m_dTransducerDepth, 0.0);
}

TEST(WellRecord, ANewerVersionIsReadWithTheLatestLayout) {
  std::vector<std::uint8_t> bytes = WellRecord(5);
  // The version leads the record, so patching byte 0 raises it while the rest keeps the layout of
  // version 5.
  bytes[0] = 9;
  CWell w;
  Load(w, bytes);
  EXPECT_FALSE(w.HasReadError());
  ExpectRecordFields(w, 5);
}

TEST(WellRecord, WritingLaysDownVersionFiveExactly) {
  // True ranges are needed here: reading recomputes them, so a record with the false ones would
  // come back with different bytes.
  const std::vector<std::uint8_t> expected = WellRecord(5, 2, 3, true);
  CWell w;
  Load(w, expected);
  EXPECT_EQ(Store(w), expected);
  EXPECT_FALSE(w.HasReadError());
}

TEST(WellRecord, AWellWithoutSeriesReadsBackWithoutSeries) {
  CWell w;
  Load(w, WellRecord(5, 0, 0));
  EXPECT_FALSE(w.HasReadError());
  EXPECT_EQ(w.m_nRateCount, 0);
  EXPECT_EQ(w.m_nObsCount, 0);
  EXPECT_EQ(w.m_dRateMin, -3.0);  // nothing to recompute it from
  // The record stores 50 here. With no observations the value range ends at 0, whereas the rate
  // range above keeps what was stored.
  EXPECT_EQ(w.m_dValueMax, 0.0);
}

TEST(WellRecord, AWellOutOfMemoryWritesNothing) {
  CWell w;
  w.m_bOutOfMemory = 1;
  EXPECT_TRUE(Store(w).empty());
}

TEST(WellRecord, ASeriesThatCannotGrowStopsTheRead) {
  CRecordingUi ui;
  CWell w(&ui);
  // The failure is set up after the well is built, so it strikes the growth needed by the read and
  // not the well's first arrays.
  SimulateSeriesAllocationFailure(0);
  // Running out of memory ends the read without an exception and leaves bytes behind, so the check
  // for the end is off.
  Load(w, WellRecord(5, 2, 500), false);
  EXPECT_TRUE(w.HasReadError());
  EXPECT_TRUE(w.IsOutOfMemory());
  EXPECT_EQ(w.m_nObsCount, 0);
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(ui.Messages()[0].strText, "Insufficient resources available for memory allocation.");
}

TEST(WellRecord, CorruptCountsRaiseTheArchiveErrorBeforeAllocating) {
  struct Case {
    int nCount;
    CArchiveException::Cause cause;
  };
  // The first three counts are refused as numbers. 60000 passes that test, but its first series
  // alone would need 480000 bytes and only 8 follow, so the error is the end of the file.
  const Case cases[] = {{-1, CArchiveException::Cause::BadFormat},
                        {65536, CArchiveException::Cause::BadFormat},
                        {2000000000, CArchiveException::Cause::BadFormat},
                        {60000, CArchiveException::Cause::EndOfFile}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nCount);
    // A record cut right after its rate count.
    RawBytes b;
    // The twelve doubles match the 2 + 3 + 2 + 5 that WellRecord writes ahead of the penetration
    // code, which puts the count where the reader expects it.
    b.Int(5).Str("X").Dbls({0, 0, 1, 1, 1, 0, 0, 0, 1, 0, 0, 1}).Int(0).Int(c.nCount).Dbl(1.0);
    CWell w;
    CArchive ar(b.Bytes());
    try {
      w.Serialize(ar);
      ADD_FAILURE() << "no error";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.GetCause(), c.cause);
    }
    // Two entries is the room the well had before the read, so the corrupt count caused no growth.
    // The count also stays 0, in step with the arrays.
    EXPECT_EQ(w.m_dRateTimes.GetSize(), 2);
    EXPECT_EQ(w.m_nRateCount, 0);
  }
}

TEST(WellRecord, CopyWritesTheSameRecord) {
  CWell source;
  Load(source, WellRecord(5));
  // The fields set from here on are not part of the record. Comparing stored bytes cannot see
  // them, so each is checked by itself below.
  source.SetIndex(3);
  source.m_nTestType = 1;
  source.m_dDerivatives[2] = 7.0;
  source.m_dDeconvolved[2] = 8.0;
  source.m_dDerivMax = 12.0;
  source.m_strTimeUnits = "sec";
  source.m_bChanged = 1;
  CWell copy;
  copy.CopyFrom(source);
  EXPECT_EQ(Store(copy), Store(source));
  EXPECT_EQ(copy.GetIndex(), 3);
  EXPECT_EQ(copy.GetTestType(), 1);
  EXPECT_EQ(copy.m_dDerivatives[2], 7.0);
  EXPECT_EQ(copy.m_dDeconvolved[2], 0.0);  // not copied
  EXPECT_EQ(copy.m_dDerivMax, 12.0);
  EXPECT_EQ(copy.m_strTimeUnits, "sec");
  EXPECT_EQ(copy.m_bChanged, 1);

  // A long source: the copy's series grow to hold it.
  CWell big;
  for (int i = 1; i <= 1000; ++i) big.SetObservation(i, 0.5 * i, 1.0, i);
  CWell copy2;
  copy2.CopyFrom(big);
  EXPECT_EQ(copy2.m_nObsCount, 1000);
  EXPECT_EQ(Store(copy2), Store(big));
}

TEST(WellRecord, ACopyThatRunsOutOfMemoryKeepsItsOwnSeries) {
  CWell big;
  for (int i = 1; i <= 1000; ++i) big.SetObservation(i, 0.5 * i, 1.0, i);
  CWell copy;
  copy.SetObservation(1.0, 2.0, 1.0, 1);
  // The source must be filled before this call, or its own growth would meet the failure.
  SimulateSeriesAllocationFailure(0);
  copy.CopyFrom(big);
  EXPECT_TRUE(copy.IsOutOfMemory());
  EXPECT_EQ(copy.m_nObsCount, 1);
  // Entry 0 is not an observation, so n observations need n + 1 entries. A count taken from the
  // source without its arrays would break this and lead later loops past the end.
  EXPECT_LE(copy.m_nObsCount + 1, copy.m_dTimes.GetSize());
}

TEST(WellRecord, FilledFromAnOlderPumpingWellRecord) {
  CPWObject rec;
  rec.m_strName = "Old PW";
  rec.m_dX = 3.0;
  rec.m_dWellRadius = 0.2;
  rec.m_dCasingRadius = 0.1;
  rec.m_dScreenTop = 5.0;
  rec.m_dScreenBottom = 15.0;
  rec.m_nPenetration = 1;
  rec.SetPeriod(0.0, 100.0, 1);
  rec.SetPeriod(60.0, 0.0, 2);
  rec.m_nPumpingPeriods = 1;
  rec.m_nRecoveryPeriod = 2;
  rec.m_dRecoveryStart = 60.0;
  rec.m_dRecoveryDuration = 30.0;
  // The rates set above do not give this minimum, so it shows whether the range is copied or
  // recomputed.
  rec.m_dMinRate = 7.0;
  rec.m_nSymbol = 4;
  rec.m_strSymbol = "triangle";
  rec.m_nSymbolThickness = 3;
  rec.m_nCurveColor = 0x0000AA;
  rec.m_nCurveStyle = 2;

  CWell w;
  // Index, test type and skin radius are set beforehand to show that FromPWObject leaves them as
  // they are.
  w.SetIndex(4);
  w.m_nTestType = 1;
  w.m_dSkinRadius = 0.9;
  w.FromPWObject(rec);
  EXPECT_EQ(w.GetIndex(), 4);
  EXPECT_EQ(w.GetTestType(), 1);
  EXPECT_EQ(w.GetName(), "Old PW");
  EXPECT_EQ(w.GetX(), 3.0);
  EXPECT_EQ(w.GetRadius(), 0.2);
  EXPECT_EQ(w.GetCasingRadius(), 0.1);
  EXPECT_EQ(w.m_dSkinRadius, 0.9);
  EXPECT_EQ(w.m_nPenetration, 1);
  EXPECT_EQ(w.GetScreenBottom(), 15.0);
  ASSERT_EQ(w.m_nRateCount, 2);
  EXPECT_EQ(w.m_dRates[1], 100.0);
  EXPECT_EQ(w.m_dRateTimes[2], 60.0);
  EXPECT_EQ(w.m_nRecoveryIndex, 2);
  EXPECT_EQ(w.m_dRecoveryDuration, 30.0);
  EXPECT_EQ(w.m_dRateMin, 0.0);  // recomputed
  EXPECT_EQ(w.m_dRateMax, 100.0);
  EXPECT_EQ(w.m_obsSymbol.nCode, 4);
  EXPECT_EQ(w.m_obsSymbol.strName, "triangle");
  EXPECT_EQ(w.m_obsSymbol.nThickness, 3);
  // The single curve style of the older record goes to the discharge curve, and its symbol to the
  // observation symbol.
  EXPECT_EQ(w.m_dischargeCurve.clrColor, 0x0000AAu);
  EXPECT_EQ(w.m_dischargeCurve.nStyle, 2);
  EXPECT_EQ(w.m_typeCurve.clrColor, 0xFF0000u);  // untouched
}

TEST(WellRecord, FilledFromAnOlderObservationWellRecord) {
  COWObject rec;
  rec.m_strName = "Old OW";
  rec.m_dY = 8.0;
  rec.m_dScreenTop = 1.0;
  rec.m_dScreenBottom = 2.0;
  rec.m_dPiezometerDepth = 1.5;
  rec.m_nPenetration = 2;
  rec.SetObservation(1.0, 0.3, 1.0, 1);
  rec.SetObservation(2.0, 0.6, 0.5, 2);
  rec.m_computed[2] = 0.55;
  rec.m_nPumpingCount = 2;
  // The capacity is separate from the number of observations: it becomes the well's observation
  // limit, 500, while the count stays 2.
  rec.m_nCapacity = 500;
  rec.m_nDerivSymbol = 6;
  rec.m_bDerivUseDataSymbol = 0;
  rec.m_nDerivCurveThickness = 4;
  rec.m_bDerivUseCurve = 0;
  rec.m_nUnit = 2;

  CWell w;
  w.FromOWObject(rec);
  EXPECT_EQ(w.GetName(), "Old OW");
  EXPECT_EQ(w.GetY(), 8.0);
  EXPECT_EQ(w.GetRadius(), 0.0);
  EXPECT_EQ(w.GetCasingRadius(), 0.0);
  EXPECT_EQ(w.m_dPiezometerDepth, 1.5);
  EXPECT_EQ(w.m_nPenetration, 2);  // the aquifer unit is not carried over
  ASSERT_EQ(w.m_nObsCount, 2);
  EXPECT_EQ(w.m_dValues[2], 0.6);
  EXPECT_EQ(w.m_dWeights[2], 0.5);
  EXPECT_EQ(w.m_dComputed[2], 0.55);
  EXPECT_EQ(w.m_nObsLimit, 500);
  EXPECT_EQ(w.m_nPumpingObsCount, 2);
  EXPECT_EQ(w.m_dValueMax, 0.6);
  EXPECT_EQ(w.m_dLastTime, 2.0);
  EXPECT_EQ(w.m_derivSymbol.nCode, 6);
  EXPECT_EQ(w.m_bDerivSymbolSameAsData, 0);
  EXPECT_EQ(w.m_derivCurve.nThickness, 4);
  EXPECT_EQ(w.m_bDerivCurveSameAsType, 0);
  // The older observation record brings no rate periods, so the well ends without any.
  EXPECT_EQ(w.m_nRateCount, 0);
}
