/*
 * Estimates transmissivity from a single drawdown reading and writes the reports. SetSC2TUnits
 * comes first, because the rate factor it stores converts Q to cubic length units for everything
 * after it. ComputeSC2T then fills the converted rate and the partial-penetration sum, on which
 * the iterative solver depends, and the solver splits the drawdown into its parts. The report
 * writer reads both records and prints components only for a converged result.
 */
#include "model/sc2t_record.h"

#include <cmath>

#include "model/text_page.h"
#include "model/units.h"
#include "numerics/special_functions.h"
#include "platform/math_constants.h"

namespace veld {

namespace {

constexpr double kEulerGamma = 0.5772156649015329;
constexpr int kPseudoSkinTerms = 2000;
constexpr double kPseudoSkinTolerance = 1e-7;

}  // namespace

void SetSC2TUnits(SC2TRecord& rec, const std::string& strLength, const std::string& strTime,
                  const std::string& strRateSetting) {
  rec.strLengthUnits = strLength;
  rec.strTimeUnits = strTime;
  const std::string strCubic = strLength + "\u00b3/" + strTime;
  rec.strRateUnits = strRateSetting == "consistent" ? strCubic : strRateSetting;
  rec.strTUnits = TransmissivityUnitLabel(strLength, strTime);
  // C multiplies the converted rate, so its unit is built from the cubic unit even when Q is
  // entered in something like gal/min.
  rec.strWellLossUnits = strLength + "/(" + strCubic + ")\u00b2";
  UnitsRecord units;
  units.m_strLengthUnits = strLength;
  units.m_strTimeUnits = strTime;
  units.m_strRateUnits = strRateSetting;
  // A setting that names no volume or time unit converts that part with 1.
  units.m_strRateVolumeUnits.clear();
  units.m_strRateTimeUnits.clear();
  rec.dRateFactor = units.RateConversionFactor();
}

// The top is tested first, so its message wins when both depths are out of range. A bottom exactly
// at the aquifer base is accepted: d = 20, L = 30, b = 50 gives null. With a message returned, a
// false bTopField means the bottom is at fault.
const char* SC2TScreenProblem(double dD, double dL, double dB, bool& bTopField) {
  bTopField = dD >= dB;
  if (bTopField) return "Depth to top of screen exceeds aquifer thickness.";
  if (dD + dL > dB) return "Depth to bottom of screen exceeds aquifer thickness.";
  return nullptr;
}

// Equality counts as too large, since the solver divides by the drawdown left after well loss.
// With C = 0.001, a converted rate of 100 and P = 2 the loss is 10, which rejects a drawdown of
// 10.
bool SC2TWellLossTooLarge(const SC2TRecord& rec) {
  return rec.nUseWE == 0 && rec.dC * std::pow(rec.dRateFactor * rec.dQ, rec.dP) >= rec.dSw;
}

double HantushPseudoSkin(const SC2TRecord& rec) {
  if (rec.nPartial == 0) return 0.0;
  const double dA = kPi * rec.dD / rec.dB;
  const double dBottom = kPi * (rec.dD + rec.dL) / rec.dB;
  const double dE = kPi * rec.dRw * std::sqrt(rec.dKzKr) / rec.dB;
  double dSum = 0.0;
  double dPrevious = 0.0;
  // The terms are squares times K0 and so do not go negative. A single one can vanish, as for even
  // n when d = 0 and L = b/2, so convergence is judged on the sum's growth over five terms. If the
  // tolerance is not met, the sum reached after the last term is used.
  for (int n = 1; n <= kPseudoSkinTerms; ++n) {
    const double dSines = (std::sin(n * dBottom) - std::sin(n * dA)) / n;
    dSum += BesselK0(n * dE, 0) * dSines * dSines;
    if (n % 5 != 0) continue;
    if (std::fabs(dSum - dPrevious) <= dPrevious * kPseudoSkinTolerance) break;
    dPrevious = dSum;
  }
  const double dRatio = kPi * rec.dL / rec.dB;
  return 4.0 / (dRatio * dRatio) * dSum;
}

// Writes the well loss and zeroes the other outputs first, so an early return leaves no stale
// transmissivity or losses from a previous run.
void TransmissivityHantush(const SC2TRecord& rec, SC2TResults& res) {
  const double dQc = res.dQc;
  double dWellLoss = 0.0;
  // An efficiency of 0.8 with a drawdown of 10 gives a loss of 2; one above 1 would give a
  // negative loss and is clamped to 0.
  if (rec.nUseWE == 1)
    dWellLoss = std::max(0.0, (1.0 - rec.dWE) * rec.dSw);
  else
    dWellLoss = rec.dC * std::pow(dQc, rec.dP);
  res.dWellLoss = dWellLoss;
  res.dT = 0.0;
  res.dAquiferLoss = res.dPartialLoss = res.dSkinLoss = 0.0;
  res.nIterations = 0;

  const double dA = dQc / (rec.dSw - dWellLoss) / (4.0 * kPi);
  const double dG = 4.0 * rec.dTime / (std::exp(kEulerGamma) * rec.dS * rec.dRw * rec.dRw);
  // The efficiency already stands for the losses in the well, so the skin term is dropped there to
  // keep it from counting twice.
  const double dK = rec.nUseWE == 1 ? 0.0 : 2.0 * rec.dB * rec.dSkin / rec.dL;
  const double dH = dK + res.dF;
  // With y = T / a the equation reads y - ln y = ln a + ln g + h =: K, which has a root
  // only for K >= 1. The iteration T <- a (ln(T g) + h) contracts towards the larger root
  // (y > 1, the one with a small Cooper-Jacob u); from below the smaller root it falls
  // away, and is then restarted above the larger one, at y = 2K.
  const double dKsum = std::log(dA) + std::log(dG) + dH;
  // The negated comparisons also catch NaN, which the logarithms yield when the well loss exceeds
  // the drawdown and dA turns negative.
  if (!(dA > 0.0) || !std::isfinite(dA) || !(dG > 0.0) || !std::isfinite(dG) || !(dKsum >= 1.0)) {
    res.nOutcome = SC2TOutcome::NoSolution;
    return;
  }
  double dT = 1.0;
  bool bRestarted = false;
  res.nOutcome = SC2TOutcome::IterationLimit;
  for (int i = 1; i <= kSC2TMaxIterations; ++i) {
    const double dNew = (std::log(dT * dG) + dH) * dA;
    res.nIterations = i;
    // The start value of 1 is independent of the units and may lie below the smaller root. The
    // first fall to a non-positive value triggers the restart; a second one ends the loop with
    // IterationLimit still set.
    if (!(dNew > 0.0) || !std::isfinite(dNew)) {
      if (bRestarted) break;
      bRestarted = true;
      // In terms of y a step is y <- ln y + K. For K = 5 the restart at y = 10 goes to 7.30, then
      // 6.99, towards the root near 6.94.
      dT = 2.0 * dKsum * dA;
      continue;
    }
    const double dChange = std::fabs(dNew - dT) / dT;
    dT = dNew;
    if (dChange <= kSC2TTolerance) {
      res.nOutcome = SC2TOutcome::Converged;
      break;
    }
  }
  if (res.nOutcome != SC2TOutcome::Converged) return;
  res.dT = dT;
  const double dQ = dQc / (4.0 * kPi * dT);
  res.dPartialLoss = dQ * res.dF;
  res.dSkinLoss = dQ * dK;
  // Taken as the remainder, so the four components add up to the observed drawdown.
  res.dAquiferLoss = rec.dSw - res.dPartialLoss - res.dSkinLoss - dWellLoss;
}

// The order matters: the solver reads dQc and dF from the results.
SC2TResults ComputeSC2T(const SC2TRecord& rec) {
  SC2TResults res;
  res.dQc = rec.dQ * rec.dRateFactor;
  res.dF = HantushPseudoSkin(rec);
  TransmissivityHantush(rec, res);
  return res;
}

namespace {

void SpecificCapacityLines(CReportWriter& writer, const SC2TRecord& rec) {
  writer.AddBold("Specific Capacity");
  // Uses Q as entered, not the converted rate, to match the printed unit: 100 gal/min at 20 ft
  // gives 5 gal/min/ft.
  writer.AddIndented(PrintfText("Specific capacity, Q/s(w) = %g %s/%s at t = %g %s", rec.dQ / rec.dSw,
                                rec.strRateUnits.c_str(), rec.strLengthUnits.c_str(), rec.dTime,
                                rec.strTimeUnits.c_str()));
}

}  // namespace

void WriteSC2TReport(CReportWriter& writer, int nForm, const SC2TRecord& rec, const SC2TResults& res,
                     bool bDetails, const ReportStamp& stamp) {
  const char* pL = rec.strLengthUnits.c_str();
  const char* pT = rec.strTimeUnits.c_str();
  writer.Begin(nForm);
  SpecificCapacityLines(writer, rec);
  writer.AddHeading("Estimated Transmissivity (Hantush)");
  // The criteria below divide by T, which is nonzero only after convergence.
  if (res.nOutcome == SC2TOutcome::Converged) {
    writer.AddIndented(PrintfText("T = %.3g %s", res.dT, rec.strTUnits.c_str()));
    writer.AddHeading("Drawdown Components");
    writer.AddIndented(PrintfText("Aquifer loss (fully penetrating well) = %g %s", res.dAquiferLoss, pL));
    writer.AddIndented(PrintfText("Partial penetration loss = %g %s", res.dPartialLoss, pL));
    if (rec.nUseWE == 1) {
      writer.AddIndented(PrintfText("Total well loss = %g %s", res.dWellLoss, pL));
    } else {
      writer.AddIndented(PrintfText("Wellbore skin loss = %g %s", res.dSkinLoss, pL));
      writer.AddIndented(PrintfText("Turbulent well loss = %g %s", res.dWellLoss, pL));
    }
    writer.AddHeading("Validity Criteria");
    // Follows from u = r²S / (4Tt): setting u < 0.01 gives t > 25 r²S / T.
    writer.AddIndented(PrintfText("Cooper-Jacob equation valid when t > %g %s (u < 0.01)",
                                  25.0 * rec.dRw * rec.dRw * rec.dS / res.dT, pT));
    if (rec.nPartial == 1)
      writer.AddIndented(PrintfText("Pseudo-skin equation valid when t > %g %s",
                                    0.5 * rec.dB * rec.dB * rec.dS / res.dT, pT));
  } else if (res.nOutcome == SC2TOutcome::NoSolution) {
    writer.AddIndented("No solution: no transmissivity explains this drawdown with these data.");
  } else {
    writer.AddIndented(
        PrintfText("No solution: the iteration did not converge in %d steps.", kSC2TMaxIterations));
  }
  if (bDetails) {
    writer.AddHeading("Well Data");
    writer.AddIndented(PrintfText("Pumping rate, Q = %g %s", rec.dQ, rec.strRateUnits.c_str()));
    writer.AddIndented(PrintfText("Observed drawdown in well, s(w) = %g %s", rec.dSw, pL));
    writer.AddIndented(PrintfText("Time, t = %g %s", rec.dTime, pT));
    writer.AddIndented(PrintfText("Well radius, r(w) = %g %s", rec.dRw, pL));
    writer.AddIndented(PrintfText("Depth to top of screen, d = %g %s", rec.dD, pL));
    writer.AddIndented(PrintfText("Screen length, L = %g %s", rec.dL, pL));
    writer.AddHeading("Aquifer Data");
    writer.AddIndented(PrintfText("Storativity, S = %g", rec.dS));
    writer.AddIndented(PrintfText("Hydraulic conductivity anisotropy ratio, Kz/Kr = %g", rec.dKzKr));
    writer.AddIndented(PrintfText("Aquifer thickness, b = %g %s", rec.dB, pL));
    writer.AddHeading("Well Loss Data");
    if (rec.nUseWE == 1) {
      writer.AddIndented(PrintfText("Well efficiency, W.E. = %g", rec.dWE));
    } else {
      writer.AddIndented(PrintfText("Wellbore skin factor, Sw = %g", rec.dSkin));
      writer.AddIndented(PrintfText("Nonlinear well loss coefficient, C = %g", rec.dC));
      writer.AddIndented(PrintfText("Nonlinear well loss exponent, P = %g", rec.dP));
    }
    writer.AddHeading("Dimensionless Pseudo-Skin Factor");
    // dF holds twice the dimensionless factor, hence the halving.
    writer.AddIndented(PrintfText("%g (Hantush)", res.dF / 2.0));
  }
  writer.Footer(stamp);
}

void WriteSCReport(CReportWriter& writer, int nForm, const SC2TRecord& rec, const ReportStamp& stamp) {
  writer.Begin(nForm);
  SpecificCapacityLines(writer, rec);
  writer.Footer(stamp);
}

}  // namespace veld
