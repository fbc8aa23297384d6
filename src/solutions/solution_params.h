#pragma once
// How a solution fills the document's parameter record from the named
// parameter store and writes it back. Each parameter of a solution is one row:
// its record index, the named slot behind it, its name, unit kind and validity
// limits. A family describes its parameters as a table of rows and hands it to
// LoadParameterRecord / StoreParameterRecord, so the copying is written once.

#include <span>

namespace veld {

class CVeldDoc;

// Named slots of the document's parameter store that solutions map parameters to.
enum NamedSlot : int {
  kSlotTransmissivity = 0,   // T (also K, Kx, Kr, Tx'x')
  kSlotStorativity = 1,      // S (also Ss)
  kSlotStorativityRatio = 2, // S/S' of the recovery method
  kSlotSkin = 13,            // Sw
  kSlotInitialDisplacement = 16,  // y0 of the straight-line slug tests
  kSlotWellLossC = 17,       // C
  kSlotWellLossP = 18,       // P
  kSlotKyKx = 21,            // horizontal anisotropy Ky/Kx (also Ty'y'/Tx'x')
  kSlotKzKr = 25,            // vertical anisotropy: the aquifer's Kz/Kr
  kSlotThickness = 26,       // the aquifer's saturated thickness b
  kSlotTrenchLength = 32,    // Lt
  kSlotEffectiveLength = 41, // Le of the inertial slug tests
  kSlotImageX = 56,          // Xi
  kSlotImageY = 57,          // Yi
  kSlotAngle = 62,           // A, degrees
};

// Unit kinds of the parameter record used by these families.
enum ParamKind : int {
  kKindDimensionless = 0,
  kKindTransmissivity = 2,
  kKindLength = 4,
  kKindWellLoss = 7,
  kKindAngle = 10,
};

struct ParamRow {
  int nSlot;         // named slot holding value, bounds and active flag
  int nNameId;       // string id of the name (solution_strings.h)
  int nKind;         // unit kind
  double dLower;     // validity limits
  double dUpper;
};

// Fills record entries 1..rows.size() from their slots: value, search bounds,
// active flag, name, kind and validity limits.
void LoadParameterRecord(CVeldDoc& doc, std::span<const ParamRow> rows);
// Writes record entries 1..rows.size() back: value, search bounds and active flag.
void StoreParameterRecord(CVeldDoc& doc, std::span<const ParamRow> rows);

// Initial guesses of a solution's InitParameters: run the document's fit of
// the kind asked for when the transmissivity slot holds no usable value yet.
enum InitialGuessKind : int { kGuessPumping = 0, kGuessRecovery = 1 };
void RunInitialGuesses(CVeldDoc& doc, InitialGuessKind nKind);

// What an InitParameters built on a table of rows does first: the initial guesses
// of the kind asked for, then LoadParameterRecord, then the count the record shows
// (nShown). Returns nShown.
int InitParameterRecord(CVeldDoc& doc, InitialGuessKind nKind, std::span<const ParamRow> rows, int nShown);

}  // namespace veld
