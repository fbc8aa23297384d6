/*
 * Takes an orifice and a pipe diameter in one of two unit systems and writes the discharge table
 * to a file. The radio buttons set the unit strings, from which Units picks the system for the
 * report and ShowUnits fills both labels. OnReport reads the fields through DoDataExchange, has
 * the pair of diameters checked, and only then asks for a path, so bad input never gets as far as
 * the file dialog.
 */
#include "gui/tools/orifice_weir_dlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/framework/data_exchange.h"
#include "gui/framework/number_edit.h"
#include "gui/framework/quick_tip_ctrl.h"
#include "gui/tools/report_page.h"
#include "model/orifice_weir.h"

namespace veld {

namespace {
// Upper bound for both diameters, in whichever length unit is chosen.
constexpr double kMaxDiameter = 1e10;
}  // namespace

COrificeWeirDlg::COrificeWeirDlg(const FrameworkEnv& env, QWidget* pParent)
    : CMyDialog(env, pParent),
      m_pD(new CNumberEdit(this)),
      m_pPipe(new CNumberEdit(this)),
      m_pDUnits(new QLabel(this)),
      m_pPipeUnits(new QLabel(this)),
      m_pInches(new QRadioButton(tr("inches, US gpm"), this)),
      m_pMetric(new QRadioButton(tr("mm, L/sec"), this)),
      m_pReport(new QPushButton(tr("&Report..."), this)) {
  setWindowTitle(tr("Discharge from Orifice Weir"));
  SetHelpKey("Orifice Weir (Tools)");
  // The names of the orifice and pipe widgets differ only in case, d against D and dUnits against
  // DUnits. Qt compares object names case-sensitively, so the case has to be kept.
  m_pD->setObjectName(QStringLiteral("d"));
  m_pPipe->setObjectName(QStringLiteral("D"));
  m_pDUnits->setObjectName(QStringLiteral("dUnits"));
  m_pPipeUnits->setObjectName(QStringLiteral("DUnits"));
  m_pInches->setObjectName(QStringLiteral("inches"));
  m_pMetric->setObjectName(QStringLiteral("mm"));
  m_pReport->setObjectName(QStringLiteral("report"));
  fnOpenFile = &OpenReportFile;

  auto* pLayout = new QVBoxLayout(this);
  auto* pUnits = new QGroupBox(tr("Units"), this);
  auto* pUnitsLayout = new QVBoxLayout(pUnits);
  pUnitsLayout->addWidget(m_pInches);
  pUnitsLayout->addWidget(m_pMetric);
  pLayout->addWidget(pUnits);
  auto* pDiameters = new QGroupBox(tr("Orifice and Pipe Diameters"), this);
  auto* pGrid = new QGridLayout(pDiameters);
  int nRow = 0;
  for (auto [pszLabel, pEdit, pUnit] :
       {std::tuple{"d:", m_pD, m_pDUnits}, std::tuple{"D:", m_pPipe, m_pPipeUnits}}) {
    auto* pLabel = new QLabel(QString::fromLatin1(pszLabel), this);
    pLabel->setBuddy(pEdit);
    pGrid->addWidget(pLabel, nRow, 0);
    pGrid->addWidget(pEdit, nRow, 1);
    // The row number advances after the third cell, so that label, edit and unit share one row.
    pGrid->addWidget(pUnit, nRow++, 2);
  }
  pLayout->addWidget(pDiameters);
  auto* pButtons = new QDialogButtonBox(this);
  QPushButton* pClose = pButtons->addButton(tr("&Close"), QDialogButtonBox::AcceptRole);
  pClose->setObjectName(QStringLiteral("close"));
  pButtons->addButton(m_pReport, QDialogButtonBox::ActionRole);
  QPushButton* pHelp = pButtons->addButton(tr("&Help"), QDialogButtonBox::HelpRole);
  pHelp->setObjectName(QString::fromLatin1(kHelpButtonName));
  pLayout->addWidget(pButtons);
  connect(pButtons, &QDialogButtonBox::accepted, this, &COrificeWeirDlg::accept);
  connect(pHelp, &QPushButton::clicked, this, &COrificeWeirDlg::ShowHelp);
  connect(m_pReport, &QPushButton::clicked, this, &COrificeWeirDlg::OnReport);
  connect(m_pInches, &QRadioButton::clicked, this, &COrificeWeirDlg::OnInches);
  connect(m_pMetric, &QRadioButton::clicked, this, &COrificeWeirDlg::OnMetric);
}

bool COrificeWeirDlg::OnInitDialog() {
  const bool bResult = CMyDialog::OnInitDialog();
  // setChecked does not emit clicked, so OnInches does not run here. The unit strings already
  // start as inches and gpm in the class, and ShowUnits has to be called directly to fill the
  // labels.
  m_pInches->setChecked(true);
  ShowUnits();
  QuickTips().AddTool(m_pD, tr("Diameter of orifice [L]"));
  QuickTips().AddTool(m_pPipe, tr("Inside diameter of pipe [L]"));
  return bResult;
}

// Compares the text of the length unit alone; anything other than the metric text, including an
// empty string, gives inches. The click handlers therefore have to copy the text from these same
// two tables.
const OrificeWeirUnits& COrificeWeirDlg::Units() const {
  return m_strLengthUnits == kOrificeMetric.pszLength ? kOrificeMetric : kOrificeInches;
}

void COrificeWeirDlg::ShowUnits() {
  const QString str = QString::fromStdString(m_strLengthUnits);
  m_pDUnits->setText(str);
  m_pPipeUnits->setText(str);
}

// Only the units change, not the numbers typed in: after a switch from inches to metric, a 4 stays
// a 4 and is read in the metric unit.
void COrificeWeirDlg::OnInches() {
  m_strLengthUnits = kOrificeInches.pszLength;
  m_strRateUnits = kOrificeInches.pszRate;
  ShowUnits();
}

void COrificeWeirDlg::OnMetric() {
  m_strLengthUnits = kOrificeMetric.pszLength;
  m_strRateUnits = kOrificeMetric.pszRate;
  ShowUnits();
}

void COrificeWeirDlg::DoDataExchange(CDataExchange& dx) {
  DDX_Text(dx, m_pD, m_d);
  // Each range check comes after the transfer of its own value, because it looks at what DDX_Text
  // has just stored. The lower bound is 0, so the finer checks on the pair are left to
  // OrificeWeirProblem.
  DDV_MinMaxDouble(dx, m_pD, m_d, 0.0, kMaxDiameter);
  DDX_Text(dx, m_pPipe, m_D);
  DDV_MinMaxDouble(dx, m_pPipe, m_D, 0.0, kMaxDiameter);
}

void COrificeWeirDlg::OnReport() {
  if (!UpdateData(true)) return;
  // Stays -1 unless the check names a field, in which case the focus goes to that edit. A null
  // problem text means that the diameters are accepted.
  int nField = -1;
  if (const char* pszProblem = OrificeWeirProblem(m_d, m_D, nField)) {
    Env().ui.Message(pszProblem, MsgIcon::Stop);
    if (nField == kOrificeFieldD) m_pD->setFocus();
    if (nField == kOrificeFieldPipe) m_pPipe->setFocus();
    return;
  }
  std::string strPath;
  // Cancelling ends the report without a message.
  if (!ChooseReportPath(Env(), strPath)) return;
  {
    CWaitCursor wait(&Env().ui);
    const std::string strText =
        OrificeWeirReport(m_d, m_D, Units(), ReportFormForPath(strPath) == kReportHtml, CurrentReportStamp());
    std::string strWhy;
    if (!WriteReportFile(strPath, strText, strWhy)) {
      Env().ui.Message("Unable to open file!", MsgIcon::Exclamation);
      return;
    }
  }
  // Placed after the block so that the wait cursor has been taken down before the question
  // appears.
  OfferToOpenReport(Env(), "Would you like to view the report?", strPath, fnOpenFile);
}

int RunOrificeWeirDlg(const FrameworkEnv& env, QWidget* pParent) {
  COrificeWeirDlg dlg(env, pParent);
  return dlg.DoModal();
}

}  // namespace veld
