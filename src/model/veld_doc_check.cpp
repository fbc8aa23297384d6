// The data check that runs after every change of a data set: the well lists, the
// data summary, the flags the solution chooser and the evaluation read, and the
// error, warning and observation-data lists of the Error Log.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "model/veld_doc.h"
#include "platform/ui_services.h"
#include "solutions/solution_base.h"

namespace veld {

namespace {

// Texts of the check, as the Error Log shows them.
constexpr const char* kMsgLowResources =
    "Low system resources.  Save your work and close program.  Free resources before restarting program.";
constexpr const char* kMsgNoTestData = "Enter data for pumping test, constant-head test or slug test.";
constexpr const char* kMsgTooFewObservations = "Number of observations < 2.";
constexpr const char* kMsgMinTime = "Minimum time in observation data <= 0.0.";
constexpr const char* kMsgMaxDrawdown = "Maximum drawdown in observation data <= 0.0.";
constexpr const char* kMsgNoPumpingWells = "No. of pumping wells = 0.  Enter pumping rates.";
constexpr const char* kMsgNoObsWells = "No. of obs. wells = 0.  Enter observation data.";
constexpr const char* kMsgMaxAboveThickness =
    "WARNING:  Maximum displacement > saturated thickness.  Correct for unconfined aquifers.";
constexpr const char* kMsgAskPartialPenetration =
    "Your current settings for match options have partial penetration turned off.  Would you like to turn "
    "partial "
    "penetration on?";
constexpr const char* kMsgAskMultipleWells =
    "Your current settings for match options have multiple/image wells turned off.  Would you like to turn "
    "multiple "
    "wells on?";
constexpr const char* kMsgStreltsova = "Streltsova solution only valid for piezometers!";
constexpr const char* kMsgGringartenRamey = "Gringarten-Ramey solution only valid for piezometers!";
constexpr const char* kMsgSlugMaxDisplacement = "WARNING:  Maximum displacement > initial displacement.";
constexpr const char* kMsgSlugH0AboveThickness = "WARNING:  Initial displacement > saturated thickness.";
constexpr const char* kMsgScreenIsRadius = "Screen length = corrected well radius.";
constexpr const char* kMsgColumnIsRadius = "Static water column height = corrected well radius.";
constexpr const char* kMsgSkinInsideWell = "Outer radius of well skin < effective well radius.";
constexpr const char* kMsgCasingInsideEquipment = "Casing radius <= equipment radius.";
constexpr const char* kMsgScreenAboveTop = "Depth to top of screen < 0.";
constexpr const char* kMsgTransducerBelowWell = "Depth of transducer > well depth.";
constexpr const char* kMsgNoPiezometers = "Solution is valid for obs. wells only (not piezometers).";

// The kind constants are compared with the low 16 bits only, so anything set above them does not
// disturb a comparison. The counts in CheckPenetration test the whole field instead.
int Kind(const CWell& w) {
  return w.m_nPenetration & 0xFFFF;
}

// Every answer other than Yes leaves the setting as it is.
bool AnswersYes(UiServices& ui, const char* pQuestion) {
  return ui.MessageBox(MessageRequest{pQuestion, {}, MsgIcon::Question, MsgButtons::YesNo}) == IDYES;
}

// The KGS model (Hyder et al. 1994) and the multiwell solution that need
// observation wells with a casing.
bool NeedsObsWellCasing(std::uint32_t nCode) {
  return nCode == kCodeHyder1994Confined || nCode == kCodeHyder1994ConfinedSkin ||
         nCode == kCodeHyder1994Unconfined || nCode == kCodeHyder1994UnconfinedSkin ||
         nCode == kCodeButlerZhan2004Slug;
}

}  // namespace

// ---- Lists and flags --------------------------------------------------------------------

int CVeldDoc::AddError(const char* pText) {
  // A null text adds nothing and leaves the validity flag alone; the return value tells whether a
  // line was added.
  if (!pText) return 0;
  m_errorList.emplace_back(pText);
  // CheckErrors sets this flag back to 1 before its tests, so an error added earlier than that is
  // lost together with its text.
  m_bDataValid = 0;
  return 1;
}

// Warnings share the list with the errors but do not touch m_bDataValid. A list with entries
// therefore does not prove that the data are invalid; read the flag for that.
void CVeldDoc::AddWarning(const std::string& strText) {
  m_errorList.push_back(strText);
}

// CheckErrors works out m_bObsDataValid anew from this list near its end, so during the check it
// is the entry in the list that counts, not the flag cleared here.
void CVeldDoc::AddObsDataError(const std::string& strText) {
  m_obsDataList.push_back(strText);
  m_bObsDataValid = 0;
}

void CVeldDoc::MarkDataChanged(int bResultsValid) {
  m_bDataChanged = 1;
  // ComputeResultRanges reads this flag and leaves the residual range untouched while it is 0.
  m_bResultsValid = bResultsValid;
}

int CVeldDoc::CheckLowResources() {
  bool bLow = m_bOutOfMemory != 0;
  for (const std::unique_ptr<CWell>& p : m_wells) bLow = bLow || p->IsOutOfMemory();
  m_bLowResources = bLow ? 1 : 0;
  if (bLow) m_ui.MessageBox(MessageRequest{kMsgLowResources, {}, MsgIcon::Stop, MsgButtons::Ok});
  return m_bLowResources;
}

// Both lists hold plain pointers into m_wells, which keeps ownership, so they must be rebuilt
// whenever a well is added or removed. A well with rates and points stands in both lists.
void CVeldDoc::BuildWellLists() {
  m_pumpingWells.clear();
  m_observationWells.clear();
  std::vector<CWell*> silent;  // forward solutions: wells without points are observed too
  for (const std::unique_ptr<CWell>& p : m_wells) {
    // The type has to be set first, because the next line reads it back from the well.
    p->SetTestType(m_nTestType);
    if (p->GetTestType() != kTestSlug && p->GetRateCount() >= 1) m_pumpingWells.push_back(p.get());
    if (p->GetPointCount() > 0)
      m_observationWells.push_back(p.get());
    else if (m_bForwardSolution)
      silent.push_back(p.get());
  }
  // Wells without points go to the end, so front() is a well with points as long as one exists.
  // CheckPumpingTest and CheckSlugTest take front() as their reference well.
  m_observationWells.insert(m_observationWells.end(), silent.begin(), silent.end());
  m_nPumpingWells = static_cast<int>(m_pumpingWells.size());
  m_nObservationWells = static_cast<int>(m_observationWells.size());
}

// ---- Summary ----------------------------------------------------------------------------

void CVeldDoc::UpdateDataSummary() {
  // Distances are measured from the first pumping well only; further pumping wells do not enter
  // the radius and t/r² ranges.
  const CWell* pSource = m_pumpingWells.empty() ? nullptr : m_pumpingWells.front();
  bool bFirst = true;
  bool bFirstDistance = true;
  for (CWell* pWell : m_observationWells) {
    CWell& w = *pWell;
    // This must precede the reading of the first and last time, which would otherwise still
    // describe the points about to be dropped.
    if (m_nTestType != kTestSlug) w.DropNonPositiveTimes();
    const double t0 = w.GetFirstTime();
    const double t1 = w.GetLastTime();
    // A constant-head well has one held value, which serves as both its minimum and its maximum.
    // If it is not above zero, it passes kEmptyRangeLow as its positive minimum and so cannot
    // lower that of the data set.
    const bool bHeld = w.IsConstantHeadWell();
    const double sMin = bHeld ? w.m_dConstantHead : w.m_dValueMin;
    const double sMax = bHeld ? w.m_dConstantHead : w.m_dValueMax;
    const double sMinPos =
        bHeld ? (w.m_dConstantHead > 0.0 ? w.m_dConstantHead : kEmptyRangeLow) : w.m_dValueMinPositive;
    // The first well overwrites the range left by the previous check instead of widening it.
    // Without observation wells nothing is overwritten and the old range stays, which is why
    // CheckPumpingTest asks for points before it judges these values.
    if (bFirst) {
      m_dTimeMin = t0;
      m_dTimeMax = t1;
      m_dDispMin = sMin;
      m_dDispMax = sMax;
      m_dDispMinPositive = kEmptyRangeLow;
    } else {
      m_dTimeMin = std::min(m_dTimeMin, t0);
      m_dTimeMax = std::max(m_dTimeMax, t1);
      m_dDispMin = std::min(m_dDispMin, sMin);
      m_dDispMax = std::max(m_dDispMax, sMax);
    }
    if (sMinPos > 0.0 && sMinPos < m_dDispMinPositive) m_dDispMinPositive = sMinPos;
    if (pSource) {
      // The well radius is the lower limit of the distance. A pumping well of radius 0.1 observed
      // in itself counts as 0.1 away, not 0.
      const double d = std::max(pSource->GetRadius(), pSource->DistanceTo(w));
      if (bFirstDistance) {
        m_dRadiusMin = m_dRadiusMax = d;
      } else {
        m_dRadiusMin = std::min(m_dRadiusMin, d);
        m_dRadiusMax = std::max(m_dRadiusMax, d);
      }
      if (d > 0.0) {
        // Time over distance squared: at a distance of 5, times of 10 and 100 give 0.4 and 4. The
        // test for d > 0 keeps the division defined.
        const double a = t0 / (d * d);
        const double b = t1 / (d * d);
        m_dTimeR2Min = bFirstDistance ? a : std::min(m_dTimeR2Min, a);
        m_dTimeR2Max = bFirstDistance ? b : std::max(m_dTimeR2Max, b);
      }
      bFirstDistance = false;
    }
    w.GetDerivativeRange(m_dDerivMin, m_dDerivMinPositive, m_dDerivMax, bFirst ? 0 : 1);
    w.GetDeconvolutionRange(m_dDeconvMin, m_dDeconvMax, bFirst ? 0 : 1);
    bFirst = false;
  }

  if (pSource && (m_nTestType == kTestPumping || m_nTestType == kTestConstantHead)) {
    // A period without rate has no specific capacity.
    const double q0 = pSource->RateAt(m_dTimeMin);
    const double q1 = pSource->RateAt(m_dTimeMax);
    // The two values belong to the first and the last observed time. A held head of 6 with a rate
    // of 3 at the start and 2 at the end gives 2 and 3.
    if (q0 != 0.0) m_dSwQMin = pSource->m_dConstantHead / q0;
    if (q1 != 0.0) m_dSwQMax = pSource->m_dConstantHead / q1;
  }
  UpdateNormalizedDisplacementRange();

  // The sum is taken in 64 bits, so it cannot overflow an int before it is cut to the limit.
  std::int64_t n = 0;
  for (const CWell* p : m_observationWells) n += p->GetPointCount();
  // The count stays within what a data set counts; more points are named as the
  // limit they cross.
  m_nObservations = static_cast<int>(std::min<std::int64_t>(n, kMaxDataSetObservations));
  // The message appears only above the limit; a count exactly at the limit still gets its space
  // reserved.
  if (n > kMaxDataSetObservations)
    m_ui.Message(kMsgDataSetObservationLimit);
  else if (n > 0)
    ReserveObservationSpace(m_nObservations);
}

void CVeldDoc::UpdateNormalizedDisplacementRange() {
  // Displacement per unit rate of the source, point by point as the displacement plots
  // show it under the data transform 4 (a constant-head test's s/Q): its axes take their
  // range from here, so every point drawn lies inside them.
  m_dNormDispMin = m_dNormDispMax = 0.0;
  // Without a source there is no rate to divide by, and the range stays at the zeros just set.
  if (m_pumpingWells.empty()) return;
  const CWell& src = *m_pumpingWells.front();
  const int nKind = GetTimeTransformKind(kViewDisplacementTime);
  bool bFirst = true;
  for (const CWell* pWell : m_observationWells) {
    for (int i = 1; i <= pWell->GetPointCount(); ++i) {
      const double t = pWell->GetObsTime(i);
      if (m_nTestType == kTestConstantHead && !src.IsPumpingAt(t)) continue;
      // Displacement per unit rate does not exist where the rate is zero, so such a point is left
      // out.
      if (src.RateAt(t) == 0.0) continue;
      double s = pWell->GetValueAt(i, t, nKind);
      CorrectDisplacement(s, t, 4);
      // This runs before CheckFiniteNumbers has reported anything, so it must filter for itself. A
      // NaN taken as the first value would stay in the range, since every comparison with NaN is
      // false.
      if (!std::isfinite(s)) continue;
      m_dNormDispMin = bFirst ? s : std::min(m_dNormDispMin, s);
      m_dNormDispMax = bFirst ? s : std::max(m_dNormDispMax, s);
      bFirst = false;
    }
  }
}

// The first pumping well alone decides which period a point belongs to. The limits start from the
// time range, so UpdateDataSummary must have run.
void CVeldDoc::CountObservationsInPeriods() {
  m_nPumpingObs = 0;
  m_nRecoveryObs = 0;
  if (m_pumpingWells.empty()) return;
  const CWell& src = *m_pumpingWells.front();
  double dStart = m_dTimeMin;
  double dEnd = m_dTimeMax;
  src.GetPumpingInterval(dStart, dEnd);
  for (CWell* p : m_observationWells) m_nPumpingObs += p->CountObsInInterval(dStart, dEnd);
  // Both limits are set again because the call for the pumping period takes them by reference and
  // may have changed them.
  dStart = -1.0;
  dEnd = m_dTimeMax;
  src.ClipToRecovery(dStart, dEnd);
  for (CWell* p : m_observationWells) m_nRecoveryObs += p->CountObsInInterval2(dStart, dEnd);
}

void CVeldDoc::ComputePumpingWellRange() {
  for (size_t i = 0; i < m_pumpingWells.size(); ++i) {
    const CWell& w = *m_pumpingWells[i];
    // The first well replaces the range of the previous check and the others widen it. With no
    // pumping wells the old range remains.
    if (i == 0) {
      m_dRateMin = w.m_dRateMin;
      m_dRateMax = w.m_dRateMax;
    } else {
      m_dRateMin = std::min(m_dRateMin, w.m_dRateMin);
      m_dRateMax = std::max(m_dRateMax, w.m_dRateMax);
    }
  }
}

void CVeldDoc::ComputeResultRanges() {
  if (!m_bResultsValid || m_nResidualCount <= 0) return;
  bool bFirst = true;
  // Both series share one range, so bFirst is not reset between them.
  for (const Series<double>* p : {&m_residuals, &m_sortedResiduals}) {
    // Values start at index 1, so a series of size 11 holds 10. The smaller of count and size
    // keeps the loop inside a series that is shorter than the residual count.
    const int n = std::min(m_nResidualCount, p->GetSize() - 1);
    for (int i = 1; i <= n; ++i) {
      const double v = (*p)[i];
      m_dResidualMin = bFirst ? v : std::min(m_dResidualMin, v);
      m_dResidualMax = bFirst ? v : std::max(m_dResidualMax, v);
      bFirst = false;
    }
  }
}

// ---- The check ----------------------------------------------------------------------------

void CVeldDoc::CheckErrors() {
  CheckLowResources();
  // The lists come first because the summary, the penetration check and the rate range all walk
  // through them.
  BuildWellLists();
  SetShowNormalizedHead(m_viewOptions[kViewShowNormalizedHead]);
  UpdateDataSummary();
  CheckPenetration();
  ComputePumpingWellRange();
  ComputeResultRanges();
  ComputeUnitFactors();

  // Flag and lists are reset after the preparation steps and before the first test. A new test
  // that adds messages belongs below this point, or its messages are wiped.
  m_bDataValid = 1;
  m_errorList.clear();
  m_obsDataList.clear();

  // A slug test without observation wells falls through to the last branch, so CheckSlugTest may
  // take the first observation well unasked. CheckPumpingTest has no such promise and must cope
  // with empty lists.
  if (m_nTestType == kTestPumping || m_nTestType == kTestConstantHead)
    CheckPumpingTest();
  else if (m_nTestType == kTestSlug && !m_observationWells.empty())
    CheckSlugTest();
  else
    AddError(kMsgNoTestData);

  CheckFiniteNumbers();

  // A message of the observation-data list leaves the observation data unusable.
  m_bObsDataValid = m_bDataValid && m_obsDataList.empty() ? 1 : 0;
  // This comes after the flag has been worked out and clears it again through AddObsDataError. One
  // point is too few and two are enough; m_bDataValid is not affected.
  if (m_nObservations < 2) AddObsDataError(kMsgTooFewObservations);
}

void CVeldDoc::CheckFiniteNumbers() {
  // A file or an import may hold NaN or an infinity: no curve can be drawn through
  // such a point and no fit can weigh it.
  auto finite = [](const Series<double>& s, int n) {
    // The loop ends at the count or at the end of the series, whichever comes first, so a short
    // series is not read past its end.
    for (int i = 1; i <= n && i < s.GetSize(); ++i)
      if (!std::isfinite(s[i])) return false;
    return true;
  };
  for (const CWell* w : m_observationWells) {
    // Each well gets at most one message here, however many of its numbers are bad.
    const int n = w->GetObsCount();
    if (!finite(w->m_dTimes, n) || !finite(w->m_dValues, n) || !finite(w->m_dWeights, n))
      AddError("Time, displacement or weight of obs. well " + w->GetName() + " not a finite number.");
  }
  for (const CWell* w : m_pumpingWells) {
    const int n = w->GetRateCount();
    if (!finite(w->m_dRateTimes, n) || !finite(w->m_dRates, n) || !finite(w->m_dRateWeights, n))
      AddError("Time, rate or weight of pumping well " + w->GetName() + " not a finite number.");
  }
}

void CVeldDoc::CheckPenetration() {
  int p = 0;
  for (const CWell* w : m_pumpingWells) p += w->m_nPenetration != 0;
  int o = 0;
  m_bAllPiezometers = 1;
  for (CWell* w : m_observationWells) {
    // For a slug test the penetration is derived from the screen and replaces what the well held.
    // With a thickness of 10, a screen from 0 with length 10 is full; a top at 2 or a length of 8
    // makes it partial.
    if (m_nTestType == kTestSlug)
      w->m_nPenetration =
          (w->GetScreenTop() > 0.0 || w->GetScreenLength() < m_dThickness) ? kPartialPenetration : 0;
    o += w->m_nPenetration > 0;
    // A well that also has rates is exempt: it does not need to be a piezometer for the flag to
    // stay 1.
    if (w->GetRateCount() == 0 && Kind(*w) != kPiezometer) m_bAllPiezometers = 0;
  }
  m_nPartialPenCount = p + o;
  // The question stands last in the condition, so it is put only when the setting is off and the
  // chosen solution can use it. After a No the setting stays off and the next check asks again.
  if (m_nPartialPenCount > 0 && !m_bPartialPenetration && m_pSolution && m_pSolution->m_bPartialPenetration &&
      AnswersYes(m_ui, kMsgAskPartialPenetration))
    m_bPartialPenetration = 1;
  // One observation well is enough for this flag, and so is a data set in which no well has a
  // penetration entry.
  m_bSinglePair = (m_observationWells.size() == 1 || (p == 0 && o == 0)) ? 1 : 0;
}

// Callers must test m_pSolution again afterwards, as CheckPumpingTest does between its two reasons
// to deselect.
void CVeldDoc::DeselectSolution() {
  m_pSolution = nullptr;
  m_bSolutionChosen = 0;
  m_nSolutionGroup = 0;
  m_nSolutionIndex = 0;
}

void CVeldDoc::CheckPumpingTest() {
  const bool bPoints = m_nObservations > 0;
  const double b = m_dThickness;
  // A time of exactly zero is refused too. This message goes to the observation-data list, while a
  // maximum drawdown of zero or less makes the whole data set invalid.
  if (bPoints && m_dTimeMin <= 0.0) AddObsDataError(kMsgMinTime);
  if (bPoints && m_dDispMax <= 0.0) AddError(kMsgMaxDrawdown);

  if (!m_observationWells.empty()) ComputeReferenceDistance();
  // Only a pair with both radius and distance zero is an error; a source of radius 0 observed 5
  // away passes.
  for (const CWell* src : m_pumpingWells)
    for (const CWell* obs : m_observationWells)
      if (src->GetRadius() == 0.0 && src->DistanceTo(*obs) == 0.0)
        AddError("Radial distance from " + src->GetName() + " to " + obs->GetName() + " = 0.0.");

  m_nRatePeriods = 0;
  if (!m_observationWells.empty() && !m_pumpingWells.empty()) {
    // The last time of the first observation well serves as the end for all pumping wells. The
    // periods are summed over the wells: 3 rates and 2 rates give 5.
    const double tEnd = m_observationWells.front()->GetLastTime();
    for (CWell* src : m_pumpingWells) {
      src->FindRecovery(tEnd);
      m_nRatePeriods += src->GetRateCount();
    }
  }
  m_bVariableRate = !m_pumpingWells.empty() && m_pumpingWells.front()->GetRateCount() > 1 ? 1 : 0;

  // Missing pumping wells make the data invalid, but missing observation wells only make the
  // observation data unusable.
  if (m_pumpingWells.empty()) AddError(kMsgNoPumpingWells);
  if (m_observationWells.empty()) AddObsDataError(kMsgNoObsWells);

  CountObservationsInPeriods();
  // A single pumping well with a zero well or casing radius clears the flag for the whole data
  // set.
  m_bFiniteRadii = 1;
  for (const CWell* src : m_pumpingWells)
    if (src->GetRadius() == 0.0 || src->GetCasingRadius() == 0.0) m_bFiniteRadii = 0;
  if (m_pumpingWells.size() > 1 && !m_bMultipleWells && m_pSolution && m_pSolution->m_bMatchSpare &&
      AnswersYes(m_ui, kMsgAskMultipleWells))
    m_bMultipleWells = 1;

  // Equal depths are an error here, since the screen would have no length. The tests against the
  // thickness below let a depth equal to it pass. Separate loops keep messages of one sort
  // together in the list.
  for (const CWell* w : m_pumpingWells)
    if (Kind(*w) == kPartialPenetration && w->GetScreenBottom() <= w->GetScreenTop())
      AddError("Depth to bottom of well screen for pumping well " + w->GetName() + " <= depth to top.");
  for (const CWell* w : m_pumpingWells)
    if (Kind(*w) == kPartialPenetration && w->GetScreenBottom() > b)
      AddError("Depth to bottom of well screen for pumping well " + w->GetName() + " > saturated thickness.");
  for (const CWell* w : m_pumpingWells)
    if (Kind(*w) == kHorizontalWell && w->m_dHorizontalDepth > b)
      AddError("Depth to horizontal well " + w->GetName() + " > saturated thickness.");
  for (const CWell* w : m_observationWells)
    if (Kind(*w) == kPartialPenetration && w->GetScreenBottom() > b)
      AddError("Depth to bottom of well screen for obs. well " + w->GetName() + " > saturated thickness.");
  for (const CWell* w : m_observationWells)
    if (Kind(*w) == kPiezometer && w->m_dPiezometerDepth > b)
      AddError("Depth to piezometer setting for obs. well " + w->GetName() + " > saturated thickness.");
  if (m_dDispMax > b) AddWarning(kMsgMaxAboveThickness);

  NotifySolutionChanged();
  // The Quick Neuman curves are tabulated for one geometry; the data may have moved it.
  if (m_pSolution && m_pSolution->GetCode() == kCodeQuickNeuman) DeselectSolution();
  // The pointer is tested again because the step above may have cleared it.
  if (m_pSolution && !m_bAllPiezometers) {
    const std::uint32_t nCode = m_pSolution->GetCode();
    const char* pText =
        nCode == kCodeStreltsova1974 ? kMsgStreltsova
        : (nCode == kCodeGringartenRamey1974Horizontal || nCode == kCodeGringartenRamey1974Recovery)
            ? kMsgGringartenRamey
            : nullptr;
    if (pText) {
      // This text is shown at once and not listed, so dropping the solution does not make the data
      // invalid.
      m_ui.Message(pText, MsgIcon::Exclamation);
      DeselectSolution();
    }
  }
  ComputeTypeCurves(0);
  ApplyBoundariesToSolution();
}

void CVeldDoc::CheckSlugTest() {
  // The test well is the first well of the document, while obs below is the first in the
  // observation list. They differ when the first well has no points but a later one has.
  const CWell& test = *m_wells.front();
  m_dSlugH0 = test.m_dInitialDisplacement;
  m_dSlugCasingRadius = test.GetCasingRadius();
  m_dSlugWellRadius = test.GetRadius();
  m_dSlugSkinRadius = test.m_dSkinRadius;
  m_dSlugScreenLength = test.GetScreenLength();
  m_dSlugScreenBottom = test.GetScreenBottom();
  m_dSlugStaticColumn = test.GetStaticWaterColumn();
  m_dRefDistance = m_dSlugWellRadius;

  const double b = m_dThickness;
  const CWell& obs = *m_observationWells.front();
  // Magnitudes are compared, so falling and rising heads are treated alike. With displacements
  // from -3 to 1 the largest is 3, and an initial displacement of 2 or -2 brings the warning.
  if (std::fabs(m_dSlugH0) < std::max(m_dDispMax, std::fabs(m_dDispMin))) AddWarning(kMsgSlugMaxDisplacement);
  if (m_dSlugH0 > b) AddWarning(kMsgSlugH0AboveThickness);
  const double rEff = EffectiveWellRadius();
  if (rEff == m_dSlugScreenLength) AddError(kMsgScreenIsRadius);
  if (rEff == m_dSlugScreenBottom) AddError(kMsgColumnIsRadius);
  // A skin radius equal to the well radius passes and stands for a well without a skin zone.
  if (m_dSlugSkinRadius < m_dSlugWellRadius) AddError(kMsgSkinInsideWell);
  // Equal radii are refused as well, because no open area would be left between casing and
  // equipment.
  if (obs.GetCasingRadius() <= obs.GetEquipmentRadius()) AddError(kMsgCasingInsideEquipment);
  if (obs.GetScreenTop() < 0.0) AddError(kMsgScreenAboveTop);
  if (obs.m_dTransducerDepth > obs.GetScreenBottom()) AddError(kMsgTransducerBelowWell);

  if (m_pSolution && NeedsObsWellCasing(m_pSolution->GetCode())) {
    // The loops start at 1 because the first observation well has had its own casing test above.
    for (size_t i = 1; i < m_observationWells.size(); ++i) {
      if (Kind(*m_observationWells[i]) == kPiezometer) {
        AddError(kMsgNoPiezometers);
        // The message names no well, so one is enough. The next two loops name the well and
        // therefore report every one that fails.
        break;
      }
    }
    for (size_t i = 1; i < m_observationWells.size(); ++i) {
      const CWell& w = *m_observationWells[i];
      if (w.GetCasingRadius() <= 0.0 || w.GetRadius() <= 0.0)
        AddError("Enter casing and well radius > 0.0 for obs. well " + w.GetName());
    }
    for (size_t i = 1; i < m_observationWells.size(); ++i) {
      const CWell& w = *m_observationWells[i];
      if (w.GetCasingRadius() <= w.GetEquipmentRadius())
        AddError("Enter casing radius > equipment radius for obs. well " + w.GetName());
    }
  }
  NotifySolutionChanged();
  m_bVariableRate = 0;
}

void CVeldDoc::ApplyBoundariesToSolution() {
  if (!m_pSolution) return;
  // Value initialisation leaves unused places null. Boundaries beyond the size of the set are not
  // passed on.
  CSolutionBase::BoundarySet set{};
  for (size_t i = 0; i < set.size() && i < m_boundaries.size(); ++i) set[i] = m_boundaries[i].get();
  // The set holds plain pointers to boundaries that m_boundaries still owns, so it must be applied
  // again after they are replaced.
  m_pSolution->SetBoundaries(set, m_dImageTolerance, m_nReflectionLimit);
}

double CVeldDoc::EffectiveWellRadius() const {
  if (m_observationWells.empty()) return m_dSlugWellRadius;
  const CWell& obs = *m_observationWells.front();
  // A screen shorter than the thickness has its radius scaled by the root of the anisotropy: 0.1
  // with an anisotropy of 0.25 becomes 0.05. A fully screened well keeps its radius.
  return obs.GetScreenLength() < m_dThickness ? obs.GetRadius() * std::sqrt(m_dAnisotropy) : obs.GetRadius();
}

}  // namespace veld
