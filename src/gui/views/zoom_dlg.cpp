/*
 * Shows one number field for the zoom factor and exchanges it with m_dZoom, through which a caller
 * passes the factor in and out.
 */
#include "gui/views/zoom_dlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include "gui/framework/data_exchange.h"
#include "gui/framework/dialog_buttons.h"
#include "gui/framework/number_edit.h"

namespace veld {

CZoomDlg::CZoomDlg(const FrameworkEnv& env, QWidget* pParent)
    : CMyDialog(env, pParent), m_pZoom(new CNumberEdit(this)) {
  setWindowTitle(tr("Zoom"));
  SetHelpKey("Zoom");
  m_pZoom->setObjectName(QStringLiteral("1000"));
  auto* pFields = new QFormLayout;
  pFields->addRow(tr("&Zoom Factor:"), m_pZoom);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addLayout(pFields);
  pLayout->addWidget(MakeDialogButtons(*this, true));
}

void CZoomDlg::DoDataExchange(CDataExchange& dx) {
  DDX_Text(dx, m_pZoom, m_dZoom);
  // Runs after the transfer, so a save checks the number just read from the field.
  DDV_MinMaxDouble(dx, m_pZoom, m_dZoom, kMinZoom, kMaxZoom);
}

}  // namespace veld
