// The layered aquifer system: defaults, the operations by index and by name with
// their refusals in the single-layer model and outside the lists, the switch of
// model type, the records through an archive, the document's own system across a
// save and a reopen, and the property sheets reached through EditProperties.

#include "model/aq_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <vector>

#include "model/veld_doc.h"
#include "platform/archive.h"
#include "platform/recording_ui.h"

using namespace veld;
namespace fs = std::filesystem;

namespace {

using Names = std::vector<std::string>;

Names UnitNames(const CAQSystem& sys) {
  Names names;
  for (int n = 0; n < sys.GetUnitCount(); ++n) names.push_back(sys.GetUnitName(n));
  return names;
}

// Goes through the accessors, so the result follows the model type: the base layer in the
// single-layer model, the sublayers in the multi-layer model.
Names LayerNames(const CAQSystem& sys, int n) {
  Names names;
  for (int i = 0; i < sys.GetLayerCount(n); ++i) names.push_back(sys.GetLayerName(n, i));
  return names;
}

// What a user can see of a system: its name and type, and per unit its name, type,
// flags and both layer lists with every stored layer field.
std::string Describe(const CAQSystem& sys) {
  std::ostringstream s;
  // Seventeen significant digits keep two different doubles from printing alike, so equal text
  // means equal values.
  s.precision(17);
  s << sys.GetName() << '|' << sys.GetType();
  auto layer = [&s](const CAQLayer& l) {
    s << '[' << l.GetName() << ' ' << l.m_nReserved << ' ' << l.m_nSublayers << ' ' << l.m_thickness.m_dValue
      << ' ' << l.m_thickness.m_nDimension;
    for (const auto* pList : {&l.m_p, &l.m_q})
      for (const CParameter& p : *pList)
        s << ' ' << p.m_dValue << '/' << p.m_dMin << '/' << p.m_dMax << '/' << p.m_bActive;
    s << ']';
  };
  // Walks m_units directly rather than through GetLayer, so both layer lists appear whichever
  // model type is set. A change to the list that is currently hidden therefore still shows in a
  // comparison.
  for (const auto& pUnit : sys.m_units) {
    s << '\n'
      << pUnit->GetName() << " t" << pUnit->m_nUnitType << " m" << pUnit->m_bMultiLayer << " a"
      << pUnit->m_bActive << " base";
    // Each unit must own a base layer; at() throws if the list is empty, which fails the test
    // instead of reading past the end.
    layer(*pUnit->m_baseLayers.at(0));
    s << " subs";
    for (const auto& pLayer : pUnit->m_subLayers) layer(*pLayer);
  }
  return s.str();
}

// Serialize runs both ways: a default-built archive collects what the object writes, while Load
// builds one on existing bytes and the same call reads them.
std::vector<std::uint8_t> Record(CMyObject& obj) {
  CArchive ar;
  obj.Serialize(ar);
  return ar.TakeBuffer();
}

void Load(CMyObject& obj, std::vector<std::uint8_t> bytes) {
  CArchive ar(std::move(bytes));
  obj.Serialize(ar);
  // Bytes left over would mean that the reader takes fewer fields than the writer stores, even if
  // the fields it did read look right.
  EXPECT_EQ(ar.GetRemaining(), 0u);
}

// A three-unit multi-layer system with edits in every kind of field.
void Edit(CAQSystem& sys) {
  sys.SetName("Valley Fill");
  // The type has to be set before the AddLayer calls, because the single-layer model refuses them
  // and the later edits of layers 1 and 2 would find nothing.
  sys.SetType(kMultiLayerModel);
  sys.AddLayer(0, "Sand");
  sys.AddLayer(0, "Gravel");
  sys.SetLayerValue(0, 1, 12.5);
  sys.SetLayerFlag(0, 2, 7);
  sys.SetUnitActive(1, 0);
  sys.GetUnit(2)->m_nUnitType = kUnitAquitard;
  CAQLayer& l = *sys.GetLayer(2, 0);
  l.m_nReserved = 9;
  // The arguments of Set are value, minimum, maximum and active flag.
  l.m_p[5].Set(3e-5, 1e-9, 0.5, 1);
  l.m_q[6].m_strName = "Sy";
  // In the multi-layer model GetLayer answers from the sublayers, so the base layer is reached
  // through its list. The edit makes the two lists differ, and a record that mixed them up would
  // be noticed.
  sys.GetUnit(1)->m_baseLayers[0]->m_thickness.m_dValue = 33.0;
}

}  // namespace

TEST(AQSystem, ANewSystemHasThreeSingleLayerUnits) {
  CAQSystem sys;
  EXPECT_EQ(sys.GetName(), "Two-Aquifer System");
  EXPECT_EQ(sys.GetObjectKind(), kObjectPlain);
  EXPECT_EQ(sys.GetType(), kSingleLayerModel);
  EXPECT_EQ(UnitNames(sys), (Names{"Aquifer 1", "Aquitard 1", "Aquifer 2"}));
  const int types[] = {kUnitAquifer, kUnitAquitard, kUnitAquifer};
  for (int n = 0; n < 3; ++n) {
    const CAQUnit& u = *sys.GetUnit(n);
    EXPECT_EQ(u.m_nUnitType, types[n]);
    EXPECT_EQ(u.GetObjectKind(), kObjectUnit);
    EXPECT_EQ(u.m_bActive, 1);
    ASSERT_EQ(u.m_baseLayers.size(), 1u);
    ASSERT_EQ(u.m_subLayers.size(), 1u);
    EXPECT_EQ(u.m_baseLayers[0]->GetName(), "Layer 1");
    EXPECT_EQ(u.m_subLayers[0]->GetName(), "Layer 1");
    // Both lists start with a layer of the same name, but these are separate objects, so editing
    // one leaves the other alone.
    EXPECT_NE(u.m_baseLayers[0].get(), u.m_subLayers[0].get());
  }
  EXPECT_EQ(CAQUnit().GetName(), "New Unit");
}

TEST(AQSystem, ANewLayerHasItsParameterDefaults) {
  CAQLayer l;
  EXPECT_EQ(l.GetName(), "New Layer");
  EXPECT_EQ(l.GetObjectKind(), kObjectLayer);
  EXPECT_EQ(CAQLayer("").GetName(), "New Layer");
  EXPECT_EQ(CAQLayer("Clay").GetName(), "Clay");
  EXPECT_EQ(l.m_nSublayers, 1);
  EXPECT_EQ(l.m_nReserved, 0);
  EXPECT_EQ(l.m_thickness.m_dValue, 1.0);
  EXPECT_EQ(l.m_thickness.m_dMin, 1.0);
  EXPECT_EQ(l.m_thickness.m_dMax, 1000.0);
  EXPECT_EQ(l.m_thickness.m_nDimension, 4);
  // Each row holds value, minimum and maximum of one property. The same row serves m_p and m_q,
  // which start out equal.
  const double expected[7][3] = {{1, 1e-10, 1e10}, {1, 0.001, 1},    {1, 1e-10, 1e10}, {1, 0.001, 1},
                                 {1, 0.001, 1},    {1e-6, 1e-20, 1}, {0.1, 0.01, 0.5}};
  for (int k = 0; k < kLayerProperties; ++k) {
    SCOPED_TRACE(k);
    for (const CParameter* p : {&l.m_p[k], &l.m_q[k]}) {
      EXPECT_EQ(p->m_dValue, expected[k][0]);
      EXPECT_EQ(p->m_dMin, expected[k][1]);
      EXPECT_EQ(p->m_dMax, expected[k][2]);
      EXPECT_EQ(p->m_bActive, 0);
      EXPECT_EQ(p->m_nDimension, 0);
      EXPECT_TRUE(p->m_strName.empty());
    }
  }
  EXPECT_EQ(l.m_thickness.m_bActive, 0);
}

TEST(AQSystem, TheSingleLayerModelRefusesInsertsAndDeletesButMovesUnits) {
  CAQSystem sys;
  // The snapshot is compared after the whole run of refusals, so a call that returns failure but
  // still alters something is caught too.
  const std::string before = Describe(sys);
  EXPECT_EQ(sys.InsertAquifer(1), nullptr);
  EXPECT_EQ(sys.InsertAquitard(0), nullptr);
  EXPECT_EQ(sys.InsertAquifer("Aquitard 1"), nullptr);
  EXPECT_EQ(sys.InsertLayer(0, 0), nullptr);
  EXPECT_EQ(sys.AddLayer(0, "Sand"), nullptr);
  EXPECT_FALSE(sys.DeleteUnit(1));
  EXPECT_FALSE(sys.DeleteUnit("Aquifer 2"));
  EXPECT_FALSE(sys.DeleteLayer(0, 0));
  EXPECT_FALSE(sys.MoveLayerDown(0, 0));
  // By name the layer is not found: FindLayer answers -1 in this model.
  EXPECT_EQ(sys.GetUnit(0)->FindLayer("Layer 1"), -1);
  EXPECT_FALSE(sys.DeleteLayer("Aquifer 1", "Layer 1"));
  EXPECT_EQ(Describe(sys), before);

  // Reordering keeps the number of units, and the single-layer model allows it. Moving entry 2 up
  // swaps it with entry 1; moving "Aquifer 1" down then swaps entries 0 and 1.
  EXPECT_TRUE(sys.MoveUnitUp(2));
  EXPECT_EQ(UnitNames(sys), (Names{"Aquifer 1", "Aquifer 2", "Aquitard 1"}));
  EXPECT_TRUE(sys.MoveUnitDown("Aquifer 1"));
  EXPECT_EQ(UnitNames(sys), (Names{"Aquifer 2", "Aquifer 1", "Aquitard 1"}));
  // The one base layer whatever the index asks for; renamed through entry 0 only.
  EXPECT_EQ(sys.GetLayerCount(0), 1);
  EXPECT_EQ(sys.GetLayer(0, 5), sys.GetUnit(0)->m_baseLayers[0].get());
  EXPECT_TRUE(sys.SetLayerName(0, 0, "Fill"));
  // Reading and renaming treat the index differently: GetLayer and GetLayerName answer with the
  // base layer for a larger index, while SetLayerName refuses it.
  EXPECT_FALSE(sys.SetLayerName(0, 1, "Other"));
  EXPECT_EQ(sys.GetLayerName(0, 3), "Fill");
}

TEST(AQSystem, UnitsAreAddedRenamedReorderedAndDeletedByIndexAndByName) {
  CAQSystem sys;
  sys.SetType(kMultiLayerModel);
  CAQUnit* pNew = sys.InsertAquitard(1);
  ASSERT_NE(pNew, nullptr);
  EXPECT_EQ(UnitNames(sys), (Names{"Aquifer 1", "New Unit", "Aquitard 1", "Aquifer 2"}));
  EXPECT_EQ(pNew->m_nUnitType, kUnitAquitard);
  // An inserted unit takes over the system's model type and brings one layer with it, so it
  // answers like its neighbours at once.
  EXPECT_EQ(pNew->m_bMultiLayer, kMultiLayerModel);
  EXPECT_EQ(sys.GetLayerCount(1), 1);

  pNew->SetName("Clay");                                    // rename by index: the unit itself
  sys.GetUnit(sys.FindUnit("Aquifer 2"))->SetName("Deep");  // and by name
  // A position equal to the count, here 4, appends. One past that is refused.
  CAQUnit* pEnd = sys.InsertAquifer(sys.GetUnitCount());    // at the end
  ASSERT_NE(pEnd, nullptr);
  EXPECT_EQ(pEnd->m_nUnitType, kUnitAquifer);
  ASSERT_NE(sys.InsertAquifer("Clay"), nullptr);  // before the named unit
  EXPECT_EQ(UnitNames(sys), (Names{"Aquifer 1", "New Unit", "Clay", "Aquitard 1", "Deep", "New Unit"}));

  // Entry 0 trades places with "New Unit" at 1, then "Deep" goes from 4 to 3, past "Aquitard 1".
  EXPECT_TRUE(sys.MoveUnitDown(0));
  EXPECT_TRUE(sys.MoveUnitUp("Deep"));
  EXPECT_EQ(UnitNames(sys), (Names{"New Unit", "Aquifer 1", "Clay", "Deep", "Aquitard 1", "New Unit"}));
  EXPECT_TRUE(sys.DeleteUnit("New Unit"));  // the first of that name
  // Deleting the first "New Unit" has shifted the rest up by one, so the other "New Unit" is now
  // at 4 instead of 5.
  EXPECT_TRUE(sys.DeleteUnit(4));
  EXPECT_EQ(UnitNames(sys), (Names{"Aquifer 1", "Clay", "Deep", "Aquitard 1"}));
  EXPECT_TRUE(sys.SetUnitActive(1, 0));
  EXPECT_EQ(sys.GetUnit(1)->m_bActive, 0);
}

TEST(AQSystem, LayersAreAddedRenamedReorderedAndDeletedByIndexAndByName) {
  CAQSystem sys;
  sys.SetType(kMultiLayerModel);
  ASSERT_NE(sys.AddLayer(1, "Silt"), nullptr);
  ASSERT_NE(sys.AddLayer(1, ""), nullptr);  // an empty name keeps the default
  EXPECT_EQ(LayerNames(sys, 1), (Names{"Layer 1", "Silt", "New Layer"}));
  // Inserting at 1 puts the layer before "Silt" and pushes the later ones down. The name search
  // below then finds "Silt" at 2 and inserts there, which leaves it at 3.
  CAQLayer* pIns = sys.InsertLayer(1, 1);
  ASSERT_NE(pIns, nullptr);
  EXPECT_EQ(pIns->GetName(), "New Layer");
  EXPECT_TRUE(sys.SetLayerName(1, 1, "Peat"));
  ASSERT_NE(sys.InsertLayer("Aquitard 1", "Silt"), nullptr);
  EXPECT_EQ(LayerNames(sys, 1), (Names{"Layer 1", "Peat", "New Layer", "Silt", "New Layer"}));
  EXPECT_EQ(sys.GetUnit(1)->FindLayer("Silt"), 3);
  // Names are compared with regard to case.
  EXPECT_EQ(sys.GetUnit(1)->FindLayer("silt"), -1);

  // "Silt" moves from 3 to 2, then "Layer 1" and "Peat" change places. Deleting by name takes one
  // "New Layer" and leaves the other, and deleting entry 0 removes "Peat".
  EXPECT_TRUE(sys.MoveLayerUp("Aquitard 1", "Silt"));
  EXPECT_TRUE(sys.MoveLayerDown(1, 0));
  EXPECT_EQ(LayerNames(sys, 1), (Names{"Peat", "Layer 1", "Silt", "New Layer", "New Layer"}));
  EXPECT_TRUE(sys.DeleteLayer("Aquitard 1", "New Layer"));
  EXPECT_TRUE(sys.DeleteLayer(1, 0));
  EXPECT_EQ(LayerNames(sys, 1), (Names{"Layer 1", "Silt", "New Layer"}));

  // SetLayerValue writes the thickness value and returns the layer it changed, so null is its sign
  // of refusal. SetLayerFlag writes m_nSublayers and answers with a bool.
  EXPECT_EQ(sys.SetLayerValue(1, 1, 42.0), sys.GetLayer(1, 1));
  EXPECT_EQ(sys.GetLayer(1, 1)->m_thickness.m_dValue, 42.0);
  EXPECT_TRUE(sys.SetLayerFlag(1, 1, 5));
  EXPECT_EQ(sys.GetLayer(1, 1)->m_nSublayers, 5);
  // The other units are untouched.
  EXPECT_EQ(LayerNames(sys, 0), Names{"Layer 1"});
  EXPECT_EQ(LayerNames(sys, 2), Names{"Layer 1"});
}

TEST(AQSystem, EverythingOutsideTheListsIsRefusedAndChangesNothing) {
  CAQSystem sys;
  sys.SetType(kMultiLayerModel);
  sys.AddLayer(0, "Sand");  // unit 0: "Layer 1", "Sand"
  const std::string before = Describe(sys);
  // Calls that return a pointer are compared with nullptr so that all rows share one signature.
  // The limits differ by operation: with three units, 3 is refused for deleting but would be a
  // valid insert position, so the insert rows use 4, and likewise 3 for the two layers of unit 0.
  const std::vector<std::pair<const char*, std::function<bool()>>> refusals = {
      {"move the first unit up", [&] { return sys.MoveUnitUp(0); }},
      {"move the last unit down", [&] { return sys.MoveUnitDown(2); }},
      {"move unit -1", [&] { return sys.MoveUnitDown(-1); }},
      {"move an unknown unit", [&] { return sys.MoveUnitUp("Nowhere"); }},
      {"delete unit 3", [&] { return sys.DeleteUnit(3); }},
      {"delete an unknown unit", [&] { return sys.DeleteUnit("aquifer 1"); }},
      {"insert a unit at 4", [&] { return sys.InsertAquifer(4) != nullptr; }},
      {"insert a unit at -1", [&] { return sys.InsertAquitard(-1) != nullptr; }},
      {"insert before an unknown unit", [&] { return sys.InsertAquitard("Nowhere") != nullptr; }},
      {"set unit 3 active", [&] { return sys.SetUnitActive(3, 0); }},
      {"move the first layer up", [&] { return sys.MoveLayerUp(0, 0); }},
      {"move the last layer down", [&] { return sys.MoveLayerDown(0, 1); }},
      {"move a layer of unit 5", [&] { return sys.MoveLayerDown(5, 0); }},
      {"delete layer 2", [&] { return sys.DeleteLayer(0, 2); }},
      {"delete an unknown layer", [&] { return sys.DeleteLayer("Aquifer 1", "Clay"); }},
      {"delete a layer of an unknown unit", [&] { return sys.DeleteLayer("Nowhere", "Sand"); }},
      {"insert a layer at 3", [&] { return sys.InsertLayer(0, 3) != nullptr; }},
      {"insert before an unknown layer", [&] { return sys.InsertLayer("Aquifer 1", "Clay") != nullptr; }},
      {"add a layer to unit -1", [&] { return sys.AddLayer(-1, "x") != nullptr; }},
      {"rename layer 2", [&] { return sys.SetLayerName(0, 2, "x"); }},
      {"set the value of layer -1", [&] { return sys.SetLayerValue(0, -1, 3.0) != nullptr; }},
      {"set the flag of a layer of unit 3", [&] { return sys.SetLayerFlag(3, 0, 2); }},
  };
  for (const auto& [pszWhat, fn] : refusals) {
    EXPECT_FALSE(fn()) << pszWhat;
    // All rows run on the same system, so comparing after each one names the call that changed
    // something and keeps the following rows valid.
    EXPECT_EQ(Describe(sys), before) << pszWhat;
  }
  // Outside the lists the readers answer with null, an empty string or a count of 0, so a caller
  // can probe an index without checking it first.
  EXPECT_EQ(sys.GetUnit(3), nullptr);
  EXPECT_EQ(sys.GetLayer(3, 0), nullptr);
  EXPECT_EQ(sys.GetLayer(0, 2), nullptr);
  EXPECT_EQ(sys.GetUnitName(-1), "");
  EXPECT_EQ(sys.GetLayerName(0, 2), "");
  EXPECT_EQ(sys.GetLayerCount(7), 0);
}

TEST(AQSystem, TheLastSublayerMayBeDeletedAndAnEmptyUnitStillAnswers) {
  CAQSystem sys;
  sys.SetType(kMultiLayerModel);
  EXPECT_TRUE(sys.DeleteLayer(2, 0));
  EXPECT_EQ(sys.GetLayerCount(2), 0);
  EXPECT_EQ(sys.GetLayer(2, 0), nullptr);
  EXPECT_EQ(sys.GetLayerName(2, 0), "");
  // A second delete finds an empty list and is refused; the first one was allowed to remove the
  // last sublayer.
  EXPECT_FALSE(sys.DeleteLayer(2, 0));
  ASSERT_NE(sys.InsertLayer(2, 0), nullptr);  // an empty unit takes a layer at 0
  EXPECT_EQ(LayerNames(sys, 2), Names{"New Layer"});
  // Back in the single-layer model the unit presents its base layer again.
  EXPECT_TRUE(sys.DeleteLayer(2, 0));
  sys.SetType(kSingleLayerModel);
  // The sublayer list is empty at this point, so this name can come only from the base layer.
  EXPECT_EQ(LayerNames(sys, 2), Names{"Layer 1"});
}

TEST(AQSystem, TheModelTypeChoosesTheLayersAUnitPresents) {
  CAQSystem sys;
  sys.SetType(kMultiLayerModel);
  sys.AddLayer(0, "Sand");
  sys.AddLayer(0, "Gravel");
  EXPECT_EQ(sys.GetLayerCount(0), 3);
  EXPECT_EQ(sys.GetUnit(0)->FindLayer("Gravel"), 2);
  sys.SetType(kSingleLayerModel);
  // SetType passes the type on to each unit. The units choose their layer list by their own
  // m_bMultiLayer, so a unit left behind would present the wrong one.
  for (const auto& p : sys.m_units) EXPECT_EQ(p->m_bMultiLayer, kSingleLayerModel);
  EXPECT_EQ(sys.GetLayerCount(0), 1);
  EXPECT_EQ(sys.GetLayer(0, 2), sys.GetUnit(0)->m_baseLayers[0].get());
  // Even "Layer 1", the name of the base layer presented here, is not found, so operations by
  // layer name have nothing to act on in this model.
  for (const char* psz : {"Layer 1", "Sand", "Gravel"}) EXPECT_EQ(sys.GetUnit(0)->FindLayer(psz), -1);
  // The sublayers wait for the multi-layer model.
  sys.SetType(kMultiLayerModel);
  EXPECT_EQ(LayerNames(sys, 0), (Names{"Layer 1", "Sand", "Gravel"}));
  EXPECT_EQ(sys.FindUnit("Aquifer 1"), 0);
  EXPECT_EQ(sys.FindUnit("aquifer 1"), -1);
}

TEST(AQSystem, AThreeUnitSystemCopiesThroughItsRecord) {
  CAQSystem sys;
  Edit(sys);
  const std::vector<std::uint8_t> bytes = Record(sys);

  CAQSystem copy;
  Load(copy, bytes);
  EXPECT_EQ(Describe(copy), Describe(sys));
  // Loading takes over the stored number as well, so the copy and its source now share one.
  EXPECT_EQ(copy.GetNumber(), sys.GetNumber());
  // Describe prints no parameter names, so the renamed parameter is checked on its own.
  EXPECT_EQ(copy.GetLayer(2, 0)->m_q[6].m_strName, "Sy");
  // Writing the copy again must give identical bytes, which also covers stored fields that
  // Describe leaves out.
  EXPECT_EQ(Record(copy), bytes);

  // The record's own layout: base fields, model type, unit count, the units.
  CArchive ar(bytes);
  EXPECT_EQ(ar.ReadString(), "Valley Fill");
  // The number depends on how many objects were created before this test, so it is read past
  // without a check.
  ar.ReadLong();
  EXPECT_EQ(ar.ReadLong(), kObjectPlain);
  EXPECT_EQ(ar.ReadLong(), kMultiLayerModel);
  EXPECT_EQ(ar.ReadLong(), 3);
  EXPECT_EQ(ar.ReadString(), "Aquifer 1");
  ar.ReadLong();
  EXPECT_EQ(ar.ReadLong(), kObjectUnit);
  EXPECT_EQ(ar.ReadLong(), kUnitAquifer);
  EXPECT_EQ(ar.ReadLong(), kMultiLayerModel);
  EXPECT_EQ(ar.ReadLong(), 1);
  EXPECT_EQ(ar.ReadString(), "Layer 1");  // the base layer
}

TEST(AQSystem, LoadingFitsTheListsToTheStoredCounts) {
  CAQSystem big;
  Edit(big);
  // The stored system now has four units, with three sublayers in the first and two in the second,
  // while the receiver starts with three units of one each. Both the unit list and the sublayer
  // lists must grow.
  big.InsertAquitard(1);
  big.AddLayer(1, "Extra");
  const std::vector<std::uint8_t> bytes = Record(big);

  CAQSystem fewer;  // three units, one sublayer each: entries are added
  Load(fewer, bytes);
  EXPECT_EQ(Describe(fewer), Describe(big));

  CAQSystem small;
  // Deleting needs the multi-layer model. Removing entry 0 twice takes "Aquifer 1" and then
  // "Aquitard 1", which leaves "Aquifer 2".
  small.SetType(kMultiLayerModel);
  small.DeleteUnit(0);
  small.DeleteUnit(0);
  CAQSystem more;  // surplus units and layers are dropped from the end
  more.SetType(kMultiLayerModel);
  more.InsertAquifer(0);
  more.AddLayer(2, "Surplus");
  Load(more, Record(small));
  EXPECT_EQ(Describe(more), Describe(small));
  // The unit that remains carries the stored name: its fields come from the record, not from what
  // the receiver held before.
  EXPECT_EQ(UnitNames(more), Names{"Aquifer 2"});
}

TEST(AQSystem, ABadRecordRaisesTheArchiveException) {
  CAQSystem sys;
  std::vector<std::uint8_t> bytes = Record(sys);
  // Nine bytes off the end leave the counts intact but cut into the data they announce, so the
  // failure comes late, after most of the system has been read.
  std::vector<std::uint8_t> cut(bytes.begin(), bytes.end() - 9);
  CAQSystem a;
  CArchive arCut(cut);
  EXPECT_THROW(a.Serialize(arCut), CArchiveException);

  // A record written by hand: name, number, kind, model type, then the unit count under test, with
  // nothing after it.
  CArchive neg;
  neg.WriteString("S");
  neg.WriteLong(1);
  neg.WriteLong(0);
  neg.WriteLong(0);
  neg.WriteLong(-2);  // unit count
  CAQSystem b;
  CArchive arNeg(neg.TakeBuffer());
  EXPECT_THROW(b.Serialize(arNeg), CArchiveException);

  CArchive huge;
  huge.WriteString("S");
  huge.WriteLong(1);
  huge.WriteLong(0);
  huge.WriteLong(0);
  // The largest positive LONG gets past a test for negative counts. The load must still end in
  // CArchiveException; any other exception, such as one from a huge allocation, fails the test.
  huge.WriteLong(0x7fffffff);
  CAQSystem c;
  CArchive arHuge(huge.TakeBuffer());
  EXPECT_THROW(c.Serialize(arHuge), CArchiveException);
}

TEST(AQSystem, ALayerRecordKeepsEveryParameter) {
  CAQLayer l("Till");
  l.m_nReserved = -4;
  l.m_nSublayers = 12;
  l.m_thickness.Set(8.5, 2.0, 90.0, 1);
  for (int k = 0; k < kLayerProperties; ++k) {
    // The values differ by index and between the arrays, so a swapped or shifted entry shows. For
    // k = 3, m_p gets 3.25 with limits 1.5 and 13 and is active, while m_q gets -4 and is
    // inactive.
    l.m_p[k].Set(k + 0.25, k * 0.5, k + 10.0, k % 2);
    l.m_q[k].Set(-k - 1.0, -50.0, 50.0, 1 - k % 2);
    l.m_q[k].m_nDimension = k;
  }
  CAQLayer back;
  Load(back, Record(l));
  EXPECT_EQ(back.GetName(), "Till");
  EXPECT_EQ(back.m_nReserved, -4);
  EXPECT_EQ(back.m_nSublayers, 12);
  EXPECT_EQ(back.m_thickness.m_dValue, 8.5);
  EXPECT_EQ(back.m_thickness.m_bActive, 1);
  for (int k = 0; k < kLayerProperties; ++k) {
    EXPECT_EQ(back.m_p[k].m_dValue, k + 0.25);
    EXPECT_EQ(back.m_p[k].m_dMin, k * 0.5);
    EXPECT_EQ(back.m_p[k].m_bActive, k % 2);
    EXPECT_EQ(back.m_q[k].m_dValue, -k - 1.0);
    EXPECT_EQ(back.m_q[k].m_bActive, 1 - k % 2);
    EXPECT_EQ(back.m_q[k].m_nDimension, k);
  }
}

TEST(AQSystem, ASimpleLayerStoresKindNameAndThicknessOnly) {
  CLayer l(kUnitAquitard, "Clay");
  l.m_dThickness = 4.25;
  l.m_nCount = 9;
  l.m_values[3] = 7.0;
  CArchive ar;
  l.Serialize(ar);
  std::vector<std::uint8_t> bytes = ar.TakeBuffer();
  EXPECT_EQ(bytes.size(), 4u + 1u + 4u + 8u);  // INT, STR of four characters, DBL

  CLayer back;
  // Set before loading to show that the reader leaves the count alone: 3 stays, not the 9 of the
  // source. In the same way m_values[3] keeps its default 1e-6 rather than 7.
  back.m_nCount = 3;
  CArchive in(std::move(bytes));
  back.Serialize(in);
  EXPECT_EQ(back.m_nKind, kUnitAquitard);
  EXPECT_EQ(back.m_strName, "Clay");
  EXPECT_EQ(back.m_dThickness, 4.25);
  EXPECT_EQ(back.m_nCount, 3);
  EXPECT_EQ(back.m_values[3], 1e-6);
}

// ---- the document's system

namespace {

// The order of the members matters: ui and profile are passed to the document's constructor, so
// they must be built before it, and they are destroyed after it.
struct Doc {
  CRecordingUi ui;
  CMemoryProfile profile;
  CVeldDoc doc{ui, profile};
};

fs::path OutputFile(const std::string& strName) {
  const fs::path dir = fs::path(VELD_TEST_OUTPUT_DIR) / "aq_system_test";
  fs::create_directories(dir);
  return dir / strName;
}

// A file that cannot be opened gives an empty vector, so two failed reads would compare equal. The
// callers therefore assert that the save succeeded first.
std::vector<std::uint8_t> FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(AQSystemDocument, ANewDocumentHoldsItsLayersAndAMultiLayerSystem) {
  Doc d;
  ASSERT_EQ(d.doc.m_layers.size(), 3u);
  // The document's plain layer list runs in the opposite order to the units of its system, from
  // "Aquifer 2" to "Aquifer 1".
  const std::pair<int, const char*> layers[] = {{1, "Aquifer 2"}, {2, "Aquitard 1"}, {1, "Aquifer 1"}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(d.doc.m_layers[i]->m_nKind, layers[i].first);
    EXPECT_EQ(d.doc.m_layers[i]->m_strName, layers[i].second);
  }
  const CAQSystem& sys = d.doc.m_aqSystem;
  // The document sets up its own system: a CAQSystem on its own starts in the single-layer model
  // with one layer per unit.
  EXPECT_EQ(sys.GetType(), kMultiLayerModel);
  EXPECT_EQ(UnitNames(sys), (Names{"Aquifer 1", "Aquitard 1", "Aquifer 2"}));
  EXPECT_EQ(LayerNames(sys, 0), (Names{"Soil", "Weathered Bedrock", "Bedrock"}));
  const double thickness[] = {15.0, 25.0, 55.0};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(sys.GetLayer(0, i)->m_thickness.m_dValue, thickness[i]);
    EXPECT_EQ(sys.GetLayer(0, i)->m_nSublayers, 3);
  }
  EXPECT_EQ(LayerNames(sys, 1), Names{"Layer 1"});
}

// The system and the layer list are not part of the data-set file: a saved data set
// reopens with the system a new document has, and its bytes do not depend on them.
TEST(AQSystemDocument, ADataSetWithItsThreeUnitSystemSavesAndReopensEqual) {
  Doc saved;
  const fs::path path = OutputFile("three_units.vdr");
  ASSERT_EQ(saved.doc.OnSaveDocument(path), 1);
  const std::vector<std::uint8_t> bytes = FileBytes(path);

  Doc reopened;
  ASSERT_EQ(reopened.doc.OnOpenDocument(path), 1);
  EXPECT_EQ(Describe(reopened.doc.m_aqSystem), Describe(saved.doc.m_aqSystem));
  EXPECT_EQ(UnitNames(reopened.doc.m_aqSystem), (Names{"Aquifer 1", "Aquitard 1", "Aquifer 2"}));
  ASSERT_EQ(reopened.doc.m_layers.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_EQ(reopened.doc.m_layers[i]->m_strName, saved.doc.m_layers[i]->m_strName);

  // Edits of the system and the layers leave the file as it was.
  Edit(saved.doc.m_aqSystem);
  // Emptying the list is the strongest change to it; the bytes of the second file must still match
  // the first.
  saved.doc.m_layers.clear();
  const fs::path path2 = OutputFile("three_units_edited.vdr");
  ASSERT_EQ(saved.doc.OnSaveDocument(path2), 1);
  EXPECT_EQ(FileBytes(path2), bytes);
}

// ---- property sheets through the UI

namespace {

// Stands in for the user at the three property sheets: it keeps what each sheet was shown and
// answers with a prepared record, or with Cancel while none is set.
class CSheetScriptUi : public CRecordingUi {
public:
  bool RunAQSystemSheet(AQSystemSheetRecord& rec) override { return Answer(rec, m_system, m_systemSeen); }
  bool RunAQUnitSheet(AQUnitSheetRecord& rec) override { return Answer(rec, m_unit, m_unitSeen); }
  bool RunAQLayerSheet(AQLayerSheetRecord& rec) override { return Answer(rec, m_layer, m_layerSeen); }

  std::optional<AQSystemSheetRecord> m_system;  // none: Cancel
  std::optional<AQUnitSheetRecord> m_unit;
  std::optional<AQLayerSheetRecord> m_layer;
  std::vector<AQSystemSheetRecord> m_systemSeen;
  std::vector<AQUnitSheetRecord> m_unitSeen;
  std::vector<AQLayerSheetRecord> m_layerSeen;

private:
  template <class R>
  bool Answer(R& rec, const std::optional<R>& answer, std::vector<R>& seen) {
    // The copy is taken before the answer overwrites rec, so the list holds what the object
    // offered rather than what it got back.
    seen.push_back(rec);
    if (!answer) return false;
    rec = *answer;
    return true;
  }
};

}  // namespace

TEST(AQSystemDocument, PropertySheetsShowTheObjectAndTakeTheirValuesOnlyAfterOk) {
  Doc d;
  // Set before the layer sheet opens, so that its units label can be traced to the document.
  d.doc.m_strLengthUnits = "m";
  CAQSystem& sys = d.doc.m_aqSystem;
  CSheetScriptUi ui;

  // Cancel leaves every object as it was.
  const std::string before = Describe(sys);
  EXPECT_FALSE(sys.EditProperties(ui, &d.doc));
  EXPECT_FALSE(sys.GetUnit(1)->EditProperties(ui, &d.doc));
  EXPECT_FALSE(sys.GetLayer(0, 1)->EditProperties(ui, &d.doc));
  EXPECT_EQ(Describe(sys), before);
  ASSERT_EQ(ui.m_systemSeen.size(), 1u);
  EXPECT_EQ(ui.m_systemSeen[0].strName, "Two-Aquifer System");
  // Index 1 stands for the multi-layer model and 0 for the single-layer one, as the answer given
  // below shows. The unit sheet likewise uses 1 for an aquitard and 0 for an aquifer.
  EXPECT_EQ(ui.m_systemSeen[0].nModelIndex, 1);
  ASSERT_EQ(ui.m_unitSeen.size(), 1u);
  EXPECT_EQ(ui.m_unitSeen[0].strName, "Aquitard 1");
  EXPECT_EQ(ui.m_unitSeen[0].nTypeIndex, 1);
  EXPECT_EQ(ui.m_unitSeen[0].bActive, 1);
  ASSERT_EQ(ui.m_layerSeen.size(), 1u);
  EXPECT_EQ(ui.m_layerSeen[0].strName, "Weathered Bedrock");
  EXPECT_EQ(ui.m_layerSeen[0].dThickness, 25.0);
  EXPECT_EQ(ui.m_layerSeen[0].nSublayers, 3);
  EXPECT_EQ(ui.m_layerSeen[0].strUnitsLabel, "m");  // the data set's length unit

  // OK takes the edited values.
  ui.m_system = AQSystemSheetRecord{"Basin", 0};
  ui.m_unit = AQUnitSheetRecord{"Confining Bed", 0, 0};
  ui.m_layer = AQLayerSheetRecord{"Saprolite", 31.5, 8, 1, "m"};
  // The layer goes first, while the system is still multi-layer. Once the system sheet has
  // switched the type, GetLayer(0, 1) would return the base layer and the edit would land there.
  EXPECT_TRUE(sys.GetLayer(0, 1)->EditProperties(ui, &d.doc));
  EXPECT_TRUE(sys.GetUnit(1)->EditProperties(ui, &d.doc));
  EXPECT_TRUE(sys.EditProperties(ui, &d.doc));
  EXPECT_EQ(sys.GetName(), "Basin");
  EXPECT_EQ(sys.GetType(), kSingleLayerModel);
  // The type chosen on the sheet reaches the units too, just as with a direct call of SetType.
  EXPECT_EQ(sys.GetUnit(1)->m_bMultiLayer, kSingleLayerModel);
  EXPECT_EQ(sys.GetUnitName(1), "Confining Bed");
  EXPECT_EQ(sys.GetUnit(1)->m_nUnitType, kUnitAquifer);
  EXPECT_EQ(sys.GetUnit(1)->m_bActive, 0);
  // The system is single-layer by now, so the edited sublayer is read from its list instead of
  // through GetLayer.
  const CAQLayer& l = *sys.GetUnit(0)->m_subLayers[1];
  EXPECT_EQ(l.GetName(), "Saprolite");
  EXPECT_EQ(l.m_thickness.m_dValue, 31.5);
  EXPECT_EQ(l.m_nSublayers, 8);
}
