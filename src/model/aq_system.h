#pragma once
// The layered description of the aquifer system beside the flat aquifer values:
// CAQSystem, an ordered list of units (aquifers and aquitards); CAQUnit, made of
// layers; CAQLayer, a thickness, a sublayer count and property parameters.
// The system is a single-layer model (each unit is its one base layer) or a
// multi-layer model (each unit is an ordered list of sublayers). CLayer is the
// simpler layer of the Layers grid page.
//
// Units and layers are addressed by 0-based index, or by name (exact,
// case-sensitive; the first match). Every operation refuses what lies outside
// its lists, an unknown name included, and changes nothing then; inserting,
// adding and deleting also wait for the multi-layer model.
//
// None of these objects is stored in the data-set file and no solution reads
// them; their own records serve copying through archives.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/my_object.h"
#include "model/parameter.h"

namespace veld {

class CArchive;
class CVeldDoc;
class UiServices;

// Unit types.
enum AQUnitType : std::int32_t { kUnitAquifer = 1, kUnitAquitard = 2 };
// Model types of a system (and the multi-layer flag of its units).
enum AQModelType : std::int32_t { kSingleLayerModel = 0, kMultiLayerModel = 1 };

// Bounds of a layer's sublayer count on its property page.
inline constexpr int kMinSublayers = 1;
inline constexpr int kMaxSublayers = 100;
// Property parameters P1..P7 and their copies Q1..Q7.
inline constexpr int kLayerProperties = 7;

// What the property sheets of the system, a unit and a layer show and give back.
struct AQSystemSheetRecord {
  std::string strName;
  int nModelIndex = -1;  // 0 single-layer, 1 multi-layer
};
struct AQUnitSheetRecord {
  std::string strName;
  int bActive = 0;
  int nTypeIndex = -1;  // 0 aquifer, 1 aquitard
};
struct AQLayerSheetRecord {
  std::string strName;
  double dThickness = 0.0;
  int nSublayers = 0;
  int bDoublePorosity = 0;  // shown on the page, never taken from or given to the layer
  std::string strUnitsLabel = "ft";
};

class CAQLayer : public CMyObject {
public:
  CAQLayer();
  // The defaults, then the name unless it is empty.
  explicit CAQLayer(const std::string& strName);

  // The thickness parameter's units label in the document's units.
  const std::string& GetThicknessUnits(const CVeldDoc* pDoc);

  AQLayerSheetRecord GetSheetRecord(const CVeldDoc* pDoc);
  void ApplySheetRecord(const AQLayerSheetRecord& rec);

  // Base fields, LONG reserved, thickness record, LONG sublayer count, P1..P7, Q1..Q7.
  void Serialize(CArchive& ar) override;
  bool EditProperties(UiServices& ui, const CVeldDoc* pDoc) override;

  std::int32_t m_nReserved = 0;  // stored, not otherwise used
  CParameter m_thickness;
  std::int32_t m_nSublayers = 1;
  std::array<CParameter, kLayerProperties> m_p;
  std::array<CParameter, kLayerProperties> m_q;
};

class CAQUnit : public CMyObject {
public:
  // The defaults ("New Unit", one base layer and one sublayer "Layer 1"), then the
  // type, and the name when one is given.
  explicit CAQUnit(std::int32_t nType = kUnitAquifer, const std::string& strName = {});

  bool IsMultiLayer() const { return m_bMultiLayer == kMultiLayerModel; }

  // The layers the unit presents: its sublayers in the multi-layer model, else
  // its one base layer (whatever the index asks for).
  int GetLayerCount() const;
  CAQLayer* GetLayer(int i) const;
  std::string GetLayerName(int i) const;  // empty for a layer that is not there
  // Entry i of the presented list; false when there is none.
  bool SetLayerName(int i, const std::string& strName);
  CAQLayer* SetLayerValue(int i, double dThickness);  // null when there is no entry i
  bool SetLayerFlag(int i, int nSublayers);
  // Index of the first sublayer of that name; -1 in the single-layer model.
  int FindLayer(const std::string& strName) const;

  // Multi-layer model only. Insert takes 0..count (count appends); the others an
  // existing index, moving up from 1 on and down up to the last but one. The last
  // sublayer may be deleted.
  CAQLayer* AddLayer(const std::string& strName);
  CAQLayer* InsertLayer(int i);
  bool DeleteLayer(int i);
  bool MoveLayerUp(int i);
  bool MoveLayerDown(int i);

  AQUnitSheetRecord GetSheetRecord() const;
  void ApplySheetRecord(const AQUnitSheetRecord& rec);

  // Base fields, LONG type, LONG multi-layer flag, LONG active flag, the base
  // layer's record, LONG sublayer count, each sublayer's record.
  void Serialize(CArchive& ar) override;
  bool EditProperties(UiServices& ui, const CVeldDoc* pDoc) override;

  std::int32_t m_nUnitType = kUnitAquifer;
  std::int32_t m_bMultiLayer = kSingleLayerModel;  // the system's model type
  std::int32_t m_bActive = 1;
  std::vector<std::unique_ptr<CAQLayer>> m_baseLayers;  // always exactly one
  std::vector<std::unique_ptr<CAQLayer>> m_subLayers;

private:
  std::vector<std::unique_ptr<CAQLayer>>& Presented();
  const std::vector<std::unique_ptr<CAQLayer>>& Presented() const;
};

class CAQSystem : public CMyObject {
public:
  // "Two-Aquifer System", single-layer: "Aquifer 1", "Aquitard 1", "Aquifer 2".
  CAQSystem();

  std::int32_t GetType() const { return m_nModelType; }
  bool IsMultiLayer() const { return m_nModelType == kMultiLayerModel; }
  // The model type, copied into every unit.
  void SetType(std::int32_t nType);

  int GetUnitCount() const { return static_cast<int>(m_units.size()); }
  CAQUnit* GetUnit(int n) const;
  std::string GetUnitName(int n) const;  // empty for a unit that is not there
  int FindUnit(const std::string& strName) const;
  bool SetUnitActive(int n, int bActive);

  // Forwarded to unit n.
  int GetLayerCount(int n) const;
  std::string GetLayerName(int n, int i) const;
  CAQLayer* GetLayer(int n, int i) const;
  bool SetLayerName(int n, int i, const std::string& strName);
  CAQLayer* SetLayerValue(int n, int i, double dThickness);
  bool SetLayerFlag(int n, int i, int nSublayers);

  // Multi-layer model only (the unit refuses otherwise).
  CAQLayer* AddLayer(int n, const std::string& strName);
  CAQLayer* InsertLayer(int n, int i);
  CAQLayer* InsertLayer(const std::string& strUnit, const std::string& strLayer);
  bool DeleteLayer(int n, int i);
  bool DeleteLayer(const std::string& strUnit, const std::string& strLayer);
  bool MoveLayerUp(int n, int i);
  bool MoveLayerUp(const std::string& strUnit, const std::string& strLayer);
  bool MoveLayerDown(int n, int i);
  bool MoveLayerDown(const std::string& strUnit, const std::string& strLayer);

  // A new unit ("New Unit", default layers) at n, 0..count; by name before the
  // named unit. Multi-layer model only.
  CAQUnit* InsertAquifer(int n);
  CAQUnit* InsertAquifer(const std::string& strUnit);
  CAQUnit* InsertAquitard(int n);
  CAQUnit* InsertAquitard(const std::string& strUnit);
  // Multi-layer model only.
  bool DeleteUnit(int n);
  bool DeleteUnit(const std::string& strUnit);
  // Both models.
  bool MoveUnitUp(int n);
  bool MoveUnitUp(const std::string& strUnit);
  bool MoveUnitDown(int n);
  bool MoveUnitDown(const std::string& strUnit);

  AQSystemSheetRecord GetSheetRecord() const;
  void ApplySheetRecord(const AQSystemSheetRecord& rec);

  // Base fields, LONG model type, LONG unit count, each unit's record.
  void Serialize(CArchive& ar) override;
  bool EditProperties(UiServices& ui, const CVeldDoc* pDoc) override;

  std::vector<std::unique_ptr<CAQUnit>> m_units;

private:
  CAQUnit* InsertUnit(int n, std::int32_t nType);
  std::int32_t m_nModelType = kSingleLayerModel;
};

// A layer of the Layers grid page.
class CLayer {
public:
  CLayer() = default;
  CLayer(std::int32_t nKind, const std::string& strName) : m_nKind(nKind), m_strName(strName) {}

  // INT kind, STR name, DBL thickness; the other fields are not stored.
  void Serialize(CArchive& ar);

  std::int32_t m_nKind = kUnitAquifer;
  std::string m_strName = "Aquifer";
  double m_dThickness = 1.0;
  std::int32_t m_nCount = 1;
  std::array<double, 8> m_values{1.0, 1.0, 1.0, 1e-6, 1.0, 1.0, 1.0, 1e-6};
};

}  // namespace veld
