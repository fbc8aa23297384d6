/*
 * Moves parameters between the host's named store, indexed by slot, and its parameter record,
 * indexed from 1 in the order of the rows. An entry's number is just its row's position, so
 * loading and storing need the same rows in the same order. Set-up runs the initial guesses before
 * the load, then sets the shown count. The inertia rows have no slot and set the count themselves,
 * so they must go in after that.
 */
#include "solutions/solution_params.h"

#include "solutions/solution_strings.h"

namespace veld {

void LoadParameterRecord(SolutionHost& host, std::span<const ParamRow> rows) {
  ParamRecord& rec = host.Params();
  const NamedParamStore& named = host.NamedStore();
  int i = 1;
  for (const ParamRow& r : rows) {
    // The slot picks the store's element and the row's position the record's: a third row with
    // slot 7 fills entry 3 from element 7.
    const auto j = static_cast<size_t>(r.nSlot);
    rec.m_paramValues[i] = host.GetNamedValue(r.nSlot);
    rec.m_paramMin[i] = named.m_namedMin[j];
    rec.m_paramMax[i] = named.m_namedMax[j];
    rec.m_paramActive[i] = named.m_namedActive[j];
    rec.m_paramNames[i] = SolutionString(r.nNameId);
    rec.m_paramKinds[i] = r.nKind;
    rec.m_paramLowerLimit[i] = r.dLower;
    rec.m_paramUpperLimit[i] = r.dUpper;
    ++i;
  }
}

void StoreParameterRecord(SolutionHost& host, std::span<const ParamRow> rows) {
  const ParamRecord& rec = host.Params();
  NamedParamStore& named = host.NamedStore();
  int i = 1;
  for (const ParamRow& r : rows) {
    const auto j = static_cast<size_t>(r.nSlot);
    host.SetNamedValue(r.nSlot, rec.m_paramValues[i]);
    named.m_namedMin[j] = rec.m_paramMin[i];
    named.m_namedMax[j] = rec.m_paramMax[i];
    named.m_namedActive[j] = rec.m_paramActive[i];
    ++i;
  }
}

void SetFamilySelection(SolutionHost& host, int nCount, std::initializer_list<int> params,
                        std::initializer_list<int> kinds) {
  ParamRecord& rec = host.Params();
  // The count is taken as given, not from the lists' lengths; entries past a list's end keep what
  // they held.
  rec.m_nFamilyParamCount = nCount;
  int i = 1;
  for (int v : params) rec.m_familyParams[i++] = v;
  i = 1;
  for (int v : kinds) rec.m_familyCurveKinds[i++] = v;
}

void RunInitialGuesses(SolutionHost& host, InitialGuessKind nKind) {
  // A transmissivity that is not positive asks for guesses from the data.
  if (host.GetNamedValue(kSlotTransmissivity) > 0.0) return;
  // Zero, negative and NaN values all get here, since a NaN fails the comparison too.
  host.ComputeInitialGuesses(nKind);
}

int InitParameterRecord(SolutionHost& host, InitialGuessKind nKind, std::span<const ParamRow> rows,
                        int nShown) {
  RunInitialGuesses(host, nKind);
  LoadParameterRecord(host, rows);
  host.Params().m_nParamCount = nShown;
  return nShown;
}

namespace {
struct InertiaRow {
  int nNameId;
  int nKind;
  double dValue, dLower, dUpper;
};
constexpr InertiaRow kInertiaRows[] = {
    {54, kKindLength, 0.1, 1e-10, 1e10},           // r(w)
    {53, kKindLength, 0.1, 1e-10, 1e10},           // r(c)
    {55, kKindDimensionless, 1e-12, 1e-20, 1e-5},  // alpha
};
}  // namespace

void LoadObservationInertiaRows(SolutionHost& host, int nFirst) {
  ParamRecord& rec = host.Params();
  int i = nFirst;
  for (const InertiaRow& r : kInertiaRows) {
    rec.m_paramValues[i] = r.dValue;
    rec.m_paramMin[i] = r.dLower;
    rec.m_paramMax[i] = r.dUpper;
    rec.m_paramActive[i] = 0;
    rec.m_paramNames[i] = SolutionString(r.nNameId);
    rec.m_paramKinds[i] = r.nKind;
    rec.m_paramLowerLimit[i] = r.dLower;
    rec.m_paramUpperLimit[i] = r.dUpper;
    ++i;
  }
  // With nFirst 4 the loop fills entries 4 to 6 and leaves i at 7, so the count is 6.
  rec.m_nParamCount = i - 1;
}

void ShowPerUnitThickness(SolutionHost& host) {
  if (!host.HasChosenSolution()) return;
  // The data set's b: the solution's own copy is filled only when it evaluates.
  const double b = host.GetNamedValue(kSlotThickness);
  // The negated test also turns away a NaN, which would otherwise spread into both factors.
  if (!(b > 0.0)) return;  // the data check refuses such a b
  Series<double>& f = host.Params().m_paramFactors;
  f[1] = host.GetParameterUnitFactors().dConductivity / b;
  f[2] = 1.0 / b;
}

}  // namespace veld
