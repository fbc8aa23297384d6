#pragma once
// Fields of pages and dialogs found by their object names, and filled as a user would.

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

template <class W>
W* Child(QWidget& parent, const char* pszName) {
  return parent.findChild<W*>(QString::fromLatin1(pszName));
}

inline void SetText(QWidget& page, const char* pszName, const QString& strText) {
  auto* p = Child<QLineEdit>(page, pszName);
  QVERIFY2(p, pszName);
  p->setText(strText);
}

// Selects the item of the named list that reads strItem.
inline void Choose(QWidget& page, const char* pszList, const QString& strItem) {
  auto* p = Child<QComboBox>(page, pszList);
  QVERIFY2(p, pszList);
  const int i = p->findText(strItem);
  QVERIFY2(i >= 0, qPrintable(strItem));
  p->setCurrentIndex(i);
}
