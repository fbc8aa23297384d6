// The per-point observation and rate filters.

#include "model/well_filter.h"

#include <cmath>

namespace veld {

namespace {
// Both bounds are exclusive. The callbacks keep a point outside the window without testing range
// or decimation.
bool InsideWindow(int bWindow, double dFrom, double dTo, double t) { return !bWindow || (dFrom < t && t < dTo); }
}  // namespace

bool ObsFilterCallback(ObsFilterRecord& rec, double& t, double& s) {
  ++rec.nSeen;
  if (rec.bStop) return false;
  if (rec.bSubtractTime) t -= rec.dTimeShift;
  if (rec.bSubtractValue) s -= rec.dValueShift;
  if (rec.bMultiplyTime) t *= rec.dTimeFactor;
  if (rec.bMultiplyValue) s *= rec.dValueFactor;

  bool bKeep = true;
  if ((rec.bRange || rec.bDecimate) && InsideWindow(rec.bWindow, rec.dWindowFrom, rec.dWindowTo, t)) {
    bKeep = !rec.bRange || ((!rec.bMinTime || t > rec.dMinTime) && (!rec.bMinValue || s > rec.dMinValue));
    if (rec.bDecimate && rec.nKept > 0 && bKeep) {
      bKeep = false;
      // The ratio needs a positive last time. With a last kept time of 10 and a minimum change of
      // 1, this rule next keeps a point at 100 or later.
      if (rec.bLogTime && t > rec.dLastTime && rec.dLastTime > 0.0 &&
          std::log10(t / rec.dLastTime) >= rec.dMinLogTimeChange)
        bKeep = true;
      if (rec.bEveryNth) {
        // An interval of 0 cannot divide; it keeps every point, like an interval of 1.
        if (rec.nEvery == 0 || rec.nEveryCounter % rec.nEvery == 0) bKeep = true;
        // Advances even when another rule has already kept the point. With nEvery 3, the counter
        // values 0, 3 and 6 keep a point.
        ++rec.nEveryCounter;
      }
      if (rec.bValueChange && std::fabs(s - rec.dLastValue) >= rec.dMinValueChange) bKeep = true;
    }
  }
  if (bKeep) {
    ++rec.nKept;
    rec.dLastTime = t;
    rec.dLastValue = s;
  }
  return bKeep;
}

bool RatesFilterCallback(RateFilterRecord& rec, double& t, double& Q) {
  ++rec.nSeen;
  rec.bMerged = 0;
  if (rec.bStop) return false;
  if (rec.bSubtractTime) t -= rec.dTimeShift;
  if (rec.bSubtractRate) Q -= rec.dRateShift;
  if (rec.bMultiplyTime) t *= rec.dTimeFactor;
  if (rec.bMultiplyRate) Q *= rec.dRateFactor;

  bool bKeep = true;
  if ((rec.bRange || rec.bDecimate) && InsideWindow(rec.bWindow, rec.dWindowFrom, rec.dWindowTo, t)) {
    bKeep = !rec.bRange || ((!rec.bMinTime || t >= rec.dMinTime) && (!rec.bMinRate || Q >= rec.dMinRate));
    if (rec.bDecimate && rec.nKept > 0 && bKeep) {
      bKeep = false;
      if (rec.bRateChange) {
        const double dt = t - rec.dPrevTime;
        if (dt > 0.0) {
          // Adds the trapezoid from the previous tested point, kept or not. Rates 10, 10, 20 at
          // times 0, 1, 2 with a minimum change of 5 give a volume of 10 + 15 = 25 and a merged
          // rate of 25 / 2 = 12.5.
          rec.dVolume += dt * (Q + rec.dPrevRate) / 2.0;
          if (std::fabs(Q - rec.dLastRate) >= rec.dMinRateChange) {
            rec.bMerged = 1;
            rec.dMergedStart = rec.dLastTime;
            const double dSpan = t - rec.dLastTime;
            rec.dMergedRate = dSpan > 0.0 ? rec.dVolume / dSpan : 0.0;
            rec.dVolume = 0.0;
            bKeep = true;
          }
        } else {
          // Time that does not advance gives no volume to merge: the rule ends for the rest of
          // the pass, and the record says where, so that the caller can tell the user.
          rec.bRateChange = 0;
          rec.bDecimate = 0;
          // The point that ends the rule is itself rejected, as bKeep is still false; later points
          // face the range rule alone.
          rec.nRateChangeStop = rec.nSeen;
        }
      }
    }
  }
  // Stored for rejected points too, because the next trapezoid starts at the neighbouring point.
  rec.dPrevTime = t;
  rec.dPrevRate = Q;
  if (bKeep) {
    ++rec.nKept;
    rec.dLastTime = t;
    rec.dLastRate = Q;
  }
  return bKeep;
}

}  // namespace veld
