// The slug-test solutions in the document's catalogue: each place builds its object
// with the code of the place, the title and help key of its aquifer type, and the
// offered switch of its class.

#include <gtest/gtest.h>

#include "model/solution_catalogue.h"
#include "solutions/solution_base.h"

using namespace veld;

namespace {

TEST(SlugCatalogue, EverySlugPlaceHoldsItsClass) {
  struct Row {
    std::uint32_t nCode;
    const char* pTitle;
    const char* pHelp;
    bool bListed;
  };
  constexpr Row rows[] = {
      {0x10100, "Confined\tBouwer-Rice (1976)", "Confined>Bouwer-Rice", true},
      {0x30100, "Unconfined\tBouwer-Rice (1976)", "Unconfined>Bouwer-Rice", true},
      {0x10300, "Confined\tHvorslev (1951)", "Confined>Hvorslev", true},
      {0x30200, "Unconfined\tHvorslev (1951)", "Unconfined>Hvorslev", true},
      {0x10200, "Confined\tCooper-Bredehoeft-Papadopulos (1967)", "Confined>Cooper-Bredehoeft-Papadopulos",
       true},
      {0x40E00, "Fractured\tBarker-Black (1983) slab model", "Fractured>Barker-Black", true},
      {0x10D00, "Confined\tButler (1998) inertial", "Confined>Butler", true},
      {0x30C00, "Unconfined\tSpringer-Gelhar (1991) inertial", "Unconfined>Springer-Gelhar", true},
      {0x11400, "Confined\tMcElwee-Zenner (1998) nonlinear", "Confined>McElwee-Zenner", true},
      {0x30600, "Unconfined\tDagan (1978) partially submerged", "Unconfined>Dagan", true},
      {0x30F00, "Unconfined\tDagan (1978) fully submerged", "", false},
      {0x10600, "Confined\tDagan (1978)", "", false},
  };
  CSolutionCatalogue cat(DocumentSolutionCatalogue(), EmbeddedOutsideCatalogue());
  for (const Row& r : rows) {
    const CSolutionBase* p = cat.Find(r.nCode);
    ASSERT_NE(p, nullptr) << std::hex << r.nCode;
    EXPECT_EQ(p->GetCode(), r.nCode);
    EXPECT_EQ(p->GetTitle(), r.pTitle);
    EXPECT_EQ(p->GetHelpKey(), r.pHelp);
    EXPECT_EQ(p->m_bListed, r.bListed);
    EXPECT_TRUE(p->IsSlugTest()) << std::hex << r.nCode;
  }
  // Two objects of each class that serves both aquifer types.
  EXPECT_NE(cat.Find(0x10100), cat.Find(0x30100));
  EXPECT_NE(cat.Find(0x10300), cat.Find(0x30200));
}

}  // namespace
