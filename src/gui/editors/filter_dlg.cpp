/*
 * Builds the two filter dialogs, moves their values between the fields and the public members, and
 * turns the members into a filter record or a record into words. Each constructor reads the
 * remembered numbers into the members before any field is exchanged, so GetFilterSpec has values
 * to work with even if the dialog is never shown. On OK the shared handler reads the fields,
 * checks the order of the window times, and only then lets the derived class save its numbers and
 * closes the dialog. The description functions at the end need just a record, not a dialog.
 */
#include "gui/editors/filter_dlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStringList>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/editors/editor_fields.h"
#include "gui/framework/data_exchange.h"
#include "gui/framework/dialog_buttons.h"
#include "gui/framework/number_edit.h"
#include "gui/framework/spin_buttons.h"
#include "numerics/text_utils.h"

namespace veld {

namespace {
const char* const kMsgWindowReversed = "Minimum time > maximum time!";
// Upper limit of the typed times and thresholds; the retention interval has its own limit,
// kMaxInterval.
constexpr double kMaxNumber = 1e9;
// The lower limits for the log time and rate changes lie just above zero, so an entry of 0 is out
// of range for them, while the displacement change may be 0.
constexpr double kMinLogTimeChange = 1e-9;
constexpr double kMinRateChange = 1e-9;

}  // namespace

// ---- shared

CFilterDlg::CFilterDlg(const FrameworkEnv& env, QWidget* pParent) : CMyDialog(env, pParent) {}

// The fields must exist before the call, because their pointers go straight to the helper that
// ties them to the box.
QCheckBox* CFilterDlg::AddRule(const QString& strText, const char* pszName,
                               std::initializer_list<QWidget*> fields) {
  return MakeSwitchCheck(this, strText, pszName, fields);
}

// Creates the window's three controls and stores them in the base members, which are null until
// then. Each dialog's constructor calls it once while filling its layout, so the pointers are set
// before ExchangeWindow or OnOK uses them.
QGroupBox* CFilterDlg::MakeWindowGroup() {
  m_pFrom = MakeNumberField(this, "fromTime");
  m_pTo = MakeNumberField(this, "toTime");
  m_pWindow = AddRule(tr("&Apply filters within time window"), "window", {m_pFrom, m_pTo});
  auto* pFrom = new QLabel(tr("&From:"), this);
  auto* pTo = new QLabel(tr("&To:"), this);
  // The buddy link lets the mnemonic in the label move the focus to the field, which has no
  // caption of its own.
  pFrom->setBuddy(m_pFrom);
  pTo->setBuddy(m_pTo);
  auto* pGroup = new QGroupBox(tr("Filter Window"), this);
  auto* pGrid = new QGridLayout(pGroup);
  pGrid->addWidget(m_pWindow, 0, 0, 1, 4);
  pGrid->addWidget(pFrom, 1, 0);
  pGrid->addWidget(m_pFrom, 1, 1);
  pGrid->addWidget(pTo, 1, 2);
  pGrid->addWidget(m_pTo, 1, 3);
  return pGroup;
}

// Each range check here sees one time by itself. Whether From lies before To can be tested only
// when both have been read, so OnOK does that.
void CFilterDlg::ExchangeWindow(CDataExchange& dx) {
  DDX_Check(dx, m_pWindow, m_bWindow);
  DDX_Text(dx, m_pFrom, m_dFromTime);
  DDV_MinMaxDouble(dx, m_pFrom, m_dFromTime, 0.0, kMaxNumber);
  DDX_Text(dx, m_pTo, m_dToTime);
  DDV_MinMaxDouble(dx, m_pTo, m_dToTime, 0.0, kMaxNumber);
}

// The order test follows UpdateData because it compares members that the exchange has just filled.
// It applies only while the window is ticked, and equal times pass: 5 to 5 is accepted, 10 to 5 is
// refused and the focus goes to From. With the window off, 10 to 5 is accepted and saved as it
// stands.
void CFilterDlg::OnOK() {
  if (!UpdateData(true)) return;
  if (m_bWindow && m_dFromTime > m_dToTime) {
    Env().ui.Message(kMsgWindowReversed, MsgIcon::Exclamation);
    m_pFrom->setFocus(Qt::OtherFocusReason);
    return;
  }
  // Both refusals return before this point, so numbers that were turned down do not reach the
  // settings.
  SaveNumbers();
  EndDialog(IDOK);
}

// ---- observations

CObsFilterDlg::CObsFilterDlg(const FrameworkEnv& env, QWidget* pParent)
    : CFilterDlg(env, pParent),
      m_pMinLogTime(MakeNumberField(this, "minLogTimeChange")),
      m_pMinValue(MakeNumberField(this, "minDisplacementChange")),
      m_pInterval(new CIntegerEdit(this)) {
  setWindowTitle(tr("Observation Filters"));
  SetHelpKey("Observations Tab (Wells)");
  const Profile& profile = env.profile;
  m_dMinLogTimeChange = profile.GetProfileDouble(kObsFiltersSection, "MinLogTimeChange", "0.1");
  m_dMinValueChange = profile.GetProfileDouble(kObsFiltersSection, "MinDisplacementChange", "0");
  m_nInterval = profile.GetProfileInt(kObsFiltersSection, "RetentionInterval", 1);
  m_dFromTime = profile.GetProfileDouble(kObsFiltersSection, "FromTime", "0");
  m_dToTime = profile.GetProfileDouble(kObsFiltersSection, "ToTime", "1");

  m_pInterval->setObjectName(QStringLiteral("retentionInterval"));
  // The range given to the spin buttons repeats the one checked in DoDataExchange; change the two
  // together, or the buttons could reach a value that OK refuses.
  const SpinButtons spin = MakeSpinButtons(this, m_pInterval, 1, kMaxInterval, &m_nInterval);

  // An empty field list marks a rule whose limit is fixed, with nothing to type.
  m_pDiscardTime = AddRule(tr("&Discard time <= 0.0"), "discardTime", {});
  m_pLogTime = AddRule(tr("&Retain change in log time >="), "logTime", {m_pMinLogTime});
  m_pDiscardValue = AddRule(tr("D&iscard displacement <= 0.0"), "discardDisplacement", {});
  m_pValueChange = AddRule(tr("R&etain change in displacement >="), "displacementChange", {m_pMinValue});
  // The spin buttons are listed with the edit so that all three are switched together; otherwise
  // the arrows would stay active beside a disabled field.
  m_pEveryNth = AddRule(tr("Ret&ain every"), "everyNth", {m_pInterval, spin.pUp, spin.pDown});

  auto* pTime = new QGroupBox(tr("Time Filters"), this);
  auto* pTimeGrid = new QGridLayout(pTime);
  pTimeGrid->addWidget(m_pDiscardTime, 0, 0, 1, 2);
  pTimeGrid->addWidget(m_pLogTime, 1, 0);
  pTimeGrid->addWidget(m_pMinLogTime, 1, 1);

  auto* pValue = new QGroupBox(tr("Displacement Filters"), this);
  auto* pValueGrid = new QGridLayout(pValue);
  pValueGrid->addWidget(m_pDiscardValue, 0, 0, 1, 2);
  pValueGrid->addWidget(m_pValueChange, 1, 0);
  pValueGrid->addWidget(m_pMinValue, 1, 1);

  auto* pObs = new QGroupBox(tr("Observation Filters"), this);
  auto* pObsRow = new QHBoxLayout(pObs);
  pObsRow->addWidget(m_pEveryNth);
  pObsRow->addWidget(m_pInterval);
  pObsRow->addLayout(spin.pLayout);
  pObsRow->addWidget(new QLabel(tr("observation"), this));

  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(pTime);
  pLayout->addWidget(pValue);
  pLayout->addWidget(pObs);
  pLayout->addWidget(MakeWindowGroup());
  pLayout->addWidget(MakeDialogButtons(*this, true));
}

// Each range check comes after the exchange of its own field, since it tests the member that the
// exchange has just filled. ExchangeWindow comes last, in line with the window group's place at
// the bottom of the dialog.
void CObsFilterDlg::DoDataExchange(CDataExchange& dx) {
  DDX_Check(dx, m_pDiscardTime, m_bDiscardTime);
  DDX_Check(dx, m_pDiscardValue, m_bDiscardValue);
  DDX_Check(dx, m_pLogTime, m_bLogTime);
  DDX_Text(dx, m_pMinLogTime, m_dMinLogTimeChange);
  DDV_MinMaxDouble(dx, m_pMinLogTime, m_dMinLogTimeChange, kMinLogTimeChange, kMaxNumber);
  DDX_Check(dx, m_pValueChange, m_bValueChange);
  DDX_Text(dx, m_pMinValue, m_dMinValueChange);
  DDV_MinMaxDouble(dx, m_pMinValue, m_dMinValueChange, 0.0, kMaxNumber);
  DDX_Check(dx, m_pEveryNth, m_bEveryNth);
  DDX_Text(dx, m_pInterval, m_nInterval);
  DDV_MinMaxInt(dx, m_pInterval, m_nInterval, 1, kMaxInterval);
  ExchangeWindow(dx);
}

// The key names must match those read in the constructor, or a number would be saved and not found
// again. The check boxes are left out, so a new dialog starts with the default rules.
void CObsFilterDlg::SaveNumbers() {
  Profile& profile = Env().profile;
  profile.WriteProfileDouble(kObsFiltersSection, "MinLogTimeChange", m_dMinLogTimeChange);
  profile.WriteProfileDouble(kObsFiltersSection, "MinDisplacementChange", m_dMinValueChange);
  profile.WriteProfileInt(kObsFiltersSection, "RetentionInterval", m_nInterval);
  profile.WriteProfileDouble(kObsFiltersSection, "FromTime", m_dFromTime);
  profile.WriteProfileDouble(kObsFiltersSection, "ToTime", m_dToTime);
}

bool CObsFilterDlg::GetFilterSpec(ObsFilterRecord* pRec) const {
  if (!pRec) return false;
  ObsFilterRecord& rec = *pRec;
  // The reset drops whatever the caller's record held and leaves dMinTime and dMinValue, which are
  // not set below, at the record's own defaults.
  rec = ObsFilterRecord{};
  rec.bMinTime = m_bDiscardTime;
  rec.bMinValue = m_bDiscardValue;
  // bRange and bDecimate sum up the two kinds of rule: the first is on with either discard rule,
  // the second with at least one retain rule. With the default boxes only the time rule is on, so
  // bMinTime and bRange are set and bDecimate is not.
  rec.bRange = m_bDiscardTime || m_bDiscardValue;
  rec.bLogTime = m_bLogTime;
  rec.bValueChange = m_bValueChange;
  rec.bEveryNth = m_bEveryNth;
  rec.bDecimate = m_bLogTime || m_bValueChange || m_bEveryNth;
  // The clamp keeps a negative interval from wrapping in the unsigned field: -1 becomes 0 instead
  // of a huge count.
  rec.nEvery = static_cast<unsigned>(std::max(m_nInterval, 0));
  rec.dMinLogTimeChange = m_dMinLogTimeChange;
  rec.dMinValueChange = m_dMinValueChange;
  // The times are copied even while the window is off, so a reader of the record must look at
  // bWindow first.
  rec.bWindow = m_bWindow;
  rec.dWindowFrom = m_dFromTime;
  rec.dWindowTo = m_dToTime;
  return true;
}

// ---- rates

CRateFilterDlg::CRateFilterDlg(const FrameworkEnv& env, QWidget* pParent)
    : CFilterDlg(env, pParent), m_pMinRate(MakeNumberField(this, "minRateChange")) {
  setWindowTitle(tr("Pumping Period Filters"));
  SetHelpKey("Rates Tab (Wells)");
  const Profile& profile = env.profile;
  // These reads use the same keys as SaveNumbers but their own section, so the window times of the
  // rate dialog are remembered apart from those of the observation dialog.
  m_dMinRateChange = profile.GetProfileDouble(kRateFiltersSection, "MinRateChange", "1");
  m_dFromTime = profile.GetProfileDouble(kRateFiltersSection, "FromTime", "0");
  m_dToTime = profile.GetProfileDouble(kRateFiltersSection, "ToTime", "1");

  m_pDiscardTime = AddRule(tr("&Discard time < 0.0"), "discardTime", {});
  m_pDiscardRate = AddRule(tr("D&iscard rate < 0.0"), "discardRate", {});
  m_pRateChange = AddRule(tr("&Retain change in rate >="), "rateChange", {m_pMinRate});

  auto* pFilters = new QGroupBox(tr("Filters"), this);
  auto* pGrid = new QGridLayout(pFilters);
  pGrid->addWidget(m_pDiscardTime, 0, 0, 1, 2);
  pGrid->addWidget(m_pDiscardRate, 1, 0, 1, 2);
  pGrid->addWidget(m_pRateChange, 2, 0);
  pGrid->addWidget(m_pMinRate, 2, 1);

  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(pFilters);
  pLayout->addWidget(MakeWindowGroup());
  pLayout->addWidget(MakeDialogButtons(*this, true));
}

void CRateFilterDlg::DoDataExchange(CDataExchange& dx) {
  DDX_Check(dx, m_pDiscardTime, m_bDiscardTime);
  DDX_Check(dx, m_pDiscardRate, m_bDiscardRate);
  DDX_Check(dx, m_pRateChange, m_bRateChange);
  DDX_Text(dx, m_pMinRate, m_dMinRateChange);
  DDV_MinMaxDouble(dx, m_pMinRate, m_dMinRateChange, kMinRateChange, kMaxNumber);
  // The window's end is held to the same range as its start.
  ExchangeWindow(dx);
}

void CRateFilterDlg::SaveNumbers() {
  Profile& profile = Env().profile;
  profile.WriteProfileDouble(kRateFiltersSection, "MinRateChange", m_dMinRateChange);
  profile.WriteProfileDouble(kRateFiltersSection, "FromTime", m_dFromTime);
  profile.WriteProfileDouble(kRateFiltersSection, "ToTime", m_dToTime);
}

bool CRateFilterDlg::GetFilterSpec(RateFilterRecord* pRec) const {
  if (!pRec) return false;
  RateFilterRecord& rec = *pRec;
  rec = RateFilterRecord{};
  rec.bMinTime = m_bDiscardTime;
  rec.bMinRate = m_bDiscardRate;
  rec.bRange = m_bDiscardTime || m_bDiscardRate;
  rec.bRateChange = m_bRateChange;
  // Rates have a single retain rule, so the summary flag simply equals it; a further retain rule
  // would have to be combined here.
  rec.bDecimate = m_bRateChange;
  rec.dMinRateChange = m_dMinRateChange;
  rec.bWindow = m_bWindow;
  rec.dWindowFrom = m_dFromTime;
  rec.dWindowTo = m_dToTime;
  return true;
}

// ---- the rules in words

namespace {
QString Number(double x) {
  return QString::fromStdString(FormatG(x));
}
// Gives an empty string when the window is off, which JoinRules then drops.
QString Window(int bWindow, double dFrom, double dTo) {
  return bWindow ? QObject::tr("Apply filters within time window from %1 to %2").arg(Number(dFrom), Number(dTo))
                 : QString();
}
// Rules that are off arrive as empty strings and are removed before joining, so no stray
// separators appear. The list is taken by value, which leaves the caller's own list untouched.
QString JoinRules(QStringList rules) {
  rules.removeAll(QString());
  return rules.isEmpty() ? QObject::tr("no filter") : rules.join(QStringLiteral("; "));
}
}  // namespace

// The fixed limits are printed with one decimal so that 0 reads "0.0", as in the check box
// captions; the typed numbers go through FormatG. The order of the entries is the order of the
// rules in the text.
QString DescribeFilterRules(const ObsFilterRecord& rec) {
  return JoinRules({
      rec.bMinTime ? QObject::tr("Discard time <= %1").arg(QString::number(rec.dMinTime, 'f', 1)) : QString(),
      rec.bMinValue ? QObject::tr("Discard displacement <= %1").arg(QString::number(rec.dMinValue, 'f', 1))
                    : QString(),
      rec.bLogTime ? QObject::tr("Retain change in log time >= %1").arg(Number(rec.dMinLogTimeChange)) : QString(),
      rec.bValueChange ? QObject::tr("Retain change in displacement >= %1").arg(Number(rec.dMinValueChange))
                       : QString(),
      rec.bEveryNth ? QObject::tr("Retain 1 observation in %1").arg(rec.nEvery) : QString(),
      Window(rec.bWindow, rec.dWindowFrom, rec.dWindowTo),
  });
}

// The rate rules use a strict "<" where the observation rules say "<=", so a time or rate equal to
// the limit is not described as discarded.
QString DescribeFilterRules(const RateFilterRecord& rec) {
  return JoinRules({
      rec.bMinTime ? QObject::tr("Discard time < %1").arg(QString::number(rec.dMinTime, 'f', 1)) : QString(),
      rec.bMinRate ? QObject::tr("Discard rate < %1").arg(QString::number(rec.dMinRate, 'f', 1)) : QString(),
      rec.bRateChange ? QObject::tr("Retain change in rate >= %1").arg(Number(rec.dMinRateChange)) : QString(),
      Window(rec.bWindow, rec.dWindowFrom, rec.dWindowTo),
  });
}

}  // namespace veld
