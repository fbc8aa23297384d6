/*
 * Carries one well's settings from the model into an editable record and back, and keeps what is
 * needed to take an applied edit back. From and FromWell both fill the record through
 * FillFromWell; the first adds the document's aquifer and slug-test values, the second leaves
 * those at their defaults. StoreInto writes only to the well, so the document's share of the
 * record has to be applied elsewhere. The backup must be captured before the edit is applied,
 * because a restore puts back the values as they were at capture.
 */
#include "model/well_edit_record.h"

#include "model/veld_doc.h"

namespace veld {

// With an aquifer thickness of 20, a screen that starts at 0 counts as full with length 20 and as
// partial with length 19.
int WellEditRecord::SlugPenetration() const {
  // A comparison with a NaN is false either way, so such a screen counts as partial.
  const bool bFull = !(dScreenTop > 0.0) && aquifer.m_dThickness <= dScreenLength;
  return bFull ? kFullPenetration : kPartialPenetration;
}

void WellEditRecord::FillFromWell(WellEditRecord& r, const CWell& well) {
  r.nListIndex = well.GetIndex();
  r.strLengthUnits = well.GetLengthUnits();
  r.strTimeUnits = well.GetTimeUnits();
  r.strRateUnits = well.GetRateUnits();
  r.strName = well.GetName();
  r.dX = well.m_dX;
  r.dY = well.m_dY;
  r.dInitialDisplacement = well.m_dInitialDisplacement;
  r.dStaticWaterColumn = well.m_dStaticWaterColumn;
  r.nPenetration = well.m_nPenetration;
  r.dScreenTop = well.m_dScreenTop;
  // The record keeps a length where the well keeps a bottom: top 10 and bottom 30 give 20 here,
  // and StoreInto adds the top back to get 30.
  r.dScreenLength = well.m_dScreenBottom - well.m_dScreenTop;
  r.dPiezometerDepth = well.m_dPiezometerDepth;
  r.dHorizontalDepth = well.m_dHorizontalDepth;
  r.dHorizontalLength = well.m_dHorizontalLength;
  r.dTransducerDepth = well.m_dTransducerDepth;
  r.dCasingRadius = well.m_dCasingRadius;
  r.dWellRadius = well.m_dWellRadius;
  r.dSkinRadius = well.m_dSkinRadius;
  r.dEquipmentRadius = well.m_dEquipmentRadius;
  r.dPackerRadius = well.m_dPackerRadius;
  r.dConstantHead = well.m_dConstantHead;
  r.bMultiRate = well.m_bMultiRate;
  r.bShowObservations = well.m_bShowObservations;
  r.bShowRates = well.m_bShowRates;
  r.bActive = well.m_bActive;
  r.obsSymbol = well.m_obsSymbol;
  r.derivSymbol = well.m_derivSymbol;
  r.bDerivSymbolSameAsData = well.m_bDerivSymbolSameAsData;
  r.typeCurve = well.m_typeCurve;
  r.derivCurve = well.m_derivCurve;
  r.bDerivCurveSameAsType = well.m_bDerivCurveSameAsType;
  r.dischargeCurve = well.m_dischargeCurve;
  r.dExpectedInitialDisplacement = well.m_dExpectedInitialDisplacement;
}

WellEditRecord WellEditRecord::From(const CVeldDoc& doc, const CWell& well) {
  WellEditRecord r;
  // A test type outside the known range is edited as a pumping test.
  r.nTestType = (doc.m_nTestType >= kTestPumping && doc.m_nTestType <= kTestConstantHead) ? doc.m_nTestType
                                                                                          : kTestPumping;
  FillFromWell(r, well);
  r.aquifer = doc.Aquifer();
  r.slug = doc.Slug();
  return r;
}

void WellEditRecord::StoreInto(CWell& well) const {
  well.SetName(strName);
  well.SetPosition(dX, dY);
  if (IsSlug()) {
    well.SetInitialDisplacement(dInitialDisplacement);
    well.SetStaticWaterColumn(dStaticWaterColumn);
    well.SetSlugScreen(dScreenTop, dScreenTop + dScreenLength, dTransducerDepth);
    // A slug well's word is worked out anew from the screen and the record's aquifer thickness;
    // the record's nPenetration serves the other test types only. The thickness must therefore be
    // set before this call: after FromWell it is still the default.
    well.m_nPenetration = SlugPenetration();
  } else {
    well.SetScreen(dScreenTop, dScreenTop + dScreenLength, dPiezometerDepth, dHorizontalDepth,
                   dHorizontalLength, nPenetration);
  }
  well.SetRadii(dCasingRadius, dWellRadius, dSkinRadius, dEquipmentRadius, dPackerRadius);
  if (IsSlug()) well.m_dExpectedInitialDisplacement = dExpectedInitialDisplacement;
  // Only the test well takes these two values; for other wells the record's copies are dropped
  // here.
  if (nTestType == kTestConstantHead && IsTestWell()) {
    well.m_dConstantHead = dConstantHead;
    well.m_bMultiRate = bMultiRate;
  }
  const WellSymbol& o = obsSymbol;
  well.SetObsSymbol(o.strName, o.strSizeName, o.nThickness, o.clrColor, o.nCode, o.nSizeCode);
  const WellSymbol& d = derivSymbol;
  well.SetDerivSymbol(d.strName, d.strSizeName, d.nThickness, d.clrColor, d.nCode, d.nSizeCode,
                      bDerivSymbolSameAsData);
  well.SetTypeCurveStyle(typeCurve.clrColor, typeCurve.nStyle, typeCurve.nThickness);
  well.SetDerivCurveStyle(derivCurve.clrColor, derivCurve.nStyle, derivCurve.nThickness,
                          bDerivCurveSameAsType);
  well.SetDischargeCurveStyle(dischargeCurve.clrColor, dischargeCurve.nStyle, dischargeCurve.nThickness);
  well.m_bShowObservations = bShowObservations;
  well.m_bShowRates = bShowRates;
  well.m_bActive = bActive;
}

WellEditRecord WellEditRecord::FromWell(const CWell& well) {
  WellEditRecord r;
  r.nTestType = (well.GetTestType() >= kTestPumping && well.GetTestType() <= kTestConstantHead)
                    ? well.GetTestType()
                    : kTestPumping;
  FillFromWell(r, well);
  return r;
}

std::vector<WellEditPage> WellEditPages(int nTestType, int nListIndex) {
  using P = WellEditPage;
  if (nTestType == kTestSlug)
    return {P::GeneralSlug,  P::Aquifer, P::ScreenSlug, P::Radius, P::Correction,
            P::Observations, P::Symbols, P::Curves,     P::Options};
  std::vector<P> pages{P::General, P::Construction, P::Radius, P::Rates};
  if (nTestType == kTestConstantHead && nListIndex == 0) pages.push_back(P::ConstantHead);
  for (P p : {P::Observations, P::Symbols, P::Curves, P::Options}) pages.push_back(p);
  return pages;
}

void CWellEditBackup::CaptureFrom(const CVeldDoc& doc, const CWell& well) {
  m_well.CopyFrom(well);
  m_values.CaptureFrom(doc);
  m_namedValues.assign(doc.m_namedValues.begin(), doc.m_namedValues.end());
  m_aquifer = doc.Aquifer();
  m_slug = doc.Slug();
  m_nUndoPos = doc.m_nUndoPos;
  m_nUndoLast = doc.m_nUndoLast;
  m_undoTail.clear();
  // Entries up to the current position are not copied, so the edit must leave them in place. With
  // position 4 and 8 entries, entries 5, 6 and 7 are cloned into snapshots that the backup owns.
  for (size_t i = static_cast<size_t>(m_nUndoPos) + 1; i < doc.m_undoList.size(); ++i)
    m_undoTail.push_back(doc.m_undoList[i] ? std::make_unique<CUndoSnapshot>(*doc.m_undoList[i]) : nullptr);
}

void CWellEditBackup::RestoreWell(CWell& well) const {
  well.CopyFrom(m_well);
}

void CWellEditBackup::RestoreTo(CVeldDoc& doc, CWell& well) const {
  well.CopyFrom(m_well);
  // The parameter values go back after the well: the snapshot also holds the first pumping
  // well's radii, which the write-back through the solution may have changed.
  m_values.RestoreTo(doc);
  // The copy does not resize its target, so the document must still have at least as many named
  // values as at capture.
  std::copy(m_namedValues.begin(), m_namedValues.end(), doc.m_namedValues.begin());
  doc.Aquifer() = m_aquifer;
  doc.Slug() = m_slug;
  const size_t nFirst = static_cast<size_t>(m_nUndoPos) + 1;
  // Resizing cuts off entries pushed beyond the captured length: position 4 and three kept entries
  // give 8. The snapshots are cloned again rather than moved out, so the backup can be restored
  // more than once.
  doc.m_undoList.resize(nFirst + m_undoTail.size());
  for (size_t k = 0; k < m_undoTail.size(); ++k)
    doc.m_undoList[nFirst + k] = m_undoTail[k] ? std::make_unique<CUndoSnapshot>(*m_undoTail[k]) : nullptr;
  doc.m_nUndoPos = m_nUndoPos;
  doc.m_nUndoLast = m_nUndoLast;
}

}  // namespace veld
