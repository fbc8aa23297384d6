/*
 * Moves the values of an aquifer system, a unit or a layer between a plain record and the controls
 * of one property page. LoadRecord copies the record into the page's members, DoDataExchange pairs
 * each edited member with its control, and StoreRecord copies the members out again. The members
 * stand between the two, so a record must be loaded before the sheet shows and taken back after an
 * exchange has brought in the edits. User edits in the controls are reported through OnEditChange.
 */
#include "gui/editors/aq_system_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "gui/editors/editor_fields.h"
#include "gui/framework/data_exchange.h"
#include "gui/framework/number_edit.h"
#include "gui/framework/spin_buttons.h"

namespace veld {

namespace {

// textEdited fires for typing but not for setText, so filling the field from the record does not
// count as an edit. The page is the parent and deletes the field.
QLineEdit* MakeNameEdit(CMyPropertyPage* pPage) {
  auto* p = new QLineEdit(pPage);
  p->setObjectName(QStringLiteral("name"));
  QObject::connect(p, &QLineEdit::textEdited, pPage, &CMyPropertyPage::OnEditChange);
  return p;
}

// activated fires on a user's choice, even of the item already shown, and not on setCurrentIndex.
// The order of the items fixes the index that DDX_CBIndex exchanges.
QComboBox* MakeList(CMyPropertyPage* pPage, const char* pszName, const QStringList& items) {
  auto* p = new QComboBox(pPage);
  p->setObjectName(QString::fromLatin1(pszName));
  p->addItems(items);
  QObject::connect(p, &QComboBox::activated, pPage, &CMyPropertyPage::OnEditChange);
  return p;
}

// The position in this list is the value of m_nModelIndex: 0 for single-layer, 1 for multi-layer.
// Reordering the texts would change the meaning of the index in the records.
QStringList ModelChoices() {
  return {QObject::tr("Single-layer model"), QObject::tr("Multi-layer model")};
}

}  // namespace

// ---- System

CAQSystemPage::CAQSystemPage(const FrameworkEnv& env, QWidget* pParent)
    : CMyPropertyPage(env, pParent),
      m_pName(MakeNameEdit(this)),
      m_pModel(MakeList(this, "model", ModelChoices())) {
  SetCaption(tr("System"));
  SetHelpKey(kAquiferSystemHelpKey);
  QGridLayout* pGrid = MakePageGrid(this);
  AddRow(pGrid, tr("&Name:"), m_pName);
  AddRow(pGrid, tr("Model:"), m_pModel);
}

// Sets members and no controls; the values become visible when an exchange next runs.
void CAQSystemPage::LoadRecord(const Record& rec) {
  m_strName = rec.strName;
  m_nModelIndex = rec.nModelIndex;
}

void CAQSystemPage::StoreRecord(Record& rec) const {
  rec.strName = m_strName;
  rec.nModelIndex = m_nModelIndex;
}

void CAQSystemPage::DoDataExchange(CDataExchange& dx) {
  DDX_Text(dx, m_pName, m_strName);
  DDX_CBIndex(dx, m_pModel, m_nModelIndex);
}

// ---- Unit

CAQUnitPage::CAQUnitPage(const FrameworkEnv& env, QWidget* pParent)
    : CMyPropertyPage(env, pParent),
      m_pName(MakeNameEdit(this)),
      m_pType(MakeList(this, "type", {tr("Aquifer"), tr("Aquitard")})),
      m_pActive(new QCheckBox(tr("&Active"), this)) {
  SetCaption(tr("Unit"));
  SetHelpKey(kAquiferSystemHelpKey);
  m_pActive->setObjectName(QStringLiteral("active"));
  // clicked, unlike toggled, stays silent when the exchange sets the box from the program.
  connect(m_pActive, &QCheckBox::clicked, this, &CMyPropertyPage::OnEditChange);
  QGridLayout* pGrid = MakePageGrid(this);
  AddRow(pGrid, tr("&Name:"), m_pName);
  AddRow(pGrid, QString(), m_pType);
  AddRow(pGrid, QString(), m_pActive);
}

void CAQUnitPage::LoadRecord(const Record& rec) {
  m_strName = rec.strName;
  m_bActive = rec.bActive;
  m_nTypeIndex = rec.nTypeIndex;
}

void CAQUnitPage::StoreRecord(Record& rec) const {
  rec.strName = m_strName;
  rec.bActive = m_bActive;
  rec.nTypeIndex = m_nTypeIndex;
}

void CAQUnitPage::DoDataExchange(CDataExchange& dx) {
  DDX_Text(dx, m_pName, m_strName);
  DDX_CBIndex(dx, m_pType, m_nTypeIndex);
  DDX_Check(dx, m_pActive, m_bActive);
}

// ---- Layer

CAQLayerPage::CAQLayerPage(const FrameworkEnv& env, QWidget* pParent)
    : CMyPropertyPage(env, pParent),
      m_pName(MakeNameEdit(this)),
      m_pThickness(MakeNumberField(this, "thickness")),
      m_pSublayers(new CIntegerEdit(this)),
      m_pDoublePorosity(new QCheckBox(tr("&Double-porosity layer"), this)),
      m_pUnits(new QLabel(this)) {
  SetCaption(tr("Layer"));
  SetHelpKey(kAquiferSystemHelpKey);
  m_pSublayers->setObjectName(QStringLiteral("sublayers"));
  m_pDoublePorosity->setObjectName(QStringLiteral("doublePorosity"));
  m_pUnits->setObjectName(QStringLiteral("units"));
  connect(m_pThickness, &QLineEdit::textEdited, this, &CMyPropertyPage::OnEditChange);
  connect(m_pSublayers, &QLineEdit::textEdited, this, &CMyPropertyPage::OnEditChange);
  connect(m_pDoublePorosity, &QCheckBox::clicked, this, &CMyPropertyPage::OnEditChange);

  QGridLayout* pGrid = MakePageGrid(this);
  AddRow(pGrid, tr("&Name:"), m_pName);
  AddRow(pGrid, tr("&Thickness:"), m_pThickness);
  // The units go in column 2 of the grid's last row, so this must follow the thickness row
  // directly; after the next AddRow they would stand beside the sublayers.
  pGrid->addWidget(m_pUnits, pGrid->rowCount() - 1, 2);
  // The arrows get the same limits as the DDX_IntRange check below, so they and the typed values
  // agree.
  const SpinButtons spin = MakeSpinButtons(this, m_pSublayers, kMinSublayers, kMaxSublayers, &m_nSublayers);
  spin.pUp->setObjectName(QStringLiteral("sublayersUp"));
  spin.pDown->setObjectName(QStringLiteral("sublayersDown"));
  // AddRow places a single widget, so the edit and its arrows are wrapped in one without margins;
  // the edit itself is passed along as the last argument.
  auto* pSublayers = new QWidget(this);
  auto* pRow = new QHBoxLayout(pSublayers);
  pRow->setContentsMargins(0, 0, 0, 0);
  pRow->addWidget(m_pSublayers);
  pRow->addLayout(spin.pLayout);
  AddRow(pGrid, tr("&Sublayers:"), pSublayers, m_pSublayers);
  AddRow(pGrid, QString(), m_pDoublePorosity);
}

void CAQLayerPage::LoadRecord(const Record& rec) {
  m_strName = rec.strName;
  m_dThickness = rec.dThickness;
  m_nSublayers = rec.nSublayers;
  m_bDoublePorosity = rec.bDoublePorosity;
  m_strUnitsLabel = rec.strUnitsLabel;
}

// CAQPropSheet::GetRecord starts from a new record, so every field has to be written here, even
// the units text that the page does not let the user change. A field left out would lose its
// loaded value.
void CAQLayerPage::StoreRecord(Record& rec) const {
  rec.strName = m_strName;
  rec.dThickness = m_dThickness;
  rec.nSublayers = m_nSublayers;
  rec.bDoublePorosity = m_bDoublePorosity;
  rec.strUnitsLabel = m_strUnitsLabel;
}

bool CAQLayerPage::OnInitDialog() {
  const bool b = CMyPropertyPage::OnInitDialog();
  // The units label takes no part in DoDataExchange, so its text is set once here.
  m_pUnits->setText(QString::fromStdString(m_strUnitsLabel));
  return b;
}

void CAQLayerPage::DoDataExchange(CDataExchange& dx) {
  DDX_Check(dx, m_pDoublePorosity, m_bDoublePorosity);
  DDX_Text(dx, m_pName, m_strName);
  DDX_Text(dx, m_pThickness, m_dThickness);
  DDX_IntRange(dx, m_pSublayers, m_nSublayers, kMinSublayers, kMaxSublayers);
}

}  // namespace veld
