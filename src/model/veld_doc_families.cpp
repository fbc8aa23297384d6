// Type-curve families: the built-in tables, the lookup by solution code and
// family parameter, the document's custom lists, and the copy of the active
// flags of older data sets into the named store.

#include <algorithm>
#include <array>
#include <initializer_list>
#include <new>

#include "model/type_curve_families.h"
#include "model/veld_doc.h"

namespace veld {

namespace {

// Picks a preset table of curve values from the current solution code and family parameter, and
// keeps an editable copy of every table in the document. FamilyTableFor turns the code and
// parameter into a table number from 1 up, with 0 for no table, and both sets of accessors go
// through it. The plain getters read the constant tables, while the setters and the getters ending
// in B work on the document's copies, which InitFamilyLists fills first. Apart from that,
// RestoreSolutionSelections uses a second table keyed by solution code to move active flags from
// record order into named slots.
constexpr double kTable1[] = {0.01, 0.02, 0.04, 0.05, 0.06, 0.07, 0.08, 0.09, 0.1, 0.2,
                              0.3,  0.4,  0.6,  0.8,  1,    2,    3,    4,    5,   6};
constexpr double kTable2[] = {0.001, 0.002, 0.005, 0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 50};
constexpr double kTable3[] = {0.001, 0.004, 0.01, 0.03, 0.06, 0.1, 0.2, 0.4, 0.6, 0.8,
                              1,     1.5,   2,    2.5,  3,    4,   5,   6,   7};
constexpr double kTable4[] = {1e-05, 0.0001, 0.001, 0.01, 0.1};
constexpr double kDecades[] = {1e-10, 1e-09,  1e-08, 1e-07, 1e-06,
                               1e-05, 0.0001, 0.001, 0.01,  0.1};      // 5, 9, 10, 15
constexpr double kRatios[] = {0, 0.2, 0.5, 1, 2, 5, 10, 20, 50, 100};  // 6, 11
constexpr double kSmall[] = {0.001, 0.005, 0.01, 0.05, 0.1, 0.5, 1};   // 7, 8, 14
constexpr double kTable12[] = {0.1, 0.2, 0.3, 0.4, 0.5, 0.75, 1, 1.5, 2, 3, 5, 10};
constexpr double kTable13[] = {0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.45, 0.5};
constexpr double kTable16[] = {0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10};
constexpr double kTable17[] = {0.01, 0.02, 0.05, 0.1, 0.2};
constexpr double kTable18[] = {0.5, 1, 1.5, 2, 2.5, 3};
constexpr double kTable19[] = {1e-13, 5e-13, 1e-12, 5e-12, 1e-11, 5e-11, 1e-10};

// Position is the table number less one, so the order here must agree with the numbers in
// kFamilyChoices. Several numbers share one array: 7, 8 and 14 all read kSmall. Sharing ends in
// the document, where each number has its own list and editing list 7 leaves list 8 alone.
constexpr std::array<std::span<const double>, kFamilyTableCount> kTables{
    kTable1, kTable2,  kTable3,  kTable4, kDecades, kRatios,  kSmall,   kSmall,   kDecades, kDecades,
    kRatios, kTable12, kTable13, kSmall,  kDecades, kTable16, kTable17, kTable18, kTable19};

// The table of s among pairs (family parameter, table); 0 when s is not listed.
int BySlot(int s, std::initializer_list<std::pair<int, int>> pairs) {
  for (const auto& [nParam, nTable] : pairs)
    if (nParam == s) return nTable;
  // Table numbers start at 1, so 0 can't be mistaken for a real table; BuiltInFamilyTable(0) gives
  // an empty span.
  return 0;
}

// The preset family of a group of solution codes: table nAny whatever the
// family parameter, or (nAny = 0) the table of the family parameter.
struct FamilyChoice {
  // An initializer_list only refers to its elements. They live as long as the static tables below,
  // so rows should stay in such tables and not be built as temporaries and kept.
  std::initializer_list<std::uint32_t> codes;
  int nAny;
  // Read only when nAny is 0. For kCodePapadopulosCooper1967, parameter 3 gives table 17, and
  // parameter 5, which has no pair, gives 0.
  std::initializer_list<std::pair<int, int>> bySlot;
};

// No code chooses table 4.
const FamilyChoice kFamilyChoices[] = {
    {{kCodeTheis1935Hantush1961, kCodeDoughertyBabu1984, kCodeDoughertyBabu1984CH, kCodeDaviau1985}, 7, {}},
    {{kCodePapadopulosCooper1967}, 0, {{2, 9}, {3, 17}, {4, 16}}},
    {{kCodeHantush1962Wedge}, 1, {}},
    {{kCodeMurdoch1994}, 8, {}},
    {{kCodeShapiro1989}, 19, {}},
    {{kCodeBarker1988, kCodeBarker1988CH, kCodeBarker1988LineSource}, 0, {{3, 18}, {5, 11}}},
    {{kCodeCooperBredehoeftPapadopulos1967}, 5, {}},
    {{kCodeHyder1994Confined, kCodeHyder1994ConfinedSkin, kCodeButlerZhan2004Slug,
      kCodeButlerZhan2004SlugTestWell, kCodeHyder1994Unconfined, kCodeHyder1994UnconfinedSkin},
     0,
     {{2, 10}, {3, 7}, {5, 15}, {6, 14}}},
    {{kCodeConfinedSlug1792, kCodeButler1998, kCodeSpringerGelhar1991}, 12, {}},
    {{kCodeConfinedSlug2048}, 13, {}},
    {{kCodeHantushJacob1955, kCodeHantush1959CH, kCodeHantushJacob1955StepTest}, 1, {}},
    {{kCodeHantush1960}, 2, {}},
    {{kCodeMoench1985Case1, kCodeMoench1985Case2, kCodeNeumanWitherspoon1969, kCodeMoench1985Case1CH,
      kCodeLeaky10, kCodeNeumanWitherspoon1969Inertial, kCodeHantush1960AquitardStorage,
      kCodeMoench1985Case3},
     0,
     {{3, 1}, {4, 2}}},
    {{kCodeTheis1935Unconfined, kCodeGringartenRamey1974Horizontal, kCodeGringartenRamey1974Recovery}, 7, {}},
    {{kCodeNeuman1974, kCodeQuickNeuman, kCodeStreltsova1974, kCodeMoench1997, kCodeNeuman1974Inertial},
     3,
     {}},
    {{kCodeMoench1997Slug}, 0, {{2, 9}, {4, 7}, {5, 11}}},
    {{kCodeMoench1984Slab, kCodeMoench1984Sphere}, 6, {}},
    {{kCodeGringartenWitherspoon1972, kCodeOzkanRaghavan1991CH, kCodeGringartenRameyRaghavan1974,
      kCodeOzkanRaghavan1991InfiniteConductivity},
     8,
     {}},
    {{kCodeBarker1988Slab, kCodeBarker1988SlabCH, kCodeBarker1988Sphere, kCodeBarker1988SphereCH},
     0,
     {{5, 18}, {7, 6}, {8, 11}}},
};

// The copies of one group of solution codes: record index k to named slot j;
// k = 0 clears the flag of slot j.
struct FlagCopies {
  std::initializer_list<std::uint32_t> codes;
  // Each pair is source first, destination second. A named slot that appears in no pair of the row
  // keeps the flag it had.
  std::initializer_list<std::pair<int, int>> copies;
};

// (1 -> 0 and 2 -> 1 open most rows: T and S.)
const FlagCopies kFlagCopies[] = {
    {{kCodeTheis1935Hantush1961, kCodeTheis1935Unconfined}, {{1, 0}, {2, 1}, {0, 25}, {0, 26}}},
    {{kCodeCooperJacob1946, kCodeCooperBredehoeftPapadopulos1967, kCodeConfinedSlug2304,
      kCodeDoughertyBabu1984Slug, kCodeCooperJacob1946Unconfined},
     {{1, 0}, {2, 1}}},
    {{kCodePapadopulosCooper1967}, {{1, 0}, {2, 1}, {3, 7}, {0, 8}}},
    {{kCodeTheis1935Recovery, kCodeTheis1935RecoveryUnconfined}, {{1, 0}, {2, 2}}},
    {{kCodeTheis1935StepTest}, {{1, 0}, {2, 1}, {3, 13}, {4, 17}, {5, 18}}},
    {{kCodeHantush1962Wedge}, {{1, 0}, {2, 1}, {3, 19}}},
    {{kCodeBouwerRice1976Confined, kCodeHvorslev1951Confined, kCodeBouwerRice1976Unconfined,
      kCodeHvorslev1951Unconfined, kCodeDagan1978PartSubmerged},
     {{1, 0}, {2, 16}}},
    {{kCodeHyder1994Confined, kCodeHyder1994ConfinedSkin, kCodeHyder1994Unconfined,
      kCodeHyder1994UnconfinedSkin},
     {{1, 0}, {2, 1}, {3, 25}, {4, 22}, {5, 23}, {6, 24}}},
    {{kCodeConfinedSlug1792, kCodeConfinedSlug2048}, {{1, 0}, {2, 1}, {3, 34}}},
    {{kCodeButler1998, kCodeSpringerGelhar1991}, {{1, 0}, {2, 34}}},
    {{kCodeHantushJacob1955}, {{1, 0}, {2, 1}, {3, 3}, {0, 25}, {0, 26}}},
    {{kCodeHantush1960}, {{1, 0}, {2, 1}, {3, 4}, {0, 25}, {0, 26}}},
    {{kCodeMoench1985Case1, kCodeMoench1985Case2}, {{1, 0}, {2, 1}, {3, 3}, {4, 4}, {5, 13}, {6, 7}}},
    {{kCodeNeumanWitherspoon1969}, {{1, 0}, {2, 1}, {3, 3}, {4, 4}, {5, 27}, {6, 28}}},
    {{kCodeNeuman1974, kCodeQuickNeuman}, {{1, 0}, {2, 1}, {3, 5}, {4, 6}}},
    {{kCodeStreltsova1974}, {{1, 0}, {2, 1}, {3, 6}}},
    {{kCodeMoench1997}, {{1, 0}, {2, 1}, {3, 5}, {4, 6}, {5, 13}, {6, 7}, {7, 20}}},
    {{kCodeMoench1984Slab, kCodeMoench1984Sphere}, {{1, 0}, {2, 1}, {3, 11}, {4, 12}, {5, 13}, {6, 14}}},
    {{kCodeGringartenWitherspoon1972, kCodeOzkanRaghavan1991CH, kCodeGringartenRameyRaghavan1974,
      kCodeOzkanRaghavan1991InfiniteConductivity},
     {{1, 0}, {2, 1}, {3, 21}, {4, 29}}},
    {{kCodeGringartenRamey1974Horizontal, kCodeGringartenRamey1974Recovery},
     {{1, 0}, {2, 1}, {3, 25}, {4, 31}}},
};

}  // namespace

std::span<const double> BuiltInFamilyTable(int k) {
  // Numbers are one-based: 19 reads the last entry, index 18. The 0 of a failed lookup ends here
  // as an empty span, so callers see a count of zero and need no check of their own.
  if (k < 1 || k > kFamilyTableCount) return {};
  return kTables[static_cast<size_t>(k - 1)];
}

int FamilyTableFor(std::uint32_t c, int s) {
  // The first row holding the code decides, even if its answer is 0; a code repeated in a later
  // row would have no effect there.
  for (const FamilyChoice& row : kFamilyChoices)
    if (std::find(row.codes.begin(), row.codes.end(), c) != row.codes.end())
      return row.nAny ? row.nAny : BySlot(s, row.bySlot);
  return 0;
}

void CVeldDoc::InitFamilyLists() {
  try {
    for (int k = 1; k <= kFamilyTableCount; ++k) {
      const std::span<const double> table = BuiltInFamilyTable(k);
      // assign replaces the whole list, so a repeated call discards edited values. If memory runs
      // out, the lists already done keep the presets and the remaining ones stay as they were.
      m_familyLists[static_cast<size_t>(k - 1)].assign(table.begin(), table.end());
    }
  } catch (const std::bad_alloc&) {
    ReportOutOfMemory();
  }
}

// Worked out afresh on each call: a change of solution code or family parameter immediately points
// every accessor at another table, and edits to the former list remain stored.
int CVeldDoc::FamilyTableNumber() const {
  return FamilyTableFor(GetSolutionCode(), m_nFamilyParam);
}

int CVeldDoc::GetFamilyValueCount() const {
  return static_cast<int>(BuiltInFamilyTable(FamilyTableNumber()).size());
}

double CVeldDoc::GetFamilyValue(int i) const {
  const std::span<const double> table = BuiltInFamilyTable(FamilyTableNumber());
  // An index out of range gives 0.0, which is also a genuine first value in tables 6 and 11. Only
  // GetFamilyValueCount tells the two apart.
  return i >= 0 && static_cast<size_t>(i) < table.size() ? table[static_cast<size_t>(i)] : 0.0;
}

// Null when the current code and parameter have no table, so callers must test it. The const
// getters can't call this non-const method and repeat the lookup.
std::vector<double>* CVeldDoc::ChosenFamilyList() {
  const int k = FamilyTableNumber();
  return k > 0 ? &m_familyLists[static_cast<size_t>(k - 1)] : nullptr;
}

// The length of the document's own list, which can differ from GetFamilyValueCount once a setter
// has resized it.
int CVeldDoc::GetFamilyValueCountB() const {
  const int k = FamilyTableNumber();
  return k > 0 ? static_cast<int>(m_familyLists[static_cast<size_t>(k - 1)].size()) : 0;
}

double CVeldDoc::GetFamilyValueB(int i) const {
  const int k = FamilyTableNumber();
  if (k <= 0) return 0.0;
  const std::vector<double>& list = m_familyLists[static_cast<size_t>(k - 1)];
  return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)] : 0.0;
}

void CVeldDoc::SetFamilyValue(int i, double x) {
  std::vector<double>* pList = ChosenFamilyList();
  // A list holds what any series holds at most.
  if (!pList || i < 0 || i >= kMaxSeriesIndex) return;
  try {
    // Writing past the end grows the list and fills the gap with zeros: index 9 in a list of 7
    // makes it 10 long, with 0 at 7 and 8. A smaller index never shortens it.
    if (pList->size() <= static_cast<size_t>(i)) pList->resize(static_cast<size_t>(i) + 1);
    (*pList)[static_cast<size_t>(i)] = x;
  } catch (const std::bad_alloc&) {
    ReportOutOfMemory();
  }
}

void CVeldDoc::SetFamilyValueB(int n) {
  std::vector<double>* pList = ChosenFamilyList();
  // Here n is a length, not an index, so kMaxSeriesIndex itself is allowed; the last index is then
  // one less, matching the limit in SetFamilyValue. Zero empties the list.
  if (!pList || n < 0 || n > kMaxSeriesIndex) return;
  try {
    // Shrinking drops the tail for good; growing again brings zeros, not the old values.
    pList->resize(static_cast<size_t>(n));
  } catch (const std::bad_alloc&) {
    ReportOutOfMemory();
  }
}

// SerializeDataSections calls this when loading data sets older than 0x237, for which
// SerializeNamedParameters reads no active flags. It comes after SerializeParameterRecord and
// relies on m_paramActive and the solution code being in place.
void CVeldDoc::RestoreSolutionSelections() {
  const std::uint32_t c = GetSolutionCode();
  for (const FlagCopies& row : kFlagCopies) {
    if (std::find(row.codes.begin(), row.codes.end(), c) == row.codes.end()) continue;
    // The record index depends on the solution: for kCodeTheis1935Recovery, record 2 goes to slot
    // 2, whereas in most rows it goes to slot 1.
    for (const auto& [k, j] : row.copies)
      m_namedActive[static_cast<size_t>(j)] = k > 0 ? m_paramActive.At(k) : 0;
    // One row serves a code, so the search stops. A code found in no row leaves all the named
    // flags untouched.
    return;
  }
}

}  // namespace veld
