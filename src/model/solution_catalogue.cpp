// The solution catalogue of the document and the embedded objects outside it.

#include "model/solution_catalogue.h"

#include <algorithm>
#include <cassert>
#include <new>

#include "solutions/sol_barker1988.h"
#include "solutions/sol_boonstra_boehmer2006.h"
#include "solutions/sol_butler1988.h"
#include "solutions/sol_butler_tsou2001.h"
#include "solutions/sol_butler_zhan2004.h"
#include "solutions/sol_cooley_case1973.h"
#include "solutions/sol_cooper_jacob1946.h"
#include "solutions/sol_dagan1978.h"
#include "solutions/sol_daviau1985.h"
#include "solutions/sol_dougherty_babu1984.h"
#include "solutions/sol_gringarten_ramey1973.h"
#include "solutions/sol_gringarten_ramey1974_horizontal.h"
#include "solutions/sol_gringarten_witherspoon1972.h"
#include "solutions/sol_hantush1959_ch.h"
#include "solutions/sol_hantush1960.h"
#include "solutions/sol_hantush1962_wedge.h"
#include "solutions/sol_hantush1967_mound.h"
#include "solutions/sol_hantush_jacob1955.h"
#include "solutions/sol_hyder1994.h"
#include "solutions/sol_jacob_lohman1952.h"
#include "solutions/sol_mcelwee_zenner1998.h"
#include "solutions/sol_moench1984.h"
#include "solutions/sol_moench1985_base.h"
#include "solutions/sol_moench_prickett1972.h"
#include "solutions/sol_moench1997.h"
#include "solutions/sol_murdoch1994.h"
#include "solutions/sol_neuman1974.h"
#include "solutions/sol_neuman_witherspoon1969.h"
#include "solutions/sol_ozkan_raghavan1991.h"
#include "solutions/sol_papadopulos_cooper1967.h"
#include "solutions/sol_shapiro1989.h"
#include "solutions/sol_slug_straight_line.h"
#include "solutions/sol_slug_type_curve.h"
#include "solutions/sol_streltsova1974.h"
#include "solutions/sol_tartakovsky_neuman2007.h"
#include "solutions/sol_theis1935.h"
#include "solutions/solution_base.h"

namespace veld {

namespace {

// Fixed order: the file stores the solution records in this order.
constexpr SolutionCatalogueEntry kCatalogue[] = {
    {"CSolTheis1935Hantush1961", 0x10001, &MakeSolution<CSolTheis1935Hantush1961>},
    {"CSolTheis1935Recovery", 0x10004, &MakeSolution<CSolTheis1935Recovery>},
    {"CSolTheis1935StepTest", 0x10005, &MakeSolution<CSolTheis1935StepTest>},
    {"CSolCooperJacob1946", 0x10002, &MakeSolution<CSolCooperJacob1946>},
    {"CSolCooperJacob1946Step", 0x10021, &MakeSolution<CSolCooperJacob1946Step>},
    {"CSolMoenchPrickett1972", 0x1001B, &MakeSolution<CSolMoenchPrickett1972>},
    {"CSolButler1988", 0x1001C, &MakeSolution<CSolButler1988>},
    {"CSolPapadopulosCooper1967", 0x10003, &MakeSolution<CSolPapadopulosCooper1967>},
    {"CSolDoughertyBabu1984", 0x10009, &MakeSolution<CSolDoughertyBabu1984>},
    {"CSolDoughertyBabu1984StepTest", 0x10020, &MakeSolution<CSolDoughertyBabu1984StepTest>},
    {"CSolHantush1962Wedge", 0x10006, &MakeSolution<CSolHantush1962Wedge>},
    {"CSolMurdoch1994", 0x10008, &MakeSolution<CSolMurdoch1994>},
    {"CSolShapiro1989", 0x10010, &MakeSolution<CSolShapiro1989>},
    {"CSolTheis1935Fracture", 0x10011, &MakeSolution<CSolTheis1935Fracture>},
    {"CSolPapadopulos1965", 0x10007, &MakeSolution<CSolPapadopulos1965>},
    {"CSolJacobLohman1952", 0x1000C, &MakeSolution<CSolJacobLohman1952>},
    {"CSolJacobLohman1952StraightLine", 0x1000D, &MakeSolution<CSolJacobLohman1952StraightLine>},
    {"CSolHurstClarkBrauer1969", 0x10012, &MakeSolution<CSolHurstClarkBrauer1969>},
    {"CSolDoughertyBabu1984CH", 0x10014, &MakeSolution<CSolDoughertyBabu1984CH>},
    {"CSolDaviau1985", 0x10015, &MakeSolution<CSolDaviau1985>},
    {"CSolDaviau1985InfiniteConductivity", 0x1001D, &MakeSolution<CSolDaviau1985InfiniteConductivity>},
    {"CSolGringartenRamey1973", 0x10016, &MakeSolution<CSolGringartenRamey1973>},
    {"CSolBarker1988", 0x10017, &MakeSolution<CSolBarker1988>},
    {"CSolBarker1988CH", 0x10018, &MakeSolution<CSolBarker1988CH>},
    {"CSolBarker1988LineSource", 0x10019, &MakeSolution<CSolBarker1988LineSource>},
    {"CSolBoonstraBoehmer2006", 0x1001E, &MakeSolution<CSolBoonstraBoehmer2006>},
    {"CSolButlerTsou2001", 0x1001F, &MakeSolution<CSolButlerTsou2001>},
    {"CSolButlerTsou2001Dike", 0x10023, &MakeSolution<CSolButlerTsou2001Dike>},
    {"CSolHantushJacob1955", 0x20001, &MakeSolution<CSolHantushJacob1955>},
    {"CSolHantushJacob1955StepTest", 0x20008, &MakeSolution<CSolHantushJacob1955StepTest>},
    {"CSolHantush1960AquitardStorage", 0x2000C, &MakeSolution<CSolHantush1960AquitardStorage>},
    {"CSolHantush1960", 0x20002, &MakeSolution<CSolHantush1960>},
    {"CSolHantush1959CH", 0x20006, &MakeSolution<CSolHantush1959CH>},
    {"CSolCooleyCase1973", 0x2000F, &MakeSolution<CSolCooleyCase1973>},
    {"CSolNeumanWitherspoon1969", 0x20005, &MakeSolution<CSolNeumanWitherspoon1969>},
    {"CSolMoench1985Case1", 0x20003, &MakeSolution<CSolMoench1985Case1>},
    {"CSolMoench1985Case1CH", 0x20009, &MakeSolution<CSolMoench1985Case1CH>},
    {"CSolMoench1985Case2", 0x20004, &MakeSolution<CSolMoench1985Case2>},
    {"CSolMoench1985Case3", 0x2000D, &MakeSolution<CSolMoench1985Case3>},
    {"CSolNeumanWitherspoon1969Inertial", 0x2000B, &MakeSolution<CSolNeumanWitherspoon1969Inertial>},
    {"CSolTheis1935Unconfined", 0x30001, &MakeSolution<CSolTheis1935Unconfined>},
    {"CSolCooperJacob1946Unconfined", 0x30002, &MakeSolution<CSolCooperJacob1946Unconfined>},
    {"CSolTheis1935RecoveryUnconfined", 0x3000A, &MakeSolution<CSolTheis1935RecoveryUnconfined>},
    {"CSolNeuman1974", 0x30003, &MakeSolution<CSolNeuman1974>},
    {"CSolStreltsova1974", 0x30005, &MakeSolution<CSolStreltsova1974>},
    {"CSolMoench1997", 0x30006, &MakeSolution<CSolMoench1997>},
    {"CSolMathiasButler2006", 0x3000C, &MakeSolution<CSolMathiasButler2006>},
    {"CSolMathiasButler2006TwoParam", 0x3000D, &MakeSolution<CSolMathiasButler2006TwoParam>},
    {"CSolMathiasButler2006ThreeParam", 0x3000E, &MakeSolution<CSolMathiasButler2006ThreeParam>},
    {"CSolTartakovskyNeuman2007", 0x3000F, &MakeSolution<CSolTartakovskyNeuman2007>},
    {"CSolTartakovskyNeuman2007B", 0x30010, &MakeSolution<CSolTartakovskyNeuman2007B>},
    {"CSolNeuman1974Trench", 0x30007, &MakeSolution<CSolNeuman1974Trench>},
    {"CSolHantush1967RectangularMound", 0x30008, &MakeSolution<CSolHantush1967RectangularMound>},
    {"CSolHantush1967CircularMound", 0x30009, &MakeSolution<CSolHantush1967CircularMound>},
    {"CSolNeuman1974Inertial", 0x3000B, &MakeSolution<CSolNeuman1974Inertial>},
    {"CSolMoench1984Slab", 0x40001, &MakeSolution<CSolMoench1984Slab>},
    {"CSolMoench1984Sphere", 0x40002, &MakeSolution<CSolMoench1984Sphere>},
    {"CSolBarker1988Slab", 0x40012, &MakeSolution<CSolBarker1988Slab>},
    {"CSolBarker1988SlabCH", 0x40013, &MakeSolution<CSolBarker1988SlabCH>},
    {"CSolBarker1988Sphere", 0x40014, &MakeSolution<CSolBarker1988Sphere>},
    {"CSolBarker1988SphereCH", 0x40015, &MakeSolution<CSolBarker1988SphereCH>},
    {"CSolGringartenWitherspoon1972", 0x40003, &MakeSolution<CSolGringartenWitherspoon1972>},
    {"CSolOzkanRaghavan1991CH", 0x4000C, &MakeSolution<CSolOzkanRaghavan1991CH>},
    {"CSolGringartenRameyRaghavan1974", 0x4000D, &MakeSolution<CSolGringartenRameyRaghavan1974>},
    {"CSolOzkanRaghavan1991InfiniteConductivity", 0x4000E,
     &MakeSolution<CSolOzkanRaghavan1991InfiniteConductivity>},
    {"CSolGringartenRamey1974Horizontal", 0x40004, &MakeSolution<CSolGringartenRamey1974Horizontal>},
    {"CSolGringartenRamey1974Recovery", 0x40011, &MakeSolution<CSolGringartenRamey1974Recovery>},
    {"CSolGringartenRamey1974Vertical", 0x4000A, &MakeSolution<CSolGringartenRamey1974Vertical>},
    {"CSolBouwerRice1976", 0x10100, &MakeSolutionWithCode<CSolBouwerRice1976>},  // confined
    {"CSolHvorslev1951", 0x10300, &MakeSolutionWithCode<CSolHvorslev1951>},      // confined
    {"CSolDagan1978Confined", 0x10600, &MakeSolution<CSolDagan1978Confined>},
    {"CSolCooperBredehoeftPapadopulos1967", 0x10200, &MakeSolution<CSolCooperBredehoeftPapadopulos1967>},
    {"CSolDoughertyBabu1984Slug", 0x10B00, &MakeSolution<CSolDoughertyBabu1984Slug>},
    {"CSolHyder1994", 0x10400, &MakeSolutionWithCode<CSolHyder1994>},  // confined
    {"CSolHyder1994", 0x10500, &MakeSolutionWithCode<CSolHyder1994>},  // confined, with skin
    {"CSolButler1998", 0x10D00, &MakeSolution<CSolButler1998>},
    {"CSolButlerZhan2004SlugTestWell", 0x11100, &MakeSolution<CSolButlerZhan2004SlugTestWell>},
    {"CSolButlerZhan2004Slug", 0x11000, &MakeSolution<CSolButlerZhan2004Slug>},
    {"CSolPeres1989", 0x11300, &MakeSolution<CSolPeres1989>},
    {"CSolMcElweeZenner1998", 0x11400, &MakeSolution<CSolMcElweeZenner1998>},
    {"CSolMoench1985Case1Slug", 0x21200, &MakeSolution<CSolMoench1985Case1Slug>},
    {"CSolBouwerRice1976", 0x30100, &MakeSolutionWithCode<CSolBouwerRice1976>},  // unconfined
    {"CSolHvorslev1951", 0x30200, &MakeSolutionWithCode<CSolHvorslev1951>},      // unconfined
    {"CSolDagan1978", 0x30F00, &MakeSolution<CSolDagan1978>},
    {"CSolDagan1978PartSubmerged", 0x30600, &MakeSolution<CSolDagan1978PartSubmerged>},
    {"CSolHyder1994", 0x30400, &MakeSolutionWithCode<CSolHyder1994>},  // unconfined
    {"CSolHyder1994", 0x30500, &MakeSolutionWithCode<CSolHyder1994>},  // unconfined, with skin
    {"CSolMoench1997Slug", 0x30A00, &MakeSolution<CSolMoench1997Slug>},
    {"CSolSpringerGelhar1991", 0x30C00, &MakeSolution<CSolSpringerGelhar1991>},
    {"CSolBarkerBlack1983", 0x40E00, &MakeSolution<CSolBarkerBlack1983>},
};
static_assert(std::size(kCatalogue) == 90);

constexpr SolutionCatalogueEntry kOutside[] = {
    {"CSolNeumanWitherspoon1972", 0x10001, &MakeSolution<CSolNeumanWitherspoon1972>},  // shares Theis's code, never found by it
    {"CSolDoughertyBabu1984CHRecovery", 0x10013, &MakeSolution<CSolDoughertyBabu1984CHRecovery>},
    {"CSolGringartenWitherspoon1972Recovery", 0x4000B, &MakeSolution<CSolGringartenWitherspoon1972Recovery>},
    {"CSolGringartenRameyRaghavan1974Recovery", 0x4000F,
     &MakeSolution<CSolGringartenRameyRaghavan1974Recovery>},
    {"CSolButlerZhan2004", 0x1001A, &MakeSolution<CSolButlerZhan2004>},  // the model of the two slug classes
};

}  // namespace

std::span<const SolutionCatalogueEntry> DocumentSolutionCatalogue() {
  return kCatalogue;
}
std::span<const SolutionCatalogueEntry> EmbeddedOutsideCatalogue() {
  return kOutside;
}

CSolutionCatalogue::CSolutionCatalogue(std::span<const SolutionCatalogueEntry> catalogue,
                                       std::span<const SolutionCatalogueEntry> outside) {
  m_entries.assign(catalogue.size(), nullptr);
  for (const SolutionCatalogueEntry& e : catalogue) m_codes.push_back(e.nCode);
  auto create = [this](const SolutionCatalogueEntry& e) -> CSolutionBase* {
    if (!e.pfnCreate) return nullptr;
    try {
      std::unique_ptr<CSolutionBase> p = e.pfnCreate(e.nCode);
      // A class that sets another code than its place expects is a wiring fault.
      assert(p->GetCode() == e.nCode);
      m_objects.push_back(std::move(p));
      m_objectNames.push_back(e.pClassName);
      return m_objects.back().get();
    } catch (const std::bad_alloc&) {
      m_bIncomplete = true;
      return nullptr;
    }
  };
  for (size_t i = 0; i < catalogue.size(); ++i) m_entries[i] = create(catalogue[i]);
  for (const SolutionCatalogueEntry& e : outside) create(e);
}

CSolutionCatalogue::~CSolutionCatalogue() = default;

CSolutionBase* CSolutionCatalogue::Find(std::uint32_t nCode) const {
  for (CSolutionBase* p : m_entries)
    if (p && p->GetCode() == nCode) return p;
  return nullptr;
}

bool CSolutionCatalogue::Install(std::unique_ptr<CSolutionBase> pSolution) {
  if (!pSolution) return false;
  for (size_t i = 0; i < m_entries.size(); ++i) {
    if (m_entries[i] || m_codes[i] != pSolution->GetCode()) continue;
    m_entries[i] = pSolution.get();
    m_objects.push_back(std::move(pSolution));
    m_objectNames.push_back({});
    return true;
  }
  return false;
}

int CSolutionCatalogue::IndexOf(const CSolutionBase* pSolution) const {
  if (!pSolution) return -1;
  const auto it = std::find(m_entries.begin(), m_entries.end(), pSolution);
  return it == m_entries.end() ? -1 : static_cast<int>(it - m_entries.begin());
}

CSolutionBase* CSolutionCatalogue::FindEmbedded(std::string_view strClassName) const {
  for (size_t i = 0; i < m_objects.size(); ++i)
    if (m_objectNames[i] == strClassName) return m_objects[i].get();
  return nullptr;
}

}  // namespace veld
