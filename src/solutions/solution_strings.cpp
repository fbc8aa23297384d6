/*
 * Turns a numeric id into its display text by binary search over one constant table. The ids have
 * gaps, so they are search keys and not array positions, and the table must stay in ascending
 * order; a compile-time check stops the build when an entry is out of place. Loading a parameter
 * record looks up each row's name id here, so an id used in a row needs an entry. The lookup
 * changes no state, so calls may come in any order.
 */
#include "solutions/solution_strings.h"

#include <algorithm>
#include <iterator>

namespace veld {

namespace {

// One table entry: the id is the sort key, and the text points to a string literal, so copying an
// entry or handing out its text passes no ownership.
struct StringEntry {
  // Ids need to be unique: the order check accepts equal neighbours, and the search would then
  // find just the first of them.
  int nId;
  const char* pText;
};

// Sorted by id.
// clang-format off
constexpr StringEntry kStrings[] = {
    {48, "T"},          {49, "S"},           {50, "Sy"},          {51, "Kz/Kr"},
    {52, "Sw"},         {53, "r(c)"},        {54, "r(w)"},        {55, "alpha"},
    {56, "Le/g"},       {57, "Kr"},          {58, "Ss"},          {59, "Kr'"},
    {60, "Ss'"},        {61, "Kz/Kr'"},      {62, "K"},           {63, "y0"},
    {64, "Rf"},         {65, "Kx"},          {66, "Ky/Kx"},       {67, "Lf"},
    {68, "K'"},         {69, "Sf"},          {70, "T'"},          {71, "S'"},
    {72, "b"},          {73, "Lt"},          {74, "C"},           {75, "P"},
    {76, "Theis"},      {77, "Cooper-Jacob"}, {78, "Theis (Step Test)"},
    {79, "Papadopulos-Cooper"},              {80, "Theis (Recovery)"},
    {81, "Hantush (Wedge-Shaped Aquifer)"},  {82, "Hantush (Wedge)"},
    {86, "Hantush-Jacob"},                   {87, "Hantush"},          {93, "Streltsova"},
    {98, "Gringarten-Witherspoon w/vertical fracture"},            {99, "Gringarten (Vertical)"},
    {100, "Gringarten-Ramey w/horizontal fracture"},               {101, "Gringarten (Horizontal)"},
    {102, "Bouwer-Rice"}, {103, "Hvorslev"}, {104, "Dagan"},
    {105, "Cooper-Bredehoeft-Papadopulos"},  {110, "Peres-Onur-Reynolds"},
    {112, "Ozkan-Raghavan w/ vertical fracture"},                  {113, "Ozkan (Vertical)"},
    {114, "Butler"},    {117, "B"},
    {140, "C(D)"},      {151, "Lh"},         {154, "Papadopulos (anisotropic)"},
    {158, "S/S'"},      {162, "Shapiro"},     {163, "Wf"},         {174, "Gringarten strip aquifer"},
    {175, "Barker-Black"},   {176, "Barker"},    {177, "n"},         {178, "Butler-Zhan"},
    {179, "beta"},
    {180, "betaobs"},   {181, "alphaobs"},   {182, "F1"},         {183, "F1obs"},
    {184, "psi"},       {185, "psiobs"},     {186, "Le"},         {187, "Le(o)"},
    {189, "Cooley-Case"},
    {190, "Rc"},        {192, "H-b"},
    {193, "Daviau et al. horizontal well"},  {194, "Daviau (horiz. well)"},
    {196, "A"},          {197, "v(0)"},
    {198, "T2"},        {199, "S2"},         {200, "T1"},         {201, "S1"},
    {202, "Xi"},        {203, "Yi"},         {206, "a(c)"},       {207, "a(k)"},
    {208, "b(u)"},      {209, "Tx'x'"},      {210, "Ty'y'/Tx'x'"}, {212, "k"}, {213, "Boonstra-Boehmer"},
    {214, "Tc"},        {215, "Sc"},         {216, "Wd"},         {217, "K'/b'"},
    {218, "X(s)"},      {219, "W(s)"},       {220, "K(s)/b(s)"},  {221, "X(b)"},
    {222, "W(b)"},      {223, "Butler-Tsou"}, {224, "kD"}, {228, "Butler-Tsou dike"},
    {229, "Neuman-Witherspoon"},
    // The leaky names in their one-well and per-distance forms.
    {300, "r/B"},       {301, "1/B"},        {302, "r/B'"},       {303, "1/B'"},
    {304, "r/B\""},     {305, "1/B\""},      {306, "beta'"},      {307, "beta'/r"},
    {308, "beta\""},    {309, "beta\"/r"},   {310, "beta/r"},
    // Short names of the finite-diameter well solutions.
    {400, "Jacob-Lohman"},                   {401, "Hurst-Clark-Brauer"},
    {402, "Moench (Case 1)"},                {403, "Moench (Case 2)"},
    {404, "Moench (Case 3)"},                {405, "r/a"},              {406, "1/a"},
    // Short names of the unconfined and Dougherty-Babu families.
    {500, "Neuman"},   {501, "Tartakovsky-Neuman"},   {502, "Dougherty-Babu"},
    {510, "Moench"},   {511, "Mathias-Butler"},
    // Short names of the KGS model.
    {700, "KGS Model"},                      {701, "KGS Model w/skin"},
    // Short and alternate names of the double-porosity and trench solutions.
    {840, "Moench w/slab blocks"},           {841, "Moench (Slab)"},
    {842, "Moench w/spherical blocks"},      {843, "Moench (Spherical)"},
    {844, "Murdoch (Trench)"},
    // Names of the water-table aquitard and of the nonuniform aquifer's inner zone.
    {850, "S'/Sy"},     {851, "L/b'"},       {852, "R"},
};
// clang-format on
static_assert(std::is_sorted(std::begin(kStrings), std::end(kStrings),
                             [](const StringEntry& a, const StringEntry& b) { return a.nId < b.nId; }),
              "the lookup bisects the table by id");

}  // namespace

// The pointer returned refers to a literal whether or not the id is found, so it stays valid for
// the whole run and the caller must not free it.
const char* SolutionString(int nId) {
  // Finds the first entry whose id is not below nId. For 54 that is the entry "r(w)"; for 83,
  // which has none, it is 86, the next id up; for 900, above the last id 852, it is the end of the
  // table.
  const auto* it = std::lower_bound(std::begin(kStrings), std::end(kStrings), nId,
                                    [](const StringEntry& e, int n) { return e.nId < n; });
  // The end test has to come first, as the end pointer must not be dereferenced. The id comparison
  // then rejects a near miss, such as 86 found for 83.
  return it != std::end(kStrings) && it->nId == nId ? it->pText : "";
}

}  // namespace veld
