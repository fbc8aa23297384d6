// The Diagnostics page and the three estimation tables that the Report shares: the
// estimates with standard errors, approximate 95% confidence intervals and t-ratios,
// the values derived from them, the correlation matrix and the residual statistics.

#include <algorithm>
#include <cmath>
#include <string>

#include "estimation/estimation_records.h"
#include "model/report_captions.h"
#include "model/text_page.h"
#include "model/veld_doc.h"
#include "numerics/special_functions.h"
#include "numerics/text_utils.h"
#include "solutions/solution_base.h"

namespace veld {

namespace {

// Solutions of the damped slug response, whose critical damping the page states.
bool IsDampedSlugSolution(std::uint32_t nCode) {
  // Solutions are matched by code, so a further damped slug solution has to be added here before
  // DrawDerivedValues will state its critical damping.
  return nCode == kCodeConfinedSlug1792 || nCode == kCodeConfinedSlug2048 || nCode == kCodeButler1998 ||
         nCode == kCodeSpringerGelhar1991;
}

// A number of the statistics columns, or nothing when it is not a finite number: a
// zero or undefined standard error must not print as INF or NAN.
std::string FiniteNumber(double d) {
  // DrawParameterTable tests the interval text for emptiness, so the empty string has to keep
  // meaning "print nothing".
  return std::isfinite(d) ? FormatNumber(d, 4) : std::string();
}

}  // namespace

// Gathers the residual statistics the document holds from the last fit, so the confidence
// intervals and the residual table work from the same counts.
LastEstimateResiduals GetLastEstimateResiduals(const CVeldDoc& doc) {
  LastEstimateResiduals st;
  st.dVariance = doc.m_dEstResidualVariance;
  st.dMean = doc.m_dEstResidualMean;
  st.nResiduals = doc.m_nResidualCount;
  st.nEstimates = doc.m_nEstimateCount;
  // Rebuilds the sum by undoing the division by the degrees of freedom: a variance of 0.02 with 30
  // residuals and 4 estimates gives 0.02 * 26 = 0.52. Without a positive number of degrees of
  // freedom the sum is 0.
  st.dSumOfSquares = st.nResiduals > st.nEstimates ? st.dVariance * (st.nResiduals - st.nEstimates) : 0.0;
  return st;
}

// Returns the last line used, counted from the top of the unscrolled page, or -1 when there are no
// valid statistics to show. Drawing lines count from the scrolled position: with 10 lines scrolled
// away the page starts at -10, and a last line of 42 is returned as 52.
int CTextPage::DrawDiagnostics() {
  const CVeldDoc& doc = m_doc;
  if (!doc.m_bSolutionChosen || !doc.m_pSolution || !doc.m_bStatisticsValid) return -1;
  const int x = m_layout.nLeft;
  int e = -m_layout.nScrollLines;
  DrawLineAt(x, e, Caption(kCapDiagnosticStatistics), 0);
  if (!doc.m_strEstimationResult.empty()) {
    e += 2;
    DrawLineAt(x, e, doc.m_strEstimationResult, 0);
  }
  e += 2;
  DrawLineAt(x, e, Caption(kCapAquiferModel), 0);
  AppendText(doc.m_strAquiferType, 0);
  DrawLineAt(x, ++e, Caption(kCapSolutionMethod), 0);
  AppendText(doc.m_strSolutionName, 0);
  DrawRuleLine(++e);
  // Each table takes a start line and returns the last line it used, so the calls must stay
  // chained through e. The table headings go to the passed line plus 1, directly under the rule.
  e = DrawParameterTable(x, e, true);
  DrawRuleLine(++e);
  e = DrawCorrelations(x, e);
  DrawRuleLine(++e);
  e = DrawResidualStatistics(x, e);
  return e + m_layout.nScrollLines;
}

// Draws the fitted estimates with their statistics when bAutomatic is set, otherwise just the
// initial values with their units. Headings stand at nLine + 3 and parameter i at nLine + 3 + i;
// the derived values follow, and their last line is returned.
int CTextPage::DrawParameterTable(int x, int nLine, bool bAutomatic) {
  const CVeldDoc& doc = m_doc;
  const int W = 15 * m_nCharWidth;
  // Gives the centre of column i, counted from 0: with W = 120 the centres lie 60, 180, 300, 420
  // and 540 pixels right of x.
  const auto column = [&](int i) { return x + (2 * i + 1) * W / 2; };
  constexpr int kHeading = kTextUnderline | kTextCentre;
  DrawLineAt(x, nLine + 1, Caption(kCapEstimatedParameters), kTextUnderline);
  DrawLineAt(column(0), nLine + 3, Caption(kCapParameter), kHeading);
  DrawLineAt(column(1), nLine + 3, Caption(kCapEstimate), kHeading);
  if (bAutomatic) {
    DrawLineAt(column(2), nLine + 3, Caption(kCapStdError), kHeading);
    DrawLineAt(column(3), nLine + 3, "Approx. C.I.", kHeading);
    DrawLineAt(column(4), nLine + 3, "t-Ratio", kHeading);
  }
  const LastEstimateResiduals st = GetLastEstimateResiduals(doc);
  // A tail of 0.025 on each side makes the 95% interval. The degrees of freedom are held at 1 or
  // more so that the quantile stays defined; 30 residuals and 4 estimates give 26 and a t of about
  // 2.056.
  const double t = StudentT(std::max(st.nResiduals - st.nEstimates, 1), 0.025);
  const Series<double>& values = bAutomatic ? doc.m_paramEstimates : doc.m_paramInitial;
  const int n = doc.m_nParamCount;
  int nLast = nLine + 3;
  // The two vectors run in parallel: entry k of one belongs to entry k of the other, so they must
  // be filled together.
  std::vector<std::string> undeterminedNames;
  std::vector<ParameterDetermination> undetermined;
  for (int i = 1; i <= n; ++i) {
    const int nRow = nLine + 3 + i;
    // The same factor scales the estimate and its standard error, so it cancels in the t-ratio.
    const double dFactor = doc.m_paramFactors.At(i);
    const double dEstimate = values.At(i) * dFactor;
    DrawLineAt(column(0), nRow, doc.m_paramNames.At(i), kTextCentre);
    DrawLineAt(column(1), nRow, FormatNumber(dEstimate, 4), kTextCentre);
    // Despite its name, m_paramStdErrors holds variances; the square root is taken below.
    const ParameterDetermination nDet = DeterminationOfVariance(doc.m_paramStdErrors.At(i));
    if (bAutomatic && doc.m_paramActive.At(i) && nDet != ParameterDetermination::Determined) {
      DrawLineAt(column(2), nRow, DeterminationColumnText(nDet), kTextCentre);
      undeterminedNames.push_back(doc.m_paramNames.At(i));
      undetermined.push_back(nDet);
    } else if (bAutomatic && doc.m_paramActive.At(i)) {
      // A negative variance counts as 0; an undefined one leaves the row's statistics empty.
      const double s = std::sqrt(std::max(doc.m_paramStdErrors.At(i), 0.0)) * dFactor;
      DrawLineAt(column(2), nRow, FiniteNumber(s), kTextCentre);
      // An undefined variance that gets this far stays NaN, because std::max returns its first
      // argument when the comparison fails; swapping the arguments would turn it into 0. This test
      // then skips the interval and the division by s.
      if (s > 0.0 && std::isfinite(s)) {
        // With an estimate of 0.5, s = 0.02 and t = 2.056 the row shows +/- 0.04112 and a t-ratio
        // of 25, before rounding to the digits asked for.
        const std::string strInterval = FiniteNumber(s * t);
        if (!strInterval.empty()) DrawLineAt(column(3), nRow, "+/- " + strInterval, kTextCentre);
        DrawLineAt(column(4), nRow, FiniteNumber(dEstimate / s), kTextCentre);
      }
    } else if (bAutomatic) {
      DrawLineAt(column(2), nRow, "not estimated", kTextCentre);
    }
    // The unit stands just past the last column, which is the fifth in the automatic table and the
    // second in the visual one.
    DrawUnitTextAt(x + (bAutomatic ? 5 : 2) * W, nRow, doc.m_paramKinds.At(i));
    nLast = nRow;
  }
  if (bAutomatic) {
    nLast += 2;
    DrawLineAt(x, nLast, "C.I. is approximate 95% confidence interval for parameter", 0);
    DrawLineAt(x, ++nLast, "t-ratio = estimate/std. error", 0);
    for (const std::string& str : UndeterminedLines(undeterminedNames, undetermined))
      DrawLineAt(x, ++nLast, str, 0);
    const EstimationWindow& win = doc.m_windowCurrent;
    DrawLineAt(x, ++nLast,
               win.bEnabled ? PrintfText("Estimation window: %g to %g %s", win.dStart, win.dEnd,
                                         doc.m_strTimeUnits.c_str())
                            : std::string("No estimation window"),
               0);
  }
  // The values go on without their display factors; DrawDerivedValues applies its own conversions.
  return DrawDerivedValues(x, nLast, values.Data());
}

// Prints what follows from the parameters, choosing the formulas by parameter name. p is indexed
// from 1 to match m_paramNames, and its values are unscaled.
int CTextPage::DrawDerivedValues(int x, int nLine, const double* p) {
  CVeldDoc& doc = m_doc;
  const int n = doc.m_nParamCount;
  if (n < 1 || !p) return nLine;
  const double b = doc.m_dThickness;
  const bool bGallons = doc.m_strKLengthUnits == "gal/sq. ft";
  // In these units the cm/sec equivalents would repeat the main value, so they are left out.
  const bool bCmSec = doc.m_strKLengthUnits == "cm" && doc.m_strKTimeUnits == "sec";
  const std::string& strFirst = doc.m_paramNames.At(1);
  int L = nLine + 1;  // the blank line before the derived values
  if (strFirst == "T") {
    std::string str = PrintfText(
        "K = T/b = %s %s", FormatNumber(doc.m_dConductivityFactor * p[1] / b, 4).c_str(),
        bGallons ? "gal/day/ft\u00b2" : (doc.m_strKLengthUnits + "/" + doc.m_strKTimeUnits).c_str());
    if (!bCmSec) str += " (" + FormatNumber(doc.ConvertConductivityToCmSec(p[1] / b), 4) + " cm/sec)";
    DrawLineAt(x, ++L, str, 0);
  } else if (!strFirst.empty() && strFirst[0] == 'K') {
    // A slug test carries K itself in p[1]; for other tests p[1] is a transmissivity even though
    // its name starts with K. With b = 10 and p[1] = 20, a slug test gives K = 20 and T = 200,
    // another test K = 2 and T = 20.
    const bool bSlug = doc.m_nTestType == kTestSlug;
    const double w = bSlug ? p[1] : p[1] / b;
    const double u = bSlug ? p[1] * b : p[1];
    if (!bCmSec)
      DrawLineAt(x, ++L,
                 PrintfText("K = %s cm/sec", FormatNumber(doc.ConvertConductivityToCmSec(w), 4).c_str()), 0);
    std::string str = PrintfText(
        "T = K*b = %s %s", FormatNumber(doc.m_dTransmissivityFactor * u, 4).c_str(),
        bGallons ? "gal/day/ft" : (doc.m_strKLengthUnits + "\u00b2/" + doc.m_strKTimeUnits).c_str());
    if (!bCmSec) str += " (" + FormatNumber(doc.ConvertTransmissivityToSqCmSec(u), 4) + " sq. cm/sec)";
    DrawLineAt(x, ++L, str, 0);
  }
  if (n >= 2 && doc.m_paramNames.At(2) == "S")
    DrawLineAt(
        x, ++L,
        PrintfText("Ss = S/b = %s 1/%s", FormatNumber(p[2] / b, 4).c_str(), doc.m_strLengthUnits.c_str()), 0);
  if (const CSolutionBase* pSol = doc.m_pSolution) {
    const double r = doc.m_dRefDistance;
    struct Aquitard {
      int nWhich;
      const char* pRatio;
      const char* pConductivity;
      double dThickness;
    };
    const Aquitard aquitards[] = {{1, "K'/b' = ", "K' = ", doc.m_dAquitardThickness1},
                                  {2, "K\"/b\" = ", "K\" = ", doc.m_dAquitardThickness2}};
    for (const Aquitard& a : aquitards) {
      // LeakanceFromRB fills this only when it returns true; otherwise the aquitard gets no lines.
      double dLeakance = 0.0;
      if (!pSol->LeakanceFromRB(doc.m_paramNames.Data(), p, n, r, dLeakance, a.nWhich)) continue;
      DrawValueLine(x, ++L, a.pRatio, dLeakance, kUnitReciprocalTime);
      // Leakance is K'/b', so multiplying by the aquitard thickness gives K': 0.002 with a
      // thickness of 5 and a factor of 1 gives 0.01.
      DrawValueLine(x, ++L, a.pConductivity, a.dThickness * doc.m_dConductivityFactor * dLeakance,
                    kUnitConductivity);
    }
    double dLe = 0.0;
    if (pSol->GetAuxInput(p, dLe)) DrawValueLine(x, ++L, "Le = ", dLe, kUnitLength);
    if (IsDampedSlugSolution(pSol->GetCode()))
      DrawLineAt(x, ++L,
                 PrintfText("Solution is critically damped when C(D) = %d.",
                            doc.m_viewOptions[kViewShowButlerCD] ? 2 : 1),
                 0);
  }
  // When nothing was printed, the reserved blank line is given back and the caller continues from
  // nLine.
  return L == nLine + 1 ? nLine : L;
}

int CTextPage::DrawCorrelations(int x, int nLine) {
  const CVeldDoc& doc = m_doc;
  const int W = 7 * m_nCharWidth;
  DrawLineAt(x, nLine + 1, Caption(kCapParameterCorrelations), kTextUnderline);
  // Maps a matrix position to its parameter number: if parameters 1 and 3 were estimated, position
  // 2 stands for parameter 3.
  std::vector<int> active;
  for (int i = 1; i <= doc.m_nParamCount; ++i)
    if (doc.m_paramActive.At(i)) active.push_back(i);
  const int k = static_cast<int>(active.size());
  // Here j starts at 1, which leaves the first slot of width W to the row names.
  const auto column = [&](int j) { return x + (2 * j + 1) * W / 2; };
  for (int j = 1; j <= k; ++j)
    DrawLineAt(column(j), nLine + 3, doc.m_paramNames.At(active[static_cast<std::size_t>(j - 1)]),
               kTextUnderline | kTextCentre);
  int nLast = nLine + 3;
  for (int r = 1; r <= k; ++r) {
    nLast = nLine + 3 + r;
    const std::string& strName = doc.m_paramNames.At(active[static_cast<std::size_t>(r - 1)]);
    DrawLineAt(x + W - m_sink.TextWidth(strName), nLast, strName, 0);
    for (int j = 1; j <= k; ++j) {
      // The matrix is packed by rows over the active parameters alone, counted from 1: with k = 3,
      // row 2 and column 3 is element 6. The NaN default leaves the cell of an absent element
      // blank.
      const double c = doc.m_paramCorrelations.At((r - 1) * k + j, std::nan(""));
      if (std::isfinite(c)) DrawLineAt(column(j), nLast, PrintfText("%.2f", c), kTextCentre);
    }
  }
  return nLast;
}

int CTextPage::DrawResidualStatistics(int x, int nLine) {
  const LastEstimateResiduals st = GetLastEstimateResiduals(m_doc);
  const int x1 = x + 5 * m_nCharWidth;
  const int nColumn = 20 * m_nCharWidth;
  DrawLineAt(x, nLine + 1, Caption(kCapResidualStatistics), kTextUnderline);
  DrawLineAt(x1, nLine + 3, Caption(kCapForWeightedResiduals), 0);
  DrawDotLeaderLine(x1, nLine + 5, Caption(kCapSumOfSquares), nColumn, st.dSumOfSquares, kUnitArea);
  DrawDotLeaderLine(x1, nLine + 6, Caption(kCapVariance), nColumn, st.dVariance, kUnitArea);
  // A negative variance counts as 0 here, so the square root cannot become NaN through it.
  DrawDotLeaderLine(x1, nLine + 7, Caption(kCapStdDeviation), nColumn, std::sqrt(std::max(st.dVariance, 0.0)),
                    kUnitLength);
  DrawDotLeaderLine(x1, nLine + 8, Caption(kCapMean), nColumn, st.dMean, kUnitLength);
  DrawDotLeaderLineInt(x1, nLine + 9, Caption(kCapResidualCount), nColumn, st.nResiduals, kUnitNone);
  DrawDotLeaderLineInt(x1, nLine + 10, Caption(kCapEstimateCount), nColumn, st.nEstimates, kUnitNone);
  return nLine + 10;
}

}  // namespace veld
