#pragma once
// Pictures as enhanced metafiles (EMF) and Windows metafiles (WMF): a paint device whose
// engine records what a QPainter draws (lines, polygons, ellipses, text, clipping) and
// encodes it in the published record formats of the two kinds, so that drawing, office
// and desktop programs open the files. One drawing, two encodings: the same records
// serve File > Export and the clipboard.
//
// Logical units are the device's pixels at its resolution. The picture's frame is the
// extent of what was drawn. Images are not recorded (the plots draw none).
//
// Files: metafile_device.cpp (the device and its engine), metafile_encoder.cpp (the two
// record formats).

#include <QByteArray>
#include <QColor>
#include <QPaintDevice>
#include <QPolygon>
#include <QRect>
#include <QString>
#include <memory>
#include <vector>

namespace veld {

// What a metafile records of one primitive's pen, brush and font.
struct CMetaPen {
  int nStyle = 0;  // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none
  int nWidth = 1;  // logical units; 0 or 1 is the thinnest line
  QRgb clr = 0xff000000;
  bool operator==(const CMetaPen&) const = default;
};
struct CMetaBrush {
  bool bNull = true;
  QRgb clr = 0xffffffff;
  bool operator==(const CMetaBrush&) const = default;
};
struct CMetaFont {
  QString strFace;
  int nHeight = 12;     // em height in logical units
  int nWeight = 400;    // 100..900
  int nEscapement = 0;  // angle of the baseline, tenths of a degree counterclockwise
  bool bItalic = false, bUnderline = false, bStrikeOut = false;
  bool operator==(const CMetaFont&) const = default;
};

// One recorded primitive, in logical units.
struct CMetaOp {
  enum Kind { Polyline, Polygon, Ellipse, Text };
  Kind nKind = Polyline;
  QPolygon points;  // Polyline, Polygon
  QRect rc;         // Ellipse: its box
  CMetaPen pen;
  CMetaBrush brush;
  // Text: the baseline's left end, the characters, the advance of each UTF-16 unit, the font and colour.
  QPoint ptText;
  QString strText;
  std::vector<int> dx;
  CMetaFont font;
  QRgb clrText = 0xff000000;
  // The clip rectangle in force; none when bClip is false.
  bool bClip = false;
  QRect rcClip;
};

enum class MetafileKind { Enhanced, Windows };

class CMetafileEngine;

class CMetafileDevice : public QPaintDevice {
public:
  // A drawing surface of the size in pixels at nDpi dots per inch. The description is
  // stored in an enhanced metafile's header (its texts separated by NUL characters).
  CMetafileDevice(const QSize& size, int nDpi, const QString& strDescription = QString());
  ~CMetafileDevice() override;

  QPaintEngine* paintEngine() const override;

  const std::vector<CMetaOp>& Ops() const { return m_ops; }
  std::vector<CMetaOp>& Ops() { return m_ops; }
  // The extent of what was drawn (empty when nothing was).
  QRect Bounds() const;
  int Dpi() const { return m_nDpi; }
  QSize Size() const { return m_size; }
  const QString& Description() const { return m_strDescription; }

  // The recorded picture in either format: the whole file, ready to be written.
  QByteArray Encode(MetafileKind kind) const;

protected:
  int metric(PaintDeviceMetric metric) const override;

private:
  QSize m_size;
  int m_nDpi;
  QString m_strDescription;
  std::vector<CMetaOp> m_ops;
  std::unique_ptr<CMetafileEngine> m_pEngine;
};

// The record formats (metafile_encoder.cpp).
QByteArray EncodeEmf(const CMetafileDevice& device);
QByteArray EncodeWmf(const CMetafileDevice& device);

}  // namespace veld
