/*
 * Corrects a measured pumping rate for the water that came out of the well itself and scales the
 * result to a safe yield. ComputeSafeYield writes its results back into the same record, and
 * SafeYieldText formats only what it finds there, so the computation has to run first.
 */
#include "model/safe_yield.h"

#include "model/text_page.h"

namespace veld {

namespace {
constexpr double kGallonsTimesPi = 23.5;  // pi times the US gallons in a cubic foot, as the method rounds it
constexpr double kWetSeasonFactor = 0.75;
constexpr double kDrySeasonFactor = 0.9;

constexpr const char* kNegativeWarning =
    "\r\n\r\nWARNING: The volume discharged from storage exceeds the volume pumped (Q×t), so the "
    "adjusted pumping rate is negative and no safe yield follows from this test. Check the inputs or "
    "use a longer test.";
}  // namespace

void ComputeSafeYield(SafeYieldRecord& rec, const std::string& strSafetyFactor) {
  // With D = 10 ft, r = 0.5 ft, t = 100 min and Q = 5 gpm, Vs is 58.75 gal, R is 4.4125 gpm and SC
  // is 0.44125 gpm/ft. Both t and D are divisors and must not be zero.
  rec.dVs = kGallonsTimesPi * rec.dD * rec.dR * rec.dR;
  rec.dRa = rec.dQ - rec.dVs / rec.dT;
  rec.dSC = rec.dRa / rec.dD;
  rec.dSF = strSafetyFactor.find("0.75") != std::string::npos ? kWetSeasonFactor : kDrySeasonFactor;
  rec.dSY = rec.dAD * rec.dSC * rec.dSF;
}

std::string SafeYieldText(const SafeYieldRecord& rec) {
  std::string str = "TEST DATA";
  str += PrintfText("\r\nTest duration, t : %g min", rec.dT);
  str += PrintfText("\r\nTotal drawdown, D : %g ft", rec.dD);
  str += PrintfText("\r\nPumping rate, Q : %g gpm", rec.dQ);
  str += PrintfText("\r\nWell radius, r : %g ft", rec.dR);
  str += PrintfText("\r\nAvailable drawdown, AD : %g ft", rec.dAD);
  str += "\r\n\r\nRESULTS";
  str += PrintfText("\r\nVolume of water discharged from storage, Vs=23.5D×r² : %g gal", rec.dVs);
  str += PrintfText("\r\nAdjusted pumping rate, R=Q-Vs/t : %g gpm", rec.dRa);
  str += PrintfText("\r\nSpecific capacity, SC=R/D : %g gpm/ft", rec.dSC);
  str += PrintfText("\r\nSafety factor, SF : %g", rec.dSF);
  // The negative R and SC stay in the lines above; just the yield is replaced by the warning.
  if (SafeYieldNegative(rec)) {
    str += "\r\nSafe yield, SY=AD×SC×SF : not available";
    str += kNegativeWarning;
  } else {
    str += PrintfText("\r\nSafe yield, SY=AD×SC×SF : %g gpm", rec.dSY);
  }
  return str;
}

}  // namespace veld
