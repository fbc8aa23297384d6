// The metafile device and its paint engine. The engine takes every primitive with the
// painter's transform (so that rotated text keeps its characters instead of becoming
// outlines) and records it in logical units with the pen, brush, font and clip rectangle
// in force.

#include "gui/views/metafile_device.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainterPath>
#include <QTextItem>
#include <QTransform>
#include <cmath>
#include <numbers>

namespace veld {

namespace {

// The numbers are the Windows GDI pen styles. 5 means no outline, which drawPath sets and Bounds
// tests. A custom dash pattern becomes a plain dash, and unlisted styles become solid.
int PenStyleCode(Qt::PenStyle style) {
  switch (style) {
    case Qt::NoPen:
      return 5;
    case Qt::DashLine:
    case Qt::CustomDashLine:
      return 1;
    case Qt::DotLine:
      return 2;
    case Qt::DashDotLine:
      return 3;
    case Qt::DashDotDotLine:
      return 4;
    default:
      return 0;
  }
}

// The factor by which the transform scales lengths (the root of its area factor).
double ScaleOf(const QTransform& m) {
  // Scales of 2 and 8 give sqrt(16) = 4. Rotation leaves the factor at 1, and fabs allows for
  // mirroring, where the area factor is negative.
  return std::sqrt(std::fabs(m.m11() * m.m22() - m.m12() * m.m21()));
}

}  // namespace

// Keeps its own copy of the painter's state, refreshed by updateState. The drawing methods map
// their points to device units and call Add, which stamps that state on a new operation in the
// device's list.
class CMetafileEngine : public QPaintEngine {
public:
  explicit CMetafileEngine(CMetafileDevice& device)
      : QPaintEngine(PrimitiveTransform | PainterPaths | AlphaBlend | Antialiasing | ConstantOpacity |
                     PaintOutsidePaintEvent),
        m_device(device) {}

  bool begin(QPaintDevice*) override {
    m_transform = QTransform();
    m_pen = QPen();
    m_brush = QBrush();
    m_bClip = false;
    return true;
  }
  bool end() override { return true; }
  Type type() const override { return User; }

  void updateState(const QPaintEngineState& st) override {
    const DirtyFlags f = st.state();
    // Taken before the clips, because a region or path arriving in the same update is mapped with
    // this transform.
    if (f & DirtyTransform) m_transform = st.transform();
    if (f & DirtyPen) m_pen = st.pen();
    if (f & DirtyBrush) m_brush = st.brush();
    // A clip is kept as one rectangle, so a turned or irregular shape clips to its bounding box.
    if (f & DirtyClipRegion) ApplyClip(st.clipOperation(), m_transform.map(st.clipRegion()).boundingRect());
    if (f & DirtyClipPath)
      ApplyClip(st.clipOperation(), m_transform.map(st.clipPath()).boundingRect().toAlignedRect());
    if (f & DirtyClipEnabled) m_bClip = st.isClipEnabled() && m_bHasClipRect;
  }

  void drawPath(const QPainterPath& path) override {
    const bool bFill = m_brush.style() != Qt::NoBrush;
    // Curves come back flattened to line segments, already in device units, with a separate
    // polygon for each subpath.
    for (const QPolygonF& poly : path.toSubpathPolygons(m_transform)) {
      if (poly.size() < 2) continue;
      const bool bClosed = poly.isClosed();
      if (bFill) {
        CMetaOp& op = Add(CMetaOp::Polygon);
        op.points = poly.toPolygon();
        // A polygon operation closes its outline. An open subpath is therefore filled without a
        // pen and its true outline follows as a polyline, making two operations; a closed one with
        // a brush needs one.
        if (!bClosed) op.pen.nStyle = 5;
      }
      if (!bFill || !bClosed) Add(CMetaOp::Polyline).points = poly.toPolygon();
    }
  }

  void drawPolygon(const QPointF* pPoints, int nCount, PolygonDrawMode mode) override {
    QPolygonF poly(nCount);
    for (int i = 0; i < nCount; ++i) poly[i] = m_transform.map(pPoints[i]);
    if (mode == PolylineMode) {
      Add(CMetaOp::Polyline).points = poly.toPolygon();
    } else {
      CMetaOp& op = Add(CMetaOp::Polygon);
      op.points = poly.toPolygon();
    }
  }

  void drawLines(const QLineF* pLines, int nCount) override {
    for (int i = 0; i < nCount; ++i) {
      const QLineF line = m_transform.map(pLines[i]);
      Add(CMetaOp::Polyline).points = QPolygonF({line.p1(), line.p2()}).toPolygon();
    }
  }

  void drawRects(const QRectF* pRects, int nCount) override {
    // Stored as polygons rather than rectangles, so that a rotated or sheared one keeps its shape.
    for (int i = 0; i < nCount; ++i)
      Add(CMetaOp::Polygon).points = m_transform.map(QPolygonF(pRects[i])).toPolygon();
  }

  void drawPoints(const QPointF* pPoints, int nCount) override {
    for (int i = 0; i < nCount; ++i) {
      const QPoint pt = m_transform.map(pPoints[i]).toPoint();
      // A point is recorded as a line one unit long: (10, 10) becomes (10, 10) to (11, 10).
      Add(CMetaOp::Polyline).points = QPolygon({pt, pt + QPoint(1, 0)});
    }
  }

  void drawEllipse(const QRectF& rc) override {
    // An ellipse operation holds just an upright rectangle. Once the transform rotates or shears,
    // the shape goes through drawPath as a polygon instead.
    if (m_transform.type() > QTransform::TxScale) {
      QPainterPath path;
      path.addEllipse(rc);
      drawPath(path);
      return;
    }
    Add(CMetaOp::Ellipse).rc = m_transform.mapRect(rc).toRect();
  }

  void drawTextItem(const QPointF& p, const QTextItem& item) override {
    const QString strText = item.text();
    if (strText.isEmpty()) return;
    const QFont font = item.font();
    const double dScale = ScaleOf(m_transform);
    CMetaOp& op = Add(CMetaOp::Text);
    op.ptText = m_transform.map(p).toPoint();
    op.strText = strText;
    op.clrText = m_pen.color().rgb();
    // pixelSize is -1 for a font set in points, which is then converted at the device's
    // resolution: 12 points at 600 dpi are 100 pixels.
    const double dPixels =
        font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * m_device.Dpi() / 72.0;
    op.font.strFace = font.family();
    op.font.nHeight = std::max(1, static_cast<int>(std::lround(dPixels * dScale)));
    op.font.nWeight = static_cast<int>(font.weight());
    op.font.bItalic = font.italic();
    op.font.bUnderline = font.underline();
    op.font.bStrikeOut = font.strikeOut();
    // Qt turns clockwise on a y-down device; the metafile counts counterclockwise.
    const double dAngle = std::atan2(m_transform.m12(), m_transform.m11()) * 180.0 / std::numbers::pi;
    // Tenths of a degree: a painter turned by -90 gives 900, text reading upwards. Bounds reverses
    // this sign and scale.
    op.font.nEscapement = static_cast<int>(std::lround(-dAngle * 10.0));
    // Advances: each UTF-16 unit gets the rounded distance to the next, so rounding does
    // not add up along the line; the second unit of a pair advances nothing.
    const QFontMetricsF metrics(font, &m_device);
    double dPos = 0.0;
    int nPos = 0;
    for (qsizetype i = 0; i < strText.size(); ++i) {
      const QChar c = strText[i];
      double dAdvance = 0.0;
      if (c.isHighSurrogate() && i + 1 < strText.size())
        dAdvance = metrics.horizontalAdvance(strText.mid(i, 2));
      else if (!c.isLowSurrogate())
        dAdvance = metrics.horizontalAdvance(c);
      dPos += dAdvance * dScale;
      // Rounds the running position, not the single advance: three advances of 5.4 end at 5.4,
      // 10.8 and 16.2, so the stored steps are 5, 6 and 5, not 5, 5 and 5.
      const int nNext = static_cast<int>(std::lround(dPos));
      op.dx.push_back(nNext - nPos);
      nPos = nNext;
    }
  }

  // QPaintEngine requires this override. Images are ignored and leave no operation in the list.
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

private:
  // The reference returned is for filling in the new operation at once; do not hold it across
  // another Add, which appends to the same list.
  CMetaOp& Add(CMetaOp::Kind kind) {
    CMetaOp op;
    op.nKind = kind;
    op.pen.nStyle = PenStyleCode(m_pen.style());
    // A cosmetic pen keeps its width under any transform; others scale with it, so width 2 at
    // scale 3 becomes 6. Width 0 is raised to 1 below.
    const double dWidth = m_pen.isCosmetic() ? m_pen.widthF() : m_pen.widthF() * ScaleOf(m_transform);
    op.pen.nWidth = std::max(1, static_cast<int>(std::lround(dWidth)));
    op.pen.clr = m_pen.color().rgb();
    op.brush.bNull = m_brush.style() == Qt::NoBrush;
    op.brush.clr = m_brush.color().rgb();
    op.bClip = m_bClip;
    op.rcClip = m_rcClip;
    m_device.Ops().push_back(op);
    return m_device.Ops().back();
  }

  void ApplyClip(Qt::ClipOperation operation, const QRect& rc) {
    switch (operation) {
      case Qt::NoClip:
        m_bHasClipRect = false;
        m_bClip = false;
        return;
      case Qt::IntersectClip:
        // With no earlier rectangle there is nothing to intersect, so the new one is taken as it
        // is.
        m_rcClip = m_bHasClipRect ? m_rcClip.intersected(rc) : rc;
        break;
      default:
        m_rcClip = rc;
        break;
    }
    m_bHasClipRect = true;
    m_bClip = true;
  }

  CMetafileDevice& m_device;
  QTransform m_transform;
  QPen m_pen;
  QBrush m_brush;
  bool m_bClip = false;
  // Remembers that a rectangle exists while clipping is switched off, so that DirtyClipEnabled can
  // turn it on again without a new one.
  bool m_bHasClipRect = false;
  QRect m_rcClip;
};

CMetafileDevice::CMetafileDevice(const QSize& size, int nDpi, const QString& strDescription)
    : m_size(size),
      m_nDpi(std::max(1, nDpi)),
      m_strDescription(strDescription),
      m_pEngine(std::make_unique<CMetafileEngine>(*this)) {}

CMetafileDevice::~CMetafileDevice() = default;

QPaintEngine* CMetafileDevice::paintEngine() const {
  return m_pEngine.get();
}

int CMetafileDevice::metric(PaintDeviceMetric metric) const {
  switch (metric) {
    case PdmWidth:
      return m_size.width();
    case PdmHeight:
      return m_size.height();
    case PdmWidthMM:
      // 25.4 mm to the inch: 6000 units at 600 dpi are 254 mm. The constructor keeps the
      // resolution at 1 or more, so the division holds.
      return static_cast<int>(std::lround(m_size.width() * 25.4 / m_nDpi));
    case PdmHeightMM:
      return static_cast<int>(std::lround(m_size.height() * 25.4 / m_nDpi));
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
      return m_nDpi;
    case PdmDepth:
      return 32;
    case PdmNumColors:
      return std::numeric_limits<int>::max();
    case PdmDevicePixelRatio:
      return 1;
    case PdmDevicePixelRatioScaled:
      // Qt divides this value by the same scale, so it stands for a ratio of 1.
      return static_cast<int>(devicePixelRatioFScale());
    default:
      return QPaintDevice::metric(metric);
  }
}

// Unites the extents of the recorded operations after clipping. With nothing recorded, or
// everything clipped away, the result is an empty rectangle.
QRect CMetafileDevice::Bounds() const {
  QRect rcAll;
  for (const CMetaOp& op : m_ops) {
    QRect rc;
    switch (op.nKind) {
      case CMetaOp::Polyline:
      case CMetaOp::Polygon: {
        // An outline reaches half its width beyond the points, so width 5 adds 2 on each side.
        // Without a pen nothing is added.
        const int h = op.pen.nStyle == 5 ? 0 : op.pen.nWidth / 2;
        rc = op.points.boundingRect().adjusted(-h, -h, h, h);
        break;
      }
      case CMetaOp::Ellipse:
        rc = op.rc.normalized();
        break;
      case CMetaOp::Text: {
        int nWidth = 0;
        for (int d : op.dx) nWidth += d;
        // The line from the top of its capitals to below its descenders, turned with it.
        const QRectF rcLine(0, -op.font.nHeight, nWidth, op.font.nHeight * 1.3);
        QTransform m;
        m.translate(op.ptText.x(), op.ptText.y());
        // Turned about the start of the baseline, which is where ptText lies; an escapement of 900
        // becomes a rotation of -90.
        m.rotate(-op.font.nEscapement / 10.0);
        rc = m.mapRect(rcLine).toAlignedRect();
        break;
      }
    }
    if (op.bClip) rc = rc.intersected(op.rcClip);
    if (!rc.isEmpty()) rcAll = rcAll.united(rc);
  }
  return rcAll;
}

QByteArray CMetafileDevice::Encode(MetafileKind kind) const {
  // Anything other than Enhanced is written as WMF.
  return kind == MetafileKind::Enhanced ? EncodeEmf(*this) : EncodeWmf(*this);
}

}  // namespace veld
