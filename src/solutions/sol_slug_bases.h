#pragma once
// The bases every slug-test solution stands on: two response models and two
// shape factors of the well screen, all over one virtual CSolutionBase so that
// a solution combining a model with a shape factor holds one root.
//
//   CSolSlugStraightLine  ln of the normalized head falls linearly with time
//   CSolSlugInertial      the water column behaves like a damped oscillator
//   CShapeFactorBase      Bouwer-Rice (1976) factor 1/ln(Re/rw) from curve fits
//   CHvorslevShapeFactorBase  Hvorslev (1951) log factor
//
// The models read the shape term F through GetAuxValue, so a concrete class is
// its identity plus the two bases it names. Both models keep their values in root
// fields: K in m_dConductivity, the straight-line intercept y0 in m_dSlugWorking,
// Le in m_dEffectiveLength and the damping C(D) in m_dDamping.

#include <span>

#include "solutions/solution_base.h"

namespace veld {

// The three curve-fit coefficients of Bouwer and Rice against x = log10(L/rw):
// A and B for a screen above the aquifer base, C for one that reaches it.
struct BouwerRiceCoefficients {
  double dA = 0.0;
  double dB = 0.0;
  double dC = 0.0;
};
BouwerRiceCoefficients BouwerRiceCurves(double dLogRatio);

// 1/ln(Re/rw) for a screen of length L ending at depth l below the top of an
// aquifer of thickness b, with the (anisotropy-corrected) well radius rw. The
// logarithm of the distance below the screen is capped at kBouwerRiceMaxLog,
// as in the published method. pCoefficients, when given, receives A, B and C.
inline constexpr double kBouwerRiceMaxLog = 6.0;
double BouwerRiceShapeFactor(double L, double rw, double l, double b, BouwerRiceCoefficients* pCoefficients);

// The conductivity of the slug-test records: the transmissivity slot holds K b,
// so record entry i shows the slot's value and bounds divided by b, and is
// written back multiplied by b (into nSlot: a storativity slot holds Ss b likewise).
void ConductivityFromTransmissivity(SolutionHost& host, int i);
void TransmissivityFromConductivity(SolutionHost& host, int i, int nSlot = kSlotTransmissivity);

// The theoretical effective length of the water column over a screen of length L in a
// well of casing radius rc and screen radius rw: (H - d) + d (rc/rw)^4 / 2, d = min(H, L)
// the screen's submerged part, H the static column above the screen's bottom. Only the
// submerged part holds water: where the level stands within the screen there is no casing
// column above it, and (H - L) alone made the length, and the friction with it, negative.
double ColumnEffectiveLength(double H, double L, double rc, double rw);

// The damping an oscillating curve of damping z < 1 takes when a drag moves it by
// dDrag (head units, or normalized head) over one period: the new amplitude ratio of
// a period. 0 when z >= 1 or the damping read lies outside (0, 1).
double DampingFromDrag(const CSolutionBase& sol, double z, double dDrag);

// The record of an inertial slug solution: the slug guesses when the
// transmissivity slot is not positive (1 when they leave it negative), the rows,
// K as T/b, and parameter 2 offered as the family parameter. Returns nShown.
int InitInertialRecord(SolutionHost& host, std::span<const ParamRow> rows, int nShown);

class CSolSlugStraightLine : public virtual CSolutionBase {
public:
  CSolSlugStraightLine();

  // K = P1, y0 = P2 (the rows), K shown as T/b.
  int InitParameters(SolutionHost& host) override;
  void StoreParameters(SolutionHost& host) override;
  // exp(-2 K L F t' / rc^2), the exponent held above kMinExponent.
  double DimensionlessDrawdown(double t) override;
  double Displacement(double t) override;
  // K and y0 from a line on the plot of log10 displacement against time. A
  // line that does not fall returns kMatchInvalidSlope and changes nothing.
  int MatchFromPoints(double* pParams, double x1, double y1, double x2, double y2) override;

  static constexpr double kMinExponent = -307.0;     // exp() stays a normal double
  static constexpr double kMaxLogIntercept = 308.0;  // 10^x stays finite
  static constexpr double kHalfLn10 = 1.1515;        // ln(10)/2 as the method prints it

protected:
  // The decline of a drawn line in log10 units per time and its intercept at t = 0
  // (10^...); false when the line is degenerate (dSlope 0) or rises (dSlope < 0).
  static bool LineFromPoints(double x1, double y1, double x2, double y2, double& dSlope, double& dIntercept);
};

class CSolSlugInertial : public virtual CSolutionBase {
public:
  CSolSlugInertial();

  // K = P1, Le = P2; the record also names C(D) and L, reported after them.
  int InitParameters(SolutionHost& host) override;
  void StoreParameters(SolutionHost& host) override;
  // C(D) and the theoretical effective length (see ColumnEffectiveLength).
  int ReportDerivedParameters(SolutionHost& host) override;
  int GetAuxInput(const double* pValues, double& dValue) const override;
  int DampingFromGeometry(double dK, double dCD, double& dLe) override;
  // The damped oscillator in w = sqrt(g/Le) t with damping C(D).
  double DimensionlessDrawdown(double t) override;
  double Displacement(double t) override;
  int MatchFromPoints(double* pParams, double x1, double y1, double x2, double y2) override;

  double Frequency() const;         // sqrt(g / Le)
  double FrictionTerm() const;      // 0 without the frictional-loss switch
  double DampingParameter() const;  // C(D)
  double TheoreticalEffectiveLength() const;

  // The normalized head of x'' + 2 z x' + x = 0, x(0) = 1, x'(0) = 0, at w.
  static double DampedOscillator(double z, double w);
};

class CShapeFactorBase : public virtual CSolutionBase {
public:
  int GetAuxLabel(std::string& strLabel) const override;  // "ln(Re/rw):  "
  double GetAuxValue() const override;                    // 1/ln(Re/rw) of the test well

  // A, B and C of the last GetAuxValue.
  mutable BouwerRiceCoefficients m_coefficients;
};

class CHvorslevShapeFactorBase : public virtual CSolutionBase {
public:
  int GetAuxLabel(std::string& strLabel) const override;  // "Log Factor:  "
  double GetAuxValue() const override;                    // 1/ln(m + sqrt(m^2 + 1))
  double GetLogFactor() const { return GetAuxValue(); }
};

}  // namespace veld
