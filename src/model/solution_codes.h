/*
 * Names the 32-bit codes that tie a stored choice of solution to the object that carries it. The
 * constants come in lists by aquifer kind, then slug tests, ninety codes together, followed by
 * codes of classes kept outside the catalogue and codes that no class carries. The values are
 * distinct across the lists; they must stay so, because a search by code stops at the first object
 * that carries the code. A small test at the end sorts out the recovery solutions from the code
 * alone.
 */
#pragma once
// The solution codes (group << 16 | index) by name: the code a solution object
// carries, a data set stores and every table of the program keys on. Each code is
// written out here once; the catalogue, the document, the views and the tests use
// the names. A solution class gives its own code when it is built (its identity);
// the catalogue checks that the two agree.

#include <cstdint>

namespace veld {

// Confined aquifers.
inline constexpr std::uint32_t kCodeTheis1935Hantush1961 = 0x10001;
// Group 1 in the high half and index 2 in the low half: 1 * 65536 + 2 = 0x10002. SolutionSelection
// keeps the two halves as separate integers, so a code taken apart there must join again to the
// same value.
inline constexpr std::uint32_t kCodeCooperJacob1946 = 0x10002;
inline constexpr std::uint32_t kCodePapadopulosCooper1967 = 0x10003;
// One of the two codes IsRecoveryCode accepts; its partner is the unconfined 0x3000A.
inline constexpr std::uint32_t kCodeTheis1935Recovery = 0x10004;
inline constexpr std::uint32_t kCodeTheis1935StepTest = 0x10005;
inline constexpr std::uint32_t kCodeHantush1962Wedge = 0x10006;
inline constexpr std::uint32_t kCodePapadopulos1965 = 0x10007;
inline constexpr std::uint32_t kCodeMurdoch1994 = 0x10008;
inline constexpr std::uint32_t kCodeDoughertyBabu1984 = 0x10009;
// The index jumps from 9 to 0xC. Indexes are identities and not positions, so gaps must not be
// closed by renumbering: a stored data set would then select another solution.
inline constexpr std::uint32_t kCodeJacobLohman1952 = 0x1000C;
inline constexpr std::uint32_t kCodeJacobLohman1952StraightLine = 0x1000D;
inline constexpr std::uint32_t kCodeShapiro1989 = 0x10010;
inline constexpr std::uint32_t kCodeTheis1935Fracture = 0x10011;
inline constexpr std::uint32_t kCodeHurstClarkBrauer1969 = 0x10012;
// Index 0x13, skipped here, is taken by kCodeDoughertyBabu1984CHRecovery in the list of classes
// outside the catalogue. Look through the later lists too before giving a gap to a new solution.
inline constexpr std::uint32_t kCodeDoughertyBabu1984CH = 0x10014;
inline constexpr std::uint32_t kCodeDaviau1985 = 0x10015;
inline constexpr std::uint32_t kCodeGringartenRamey1973 = 0x10016;
inline constexpr std::uint32_t kCodeBarker1988 = 0x10017;
inline constexpr std::uint32_t kCodeBarker1988CH = 0x10018;
inline constexpr std::uint32_t kCodeBarker1988LineSource = 0x10019;
// Index 0x1A is skipped for the same reason: kCodeButlerZhan2004 holds it further down.
inline constexpr std::uint32_t kCodeMoenchPrickett1972 = 0x1001B;
inline constexpr std::uint32_t kCodeButler1988 = 0x1001C;
inline constexpr std::uint32_t kCodeDaviau1985InfiniteConductivity = 0x1001D;
inline constexpr std::uint32_t kCodeBoonstraBoehmer2006 = 0x1001E;
inline constexpr std::uint32_t kCodeButlerTsou2001 = 0x1001F;
inline constexpr std::uint32_t kCodeDoughertyBabu1984StepTest = 0x10020;
inline constexpr std::uint32_t kCodeCooperJacob1946Step = 0x10021;
inline constexpr std::uint32_t kCodeButlerTsou2001Dike = 0x10023;

// Leaky aquifers.
inline constexpr std::uint32_t kCodeHantushJacob1955 = 0x20001;
inline constexpr std::uint32_t kCodeHantush1960 = 0x20002;
inline constexpr std::uint32_t kCodeMoench1985Case1 = 0x20003;
inline constexpr std::uint32_t kCodeMoench1985Case2 = 0x20004;
inline constexpr std::uint32_t kCodeNeumanWitherspoon1969 = 0x20005;
inline constexpr std::uint32_t kCodeHantush1959CH = 0x20006;
inline constexpr std::uint32_t kCodeHantushJacob1955StepTest = 0x20008;
inline constexpr std::uint32_t kCodeMoench1985Case1CH = 0x20009;
// Index 0xA between this code and the one before is held by kCodeLeaky10, which no class carries
// but stored data sets may.
inline constexpr std::uint32_t kCodeNeumanWitherspoon1969Inertial = 0x2000B;
inline constexpr std::uint32_t kCodeHantush1960AquitardStorage = 0x2000C;
inline constexpr std::uint32_t kCodeMoench1985Case3 = 0x2000D;
inline constexpr std::uint32_t kCodeCooleyCase1973 = 0x2000F;

// Unconfined aquifers.
inline constexpr std::uint32_t kCodeTheis1935Unconfined = 0x30001;
inline constexpr std::uint32_t kCodeCooperJacob1946Unconfined = 0x30002;
inline constexpr std::uint32_t kCodeNeuman1974 = 0x30003;
// Index 4 belongs to kCodeQuickNeuman below, so the list goes from 3 to 5.
inline constexpr std::uint32_t kCodeStreltsova1974 = 0x30005;
inline constexpr std::uint32_t kCodeMoench1997 = 0x30006;
inline constexpr std::uint32_t kCodeNeuman1974Trench = 0x30007;
inline constexpr std::uint32_t kCodeHantush1967RectangularMound = 0x30008;
inline constexpr std::uint32_t kCodeHantush1967CircularMound = 0x30009;
// Shares neither group nor index with the confined recovery code 0x10004, so a test for recovery
// has to compare whole codes.
inline constexpr std::uint32_t kCodeTheis1935RecoveryUnconfined = 0x3000A;
inline constexpr std::uint32_t kCodeNeuman1974Inertial = 0x3000B;
inline constexpr std::uint32_t kCodeMathiasButler2006 = 0x3000C;
inline constexpr std::uint32_t kCodeMathiasButler2006TwoParam = 0x3000D;
inline constexpr std::uint32_t kCodeMathiasButler2006ThreeParam = 0x3000E;
inline constexpr std::uint32_t kCodeTartakovskyNeuman2007 = 0x3000F;
inline constexpr std::uint32_t kCodeTartakovskyNeuman2007B = 0x30010;

// Fractured aquifers.
inline constexpr std::uint32_t kCodeMoench1984Slab = 0x40001;
inline constexpr std::uint32_t kCodeMoench1984Sphere = 0x40002;
inline constexpr std::uint32_t kCodeGringartenWitherspoon1972 = 0x40003;
inline constexpr std::uint32_t kCodeGringartenRamey1974Horizontal = 0x40004;
inline constexpr std::uint32_t kCodeGringartenRamey1974Vertical = 0x4000A;
// Indexes 0xB and 0xF, missing around here, belong to two recovery classes outside the catalogue.
inline constexpr std::uint32_t kCodeOzkanRaghavan1991CH = 0x4000C;
inline constexpr std::uint32_t kCodeGringartenRameyRaghavan1974 = 0x4000D;
inline constexpr std::uint32_t kCodeOzkanRaghavan1991InfiniteConductivity = 0x4000E;
// Named a recovery, yet IsRecoveryCode returns false for it, since that test covers the two Theis
// codes alone.
inline constexpr std::uint32_t kCodeGringartenRamey1974Recovery = 0x40011;
inline constexpr std::uint32_t kCodeBarker1988Slab = 0x40012;
inline constexpr std::uint32_t kCodeBarker1988SlabCH = 0x40013;
inline constexpr std::uint32_t kCodeBarker1988Sphere = 0x40014;
inline constexpr std::uint32_t kCodeBarker1988SphereCH = 0x40015;

// Slug tests.
inline constexpr std::uint32_t kCodeBouwerRice1976Confined = 0x10100;
// Slug-test indexes are multiples of 0x100 (here 0x200, or 512), while the lists above stay at
// 0x23 or below. The two ranges therefore cannot meet within a group.
inline constexpr std::uint32_t kCodeCooperBredehoeftPapadopulos1967 = 0x10200;
inline constexpr std::uint32_t kCodeHvorslev1951Confined = 0x10300;
inline constexpr std::uint32_t kCodeHyder1994Confined = 0x10400;
inline constexpr std::uint32_t kCodeHyder1994ConfinedSkin = 0x10500;
inline constexpr std::uint32_t kCodeDagan1978Confined = 0x10600;
inline constexpr std::uint32_t kCodeDoughertyBabu1984Slug = 0x10B00;
inline constexpr std::uint32_t kCodeButler1998 = 0x10D00;
inline constexpr std::uint32_t kCodeButlerZhan2004Slug = 0x11000;
inline constexpr std::uint32_t kCodeButlerZhan2004SlugTestWell = 0x11100;
inline constexpr std::uint32_t kCodePeres1989 = 0x11300;
inline constexpr std::uint32_t kCodeMcElweeZenner1998 = 0x11400;
// The group still gives the aquifer kind, here 2 for leaky with index 0x1200. The high half alone
// thus does not tell a slug test from a pumping test.
inline constexpr std::uint32_t kCodeMoench1985Case1Slug = 0x21200;
inline constexpr std::uint32_t kCodeBouwerRice1976Unconfined = 0x30100;
// Index 0x200 means this solution in group 3 but Cooper-Bredehoeft-Papadopulos in group 1, and the
// confined Hvorslev code has index 0x300. An index says nothing without its group.
inline constexpr std::uint32_t kCodeHvorslev1951Unconfined = 0x30200;
inline constexpr std::uint32_t kCodeHyder1994Unconfined = 0x30400;
inline constexpr std::uint32_t kCodeHyder1994UnconfinedSkin = 0x30500;
inline constexpr std::uint32_t kCodeDagan1978PartSubmerged = 0x30600;
inline constexpr std::uint32_t kCodeMoench1997Slug = 0x30A00;
inline constexpr std::uint32_t kCodeSpringerGelhar1991 = 0x30C00;
inline constexpr std::uint32_t kCodeDagan1978 = 0x30F00;
inline constexpr std::uint32_t kCodeBarkerBlack1983 = 0x40E00;

// Classes the document embeds outside the catalogue (CSolNeumanWitherspoon1972 carries
// kCodeTheis1935Hantush1961 too, and is never found by it).
inline constexpr std::uint32_t kCodeDoughertyBabu1984CHRecovery = 0x10013;
// Differs from kCodeButlerZhan2004Slug (0x11000), which is the one in the catalogue.
inline constexpr std::uint32_t kCodeButlerZhan2004 = 0x1001A;
inline constexpr std::uint32_t kCodeGringartenWitherspoon1972Recovery = 0x4000B;
inline constexpr std::uint32_t kCodeGringartenRameyRaghavan1974Recovery = 0x4000F;

// Codes that tables of the program and stored data sets know but no class of this
// program carries.
inline constexpr std::uint32_t kCodeQuickNeuman = 0x30004;
// The number in the name is the index in decimal: 0x2000A is group 2, index 10.
inline constexpr std::uint32_t kCodeLeaky10 = 0x2000A;
// Here too the name gives the decimal index: 0x700 is 1792, and the next two are 0x800 = 2048 and
// 0x900 = 2304.
inline constexpr std::uint32_t kCodeConfinedSlug1792 = 0x10700;
inline constexpr std::uint32_t kCodeConfinedSlug2048 = 0x10800;
inline constexpr std::uint32_t kCodeConfinedSlug2304 = 0x10900;

// The Theis recovery solutions: they analyse the recovery on t/t'.
inline constexpr bool IsRecoveryCode(std::uint32_t nCode) {
  // Compares complete codes, so 0x10004 and 0x3000A give true and 0x40011 gives false. A further
  // solution analysed on t/t' has to be added here by name.
  return nCode == kCodeTheis1935Recovery || nCode == kCodeTheis1935RecoveryUnconfined;
}

}  // namespace veld
