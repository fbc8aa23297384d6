// The named parameter store: one slot per physical parameter kind, keeping its
// value, search bounds and active flag across changes of solution.

#include "model/veld_doc.h"
#include "model/well.h"
#include "solutions/solution_base.h"
#include "solutions/solution_params.h"

namespace veld {

namespace {

struct NamedDefault {
  int nSlot;
  double dValue;
  double dMin;
  double dMax;
  int bActive;
};

// The defaults of a new document, slot by slot. Slot 0 starts below zero: a
// transmissivity that is not positive asks the solution to guess initial
// values from the data first.
// clang-format off
constexpr NamedDefault kNamedDefaults[kNamedSlots] = {
    {0, -1.0, 1e-05, 100000.0, 1},
    {1, 0.001, 1e-10, 0.1, 1},
    {2, 1.0, 1e-05, 100000.0, 1},
    {3, 0.1, 1e-05, 10.0, 1},
    {4, 0.1, 1e-05, 10.0, 1},
    {5, 0.1, 0.001, 0.5, 1},
    {6, 0.1, 1e-05, 10.0, 1},
    {7, 1.0, 1e-05, 10.0, 0},
    {8, 1.0, 1e-05, 10.0, 0},
    {9, 0.1, 1e-10, 1.0, 1},
    {10, 1e-05, 1e-10, 1.0, 1},
    {11, 0.001, 1e-10, 1.0, 1},
    {12, 0.001, 1e-10, 1.0, 1},
    {13, 0.0, -5.0, 10.0, 0},
    {14, 0.0, 0.0, 10.0, 0},
    {15, 1.0, 0.01, 100.0, 1},
    {16, 1.0, 0.01, 100.0, 1},
    {17, 0.0, 0.0, 1.0, 1},
    {18, 2.0, 1.5, 3.0, 1},
    {19, 0.1, -10.0, 10.0, 1},
    {20, 1e+30, 1e-10, 1e+30, 1},
    {21, 1.0, 1e-06, 1.0, 1},
    {22, 1.0, 0.01, 100.0, 1},
    {23, 0.001, 1e-10, 1.0, 1},
    {24, 1.0, 0.001, 1.0, 1},
    {25, 1.0, 0.001, 1.0, 0},
    {26, 1.0, 1.0, 10000.0, 0},
    {27, 1.0, 1e-05, 100000.0, 1},
    {28, 0.001, 1e-10, 1.0, 1},
    {29, 1.0, 1.0, 100.0, 1},
    {30, 0.0, 0.001, 1, 1},  // bounds only: the slot keeps no value
    {31, 1.0, 1.0, 100.0, 1},
    {32, 1.0, 1.0, 1000.0, 0},
    {33, 1.0, 1e-10, 1e+10, 1},
    {34, 0.25, 0.01, 10.0, 1},
    {35, 2.0, 0.0, 3.0, 0},
    {36, 1e-12, 1e-20, 1e-10, 0},
    {37, 1.0, 1e-20, 1e+20, 0},
    {38, 1.0, 1e-20, 1e+20, 0},
    {39, 1.0, 1e-20, 1e+20, 0},
    {40, 1.0, 1e-20, 1e+20, 0},
    {41, 1.0, 0.1, 1000.0, 1},
    {42, 1.0, 0.1, 1000.0, 1},
    {43, 0.0, 1e-05, 10.0, 0},
    {44, 0.0, 1e-05, 10.0, 0},
    {45, 0.0, 0.0, 1.0, 0},
    {46, 0.0, 0.0, 1000.0, 0},
    {47, 1.0, 1e-10, 1e+10, 0},
    {48, 1.0, 1e-10, 1e+10, 0},
    {49, 0.001, 1e-10, 1.0, 0},
    {50, 1.0, 1e-10, 1e+10, 0},
    {51, 0.0, 0.0, 1.0, 0},  // no default of its own: a neutral inactive slot
    {52, 0.0, 0.0, 100.0, 0},
    {53, 0.0, -100.0, 100.0, 0},
    {54, 0.0, -100.0, 100.0, 1},
    {55, 0.0, 0.0, 100.0, 0},
    {56, 100.0, -1000.0, 1000.0, 0},
    {57, 0.0, -1000.0, 1000.0, 0},
    {58, 1.0, 1e-10, 1e+10, 0},
    {59, 1.0, 1e-10, 1e+10, 0},
    {60, 1.0, 1e-10, 1e+10, 0},
    {61, 1.0, 1e-10, 1e+10, 0},
    {62, 0.0, 0.0, 180.0, 1},
    {63, 0.01, 1e-05, 10.0, 1},
    {64, 0.0, -1e+100, 1e+100, 0},
    {65, 10.0, 0.0, 100.0, 0},
    {66, -100.0, -1e+100, 1e+100, 0},
    {67, 200.0, 1.0, 10000.0, 0},
    {68, 5.0, 0.01, 1000.0, 1},
    {69, 1.0, 1e-05, 100000.0, 1},
    {70, 0.001, 1e-10, 0.1, 1},
};
// clang-format on

}  // namespace

int CVeldDoc::NamedValueIndex(int nSlot) {
  if (nSlot < 0 || nSlot >= kNamedSlots) return -1;
  if (nSlot <= 24) return nSlot;
  if (nSlot == 27 || nSlot == 28) return nSlot - 2;
  if (nSlot >= 33) return nSlot - 6;
  return -1;  // 25, 26, 29, 31, 32 live in aquifer members, 30 has no value
}

CWell* CVeldDoc::RadiiWell() const {
  return m_nTestType != kTestSlug && !m_pumpingWells.empty() ? m_pumpingWells.front() : nullptr;
}

double CVeldDoc::GetNamedValue(int nSlot) const {
  // The fitted radii of a finite-diameter well are the first pumping well's own;
  // the slots keep only the copy that older files carried.
  if (const CWell* w = RadiiWell()) {
    if (nSlot == kSlotPumpingWellRadius) return w->GetRadius();
    if (nSlot == kSlotPumpingCasingRadius) return w->GetCasingRadius();
  }
  const int i = NamedValueIndex(nSlot);
  if (i >= 0) return m_namedValues[static_cast<size_t>(i)];
  switch (nSlot) {
    case 25:
      return m_dAnisotropy;
    case 26:
      return m_dThickness;
    case 29:
      return m_dFractureLength;
    case 31:
      return m_dFractureRadius;
    case 32:
      return m_dTrenchLength;
    default:
      return 0.0;
  }
}

void CVeldDoc::SetNamedValue(int nSlot, double dValue) {
  if (CWell* w = RadiiWell()) {
    if (nSlot == kSlotPumpingWellRadius) w->SetWellValue(dValue);
    if (nSlot == kSlotPumpingCasingRadius) w->SetCasingRadius(dValue);
  }
  const int i = NamedValueIndex(nSlot);
  if (i >= 0) {
    m_namedValues[static_cast<size_t>(i)] = dValue;
    return;
  }
  switch (nSlot) {
    case 25:
      m_dAnisotropy = dValue;
      break;
    case 26:
      m_dThickness = dValue;
      break;
    case 29:
      m_dFractureLength = dValue;
      break;
    case 31:
      m_dFractureRadius = dValue;
      break;
    case 32:
      m_dTrenchLength = dValue;
      break;
    default:
      break;
  }
}

void CVeldDoc::SetNamedDefaults() {
  for (const NamedDefault& d : kNamedDefaults) {
    const auto j = static_cast<size_t>(d.nSlot);
    m_namedMin[j] = d.dMin;
    m_namedMax[j] = d.dMax;
    m_namedActive[j] = d.bActive;
    SetNamedValue(d.nSlot, d.dValue);
  }
}

void CVeldDoc::ComputeInitialGuesses(InitialGuessKind nKind) {
  switch (nKind) {
    case kGuessSlugStraightLine:
      ComputeInitialGuessesStraightLine();
      break;
    case kGuessSlugInertial:
      ComputeInitialGuessesSlug();
      break;
    default:
      // A constant-head test's discharge falls with time: its guesses normalize
      // by the rate at each reading rather than superpose rate steps.
      if (nKind == kGuessPumping && m_pSolution && m_pSolution->GetTestType() == kConstantHeadTest)
        ComputeInitialGuessesRateNormalized();
      else
        ComputeInitialGuessesPumping(nKind == kGuessRecovery ? 1 : 0);
  }
}

ParameterUnitFactors CVeldDoc::GetParameterUnitFactors() const {
  return {m_dTransmissivityFactor, m_dConductivityFactor, m_viewOptions[kViewShowButlerCD] != 0};
}

}  // namespace veld
