#include "gui/editors/editor_fields.h"

#include <vector>

#include "gui/framework/number_edit.h"

namespace veld {

CNumberEdit* MakeNumberField(QWidget* pParent, const char* pszName) {
  auto* p = new CNumberEdit(pParent);
  p->setObjectName(QString::fromLatin1(pszName));
  return p;
}

QCheckBox* MakeSwitchCheck(QWidget* pParent, const QString& strText, const char* pszName,
                           std::initializer_list<QWidget*> fields) {
  auto* pCheck = new QCheckBox(strText, pParent);
  pCheck->setObjectName(QString::fromLatin1(pszName));
  const std::vector<QWidget*> switched(fields);
  auto enable = [switched](bool bOn) {
    for (QWidget* p : switched) p->setEnabled(bOn);
  };
  QObject::connect(pCheck, &QCheckBox::toggled, pCheck, enable);
  enable(pCheck->isChecked());
  return pCheck;
}

}  // namespace veld
