// The Diagnostics page after an estimate, recorded through a text sink, with a fixed
// estimation record: estimates, standard errors, approximate 95% confidence intervals
// with Student's t (2.042 for 30 degrees of freedom, 12.706 for 1), t-ratios, derived
// values, the correlation matrix and the residual statistics. Expected numbers are
// worked out by hand from the record.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/doc_test_helpers.h"
#include "model/estimate_fixture.h"
#include "model/text_page_test_sink.h"

using namespace veld;

namespace {

class DiagnosticsPage : public ::testing::Test, public CDocFixture {
protected:
  void SetUp() override {
    ASSERT_TRUE(FillFixedEstimate(m_doc));
    m_doc.m_dThickness = 10.0;
    m_doc.m_strKLengthUnits = "ft";
    m_doc.m_strKTimeUnits = "min";
    m_doc.ComputeUnitFactors();
  }
  int Draw() {
    m_sink = CRecordingTextSink();
    TextPageLayout layout;
    layout.nPageWidth = 80;
    CTextPage page(m_sink, m_doc, layout);
    return page.DrawDiagnostics();
  }
  // The centred item at x on the row; null when none.
  const RecordedItem* Cell(int nRow, int x) const {
    for (const RecordedItem& it : m_sink.m_items)
      if (it.nRow == nRow && it.x == x && (it.nStyle & kTextCentre)) return &it;
    return nullptr;
  }
  std::string CellText(int nRow, int x) const {
    const RecordedItem* p = Cell(nRow, x);
    return p ? p->strText : std::string("<none>");
  }
  CRecordingTextSink m_sink;
};

// Column centres of the parameter table with characters one unit wide (W = 15).
constexpr int kName = 7, kEstimate = 22, kStdError = 37, kInterval = 52, kRatio = 67, kUnits = 75;

TEST_F(DiagnosticsPage, EstimatesWithStandardErrorsIntervalsAndRatios) {
  const int nTotal = Draw();
  EXPECT_EQ(m_sink.RowText(0), "Diagnostic Statistics");
  EXPECT_EQ(m_sink.RowText(2), "RTOL met: 3.1e-11 <= 1e-10");
  EXPECT_EQ(m_sink.RowText(4), "Aquifer Model:  Confined");
  EXPECT_EQ(m_sink.RowText(5), "Solution Method:  Theis (1935)");
  EXPECT_TRUE(m_sink.HasRule(6));
  EXPECT_EQ(m_sink.RowText(7), "Estimated Parameters");
  EXPECT_EQ(m_sink.RowText(9), "ParameterEstimateStd. ErrorApprox. C.I.t-Ratio");
  EXPECT_EQ(Cell(9, kInterval)->nStyle, kTextCentre | kTextUnderline);

  // T: s = sqrt(4e-6) = 0.002, interval 2.042 s = 0.004084, ratio 0.5 / 0.002 = 250.
  EXPECT_EQ(CellText(10, kName), "T");
  EXPECT_EQ(CellText(10, kEstimate), "0.5");
  EXPECT_EQ(CellText(10, kStdError), "0.002");
  EXPECT_EQ(CellText(10, kInterval), "+/- 0.004084");
  EXPECT_EQ(CellText(10, kRatio), "250.");  // trailing zeros go, the point stays
  // Its unit text at 5 W: ft, a raised 2, /min.
  std::string strUnits;
  for (const RecordedItem& it : m_sink.m_items)
    if (it.nRow == 10 && it.x >= kUnits)
      strUnits += it.nStyle == kTextSuperscript ? "^" + it.strText : it.strText;
  EXPECT_EQ(strUnits, "ft^2/min");
  EXPECT_EQ(m_sink.FindItem("ft")->x, kUnits);
  // S: s = 1e-5, interval 2.042e-5, ratio 20.
  EXPECT_EQ(CellText(11, kStdError), "1.0E-5");
  EXPECT_EQ(CellText(11, kInterval), "+/- 2.042E-5");
  EXPECT_EQ(CellText(11, kRatio), "20.");
  // Sw held fixed: its estimate and "not estimated", no interval.
  EXPECT_EQ(CellText(12, kEstimate), "0.");
  EXPECT_EQ(CellText(12, kStdError), "not estimated");
  EXPECT_EQ(Cell(12, kInterval), nullptr);

  EXPECT_EQ(m_sink.RowText(14), "C.I. is approximate 95% confidence interval for parameter");
  EXPECT_EQ(m_sink.RowText(15), "t-ratio = estimate/std. error");
  EXPECT_EQ(m_sink.RowText(16), "No estimation window");
  // Derived values: K = T/b = 0.05 ft/min = 0.05 x 30.48 / 60 cm/sec; Ss = S/b.
  EXPECT_EQ(m_sink.RowText(18), "K = T/b = 0.05 ft/min (0.0254 cm/sec)");
  EXPECT_EQ(m_sink.RowText(19), "Ss = S/b = 2.0E-5 1/ft");

  // The correlations of the two estimated parameters, W = 7: columns at 10 and 17.
  EXPECT_TRUE(m_sink.HasRule(20));
  EXPECT_EQ(m_sink.RowText(21), "Parameter Correlations");
  EXPECT_EQ(m_sink.RowText(23), "TS");
  EXPECT_EQ(CellText(23, 10), "T");
  EXPECT_EQ(CellText(23, 17), "S");
  // The row name ends at W.
  EXPECT_EQ(m_sink.m_items[m_sink.m_items.size() - 1].nRow, 36);
  const auto rowName = std::find_if(m_sink.m_items.begin(), m_sink.m_items.end(), [](const RecordedItem& it) {
    return it.nRow == 24 && it.strText == "T";
  });
  ASSERT_NE(rowName, m_sink.m_items.end());
  EXPECT_EQ(rowName->x, 7 - 1);
  EXPECT_EQ(m_sink.RowText(24), "T1.00-0.80");
  EXPECT_EQ(m_sink.RowText(25), "S-0.801.00");
  EXPECT_EQ(CellText(25, 17), "1.00");

  // Residual statistics: sum of squares = 4e-4 x (32 - 2), std. deviation 0.02.
  EXPECT_TRUE(m_sink.HasRule(26));
  EXPECT_EQ(m_sink.RowText(27), "Residual Statistics");
  EXPECT_EQ(m_sink.RowText(29), "for weighted residuals");
  // Labels at 5, dots from the next character up to 25.
  EXPECT_EQ(m_sink.RowText(31), "Sum of Squares..... 0.012 ft2");
  EXPECT_EQ(m_sink.RowText(32), "Variance........... 0.0004 ft2");
  EXPECT_EQ(m_sink.RowText(33), "Std. Deviation..... 0.02 ft");
  EXPECT_EQ(m_sink.RowText(34), "Mean............... -0.001 ft");
  EXPECT_EQ(m_sink.RowText(35), "No. of Residuals... 32");
  EXPECT_EQ(m_sink.RowText(36), "No. of Estimates... 2");
  EXPECT_EQ(nTotal, 36);
}

TEST_F(DiagnosticsPage, FewResidualsTakeStudentTWithOneDegreeOfFreedom) {
  // 5 residuals for 5 estimates, or 6 for 5: one degree of freedom, t = 12.706.
  for (int nResiduals : {5, 6}) {
    m_doc.m_nResidualCount = nResiduals;
    m_doc.m_nEstimateCount = 5;
    Draw();
    EXPECT_EQ(CellText(10, kInterval), "+/- 0.02541") << nResiduals;
  }
}

TEST_F(DiagnosticsPage, ZeroOrUndefinedStandardErrorsPrintNoIntervalOrRatio) {
  const double dInf = std::numeric_limits<double>::infinity();
  const struct {
    double dVariance;
    const char* pStdError;  // nullptr: nothing in the column
  } cases[] = {{0.0, "0."}, {-1e-6, "0."}, {std::nan(""), nullptr}, {dInf, nullptr}};
  for (const auto& c : cases) {
    m_doc.m_paramStdErrors[1] = c.dVariance;
    m_doc.m_paramCorrelations[2] = std::nan("");
    Draw();
    const RecordedItem* p = Cell(10, kStdError);
    if (c.pStdError) {
      ASSERT_NE(p, nullptr) << c.dVariance;
      EXPECT_EQ(p->strText, c.pStdError) << c.dVariance;
    } else {
      EXPECT_TRUE(p == nullptr || p->strText.empty()) << c.dVariance;
    }
    EXPECT_EQ(Cell(10, kInterval), nullptr) << c.dVariance;
    EXPECT_EQ(Cell(10, kRatio), nullptr) << c.dVariance;
    for (const RecordedItem& it : m_sink.m_items) {
      EXPECT_EQ(it.strText.find("INF"), std::string::npos) << c.dVariance;
      EXPECT_EQ(it.strText.find("NAN"), std::string::npos) << c.dVariance;
      EXPECT_EQ(it.strText.find("nan"), std::string::npos) << c.dVariance;
    }
  }
}

TEST_F(DiagnosticsPage, NothingWithoutACompletedEstimate) {
  m_doc.m_bStatisticsValid = 0;
  EXPECT_EQ(Draw(), -1);
  EXPECT_TRUE(m_sink.m_items.empty());
  m_doc.m_bStatisticsValid = 1;
  m_doc.m_bSolutionChosen = 0;
  EXPECT_EQ(Draw(), -1);
}

TEST_F(DiagnosticsPage, WindowAndUnitsOfTheDerivedLines) {
  m_doc.m_windowCurrent = {1, 2.5, 300.0};
  // Data in ft and min. Conductivity in gallons per day per square foot: K = 0.05 ft/min
  // = 0.05 x 7.48052 x 1440 gal/day/ft2 = 538.6, and 0.0254 cm/sec in parentheses.
  m_doc.m_strKLengthUnits = "gal/sq. ft";
  m_doc.m_strKTimeUnits = "day";
  m_doc.ComputeUnitFactors();
  Draw();
  EXPECT_EQ(m_sink.RowText(16), "Estimation window: 2.5 to 300 min");
  EXPECT_EQ(m_sink.RowText(18), "K = T/b = 538.6 gal/day/ft\u00b2 (0.0254 cm/sec)");
  // Conductivity in cm/sec: no conversion in parentheses.
  m_doc.m_strKLengthUnits = "cm";
  m_doc.m_strKTimeUnits = "sec";
  m_doc.ComputeUnitFactors();
  Draw();
  EXPECT_EQ(m_sink.RowText(18), "K = T/b = 0.0254 cm/sec");
  // A slug test whose first parameter is K: T = K*b = 5 ft2/min = 5 x 929.0304 / 60
  // cm2/sec, and no K line in cm/sec units.
  m_doc.m_nTestType = kTestSlug;
  m_doc.m_paramNames[1] = "K";
  Draw();
  EXPECT_EQ(m_sink.RowText(18), "T = K*b = 77.42 cm\u00b2/sec");
}

}  // namespace
