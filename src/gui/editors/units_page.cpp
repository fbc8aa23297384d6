#include "gui/editors/units_page.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "gui/framework/data_exchange.h"
#include "gui/framework/quick_tip_ctrl.h"
#include "model/test_type.h"
#include "model/units.h"

namespace veld {

namespace {

const char* const kLengths[] = {"ft", "m", "cm"};
const char* const kTimes[] = {"sec", "min", "day"};
const char* const kConductivities[] = {
    "consistent", "ft/sec", "ft/min", "ft/day",         "m/sec",          "m/min",         "m/day",
    "cm/sec",     "cm/min", "cm/day", "gal/sec/sq. ft", "gal/min/sq. ft", "gal/day/sq. ft"};

// The spelling of a volume rate with its cube written out ("cu. m/day", older data sets
// and the rate labels of consistent units) as the list writes it ("m\u00b3/day"); any other
// text as it is.
QString ListSpelling(const QString& q) {
  static const QRegularExpression cubic(QStringLiteral("^cu\\.\\s*(ft|m|cm)\\s*/"));
  QString s = q.trimmed();
  s.replace(cubic, QStringLiteral("\\1\u00b3/"));
  return s;
}

constexpr const char* kLoadedIndex = "veldLoadedIndex";

// A list exchanged as its text: the item equal to the text, else the item of the same unit
// spelled the list's way, else the first that begins with it. A unit the list does not
// offer at all (a week, say, from an older data set) is added to it, so that it is shown,
// not a blank. The stored text is given back as it was unless the user chose another
// item: an OK that changes nothing leaves the data set's texts alone.
void DDX_UnitList(CDataExchange& dx, QComboBox* pList, std::string& str) {
  if (dx.Failed()) return;
  if (dx.m_bSaveAndValidate) {
    const int i = pList->currentIndex();
    const QVariant loaded = pList->property(kLoadedIndex);
    if (i >= 0 && (!loaded.isValid() || i != loaded.toInt())) str = pList->currentText().toStdString();
    return;
  }
  const QString q = QString::fromStdString(str);
  int i = pList->findText(q, Qt::MatchExactly);
  if (i < 0 && !q.isEmpty()) i = pList->findText(ListSpelling(q), Qt::MatchExactly);
  if (i < 0 && !q.isEmpty()) i = pList->findText(q, Qt::MatchStartsWith);
  if (i < 0 && !q.trimmed().isEmpty()) {
    pList->addItem(q);
    i = pList->count() - 1;
  }
  pList->setCurrentIndex(i);
  pList->setProperty(kLoadedIndex, i);
}

}  // namespace

std::span<const char* const> RateUnitChoices() {
  // The superscript three is U+00B3, the byte 0xB3 of the Windows code page in which data
  // sets of the Windows era keep these texts.
  static constexpr const char* kRates[] = {"consistent",   "ft\u00b3/sec", "ft\u00b3/min", "ft\u00b3/day",
                                           "m\u00b3/sec",  "m\u00b3/min",  "m\u00b3/day",  "gal/sec",
                                           "gal/min",      "gal/day",      "Imp. gal/sec", "Imp. gal/min",
                                           "Imp. gal/day", "L/sec",        "L/min",        "L/day"};
  return kRates;
}

QComboBox* MakeUnitList(QWidget* pParent, const char* pszName, std::span<const char* const> items) {
  auto* p = new QComboBox(pParent);
  p->setObjectName(QString::fromLatin1(pszName));
  for (const char* pItem : items) p->addItem(QString::fromUtf8(pItem));
  return p;
}

CUnitsPage::CUnitsPage(const FrameworkEnv& env, QWidget* pParent)
    : CMyPropertyPage(env, pParent),
      m_pLength(MakeUnitList(this, "length", kLengths)),
      m_pTime(MakeUnitList(this, "time", kTimes)),
      m_pRate(MakeUnitList(this, "rate", RateUnitChoices())),
      m_pHyK(MakeUnitList(this, "conductivity", kConductivities)) {
  SetCaption(tr("Units"));
  SetHelpKey("Units");
  auto* pLayout = new QVBoxLayout(this);
  auto* pData = new QGroupBox(tr("Data"), this);
  auto* pDataForm = new QFormLayout(pData);
  pDataForm->addRow(tr("&L:"), m_pLength);
  pDataForm->addRow(tr("&T:"), m_pTime);
  auto* pRateGroup = new QGroupBox(tr("Pumping Rate"), this);
  auto* pRateForm = new QFormLayout(pRateGroup);
  pRateForm->addRow(tr("&Q:"), m_pRate);
  pRateForm->addRow(new QLabel(tr("(for pumping or constant-head tests only)"), this));
  auto* pKGroup = new QGroupBox(tr("Hydraulic Conductivity"), this);
  auto* pKForm = new QFormLayout(pKGroup);
  pKForm->addRow(tr("&K:"), m_pHyK);
  auto* pNote = new QLabel(
      QStringLiteral("To report units of m\u00b2/day for T (transmissivity), select units of m/day for K."),
      this);
  pNote->setWordWrap(true);
  pKForm->addRow(pNote);
  for (QWidget* p :
       {static_cast<QWidget*>(pData), static_cast<QWidget*>(pRateGroup), static_cast<QWidget*>(pKGroup)})
    pLayout->addWidget(p);
  pLayout->addStretch(1);
  for (QComboBox* p : {m_pLength, m_pTime, m_pRate, m_pHyK})
    connect(p, &QComboBox::activated, this, &CMyPropertyPage::OnEditChange);
}

void CUnitsPage::SetUnits(const std::string& strLength, const std::string& strTime,
                          const std::string& strRate, const std::string& strHyK) {
  m_units.m_strLengthUnits = strLength;
  m_units.m_strTimeUnits = strTime;
  if (m_nTestType != kTestSlug) m_units.m_strRateUnits = strRate;
  m_units.m_strHyKUnits = strHyK;
}

void CUnitsPage::SetTestType(int nTestType) {
  m_nTestType = nTestType;
  m_bPassOn = true;
}

void CUnitsPage::UpdateDerivedUnits() {
  m_units = m_units.WithDerivedStrings();
}

bool CUnitsPage::OnInitDialog() {
  m_pRate->setEnabled(m_nTestType != kTestSlug);
  QuickTips().AddTool(m_pLength, tr("Length units"));
  QuickTips().AddTool(m_pTime, tr("Time units"));
  QuickTips().AddTool(m_pRate, tr("Pumping rate units"));
  QuickTips().AddTool(m_pHyK, tr("Hydraulic conductivity units"));
  return CMyPropertyPage::OnInitDialog();
}

void CUnitsPage::DoDataExchange(CDataExchange& dx) {
  DDX_UnitList(dx, m_pLength, m_units.m_strLengthUnits);
  DDX_UnitList(dx, m_pTime, m_units.m_strTimeUnits);
  DDX_UnitList(dx, m_pRate, m_units.m_strRateUnits);
  DDX_UnitList(dx, m_pHyK, m_units.m_strHyKUnits);
}

bool CUnitsPage::OnKillActive() {
  if (!CMyPropertyPage::OnKillActive()) return false;
  UpdateDerivedUnits();
  if (m_bPassOn && fnPassOn) fnPassOn(m_units);
  SaveUnitsDefaults(Env().profile, m_units, m_nTestType);
  return true;
}

CUnitsSheet::CUnitsSheet(const FrameworkEnv& env, QWidget* pParent)
    : CMyPropertySheet(env, tr("Units"), pParent), m_page(env, this) {
  SetNoApply();
  m_bHelpToPage = true;
  AddPage(&m_page);
}

bool RunUnitsSheet(const FrameworkEnv& env, UnitsRecord& units, int nTestType, QWidget* pParent) {
  CUnitsSheet sheet(env, pParent);
  // The four choices, and the derived strings as the document has them, so that a choice
  // left empty keeps them; then the test type.
  sheet.m_page.m_units = units;
  sheet.SetTestType(nTestType);
  if (sheet.DoModal() != IDOK) return false;
  units = sheet.m_page.m_units;
  return true;
}

}  // namespace veld
