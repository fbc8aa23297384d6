/*
 * Asks for one value, with a text field and a label that names the searched column.
 * m_strColumnLabel has to be set before the dialog initialises, because OnInitDialog builds the
 * label from it. The typed text passes between the field and m_strValue in DoDataExchange.
 */
#include "gui/framework/search_value_dlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "gui/framework/data_exchange.h"
#include "gui/framework/dialog_buttons.h"

namespace veld {

namespace {
const char* const kSearching = "Searching:  ";
}  // namespace

CSearchValueDlg::CSearchValueDlg(const FrameworkEnv& env, QWidget* pParent)
    : CMyDialog(env, pParent), m_pValue(new QLineEdit(this)), m_pSearching(new QLabel(this)) {
  setWindowTitle(tr("Search for Value"));
  m_pValue->setObjectName(QStringLiteral("value"));
  m_pSearching->setText(QString::fromLatin1(kSearching));
  auto* pForm = new QFormLayout;
  pForm->addRow(tr("&Value:"), m_pValue);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addLayout(pForm);
  pLayout->addWidget(m_pSearching);
  pLayout->addWidget(MakeDialogButtons(*this, true));
}

bool CSearchValueDlg::OnInitDialog() {
  CMyDialog::OnInitDialog();
  // Replaces the bare prefix set in the constructor: the heading "Time" gives "Searching:  Time",
  // and an empty heading removes the prefix too.
  m_pSearching->setText(m_strColumnLabel.empty()
                            ? QString()
                            : QString::fromLatin1(kSearching) + QString::fromStdString(m_strColumnLabel));
  return true;
}

void CSearchValueDlg::DoDataExchange(CDataExchange& dx) {
  DDX_Text(dx, m_pValue, m_strValue);
}

}  // namespace veld
