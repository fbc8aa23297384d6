#pragma once
// SlugValues: the slug-test values of a data set: the test well as older data sets
// described it (the well holds these now; a load of such a file hands them to it), the
// filter-pack porosity, the three corrections of the slug-test solutions and the
// water properties of the frictional well loss. The document is one (CVeldDoc derives
// from it; CVeldDoc::Slug() hands the whole record). The slug-test block of the data-set
// file stores them. The well editor's slug pages edit the porosity, the corrections
// and the water properties of the test well (through WellEditRecord).

#include <array>

namespace veld {

struct SlugValues {
  double m_dSlugH0 = 1.0;            // initial displacement H0
  double m_dSlugCasingRadius = 0.1;  // r(c)
  double m_dSlugWellRadius = 0.1;    // r(w)
  double m_dSlugSkinRadius = 0.1;    // r(sk)
  double m_dSlugScreenLength = 1.0;
  double m_dSlugScreenBottom = 1.0;  // depth to the screen bottom
  double m_dSlugDepth = 0.0;         // effective porosity of the filter pack
  double m_dSlugStaticColumn = 1.0;  // static water column H
  // Partially submerged screen, filter-pack correction method, frictional well loss.
  std::array<int, 3> m_slugCorrections{0, 1, 1};
  double m_dKinematicViscosity = 1.2e-6;  // square metres per second
  double m_dGravity = 9.80665;            // metres per square second
  bool operator==(const SlugValues&) const = default;
};

}  // namespace veld
