// Ozkan-Raghavan (1991) constant-head tests in a well with a vertical fracture.

#include "solutions/sol_ozkan_raghavan1991.h"

#include "solutions/solution_strings.h"
#include "solutions/type_curve_switches.h"

namespace veld {

// The shared settings made here also serve the infinite-conductivity class, whose constructor runs
// after this one, so a change to the switches, constant-head defaults or fracture flags reaches
// both.
CSolOzkanRaghavan1991CH::CSolOzkanRaghavan1991CH() {
  SetIdentity(
      {kGroupFractured, 12, 112, "Ozkan-Raghavan (1991) uniform-flux vertical fracture",
       "Type curve solution for a constant-head test in a fractured aquifer with a single uniform-flux "
       "vertical plane fissure.",
       "Ozkan and Raghavan (1991)", "OzkanCH"});
  m_strDisplayName = SolutionString(113);
  SetPumpingTypeCurveSwitches(*this);
  SetConstantHeadDefaults();
  m_bLineSource = false;
  m_bPlaneFracture = true;
}

// The base constructor has already run, so this identity replaces the uniform-flux one while
// display name 113 and the other settings stay.
CSolOzkanRaghavan1991InfiniteConductivity::CSolOzkanRaghavan1991InfiniteConductivity() {
  SetIdentity({kGroupFractured, 14, 112, "Ozkan-Raghavan (1991) infinite-conductivity vertical fracture",
               "Type curve solution for a constant-head test in a fractured aquifer with a single "
               "infinite-conductivity vertical plane fissure.",
               "Ozkan and Raghavan (1991)"});
  // Apart from the identity, this flag is all that separates the two solutions.
  m_bInfiniteConductivity = true;
}

}  // namespace veld
