#pragma once
// The orifice weir calculator: the discharge of a well through a circular orifice plate of
// diameter d at the end of a pipe of inside diameter D, against the manometer height h,
// Q [gpm] = 8.025 C A [in²] sqrt(h [in]), with the coefficient of discharge C of the Purdue
// University calibration (1949) as a polynomial in d/D. The metric table is the same formula
// on the inch values, converted.

#include <string>

#include "model/report_writer.h"

namespace veld {

// The units of a table and its manometer heights k × 0.1 for k = first, first + step, ..., last.
struct OrificeWeirUnits {
  const char* pszLength;  // "inches" or "mm"
  const char* pszRate;    // "gpm" or "L/sec"
  double dLengthFactor;   // length unit per inch
  double dRateFactor;     // rate unit per gpm
  int nFirstStep;
  int nLastStep;
  int nStep;
};
inline constexpr OrificeWeirUnits kOrificeInches{"inches", "gpm", 1.0, 1.0, 50, 700, 1};
inline constexpr OrificeWeirUnits kOrificeMetric{"mm", "L/sec", 25.4, 0.0630902, 1250, 17800, 25};

inline constexpr double kOrificeMinRatio = 0.45;
inline constexpr double kOrificeMaxRatio = 0.85;
inline constexpr int kOrificeFieldD = 0;     // the orifice diameter d
inline constexpr int kOrificeFieldPipe = 1;  // the pipe diameter D

// Why the diameters make no table, or null. nField is the field to return to
// (kOrificeFieldD or kOrificeFieldPipe), or -1 for a ratio outside its range.
const char* OrificeWeirProblem(double d, double D, int& nField);

// C = 1.7949 r⁴ - 1.5657 r³ + 0.096 r² + 0.3159 r + 0.4994, r = d/D.
double OrificeDischargeCoefficient(double dRatio);

// The report file of diameters d and D in the length unit of u, text or HTML.
std::string OrificeWeirReport(double d, double D, const OrificeWeirUnits& u, bool bHtml,
                              const ReportStamp& stamp);

}  // namespace veld
