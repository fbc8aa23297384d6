/*
 * Checks the two diameters of an orifice weir and builds its table of discharge against manometer
 * height as text or HTML. The check comes first: the report divides by D and takes the logarithm
 * of Q without testing either diameter again. Area, coefficient and conversion factors are worked
 * out once, and the loop over heights then needs only a square root per row.
 */
#include "model/orifice_weir.h"

#include <algorithm>
#include <cmath>

#include "model/text_page.h"
#include "platform/math_constants.h"

namespace veld {

namespace {
constexpr double kOrificeConstant = 8.025;  // gpm per (in² sqrt(in))
constexpr double kStepHeight = 0.1;         // manometer height of one step, length unit
constexpr int kMinDischargeDigits = 4;
}  // namespace

// The comparisons are negated so that a NaN diameter is refused too. The ratio limits themselves
// pass: d = 4 and D = 8 give 0.5 and a null result, with nField at -1.
const char* OrificeWeirProblem(double d, double D, int& nField) {
  nField = kOrificeFieldD;
  if (!(d > 0.0)) return "Enter d > 0.!";
  if (!(d < D)) return "Enter d < D!";
  nField = kOrificeFieldPipe;
  if (!(D > 0.0)) return "Enter D > 0.!";
  nField = -1;
  const double dRatio = d / D;
  if (dRatio < kOrificeMinRatio || dRatio > kOrificeMaxRatio) return "Enter 0.45 <= d/D <= 0.85.";
  return nullptr;
}

// For r = 0.5 the terms give 0.1122 - 0.1957 + 0.024 + 0.158 + 0.4994, about 0.598.
double OrificeDischargeCoefficient(double r) {
  return 1.7949 * r * r * r * r - 1.5657 * r * r * r + 0.096 * r * r + 0.3159 * r + 0.4994;
}

std::string OrificeWeirReport(double d, double D, const OrificeWeirUnits& u, bool bHtml,
                              const ReportStamp& stamp) {
  const CalculatorReportForm f(bHtml);
  const double dRatio = d / D;
  const double dArea = kPi * d * d / 4.0;
  const double dC = OrificeDischargeCoefficient(dRatio);
  std::string str = f.Start();
  str += f.Title("Table of Well Discharge for Circular Orifice Weir") + f.n;
  str += f.Title("Based on calibration study by Purdue University (1949) as reported in Layne-Bowler (1958)");
  str += f.p + f.Title("Weir Data:");
  str += f.n + PrintfText("\tOrifice diameter, d = %g %s", d, u.pszLength);
  str += f.n + PrintfText("\tPipe diameter, D = %g %s", D, u.pszLength);
  str += f.n + PrintfText("\tRatio of diameters, d/D = %g [-]", dRatio);
  str += f.n + PrintfText("\tCross sectional area of orifice, A = %g sq. %s", dArea, u.pszLength);
  str += f.n + PrintfText("\tCoefficient of discharge, C = %g [-]", dC);
  str += f.p + f.Title("Discharge (Q) as a Function of Manometer Height (h):");
  if (bHtml) {
    str += "\n<table border=\"1\">";
    str += PrintfText("\n<tr><td>h (%s)</td><td>Q (%s)</td></tr>", u.pszLength, u.pszRate);
  } else {
    // The precisions cut the unit names to fit the columns: "inches" becomes "in" and "L/sec"
    // becomes "L/s".
    str += f.n + PrintfText("\th (%.2s)\tQ (%.3s)", u.pszLength, u.pszRate) + f.n + "\t------\t-------";
  }
  // The area is in squared length units, so the squared factor turns it into square inches; for mm
  // that divides by 645.16.
  const double K = dC * dArea * kOrificeConstant / (u.dLengthFactor * u.dLengthFactor);
  // Counting in whole steps keeps rounding errors from adding up: the inch table runs from 5 to 70
  // by 0.1, the metric one from 125 to 1780 mm by 2.5.
  for (int k = u.nFirstStep; k <= u.nLastStep; k += u.nStep) {
    const double h = k * kStepHeight;
    const double Q = std::sqrt(h / u.dLengthFactor) * K * u.dRateFactor;
    // Four significant digits, or every integer digit of a larger discharge.
    const int nDigits = std::max(kMinDischargeDigits, static_cast<int>(std::log10(Q) + 1.0));
    str += bHtml ? PrintfText("\n<tr><td>%g</td><td>%.*g</td></tr>", h, nDigits, Q)
                 : f.n + PrintfText("\t%g\t%.*g", h, nDigits, Q);
  }
  if (bHtml) str += "\n</table>";
  str += f.Rule();
  str += '\n';
  str += ReportFooterLine(stamp);
  str += f.n;
  str += f.End();
  return str;
}

}  // namespace veld
