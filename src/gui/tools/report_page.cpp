/*
 * Gives report pages and calculator dialogs their common path: choose a file, write the report,
 * offer to open it. On a page, activation runs Compute and then GenerateReport, which a derived
 * class implements to fill m_writer. ShowReport copies that text into the box. Summary, Details
 * and Save As only generate the text again from results already computed.
 */
#include "gui/tools/report_page.h"

#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/program_version.h"

namespace veld {

namespace {
// Pairs of a label and its patterns separated by bars, with a double bar closing the list.
constexpr const char* kReportFilter = "Text Files (*.txt)|*.txt|Web Files (*.htm;*.html)|*.htm;*.html||";
constexpr const char* kViewQuestion = "Would you like to view the file?";
}  // namespace

ReportStamp CurrentReportStamp() {
  ReportStamp stamp{kProgramMajor, kProgramMinor, 0, {}};
  // The clock is read once, so that date and time belong to the same moment even around midnight.
  const QDateTime now = QDateTime::currentDateTime();
  // The tm structure counts years from 1900 and months from 0: March 2024 is stored as 124 and 2.
  // The weekday, day of the year and daylight-saving fields stay 0.
  stamp.local.tm_year = now.date().year() - 1900;
  stamp.local.tm_mon = now.date().month() - 1;
  stamp.local.tm_mday = now.date().day();
  stamp.local.tm_hour = now.time().hour();
  stamp.local.tm_min = now.time().minute();
  stamp.local.tm_sec = now.time().second();
  return stamp;
}

CMyReportPage::CMyReportPage(const FrameworkEnv& env, QWidget* pParent)
    : CMyPropertyPage(env, pParent),
      m_pSummary(new QRadioButton(tr("&Summary"), this)),
      m_pDetails(new QRadioButton(tr("&Details"), this)),
      m_pSaveAs(new QPushButton(tr("Save As..."), this)),
      m_pReport(new QPlainTextEdit(this)) {
  SetCaption(tr("Report"));
  m_pSummary->setObjectName(QStringLiteral("summary"));
  m_pDetails->setObjectName(QStringLiteral("details"));
  m_pSaveAs->setObjectName(QStringLiteral("saveAs"));
  m_pReport->setObjectName(QStringLiteral("report"));
  m_pReport->setReadOnly(true);
  m_pReport->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Black on white is set explicitly, so the box looks the same under a dark desktop theme.
  QPalette pal = m_pReport->palette();
  pal.setColor(QPalette::Base, Qt::white);
  pal.setColor(QPalette::Text, Qt::black);
  m_pReport->setPalette(pal);
  auto* pLayout = new QVBoxLayout(this);
  auto* pButtons = new QHBoxLayout;
  pButtons->addWidget(m_pSummary);
  pButtons->addWidget(m_pDetails);
  pButtons->addStretch(1);
  pButtons->addWidget(m_pSaveAs);
  pLayout->addLayout(pButtons);
  pLayout->addWidget(m_pReport, 1);
  connect(m_pSummary, &QRadioButton::clicked, this, &CMyReportPage::OnSummary);
  connect(m_pDetails, &QRadioButton::clicked, this, &CMyReportPage::OnDetails);
  connect(m_pSaveAs, &QPushButton::clicked, this, &CMyReportPage::OnSaveAs);
  fnOpenFile = &OpenReportFile;
}

bool CMyReportPage::OnInitDialog() {
  const bool bResult = CMyPropertyPage::OnInitDialog();
  // Read once at this point, so a derived page has to set m_nNoChoice and m_nDetails before it is
  // initialised.
  if (m_nNoChoice) {
    m_pSummary->hide();
    m_pDetails->hide();
  } else {
    (m_nDetails == 1 ? m_pDetails : m_pSummary)->setChecked(true);
  }
  return bResult;
}

// Runs each time the page is shown, so inputs changed on an earlier step reach the report. Compute
// must come first, as the report is made from its results.
bool CMyReportPage::OnSetActive() {
  Compute();
  GenerateReport(kReportBox);
  return CMyPropertyPage::OnSetActive();
}

void CMyReportPage::OnSummary() {
  m_nDetails = 0;
  GenerateReport(kReportBox);
}

void CMyReportPage::OnDetails() {
  m_nDetails = 1;
  GenerateReport(kReportBox);
}

void CMyReportPage::ShowReport() {
  // The box takes the CR LF lines of the on-screen form as plain line ends.
  QString strText = QString::fromStdString(m_writer.Text());
  strText.remove(QLatin1Char('\r'));
  m_pReport->setPlainText(strText);
}

void CMyReportPage::OnSaveAs() {
  std::string strPath;
  if (!ChooseReportPath(Env(), strPath)) return;
  // This replaces the on-screen text in m_writer with the file's form, while the box keeps what it
  // shows. A later Summary or Details click rebuilds the writer's text.
  GenerateReport(ReportFormForPath(strPath));
  std::string strWhy;
  if (!WriteReportFile(strPath, m_writer.Text(), strWhy)) {
    Env().ui.Message(ReportFileError(strPath, strWhy), MsgIcon::Stop);
    return;
  }
  OfferToOpenReport(Env(), kViewQuestion, strPath, fnOpenFile);
}

bool ChooseReportPath(const FrameworkEnv& env, std::string& strPath) {
  FileDialogRequest rq;
  rq.bOpen = false;
  rq.strDefaultExt = "txt";
  rq.strFileName = "*.txt";
  rq.strFilter = kReportFilter;
  rq.bHideReadOnly = true;
  rq.bPromptOverwrite = true;
  // strFileName goes in as a pattern and comes back as the chosen path. On cancel strPath is left
  // untouched.
  if (!env.ui.RunFileDialog(rq)) return false;
  strPath = rq.strFileName;
  return true;
}

bool OpenReportFile(const QString& strPath) {
  // fromLocalFile builds a proper file URL, which a plain path with spaces or a drive letter would
  // not be.
  return QDesktopServices::openUrl(QUrl::fromLocalFile(strPath));
}

void OfferToOpenReport(const FrameworkEnv& env, const std::string& strQuestion, const std::string& strPath,
                       const std::function<bool(const QString&)>& fnOpen) {
  MessageRequest ask;
  ask.strText = strQuestion;
  ask.strCaption = kAppTitle;
  ask.nIcon = MsgIcon::Question;
  ask.nButtons = MsgButtons::YesNo;
  if (env.ui.MessageBox(ask) != IDYES) return;
  // An empty fnOpen counts as a failed opening and beeps as well. With any answer but Yes, the
  // file just stays where it was written.
  if (!fnOpen || !fnOpen(QString::fromStdString(strPath))) QApplication::beep();
}

}  // namespace veld
