#pragma once
// The observation terms of an unconfined eigenfunction series beyond its last summed term,
// at a piezometer just below the water table seen from a fully penetrating source, or
// (through a weight of the caller's, see CWaterTablePiezometer) any sum of smooth functions
// of the root times waves e^(i omega eps), |omega| <= 1.
//
// The modes cos(eps z) over the roots of eps tan(eps) = c weigh a term by
// sin(eps) cos(eps z) / (eps times the mode's squared norm). At a piezometer rho below the
// water table (z = 1 - rho) the root equation turns that weight into the smooth
//   2c (eps cos(eps rho) + c sin(eps rho)) / (eps (eps^2 + c^2 + c)),
// so that H(u) = that times the kernel of psi = sqrt(psiP + vertical eps^2), at the root eps(u)
// of u = 1 + (eps - atan(c/eps)) / pi, is an analytic function of u whose values at the
// integers are the terms. Its period in u is about 2/rho, hundreds of terms 1 cm below the
// water table: no mean over the tail and no sum of its waves beyond the last term holds it.
// Abel and Plana's formula sums it outright:
//   sum_(j > J) H(j) = int_J^oo H du - H(J)/2 + i int_0^oo (H(J+iy) - H(J-iy)) / (e^(2 pi y) - 1) dy,
// valid where H is analytic for Re u >= J and grows slower than e^(2 pi |Im u|) (it grows as
// e^(pi rho |Im u|)). The first integral is over eps with du = (eps^2 + c^2 + c) /
// (pi (eps^2 + c^2)) deps: (c/pi) (e^(i eps rho) / (eps (eps + ic)) + e^(-i eps rho) /
// (eps (eps - ic))) times the kernel. Each wave is taken along a ray from the last root
// toward its own decay (up for e^(i eps rho), down for the other): far out the kernel falls
// as e^(-distance sqrt(vertical) eps), and at the angle atan(rho / (distance
// sqrt(vertical))) the two fall together without turning; no more than an eighth of a turn,
// so that between the real axis and either ray lie no poles (eps = -+ic, Re c > 0 wherever
// Re p > 0) and no branch point of psi (+-i sqrt(psiP / vertical): on the imaginary axis for
// real p, and for complex p with Re p > 0 at least an eighth of a turn above or below the
// real axis seen from the origin, and so from the last root); psiP + vertical eps^2 keeps a
// positive real part there, off the square root's cut. On the real axis the rays are
// conjugate.

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <numbers>
#include <type_traits>
#include <utility>
#include <vector>

#include "numerics/complex_arithmetic.h"
#include "numerics/complex_bessel.h"
#include "numerics/quadrature_rules.h"
#include "platform/math_constants.h"

namespace veld {

// The 12-point Gauss-Laguerre rule (numpy.polynomial.laguerre.laggauss(12)).
inline constexpr double kGaussLaguerre12X[] = {0.1157221173580205, 0.6117574845151308, 1.512610269776419,
                                               2.833751337743507,  4.5992276394183484, 6.844525453115177,
                                               9.621316842456867,  13.006054993306348, 17.116855187462257,
                                               22.151090379397004, 28.487967250984,    37.09912104446692};
inline constexpr double kGaussLaguerre12W[] = {
    0.26473137105543654,    0.3777592758731421,    0.24408201131987906,    0.09044922221168182,
    0.020102381154634218,   0.0026639735418653335, 0.0002032315926630013,  8.365055856819926e-06,
    1.6684938765409212e-07, 1.342391030515004e-09, 3.0616016350351023e-12, 8.148077467426094e-16};

// The 30-point Gauss-Laguerre rule (nodes found and weights taken at 60 digits with mpmath: numpy's
// laggauss(30) weights are some 1e-14 off, which the rule then missed by).
inline constexpr double kGaussLaguerre30X[] = {
    0.047407180540804851, 0.24992391675316022, 0.61483345439276828, 1.1431958256661008, 1.8364545546225723,
    2.6965218745572152,   3.7258145077795089,  4.9272937658498824,  6.3045155909650745, 7.8616932933702605,
    9.6037759854792621,   11.53654659795614,   13.666744693064236,  16.002221188981066, 18.55213484014315,
    21.327204321783129,   24.340035764532693,  27.605554796780961,  31.141586701111236, 34.96965200824907,
    39.116084949067889,   43.613652908484828,  48.5039861638042,    53.841385406507506, 59.699121859235495,
    66.18061779443849,    73.441238595559882,  81.736810506727686,  91.556466522536838, 104.15752443105889};
inline constexpr double kGaussLaguerre30W[] = {
    0.11604408602039326,    0.22085112475069602,    0.24139982758787346,    0.19463676844641673,
    0.12372841596688099,    0.063678780368988269,   0.026860475273380519,   0.0093380708816042351,
    0.0026806968913369005,  0.00063512912194087765, 0.00012390745990688662, 1.9828788438952961e-5,
    2.5893509291314846e-6,  2.7409428405360852e-7,  2.3328311650257962e-8,  1.5807455747783781e-9,
    8.4274791230570479e-11, 3.4851612349079771e-12, 1.0990180597534727e-13, 2.5883126649592354e-15,
    4.4378380598403009e-17, 5.365918308212354e-19,  4.3939468922917158e-21, 2.3114097943886494e-23,
    7.2745884982925408e-26, 1.2391497014482744e-28, 9.8323750831056357e-32, 2.8423235534027969e-35,
    1.8786080317495716e-39, 8.7459804404651876e-45};

// The geometry of the sum: the piezometer rho below the water table (in units of the
// thickness; for the piezometer's own weight below), psi^2 = psiP + vertical eps^2, and the
// kernel's fall far out, as e^(-distance psi), which is also the rate at which it changes
// along the ray.
class CWaterTableRays;
struct WaterTableTailGeometry {
  double rho = 0.0;
  double vertical = 0.0;
  double distance = 1.0;
  int rootIterations = 100;
  // Where the kernel is K0(psi) itself, or the quotient below (radius): the rays' nodes shared by
  // the transforms of one parameter vector (see CWaterTableRays), and the index J of the last
  // summed term.
  CWaterTableRays* rays = nullptr;
  int lastTerm = 0;
  // The rays' own panels by the rules of the shared ones (see CWaterTableRays), where the caller
  // takes them: fewer nodes where the integrand falls slowly (a piezometer at the water table
  // before the arrival, 40 % fewer) and where the branch points lie near 0.
  bool longPanels = false;
  // Where the kernel is an observation point's K0(radius psi) / (psi K1(psi)), seen from a well of
  // finite radius (radius = r_D > 1, distance r_D - 1): the shared rays' coefficients are that
  // quotient's. 0: the kernel is K0(psi).
  double radius = 0.0;
  // The vertical lines' roots with atan from its series where the argument is small (see
  // SmallArgumentAtan): the same roots to their rounding, where the library's complex atan was a
  // seventh of a shallow piezometer's tail on the contour.
  bool seriesAtan = false;
};

// atan(z) by its Maclaurin series where |z| <= 0.1 (nine terms leave less than 1e-19 of it; beyond, the
// library's): the vertical lines' roots take it of c (eps_J - eps) / (eps eps_J + c^2), which stays
// below a tenth where eps_J is large beside c and beside the line's reach from it.
inline Complex SmallArgumentAtan(Complex z) {
  const Complex w = z * z;
  if (!(std::norm(w) <= 1e-4)) return std::atan(z);
  constexpr int kTerms = 9;
  Complex v = 1.0 / (2 * kTerms - 1);
  for (int k = kTerms - 2; k >= 0; --k) v = 1.0 / (2 * k + 1) - Times(w, v);  // 1 - w (1/3 - w (1/5 - ...))
  return Times(z, v);
}

// The rules' bound on the width of a panel of a ray of the sum at eps (see CWaterTableRays): its
// distance to 0, to the branch points +-branch of psi = sqrt(psiP + vertical eps^2) and to the
// wave's pole at -side ic (both +-ic for a still wave), and span over the integrand's rate there,
// |i wave - distance psi'|.
// Apart: the least of the distances and the rate, which serve every span at that eps.
struct PanelLimits {
  double dDistance, dRate;
  double Width(double span) const { return std::min(dDistance, span / dRate); }
};
// The same limits measured by m: std::abs gives them, std::norm their squares.
template <class Measure>
inline PanelLimits PanelMeasures(Complex eps, double side, Complex ic, Complex branch, Complex psiP, double vertical,
                                 double dWave, double distance, bool bPole, Measure m) {
  const double dPole = !bPole ? HUGE_VAL : side != 0.0 ? m(eps + side * ic) : std::min(m(eps + ic), m(eps - ic));
  const double dRate = m(Complex(0.0, dWave) - distance * vertical * Divide(eps, Root(psiP + vertical * eps * eps)));
  return {std::min({m(eps), dPole, m(eps - branch), m(eps + branch)}), dRate};
}
// bPole false: the wave's pole left out (a panel whose integrand has it taken out, see CWaterTableRays).
inline PanelLimits PanelLimitsAt(Complex eps, double side, Complex ic, Complex branch, Complex psiP, double vertical,
                                 double dWave, double distance, bool bPole = true) {
  return PanelMeasures(eps, side, ic, branch, psiP, vertical, dWave, distance, bPole,
                       [](Complex z) { return std::abs(z); });
}
// Whether a panel of length w passes that bound at eps, by the squares of the moduli: the same
// decision but at a tie, where the shared rays test each panel for each transform and the moduli's
// hypot calls were a twentieth of a shallow piezometer's value.
inline bool PanelFits(double w, Complex eps, double side, Complex ic, Complex branch, Complex psiP, double vertical,
                      double dWave, double distance, double span, bool bPole = true) {
  const PanelLimits squares = PanelMeasures(eps, side, ic, branch, psiP, vertical, dWave, distance, bPole,
                                            [](Complex z) { return std::norm(z); });
  const double w2 = w * w;
  return w2 <= squares.dDistance && w2 * squares.dRate <= span * span;
}
inline double PanelBound(Complex eps, double side, Complex ic, Complex branch, Complex psiP, double vertical,
                         double dWave, double distance, double span, bool bPole = true) {
  return PanelLimitsAt(eps, side, ic, branch, psiP, vertical, dWave, distance, bPole).Width(span);
}

// A weight of the sum names its waves e^(i Wave(k) eps) (a wave that stands still, 0, is
// taken along the real axis), gives the ray's integrand over eps without the kernel,
// Ray(k, eps, wave), the wave's factor times the weight's smooth part times du/deps, up to
// the common Scale(), and the weight itself, Term(eps), at any eps. Its poles may lie at 0
// and at the wave's -+ic (for Wave(k) > 0 and < 0; either for a still one). Waves of
// opposite numbers are conjugate on the real axis, a still wave real.
//
// The piezometer's: the two waves e^(+-i eps rho) of
// 2c (eps cos(eps rho) + c sin(eps rho)) / (eps (eps^2 + c^2 + c)).
class CWaterTablePiezometer {
public:
  CWaterTablePiezometer(double rho, Complex c) : m_rho(rho), m_c(c), m_ic(Complex(0.0, 1.0) * c) {}
  int Waves() const { return 2; }
  double Wave(int k) const { return k == 0 ? m_rho : -m_rho; }
  Complex Scale() const { return m_c / kPi; }
  Complex Ray(int k, Complex eps, Complex wave) const {
    return Divide(wave, eps * (eps + (k == 0 ? 1.0 : -1.0) * m_ic));
  }
  // Ray's residue at its wave's pole, the wave's factor there given.
  Complex RayResidue(int, Complex pole, Complex wave) const { return Divide(wave, pole); }
  Complex Term(Complex eps) const {
    Complex sn, cs;
    SinCos(eps * m_rho, sn, cs);
    return Divide(2.0 * m_c * (eps * cs + m_c * sn), eps * (eps * eps + m_c * m_c + m_c));
  }

private:
  double m_rho;
  Complex m_c, m_ic;
};

// The rest of a ray by Gauss-Laguerre's rule (see WaterTableTail) from where its singularities lie this
// many of the wave's falls' lengths from it, and the kernel falls at most this share of the wave's rate.
inline constexpr double kLaguerreReach = 5.0;
inline constexpr double kLaguerreKernelRate = 1.0;
// A kernel whose rate far out, distance sqrt(vertical), lies beyond that share but whose fall along the
// ray is still no faster than the wave's (the ray at the wave's eighth of a turn, distance sqrt(vertical)
// <= rho) takes the rule where psi has settled on sqrt(vertical) eps at the rest's start: the kernel's
// exponent within this of distance sqrt(vertical) eps there, and closer beyond, as p / (2 sqrt(vertical)
// eps). The integrand is then e^(a s) h(s), a = i - kappa (1 + i), kappa = distance sqrt(vertical) / rho
// up to 1, h within e^(+-1) of a constant, analytic but at eps = 0 five or more fall lengths back: in
// mpmath the rule held e^(a s - D s0 / (s + s0)) to 4e-17 for kappa 0.7 to 1, D up to 3 and s0 down to
// 5 (1e-22 from s0 = 10), as it holds kappa's own e^(a s) in the first share (kappa up to 0.7) to 3e-17.
// Where p outweighs vertical eps^2 there the kernel's rate still grows along the rest (psi about
// sqrt(p) + vertical eps^2 / (2 sqrt p)), which the rule does not follow: at kappa = 1, p = 800 + 3000i,
// beta = 1e-4 it missed 5e-7 of the rest (1e-11 of the transform). An 0.5 m piezometer seen 10 m and
// more away at small beta (kappa 0.87) took 70 to 90 nodes a ray where the rule takes some 50.
inline constexpr double kLaguerreSettled = 1.0;
// e^(i side s_j) at the 30-point rule's nodes s_j, side 1 and -1: the wave's turn from the rest's start to
// a node (see WaterTableTail), the same for every ray, where each node took a sine and cosine of its own.
inline const Complex* LaguerreTurns(double side) {
  static const auto turns = [] {
    std::array<std::array<Complex, std::size(kGaussLaguerre30X)>, 2> t;
    for (size_t j = 0; j < std::size(kGaussLaguerre30X); ++j)
      for (int k = 0; k < 2; ++k) t[k][j] = Exp(Complex(0.0, k == 0 ? 1.0 : -1.0) * kGaussLaguerre30X[j]);
    return t;
  }();
  return turns[side > 0.0 ? 0 : 1].data();
}

// Whether the rest of a ray from e0 on along dir is Gauss-Laguerre's in fall (x - x0), at psiP and the
// wave's pole -side ic: its singularities' distances to that half-line and the kernel's rate at e0 (or,
// beyond kLaguerreKernelRate's share, how far psi has settled there).
inline bool LaguerreServes(Complex e0, Complex dir, double fall, double side, Complex ic, Complex branch,
                           Complex psiP, double vertical, double distance) {
  const double dRoot = std::sqrt(vertical);
  const bool bSettled = !(distance * dRoot <= kLaguerreKernelRate * fall);
  // (By the squared modulus: the test comes at each panel's start where the rest is refused.)
  if (bSettled && !(distance * distance * std::norm(Root(psiP + vertical * e0 * e0) - dRoot * e0) <=
                    kLaguerreSettled * kLaguerreSettled))
    return false;
  const double dReach = kLaguerreReach / fall;
  for (const Complex z : {Complex(0.0), -side * ic, branch, -branch}) {
    const Complex d = (z - e0) * std::conj(dir);
    if (!((d.real() <= 0.0 ? std::abs(d) : std::abs(d.imag())) >= dReach)) return false;
  }
  return bSettled ||
         distance * std::abs(vertical * Divide(e0, Root(psiP + vertical * e0 * e0))) <= kLaguerreKernelRate * fall;
}

// The rays beyond their first panel where p is small beside vertical eps^2 and the wave's pole
// -+ic lies away from them, shared by the transforms of one value and by the values of one
// parameter vector (a recovery's two): their nodes start from (J - 1) pi, which holds no p, and
// K0 there comes from its Taylor series in psiP about psi0^2 = vertical eps^2,
//   K0(sqrt(psi0^2 + psiP)) = sum_j (-psiP / 2)^j / j! psi0^-j K_j(psi0),
// whose terms fall as the j-th power of the larger of |psiP / psi0^2| (near 0, where
// psi0^-j K_j(psi0) goes as (j - 1)! 2^(j-1) psi0^-2j) and |psiP / (2 psi0)| (far out, where K_j
// is near K0, and the terms go as its j-th power over j!): K0 and K1 once a node, the rest by K's
// recurrence, each node's coefficients with
// e^(i wave eps) and the rule's weight folded in. A transform then costs a few products a node
// where each took K0 (a Taylor series about a shared centre, or the continued fraction).
//
// The panels are laid out for psiP = 0 and c = 0 (the singularities at 0), to a share of the
// widths WaterTableTail's own rules allow there (kDistanceShare, kSpanShare), and with those
// rules' distances: a panel no wider than its distance to 0, a branch point or the wave's pole
// from either end, its 10-point rule over at most 5 of the integrand's e-folds (|i wave -
// distance psi'|, the modulus of the two rates together), or a 20-point rule over at most 20
// where that is more than twice as wide (the rule's error on e^(20 x / 2) over [-1, 1] is some
// 3e-19 of the integral, the 10-point one's on e^(5 x / 2) some 3e-16). A transform takes a
// shared panel where it passes those rules at its own psiP and c, and sums its first stretch, from
// its own root eJ to the shared start, with its own kernel; that stretch and a shared panel its
// rules refuse (the wave's pole -+ic near them, at p's argument near a right angle) it sums with
// its own kernel in panels as wide as its rules allow (the whole ray by its own panels from the
// root was up to 2e-13 off mpmath there, these 1.6e-14); where they refuse it for that pole alone,
// the rays take the pole out of the panel's integrand and keep it whole (see Integral).
// Where the ray keeps the wave's eighth of a turn and the kernel falls no faster than the wave, the
// rest of it is Gauss-Laguerre's rule as WaterTableTail's, from a shared point (nodes shared), where
// this p's singularities lie far enough.
class CWaterTableRays {
public:
  // The series' terms kept: they are taken where the larger ratio above is at most kMaxRatio, the
  // terms beyond the last below kMaxRatio^kOrders of K0.
  static constexpr int kOrders = 18;
  static constexpr double kMaxRatio = 0.1;
  // psi0 beyond this at the start: K0 underflows along the ray (the caller's own route holds it);
  // for the quotient (radius > 0) its fall (radius - 1) psi0.
  static constexpr double kMaxArgument = 500.0;
  static constexpr size_t kMaxRays = 16;
  // The shares of the rules' widths at p = 0 the panels take: of the distances, where the
  // branch points +-i sqrt(psiP / vertical) lie up to sqrt(kMaxRatio) |E0| from 0 (and the pole
  // -+ic may come as near), and of the spans, which psiP moves by some kMaxRatio / 2.
  static constexpr double kDistanceShare = 0.7;
  static constexpr double kSpanShare = 0.9;

  void Clear() {
    m_rays.clear();
    m_dVertical = m_dDistance = m_dRadius = -1.0;
    m_nLast = 0;
  }

  // The integral of wave k along its ray from eJ on (times the ray's direction, without the
  // weight's scale) into sum; false where the shared panels do not serve this p.
  template <class Weight, class NewKernel>
  bool Integral(const WaterTableTailGeometry& g, const Weight& weight, int k, Complex psiP, Complex c, Complex eJ,
                NewKernel& newKernel, Complex& sum);

private:
  struct Panel {
    double x0, w;
    bool bLong;
    size_t first;  // the first node's index
  };
  struct Ray {
    double wave = 0.0, end = 0.0, first = 0.0, rate = 0.0, side = 0.0, rho = 0.0, angle = 0.0;
    Complex dir;
    bool bFirstLong = false;
    std::vector<Panel> panels;
    std::vector<Complex> eps, weights, coef;  // per node; weights: h w_i; coef: kOrders a node
    // The Gauss-Laguerre rest (see WaterTableTail) from the start of panel nLaguerre on, where the ray
    // keeps the wave's eighth of a turn and the kernel falls no faster than the wave (fall): its nodes'
    // coefficients with e^s folded into the wave.
    double fall = 0.0;
    size_t nLaguerre = SIZE_MAX;
    std::vector<Complex> lagEps, lagCoef;
  };
  Ray& RayFor(const WaterTableTailGeometry& g, double dWave);
  void Extend(Ray& ray) const;
  // The Gauss-Laguerre rest's next node: they are taken as a transform first reaches them, as the
  // rest mostly ends some nodes before the rule's last (the quotient's coefficients at a node cost
  // some 7000 instructions, the unread nodes an eighth of a value where no ray was kept).
  void LaguerreNode(Ray& ray) const;
  // K0's coefficients in psiP at eps (see above), times wave, onto coef.
  void PushCoefficients(Complex eps, Complex wave, std::vector<Complex>& coef) const;
  // The quotient's (radius > 0), likewise, in powers of psiP / QuotientScale().
  void PushQuotientCoefficients(Complex eps, Complex wave, std::vector<Complex>& coef) const;
  // K0(x) and K1(x), scaled by e^x with bScaled: near 0 from the power series, else from the scaled pair.
  static ComplexKPair KPairAt(Complex x, bool bScaled);
  double Start() const { return (m_nLast - 1) * kPi; }
  // psi0^2 at the start, where it is least along the rays: the quotient's series in psiP over it has
  // coefficients at most of order 1 near 0, where in psiP they grew as psi0^-2j (beyond the range of
  // doubles at the 18th where psi0 is 1e-9).
  double QuotientScale() const { return m_dVertical * Start() * Start(); }

  double m_dVertical = -1.0, m_dDistance = -1.0, m_dRadius = -1.0;
  int m_nLast = 0;
  std::vector<Ray> m_rays;
};

inline CWaterTableRays::Ray& CWaterTableRays::RayFor(const WaterTableTailGeometry& g, double dWave) {
  if (g.vertical != m_dVertical || g.distance != m_dDistance || g.lastTerm != m_nLast || g.radius != m_dRadius) {
    m_rays.clear();
    m_dVertical = g.vertical;
    m_dDistance = g.distance;
    m_dRadius = g.radius;
    m_nLast = g.lastTerm;
  }
  for (Ray& r : m_rays)
    if (r.wave == dWave) return r;
  if (m_rays.size() >= kMaxRays) m_rays.clear();  // waves of other observation points before
  Ray& r = m_rays.emplace_back();
  r.wave = dWave;
  r.rho = std::abs(dWave);
  r.side = dWave > 0.0 ? 1.0 : dWave < 0.0 ? -1.0 : 0.0;
  r.angle = std::min(std::atan2(r.rho, g.distance * std::sqrt(g.vertical)), 0.25 * kPi);
  r.dir = Complex(std::cos(r.angle), r.side * std::sin(r.angle));
  r.end = 45.0 / (r.rho * std::sin(r.angle));
  // At psiP = 0 the kernel's rate is distance sqrt(vertical) along the ray, whatever eps.
  r.rate = std::abs(Complex(-g.distance * std::sqrt(g.vertical), dWave));
  const double d = kDistanceShare * Start();
  const double w = std::min(d, kSpanShare * 5.0 / r.rate), wLong = std::min(d, kSpanShare * 20.0 / r.rate);
  r.bFirstLong = wLong > 2.0 * w;
  r.first = r.bFirstLong ? wLong : w;
  const double dFall = r.rho * std::sin(r.angle);
  if (r.side != 0.0 && r.angle == 0.25 * kPi) r.fall = dFall;
  return r;
}

inline void CWaterTableRays::Extend(Ray& ray) const {
  const double x0 = ray.panels.empty() ? ray.first : ray.panels.back().x0 + ray.panels.back().w;
  const double E0 = Start();
  // |eps| grows along the ray (at most an eighth of a turn off the real axis from E0 > 0): the
  // distance to 0 is least at the panel's start.
  const double d = kDistanceShare * std::abs(E0 + x0 * ray.dir);
  const double w = std::min(d, kSpanShare * 5.0 / ray.rate), wLong = std::min(d, kSpanShare * 20.0 / ray.rate);
  const bool bLong = wLong > 2.0 * w;
  Panel panel{x0, bLong ? wLong : w, bLong, ray.eps.size()};
  const int nHalf = bLong ? 10 : 5;
  const double* nodes = bLong ? quad_rules::kGaussLegendre20Nodes : quad_rules::kGaussLegendre10Nodes;
  const double* weights = bLong ? quad_rules::kGaussLegendre20Weights : quad_rules::kGaussLegendre10Weights;
  const double h = 0.5 * panel.w, xm = x0 + h;
  for (int i = 0; i < 2 * nHalf; ++i) {  // from the panel's start to its end
    const int m = i < nHalf ? nHalf - 1 - i : i - nHalf;
    const Complex eps = E0 + (xm + h * (i < nHalf ? -1.0 : 1.0) * nodes[m]) * ray.dir;
    PushCoefficients(eps, Exp(Complex(0.0, ray.wave) * eps), ray.coef);
    ray.eps.push_back(eps);
    ray.weights.push_back(h * weights[m] * ray.dir);
  }
  ray.panels.push_back(panel);
  // The Gauss-Laguerre rest from the first panel end whose distance to 0 (at p = 0 every singularity's)
  // is, to the share of the distances above, kLaguerreReach of the wave's fall lengths; its nodes
  // as a transform reaches them.
  if (ray.fall > 0.0 && ray.nLaguerre == SIZE_MAX &&
      kDistanceShare * std::abs(E0 + (x0 + panel.w) * ray.dir) >= kLaguerreReach / ray.fall)
    ray.nLaguerre = ray.panels.size();
}

inline void CWaterTableRays::LaguerreNode(Ray& ray) const {
  const double x1 = ray.panels[ray.nLaguerre - 1].x0 + ray.panels[ray.nLaguerre - 1].w;
  const double s = kGaussLaguerre30X[ray.lagEps.size()];
  const Complex eps = Start() + (x1 + s / ray.fall) * ray.dir;
  ray.lagEps.push_back(eps);
  PushCoefficients(eps, Exp(Complex(0.0, ray.wave) * eps + s), ray.lagCoef);
}

inline ComplexKPair CWaterTableRays::KPairAt(Complex x, bool bScaled) {
  ComplexKPair k;
  if (WithinKPowerSeries(x)) {
    Complex qk1;
    ComplexK0AndQK1NearZero(x, Log(x) - std::numbers::ln2, k.K0, qk1);
    k.K1 = Divide(qk1, x);
    if (bScaled) {
      const Complex e = Exp(x);
      k.K0 *= e;
      k.K1 *= e;
    }
  } else {
    k = ScaledK01(x);
    if (!bScaled) {
      const Complex e = Exp(-x);
      k.K0 *= e;
      k.K1 *= e;
    }
  }
  return k;
}

inline void CWaterTableRays::PushCoefficients(Complex eps, Complex wave, std::vector<Complex>& coef) const {
    if (m_dRadius > 0.0) return PushQuotientCoefficients(eps, wave, coef);
    const Complex z2 = m_dVertical * eps * eps, z = Root(z2);
    const auto [k0, k1] = KPairAt(z, false);
    // m_j = psi0^-j K_j(psi0): m_(j+1) = (m_(j-1) + 2 j m_j) / psi0^2; a_j = (-1/2)^j / j! m_j.
    const Complex z2Inverse = Divide(Complex(1.0), z2);
    Complex mPrev = k0, mj = Divide(k1, z);
    double f = 1.0;  // (-1/2)^j / j!
    coef.push_back(wave * k0);
    for (int j = 1; j < kOrders; ++j) {
      f *= -0.5 / j;
      coef.push_back(f * wave * mj);
      const Complex mNext = (mPrev + (2.0 * j) * mj) * z2Inverse;
      mPrev = mj;
      mj = mNext;
    }
}

// K0(radius sqrt(q)) / (sqrt(q) K1(sqrt(q))) in powers of psiP about q0 = psi0^2 = vertical eps^2: the
// numerator's series as K0's above at Z0 = radius psi0 (in radius^2 psiP), and f(q) = sqrt(q) K1(sqrt(q)),
// whose slope is -K0(sqrt(q)) / 2, so that its n-th coefficient is (-1/2)^n / n! psi0^-(n-1) K_(n-1)(psi0);
// the quotient's by the division of the two series, term by term. Both K pairs are scaled by their
// arguments' e^x, the quotient's e^((radius - 1) psi0) taken out at the end. The two series' terms
// fall as the larger of |psiP / psi0^2| and radius |psiP| / (2 psi0) (see Integral).
inline void CWaterTableRays::PushQuotientCoefficients(Complex eps, Complex wave, std::vector<Complex>& coef) const {
  const Complex z2 = m_dVertical * eps * eps, z = Root(z2);
  // S^j x^-j K_j(x) e^x at x = z (m) and radius^(2j) times it at x = radius z (n), j < kOrders, S the
  // scale, by K's recurrence m_(j+1) = (m_(j-1) + 2 j m_j) / x^2 so scaled.
  Complex m[kOrders], n[kOrders];
  const double r2 = m_dRadius * m_dRadius, S = QuotientScale();
  const Complex z2Inverse = Divide(Complex(S), z2);  // S / psi0^2
  for (const bool bFar : {false, true}) {
    const Complex x = bFar ? m_dRadius * z : z;
    const auto [k0, k1] = KPairAt(x, true);
    Complex* a = bFar ? n : m;
    const double scale = bFar ? r2 : 1.0;  // radius^2 psiP is the numerator's variable
    a[0] = k0;
    a[1] = scale * S * Divide(k1, x);
    for (int j = 1; j + 1 < kOrders; ++j) a[j + 1] = Times(scale * S * a[j - 1] + (2.0 * j) * a[j], z2Inverse);
  }
  // f's coefficients b_n = (-1/2)^n / n! S m_(n-1) (in psiP / S), b_0 = psi0 K1(psi0) = psi0^2 m_1 / S,
  // and the numerator's a_j = (-1/2)^j / j! n_j; the quotient's d by f d = a, d_j = (a_j - sum_(i = 1..j)
  // b_i d_(j-i)) / b_0.
  Complex b[kOrders], d[kOrders];
  const Complex b0Inverse = Divide(Complex(S), z2 * m[1]);
  d[0] = n[0] * b0Inverse;
  double fac = 1.0;  // (-1/2)^j / j!
  for (int j = 1; j < kOrders; ++j) {
    fac *= -0.5 / j;
    b[j] = (fac * S) * m[j - 1];
    Complex v = fac * n[j];
    for (int i = 1; i <= j; ++i) v -= Times(b[i], d[j - i]);
    d[j] = Times(v, b0Inverse);
  }
  // The scales' e^(-(radius - 1) psi0) and the wave.
  const Complex w = wave * Exp(-(m_dRadius - 1.0) * z);
  for (int j = 0; j < kOrders; ++j) coef.push_back(Times(w, d[j]));
}

template <class Weight, class NewKernel>
bool CWaterTableRays::Integral(const WaterTableTailGeometry& g, const Weight& weight, int k, Complex psiP, Complex c,
                               Complex eJ, NewKernel& newKernel, Complex& sum) {
  const double bw = g.vertical, E0 = (g.lastTerm - 1) * kPi;
  if (g.lastTerm < 2 || !(bw > 0.0) || !(g.distance > 0.0)) return false;
  const double z0 = std::sqrt(bw) * E0, dPsiP = std::abs(psiP);
  const double rD = g.radius;
  const double dRatio = std::max(dPsiP / (z0 * z0), std::max(rD, 1.0) * dPsiP / (2.0 * z0));
  if (!(dRatio <= kMaxRatio) || !((rD > 0.0 ? (rD - 1.0) * z0 : z0) <= kMaxArgument)) return false;
  const double dWave = weight.Wave(k);
  Ray& ray = RayFor(g, dWave);
  const Complex ic = Complex(0.0, 1.0) * c, b = Root(-psiP / bw);
  // Whether a panel from e0 to e1 passes the rules at this p (see above).
  const auto Passes = [&](Complex e0, Complex e1, double span) {
    const double w = std::abs(e1 - e0);
    for (const Complex eps : {e0, e1})
      if (!PanelFits(w, eps, ray.side, ic, b, psiP, bw, dWave, g.distance, span)) return false;
    return true;
  };
  // The wave's pole P = -side ic where the weight gives Ray's residue there: a panel that its rules refuse
  // for P alone takes out residue / (eps - P) at its nodes and adds its integral, the residue times
  // Log((e1 - P) / (e0 - P)); what is left is analytic at P. So where P, e0 and e1 lie within an eighth
  // of a turn of the real axis: Re(psiP + vertical eps^2) > 0 over their triangle (Re psiP >= 0), where
  // psi and the kernel are analytic and on the branch the rays take. And where the wave grows no more
  // than e^2 from either end to P, so that the term taken out stays within 8 times the integrand; and
  // where P lies a hundredth of the panel's length or more from it (nearer, the nodes' difference of the
  // two would cancel more than 1e-14 of the panel; on it the integral has no value). Neuman's rays and the
  // quotient's alike: the refused first stretches of a shallow piezometer at small beta were a third of
  // an inertial value's cost.
  const Complex P = -ray.side * ic;
  bool bPole = false;
  if constexpr (requires { weight.RayResidue(k, P, P); })
    bPole = ray.side != 0.0 && psiP.real() >= 0.0 && P.real() > 0.0 && std::abs(P.imag()) <= P.real();
  Complex residue = 0.0;
  bool bResidue = false;
  const auto BesideThePole = [&](Complex e0, Complex e1, double span) {
    if (!bPole || !(std::abs(e0.imag()) <= e0.real()) || !(std::abs(e1.imag()) <= e1.real()) ||
        !(dWave * dWave * std::max(std::norm(e0 - P), std::norm(e1 - P)) <= 4.0))
      return false;
    const Complex d = e1 - e0;
    const double t = std::clamp((std::conj(d) * (P - e0)).real() / std::norm(d), 0.0, 1.0);
    if (!(std::norm(P - (e0 + t * d)) >= 1e-4 * std::norm(d))) return false;
    const double w = std::abs(d);
    for (const Complex eps : {e0, e1})
      if (!PanelFits(w, eps, ray.side, ic, b, psiP, bw, dWave, g.distance, span, false)) return false;
    if constexpr (requires { weight.RayResidue(k, P, P); }) {
      if (!bResidue) {
        auto kernel = newKernel();
        residue = weight.RayResidue(k, P, Exp(Complex(0.0, dWave) * P)) * kernel(Root(psiP + bw * P * P));
        bResidue = true;
      }
    }
    return true;
  };
  // A panel from e0 to e1 with this p's own kernel (the first stretch, from this p's root to the shared
  // start, and a shared panel this p's rules refuse), by 20 or 10 points; f: the integrand at its last.
  // bSubtract: with the pole taken out.
  const auto OwnPanel = [&](Complex e0, Complex e1, bool bLong, Complex& f, bool bSubtract = false) {
    const int nHalf = bLong ? 10 : 5;
    const double* nodes = bLong ? quad_rules::kGaussLegendre20Nodes : quad_rules::kGaussLegendre10Nodes;
    const double* weights = bLong ? quad_rules::kGaussLegendre20Weights : quad_rules::kGaussLegendre10Weights;
    const Complex h = 0.5 * (e1 - e0), mid = 0.5 * (e1 + e0);
    auto kernel = newKernel();
    Complex v = 0.0;
    for (int i = 0; i < 2 * nHalf; ++i) {
      const int m = i < nHalf ? nHalf - 1 - i : i - nHalf;
      const Complex eps = mid + (i < nHalf ? -1.0 : 1.0) * nodes[m] * h;
      const Complex r = weight.Ray(k, eps, Exp(Complex(0.0, dWave) * eps)), kv = kernel(Root(psiP + bw * eps * eps));
      f = r * kv;
      v += bSubtract ? weights[m] * (f - Divide(residue, eps - P)) : weights[m] * r * kv;
    }
    return bSubtract ? v * h + residue * Log(Divide(e1 - P, e0 - P)) : v * h;
  };
  // The stretch from e0 to e1 in panels as wide as this p's rules allow at both their ends (as
  // WaterTableTail's own, g.longPanels), where one panel does not pass.
  bool bServes = true;  // false where this p's rules would take panels too narrow to be sound
  const auto OwnStretch = [&](Complex e0, Complex e1, double span, bool bLong, Complex& f) {
    if (Passes(e0, e1, span)) return OwnPanel(e0, e1, bLong, f);
    if (BesideThePole(e0, e1, span)) return OwnPanel(e0, e1, bLong, f, true);
    const double dLength = std::abs(e1 - e0);
    const Complex u = (e1 - e0) / dLength;
    const auto Allowed = [&](double x, double dSpan) {
      const double w = PanelBound(e0 + x * u, ray.side, ic, b, psiP, bw, dWave, g.distance, dSpan);
      return std::min(w, PanelBound(e0 + (x + w) * u, ray.side, ic, b, psiP, bw, dWave, g.distance, dSpan));
    };
    Complex v = 0.0;
    for (double x = 0.0; x < dLength;) {
      double w = Allowed(x, 5.0);
      const double wLong = Allowed(x, 20.0);
      const bool bLongHere = wLong > 2.0 * w;
      if (bLongHere) w = wLong;
      if (!(w > 1e-6 * dLength)) {
        bServes = false;
        break;
      }
      const double x1 = std::min(x + w, dLength);
      v += OwnPanel(e0 + x * u, x1 < dLength ? e0 + x1 * u : e1, bLongHere, f);
      x = x1;
    }
    return v;
  };
  const Complex S = E0 + ray.first * ray.dir;
  Complex f = 0.0;
  sum = OwnStretch(eJ, S, ray.bFirstLong ? 20.0 : 5.0, ray.bFirstLong, f);
  if (!bServes) return false;
  // The series in psiP up to the first term whose bound, dRatio^j, falls below 1e-18.
  int nOrders = 1;
  for (double t = dRatio; t > 1e-18 && nOrders < kOrders; t *= dRatio) ++nOrders;
  const Complex psiX = rD > 0.0 ? psiP / QuotientScale() : psiP;  // the coefficients' variable
  const auto Horner = [&](const Complex* a) {
    Complex v = a[nOrders - 1];
    for (int j = nOrders - 2; j >= 0; --j) v = Times(v, psiX) + a[j];
    return v;
  };
  for (size_t n = 0;; ++n) {
    if (n == ray.nLaguerre &&
        LaguerreServes(E0 + (ray.panels[n - 1].x0 + ray.panels[n - 1].w) * ray.dir, ray.dir, ray.fall, ray.side, ic,
                       b, psiP, bw, g.distance)) {
      // The rest by the Gauss-Laguerre rule, its nodes in turn as WaterTableTail's.
      Complex rest = 0.0;
      const size_t nNodes = std::size(kGaussLaguerre30X);
      for (size_t j = 0; j < nNodes; ++j) {
        if (j == ray.lagEps.size()) LaguerreNode(ray);
        const Complex f = weight.Ray(k, ray.lagEps[j], Horner(&ray.lagCoef[j * kOrders]));
        rest += kGaussLaguerre30W[j] * f;
        if (j >= 3 && j + 1 < nNodes &&
            2.0 * kGaussLaguerre30W[j + 1] * std::abs(f) <= 1e-17 * std::abs(sum * ray.fall + rest * ray.dir))
          break;
      }
      sum += rest * ray.dir / ray.fall;
      break;
    }
    if (n == ray.panels.size()) {
      if (!ray.panels.empty() && ray.panels.back().x0 + ray.panels.back().w >= ray.end) break;
      Extend(ray);
    }
    const Panel& panel = ray.panels[n];
    const Complex e0 = E0 + panel.x0 * ray.dir, e1 = e0 + panel.w * ray.dir;
    const size_t nNodes = panel.bLong ? 20 : 10;
    const double dSpan = panel.bLong ? 20.0 : 5.0;
    const bool bPlain = Passes(e0, e1, dSpan), bBeside = !bPlain && BesideThePole(e0, e1, dSpan);
    const bool bPassed = bPlain || bBeside;
    if (bBeside) {
      Complex v = 0.0;
      for (size_t i = panel.first; i < panel.first + nNodes; ++i) {
        f = weight.Ray(k, ray.eps[i], Horner(&ray.coef[i * kOrders]));
        v += ray.weights[i] * (f - Divide(residue, ray.eps[i] - P));
      }
      sum += v + residue * Log(Divide(e1 - P, e0 - P));
    } else if (bPlain) {
      for (size_t i = panel.first; i < panel.first + nNodes; ++i) {
        f = weight.Ray(k, ray.eps[i], Horner(&ray.coef[i * kOrders]));
        sum += ray.weights[i] * f;
      }
    } else {
      sum += OwnStretch(e0, e1, dSpan, panel.bLong, f);
      if (!bServes) return false;
    }
    // The rate at which the integrand falls at the panel's end, as WaterTableTail's.
    const Complex eLast = bPassed ? ray.eps[panel.first + nNodes - 1] : e1;
    const double dRate = ray.rho * std::sin(ray.angle) +
                         g.distance * std::max(0.0, (bw * eLast * ray.dir / Root(psiP + bw * eLast * eLast)).real());
    if (std::abs(f) / dRate <= 1e-17 * std::abs(sum)) break;
  }
  return true;
}

// The terms beyond the J-th, whose root is eJ, of the roots of eps tan(eps) = c. newKernel() gives a fresh
// kernel of psi for each ray and for the vertical lines (a kernel may carry state along the nodes it is asked
// for in order). T is double on the real axis (c real), Complex elsewhere.
template <class T, class Weight, class NewKernel>
T WaterTableTail(const WaterTableTailGeometry& g, const Weight& weight, Complex psiP, Complex c, Complex eJ,
                 NewKernel&& newKernel) {
  // On the real axis the sum is real, and a complex series' value there is the real one's
  // (its conjugate rays would leave a rounding of imaginary part).
  if constexpr (!std::is_same_v<T, double>)
    if (psiP.imag() == 0.0 && c.imag() == 0.0 && eJ.imag() == 0.0)
      return T(WaterTableTail<double>(g, weight, psiP, c, eJ, newKernel));
  const Complex ic = Complex(0.0, 1.0) * c;
  const double bw = g.vertical;
  auto Term = [&](Complex eps) {
    auto kernel = newKernel();
    return weight.Term(eps) * kernel(Root(psiP + bw * eps * eps));
  };
  // A panel no wider than the integrand's scale at either end: 5 over the rate of the waves
  // and of the kernel's e^(-distance psi) (psi' = vertical eps / psi; a kernel such as
  // K0(r_D psi) / K1(psi) changes at (r_D - 1) psi's rate, and at r_D psi's the panels
  // narrowed needlessly as r_D nears 1, to seconds a value), where the ten nodes leave some
  // 1e-15 of the panel's e^(2.5 x) on [-1, 1]; the distance to psi's branch point, where
  // q = psiP + vertical eps^2 vanishes, by q's slope, |q| / (2 vertical |eps|) (at twice it
  // a ray that passed beside the point at complex p was 5e-5 of the sum off); and the
  // distances from the origin and from the wave's pole at -+ic, which a large complex c
  // brings near the ray. The panels end where what the integrand leaves beyond the last
  // node, falling at the rate there, is below 1e-17 of the sum (the rate grows along the
  // ray), and at the latest after 45 e-folds of the wave alone.
  const double dFar = g.distance * std::sqrt(bw);
  const double dSpan = 5.0;
  Complex integral = 0.0, still = 0.0;
  for (int k = 0; k < weight.Waves(); ++k) {
    const double dWave = weight.Wave(k);
    if (std::is_same_v<T, double> && dWave < 0.0) continue;
    const double rho = std::abs(dWave), side = dWave > 0.0 ? 1.0 : dWave < 0.0 ? -1.0 : 0.0;
    if (Complex shared; g.rays && g.rays->Integral(g, weight, k, psiP, c, eJ, newKernel, shared)) {
      (side != 0.0 ? integral : still) += shared;
      continue;
    }
    const double dAngle = std::min(std::atan2(rho, dFar), 0.25 * kPi);
    const double sEnd = 45.0 / (rho * std::sin(dAngle));
    const Complex dir = Complex(std::cos(dAngle), side * std::sin(dAngle));
    auto Width = [&](double x) {
      const Complex eps = eJ + x * dir;
      const Complex q = psiP + bw * eps * eps;
      const double e = std::abs(eps);
      const double dPole =
          side != 0.0 ? std::abs(eps + side * ic) : std::min(std::abs(eps + ic), std::abs(eps - ic));
      return std::min(
          {e, dPole, dSpan / (rho + g.distance * bw * e / std::sqrt(std::abs(q))), std::abs(q) / (2.0 * bw * e)});
    };
    // The shared rays' rules at this p (g.longPanels): the width a panel from x may take for
    // either span. The limits at a point serve both spans, and the end a panel was allowed is
    // the next one's start: the last two points' are kept.
    const Complex branch = Root(-psiP / bw);
    double yKept[2] = {-1.0, -1.0};
    PanelLimits kept[2] = {};
    int nNext = 0;
    const auto LimitsAt = [&](double y) {
      for (int i = 0; i < 2; ++i)
        if (yKept[i] == y) return kept[i];
      yKept[nNext] = y;
      kept[nNext] = PanelLimitsAt(eJ + y * dir, side, ic, branch, psiP, bw, dWave, g.distance);
      return kept[std::exchange(nNext, 1 - nNext)];
    };
    const auto Allowed = [&](double x, double span) {
      const double w = LimitsAt(x).Width(span);
      return std::min(w, LimitsAt(x + w).Width(span));
    };
    Complex sum = 0.0;
    auto kernel = newKernel();
    // Where the ray keeps the wave's own angle (an eighth of a turn: the kernel falls no faster than
    // the wave) the integrand is e^(i wave eps), falling at lambda = rho sin(angle) along it, times a
    // factor that changes on the scale of its distance to its singularities (0, the wave's pole, the
    // branch points). Once every one of them lies kLaguerreReach falls' lengths or more from the rest
    // of the ray, and the kernel falls at most kLaguerreKernelRate of lambda (or has settled, see
    // kLaguerreSettled), the rest of the ray is
    // the 30-point Gauss-Laguerre rule in lambda (x - x0): against mpmath it missed 2e-21 of the rest
    // at 6.8 lengths, 1.5e-18 at 5 (9e-17 at 4, 3e-15 at 3.2); it follows the wave's turn at the
    // eighth of a turn, e^(i s), times the kernel's fall e^(-kappa (1 + i) s) to 1e-28 for |kappa|
    // up to 1.4 (1e-15 at 2.8; the wave at a lower angle, e^(3 i s), it missed by 3e-5). Beyond a
    // small beta's nodes near 0 the panels spanned 20 of the wave's e-folds each (an 0.5 m
    // piezometer's 2000 in eps), some 70 nodes a ray where the rule takes 30 at most.
    const double dFall = rho * std::sin(dAngle);
    const bool bLaguerre = g.longPanels && side != 0.0 && dAngle == 0.25 * kPi;
    const Complex* turns = LaguerreTurns(side);  // the wave's turn over a fall along the ray, cot(angle) = 1
    for (double x0 = 0.0; x0 < sEnd;) {
      if (bLaguerre && LaguerreServes(eJ + x0 * dir, dir, dFall, side, ic, branch, psiP, bw, g.distance)) {
        const Complex wave0 = Exp(Complex(0.0, dWave) * (eJ + x0 * dir));
        // The nodes in turn until the weights beyond, which fall by 4 or more a node from the
        // fourth on, times the last node's integrand (without the wave's fall) are below 1e-17 of
        // the sum: a kernel that falls beside the wave leaves the far nodes nothing.
        Complex rest = 0.0;
        const size_t nNodes = std::size(kGaussLaguerre30X);
        for (size_t j = 0; j < nNodes; ++j) {
          const double sj = kGaussLaguerre30X[j];
          const Complex eps = eJ + (x0 + sj / dFall) * dir;
          const Complex wave = wave0 * turns[j];  // e^(s) times the wave at the node
          const Complex f = weight.Ray(k, eps, wave) * kernel(Root(psiP + bw * eps * eps));
          rest += kGaussLaguerre30W[j] * f;
          if (j >= 3 && j + 1 < nNodes &&
              2.0 * kGaussLaguerre30W[j + 1] * std::abs(f) <= 1e-17 * std::abs(sum * dFall + rest))
            break;
        }
        sum += rest / dFall;
        break;
      }
      double w;
      bool bLong = false;
      if (g.longPanels) {
        w = Allowed(x0, 5.0);
        const double wLong = Allowed(x0, 20.0);
        bLong = wLong > 2.0 * w;
        if (bLong) w = wLong;
      } else {
        w = Width(x0);
        w = std::min(w, Width(x0 + w));
      }
      const double xm = x0 + 0.5 * w, h = 0.5 * w;
      double dLast = 0.0;  // the integrand at the panel's last node
      Complex eLast = eJ;
      // The panel by the Gauss-Legendre rule of 2 nHalf nodes.
      const auto Panel = [&](auto half, const double* nodes, const double* weights) {
        constexpr int nHalf = decltype(half)::value;
        // On the contour the waves at the nodes are the panel's middle's times e^(+-i wave h
        // node dir), the minus sign's the reciprocal of the plus sign's: six exponentials a
        // panel, not ten. (The real series keep theirs: Stehfest's weights magnify a rounding.)
        Complex waveMid = 0.0, waveOff[nHalf];
        if constexpr (!std::is_same_v<T, double>) {
          waveMid = Exp(Complex(0.0, dWave) * (eJ + xm * dir));
          for (int m = 0; m < nHalf; ++m) waveOff[m] = Exp(Complex(0.0, dWave * h * nodes[m]) * dir);
        }
        for (int i = 0; i < 2 * nHalf; ++i) {  // the nodes from the panel's start to its end
          const int m = i < nHalf ? nHalf - 1 - i : i - nHalf;
          const double dNode = (i < nHalf ? -1.0 : 1.0) * nodes[m];
          const Complex eps = eJ + (xm + h * dNode) * dir;
          Complex wave;
          if constexpr (std::is_same_v<T, double>)
            wave = Exp(Complex(0.0, dWave) * eps);
          else
            wave = i < nHalf ? Divide(waveMid, waveOff[m]) : waveMid * waveOff[m];
          const Complex f = weight.Ray(k, eps, wave) * kernel(Root(psiP + bw * eps * eps));
          sum += h * weights[m] * f;
          if (i == 2 * nHalf - 1) {
            dLast = std::abs(f);
            eLast = eps;
          }
        }
      };
      if (bLong)
        Panel(std::integral_constant<int, 10>(), quad_rules::kGaussLegendre20Nodes,
              quad_rules::kGaussLegendre20Weights);
      else
        Panel(std::integral_constant<int, 5>(), quad_rules::kGaussLegendre10Nodes,
              quad_rules::kGaussLegendre10Weights);
      x0 += w;
      // The rate at which the integrand falls there: the wave's and the kernel's.
      const double dRate =
          rho * std::sin(dAngle) +
          g.distance * std::max(0.0, (bw * eLast * dir / Root(psiP + bw * eLast * eLast)).real());
      if (dLast / dRate <= 1e-17 * std::abs(sum)) break;
    }
    (side != 0.0 ? integral : still) += sum * dir;
  }
  integral *= weight.Scale();
  if constexpr (std::is_same_v<T, double>)
    integral = 2.0 * integral.real() + (still * weight.Scale()).real();
  else
    integral += still * weight.Scale();
  // eps(u) near J by Newton's method on eps - eps_J - atan(c (eps_J - eps) / (eps eps_J + c^2)) =
  // pi (u - J), the difference of the two atan(c/eps) on the branch of the roots.
  auto RootAt = [&](Complex du) {
    Complex eps = eJ + kPi * du / (1.0 + Divide(c, eJ * eJ + c * c));
    for (int i = 0; i < g.rootIterations; ++i) {
      const Complex z = Divide(c * (eJ - eps), eps * eJ + c * c);
      const Complex f = eps - eJ - (g.seriesAtan ? SmallArgumentAtan(z) : std::atan(z)) - kPi * du;
      const Complex step = Divide(f, 1.0 + Divide(c, eps * eps + c * c));
      eps -= step;
      // By the squares of the moduli: two hypot calls an iteration were a twentieth of a tail.
      if (std::norm(step) <= 1e-30 * std::norm(eps)) break;
    }
    return eps;
  };
  // The last integral in t = 2 pi y by the Gauss-Laguerre rule: (H(J+iy) - H(J-iy)) /
  // (1 - e^-t) is smooth, its nearest poles at t = +-2 pi i.
  Complex plana = 0.0;
  for (size_t i = 0; i < std::size(kGaussLaguerre12X); ++i) {
    const double t = kGaussLaguerre12X[i], y = t / (2.0 * kPi);
    const Complex up = Term(RootAt(Complex(0.0, y)));
    const Complex diff =
        std::is_same_v<T, double> ? Complex(0.0, 2.0 * up.imag()) : up - Term(RootAt(Complex(0.0, -y)));
    plana += kGaussLaguerre12W[i] * diff / -std::expm1(-t);
  }
  plana *= Complex(0.0, 1.0) / (2.0 * kPi);
  const Complex v = integral - 0.5 * Term(eJ) + plana;
  if constexpr (std::is_same_v<T, double>)
    return v.real();
  else
    return v;
}

// The piezometer's sum (see CWaterTablePiezometer).
template <class T, class NewKernel>
T WaterTableTail(const WaterTableTailGeometry& g, Complex psiP, Complex c, Complex eJ,
                 NewKernel&& newKernel) {
  return WaterTableTail<T>(g, CWaterTablePiezometer(g.rho, c), psiP, c, eJ, newKernel);
}

}  // namespace veld
