#pragma once
// The aquifer-system tree and the Model page that holds it. The tree shows the
// system (root), its units (an aquifer or aquitard image) and their layers; item
// labels are edited in place and copied into the objects by StoreNames. Each
// item's context menu follows its object's kind and changes the system in place.
//
// The commands act on the object whose item was clicked, found by position, so
// two units or layers of the same name are never confused.

#include <QTreeWidget>

#include "gui/framework/my_property_page.h"

class QComboBox;
class QMenu;

namespace veld {

class CAQSystem;
class CMyObject;
class CVeldDoc;
class UiServices;

// Images of the tree's items.
enum AQTreeImage { kImageSystem = 0, kImageAquifer = 1, kImageAquitard = 2, kImageLayer = 3 };

class CAQSystemTree : public QTreeWidget {
  Q_OBJECT
public:
  explicit CAQSystemTree(QWidget* pParent = nullptr);

  // Where the property sheets of the items open, and the document whose units
  // they show (may be null).
  void SetEditContext(UiServices* pUi, const CVeldDoc* pDoc) {
    m_pUi = pUi;
    m_pDoc = pDoc;
  }
  // Attaches the tree to the system and fills it.
  void SetSystem(CAQSystem* pSystem);
  CAQSystem* GetSystem() const { return m_pSystem; }
  // Rebuilds the items from the system, all expanded.
  void Fill();
  // Copies every item's label into the name of its object.
  void StoreNames();

  CMyObject* ObjectOf(const QTreeWidgetItem* pItem) const;
  QTreeWidgetItem* ItemOf(const CMyObject* pObject) const;
  // The context menu of an item (its actions carry object names); the caller owns it.
  QMenu* MakeContextMenu(QTreeWidgetItem* pItem);

protected:
  void contextMenuEvent(QContextMenuEvent* pEvent) override;

private:
  // Runs a change of the system on the current labels, then shows the result.
  template <class F>
  void Change(F&& fn);
  void AddUnitCommands(QMenu& menu, int n);
  void AddLayerCommands(QMenu& menu, int n, int i);
  void AddPropertiesCommand(QMenu& menu, CMyObject* pObject);
  // Position of a unit, or of a layer and its unit; false when the object is gone.
  bool FindUnit(const CMyObject* pObject, int& n) const;
  bool FindLayer(const CMyObject* pObject, int& n, int& i) const;

  CAQSystem* m_pSystem = nullptr;
  UiServices* m_pUi = nullptr;
  const CVeldDoc* m_pDoc = nullptr;
};

// The Model page: the tree and the choice of single-layer or multi-layer model.
class CLayerListPage : public CMyPropertyPage {
  Q_OBJECT
public:
  explicit CLayerListPage(const FrameworkEnv& env, QWidget* pParent = nullptr);

  // The system the page shows and edits in place, and the document of its units.
  void SetSystem(CAQSystem* pSystem, const CVeldDoc* pDoc = nullptr) {
    m_pSystem = pSystem;
    m_pDoc = pDoc;
  }
  bool OnInitDialog() override;
  // The tree's labels become the objects' names, then the fields are checked.
  bool Validate() override;
  void OnModelChanged();

  CAQSystemTree& Tree() const { return *m_pTree; }
  int m_nModelIndex = -1;

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  CAQSystemTree* m_pTree;
  QComboBox* m_pModel;
  CAQSystem* m_pSystem = nullptr;
  const CVeldDoc* m_pDoc = nullptr;
};

}  // namespace veld
