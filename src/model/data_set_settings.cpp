// The data-set file's header and its settings sections (2 to 15). Each section
// writes or reads by the archive's mode; a field that a version lacks is neither
// written (the writer always writes the latest version) nor read.

#include <array>
#include <cstdio>

#include "model/data_set_file.h"
#include "model/veld_doc.h"
#include "platform/archive.h"
#include "platform/ui_services.h"

namespace veld {

namespace {

// The document always keeps the four sides of its aquifer rectangle.
constexpr int kBoundaryCount = 4;
// Files before this version have no count of per-plot-type display words: five follow.
constexpr int kPlotTypesBeforeCount = 5;
constexpr int kStoredPlotTypes = kAxisPlotTypes - 1;  // 14

// The first version of each type-curve family list, lists 1 to 19.
constexpr std::array<int, 19> kFamilyListGates{0x212, 0x212, 0x212, 0x212, 0x233, 0x237, 0x237,
                                               0x238, 0x302, 0x302, 0x302, 0x304, 0x304, 0x306,
                                               0x306, 0x307, 0x307, 0x348, 0x349};

}  // namespace

std::string VersionText(int nMajor, int nMinor) {
  char sz[32];
  std::snprintf(sz, sizeof sz, nMinor < 10 ? "%d.0%d" : "%d.%d", nMajor, nMinor);
  return sz;
}

std::uint32_t RenumberRetiredSolutionCode(std::uint32_t nCode) {
  switch (nCode) {
    case kCodeDoughertyBabu1984CHRecovery:
      return kCodeDoughertyBabu1984CH;
    case kCodeGringartenWitherspoon1972Recovery:
      return kCodeOzkanRaghavan1991CH;
    case kCodeGringartenRameyRaghavan1974Recovery:
      return kCodeOzkanRaghavan1991InfiniteConductivity;
    default:
      return nCode;
  }
}

// ---- header -----------------------------------------------------------------------------------

bool WriteDataSetHeader(CArchive& ar, int nMajor, int nMinor, UiServices& ui) {
  if (nMajor < 1) {
    ui.Message(kMsgCannotSaveVersion);
    return false;
  }
  ar.WriteString(kAppTitle);
  ar.WriteWord(static_cast<std::uint16_t>(nMajor | kMajorWordFlag));
  ar.WriteWord(static_cast<std::uint16_t>(nMinor));
  return true;
}

bool ReadDataSetHeader(CArchive& ar, DataSetContext& ctx, UiServices& ui) {
  std::string strTitle;
  std::uint16_t nMajorWord = 0;
  std::uint16_t nMinorWord = 0;
  try {
    strTitle = ar.ReadString();
    if (strTitle == kAppTitle) {
      nMajorWord = ar.ReadWord();
      nMinorWord = ar.ReadWord();
    }
  } catch (const CArchiveException&) {
    ui.Message(kMsgInvalidFileFormat);
    return false;
  }
  if (strTitle != kAppTitle) {
    ui.Message(std::string("Not an ") + kAppTitle + " data set!");
    return false;
  }
  ctx.nMajor = nMajorWord & 0xFF;
  ctx.nMinor = nMinorWord;
  ctx.nVersion = ctx.nMajor * 256 + ctx.nMinor;
  const std::string strVersion = VersionText(ctx.nMajor, ctx.nMinor);
  if (ctx.nMajor == 0) {
    ui.Message("Data set contains invalid version number (" + strVersion + ")!");
    return false;
  }
  if (ctx.nVersion > kProgramVersion)
    ui.Message("Version of data set (" + strVersion + ") newer than program version!\n\nContinuing...");
  return true;
}

// ---- sections 2 to 15 -------------------------------------------------------------------------

void SerializeAnnotations(CVeldDoc& doc, CArchive& ar, const DataSetContext& ctx) {
  for (std::string* p : {&doc.m_strTitle, &doc.m_strCompany, &doc.m_strClient, &doc.m_strProjNo,
                         &doc.m_strLocation, &doc.m_strTestWell, &doc.m_strObsWell, &doc.m_strTestDate})
    ar.Str(*p);
  if (ctx.Has(0x233)) ar.Str(doc.m_strNotes);
}

void SerializeAquiferGeometry(CVeldDoc& doc, CArchive& ar, const DataSetContext& ctx) {
  ar.Dbl(doc.m_dThickness);
  ar.Dbl(doc.m_dAnisotropy);
  ar.Dbl(doc.m_dSlabThickness);
  ar.Dbl(doc.m_dSphereDiameter);
  if (ctx.Has(0x202)) ar.Dbl(doc.m_dWedgeAngle);
  if (ctx.Has(0x234)) ar.Dbl(doc.m_dFractureLength);
  if (ctx.Has(0x235)) {
    ar.Dbl(doc.m_dFractureRadius);
    ar.Dbl(doc.m_dFractureDepth);
  }
  if (ctx.Has(0x238)) ar.Dbl(doc.m_dTrenchLength);
}

void SerializeBoundaries(CVeldDoc& doc, CArchive& ar, const DataSetContext& ctx) {
  if (!ctx.Has(0x307)) return;
  ar.Word(doc.m_bBoundariesEnabled);
  ar.Word(doc.m_nMaxReflections);
  int nCount = kBoundaryCount;
  ar.Word(nCount);  // the reader goes by the document's four sides, not by the count
  for (int i = 0; i < kBoundaryCount; ++i) {
    if (i < static_cast<int>(doc.m_boundaries.size()) && doc.m_boundaries[i]) {
      doc.m_boundaries[i]->Serialize(ar);
    } else {
      // A side the document could not make still has its record in the file.
      CAQBoundary spare;
      spare.Serialize(ar);
    }
  }
}

void SerializeAquitards(CVeldDoc& doc, CArchive& ar, const DataSetContext& ctx) {
  if (!ctx.Has(0x401)) return;
  ar.Dbl(doc.m_dAquitardThickness1);
  ar.Dbl(doc.m_dAquitardThickness2);
}

void SerializeUnits(CVeldDoc& doc, CArchive& ar, const DataSetContext&) {
  ar.Str(doc.m_strLengthUnits);
  ar.Str(doc.m_strTimeUnits);
  ar.Str(doc.m_strRateUnits);
  ar.Str(doc.m_strRateVolumeUnits);
  ar.Str(doc.m_strRateTimeUnits);
  ar.Str(doc.m_strRateUnitText);
  ar.Word(doc.m_nLengthCode);
  ar.Word(doc.m_nTimeCode);
  ar.Word(doc.m_nRateCode);
  ar.Dbl(doc.m_dRateFactor);
  ar.Str(doc.m_strHyKUnits);
  ar.Str(doc.m_strKLengthUnits);
  ar.Str(doc.m_strKTimeUnits);
  ar.Dbl(doc.m_dConductivityFactor);
  ar.Dbl(doc.m_dTransmissivityFactor);
}

void SerializeViewOptions(CVeldDoc& doc, CArchive& ar, const DataSetContext& ctx) {
  ar.Word(doc.m_nPlotType);
  for (int i = 0; i < 6; ++i) ar.Word(doc.m_viewOptions[i]);
  if (ctx.Has(0x302)) {
    ar.Word(doc.m_viewOptions[kViewShowValidDisplacement]);
    ar.Word(doc.m_viewOptions[kViewShowNormalizedHead]);
    ar.Word(doc.m_viewOptions[8]);
  }
  if (ctx.Has(0x304)) ar.Word(doc.m_viewOptions[9]);
  if (ctx.Has(0x306)) ar.Word(doc.m_viewOptions[kViewShowButlerCD]);
}

void SerializeRecomputeFlag(CVeldDoc& doc, CArchive& ar, const DataSetContext& ctx) {
  if (ctx.Has(0x350)) ar.Int(doc.m_bRecomputeCurves);
  // A data set just read has no curves yet, whatever the file says.
  if (ar.IsLoading()) doc.m_bRecomputeCurves = 1;
}

void SerializePlotDisplay(CVeldDoc& doc, CArchive& ar, DataSetContext& ctx) {
  int n = kStoredPlotTypes;
  if (ctx.Has(0x10F)) {
    ar.Word(n);
  } else {
    n = kPlotTypesBeforeCount;
  }
  ctx.nPlotTypes = n;
  for (int k = 1; k <= n; ++k) {
    if (k <= kStoredPlotTypes) {
      ar.Word(doc.m_xLogAxis[k]);
      ar.Word(doc.m_yLogAxis[k]);
    } else {
      // Plot types this program does not know (a newer file): passed over.
      ar.ReadWord();
      ar.ReadWord();
    }
  }
  if (ar.IsStoring()) return;
  // A page view stored after the plot types of an older file keeps its identity.
  if (n < kStoredPlotTypes && doc.m_nPlotType > n) doc.m_nPlotType += kStoredPlotTypes - n;
  // A plot type that no view has comes only from a damaged file: show the default page.
  if (!IsPlotType(doc.m_nPlotType)) doc.m_nPlotType = kPlotTypeCount;
}

void SerializeSolutionSelection(CVeldDoc& doc, CArchive& ar, const DataSetContext&) {
  ar.Word(doc.m_bSolutionChosen);
  ar.Word(doc.m_nSolutionGroup);
  ar.Word(doc.m_nSolutionIndex);
  ar.Word(doc.m_nTestType);
  if (ar.IsStoring()) return;
  const std::uint32_t nCode = RenumberRetiredSolutionCode(doc.GetSolutionCode());
  doc.m_nSolutionGroup = static_cast<int>(nCode >> 16);
  doc.m_nSolutionIndex = static_cast<int>(nCode & 0xFFFF);
}

void SerializeDerivativeSettings(CVeldDoc& doc, CArchive& ar, const DataSetContext& ctx) {
  if (ctx.Has(0x114)) {
    ar.Word(doc.m_nDerivMethod);
    ar.Word(doc.m_nDerivParam);
  }
  if (ctx.Has(0x346)) {
    ar.Dbl(doc.m_dDerivParam1);
    ar.Dbl(doc.m_dDerivParam2);
  }
}

void SerializeCurveOptions(CVeldDoc& doc, CArchive& ar, const DataSetContext& ctx) {
  if (ctx.Has(0x212)) ar.Dbl(doc.m_dCriticalU);
  if (ctx.Has(0x238)) ar.Dbl(doc.m_dRecoveryStorativity);
  if (ctx.Has(0x212)) {
    ar.Word(doc.m_nFamilyMode);
    ar.Dbl(doc.m_dFamilyUpperMultiplier);
    ar.Dbl(doc.m_dFamilyLowerMultiplier);
  }
  for (std::size_t k = 0; k < kFamilyListGates.size(); ++k)
    if (ctx.Has(kFamilyListGates[k])) ar.List(doc.m_familyLists[k]);
}

void SerializePageSetup(CVeldDoc& doc, CArchive& ar, const DataSetContext& ctx) {
  ar.Dbl(doc.m_dTopMargin);
  ar.Dbl(doc.m_dBottomMargin);
  ar.Dbl(doc.m_dLeftMargin);
  ar.Dbl(doc.m_dRightMargin);
  ar.Word(doc.m_bShowHeader);
  ar.Word(doc.m_bShowFooter);
  if (ctx.Has(0x20D)) {
    ar.Str(doc.m_strHeaderLeft);
    ar.Str(doc.m_strHeaderRight);
    ar.Str(doc.m_strFooterLeft);
    ar.Str(doc.m_strFooterRight);
  }
  if (ctx.Has(0x20E)) {
    ar.Str(doc.m_strLogoPath);
    // A logo that cannot be loaded is forgotten (the loader has said why).
    if (ar.IsLoading() && !doc.m_strLogoPath.empty() && !doc.Ui().LoadLogoBitmap(doc.m_strLogoPath))
      doc.m_strLogoPath.clear();
    ar.Word(doc.m_bShowLogo);
  }
}

void SerializeLegendAndReport(CVeldDoc& doc, CArchive& ar, const DataSetContext& ctx) {
  // m_legendShow: title, file time stamp, project info, aquifer data, well data, shadow.
  ar.Word(doc.m_legendShow[0]);
  ar.Word(doc.m_legendShow[2]);
  ar.Word(doc.m_legendShow[3]);
  ar.Word(doc.m_legendShow[4]);
  if (ctx.Has(0x213)) ar.Word(doc.m_legendShow[1]);
  if (ctx.Has(0x346)) ar.Word(doc.m_legendShow[5]);
  if (ctx.Has(0x114))
    for (int& bShow : doc.m_reportShow) ar.Word(bShow);
}

void SerializeEstimationSettings(CVeldDoc& doc, CArchive& ar, const DataSetContext& ctx) {
  ar.Word(doc.m_nMaxIterations);
  ar.Dbl(doc.m_dRTOL);
  ar.Dbl(doc.m_dBTOL);
  if (ctx.Has(0x347)) {
    EstimationWindow& w = doc.m_windowGeneral;
    ar.Int(w.bEnabled);
    ar.Dbl(w.dStart);
    ar.Dbl(w.dEnd);
    // One window is stored: the others start equal to it.
    if (ar.IsLoading()) doc.m_windowRecovery = doc.m_windowCurrent = w;
  }
  if (ctx.Has(0x350)) {
    ar.Dbl(doc.m_dGTOL);
    ar.Dbl(doc.m_dETOL);
    ar.Int(doc.m_nInitialLambdaMode);
    ar.Dbl(doc.m_dInitialLambda);
    ar.Int(doc.m_nLambdaMethod);
    ar.Dbl(doc.m_dLambdaGamma);
    ar.Dbl(doc.m_dLambdaBeta);
    ar.Int(doc.m_nLambdaP);
    ar.Int(doc.m_bDecomposition);
    ar.Int(doc.m_nSensitivityMethod);
    ar.Dbl(doc.m_dDecompositionThreshold);
  }
  if (ctx.Has(0x353)) ar.Int(doc.m_nWeightingMethod);
}

void CVeldDoc::SerializeSettingsSections(CArchive& ar, DataSetContext& ctx) {
  SerializeAnnotations(*this, ar, ctx);
  SerializeAquiferGeometry(*this, ar, ctx);
  SerializeBoundaries(*this, ar, ctx);
  SerializeAquitards(*this, ar, ctx);
  SerializeUnits(*this, ar, ctx);
  SerializeViewOptions(*this, ar, ctx);
  SerializeRecomputeFlag(*this, ar, ctx);
  SerializePlotDisplay(*this, ar, ctx);
  SerializeSolutionSelection(*this, ar, ctx);
  SerializeDerivativeSettings(*this, ar, ctx);
  SerializeCurveOptions(*this, ar, ctx);
  SerializePageSetup(*this, ar, ctx);
  SerializeLegendAndReport(*this, ar, ctx);
  SerializeEstimationSettings(*this, ar, ctx);
}

}  // namespace veld
