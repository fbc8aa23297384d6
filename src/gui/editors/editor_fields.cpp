/*
 * Builds the small widget groups that editor pages share: a top-aligned grid, labelled rows, named
 * number fields and a check box that switches other fields.
 */
#include "gui/editors/editor_fields.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <vector>

#include "gui/framework/number_edit.h"

namespace veld {

QGridLayout* MakePageGrid(QWidget* pPage) {
  auto* pOuter = new QVBoxLayout(pPage);
  auto* pGrid = new QGridLayout;
  pOuter->addLayout(pGrid);
  pOuter->addStretch(1);
  return pGrid;
}

void AddRow(QGridLayout* pGrid, const QString& strLabel, QWidget* pField, QWidget* pBuddy) {
  const int nRow = pGrid->rowCount();
  if (!strLabel.isEmpty()) {
    auto* pLabel = new QLabel(strLabel, pField->parentWidget());
    pLabel->setBuddy(pBuddy ? pBuddy : pField);
    pGrid->addWidget(pLabel, nRow, 0);
  }
  pGrid->addWidget(pField, nRow, 1);
}

CNumberEdit* MakeNumberField(QWidget* pParent, const char* pszName) {
  auto* p = new CNumberEdit(pParent);
  p->setObjectName(QString::fromLatin1(pszName));
  return p;
}

QCheckBox* MakeSwitchCheck(QWidget* pParent, const QString& strText, const char* pszName,
                           std::initializer_list<QWidget*> fields) {
  auto* pCheck = new QCheckBox(strText, pParent);
  pCheck->setObjectName(QString::fromLatin1(pszName));
  // The list's backing array lives only as long as the caller's argument, so the pointers are
  // copied into a vector that the lambda keeps for later toggles.
  const std::vector<QWidget*> switched(fields);
  auto enable = [switched](bool bOn) {
    for (QWidget* p : switched) p->setEnabled(bOn);
  };
  QObject::connect(pCheck, &QCheckBox::toggled, pCheck, enable);
  // toggled fires only on a change, so the initial state has to be applied by hand.
  enable(pCheck->isChecked());
  return pCheck;
}

}  // namespace veld
