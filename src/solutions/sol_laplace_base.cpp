#include "solutions/sol_laplace_base.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <limits>
#include <numbers>

#include "numerics/laplace_inversion.h"
#include "platform/numeric_guards.h"

namespace veld {

namespace {

// The grid of the recovery's tables in ln t: three nodes an octave (about 10 a
// decade), where 6-point interpolation of the inversions' logarithms moves a
// recovery value by a few 1e-7 of the held head (early in the recovery of a leaky
// aquifer by up to about 1e-4), below what 8 or 16 Stehfest terms leave. On this
// grid the Stehfest arguments i ln2 / t of a node at even i are those of the node
// an octave later at i / 2, so a table's nodes share half their transforms.
constexpr double kTableStep = std::numbers::ln2 / 3.0;

// Samples on Talbot's contour of ContourInvert. 16 leave about 1e-8 of the residual
// drawdown at 1e-3 of the largest in the leaky recoveries (12 about 7e-6, 14 about 3e-7),
// as de Hoog's fixed pass did with 21 samples and its continued fraction, which cost more
// than the samples themselves in the recovery's tables of five kinds; the contour's
// rounding, exp(0.4 M) of the transform's, stays near 1e-13.
constexpr int kContourSamples = 16;

const TalbotRule& ContourRule() {
  static const TalbotRule rule = ComputeTalbotRule(kContourSamples);
  return rule;
}

// The tables' nodes on a contour come nine at a time, nodes 9j .. 9j + 8 (t from 8^j to
// 2^(8/3) 8^j), inverted together from the 25 samples of WindowHyperbolaRule: a node alone
// on Talbot's contour took 16, and the recovery's first value builds about a hundred.
constexpr int kWindowNodes = 9;
// The window's samples are taken at its start, and its inverses err by a share of their
// terms' moduli, the response's size there. A kind that has fallen by orders of magnitude
// since (a leaky unit response, what storage leaves of the held head) is the samples'
// rounding below this share of its terms' moduli: noise of either sign that moved with
// every change of a parameter (the recovery integrates it times t over ln t) and switched
// the interpolation in logarithms off and on. There the node is that share instead: a
// floor that is positive and smooth in the parameters, as Talbot's contour for one time
// left one (about 1e-11 of the response's range over t), and that meets a positive
// inverse where it crosses it.
constexpr double kWindowRounding = 1e-12;

// k / n rounded down (n > 0), for nodes k below 0 too.
int FloorDiv(int k, int n) {
  return k >= 0 ? k / n : -((n - 1 - k) / n);
}

// Node k's time 2^(k/3), made so that a node an octave away differs by exactly a
// power of 2 (and so does each of its Stehfest arguments, to the bit).
double NodeTime(int k) {
  static const double kThirds[3] = {1.0, std::cbrt(2.0), std::cbrt(4.0)};
  const int q = FloorDiv(k, 3);
  return std::ldexp(kThirds[k - 3 * q], q);
}

// The windows' factors: every window starts at a node 9j, a power of 2, so its times
// stand in the same ratios to its start, to the bit.
const HyperbolaFactors& WindowFactors() {
  static const HyperbolaFactors factors = [] {
    std::array<double, kWindowNodes> ratios;
    for (int i = 0; i < kWindowNodes; ++i) ratios[static_cast<size_t>(i)] = NodeTime(i) / NodeTime(0);
    return ComputeHyperbolaFactors(WindowHyperbolaRule(), ratios.data(), ratios.size());
  }();
  return factors;
}

// The slack of each sample of the windows (m_dSampleSlack): a transform that errs by a share
// d of itself at sample k moves a window's inverse at t_i by about d m_ki |F(z_k)|, m_ki the
// modulus of the sample's factor, and the inverse's floor is kWindowRounding times the sum
// of the terms' moduli, at least m_0i |F(z_0)|. A hundredth of the smallest ratio m_0i / m_ki
// over the window keeps the samples from z_17 on (|z| >= 14 |z_0|, where every kind's
// transform is no larger than at z_0 to within a small factor) below a hundredth of that
// floor each; the nearer samples keep the full accuracy.
const std::vector<double>& WindowSampleSlack() {
  static const std::vector<double> slack = [] {
    const HyperbolaFactors& f = WindowFactors();
    std::vector<double> v(WindowHyperbolaRule().nodes.size(), 1.0);
    for (size_t k = 0; k < v.size(); ++k) {
      double dRatio = 0.0;
      for (size_t i = 0; i < kWindowNodes; ++i)
        dRatio = std::max(dRatio, f.moduli[k * kWindowNodes + i] / f.moduli[i]);
      v[k] = std::max(1.0, 0.01 / dRatio);
    }
    return v;
  }();
  return slack;
}

}  // namespace

CSolLaplaceBase::CSolLaplaceBase() {
  m_nStehfestN = ComputeStehfestWeights(m_nStehfestN, m_stehfestWeights);
  m_convolution.SetNotifier(GetNumericsNotifier());
  // The convolution is a share of the held head, 1: beyond 1e-12 of it the
  // inversions' rounding is all there is to resolve (where the unit response of
  // a leaky aquifer has fallen to exp(-t/B^2), it is noise around 0).
  m_convolution.AbsTolerance = 1e-12;
}

double CSolLaplaceBase::LaplaceSecondary(double p) {
  KeptSolution(p);
  return m_dAuxResult;
}

double CSolLaplaceBase::LaplaceHalfP(double p) { return p * KeptSolution(p) / 2.0; }

double CSolLaplaceBase::KeptSolution(double p) {
  // A family that repeats its inversion changes its transform between passes: only
  // the first is kept.
  if (!m_tables.bBuilding || m_nRepetitions != 0) return LaplaceSolution(p, 0);
  if (const auto it = m_tables.transforms.find(p); it != m_tables.transforms.end()) {
    m_dAuxResult = it->second[1];
    return it->second[0];
  }
  const double F = LaplaceSolution(p, 0);
  m_tables.transforms.emplace(p, std::array<double, 2>{F, m_dAuxResult});
  return F;
}

double CSolLaplaceBase::InvertSecondary(double t) { return StehfestInvert(t, kInvertSecondary); }

double CSolLaplaceBase::InvertHalfP(double t) { return StehfestInvert(t, kInvertHalfP); }

bool CSolLaplaceBase::InversionConverged(double, double) { return true; }

double CSolLaplaceBase::ContourInvert(double t, ComplexTransformRef F) { return TalbotSum(ContourRule(), t, F); }

double CSolLaplaceBase::ContourInvert(double t, ComplexTransformRef F, Complex pole, Complex residue) {
  return TalbotSumLessPoles(ContourRule(), t, F, pole, residue);
}

bool CSolLaplaceBase::KindsOnContourAt(double t) const {
  // The recovery's integrals in logarithms reach times so small that the contour's
  // nodes would overflow; there Stehfest's real arguments still serve.
  return KindsOnContour() && t > kContourMinTime;
}

std::array<Complex, 2> CSolLaplaceBase::ContourKinds(Complex) { return {Complex(0.0), Complex(0.0)}; }

std::array<Complex, CSolLaplaceBase::kKinds> CSolLaplaceBase::KindTransforms(Complex p) {
  const auto [Q, g] = ContourKinds(p);
  std::array<Complex, kKinds> kinds{};
  kinds[kInvertSecondary] = Q;
  kinds[kInvertHalfP] = g;
  kinds[kInvertHeldRest] = 1.0 / p - Q * g;
  kinds[kInvertSecondaryStep] = Q / p;
  kinds[kInvertHalfPStep] = g / p;
  kinds[kInvertSecondaryRamp] = kinds[kInvertSecondaryStep] / p;
  kinds[kInvertHalfPRamp] = kinds[kInvertHalfPStep] / p;
  return kinds;
}

std::array<double, CSolLaplaceBase::kKinds> CSolLaplaceBase::ContourKindsAt(double t) {
  return TalbotSums<kKinds>(ContourRule(), t, [this](Complex p) { return KindTransforms(p); });
}

void CSolLaplaceBase::SetStehfestN(int nN) {
  if (NormalizeStehfestN(nN) == m_nStehfestN) return;
  m_nStehfestN = ComputeStehfestWeights(nN, m_stehfestWeights);
}

double CSolLaplaceBase::LateStehfestShare(double t) const {
  if (m_nStehfestN != m_nLateFromN || !(m_dFrontTime > 0.0)) return 0.0;
  const double x = std::log10(t / m_dFrontTime) - m_dLateDecades;  // 0 where the blend starts, 1 a decade on
  if (!(x > 0.0)) return 0.0;
  if (x >= 1.0) return 1.0;
  return x * x * x * (10.0 + x * (-15.0 + 6.0 * x));  // its first two derivatives 0 at both ends
}

double CSolLaplaceBase::StehfestInvert(double t, int nKind) {
  const double a = std::numbers::ln2 / t;
  m_nRepetitions = 0;
  double dPrevious = 0.0;
  for (;;) {
    // Both counts sample at i ln2 / t, so a share of the late weights costs no sample more.
    // Taken each pass: a family that repeats its inversion may change the count between.
    const double dLate = LateStehfestShare(t);
    const std::vector<double>* pWeights = &m_stehfestWeights;
    int nN = m_nStehfestN;
    if (dLate > 0.0) {
      static const std::vector<double> kLate = [] {
        std::vector<double> w;
        ComputeStehfestWeights(kLateStehfestN, w);
        return w;
      }();
      if (dLate >= 1.0) {
        pWeights = &kLate;
        nN = kLateStehfestN;
      } else {
        m_blendedWeights.assign(m_stehfestWeights.size(), 0.0);
        for (size_t i = 1; i < m_stehfestWeights.size(); ++i)
          m_blendedWeights[i] = (1.0 - dLate) * m_stehfestWeights[i] + (i < kLate.size() ? dLate * kLate[i] : 0.0);
        pWeights = &m_blendedWeights;
      }
    }
    const std::vector<double>& weights = *pWeights;
    double dAux = 0.0;
    const double dResult = StehfestSum(weights, nN, t, [&](double p, int i) {
      switch (nKind) {
        case kInvertSecondary: return LaplaceSecondary(p);
        case kInvertHalfP: return LaplaceHalfP(p);
        case kInvertHeldRest: return 1.0 / p - LaplaceSecondary(p) * LaplaceHalfP(p);
        case kInvertSecondaryStep: return LaplaceSecondary(p) / p;
        case kInvertHalfPStep: return LaplaceHalfP(p) / p;
        case kInvertSecondaryRamp: return LaplaceSecondary(p) / (p * p);
        case kInvertHalfPRamp: return LaplaceHalfP(p) / (p * p);
        default: {
          const double v = LaplaceSolution(p, i);
          if (m_bConstantHead) dAux += weights[static_cast<size_t>(i)] * m_dAuxResult;
          return v;
        }
      }
    });
    m_dAuxResult = a * dAux;
    if (InversionConverged(dResult, dPrevious) || m_nRepetitions + 1 >= kMaxInversionPasses) return dResult;
    ++m_nRepetitions;
    dPrevious = dResult;
  }
}

double CSolLaplaceBase::HeldRest(double T) {
  // What storage in the well (or a skin) leaves is never below 0; a negative
  // inverse is the rounding of 1/p - Q(p) g(p) where the two terms agree.
  return std::max(InvertKind(T, kInvertHeldRest, m_convolution.m_bTabulated), 0.0);
}

double CSolLaplaceBase::DirectInvert(double t, int nKind) {
  if (nKind >= kInvertSecondary && nKind <= kLastKeptKind && KindsOnContourAt(t))
    return ContourKindsAt(t)[static_cast<size_t>(nKind)];
  switch (nKind) {
    case kInvertSecondary: return InvertSecondary(t);
    case kInvertHalfP: return InvertHalfP(t);
    default: return StehfestInvert(t, nKind);
  }
}

double CSolLaplaceBase::InvertKind(double t, int nKind, bool bTabulated) {
  return bTabulated ? TabulatedInvert(t, nKind) : DirectInvert(t, nKind);
}

double CSolLaplaceBase::SlopeKind(double t, int nKind, bool bTabulated) {
  return bTabulated ? TabulatedSlope(t, nKind) : DirectSlope(t, nKind);
}

double CSolLaplaceBase::DirectSlope(double t, int nKind) {
  constexpr double h = 1e-3;
  return (DirectInvert(t * (1.0 + h), nKind) - DirectInvert(t * (1.0 - h), nKind)) / (2.0 * h * t);
}

double CSolLaplaceBase::TableProbeP(int j) const {
  return j == 0 ? std::numbers::ln2 / NodeTime(m_tables.nHigh)
                : m_nStehfestN * (std::numbers::ln2 / NodeTime(m_tables.nLow));
}

void CSolLaplaceBase::CNodeTable::Emplace(int k, double v) {
  if (m_entries.empty()) m_nFirst = k;
  if (k < m_nFirst) {
    // Room below for a window or more at once.
    const int nFirst = std::min(k, m_nFirst - kWindowNodes);
    m_entries.insert(m_entries.begin(), static_cast<size_t>(m_nFirst - nFirst), NodeEntry{});
    m_nFirst = nFirst;
  }
  const size_t i = static_cast<size_t>(static_cast<long>(k) - m_nFirst);
  if (i >= m_entries.size()) m_entries.resize(i + 1);
  NodeEntry& e = m_entries[i];
  if (e.bHeld) return;
  e.v = v;
  e.dLog = v > 0.0 ? std::log(v) : std::numeric_limits<double>::quiet_NaN();
  e.bHeld = true;
}

void CSolLaplaceBase::CNodeTable::Clear() {
  for (NodeEntry& e : m_entries) e.bHeld = false;
}

double CSolLaplaceBase::TableNode(int k, int nKind) {
  return TableEntry(k, nKind).v;
}

const CSolLaplaceBase::NodeEntry& CSolLaplaceBase::TableEntry(int k, int nKind) {
  CNodeTable& values = m_tables.values[static_cast<size_t>(nKind)];
  if (const NodeEntry* p = values.Find(k)) return *p;
  const int k0 = kWindowNodes * FloorDiv(k, kWindowNodes);
  if (KindsOnContourAt(NodeTime(k0))) {
    // Every node of the window, of every kind, from the same samples.
    std::array<double, kWindowNodes> times;
    for (int i = 0; i < kWindowNodes; ++i) times[static_cast<size_t>(i)] = NodeTime(k0 + i);
    // The samples come in the rule's order, each with its slack.
    const std::vector<double>& slack = WindowSampleSlack();
    size_t nSample = 0;
    const auto all = HyperbolaSums<kKinds>(
        WindowHyperbolaRule(), times[0], times,
        [&](Complex p) {
          m_dSampleSlack = nSample < slack.size() ? slack[nSample++] : 1.0;
          return KindTransforms(p);
        },
        &WindowFactors());
    m_dSampleSlack = 1.0;
    for (size_t i = 0; i < kWindowNodes; ++i)
      for (size_t j = kInvertSecondary; j <= kLastKeptKind; ++j) {
        const double dValue = all.value[i][j], dRounding = kWindowRounding * all.size[i][j];
        m_tables.values[j].Emplace(k0 + static_cast<int>(i),
                                   std::abs(dValue) >= dRounding ? dValue : dRounding);
      }
    // The tables' probes are taken at the ends of what their samples reached.
    NoteTableNodes(k0, k0 + kWindowNodes - 1);
  } else {
    m_tables.bBuilding = true;
    const double v = DirectInvert(NodeTime(k), nKind);
    m_tables.bBuilding = false;
    values.Emplace(k, v);
    NoteTableNodes(k, k);
  }
  return *values.Find(k);
}

void CSolLaplaceBase::NoteTableNodes(int kLow, int kHigh) {
  InversionTables& tb = m_tables;
  if (tb.nLow > tb.nHigh) {
    tb.nLow = kLow;
    tb.nHigh = kHigh;
  }
  tb.nLow = std::min(tb.nLow, kLow);
  tb.nHigh = std::max(tb.nHigh, kHigh);
}

bool CSolLaplaceBase::TablePlace(double t, int nKind, int& k, double& u) {
  const double s = std::log(t) / kTableStep;
  if (!(std::fabs(s) < INT_MAX / 2) || nKind < kInvertSecondary || nKind > kLastKeptKind) return false;
  const double dFloor = std::floor(s);
  k = static_cast<int>(dFloor);
  u = s - dFloor;
  return true;
}

bool CSolLaplaceBase::TableStencil(int k, int nKind, double (&v)[6]) {
  double dLogs[6];
  bool bLogs = true;
  for (int j = 0; j < 6; ++j) {
    const NodeEntry& e = TableEntry(k - 2 + j, nKind);
    v[j] = e.v;
    dLogs[j] = e.dLog;
    bLogs = bLogs && e.v > 0.0;
  }
  if (bLogs) std::copy(std::begin(dLogs), std::end(dLogs), std::begin(v));
  return bLogs;
}

double CSolLaplaceBase::TabulatedInvert(double t, int nKind) {
  int k = 0;
  double u = 0.0;
  if (!TablePlace(t, nKind, k, u)) return DirectInvert(t, nKind);
  if (u == 0.0) return TableNode(k, nKind);
  // Nodes k - 2 .. k + 3 around u in [0, 1).
  double v[6];
  const bool bLogs = TableStencil(k, nKind, v);
  double dSum = 0.0;
  for (int j = 0; j < 6; ++j) {
    double w = 1.0;
    for (int m = 0; m < 6; ++m)
      if (m != j) w *= (u - (m - 2)) / (j - m);
    dSum += w * v[j];
  }
  return bLogs ? std::exp(dSum) : dSum;
}

double CSolLaplaceBase::TabulatedSlope(double t, int nKind) {
  int k = 0;
  double u = 0.0, v[6];
  if (!TablePlace(t, nKind, k, u)) return DirectSlope(t, nKind);
  const bool bLogs = TableStencil(k, nKind, v);
  // The interpolant and its derivative in u, the Lagrange weights' derivatives by the
  // product rule (finite at the nodes themselves).
  double dSum = 0.0, dSlope = 0.0;
  for (int j = 0; j < 6; ++j) {
    double w = 1.0, dw = 0.0;
    for (int m = 0; m < 6; ++m) {
      if (m == j) continue;
      const double f = (u - (m - 2)) / (j - m);
      dw = dw * f + w / (j - m);
      w *= f;
    }
    dSum += w * v[j];
    dSlope += dw * v[j];
  }
  // u = ln t / kTableStep - k.
  const double dPerT = dSlope / (kTableStep * t);
  return bLogs ? std::exp(dSum) * dPerT : dPerT;
}

void CSolLaplaceBase::CheckInversionTables() {
  InversionTables& tb = m_tables;
  const std::array<double, 7> controls = {static_cast<double>(m_nStehfestN),
                                          static_cast<double>(GetSelectedOption()),
                                          m_dSeriesTolerance,
                                          m_dSeriesLimit,
                                          static_cast<double>(m_nMinSeriesTerms),
                                          static_cast<double>(m_nMaxSeriesTerms),
                                          static_cast<double>(m_nMaxSeriesTerms2)};
  bool bHold = tb.nLow <= tb.nHigh && tb.nProbedLow == tb.nLow && tb.nProbedHigh == tb.nHigh &&
               controls == tb.controls;
  for (int j = 0; bHold && j < 2; ++j) {
    const double F = LaplaceSolution(TableProbeP(j), 0);
    bHold = F == tb.probes[2 * j] && m_dAuxResult == tb.probes[2 * j + 1];
  }
  if (bHold) return;
  for (CNodeTable& values : tb.values) values.Clear();
  tb.transforms.clear();
  tb.nLow = tb.nProbedLow = 0;
  tb.nHigh = tb.nProbedHigh = -1;
  tb.controls = controls;
  tb.dReleasedAt = -1.0;
}

void CSolLaplaceBase::ProbeInversionTables() {
  InversionTables& tb = m_tables;
  if (tb.nLow > tb.nHigh || (tb.nProbedLow == tb.nLow && tb.nProbedHigh == tb.nHigh)) return;
  for (int j = 0; j < 2; ++j) {
    tb.probes[2 * j] = LaplaceSolution(TableProbeP(j), 0);
    tb.probes[2 * j + 1] = m_dAuxResult;
  }
  tb.nProbedLow = tb.nLow;
  tb.nProbedHigh = tb.nHigh;
}

double CSolLaplaceBase::ConvolutionRecovery(double dStopD) {
  const double T = m_dConvolutionEnd;
  if (!(dStopD > 0.0)) {
    // No head was held, so no discharge to read the recovery against.
    const double s = T > dStopD ? HeldRest(T) : 1.0;
    m_dAuxResult = 0.0;
    return s;
  }
  CheckInversionTables();
  m_convolution.m_bTabulated = true;
  const double s = T > dStopD ? ConvolutionRecoveryTabulated(dStopD) : 1.0;
  // The discharge as the held head's inversion gave it at the release, the same samples
  // summed with the same weights: read from the tables it differed by their interpolation
  // (1e-5 of it), and the curve per unit discharge stepped by that at the release. Kept
  // with the tables: they are emptied when the transform or the inversion changes.
  if (m_tables.dReleasedAt != dStopD) {
    m_tables.dReleased = StehfestInvert(dStopD, kInvertSecondary);
    m_tables.dReleasedAt = dStopD;
  }
  const double dReleased = m_tables.dReleased;
  m_convolution.m_bTabulated = false;
  ProbeInversionTables();
  // Last: the inversions and the tables' probes above leave their own second results.
  m_dAuxResult = dReleased;
  return s;
}

double CSolLaplaceBase::ConvolutionRecoveryTabulated(double dStopD) {
  const double T = m_dConvolutionEnd;
  // Each form errs by the inversions' relative error times its integral, so the
  // one whose integral is the smaller is taken: the convolution over the
  // recovery while the well has recovered less than half, the convolution over
  // the test when more (where 1 minus the other would be a difference of nearly
  // equal values, left below 0 by a few 1e-4 of their error).
  const auto early = [&]() { return 1.0 - m_convolution.IntegrateInLogs(dStopD, T); };
  const auto late = [&]() { return HeldRest(T) + m_convolution.IntegrateInLogs(0.0, dStopD); };
  // Which is which is told in advance by the discharge at the middle of the recovery
  // times the step response.
  const double d = T - dStopD;
  const bool bEarlyFirst =
      1.0 - TabulatedInvert(dStopD + d / 2.0, kInvertSecondary) * TabulatedInvert(d, kInvertHalfPStep) >= 0.5;
  double s = bEarlyFirst ? early() : late();
  // The other form where the first proves the wrong one, or failed.
  const bool bFirstFailed = m_convolution.ErrorCode != 0;
  if (bFirstFailed || (s < 0.5) == bEarlyFirst) {
    const double dOther = bEarlyFirst ? late() : early();
    if (m_convolution.ErrorCode == 0)
      s = dOther;
    else if (bFirstFailed) {
      // Neither form has a value: 0 would read as a well that has fully recovered.
      std::string strWhy = m_convolution.ErrorText();
      std::replace(strWhy.begin(), strWhy.end(), '\n', ' ');
      return NoValue("The recovery after the held head was released could not be computed: both of its "
                     "integrals failed (" + strWhy + ").");
    }
  }
  // The residual drawdown after the head is released lies between 0 and the head
  // that was held; only the inversions' rounding can leave that range.
  return m_bGuardSign ? std::clamp(s, 0.0, 1.0) : s;
}

double CLaplaceConvolutionIntegrand::Inverse(double t, int nKind) {
  return m_owner.InvertKind(t, nKind, m_bTabulated);
}

double CLaplaceConvolutionIntegrand::Slope(double t, int nKind) {
  return m_owner.SlopeKind(t, nKind, m_bTabulated);
}

double CLaplaceConvolutionIntegrand::Product(double x, double dRest, double dFloor) {
  if (!(x > 0.0) || !(dRest > 0.0)) return 0.0;
  double dHalfP = Inverse(dRest, CSolLaplaceBase::kInvertHalfP);
  if (dHalfP < 0.0) dHalfP = dFloor;
  return Inverse(x, CSolLaplaceBase::kInvertSecondary) * dHalfP;
}

double CLaplaceConvolutionIntegrand::Integrand(double x) {
  const double T = m_owner.m_dConvolutionEnd;
  switch (m_nVariable) {
    case kLogX: {
      const double e = std::exp(x);
      return e * Product(e, T - e, 0.0);
    }
    case kLogRest: {
      const double e = std::exp(x);
      return e * Product(T - e, e, 0.0);
    }
    default:
      if (x <= 0.0 || x >= T) return 0.0;
      return Product(x, T - x, kTiny);
  }
}

double CLaplaceConvolutionIntegrand::IntegrateInLogs(double x1, double x2) {
  constexpr double kCut = 10.0;  // e-folds below a part's upper end where it stops
  const double T = m_owner.m_dConvolutionEnd;
  const double m = x1 + (x2 - x1) / 2.0;
  const int nVariable = m_nVariable;
  // Below the cut one factor is taken as its value and slope at the cut, and the other
  // integrates in closed form against both: to its cumulative inversion (the cumulative
  // discharge or the unit step response) and to the integral of that, which is its first
  // moment about the cut. What is cut away is not small where the time scale of the flow
  // lies further below (at a dimensionless time of 1e25 the step response grows over 60
  // e-folds; with a skin the step response is the skin's loss at once). The factor taken
  // at the cut varies on the scale of its own time, at least the part's upper end, e^10
  // times the cut's: its line leaves about e^-20 of itself, what its value alone left at a
  // cut of 20 e-folds, where the integral over the decades between cost twice the tables.
  const auto part = [&](int nPart, double dLow, double dHigh, int nCumulative, int nRamp, int nOther) {
    const double lnHigh = std::log(dHigh);
    const double lnCut = lnHigh - kCut;
    if (!(dLow > 0.0) || std::log(dLow) < lnCut) {
      const double dCut = std::exp(lnCut);
      const double dCumulativeLow = dLow > 0.0 ? Inverse(dLow, nCumulative) : 0.0;
      const double dBelow = Inverse(dCut, nCumulative) - dCumulativeLow;
      // The integral of (dCut - x) times the factor over [dLow, dCut].
      const double dMoment =
          Inverse(dCut, nRamp) - (dLow > 0.0 ? Inverse(dLow, nRamp) + (dCut - dLow) * dCumulativeLow : 0.0);
      double dOther = Inverse(T - dCut, nOther), dSlope = Slope(T - dCut, nOther);
      // A negative unit response is an inversion's artefact (see Product).
      if (nPart == kLogX && dOther < 0.0) dOther = dSlope = 0.0;
      m_nVariable = nPart;
      return Integrate(lnCut, lnHigh) + std::max(dBelow, 0.0) * dOther + std::max(dMoment, 0.0) * dSlope;
    }
    m_nVariable = nPart;
    return Integrate(std::log(dLow), lnHigh);
  };
  double dSum = part(kLogX, x1, m, CSolLaplaceBase::kInvertSecondaryStep, CSolLaplaceBase::kInvertSecondaryRamp,
                     CSolLaplaceBase::kInvertHalfP);
  if (ErrorCode == 0)
    dSum += part(kLogRest, T - x2, T - m, CSolLaplaceBase::kInvertHalfPStep, CSolLaplaceBase::kInvertHalfPRamp,
                 CSolLaplaceBase::kInvertSecondary);
  m_nVariable = nVariable;
  return dSum;
}

}  // namespace veld
