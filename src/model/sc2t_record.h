#pragma once
// The specific-capacity calculators: the input record that the specific-capacity and the
// transmissivity-from-specific-capacity wizards share, the transmissivity estimate from one
// specific-capacity measurement (Cooper-Jacob drawdown in the pumped well with Hantush's
// partial-penetration pseudo-skin, wellbore skin and nonlinear well loss), and the reports
// of both wizards.

#include <string>

#include "model/report_writer.h"

namespace veld {

struct SC2TRecord {
  std::string strLengthUnits = "ft";  // "ft" or "m"
  std::string strTimeUnits = "day";   // "min" or "day"
  std::string strRateUnits;           // chosen rate unit; "consistent" reads e.g. "ft³/day"
  std::string strTUnits;              // e.g. "ft²/day"
  std::string strWellLossUnits;       // e.g. "ft/(ft³/day)²"
  std::string strWellID;
  double dRateFactor = 1.0;  // chosen rate unit -> length³ per time unit
  double dQ = 1.0;           // pumping rate, rate unit
  double dSw = 1.0;          // total drawdown in the well at t, length unit
  double dTime = 1.0;        // time since pumping began, time unit
  double dD = 0.0;           // depth to the top of the screen below the aquifer top, length unit
  double dL = 1.0;           // screen length, length unit
  double dRw = 0.1;          // well radius, length unit
  double dB = 1.0;           // saturated aquifer thickness, length unit
  int nPartial = 0;          // 1 when the screen is shorter than the aquifer
  double dS = 0.0002;        // storativity
  double dKzKr = 1.0;        // anisotropy ratio
  double dSkin = 0.0;        // wellbore skin factor
  double dC = 0.0;           // nonlinear well loss coefficient
  double dP = 2.0;           // nonlinear well loss exponent
  double dWE = 1.0;          // well efficiency
  int nUseWE = 0;            // 1: losses from the well efficiency; 0: from skin, C and P
};

// The units of the record from the chosen length, time and rate unit ("consistent" or a
// unit such as "gal/min"): the rate, transmissivity and well-loss coefficient units and the
// rate factor.
void SetSC2TUnits(SC2TRecord& rec, const std::string& strLength, const std::string& strTime,
                  const std::string& strRateSetting);

// Why the screen does not fit the aquifer, or null: the depth to its top reaches the
// thickness (bTopField set), or its bottom lies below the aquifer.
const char* SC2TScreenProblem(double dD, double dL, double dB, bool& bTopField);
// Whether the step-test well loss C (rate factor Q)^P reaches the drawdown in the well.
bool SC2TWellLossTooLarge(const SC2TRecord& rec);

// How the transmissivity iteration ended.
enum class SC2TOutcome {
  Converged,       // relative change below kSC2TTolerance
  NoSolution,      // the drawdown equation has no root (or the drawdown left is not positive)
  IterationLimit,  // kSC2TMaxIterations steps without meeting the tolerance
};
inline constexpr double kSC2TTolerance = 1e-7;
inline constexpr int kSC2TMaxIterations = 10000;

struct SC2TResults {
  double dQc = 0.0;           // Q times the rate factor, length³/time
  double dF = 0.0;            // pseudo-skin sum, twice the dimensionless pseudo-skin factor
  double dT = 0.0;            // transmissivity, length²/time
  double dAquiferLoss = 0.0;  // s(w) less the other three
  double dPartialLoss = 0.0;  // Qc / (4 pi T) F
  double dSkinLoss = 0.0;     // Qc / (4 pi T) 2 (b/L) skin
  double dWellLoss = 0.0;     // (1 - W.E.) s(w), or C Qc^P
  SC2TOutcome nOutcome = SC2TOutcome::Converged;
  int nIterations = 0;
};

// F = 4 b² / (pi² L²) sum_n K0(n pi r(w) sqrt(Kz/Kr) / b) ((sin(n pi (d+L)/b) - sin(n pi d/b)) / n)²,
// 0 for a fully penetrating screen.
double HantushPseudoSkin(const SC2TRecord& rec);
// Solves s(w) - wl = Qc / (4 pi T) (ln(4 T t / (e^gamma r(w)² S)) + 2 (b/L) skin + F) for T by
// fixed-point iteration and splits the drawdown; res.dQc and res.dF must be set.
void TransmissivityHantush(const SC2TRecord& rec, SC2TResults& res);
// Both of the above from the record.
SC2TResults ComputeSC2T(const SC2TRecord& rec);

// The reports of the two wizards, in form nForm (kReportBox, kReportText, kReportHtml).
void WriteSC2TReport(CReportWriter& writer, int nForm, const SC2TRecord& rec, const SC2TResults& res,
                     bool bDetails, const ReportStamp& stamp);
void WriteSCReport(CReportWriter& writer, int nForm, const SC2TRecord& rec, const ReportStamp& stamp);

}  // namespace veld
