#pragma once
// Tartakovsky and Neuman (2007): the Neuman (1974) aquifer under an unsaturated
// zone that drains gradually (its decay constant kD, dimensionless). The response
// is a Hankel integral over y of a Laplace transform in tD, inverted numerically
// at each y and integrated between the zeros of J0 with series acceleration.
// The B form puts the same aquifer around a finite-diameter well with storage.

#include <array>

#include "numerics/integrands.h"
#include "solutions/sol_dougherty_babu1984.h"
#include "solutions/sol_neuman1974.h"

namespace veld {

struct TransformScreens;

class CSolTartakovskyNeuman2007 : public CSolNeuman1974, public CNeuman1974IntegrandOwner {
public:
  // T, S, Sy, Kz/Kr (the aquifer's, not beta), kD.
  CSolTartakovskyNeuman2007();

  int InitParameters(SolutionHost& host) override;
  // The record as it stands: the fourth parameter is the aquifer's Kz/Kr itself.
  void StoreParameters(SolutionHost& host) override;
  double DimensionlessDrawdown(double t) override;
  double LaplaceSolution(double p, int i) override;
  Complex ComplexLaplaceSolution(Complex p) override;
  // y J0(y) times the inverse at tD of the transform at y.
  double Integrand(double y) override;

  // Accuracy options, 1-based as stored.
  static constexpr int kOptionStehfest8 = 1;
  static constexpr int kOptionStehfest12 = 2;
  static constexpr int kOptionStehfest16 = 3;
  static constexpr int kOptionDeHoog = 4;
  static constexpr int kOptionAdaptive = 5;
  // J0 intervals the Hankel integral may take, and those after which its adaptive pass,
  // still a small remainder of its intervals, gives way to fixed rules.
  static constexpr int kMaxIntervals = 200;
  static constexpr int kAdaptiveIntervals = 20;

  double m_dKappaD = 5.0;  // kD (parameter 5)
  CNeuman1974OwnerIntegrand m_integrand;

  // Intervals the last Hankel integral took (both passes').
  int GetIntervalCount() const { return m_nIntervals; }
  // How the last value was reached: the Hankel integral, the floor ahead of the front, the
  // limit of vertical equilibrium far from the well, or the floor by the bound of the
  // transform's spectral form (the water table holds the elastic response near the well).
  // kHankelFixed: the Hankel integral again by fixed rules, the adaptive pass unsettled.
  // kConfined: the confined drawdown, the water table's change not yet reaching the observation.
  enum class Route { kHankel, kAheadOfTheFront, kVerticalEquilibrium, kSpectralBound, kHankelFixed, kConfined };
  Route GetRoute() const { return m_route; }
  // The relative size the far limit's terms in 1 / beta may reach where it is the value.
  static constexpr double kVerticalEquilibriumError = 1e-3;

private:
  template <class T>
  T Transform(T p) const;
  // Whether at u = 1 / (4 tD) the drawdown is surely below the floor (no Hankel integral).
  bool AheadOfTheFront(double u) const;
  // Far from the well against the thickness (large beta) the water table and the
  // unsaturated zone drain as the vertical equilibrium the drawdown reaches there: its
  // limit with the first correction in 1 / beta into dValue where that correction and the
  // expansion's variables lie below kVerticalEquilibriumError (the error is of their
  // squares), or the floor where the limit lies surely below it.
  bool VerticalEquilibrium(double u, double& dValue) const;
  // Whether at the current tD the drawdown is surely below the floor by the bound on the
  // Laplace transform at a real p that its spectral form gives (no Hankel integral).
  bool BelowTheFloorBySpectralBound() const;
  // The scale of y the first Hankel interval is split in decades from (0: adaptive).
  double FirstIntervalScale() const;

  double m_dY2 = 0.0;  // y^2 of the transform being inverted
  double m_dTimeD = 0.0;
  // The transform leaves out the confined 1 / f, whose inverse the value takes as W(u).
  bool m_bWaterTableOnly = false;
  int m_nIntervals = 0;
  Route m_route = Route::kHankel;
};

// The finite-diameter well (Dougherty-Babu 1984) in the same aquifer. In the
// Laplace domain of the well's time the drawdown without storage is the confined
// transform plus the water table's part (the Tartakovsky-Neuman expression
// without its confined 1/f term), Hankel-inverted as above at each p; the
// wellbore storage then acts on that sum, s = s0 / (1 + p^2 C_D s0_w / 2), so
// that it delays the water table's response as much as the aquifer's. Lengths
// are scaled by the pumping well's radius; r(w) and r(c) are the well's own, not
// fitted, and it has no skin. The drawdown is inverted by Stehfest's sum, and after a
// stop on Talbot's contour, with the Hankel integrals of the transform at complex p.
class CSolTartakovskyNeuman2007B : public CSolDoughertyBabu1984, public CNeuman1974IntegrandOwner {
public:
  // T, S, Sy, Kz/Kr, k (per unit length).
  CSolTartakovskyNeuman2007B();

  int InitParameters(SolutionHost& host) override;
  double DimensionlessDrawdown(double t) override;
  double LaplaceSolution(double p, int i) override;
  // y J0(y) times the water table's transform at y and the current p.
  double Integrand(double y) override;

  // J0 intervals a Hankel integral may take.
  static constexpr int kMaxIntervals = 50;

  double m_dKappa = 1.0;  // k (parameter 5), the unsaturated zone's decay constant
  CNeuman1974OwnerIntegrand2 m_integrand;

  // Intervals the last Hankel integral took.
  int GetIntervalCount() const { return m_nIntervals; }
  // Samples of the transform on a complex contour the last value took (0: none of its
  // own, its contour's samples kept from the value before); a node whose weight lies below
  // the sum's rounding counts, its sample nil.
  int GetContourSampleCount() const { return m_nContourSamples; }

  // Terms of the water table's kernel's series in f = h^2 below |f| = 1.
  static constexpr int kSeriesTerms = 10;

  // Samples of the contour the periods of a residual share.
  static constexpr int kSharedContourSamples = 16;

private:
  // The residual after a stop from the samples of the contour its periods share, or NaN
  // where the periods' times lie too far apart for it.
  double SharedContourValue(double t);
  // Every input of the transform, as bits, and the time of the contour: equal keys give
  // equal samples.
  // The key's scalars (SharedContourKey lists them) and then the penetration ratios.
  static constexpr size_t kSharedScalarKeys = 15;
  static constexpr size_t kSharedKeySize = kSharedScalarKeys + sizeof(PenetrationRatios) / sizeof(double);
  std::array<double, kSharedKeySize> SharedContourKey(double tContour) const;
  // The transform at real or complex p.
  template <class T>
  T Transform(T p, int i);
  // Whether at the current tD the drawdown is surely below the floor (no Hankel integral).
  bool AheadOfTheFront();
  // The confined transform without storage at the observation point; at the well face in dFace.
  template <class T>
  T ConfinedWithoutStorage(T p, int i, T& dFace);
  // The water table's part of the transform at p, at r_D (1: the well face, over
  // its screen), added to the confined part dConfined there.
  template <class T>
  T WaterTablePart(T p, double rD, bool bFace, T dConfined);
  // What the water table's kernel takes from p and the distance, not from y: f and e are
  // f0 + y^2 dYScale and e0 + y^2 dYScale.
  // The screens' factors as series in f, below |f| = 1.
  template <class T>
  struct KernelScales {
    T f0 = 0.0, e0 = 0.0;
    double dYScale = 1.0;
    std::array<double, kSeriesTerms> pv{}, pa{};
    // pv is sinh(h) / h's series, pa is, pa is pv (the same coefficients).
    bool bPvSinh = false, bPaSinh = false, bPaPv = false;
  };
  // The screens the kernel of the well face or of the observation point takes.
  TransformScreens ScreensOf(bool bFace) const;
  template <class T>
  KernelScales<T> ScalesAt(T p, double rD) const;
  // y J0(y) times p times the water table's transform at y and p.
  template <class T>
  T Kernel(const KernelScales<T>& k, double y) const;

  double m_dP = 1.0;              // p of the real transform being integrated
  KernelScales<double> m_scales;  // and its scales
  bool m_bFace = false;           // the integral is the well face's
  double m_dSigma = 0.01;         // S / Sy
  bool m_bSrcPartial = false;     // penetration at the observation point
  int m_nObsKind = 0;
  double m_dFraction = 1.0;        // its screen fraction L
  PenetrationRatios m_faceRatios;  // the observation screen is the source's
  int m_nIntervals = 0;
  int m_nContourSamples = 0;
  // The shared contour's samples and the key they were taken at.
  std::array<double, kSharedKeySize> m_sharedKey{};
  std::array<Complex, kSharedContourSamples> m_sharedSamples{};
  bool m_bSharedKept = false;
};

}  // namespace veld
