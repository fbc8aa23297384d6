// Image wells of the boundaries against brute-force image sums. The point source
// below is the Theis response E1(r^2/(4t)) from libstdc++, so the reference sums
// share nothing with the series under test but the formula of one image.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/aq_boundary.h"
#include "solutions/sol_moench1997.h"
#include "solutions/solution_base.h"
#include "well_pair.h"

using namespace veld;

namespace {

double E1(double u) {
  return -std::expint(-u);
}

class CPointSource : public CSolutionBase {
public:
  CPointSource() {
    m_bBoundaries = true;
    m_bImageWells = true;
    m_bImageWellsOn = true;
    SetNotifier([this](SolutionNotice, const std::string& s) { m_messages.push_back(s); });
  }
  void SetParameters(const double*, double) override {}
  double DimensionlessDrawdown(double t) override {
    m_sources.push_back({m_src.dX, m_src.dY});
    if (m_dFixed >= 0.0) return m_dFixed;
    const double dx = m_obs.dX - m_src.dX, dy = m_obs.dY - m_src.dY;
    return E1((dx * dx + dy * dy) / (4.0 * t));
  }
  double Displacement(double t) override { return DrawdownWithBoundaries(t); }

  std::vector<std::pair<double, double>> m_sources;  // every position evaluated
  std::vector<std::string> m_messages;
  double m_dFixed = -1.0;  // a constant response when not negative
};

// The rectangle A(0,0) B(100,0) C(100,60) D(0,60): AB and CD are the lines
// y = 0 and y = 60, BC and DA the lines x = 100 and x = 0.
struct Rectangle {
  CAQBoundary ab, bc, cd, da;
  Rectangle(int nAB, int nBC, int nCD, int nDA) {
    ab.SetGeometry(0, 0, 100, 0, nAB);
    bc.SetGeometry(100, 0, 100, 60, nBC);
    cd.SetGeometry(100, 60, 0, 60, nCD);
    da.SetGeometry(0, 60, 0, 0, nDA);
  }
  CSolutionBase::BoundarySet Set() const { return {&ab, &bc, &cd, &da}; }
};

double SignOf(int nType) {
  return nType == kBoundaryConstantHead ? -1.0 : 1.0;
}

struct Image1D {
  double dPos;
  double dSign;
};

// All images of x0 between walls at 0 (type n0) and L (type nL), with their
// signs, for |k| <= K: 2kL + x0 and 2kL - x0. An inactive wall contributes no
// images; with only one wall only the single mirror exists.
std::vector<Image1D> Images1D(double x0, double L, int n0, int nL, int K) {
  const double d0 = SignOf(n0), dL = SignOf(nL);
  std::vector<Image1D> v;
  if (n0 <= 0 && nL <= 0) return {{x0, 1.0}};
  if (nL <= 0) return {{x0, 1.0}, {-x0, d0}};
  if (n0 <= 0) return {{x0, 1.0}, {2 * L - x0, dL}};
  for (int k = -K; k <= K; ++k) {
    const int a = std::abs(k);
    v.push_back({2 * k * L + x0, std::pow(d0 * dL, a)});
    const double dMirror =
        k >= 1 ? std::pow(dL, k) * std::pow(d0, k - 1) : std::pow(d0, a + 1) * std::pow(dL, a);
    v.push_back({2 * k * L - x0, dMirror});
  }
  return v;
}

// The brute-force bounded response at (xo, yo) of a source at (xs, ys).
double BruteForce(const Rectangle& r, double xs, double ys, double xo, double yo, double t) {
  const auto xs1 = Images1D(xs, 100.0, r.da.GetType(), r.bc.GetType(), 400);
  const auto ys1 = Images1D(ys, 60.0, r.ab.GetType(), r.cd.GetType(), 400);
  double s = 0.0;
  for (const auto& ix : xs1)
    for (const auto& iy : ys1) {
      const double dx = xo - ix.dPos, dy = yo - iy.dPos;
      const double u = (dx * dx + dy * dy) / (4.0 * t);
      if (u < 700.0) s += ix.dSign * iy.dSign * E1(u);
    }
  return s;
}

void Place(CPointSource& sol, double xs, double ys, double xo, double yo) {
  sol.SetPumpingWell({xs, ys, 0.1, 0.1, 0, 0, 0, 1, 0.0, 0});
  sol.SetObservationWell({xo, yo, 0.1, 0.1, 0, 0, 0, 1, 0, 0});
}

}  // namespace

TEST(ImageWells, OneBarrierAddsTheMirrorImageAndOneRechargeBoundarySubtractsIt) {
  for (int nType : {kBoundaryNoFlow, kBoundaryConstantHead}) {
    Rectangle r(0, 0, 0, nType);  // DA: x = 0
    CPointSource sol;
    sol.SetBoundaries(r.Set(), 1e-5, 1000);
    Place(sol, 20, 30, 50, 10);
    const double t = 400.0;
    const double sReal = E1((30.0 * 30 + 20 * 20) / (4 * t));
    const double sImage = E1((70.0 * 70 + 20 * 20) / (4 * t));
    EXPECT_NEAR(sol.Displacement(t), sReal + SignOf(nType) * sImage, 1e-14);
    ASSERT_EQ(sol.m_sources.size(), 2u);
    EXPECT_EQ(sol.m_sources[1], std::make_pair(-20.0, 30.0));
    EXPECT_EQ(sol.m_src.dX, 20.0);  // the source is put back
  }
}

TEST(ImageWells, ACornerAddsExactlyThreeImages) {
  Rectangle r(kBoundaryNoFlow, kBoundaryConstantHead, 0, 0);  // AB (y = 0) meets BC (x = 100) at B
  CPointSource sol;
  sol.SetBoundaries(r.Set(), 1e-5, 1000);
  EXPECT_FALSE(sol.m_bParallelPair);
  Place(sol, 70, 20, 40, 45);
  const double t = 900.0;
  const double s = sol.Displacement(t);
  ASSERT_EQ(sol.m_sources.size(), 4u);
  EXPECT_NEAR(s, BruteForce(r, 70, 20, 40, 45, t), 1e-13);
}

TEST(ImageWells, ParallelPairsMatchTheInfiniteImageLattice) {
  struct Case {
    int nAB, nBC, nCD, nDA;
  };
  const Case cases[] = {
      {kBoundaryNoFlow, 0, kBoundaryNoFlow, 0},                                    // two barriers
      {kBoundaryConstantHead, 0, kBoundaryNoFlow, 0},                              // mixed pair
      {0, kBoundaryConstantHead, 0, kBoundaryConstantHead},                        // two recharge boundaries
      {kBoundaryNoFlow, kBoundaryNoFlow, kBoundaryNoFlow, 0},                      // three
      {kBoundaryNoFlow, kBoundaryConstantHead, kBoundaryNoFlow, kBoundaryNoFlow},  // three of the other kind
      {0, kBoundaryNoFlow, kBoundaryConstantHead, kBoundaryNoFlow},                // three, BC/DA the pair
      {kBoundaryNoFlow, kBoundaryNoFlow, kBoundaryNoFlow, kBoundaryNoFlow},        // closed rectangle
      {kBoundaryConstantHead, kBoundaryNoFlow, kBoundaryConstantHead, kBoundaryNoFlow},
  };
  for (const Case& c : cases) {
    Rectangle r(c.nAB, c.nBC, c.nCD, c.nDA);
    CPointSource sol;
    sol.SetBoundaries(r.Set(), 1e-13, 1000);
    Place(sol, 30, 15, 75, 40);
    for (double t : {50.0, 2000.0}) {
      const double dExpected = BruteForce(r, 30, 15, 75, 40, t);
      EXPECT_NEAR(sol.Displacement(t), dExpected, 1e-10 * std::max(1.0, std::abs(dExpected)))
          << c.nAB << c.nBC << c.nCD << c.nDA << " t=" << t;
    }
    EXPECT_TRUE(sol.m_messages.empty());
  }
}

TEST(ImageWells, ArrangementPutsTheParallelPairFirst) {
  {
    Rectangle r(kBoundaryNoFlow, kBoundaryNoFlow, kBoundaryNoFlow, 0);
    CPointSource sol;
    sol.ArrangeBoundaries(r.Set());
    ASSERT_EQ(sol.GetBoundaryCount(), 3);
    EXPECT_EQ(sol.m_boundaries, (std::vector<const CAQBoundary*>{&r.ab, &r.cd, &r.bc}));
  }
  {
    Rectangle r(kBoundaryNoFlow, kBoundaryNoFlow, 0, kBoundaryNoFlow);
    CPointSource sol;
    sol.ArrangeBoundaries(r.Set());
    EXPECT_EQ(sol.m_boundaries, (std::vector<const CAQBoundary*>{&r.bc, &r.da, &r.ab}));
  }
  {
    // AB is 100 long, BC 60: the longer pair AB, CD comes first.
    Rectangle r(kBoundaryNoFlow, kBoundaryNoFlow, kBoundaryNoFlow, kBoundaryNoFlow);
    CPointSource sol;
    sol.ArrangeBoundaries(r.Set());
    EXPECT_EQ(sol.m_boundaries, (std::vector<const CAQBoundary*>{&r.ab, &r.cd, &r.bc, &r.da}));
    r.bc.SetY2(100);
    sol.ArrangeBoundaries(r.Set());
    EXPECT_EQ(sol.m_boundaries, (std::vector<const CAQBoundary*>{&r.bc, &r.da, &r.ab, &r.cd}));
  }
  {
    Rectangle r(0, kBoundaryNoFlow, 0, kBoundaryNoFlow);
    CPointSource sol;
    sol.ArrangeBoundaries(r.Set());
    EXPECT_TRUE(sol.m_bParallelPair);
  }
  {
    // A class without the boundaries capability keeps no list.
    Rectangle r(kBoundaryNoFlow, 0, 0, 0);
    CPointSource sol;
    sol.m_bBoundaries = false;
    sol.ArrangeBoundaries(r.Set());
    EXPECT_EQ(sol.GetBoundaryCount(), 0);
  }
}

TEST(ImageWells, BoundariesOfNegativeTypeTakeNoPart) {
  {
    Rectangle r(-1, -2, -1, -2);
    CPointSource sol;
    sol.SetBoundaries(r.Set(), 1e-5, 1000);
    Place(sol, 30, 15, 75, 40);
    EXPECT_EQ(sol.GetBoundaryCount(), 0);
    EXPECT_DOUBLE_EQ(sol.Displacement(100.0), E1((45.0 * 45 + 25 * 25) / 400.0));
    EXPECT_EQ(sol.m_sources.size(), 1u);
  }
  {
    // AB and BC form a corner; CD of negative type must not turn them into a
    // parallel pair (whose series would bounce between two perpendicular lines).
    Rectangle r(kBoundaryNoFlow, kBoundaryNoFlow, -1, 0);
    CPointSource sol;
    sol.SetBoundaries(r.Set(), 1e-5, 1000);
    EXPECT_FALSE(sol.m_bParallelPair);
    Place(sol, 30, 15, 75, 40);
    const double s = sol.Displacement(500.0);
    EXPECT_EQ(sol.m_sources.size(), 4u);
    EXPECT_NEAR(s, BruteForce(Rectangle(kBoundaryNoFlow, kBoundaryNoFlow, 0, 0), 30, 15, 75, 40, 500.0),
                1e-13);
    EXPECT_TRUE(sol.m_messages.empty());
  }
  {
    // Three active sides and one of negative type: the list holds the three
    // active ones only.
    Rectangle r(kBoundaryNoFlow, -2, kBoundaryNoFlow, kBoundaryNoFlow);
    CPointSource sol;
    sol.ArrangeBoundaries(r.Set());
    EXPECT_EQ(sol.m_boundaries, (std::vector<const CAQBoundary*>{&r.ab, &r.cd, &r.da}));
  }
}

TEST(ImageWells, ReflectionLimitStopsTheSeriesAndSpeaksOnce) {
  Rectangle r(kBoundaryNoFlow, 0, kBoundaryNoFlow, 0);
  CPointSource sol;
  sol.SetBoundaries(r.Set(), 1e-30, 2);
  Place(sol, 30, 15, 75, 40);
  sol.Displacement(1e6);
  // The source, two first images and three terms of four.
  EXPECT_EQ(sol.m_sources.size(), 1u + 2 + 3 * 4);
  ASSERT_EQ(sol.m_messages.size(), 1u);
  EXPECT_EQ(
      sol.m_messages[0],
      "Number of boundary reflections has exceeded limit (2).\nChange the limit in the advanced settings for "
      "aquifer boundaries.\n\nExecution continuing...");
  sol.Displacement(2e6);
  EXPECT_EQ(sol.m_messages.size(), 1u);
  // A new arrangement speaks again.
  sol.ArrangeBoundaries(r.Set());
  sol.Displacement(1e6);
  EXPECT_EQ(sol.m_messages.size(), 2u);
}

TEST(ImageWells, NoImagesWhereTheyCannotMatter) {
  Rectangle r(kBoundaryNoFlow, 0, 0, 0);
  {
    CPointSource sol;
    sol.SetBoundaries(r.Set(), 1e-5, 1000);
    sol.m_dFixed = 1e-15;  // no drawdown worth mirroring
    EXPECT_EQ(sol.Displacement(1.0), 1e-15);
    EXPECT_EQ(sol.m_sources.size(), 1u);
  }
  {
    CPointSource sol;
    sol.SetBoundaries(r.Set(), 1e-5, 1000);
    sol.m_bConstantHead = true;
    Place(sol, 30, 15, 75, 40);
    sol.Displacement(100.0);
    EXPECT_EQ(sol.m_sources.size(), 1u);
  }
  {
    CPointSource sol;
    sol.SetBoundaries(r.Set(), 1e-5, 1000);
    sol.m_bImageWellsOn = false;
    Place(sol, 30, 15, 75, 40);
    sol.Displacement(100.0);
    EXPECT_EQ(sol.m_sources.size(), 1u);
  }
}

// In a recovery the periods of one sum take the samples of one Laplace contour, the first
// period's, and each image well is a source of its own: the three-parameter model beside a
// barrier 30 from the pumping well, the observation well 10 away, pumped until 1e3. Its time
// is scaled by the well's radius, not the distance, so that the images' contours are the
// well's. The sum that shares holds the drawdown that each period's own contour gives (1e-6
// of the drawdown at the stop); the well's samples given to its image, 60 further off,
// were off by the image's whole share.
TEST(ImageWells, APeriodSumSharesNoSamplesBetweenTheImages) {
  CAQBoundary barrier;
  barrier.SetGeometry(-1e4, 30.0, 1e4, 30.0, kBoundaryNoFlow);
  const CSolutionBase::BoundarySet set = {&barrier, nullptr, nullptr, nullptr};
  const solution_tests::WellPair pair = solution_tests::SweepScreens(10.0, 0);
  // T, S, Sy, beta, skin, r(w), r(c), a(c), a(k), b(u)
  const std::vector<double> params = {0.0, 1.0, 1e-3, 0.1, 1e-2, 0.0, 0.1, 0.1, 2.0, 1.0, 1.0};
  constexpr double tStop = 1e3;
  for (double t : {2e3, 1e4, 1e5}) {
    double s[2] = {0.0, 0.0}, sAtStop = 0.0;
    for (bool bShared : {false, true}) {
      CSolMathiasButler2006ThreeParam sol;
      sol.m_bImageWellsOn = true;
      sol.SetBoundaries(set, 1e-8, 1000);
      sAtStop = solution_tests::Evaluate(sol, params, pair, tStop);
      s[bShared] = solution_tests::RecoveryResidual(sol, params, pair, tStop, t, bShared, false, nullptr);
    }
    EXPECT_NEAR(s[1], s[0], 1e-6 * sAtStop) << t;
  }
}
