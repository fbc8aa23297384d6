#include "gui/framework/add_rows_dlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/framework/data_exchange.h"
#include "gui/framework/dialog_buttons.h"
#include "gui/framework/number_edit.h"

namespace veld {

CAddRowsDlg::CAddRowsDlg(const FrameworkEnv& env, QWidget* pParent)
    : CMyDialog(env, pParent), m_pCount(new CIntegerEdit(this)) {
  setWindowTitle(tr("Add Rows"));
  m_pCount->setObjectName(QStringLiteral("rowCount"));
  auto* pLabel = new QLabel(tr("&Number of rows:"), this);
  pLabel->setBuddy(m_pCount);

  // The up-down arrows beside the field.
  auto* pUp = new QToolButton(this);
  auto* pDown = new QToolButton(this);
  pUp->setArrowType(Qt::UpArrow);
  pDown->setArrowType(Qt::DownArrow);
  for (QToolButton* p : {pUp, pDown}) {
    p->setAutoRepeat(true);
    p->setFocusPolicy(Qt::NoFocus);
  }
  connect(pUp, &QToolButton::clicked, this, [this] { Step(1); });
  connect(pDown, &QToolButton::clicked, this, [this] { Step(-1); });

  auto* pFields = new QGridLayout;
  pFields->addWidget(pLabel, 0, 0, 2, 1);
  pFields->addWidget(m_pCount, 0, 1, 2, 1);
  pFields->addWidget(pUp, 0, 2);
  pFields->addWidget(pDown, 1, 2);
  pFields->setVerticalSpacing(0);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addLayout(pFields);
  pLayout->addWidget(MakeDialogButtons(*this, true));
}

void CAddRowsDlg::DoDataExchange(CDataExchange& dx) {
  DDX_IntRange(dx, m_pCount, m_nRowCount, kMinRows, kMaxRows);
}

void CAddRowsDlg::Step(int nDelta) {
  int n = m_nRowCount;
  ParseFieldInt(m_pCount->text(), n);
  m_pCount->setText(FieldText(std::clamp(n + nDelta, kMinRows, kMaxRows)));
}

}  // namespace veld
