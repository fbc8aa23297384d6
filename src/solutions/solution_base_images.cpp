// Image wells of the aquifer boundaries: which boundaries take part and in what
// order, and the reflection series that turn the response of one source in an
// unbounded aquifer into the response in the bounded one. Every image costs one
// DimensionlessDrawdown with the source moved to the image.

#include <cmath>
#include <cstdio>

#include "model/aq_boundary.h"
#include "platform/math_constants.h"
#include "solutions/solution_base.h"

namespace veld {

namespace {

// Below this the response at the source is taken as no drawdown at all, and
// no image is worth evaluating.
constexpr double kImageFloor = 2.220446e-15;

enum Side { kAB = 0, kBC = 1, kCD = 2, kDA = 3 };

// A boundary takes part in the image wells only with a positive type; a
// negative type is stored but ignored like an inactive one.
bool IsActive(const CAQBoundary* pBoundary) { return pBoundary != nullptr && pBoundary->GetType() > 0; }

// A constant-head boundary mirrors the source as a recharge well.
double Sign(const CAQBoundary& b) { return b.GetType() == kBoundaryConstantHead ? -1.0 : 1.0; }

struct Point {
  double x;
  double y;
};

Point Reflect(const CAQBoundary& b, Point p) {
  Point r{};
  b.ReflectPoint(p.x, p.y, r.x, r.y);
  return r;
}

std::string LimitMessage(int nLimit) {
  char buf[200];
  std::snprintf(buf, sizeof buf,
                "Number of boundary reflections has exceeded limit (%d).\nChange the limit in the advanced "
                "settings for aquifer boundaries.\n\nExecution continuing...",
                nLimit);
  return buf;
}

// Moves the source of a solution to an image position for one evaluation and
// puts it back when the series is done.
class CSourceMover {
public:
  explicit CSourceMover(CSolutionBase& sol) : m_sol(sol), m_origin{sol.m_src.dX, sol.m_src.dY} {}
  ~CSourceMover() {
    m_sol.m_src.dX = m_origin.x;
    m_sol.m_src.dY = m_origin.y;
  }
  CSourceMover(const CSourceMover&) = delete;
  CSourceMover& operator=(const CSourceMover&) = delete;

  Point Origin() const { return m_origin; }
  // The response of a source at p.
  double At(Point p, double t) {
    m_sol.m_src.dX = p.x;
    m_sol.m_src.dY = p.y;
    return m_sol.DimensionlessDrawdown(t);
  }

private:
  CSolutionBase& m_sol;
  Point m_origin;
};

// The two chains of repeated reflections between a parallel pair b1, b2: one
// continues after a reflection across b1, the other after one across b2. Each
// step reflects each chain twice more and yields four new images.
class CParallelChains {
public:
  CParallelChains(const CAQBoundary& b1, const CAQBoundary& b2, Point origin, double c)
      : m_b1(b1), m_b2(b2), m_d1(Sign(b1)), m_d2(Sign(b2)) {
    m_first[0] = {Reflect(b1, origin), c * m_d1};
    m_first[1] = {Reflect(b2, origin), c * m_d2};
    m_chainA = m_first[0];  // ended with R1
    m_chainB = m_first[1];  // ended with R2
  }

  struct Image {
    Point p;
    double dSign;
  };

  // The first images R1(src) and R2(src).
  const Image* FirstImages() const { return m_first; }

  // The next four images: chain A gets R2 then R1, chain B gets R1 then R2.
  void Next(Image out[4]) {
    out[0] = {Reflect(m_b2, m_chainA.p), m_chainA.dSign * m_d2};
    out[1] = {Reflect(m_b1, out[0].p), out[0].dSign * m_d1};
    out[2] = {Reflect(m_b1, m_chainB.p), m_chainB.dSign * m_d1};
    out[3] = {Reflect(m_b2, out[2].p), out[2].dSign * m_d2};
    m_chainA = out[1];
    m_chainB = out[3];
  }

private:
  const CAQBoundary& m_b1;
  const CAQBoundary& m_b2;
  double m_d1, m_d2;
  Image m_first[2];
  Image m_chainA, m_chainB;
};

}  // namespace

void CSolutionBase::SetBoundaries(const BoundarySet& boundaries, double dTolerance, int nLimit) {
  m_dReflectionTolerance = dTolerance;
  m_nReflectionLimit = nLimit;
  ArrangeBoundaries(boundaries);
}

void CSolutionBase::ArrangeBoundaries(const BoundarySet& boundaries) {
  if (!m_bBoundaries) return;
  m_boundaries.clear();
  for (const CAQBoundary* pBoundary : boundaries)
    if (IsActive(pBoundary)) m_boundaries.push_back(pBoundary);

  // Which pairs face each other is decided on the active boundaries alone: a
  // side of negative type takes no part, so it must not make a corner look
  // like a parallel pair or enter the list of three.
  const bool bPairABCD = IsActive(boundaries[kAB]) && IsActive(boundaries[kCD]);
  const bool bPairBCDA = IsActive(boundaries[kBC]) && IsActive(boundaries[kDA]);
  const int nCount = GetBoundaryCount();
  m_bParallelPair = false;
  if (nCount == 2) {
    m_bParallelPair = bPairABCD || bPairBCDA;
  } else if (nCount == 3) {
    if (bPairABCD)
      m_boundaries = {boundaries[kAB], boundaries[kCD], IsActive(boundaries[kBC]) ? boundaries[kBC] : boundaries[kDA]};
    else
      m_boundaries = {boundaries[kBC], boundaries[kDA], IsActive(boundaries[kAB]) ? boundaries[kAB] : boundaries[kCD]};
  } else if (nCount == 4) {
    // The pair with the longer sides first.
    if (boundaries[kBC]->GetLength() >= boundaries[kAB]->GetLength())
      m_boundaries = {boundaries[kBC], boundaries[kDA], boundaries[kAB], boundaries[kCD]};
    else
      m_boundaries = {boundaries[kAB], boundaries[kCD], boundaries[kBC], boundaries[kDA]};
  }
  m_nReportedLimit = 0;
}

bool CSolutionBase::ReflectionConverged(int n, double dTerm, double dSum) {
  if (std::abs(dTerm / dSum) < m_dReflectionTolerance) return true;
  if (n <= m_nReflectionLimit) return false;
  if (m_nReportedLimit != m_nReflectionLimit) {
    Notify(SolutionNotice::Message, LimitMessage(m_nReflectionLimit));
    m_nReportedLimit = m_nReflectionLimit;
  }
  return true;
}

double CSolutionBase::TheisScaledDisplacement(double t) {
  return DrawdownWithBoundaries(t) * PeriodRate() / (4.0 * kPi * m_dTransmissivity);
}

double CSolutionBase::DrawdownWithBoundaries(double t) {
  double s = DimensionlessDrawdown(t);
  if (!m_bImageWellsOn || m_boundaries.empty() || m_bConstantHead || !(s > kImageFloor)) return s;

  CSourceMover src(*this);
  const Point o = src.Origin();
  const std::vector<const CAQBoundary*>& b = m_boundaries;
  switch (GetBoundaryCount()) {
    case 1:
      s += Sign(*b[0]) * src.At(Reflect(*b[0], o), t);
      break;
    case 2:
      if (m_bParallelPair) {
        s = ReflectTwoParallel(s, t, *b[0], *b[1], 1.0);
      } else {
        // Two sides meeting at a corner: exactly three images.
        const Point r2 = Reflect(*b[1], o);
        s += Sign(*b[0]) * src.At(Reflect(*b[0], o), t);
        s += Sign(*b[1]) * src.At(r2, t);
        s += Sign(*b[0]) * Sign(*b[1]) * src.At(Reflect(*b[0], r2), t);
      }
      break;
    case 3:
      s = ReflectThree(s, t, *b[0], *b[1], *b[2]);
      break;
    default:
      s = ReflectFour(s, t, *b[0], *b[1], *b[2], *b[3]);
      break;
  }
  return s;
}

double CSolutionBase::ReflectTwoParallel(double dSum, double t, const CAQBoundary& b1, const CAQBoundary& b2,
                                         double c) {
  CSourceMover src(*this);
  CParallelChains chains(b1, b2, src.Origin(), c);
  double s = dSum;
  for (int k = 0; k < 2; ++k) s += chains.FirstImages()[k].dSign * src.At(chains.FirstImages()[k].p, t);

  CParallelChains::Image img[4];
  int n = 1;
  for (;;) {
    chains.Next(img);
    double dTerm = 0.0;
    for (const auto& im : img) dTerm += im.dSign * src.At(im.p, t);
    s += dTerm;
    if (ReflectionConverged(n, dTerm, s)) break;
    ++n;
  }
  return s;
}

double CSolutionBase::ReflectThree(double dSum, double t, const CAQBoundary& b1, const CAQBoundary& b2,
                                   const CAQBoundary& b3) {
  CSourceMover src(*this);
  const double d3 = Sign(b3);
  // An image and its mirror across the third boundary.
  auto withMirror = [&](const CParallelChains::Image& im) {
    return im.dSign * (src.At(im.p, t) + d3 * src.At(Reflect(b3, im.p), t));
  };
  CParallelChains chains(b1, b2, src.Origin(), 1.0);
  double s = dSum + d3 * src.At(Reflect(b3, src.Origin()), t);

  double dTerm = withMirror(chains.FirstImages()[0]) + withMirror(chains.FirstImages()[1]);
  CParallelChains::Image img[4];
  int n = 1;
  for (;;) {
    chains.Next(img);
    for (const auto& im : img) dTerm += withMirror(im);
    s += dTerm;
    if (ReflectionConverged(n, dTerm, s)) break;
    ++n;
    dTerm = 0.0;
  }
  return s;
}

double CSolutionBase::ReflectFour(double dSum, double t, const CAQBoundary& b1, const CAQBoundary& b2,
                                  const CAQBoundary& b3, const CAQBoundary& b4) {
  CSourceMover src(*this);
  // The inner series of b3, b4 around the source itself.
  double s = ReflectTwoParallel(dSum, t, b3, b4, 1.0);
  // An outer image of b1, b2 with the inner series of b3, b4 around it; returns
  // the outer image's own signed response.
  auto outer = [&](const CParallelChains::Image& im) {
    const double dOwn = im.dSign * src.At(im.p, t);
    s += dOwn;
    s = ReflectTwoParallel(s, t, b3, b4, im.dSign);
    return dOwn;
  };

  CParallelChains chains(b1, b2, src.Origin(), 1.0);
  outer(chains.FirstImages()[0]);
  outer(chains.FirstImages()[1]);
  CParallelChains::Image img[4];
  int n = 1;
  for (;;) {
    chains.Next(img);
    double dTerm = 0.0;
    for (const auto& im : img) dTerm += outer(im);
    if (ReflectionConverged(n, dTerm, s)) break;
    ++n;
  }
  return s;
}

}  // namespace veld
