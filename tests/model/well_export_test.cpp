// The text export of a well's points and curves, and the number reader of
// comma-separated text.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "model/number_token.h"
#include "model/well.h"

using namespace veld;

namespace {

std::string CurveText(const CWell& w, int nKind, int bXLog, int bYLog, double dXScale = 1.0,
                      double dYScale = 1.0) {
  std::ostringstream out;
  w.WriteCurvePoints(out, nKind, bXLog, bYLog, dXScale, dYScale);
  return out.str();
}

std::string DataText(const CWell& w, int nKind, double dScale, const CWell* pPumping = nullptr) {
  std::ostringstream out;
  w.WriteDataPoints(out, nKind, dScale, pPumping);
  return out.str();
}

// An observation well with points (t, s) of weight 1.
void SetPoints(CWell& w, const std::vector<std::pair<double, double>>& points) {
  int i = 1;
  for (const auto& [t, s] : points) ASSERT_TRUE(w.SetObservation(t, s, 1.0, i++));
  w.ComputeObsRange();
}

}  // namespace

TEST(WellExport, CurvePointsTurnLogarithmsBackIntoValuesAndScaleThem) {
  CWell w;
  ASSERT_GT(w.SelectCurveArrays(1), 0);
  w.ClearCurve();
  w.AppendCurvePoint(0.0, -1.0);
  w.AppendCurvePoint(2.0, 0.5);
  // Both axes logarithmic: 10^x and 10^y.
  EXPECT_EQ(CurveText(w, 1, 1, 1), "1\t0.1\r\n100\t3.16228\r\n");
  // Linear axes keep the values; the scales multiply.
  EXPECT_EQ(CurveText(w, 1, 0, 0, 4.0, 0.5), "0\t-0.5\r\n8\t0.25\r\n");
  // Only kinds 1 and 6 are written; an empty kind-6 curve writes nothing.
  EXPECT_EQ(CurveText(w, 2, 0, 0), "");
  EXPECT_EQ(CurveText(w, 6, 0, 0), "");
  ASSERT_GT(w.SelectCurveArrays(6), 0);
  w.ClearCurve();
  w.AppendCurvePoint(3.0, 1e6);
  EXPECT_EQ(CurveText(w, 6, 0, 0), "3\t1e+06\r\n");
  EXPECT_EQ(CurveText(w, 1, 0, 0), "0\t-1\r\n2\t0.5\r\n");  // kind 1 untouched by the selection
}

TEST(WellExport, DataPointsFollowThePlotKind) {
  CWell pw;
  ASSERT_TRUE(pw.AddRatePeriod(0.0, 500.0, 1));
  ASSERT_TRUE(pw.AddRatePeriod(100.0, 0.0, 2));
  pw.ComputeRateRange();
  pw.ScanRecovery();
  ASSERT_TRUE(pw.HasRecovery());
  CWell ow;
  SetPoints(ow, {{4.0, 1.0}, {100.0, 2.0}, {125.0, 0.5}, {200.0, 0.25}});
  ow.CountObsInInterval(0.0, 100.0);  // the last pumping value is the reference of recovery

  // Kind 6: the rate periods (start, rate).
  EXPECT_EQ(DataText(pw, 6, 1.0), "0\t500\r\n100\t0\r\n");
  // Kind 1 divides the time by the scale (r^2 on the Composite plot).
  EXPECT_EQ(DataText(ow, 1, 4.0), "1\t1\r\n25\t2\r\n31.25\t0.5\r\n50\t0.25\r\n");
  // Nothing unless the scale is positive.
  EXPECT_EQ(DataText(ow, 1, 0.0), "");
  EXPECT_EQ(DataText(ow, 1, -1.0), "");
  // Kind 12: t / (t - t_r), every point at or before the recovery start skipped.
  EXPECT_EQ(DataText(ow, 12, 100.0), "5\t0.5\r\n2\t0.25\r\n");
  // Kind 13: Agarwal's time t_r dt / t, against the change from the last pumping value.
  EXPECT_EQ(DataText(ow, 13, 1.0, &pw), "20\t1.5\r\n50\t1.75\r\n");
  EXPECT_EQ(DataText(ow, 13, 1.0, nullptr), "");
  // Kinds 8, 9, 11: sqrt(t), t^(1/4), 1/sqrt(t).
  EXPECT_EQ(DataText(ow, 8, 1.0), "2\t1\r\n10\t2\r\n11.1803\t0.5\r\n14.1421\t0.25\r\n");
  EXPECT_EQ(DataText(ow, 11, 1.0), "0.5\t1\r\n0.1\t2\r\n0.0894427\t0.5\r\n0.0707107\t0.25\r\n");
  double x = 0, y = 0;
  EXPECT_EQ(ow.GetPlotPoint(1, x, y, 9, 1.0, nullptr), 0);
  EXPECT_NEAR(x, std::sqrt(2.0), 1e-15);
  // Kinds no plot of points uses are skipped.
  for (int nKind : {0, 2, 5, 14, 15}) EXPECT_EQ(ow.GetPlotPoint(1, x, y, nKind, 1.0, &pw), 1) << nKind;
}

TEST(WellExport, ResidualKindsWriteTheResidualAgainstTimeAndSimulatedValue) {
  CWell ow;
  SetPoints(ow, {{1.0, 0.5}, {2.0, 0.75}});
  ow.m_dSimulated.SetSize(3);
  ow.m_dSimulated[1] = 0.25;
  ow.m_dSimulated[2] = 1.0;
  EXPECT_EQ(DataText(ow, 3, 1.0), "1\t0.25\r\n2\t-0.25\r\n");
  EXPECT_EQ(DataText(ow, 4, 1.0), "0.25\t0.25\r\n1\t-0.25\r\n");
}

// ---- ReadNumberToken -----------------------------------------------------------------

namespace {

struct TokenCase {
  const char* pText;
  std::vector<std::pair<double, int>> tokens;  // value and status of each call
  int nNextChar;                               // what the stream holds after the last call
};

}  // namespace

TEST(ReadNumberToken, StatusesOfTheTokenKinds) {
  const int kEof = std::char_traits<char>::eof();
  const std::vector<TokenCase> cases = {
      {"12.5, 3", {{12.5, kTokenMore}, {3.0, kTokenEndOfFile}}, kEof},
      {"  -1.5e-3 ,, 2\n", {{-1.5e-3, kTokenMore}, {2.0, kTokenEndOfFile}}, kEof},
      {"+4 x", {{4.0, kTokenMore}, {0.0, kTokenNotNumber}}, 'x'},
      {"7", {{7.0, kTokenEndOfFile}}, kEof},
      {"", {{0.0, kTokenNotNumber}}, kEof},
      {"   \n", {{0.0, kTokenNotNumber}}, kEof},
      {",5", {{0.0, kTokenNotNumber}}, ','},
      {"abc", {{0.0, kTokenNotNumber}}, 'a'},
      // A letter inside the token ends it as not a number.
      {"12a", {{0.0, kTokenNotNumber}}, 'a'},
      // Texts of number characters that are no number are refused, not read as 0 or 1.
      {"1e 2", {{0.0, kTokenNotNumber}}, ' '},
      {"+- 2", {{0.0, kTokenNotNumber}}, ' '},
      {"1.2.3", {{0.0, kTokenNotNumber}}, kEof},
      {". 2", {{0.0, kTokenNotNumber}}, ' '},
      {"--1", {{0.0, kTokenNotNumber}}, kEof},
  };
  for (const TokenCase& c : cases) {
    SCOPED_TRACE(c.pText);
    std::istringstream in(c.pText);
    for (const auto& [dValue, nStatus] : c.tokens) {
      int nGot = 99;
      EXPECT_EQ(ReadNumberToken(in, nGot), dValue);
      EXPECT_EQ(nGot, nStatus);
    }
    EXPECT_EQ(in.peek(), c.nNextChar);
  }
}

TEST(ReadNumberToken, TokenLongerThanTheBufferIsRefusedWithoutOverrun) {
  // 80 characters fit: the number is read.
  const std::string str80 = "1" + std::string(79, '0');
  std::istringstream in80(str80 + ", 5");
  int nStatus = 99;
  EXPECT_EQ(ReadNumberToken(in80, nStatus), 1e79);
  EXPECT_EQ(nStatus, kTokenMore);
  // 81 characters: refused whole, and the next token is read after it.
  std::istringstream in81(str80 + "0, 5");
  EXPECT_EQ(ReadNumberToken(in81, nStatus), 0.0);
  EXPECT_EQ(nStatus, kTokenNotNumber);
  EXPECT_EQ(in81.peek(), ',');
}
