#pragma once
// Per-point filters that thin observation and rate series. A filter record holds
// the rules and the running state of one pass; the caller feeds the points in
// series order, one at a time, and drops those the callback rejects. Nothing here
// allocates, so a pass over 65535 points costs one call per point.
//
// A record starts zeroed (every rule off); the filter dialogs fill the rule fields.

namespace veld {

struct ObsFilterRecord {
  // Transforms, applied in this order: t - dTimeShift, s - dValueShift, t * dTimeFactor, s * dValueFactor.
  int bSubtractTime = 0;
  int bSubtractValue = 0;
  double dTimeShift = 0.0;
  double dValueShift = 0.0;
  int bMultiplyTime = 0;
  int bMultiplyValue = 0;
  double dTimeFactor = 0.0;
  double dValueFactor = 0.0;

  // Range rule: a point is discarded unless t > dMinTime (when bMinTime) and s > dMinValue (when bMinValue).
  int bMinTime = 0;
  int bMinValue = 0;
  int bRange = 0;  // any range rule on
  double dMinTime = 0.0;
  double dMinValue = 0.0;

  // Decimation: once a point has been kept, a point that passed the range rule is kept only
  // when one of the rules that are on keeps it.
  int bLogTime = 0;          // log10(t / last kept t) >= dMinLogTimeChange
  int bValueChange = 0;      // |s - last kept s| >= dMinValueChange
  int bEveryNth = 0;         // the counter, before it advances, is a multiple of nEvery
  int bDecimate = 0;         // any decimation rule on
  unsigned nEvery = 0;
  unsigned nEveryCounter = 0;  // advances only while the every-n-th rule is tested
  double dMinLogTimeChange = 0.0;
  double dMinValueChange = 0.0;

  // Rules apply only strictly inside (dWindowFrom, dWindowTo) when the window is on.
  int bWindow = 0;
  double dWindowFrom = 0.0;
  double dWindowTo = 0.0;

  // Running state of the pass.
  double dLastTime = 0.0;   // last kept point
  double dLastValue = 0.0;
  int nSeen = 0;            // points tested (what the tables report as "filtered")
  int nKept = 0;            // points kept ("retained")
  int bStop = 0;            // every further point is rejected

  int Removed() const { return nSeen - nKept; }  // the points a pass takes out
};

struct RateFilterRecord {
  // Transforms, as for observations, with the rate in place of the displacement.
  int bSubtractTime = 0;
  int bSubtractRate = 0;
  double dTimeShift = 0.0;
  double dRateShift = 0.0;
  int bMultiplyTime = 0;
  int bMultiplyRate = 0;
  double dTimeFactor = 0.0;
  double dRateFactor = 0.0;

  // Range rule: a point is discarded unless t >= dMinTime (when bMinTime) and Q >= dMinRate (when bMinRate).
  int bMinTime = 0;
  int bMinRate = 0;
  int bRange = 0;  // any range rule on
  double dMinTime = 0.0;
  double dMinRate = 0.0;

  // Decimation: once a period has been kept, a point is kept only when its rate differs from the
  // last kept rate by at least dMinRateChange; the periods passed over are merged into it.
  int bRateChange = 0;
  int bDecimate = 0;  // any decimation rule on
  double dMinRateChange = 0.0;
  double dVolume = 0.0;  // volume pumped since the last kept point

  int bWindow = 0;
  double dWindowFrom = 0.0;
  double dWindowTo = 0.0;

  // Running state of the pass.
  double dPrevTime = 0.0;  // the point tested before this one, kept or not
  double dPrevRate = 0.0;
  double dLastTime = 0.0;  // last kept point
  double dLastRate = 0.0;
  int bMerged = 0;             // this point closed a merged period
  double dMergedStart = 0.0;   // start time of that merged period
  double dMergedRate = 0.0;    // its mean rate: volume / (t - start)
  int nSeen = 0;
  int nKept = 0;
  int bStop = 0;
  // The point (numbered by nSeen) whose time did not follow the time before it, which
  // switched the rate-change rule off for the rest of the pass; 0 while the rule runs.
  // Callers tell the user, since the points after it were not thinned.
  int nRateChangeStop = 0;

  int Removed() const { return nSeen - nKept; }
};

// Decide whether the point (t, s) is kept; t and s come back transformed.
bool ObsFilterCallback(ObsFilterRecord& rec, double& t, double& s);
// Decide whether the rate point (t, Q) is kept; t and Q come back transformed.
bool RatesFilterCallback(RateFilterRecord& rec, double& t, double& Q);

}  // namespace veld
