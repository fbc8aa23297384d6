/*
 * Holds an aquifer system as a tree: the system owns units, and each unit owns one base layer and
 * a separate list of sublayers. The multi-layer flag of a unit decides which of the two its layer
 * calls reach, and the system's model type is copied into that flag. Calls on the system find the
 * unit by index or name and pass the work down, while the shared list templates do the range
 * checks. A failed lookup gives -1, which those checks refuse. Property sheets edit a copied
 * record, and saving walks the same tree from the top.
 */
#include "model/aq_system.h"

#include <utility>

#include "platform/archive.h"
#include "platform/ui_services.h"

namespace veld {

namespace {

// Dimension code of a length (the data set's length unit).
constexpr std::int32_t kDimensionLength = 4;

// Value, minimum and maximum of the property parameters P1..P7.
struct PropertyDefault {
  double dValue, dMin, dMax;
};
// One row for each property, in the order P1 to P7. A missing row would compile and leave value,
// minimum and maximum at zero.
constexpr std::array<PropertyDefault, kLayerProperties> kPropertyDefaults{{
    {1.0, 1e-10, 1e10},
    {1.0, 0.001, 1.0},
    {1.0, 1e-10, 1e10},
    {1.0, 0.001, 1.0},
    {1.0, 0.001, 1.0},
    {1e-6, 1e-20, 1.0},
    {0.1, 0.01, 0.5},
}};

template <class T>
using OwnedList = std::vector<std::unique_ptr<T>>;

template <class T>
bool InList(const OwnedList<T>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size());
}

// The list remains the owner of the entry returned. The pointer survives insertions and moves,
// because only the owning pointers shift, but not the deletion of its entry.
template <class T>
T* EntryAt(const OwnedList<T>& list, int i) {
  return InList(list, i) ? list[static_cast<std::size_t>(i)].get() : nullptr;
}

// Inserts at 0..count (count appends) and returns the entry; null outside that range.
template <class T>
T* InsertEntry(OwnedList<T>& list, int i, std::unique_ptr<T> p) {
  // On refusal the new object is destroyed with p, so the caller has nothing to release.
  if (i < 0 || i > static_cast<int>(list.size())) return nullptr;
  // Taken before the move, which leaves p empty.
  T* pRaw = p.get();
  list.insert(list.begin() + i, std::move(p));
  return pRaw;
}

template <class T>
bool DeleteEntry(OwnedList<T>& list, int i) {
  if (!InList(list, i)) return false;
  list.erase(list.begin() + i);
  return true;
}

// Entry i taken out and put back at j; both must be positions of the list.
template <class T>
bool MoveEntry(OwnedList<T>& list, int i, int j) {
  if (!InList(list, i) || !InList(list, j)) return false;
  std::unique_ptr<T> p = std::move(list[static_cast<std::size_t>(i)]);
  list.erase(list.begin() + i);
  // Position j counts in the list after the removal. With A B C, moving 0 to 1 leaves B C and then
  // gives B A C; moving 2 to 1 leaves A B and gives A C B.
  list.insert(list.begin() + j, std::move(p));
  return true;
}

// LONG count, then each entry's record. Loading makes the list as long as the
// stored count: surplus entries are destroyed from the end, missing ones are new
// default objects; then each entry loads itself.
template <class T>
void SerializeList(CArchive& ar, OwnedList<T>& list) {
  if (ar.IsStoring()) {
    ar.WriteLong(static_cast<std::int32_t>(list.size()));
    for (const std::unique_ptr<T>& p : list) p->Serialize(ar);
    return;
  }
  const std::int32_t n = ar.ReadLong();
  // Must come before the trimming loop, which with a negative count would go on to call pop_back
  // on an empty list.
  if (n < 0) throw CArchiveException(CArchiveException::Cause::BadFormat, ar.GetPosition(), "negative count");
  while (static_cast<std::int32_t>(list.size()) > n) list.pop_back();
  // One at a time: a corrupt count ends at the end of the file, not in a huge allocation.
  for (std::int32_t i = 0; i < n; ++i) {
    // Entries already present are loaded in place, and a new one is made only when the index
    // reaches the end of the list.
    if (i == static_cast<std::int32_t>(list.size())) list.push_back(std::make_unique<T>());
    list[static_cast<std::size_t>(i)]->Serialize(ar);
  }
}

}  // namespace

// ---- CAQLayer

CAQLayer::CAQLayer() {
  SetName("New Layer");
  SetObjectKind(kObjectLayer);
  m_thickness.Set(1.0, 1.0, 1000.0, 0);
  m_thickness.m_nDimension = kDimensionLength;
  for (int k = 0; k < kLayerProperties; ++k) {
    const PropertyDefault& d = kPropertyDefaults[static_cast<std::size_t>(k)];
    m_p[static_cast<std::size_t>(k)].Set(d.dValue, d.dMin, d.dMax, 0);
    // Both parameter sets start out equal, limits included, and are separate copies from then on.
    m_q[static_cast<std::size_t>(k)] = m_p[static_cast<std::size_t>(k)];
  }
}

// An empty name keeps the "New Layer" of the default constructor.
CAQLayer::CAQLayer(const std::string& strName) : CAQLayer() {
  if (!strName.empty()) SetName(strName);
}

const std::string& CAQLayer::GetThicknessUnits(const CVeldDoc* pDoc) {
  return m_thickness.GetUnitsLabel(pDoc);
}

AQLayerSheetRecord CAQLayer::GetSheetRecord(const CVeldDoc* pDoc) {
  AQLayerSheetRecord rec;
  rec.strName = GetName();
  rec.dThickness = m_thickness.m_dValue;
  rec.nSublayers = m_nSublayers;
  rec.strUnitsLabel = GetThicknessUnits(pDoc);
  return rec;
}

// The units label in the record is for display and is not taken back.
void CAQLayer::ApplySheetRecord(const AQLayerSheetRecord& rec) {
  SetName(rec.strName);
  m_thickness.m_dValue = rec.dThickness;
  m_nSublayers = rec.nSublayers;
}

// Storing and loading run these same statements, so their order is the file layout; changing it
// makes existing files unreadable.
void CAQLayer::Serialize(CArchive& ar) {
  CMyObject::Serialize(ar);
  ar.Long(m_nReserved);
  m_thickness.Serialize(ar);
  ar.Long(m_nSublayers);
  for (CParameter& p : m_p) p.Serialize(ar);
  for (CParameter& q : m_q) q.Serialize(ar);
}

// The sheet works on a copy, so a cancelled sheet leaves the layer as it was.
bool CAQLayer::EditProperties(UiServices& ui, const CVeldDoc* pDoc) {
  AQLayerSheetRecord rec = GetSheetRecord(pDoc);
  if (!ui.RunAQLayerSheet(rec)) return false;
  ApplySheetRecord(rec);
  return true;
}

// ---- CAQUnit

CAQUnit::CAQUnit(std::int32_t nType, const std::string& strName) {
  SetName("New Unit");
  SetObjectKind(kObjectUnit);
  // The base layer must exist from here on: GetLayer and Serialize call front() without a test,
  // and the add, insert, delete and move calls touch the sublayers only.
  m_baseLayers.push_back(std::make_unique<CAQLayer>("Layer 1"));
  m_subLayers.push_back(std::make_unique<CAQLayer>("Layer 1"));
  m_nUnitType = nType;
  if (!strName.empty()) SetName(strName);
}

// The list that the flag selects. The other one keeps its layers, so switching the flag back
// brings them into view again.
OwnedList<CAQLayer>& CAQUnit::Presented() {
  return IsMultiLayer() ? m_subLayers : m_baseLayers;
}
const OwnedList<CAQLayer>& CAQUnit::Presented() const {
  return IsMultiLayer() ? m_subLayers : m_baseLayers;
}

int CAQUnit::GetLayerCount() const {
  return IsMultiLayer() ? static_cast<int>(m_subLayers.size()) : 1;
}

// Without the multi-layer flag the index is ignored and the base layer returned, whereas the
// setters below look the index up and accept only 0.
CAQLayer* CAQUnit::GetLayer(int i) const {
  return IsMultiLayer() ? EntryAt(m_subLayers, i) : m_baseLayers.front().get();
}

std::string CAQUnit::GetLayerName(int i) const {
  const CAQLayer* p = GetLayer(i);
  return p ? p->GetName() : std::string();
}

bool CAQUnit::SetLayerName(int i, const std::string& strName) {
  CAQLayer* p = EntryAt(Presented(), i);
  if (!p) return false;
  p->SetName(strName);
  return true;
}

CAQLayer* CAQUnit::SetLayerValue(int i, double dThickness) {
  CAQLayer* p = EntryAt(Presented(), i);
  if (p) p->m_thickness.m_dValue = dThickness;
  return p;
}

bool CAQUnit::SetLayerFlag(int i, int nSublayers) {
  CAQLayer* p = EntryAt(Presented(), i);
  if (!p) return false;
  p->m_nSublayers = nSublayers;
  return true;
}

// Gives the first match when names repeat. A unit without the multi-layer flag gives -1, which
// makes the by-name calls of the system refuse.
int CAQUnit::FindLayer(const std::string& strName) const {
  if (!IsMultiLayer()) return -1;
  for (std::size_t i = 0; i < m_subLayers.size(); ++i)
    if (m_subLayers[i]->GetName() == strName) return static_cast<int>(i);
  return -1;
}

CAQLayer* CAQUnit::AddLayer(const std::string& strName) {
  if (!IsMultiLayer()) return nullptr;
  return InsertEntry(m_subLayers, static_cast<int>(m_subLayers.size()), std::make_unique<CAQLayer>(strName));
}

// Inserts before layer i; an index equal to the count appends. The new layer has default values
// and the name "New Layer".
CAQLayer* CAQUnit::InsertLayer(int i) {
  return IsMultiLayer() ? InsertEntry(m_subLayers, i, std::make_unique<CAQLayer>()) : nullptr;
}

bool CAQUnit::DeleteLayer(int i) {
  return IsMultiLayer() && DeleteEntry(m_subLayers, i);
}
bool CAQUnit::MoveLayerUp(int i) {
  // For the first layer the target is -1, which MoveEntry refuses, so the order stays; the last
  // layer moving down is refused likewise.
  return IsMultiLayer() && MoveEntry(m_subLayers, i, i - 1);
}
bool CAQUnit::MoveLayerDown(int i) {
  return IsMultiLayer() && MoveEntry(m_subLayers, i, i + 1);
}

AQUnitSheetRecord CAQUnit::GetSheetRecord() const {
  // Unit types count from one and the sheet's list from zero: type 2 is shown as index 1 and comes
  // back as 2.
  return {GetName(), m_bActive, m_nUnitType - 1};
}

void CAQUnit::ApplySheetRecord(const AQUnitSheetRecord& rec) {
  SetName(rec.strName);
  m_bActive = rec.bActive;
  // A negative index means that no type was chosen, and the unit keeps the one it has.
  if (rec.nTypeIndex >= 0) m_nUnitType = rec.nTypeIndex + 1;
}

void CAQUnit::Serialize(CArchive& ar) {
  CMyObject::Serialize(ar);
  ar.Long(m_nUnitType);
  ar.Long(m_bMultiLayer);
  ar.Long(m_bActive);
  // The base layer is stored without a count, and both sets of layers are stored whatever the flag
  // says, so the hidden set also survives saving.
  m_baseLayers.front()->Serialize(ar);
  SerializeList(ar, m_subLayers);
}

bool CAQUnit::EditProperties(UiServices& ui, const CVeldDoc* /*pDoc*/) {
  AQUnitSheetRecord rec = GetSheetRecord();
  if (!ui.RunAQUnitSheet(rec)) return false;
  ApplySheetRecord(rec);
  return true;
}

// ---- CAQSystem

CAQSystem::CAQSystem() {
  SetName("Two-Aquifer System");
  m_units.push_back(std::make_unique<CAQUnit>(kUnitAquifer, "Aquifer 1"));
  m_units.push_back(std::make_unique<CAQUnit>(kUnitAquitard, "Aquitard 1"));
  m_units.push_back(std::make_unique<CAQUnit>(kUnitAquifer, "Aquifer 2"));
}

// The model type itself serves as the flag of each unit. No layers are created or removed; the
// units only present their other list.
void CAQSystem::SetType(std::int32_t nType) {
  m_nModelType = nType;
  for (const std::unique_ptr<CAQUnit>& p : m_units) p->m_bMultiLayer = nType;
}

CAQUnit* CAQSystem::GetUnit(int n) const {
  return EntryAt(m_units, n);
}

std::string CAQSystem::GetUnitName(int n) const {
  const CAQUnit* p = GetUnit(n);
  return p ? p->GetName() : std::string();
}

// Gives the first match when names repeat, so the by-name calls cannot reach a later unit of the
// same name.
int CAQSystem::FindUnit(const std::string& strName) const {
  for (std::size_t n = 0; n < m_units.size(); ++n)
    if (m_units[n]->GetName() == strName) return static_cast<int>(n);
  return -1;
}

bool CAQSystem::SetUnitActive(int n, int bActive) {
  CAQUnit* p = GetUnit(n);
  if (p) p->m_bActive = bActive;
  return p != nullptr;
}

int CAQSystem::GetLayerCount(int n) const {
  const CAQUnit* p = GetUnit(n);
  return p ? p->GetLayerCount() : 0;
}

std::string CAQSystem::GetLayerName(int n, int i) const {
  const CAQUnit* p = GetUnit(n);
  return p ? p->GetLayerName(i) : std::string();
}

CAQLayer* CAQSystem::GetLayer(int n, int i) const {
  const CAQUnit* p = GetUnit(n);
  return p ? p->GetLayer(i) : nullptr;
}

bool CAQSystem::SetLayerName(int n, int i, const std::string& strName) {
  CAQUnit* p = GetUnit(n);
  return p && p->SetLayerName(i, strName);
}

CAQLayer* CAQSystem::SetLayerValue(int n, int i, double dThickness) {
  CAQUnit* p = GetUnit(n);
  return p ? p->SetLayerValue(i, dThickness) : nullptr;
}

bool CAQSystem::SetLayerFlag(int n, int i, int nSublayers) {
  CAQUnit* p = GetUnit(n);
  return p && p->SetLayerFlag(i, nSublayers);
}

CAQLayer* CAQSystem::AddLayer(int n, const std::string& strName) {
  CAQUnit* p = GetUnit(n);
  return p ? p->AddLayer(strName) : nullptr;
}

CAQLayer* CAQSystem::InsertLayer(int n, int i) {
  CAQUnit* p = GetUnit(n);
  return p ? p->InsertLayer(i) : nullptr;
}

bool CAQSystem::DeleteLayer(int n, int i) {
  CAQUnit* p = GetUnit(n);
  return p && p->DeleteLayer(i);
}

bool CAQSystem::MoveLayerUp(int n, int i) {
  CAQUnit* p = GetUnit(n);
  return p && p->MoveLayerUp(i);
}

bool CAQSystem::MoveLayerDown(int n, int i) {
  CAQUnit* p = GetUnit(n);
  return p && p->MoveLayerDown(i);
}

// The by-name forms: the unit's index, then the layer's within it (-1 refuses).
CAQLayer* CAQSystem::InsertLayer(const std::string& strUnit, const std::string& strLayer) {
  const int n = FindUnit(strUnit);
  // The new layer goes in before the named one, so a layer cannot be appended by name.
  return n < 0 ? nullptr : InsertLayer(n, m_units[static_cast<std::size_t>(n)]->FindLayer(strLayer));
}

bool CAQSystem::DeleteLayer(const std::string& strUnit, const std::string& strLayer) {
  const int n = FindUnit(strUnit);
  return n >= 0 && DeleteLayer(n, m_units[static_cast<std::size_t>(n)]->FindLayer(strLayer));
}

bool CAQSystem::MoveLayerUp(const std::string& strUnit, const std::string& strLayer) {
  const int n = FindUnit(strUnit);
  return n >= 0 && MoveLayerUp(n, m_units[static_cast<std::size_t>(n)]->FindLayer(strLayer));
}

bool CAQSystem::MoveLayerDown(const std::string& strUnit, const std::string& strLayer) {
  const int n = FindUnit(strUnit);
  return n >= 0 && MoveLayerDown(n, m_units[static_cast<std::size_t>(n)]->FindLayer(strLayer));
}

// The new unit must take over the model type, or it would present its base layer while its
// neighbours present sublayers. An index equal to the count appends.
CAQUnit* CAQSystem::InsertUnit(int n, std::int32_t nType) {
  if (!IsMultiLayer()) return nullptr;
  auto p = std::make_unique<CAQUnit>(nType);
  p->m_bMultiLayer = m_nModelType;
  return InsertEntry(m_units, n, std::move(p));
}

CAQUnit* CAQSystem::InsertAquifer(int n) {
  return InsertUnit(n, kUnitAquifer);
}
CAQUnit* CAQSystem::InsertAquifer(const std::string& strUnit) {
  return InsertUnit(FindUnit(strUnit), kUnitAquifer);
}
CAQUnit* CAQSystem::InsertAquitard(int n) {
  return InsertUnit(n, kUnitAquitard);
}
CAQUnit* CAQSystem::InsertAquitard(const std::string& strUnit) {
  return InsertUnit(FindUnit(strUnit), kUnitAquitard);
}

bool CAQSystem::DeleteUnit(int n) {
  return IsMultiLayer() && DeleteEntry(m_units, n);
}
bool CAQSystem::DeleteUnit(const std::string& strUnit) {
  return DeleteUnit(FindUnit(strUnit));
}
// Reordering does not ask for a multi-layer model, unlike inserting and deleting, which change the
// number of units.
bool CAQSystem::MoveUnitUp(int n) {
  return MoveEntry(m_units, n, n - 1);
}
bool CAQSystem::MoveUnitUp(const std::string& strUnit) {
  return MoveUnitUp(FindUnit(strUnit));
}
bool CAQSystem::MoveUnitDown(int n) {
  return MoveEntry(m_units, n, n + 1);
}
bool CAQSystem::MoveUnitDown(const std::string& strUnit) {
  return MoveUnitDown(FindUnit(strUnit));
}

AQSystemSheetRecord CAQSystem::GetSheetRecord() const {
  return {GetName(), m_nModelType};
}

void CAQSystem::ApplySheetRecord(const AQSystemSheetRecord& rec) {
  SetName(rec.strName);
  // The index is the model type itself, with no offset. Going through SetType carries the change
  // to the units; a negative index leaves type and flags alone.
  if (rec.nModelIndex >= 0) SetType(rec.nModelIndex);
}

void CAQSystem::Serialize(CArchive& ar) {
  CMyObject::Serialize(ar);
  // The units keep their own multi-layer flags in their records.
  ar.Long(m_nModelType);
  // Loading reuses the three units of the constructor: a file with two drops the third, and one
  // with four adds a default unit before reading it.
  SerializeList(ar, m_units);
}

bool CAQSystem::EditProperties(UiServices& ui, const CVeldDoc* /*pDoc*/) {
  AQSystemSheetRecord rec = GetSheetRecord();
  if (!ui.RunAQSystemSheet(rec)) return false;
  ApplySheetRecord(rec);
  return true;
}

// ---- CLayer

void CLayer::Serialize(CArchive& ar) {
  // This record begins directly with the kind, without the CMyObject fields that open the records
  // above.
  ar.Int(m_nKind);
  ar.Str(m_strName);
  ar.Dbl(m_dThickness);
}

}  // namespace veld
