/*
 * Shows an aquifer system as a tree of units and layers and changes it in place through in-place
 * labels and context menus. Each item carries the address of its object, and the items are thrown
 * away and rebuilt after every command. Because a rebuild takes its texts from the objects, the
 * labels must be stored into them first; Change keeps that order for the menus and OnModelChanged
 * repeats it for the model list. Commands remember an object rather than a position and look the
 * position up when they run.
 */
#include "gui/editors/aq_system_tree.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>
#include <array>
#include <memory>

#include "gui/editors/aq_system_pages.h"
#include "gui/framework/data_exchange.h"
#include "model/aq_system.h"

namespace veld {

namespace {

constexpr int kImageSize = 16;

// The item images: a grey system, a sandy aquifer, a clayey aquitard, a plain layer.
QIcon TreeImage(int nImage) {
  // The order must follow AQTreeImage, whose values 0 to 3 index this array.
  static const std::array<QColor, 4> kColours = {QColor(0x80, 0x80, 0x80), QColor(0xE8, 0xC8, 0x60),
                                                 QColor(0x90, 0x60, 0x30), QColor(0xC0, 0xD8, 0xF0)};
  QPixmap pixmap(kImageSize, kImageSize);
  // A new pixmap has undefined contents, so it is filled before drawing.
  pixmap.fill(Qt::white);
  QPainter painter(&pixmap);
  painter.setPen(Qt::black);
  painter.setBrush(kColours[static_cast<std::size_t>(nImage)]);
  // With a size of 16 this is an 11 by 9 rectangle at (2, 3). The one-pixel pen adds a pixel each
  // way, so it covers 2 to 13 across and 3 to 12 down, which leaves equal margins on opposite
  // sides.
  painter.drawRect(2, 3, kImageSize - 5, kImageSize - 7);
  return QIcon(pixmap);
}

// The object name identifies the action independently of its translated text.
QAction* AddCommand(QMenu& menu, const QString& strText, const char* pszName, bool bEnabled) {
  QAction* p = menu.addAction(strText);
  p->setObjectName(QString::fromLatin1(pszName));
  p->setEnabled(bEnabled);
  return p;
}

}  // namespace

CAQSystemTree::CAQSystemTree(QWidget* pParent) : QTreeWidget(pParent) {
  setHeaderHidden(true);
  setColumnCount(1);
  // A label opens for editing with the platform's edit key or a click on an item already selected;
  // a double-click is not among the triggers.
  setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
}

void CAQSystemTree::SetSystem(CAQSystem* pSystem) {
  m_pSystem = pSystem;
  Fill();
}

// Deletes all items, so any QTreeWidgetItem pointer held from before is invalid afterwards. Labels
// not yet stored are lost, and without a system the tree stays empty.
void CAQSystemTree::Fill() {
  clear();
  if (!m_pSystem) return;
  // The parameter type converts each object to CMyObject* before its address is stored, so
  // ObjectOf can cast the number back to exactly that type. The item does not own the object.
  auto item = [](QTreeWidgetItem* pItem, CMyObject* pObject, int nImage) {
    pItem->setText(0, QString::fromStdString(pObject->GetName()));
    pItem->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(pObject)));
    pItem->setIcon(0, TreeImage(nImage));
    // Tree widget items are not editable by default.
    pItem->setFlags(pItem->flags() | Qt::ItemIsEditable);
    return pItem;
  };
  QTreeWidgetItem* pRoot = item(new QTreeWidgetItem(this), m_pSystem, kImageSystem);
  for (int n = 0; n < m_pSystem->GetUnitCount(); ++n) {
    CAQUnit* pUnit = m_pSystem->GetUnit(n);
    QTreeWidgetItem* pUnitItem = item(new QTreeWidgetItem(pRoot), pUnit,
                                      pUnit->m_nUnitType == kUnitAquitard ? kImageAquitard : kImageAquifer);
    for (int i = 0; i < pUnit->GetLayerCount(); ++i)
      item(new QTreeWidgetItem(pUnitItem), pUnit->GetLayer(i), kImageLayer);
  }
  expandAll();
}

CMyObject* CAQSystemTree::ObjectOf(const QTreeWidgetItem* pItem) const {
  return pItem ? reinterpret_cast<CMyObject*>(pItem->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

// The iterator takes a non-const tree, hence the cast; the walk changes nothing. Gives null when
// no item carries the object.
QTreeWidgetItem* CAQSystemTree::ItemOf(const CMyObject* pObject) const {
  for (QTreeWidgetItemIterator it(const_cast<CAQSystemTree*>(this)); *it; ++it)
    if (ObjectOf(*it) == pObject) return *it;
  return nullptr;
}

// Writes through the addresses saved by the last Fill, so it must run while all the objects shown
// still exist, that is before a command that may delete one.
void CAQSystemTree::StoreNames() {
  for (QTreeWidgetItemIterator it(this); *it; ++it)
    if (CMyObject* p = ObjectOf(*it)) p->SetName((*it)->text(0).toStdString());
}

// Compares addresses without reading through pObject, so it may be asked about an object that has
// been deleted. On false, n is no valid position.
bool CAQSystemTree::FindUnit(const CMyObject* pObject, int& n) const {
  for (n = 0; m_pSystem && n < m_pSystem->GetUnitCount(); ++n)
    if (m_pSystem->GetUnit(n) == pObject) return true;
  return false;
}

// Positions count from 0, the layer's within its unit. On false neither n nor i may be used.
bool CAQSystemTree::FindLayer(const CMyObject* pObject, int& n, int& i) const {
  for (n = 0; m_pSystem && n < m_pSystem->GetUnitCount(); ++n)
    for (i = 0; i < m_pSystem->GetLayerCount(n); ++i)
      if (m_pSystem->GetLayer(n, i) == pObject) return true;
  return false;
}

// The order matters: the labels are saved while their objects exist, then the change runs, then
// the items are rebuilt. Filling without storing would undo names just typed, and storing after a
// deletion would write to a deleted object.
template <class F>
void CAQSystemTree::Change(F&& fn) {
  if (!m_pSystem) return;
  StoreNames();
  fn();
  Fill();
}

void CAQSystemTree::AddUnitCommands(QMenu& menu, int n) {
  const bool bMulti = m_pSystem->IsMultiLayer();
  CAQUnit* pUnit = m_pSystem->GetUnit(n);
  // Wraps an operation so that it captures the unit's address and finds its index only when
  // triggered. If the unit is gone the operation is skipped, though the tree is still refilled.
  auto onUnit = [this, pUnit](auto op) {
    return [this, pUnit, op] {
      Change([&] {
        if (int n2 = 0; FindUnit(pUnit, n2)) op(*m_pSystem, n2);
      });
    };
  };
  connect(AddCommand(menu, tr("Insert &Aquifer"), "insertAquifer", bMulti), &QAction::triggered, this,
          onUnit([](CAQSystem& s, int k) { s.InsertAquifer(k); }));
  connect(AddCommand(menu, tr("Insert Aqui&tard"), "insertAquitard", bMulti), &QAction::triggered, this,
          onUnit([](CAQSystem& s, int k) { s.InsertAquitard(k); }));
  connect(AddCommand(menu, tr("&Delete Unit"), "deleteUnit", bMulti), &QAction::triggered, this,
          onUnit([](CAQSystem& s, int k) { s.DeleteUnit(k); }));
  menu.addSeparator();
  // Moving depends on position alone, not on the model type. With three units, the one at 0 cannot
  // move up and the one at 2 cannot move down.
  connect(AddCommand(menu, tr("Move &Up"), "moveUp", n > 0), &QAction::triggered, this,
          onUnit([](CAQSystem& s, int k) { s.MoveUnitUp(k); }));
  connect(AddCommand(menu, tr("Move &Down"), "moveDown", n < m_pSystem->GetUnitCount() - 1),
          &QAction::triggered, this, onUnit([](CAQSystem& s, int k) { s.MoveUnitDown(k); }));
  menu.addSeparator();
  connect(AddCommand(menu, tr("Add &Layer"), "addLayer", bMulti), &QAction::triggered, this,
          onUnit([](CAQSystem& s, int k) { s.AddLayer(k, std::string()); }));
}

void CAQSystemTree::AddLayerCommands(QMenu& menu, int n, int i) {
  const bool bMulti = m_pSystem->IsMultiLayer();
  CAQLayer* pLayer = m_pSystem->GetLayer(n, i);
  // Same scheme as for units, but both indices are looked up again, since the layer's unit may
  // have shifted too.
  auto onLayer = [this, pLayer](auto op) {
    return [this, pLayer, op] {
      Change([&] {
        if (int n2 = 0, i2 = 0; FindLayer(pLayer, n2, i2)) op(*m_pSystem, n2, i2);
      });
    };
  };
  connect(AddCommand(menu, tr("&Insert Layer"), "insertLayer", bMulti), &QAction::triggered, this,
          onLayer([](CAQSystem& s, int k, int j) { s.InsertLayer(k, j); }));
  connect(AddCommand(menu, tr("&Delete Layer"), "deleteLayer", bMulti), &QAction::triggered, this,
          onLayer([](CAQSystem& s, int k, int j) { s.DeleteLayer(k, j); }));
  menu.addSeparator();
  connect(AddCommand(menu, tr("Move &Up"), "moveUp", i > 0), &QAction::triggered, this,
          onLayer([](CAQSystem& s, int k, int j) { s.MoveLayerUp(k, j); }));
  // The limit is the layer count of this unit, so the last layer of a unit has Move Down disabled
  // even when another unit follows.
  connect(AddCommand(menu, tr("Move &Down"), "moveDown", i < m_pSystem->GetLayerCount(n) - 1),
          &QAction::triggered, this, onLayer([](CAQSystem& s, int k, int j) { s.MoveLayerDown(k, j); }));
}

void CAQSystemTree::AddPropertiesCommand(QMenu& menu, CMyObject* pObject) {
  menu.addSeparator();
  connect(AddCommand(menu, tr("&Properties..."), "properties", m_pUi != nullptr), &QAction::triggered, this,
          [this, pObject] {
            // Running the sheet inside Change means it opens with the labels as typed, and a name
            // edited there appears in the tree afterwards.
            Change([&] {
              // The object may have gone since the menu was made.
              int n = 0, i = 0;
              if (m_pUi && (pObject == m_pSystem || FindUnit(pObject, n) || FindLayer(pObject, n, i)))
                pObject->EditProperties(*m_pUi, m_pDoc);
            });
          });
}

// Gives null when there is no system or object, or when the object is not found in the system; the
// unique_ptr then frees the unfinished menu.
QMenu* CAQSystemTree::MakeContextMenu(QTreeWidgetItem* pItem) {
  CMyObject* pObject = ObjectOf(pItem);
  if (!m_pSystem || !pObject) return nullptr;
  auto pMenu = std::make_unique<QMenu>(this);
  int n = 0, i = 0;
  switch (pObject->GetObjectKind()) {
    case kObjectUnit:
      if (!FindUnit(pObject, n)) return nullptr;
      AddUnitCommands(*pMenu, n);
      break;
    case kObjectLayer:
      if (!FindLayer(pObject, n, i)) return nullptr;
      AddLayerCommands(*pMenu, n, i);
      break;
    default:
      // Any other kind must be the system itself, whose menu holds just Properties.
      if (pObject != m_pSystem) return nullptr;
      break;
  }
  AddPropertiesCommand(*pMenu, pObject);
  return pMenu.release();
}

void CAQSystemTree::contextMenuEvent(QContextMenuEvent* pEvent) {
  QTreeWidgetItem* pItem = itemAt(viewport()->mapFrom(this, pEvent->pos()));
  if (!pItem) return;
  setCurrentItem(pItem);
  // exec returns after the chosen command has run, so the menu outlives its own handlers. The
  // command refills the tree, so pItem must not be used after this.
  const std::unique_ptr<QMenu> pMenu(MakeContextMenu(pItem));
  if (pMenu) pMenu->exec(pEvent->globalPos());
}

// ---- Model page

CLayerListPage::CLayerListPage(const FrameworkEnv& env, QWidget* pParent)
    : CMyPropertyPage(env, pParent), m_pTree(new CAQSystemTree(this)), m_pModel(new QComboBox(this)) {
  SetCaption(tr("Model"));
  SetHelpKey(kAquiferSystemHelpKey);
  m_pTree->setObjectName(QStringLiteral("tree"));
  m_pModel->setObjectName(QStringLiteral("model"));
  m_pModel->addItems({tr("Single-layer model"), tr("Multi-layer model")});
  connect(m_pModel, &QComboBox::activated, this, &CLayerListPage::OnModelChanged);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(m_pTree, 1);
  auto* pRow = new QGridLayout;
  auto* pLabel = new QLabel(tr("Model:"), this);
  pLabel->setBuddy(m_pModel);
  pRow->addWidget(pLabel, 0, 0);
  pRow->addWidget(m_pModel, 0, 1);
  pRow->setColumnStretch(1, 1);
  pLayout->addLayout(pRow);
}

bool CLayerListPage::OnInitDialog() {
  // Taken from the system before the base class initialises the page, so the list starts on the
  // current type. The type's value serves directly as list index.
  if (m_pSystem) m_nModelIndex = m_pSystem->GetType();
  const bool b = CMyPropertyPage::OnInitDialog();
  // Without this context the Properties command would be disabled.
  m_pTree->SetEditContext(&Env().ui, m_pDoc);
  m_pTree->SetSystem(m_pSystem);
  return b;
}

void CLayerListPage::DoDataExchange(CDataExchange& dx) {
  DDX_CBIndex(dx, m_pModel, m_nModelIndex);
}

void CLayerListPage::OnModelChanged() {
  UpdateData(true);
  // The list also signals when the same item is picked again; that leaves the system alone.
  if (!m_pSystem || m_nModelIndex == m_pSystem->GetType()) return;
  // SetType may alter the units and layers, so the names are saved before it and the tree is
  // rebuilt after it.
  m_pTree->StoreNames();
  m_pSystem->SetType(m_nModelIndex > 0 ? kMultiLayerModel : kSingleLayerModel);
  m_pTree->Fill();
}

bool CLayerListPage::Validate() {
  // The names go into the system first, whatever the base check then returns.
  m_pTree->StoreNames();
  return CMyPropertyPage::Validate();
}

}  // namespace veld
