/*
 * Gives the two straight-line slug solutions their identity and switches, while the curve, the
 * line fit and the shape factor come from their bases. Each constructor sets the switches once and
 * then hands its code to the same public setter that can change the identity later. Moving an
 * object between aquifer types therefore needs only that setter.
 */
#include "solutions/sol_slug_straight_line.h"

namespace veld {

namespace {

constexpr const char* kDescConfined =
    "Straight-line solution for a single-well slug test in a confined aquifer with a partially penetrating "
    "well.";
constexpr const char* kDescUnconfined =
    "Straight-line solution for a single-well slug test in an unconfined aquifer with a partially "
    "penetrating "
    "well.";

// Identity of a straight-line member that serves both aquifer types.
SolutionIdentity StraightLineIdentity(std::uint32_t nCode, int nShortNameId, const char* pTitle,
                                      const char* pCitation, const char* pTopic) {
  // The high 16 bits of the code are the aquifer group and the low 16 the solution number:
  // 0x00010200 would split into group 1 and number 0x200. Any group but the confined one takes the
  // unconfined description.
  const int nGroup = static_cast<int>(nCode >> 16);
  return {nGroup,
          static_cast<int>(nCode & 0xFFFFu),
          nShortNameId,
          pTitle,
          nGroup == kGroupConfined ? kDescConfined : kDescUnconfined,
          pCitation,
          pTopic};
}

// What every offered straight-line member switches on beside its base.
void SetStraightLineSwitches(CSolutionBase& sol) {
  sol.m_bListed = true;
  sol.m_bPartialPenetration = true;
  sol.m_bStraightLine = true;
}

}  // namespace

CSolBouwerRice1976::CSolBouwerRice1976(std::uint32_t nCode) {
  SetStraightLineSwitches(*this);
  SetVariant(nCode);
}

void CSolBouwerRice1976::SetVariant(std::uint32_t nCode) {
  SetIdentity(
      StraightLineIdentity(nCode, 102, "Bouwer-Rice (1976)", "Bouwer and Rice (1976)", "Bouwer-Rice"));
}

CSolHvorslev1951::CSolHvorslev1951(std::uint32_t nCode) {
  SetStraightLineSwitches(*this);
  SetSolutionId(nCode);
}

void CSolHvorslev1951::SetSolutionId(std::uint32_t nCode) {
  SetIdentity(StraightLineIdentity(nCode, 103, "Hvorslev (1951)", "Hvorslev (1951)", "Hvorslev"));
}

}  // namespace veld
