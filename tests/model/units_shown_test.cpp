// The units as the program shows them: every place that labels a conductivity or a
// transmissivity labels it alike, and showing values in other units (the Diagnostics
// page's values in cm/sec) leaves the data set as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "model/doc_test_helpers.h"
#include "model/estimate_fixture.h"
#include "model/parameter.h"
#include "model/text_page_test_sink.h"

using namespace veld;

namespace units_shown_test {

// The pieces of a unit text as one text, raised twos and threes written as such.
std::string Joined(const std::vector<TextPiece>& pieces) {
  std::string str;
  for (const TextPiece& piece : pieces) {
    if (piece.nStyle & kTextSuperscript)
      str += piece.strText == "2" ? "\u00b2" : piece.strText == "3" ? "\u00b3" : "^" + piece.strText;
    else
      str += piece.strText;
  }
  return str;
}

class UnitsShown : public ::testing::Test, public CDocFixture {
protected:
  void SetUp() override {
    ASSERT_TRUE(FillFixedEstimate(m_doc));  // T = 0.5, S = 1e-4
    m_doc.m_dThickness = 10.0;
  }
  // The data set's units from its four settings, the factors following them.
  void SetUnits(const char* pLength, const char* pTime, const char* pHyK) {
    m_doc.m_strLengthUnits = pLength;
    m_doc.m_strTimeUnits = pTime;
    m_doc.m_strHyKUnits = pHyK;
    m_doc.Units() = m_doc.WithDerivedStrings();
    m_doc.ComputeUnitFactors();
  }
  // The Diagnostics page's text, line by line.
  std::vector<std::string> DiagnosticsLines() {
    CRecordingTextSink sink;
    TextPageLayout layout;
    layout.nPageWidth = 80;
    CTextPage page(sink, m_doc, layout);
    const int nLast = page.DrawDiagnostics();
    std::vector<std::string> lines;
    for (int i = 0; i <= nLast; ++i) lines.push_back(sink.RowText(i));
    return lines;
  }
  // The unit after the number of the derived line that begins with strStart ("K = T/b = ").
  std::string DerivedLineUnit(std::string_view strStart) {
    for (const std::string& str : DiagnosticsLines()) {
      if (str.compare(0, strStart.size(), strStart) != 0) continue;
      const std::size_t nUnit = str.find(' ', strStart.size()) + 1;
      return str.substr(nUnit, str.find(" (", nUnit) - nUnit);
    }
    return "<no line " + std::string(strStart) + ">";
  }
};

TEST_F(UnitsShown, EveryPlaceLabelsKAndTAlike) {
  struct Case {
    const char *pLength, *pTime, *pHyK;
    const char *pK, *pT;
  };
  const Case cases[] = {
      {"ft", "min", "consistent", "ft/min", "ft\u00b2/min"},
      {"m", "day", "m/day", "m/day", "m\u00b2/day"},
      {"ft", "min", "cm/sec", "cm/sec", "cm\u00b2/sec"},
      {"m", "sec", "ft/day", "ft/day", "ft\u00b2/day"},
      // Gallons per square foot: the time unit is the one the value is in.
      {"ft", "min", "gal/day/sq. ft", "gal/day/ft\u00b2", "gal/day/ft"},
      {"m", "day", "gal/min/sq. ft", "gal/min/ft\u00b2", "gal/min/ft"},
      {"cm", "day", "gal/sec/sq. ft", "gal/sec/ft\u00b2", "gal/sec/ft"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pLength) + ", " + c.pTime + ", " + c.pHyK);
    SetUnits(c.pLength, c.pTime, c.pHyK);
    // The parameter record's labels (the parameter grid, the toolboxes, the sheets).
    EXPECT_EQ(m_doc.ParameterUnitLabel(kUnitConductivity), c.pK);
    EXPECT_EQ(m_doc.ParameterUnitLabel(kUnitTransmissivity), c.pT);
    m_doc.m_paramKinds[1] = kUnitTransmissivity;
    m_doc.m_paramKinds[2] = kUnitConductivity;
    m_doc.UpdateParameterUnits();
    EXPECT_EQ(m_doc.m_paramUnits[1], c.pT);
    EXPECT_EQ(m_doc.m_paramUnits[2], c.pK);
    // The parameters of aquifer layers.
    CParameter layerK;
    layerK.m_nDimension = kUnitConductivity;
    EXPECT_EQ(layerK.GetUnitsLabel(&m_doc), c.pK);
    // The text pages' and the legend's unit texts.
    EXPECT_EQ(Joined(UnitTextPieces(m_doc, kUnitConductivity)), c.pK);
    EXPECT_EQ(Joined(UnitTextPieces(m_doc, kUnitTransmissivity)), c.pT);
    // The Diagnostics page's derived values: K from T, and T from K.
    m_doc.m_paramNames[1] = std::string("T");
    EXPECT_EQ(DerivedLineUnit("K = T/b = "), c.pK);
    m_doc.m_paramNames[1] = std::string("K");
    EXPECT_EQ(DerivedLineUnit("T = K*b = "), c.pT);
  }
}

TEST_F(UnitsShown, TheDiagnosticsPageLeavesTheUnitsAsTheyWere) {
  // Data in ft and min, conductivity shown in m/day. The factors are as the data-set file
  // gave them, which the strings need not give until the next data check brings them up
  // to date; showing values in cm/sec must not do that behind the user's back.
  SetUnits("ft", "min", "m/day");
  m_doc.m_dRateFactor = 2.0;
  m_doc.m_dConductivityFactor = 3.0;
  m_doc.m_dTransmissivityFactor = 5.0;
  m_doc.SetModifiedFlag(false);
  const UnitsRecord before = m_doc.Units();

  // T = 0.5 ft2/min over b = 10 ft: K = 0.05 ft/min = 0.05 x 30.48 / 60 = 0.0254 cm/sec.
  m_doc.m_paramNames[1] = std::string("T");
  const std::vector<std::string> lines = DiagnosticsLines();
  const auto kLine = std::find_if(lines.begin(), lines.end(),
                                  [](const std::string& str) { return str.starts_with("K = T/b = "); });
  ASSERT_NE(kLine, lines.end());
  EXPECT_TRUE(kLine->ends_with(" m/day (0.0254 cm/sec)")) << *kLine;
  EXPECT_EQ(m_doc.Units(), before);
  EXPECT_FALSE(m_doc.IsModified());

  // K = 0.5 ft/min: T = K*b = 5 ft2/min, shown in cm2/sec too.
  m_doc.m_paramNames[1] = std::string("K");
  DiagnosticsLines();
  EXPECT_EQ(m_doc.Units(), before);
  EXPECT_FALSE(m_doc.IsModified());

  // The conversions are questions asked of the record (a second is 0.0166667 min in the
  // table of time units).
  const UnitsRecord& units = before;
  EXPECT_DOUBLE_EQ(units.ConvertConductivityToCmSec(0.05), 0.05 * 30.48 * 0.0166667);
  EXPECT_DOUBLE_EQ(units.ConvertTransmissivityToSqCmSec(0.5), 0.5 * 30.48 * 30.48 * 0.0166667);
}

}  // namespace units_shown_test
