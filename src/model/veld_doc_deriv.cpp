// The derivative of the observed data for the derivative plot, by one of four
// methods: nearest neighbour, smoothing over a window of points, Spane and
// Wurstner (1993) windows of a minimum width in ln t, and Bourdet et al. (1989)
// neighbours at a minimum distance in ln t.
//
// Every point is first corrected and transformed like the plotted data; the
// differences are then taken in x = ln t and y = s (or x = t and y = ln s for
// the d(log H)/dt form of slug tests).

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/veld_doc.h"
#include "numerics/linear_algebra.h"
#include "platform/numeric_guards.h"
#include "solutions/solution_base.h"

namespace veld {

namespace {

enum DerivativeMethod : int { kNearest = 1, kSmoothing = 2, kSpane = 3, kBourdet = 4 };

struct DerivPoint {
  int k;     // point number in the well
  double x;  // ln t, or t
  double y;  // s, or ln s
};

// One well's derivative run over its usable points (positions 0..n-1).
class CDerivativeRun {
public:
  CDerivativeRun(std::vector<DerivPoint> pts, int nMethod, int nWindow, double dInterval)
      : m_pts(std::move(pts)), m_nMethod(nMethod), m_nWindow(nWindow), m_dL(dInterval) {}

  // Calls store(k, d) for every point that gets a derivative.
  template <class Store>
  void Run(Store store) {
    const int n = static_cast<int>(m_pts.size());
    if (n < 2) return;
    const double dx0 = X(1) - X(0);
    if (dx0 != 0.0) store(m_pts[0].k, (Y(1) - Y(0)) / dx0);
    m_nRight = 1;
    for (int j = 1; j < n; ++j) {
      double d = 0.0;
      const bool bOk = (m_nMethod == kSmoothing || m_nMethod == kSpane) ? Windowed(j, d) : Neighbours(j, d);
      if (bOk) store(m_pts[static_cast<size_t>(j)].k, d);
    }
  }

private:
  double X(int j) const { return m_pts[static_cast<size_t>(j)].x; }
  double Y(int j) const { return m_pts[static_cast<size_t>(j)].y; }
  int Last() const { return static_cast<int>(m_pts.size()) - 1; }

  // Methods 1 and 4: one difference on each side.
  bool Neighbours(int j, double& d) {
    int nLeft = j - 1;
    if (m_nMethod == kBourdet && X(j) - X(m_nLeft) > m_dL) {
      while (m_nLeft + 1 < j && X(j) - X(m_nLeft + 1) > m_dL) ++m_nLeft;
      nLeft = m_nLeft;
    }
    const double dxL = X(j) - X(nLeft);
    const double dyL = Y(j) - Y(nLeft);

    if (m_nRight >= j) {
      int r = std::max(m_nRight, j + 1);
      const bool bLater = r <= Last();
      if (bLater)
        while (r < Last() && !(X(r) - X(j) > m_dL)) ++r;
      if (!bLater || j == Last() || X(r) - X(j) < m_dL) {
        // Too close to the end: difference the right point against an earlier
        // point far enough below it.
        const int nRightPoint = bLater ? r : j;
        int e = j - 1;
        while (e > 0 && !(X(nRightPoint) - X(e) > m_dL)) --e;
        m_dxR = X(nRightPoint) - X(e);
        m_dyR = Y(nRightPoint) - Y(e);
        m_nRight = e;
      } else {
        m_dxR = X(r) - X(j);
        m_dyR = Y(r) - Y(j);
        m_nRight = r;
      }
    }
    if (dxL == 0.0 || m_dxR == 0.0 || dxL + m_dxR == 0.0) return false;
    d = (m_dxR * dyL / dxL + dxL * m_dyR / m_dxR) / (dxL + m_dxR);
    return true;
  }

  // Methods 2 and 3: a fitted line on each side.
  bool Complete(int nCount, int j, int nLast, bool bAbove) const {
    if (m_nMethod == kSmoothing) return nCount > m_nWindow;
    const double dist = bAbove ? X(nLast) - X(j) : X(j) - X(nLast);
    return nCount >= 2 && dist > m_dL;
  }

  bool Fit(const std::vector<int>& window, double& dSlope) const {
    std::vector<double> xs(1, 0.0), ys(1, 0.0), ws(1, 0.0);
    for (int p : window) {
      xs.push_back(X(p));
      ys.push_back(Y(p));
      ws.push_back(1.0);
    }
    double dIntercept = 0.0;
    return CRegress().FitLine(xs.data(), ys.data(), ws.data(), static_cast<int>(window.size()), dSlope,
                              dIntercept, false, false) == 1;
  }

  bool Windowed(int j, double& d) {
    std::vector<int> left{j};
    for (int p = j - 1; p >= 0 && !Complete(static_cast<int>(left.size()), j, left.back(), false); --p)
      left.push_back(p);
    double dSlopeL = 0.0;
    if (!Fit(left, dSlopeL)) return false;

    if (m_nRight >= j) {
      std::vector<int> right{j};
      int nLastLater = j;
      for (int p = j + 1; p <= Last() && !Complete(static_cast<int>(right.size()), j, right.back(), true);
           ++p) {
        right.push_back(p);
        nLastLater = p;
      }
      m_nRight = nLastLater;
      const bool bIncomplete =
          m_nMethod == kSmoothing ? static_cast<int>(right.size()) <= m_nWindow : X(nLastLater) - X(j) < m_dL;
      if (bIncomplete) {
        // Too close to the end: fill the window with earlier points.
        for (int q = j - 1; q >= 0; --q) {
          right.push_back(q);
          m_nRight = q;
          if (m_nMethod == kSmoothing ? static_cast<int>(right.size()) > m_nWindow
                                      : X(nLastLater) - X(q) > m_dL)
            break;
        }
      }
      m_bRightFit = Fit(right, m_dSlopeR);
      m_nLastLater = nLastLater;
    }
    if (!m_bRightFit) return false;
    const double dxL = X(j) - X(left.back());
    const double dxR = X(m_nLastLater) - X(j);
    d = dxL + dxR != 0.0 ? (dxL * m_dSlopeR + dxR * dSlopeL) / (dxL + dxR) : (dSlopeL + m_dSlopeR) / 2.0;
    return true;
  }

  std::vector<DerivPoint> m_pts;
  int m_nMethod;
  int m_nWindow;                    // m of the smoothing method
  double m_dL;                      // minimum distance in ln t
  int m_nLeft = 0;                  // Bourdet: the left point of the previous point
  int m_nRight = 1;                 // right scan position
  double m_dxR = 0.0, m_dyR = 0.0;  // last right difference
  double m_dSlopeR = 0.0;           // last right fit
  bool m_bRightFit = false;
  int m_nLastLater = 0;  // last later point of the right fit
};

}  // namespace

void CVeldDoc::ComputeObservedDerivatives() {
  int nRatePeriods = 0;
  for (const CWell* p : m_pumpingWells) nRatePeriods += p->GetRateCount();
  if (m_observationWells.empty() || (m_nTestType != kTestSlug && nRatePeriods < 1) || m_nObservations <= 0 ||
      !m_bDerivativesDirty)
    return;
  CWaitCursor wait(&m_ui);

  const int nKind = GetTimeTransformKind();
  const bool bDeconvolution = (m_nTransformCode & 0xFF) == kTransformPeres;
  const bool bPumpingOnly = (m_pSolution && m_pSolution->UsesPumpingPeriodOnly()) ||
                            (m_nPlotType == kViewDisplacementTime && m_nTestType == kTestConstantHead);
  const bool bRecoveryOnly =
      (m_pSolution && m_pSolution->UsesRecoveryPeriodOnly()) || m_nPlotType == kViewAgarwal;
  int nCode = m_nTransformCode;
  if (m_nPlotType == kViewAgarwal && ((nCode >> 8) & 0xFF) == 0) nCode = 0x800;
  const bool bLogH = m_nTestType == kTestSlug && m_bSlugDerivOfLog;
  const int nMethod = m_nDerivMethod;
  const int nWindow = nMethod * m_nDerivParam + 1;
  const double dInterval = nMethod == kBourdet ? m_dDerivParam2 : nMethod == kSpane ? m_dDerivParam1 : 0.0;
  const CWell* pSource = m_pumpingWells.empty() ? nullptr : m_pumpingWells.front();

  m_dDerivMin = kEmptyRangeLow;
  m_dDerivMinPositive = kEmptyRangeLow;
  m_dDerivMax = kEmptyRangeHigh;
  const size_t nWells = m_bFirstObsWellOnly ? 1 : m_observationWells.size();
  bool bFirstWell = true;
  for (size_t i = 0; i < nWells; ++i) {
    CWell& well = *m_observationWells[i];
    if (well.GetPointCount() <= 1) continue;
    well.SetDerivative(0, 0.0);
    int nLast = well.GetPointCount();
    if (bPumpingOnly)
      nLast = well.IsConstantHeadWell() ? std::min(well.m_nPumpingPeriods, well.GetRateCount())
                                        : well.m_nPumpingObsCount;

    std::vector<DerivPoint> pts;
    for (int k = 1; k <= nLast; ++k) {
      double t = well.GetObsTime(k);
      if (pSource &&
          ((bPumpingOnly && !pSource->IsPumpingAt(t)) || (bRecoveryOnly && !pSource->IsRecoveryAt(t))))
        continue;
      double s = well.GetValue(k, nKind);
      CorrectDisplacement(s, t, nCode);
      TransformTime(t, s, nCode);
      // A point whose logarithm does not exist has no place on the plot.
      if (bLogH ? !(s > 0.0) : !(t > 0.0)) continue;
      pts.push_back(bLogH ? DerivPoint{k, t, std::log(s)} : DerivPoint{k, std::log(t), s});
    }

    const double dSign = (m_nTestType == kTestSlug && !bDeconvolution) ? -1.0 : 1.0;
    CDerivativeRun run(std::move(pts), nMethod, nWindow, dInterval);
    run.Run([&](int k, double d) { well.SetDerivative(k, dSign * d); });

    well.GetDerivativeRange(m_dDerivMin, m_dDerivMinPositive, m_dDerivMax, bFirstWell ? 0 : 1);
    bFirstWell = false;
  }
  m_bDerivativesDirty = 0;
}

}  // namespace veld
