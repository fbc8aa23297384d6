/*
 * Holds reference data, fixed at compile time, against which tests can compare the program's
 * solution catalogue. Two enums classify a row, by its kind of test and by how the chooser treats
 * it, and the row ties these to a class name, a numeric code and a title. One array lists the
 * catalogue proper and a second one the solutions that stand outside it, both in the same row
 * form, so one loop body can serve either. The short aliases for the enums sit in the namespace,
 * so they also reach a file that opens it with a using directive.
 */
#pragma once
// The solution catalogue as a table: each place of the document's catalogue with
// its class, code, the title after the group name, the kind of test and whether
// the solution chooser offers it; then the embedded objects kept outside.

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace veld::test {


// The kind is stored because neither the code nor the title settles it. "Moench (1985) Case 1:
// constant head" is a Pumping row under 0x20003 and a ConstantHead row under 0x20009, with the
// same title. The Line kinds mark a straight-line method, not a line source: "Barker (1988) line
// source", 0x10019, is plain Pumping.
enum class CatalogueTest {
  Pumping,
  PumpingLine,  // a straight-line method
  Step,
  StepLine,
  RecoveryLine,  // recovery data only, straight line
  ConstantHead,
  ConstantHeadLine,
  // One row of the main table has this kind, 0x40011; the other three are in kOutsideRows.
  RecoveryAfterConstantHead,
  Slug,
  SlugLine,
  // Both rows of this kind are marked No, so a check limited to the offered rows skips it
  // entirely.
  Infiltration,
  // Occurs in kOutsideRows alone, so a loop over the main table does not meet it.
  RatioMethod,
};

// Yes and No cover the main table except for one row: Papadopulos (1965), 0x10007, is Setting, so
// its place in the chooser cannot be checked as a plain yes or no. Outside is carried by the four
// rows of kOutsideRows and by no others.
enum class CatalogueOffer { Yes, No, Setting, Outside };

// An aggregate filled by position, so the order of the members is the order of the values in each
// row. A new member belongs at the end with a default, as pGroup has, or else all the rows need
// editing. The enums are scoped, which makes a swapped kind and offer fail to compile instead of
// passing as numbers.
struct CatalogueRow {
  // Not a key: CSolHyder1994 stands in four rows, 0x10400, 0x10500, 0x30400 and 0x30500. Compare
  // it as text, since == on two pointers compares addresses.
  const char* pClass;
  // The bits above the low sixteen give the group, 1 to 4. Slug rows count in the upper byte of
  // the low sixteen and leave the lowest byte zero; the other rows do the reverse. So 0x30400 is
  // group 3, slug number 4, while 0x3000F is group 3, number 15 of the rest.
  std::uint32_t nCode;
  // Not unique either: "Dougherty-Babu (1984)" is the title of a pumping, a constant-head and a
  // slug row, 0x10009, 0x10014 and 0x10B00.
  const char* pTitle;
  CatalogueTest nTest;
  CatalogueOffer nOffered;
  // Null unless a row sets it, so test it before making a string from it. Two rows do: 0x10016 is
  // "Fractured" and the ratio method is "Leaky", although both codes lie in group 1.
  const char* pGroup = nullptr;  // the title's group name when it is not the code's
};

using T = CatalogueTest;
using O = CatalogueOffer;

// The rows run through groups 1 to 4 for the other kinds and then again for the slug kinds, from
// 0x10100 on. Codes do not repeat in this array but are not ascending either (0x10005 comes before
// 0x10002), so a search by code must scan. The size is written out: a row too many fails to
// compile, but a row too few compiles and leaves a last entry with null texts and code 0. Change
// the 90 together with the rows.
inline constexpr std::array<CatalogueRow, 90> kCatalogueRows = {{
    {"CSolTheis1935Hantush1961", 0x10001, "Theis (1935)/Hantush (1961)", T::Pumping, O::Yes},
    {"CSolTheis1935Recovery", 0x10004, "Theis (1935) residual drawdown/recovery", T::RecoveryLine, O::Yes},
    {"CSolTheis1935StepTest", 0x10005, "Theis (1935) step-drawdown test", T::Step, O::Yes},
    {"CSolCooperJacob1946", 0x10002, "Cooper-Jacob (1946)", T::PumpingLine, O::Yes},
    {"CSolCooperJacob1946Step", 0x10021, "Cooper-Jacob (1946) step test", T::StepLine, O::No},
    {"CSolMoenchPrickett1972", 0x1001B, "Moench-Prickett (1972) unconfined conversion", T::Pumping, O::Yes},
    {"CSolButler1988", 0x1001C, "Butler (1988) nonuniform aquifer", T::Pumping, O::Yes},
    {"CSolPapadopulosCooper1967", 0x10003, "Papadopulos-Cooper (1967)", T::Pumping, O::Yes},
    {"CSolDoughertyBabu1984", 0x10009, "Dougherty-Babu (1984)", T::Pumping, O::Yes},
    {"CSolDoughertyBabu1984StepTest", 0x10020, "Dougherty-Babu (1984) step-drawdown test", T::Step, O::Yes},
    {"CSolHantush1962Wedge", 0x10006, "Hantush (1962) wedge-shaped aquifer", T::Pumping, O::Yes},
    {"CSolMurdoch1994", 0x10008, "Murdoch (1994) trench", T::Pumping, O::Yes},
    {"CSolShapiro1989", 0x10010, "Shapiro (1989)", T::Pumping, O::No},
    {"CSolTheis1935Fracture", 0x10011, "Theis (1935) fracture/trench", T::Pumping, O::No},
    {"CSolPapadopulos1965", 0x10007, "Papadopulos (1965)", T::Pumping, O::Setting},
    {"CSolJacobLohman1952", 0x1000C, "Jacob-Lohman (1952)", T::ConstantHead, O::Yes},
    {"CSolJacobLohman1952StraightLine", 0x1000D, "Jacob-Lohman (1952) straight-line method",
     T::ConstantHeadLine, O::Yes},
    {"CSolHurstClarkBrauer1969", 0x10012, "Hurst-Clark-Brauer (1969)", T::ConstantHead, O::Yes},
    {"CSolDoughertyBabu1984CH", 0x10014, "Dougherty-Babu (1984)", T::ConstantHead, O::Yes},
    {"CSolDaviau1985", 0x10015, "Daviau et al. (1985) uniform-flux horizontal well", T::Pumping, O::Yes},
    {"CSolDaviau1985InfiniteConductivity", 0x1001D,
     "Daviau et al. (1985) infinite-conductivity horizontal well", T::Pumping, O::Yes},
    {"CSolGringartenRamey1973", 0x10016, "Gringarten-Ramey (1973) strip aquifer", T::Pumping, O::No,
     "Fractured"},
    {"CSolBarker1988", 0x10017, "Barker (1988)", T::Pumping, O::Yes},
    {"CSolBarker1988CH", 0x10018, "Barker (1988)", T::ConstantHead, O::Yes},
    {"CSolBarker1988LineSource", 0x10019, "Barker (1988) line source", T::Pumping, O::No},
    {"CSolBoonstraBoehmer2006", 0x1001E, "Boonstra-Boehmer (2006)", T::Pumping, O::No},
    {"CSolButlerTsou2001", 0x1001F, "Butler-Tsou (2001)", T::Pumping, O::No},
    {"CSolButlerTsou2001Dike", 0x10023, "Butler-Tsou (2001) dike", T::Pumping, O::No},
    {"CSolHantushJacob1955", 0x20001, "Hantush-Jacob (1955)/Hantush (1964) w/o aquitard storage", T::Pumping,
     O::Yes},
    {"CSolHantushJacob1955StepTest", 0x20008, "Hantush-Jacob (1955) step-drawdown test", T::Step, O::Yes},
    {"CSolHantush1960AquitardStorage", 0x2000C, "Hantush (1960) w/aquitard storage", T::Pumping, O::Yes},
    {"CSolHantush1960", 0x20002, "Hantush (1960) early-time solution", T::Pumping, O::Yes},
    {"CSolHantush1959CH", 0x20006, "Hantush (1959) constant head", T::ConstantHead, O::Yes},
    {"CSolCooleyCase1973", 0x2000F, "Cooley-Case (1973) water-table aquitard", T::Pumping, O::Yes},
    {"CSolNeumanWitherspoon1969", 0x20005, "Neuman-Witherspoon (1969) confined two-aquifer system",
     T::Pumping, O::Yes},
    {"CSolMoench1985Case1", 0x20003, "Moench (1985) Case 1: constant head", T::Pumping, O::Yes},
    {"CSolMoench1985Case1CH", 0x20009, "Moench (1985) Case 1: constant head", T::ConstantHead, O::Yes},
    {"CSolMoench1985Case2", 0x20004, "Moench (1985) Case 2: no flow", T::Pumping, O::Yes},
    {"CSolMoench1985Case3", 0x2000D, "Moench (1985) Case 3: both", T::Pumping, O::Yes},
    {"CSolNeumanWitherspoon1969Inertial", 0x2000B, "Neuman-Witherspoon (1969) w/inertial effect", T::Pumping,
     O::No},
    {"CSolTheis1935Unconfined", 0x30001, "Theis (1935)", T::Pumping, O::Yes},
    {"CSolCooperJacob1946Unconfined", 0x30002, "Cooper-Jacob (1946)", T::PumpingLine, O::Yes},
    {"CSolTheis1935RecoveryUnconfined", 0x3000A, "Theis (1935) residual drawdown/recovery", T::RecoveryLine,
     O::No},
    {"CSolNeuman1974", 0x30003, "Neuman (1974)", T::Pumping, O::Yes},
    {"CSolStreltsova1974", 0x30005, "Streltsova (1974)", T::Pumping, O::No},
    {"CSolMoench1997", 0x30006, "Moench (1997)", T::Pumping, O::Yes},
    {"CSolMathiasButler2006", 0x3000C, "Mathias-Butler (2006)", T::Pumping, O::No},
    {"CSolMathiasButler2006TwoParam", 0x3000D, "Mathias-Butler (2006) 2-parameter model", T::Pumping, O::No},
    {"CSolMathiasButler2006ThreeParam", 0x3000E, "Mathias-Butler (2006) 3-parameter model", T::Pumping,
     O::No},
    {"CSolTartakovskyNeuman2007", 0x3000F, "Tartakovsky-Neuman (2007)", T::Pumping, O::Yes},
    {"CSolTartakovskyNeuman2007B", 0x30010, "Tartakovsky-Neuman (2007)", T::Pumping, O::No},
    {"CSolNeuman1974Trench", 0x30007, "Neuman (1974) fracture/trench", T::Pumping, O::No},
    {"CSolHantush1967RectangularMound", 0x30008, "Hantush (1967) rectangular mound", T::Infiltration, O::No},
    {"CSolHantush1967CircularMound", 0x30009, "Hantush (1967) circular mound", T::Infiltration, O::No},
    {"CSolNeuman1974Inertial", 0x3000B, "Neuman (1974) w/inertial effect", T::Pumping, O::No},
    {"CSolMoench1984Slab", 0x40001, "Moench (1984) w/slab-shaped blocks", T::Pumping, O::Yes},
    {"CSolMoench1984Sphere", 0x40002, "Moench (1984) w/spherical blocks", T::Pumping, O::Yes},
    {"CSolBarker1988Slab", 0x40012, "Barker (1988) w/slab-shaped blocks", T::Pumping, O::Yes},
    {"CSolBarker1988SlabCH", 0x40013, "Barker (1988) w/slab-shaped blocks", T::ConstantHead, O::Yes},
    {"CSolBarker1988Sphere", 0x40014, "Barker (1988) w/spherical blocks", T::Pumping, O::Yes},
    {"CSolBarker1988SphereCH", 0x40015, "Barker (1988) w/spherical blocks", T::ConstantHead, O::Yes},
    {"CSolGringartenWitherspoon1972", 0x40003, "Gringarten-Witherspoon (1972) uniform-flux vertical fracture",
     T::Pumping, O::Yes},
    {"CSolOzkanRaghavan1991CH", 0x4000C, "Ozkan-Raghavan (1991) uniform-flux vertical fracture",
     T::ConstantHead, O::Yes},
    {"CSolGringartenRameyRaghavan1974", 0x4000D,
     "Gringarten et al. (1974) infinite-conductivity vertical fracture", T::Pumping, O::Yes},
    {"CSolOzkanRaghavan1991InfiniteConductivity", 0x4000E,
     "Ozkan-Raghavan (1991) infinite-conductivity vertical fracture", T::ConstantHead, O::Yes},
    {"CSolGringartenRamey1974Horizontal", 0x40004, "Gringarten-Ramey (1974) horizontal fracture", T::Pumping,
     O::Yes},
    {"CSolGringartenRamey1974Recovery", 0x40011,
     "Gringarten-Ramey (1974) uniform-flux horizontal fracture (recovery)", T::RecoveryAfterConstantHead,
     O::No},
    {"CSolGringartenRamey1974Vertical", 0x4000A, "Gringarten-Ramey (1974) w/vertical fracture", T::Pumping,
     O::No},
    {"CSolBouwerRice1976", 0x10100, "Bouwer-Rice (1976)", T::SlugLine, O::Yes},
    {"CSolHvorslev1951", 0x10300, "Hvorslev (1951)", T::SlugLine, O::Yes},
    {"CSolDagan1978Confined", 0x10600, "Dagan (1978)", T::SlugLine, O::No},
    {"CSolCooperBredehoeftPapadopulos1967", 0x10200, "Cooper-Bredehoeft-Papadopulos (1967)", T::Slug, O::Yes},
    {"CSolDoughertyBabu1984Slug", 0x10B00, "Dougherty-Babu (1984)", T::Slug, O::Yes},
    {"CSolHyder1994", 0x10400, "KGS Model (1994)", T::Slug, O::Yes},
    {"CSolHyder1994", 0x10500, "KGS Model (1994) w/skin", T::Slug, O::Yes},
    {"CSolButler1998", 0x10D00, "Butler (1998) inertial", T::Slug, O::Yes},
    {"CSolButlerZhan2004SlugTestWell", 0x11100, "Butler-Zhan (2004) inertial (test well)", T::Slug, O::Yes},
    {"CSolButlerZhan2004Slug", 0x11000, "Butler-Zhan (2004) inertial (all wells)", T::Slug, O::Yes},
    {"CSolPeres1989", 0x11300, "Peres et al. (1989) deconvolution", T::SlugLine, O::Yes},
    {"CSolMcElweeZenner1998", 0x11400, "McElwee-Zenner (1998) nonlinear", T::Slug, O::Yes},
    {"CSolMoench1985Case1Slug", 0x21200, "Moench (1985) Case 1: constant-head", T::Slug, O::No},
    {"CSolBouwerRice1976", 0x30100, "Bouwer-Rice (1976)", T::SlugLine, O::Yes},
    {"CSolHvorslev1951", 0x30200, "Hvorslev (1951)", T::SlugLine, O::Yes},
    {"CSolDagan1978", 0x30F00, "Dagan (1978) fully submerged", T::SlugLine, O::No},
    {"CSolDagan1978PartSubmerged", 0x30600, "Dagan (1978) partially submerged", T::SlugLine, O::Yes},
    {"CSolHyder1994", 0x30400, "KGS Model (1994)", T::Slug, O::Yes},
    {"CSolHyder1994", 0x30500, "KGS Model (1994) w/skin", T::Slug, O::Yes},
    {"CSolMoench1997Slug", 0x30A00, "Moench (1997)", T::Slug, O::No},
    {"CSolSpringerGelhar1991", 0x30C00, "Springer-Gelhar (1991) inertial", T::Slug, O::Yes},
    {"CSolBarkerBlack1983", 0x40E00, "Barker-Black (1983) slab model", T::Slug, O::Yes},
}};

// A code here can collide with the main table: 0x10001 is the ratio method in this array and Theis
// (1935)/Hantush (1961) in kCatalogueRows, so a single map by code over both arrays would lose one
// of them. The other three codes do not occur there. Test pClass or nOffered to tell the two uses
// of 0x10001 apart.
inline constexpr std::array<CatalogueRow, 4> kOutsideRows = {{
    {"CSolNeumanWitherspoon1972", 0x10001, "Neuman-Witherspoon (1972)", T::RatioMethod, O::Outside, "Leaky"},
    {"CSolDoughertyBabu1984CHRecovery", 0x10013, "Dougherty-Babu (1984) recovery",
     T::RecoveryAfterConstantHead, O::Outside},
    {"CSolGringartenWitherspoon1972Recovery", 0x4000B,
     "Gringarten-Witherspoon (1972) uniform-flux vertical fracture (recovery)", T::RecoveryAfterConstantHead,
     O::Outside},
    {"CSolGringartenRameyRaghavan1974Recovery", 0x4000F,
     "Gringarten et al. (1974) infinite-conductivity vertical fracture (recovery)",
     T::RecoveryAfterConstantHead, O::Outside},
}};

}  // namespace veld::test
