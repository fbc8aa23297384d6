#pragma once
// AquiferValues: the aquifer values of a data set, the saturated thickness and
// anisotropy ratio and the geometry that particular solutions add (matrix blocks,
// fractures, wedge, trench, aquitards). The document is one (CVeldDoc derives from
// it; CVeldDoc::Aquifer() hands the whole record). The settings sections of the
// data-set file store them: the aquifer geometry section, and the aquitard section
// the two aquitard thicknesses. Edit>Aquifer Data edits them through AquiferRecord,
// which holds one; the new-data-set wizards' aquifer step edits b and Kz/Kr.

namespace veld {

struct AquiferValues {
  double m_dThickness = 1.0;       // saturated thickness b
  double m_dAnisotropy = 1.0;      // Kz/Kr
  double m_dSlabThickness = 1.0;   // slab-shaped blocks
  double m_dSphereDiameter = 1.0;  // spherical blocks
  double m_dFractureLength = 1.0;  // vertical fracture
  double m_dFractureRadius = 1.0;  // horizontal fracture
  double m_dFractureDepth = 0.0;   // horizontal fracture below the aquifer top
  double m_dWedgeAngle = 0.0;      // degrees
  double m_dTrenchLength = 1.0;
  double m_dAquitardThickness1 = 1.0;
  double m_dAquitardThickness2 = 1.0;
  bool operator==(const AquiferValues&) const = default;
};

}  // namespace veld
