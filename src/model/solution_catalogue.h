#pragma once
// The catalogue of solutions: one object of every selectable solution class in
// a fixed order. The order is the order of the solution records in the data-set
// file and the order in which a search by code looks, so it never changes.
//
// A solution class joins the catalogue by giving its entry a factory in
// solution_catalogue.cpp (one line per object); an entry without a factory
// stays empty and is never found. The entry's code is the code the object
// carries there: the classes with several objects (Bouwer-Rice, Hvorslev, the
// KGS model) are built with that code, every other class must set it itself.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "model/solution_codes.h"

namespace veld {

class CSolutionBase;

using SolutionFactory = std::unique_ptr<CSolutionBase> (*)(std::uint32_t nCode);

struct SolutionCatalogueEntry {
  const char* pClassName;
  std::uint32_t nCode;        // the code of the object at this place
  SolutionFactory pfnCreate;  // null while the class does not exist
};

// Factories for the table: a class with one object, and a class whose objects
// differ only in the code they are built with.
template <class T>
std::unique_ptr<CSolutionBase> MakeSolution(std::uint32_t) {
  return std::make_unique<T>();
}
template <class T>
std::unique_ptr<CSolutionBase> MakeSolutionWithCode(std::uint32_t nCode) {
  return std::make_unique<T>(nCode);
}

// The document's ninety entries in their fixed order.
std::span<const SolutionCatalogueEntry> DocumentSolutionCatalogue();
// Classes the document embeds but keeps out of the catalogue: never found by
// code, never offered.
std::span<const SolutionCatalogueEntry> EmbeddedOutsideCatalogue();

// The solution objects of one document and the ordered catalogue over them.
class CSolutionCatalogue {
public:
  CSolutionCatalogue(std::span<const SolutionCatalogueEntry> catalogue,
                     std::span<const SolutionCatalogueEntry> outside);
  ~CSolutionCatalogue();
  CSolutionCatalogue(const CSolutionCatalogue&) = delete;
  CSolutionCatalogue& operator=(const CSolutionCatalogue&) = delete;

  // Number of places (ninety for the document's catalogue).
  int GetSize() const { return static_cast<int>(m_entries.size()); }
  // The object at place i (0-based), null while its class does not exist.
  CSolutionBase* operator[](int i) const { return m_entries[static_cast<size_t>(i)]; }
  // The first object in catalogue order that carries nCode; null when none.
  CSolutionBase* Find(std::uint32_t nCode) const;
  // Place of an object in the catalogue, -1 when it is not there.
  int IndexOf(const CSolutionBase* pSolution) const;
  // Any embedded object by class name, inside the catalogue or not (the first
  // of several objects of one class).
  CSolutionBase* FindEmbedded(std::string_view strClassName) const;
  // Every embedded object, catalogue first, for setting them all up at once.
  const std::vector<std::unique_ptr<CSolutionBase>>& Objects() const { return m_objects; }
  // Puts an object at the place of its code while that place is empty (its class is
  // not in this build), so that a search by code finds it; tests stand solutions in
  // this way. False, and the object dropped, when there is no such empty place.
  bool Install(std::unique_ptr<CSolutionBase> pSolution);
  // True when an object could not be created for lack of memory.
  bool IsIncomplete() const { return m_bIncomplete; }

private:
  std::vector<std::unique_ptr<CSolutionBase>> m_objects;
  std::vector<std::string_view> m_objectNames;  // class name of each object
  std::vector<CSolutionBase*> m_entries;        // catalogue places, non-owning
  std::vector<std::uint32_t> m_codes;           // the code of each place
  bool m_bIncomplete = false;
};

}  // namespace veld
