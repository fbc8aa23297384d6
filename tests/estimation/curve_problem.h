#pragma once
// Test problems for the estimation engine: a plain model y = f(x; b) over a table
// of predictors and observations, and a progress that records what it is shown.

#include <cmath>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "estimation/estimation_records.h"

namespace veld::test {

// f(b, x): b is 1-based (element 0 unused), x the predictors of one observation.
using CurveModel = std::function<double(std::span<const double> b, std::span<const double> x)>;

class CCurveProblem : public IEstimationProblem {
public:
  CCurveProblem(CurveModel f, std::vector<std::vector<double>> x, std::vector<double> y)
      : m_f(std::move(f)), m_x(std::move(x)), m_y(std::move(y)), m_w(m_y.size(), 1.0) {}

  int GetObservationCount() const override { return static_cast<int>(m_y.size()); }
  void GetObservation(int i, double& o, double& w) const override {
    o = m_y[static_cast<size_t>(i - 1)];
    w = m_w[static_cast<size_t>(i - 1)];
  }
  bool Simulate(int i, std::span<const double> b, double& s) const override {
    ++m_nSimulations;
    if (m_bRecord) m_seen.push_back(std::vector<double>(b.begin(), b.end()));
    s = m_f(b, m_x[static_cast<size_t>(i - 1)]);
    return true;
  }
  void ApplyParameterValues(std::span<const double> b) override {
    m_applied.push_back(std::vector<double>(b.begin(), b.end()));
  }

  CurveModel m_f;
  std::vector<std::vector<double>> m_x;
  std::vector<double> m_y;
  std::vector<double> m_w;          // weights, 1 unless a test changes them
  mutable long m_nSimulations = 0;  // every Simulate call
  bool m_bRecord = false;           // keep every vector Simulate sees
  mutable std::vector<std::vector<double>> m_seen;
  std::vector<std::vector<double>> m_applied;  // every vector handed over
};

// Records the iterations and halts when told to.
class CRecordingProgress : public IEstimationProgress {
public:
  bool Poll() override {
    ++m_nPolls;
    return !(m_nHaltAtPoll > 0 && m_nPolls >= m_nHaltAtPoll);
  }
  bool OnIteration(const IterationRecord& it) override {
    m_iterations.push_back(it.nIteration);
    m_rss.push_back(it.dRss);
    m_values.push_back(std::vector<double>(it.values.begin(), it.values.end()));
    m_chart.push_back(it.bChartPoint ? it.dChartPoint : std::nan(""));
    m_ratio.push_back(it.dRatio);
    return !(m_nHaltAtIteration >= 0 && it.nIteration >= m_nHaltAtIteration);
  }
  long m_nPolls = 0;
  long m_nHaltAtPoll = 0;       // > 0: Poll answers halt from this call on
  int m_nHaltAtIteration = -1;  // >= 0: OnIteration answers halt from this iteration on
  std::vector<int> m_iterations;
  std::vector<double> m_rss;
  std::vector<std::vector<double>> m_values;
  std::vector<double> m_chart;  // NaN where no chart point was given
  std::vector<double> m_ratio;
};

}  // namespace veld::test
