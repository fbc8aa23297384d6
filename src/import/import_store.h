#pragma once
// What an import pass kept, written into the well: the last step of the observation and
// rate import wizards. The wizard reads and filters the whole file first, so that a pass
// that keeps nothing, or more than fits, leaves the well as it was; only then does it hand
// the kept records to these functions.

#include <vector>

namespace veld {

class CWell;

struct ImportedObservation {
  double t = 0.0, s = 0.0, w = 1.0;
};

struct ImportedRatePeriod {
  double t = 0.0, Q = 0.0;
};

// Observations after the well's own (bAppend) or in their place; then sorted by time and
// the duplicates of a time removed. Returns how many duplicates went.
int StoreImportedObservations(CWell& well, const std::vector<ImportedObservation>& kept, bool bAppend);

// The rate periods an import leaves in place: with bAppend those the well holds, except in
// a slug-test well, whose periods the import always writes from the first on.
int RatePeriodsKeptByImport(const CWell& well, bool bAppend);
// Rate periods after those kept (bAppend) or in place of all; then sorted by time.
void StoreImportedRates(CWell& well, const std::vector<ImportedRatePeriod>& kept, bool bAppend);

}  // namespace veld
