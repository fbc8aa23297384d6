#pragma once
// Dougherty and Babu (1984): a finite-diameter well with wellbore storage, skin
// and partial penetration in a confined aquifer, on the partial-penetration
// radial base. Members for pumping, step-drawdown and constant-head tests, the
// recovery after a constant-head test, and single- or multi-well slug tests.

#include "numerics/laplace_inversion.h"
#include "solutions/sol_radial_laplace_pp_base.h"

namespace veld {

class CSolDoughertyBabu1984 : public CSolRadialLaplacePPBase {
public:
  // T, S, Kz/Kr, Sw, r(w), r(c); C and P follow in the eight-parameter members.
  CSolDoughertyBabu1984();

  // The record's values; without the well-loss pair C is 0 whatever the store holds.
  void SetParameters(const double* pValues, double dRatio) override;
  int InitParameters(SolutionHost& host) override;
  double LeakageFunction(double) override { return 0.0; }
};

class CSolDoughertyBabu1984StepTest : public CSolDoughertyBabu1984 {
public:
  CSolDoughertyBabu1984StepTest();
};

class CSolDoughertyBabu1984CH : public CSolDoughertyBabu1984 {
public:
  CSolDoughertyBabu1984CH();
};

class CSolDoughertyBabu1984CHRecovery : public CSolDoughertyBabu1984 {
public:
  CSolDoughertyBabu1984CHRecovery();
  bool UsesRecoveryPeriodOnly() const override { return true; }
};

// The head in the test well (and at observation wells) after an instantaneous
// change H0 in the test well; its radii are the test well's, so the record ends at Sw.
class CSolDoughertyBabu1984Slug : public CSolDoughertyBabu1984 {
public:
  CSolDoughertyBabu1984Slug();

  // H0 at and before the start; H0 times the normalized head after it.
  double Displacement(double t) override;
  // 0.5 p W_D L times the pumping transform: W_D v / (1 + p W_D v) at the test well.
  double LaplaceSolution(double p, int i) override;
  // The head is inverted by de Hoog's method on a fixed complex contour: a slug test is
  // fitted down to H/H0 = 1e-3, where the curve falls too fast for Stehfest's real samples
  // (eight terms leave 20 % there).
  double DimensionlessDrawdown(double t) override;

  // The contour's order M and tolerance of option 1 (the default) to 4.
  struct Accuracy {
    int nM;
    double dTolerance;
  };
  static constexpr int kMaxOrder = 10;
  static Accuracy AccuracyOf(int nOption);

private:
  CDeHoogInversion m_deHoog;
};

}  // namespace veld
