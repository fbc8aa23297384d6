#include "model/curve_sampling.h"

#include <algorithm>
#include <cmath>

#include "model/veld_doc.h"
#include "platform/numeric_guards.h"

namespace veld {

int SampleWellCurve(const CVeldDoc& doc, const EvalRequest& req, int nObsWell, const CurveSampling& spec,
                    CWell& well, const CurvePump& fnPump, int& nStop) {
  nStop = 0;
  well.ClearCurve();
  const bool bSlug = doc.m_nTestType == kTestSlug;
  const CWell* pSource = doc.m_pumpingWells.empty() ? nullptr : doc.m_pumpingWells.front();
  if (!bSlug && !pSource) return 0;

  // On the t/r^2 plot the abscissa is time over the squared distance.
  double dDivisor = 1.0;
  if (req.nPlotType == kViewComposite && !bSlug) {
    const double r = std::max(pSource->DistanceTo(well), pSource->GetRadius());
    dDivisor = r * r;
  }
  const double xMin = spec.dXMin, xMax = spec.dXMax;
  const double dStep =
      (xMax - xMin) / std::max(1, spec.nResolution > 0 ? spec.nResolution : doc.m_nCurveResolution);
  const double p = spec.dDeviceUnit;
  const bool bRefine = doc.m_nPeriodResolution > 0 && !bSlug && pSource;
  const double f0 = doc.m_nPeriodResolution == 1 ? 0.5 : 0.1;
  const bool bXLog = spec.bXLog, bYLog = spec.bYLog;
  // Plot type 12 shows t/t'; without a time transform of its own the curve is evaluated at
  // the elapsed time that ratio stands for.
  const bool bRatio =
      req.nPlotType == kViewResidualDrawdown && (doc.m_nTransformCode & 0xFF00) == 0 && pSource;
  const double tr = pSource ? pSource->m_dRecoveryStart : 0.0;

  int nPoints = 0;
  int k = pSource ? pSource->FindRatePeriod(dDivisor * (bXLog ? std::pow(10.0, xMin) : xMin)) : 0;
  double f = 0.0;  // refinement off until a rate change
  double x = xMin;
  for (int i = 0; i < kMaxCurvePoints; ++i) {
    x = std::min(x, xMax);
    double tt = dDivisor * (bXLog ? std::pow(10.0, x) : x);
    if (bRefine && k < pSource->GetRateCount() && pSource->FindRatePeriod(tt) > k) {
      // A curve point exactly at the rate change, then steps that grow from a
      // fraction of a device unit back to the regular step.
      ++k;
      const double dStart = pSource->GetRateTime(k);
      if (dStart > 0 || !bXLog) {
        tt = dStart;
        x = bXLog ? std::log10(tt / dDivisor) : tt / dDivisor;
      }
      f = f0;
    }
    double tEval = tt;
    if (bRatio) {
      tEval = tt + kTiny;
      tEval = tr * tEval / (tEval - 1.0);
    }
    double y = 0.0;
    if (spec.bDerivative) {
      doc.SimulateDerivative(req, tEval, y, nObsWell, 1);
      if (bSlug) y = -y;
    } else {
      doc.SimulateCurveValue(req, tEval, y, nObsWell);
    }
    if (bYLog) y = std::log10(y > kTiny ? y : kTiny);
    // A value the solution could not form leaves a gap instead of a wild segment.
    if (std::isfinite(x) && std::isfinite(y)) {
      well.AppendCurvePoint(x, y);
      ++nPoints;
    }
    if (x >= xMax) break;
    x += f > 0 ? std::min(p * f, dStep) : dStep;
    if (f > 0) f *= 2;
    if (fnPump && (nStop = fnPump()) != 0) {
      well.ClearCurve();
      return 0;
    }
  }
  return nPoints;
}

}  // namespace veld
