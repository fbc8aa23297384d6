// The computed curves a well keeps for the views: a curve is computed once per change
// and replayed from here by every later drawing (repaint, print, export), and shifted in
// place while visual matching drags it.

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "model/solution_codes.h"
#include "model/well.h"
#include "platform/numeric_guards.h"

namespace veld {

namespace {

constexpr int kMinCurveRoom = 101;
constexpr int kCurveGrowth = 100;

// Label rules of FindCurvePoint, by the selector that asks for them.
enum class LabelRule {
  FirstAbove,
  BackBelow,
  FlattestSlope,
  SharpestBend,
  SteepestSlope,
  SlopeNearOne,
  SlopeNearHalf,
  LogFlattest,
  Middle,
  DefaultPoint
};

// Several selectors share one rule, and a selector without a case of its own gets the middle of
// the curve.
LabelRule RuleFor(int nSelector) {
  switch (nSelector) {
    case 1:
    case 0xFF03:
      return LabelRule::FirstAbove;
    case 3:
    case 0xFF01:
    case kCodeTheis1935Hantush1961:
    case kCodePapadopulosCooper1967:
    case kCodeHantushJacob1955:
    case kCodeTheis1935Unconfined:
      return LabelRule::BackBelow;
    case 4:
      return LabelRule::FlattestSlope;
    case 5:
      return LabelRule::SharpestBend;
    case 7:
    case 10:
    case 0xFF05:
      return LabelRule::SteepestSlope;
    case 8:
    case 0xFF06:
    case kCodeHantush1960:
      return LabelRule::SlopeNearOne;
    case 9:
    case 0xFF07:
    case kCodeGringartenRamey1974Horizontal:
      return LabelRule::SlopeNearHalf;
    case 6:
    case 0xFF04:
    case kCodeNeumanWitherspoon1969:
    case kCodeNeuman1974:
    case kCodeQuickNeuman:
    case kCodeStreltsova1974:
    case kCodeMoench1997:
    case kCodeMoench1984Slab:
    case kCodeMoench1984Sphere:
      return LabelRule::LogFlattest;
    default:
      return LabelRule::Middle;
  }
}

// Slope between two points; a pair at one x has none (NaN), and the rules pass over it
// instead of dividing by zero.
double SlopeOf(double x0, double y0, double x1, double y1) {
  return x1 != x0 ? (y1 - y0) / (x1 - x0) : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

// Makes both vectors at least n long and only then points the selection at them. They grow but do
// not shrink here, and the points already stored are kept. After a failed allocation the selection
// is dropped, so AppendCurvePoint and GetCurvePoint refuse until a curve is selected again.
int CWell::ReserveCurveArrays(std::vector<double>& x, std::vector<double>& y, int n) {
  if (n < 100) n = kMinCurveRoom;
  try {
    for (std::vector<double>* p : {&x, &y}) {
      if (static_cast<int>(p->size()) < n) {
        // The spare room lets the first growth in AppendCurvePoint, from 101 to 201 elements,
        // happen without moving the data.
        p->reserve(static_cast<size_t>(n + kCurveGrowth));
        p->resize(static_cast<size_t>(n));
      }
    }
  } catch (const std::bad_alloc&) {
    m_pCurveX = m_pCurveY = nullptr;
    m_pCurveLast = nullptr;
    m_nLastCurvePoint = -1;
    OnOutOfMemory(false);
    return 0;
  }
  m_pCurveX = &x;
  m_pCurveY = &y;
  return 1;
}

// Makes one curve the current one. The low byte of nKind picks a fixed curve (1 to 6) or the
// family, whose index sits in the higher bits: (2 << 8) | kCurveKindFamily selects family curve 2.
// The selection holds raw pointers into these members, so after a family vector is resized the
// curve must be selected again.
int CWell::SelectCurveArrays(int nKind) {
  const int n = std::max(kMinCurveRoom, static_cast<int>(m_curveX[0].size()));
  std::vector<double>* pX = nullptr;
  std::vector<double>* pY = nullptr;
  int* pLast = nullptr;
  const int nLow = nKind & 0xFF;
  if (nLow >= 1 && nLow <= 6) {
    pX = &m_curveX[nLow - 1];
    pY = &m_curveY[nLow - 1];
    pLast = &m_curveLast[nLow - 1];
  } else if (nLow == kCurveKindFamily) {
    const int i = nKind >> 8;
    if (i >= 0 && i < static_cast<int>(m_familyX.size()) && i < static_cast<int>(m_familyLast.size())) {
      pX = &m_familyX[static_cast<size_t>(i)];
      pY = &m_familyY[static_cast<size_t>(i)];
      pLast = &m_familyLast[static_cast<size_t>(i)];
    }
  }
  // The old selection goes first, so an unknown kind or a failed allocation cannot leave later
  // calls writing to the previous curve.
  m_pCurveX = m_pCurveY = nullptr;
  m_pCurveLast = nullptr;
  m_nLastCurvePoint = -1;
  if (nLow == 0) {
    m_nCurveCapacity = n;
    return n;
  }
  if (!pX) {
    m_nCurveCapacity = 0;
    return 0;
  }
  if (!ReserveCurveArrays(*pX, *pY, n)) return 0;
  m_pCurveLast = pLast;
  m_nLastCurvePoint = *pLast;
  m_nCurveCapacity = n;
  return n;
}

// Only the last index is reset, both the working copy and the curve's own; the arrays keep their
// length and the next append starts again at element 0.
void CWell::ClearCurve() {
  m_nLastCurvePoint = -1;
  if (m_pCurveLast) *m_pCurveLast = -1;
}

void CWell::ClearAllCurves() {
  std::fill(std::begin(m_curveLast), std::end(m_curveLast), -1);
  std::fill(m_familyLast.begin(), m_familyLast.end(), -1);
  m_nLastCurvePoint = -1;
}

void CWell::AppendCurvePoint(double x, double y) {
  if (!m_pCurveX || !m_pCurveY || !m_pCurveLast) return;
  const int i = m_nLastCurvePoint + 1;
  try {
    // At i = 101 with 101 elements, each array becomes 201 long. If this fails the last index has
    // not moved yet, so the curve keeps the points it had.
    for (std::vector<double>* p : {m_pCurveX, m_pCurveY})
      if (static_cast<int>(p->size()) <= i) p->resize(static_cast<size_t>(i) + kCurveGrowth);
  } catch (const std::bad_alloc&) {
    OnOutOfMemory(false);
    return;
  }
  (*m_pCurveX)[static_cast<size_t>(i)] = x;
  (*m_pCurveY)[static_cast<size_t>(i)] = y;
  m_nLastCurvePoint = i;
  *m_pCurveLast = i;
}

bool CWell::GetCurvePoint(int i, double& x, double& y) const {
  if (!m_pCurveX || !m_pCurveY || i < 0 || i > m_nLastCurvePoint) return false;
  x = (*m_pCurveX)[static_cast<size_t>(i)];
  y = (*m_pCurveY)[static_cast<size_t>(i)];
  return true;
}

int CWell::GetCurvePointCount(int nKind) const {
  const int nLow = nKind & 0xFF;
  if (nLow >= 1 && nLow <= 6) return m_curveLast[nLow - 1] + 1;
  const int i = nKind >> 8;
  if (nLow == kCurveKindFamily && i >= 0 && i < static_cast<int>(m_familyLast.size()))
    return m_familyLast[static_cast<size_t>(i)] + 1;
  return 0;
}

// Leaves the shifted curve selected and returns the array capacity, not the number of points. For
// kind 0 or an unknown kind the last index is -1, so the loop does not touch the null pointers.
int CWell::OffsetCurve(double dx, double dy, int nKind) {
  const int n = SelectCurveArrays(nKind);
  for (int i = 0; i <= m_nLastCurvePoint; ++i) {
    (*m_pCurveX)[static_cast<size_t>(i)] += dx;
    (*m_pCurveY)[static_cast<size_t>(i)] += dy;
  }
  return n;
}

// The rule runs on copies cut to the points in use, and only the index k it finds is taken back to
// the stored arrays. So x and y come out in the curve's own coordinates even when the copies were
// turned into logarithms.
bool CWell::FindCurvePoint(int nKind, double& x, double& y, int nSelector, double dBound1, double dBound2,
                           int bXLog, int bYLog) {
  if (!SelectCurveArrays(nKind) || m_nLastCurvePoint < 0) return false;
  const int m = m_nLastCurvePoint;
  std::vector<double> vx(m_pCurveX->begin(), m_pCurveX->begin() + m + 1);
  std::vector<double> vy(m_pCurveY->begin(), m_pCurveY->begin() + m + 1);
  const LabelRule rule = RuleFor(nSelector);
  if (rule == LabelRule::LogFlattest) {
    // The rule compares slopes on logarithmic axes whatever the plot shows.
    if (!bXLog)
      for (double& v : vx) v = std::log10(std::max(v, kTiny));
    if (!bYLog) {
      for (double& v : vy) v = std::log10(std::max(v, kTiny));
      dBound1 = 0.001;
    }
  }
  auto central = [&](int i) { return SlopeOf(vx[i - 1], vy[i - 1], vx[i + 1], vy[i + 1]); };

  // This stands when a rule finds nothing; the lower limit of 0 covers curves of one or two
  // points.
  int k = std::max(0, m - 2);
  switch (rule) {
    case LabelRule::FirstAbove:
      for (int i = 2; i <= m - 3; ++i)
        if (vy[i] > dBound1) {
          k = i;
          break;
        }
      break;
    case LabelRule::BackBelow:
      // Walks back while the point reached is still above dBound2. With m = 10 and only points 7
      // and 8 above it, k goes 8, 7, 6 and stays at 6; if the values stay above, it ends at point
      // 2.
      for (int i = m - 2; i >= 2 && vy[k] > dBound2; --i) k = i;
      break;
    case LabelRule::FlattestSlope:
    case LabelRule::SteepestSlope:
    case LabelRule::SlopeNearOne:
    case LabelRule::SlopeNearHalf:
    case LabelRule::SharpestBend:
    case LabelRule::LogFlattest: {
      // The lowest score wins and a tie keeps the earlier point. Rules that look for a largest
      // value negate it: slopes of 2 and then 0.5 around a point give a bend score of -1.5.
      double dBest = std::numeric_limits<double>::infinity();
      for (int i = 1; i <= m - 2; ++i) {
        double dScore;
        if (rule == LabelRule::SharpestBend) {
          dScore = -std::fabs(SlopeOf(vx[i], vy[i], vx[i + 1], vy[i + 1]) -
                              SlopeOf(vx[i - 1], vy[i - 1], vx[i], vy[i]));
        } else {
          const double s = central(i);
          if (rule == LabelRule::LogFlattest && vy[i] < dBound1) continue;
          dScore = rule == LabelRule::FlattestSlope || rule == LabelRule::LogFlattest ? std::fabs(s)
                   : rule == LabelRule::SteepestSlope                                 ? -std::fabs(s)
                   : rule == LabelRule::SlopeNearOne                                  ? std::fabs(s - 1.0)
                                                                                      : std::fabs(s - 0.5);
        }
        if (std::isnan(dScore)) continue;
        // SlopeNearHalf and LogFlattest stop at the first score worse than the best: slopes 0.9,
        // 0.7, 0.52 and 0.3 score 0.4, 0.2, 0.02 and 0.2 against one half, so the search ends at
        // the fourth and keeps the third.
        if (dScore < dBest) {
          dBest = dScore;
          k = i;
        } else if ((rule == LabelRule::SlopeNearHalf || rule == LabelRule::LogFlattest) && dScore > dBest) {
          break;  // past the best point of a monotone curve
        }
      }
      break;
    }
    case LabelRule::Middle:
    case LabelRule::DefaultPoint:
      k = m / 2;
      break;
  }
  x = (*m_pCurveX)[static_cast<size_t>(k)];
  y = (*m_pCurveY)[static_cast<size_t>(k)];
  return true;
}

}  // namespace veld
