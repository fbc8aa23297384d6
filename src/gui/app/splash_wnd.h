#pragma once
// The start-up splash: the program's artwork centred over the main window.

#include <QWidget>

namespace veld {

class CSplashWnd : public QWidget {
  Q_OBJECT
public:
  // The artwork's size: 291 by 193 dialog units at the usual 1.5 pixels each.
  static constexpr int kWidth = 437;
  static constexpr int kHeight = 290;

  explicit CSplashWnd(QWidget* pParent);

protected:
  void paintEvent(QPaintEvent* pEvent) override;
};

}  // namespace veld
