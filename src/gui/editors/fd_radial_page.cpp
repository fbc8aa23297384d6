/*
 * Lays out the radial grid settings as labelled rows and exchanges them with m_settings, which
 * holds the values between exchanges. The column count alone has arrow buttons, and these share
 * its limits and its stored value with the exchange.
 */
#include "gui/editors/fd_radial_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QToolButton>

#include "gui/editors/editor_fields.h"
#include "gui/framework/data_exchange.h"
#include "gui/framework/number_edit.h"
#include "gui/framework/spin_buttons.h"

namespace veld {

CFDRadialPage::CFDRadialPage(const FrameworkEnv& env, QWidget* pParent)
    : CMyPropertyPage(env, pParent),
      m_pColumns(new CIntegerEdit(this)),
      m_pInnerRadius(MakeNumberField(this, "innerRadius")),
      m_pSpacing(MakeNumberField(this, "spacing")),
      m_pInitialStep(MakeNumberField(this, "initialStep")),
      m_pStepMultiplier(MakeNumberField(this, "stepMultiplier")) {
  setObjectName(QStringLiteral("CFDRadial"));
  SetCaption(SheetCaption());
  SetHelpKey("Radial Grid");
  m_pColumns->setObjectName(QStringLiteral("columns"));
  for (QLineEdit* p : {m_pColumns, m_pInnerRadius, m_pSpacing, m_pInitialStep, m_pStepMultiplier})
    connect(p, &QLineEdit::textEdited, this, &CMyPropertyPage::OnEditChange);

  QGridLayout* pGrid = MakePageGrid(this);
  // The column count steps by one; a unit step means nothing to the real settings.
  auto* pColumns = new QWidget(this);
  auto* pRow = new QHBoxLayout(pColumns);
  // Without the box's default margins the column edit lines up with the fields in the other rows.
  pRow->setContentsMargins(0, 0, 0, 0);
  pRow->addWidget(m_pColumns);
  // The buttons are given the address of the stored count as well as the edit, so m_settings must
  // stay in place while they exist. The limits are the ones DoDataExchange checks.
  const SpinButtons spin =
      MakeSpinButtons(this, m_pColumns, CFDRadial::kMinColumns, CFDRadial::kMaxColumns, &m_settings.nColumns);
  spin.pUp->setObjectName(QStringLiteral("columnsUp"));
  spin.pDown->setObjectName(QStringLiteral("columnsDown"));
  pRow->addLayout(spin.pLayout);
  // The row's field here is the box around edit and arrows, so the edit is named as the buddy to
  // receive the focus.
  AddRow(pGrid, tr("No. of columns in radial grid:"), pColumns, m_pColumns);
  AddRow(pGrid, tr("Inner (well) radius:"), m_pInnerRadius);
  AddRow(pGrid, tr("Grid spacing multiplier:"), m_pSpacing);
  AddRow(pGrid, tr("Initial time step:"), m_pInitialStep);
  AddRow(pGrid, tr("Time step multiplier:"), m_pStepMultiplier);
}

void CFDRadialPage::DoDataExchange(CDataExchange& dx) {
  DDX_Text(dx, m_pColumns, m_settings.nColumns);
  // The range check follows the transfer of the same field because it tests the value just read;
  // each later check is paired with its field in the same way.
  DDV_MinMaxInt(dx, m_pColumns, m_settings.nColumns, CFDRadial::kMinColumns, CFDRadial::kMaxColumns);
  DDX_Text(dx, m_pInnerRadius, m_settings.dInnerRadius);
  DDV_MinMaxDouble(dx, m_pInnerRadius, m_settings.dInnerRadius, 0.0, CFDRadial::kMaxInnerRadius);
  DDX_Text(dx, m_pSpacing, m_settings.dSpacing);
  DDV_MinMaxDouble(dx, m_pSpacing, m_settings.dSpacing, CFDRadial::kMinSpacing, CFDRadial::kMaxSpacing);
  DDX_Text(dx, m_pInitialStep, m_settings.dInitialStep);
  DDX_Text(dx, m_pStepMultiplier, m_settings.dStepMultiplier);
}

}  // namespace veld
