#pragma once
// A button that shows a picture its owner draws off-screen (the sketch of the
// boundaries page). It paints nothing of its own, not even a background.

#include <QAbstractButton>
#include <memory>

class QPixmap;

namespace veld {

class COffscreenButton : public QAbstractButton {
  Q_OBJECT
public:
  explicit COffscreenButton(QWidget* pParent = nullptr);
  ~COffscreenButton() override;

  // The off-screen picture, as large as the button; made on the first call. The
  // owner draws into it and then calls update().
  QPixmap* GetBitmap();
  bool HasBitmap() const { return m_pBitmap != nullptr; }

protected:
  void paintEvent(QPaintEvent* pEvent) override;

private:
  std::unique_ptr<QPixmap> m_pBitmap;
};

}  // namespace veld
