/*
 * Collects the settings for a column transformation and, in the two derived dialogs, for pumping
 * cycles or trend removal. The base constructor builds the shared group but no dialog layout; each
 * derived constructor places that group above its own and adds the buttons. Data exchange and the
 * building of the transform spec run base first, then add the derived values. Nothing is computed
 * on the data here: the getters hand the choices over as plain records.
 */
#include "gui/editors/transform_dlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "gui/editors/editor_fields.h"
#include "gui/framework/data_exchange.h"
#include "gui/framework/dialog_buttons.h"
#include "gui/framework/number_edit.h"
#include "gui/framework/quick_tip_ctrl.h"

namespace veld {

namespace {
const char* const kMsgDivideByZero = "Can't perform division by zero!";

// Holds a constant to the range from -kMaxConstant to kMaxConstant, so negative factors and
// offsets are accepted. The transformation, the trend line and the trend removal all share it.
void ExchangeConstant(CDataExchange& dx, QLineEdit* pEdit, double& d) {
  DDX_Text(dx, pEdit, d);
  DDV_MinMaxDouble(dx, pEdit, d, -CTransformDlg::kMaxConstant, CTransformDlg::kMaxConstant);
}
}  // namespace

// ---- the transformation

CTransformDlg::CTransformDlg(const FrameworkEnv& env, QWidget* pParent)
    : CMyDialog(env, pParent),
      m_pData(new QComboBox(this)),
      m_pOperation(new QComboBox(this)),
      m_pConstant(MakeNumberField(this, "constant")),
      m_pGroup(new QGroupBox(tr("Transformation Operations"), this)) {
  setWindowTitle(tr("Math Operations"));
  m_pData->setObjectName(QStringLiteral("dataVector"));
  m_pOperation->setObjectName(QStringLiteral("operation"));
  m_pData->addItems({tr("Time"), tr("Displacement"), tr("Weight")});
  // The exchange stores the index of the chosen item as the operation code, so the order of these
  // items must agree with the kTransform constants; OnOK compares that index with
  // kTransformDivide. The items of the data box are tied to the column numbers in the same way.
  m_pOperation->addItems(
      {QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"), QStringLiteral("/"), tr("replace")});
  // Created in the body and not in the initializer list, because it needs the pointers of the
  // three fields it switches.
  m_pTransform =
      MakeSwitchCheck(this, tr("Perform transformation"), "transform", {m_pData, m_pOperation, m_pConstant});
  auto* pForm = new QFormLayout;
  pForm->addRow(tr("&Data:"), m_pData);
  pForm->addRow(tr("O&peration:"), m_pOperation);
  pForm->addRow(tr("Co&nstant:"), m_pConstant);
  auto* pLayout = new QVBoxLayout(m_pGroup);
  pLayout->addWidget(m_pTransform);
  pLayout->addLayout(pForm);
}

bool CTransformDlg::OnInitDialog() {
  CMyDialog::OnInitDialog();
  QuickTips().AddTool(m_pData, tr("Data vector to transform"));
  QuickTips().AddTool(m_pOperation, tr("Transformation operation"));
  QuickTips().AddTool(m_pConstant, tr("Constant to use in transformation operation"));
  return true;
}

void CTransformDlg::DoDataExchange(CDataExchange& dx) {
  DDX_Check(dx, m_pTransform, m_bTransform);
  DDX_CBIndex(dx, m_pData, m_nDataVector);
  DDX_CBIndex(dx, m_pOperation, m_nOperation);
  ExchangeConstant(dx, m_pConstant, m_dConstant);
}

void CTransformDlg::OnOK() {
  // The zero test needs the operation and constant as they now stand in the fields, so the
  // exchange must come first; if it fails, the dialog stays open.
  if (!UpdateData(true)) return;
  // A division by zero is refused even while the transformation is off.
  if (m_nOperation == kTransformDivide && m_dConstant == 0.0) {
    Env().ui.MessageBox(MessageRequest{kMsgDivideByZero, {}, MsgIcon::None, MsgButtons::Ok});
    m_pConstant->setFocus(Qt::OtherFocusReason);
    return;
  }
  EndDialog(IDOK);
}

// Copies the choices even when the transformation is off, with bTransform telling the two cases
// apart. The trend members keep the defaults of TransformSpec unless an override fills them.
TransformSpec CTransformDlg::GetTransformSpec() const {
  TransformSpec spec;
  spec.bTransform = m_bTransform;
  spec.nColumn = m_nDataVector;
  spec.nOperation = m_nOperation;
  spec.dConstant = m_dConstant;
  return spec;
}

// ---- rates: pumping cycles

CGenerateRatesDlg::CGenerateRatesDlg(const FrameworkEnv& env, QWidget* pParent)
    : CTransformDlg(env, pParent),
      m_pCycles(new CIntegerEdit(this)),
      m_pLength(MakeNumberField(this, "cycleLength")),
      m_pSlope(MakeNumberField(this, "slope")),
      m_pIntercept(MakeNumberField(this, "intercept")),
      m_pUnits(new QLabel(this)) {
  SetHelpKey("Rates Tab (Wells)");
  m_pCycles->setObjectName(QStringLiteral("cycles"));
  m_pUnits->setObjectName(QStringLiteral("units"));
  m_pGenerate = MakeSwitchCheck(this, tr("Generate pumping cycles (daily, monthly, annually, etc.)"),
                                "generate", {m_pCycles, m_pLength, m_pSlope, m_pIntercept});

  auto* pCycles = new QGroupBox(tr("Pumping Cycles"), this);
  auto* pGrid = new QGridLayout(pCycles);
  pGrid->addWidget(m_pGenerate, 0, 0, 1, 3);
  pGrid->addWidget(new QLabel(tr("No. of cycles:"), this), 1, 0);
  pGrid->addWidget(m_pCycles, 1, 1);
  pGrid->addWidget(new QLabel(tr("Cycle length:"), this), 2, 0);
  pGrid->addWidget(m_pLength, 2, 1);
  pGrid->addWidget(m_pUnits, 2, 2);
  pGrid->addWidget(new QLabel(tr("Linear trend equation: Q(n+1) = a*Q(n) + b,  | Q(n) | > 0"), this), 3, 0, 1,
                   3);
  pGrid->addWidget(new QLabel(tr("a:"), this), 4, 0);
  pGrid->addWidget(m_pSlope, 4, 1);
  pGrid->addWidget(new QLabel(tr("b:"), this), 5, 0);
  pGrid->addWidget(m_pIntercept, 5, 1);
  pGrid->addWidget(
      new QLabel(tr("where Q is rate in cycle n; Q' is rate in cycle n+1; and a and b are constants"), this),
      6, 0, 1, 3);

  // The layout is set here because the base class cannot know which group follows its own.
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(TransformGroup());
  pLayout->addWidget(pCycles);
  pLayout->addWidget(MakeDialogButtons(*this, true));
}

bool CGenerateRatesDlg::OnInitDialog() {
  CTransformDlg::OnInitDialog();
  // The unit is put in the label now and not in the constructor, since the caller sets m_strUnits
  // between building and running the dialog.
  m_pUnits->setText(QString::fromStdString(m_strUnits));
  QuickTips().AddTool(m_pCycles, tr("Number of cycles to generate"));
  QuickTips().AddTool(m_pLength, tr("Length (duration) of each cycle"));
  QuickTips().AddTool(m_pSlope, tr("Slope constant in trend equation (enter 1 for no trend)"));
  QuickTips().AddTool(m_pIntercept, tr("Intercept constant in trend equation (enter 0 for no trend)"));
  return true;
}

// The base exchange runs first, so the transformation fields are read and checked before the cycle
// fields. Zero cycles and a zero length are both within the accepted ranges.
void CGenerateRatesDlg::DoDataExchange(CDataExchange& dx) {
  CTransformDlg::DoDataExchange(dx);
  DDX_Check(dx, m_pGenerate, m_bGenerate);
  DDX_Text(dx, m_pCycles, m_nCycles);
  DDV_MinMaxInt(dx, m_pCycles, m_nCycles, 0, kMaxCycles);
  DDX_Text(dx, m_pLength, m_dCycleLength);
  DDV_MinMaxDouble(dx, m_pLength, m_dCycleLength, 0.0, kMaxCycleLength);
  ExchangeConstant(dx, m_pSlope, m_dSlope);
  ExchangeConstant(dx, m_pIntercept, m_dIntercept);
}

// The record does not carry m_bGenerate, so the caller has to read that member itself to know
// whether cycles are wanted.
CycleSpec CGenerateRatesDlg::GetCycleSpec() const {
  CycleSpec spec;
  // A negative count becomes 0, as the cast alone would turn -1 into a huge unsigned number.
  spec.nCycles = static_cast<unsigned>(std::max(m_nCycles, 0));
  spec.dCycleLength = m_dCycleLength;
  spec.dSlope = m_dSlope;
  spec.dIntercept = m_dIntercept;
  return spec;
}

// ---- observations: trend removal

CGenerateObsDlg::CGenerateObsDlg(const FrameworkEnv& env, QWidget* pParent)
    : CTransformDlg(env, pParent),
      m_pC1(MakeNumberField(this, "c1")),
      m_pC2(MakeNumberField(this, "c2")),
      m_pC3(MakeNumberField(this, "c3")) {
  SetHelpKey("Observations Tab (Wells)");
  m_pTrend = MakeSwitchCheck(this, tr("Remove trend from displacement data"), "trend", {m_pC1, m_pC2, m_pC3});
  QuickTips().AddTool(m_pC1, tr("Constant for linear trend"));
  QuickTips().AddTool(m_pC2, tr("Constant for quadratic trend"));
  QuickTips().AddTool(m_pC3, tr("Constant for cubic trend"));

  // s' = s - c1 t - c2 t^2 - c3 t^3, one term a line.
  auto* pTrend = new QGroupBox(tr("Trend Removal"), this);
  auto* pGrid = new QGridLayout(pTrend);
  pGrid->addWidget(m_pTrend, 0, 0, 1, 4);
  // One entry for each grid row, in rising powers of t. The power texts are read with fromUtf8, so
  // the superscripts need string literals encoded as UTF-8.
  const struct {
    const char* pszLead;
    QLineEdit* pEdit;
    const char* pszPower;
    const char* pszNote;
  } terms[] = {{"s' = s -", m_pC1, "t", "(linear trend)"},
               {"-", m_pC2, "t\u00b2", "(quadratic trend)"},
               {"-", m_pC3, "t\u00b3", "(cubic trend)"}};
  // Row 0 holds the check box, so the terms take rows 1 to 3 and the loop leaves nRow at 4 for the
  // explanation below them.
  int nRow = 1;
  for (const auto& term : terms) {
    pGrid->addWidget(new QLabel(QString::fromUtf8(term.pszLead), this), nRow, 0, Qt::AlignRight);
    pGrid->addWidget(term.pEdit, nRow, 1);
    pGrid->addWidget(new QLabel(QString::fromUtf8(term.pszPower), this), nRow, 2);
    pGrid->addWidget(new QLabel(tr(term.pszNote), this), nRow, 3);
    ++nRow;
  }
  pGrid->addWidget(new QLabel(tr("where\n\ts = displacement, t = time, s' = transformed s"), this), nRow, 0,
                   1, 4);

  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(TransformGroup());
  pLayout->addWidget(pTrend);
  pLayout->addWidget(MakeDialogButtons(*this, true));
}

void CGenerateObsDlg::DoDataExchange(CDataExchange& dx) {
  CTransformDlg::DoDataExchange(dx);
  DDX_Check(dx, m_pTrend, m_bTrend);
  ExchangeConstant(dx, m_pC1, m_c1);
  ExchangeConstant(dx, m_pC2, m_c2);
  ExchangeConstant(dx, m_pC3, m_c3);
}

// Extends the base spec, so code that holds only a CTransformDlg still gets the trend through the
// virtual call. By the formula shown in the dialog, c1 = 0.5 with c2 and c3 at 0 turns a
// displacement of 3 at t = 2 into 3 - 0.5 * 2 = 2.
TransformSpec CGenerateObsDlg::GetTransformSpec() const {
  TransformSpec spec = CTransformDlg::GetTransformSpec();
  spec.bRemoveTrend = m_bTrend;
  spec.c1 = m_c1;
  spec.c2 = m_c2;
  spec.c3 = m_c3;
  return spec;
}

}  // namespace veld
