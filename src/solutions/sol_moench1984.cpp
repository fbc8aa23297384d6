// Moench (1984) double-porosity solutions with slab-shaped and spherical blocks.

#include "solutions/sol_moench1984.h"

#include <cmath>

#include "numerics/laplace_inversion.h"
#include "solutions/solution_strings.h"

namespace veld {

namespace {

// Evaluates drawdown for double-porosity aquifers with slab or sphere blocks by supplying the
// block-to-fracture exchange term to the double-porosity base. Each drawdown call first derives
// sigma and gamma from the current parameters, then hands over to the base; the real and complex
// leakage functions read those two stored values. The two concrete classes differ only in block
// shape and identity.
constexpr const char* kCitation = "Moench (1984)";
constexpr const char* kHelpKey = "Moench";

}  // namespace

CSolMoench1984::CSolMoench1984(BlockShape nShape) : m_nShape(nShape) {
  m_bListed = true;
  m_bChooserFilter = true;
  SetStehfestN(kFrontStehfestN);
}

double CSolMoench1984::DimensionlessDrawdown(double t) {
  m_dSigma = m_dMatrixSs * m_dThickness / m_dStorativity;
  m_dBlockStorage = m_dSigma;
  // Sources after the first (index 1 and up) use their own well radius; the first uses the
  // effective radius.
  const double rw = m_nSourceIndex >= 1 ? m_src.dWellRadius : m_dWellRadiusEff;
  const double h = m_nShape == BlockShape::kSlab ? m_dSlabThickness : m_dSphereDiameter;
  // With rw = 0.1, K' = 1e-6, b = 10, T = 1e-3 and h = 1, the root is 0.1 and gamma 0.02.
  m_dGamma = 2.0 * rw * std::sqrt(m_dMatrixK * m_dThickness / m_dTransmissivity) / h;
  return CSolDoublePorosity::DimensionlessDrawdown(t);
}

double CSolMoench1984::LeakageFunction(double p) {
  return BlockExchangeTerm(m_nShape, m_dSigma * p, m_dGamma, m_dFractureSkin);
}

// Being const, it cannot refresh sigma or gamma, so DimensionlessDrawdown must have set them for
// the current source.
Complex CSolMoench1984::ContourLeakage(Complex p) const {
  return BlockExchangeTerm(m_nShape, m_dSigma * p, m_dGamma, m_dFractureSkin);
}

CSolMoench1984Slab::CSolMoench1984Slab() : CSolMoench1984(BlockShape::kSlab) {
  SetIdentity({kGroupFractured, 1, 840, "Moench (1984) w/slab-shaped blocks",
               "Type curve solution for a pumping/recovery test in a double-porosity fractured aquifer with "
               "slab-shaped blocks, variable rate and wellbore storage.",
               kCitation, kHelpKey});
  m_strDisplayName = SolutionString(841);
}

CSolMoench1984Sphere::CSolMoench1984Sphere() : CSolMoench1984(BlockShape::kSphere) {
  SetIdentity({kGroupFractured, 2, 842, "Moench (1984) w/spherical blocks",
               "Type curve solution for a pumping/recovery test in a double-porosity fractured aquifer with "
               "spherical blocks, variable rate and wellbore storage.",
               kCitation, kHelpKey});
  m_strDisplayName = SolutionString(843);
}

}  // namespace veld
