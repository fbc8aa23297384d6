#pragma once
// How a solution fills the host's parameter record from the named parameter
// store, writes it back, and feeds its members from a parameter vector. Each
// parameter of a solution is one row: the named slot behind it, its name, unit
// kind, validity limits and the solution member it feeds. A class describes its
// parameters as a table of rows (CSolutionBase::m_paramRows), so the copying is
// written once.

#include <initializer_list>
#include <span>

#include "solutions/solution_host.h"

namespace veld {

class CSolutionBase;

// Named slots of the document's parameter store that solutions map parameters to.
enum NamedSlot : int {
  kSlotTransmissivity = 0,        // T (also K, Kx, Kr, Tx'x')
  kSlotStorativity = 1,           // S (also Ss)
  kSlotStorativityRatio = 2,      // S/S' of the recovery method
  kSlotLeakage = 3,               // r/B (r/B', 1/B) of the leaky solutions
  kSlotLeakyBeta = 4,             // beta (beta') of Hantush (1960)
  kSlotSpecificYield = 5,         // Sy
  kSlotFamilyBeta = 6,            // beta = Kz/Kr (r_ref/b)^2 of the delayed-yield solutions
  kSlotPumpingWellRadius = 7,     // r(w) of the first pumping well
  kSlotPumpingCasingRadius = 8,   // r(c) of the first pumping well
  kSlotBlockConductivity = 11,    // K' of the matrix blocks (fractured aquifers)
  kSlotBlockStorage = 12,         // Ss' of the matrix blocks
  kSlotSkin = 13,                 // Sw
  kSlotFractureSkin = 14,         // Sf
  kSlotWedge = 19,                // r/a (1/a) of the wedge-shaped aquifer
  kSlotInitialDisplacement = 16,  // y0 of the straight-line slug tests
  kSlotWellLossC = 17,            // C
  kSlotWellLossP = 18,            // P
  kSlotKyKx = 21,                 // horizontal anisotropy Ky/Kx (also Ty'y'/Tx'x')
  kSlotSkinConductivity = 22,     // Kr' of the skin zone around a slug-test well
  kSlotSkinStorage = 23,          // Ss' of the skin zone
  kSlotSkinAnisotropy = 24,       // Kz/Kr' of the skin zone
  kSlotKzKr = 25,                 // vertical anisotropy: the aquifer's Kz/Kr
  kSlotThickness = 26,            // the aquifer's saturated thickness b
  kSlotFractureLength = 29,       // Lf of the vertical fracture
  kSlotFractureRadius = 31,       // Rf of the horizontal fracture
  kSlotTrenchLength = 32,         // Lt
  kSlotFlowDimension = 35,        // n of the generalized radial flow model
  kSlotObsInertia = 36,           // alpha, the inertia of an observation well's water column
  kSlotEffectiveLength = 41,      // Le of the inertial slug tests
  kSlotObsEffectiveLength = 42,   // Le(o) of the observation well of a multi-well slug test
  kSlotLeakage2 = 43,             // r/B" of the second aquitard
  kSlotLeakyBeta2 = 44,           // beta" of the second aquitard
  kSlotHeadAboveTop = 47,         // H-b, initial head above the aquifer top
  kSlotLossCoefficient = 52,      // A of the nonlinear slug test
  kSlotColumnExtension = 53,      // beta of the nonlinear slug test
  kSlotInitialVelocity = 54,      // v(0) of the nonlinear slug test
  kSlotLossCoefficient2 = 55,     // A2 of the nonlinear slug test
  kSlotImageX = 56,               // Xi
  kSlotImageY = 57,               // Yi
  kSlotKappa = 58,                // k, the unsaturated zone's decay constant per unit length
  kSlotAngle = 62,                // A, degrees
  kSlotKappaD = 68,               // kD, the dimensionless unsaturated-zone parameter
  kSlotT2 = 27,                   // T2 of a second zone or aquifer
  kSlotS2 = 28,                   // S2 of a second zone or aquifer
  kSlotZoneRadius = 33,           // R of the inner zone of a nonuniform aquifer
  kSlotStorageRatio = 45,         // S'/Sy of a water-table aquitard
  kSlotThicknessRatio = 46,       // L/b' of a water-table aquitard
  kSlotDrainage = 20,             // alpha, the drainage constant of Moench (1997)
  kSlotAk = 59,                   // a(k) of Mathias-Butler (2006); a(c) is kSlotKappa
  kSlotBu = 60,                   // b(u) of Mathias-Butler (2006)
  kSlotStreamLeakance = 63,       // K(s)/b(s) of a streambed
  kSlotStreamX = 64,              // X(s), W(s) of the stream strip
  kSlotStreamWidth = 65,
  kSlotOuterX = 66,  // X(b), W(b) of the zone beyond the stream
  kSlotOuterWidth = 67,
  kSlotZoneT = 69,  // Tc, Sc of the side zones of a strip aquifer
  kSlotZoneS = 70,
};

// Unit kinds of the parameter record used by these families.
enum ParamKind : int {
  kKindDimensionless = 0,
  kKindConductivity = 1,
  kKindTransmissivity = 2,
  kKindLength = 4,
  kKindPerLength = 5,  // reciprocal length: 1/B and beta/r of the leaky solutions, Ss
  kKindWellLoss = 7,
  kKindPerTime = 8,  // reciprocal time: the drainage constant
  kKindAngle = 10,
};

// The member of a solution that a parameter feeds. A member of a derived class is
// named through ParamMember, which turns its pointer into one of the base.
using ParamMemberPtr = double CSolutionBase::*;
template <class TSolution>
constexpr ParamMemberPtr ParamMember(double TSolution::*pMember) {
  return static_cast<ParamMemberPtr>(pMember);
}

struct ParamRow {
  int nSlot;      // named slot holding value, bounds and active flag
  int nNameId;    // string id of the name (solution_strings.h)
  int nKind;      // unit kind
  double dLower;  // validity limits
  double dUpper;
  ParamMemberPtr pMember = nullptr;  // the member SetParameters feeds; null feeds none
};

// Fills record entries 1..rows.size() from their slots: value, search bounds,
// active flag, name, kind and validity limits.
void LoadParameterRecord(SolutionHost& host, std::span<const ParamRow> rows);
// Writes record entries 1..rows.size() back: value, search bounds and active flag.
void StoreParameterRecord(SolutionHost& host, std::span<const ParamRow> rows);

// The type-curve selection an InitParameters sets: nCount families, then the
// first entries of the two selection lists (parameters and curve kinds).
void SetFamilySelection(SolutionHost& host, int nCount, std::initializer_list<int> params,
                        std::initializer_list<int> kinds);

// Initial guesses of a solution's InitParameters: the host's fit of the kind
// asked for when the transmissivity slot holds no usable value yet.
void RunInitialGuesses(SolutionHost& host, InitialGuessKind nKind);

// What an InitParameters built on a table of rows does first: the initial guesses
// of the kind asked for, then LoadParameterRecord, then the count the record shows
// (nShown). Returns nShown.
int InitParameterRecord(SolutionHost& host, InitialGuessKind nKind, std::span<const ParamRow> rows,
                        int nShown);

// The three parameters of an inertial observation well, r(w), r(c) and alpha, at
// record entries nFirst to nFirst + 2: not in the named store, so they start from
// fixed values, inactive, and stay for the session. The count becomes nFirst + 2.
void LoadObservationInertiaRows(SolutionHost& host, int nFirst);

// The display factors of a record that shows T and S per unit thickness (K and
// Ss of the fractured aquifers) while the model keeps T and S: factor 1 the
// conductivity unit factor over b, factor 2 1/b, with the data set's b (so the factors are
// right before the first evaluation). Nothing before a solution is chosen.
void ShowPerUnitThickness(SolutionHost& host);

}  // namespace veld
