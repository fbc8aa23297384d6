#pragma once
// CSolLaplaceBase: the layer under every solution whose response is known in
// the Laplace domain. A family implements LaplaceSolution (p, i), the transform
// of its dimensionless response at real p, and inverts it here by the
// Gaver-Stehfest algorithm. Two derived transforms (the second result a family
// leaves behind, and p F(p)/2) have their own inversions; constant-head
// families combine both in a convolution for the recovery after the test.

#include <array>
#include <unordered_map>
#include <vector>

#include "numerics/integrator.h"
#include "numerics/laplace_inversion.h"
#include "solutions/solution_base.h"

namespace veld {

class CSolLaplaceBase;

// The convolution of the two inversions of a Laplace solution, used by the
// constant-head families for the recovery after the test:
//   f(x) = InvertSecondary (x) * InvertHalfP (T - x)  for 0 < x < T, else 0,
// with T the solution's convolution end time. A negative InvertHalfP value (an
// inversion artefact near the end of the interval) is replaced by kTiny; in the
// logarithmic variables below by 0, since there f is scaled by x or T - x, and
// at dimensionless times of 1e25 kTiny times that is no longer small.
//
// The discharge varies on the scale of x, the unit response on that of T - x,
// and at extreme dimensionless times both scales lie many decades apart; the
// recovery therefore integrates in the logarithm of one of them (m_nVariable):
// kLogX integrates x f(x) over ln x, kLogRest (T - x) f(x) over ln (T - x).
class CLaplaceConvolutionIntegrand : public CIntegrator {
public:
  enum Variable : int { kLinear = 0, kLogX = 1, kLogRest = 2 };

  explicit CLaplaceConvolutionIntegrand(CSolLaplaceBase& owner) : m_owner(owner) {}
  double Integrand(double x) override;

  // The integral of f over [x1, x2] (0 <= x1 < x2 <= T): split at their middle,
  // the lower part over ln x, the upper over ln (T - x). A part reaching further
  // than e^-10 below its upper end is integrated to there; below, the factor
  // that varies slowly there is taken as its value and slope at the cut and the
  // other integrated in closed form against them (its step inversion and that
  // one's integral). Sets ErrorCode to the first failing part's.
  double IntegrateInLogs(double x1, double x2);

  int m_nVariable = kLinear;
  // The inversions from the owner's tables (TabulatedInvert) instead of directly:
  // set by the recovery, which checks first that the tables hold.
  bool m_bTabulated = false;

private:
  // f at x with T - x = dRest, each given where it is known to full precision;
  // dFloor replaces a negative unit response.
  double Product(double x, double dRest, double dFloor);
  // The inversion nKind at t, from the owner's tables while m_bTabulated, and its
  // derivative in t.
  double Inverse(double t, int nKind);
  double Slope(double t, int nKind);

  CSolLaplaceBase& m_owner;
};

class CSolLaplaceBase : public CSolutionBase {
public:
  CSolLaplaceBase();
  // A numerical inversion errs by a share of each value, and a residual drawdown is
  // the difference of two nearly equal ones: in a drawdown that never falls (a water
  // column without inertia) that error alone crosses 0.
  bool GuardsDrawdownSign() const override { return !m_bUnderdamped; }

  // What StehfestInvert inverts.
  enum InversionKind : int {
    kInvertSolution = 0,   // LaplaceSolution, and for constant-head families its second result too
    kInvertSecondary = 1,  // LaplaceSecondary
    kInvertHalfP = 2,      // LaplaceHalfP
    kInvertHeldRest = 3,   // 1/p - LaplaceSecondary (p) LaplaceHalfP (p), see ConvolutionRecovery
    kInvertSecondaryStep = 4,  // LaplaceSecondary (p) / p: the cumulative discharge
    kInvertHalfPStep = 5,      // LaplaceHalfP (p) / p: the unit step response
    kInvertSecondaryRamp = 6,  // LaplaceSecondary (p) / p^2: the cumulative discharge's integral
    kInvertHalfPRamp = 7,      // LaplaceHalfP (p) / p^2: the unit step response's integral
    kLastKeptKind = kInvertHalfPRamp,
  };

  // ---- Virtual operations appended to those of CSolutionBase ------------------
  // F(p) at real p > 0; i is the term index 1..N of the current inversion (0
  // outside one). May leave a second transform value in m_dAuxResult.
  virtual double LaplaceSolution(double p, int i) = 0;
  // The second transform: LaplaceSolution (p, 0), then the value it left behind.
  virtual double LaplaceSecondary(double p);
  // p F(p) / 2.
  virtual double LaplaceHalfP(double p);
  virtual double InvertSecondary(double t);
  virtual double InvertHalfP(double t);
  // True when the inversion just computed may be returned; a family that says
  // false changes what the next pass computes and limits the passes itself.
  virtual bool InversionConverged(double dValue, double dPrevious);

  // ---- Stehfest inversion -------------------------------------------------------
  // Recomputes the weights only when N changes (odd or out-of-range N is brought
  // to a usable even count, see NormalizeStehfestN).
  void SetStehfestN(int nN);
  int GetStehfestN() const { return m_nStehfestN; }
  const std::vector<double>& GetStehfestWeights() const { return m_stehfestWeights; }
  // The inverse at dimensionless time t. For a constant-head family the inverse
  // of the second transform is left in m_dAuxResult (the dimensionless discharge).
  double StehfestInvert(double t, int nKind = kInvertSolution);
  // The share of kLateStehfestN's weights in StehfestInvert at t, with the front's time
  // m_dFrontTime: 0 up to 10^m_dLateDecades times it, 1 from a decade later on, smooth in
  // ln t between (a step there would move a value with a rounding-sized change of t). 0
  // throughout without a front's time or at a count other than m_nLateFromN.
  double LateStehfestShare(double t) const;
  // The inversion nKind (kInvertSecondary .. kLastKeptKind) at t, interpolated in
  // ln t over 6 nodes of the grid t = 2^(k/3) (about 10 a decade): in ln of the values
  // where all are positive, else in the values. Each node is inverted the first time
  // it is asked for (on a contour with the other nodes of its window, every kind at once)
  // and kept: the recovery's convolutions ask for these functions of
  // the dimensionless parameters alone at hundreds of times per value, and a fit
  // evaluates a whole curve at one parameter set.
  double TabulatedInvert(double t, int nKind);
  // The derivative in t of TabulatedInvert's interpolant of nKind at t (off the
  // tables' grid, DirectSlope's, as TabulatedInvert falls back on DirectInvert).
  double TabulatedSlope(double t, int nKind);
  // The inversion nKind at t as TabulatedInvert has it, or directly; and its slope.
  double InvertKind(double t, int nKind, bool bTabulated);
  double SlopeKind(double t, int nKind, bool bTabulated);
  int GetRepetitionCount() const { return m_nRepetitions; }

  // ---- Inversion on a complex contour ---------------------------------------------
  // The inverse at t of F, a family's transform at complex p, on Talbot's contour of 16
  // samples (an error of about 1e-8 of the response's range). Families whose drawdown
  // settles to a steady state use it: late in a recovery the residual drawdown is the
  // small rest of that approach, which Stehfest's absolute error of about 1e-4 of the
  // drawdown buries; here the drawdown and that rest come to within 1e-6.
  double ContourInvert(double t, ComplexTransformRef F);
  // Below this t the contour's nodes, about 100/t, would overflow.
  static constexpr double kContourMinTime = 1e-200;
  // The same with a conjugate pair of simple poles, pole and conj(pole), taken out of F and
  // their residues' oscillation added back (TalbotSumLessPoles): for a lightly damped
  // oscillation, whose poles the contour leaves outside after a few swings.
  double ContourInvert(double t, ComplexTransformRef F, Complex pole, Complex residue);

  // A family whose discharge (LaplaceSecondary) and unit response (LaplaceHalfP) are
  // known at complex p says so here, and the recovery's kept inversions of every kind
  // are then made on a contour: in a leaky aquifer with storage in the well both
  // settle exponentially, and late in the recovery what is left is a small share of
  // them that Stehfest's absolute error buries. The contour that serves a window of
  // times (WindowHyperbolaRule) needs the transforms' singularities on or near the
  // negative real axis: a lightly damped oscillation's poles it leaves outside.
  virtual bool KindsOnContour() const { return false; }
  // LaplaceSecondary and LaplaceHalfP at complex p, for a family that says KindsOnContour.
  virtual std::array<Complex, 2> ContourKinds(Complex p);

  // A family that never accepts its inversion is stopped after this many passes.
  static constexpr int kMaxInversionPasses = 64;

  // ---- Series controls shared by the partial-penetration and leaky families -----
  int m_nMinSeriesTerms = 25;        // the radial partial-penetration series sets it from the screen fraction
  int m_nMaxSeriesTerms = 25000;
  int m_nMaxSeriesTerms2 = 25000;
  double m_dSeriesTolerance = 1e-8;
  double m_dSeriesLimit = 1000.0;

  double m_dConvolutionEnd = 0.0;    // upper limit T of the convolution (dimensionless time)
  CLaplaceConvolutionIntegrand m_convolution{*this};

protected:
  // The constant-head response after the head was released at dimensionless
  // time dStopD: 1 minus the convolution from dStopD to m_dConvolutionEnd; no value
  // (NoValue, with the integrator's reason) when both of its forms fail. Late in the recovery that difference of nearly
  // equal values is computed without it, in the equal form
  //   (1 - convolution from 0 to T) + convolution from 0 to dStopD,
  // the first term inverted from its transform (kInvertHeldRest), which is
  // what storage in the well leaves (0 without).
  // Leaves in m_dAuxResult the dimensionless discharge when the head was released
  // (0 for dStopD <= 0): after the release the pump delivers nothing, and a recovery
  // reading is taken per unit of the test's last discharge (the constant-head data
  // transform divides by the rate of the last period, UnscaledResponse by this), so
  // the curve goes on from the held head's s_w / Q without a step.
  double ConvolutionRecovery(double dStopD);
  // 1 minus the convolution from 0 to T, at least 0.
  double HeldRest(double T);
  // The tables of TabulatedInvert are kept while the inversions they hold are
  // unchanged: the same Stehfest count, option and series controls, and the same
  // transform (both of its results, to the bit) at the smallest and the largest p
  // their inversions sampled, the ends of the time range where the flow's time
  // scales show; else they are emptied. ProbeInversionTables takes the transform at
  // the ends of the range the tables cover after they grew.
  void CheckInversionTables();
  void ProbeInversionTables();

  std::vector<double> m_stehfestWeights;  // 1-based, N + 1 entries
  // While the tables take a window's sample (ContourKinds): how many times its usual
  // relative error the transform may have there, at least 1. Far along the contour a
  // sample's factors in the window's sums are orders of magnitude below the first's, and
  // its error reaches the inverses by that much less (see TableEntry).
  double m_dSampleSlack = 1.0;
  // When the steepest part of the response has passed the observation point (r^2 S / 4 T
  // of a radial flow), in the units of StehfestInvert's t; 0 where a family gives none.
  double m_dFrontTime = 0.0;
  // The count whose weights give way to kLateStehfestN's late, and how many decades past
  // the front's time they start to: a radial family's drawdown is a slow function of ln t
  // from 10^2.5 fronts on; a class whose m_dFrontTime is its response's last time scale
  // starts sooner.
  int m_nLateFromN = kFrontStehfestN;
  double m_dLateDecades = 2.5;
  // Storage in blocks that the front fills as it passes, per unit of the fractures' own:
  // the front moves as slowly as the whole storage lets it.
  double m_dBlockStorage = 0.0;
  int m_nStehfestN = 8;
  int m_nRepetitions = 0;                 // passes StehfestInvert repeated its inversion
  std::vector<double> m_blendedWeights;   // StehfestInvert's weights between the two counts

private:
  double ConvolutionRecoveryTabulated(double dStopD);
  double DirectInvert(double t, int nKind);
  // DirectInvert's slope by a central difference, whose h^2 and rounding/h stay far
  // below the share of the value a slope carries where it is asked for.
  double DirectSlope(double t, int nKind);
  // Every kept kind at t (by index, kInvertSecondary .. kLastKeptKind) from one set of
  // contour samples: each is built from the same two transforms, whose evaluation costs
  // far more than the weighted sums.
  static constexpr size_t kKinds = kLastKeptKind + 1;
  std::array<double, kKinds> ContourKindsAt(double t);
  // The transforms of every kept kind at complex p, from ContourKinds.
  std::array<Complex, kKinds> KindTransforms(Complex p);
  bool KindsOnContourAt(double t) const;
  double TableNode(int k, int nKind);
  // Where t lies on the tables' grid, between nodes k and k + 1 at 0 <= u < 1; false beyond
  // the grid or for a kind the tables do not keep.
  static bool TablePlace(double t, int nKind, int& k, double& u);
  // The interpolation's nodes k - 2 .. k + 3 of nKind into v, as their logarithms where all
  // are positive (true), else as they are.
  bool TableStencil(int k, int nKind, double (&v)[6]);
  // Widens the range of nodes the tables hold to kLow .. kHigh.
  void NoteTableNodes(int kLow, int kHigh);
  // The transform's argument where the tables' probe j (0: the smallest p their
  // inversions sampled, 1: the largest) is taken.
  double TableProbeP(int j) const;

  // LaplaceSolution (p, 0) and its second result; while a table node is made, each
  // is kept with the tables by p, as every kind of inversion samples the same
  // transform and nodes an octave apart share arguments.
  double KeptSolution(double p);

  // Copied with the solution, so that each copy keeps its own.
  // A kind's nodes by their index k, over the span of the grid they have reached, each with
  // its logarithm for the interpolation (NaN where the node is not above 0). A hash map's
  // node a value cost an allocation, and a stencil six logarithms, each time it was read.
  struct NodeEntry {
    double v = 0.0, dLog = 0.0;
    bool bHeld = false;
  };
  class CNodeTable {
  public:
    const NodeEntry* Find(int k) const {
      const long i = static_cast<long>(k) - m_nFirst;
      return i >= 0 && i < static_cast<long>(m_entries.size()) && m_entries[static_cast<size_t>(i)].bHeld
                 ? &m_entries[static_cast<size_t>(i)]
                 : nullptr;
    }
    // Node k's value unless it is held already.
    void Emplace(int k, double v);
    void Clear();

  private:
    int m_nFirst = 0;
    std::vector<NodeEntry> m_entries;
  };
  // Node k of nKind's entry, made where not held.
  const NodeEntry& TableEntry(int k, int nKind);

  struct InversionTables {
    std::array<CNodeTable, kKinds> values;                                     // by kind, node k
    std::unordered_map<double, std::array<double, 2>> transforms;              // by p, see KeptSolution
    bool bBuilding = false;                                                    // a node is being made
    int nLow = 0, nHigh = -1;              // nodes held, nLow > nHigh when none
    int nProbedLow = 0, nProbedHigh = -1;  // the range the probes were taken for
    std::array<double, 7> controls{};      // what the inversions depend on besides the transform
    std::array<double, 4> probes{};        // F and the second result at the smallest p, then the largest
    double dReleasedAt = -1.0;             // the release time of dReleased, -1 while none is kept
    double dReleased = 0.0;                // the discharge at the release, see ConvolutionRecovery
  } m_tables;
};

}  // namespace veld
