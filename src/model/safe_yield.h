#pragma once
// The safe yield calculator (PA DEP/BMR method): the specific capacity of a well corrected
// for the water drawn from wellbore storage, and the safe yield with a seasonal safety
// factor. Units are fixed: minutes, feet, US gallons per minute and gallons.

#include <string>

namespace veld {

// The two seasonal safety factors as the wizard offers them.
inline constexpr const char* kSafetyFactorChoices[] = {"0.75 (December through June)",
                                                       "0.90 (July through November)"};

struct SafeYieldRecord {
  double dT = 0.0;   // test duration t, min
  double dD = 0.0;   // total drawdown D, ft
  double dQ = 0.0;   // pumping rate Q, gpm
  double dR = 0.0;   // well radius r, ft
  double dAD = 0.0;  // available drawdown AD, ft
  double dSF = 0.0;  // safety factor
  double dVs = 0.0;  // volume discharged from storage, 23.5 D r², gal (23.5: pi times gal/ft³)
  double dRa = 0.0;  // adjusted pumping rate, Q - Vs / t, gpm
  double dSC = 0.0;  // specific capacity, R / D, gpm/ft
  double dSY = 0.0;  // safe yield, AD SC SF, gpm
};

// Fills the results of the record from its five inputs and the chosen safety-factor text
// (0.75 when it holds "0.75", else 0.9).
void ComputeSafeYield(SafeYieldRecord& rec, const std::string& strSafetyFactor);

// Whether the storage volume exceeds what was pumped: the adjusted rate, the specific
// capacity and the safe yield then come out negative and mean nothing.
inline bool SafeYieldNegative(const SafeYieldRecord& rec) {
  return rec.dSY < 0.0;
}

// The results text of the wizard's last step (CR LF lines).
std::string SafeYieldText(const SafeYieldRecord& rec);

}  // namespace veld
