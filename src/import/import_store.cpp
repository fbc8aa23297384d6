/*
 * Puts the records an import kept into a well. Both store functions clear first unless appending,
 * then reserve room, add records at rising numbers and sort last.
 */
#include "import/import_store.h"

#include "model/veld_doc.h"
#include "model/well.h"

namespace veld {

int StoreImportedObservations(CWell& well, const std::vector<ImportedObservation>& kept, bool bAppend) {
  if (!bAppend) well.ClearObservations();
  // New observations follow the stored ones (the constant-head view's point numbering is
  // not where they are stored).
  int n = well.GetObsCount();
  well.ReserveObservations(n + static_cast<int>(kept.size()));
  // The number advances only when the well accepts a record: with 3 stored and the second of three
  // refused, the others become 4 and 5.
  for (const ImportedObservation& o : kept)
    if (well.SetObservation(o.t, o.s, o.w, n + 1)) ++n;
  well.SortObservations();
  return well.RemoveDuplicateTimes();
}

int RatePeriodsKeptByImport(const CWell& well, bool bAppend) {
  return bAppend && well.GetTestType() != kTestSlug ? well.GetRateCount() : 0;
}

void StoreImportedRates(CWell& well, const std::vector<ImportedRatePeriod>& kept, bool bAppend) {
  int n = RatePeriodsKeptByImport(well, bAppend);
  if (!bAppend) well.ClearRates();
  well.ReserveRates(n + static_cast<int>(kept.size()));
  for (const ImportedRatePeriod& r : kept)
    if (well.AddRatePeriod(r.t, r.Q, n + 1)) ++n;
  well.SortRates();
}

}  // namespace veld
