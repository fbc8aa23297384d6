#pragma once
// What the well editor edits, as a plain record: the fields of one well and, for a slug
// test, the document's aquifer and correction values that its pages show beside them.
// The editor loads the record from the document (WellEditRecord::From), its pages move
// values between their fields and the record, and the document applies it
// (CVeldDoc::ApplyWellEdit). CWellEditBackup keeps what an Apply may change so that a
// Cancel after it puts everything back.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "model/aquifer_values.h"
#include "model/slug_values.h"
#include "model/undo_snapshot.h"
#include "model/well.h"

namespace veld {

class CVeldDoc;

struct WellEditRecord {
  // Context: which pages the well gets.
  int nTestType = 1;   // 1 pumping, 2 slug, 3 constant head
  int nListIndex = 0;  // 0: the test well of a slug or constant-head test

  // The unit texts every page labels its values with: the well's (its document's while it
  // has one). Shown only; a well edit never changes them.
  std::string strLengthUnits = "ft";
  std::string strTimeUnits = "min";
  std::string strRateUnits = "cu. ft/min";

  // General (and the slug General page).
  std::string strName;
  double dX = 0.0;
  double dY = 0.0;
  double dInitialDisplacement = 1.0;  // H(0)
  double dStaticWaterColumn = 1.0;    // H

  // Construction and Screen. d is the screen top, L its length (bottom = d + L).
  int nPenetration = 0;  // (unit << 16) | configuration
  double dScreenTop = 0.0;
  double dScreenLength = 1.0;
  double dPiezometerDepth = 0.0;
  double dHorizontalDepth = 0.0;
  double dHorizontalLength = 1.0;
  double dTransducerDepth = 0.0;

  // Radius.
  double dCasingRadius = 1.0;
  double dWellRadius = 1.0;
  double dSkinRadius = 1.0;
  double dEquipmentRadius = 0.0;
  double dPackerRadius = 0.0;

  // Constant Head (the constant-head test well).
  double dConstantHead = 1.0;
  int bMultiRate = 1;

  // Options, Symbols and Curves.
  int bShowObservations = 1;
  int bShowRates = 1;
  int bActive = 1;
  WellSymbol obsSymbol;
  WellSymbol derivSymbol;
  int bDerivSymbolSameAsData = 1;
  WellCurveStyle typeCurve;
  WellCurveStyle derivCurve;
  int bDerivCurveSameAsType = 1;
  WellCurveStyle dischargeCurve;

  // Slug tests: the well's expected initial displacement H(0)*, and the document's values
  // that the slug pages show: b and Kz/Kr of its aquifer values, and of its slug-test
  // values the corrections (m_slugCorrections: effective radius, radius method 1 Bouwer-Rice
  // (1976), 2 Butler (1998) eq. (6.11b), 3 Butler (1998) eq. (3.1), frictional loss), the
  // filter-pack porosity n(e) (m_dSlugDepth) and the water properties. A well edited
  // without its document starts from these values.
  double dExpectedInitialDisplacement = 1.0;
  AquiferValues aquifer;
  SlugValues slug{.m_slugCorrections{0, 2, 0}, .m_dGravity = 9.8};

  bool IsSlug() const { return nTestType == 2; }
  bool IsTestWell() const { return nListIndex == 0; }
  // The penetration word a slug-test well is stored with: full only when the screen starts
  // at the top (d = 0) and reaches the bottom of the aquifer (L >= b).
  int SlugPenetration() const;

  // The record of a well in its document; of a well alone (its own test type, the defaults
  // for the document's values).
  static WellEditRecord From(const CVeldDoc& doc, const CWell& well);
  static WellEditRecord FromWell(const CWell& well);
  // Stores the well's fields into the well (CVeldDoc::ApplyWellEdit stores the document's).
  void StoreInto(CWell& well) const;

private:
  static void FillFromWell(WellEditRecord& r, const CWell& well);
};

// The pages of the well editor, in the order a test type shows them.
enum class WellEditPage {
  General,
  Construction,
  Radius,
  Rates,
  ConstantHead,
  Observations,
  Symbols,
  Curves,
  Options,
  GeneralSlug,
  Aquifer,
  ScreenSlug,
  Correction
};
std::vector<WellEditPage> WellEditPages(int nTestType, int nListIndex);

// Everything an applied well edit may have changed, to be put back on Cancel: the well, the
// document's slug-test values, the parameter values that the write-back through the solution
// may change, and the undo history that the applied edit extended.
class CWellEditBackup {
public:
  void CaptureFrom(const CVeldDoc& doc, const CWell& well);
  // A well edited without its document: only the well is kept.
  void CaptureWell(const CWell& well) { m_well.CopyFrom(well); }
  void RestoreTo(CVeldDoc& doc, CWell& well) const;
  // The well alone (what the grid pages' Import wrote into it at once).
  void RestoreWell(CWell& well) const;

private:
  CWell m_well;
  CUndoSnapshot m_values;
  std::vector<double> m_namedValues;
  AquiferValues m_aquifer;
  SlugValues m_slug;
  // Undo history: position, last reachable entry, and every entry after the position (a
  // push overwrites the next one and may cut the rest); null where the list held none.
  int m_nUndoPos = 0;
  int m_nUndoLast = 0;
  std::vector<std::unique_ptr<CUndoSnapshot>> m_undoTail;
};

}  // namespace veld
