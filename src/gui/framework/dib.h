#pragma once
// One device-independent bitmap read from a ".bmp" file: the logo of framed plot
// legends. It reports its size and paints itself into any painter, stretched when
// the target differs from its size.

#include <QImage>
#include <QRect>
#include <QString>

class QPainter;

namespace veld {

class UiServices;

// Bitmaps wider or higher than this are refused.
inline constexpr int kDibMaxExtent = 32767;

class CDib {
public:
  // Reads the file. A file that cannot be opened fails quietly; a file that opens
  // but holds no readable bitmap, or a bitmap too large, fails with a message box
  // (when ui is given). Top-down and bottom-up bitmaps both load. A failed load
  // leaves no bitmap; the object stays usable for another Load.
  bool Load(const QString& strPath, UiServices* pUi);

  bool GetDimensions(QRect& rc) const;  // false without a bitmap
  void Paint(QPainter& painter, const QRect& rcTarget) const;  // nothing without a bitmap

  bool IsLoaded() const { return !m_image.isNull(); }
  int GetPaletteSize() const { return m_image.colorCount(); }  // colour-table entries, 0 for true colour
  const QImage& Image() const { return m_image; }

private:
  QImage m_image;
  QRect m_rect;
};

}  // namespace veld
