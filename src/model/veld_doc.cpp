// CVeldDoc: construction, view notification and memory reporting.

#include "model/veld_doc.h"

#include <algorithm>
#include <new>

#include "platform/ui_services.h"
#include "solutions/sol_neuman1974.h"
#include "solutions/sol_theis1935.h"
#include "solutions/solution_base.h"

namespace veld {

CVeldDoc::CVeldDoc(UiServices& ui, Profile& profile) : m_ui(ui), m_profile(profile) {
  // The parameter record holds 19 parameters at most; element 0 is unused.
  bool bOk = true;
  for (Series<double>* p :
       {&m_paramValues, &m_paramEstimates, &m_paramInitial, &m_paramFactors, &m_paramMin, &m_paramMax,
        &m_paramStdErrors, &m_paramSaved, &m_paramLowerLimit, &m_paramUpperLimit})
    bOk = bOk && p->SetSize(kParamRecordSize);
  bOk = bOk && m_paramCorrelations.SetSize(kCorrelationSize);
  for (Series<int>* p : {&m_paramActive, &m_paramKinds, &m_familyParams, &m_familyCurveKinds})
    bOk = bOk && p->SetSize(kParamRecordSize);
  bOk = bOk && m_paramNames.SetSize(kParamRecordSize) && m_paramUnits.SetSize(kParamRecordSize);
  // The per-observation results start with room for element 0 only.
  bOk = bOk && m_residuals.SetSize(1) && m_sortedResiduals.SetSize(1);

  SetNamedDefaults();

  // Four sides of the aquifer rectangle and of the mound rectangle; their
  // types and corners come from the profile below.
  try {
    InitAquiferModel();
    for (int i = 0; i < 4; ++i) {
      m_boundaries.push_back(std::make_unique<CAQBoundary>());
      m_moundBoundaries.push_back(std::make_unique<CAQBoundary>());
    }
  } catch (const std::bad_alloc&) {
    bOk = false;
  }

  // The user's defaults: annotations, aquifer and mound settings, units, view,
  // match, axes, fonts, colours, page, report and grid settings.
  LoadProfileDefaults();
  // Axis records before any settings, with the grid of "GraphLines", and the titles.
  InitAxisSettings();
  InitFamilyLists();
  InitUndoHistory();

  // What a solution wants the user to see goes through this document's UI.
  for (const std::unique_ptr<CSolutionBase>& p : m_solutions.Objects())
    p->SetNotifier(MakeUiSolutionNotifier(m_ui));
  // Papadopulos (1965) is offered only when the user's settings ask for it.
  if (auto* pPapadopulos =
          dynamic_cast<CSolPapadopulos1965*>(m_solutions.FindEmbedded("CSolPapadopulos1965")))
    pPapadopulos->ReadListedSetting(m_profile);
  // The Quick Neuman families are Neuman (1974) drawdowns on the geometry the
  // document has just loaded into the current solution.
  if (auto* pNeuman = dynamic_cast<CSolNeuman1974*>(m_solutions.FindEmbedded("CSolNeuman1974"))) {
    m_fnNeumanDrawdown = [pNeuman](CSolutionBase& sol, double ts, double dSigma, double dBeta) {
      pNeuman->SetThickness(sol.m_dThickness);
      pNeuman->SetObservationWell(sol.m_obs);
      pNeuman->SetPumpingWell(sol.m_src);
      // Families are computed only for partially penetrating wells.
      pNeuman->m_bPartialPenetrationOn = true;
      return pNeuman->DrawdownAt(ts, dSigma, dBeta);
    };
  }
  // One report for whatever could not be built.
  if (!bOk || m_solutions.IsIncomplete()) ReportOutOfMemory();
}

CVeldDoc::~CVeldDoc() = default;

void CVeldDoc::InitAquiferModel() {
  m_layers.clear();
  m_layers.push_back(std::make_unique<CLayer>(kUnitAquifer, "Aquifer 2"));
  m_layers.push_back(std::make_unique<CLayer>(kUnitAquitard, "Aquitard 1"));
  m_layers.push_back(std::make_unique<CLayer>(kUnitAquifer, "Aquifer 1"));
  // A multi-layer system whose first unit is soil over weathered bedrock over bedrock.
  m_aqSystem.SetType(kMultiLayerModel);
  CAQUnit& unit = *m_aqSystem.GetUnit(0);
  unit.SetLayerName(0, "Soil");
  unit.AddLayer("Weathered Bedrock");
  unit.AddLayer("Bedrock");
  const double thickness[] = {15.0, 25.0, 55.0};
  for (int i = 0; i < 3; ++i) {
    unit.SetLayerValue(i, thickness[i]);
    unit.SetLayerFlag(i, 3);
  }
}

void CVeldDoc::AddObserver(IDocObserver* pObserver) {
  if (pObserver && std::find(m_observers.begin(), m_observers.end(), pObserver) == m_observers.end())
    m_observers.push_back(pObserver);
}

void CVeldDoc::RemoveObserver(IDocObserver* pObserver) {
  m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), pObserver), m_observers.end());
}

void CVeldDoc::UpdateAllViews(int nHint) {
  // A view may detach itself while it handles the hint: walk a copy.
  const std::vector<IDocObserver*> observers = m_observers;
  for (IDocObserver* p : observers)
    if (std::find(m_observers.begin(), m_observers.end(), p) != m_observers.end()) p->OnUpdate(nHint);
}

void CVeldDoc::ReportOutOfMemory() {
  m_bOutOfMemory = 1;
  m_ui.MessageBox(MessageRequest{kMsgOutOfMemory, {}, MsgIcon::Stop, MsgButtons::Ok});
}

int CVeldDoc::ReserveObservationSpace(int n) {
  if (n <= 0) return 0;
  if (!m_residuals.CanHold(n)) {
    m_ui.Message(kMsgDataSetObservationLimit);
    return 0;
  }
  if (!m_residuals.Reserve(n) || !m_sortedResiduals.Reserve(n)) {
    // Results are computed again from the wells, which lost nothing: the message,
    // but no mark that would keep the data set from being saved.
    m_ui.MessageBox(MessageRequest{kMsgOutOfMemory, {}, MsgIcon::Stop, MsgButtons::Ok});
    return 0;
  }
  m_nReservedObservations = n + 1;
  return 1;
}

}  // namespace veld
