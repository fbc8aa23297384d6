#pragma once
// The KGS model (Hyder et al. 1994): single- and multi-well slug tests with
// partially penetrating wells in a confined or unconfined aquifer, optionally with
// a skin zone of its own conductivity and storage around the test well. The
// response is a series over vertical eigenfunctions in the Laplace domain; terms
// are added in blocks, each followed by an inversion, until the inverted value
// settles. The inversion is de Hoog's on a contour fixed for the time asked: a
// slug test is fitted down to a head of 1e-3 H0, where the decay is fast and
// Stehfest's few real samples cannot follow it in double precision (8 terms left the
// head 50 % off there, 12 terms 5 %, and more terms lose to rounding). The options keep
// their meaning, from the fastest to the most accurate: what each delivers is now
// within 3e-3 of the exact head on the whole curve, and the most accurate within 3e-4.
// One class serves four catalogue places that differ in code.

#include <complex>
#include <cstdint>
#include <vector>

#include "numerics/laplace_inversion.h"
#include "solutions/sol_laplace_base.h"

namespace veld {

class CSolHyder1994 : public CSolLaplaceBase {
public:
  explicit CSolHyder1994(std::uint32_t nCode = kCodeHyder1994Confined);
  // Code, strings, skin switch and parameter table of one of the four places.
  void SetSolutionId(std::uint32_t nCode);
  bool HasSkin() const { return GetIndex() == 0x500; }

  // Kr = T/b and Ss = S/b, Kz/Kr, and with skin Kr', Ss', Kz/Kr'.
  int InitParameters(SolutionHost& host) override;
  void StoreParameters(SolutionHost& host) override;
  // H/H0: 1 at the test well and 0 at an observation well at and before the start.
  double DimensionlessDrawdown(double t) override;
  double Displacement(double t) override;
  // A horizontal drag from x1 to x2 scales Kr (and Kr') by x1/x2.
  int MatchFromPoints(double* pParams, double x1, double y1, double x2, double y2) override;
  // Adds the current block of terms at Stehfest index i to the sums kept for it and
  // returns the transform those sums give.
  double LaplaceSolution(double p, int i) override;

  double m_dKr = 1.0, m_dSs = 1.0, m_dKzKr = 1.0;              // formation
  double m_dKrSkin = 1.0, m_dSsSkin = 1.0, m_dKzKrSkin = 1.0;  // skin zone

  // The block of terms the next inversion adds, and the sums of earlier blocks
  // per Stehfest index (test well, observation point).
  int m_nBlockFirst = 1;
  int m_nBlockLast = 0;
  std::vector<double> m_testSums;
  std::vector<double> m_obsSums;

  // The inversion of the accuracy option: de Hoog's order M (2M + 1 samples), the
  // tolerance that places its contour, the relative change between blocks that
  // ends the series, and how many contours (each for a tenth of the last's tolerance)
  // are weighed; and whether the test-well series' remainder is added at every node before
  // its terms have settled (a stop at 1e-9 on a remainder falling like 1/N^2 runs the series
  // to its last term; the looser stops end within some hundred terms without it).
  struct Accuracy {
    int nM;
    double dContourTolerance;
    double dTolerance;
    int nContours;
    bool bNodeTails = false;
  };
  static Accuracy AccuracyOf(int nOption);
  // The last term the series took in the last evaluation (the most over its contours).
  int TermsTaken() const { return m_nTermsTaken; }
  // The contour nodes that left the observation terms out before the series ended, in the
  // last evaluation (the most over its contours).
  int ObservationNodesLeftOut() const { return m_nObsNodesLeftOut; }
  // The observation terms, in the last evaluation, whose polynomial in p missed the exact term
  // at the farthest node by more than the relative tolerance and was taken for its small share
  // of the sums.
  int ObservationTermsJudgedByShare() const { return m_nJudgedByShare; }
  // The bound on the moduli of the observation terms from n on at the Laplace variable p of the
  // series (Re p > 0), of the groups of the last evaluation; infinite where none is known. A node
  // leaves those terms out once it lies below the rounding of its sum.
  double ObservationRemainderBound(int n, Complex p) const;
  // The test-well series' remainder past term nLast at p (Re p >= 0), of the groups of the last
  // evaluation, as the series takes it at a node.
  Complex TestWellRemainder(int nLast, Complex p);

private:
  template <class V>
  struct RadialPair {
    V A, B;
  };
  // The skin zone's Bessel functions of phi1 that both radial pairs of a term read.
  template <class V>
  struct SkinFunctions;
  // The numerator A and denominator B of a term's ratio, each up to a factor common to both.
  template <class V>
  RadialPair<V> TestWellPair(V phi1, V phi2, SkinFunctions<V>& skin) const;
  // A term's p-dependent factor A / (phi1 B) at the test well and (where bObs) at the
  // observation point.
  template <class V>
  struct TermRatios {
    V test, obs;
  };
  template <class V>
  TermRatios<V> Ratios(V phi1, V phi2, bool bObs) const;
  template <class V>
  RadialPair<V> ObservationPair(V phi1, V phi2, SkinFunctions<V>& skin) const;
  // The factors of term n that do not depend on p: test well and observation point.
  struct TermWeights {
    double dTest, dObs;
  };
  TermWeights Weights(int n) const;
  // The first term from n on that counts and the step from term to term (in an unconfined
  // aquifer only the odd terms count: the even ones and n = 0 vanish), and term n's
  // test-well weight dTest added to the sums the series' remainder takes.
  int FirstTerm(int n) const { return m_bUnconfinedGroup && n % 2 == 0 ? n + 1 : n; }
  int TermStep() const { return m_bUnconfinedGroup ? 2 : 1; }
  void AddToWeightSums(int n, double dTest);
  // Adds the terms nFirst..nLast at each of the nP values p to its test-well and
  // observation sums.
  template <class V>
  void AddTerms(int nFirst, int nLast, const V* p, size_t nP, V* test, V* obs) const;
  // Term n, of weights w, at each of the nP values p.
  template <class V>
  void AddTerm(int n, const TermWeights& w, const V* p, size_t nP, V* test, V* obs) const;
  double InvertSeries(double tD, const Accuracy& acc);
  // Terms nFirst..nLast added to the sums at every contour node. Past the point where
  // each term's dependence on p has fallen below its stop bound, one real term at p = 0
  // serves every node (m_bSettled).
  void AddContourTerms(int nFirst, int nLast);
  bool TermsSettled(int n) const;
  // Whether the observation terms from n on are negligible at node k; once they are, that
  // node takes the test-well terms alone.
  bool ObservationRemainderNegligible(int n, size_t k) const;
  // An observation term of n at p is at most its weight times dC e^(-dDistance dRe), dRe the
  // real part of phi in the zone the head crosses last and dRootC that zone's sqrt(c); dC
  // falls as n grows. dC = 0: no bound.
  struct ObservationBound {
    double dC = 0.0, dDistance = 0.0, dRe = 0.0, dRootC = 1.0;
  };
  ObservationBound PlainObservationBound(double dN, Complex p) const;
  ObservationBound SkinObservationBound(double dN, Complex p) const;
  // Bounds on the weights' size at term n: test well, observation point.
  TermWeights WeightBounds(double dN) const;
  // Term n at every node from a polynomial in p through real samples, where its
  // nearest singularity in p lies far beyond the contour; false (nothing added) where
  // it does not, or where the polynomial misses the exact term at the farthest node.
  bool AddInterpolatedTerm(int n, const TermWeights& w);
  // The degree of that polynomial for a term of n^2 = dN2; 0 where none serves.
  int PolynomialDegree(double dN2) const;
  // The test-well remainder past nLast at every node (m_tailNodes): from a polynomial in p
  // through real samples where the last term's singularities lie as far, else node by node
  // from term kFirstNodeTail on; false before that.
  bool NodeTails(int nLast);
  static constexpr int kFirstNodeTail = 32;
  // Below that, where c n^2 is not far above q |p| or even far below it (a formation or
  // skin of very low vertical conductivity, thousands of terms), each node's terms come
  // from polynomials in u = n^2 on stretches of u, built from complex samples as the
  // series reaches them; a node whose stretch would hold too few terms takes the exact term.
  void AddNodeTerms(int n, const TermWeights& w);
  static constexpr int kSquareDegree = 12;
  struct SquareStretch {
    double a = 0.0, b = -1.0;  // the stretch of u; b < a: none yet
    bool bUsable = false;      // false: too short, or the polynomial missed the check
    Complex test[kSquareDegree + 1], obs[kSquareDegree + 1];
  };
  bool BuildStretch(size_t k, double u, SquareStretch& s) const;
  // The ratio A / (phi1 B) of term n at p = 0, test well and observation point.
  TermWeights RealRatios(int n) const;
  TermWeights RealRatiosAt(double x) const;
  // The test-well ratio at a real "term number" x and Laplace variable p.
  template <class V>
  V TestRatioAt(double x, V p) const;
  // The test-well series' remainder past term nLast at p, from the closed-form sums of its
  // weights and an integral of the ratio.
  template <class V>
  V TestTail(int nLast, V p) const;
  // Of an oscillating frequency th of the weights, the part of its remainder from term
  // dFirst on (step h) that the ratio's change from rRef over the remainder makes; r: the
  // ratio at dFirst, dFirst + h, ... (kEulerOrder + 1 of them).
  static constexpr int kEulerOrder = 6;
  template <class V>
  static V EulerRemainder(double th, double dFirst, int h, const V* r, V rRef);
  // Euler's transformation gains a factor of about h (k + 3) / (n |1 - z|) with each
  // difference k; from n |1 - z| = kEulerReach h on, seven differences leave 1e-7 of a
  // frequency's remainder (and their error falls like n^-8).
  static constexpr double kEulerReach = 24.0;
  // The same part for a frequency closer to resonance: the terms up to where Euler's
  // transformation serves are summed (by Euler-Maclaurin where they are many), the rest
  // transformed.
  template <class V>
  V NearResonantRemainder(double th, int nFirst, int h, V r0, V p) const;

  CDeHoogInversion m_deHoog;
  std::vector<std::complex<double>> m_nodes, m_testNodes, m_obsNodes, m_samples, m_tailNodes;
  bool m_bSettled = false;
  std::vector<SquareStretch> m_stretches;  // node by node
  std::vector<char> m_obsDone;             // node by node: observation terms left out
  size_t m_nObsLeft = 0;                   // nodes still taking them
  int m_nSinceObsCheck = 0;                // terms since they were last asked
  double m_dNodeRadius = 0.0;              // the largest |p| of the contour
  std::vector<Complex> m_nodeZ;            // the nodes over that radius (the polynomial's variable)
  double m_dSeriesTolerance = 1e-3;
  int m_nTermsTaken = 0;
  int m_nObsNodesLeftOut = 0;
  int m_nJudgedByShare = 0;
  double m_dWeightSum = 0.0;       // the test-well weights taken so far (n >= 1)
  double m_dInverseSquares = 0.0;  // sum of 1/n^2 over the same n

  // Dimensionless groups of one evaluation.
  bool m_bMultiWell = false;
  bool m_bUnconfinedGroup = false;
  bool m_bPiezometer = false;
  double m_dM = 1.0;  // b, or 2b in an unconfined aquifer
  double m_dBOverL = 1.0;
  double m_dQ1 = 0.0, m_dQ2 = 0.0, m_dC1 = 0.0, m_dC2 = 0.0;
  double m_dA = 0.0, m_dC = 0.0, m_dAo = 0.0, m_dCo = 0.0, m_dEo = 0.0, m_dScreenRatio = 1.0;
  double m_dRho = 1.0, m_dGamma = 1.0;
};

}  // namespace veld
