#pragma once
// McElwee and Zenner (1998): a slug test whose water column has inertia, a
// length that changes with the head, and losses growing with the square of the
// velocity once the flow in the casing is turbulent. The well equation
//   (H + beta + w)/g w'' + tau (1 + G) w' + (Lk/g) |w'| w' + w = 0
// is integrated in time: the first step as the linear damped oscillator, each
// further step by an implicit central difference solved by fixed-point iteration.
//
// That step on the fixed 0.01 s grid is kept as DirectDrawdown. An evaluation
// integrates the same equation with steps whose error is controlled: each step is
// exact for the equation linearised at its start (the exponential of its 2x2
// Jacobian), so a column whose heads have become small compared with its length
// (a linear column) is followed in steps that grow geometrically, whatever t, and
// an overdamped (stiff) column costs no more than an oscillating one. A column
// without a turbulent loss whose flow still turns turbulent and back goes in Taylor
// steps instead, each change of the flow found on a step's own polynomial; where it
// swings through the critical velocity for hundreds of periods, from turning point to
// turning point by the map of its swings (kSwingNodes), read by Taylor steps from
// the turning point before the time asked for. One parameter vector gives one
// trajectory of accepted steps, integrated as far as the largest time asked for;
// every observation reads it from the step before it.

#include <algorithm>
#include <array>
#include <string>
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

  // The base step of the fixed-grid scheme in the data set's time unit: 0.01 s.
  double BaseStep() const;
  // The head w(t)/H0 by the fixed-grid scheme: n = max(10, round(t/h0)) implicit
  // central-difference steps of t/n, cost proportional to t.
  double DirectDrawdown(double t);
  // Steps the current trajectory holds (a test reads it to see one integration serve all).
  size_t GetTrajectorySteps() const { return m_nodes.size(); }
  // Swings the current trajectory took from its map of swings (a test reads it to see
  // that a long swing goes that way).
  size_t GetMappedSwings() const { return m_nMappedSwings; }
  // The times of the turning points the map put into the current trajectory.
  std::vector<double> GetMappedTurningTimes() const;

  static constexpr int kMinSteps = 10;
  static constexpr int kMaxIterations = 1999;
  static constexpr double kIterationTolerance = 1e-5;
  static constexpr double kTurbulentReynolds = 3400.0;
  // Local error per step of the controlled integration, relative to the column's
  // amplitude of motion.
  static constexpr double kRelativeTolerance = 1e-7;
  // A column whose amplitude has fallen below this fraction of its initial one is at rest.
  static constexpr double kRestAmplitude = 1e-300;
  // The steps a trajectory may take; beyond its last one a value is one exact step of
  // the column linearised about rest there, whose energy cannot grow. Only a nearly
  // undamped column (tau ~ 1e-3 s) read after thousands of its oscillations needs
  // as many.
  static constexpr size_t kMaxTrajectorySteps = 200000;
  // Accepted steps in a row too short to move the clock, or held at the shortest
  // step by a change of the flow, after which a trajectory ends (a column driven to
  // infinity in a finite time; a slide's end takes a few).
  static constexpr int kMaxStalledSteps = 100;
  // The order of the Taylor series a column without a turbulent loss is stepped in
  // while its flow can still change, and the error of a step relative to the
  // column's amplitude (far below kRelativeTolerance: such a step costs little more
  // for it, and over hundreds of changes of the flow the errors add up).
  static constexpr int kSeriesOrder = 16;
  static constexpr double kSeriesTolerance = 1e-10;
  // Such a column that swings through the critical velocity for long loses a little
  // of its amplitude each swing: from one turning point to the next of the same sign
  // its state is one number, the head there. Over stretches of those heads the next
  // one and the swing's time are interpolated (Chebyshev, kSwingNodes + 1 swings each
  // integrated), where the interpolant on every other node misses the others by less
  // than kSwingTolerance of the head and the time, and where the trajectory still
  // has at least kMinMappedSwings swings ahead of it.
  static constexpr int kSwingNodes = 16;
  static constexpr double kSwingTolerance = 1e-9;
  static constexpr int kMinMappedSwings = 40;
  // The swings of the map's points go in Taylor steps of this tolerance: each stands
  // for many swings of the trajectory, whose errors it repeats.
  static constexpr double kSwingSeriesTolerance = 1e-12;

  double m_dBeta = 0.0;             // length added to the moving column
  double m_dLossA = 0.0;            // A
  double m_dInitialVelocity = 0.0;  // v(0)
  double m_dLossA2 = 0.0;           // A2, not used by the equations

private:
  // What one trajectory depends on; a change of any starts a new one.
  using Key = std::array<double, 14>;
  Key MakeKey() const;
  // An accepted step's end: time, head and velocity.
  struct Node {
    double t, w, v;
    bool bSliding = false;  // up to the next node the column slides at |v| = critical
    // A slide's end, and the steps from it that stay within rounding of the critical
    // velocity: the column goes on laminar (its laminar losses balance there).
    // Stepped with the turbulent losses, which the rounding of v may choose, it
    // would be taken below the critical velocity in a step of no length, again and
    // again.
    bool bLaminar = false;
    // Up to the next node the head is the Taylor series of the well equation about
    // this one, in the flow nFlow.
    bool bSeries = false;
    // The flow of the step from here (1 turbulent, 0 laminar) where the velocity is
    // the critical one a change of the flow was found at; -1: the velocity tells.
    signed char nFlow = -1;
    // Up to the next node the column goes by Taylor steps from here, taken again for
    // each reading (the swings between turning points taken from the map).
    bool bSwing = false;
  };
  // A stretch of the map of swings: over turning heads u = sign w in [lo, hi], the
  // loss of one swing u - u_next and its time at the Chebyshev points.
  struct SwingPiece {
    double lo, hi;
    std::array<double, kSwingNodes + 1> loss, time;
  };
  // Builds the piece of the map over [lo, hi]; false where a swing there is not of the
  // map's kind or the interpolation misses its tolerance.
  bool BuildSwingPiece(double lo, double hi, SwingPiece& piece) const;
  // From the last node, the map's swings up to t where they apply.
  void MapSwings(double t);
  // Where the map may start from the first node of a column without a turbulent loss
  // (many swings ahead of it before they no longer reach the critical velocity): its
  // first turning point and first piece.
  void StartSwingMap();
  void ResetTrajectory();
  // Integrates until the last node's time reaches t (or the column is at rest).
  void ExtendTo(double t);

  std::vector<Node> m_nodes;
  double m_dNextStep = 0.0;  // the step the controller proposes after the last node
  bool m_bAtRest = false;    // heads after the last node are 0
  // Why the trajectory could not be followed beyond its last node (empty: it can be).
  std::string m_strUnfollowed;
  double m_dFreeTime = 0.0;  // the time T of the column's free oscillation
  double m_dRestFloor = 0.0;  // the amplitude sqrt(w^2 + (T v)^2) below which it is at rest
  Key m_key{};
  bool m_bValid = false;
  // The map of the swings of this trajectory, its pieces from the largest heads down.
  std::vector<SwingPiece> m_swingPieces;
  double m_dSwingSign = 0.0;     // the sign of the turning heads it maps (0: no map)
  double m_dSwingGrazing = 0.0;  // about where the swings no longer reach the critical velocity
  bool m_bSwingTried = false;
  size_t m_nMappedSwings = 0;
};

}  // namespace veld
