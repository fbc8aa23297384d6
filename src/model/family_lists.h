#pragma once
// FamilyLists: the custom type-curve families of a data set, the values of the
// family parameter that the plots draw a curve for, one list per built-in table
// (type_curve_families.h). The document is one (CVeldDoc derives from it;
// CVeldDoc::Families() hands the whole record). The curve-options section of the
// data-set file stores them; the family values of View>Options edit the chosen list.

#include <array>
#include <vector>

namespace veld {

struct FamilyLists {
  // List k (1..19) at index k - 1, starting as a copy of built-in table k.
  std::array<std::vector<double>, 19> m_familyLists;
  bool operator==(const FamilyLists&) const = default;
};

}  // namespace veld
