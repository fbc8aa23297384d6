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
#include <cmath>
#include <iterator>
#include <type_traits>

#include "numerics/complex_arithmetic.h"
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

// The geometry of the sum: the piezometer rho below the water table (in units of the
// thickness; for the piezometer's own weight below), psi^2 = psiP + vertical eps^2, and the
// kernel's fall far out, as e^(-distance psi), which is also the rate at which it changes
// along the ray.
struct WaterTableTailGeometry {
  double rho = 0.0;
  double vertical = 0.0;
  double distance = 1.0;
  int rootIterations = 100;
};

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
  Complex Term(Complex eps) const {
    Complex sn, cs;
    SinCos(eps * m_rho, sn, cs);
    return Divide(2.0 * m_c * (eps * cs + m_c * sn), eps * (eps * eps + m_c * m_c + m_c));
  }

private:
  double m_rho;
  Complex m_c, m_ic;
};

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
    Complex sum = 0.0;
    auto kernel = newKernel();
    for (double x0 = 0.0; x0 < sEnd;) {
      double w = Width(x0);
      w = std::min(w, Width(x0 + w));
      const double xm = x0 + 0.5 * w, h = 0.5 * w;
      double dLast = 0.0;  // the integrand at the panel's last node
      Complex eLast = eJ;
      // On the contour the waves at the nodes are the panel's middle's times e^(+-i wave h
      // node dir), the minus sign's the reciprocal of the plus sign's: six exponentials a
      // panel, not ten. (The real series keep theirs: Stehfest's weights magnify a rounding.)
      Complex waveMid = 0.0, waveOff[5];
      if constexpr (!std::is_same_v<T, double>) {
        waveMid = Exp(Complex(0.0, dWave) * (eJ + xm * dir));
        for (int m = 0; m < 5; ++m)
          waveOff[m] = Exp(Complex(0.0, dWave * h * quad_rules::kGaussLegendre10Nodes[m]) * dir);
      }
      for (int i = 0; i < 10; ++i) {  // the nodes from the panel's start to its end
        const int m = i < 5 ? 4 - i : i - 5;
        const double dNode = (i < 5 ? -1.0 : 1.0) * quad_rules::kGaussLegendre10Nodes[m];
        const Complex eps = eJ + (xm + h * dNode) * dir;
        Complex wave;
        if constexpr (std::is_same_v<T, double>)
          wave = Exp(Complex(0.0, dWave) * eps);
        else
          wave = i < 5 ? Divide(waveMid, waveOff[m]) : waveMid * waveOff[m];
        const Complex f = weight.Ray(k, eps, wave) * kernel(Root(psiP + bw * eps * eps));
        sum += h * quad_rules::kGaussLegendre10Weights[m] * f;
        if (i == 9) {
          dLast = std::abs(f);
          eLast = eps;
        }
      }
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
      const Complex f = eps - eJ - std::atan(Divide(c * (eJ - eps), eps * eJ + c * c)) - kPi * du;
      const Complex step = Divide(f, 1.0 + Divide(c, eps * eps + c * c));
      eps -= step;
      if (std::abs(step) <= 1e-15 * std::abs(eps)) break;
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
