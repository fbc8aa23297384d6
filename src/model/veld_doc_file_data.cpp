// CVeldDoc: the sections of the data-set file that follow the settings, in file
// order, and the first of them: named parameters, wells, the values after the
// wells and the slug-test block. The plot sections live in veld_doc_file_plot.cpp,
// the results, solutions and the work that ends a load in veld_doc_file_results.cpp.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "model/data_set_sections.h"
#include "model/ow_object.h"
#include "model/pw_object.h"
#include "model/veld_doc.h"
#include "platform/archive.h"
#include "platform/ui_services.h"

namespace veld {

namespace {

// Named parameters in file order with the version that brought them. The five
// whose values are aquifer members store only their bounds.
struct NamedRow {
  int nGate;
  int nSlot;
};
constexpr NamedRow kNamedRows[] = {
    {0, 0},      {0, 1},      {0, 2},      {0, 3},      {0, 4},      {0, 5},      {0, 6},      {0, 7},
    {0, 9},      {0, 10},     {0, 11},     {0, 12},     {0, 13},     {0, 14},     {0, 15},     {0, 16},
    {0x112, 17}, {0x112, 18}, {0x202, 19}, {0x203, 20}, {0x234, 21}, {0x236, 22}, {0x236, 23}, {0x236, 24},
    {0x236, 25}, {0x237, 26}, {0x237, 27}, {0x237, 28}, {0x237, 29}, {0x237, 31}, {0x238, 32}, {0x302, 33},
    {0x304, 34}, {0x307, 8},  {0x348, 35}, {0x349, 36}, {0x34A, 41}, {0x34A, 42}, {0x34E, 43}, {0x34E, 44},
    {0x351, 45}, {0x351, 46}, {0x351, 47}, {0x352, 48}, {0x352, 49}, {0x352, 50}, {0x352, 51}, {0x353, 52},
    {0x353, 53}, {0x353, 54}, {0x401, 58}, {0x401, 59}, {0x401, 60}, {0x403, 68}, {0x404, 62}, {0x404, 63},
    {0x404, 64}, {0x404, 65}, {0x404, 66}, {0x404, 67}, {0x433, 69}, {0x433, 70},
};
// Rows from this version on are read but never written.
constexpr int kNamedUnwrittenGate = 0x433;
// The active flags came with this version, all at once for the parameters known
// then; later parameters bring their flags with their values.
constexpr int kNamedActiveGate = 0x237;
constexpr int kNamedActiveFirst[] = {0,  1,  2,  3,  4,  5,  6,  7,  9,  10, 11, 12, 13, 14, 15,
                                     16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 31};
// Slots for T and S, and for T2 and S2 of the two-aquifer solutions (from 0x237).
constexpr int kSlotT = 0, kSlotS = 1, kSlotT2 = 27, kSlotS2 = 28;
constexpr int kSlotWellRadius = 7, kSlotCasingRadius = 8;

// The fewest bytes an older well record or a well record can take, for checking a
// well count against the bytes that remain.
constexpr int kMinWellBytes = 64;

void SerializeNamedSlot(CVeldDoc& doc, CArchive& ar, int j) {
  if (CVeldDoc::NamedValueIndex(j) >= 0)
    ar.Dbl(doc.m_namedValues[static_cast<size_t>(CVeldDoc::NamedValueIndex(j))]);
  ar.Dbl(doc.m_namedMin[static_cast<size_t>(j)]);
  ar.Dbl(doc.m_namedMax[static_cast<size_t>(j)]);
}

std::string WellErrorText(int nWell) {
  char sz[96];
  std::snprintf(sz, sizeof sz, kMsgWellReadError, nWell);
  return sz;
}

// Older data sets kept the test well's radii in named parameters 7 and 8 for the
// solutions that fit them: the first pumping well takes them, by solution code.
void UpgradeWellRadii(CVeldDoc& doc, const DataSetContext& ctx) {
  if (doc.m_nTestType == kTestSlug || doc.m_pumpingWells.empty()) return;
  const std::uint32_t nCode = doc.GetSolutionCode();
  bool bWell = false;
  bool bCasing = false;
  if (!ctx.Has(0x34E)) {
    switch (nCode) {
      case kCodePapadopulosCooper1967:
        bWell = true;
        bCasing = ctx.Has(0x307);
        break;
      case kCodeDoughertyBabu1984:
      case kCodeJacobLohman1952:
      case kCodeHurstClarkBrauer1969:
      case kCodeDoughertyBabu1984CH:
      case kCodeBarker1988:
      case kCodeBarker1988CH:
      case kCodeHantush1959CH:
      case kCodeMoench1985Case1CH:
      case kCodeLeaky10:
      case kCodeBarker1988Slab:
      case kCodeBarker1988SlabCH:
      case kCodeBarker1988Sphere:
      case kCodeBarker1988SphereCH:
      case kCodeMoench1985Case1:
      case kCodeMoench1985Case2:
      case kCodeMoench1984Slab:
      case kCodeMoench1984Sphere:
        bWell = bCasing = true;
        break;
      case kCodeMoench1997:
        bWell = true;
        bCasing = ctx.Has(0x34B);
        break;
      default:
        break;
    }
  }
  if (!ctx.Has(0x402) && (nCode == kCodeMoench1984Slab || nCode == kCodeMoench1984Sphere))
    bWell = bCasing = true;
  CWell& w = *doc.m_pumpingWells.front();
  // The slots as read; the document's accessors already answer with the well's radii.
  if (bWell) w.m_dWellRadius = doc.m_namedValues[kSlotWellRadius];
  if (bCasing) w.m_dCasingRadius = doc.m_namedValues[kSlotCasingRadius];
}

// Form A (from 0x346): the well records themselves.
bool SerializeWellRecords(CVeldDoc& doc, CArchive& ar, const DataSetContext& ctx) {
  if (ar.IsStoring()) {
    ar.WriteWord(static_cast<std::uint16_t>(doc.m_wells.size()));
    for (const std::unique_ptr<CWell>& p : doc.m_wells) p->Serialize(ar);
    ar.Word(doc.m_bFamilyCurvesValid);
    return true;
  }
  const int n = ar.ReadWord();
  ar.CheckRemaining(std::uint64_t{static_cast<unsigned>(n)} * kMinWellBytes);
  doc.m_wells.clear();
  for (int i = 0; i < n; ++i) {
    doc.m_wells.push_back(doc.MakeWell(i));
    CWell& w = *doc.m_wells.back();
    w.Serialize(ar);
    if (w.HasReadError()) {
      doc.Ui().Message(WellErrorText(i + 1));
      return false;
    }
  }
  doc.BuildWellLists();
  ar.Word(doc.m_bFamilyCurvesValid);
  UpgradeWellRadii(doc, ctx);
  return true;
}

// Form B (before 0x346): the older per-type records, each also turned into a well.
bool ReadOlderWellRecords(CVeldDoc& doc, CArchive& ar, const DataSetContext& ctx) {
  doc.m_wells.clear();
  doc.m_pumpingWells.clear();
  doc.m_observationWells.clear();
  doc.m_oldPumpingWells.clear();
  doc.m_oldObservationWells.clear();
  doc.m_nPumpingWells = ar.ReadWord();
  ar.CheckRemaining(std::uint64_t{static_cast<unsigned>(doc.m_nPumpingWells)} * kMinWellBytes);
  for (int i = 0; i < doc.m_nPumpingWells; ++i) {
    doc.m_oldPumpingWells.push_back(CPWObject::CreateObject(&doc.Ui()));
    CPWObject& rec = *doc.m_oldPumpingWells.back();
    rec.SerializeVersioned(ar, ctx.nMajor, ctx.nMinor, 1);
    if (rec.HasReadError()) {
      doc.Ui().Message(kMsgPumpingWellReadError);
      doc.m_nPumpingWells = i + 1;
      return false;
    }
    if (doc.m_nTestType == kTestPumping) {
      doc.m_wells.push_back(doc.MakeWell(i));
      doc.m_wells.back()->FromPWObject(rec);
      doc.m_pumpingWells.push_back(doc.m_wells.back().get());
    }
  }
  doc.m_bFamilyCurvesValid = ar.ReadWord();
  doc.m_nObservationWells = ar.ReadWord();
  ar.CheckRemaining(std::uint64_t{static_cast<unsigned>(doc.m_nObservationWells)} * kMinWellBytes);
  const int p = static_cast<int>(doc.m_pumpingWells.size());
  // Both counts together become the one WORD count of the wells a save writes.
  if (p + doc.m_nObservationWells > kMaxWells) {
    doc.Ui().Message(kMsgTooManyWells);
    return false;
  }
  for (int i = 0; i < doc.m_nObservationWells; ++i) {
    doc.m_oldObservationWells.push_back(std::make_unique<COWObject>(&doc.Ui()));
    COWObject& rec = *doc.m_oldObservationWells.back();
    rec.SerializeVersioned(ar, ctx.nMajor, ctx.nMinor, 1);
    if (rec.HasReadError()) {
      doc.Ui().Message(kMsgObsWellReadError);
      doc.m_nObservationWells = i + 1;
      return false;
    }
    doc.m_wells.push_back(doc.MakeWell(p + i));
    doc.m_wells.back()->FromOWObject(rec);
    doc.m_observationWells.push_back(doc.m_wells.back().get());
  }
  return true;
}

}  // namespace

void CVeldDoc::SerializeDataSections(CArchive& ar, DataSetContext& ctx) {
  SerializeNamedParameters(*this, ar, ctx);
  if (!SerializeWells(*this, ar, ctx)) return;
  SerializeDataSetValues(*this, ar, ctx);
  SerializeSlugBlock(*this, ar, ctx);
  SerializeAxisRecords(*this, ar, ctx);
  SerializeAxisExtras(*this, ar, ctx);
  SerializeTitleVariants(*this, ar, ctx);
  SerializeTitleArrays(*this, ar, ctx);
  SerializeColoursAndStyles(*this, ar, ctx);
  SerializeFonts(*this, ar, ctx);
  SerializeGridSettings(*this, ar, ctx);
  if (ar.IsLoading() && m_bTemplateLoad) {
    // A template brings its settings and wells; the analysis stays the document's.
    m_bLoadFailed = 0;
    return;
  }
  SerializeMatchOptions(*this, ar, ctx);
  SerializeFamilyBlock(*this, ar, ctx);
  const int nRecordParams = SerializeParameterRecord(*this, ar, ctx);
  if (ar.IsLoading() && !ctx.Has(0x237)) RestoreSolutionSelections();
  if (!SerializeEstimationResults(*this, ar, ctx, nRecordParams)) return;
  SerializeSolutionRecords(*this, ar, ctx);
  SerializeForwardFlag(*this, ar, ctx);
  if (ar.IsStoring()) return;
  FinishLoad(ctx);
  m_bLoadFailed = 0;
}

// ---- section 16: named parameters -------------------------------------------------------------

void SerializeNamedParameters(CVeldDoc& doc, CArchive& ar, const DataSetContext& ctx) {
  auto present = [&](int nGate) { return ar.IsStoring() ? nGate < kNamedUnwrittenGate : ctx.Has(nGate); };
  for (const NamedRow& row : kNamedRows)
    if (present(row.nGate)) SerializeNamedSlot(doc, ar, row.nSlot);
  if (present(kNamedActiveGate)) {
    for (int j : kNamedActiveFirst) ar.Word(doc.m_namedActive[static_cast<size_t>(j)]);
    for (const NamedRow& row : kNamedRows)
      if (row.nGate > kNamedActiveGate && present(row.nGate))
        ar.Word(doc.m_namedActive[static_cast<size_t>(row.nSlot)]);
  }
  if (ar.IsStoring() || ctx.Has(0x237)) return;
  // Before the two-aquifer solutions had their own T2 and S2 they shared T and S.
  for (const auto& [from, to] : {std::pair{kSlotT, kSlotT2}, std::pair{kSlotS, kSlotS2}}) {
    doc.SetNamedValue(to, doc.GetNamedValue(from));
    doc.m_namedMin[to] = doc.m_namedMin[from];
    doc.m_namedMax[to] = doc.m_namedMax[from];
  }
}

// ---- section 17: wells ------------------------------------------------------------------------

bool SerializeWells(CVeldDoc& doc, CArchive& ar, const DataSetContext& ctx) {
  if (ar.IsStoring() || ctx.Has(0x346)) {
    if (!SerializeWellRecords(doc, ar, ctx)) return false;
  } else if (!ReadOlderWellRecords(doc, ar, ctx)) {
    return false;
  }
  if (ar.IsStoring()) return true;
  // Every well within its own limits, all of them together may still hold more
  // points than a data set counts.
  std::int64_t nPoints = 0;
  for (const CWell* p : doc.m_observationWells) nPoints += p->GetPointCount();
  if (nPoints > kMaxDataSetObservations) {
    doc.Ui().Message(kMsgDataSetObservationLimit);
    return false;
  }
  return true;
}

// ---- section 18: values after the wells -------------------------------------------------------

void SerializeDataSetValues(CVeldDoc& doc, CArchive& ar, const DataSetContext& ctx) {
  ar.Dbl(doc.m_dTimeMax);
  if (ctx.Has(0x113))
    ar.Long(doc.m_nObservations);
  else
    ar.Word(doc.m_nObservations);
  // The data check counts the points again after loading; until then the count
  // stays within what a series can hold.
  if (ar.IsLoading()) doc.m_nObservations = std::clamp(doc.m_nObservations, 0, kMaxSeriesIndex);
  if (ctx.Has(0x112)) ar.Dbl(doc.m_dWellLossTime);
  if (ctx.Has(0x349)) ar.Dbl(doc.m_dDistanceDrawdownTime);
  if (ctx.Has(0x353)) ar.Dbl(doc.m_dReservedValue);
  if (ctx.Has(0x349)) {
    for (double* p : {&doc.m_dMoundK, &doc.m_dMoundSy, &doc.m_dMoundB, &doc.m_dMoundW, &doc.m_dMoundX,
                      &doc.m_dMoundY, &doc.m_dMoundR, &doc.m_dMoundXL, &doc.m_dMoundYL})
      ar.Dbl(*p);
  }
  if (ctx.Has(0x354)) ar.Dbl(doc.m_dMoundT0);
}

// ---- section 19: slug-test block --------------------------------------------------------------

void SerializeSlugBlock(CVeldDoc& doc, CArchive& ar, const DataSetContext& ctx) {
  ar.Dbl(doc.m_dSlugH0);
  ar.Dbl(doc.m_dSlugCasingRadius);
  ar.Dbl(doc.m_dSlugWellRadius);
  if (ctx.Has(0x236))
    ar.Dbl(doc.m_dSlugSkinRadius);
  else
    doc.m_dSlugSkinRadius = doc.m_dSlugWellRadius;
  ar.Dbl(doc.m_dSlugScreenLength);
  ar.Dbl(doc.m_dSlugDepth);  // effective porosity of the filter pack
  ar.Dbl(doc.m_dSlugScreenBottom);
  if (ctx.Has(0x301))
    ar.Word(doc.m_slugCorrections[0]);  // partially submerged screen
  else
    doc.m_slugCorrections[0] = 1;
  if (ctx.Has(0x302)) {
    ar.Dbl(doc.m_dSlugStaticColumn);
    ar.Word(doc.m_slugCorrections[1]);  // filter-pack correction method
  } else {
    doc.m_dSlugStaticColumn = doc.m_dSlugScreenBottom;
  }
  if (ctx.Has(0x306)) {
    ar.Word(doc.m_slugCorrections[2]);  // frictional well loss
    ar.Dbl(doc.m_dKinematicViscosity);
    ar.Dbl(doc.m_dGravity);
  }
  if (ar.IsStoring() || ctx.Has(0x346) || doc.m_nTestType != kTestSlug || doc.m_observationWells.empty())
    return;
  // Older slug tests kept the test well's construction here: it moves into the well.
  CWell& w = *doc.m_observationWells.front();
  w.m_dScreenTop = doc.m_dSlugScreenBottom - doc.m_dSlugScreenLength;
  w.m_dScreenBottom = doc.m_dSlugScreenBottom;
  w.m_dTransducerDepth = 0.0;
  w.SetRadii(doc.m_dSlugCasingRadius, doc.m_dSlugWellRadius, doc.m_dSlugSkinRadius, 0.0, 0.0);
  w.SetInitialDisplacement(doc.m_dSlugH0);
  w.SetStaticWaterColumn(doc.m_dSlugStaticColumn);
}

}  // namespace veld
