/*
 * Builds a small modal question for a row count between kMinRows and kMaxRows; the spin buttons,
 * the edit field and the data exchange share those limits and m_nRowCount.
 */
#include "gui/framework/add_rows_dlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "gui/framework/data_exchange.h"
#include "gui/framework/dialog_buttons.h"
#include "gui/framework/number_edit.h"
#include "gui/framework/spin_buttons.h"

namespace veld {

CAddRowsDlg::CAddRowsDlg(const FrameworkEnv& env, QWidget* pParent)
    : CMyDialog(env, pParent), m_pCount(new CIntegerEdit(this)) {
  setWindowTitle(tr("Add Rows"));
  m_pCount->setObjectName(QStringLiteral("rowCount"));
  auto* pLabel = new QLabel(tr("&Number of rows:"), this);
  pLabel->setBuddy(m_pCount);

  const SpinButtons spin = MakeSpinButtons(this, m_pCount, kMinRows, kMaxRows, &m_nRowCount);
  auto* pFields = new QHBoxLayout;
  pFields->addWidget(pLabel);
  pFields->addWidget(m_pCount);
  pFields->addLayout(spin.pLayout);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addLayout(pFields);
  pLayout->addWidget(MakeDialogButtons(*this, true));
}

void CAddRowsDlg::DoDataExchange(CDataExchange& dx) {
  // The number is stored before its range is checked: typing 0 puts 0 into m_nRowCount and then
  // fails the exchange, so read GetRowCount only after an exchange that succeeded.
  DDX_IntRange(dx, m_pCount, m_nRowCount, kMinRows, kMaxRows);
}

}  // namespace veld
