#pragma once
// Hantush (1960): pumping in a leaky confined aquifer whose aquitards release
// water from storage. The early-time solution H(u, beta) (with Hantush's
// correction for partially penetrating wells), and the full solution for an
// upper and a lower aquitard. Both are Laplace-domain models: the early-time
// member inverts with 12 Stehfest terms and evaluates H(u, beta) by quadrature
// where its integrand is smooth; the full solution, whose drawdown settles to a
// steady state that a recovery's tail resolves, inverts on Talbot's contour.
// The leaky values are fitted at the reference distance r_ref and scaled to
// each distance.
//
// Class tree: CSolLaplaceBase <- CSolHantush1960, CSolHantush1960AquitardStorage.

#include "numerics/integrator.h"
#include "solutions/sol_laplace_base.h"

namespace veld {

// exp(-y)/y erfc(beta sqrt(u / (y (y - u)))) for y > u, else 0.
class CHantushHIntegrand : public CIntegrator {
public:
  double Integrand(double y) override;
  double m_dU = 0.0;
  double m_dBeta = 0.0;
};

class CSolHantush1960 : public CSolLaplaceBase {
public:
  // T, S, beta (at r_ref), Kz/Kr, b.
  CSolHantush1960();

  int InitParameters(SolutionHost& host) override;
  void SetParameterFactors(SolutionHost& host) override;
  // H(u, beta) by quadrature while beta^2/u < 64/9 and the wells penetrate fully,
  // else the inverse of the Laplace form at T t / (S r^2).
  double DimensionlessDrawdown(double t) override;
  double Displacement(double t) override;
  // 2 (K0(q) + partial-penetration series) / p, q^2 = p + 4 beta sqrt(p).
  double LaplaceSolution(double p, int i) override;

  // Hantush's H(u, beta) = integral from u to infinity of exp(-y)/y erfc(beta sqrt(u) /
  // sqrt(y (y - u))) dy; beta = 0 gives W(u).
  double HantushH(double u, double beta);

  double m_dBeta = 0.0;  // beta at r_ref
  CHantushHIntegrand m_hIntegrand;

private:
  bool PartialPenetrationEvaluated() const;
  double m_dLeakyA = 0.0;    // 4 beta at the current distance
  double m_dVertical = 0.0;  // (r/b)^2 Kz/Kr of the partial-penetration series
};

class CSolHantush1960AquitardStorage : public CSolLaplaceBase {
public:
  // T, S, r/B', beta', r/B", beta" (the leaky values at r_ref).
  CSolHantush1960AquitardStorage();

  int InitParameters(SolutionHost& host) override;
  void SetParameterFactors(SolutionHost& host) override;
  // The inverse of the Laplace form at T t / (S r^2), on the complex contour.
  double DimensionlessDrawdown(double t) override;
  double Displacement(double t) override;
  // 2 K0(q) / p with q^2 = p plus the leakage of each aquitard.
  double LaplaceSolution(double p, int i) override;

  double m_dLeakage1 = 0.0;  // r/B'
  double m_dBeta1 = 0.0;     // beta'
  double m_dLeakage2 = 0.0;  // r/B"
  double m_dBeta2 = 0.0;     // beta"

private:
  // The transform at real or complex p.
  template <class T>
  T Transform(T p) const;

  // The four values at the current distance.
  double m_dRB1 = 0.0, m_dB1 = 0.0, m_dRB2 = 0.0, m_dB2 = 0.0;
};

}  // namespace veld
