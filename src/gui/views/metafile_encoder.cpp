// The two record formats of a recorded picture. Both walk the same primitives with the
// same bookkeeping of graphics objects: a pen, brush or font is created when a primitive
// needs one that differs from the selected one, selected, and the one it replaces
// deleted, so that a file holds few live objects. A clip rectangle is set inside a saved
// graphics state, which the next change of clipping restores.
//
// Enhanced metafile: records of 32-bit type and byte size (a multiple of 4), a header
// record with bounds, frame, signature " EMF", counts and the description, 32-bit
// coordinates, UTF-16 text, an end-of-file record. Windows metafile: an 18-byte header
// (memory metafile, version 3.0, sizes in 16-bit words), records of 32-bit word size and
// 16-bit function, 16-bit coordinates under an anisotropic mapping whose window is the
// picture's extent, text in the ANSI code page, a record of function 0 at the end.

#include <QtEndian>
#include <algorithm>
#include <cstdint>

#include "gui/views/metafile_device.h"
#include "platform/code_page.h"

namespace veld {

namespace {

// Enhanced-metafile record types.
constexpr std::uint32_t EMR_HEADER = 1;
constexpr std::uint32_t EMR_POLYGON = 3;
constexpr std::uint32_t EMR_POLYLINE = 4;
constexpr std::uint32_t EMR_EOF = 14;
constexpr std::uint32_t EMR_SETBKMODE = 18;
constexpr std::uint32_t EMR_SETTEXTALIGN = 22;
constexpr std::uint32_t EMR_SETTEXTCOLOR = 24;
constexpr std::uint32_t EMR_INTERSECTCLIPRECT = 30;
constexpr std::uint32_t EMR_SAVEDC = 33;
constexpr std::uint32_t EMR_RESTOREDC = 34;
constexpr std::uint32_t EMR_SELECTOBJECT = 37;
constexpr std::uint32_t EMR_CREATEPEN = 38;
constexpr std::uint32_t EMR_CREATEBRUSHINDIRECT = 39;
constexpr std::uint32_t EMR_DELETEOBJECT = 40;
constexpr std::uint32_t EMR_ELLIPSE = 42;
constexpr std::uint32_t EMR_EXTCREATEFONTINDIRECTW = 82;
constexpr std::uint32_t EMR_EXTTEXTOUTW = 84;
constexpr std::uint32_t kEmfSignature = 0x464D4520;  // " EMF"
constexpr int kEmfHeaderSize = 108;                  // with both header extensions

// Windows-metafile record functions.
constexpr std::uint16_t META_EOF = 0x0000;
constexpr std::uint16_t META_SAVEDC = 0x001E;
constexpr std::uint16_t META_SETBKMODE = 0x0102;
constexpr std::uint16_t META_SETMAPMODE = 0x0103;
constexpr std::uint16_t META_RESTOREDC = 0x0127;
constexpr std::uint16_t META_SELECTOBJECT = 0x012D;
constexpr std::uint16_t META_SETTEXTALIGN = 0x012E;
constexpr std::uint16_t META_DELETEOBJECT = 0x01F0;
constexpr std::uint16_t META_SETTEXTCOLOR = 0x0209;
constexpr std::uint16_t META_SETWINDOWORG = 0x020B;
constexpr std::uint16_t META_SETWINDOWEXT = 0x020C;
constexpr std::uint16_t META_CREATEPENINDIRECT = 0x02FA;
constexpr std::uint16_t META_CREATEFONTINDIRECT = 0x02FB;
constexpr std::uint16_t META_CREATEBRUSHINDIRECT = 0x02FC;
constexpr std::uint16_t META_POLYGON = 0x0324;
constexpr std::uint16_t META_POLYLINE = 0x0325;
constexpr std::uint16_t META_INTERSECTCLIPRECT = 0x0416;
constexpr std::uint16_t META_ELLIPSE = 0x0418;
constexpr std::uint16_t META_EXTTEXTOUT = 0x0A32;

constexpr int kTransparent = 1;    // background mode: text cells are not filled
constexpr int kTextBaseline = 24;  // text alignment: left end of the baseline
constexpr int kMapAnisotropic = 8;
constexpr int kNullPenStyle = 5;
constexpr int kSolidBrush = 0, kNullBrush = 1;
constexpr int kFaceNameChars = 32;

// COLORREF 0x00BBGGRR of a Qt colour.
std::uint32_t ColorRef(QRgb clr) {
  return static_cast<std::uint32_t>(qRed(clr)) | static_cast<std::uint32_t>(qGreen(clr)) << 8 |
         static_cast<std::uint32_t>(qBlue(clr)) << 16;
}

std::int16_t Clamp16(int v) {
  return static_cast<std::int16_t>(std::clamp(v, -32768, 32767));
}

class CRecordEncoder {
public:
  CRecordEncoder(const CMetafileDevice& device, bool bEmf) : m_device(device), m_bEmf(bEmf) {}

  QByteArray Run() {
    const QRect rcBounds = m_device.Bounds();
    m_rcPicture = rcBounds.isEmpty() ? QRect(QPoint(0, 0), m_device.Size()) : rcBounds;
    if (!m_bEmf) {
      Begin(META_SETMAPMODE).U16(kMapAnisotropic);
      End();
      Begin(META_SETWINDOWORG).I16(Clamp16(m_rcPicture.top())).I16(Clamp16(m_rcPicture.left()));
      End();
      Begin(META_SETWINDOWEXT).I16(Clamp16(m_rcPicture.height())).I16(Clamp16(m_rcPicture.width()));
      End();
    }
    Begin(m_bEmf ? EMR_SETBKMODE : META_SETBKMODE).Int(kTransparent);
    End();
    Begin(m_bEmf ? EMR_SETTEXTALIGN : META_SETTEXTALIGN).Int(kTextBaseline);
    End();
    for (const CMetaOp& op : m_device.Ops()) Emit(op);
    if (m_bClipSaved) RestoreState();
    for (int* pHandle : {&m_hPen, &m_hBrush, &m_hFont})
      if (*pHandle >= 0) DeleteObject(*pHandle);
    if (m_bEmf) {
      Begin(EMR_EOF).U32(0).U32(16).U32(20);  // no palette; nSizeLast repeats the size
    } else {
      Begin(META_EOF);
    }
    End();
    return m_bEmf ? EmfFile(rcBounds) : WmfFile();
  }

private:
  // ---- records ---------------------------------------------------------------------------
  CRecordEncoder& Begin(std::uint32_t nType) {
    m_rec.clear();
    m_nType = nType;
    return *this;
  }
  CRecordEncoder& U16(std::uint16_t v) {
    char b[2];
    qToLittleEndian(v, b);
    m_rec.append(b, 2);
    return *this;
  }
  CRecordEncoder& I16(std::int16_t v) { return U16(static_cast<std::uint16_t>(v)); }
  CRecordEncoder& U32(std::uint32_t v) {
    char b[4];
    qToLittleEndian(v, b);
    m_rec.append(b, 4);
    return *this;
  }
  CRecordEncoder& I32(std::int32_t v) { return U32(static_cast<std::uint32_t>(v)); }
  CRecordEncoder& Byte(std::uint8_t v) {
    m_rec.append(static_cast<char>(v));
    return *this;
  }
  // A 32-bit value in an enhanced metafile, a 16-bit one in a Windows metafile.
  CRecordEncoder& Int(int v) { return m_bEmf ? I32(v) : I16(Clamp16(v)); }
  CRecordEncoder& Rect(const QRect& rc) {  // inclusive corners: left, top, right, bottom
    return I32(rc.left()).I32(rc.top()).I32(rc.right()).I32(rc.bottom());
  }
  CRecordEncoder& Pad(int nAlign) {
    while (m_rec.size() % nAlign) m_rec.append('\0');
    return *this;
  }
  void End() {
    if (m_bEmf) {
      Pad(4);
      const std::uint32_t nSize = static_cast<std::uint32_t>(m_rec.size() + 8);
      char b[8];
      qToLittleEndian(m_nType, b);
      qToLittleEndian(nSize, b + 4);
      m_body.append(b, 8);
    } else {
      Pad(2);
      const std::uint32_t nWords = static_cast<std::uint32_t>(m_rec.size() / 2 + 3);
      char b[6];
      qToLittleEndian(nWords, b);
      qToLittleEndian(static_cast<std::uint16_t>(m_nType), b + 4);
      m_body.append(b, 6);
      m_nMaxRecordWords = std::max(m_nMaxRecordWords, nWords);
    }
    m_body.append(m_rec);
    ++m_nRecords;
  }

  // ---- graphics objects --------------------------------------------------------------------
  // A new object takes the lowest free slot of the object table (1 up in an enhanced
  // metafile, whose slot 0 is the file itself; 0 up in a Windows metafile).
  int NewSlot() {
    int i = m_bEmf ? 1 : 0;
    while (i < static_cast<int>(m_slots.size()) && m_slots[static_cast<size_t>(i)]) ++i;
    if (i >= static_cast<int>(m_slots.size())) m_slots.resize(static_cast<size_t>(i) + 1, false);
    m_slots[static_cast<size_t>(i)] = true;
    return i;
  }
  void Select(int h) {
    if (m_bEmf)
      Begin(EMR_SELECTOBJECT).U32(static_cast<std::uint32_t>(h));
    else
      Begin(META_SELECTOBJECT).U16(static_cast<std::uint16_t>(h));
    End();
  }
  void DeleteObject(int h) {
    if (m_bEmf)
      Begin(EMR_DELETEOBJECT).U32(static_cast<std::uint32_t>(h));
    else
      Begin(META_DELETEOBJECT).U16(static_cast<std::uint16_t>(h));
    End();
    m_slots[static_cast<size_t>(h)] = false;
  }
  // Selects the new object in place of the old one, which is then deleted.
  void Replace(int& hCurrent, int hNew) {
    Select(hNew);
    if (hCurrent >= 0) DeleteObject(hCurrent);
    hCurrent = hNew;
  }

  void UsePen(const CMetaPen& pen) {
    if (m_hPen >= 0 && pen == m_pen) return;
    const int h = NewSlot();
    const int nWidth = pen.nStyle == kNullPenStyle ? 0 : pen.nWidth;
    if (m_bEmf)
      Begin(EMR_CREATEPEN)
          .U32(static_cast<std::uint32_t>(h))
          .U32(static_cast<std::uint32_t>(pen.nStyle))
          .I32(nWidth)
          .I32(0)
          .U32(ColorRef(pen.clr));
    else
      Begin(META_CREATEPENINDIRECT)
          .U16(static_cast<std::uint16_t>(pen.nStyle))
          .I16(Clamp16(nWidth))
          .I16(0)
          .U32(ColorRef(pen.clr));
    End();
    m_pen = pen;
    Replace(m_hPen, h);
  }

  void UseBrush(const CMetaBrush& brush) {
    if (m_hBrush >= 0 && brush == m_brush) return;
    const int h = NewSlot();
    const std::uint32_t nStyle = brush.bNull ? kNullBrush : kSolidBrush;
    if (m_bEmf)
      Begin(EMR_CREATEBRUSHINDIRECT)
          .U32(static_cast<std::uint32_t>(h))
          .U32(nStyle)
          .U32(ColorRef(brush.clr))
          .U32(0);
    else
      Begin(META_CREATEBRUSHINDIRECT).U16(static_cast<std::uint16_t>(nStyle)).U32(ColorRef(brush.clr)).U16(0);
    End();
    m_brush = brush;
    Replace(m_hBrush, h);
  }

  void UseFont(const CMetaFont& font) {
    if (m_hFont >= 0 && font == m_font) return;
    const int h = NewSlot();
    if (m_bEmf)
      Begin(EMR_EXTCREATEFONTINDIRECTW).U32(static_cast<std::uint32_t>(h));
    else
      Begin(META_CREATEFONTINDIRECT);
    // The logical font: height (negative: the em height), width, escapement, orientation,
    // weight, italic, underline, strike-out, character set, precisions, quality, pitch, face.
    Int(-font.nHeight).Int(0).Int(font.nEscapement).Int(font.nEscapement).Int(font.nWeight);
    Byte(font.bItalic).Byte(font.bUnderline).Byte(font.bStrikeOut);
    Byte(m_bEmf ? 1 : 0);  // the default character set for UTF-16 text, ANSI otherwise
    Byte(0).Byte(0).Byte(0).Byte(0);
    if (m_bEmf) {
      std::u16string face = font.strFace.left(kFaceNameChars - 1).toStdU16String();
      face.resize(kFaceNameChars, u'\0');
      for (char16_t c : face) U16(c);
    } else {
      std::string face = Utf8ToAnsi(font.strFace.left(kFaceNameChars - 1).toStdString());
      face.resize(kFaceNameChars, '\0');
      for (char c : face) Byte(static_cast<std::uint8_t>(c));
    }
    End();
    m_font = font;
    Replace(m_hFont, h);
  }

  void UseTextColor(QRgb clr) {
    if (m_bTextColorSet && clr == m_clrText) return;
    Begin(m_bEmf ? EMR_SETTEXTCOLOR : META_SETTEXTCOLOR).U32(ColorRef(clr));
    End();
    m_clrText = clr;
    m_bTextColorSet = true;
  }

  // ---- clipping --------------------------------------------------------------------------
  void RestoreState() {
    if (m_bEmf)
      Begin(EMR_RESTOREDC).I32(-1);
    else
      Begin(META_RESTOREDC).I16(-1);
    End();
    m_bClipSaved = false;
    // The restored state selects what was selected when it was saved: select the
    // current objects and colour again.
    for (int h : {m_hPen, m_hBrush, m_hFont})
      if (h >= 0) Select(h);
    m_bTextColorSet = false;
  }

  void UseClip(const CMetaOp& op) {
    if (op.bClip == m_bClipSaved && (!op.bClip || op.rcClip == m_rcClip)) return;
    if (m_bClipSaved) RestoreState();
    if (!op.bClip) return;
    Begin(m_bEmf ? EMR_SAVEDC : META_SAVEDC);
    End();
    // The clip rectangle excludes its right and bottom edges.
    const QRect& rc = op.rcClip;
    if (m_bEmf)
      Begin(EMR_INTERSECTCLIPRECT).I32(rc.left()).I32(rc.top()).I32(rc.right() + 1).I32(rc.bottom() + 1);
    else
      Begin(META_INTERSECTCLIPRECT)
          .I16(Clamp16(rc.bottom() + 1))
          .I16(Clamp16(rc.right() + 1))
          .I16(Clamp16(rc.top()))
          .I16(Clamp16(rc.left()));
    End();
    m_bClipSaved = true;
    m_rcClip = rc;
  }

  // ---- primitives ------------------------------------------------------------------------
  void Points(std::uint32_t nEmfType, std::uint16_t nWmfFunction, const QPolygon& points) {
    if (m_bEmf) {
      Begin(nEmfType).Rect(points.boundingRect()).U32(static_cast<std::uint32_t>(points.size()));
      for (const QPoint& pt : points) I32(pt.x()).I32(pt.y());
    } else {
      Begin(nWmfFunction).U16(static_cast<std::uint16_t>(points.size()));
      for (const QPoint& pt : points) I16(Clamp16(pt.x())).I16(Clamp16(pt.y()));
    }
    End();
  }

  void Text(const CMetaOp& op) {
    UseFont(op.font);
    UseTextColor(op.clrText);
    const QPoint pt = op.ptText;
    if (m_bEmf) {
      const std::u16string text = op.strText.toStdU16String();
      const std::uint32_t n = static_cast<std::uint32_t>(text.size());
      constexpr std::uint32_t kTextOffset = 76;  // record header, bounds, mode, scales, text block
      const std::uint32_t nDxOffset = kTextOffset + ((2 * n + 3) & ~3u);
      Begin(EMR_EXTTEXTOUTW).Rect(QRect(0, 0, 0, 0)).U32(1);  // no bounds computed; compatible mode
      U32(0).U32(0);                                          // x and y scales: unused in that mode
      I32(pt.x()).I32(pt.y()).U32(n).U32(kTextOffset).U32(0).Rect(QRect(0, 0, 0, 0)).U32(nDxOffset);
      for (char16_t c : text) U16(c);
      Pad(4);
      for (int d : op.dx) I32(d);
    } else {
      // One ANSI byte per character; the advance of a surrogate pair goes to its one byte.
      std::string bytes;
      std::vector<int> dx;
      for (qsizetype i = 0; i < op.strText.size(); ++i) {
        const QChar c = op.strText[i];
        const int d = i < static_cast<qsizetype>(op.dx.size()) ? op.dx[static_cast<size_t>(i)] : 0;
        if (c.isLowSurrogate() && !dx.empty()) {
          dx.back() += d;
          continue;
        }
        const std::string a = Utf8ToAnsi(QString(c).toStdString());
        bytes.push_back(a.empty() ? '?' : a.front());
        dx.push_back(d);
      }
      Begin(META_EXTTEXTOUT).I16(Clamp16(pt.y())).I16(Clamp16(pt.x()));
      U16(static_cast<std::uint16_t>(bytes.size())).U16(0);
      for (char c : bytes) Byte(static_cast<std::uint8_t>(c));
      Pad(2);
      for (int d : dx) I16(Clamp16(d));
    }
    End();
  }

  void Emit(const CMetaOp& op) {
    UseClip(op);
    switch (op.nKind) {
      case CMetaOp::Polyline:
        if (op.pen.nStyle == kNullPenStyle || op.points.size() < 2) return;
        UsePen(op.pen);
        Points(EMR_POLYLINE, META_POLYLINE, op.points);
        break;
      case CMetaOp::Polygon:
        if (op.points.size() < 2) return;
        UsePen(op.pen);
        UseBrush(op.brush);
        Points(EMR_POLYGON, META_POLYGON, op.points);
        break;
      case CMetaOp::Ellipse: {
        UsePen(op.pen);
        UseBrush(op.brush);
        // The box excludes its right and bottom edges.
        const QRect rc = op.rc.normalized();
        if (m_bEmf) {
          Begin(EMR_ELLIPSE).I32(rc.left()).I32(rc.top()).I32(rc.right() + 1).I32(rc.bottom() + 1);
        } else {
          Begin(META_ELLIPSE)
              .I16(Clamp16(rc.bottom() + 1))
              .I16(Clamp16(rc.right() + 1))
              .I16(Clamp16(rc.top()))
              .I16(Clamp16(rc.left()));
        }
        End();
        break;
      }
      case CMetaOp::Text:
        Text(op);
        break;
    }
  }

  // ---- files -----------------------------------------------------------------------------
  QByteArray EmfFile(const QRect& rcBounds) {
    const int nDpi = m_device.Dpi();
    const auto hundredthsMm = [nDpi](int v) { return static_cast<int>(std::lround(v * 2540.0 / nDpi)); };
    const QSize size = m_device.Size();
    const int nWidthMm = static_cast<int>(std::lround(size.width() * 25.4 / nDpi));
    const int nHeightMm = static_cast<int>(std::lround(size.height() * 25.4 / nDpi));
    std::u16string desc = m_device.Description().toStdU16String();
    if (!desc.empty()) desc.append(2, u'\0');  // the description ends in two NULs
    const int nDescBytes = static_cast<int>((desc.size() * 2 + 3) & ~std::size_t(3));
    const std::uint32_t nHeaderSize = static_cast<std::uint32_t>(kEmfHeaderSize + nDescBytes);
    const std::uint32_t nTotal = nHeaderSize + static_cast<std::uint32_t>(m_body.size());

    m_rec.clear();
    // Bounds of what was drawn (inclusive; an empty picture has right < left), the frame
    // of the picture in 0.01 mm.
    if (rcBounds.isEmpty())
      I32(0).I32(0).I32(-1).I32(-1);
    else
      Rect(rcBounds);
    I32(hundredthsMm(m_rcPicture.left())).I32(hundredthsMm(m_rcPicture.top()));
    I32(hundredthsMm(m_rcPicture.right() + 1)).I32(hundredthsMm(m_rcPicture.bottom() + 1));
    U32(kEmfSignature).U32(0x10000).U32(nTotal).U32(static_cast<std::uint32_t>(m_nRecords + 1));
    U16(static_cast<std::uint16_t>(std::max<std::size_t>(1, m_slots.size()))).U16(0);
    U32(static_cast<std::uint32_t>(desc.size())).U32(desc.empty() ? 0 : kEmfHeaderSize).U32(0);
    I32(size.width()).I32(size.height()).I32(nWidthMm).I32(nHeightMm);
    U32(0).U32(0).U32(0);                        // no pixel format, no OpenGL
    I32(nWidthMm * 1000).I32(nHeightMm * 1000);  // the reference device in micrometres
    for (char16_t c : desc) U16(c);
    Pad(4);
    QByteArray file;
    char b[8];
    qToLittleEndian(EMR_HEADER, b);
    qToLittleEndian(nHeaderSize, b + 4);
    file.append(b, 8);
    file.append(m_rec);
    file.append(m_body);
    return file;
  }

  QByteArray WmfFile() {
    const std::uint32_t nWords = static_cast<std::uint32_t>(9 + m_body.size() / 2);
    m_rec.clear();
    U16(1).U16(9).U16(0x0300).U32(nWords);  // memory metafile, header of 9 words, version 3.0
    U16(static_cast<std::uint16_t>(m_slots.size())).U32(m_nMaxRecordWords).U16(0);
    return m_rec + m_body;
  }

  const CMetafileDevice& m_device;
  const bool m_bEmf;
  QRect m_rcPicture;
  QByteArray m_body;
  QByteArray m_rec;
  std::uint32_t m_nType = 0;
  int m_nRecords = 0;
  std::uint32_t m_nMaxRecordWords = 0;
  std::vector<bool> m_slots;
  int m_hPen = -1, m_hBrush = -1, m_hFont = -1;
  CMetaPen m_pen;
  CMetaBrush m_brush;
  CMetaFont m_font;
  QRgb m_clrText = 0;
  bool m_bTextColorSet = false;
  bool m_bClipSaved = false;
  QRect m_rcClip;
};

}  // namespace

QByteArray EncodeEmf(const CMetafileDevice& device) {
  return CRecordEncoder(device, true).Run();
}

QByteArray EncodeWmf(const CMetafileDevice& device) {
  return CRecordEncoder(device, false).Run();
}

}  // namespace veld
