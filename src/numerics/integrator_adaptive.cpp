// The adaptive method of CIntegrator: QUADPACK's QAGS strategy (bisection of the
// interval with the largest error, Wynn's epsilon extrapolation) driven by the
// nested interpolatory rules of ACM TOMS Algorithm 691, whose function values a
// bisected interval hands down to its halves. Where this departs from QAGS it
// follows Algorithm 691: the roundoff test at the start uses 10 epmach, and the
// extrapolation starts once the large intervals carry less than 0.3 of the
// tolerance.
//
// Arrays are 1-based like the QUADPACK routines they follow, which keeps the
// bookkeeping checkable line by line against the published algorithm.

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>

#include "numerics/integrator.h"
#include "numerics/quadrature_rules.h"

namespace veld {

namespace {

constexpr int kNodes = 21;                               // nodes of the largest rule
constexpr int kRuleCount = 4;                            // 13, 19, 27 and 41 points
constexpr int kRuleNodes[kRuleCount] = {7, 10, 14, 21};  // non-negative nodes per rule
constexpr int kRuleOffset[kRuleCount] = {0, 7, 17, 31};  // first weight of each rule
constexpr int kInheritedRule = 1;                        // a half always gets the 19-point nodes
constexpr int kEndNode = 6;                              // the node x = 1
constexpr int kEpsTableSize = 52;                        // Wynn table (50 entries and 2 spare)

// For node k of a half: the parent's node index that coincides with it, on the
// half's outer side (x -> (1 + x)/2) and inner side (x -> (1 - x)/2), -1 if none.
struct InheritMap {
  std::array<int, kNodes> nOuter{};
  std::array<int, kNodes> nInner{};
};

constexpr int FindNode(double x) {
  for (int k = 0; k < kNodes; ++k)
    if (quad_rules::kNestedNodes[k] == x) return k;
  return -1;
}

constexpr InheritMap MakeInheritMap() {
  InheritMap m;
  for (int k = 0; k < kNodes; ++k) {
    m.nOuter[k] = FindNode((1.0 + quad_rules::kNestedNodes[k]) / 2.0);
    m.nInner[k] = FindNode((1.0 - quad_rules::kNestedNodes[k]) / 2.0);
  }
  return m;
}

constexpr InheritMap kInherit = MakeInheritMap();

// QUADPACK's QPSRT: keeps iord[1..] in descending order of the error estimates,
// looking only as deep as the intervals that can still be bisected, and returns
// the interval to bisect next in maxerr / ermax.
void SortErrors(int limit, int last, int& maxerr, double& ermax, const double* elist, int* iord, int& nrmax) {
  if (last <= 2) {
    iord[1] = 1;
    iord[2] = 2;
  } else {
    double errmax = elist[maxerr];
    // Only when subdivision raised the error does the insertion start above nrmax.
    if (nrmax != 1) {
      int ido = nrmax - 1;
      for (int i = 1; i <= ido; ++i) {
        int isucc = iord[nrmax - 1];
        if (errmax <= elist[isucc]) break;
        iord[nrmax] = isucc;
        --nrmax;
      }
    }
    int jupbn = last;
    if (last > limit / 2 + 2) jupbn = limit + 3 - last;
    double errmin = elist[last];
    int jbnd = jupbn - 1;
    int ibeg = nrmax + 1;
    int i = ibeg;
    bool bInserted = false;
    for (; i <= jbnd; ++i) {
      int isucc = iord[i];
      if (errmax >= elist[isucc]) {
        bInserted = true;
        break;
      }
      iord[i - 1] = isucc;
    }
    if (!bInserted) {
      iord[jbnd] = maxerr;
      iord[jupbn] = last;
    } else {
      // errmax went in at i - 1; insert errmin bottom-up.
      iord[i - 1] = maxerr;
      int k = jbnd;
      bool bPlaced = false;
      for (int j = i; j <= jbnd; ++j) {
        int isucc = iord[k];
        if (errmin < elist[isucc]) {
          iord[k + 1] = last;
          bPlaced = true;
          break;
        }
        iord[k + 1] = isucc;
        --k;
      }
      if (!bPlaced) iord[i] = last;
    }
  }
  maxerr = iord[nrmax];
  ermax = elist[maxerr];
}

// QUADPACK's QELG: Wynn's epsilon algorithm on epstab[1..n]. Returns the
// extrapolated value and its error (from the last three results once there are
// enough); n may shrink when parts of the table are dropped.
void Extrapolate(int& n, double* epstab, double& result, double& abserr, double* res3la, int& nres) {
  const double epmach = DBL_EPSILON;
  const double oflow = DBL_MAX;
  ++nres;
  abserr = oflow;
  result = epstab[n];
  if (n < 3) {
    abserr = std::max(abserr, 5.0 * epmach * std::fabs(result));
    return;
  }
  const int limexp = 50;
  epstab[n + 2] = epstab[n];
  int newelm = (n - 1) / 2;
  epstab[n] = oflow;
  int num = n;
  int k1 = n;
  for (int i = 1; i <= newelm; ++i) {
    int k2 = k1 - 1;
    int k3 = k1 - 2;
    double res = epstab[k1 + 2];
    double e0 = epstab[k3];
    double e1 = epstab[k2];
    double e2 = res;
    double e1abs = std::fabs(e1);
    double delta2 = e2 - e1;
    double err2 = std::fabs(delta2);
    double tol2 = std::max(std::fabs(e2), e1abs) * epmach;
    double delta3 = e1 - e0;
    double err3 = std::fabs(delta3);
    double tol3 = std::max(e1abs, std::fabs(e0)) * epmach;
    if (err2 <= tol2 && err3 <= tol3) {
      // e0, e1 and e2 agree to machine accuracy: converged.
      result = res;
      abserr = err2 + err3;
      abserr = std::max(abserr, 5.0 * epmach * std::fabs(result));
      return;
    }
    double e3 = epstab[k1];
    epstab[k1] = e1;
    double delta1 = e1 - e3;
    double err1 = std::fabs(delta1);
    double tol1 = std::max(e1abs, std::fabs(e3)) * epmach;
    bool bCut = err1 <= tol1 || err2 <= tol2 || err3 <= tol3;
    double ss = 0.0;
    if (!bCut) {
      ss = 1.0 / delta1 + 1.0 / delta2 - 1.0 / delta3;
      bCut = std::fabs(ss * e1) <= 1e-4;  // irregular behaviour in the table
    }
    if (bCut) {
      n = i + i - 1;
      break;
    }
    res = e1 + 1.0 / ss;
    epstab[k1] = res;
    k1 -= 2;
    double error = err2 + std::fabs(res - e2) + err3;
    if (error <= abserr) {
      abserr = error;
      result = res;
    }
  }
  // Shift the table.
  if (n == limexp) n = 2 * (limexp / 2) - 1;
  int ib = (num % 2 == 0) ? 2 : 1;
  int ie = newelm + 1;
  for (int i = 1; i <= ie; ++i) {
    epstab[ib] = epstab[ib + 2];
    ib += 2;
  }
  if (num != n) {
    int indx = num - n + 1;
    for (int i = 1; i <= n; ++i) epstab[i] = epstab[indx++];
  }
  if (nres < 4) {
    res3la[nres] = result;
    abserr = oflow;
  } else {
    abserr = std::fabs(result - res3la[3]) + std::fabs(result - res3la[2]) + std::fabs(result - res3la[1]);
    res3la[1] = res3la[2];
    res3la[2] = res3la[3];
    res3la[3] = result;
  }
  abserr = std::max(abserr, 5.0 * epmach * std::fabs(result));
}

}  // namespace

// f at node k on one side of the midpoint of [a, b]; the end node is taken at the
// end itself so that rounding never steps outside the interval.
double CIntegrator::NodeValue(double a, double b, int k, bool bRightSide) {
  if (k == kEndNode) return Integrand(bRightSide ? b : a);
  const double c = 0.5 * (a + b);
  const double dx = 0.5 * (b - a) * quad_rules::kNestedNodes[k];
  return Integrand(bRightSide ? c + dx : c - dx);
}

CIntegrator::RuleResult CIntegrator::LocalRule(double a, double b, int nKey, double* pRight, int& nRight,
                                               double* pLeft, int& nLeft) {
  const double epmach = DBL_EPSILON;
  const double uflow = DBL_MIN;
  const double oflow = DBL_MAX;
  const double h = 0.5 * (b - a);
  const double dh = std::fabs(h);
  nKey = std::clamp(nKey, 0, 4);
  const int nFirst = std::max(nKey - 2, 0);
  const int nLast = std::min(nKey + 1, kRuleCount - 1);

  auto ensure = [&](int nNeeded) {
    for (; nRight < nNeeded; ++nRight) pRight[nRight] = NodeValue(a, b, nRight, true);
    for (; nLeft < nNeeded; ++nLeft) pLeft[nLeft] = NodeValue(a, b, nLeft, false);
  };
  auto rule = [&](int r) {
    ensure(kRuleNodes[r]);
    const double* w = quad_rules::kNestedWeights + kRuleOffset[r];
    double s = 0.0;
    for (int k = 0; k < kRuleNodes[r]; ++k) s += w[k] * (pRight[k] + pLeft[k]);
    return s;
  };

  RuleResult rr{rule(nFirst) * h, oflow, 0.0, 0.0};
  double resg = rr.dResult;
  double erra = oflow;
  for (int r = nFirst + 1; r <= nLast; ++r) {
    double s = rule(r);
    rr.dResult = s * h;
    if (r == nFirst + 1) {
      // The integrals of |f| and |f - mean| come from the second rule only.
      const double* w = quad_rules::kNestedWeights + kRuleOffset[r];
      const double dMean = 0.5 * s;
      double dAbs = 0.0;
      double dAsc = 0.0;
      for (int k = 0; k < kRuleNodes[r]; ++k) {
        dAbs += w[k] * (std::fabs(pRight[k]) + std::fabs(pLeft[k]));
        dAsc += w[k] * (std::fabs(pRight[k] - dMean) + std::fabs(pLeft[k] - dMean));
      }
      rr.dAbs = dAbs * dh;
      rr.dAsc = dAsc * dh;
    }
    double error = std::fabs(rr.dResult - resg);
    if (rr.dAsc != 0.0 && error != 0.0)
      error = rr.dAsc * std::min(1.0, std::pow(200.0 * error / rr.dAsc, 1.5));
    if (rr.dAbs > uflow / (10.0 * epmach)) error = std::max(10.0 * epmach * rr.dAbs, error);
    rr.dError = error;
    // Stop when the next rule brought too little, or the error is at roundoff level.
    if (error > 0.16 * erra || 1000.0 * epmach * rr.dAbs > error) break;
    resg = rr.dResult;
    erra = error;
  }
  return rr;
}

void CIntegrator::InheritValues(const double* pParent, int nParent, bool bOuter, double a, double b,
                                bool bRightSide, double* pHalf, int& nHalf) {
  const std::array<int, kNodes>& map = bOuter ? kInherit.nOuter : kInherit.nInner;
  bool bHave[kNodes] = {};
  for (int k = 0; k < kNodes; ++k) {
    int p = map[k];
    if (p >= 0 && p < nParent) {
      pHalf[k] = pParent[p];
      bHave[k] = true;
    }
  }
  const int nBase = kRuleNodes[kInheritedRule];
  for (int k = 0; k < nBase; ++k) {
    if (!bHave[k]) {
      pHalf[k] = NodeValue(a, b, k, bRightSide);
      bHave[k] = true;
    }
  }
  nHalf = nBase;
  while (nHalf < kNodes && bHave[nHalf]) ++nHalf;
}

double CIntegrator::IntegrateAdaptive(double a, double b) {
  ErrorEstimate = 0.0;
  IntervalCount = 0;
  const int limit = SubdivisionLimit;
  if (limit <= 0) return 0.0;
  if (limit > m_work.GetCapacity()) {
    int nFailed = m_work.Grow(limit);
    if (nFailed != 0) {
      ErrorCode = -nFailed;
      Notify(kNumericsOutOfMemoryText, CNumericsNotifier::Severity::Stop);
      return 0.0;
    }
  }
  const double epmach = DBL_EPSILON;
  const double uflow = DBL_MIN;
  const double oflow = DBL_MAX;
  if (AbsTolerance <= 0.0 && RelTolerance < std::max(50.0 * epmach, 5e-29)) {
    ErrorCode = kIntegralInvalidTolerance;
    return 0.0;
  }

  double* alist = m_work.m_left.data();
  double* blist = m_work.m_right.data();
  double* rlist = m_work.m_integral.data();
  double* elist = m_work.m_error.data();
  int* iord = m_work.m_order.data();
  int* nrlist = m_work.m_countRight.data();
  int* nllist = m_work.m_countLeft.data();
  auto valuesRight = [&](int slot) { return m_work.m_valuesRight.data() + kNodes * slot; };
  auto valuesLeft = [&](int slot) { return m_work.m_valuesLeft.data() + kNodes * slot; };

  // First approximation over the whole interval.
  int ier = 0;
  double* fr = valuesRight(1);
  double* fl = valuesLeft(1);
  fr[0] = fl[0] = Integrand(0.5 * (a + b));
  nrlist[1] = nllist[1] = 1;
  RuleResult first = LocalRule(a, b, 2, fr, nrlist[1], fl, nllist[1]);
  double result = first.dResult;
  double abserr = first.dError;
  const double defabs = first.dAbs;
  const double resabs = first.dAsc;
  const double dres = std::fabs(result);
  double errbnd = std::max(AbsTolerance, RelTolerance * dres);
  int last = 1;
  alist[1] = a;
  blist[1] = b;
  rlist[1] = result;
  elist[1] = abserr;
  iord[1] = 1;
  if (abserr <= 10.0 * epmach * defabs && abserr > errbnd) ier = 2;
  if (limit == 1) ier = 1;
  if (ier != 0 || (abserr <= errbnd && abserr != resabs) || abserr == 0.0) {
    ErrorCode = ier;
    ErrorEstimate = abserr;
    IntervalCount = 1;
    return result;
  }

  double rlist2[kEpsTableSize + 1] = {};
  double res3la[4] = {};
  rlist2[1] = result;
  double errmax = abserr;
  int maxerr = 1;
  double area = result;
  double errsum = abserr;
  abserr = oflow;
  int nrmax = 1;
  int nres = 0;
  int numrl2 = 2;
  int ktmin = 0;
  bool extrap = false;
  bool noext = false;
  int ierro = 0;
  int iroff1 = 0, iroff2 = 0, iroff3 = 0;
  const int ksgn = (dres >= (1.0 - 50.0 * epmach) * defabs) ? 1 : -1;
  double small = 0.0, erlarg = 0.0, ertest = 0.0, correc = 0.0;
  bool bSumIntervals = false;

  for (last = 2; last <= limit; ++last) {
    // Bisect the interval with the nrmax-th largest error; each half inherits the
    // parent's values on its side.
    const double a1 = alist[maxerr];
    const double b1 = 0.5 * (alist[maxerr] + blist[maxerr]);
    const double a2 = b1;
    const double b2 = blist[maxerr];
    const double erlast = errmax;
    double fr1[kNodes], fl1[kNodes], fr2[kNodes], fl2[kNodes];
    int nr1, nl1, nr2, nl2;
    const double* pr = valuesRight(maxerr);
    const double* pl = valuesLeft(maxerr);
    InheritValues(pl, nllist[maxerr], true, a1, b1, false, fl1, nl1);
    InheritValues(pl, nllist[maxerr], false, a1, b1, true, fr1, nr1);
    InheritValues(pr, nrlist[maxerr], true, a2, b2, true, fr2, nr2);
    InheritValues(pr, nrlist[maxerr], false, a2, b2, false, fl2, nl2);
    RuleResult h1 = LocalRule(a1, b1, 2, fr1, nr1, fl1, nl1);
    RuleResult h2 = LocalRule(a2, b2, 2, fr2, nr2, fl2, nl2);

    // Improve the running integral and error, and watch for roundoff.
    const double area12 = h1.dResult + h2.dResult;
    const double erro12 = h1.dError + h2.dError;
    errsum = errsum + erro12 - errmax;
    area = area + area12 - rlist[maxerr];
    if (h1.dAsc != h1.dError && h2.dAsc != h2.dError) {
      if (std::fabs(rlist[maxerr] - area12) <= 1e-5 * std::fabs(area12) && erro12 >= 0.99 * errmax) {
        if (extrap)
          ++iroff2;
        else
          ++iroff1;
      }
      if (last > 10 && erro12 > errmax) ++iroff3;
    }
    errbnd = std::max(AbsTolerance, RelTolerance * std::fabs(area));
    if (iroff1 + iroff2 >= 10 || iroff3 >= 20) ier = 2;
    if (iroff2 >= 5) ierro = 3;
    if (last == limit) ier = 1;
    if (std::max(std::fabs(a1), std::fabs(b2)) <= (1.0 + 100.0 * epmach) * (std::fabs(a2) + 1000.0 * uflow))
      ier = 4;

    // The half with the larger error keeps the parent's slot, the other takes slot last.
    auto store = [&](int slot, double aa, double bb, const RuleResult& r, const double* vr, int nr,
                     const double* vl, int nl) {
      alist[slot] = aa;
      blist[slot] = bb;
      rlist[slot] = r.dResult;
      elist[slot] = r.dError;
      std::copy(vr, vr + kNodes, valuesRight(slot));
      std::copy(vl, vl + kNodes, valuesLeft(slot));
      nrlist[slot] = nr;
      nllist[slot] = nl;
    };
    if (h2.dError > h1.dError) {
      store(maxerr, a2, b2, h2, fr2, nr2, fl2, nl2);
      store(last, a1, b1, h1, fr1, nr1, fl1, nl1);
    } else {
      store(maxerr, a1, b1, h1, fr1, nr1, fl1, nl1);
      store(last, a2, b2, h2, fr2, nr2, fl2, nl2);
    }
    SortErrors(limit, last, maxerr, errmax, elist, iord, nrmax);

    if (errsum <= errbnd) {
      bSumIntervals = true;
      break;
    }
    if (ier != 0) break;
    if (last == 2) {
      small = std::fabs(b - a) * 0.375;
      erlarg = errsum;
      ertest = errbnd;
      rlist2[2] = area;
      continue;
    }
    if (noext) continue;
    erlarg -= erlast;
    if (std::fabs(b1 - a1) > small) erlarg += erro12;
    if (!extrap) {
      // Extrapolate only once the interval to bisect next is among the smallest.
      if (std::fabs(blist[maxerr] - alist[maxerr]) > small) continue;
      extrap = true;
      nrmax = 2;
    }
    if (ierro != 3 && erlarg > 0.3 * ertest) {
      // The small intervals carry the error: first bisect the large ones that
      // still hold more than their share.
      int jupbnd = last;
      if (last > 2 + limit / 2) jupbnd = limit + 3 - last;
      bool bLargeFound = false;
      for (int k = nrmax; k <= jupbnd; ++k) {
        maxerr = iord[nrmax];
        errmax = elist[maxerr];
        if (std::fabs(blist[maxerr] - alist[maxerr]) > small) {
          bLargeFound = true;
          break;
        }
        ++nrmax;
      }
      if (bLargeFound) continue;
    }
    // Extrapolate.
    ++numrl2;
    rlist2[numrl2] = area;
    double reseps = 0.0, abseps = 0.0;
    Extrapolate(numrl2, rlist2, reseps, abseps, res3la, nres);
    ++ktmin;
    if (ktmin > 5 && abserr < 1e-3 * errsum) ier = 5;
    if (abseps < abserr) {
      ktmin = 0;
      abserr = abseps;
      result = reseps;
      correc = erlarg;
      ertest = std::max(AbsTolerance, RelTolerance * std::fabs(reseps));
      if (abserr <= ertest) break;
    }
    // Prepare the bisection of the smallest interval.
    if (numrl2 == 1) noext = true;
    if (ier == 5) break;
    maxerr = iord[1];
    errmax = elist[maxerr];
    nrmax = 1;
    extrap = false;
    small *= 0.5;
    erlarg = errsum;
  }
  last = std::min(last, limit);

  // Choose between the extrapolated result and the sum of the intervals.
  bool bDivergenceTest = true;
  if (!bSumIntervals) {
    if (abserr == oflow) {
      bSumIntervals = true;
    } else if (ier + ierro != 0) {
      if (ierro == 3) abserr += correc;
      if (ier == 0) ier = 3;
      if (result != 0.0 && area != 0.0) {
        if (abserr / std::fabs(result) > errsum / std::fabs(area)) bSumIntervals = true;
      } else if (abserr > errsum) {
        bSumIntervals = true;
      } else if (area == 0.0) {
        bDivergenceTest = false;
      }
    }
  }
  if (bSumIntervals) {
    result = 0.0;
    for (int k = 1; k <= last; ++k) result += rlist[k];
    abserr = errsum;
  } else if (bDivergenceTest) {
    if (!(ksgn == -1 && std::max(std::fabs(result), std::fabs(area)) <= defabs * 0.01)) {
      // A ratio outside [0.01, 100] (an infinite one when area is 0) or an error
      // sum above the area marks the integral as divergent.
      bool bRatioOut = area != 0.0 ? (0.01 > result / area || result / area > 100.0) : result != 0.0;
      if (bRatioOut || errsum > std::fabs(area)) ier = 6;
    }
  }
  if (ier > 2) --ier;
  ErrorCode = ier;
  ErrorEstimate = abserr;
  IntervalCount = last;
  return result;
}

}  // namespace veld
