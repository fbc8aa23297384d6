/*
 * Checks the numbering shared by the model's objects, the mirror geometry of a boundary line and
 * the archive record that stores a boundary. Numbers come from one running counter, so the tests
 * compare with PeekNextNumber or a neighbouring object instead of fixed values. End points go in
 * through SetGeometry or single setters, and length, slope and normal slope are then read back.
 * Serialize writes to a default-built CArchive and reads from one built on bytes, so a round trip
 * passes through TakeBuffer.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/aq_boundary.h"
#include "platform/archive.h"

using namespace veld;

TEST(MyObject, ConsecutiveObjectsGetConsecutiveNumbersAndNames) {
  CMyObject a;
  CAQBoundary b;  // every aquifer object draws from the same counter
  EXPECT_EQ(b.GetNumber(), a.GetNumber() + 1);
  EXPECT_EQ(a.GetName(), "Object " + std::to_string(a.GetNumber()));
  EXPECT_EQ(b.GetName(), "Object " + std::to_string(b.GetNumber()));
  EXPECT_EQ(a.GetObjectKind(), kObjectPlain);
  EXPECT_EQ(CMyObject::PeekNextNumber(), b.GetNumber() + 1);
}

TEST(MyObject, LoadingLiftsTheCounterAboveTheStoredNumberButNeverLowersIt) {
  const std::uint32_t nNext = CMyObject::PeekNextNumber();
  // Builds a base-object record by hand in the order Serialize reads it: name, number, kind.
  auto record = [](std::uint32_t nNumber) {
    CArchive ar;
    ar.WriteString("Stored");
    ar.WriteLong(static_cast<std::int32_t>(nNumber));
    ar.WriteLong(kObjectLayer);
    return ar.TakeBuffer();
  };
  CMyObject obj;  // takes nNext
  CArchive high(record(nNext + 500));
  obj.Serialize(high);
  EXPECT_EQ(obj.GetNumber(), nNext + 500);
  EXPECT_EQ(obj.GetName(), "Stored");
  EXPECT_EQ(obj.GetObjectKind(), kObjectLayer);
  EXPECT_EQ(CMyObject::PeekNextNumber(), nNext + 501);

  // The object takes the stored 5 although the counter is far past it. Lowering the counter to 6
  // here would hand out numbers that earlier objects already hold.
  CArchive low(record(5));
  obj.Serialize(low);
  EXPECT_EQ(obj.GetNumber(), 5u);
  EXPECT_EQ(CMyObject::PeekNextNumber(), nNext + 501);
  CMyObject later;
  EXPECT_EQ(later.GetNumber(), nNext + 501);
}

TEST(AQBoundary, ReflectsAcrossItsLine) {
  struct Case {
    double x1, y1, x2, y2, x, y, xr, yr;
  };
  // Last row: the foot of the perpendicular from (0, 0) on x + 2y = 2 is (0.4, 0.8), and twice
  // that is the image (0.8, 1.6). In the degenerate row x becomes 2 * 5 - 3 = 7 and y stays.
  const Case cases[] = {
      {0, 0, 0, 10, 3, 4, -3, 4},   // vertical
      {0, 2, 10, 2, 3, 4, 3, 0},    // horizontal
      {0, 0, 10, 10, 2, 0, 0, 2},   // oblique
      {0, 0, 1, 1, 7, -3, -3, 7},   // the line, not the segment, decides
      {5, 5, 5, 5, 3, 4, 7, 4},     // degenerate: the vertical rule across x = x1
      {0, 1, 2, 0, 0, 0, 0.8, 1.6}, // y = 1 - x/2
  };
  for (const Case& c : cases) {
    CAQBoundary b;
    b.SetGeometry(c.x1, c.y1, c.x2, c.y2, kBoundaryNoFlow);
    double xr = 0, yr = 0;
    b.ReflectPoint(c.x, c.y, xr, yr);
    EXPECT_NEAR(xr, c.xr, 1e-12) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    EXPECT_NEAR(yr, c.yr, 1e-12) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    // Reflecting twice gives the point back.
    double xb = 0, yb = 0;
    b.ReflectPoint(xr, yr, xb, yb);
    EXPECT_NEAR(xb, c.x, 1e-12);
    EXPECT_NEAR(yb, c.y, 1e-12);
  }
}

TEST(AQBoundary, KeepsItsDerivedGeometryCurrent) {
  CAQBoundary b;
  b.SetGeometry(0, 0, 10, 10, kBoundaryConstantHead);
  EXPECT_DOUBLE_EQ(b.GetLength(), std::sqrt(200.0));
  EXPECT_DOUBLE_EQ(b.GetSlope(), 1.0);
  EXPECT_DOUBLE_EQ(b.GetIntercept(), 0.0);
  EXPECT_DOUBLE_EQ(b.GetNormalSlope(), -1.0);
  b.SetY2(20);
  EXPECT_DOUBLE_EQ(b.GetLength(), std::sqrt(500.0));
  EXPECT_DOUBLE_EQ(b.GetSlope(), 2.0);
  EXPECT_DOUBLE_EQ(b.GetNormalSlope(), -0.5);
  // The setters act one at a time, so the line passes through a vertical state, (3, 4) to (3, 20),
  // before it shrinks to a point of length 0.
  b.SetX1(3);
  b.SetY1(4);
  b.SetX2(3);
  b.SetY2(4);
  EXPECT_EQ(b.GetLength(), 0.0);

  double x1, y1, x2, y2;
  std::int32_t nType;
  b.GetGeometry(x1, y1, x2, y2, nType);
  EXPECT_EQ(nType, kBoundaryConstantHead);
  EXPECT_EQ(x1, 3.0);
  EXPECT_EQ(y2, 4.0);
}

TEST(AQBoundary, CopyToCarriesGeometryButNotIdentity) {
  CAQBoundary src, dst;
  src.SetGeometry(1, 2, 4, 8, kBoundaryConstantHead);
  dst.SetName("Side AB");
  const std::uint32_t nDst = dst.GetNumber();
  CAQBoundary& r = src.CopyTo(dst);
  EXPECT_EQ(&r, &dst);
  EXPECT_EQ(dst.GetName(), "Side AB");
  EXPECT_EQ(dst.GetNumber(), nDst);
  EXPECT_EQ(dst.GetType(), kBoundaryConstantHead);
  // The source runs from (1, 2) to (4, 8): slope 6 / 3 = 2, intercept 2 - 2 * 1 = 0, normal slope
  // -1 / 2.
  EXPECT_EQ(dst.GetLength(), src.GetLength());
  EXPECT_EQ(dst.GetSlope(), 2.0);
  EXPECT_EQ(dst.GetIntercept(), 0.0);
  EXPECT_EQ(dst.GetNormalSlope(), -0.5);
}

TEST(AQBoundary, RecordHasTheFieldLayoutAndRoundTrips) {
  CAQBoundary b;
  b.SetName("AB");
  b.SetGeometry(-1.5, 2.0, 7.0, 9.5, -2);  // a negative type is stored like any other
  CArchive out;
  b.Serialize(out);
  const auto bytes = out.TakeBuffer();
  // STR "AB" (1 + 2), LONG number, LONG kind, LONG version, 4 DBL, INT type.
  ASSERT_EQ(bytes.size(), 3u + 4 + 4 + 4 + 32 + 4);
  // The version follows the name (3 bytes), number (4) and kind (4), hence offset 11.
  EXPECT_EQ(bytes[11], 1);  // record version 1, little-endian
  EXPECT_EQ(bytes[12] | bytes[13] | bytes[14], 0);

  CArchive in(bytes);
  CAQBoundary c;
  c.Serialize(in);
  EXPECT_TRUE(in.IsAtEnd());
  EXPECT_EQ(c.GetName(), "AB");
  EXPECT_EQ(c.GetNumber(), b.GetNumber());
  EXPECT_EQ(c.GetX1(), -1.5);
  EXPECT_EQ(c.GetY2(), 9.5);
  EXPECT_EQ(c.GetType(), -2);
  // The record has room for the four coordinates but not for length or slopes, so loading has to
  // derive them again.
  EXPECT_EQ(c.GetLength(), b.GetLength());
  EXPECT_EQ(c.GetSlope(), b.GetSlope());
  EXPECT_EQ(c.GetNormalSlope(), b.GetNormalSlope());
}

TEST(AQBoundary, ReaderIgnoresTheStoredRecordVersion) {
  CAQBoundary b;
  b.SetGeometry(0, 0, 0, 5, kBoundaryNoFlow);
  CArchive out;
  b.Serialize(out);
  auto bytes = out.TakeBuffer();
  // The default name contains the object's number and varies in length, so the offset is computed:
  // one length byte, the name, then 8 bytes of number and kind.
  const size_t nVersionAt = 1 + b.GetName().size() + 8;
  bytes[nVersionAt] = 7;
  CArchive in(bytes);
  CAQBoundary c;
  c.Serialize(in);
  EXPECT_EQ(c.GetY2(), 5.0);
  EXPECT_EQ(c.GetType(), kBoundaryNoFlow);
}

TEST(AQBoundary, TruncatedRecordRaisesTheArchiveException) {
  CAQBoundary b;
  CArchive out;
  b.Serialize(out);
  auto bytes = out.TakeBuffer();
  ASSERT_GT(bytes.size(), 2u);
  // The cut falls inside the closing 4-byte type, so the fields before it are still complete and
  // the last read fails.
  bytes.erase(bytes.end() - 2, bytes.end());
  CArchive in(bytes);
  CAQBoundary c;
  EXPECT_THROW(c.Serialize(in), CArchiveException);
}

TEST(ImageWell, StartsAtTheOriginWithAPositiveSign) {
  CImageWell w;
  EXPECT_EQ(w.m_dX, 0.0);
  EXPECT_EQ(w.m_dY, 0.0);
  EXPECT_EQ(w.m_dSign, 1.0);
  EXPECT_EQ(w.m_nValue, 0);
}
