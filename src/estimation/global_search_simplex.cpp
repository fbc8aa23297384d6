// The two simplex methods of the global search: the bounded downhill simplex
// (Nelder-Mead, restarted from its best point) and simulated annealing on a
// simplex, whose vertex values carry thermal fluctuations of size T ln(u).
//
// Vertices j = 0..m of m coordinates; m_y[j] their RSS; m_psum the coordinate sums.

#include <algorithm>
#include <cmath>

#include "estimation/global_search.h"
#include "numerics/text_utils.h"

namespace veld {

namespace {

size_t Ix(int i) {
  return static_cast<size_t>(i);
}

// Relative spread 2 |hi - lo| / (|lo| + |hi|), halved before the sum so that two
// points at kWorstRss do not overflow; two values of 0 agree.
double RelativeSpread(double lo, double hi) {
  const double dDen = 0.5 * std::fabs(lo) + 0.5 * std::fabs(hi);
  return dDen > 0.0 ? std::fabs(hi - lo) / dDen : 0.0;
}

}  // namespace

bool CGlobalSearch::BuildSimplex() {
  const int m = GetActiveCount();
  for (int j = 1; j <= m; ++j) {
    for (int k = 0; k < m; ++k) P(j, k) = P(0, k);
    const size_t k = Ix(j - 1);
    double& c = P(j, j - 1);
    // Relative offsets; a coordinate at 0 (a value of 1 searched in logarithms)
    // would leave the vertex on top of the first one, so it moves by a share of its
    // range instead. The offset turns round where it would leave the bounds.
    const double dRange = m_ub[k] - m_lb[k];
    const double d = c != 0.0
                         ? c * kSimplexStep
                         : (std::isfinite(dRange) && dRange > 0.0 ? kSimplexStep * dRange : kSimplexStep);
    double v = c + d;
    if ((v < m_lb[k] || v > m_ub[k]) && c - d >= m_lb[k] && c - d <= m_ub[k]) v = c - d;
    c = v;
    m_y[Ix(j)] = EvaluateRSS(std::span<const double>(&P(j, 0), Ix(m)));
    if (m_bStop) return false;
  }
  return true;
}

void CGlobalSearch::ComputePsum() {
  const int m = GetActiveCount();
  for (int k = 0; k < m; ++k) {
    double dSum = 0.0;
    for (int j = 0; j <= m; ++j) dSum += P(j, k);
    m_psum[Ix(k)] = dSum;
  }
}

bool CGlobalSearch::ConvergenceTest(bool bLog) {
  const int m = GetActiveCount();
  m_ilo = 0;
  if (m_y[0] > m_y[1]) {
    m_ihi = 0;
    m_inhi = 1;
  } else {
    m_ihi = 1;
    m_inhi = 0;
  }
  for (int j = 0; j <= m; ++j) {
    const double y = m_y[Ix(j)];
    if (y < m_y[Ix(m_ilo)]) m_ilo = j;
    if (y > m_y[Ix(m_ihi)]) {
      m_inhi = m_ihi;
      m_ihi = j;
    } else if (y > m_y[Ix(m_inhi)] && j != m_ihi) {
      m_inhi = j;
    }
  }
  m_dRtol = RelativeSpread(m_y[Ix(m_ilo)], m_y[Ix(m_ihi)]);
  m_nStatus = m_dRtol <= kSimplexFtol ? 1 : -1;
  if (bLog) Log(3, PrintfText("Convergence test = %.4G", m_dRtol));
  return m_nStatus == 1;
}

bool CGlobalSearch::ThermalConvergenceTest(double T) {
  const int m = GetActiveCount();
  // Every vertex value gets its own positive fluctuation -T ln(u), u in (0, 1].
  auto fluctuated = [&](int j) { return m_y[Ix(j)] - T * std::log(RandomPositive()); };
  m_ilo = 0;
  m_ihi = 1;
  m_ylo = m_ynhi = fluctuated(0);
  m_yhi = fluctuated(1);
  if (m_ylo > m_yhi) {
    m_ihi = 0;
    m_ilo = 1;
    m_ynhi = m_yhi;
    m_yhi = m_ylo;
    m_ylo = m_ynhi;
  }
  for (int j = 2; j <= m; ++j) {
    const double yt = fluctuated(j);
    if (yt <= m_ylo) {
      m_ilo = j;
      m_ylo = yt;
    }
    if (yt > m_yhi) {
      m_ynhi = m_yhi;
      m_ihi = j;
      m_yhi = yt;
    } else if (yt > m_ynhi) {
      m_ynhi = yt;
    }
  }
  m_dRtol = RelativeSpread(m_ylo, m_yhi);
  m_nStatus = m_dRtol <= kSimplexFtol ? 1 : -1;
  return m_nStatus == 1;
}

bool CGlobalSearch::TrialPoint(double dFac, std::vector<double>& ptry) {
  const int m = GetActiveCount();
  const double dFac1 = (1.0 - dFac) / m;
  const double dFac2 = dFac1 - dFac;
  ptry.resize(Ix(m));
  bool bInside = true;
  for (int k = 0; k < m; ++k) {
    ptry[Ix(k)] = m_psum[Ix(k)] * dFac1 - P(m_ihi, k) * dFac2;
    if (!(ptry[Ix(k)] >= m_lb[Ix(k)] && ptry[Ix(k)] <= m_ub[Ix(k)])) bInside = false;
  }
  return bInside;
}

double CGlobalSearch::Trial(double dFac) {
  std::vector<double> ptry;
  // A trial outside the bounds is never evaluated: it is the worst point there is.
  if (!TrialPoint(dFac, ptry)) return kWorstRss;
  const double ytry = EvaluateRSS(ptry);
  if (m_bStop) return kWorstRss;
  if (ytry < m_y[Ix(m_ihi)]) {
    m_y[Ix(m_ihi)] = ytry;
    for (size_t k = 0; k < ptry.size(); ++k) {
      m_psum[k] += ptry[k] - P(m_ihi, static_cast<int>(k));
      P(m_ihi, static_cast<int>(k)) = ptry[k];
    }
  }
  return ytry;
}

double CGlobalSearch::ThermalTrial(double dFac, double T) {
  std::vector<double> ptry;
  const bool bInside = TrialPoint(dFac, ptry);
  const double ytry = bInside ? EvaluateRSS(ptry) : kWorstRss;
  if (m_bStop) return kWorstRss;
  // The trial's fluctuation is negative, the vertices' positive: at a high
  // temperature an uphill trial can replace the worst vertex.
  const double yflu = ytry + T * std::log(RandomPositive());
  if (yflu < m_yhi) {
    m_y[Ix(m_ihi)] = ytry;
    m_yhi = yflu;
    for (size_t k = 0; k < ptry.size(); ++k) {
      m_psum[k] += ptry[k] - P(m_ihi, static_cast<int>(k));
      P(m_ihi, static_cast<int>(k)) = ptry[k];
    }
  }
  return yflu;
}

bool CGlobalSearch::ContractSimplex() {
  const int m = GetActiveCount();
  for (int j = 0; j <= m; ++j) {
    if (j == m_ilo) continue;
    for (int k = 0; k < m; ++k) P(j, k) = 0.5 * (P(j, k) + P(m_ilo, k));
    m_y[Ix(j)] = EvaluateRSS(std::span<const double>(&P(j, 0), Ix(m)));
    if (m_bStop) return false;
  }
  ComputePsum();
  return true;
}

void CGlobalSearch::RunDownhillSimplex() {
  if (!Log(2, "Starting downhill simplex method")) return;
  for (int r = 0; r <= kSimplexRestarts; ++r) {
    std::copy(m_best.begin(), m_best.end(), m_simplex.begin());
    m_y[0] = m_bestStats.dRss;
    if (r > 0 && !ReportStep(0)) return;
    if (!BuildSimplex()) return;
    if (ConvergenceTest(false)) break;
    ComputePsum();
    for (int t = 1; t <= m_settings.nMaxSteps; ++t) {
      const std::string strStep = PrintfText("Restart %d : Iteration %d", r, t);
      if (!Status(strStep) || !Log(1, strStep) || !Log(4, "Performing reflection...", true)) return;
      double ytry = Trial(-kSimplexReflection);
      if (m_bStop) return;
      if (ytry <= m_y[Ix(m_ilo)]) {
        if (!Log(4, "Performing extrapolation...", true)) return;
        Trial(kSimplexExpansion);
      } else if (ytry >= m_y[Ix(m_inhi)]) {
        const double ysave = m_y[Ix(m_ihi)];
        if (!Log(4, "Performing 1-D contraction...", true)) return;
        ytry = Trial(kSimplexContraction);
        if (m_bStop) return;
        if (ytry >= ysave && (!Log(4, "Contracting entire simplex...", true) || !ContractSimplex())) return;
      }
      if (m_bStop) return;
      StoreBest();
      if (!ReportStep(t)) return;
      if (ConvergenceTest(true)) break;
      if (m_bStop) return;
    }
  }
  StoreBest();
  SyncDisplay();
}

bool CGlobalSearch::OneAnnealingPass(double T, int nStep) {
  const int m = GetActiveCount();
  ComputePsum();
  int nTrials = 0;
  while (!ThermalConvergenceTest(T) && nTrials < m_settings.nStepsPerTemperature) {
    if (!Log(4, "Performing reflection...", true)) return false;
    double yflu = ThermalTrial(-kSimplexReflection, T);
    if (m_bStop) return false;
    if (yflu <= m_ylo) {
      if (!Log(4, "Performing extrapolation...", true)) return false;
      ThermalTrial(kSimplexExpansion, T);
      nTrials += 2;
    } else if (yflu >= m_ynhi) {
      const double ysave = m_yhi;
      if (!Log(4, "Performing 1-D contraction...", true)) return false;
      yflu = ThermalTrial(kSimplexContraction, T);
      nTrials += 2;
      if (yflu >= ysave) {
        if (m_bStop || !Log(4, "Contracting entire simplex...", true) || !ContractSimplex()) return false;
        nTrials += m;
      }
    } else {
      ++nTrials;
    }
    if (m_bStop) return false;
  }
  if (!Log(3, PrintfText("Trials = %d", nTrials)) || !Log(3, PrintfText("Convergence test = %.4G", m_dRtol)))
    return false;
  StoreBest();
  return ReportStep(nStep);
}

void CGlobalSearch::RunAnnealingSimplex() {
  if (!Log(2, "Starting simulated annealing")) return;
  // Vertex 0 is the starting point with the initial RSS (BeginEstimation).
  if (!BuildSimplex()) return;
  double T = m_settings.dTemperature;
  for (int s = 1; s <= m_settings.nMaxSteps; ++s) {
    if (!Log(1, PrintfText("Annealing Step: %d", s)) || !Log(3, PrintfText("T = %G", T)) ||
        !Status(PrintfText("Temperature: %G", T)))
      return;
    if (!OneAnnealingPass(T, s)) return;
    SyncDisplay();
    if (m_nStatus == 1) return;
    T *= m_settings.dDecay;
  }
  // The thermal test compares vertex values that carry fluctuations of the size of T:
  // from the dialog's temperature they outlast every step the run has, even when the
  // vertices themselves came together on the minimum long ago. After the last
  // temperature the vertices are judged as they are.
  if (ConvergenceTest(true)) return;
  SettleOnBest();
}

void CGlobalSearch::SettleOnBest() {
  if (m_bStop || !Log(3, "Not settled after the last temperature: the downhill simplex goes on from the best point"))
    return;
  RunDownhillSimplex();
}

}  // namespace veld
