#pragma once
// McElwee and Zenner (1998): a slug test whose water column has inertia, a
// length that changes with the head, and losses growing with the square of the
// velocity once the flow in the casing is turbulent. The well equation
//   (H + beta + w)/g w'' + tau (1 + G) w' + (Lk/g) |w'| w' + w = 0
// is integrated in time: the first step as the linear damped oscillator, each
// further step by an implicit central difference solved by fixed-point iteration.
//
// One parameter vector gives one trajectory on a fixed grid of the base step,
// integrated once as far as the largest time asked for; every observation reads
// it, so a data set costs one integration instead of one per observation. Beyond
// the heads a trajectory keeps, the grid goes on from its last state in a short
// window. Once the heads are too small to change the equation's coefficients in
// double precision and the flow is laminar, a step is a fixed linear recurrence:
// later heads are its powers, computed in O(log t) instead of stepped. Where that
// does not apply, two consecutive heads below kHeadFloor H0 are the column at rest
// (later heads 0).

#include <algorithm>
#include <array>
#include <vector>

#include "solutions/sol_slug_type_curve.h"

namespace veld {

class CSolMcElweeZenner1998 : public CSolButler1998 {
public:
  CSolMcElweeZenner1998();

  // K = P1, beta = P2, A = P3, v(0) = P4 (A2 travels with the record unused).
  void SetParameters(const double* pValues, double dRatio) override;
  int InitParameters(SolutionHost& host) override;
  int ReportDerivedParameters(SolutionHost& host) override;
  double DimensionlessDrawdown(double t) override;
  int MatchFromPoints(double* pParams, double x1, double y1, double x2, double y2) override;

  // The base step in the data set's time unit: 0.01 s.
  double BaseStep() const;
  // The head w(t)/H0 by the per-time scheme: n = max(10, round(t/h0)) steps of t/n.
  double DirectDrawdown(double t);
  // Steps the current trajectory holds (a test reads it to see one integration serve all).
  size_t GetTrajectorySteps() const { return m_heads.size(); }

  static constexpr int kMinSteps = 10;
  static constexpr int kMaxTrajectorySteps = 2000000;  // 16 MB of heads
  static constexpr int kMaxIterations = 1999;
  static constexpr double kIterationTolerance = 1e-5;
  static constexpr double kTurbulentReynolds = 3400.0;
  // Heads below this fraction of H0 are the column at rest.
  static constexpr double kHeadFloor = 1e-300;

  double m_dBeta = 0.0;             // length added to the moving column
  double m_dLossA = 0.0;            // A
  double m_dInitialVelocity = 0.0;  // v(0)
  double m_dLossA2 = 0.0;           // A2, not used by the equations

private:
  // What one trajectory depends on; a change of any starts a new one.
  using Key = std::array<double, 16>;
  Key MakeKey() const;
  void ResetTrajectory(double dt);
  // Integrates until the grid holds index n + 1 (or the column is at rest).
  void ExtendTo(size_t n);
  // Steps the window beyond the kept trajectory until it holds index n.
  void ExtendTailTo(size_t n);
  // Notes the rest index when w_k (k = the index of w) and the head before it are both below the floor.
  void NoteRest(size_t k, double wBefore, double w);
  // After the step that gave w_k (w_(k-1) before it, v its velocity): when the
  // recurrence is linear from here on, notes it and returns true.
  bool NoteLinear(size_t k, double wBefore, double w, double v);
  // The plain head at grid index k, from the trajectory, the window or the recurrence.
  double Head(size_t k) const;
  // Index beyond which nothing is stepped.
  size_t StopIndex() const { return std::min(m_nRestIndex, m_nLinearIndex); }
  // The head at grid index k with the transducer correction.
  double HeadAt(size_t k) const;

  // Constants of the current geometry and parameters.
  double m_dTau = 1.0;
  double m_dDt = 1.0;
  double m_dRc = 1.0;
  double m_dReynoldsRadius = 1.0;
  std::vector<double> m_heads;  // w_0, w_1, ... on the grid of m_dDt
  double m_dVelocity = 0.0;     // v of the last step
  // The heads beyond the trajectory: w_k in m_tail[k % kTailWindow] for the last
  // kTailWindow indices up to m_nTailEnd (0 while empty).
  static constexpr size_t kTailWindow = 8;
  std::array<double, kTailWindow> m_tail{};
  size_t m_nTailEnd = 0;
  double m_dTailVelocity = 0.0;
  // From this grid index on the column is at rest (heads 0).
  size_t m_nRestIndex = static_cast<size_t>(-1);
  // From this grid index on the heads follow w_(k+1) = a w_k + b w_(k-1) from the two
  // heads noted there.
  size_t m_nLinearIndex = static_cast<size_t>(-1);
  double m_dLinearA = 0.0, m_dLinearB = 0.0, m_dLinearW = 0.0, m_dLinearWBefore = 0.0;
  Key m_key{};
  bool m_bValid = false;
};

}  // namespace veld
