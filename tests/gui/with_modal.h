#pragma once
// Runs the action that opens a modal dialog and lets fill act on the dialog (and end it);
// fails the test when no dialog of that class opened.

#include <QApplication>
#include <QTimer>
#include <QtTest>
#include <functional>

template <class Dialog>
void WithModal(const std::function<void()>& action, const std::function<void(Dialog&)>& fill) {
  bool bSeen = false;
  QTimer::singleShot(0, [&] {
    auto* pDlg = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    if (!pDlg) return;
    bSeen = true;
    fill(*pDlg);
  });
  action();
  QVERIFY(bSeen);
}
