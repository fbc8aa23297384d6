// Step 3 of the import wizards, which reads the file into the well, and the two sheets.
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "gui/editors/editor_fields.h"
#include "gui/editors/filter_dlg.h"
#include "gui/framework/data_exchange.h"
#include "gui/framework/number_edit.h"
#include "gui/framework/quick_tip_ctrl.h"
#include "gui/wizards/import_wizards.h"
#include "gui/wizards/text_file_viewers.h"
#include "import/import_store.h"
#include "model/well.h"
#include "numerics/text_utils.h"

namespace veld {

namespace {
// Drives the last step of the two import wizards: it collects a transformation and filters, reads
// the whole file into a vector, and hands that to the well in one call. OnWizardFinish takes the
// opened file from the wizard, settles the date order, copies the page's transformation into the
// filter record and runs the observation or the rate pass. Both passes share PassCounts, the check
// for room in the well and the reports. The column layout comes from the earlier steps through the
// wizard and is copied on each activation; the sheets at the end own the pages and the opened
// file.
const char* const kCaptionImporting = "Importing File";
const char* const kMsgViewError =
    "\nWould you like to view the location in the file where the error occurred?";
const char* const kMsgSuccess = "\n\nFile import successful!";
// A file whose every line failed, or that held no record at all, is no success.
const char* const kMsgNothingRead = "\n\nNo records could be read from the file.";
// Used only as the fallback text handed to ImportRefusalMessage, when the file has to be opened
// again at Finish and that fails.
const char* const kMsgCannotReopen =
    "Unable to open specified import file.\n\nVerify that file exists and is not already in use by another "
    "application.";

// The settings entries of the transformation, in the order time shift, value shift, time
// factor, value factor.
struct TransformEntries {
  const char* pszTimeShift;
  const char* pszValueShift;
  const char* pszTimeFactor;
  const char* pszValueFactor;
};
// OnSetActive reads the four values through these tables and the passes write them through the
// same ones, so an entry renamed here stays consistent between loading and saving.
constexpr TransformEntries kObsEntries{"TimeSubtract", "DisplacementSubtract", "TimeMultiplier",
                                       "DisplacementMultiplier"};
constexpr TransformEntries kRateEntries{"TimeSubtract", "RateSubtract", "TimeMultiplier", "RateMultiplier"};

// The counts of one pass over the file: the records the filters kept, stored or not, and
// how many had been read when the last one that fits was kept.
struct PassCounts {
  // Goes on counting past the room, so it can exceed the number of records in the vector; LeftOut
  // and ConfirmRoom live on that difference.
  std::size_t nKept = 0;
  // -1 means that no kept record has filled the room yet. Zero could not serve as the mark as
  // clearly, since it is also a possible count of records read.
  int nReadWhenFull = -1;
  bool bFailed = false;

  // The cast is sound because the callers clamp the room to zero or more; a negative int would
  // turn into a huge unsigned number and the room would never count as full.
  bool Full(int nRoom) const { return nKept >= static_cast<std::size_t>(nRoom); }
  // Counts a kept record (nRead records read so far); true while it still fits.
  bool Keep(int nRead, int nRoom) {
    // With room for 2, the first two kept records return true, and the second notes how many had
    // been read by then. The third raises nKept to 3 and returns false, so it is counted but not
    // stored.
    if (Full(nRoom)) {
      ++nKept;
      return false;
    }
    if (++nKept == static_cast<std::size_t>(nRoom)) nReadWhenFull = nRead;
    return true;
  }
  // A record that fails beyond what fits is in no part that is imported.
  void NoteFailure(const CImportFile& file) {
    // Called once, when the reader returns no further record, which may be the plain end of the
    // file or a record it could not read. The two questions to the file tell these apart.
    if (nReadWhenFull < 0) bFailed = file.m_bRecordFailed || file.DataFollowsFailure();
  }
  // The records read up to the last one stored: what the report calls read from the file.
  int Read(int nRead) const { return nReadWhenFull >= 0 ? nReadWhenFull : nRead; }
  // Room for 100 and 130 kept gives 30 left out; exactly 100 kept is full as well but gives 0.
  std::size_t LeftOut(int nRoom) const {
    return Full(nRoom) ? nKept - static_cast<std::size_t>(nRoom) : 0;
  }
};

// The line of the counts that tells what a full well left out of the file.
QString LeftOutText(std::size_t nLeftOut) {
  // An empty string lets the caller append the result without a condition, so the extra line shows
  // only when something was left out.
  if (nLeftOut == 0) return {};
  return QStringLiteral("\nNo. of records not imported (a well holds at most %1) = %2")
      .arg(kMaxSeriesIndex)
      .arg(nLeftOut);
}
}  // namespace

// Builds one page for both kinds of import; bRates picks the captions, the help key, the filter
// dialog and the word for the value. The widgets get no members of their own: they are found again
// by object name.
CImportTransformPage::CImportTransformPage(const FrameworkEnv& env, bool bRates) : CImportPage(env) {
  SetCaption(bRates ? tr("Pumping Period Data Import Wizard - Step 3 of 3")
                    : tr("Observation Data Import Wizard - Step 3 of 3"));
  SetHelpKey(bRates ? "Step 3.  Specify Transformation and Filter Operations (Import Rates)"
                    : "Step 3.  Specify Transformation and Filter Operations (Import Observations)");
  m_bLastPage = true;
  // A default for a wizard that is given no time unit; SetUnits of the observation sheet replaces
  // it when the unit passed in is not empty.
  if (!bRates) m_strTimeUnit = "min";
  // The filter dialogs, built and never shown, give their defaults.
  if (bRates)
    CRateFilterDlg(env, this).GetFilterSpec(&m_rateFilter);
  else
    CObsFilterDlg(env, this).GetFilterSpec(&m_obsFilter);

  const QString strValue = bRates ? tr("rate") : tr("displacement");
  auto* pGrid = new QGridLayout;
  // The first two strings of a row are the names that DoDataExchange and OnInitDialog pass to
  // Check and Field. Changing one here without the others makes the lookup return null.
  const struct {
    const char* pszCheck;
    const char* pszField;
    QString strText;
  } rows[] = {
      {"subtractTime", "timeShift", tr("Subtract from &time:")},
      {"subtractValue", "valueShift", tr("Subtract from &%1:").arg(strValue)},
      {"multiplyTime", "timeFactor", tr("M&ultiply time by:")},
      {"multiplyValue", "valueFactor", tr("Multipl&y %1 by:").arg(strValue)},
  };
  int nRow = 0;
  for (const auto& r : rows) {
    QLineEdit* pField = MakeNumberField(this, r.pszField);
    pGrid->addWidget(MakeSwitchCheck(this, r.strText, r.pszCheck, {pField}), nRow, 0);
    // The row number is raised only here, after the check box was placed, so that the check box
    // and its field share one grid row.
    pGrid->addWidget(pField, nRow++, 1);
  }
  auto* pFilters = new QPushButton(tr("&Filters..."), this);
  auto* pView = new QPushButton(tr("&View Import File..."), this);
  pFilters->setObjectName(QStringLiteral("filters"));
  pView->setObjectName(QStringLiteral("viewFile"));
  connect(pFilters, &QPushButton::clicked, this, &CImportTransformPage::OnFilters);
  connect(pView, &QPushButton::clicked, this, &CImportTransformPage::OnViewFile);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addLayout(pGrid);
  pLayout->addWidget(pFilters, 0, Qt::AlignLeft);
  pLayout->addWidget(pView, 0, Qt::AlignLeft);
  pLayout->addStretch(1);
}

// Looks the widget up among the page's children by object name; findChild gives null when no
// QLineEdit has that name.
QLineEdit* CImportTransformPage::Field(const char* pszName) const {
  return findChild<QLineEdit*>(QString::fromLatin1(pszName));
}

QCheckBox* CImportTransformPage::Check(const char* pszName) const {
  return findChild<QCheckBox*>(QString::fromLatin1(pszName));
}

// Serves both directions: UpdateData(false) fills the widgets from the members, UpdateData(true)
// reads them back. The numbers are exchanged whether or not their box is ticked, so the box alone
// decides through its flag whether a number counts.
void CImportTransformPage::DoDataExchange(CDataExchange& dx) {
  DDX_Check(dx, Check("subtractTime"), m_bSubtractTime);
  DDX_AnyDouble(dx, Field("timeShift"), m_dTimeShift);
  DDX_Check(dx, Check("subtractValue"), m_bSubtractValue);
  DDX_AnyDouble(dx, Field("valueShift"), m_dValueShift);
  DDX_Check(dx, Check("multiplyTime"), m_bMultiplyTime);
  DDX_AnyDouble(dx, Field("timeFactor"), m_dTimeFactor);
  DDX_Check(dx, Check("multiplyValue"), m_bMultiplyValue);
  DDX_AnyDouble(dx, Field("valueFactor"), m_dValueFactor);
}

bool CImportTransformPage::OnInitDialog() {
  CImportPage::OnInitDialog();
  const QString strValue = IsRates() ? tr("rate") : tr("displacement");
  CQuickTipCtrl& tips = QuickTips();
  tips.AddTool(Field("timeShift"), tr("Constant to subtract from time values read from file"));
  tips.AddTool(Field("valueShift"), tr("Constant to subtract from %1 values read from file").arg(strValue));
  tips.AddTool(Field("timeFactor"), tr("Multiplier for time values read from file"));
  tips.AddTool(Field("valueFactor"), tr("Multiplier for %1 values read from file").arg(strValue));
  return true;
}

// Runs each time the page is shown, since the user may have gone back and changed the file or the
// columns. The layout is therefore copied afresh each time, while the fields are filled only on
// the first visit, so that what was typed here survives going back.
bool CImportTransformPage::OnSetActive() {
  CImportPage::OnSetActive();
  // A private copy: the columns cleared below and the date order settled at Finish change m_copy
  // and leave the wizard's own layout as the earlier steps set it.
  m_copy = Wizard().m_layout;
  if (m_copy.useTime) {
    // Column 0 stands for "not used". Clearing the columns of the way not chosen keeps a leftover
    // choice from step 2 out of the record readers, which are handed all the columns.
    m_copy.dateColumn = m_copy.clockColumn = 0;
  } else if (m_copy.useDateTime) {
    m_copy.timeColumn = 0;
  }
  if (!m_copy.useWeight) m_copy.weightColumn = 0;
  // The saved numbers belong to one file, so they come back only when the same file is imported
  // again. The fallbacks are neutral: subtracting 0 and multiplying by 1 change nothing.
  if (!m_bActivated && m_copy.fileName == Wizard().LastFile()) {
    const TransformEntries& e = IsRates() ? kRateEntries : kObsEntries;
    const Profile& p = Env().profile;
    const char* pszSection = Wizard().Section();
    m_dTimeShift = p.GetProfileDouble(pszSection, e.pszTimeShift, "0");
    m_dValueShift = p.GetProfileDouble(pszSection, e.pszValueShift, "0");
    m_dTimeFactor = p.GetProfileDouble(pszSection, e.pszTimeFactor, "1");
    m_dValueFactor = p.GetProfileDouble(pszSection, e.pszValueFactor, "1");
  }
  // Must come before the flag is set and after the saved values are loaded, or the fields would
  // not show them.
  if (!m_bActivated) UpdateData(false);
  m_bActivated = true;
  if (!IsRates())
    ShowQuickTip(
        tr("Choose options to transform and filter your data. For example, convert transducer readings "
           "from values of water-column height (or depth to water) to displacement by subtracting the "
           "static transducer reading from all of the imported data."));
  return true;
}

// Each call builds a new dialog, and the page's filter record changes only on OK; after Cancel the
// earlier filters stay in force.
void CImportTransformPage::OnFilters() {
  if (IsRates()) {
    CRateFilterDlg dlg(Env(), this);
    if (dlg.DoModal() == IDOK) dlg.GetFilterSpec(&m_rateFilter);
  } else {
    CObsFilterDlg dlg(Env(), this);
    if (dlg.DoModal() == IDOK) dlg.GetFilterSpec(&m_obsFilter);
  }
}

void CImportTransformPage::OnViewFile() {
  // Declared outside the condition because pFile may point to it: it has to live until the viewer
  // returns. It is opened only when the wizard has no unchanged copy of the file.
  CImportFile fresh;
  CImportFile* pFile = Wizard().OpenedFile(m_copy.fileName);
  if (!pFile && fresh.Open(m_copy.fileName, &Env().ui)) pFile = &fresh;
  if (pFile) {
    pFile->DetectDevice();
    ViewImportFile(Env(), *pFile, 0, this);
  }
}

// Nothing is written to the well before the fields are valid, the file is open and the date order
// is settled. Each of these steps returns false when it fails, and the passes return false when
// the user declines a partial import.
bool CImportTransformPage::OnWizardFinish() {
  if (!UpdateData(true)) return false;
  CWell* pWell = Wizard().GetWell();
  if (!pWell) return false;  // a wizard started without a well has nothing to fill
  // The file step 1 read, unless it changed since.
  CImportFile fresh;
  CImportFile* pFile = Wizard().OpenedFile(m_copy.fileName);
  if (!pFile) {
    std::string strWhy;
    if (!fresh.Open(m_copy.fileName, &Env().ui, &strWhy)) {
      RefuseAt(Field("timeShift"),
               QString::fromStdString(ImportRefusalMessage(strWhy, tr(kMsgCannotReopen).toStdString())));
      return false;
    }
    pFile = &fresh;
  }
  CImportFile& file = *pFile;
  // Comes before the date check and the pass, as both read the file's records; OnViewFile makes
  // the same call before it shows the file.
  file.DetectDevice();
  // Lets the reader ask back for a year during the pass. The dialog starts with the date text and
  // the year it was given, and its year text is the answer.
  file.fnAskYear = [this](const std::string& strDate, const std::string& strYear) {
    CImportDateDlg dlg(Env(), this);
    dlg.SetDateText(strDate);
    dlg.SetYearText(strYear);
    dlg.DoModal();
    return dlg.GetYearText();
  };
  // Has to precede the passes: it may change m_copy.dateFormat, which they hand to the reader with
  // every record.
  if (!SettleDateOrder(file)) return false;
  if (IsRates()) {
    // The four switches and numbers of this page are written over those in the filter record on
    // each Finish, so the page decides the transformation whatever the filter dialog put there.
    RateFilterRecord& r = m_rateFilter;
    r.bSubtractTime = m_bSubtractTime;
    r.dTimeShift = m_dTimeShift;
    r.bSubtractRate = m_bSubtractValue;
    r.dRateShift = m_dValueShift;
    r.bMultiplyTime = m_bMultiplyTime;
    r.dTimeFactor = m_dTimeFactor;
    r.bMultiplyRate = m_bMultiplyValue;
    r.dRateFactor = m_dValueFactor;
    return ImportRates(file, *pWell);
  }
  ObsFilterRecord& r = m_obsFilter;
  r.bSubtractTime = m_bSubtractTime;
  r.dTimeShift = m_dTimeShift;
  r.bSubtractValue = m_bSubtractValue;
  r.dValueShift = m_dValueShift;
  r.bMultiplyTime = m_bMultiplyTime;
  r.dTimeFactor = m_dTimeFactor;
  r.bMultiplyValue = m_bMultiplyValue;
  r.dValueFactor = m_dValueFactor;
  return ImportObservations(file, *pWell);
}

// Reads the whole file first and stores afterwards. The order is pass, empty check, question about
// room, storing, report, saved settings; a return before the storing step leaves both the well and
// the settings untouched.
bool CImportTransformPage::ImportObservations(CImportFile& file, CWell& well) {
  // The pass runs on a copy: a second Finish starts the filters afresh.
  ObsFilterRecord rec = m_obsFilter;
  const ImportLayout& l = m_copy;
  // An import that replaces the data has the whole capacity to itself; only appending must leave
  // space for the observations already there.
  const int nStored = l.append ? well.GetObsCount() : 0;
  const int nRoom = std::max(kMaxSeriesIndex - nStored, 0);
  // The records the filters keep, read to the end of the file before the well is touched:
  // what does not fit is counted, and a pass that keeps nothing leaves the well as it was.
  std::vector<ImportedObservation> kept;
  PassCounts counts;
  file.SkipLines(l.startRow);
  {
    const CWaitCursor wait(&Env().ui);
    file.OpenProgress(&Env().ui, kCaptionImporting);
    double t = 0.0, s = 0.0, w = 1.0;
    for (;;) {
      // Reset for every record, so that a record read without a weight gets 1 and not the weight
      // of the one before.
      w = 1.0;
      if (!file.ReadDrawdownRecord(l.columnCount, t, s, w, l.timeColumn, l.valueColumn, l.weightColumn,
                                   l.dateColumn, l.clockColumn, m_strTimeUnit, l.dateFormat, l.ampmColumn)) {
        counts.NoteFailure(file);
        break;
      }
      // A record without its value (or another number asked for) is counted, not imported.
      const int bStop = rec.bStop;
      if (file.m_bEmptyLastValue) rec.bStop = 1;
      const bool bKeep = ObsFilterCallback(rec, t, s);
      rec.bStop = bStop;
      if (!bKeep) continue;
      // Kept records beyond the room still go through the loop, because ConfirmRoom has to name
      // their exact number.
      if (counts.Keep(rec.nSeen, nRoom)) kept.push_back({t, s, w});
    }
    file.CloseProgress();
  }
  if (counts.nKept == 0) return ReportNothingStored(counts.bFailed, file, rec.nSeen, DescribeFilterRules(rec));
  if (!ConfirmRoom(counts.nKept, nStored, tr("observations"))) return false;

  // The counts below depend on this having run: the number of duplicates is its result, and the
  // point count of the well is read after it.
  const int nRemoved = StoreImportedObservations(well, kept, l.append);
  const QString strCounts =
      QStringLiteral(
          "No. of observations read from file = %1\nNo. of observations retained = %2\nNo. of "
          "duplicate observations removed = %3\nNo. of observations in data set = %4")
          .arg(counts.Read(rec.nSeen))
          .arg(kept.size())
          .arg(nRemoved)
          .arg(well.GetPointCount()) +
      LeftOutText(counts.LeftOut(nRoom));
  // The count passed here is right for the error message too: a failure is noted only while the
  // room is unfilled, and then Read returns all the records seen.
  Report(strCounts, file, counts.bFailed, counts.Read(rec.nSeen), "\n\nAn error occurred while importing record no. %1.");

  // Reached only after data was stored, so a refused or empty import does not replace the settings
  // remembered from the last one that worked.
  Profile& p = Env().profile;
  const char* pszSection = kObsImportSection;
  p.WriteProfileString(pszSection, "FileName", l.fileName);
  p.WriteProfileInt(pszSection, "Col", l.columnCount);
  p.WriteProfileInt(pszSection, "StartRow", l.startRow);
  p.WriteProfileInt(pszSection, "TCol", l.timeColumn);
  p.WriteProfileInt(pszSection, "SCol", l.valueColumn);
  p.WriteProfileInt(pszSection, "WCol", l.weightColumn);
  p.WriteProfileInt(pszSection, "DCol", l.dateColumn);
  p.WriteProfileInt(pszSection, "CCol", l.clockColumn);
  p.WriteProfileString(pszSection, kObsEntries.pszTimeShift, FormatG(m_dTimeShift));
  p.WriteProfileString(pszSection, kObsEntries.pszValueShift, FormatG(m_dValueShift));
  p.WriteProfileString(pszSection, kObsEntries.pszTimeFactor, FormatG(m_dTimeFactor));
  p.WriteProfileString(pszSection, kObsEntries.pszValueFactor, FormatG(m_dValueFactor));
  return true;
}

// Follows the same order as ImportObservations. What differs is the merging of periods and that
// the number of periods kept in the well comes from RatePeriodsKeptByImport, not simply from the
// append choice.
bool CImportTransformPage::ImportRates(CImportFile& file, CWell& well) {
  RateFilterRecord rec = m_rateFilter;
  const ImportLayout& l = m_copy;
  const bool bSlug = well.GetTestType() == 2;
  const int nStored = RatePeriodsKeptByImport(well, l.append);
  const int nRoom = std::max(kMaxSeriesIndex - nStored, 0);
  std::vector<ImportedRatePeriod> kept;
  PassCounts counts;
  file.SkipLines(l.startRow);
  {
    const CWaitCursor wait(&Env().ui);
    file.OpenProgress(&Env().ui, kCaptionImporting);
    double t = 0.0, Q = 0.0;
    for (;;) {
      if (!file.ReadRateRecord(l.columnCount, t, Q, l.timeColumn, l.rateColumn, l.dateColumn, l.clockColumn,
                               m_strTimeUnit, l.dateFormat, l.ampmColumn)) {
        counts.NoteFailure(file);
        break;
      }
      const int bStop = rec.bStop;
      if (file.m_bEmptyLastValue) rec.bStop = 1;
      const bool bKeep = RatesFilterCallback(rec, t, Q);
      rec.bStop = bStop;
      if (!bKeep) continue;
      // A merge rewrites the period kept before, which is always one of this pass.
      const bool bFull = counts.Full(nRoom);
      // Once the room is full the stored periods are frozen: a later merge would otherwise alter
      // the last stored period with data from a record that is itself left out. The fullness is
      // taken before Keep counts the new record, so the record that fills the last place can still
      // merge.
      if (!bFull && rec.bMerged && !kept.empty()) kept.back() = {rec.dMergedStart, rec.dMergedRate};
      // Comes after the rewrite above; pushing first would make kept.back() the new period instead
      // of the one the merge concerns.
      if (counts.Keep(rec.nSeen, nRoom)) kept.push_back({t, Q});
    }
    file.CloseProgress();
  }
  if (counts.nKept == 0) return ReportNothingStored(counts.bFailed, file, rec.nSeen, DescribeFilterRules(rec));
  if (!ConfirmRoom(counts.nKept, nStored, tr("pumping periods"))) return false;

  StoreImportedRates(well, kept, l.append);
  const QString strCounts =
      QStringLiteral(
          "No. of pumping periods read from file = %1\nNo. of periods retained = %2\nNo. of "
          "redundant periods removed = %3\nNo. of periods in data set = %4")
          .arg(counts.Read(rec.nSeen))
          .arg(kept.size())
          .arg(0)
          .arg(bSlug ? 0 : well.GetRateCount()) +
      LeftOutText(counts.LeftOut(nRoom));
  Report(strCounts, file, counts.bFailed, counts.Read(rec.nSeen), "\n\nAn error occurred while importing record no. %1!");

  Profile& p = Env().profile;
  const char* pszSection = kRatesImportSection;
  p.WriteProfileString(pszSection, "FileName", l.fileName);
  p.WriteProfileString(pszSection, kRateEntries.pszTimeShift, FormatG(m_dTimeShift));
  p.WriteProfileString(pszSection, kRateEntries.pszValueShift, FormatG(m_dValueShift));
  p.WriteProfileString(pszSection, kRateEntries.pszTimeFactor, FormatG(m_dTimeFactor));
  p.WriteProfileString(pszSection, kRateEntries.pszValueFactor, FormatG(m_dValueFactor));
  return true;
}

// A well holds at most kMaxSeriesIndex entries of a series: when the filters keep more
// than fit, the user is told before anything is stored and may stop.
// The transformation ticked on this page, in its own words; empty when none is.
QString CImportTransformPage::TransformText() const {
  // The values are quoted with FormatG, as they are when saved to the settings.
  const QString strValue = IsRates() ? tr("rate") : tr("displacement");
  QStringList parts;
  if (m_bSubtractTime) parts << tr("Subtract from time: %1").arg(QString::fromStdString(FormatG(m_dTimeShift)));
  if (m_bSubtractValue)
    parts << tr("Subtract from %1: %2").arg(strValue, QString::fromStdString(FormatG(m_dValueShift)));
  if (m_bMultiplyTime) parts << tr("Multiply time by: %1").arg(QString::fromStdString(FormatG(m_dTimeFactor)));
  if (m_bMultiplyValue)
    parts << tr("Multiply %1 by: %2").arg(strValue, QString::fromStdString(FormatG(m_dValueFactor)));
  return parts.join(QStringLiteral("; "));
}

bool CImportTransformPage::ConfirmRoom(std::size_t nKept, int nStored, const QString& strWhat) {
  // Clamped before the cast, as a well already over the limit would give a negative room and the
  // cast would make it enormous.
  const std::size_t nRoom = static_cast<std::size_t>(std::max(kMaxSeriesIndex - nStored, 0));
  // No question is asked when all fits. Otherwise, with room for 100 and 130 kept, the text offers
  // the first 100 and names the last 30 as lost; only Yes lets the import go on.
  if (nKept <= nRoom) return true;
  const QString strText =
      tr("The file holds %1 records that the filters keep from its starting row on, but a well holds at most "
         "%2 %3%4: the last %5 records cannot be imported.\n\nImport the first %6 records and leave the rest "
         "out?")
          .arg(nKept)
          .arg(kMaxSeriesIndex)
          .arg(strWhat)
          .arg(nStored > 0 ? tr(" (%1 are stored already)").arg(nStored) : QString())
          .arg(nKept - nRoom)
          .arg(nRoom);
  return Env().ui.Message(strText.toStdString(), MsgIcon::Exclamation, MsgButtons::YesNo) == IDYES;
}

// Decides whether dates such as 03/04 are read month first or day first, before any record is
// imported. Where the file itself settles the order it is taken over; where both readings work but
// give different times the user is asked. False means that the import must not start.
bool CImportTransformPage::SettleDateOrder(CImportFile& file) {
  // Report appends this note, so one left from an earlier Finish would turn up in a report it does
  // not belong to.
  m_strDateNote.clear();
  const DateOrderCheck check = file.CheckDateOrder(m_copy);
  const QString strWhere = tr("record %1 (\"%2\")").arg(check.nRecord).arg(QString::fromStdString(check.strDate));
  switch (check.nOrder) {
    case DateOrder::Same:
      // The date format chosen in the earlier steps stays as it is.
      return true;
    case DateOrder::MonthFirst:
      m_copy.dateFormat = kDateMonthFirst;
      return true;
    case DateOrder::DayFirst:
      m_copy.dateFormat = kDateDayFirst;
      m_strDateNote = tr("\nDates were read day first (DD/MM/YYYY), as %1 shows.").arg(strWhere);
      return true;
    case DateOrder::Neither:
      Env().ui.Message(tr("Nothing was imported: the dates of the file can be read neither all month first "
                          "(MM/DD/YYYY) nor all day first (DD/MM/YYYY); %1 disagrees with an earlier record.")
                           .arg(strWhere)
                           .toStdString(),
                       MsgIcon::Exclamation);
      return false;
    // Leaves the switch for the question below; the other cases have all returned by then.
    case DateOrder::Unknown:
      break;
  }
  const QString strAsk =
      tr("The dates of the file can be read month first (MM/DD/YYYY) or day first (DD/MM/YYYY), and the two "
         "give different times from %1 on.\n\nAre the dates written day first (DD/MM/YYYY)?")
          .arg(strWhere);
  const int nAnswer = Env().ui.Message(strAsk.toStdString(), MsgIcon::Question, MsgButtons::YesNoCancel);
  // Cancel, or any answer but Yes and No, stops the import instead of picking an order by default.
  if (nAnswer != IDYES && nAnswer != IDNO) return false;
  m_copy.dateFormat = nAnswer == IDYES ? kDateDayFirst : kDateMonthFirst;
  m_strDateNote = nAnswer == IDYES ? tr("\nDates were read day first (DD/MM/YYYY).")
                                   : tr("\nDates were read month first (MM/DD/YYYY).");
  return true;
}

// Nothing reached the well: it is left as it was, and the report says why.
bool CImportTransformPage::ReportNothingStored(bool bFailed, CImportFile& file, int nRead,
                                               const QString& strFilter) {
  QString strText = tr("No. of records read from file = %1\nNo. of records retained = 0").arg(nRead);
  // The failing record is the one after those read: with 0 read the message names record no. 1.
  if (bFailed) {
    strText += tr("\n\nAn error occurred while importing record no. %1.").arg(nRead + 1) +
               QLatin1String(kMsgViewError);
    if (Env().ui.Message(strText.toStdString(), MsgIcon::Exclamation, MsgButtons::YesNo) == IDYES)
      ViewImportFileSelectRow(Env(), file, file.GetRecordLine(), this);
    // True although nothing was stored: Finish is accepted once the user has seen the reason,
    // whether or not the file was viewed.
    return true;
  }
  // Zero records read and all records filtered out need different advice, so the filter rules are
  // listed only when there was something to filter.
  if (nRead == 0) {
    strText += QLatin1String(kMsgNothingRead);
  } else {
    strText += tr("\n\nThe filters removed every record read, so nothing was imported and the well was left as "
                  "it was.\nFilters: %1")
                   .arg(strFilter);
    const QString strTransform = TransformText();
    if (!strTransform.isEmpty()) strText += tr("\nApplied before them: %1").arg(strTransform);
  }
  Env().ui.Message(strText.toStdString(), MsgIcon::Exclamation);
  return true;
}

void CImportTransformPage::Report(const QString& strCountsOnly, CImportFile& file, bool bFailed, int nRead,
                                  const char* pszError) {
  // The date note and the NaN line go in ahead of the outcome, so they appear both after a success
  // and after an error.
  QString strCounts = strCountsOnly + m_strDateNote;
  if (file.m_nNaNRecords > 0)
    strCounts += tr("\nNo. of records left out for a NaN value = %1 (the first on line %2)")
                     .arg(file.m_nNaNRecords)
                     .arg(file.m_nFirstNaNLine);
  if (bFailed) {
    // The number is put into the error text alone, before the parts are joined. After 12 records
    // read it says record no. 13.
    const QString strText =
        strCounts + QString::fromLatin1(pszError).arg(nRead + 1) + QLatin1String(kMsgViewError);
    if (Env().ui.Message(strText.toStdString(), MsgIcon::Exclamation, MsgButtons::YesNo) == IDYES)
      ViewImportFileSelectRow(Env(), file, file.GetRecordLine(), this);
  } else {
    Env().ui.Message((strCounts + QLatin1String(kMsgSuccess)).toStdString(), MsgIcon::Information);
  }
}

// ---- the sheets -------------------------------------------------------------------------------

CImportWizard::CImportWizard(const FrameworkEnv& env, QWidget* pParent, bool bRates)
    : CMyPropertySheet(env, tr("Import Wizard"), pParent), m_bRates(bRates) {
  SetWizardMode();
  m_strLastFile = env.profile.GetProfileString(Section(), "FileName", "");
  // Kept for observations only. The current folder belongs to the whole process, so a change made
  // while the wizard is open would otherwise outlast it.
  if (!bRates) m_strSavedFolder = QDir::currentPath().toStdString();
}

// Hands out the file step 1 opened, but only if its name, size and time of last change still
// match; otherwise null, and the caller opens it anew. The wizard keeps ownership, so the pointer
// is good only until KeepOpenedFile replaces the file.
CImportFile* CImportWizard::OpenedFile(const std::string& strName) {
  if (!m_pOpened || m_pOpened->GetFileName() != strName) return nullptr;
  std::error_code ec;
  const std::uintmax_t nSize = std::filesystem::file_size(strName, ec);
  const std::filesystem::file_time_type time = std::filesystem::last_write_time(strName, ec);
  if (ec || nSize != m_nOpenedSize || time != m_openedTime) return nullptr;
  // The same object serves the viewer and the import in turn, so reading is reset before each use.
  m_pOpened->ResetReading();
  return m_pOpened.get();
}

// Takes ownership and releases the file held before; a null pointer just empties the slot. The
// size and time noted here are what OpenedFile compares with later.
void CImportWizard::KeepOpenedFile(std::unique_ptr<CImportFile> pFile) {
  m_pOpened = std::move(pFile);
  if (!m_pOpened) return;
  std::error_code ec;
  m_nOpenedSize = std::filesystem::file_size(m_pOpened->GetFileName(), ec);
  m_openedTime = std::filesystem::last_write_time(m_pOpened->GetFileName(), ec);
  // Without a time to compare, a later change could not be noticed, so the file is not kept.
  if (ec) m_pOpened.reset();
}

CImportWizard::~CImportWizard() {
  // Empty for the rates wizard, which saved no folder and so leaves the current one alone.
  if (!m_strSavedFolder.empty()) QDir::setCurrent(QString::fromStdString(m_strSavedFolder));
}

CObsImportWizard::CObsImportWizard(const FrameworkEnv& env, QWidget* pParent)
    : CImportWizard(env, pParent, false), m_filePage(env), m_structurePage(env), m_transformPage(env) {
  // The order of these calls is the order of the steps. The pages are members of the sheet, which
  // is given only their addresses.
  AddPage(&m_filePage);
  AddPage(&m_structurePage);
  AddPage(&m_transformPage);
}

// The length unit is accepted but not used; an empty time unit leaves the page's default in place.
void CObsImportWizard::SetUnits(const std::string& /*strLength*/, const std::string& strTime) {
  if (!strTime.empty()) m_transformPage.m_strTimeUnit = strTime;
}

CRatesImportWizard::CRatesImportWizard(const FrameworkEnv& env, QWidget* pParent)
    : CImportWizard(env, pParent, true), m_filePage(env), m_structurePage(env), m_transformPage(env) {
  AddPage(&m_filePage);
  AddPage(&m_structurePage);
  AddPage(&m_transformPage);
}

// Unlike for observations, the page's constructor sets no unit for rates, so an empty text here
// leaves the member as it was declared.
void CRatesImportWizard::SetUnits(const std::string& strTime) {
  if (!strTime.empty()) m_transformPage.m_strTimeUnit = strTime;
}

// The well is set before the wizard runs, as Finish refuses without one. True means that the
// wizard was finished, not that the well changed: a Finish that found nothing to store is accepted
// too.
bool RunObsImportWizard(const FrameworkEnv& env, const ObsImportRequest& rq, QWidget* pParent) {
  CObsImportWizard wizard(env, pParent);
  wizard.SetWell(rq.pWell);
  wizard.SetUnits(rq.strLengthUnits, rq.strTimeUnits);
  return wizard.DoModal() == ID_WIZFINISH;
}

// The wizard lives on the stack, so its pages and the file it holds are released on return, after
// the result has been taken.
bool RunRatesImportWizard(const FrameworkEnv& env, const RatesImportRequest& rq, QWidget* pParent) {
  CRatesImportWizard wizard(env, pParent);
  wizard.SetWell(rq.pWell);
  wizard.SetUnits(rq.strTimeUnits);
  return wizard.DoModal() == ID_WIZFINISH;
}

}  // namespace veld
