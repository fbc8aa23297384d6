// The Report page: identification, project information, aquifer data, the wells with
// their rate-period and observation tables, the solution with the visual and automatic
// results, the step-test analysis and the notes. Which sections appear is chosen by the
// report switches of the data set; captions come in the report language.

#include <algorithm>
#include <cmath>
#include <ctime>
#include <string>

#include "model/report_captions.h"
#include "model/text_page.h"
#include "model/veld_doc.h"
#include "model/well.h"
#include "solutions/solution_base.h"

namespace veld {

namespace {

// Indices of the report switches in CVeldDoc::m_reportShow.
inline constexpr int kShowTitle = 0;
inline constexpr int kShowProjInfo = 1;
inline constexpr int kShowAquiferData = 2;
inline constexpr int kShowWellData = 3;

// Digits of the well coordinates; every other number has the view's 4.
inline constexpr int kCoordinateDigits = 10;

// Penetration codes of a well as the report tells them apart.
inline constexpr int kPenPartial = 1;
inline constexpr int kPenPiezometer = 2;
inline constexpr int kPenHorizontal = 3;

// localtime_r writes into the caller's structure instead of a shared static one, so a later
// conversion cannot overwrite the result.
std::tm LocalTime(std::time_t t) {
  std::tm tmLocal{};
  localtime_r(&t, &tmLocal);
  return tmLocal;
}

}  // namespace

// Passes the line counter c through the sections: each takes the last line used, advances before
// it draws and returns its own last line, so a section that is switched off leaves no gap. The
// result is the last line of the unscrolled page.
int CTextPage::DrawReport() {
  const CVeldDoc& doc = m_doc;
  const int x0 = m_layout.nLeft;
  int c = -m_layout.nScrollLines;
  // The number of digits is member state shared by the number drawing calls; the well sections
  // raise it for coordinates and must set it back to 4.
  m_nDigits = 4;
  DrawLineAt(x0, c, Caption(kCapDataSet) + doc.GetPathName().string(), 0);
  if (doc.m_reportShow[kShowTitle]) {
    if (!doc.m_strTitle.empty()) DrawLineAt(x0, ++c, Caption(kCapTitle) + doc.m_strTitle, 0);
    // A nonzero tNow fixes the printed date and time; 0 takes the clock at the moment of drawing.
    const std::tm now = LocalTime(m_layout.tNow != 0 ? m_layout.tNow : std::time(nullptr));
    // tm_mon counts from 0 and tm_year from 1900: March 2024 is held as 2 and 124 and prints as
    // month 03 and year 24.
    DrawLineAt(
        x0, ++c,
        Caption(kCapDate) + PrintfText("%02d/%02d/%02d", now.tm_mon + 1, now.tm_mday, now.tm_year % 100), 0);
    DrawLineAt(x0, ++c, Caption(kCapTime) + PrintfText("%02d:%02d:%02d", now.tm_hour, now.tm_min, now.tm_sec),
               0);
  }
  if (doc.m_reportShow[kShowProjInfo]) c = DrawReportProject(c);
  if (doc.m_reportShow[kShowAquiferData]) c = DrawReportAquifer(c);
  if (doc.m_reportShow[kShowWellData]) {
    if (doc.m_nTestType == kTestPumping || doc.m_nTestType == kTestConstantHead)
      c = DrawReportPumpingWells(c);
    // The range test takes in the slug test, whose code lies between the other two; the order of
    // the test type constants matters here.
    if (doc.m_nTestType >= kTestPumping && doc.m_nTestType <= kTestConstantHead)
      c = DrawReportObservationWells(c);
  }
  if (doc.m_bSolutionChosen) c = DrawReportSolution(c);
  if (doc.m_bWellLoss) c = DrawReportStepTest(c);
  c = DrawReportNotes(c);
  return c + m_layout.nScrollLines;
}

// Draws nothing, not even the rule, when the project fields are all empty; otherwise it prints
// just the fields that have text.
int CTextPage::DrawReportProject(int c) {
  const CVeldDoc& doc = m_doc;
  // Holds pointers to the document's strings to avoid copying them; they are used only within this
  // call.
  const std::pair<int, const std::string*> lines[] = {
      {kCapCompany, &doc.m_strCompany},   {kCapClient, &doc.m_strClient},
      {kCapProject, &doc.m_strProjNo},    {kCapLocation, &doc.m_strLocation},
      {kCapTestDate, &doc.m_strTestDate}, {kCapTestWell, &doc.m_strTestWell}};
  if (std::none_of(std::begin(lines), std::end(lines), [](const auto& l) { return !l.second->empty(); }))
    return c;
  const int x0 = m_layout.nLeft;
  DrawRuleLine(++c);
  DrawLineAt(x0, ++c, Caption(kCapProjectInformation), kTextUnderline);
  ++c;
  for (const auto& [nCaption, pText] : lines)
    if (!pText->empty()) DrawLineAt(x0, ++c, Caption(nCaption) + *pText, 0);
  return c;
}

// Thickness and anisotropy are printed for any solution; the solution group decides which further
// dimensions follow.
int CTextPage::DrawReportAquifer(int c) {
  const CVeldDoc& doc = m_doc;
  const int x0 = m_layout.nLeft;
  DrawRuleLine(++c);
  DrawLineAt(x0, ++c, Caption(kCapAquiferData), kTextUnderline);
  ++c;
  DrawValueLine(x0, ++c, Caption(kCapSaturatedThickness), doc.m_dThickness, kUnitLength);
  DrawValueLine(x0, ++c, Caption(kCapAnisotropy), doc.m_dAnisotropy, kUnitNone);
  if (doc.m_nSolutionGroup == kGroupLeaky) {
    DrawValueLine(x0, ++c, Caption(kCapAquitardUpper), doc.m_dAquitardThickness1, kUnitLength);
    DrawValueLine(x0, ++c, Caption(kCapAquitardLower), doc.m_dAquitardThickness2, kUnitLength);
  } else if (doc.m_nSolutionGroup == kGroupFractured) {
    DrawValueLine(x0, ++c, Caption(kCapSlabBlock), doc.m_dSlabThickness, kUnitLength);
    DrawValueLine(x0, ++c, Caption(kCapSphereBlock), doc.m_dSphereDiameter, kUnitLength);
    DrawValueLine(x0, ++c, Caption(kCapFractureLength), doc.m_dFractureLength, kUnitLength);
    DrawValueLine(x0, ++c, Caption(kCapFractureRadius), doc.m_dFractureRadius, kUnitLength);
  } else if (doc.m_nSolutionGroup == kGroupConfined && doc.m_nSolutionIndex == 8) {
    // Tied to index 8 of the confined group, so renumbering the solutions of that group means
    // changing the test above as well.
    DrawValueLine(x0, ++c, Caption(kCapTrenchLength), doc.m_dTrenchLength, kUnitLength);
  }
  return c;
}

// Describes the penetration of both kinds of well. Partial and horizontal codes are tested first
// because they apply to both; the remaining codes are told apart for observation wells only.
int CTextPage::DrawPenetrationLines(int c, const CWell& well, bool bObservationWell) {
  const int x0 = m_layout.nLeft;
  // The lambdas capture c by reference, so their lines advance the counter that this method
  // returns.
  const auto screen = [&] {
    DrawValueLine(x0, ++c, Caption(kCapScreenTop), well.GetScreenTop(), kUnitLength);
    DrawValueLine(x0, ++c, Caption(kCapScreenBottom), well.GetScreenBottom(), kUnitLength);
  };
  const auto piezometer = [&] {
    DrawValueLine(x0, ++c, Caption(kCapPiezometerDepth), well.m_dPiezometerDepth, kUnitLength);
  };
  const int nCode = well.m_nPenetration;
  if (nCode == kPenPartial) {
    DrawLineAt(x0, ++c, Caption(kCapPartiallyPenetrating), 0);
    screen();
  } else if (nCode == kPenHorizontal) {
    DrawLineAt(x0, ++c, Caption(kCapHorizontalWell), 0);
    // A horizontal well has one depth, printed under the screen top caption, and a screen length
    // in place of a screen bottom.
    DrawValueLine(x0, ++c, Caption(kCapScreenTop), well.m_dHorizontalDepth, kUnitLength);
    DrawValueLine(x0, ++c, Caption(kCapScreenLength), well.m_dHorizontalLength, kUnitLength);
  } else if (!bObservationWell) {
    // Stops a pumping well before the tests below: with any code other than partial or horizontal
    // it is reported as fully penetrating.
    DrawLineAt(x0, ++c, Caption(kCapFullyPenetrating), 0);
  } else if (nCode == kPenPiezometer) {
    DrawLineAt(x0, ++c, Caption(kCapPiezometer), 0);
    piezometer();
  } else if (nCode == kPenAquitardFull) {
    DrawLineAt(x0, ++c, Caption(kCapFullyPenetrating) + " in Aquitard", 0);
  } else if (nCode == kPenAquitardPartial) {
    DrawLineAt(x0, ++c, Caption(kCapPartiallyPenetrating) + " in Aquitard", 0);
    screen();
  } else if (nCode == kPenAquitardPiezometer) {
    DrawLineAt(x0, ++c, Caption(kCapPiezometer) + " in Aquitard", 0);
    piezometer();
  } else if (nCode == kPenUnpumpedFull) {
    DrawLineAt(x0, ++c, Caption(kCapFullyPenetrating) + " in Unpumped Aquifer", 0);
  } else {
    // Also takes any observation well code not named above.
    DrawLineAt(x0, ++c, Caption(kCapFullyPenetrating), 0);
  }
  return c;
}

// Lays out nCount pairs in blocks side by side, reading down each block before going on to the
// next. pairAt is called with numbers from 1 to nCount. An empty table draws nothing and returns c
// unchanged.
int CTextPage::DrawPairTable(int c, const std::string& strHeading, const std::string& strUpperCaption,
                             const std::string& strLeftCaption, const std::string& strRightCaption,
                             int nCount, const std::function<std::pair<double, double>(int)>& pairAt) {
  const int x0 = m_layout.nLeft;
  const int colw = 20 * m_nCharWidth;
  // Pairs per line: as many as the printed page holds, three on the screen.
  int k = m_layout.bPrinting ? std::max(m_layout.nPageWidth / (2 * colw), 1) : 3;
  // A pair takes two columns of 20 characters: with characters 8 pixels wide that is 320 pixels,
  // so a printed page 1000 pixels wide holds 3 pairs. The count never exceeds the number of
  // values, and a count of 0 leads to the return below.
  k = std::min(k, nCount);
  if (k < 1) return c;
  // The table is 2 * k columns wide, so k columns from the left edge is its middle.
  DrawLineAt(x0 + k * colw, ++c, strHeading, kTextUnderline | kTextCentre);
  // Rounds up so that a partly filled block still gets its rows: 10 values in 3 pairs need (10 +
  // 2) / 3 = 4 rows.
  const int nRows = (nCount + k - 1) / k;
  const auto pairX = [&](int p) { return x0 + p * 2 * colw; };
  for (int r = 1; r <= nRows; ++r) {
    ++c;
    // A printed page whose first line falls inside the table repeats the headings there.
    const int nAbsolute = c + m_layout.nScrollLines;
    if (r == 1 ||
        (m_layout.bPrinting && m_layout.nLinesPerPage > 0 && nAbsolute % m_layout.nLinesPerPage == 0)) {
      if (!strUpperCaption.empty()) {
        for (int p = 0; p < k; ++p) DrawLineAt(pairX(p) + 3 * colw / 2, c, strUpperCaption, kTextCentre);
        ++c;
      }
      for (int p = 0; p < k; ++p) {
        DrawLineAt(pairX(p) + colw / 2, c, strLeftCaption, kTextUnderline | kTextCentre);
        DrawLineAt(pairX(p) + 3 * colw / 2, c, strRightCaption, kTextUnderline | kTextCentre);
      }
      ++c;
    }
    int p = 0;
    // Steps by whole blocks: for 10 values in 4 rows, row 1 shows values 1, 5 and 9, while row 3
    // shows 3 and 7 and stops because 11 is past the end.
    for (int j = r; j <= nCount; j += nRows, ++p) {
      const auto [dLeft, dRight] = pairAt(j);
      DrawNumberAt(pairX(p) + colw / 2, c, dLeft, kTextCentre);
      DrawNumberAt(pairX(p) + 3 * colw / 2, c, dRight, kTextCentre);
    }
  }
  return c;
}

// Lists the wells in document order, each with its location, radii, penetration and a table of its
// rate periods.
int CTextPage::DrawReportPumpingWells(int c) {
  const CVeldDoc& doc = m_doc;
  const int x0 = m_layout.nLeft;
  DrawRuleLine(++c);
  DrawLineAt(x0, ++c, Caption(kCapPumpingWellData), kTextUnderline);
  ++c;
  DrawIntegerLine(x0, ++c, Caption(kCapPumpingWellCount), static_cast<int>(doc.m_pumpingWells.size()),
                  kUnitNone);
  const std::string strTime = Caption(kCapTimeColumn) + " (" + doc.m_strTimeUnits + ")";
  const std::string strRate = Caption(kCapRateColumn) + " (" + doc.m_strRateUnitText + ")";
  int i = 0;
  for (const CWell* pWell : doc.m_pumpingWells) {
    const CWell& well = *pWell;
    c += 2;
    DrawLineAt(x0, c, Caption(kCapPumpingWellNo), kTextUnderline);
    AppendInteger(++i, kTextUnderline);
    if (!well.GetName().empty()) AppendText(":  " + well.GetName(), kTextUnderline);
    ++c;
    // Only the two locations need the extra digits; the 4 must be back before the radii are drawn.
    m_nDigits = kCoordinateDigits;
    DrawValueLine(x0, ++c, Caption(kCapXLocation), well.GetX(), kUnitLength);
    DrawValueLine(x0, ++c, Caption(kCapYLocation), well.GetY(), kUnitLength);
    m_nDigits = 4;
    ++c;
    DrawValueLine(x0, ++c, Caption(kCapCasingRadius), well.GetCasingRadius(), kUnitLength);
    DrawValueLine(x0, ++c, Caption(kCapWellRadius), well.GetRadius(), kUnitLength);
    ++c;
    c = DrawPenetrationLines(c, well, false);
    ++c;
    const int n = well.GetRateCount();
    DrawIntegerLine(x0, ++c, Caption(kCapPumpingPeriodCount), n, kUnitNone);
    if (n > 0) {
      ++c;
      // The lambda refers to the well of this pass, which is sufficient because DrawPairTable
      // calls it before it returns.
      c = DrawPairTable(c, Caption(kCapPumpingPeriodData), std::string(), strTime, strRate, n, [&](int j) {
        return std::pair{well.GetRateTime(j), well.GetRate(j)};
      });
    }
  }
  return c;
}

// Serves slug tests too, where the first observation well is the test well: it gets its own
// heading and the slug dimensions instead of penetration lines, and the other wells are numbered
// without it.
int CTextPage::DrawReportObservationWells(int c) {
  CVeldDoc& doc = m_doc;
  const int x0 = m_layout.nLeft;
  const bool bSlug = doc.m_nTestType == kTestSlug;
  DrawRuleLine(++c);
  DrawLineAt(x0, ++c, Caption(bSlug ? kCapSlugTestWellData : kCapObservationWellData), kTextUnderline);
  if (!bSlug) {
    ++c;
    DrawIntegerLine(x0, ++c, Caption(kCapObservationWellCount),
                    static_cast<int>(doc.m_observationWells.size()), kUnitNone);
  }
  const std::string strTime = Caption(kCapTimeColumn) + " (" + doc.m_strTimeUnits + ")";
  const std::string strDisp = Caption(kCapDisplacementColumn) + " (" + doc.m_strLengthUnits + ")";
  // Null only when the list is empty, in which case the loop that dereferences it does not run.
  const CWell* pTestWell = doc.m_observationWells.empty() ? nullptr : doc.m_observationWells.front();
  int i = 0;
  for (const CWell* pWell : doc.m_observationWells) {
    const CWell& well = *pWell;
    ++i;
    c += 2;
    if (bSlug && i == 1) {
      DrawLineAt(x0, c, Caption(kCapTestWell) + well.GetName(), kTextUnderline);
    } else {
      DrawLineAt(x0, c, Caption(kCapObservationWellNo), kTextUnderline);
      // In a slug test the second well in the list is observation well no. 1.
      AppendInteger(bSlug ? i - 1 : i, kTextUnderline);
      if (!well.GetName().empty()) AppendText(":  " + well.GetName(), kTextUnderline);
    }
    ++c;
    m_nDigits = kCoordinateDigits;
    DrawValueLine(x0, ++c, Caption(kCapXLocation), well.GetX(), kUnitLength);
    DrawValueLine(x0, ++c, Caption(kCapYLocation), well.GetY(), kUnitLength);
    // Distances are taken to each pumping well, or in a slug test to the test well, which itself
    // gets no distance line. They are still printed with the 10 digits of the coordinates.
    if (!bSlug) {
      ++c;
      for (const CWell* pPumping : doc.m_pumpingWells)
        DrawValueLine(
            x0, ++c, PrintfText("%s %s:  ", Caption(kCapRadialDistance).c_str(), pPumping->GetName().c_str()),
            well.DistanceTo(*pPumping), kUnitLength);
    } else if (i > 1) {
      ++c;
      DrawValueLine(x0, ++c,
                    PrintfText("%s %s:  ", Caption(kCapRadialDistance).c_str(), pTestWell->GetName().c_str()),
                    well.DistanceTo(*pTestWell), kUnitLength);
    }
    m_nDigits = 4;
    if (bSlug && i == 1) {
      ++c;
      DrawValueLine(x0, ++c, Caption(kCapInitialDisplacement), well.m_dInitialDisplacement, kUnitLength);
      DrawValueLine(x0, ++c, "Static Water Column Height:  ", well.GetStaticWaterColumn(), kUnitLength);
      DrawValueLine(x0, ++c, Caption(kCapCasingRadius), well.GetCasingRadius(), kUnitLength);
      DrawValueLine(x0, ++c, Caption(kCapWellRadius), well.GetRadius(), kUnitLength);
      DrawValueLine(x0, ++c, Caption(kCapSkinRadius), well.m_dSkinRadius, kUnitLength);
      DrawValueLine(x0, ++c, Caption(kCapScreenLength), well.GetScreenLength(), kUnitLength);
      DrawValueLine(x0, ++c, Caption(kCapPenetrationDepth), well.GetScreenBottom(), kUnitLength);
      // The first element switches the correction on and the second selects the method. The chosen
      // solution is needed because the corrected radius depends on the current value of its second
      // parameter.
      if (doc.m_slugCorrections[0] && doc.m_bSolutionChosen && doc.m_pSolution) {
        const int nMethod = doc.m_slugCorrections[1];
        if (nMethod == 1 || nMethod == 2 || nMethod == 3) {
          const double rc = doc.EffectiveCasingRadiusAt(doc.m_paramValues.At(2));
          DrawValueLine(x0, ++c,
                        Caption(nMethod == 1 ? kCapCorrectedRadiusBouwerRice : kCapCorrectedRadiusButler), rc,
                        kUnitLength);
          // Method 1 prints the gravel pack porosity, methods 2 and 3 the expected initial
          // displacement.
          if (nMethod == 1)
            DrawValueLine(x0, ++c, Caption(kCapGravelPackPorosity), doc.m_dSlugDepth, kUnitNone);
          else
            DrawValueLine(x0, ++c, "Expected Initial Displacement:  ", well.m_dExpectedInitialDisplacement,
                          kUnitLength);
        }
      }
    } else {
      ++c;
      c = DrawPenetrationLines(c, well, true);
    }
    if (doc.m_nTestType == kTestConstantHead) {
      ++c;
      DrawValueLine(x0, ++c, Caption(kCapConstantHead), well.m_dConstantHead, kUnitLength);
    }
    ++c;
    const int m = well.GetPointCount();
    DrawIntegerLine(x0, ++c, Caption(kCapObservationCount), m, kUnitNone);
    if (m > 0) {
      ++c;
      // The upper caption takes a line of its own above the displacement column, so this table has
      // two heading lines where the pumping period table has one.
      c = DrawPairTable(c, Caption(kCapObservationData), Caption(kCapDisplacementUpper), strTime, strDisp, m,
                        [&](int j) {
                          return std::pair{well.GetObsTime(j), well.GetObsValue(j)};
                        });
    }
  }
  return c;
}

// Names the model and the method, then shows the visual table and, when the fit results are valid,
// the automatic table with its correlations and residual statistics.
int CTextPage::DrawReportSolution(int c) {
  CVeldDoc& doc = m_doc;
  const int x0 = m_layout.nLeft;
  DrawRuleLine(++c);
  DrawLineAt(x0, ++c, Caption(kCapSolution), kTextUnderline);
  ++c;
  // Indexed by test type less 1, so its order must follow the constants: pumping, slug, constant
  // head.
  const int tests[] = {kCapPumpingTest, kCapSlugTest, kCapConstantHeadTest};
  if (doc.m_nTestType >= kTestPumping && doc.m_nTestType <= kTestConstantHead)
    DrawLineAt(x0, ++c, Caption(tests[doc.m_nTestType - 1]), 0);
  DrawLineAt(x0, ++c, Caption(kCapAquiferModel) + doc.m_strAquiferType, 0);
  DrawLineAt(x0, ++c, Caption(kCapSolutionMethod) + doc.m_strSolutionName, 0);
  std::string strAux;
  // GetAuxLabel supplies the label and reports whether there is one; the value is appended to the
  // same line.
  if (doc.m_pSolution && doc.m_pSolution->GetAuxLabel(strAux)) {
    DrawLineAt(x0, ++c, strAux, 0);
    AppendNumber(doc.m_pSolution->GetAuxValue(), 0);
  }
  // Both tables stand: the visual one with the values of the last visual match, the
  // automatic one beside it with what the last fit made of them.
  DrawRuleLine(++c);
  DrawLineAt(x0, ++c, Caption(kCapVisualResults), kTextUnderline);
  // Passing c + 1 leaves a blank line, since the table puts its first heading one line below the
  // line it is given.
  c = DrawParameterTable(x0, c + 1, false);
  if (doc.m_bResultsValid) {
    DrawRuleLine(++c);
    DrawLineAt(x0, ++c, Caption(kCapAutomaticResults), kTextUnderline);
    c = DrawParameterTable(x0, c + 1, true);
    c = DrawCorrelations(x0, c + 1);
    c = DrawResidualStatistics(x0, c + 1);
    const EstimationWindow& win = doc.m_windowCurrent;
    if (win.bEnabled) {
      c += 2;
      DrawLineAt(
          x0, c,
          PrintfText("Estimation window from %g to %g %s.", win.dStart, win.dEnd, doc.m_strTimeUnits.c_str()),
          0);
    }
  }
  return c;
}

// Prints one step-test analysis in two forms, Jacob-Rorabaugh with a single linear coefficient B
// and Eden-Hazel with that term split into a time-dependent part; C and P are common to both.
int CTextPage::DrawReportStepTest(int c) {
  CVeldDoc& doc = m_doc;
  const int x0 = m_layout.nLeft;
  double dCoefficient = 0.0, dEfficiency = 0.0, t = 0.0;
  doc.ComputeWellEfficiency(dCoefficient, dEfficiency, t);
  // These zeros are what the report prints when there is no solution or no pumping well to work
  // from.
  double dSkin = 0.0, C = 0.0, P = 0.0, a = 0.0, b = 0.0;
  if (doc.m_pSolution && !doc.m_pumpingWells.empty())
    doc.m_pSolution->CooperJacobLine(doc.m_pumpingWells.front()->GetRadius(), dSkin, C, P, a, b);
  // The document's coefficient is the linear loss beyond the straight line's intercept;
  // the Jacob-Rorabaugh B is the whole linear term (s - CQ^P)/Q.
  const double B = dCoefficient + a;
  // With ft and min this reads "Q in cu.ft/min".
  const std::string strRateUnits = "Q in cu." + doc.m_strLengthUnits + "/" + doc.m_strTimeUnits;
  // The number is appended to the label just drawn, so the two calls must stay together.
  const auto valueLine = [&](const char* pLabel, double d) {
    DrawLineAt(x0, ++c, pLabel, 0);
    AppendNumber(d, 0);
  };
  DrawRuleLine(++c);
  DrawLineAt(x0, ++c, Caption(kCapStepTestResults), kTextUnderline);
  ++c;
  DrawLineAt(x0, ++c, "Jacob-Rorabaugh ", 0);
  AppendText(Caption(kCapStepTestModel), 0);
  AppendText("s(t) = BQ + CQ", 0);
  AppendText("P", kTextSuperscript);
  valueLine("t = ", t);
  AppendText(doc.m_strTimeUnits, 0);
  DrawLineAt(x0, ++c, strRateUnits, 0);
  // B already contains the intercept a: a document coefficient of 0.03 and a = 0.12 print as 0.15.
  valueLine("B = ", B);
  valueLine("C = ", C);
  valueLine("P = ", P);
  ++c;
  DrawLineAt(x0, ++c, "Eden-Hazel ", 0);
  AppendText(Caption(kCapStepTestModel), 0);
  AppendText("s(t) = (a + b", 0);
  // Drawn at a pixel position half a character past the end of the previous text, to set "log"
  // apart from b. This call takes a pixel row and not a line number, so the line's visibility is
  // tested here.
  if (IsLineVisible(c)) DrawTextItem(m_nTextX + m_nCharWidth / 2, Row(c), "log", 0);
  AppendText("10", kTextSubscript);
  AppendText("(t))Q + CQ", 0);
  AppendText("P", kTextSuperscript);
  DrawLineAt(x0, ++c, strRateUnits, 0);
  valueLine("a = ", a);
  valueLine("b = ", b);
  valueLine("C = ", C);
  valueLine("P = ", P);
  ++c;
  DrawLineAt(x0, ++c, Caption(kCapWellEfficiency), 0);
  // The efficiency is printed as a percentage for the pumping rate of the last step.
  AppendNumber(dEfficiency, 0);
  AppendText("% (Q from last step)", 0);
  return c;
}

// Splits the notes at line ends and draws each piece on a line of its own; empty notes draw
// neither rule nor heading.
int CTextPage::DrawReportNotes(int c) {
  const std::string& strNotes = m_doc.m_strNotes;
  if (strNotes.empty()) return c;
  const int x0 = m_layout.nLeft;
  DrawRuleLine(++c);
  DrawLineAt(x0, ++c, Caption(kCapNotes), kTextUnderline);
  ++c;
  std::size_t nStart = 0;
  while (nStart <= strNotes.size()) {
    // When no line end is left, find_first_of returns npos, and the minimum turns that into the
    // end of the text. The next start then lies past the end, which finishes the loop.
    const std::size_t nEnd = std::min(strNotes.find_first_of("\r\n", nStart), strNotes.size());
    // Skips empty pieces, such as the one between CR and LF: "a\r\nb" gives two lines, not three.
    // Blank lines within the notes are dropped for the same reason.
    if (nEnd > nStart) DrawLineAt(x0, ++c, strNotes.substr(nStart, nEnd - nStart), 0);
    nStart = nEnd + 1;
  }
  return c;
}

}  // namespace veld
