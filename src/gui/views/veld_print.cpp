// Printing of a data-set view onto a configured QPrinter: margins, the text pages'
// header, footer and paging, and the plot with its legend layout.

#include "gui/framework/qt_text.h"
#include "gui/views/veld_print.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <array>
#include <cmath>

#include "gui/framework/dib.h"
#include "gui/views/legend_drawing.h"
#include "gui/views/plot_drawing.h"
#include "gui/views/text_page_painter.h"
#include "gui/views/xy_plot.h"
#include "gui/views/veld_view.h"
#include "model/text_page.h"
#include "model/veld_doc.h"
#include "platform/profile.h"
#include "platform/ui_services.h"

namespace veld {

namespace {

constexpr double kInchesPerHundredthMm = 0.0003937007874015748;

// The process-wide landscape flag ("Settings"/"PageOrientation").
int& LandscapeFlag() {
  static int s_bLandscape = 0;  // the whole process prints in one orientation
  return s_bLandscape;
}

// The forced y-axis label rotation of File > Page Setup.
int& ForceYLabelRotation() {
  static int s_bForce = 0;  // the whole process shares the choice
  return s_bForce;
}

std::tm LocalTime(std::time_t tNow) {
  const std::time_t t = tNow ? tNow : std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

// The pages of the printer's range that exist (1-based, inclusive).
void PageRange(const QPrinter& printer, int nPages, int& nFirst, int& nLast) {
  nFirst = 1;
  nLast = nPages;
  if (printer.fromPage() > 0) nFirst = std::max(1, printer.fromPage());
  if (printer.toPage() > 0) nLast = std::min(nPages, printer.toPage());
}

// The header and footer of a text page; each takes two lines of the page area.
class CTextPageFrame {
public:
  CTextPageFrame(QPainter& dc, const CVeldDoc& doc, std::time_t tNow) : m_dc(dc), m_doc(doc), m_tNow(tNow) {}

  // Draws the header at the top of rc and moves the top down by two lines.
  void Header(QRect& rc, int lh) {
    const std::string& strLeft =
        m_doc.m_strHeaderLeft.empty() ? std::string(kAppTitle) : m_doc.m_strHeaderLeft;
    const std::string& strRight = m_doc.m_strHeaderRight.empty() ? m_doc.m_strTitle : m_doc.m_strHeaderRight;
    const QFontMetrics fm(m_dc.font(), m_dc.device());
    m_dc.drawText(rc.left(), rc.top() + fm.ascent(), Utf8(strLeft));
    const QString str = Utf8(strRight);
    m_dc.drawText(rc.right() - fm.horizontalAdvance(str), rc.top() + fm.ascent(), str);
    const int y = rc.top() + lh + lh / 4;
    m_dc.drawLine(rc.left(), y, rc.right(), y);
    rc.setTop(rc.top() + 2 * lh);
  }

  // Draws the footer under rc, whose bottom was moved up by two lines for it.
  void Footer(const QRect& rc, int lh, int nPage) {
    const std::tm now = LocalTime(m_tNow);
    const std::string strLeft = m_doc.m_strFooterLeft.empty() ? PrintfText("%02d/%02d/%02d", now.tm_mon + 1,
                                                                           now.tm_mday, now.tm_year % 100)
                                                              : m_doc.m_strFooterLeft;
    const std::string strRight = m_doc.m_strFooterRight.empty()
                                     ? PrintfText("%02d:%02d:%02d", now.tm_hour, now.tm_min, now.tm_sec)
                                     : m_doc.m_strFooterRight;
    const QFontMetrics fm(m_dc.font(), m_dc.device());
    const int yLine = rc.bottom() + lh;
    m_dc.drawLine(rc.left(), yLine, rc.right(), yLine);
    const int yText = yLine + lh / 4 + fm.ascent();
    m_dc.drawText(rc.left(), yText, Utf8(strLeft));
    const QString strPage = QString::number(nPage);
    m_dc.drawText((rc.left() + rc.right()) / 2 - fm.horizontalAdvance(strPage) / 2, yText, strPage);
    const QString str = Utf8(strRight);
    m_dc.drawText(rc.right() - fm.horizontalAdvance(str), yText, str);
  }

private:
  QPainter& m_dc;
  const CVeldDoc& m_doc;
  std::time_t m_tNow;
};

int PrintTextPages(CVeldView& view, QPrinter& printer, QPainter& dc, const QRect& rcArea,
                   const CPrintOptions& options) {
  CVeldDoc& doc = view.GetDocument();
  const int nMode = view.GetViewMode();
  dc.setFont(ReportFont(doc));
  dc.setPen(Qt::black);
  const QFontMetrics fm(dc.font(), dc.device());
  const int lh = std::max(1, fm.lineSpacing());
  CTextPageFrame frame(dc, doc, options.tNow);
  QRect rcText = rcArea;
  if (doc.m_bShowHeader) rcText.setTop(rcText.top() + 2 * lh);
  if (doc.m_bShowFooter) rcText.setBottom(rcText.bottom() - 2 * lh);
  const int nLinesPerPage = std::max(1, rcText.height() / lh);

  TextPageLayout layout;
  layout.nLeft = rcText.left();
  layout.nPageWidth = rcText.width();
  layout.nLinesPerPage = nLinesPerPage;
  layout.bPrinting = true;
  layout.nLanguage = options.nLanguage;
  layout.tNow = options.tNow;
  // A first run with every row outside the window counts the lines.
  layout.nRowOffset = -(1 << 30);
  layout.nLastRow = 0;
  const int nTotal = DrawTextPage(dc, doc, nMode, layout, rcText.top());
  const int nPages = TextPageCount(nTotal + 1, nLinesPerPage);

  int nFirst, nLast;
  PageRange(printer, nPages, nFirst, nLast);
  int nPrinted = 0;
  for (int nPage = nFirst; nPage <= nLast; ++nPage) {
    if (nPrinted > 0 && !printer.newPage()) break;
    // The interface stays painted between pages.
    if (!options.bPreview) QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QRect rc = rcArea;
    if (doc.m_bShowHeader) frame.Header(rc, lh);
    if (doc.m_bShowFooter) rc.setBottom(rc.bottom() - 2 * lh);
    layout.nRowOffset = -(nPage - 1) * nLinesPerPage;
    layout.nLastRow = static_cast<unsigned>(nLinesPerPage - 1);
    DrawTextPage(dc, doc, nMode, layout, rc.top());
    if (doc.m_bShowFooter) frame.Footer(rc, lh, nPage);
    ++nPrinted;
  }
  return nPrinted;
}

// The symbols' scale on paper. The plot engine gives a symbol of n screen pixels the
// same size in inches on every device, but the printed square is not as many inches as
// the screen's (that follows the screen's height): the symbols keep the share of the
// square they have on the screen at zoom 1, as the EMF export and the clipboard do.
double PrintedSymbolScale(CVeldView& view, CPlotDrawing& drawing, QPainter& dc, const QRect& rcArea,
                          const CPlotViewState& st) {
  drawing.Layout(dc, rcArea, st);
  const double dPrinted = view.GetPlot().GetPlotRect().width() / CXYPlot::DeviceScale(dc.device());
  QImage probe(1, 1, QImage::Format_ARGB32);
  probe.setDotsPerMeterX(qRound(view.logicalDpiX() / 0.0254));
  probe.setDotsPerMeterY(qRound(view.logicalDpiY() / 0.0254));
  QPainter dcScreen(&probe);
  CPlotViewState stScreen = st;
  stScreen.dZoom = 1.0;
  drawing.Layout(dcScreen, view.PlotTarget(), stScreen);
  const double dScreen = view.GetPlot().GetPlotRect().width() / CXYPlot::DeviceScale(&probe);
  return dPrinted > 0 && dScreen > 0 ? dPrinted / dScreen : 1.0;
}

int PrintPlot(CVeldView& view, QPrinter& printer, QPainter& dc, const QRect& rcArea, bool bLandscape,
              const CPrintOptions& options) {
  CVeldDoc& doc = view.GetDocument();
  CPlotViewState st = view.MakePlotViewState();
  st.nScrollX = st.nScrollY = 0;
  st.bLandscape = bLandscape ? 1 : 0;
  st.nLegendStyle = doc.m_bShowLogo == kLegendCustomFrame ? 1 : 0;
  const int nPrintScale = std::max(1, printer.logicalDpiX() / std::max(1, options.nScreenDpi));
  CPlotDrawing drawing(doc, view.GetPlot());
  st.dSymbolScale = PrintedSymbolScale(view, drawing, dc, rcArea, st);
  drawing.Layout(dc, rcArea, st);
  if (st.bRecomputeCurves && !doc.m_bEstimating) {
    // Curves not yet computed for the screen are computed once, for the printed page.
    drawing.RefreshCurves(st);
    view.SetRecomputeCurves(0);
  }
  st.bRecomputeCurves = 0;

  CDib logo;
  if (st.nLegendStyle == 1 && !doc.m_strLogoPath.empty()) logo.Load(Utf8(doc.m_strLogoPath), nullptr);
  st.fnAnnotation = [&](QPainter& painter, const QRect& rcPlot, int nCharWidth, int nLineHeight) {
    CLegendContext ctx =
        PlotLegendContext(painter, rcPlot, nCharWidth, nLineHeight, st.nPlotType, st.viewState);
    ctx.rcFrame = rcArea;
    ctx.bPrinting = true;
    ctx.bLandscape = bLandscape;
    ctx.nPrintScale = nPrintScale;
    ctx.dSymbolScale = st.dSymbolScale;
    ctx.nLanguage = options.nLanguage;
    ctx.pLogo = logo.IsLoaded() ? &logo : nullptr;
    ctx.tNow = options.tNow;
    CLegendDrawing(doc, painter, ctx, options.pLegendRecord).DrawAnnotation();
  };
  drawing.DrawPlot(dc, rcArea, st);
  return 1;
}

}  // namespace

int ExtraMarginHundredthsMm(double dMarginInches, double dBorderInches) {
  const double d = std::trunc((dMarginInches - dBorderInches) * 2540.0);
  return d > 0.0 ? static_cast<int>(d) : 0;
}

QRect ApplyPageMargins(const CVeldDoc& doc, const QRect& rcPrintable, double dDpiX, double dDpiY,
                       bool bLandscape, PrintMargins* pApplied) {
  // The printable area in 0.01 mm, then in inches.
  const double w = std::round(rcPrintable.width() * 2540.0 / dDpiX) * kInchesPerHundredthMm;
  const double h = std::round(rcPrintable.height() * 2540.0 / dDpiY) * kInchesPerHundredthMm;
  const double dSheetW = bLandscape ? kLetterLongInches : kLetterShortInches;
  const double dSheetH = bLandscape ? kLetterShortInches : kLetterLongInches;
  const double dBorderX = (dSheetW - w) / 2.0, dBorderY = (dSheetH - h) / 2.0;
  const auto toDevice = [](int nHundredths, double dDpi) {
    return static_cast<int>(std::lround(nHundredths * dDpi / 2540.0));
  };
  PrintMargins m;
  m.nLeft = toDevice(ExtraMarginHundredthsMm(doc.m_dLeftMargin, dBorderX), dDpiX);
  m.nRight = toDevice(ExtraMarginHundredthsMm(doc.m_dRightMargin, dBorderX), dDpiX);
  m.nTop = toDevice(ExtraMarginHundredthsMm(doc.m_dTopMargin, dBorderY), dDpiY);
  m.nBottom = toDevice(ExtraMarginHundredthsMm(doc.m_dBottomMargin, dBorderY), dDpiY);
  if (pApplied) *pApplied = m;
  return rcPrintable.adjusted(m.nLeft, m.nTop, -m.nRight, -m.nBottom);
}

int TextPageCount(int nLines, int nLinesPerPage) {
  if (nLines <= 0) return 1;
  const int n = std::max(1, nLinesPerPage);
  return (nLines + n - 1) / n;
}

int PrintView(CVeldView& view, QPrinter& printer, const CPrintOptions& options) {
  CVeldDoc& doc = view.GetDocument();
  // The orientation of the paper is the one the layout follows, whatever chose it.
  const bool bLandscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
  SetPrintLandscape(bLandscape ? 1 : 0);
  QPainter own;
  QPainter* pDc = &own;
  if (options.pJob)
    pDc = options.pJob->NextPage();
  else if (!own.begin(&printer))
    pDc = nullptr;
  if (!pDc) return 0;
  QPainter& dc = *pDc;
  // A preview keeps the flag up while its dialog is open; it repaints through here.
  const int bPreviewBefore = doc.m_bPrintPreview;
  if (options.bPreview) doc.m_bPrintPreview = 1;
  const QRect rcPrintable(0, 0, printer.width(), printer.height());
  const QRect rcArea =
      ApplyPageMargins(doc, rcPrintable, printer.logicalDpiX(), printer.logicalDpiY(), bLandscape, nullptr);
  const int nMode = view.GetViewMode();
  int nPrinted = 0;
  if (IsPlotMode(nMode))
    nPrinted = PrintPlot(view, printer, dc, rcArea, bLandscape, options);
  else if (nMode >= kViewDiagnostics && nMode <= kViewErrorLog)
    nPrinted = PrintTextPages(view, printer, dc, rcArea, options);
  if (!options.pJob) own.end();
  doc.m_bPrintPreview = bPreviewBefore;
  return nPrinted;
}

CPrintJob::CPrintJob(QPrinter& printer) : m_printer(printer) {}

CPrintJob::~CPrintJob() {
  End();
}

QPainter* CPrintJob::NextPage() {
  if (!m_pPainter) {
    auto pPainter = std::make_unique<QPainter>();
    if (!pPainter->begin(&m_printer)) return nullptr;
    m_pPainter = std::move(pPainter);
    return m_pPainter.get();
  }
  return m_printer.newPage() ? m_pPainter.get() : nullptr;
}

void CPrintJob::End() {
  if (m_pPainter) m_pPainter->end();
  m_pPainter.reset();
}

QPrinter& DefaultPrinter() {
  // One printer set-up for the whole process, as File > Print Setup leaves it.
  static QPrinter s_printer(QPrinter::HighResolution);
  return s_printer;
}

int GetPrintLandscape() {
  return LandscapeFlag();
}

void SetPrintLandscape(int bLandscape) {
  LandscapeFlag() = bLandscape ? 1 : 0;
}

int GetForceYLabelRotation() {
  return ForceYLabelRotation();
}

void SetForceYLabelRotation(int bForce) {
  ForceYLabelRotation() = bForce ? 1 : 0;
}

void LoadPageOrientation(Profile& profile) {
  SetPrintLandscape(profile.GetProfileInt("Settings", "PageOrientation", 0));
  DefaultPrinter().setPageOrientation(GetPrintLandscape() ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void SavePageOrientation(Profile& profile) {
  profile.WriteProfileInt("Settings", "PageOrientation", GetPrintLandscape());
}

}  // namespace veld
