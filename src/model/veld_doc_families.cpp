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

constexpr std::array<std::span<const double>, kFamilyTableCount> kTables{
    kTable1, kTable2,  kTable3,  kTable4, kDecades, kRatios,  kSmall,   kSmall,   kDecades, kDecades,
    kRatios, kTable12, kTable13, kSmall,  kDecades, kTable16, kTable17, kTable18, kTable19};

// The table of s among pairs (family parameter, table); 0 when s is not listed.
int BySlot(int s, std::initializer_list<std::pair<int, int>> pairs) {
  for (const auto& [nParam, nTable] : pairs)
    if (nParam == s) return nTable;
  return 0;
}

// The preset family of a group of solution codes: table nAny whatever the
// family parameter, or (nAny = 0) the table of the family parameter.
struct FamilyChoice {
  std::initializer_list<std::uint32_t> codes;
  int nAny;
  std::initializer_list<std::pair<int, int>> bySlot;
};

// No code chooses table 4.
const FamilyChoice kFamilyChoices[] = {
    {{0x10001, 0x10009, 0x10014, 0x10015}, 7, {}},
    {{0x10003}, 0, {{2, 9}, {3, 17}, {4, 16}}},
    {{0x10006}, 1, {}},
    {{0x10008}, 8, {}},
    {{0x10010}, 19, {}},
    {{0x10017, 0x10018, 0x10019}, 0, {{3, 18}, {5, 11}}},
    {{0x10200}, 5, {}},
    {{0x10400, 0x10500, 0x11000, 0x11100, 0x30400, 0x30500}, 0, {{2, 10}, {3, 7}, {5, 15}, {6, 14}}},
    {{0x10700, 0x10D00, 0x30C00}, 12, {}},
    {{0x10800}, 13, {}},
    {{0x20001, 0x20006, 0x20008}, 1, {}},
    {{0x20002}, 2, {}},
    {{0x20003, 0x20004, 0x20005, 0x20009, 0x2000A, 0x2000B, 0x2000C, 0x2000D}, 0, {{3, 1}, {4, 2}}},
    {{0x30001, 0x40004, 0x40011}, 7, {}},
    {{0x30003, 0x30004, 0x30005, 0x30006, 0x3000B}, 3, {}},
    {{0x30A00}, 0, {{2, 9}, {4, 7}, {5, 11}}},
    {{0x40001, 0x40002}, 6, {}},
    {{0x40003, 0x4000C, 0x4000D, 0x4000E}, 8, {}},
    {{0x40012, 0x40013, 0x40014, 0x40015}, 0, {{5, 18}, {7, 6}, {8, 11}}},
};

// The copies of one group of solution codes: record index k to named slot j;
// k = 0 clears the flag of slot j.
struct FlagCopies {
  std::initializer_list<std::uint32_t> codes;
  std::initializer_list<std::pair<int, int>> copies;
};

// (1 -> 0 and 2 -> 1 open most rows: T and S.)
const FlagCopies kFlagCopies[] = {
    {{0x10001, 0x30001}, {{1, 0}, {2, 1}, {0, 25}, {0, 26}}},
    {{0x10002, 0x10200, 0x10900, 0x10B00, 0x30002}, {{1, 0}, {2, 1}}},
    {{0x10003}, {{1, 0}, {2, 1}, {3, 7}, {0, 8}}},
    {{0x10004, 0x3000A}, {{1, 0}, {2, 2}}},
    {{0x10005}, {{1, 0}, {2, 1}, {3, 13}, {4, 17}, {5, 18}}},
    {{0x10006}, {{1, 0}, {2, 1}, {3, 19}}},
    {{0x10100, 0x10300, 0x30100, 0x30200, 0x30600}, {{1, 0}, {2, 16}}},
    {{0x10400, 0x10500, 0x30400, 0x30500}, {{1, 0}, {2, 1}, {3, 25}, {4, 22}, {5, 23}, {6, 24}}},
    {{0x10700, 0x10800}, {{1, 0}, {2, 1}, {3, 34}}},
    {{0x10D00, 0x30C00}, {{1, 0}, {2, 34}}},
    {{0x20001}, {{1, 0}, {2, 1}, {3, 3}, {0, 25}, {0, 26}}},
    {{0x20002}, {{1, 0}, {2, 1}, {3, 4}, {0, 25}, {0, 26}}},
    {{0x20003, 0x20004}, {{1, 0}, {2, 1}, {3, 3}, {4, 4}, {5, 13}, {6, 7}}},
    {{0x20005}, {{1, 0}, {2, 1}, {3, 3}, {4, 4}, {5, 27}, {6, 28}}},
    {{0x30003, 0x30004}, {{1, 0}, {2, 1}, {3, 5}, {4, 6}}},
    {{0x30005}, {{1, 0}, {2, 1}, {3, 6}}},
    {{0x30006}, {{1, 0}, {2, 1}, {3, 5}, {4, 6}, {5, 13}, {6, 7}, {7, 20}}},
    {{0x40001, 0x40002}, {{1, 0}, {2, 1}, {3, 11}, {4, 12}, {5, 13}, {6, 14}}},
    {{0x40003, 0x4000C, 0x4000D, 0x4000E}, {{1, 0}, {2, 1}, {3, 21}, {4, 29}}},
    {{0x40004, 0x40011}, {{1, 0}, {2, 1}, {3, 25}, {4, 31}}},
};

}  // namespace

std::span<const double> BuiltInFamilyTable(int k) {
  if (k < 1 || k > kFamilyTableCount) return {};
  return kTables[static_cast<size_t>(k - 1)];
}

int FamilyTableFor(std::uint32_t c, int s) {
  for (const FamilyChoice& row : kFamilyChoices)
    if (std::find(row.codes.begin(), row.codes.end(), c) != row.codes.end())
      return row.nAny ? row.nAny : BySlot(s, row.bySlot);
  return 0;
}

void CVeldDoc::InitFamilyLists() {
  try {
    for (int k = 1; k <= kFamilyTableCount; ++k) {
      const std::span<const double> table = BuiltInFamilyTable(k);
      m_familyLists[static_cast<size_t>(k - 1)].assign(table.begin(), table.end());
    }
  } catch (const std::bad_alloc&) {
    ReportOutOfMemory();
  }
}

int CVeldDoc::FamilyTableNumber() const {
  return FamilyTableFor(GetSolutionCode(), m_nFamilyParam);
}

int CVeldDoc::GetFamilyValueCount() const {
  return static_cast<int>(BuiltInFamilyTable(FamilyTableNumber()).size());
}

double CVeldDoc::GetFamilyValue(int i) const {
  const std::span<const double> table = BuiltInFamilyTable(FamilyTableNumber());
  return i >= 0 && static_cast<size_t>(i) < table.size() ? table[static_cast<size_t>(i)] : 0.0;
}

std::vector<double>* CVeldDoc::ChosenFamilyList() {
  const int k = FamilyTableNumber();
  return k > 0 ? &m_familyLists[static_cast<size_t>(k - 1)] : nullptr;
}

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
    if (pList->size() <= static_cast<size_t>(i)) pList->resize(static_cast<size_t>(i) + 1);
    (*pList)[static_cast<size_t>(i)] = x;
  } catch (const std::bad_alloc&) {
    ReportOutOfMemory();
  }
}

void CVeldDoc::SetFamilyValueB(int n) {
  std::vector<double>* pList = ChosenFamilyList();
  if (!pList || n < 0 || n > kMaxSeriesIndex) return;
  try {
    pList->resize(static_cast<size_t>(n));
  } catch (const std::bad_alloc&) {
    ReportOutOfMemory();
  }
}

void CVeldDoc::RestoreSolutionSelections() {
  const std::uint32_t c = GetSolutionCode();
  for (const FlagCopies& row : kFlagCopies) {
    if (std::find(row.codes.begin(), row.codes.end(), c) == row.codes.end()) continue;
    for (const auto& [k, j] : row.copies)
      m_namedActive[static_cast<size_t>(j)] = k > 0 ? m_paramActive.At(k) : 0;
    return;
  }
}

}  // namespace veld
