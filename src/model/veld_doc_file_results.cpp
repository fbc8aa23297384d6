// The analysis sections of the data-set file, which a template load skips: match
// options, the Quick Neuman family block, the parameter record, the results of the
// last estimation, the solution records and the forward-solution flag; then the
// work that ends a full load.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include <vector>

#include "estimation/estimation_records.h"
#include "model/data_set_sections.h"
#include "model/series_io.h"
#include "model/veld_doc.h"
#include "platform/archive.h"
#include "platform/ui_services.h"
#include "solutions/solution_base.h"

namespace veld {

namespace {

constexpr int kFamilyFloatsA = kFamilyTableBytesA / 4;
constexpr int kFamilyFloatsB = kFamilyTableBytesB / 4;
// Named parameters the load-time upgrades set.
constexpr int kSlotK = 0, kSlotCasingRadius = 8, kSlotDamping = 34, kSlotLe = 41;
// Bytes of one position of the parameter record: five DBL and a WORD.
constexpr int kRecordPositionBytes = 5 * 8 + 2;

void SerializeFloats(CArchive& ar, std::vector<float>& values, int n) {
  if (ar.IsLoading()) {
    ar.CheckRemaining(static_cast<std::uint64_t>(n) * 4);
    values.assign(static_cast<std::size_t>(n), 0.0f);
  }
  for (int i = 0; i < n; ++i) {
    if (ar.IsStoring()) {
      const float f = i < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(i)] : 0.0f;
      ar.WriteInt(std::bit_cast<std::int32_t>(f));
    } else {
      values[static_cast<std::size_t>(i)] = std::bit_cast<float>(ar.ReadInt());
    }
  }
}

// One WORD element of an int series; reading drops a value that has no element.
void SerializeWordElement(CArchive& ar, Series<int>& s, int i) {
  if (ar.IsStoring()) {
    ar.WriteWord(static_cast<std::uint16_t>(s.At(i)));
  } else {
    const int n = ar.ReadWord();
    if (i < s.GetSize()) s[i] = n;
  }
}

// A count of residuals from the file: within what a data set holds.
int CheckedCount(CArchive& ar, std::int64_t n) {
  if (n < 0 || n > kMaxDataSetObservations) {
    throw CArchiveException(CArchiveException::Cause::BadFormat, ar.GetPosition(),
                            "count " + std::to_string(n) + " out of range");
  }
  return static_cast<int>(n);
}

// The wells have been read, within the limit of a data set (SerializeWells).
int TotalObservationPoints(const CVeldDoc& d) {
  std::int64_t n = 0;
  for (const CWell* p : d.m_observationWells) n += p->GetPointCount();
  return static_cast<int>(std::min<std::int64_t>(n, kMaxDataSetObservations));
}

// Room for n values in both per-observation arrays; nothing to make for n = 0.
bool MakeObservationRoom(CVeldDoc& d, int n) {
  return n <= 0 || d.ReserveObservationSpace(n);
}

}  // namespace

// ---- section 27: match options ----------------------------------------------------------------

void SerializeMatchOptions(CVeldDoc& d, CArchive& ar, const DataSetContext& ctx) {
  ar.Word(d.m_bPartialPenetration);
  ar.Word(d.m_bMultipleWells);
  if (ctx.Has(0x236)) {
    ar.Word(d.m_bUpdateDisplay);
    ar.Word(d.m_bShowActivity);
  }
  if (ctx.Has(0x239)) ar.Word(d.m_nSelectedOption);
}

// ---- section 28: Quick Neuman family block ----------------------------------------------------

void SerializeFamilyBlock(CVeldDoc& d, CArchive& ar, const DataSetContext& ctx) {
  int bPresent = 0;
  if (ar.IsStoring()) bPresent = d.m_bFamilyCurvesValid && d.IsTypeCurveFamilyCurrent() ? 1 : 0;
  ar.Word(bPresent);
  if (!bPresent) return;
  for (int& n : d.m_quickNeumanPercent) ar.Word(n);
  SerializeFloats(ar, d.m_quickNeumanA, kFamilyFloatsA);
  SerializeFloats(ar, d.m_quickNeumanB, kFamilyFloatsB);
  if (ar.IsLoading() && !ctx.Has(0x10F)) {
    d.m_quickNeumanPercent = {1, 0, 0, 0, 1};
    d.Ui().Message(kMsgNeumanCurvesReadError);
  }
}

// ---- section 29: parameter record -------------------------------------------------------------

int SerializeParameterRecord(CVeldDoc& d, CArchive& ar, const DataSetContext& ctx) {
  int m = kStoredRecordParams;
  if (ctx.Has(0x203))
    ar.Word(m);
  else
    m = kRecordParamsBeforeCount;
  if (ar.IsLoading()) ar.CheckRemaining(static_cast<std::uint64_t>(m) * kRecordPositionBytes);
  // Positions beyond the record's nineteen are read past.
  for (int i = 1; i <= m; ++i) {
    for (Series<double>* p :
         {&d.m_paramValues, &d.m_paramEstimates, &d.m_paramInitial, &d.m_paramMin, &d.m_paramMax})
      SerializeElements(ar, *p, i, i);
    SerializeWordElement(ar, d.m_paramActive, i);
  }
  return m;
}

// ---- section 30: estimation results -----------------------------------------------------------

// A parameter the last estimation could not determine, or left held on a bound, has a
// negative marker as its variance in memory (DeterminationOfVariance) and no correlations (NaN). The file keeps
// the format's own meaning, which every reader understands: its variance is 0, as an
// inactive parameter's is, and its correlations are 0, as the format's rule gives for a
// variance of 0. The reason is kept on the correlation diagonal, which is 1 for a
// determined parameter: the marker's number times kReasonUnit, which shows as 0.00.
constexpr double kReasonUnit = 1e-300;

// Positions (1-based) of the active parameters: the rows of the correlation matrix.
std::vector<int> ActivePositions(const CVeldDoc& d, int m) {
  std::vector<int> active;
  for (int i = 1; i <= m; ++i)
    if (d.m_paramActive.At(i)) active.push_back(i);
  return active;
}

void SerializeVariancesAndCorrelations(CVeldDoc& d, CArchive& ar, int m) {
  const std::vector<int> active = ActivePositions(d, m);
  const int k = static_cast<int>(active.size());
  auto diagonal = [&](int r) { return (r - 1) * k + r; };  // r: 1-based row among the active
  if (ar.IsStoring()) {
    for (int i = 1; i <= m; ++i) {
      const double v = d.m_paramStdErrors.At(i);
      ar.WriteDouble(v < 0.0 ? 0.0 : v);
    }
    std::vector<double> corr(static_cast<std::size_t>(m) * m + 1, 0.0);
    for (int j = 1; j <= m * m; ++j) {
      const double c = d.m_paramCorrelations.At(j);
      corr[static_cast<std::size_t>(j)] = std::isfinite(c) ? c : 0.0;
    }
    for (int r = 1; r <= k; ++r) {
      const ParameterDetermination nDet = DeterminationOfVariance(d.m_paramStdErrors.At(active[r - 1]));
      if (nDet != ParameterDetermination::Determined && diagonal(r) <= m * m)
        corr[static_cast<std::size_t>(diagonal(r))] = -d.m_paramStdErrors.At(active[r - 1]) * kReasonUnit;
    }
    for (int j = 1; j <= m * m; ++j) ar.WriteDouble(corr[static_cast<std::size_t>(j)]);
    return;
  }
  SerializeElements(ar, d.m_paramStdErrors, 1, m);
  SerializeElements(ar, d.m_paramCorrelations, 1, m * m);
  // A variance of 0 with a reason on the diagonal is a parameter that was not determined.
  for (int r = 1; r <= k; ++r) {
    const int i = active[r - 1];
    if (d.m_paramStdErrors.At(i) != 0.0 || diagonal(r) > m * m) continue;
    const double dReason = d.m_paramCorrelations.At(diagonal(r)) / kReasonUnit;
    const double dMarker = -std::round(dReason);
    if (!(dReason > 0.5) || DeterminationOfVariance(dMarker) == ParameterDetermination::Determined)
      continue;
    if (i < d.m_paramStdErrors.GetSize()) d.m_paramStdErrors[i] = dMarker;
    for (int j = 1; j <= k; ++j)
      for (const int idx : {(r - 1) * k + j, (j - 1) * k + r})
        if (idx < d.m_paramCorrelations.GetSize()) d.m_paramCorrelations[idx] = std::nan("");
  }
}

bool SerializeEstimationResults(CVeldDoc& d, CArchive& ar, const DataSetContext& ctx, int m) {
  ar.Word(d.m_bResultsValid);
  if (ctx.Has(0x352)) {
    ar.Int(d.m_bStatisticsValid);
    ar.Str(d.m_strEstimationResult);
  } else if (ar.IsLoading()) {
    d.m_bStatisticsValid = d.m_bResultsValid;
  }
  if (d.m_bStatisticsValid != 0) {
    ar.Dbl(d.m_dEstResidualMean);
    ar.Dbl(d.m_dEstResidualVariance);
    ar.Dbl(d.m_dEstResidualStdError);
    if (ctx.Has(0x113))
      ar.Long(d.m_nResidualCount);
    else
      ar.Word(d.m_nResidualCount);
    ar.Word(d.m_nEstimateCount);
    // One value per observation point (two in files before 0x113). The room made
    // holds every value read and every residual counted, whatever the file claims.
    const int nPoints = TotalObservationPoints(d);
    if (ar.IsLoading()) {
      d.m_nResidualCount = CheckedCount(ar, d.m_nResidualCount);
      ar.CheckRemaining(static_cast<std::uint64_t>(nPoints) * 8 * (ctx.Has(0x113) ? 1 : 2));
      // A residual count beyond the points describes no value: it gets no room.
      if (!MakeObservationRoom(d,
                               std::max({d.m_nObservations, std::min(d.m_nResidualCount, nPoints), nPoints})))
        return false;
    }
    int g = 1;
    for (CWell* pWell : d.m_observationWells) {
      const int n = pWell->GetPointCount();
      for (int i = 1; i <= n; ++i, ++g) {
        if (!ctx.Has(0x113)) {
          double dComputed = 0.0;
          ar.Dbl(dComputed);
          if (i < pWell->m_dComputed.GetSize()) pWell->m_dComputed[i] = dComputed;
          if (i < pWell->m_dSimulated.GetSize()) pWell->m_dSimulated[i] = dComputed;
        }
        SerializeElements(ar, d.m_residuals, g, g);
      }
    }
    if (ar.IsLoading()) {
      const int nCopy = std::min(d.m_nResidualCount, d.m_sortedResiduals.GetSize() - 1);
      for (int k = 1; k <= nCopy; ++k) d.m_sortedResiduals[k] = d.m_residuals.At(k);
    }
    ar.Dbl(d.m_dSimulatedMin);
    ar.Dbl(d.m_dSimulatedMax);
    ar.Dbl(d.m_dResidualMin);
    ar.Dbl(d.m_dResidualMax);
    // Standard errors and correlations of the m stored positions; what lies beyond
    // the record's room is read past.
    if (ar.IsLoading()) ar.CheckRemaining((static_cast<std::uint64_t>(m) + std::uint64_t{1} * m * m) * 8);
    SerializeVariancesAndCorrelations(d, ar, m);
  }
  if (!ctx.Has(0x349)) return true;
  ar.Long(d.m_nResiduals);
  if (ar.IsLoading()) {
    d.m_nResiduals = CheckedCount(ar, d.m_nResiduals);
    ar.CheckRemaining(static_cast<std::uint64_t>(d.m_nResiduals) * 8);
    if (d.m_nResiduals != 0 && !MakeObservationRoom(d, std::max(d.m_nResiduals, d.m_nObservations)))
      return false;
  }
  SerializeElements(ar, d.m_sortedResiduals, 1, d.m_nResiduals);
  ar.Dbl(d.m_dResidualSumSquares);
  ar.Dbl(d.m_dResidualMean);
  return true;
}

// ---- section 31: solution records -------------------------------------------------------------

void SerializeSolutionRecords(CVeldDoc& d, CArchive& ar, const DataSetContext& ctx) {
  if (!ctx.Has(0x349)) {
    // Older files kept one option for every solution.
    if (ar.IsLoading() && d.m_bSolutionChosen)
      for (int i = 0; i < d.m_solutions.GetSize(); ++i)
        if (CSolutionBase* p = d.m_solutions[i]) p->SetSelectedOption(d.m_nSelectedOption);
    return;
  }
  if (ar.IsStoring()) {
    const auto entries = DocumentSolutionCatalogue();
    ar.WriteInt(d.m_solutions.GetSize());
    for (int i = 0; i < d.m_solutions.GetSize(); ++i) {
      if (CSolutionBase* p = d.m_solutions[i]) {
        ar.WriteInt(static_cast<std::int32_t>(p->GetCode()));
        p->Serialize(ar);
        continue;
      }
      // A place whose class this build lacks keeps its record with the default option.
      const std::uint32_t nCode = entries[static_cast<std::size_t>(i)].nCode;
      ar.WriteInt(static_cast<std::int32_t>(nCode));
      for (std::uint32_t n : {1u, nCode & 0xFFFFu, nCode >> 16, 1u})
        ar.WriteInt(static_cast<std::int32_t>(n));
    }
    return;
  }
  const int c = ar.ReadInt();
  if (c < 0)
    throw CArchiveException(CArchiveException::Cause::BadFormat, ar.GetPosition(), "negative solution count");
  ar.CheckRemaining(static_cast<std::uint64_t>(c) * (4 + CSolutionBase::kRecordSize));
  for (int i = 0; i < c; ++i) {
    const auto nCode = static_cast<std::uint32_t>(ar.ReadInt());
    if (CSolutionBase* p = d.FindSolution(nCode)) {
      p->Serialize(ar);
    } else {
      // A solution this program does not have: its record is read and dropped.
      std::uint8_t record[CSolutionBase::kRecordSize];
      ar.ReadBytes(record, sizeof record);
    }
  }
}

// ---- section 32: forward-solution flag --------------------------------------------------------

void SerializeForwardFlag(CVeldDoc& d, CArchive& ar, const DataSetContext& ctx) {
  if (ctx.Has(0x34D)) ar.Int(d.m_bForwardSolution);
}

// ---- after a full load ------------------------------------------------------------------------

void CVeldDoc::FinishLoad(const DataSetContext& ctx) {
  ComputePumpingWellRange();
  UpdateDataSummary();
  CheckErrors();

  const std::uint32_t nCode = GetSolutionCode();
  if (m_nTestType == kTestSlug && !ctx.Has(0x34A) && !m_observationWells.empty()) {
    // Older slug tests had no damping length of their own: derive it from the geometry.
    if (CSolutionBase* p = FindSolution(nCode)) {
      const CWell& w = *m_observationWells.front();
      p->SetThickness(m_dThickness);
      p->SetAnisotropy(m_dAnisotropy);
      p->SetWellLossOptions(KinematicViscosityInDataUnits(), GravityInDataUnits(), m_slugCorrections[2] != 0);
      p->SetStaticWaterColumn(w.GetStaticWaterColumn());
      p->SetPumpingWell(MakeSolutionWell(w, w.GetScreenLength() < m_dThickness ? 1 : 0));
      double dLe = GetNamedValue(kSlotLe);
      const double dK = m_dThickness != 0.0 ? GetNamedValue(kSlotK) / m_dThickness : 0.0;
      if (p->DampingFromGeometry(dK, GetNamedValue(kSlotDamping), dLe)) {
        SetNamedValue(kSlotLe, dLe);
        MarkDataChanged(0);
      }
    }
  }
  if (nCode == kCodeMoench1997 && !ctx.Has(0x34B) && !m_pumpingWells.empty()) {
    SetNamedValue(kSlotCasingRadius, m_pumpingWells.front()->GetCasingRadius());
    m_namedActive[kSlotCasingRadius] = 0;
  }

  // The stored solution becomes current again. A data set whose solution was
  // deselected ("None") stays without one.
  SelectSolution(m_bSolutionChosen ? nCode : 0);
  UpdateSolutionState(1, 0);
  m_bLoadFailed = 0;

  if (IsRecoveryCode(nCode) && m_nPlotType == kViewDisplacementTime) m_nPlotType = kViewResidualDrawdown;
  // Plot types the file's version did not have get ranges from the data.
  if (!ctx.Has(0x10F) && m_nTestType == kTestPumping) AutoScaleAxes(kViewDischargeTime);
  if (!ctx.Has(0x112)) AutoScaleAxes(kViewDerivativeTime);
  if (!ctx.Has(0x235))
    for (int t = kViewLinearFlow; t <= kViewSphericalFlow; ++t) AutoScaleAxes(t);
  if (!ctx.Has(0x349)) AutoScaleAxes(kViewDistanceDrawdown);
  if (!ctx.Has(0x350)) AutoScaleAxes(kViewAgarwal);
  UpdateAllViews(7);
}

}  // namespace veld
