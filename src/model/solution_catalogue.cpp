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
    {"CSolTheis1935Hantush1961", kCodeTheis1935Hantush1961, &MakeSolution<CSolTheis1935Hantush1961>},
    {"CSolTheis1935Recovery", kCodeTheis1935Recovery, &MakeSolution<CSolTheis1935Recovery>},
    {"CSolTheis1935StepTest", kCodeTheis1935StepTest, &MakeSolution<CSolTheis1935StepTest>},
    {"CSolCooperJacob1946", kCodeCooperJacob1946, &MakeSolution<CSolCooperJacob1946>},
    {"CSolCooperJacob1946Step", kCodeCooperJacob1946Step, &MakeSolution<CSolCooperJacob1946Step>},
    {"CSolMoenchPrickett1972", kCodeMoenchPrickett1972, &MakeSolution<CSolMoenchPrickett1972>},
    {"CSolButler1988", kCodeButler1988, &MakeSolution<CSolButler1988>},
    {"CSolPapadopulosCooper1967", kCodePapadopulosCooper1967, &MakeSolution<CSolPapadopulosCooper1967>},
    {"CSolDoughertyBabu1984", kCodeDoughertyBabu1984, &MakeSolution<CSolDoughertyBabu1984>},
    {"CSolDoughertyBabu1984StepTest", kCodeDoughertyBabu1984StepTest,
     &MakeSolution<CSolDoughertyBabu1984StepTest>},
    {"CSolHantush1962Wedge", kCodeHantush1962Wedge, &MakeSolution<CSolHantush1962Wedge>},
    {"CSolMurdoch1994", kCodeMurdoch1994, &MakeSolution<CSolMurdoch1994>},
    {"CSolShapiro1989", kCodeShapiro1989, &MakeSolution<CSolShapiro1989>},
    {"CSolTheis1935Fracture", kCodeTheis1935Fracture, &MakeSolution<CSolTheis1935Fracture>},
    {"CSolPapadopulos1965", kCodePapadopulos1965, &MakeSolution<CSolPapadopulos1965>},
    {"CSolJacobLohman1952", kCodeJacobLohman1952, &MakeSolution<CSolJacobLohman1952>},
    {"CSolJacobLohman1952StraightLine", kCodeJacobLohman1952StraightLine,
     &MakeSolution<CSolJacobLohman1952StraightLine>},
    {"CSolHurstClarkBrauer1969", kCodeHurstClarkBrauer1969, &MakeSolution<CSolHurstClarkBrauer1969>},
    {"CSolDoughertyBabu1984CH", kCodeDoughertyBabu1984CH, &MakeSolution<CSolDoughertyBabu1984CH>},
    {"CSolDaviau1985", kCodeDaviau1985, &MakeSolution<CSolDaviau1985>},
    {"CSolDaviau1985InfiniteConductivity", kCodeDaviau1985InfiniteConductivity,
     &MakeSolution<CSolDaviau1985InfiniteConductivity>},
    {"CSolGringartenRamey1973", kCodeGringartenRamey1973, &MakeSolution<CSolGringartenRamey1973>},
    {"CSolBarker1988", kCodeBarker1988, &MakeSolution<CSolBarker1988>},
    {"CSolBarker1988CH", kCodeBarker1988CH, &MakeSolution<CSolBarker1988CH>},
    {"CSolBarker1988LineSource", kCodeBarker1988LineSource, &MakeSolution<CSolBarker1988LineSource>},
    {"CSolBoonstraBoehmer2006", kCodeBoonstraBoehmer2006, &MakeSolution<CSolBoonstraBoehmer2006>},
    {"CSolButlerTsou2001", kCodeButlerTsou2001, &MakeSolution<CSolButlerTsou2001>},
    {"CSolButlerTsou2001Dike", kCodeButlerTsou2001Dike, &MakeSolution<CSolButlerTsou2001Dike>},
    {"CSolHantushJacob1955", kCodeHantushJacob1955, &MakeSolution<CSolHantushJacob1955>},
    {"CSolHantushJacob1955StepTest", kCodeHantushJacob1955StepTest,
     &MakeSolution<CSolHantushJacob1955StepTest>},
    {"CSolHantush1960AquitardStorage", kCodeHantush1960AquitardStorage,
     &MakeSolution<CSolHantush1960AquitardStorage>},
    {"CSolHantush1960", kCodeHantush1960, &MakeSolution<CSolHantush1960>},
    {"CSolHantush1959CH", kCodeHantush1959CH, &MakeSolution<CSolHantush1959CH>},
    {"CSolCooleyCase1973", kCodeCooleyCase1973, &MakeSolution<CSolCooleyCase1973>},
    {"CSolNeumanWitherspoon1969", kCodeNeumanWitherspoon1969, &MakeSolution<CSolNeumanWitherspoon1969>},
    {"CSolMoench1985Case1", kCodeMoench1985Case1, &MakeSolution<CSolMoench1985Case1>},
    {"CSolMoench1985Case1CH", kCodeMoench1985Case1CH, &MakeSolution<CSolMoench1985Case1CH>},
    {"CSolMoench1985Case2", kCodeMoench1985Case2, &MakeSolution<CSolMoench1985Case2>},
    {"CSolMoench1985Case3", kCodeMoench1985Case3, &MakeSolution<CSolMoench1985Case3>},
    {"CSolNeumanWitherspoon1969Inertial", kCodeNeumanWitherspoon1969Inertial,
     &MakeSolution<CSolNeumanWitherspoon1969Inertial>},
    {"CSolTheis1935Unconfined", kCodeTheis1935Unconfined, &MakeSolution<CSolTheis1935Unconfined>},
    {"CSolCooperJacob1946Unconfined", kCodeCooperJacob1946Unconfined,
     &MakeSolution<CSolCooperJacob1946Unconfined>},
    {"CSolTheis1935RecoveryUnconfined", kCodeTheis1935RecoveryUnconfined,
     &MakeSolution<CSolTheis1935RecoveryUnconfined>},
    {"CSolNeuman1974", kCodeNeuman1974, &MakeSolution<CSolNeuman1974>},
    {"CSolStreltsova1974", kCodeStreltsova1974, &MakeSolution<CSolStreltsova1974>},
    {"CSolMoench1997", kCodeMoench1997, &MakeSolution<CSolMoench1997>},
    {"CSolMathiasButler2006", kCodeMathiasButler2006, &MakeSolution<CSolMathiasButler2006>},
    {"CSolMathiasButler2006TwoParam", kCodeMathiasButler2006TwoParam,
     &MakeSolution<CSolMathiasButler2006TwoParam>},
    {"CSolMathiasButler2006ThreeParam", kCodeMathiasButler2006ThreeParam,
     &MakeSolution<CSolMathiasButler2006ThreeParam>},
    {"CSolTartakovskyNeuman2007", kCodeTartakovskyNeuman2007, &MakeSolution<CSolTartakovskyNeuman2007>},
    {"CSolTartakovskyNeuman2007B", kCodeTartakovskyNeuman2007B, &MakeSolution<CSolTartakovskyNeuman2007B>},
    {"CSolNeuman1974Trench", kCodeNeuman1974Trench, &MakeSolution<CSolNeuman1974Trench>},
    {"CSolHantush1967RectangularMound", kCodeHantush1967RectangularMound,
     &MakeSolution<CSolHantush1967RectangularMound>},
    {"CSolHantush1967CircularMound", kCodeHantush1967CircularMound,
     &MakeSolution<CSolHantush1967CircularMound>},
    {"CSolNeuman1974Inertial", kCodeNeuman1974Inertial, &MakeSolution<CSolNeuman1974Inertial>},
    {"CSolMoench1984Slab", kCodeMoench1984Slab, &MakeSolution<CSolMoench1984Slab>},
    {"CSolMoench1984Sphere", kCodeMoench1984Sphere, &MakeSolution<CSolMoench1984Sphere>},
    {"CSolBarker1988Slab", kCodeBarker1988Slab, &MakeSolution<CSolBarker1988Slab>},
    {"CSolBarker1988SlabCH", kCodeBarker1988SlabCH, &MakeSolution<CSolBarker1988SlabCH>},
    {"CSolBarker1988Sphere", kCodeBarker1988Sphere, &MakeSolution<CSolBarker1988Sphere>},
    {"CSolBarker1988SphereCH", kCodeBarker1988SphereCH, &MakeSolution<CSolBarker1988SphereCH>},
    {"CSolGringartenWitherspoon1972", kCodeGringartenWitherspoon1972,
     &MakeSolution<CSolGringartenWitherspoon1972>},
    {"CSolOzkanRaghavan1991CH", kCodeOzkanRaghavan1991CH, &MakeSolution<CSolOzkanRaghavan1991CH>},
    {"CSolGringartenRameyRaghavan1974", kCodeGringartenRameyRaghavan1974,
     &MakeSolution<CSolGringartenRameyRaghavan1974>},
    {"CSolOzkanRaghavan1991InfiniteConductivity", kCodeOzkanRaghavan1991InfiniteConductivity,
     &MakeSolution<CSolOzkanRaghavan1991InfiniteConductivity>},
    {"CSolGringartenRamey1974Horizontal", kCodeGringartenRamey1974Horizontal,
     &MakeSolution<CSolGringartenRamey1974Horizontal>},
    {"CSolGringartenRamey1974Recovery", kCodeGringartenRamey1974Recovery,
     &MakeSolution<CSolGringartenRamey1974Recovery>},
    {"CSolGringartenRamey1974Vertical", kCodeGringartenRamey1974Vertical,
     &MakeSolution<CSolGringartenRamey1974Vertical>},
    {"CSolBouwerRice1976", kCodeBouwerRice1976Confined, &MakeSolutionWithCode<CSolBouwerRice1976>},
    {"CSolHvorslev1951", kCodeHvorslev1951Confined, &MakeSolutionWithCode<CSolHvorslev1951>},
    {"CSolDagan1978Confined", kCodeDagan1978Confined, &MakeSolution<CSolDagan1978Confined>},
    {"CSolCooperBredehoeftPapadopulos1967", kCodeCooperBredehoeftPapadopulos1967,
     &MakeSolution<CSolCooperBredehoeftPapadopulos1967>},
    {"CSolDoughertyBabu1984Slug", kCodeDoughertyBabu1984Slug, &MakeSolution<CSolDoughertyBabu1984Slug>},
    {"CSolHyder1994", kCodeHyder1994Confined, &MakeSolutionWithCode<CSolHyder1994>},
    {"CSolHyder1994", kCodeHyder1994ConfinedSkin, &MakeSolutionWithCode<CSolHyder1994>},
    {"CSolButler1998", kCodeButler1998, &MakeSolution<CSolButler1998>},
    {"CSolButlerZhan2004SlugTestWell", kCodeButlerZhan2004SlugTestWell,
     &MakeSolution<CSolButlerZhan2004SlugTestWell>},
    {"CSolButlerZhan2004Slug", kCodeButlerZhan2004Slug, &MakeSolution<CSolButlerZhan2004Slug>},
    {"CSolPeres1989", kCodePeres1989, &MakeSolution<CSolPeres1989>},
    {"CSolMcElweeZenner1998", kCodeMcElweeZenner1998, &MakeSolution<CSolMcElweeZenner1998>},
    {"CSolMoench1985Case1Slug", kCodeMoench1985Case1Slug, &MakeSolution<CSolMoench1985Case1Slug>},
    {"CSolBouwerRice1976", kCodeBouwerRice1976Unconfined,
     &MakeSolutionWithCode<CSolBouwerRice1976>},
    {"CSolHvorslev1951", kCodeHvorslev1951Unconfined, &MakeSolutionWithCode<CSolHvorslev1951>},
    {"CSolDagan1978", kCodeDagan1978, &MakeSolution<CSolDagan1978>},
    {"CSolDagan1978PartSubmerged", kCodeDagan1978PartSubmerged, &MakeSolution<CSolDagan1978PartSubmerged>},
    {"CSolHyder1994", kCodeHyder1994Unconfined, &MakeSolutionWithCode<CSolHyder1994>},
    {"CSolHyder1994", kCodeHyder1994UnconfinedSkin,
     &MakeSolutionWithCode<CSolHyder1994>},
    {"CSolMoench1997Slug", kCodeMoench1997Slug, &MakeSolution<CSolMoench1997Slug>},
    {"CSolSpringerGelhar1991", kCodeSpringerGelhar1991, &MakeSolution<CSolSpringerGelhar1991>},
    {"CSolBarkerBlack1983", kCodeBarkerBlack1983, &MakeSolution<CSolBarkerBlack1983>},
};
// The assertion catches an entry added or dropped by accident, but not two entries that changed
// places. Since position decides which stored record belongs to which solution, a reordering would
// compile and still break the reading of existing files.
static_assert(std::size(kCatalogue) == 90);

// These objects are created along with the catalogue but get no position in it. Find and IndexOf
// therefore do not see them, and FindEmbedded reaches them by class name. That is what lets the
// first entry carry the same code as a catalogue entry without making a search by code ambiguous.
constexpr SolutionCatalogueEntry kOutside[] = {
    {"CSolNeumanWitherspoon1972", kCodeTheis1935Hantush1961,
     &MakeSolution<CSolNeumanWitherspoon1972>},  // shares Theis's code, never found by it
    {"CSolDoughertyBabu1984CHRecovery", kCodeDoughertyBabu1984CHRecovery,
     &MakeSolution<CSolDoughertyBabu1984CHRecovery>},
    {"CSolGringartenWitherspoon1972Recovery", kCodeGringartenWitherspoon1972Recovery,
     &MakeSolution<CSolGringartenWitherspoon1972Recovery>},
    {"CSolGringartenRameyRaghavan1974Recovery", kCodeGringartenRameyRaghavan1974Recovery,
     &MakeSolution<CSolGringartenRameyRaghavan1974Recovery>},
    {"CSolButlerZhan2004", kCodeButlerZhan2004,
     &MakeSolution<CSolButlerZhan2004>},  // the model of the two slug classes
};

}  // namespace

// The span views a constant table with static storage, so it stays valid for the whole run and
// callers may keep it. Its order is the record order of the file.
std::span<const SolutionCatalogueEntry> DocumentSolutionCatalogue() {
  return kCatalogue;
}
// Also a view of a static table. It is kept apart from the document catalogue so that its entries
// take no part in the record order.
std::span<const SolutionCatalogueEntry> EmbeddedOutsideCatalogue() {
  return kOutside;
}

// Builds one object per table entry, first for the catalogue and then for the outside table.
// Running out of memory for one object does not stop the construction: its place stays null, the
// catalogue is marked incomplete and the remaining entries are still tried. Other exceptions are
// not caught here and leave the constructor.
CSolutionCatalogue::CSolutionCatalogue(std::span<const SolutionCatalogueEntry> catalogue,
                                       std::span<const SolutionCatalogueEntry> outside) {
  // The entries get their full size before anything is created, so position i belongs to table
  // entry i even if some objects fail. Appending only the successes would shift the later ones and
  // break the match with the file order.
  m_entries.assign(catalogue.size(), nullptr);
  // The codes are kept separately because a null entry has no object to ask. Install uses them to
  // recognise which empty place a solution belongs to.
  for (const SolutionCatalogueEntry& e : catalogue) m_codes.push_back(e.nCode);
  // Returns a plain pointer for the entries while m_objects takes the ownership. That pointer
  // survives growth of m_objects, because a reallocation moves the owning pointers and not the
  // solutions they point to.
  auto create = [this](const SolutionCatalogueEntry& e) -> CSolutionBase* {
    // An entry without a factory yields null but does not count as incomplete, unlike a failed
    // allocation. Its place can be filled later through Install.
    if (!e.pfnCreate) return nullptr;
    try {
      // The code is handed to the factory because one class can serve several places:
      // CSolHyder1994 appears four times in the document catalogue, each time with a different
      // code. The factory must return an object, since the check that follows dereferences it.
      std::unique_ptr<CSolutionBase> p = e.pfnCreate(e.nCode);
      // A class that sets another code than its place expects is a wiring fault.
      assert(p->GetCode() == e.nCode);
      // The object and its name are appended together, so one index serves both arrays. This index
      // is not the catalogue position: if entry 3 fails, the object of entry 4 lands at index 3.
      m_objects.push_back(std::move(p));
      m_objectNames.push_back(e.pClassName);
      return m_objects.back().get();
    } catch (const std::bad_alloc&) {
      // Records the failure for the whole catalogue, whether the object belongs to the catalogue
      // or to the outside table.
      m_bIncomplete = true;
      return nullptr;
    }
  };
  // Catalogue objects are created before the outside ones, so a search through m_objects by class
  // name meets them first.
  for (size_t i = 0; i < catalogue.size(); ++i) m_entries[i] = create(catalogue[i]);
  // The returned pointer is dropped on purpose: the object is already owned by m_objects and has
  // no place among the entries.
  for (const SolutionCatalogueEntry& e : outside) create(e);
}

// Defined here, where solution_base.h makes CSolutionBase a complete type, because unique_ptr
// needs the complete type to delete the objects it owns.
CSolutionCatalogue::~CSolutionCatalogue() = default;

// Returns the first entry whose object reports this code, or null when there is none. It asks the
// objects themselves and not m_codes, so a code whose object could not be created also gives null,
// and callers must allow for that. The catalogue keeps ownership of the returned object.
CSolutionBase* CSolutionCatalogue::Find(std::uint32_t nCode) const {
  for (CSolutionBase* p : m_entries)
    if (p && p->GetCode() == nCode) return p;
  return nullptr;
}

// Fills an empty place and does not replace an existing object. It returns false for a null
// argument, for a code that has no place and for a place already taken. The parameter is passed by
// value, so a refused solution is destroyed on return and the caller cannot try again with it. A
// success leaves m_bIncomplete as it was.
bool CSolutionCatalogue::Install(std::unique_ptr<CSolutionBase> pSolution) {
  if (!pSolution) return false;
  for (size_t i = 0; i < m_entries.size(); ++i) {
    // The code is compared with the one the table reserved for this place, as the place itself
    // holds no object yet. Occupied places are skipped before any comparison.
    if (m_entries[i] || m_codes[i] != pSolution->GetCode()) continue;
    // The plain pointer has to be taken before the move on the next line, which leaves pSolution
    // null.
    m_entries[i] = pSolution.get();
    m_objects.push_back(std::move(pSolution));
    // A blank name keeps the two arrays the same length, so later indices still pair up. As no
    // class name is recorded, FindEmbedded does not find an installed solution under its class
    // name; Find and IndexOf do find it.
    m_objectNames.push_back({});
    return true;
  }
  return false;
}

// Gives the zero-based catalogue position, which is also the position in the file's record order;
// in the document catalogue the CSolTheis1935Recovery object has index 1. The match is by address,
// not by code, so an outside object gives -1 even if it shares a code with an entry.
int CSolutionCatalogue::IndexOf(const CSolutionBase* pSolution) const {
  // Without this test a null argument would match the first empty place and return its index as if
  // it were a solution.
  if (!pSolution) return -1;
  const auto it = std::find(m_entries.begin(), m_entries.end(), pSolution);
  return it == m_entries.end() ? -1 : static_cast<int>(it - m_entries.begin());
}

// Searches every owned object, outside ones included, and returns the first with this class name
// or null. For a class that fills several places this is the earliest one created:
// CSolBouwerRice1976 normally gives the confined object, and the unconfined one has to be fetched
// by its code with Find. If the confined object could not be created, the unconfined one is
// returned instead, so check the code where the variant matters.
CSolutionBase* CSolutionCatalogue::FindEmbedded(std::string_view strClassName) const {
  for (size_t i = 0; i < m_objects.size(); ++i)
    if (m_objectNames[i] == strClassName) return m_objects[i].get();
  return nullptr;
}

}  // namespace veld
