// File > Export and Edit > Copy: the chooser of the export kind, the text files of plot
// data, well data and solution curves, the pictures as Windows and enhanced metafiles,
// and the picture on the clipboard with an image and the plotted data as text.

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <charconv>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "gui/framework/search_value_dlg.h"
#include "gui/views/export_writers.h"
#include "gui/views/file_export_dlg.h"
#include "gui/views/metafile_device.h"
#include "gui/views/plot_drawing.h"
#include "gui/views/text_page_painter.h"
#include "gui/views/veld_view.h"
#include "model/veld_doc.h"
#include "platform/ui_services.h"
#include "platform/user_file.h"

namespace veld {

namespace {

constexpr const char* kMsgUnableToWrite = "Unable to write file!";
constexpr const char* kMsgNotANumber = "Please enter a number.";

// The clipboard formats of the picture (the registered type and the older name that
// desktop programs still look for).
constexpr const char* kEmfMimeTypes[] = {"image/emf", "image/x-emf"};

// The whole text as a number (surrounding blanks allowed); false for anything else.
bool ParseNumber(const std::string& str, double& v) {
  const QByteArray text = QByteArray::fromStdString(str).trimmed();
  const char* p = text.constData();
  const char* pEnd = p + text.size();
  if (p != pEnd && *p == '+') ++p;
  const std::from_chars_result res = std::from_chars(p, pEnd, v);
  return p != pEnd && res.ec == std::errc() && res.ptr == pEnd;
}

}  // namespace

std::array<bool, kExportKindCount> CVeldView::GetExportAvailability() const {
  return ExportAvailability(m_doc, m_nViewMode, m_viewState[kStateTypeCurvesShown] != 0);
}

void CVeldView::OnFileExport() {
  FrameworkEnv env = SheetEnv();
  CFileExportDlg dlg(env, this);
  dlg.SetChoices(GetExportAvailability());
  if (dlg.DoModal() != IDOK) return;
  const std::string& s = dlg.m_strChoice;
  const auto has = [&s](const char* p) { return s.find(p) != std::string::npos; };
  if (has("X-Y plot data"))
    ExportPlotData();
  else if (has("Well data"))
    ExportWellData();
  else if (has("Type curve (dimensional)"))
    ExportTypeCurves(false);
  else if (has("Type curve (dimensionless)"))
    ExportTypeCurves(true);
  else if (has("Windows metafile"))
    ExportWmf();
  else if (has("Enhanced metafile"))
    ExportEmf();
  else if (has("Grid file"))
    CreateGridFile();
}

void CVeldView::ExportFile(const char* pFilter, const char* pExt,
                           const std::function<std::string()>& fnContents) {
  FileDialogRequest rq;
  rq.bOpen = false;
  rq.strFilter = pFilter;
  rq.strDefaultExt = pExt;
  rq.strFileName = std::string("*.") + pExt;
  rq.bHideReadOnly = true;
  rq.bPromptOverwrite = true;
  if (!m_doc.Ui().RunFileDialog(rq) || rq.strFileName.empty()) return;
  CWaitCursor wait(&m_doc.Ui());
  const std::string strBytes = fnContents();
  std::string strWhy;
  if (!WriteUserFile(QFile::encodeName(QString::fromStdString(rq.strFileName)).toStdString(), strBytes,
                     "file to export to", &strWhy))
    m_doc.Ui().MessageBox(MessageRequest{std::string(kMsgUnableToWrite) + "\n\n" + strWhy, {},
                                         MsgIcon::Exclamation, MsgButtons::Ok});
}

void CVeldView::ExportPlotData() {
  ExportFile("Data files (*.dat)|*.dat|All files (*.*)|*.*||", "dat", [this] {
    std::ostringstream out;
    WritePlotData(out, m_doc, m_nViewMode);
    return out.str();
  });
}

void CVeldView::ExportWellData() {
  FrameworkEnv env = SheetEnv();
  CSearchValueDlg dlg(env, this);
  dlg.setWindowTitle(tr("Time"));
  dlg.SetHelpKey("FileExport");
  if (dlg.DoModal() != IDOK || QString::fromStdString(dlg.m_strValue).trimmed().isEmpty()) return;
  double t = 0.0;
  if (!ParseNumber(dlg.m_strValue, t)) {
    // A text that is no number is not taken as time 0.
    m_doc.Ui().MessageBox(MessageRequest{kMsgNotANumber, {}, MsgIcon::Exclamation, MsgButtons::Ok});
    return;
  }
  ExportFile("X-Y-Z data files (*.csv)|*.csv|All files (*.*)|*.*||", "csv", [this, t] {
    std::ostringstream out;
    WriteWellData(out, m_doc, t);
    return out.str();
  });
}

void CVeldView::ExportTypeCurves(bool bDimensionless) {
  ExportFile("Type curve files (*.dat)|*.dat|All files (*.*)|*.*||", "dat", [this, bDimensionless] {
    std::ostringstream out;
    WriteTypeCurves(out, m_doc, m_nViewMode, m_bXLog, m_bYLog, bDimensionless);
    return out.str();
  });
}

void CVeldView::ExportEmf() {
  ExportFile("Enhanced metafiles (*.emf)|*.emf|All files (*.*)|*.*||", "emf",
             [this] { return RecordPicture()->Encode(MetafileKind::Enhanced).toStdString(); });
}

void CVeldView::ExportWmf() {
  ExportFile("Windows metafiles (*.wmf)|*.wmf|All files (*.*)|*.*||", "wmf",
             [this] { return RecordPicture()->Encode(MetafileKind::Windows).toStdString(); });
}

void CVeldView::OnEditCopy() {
  const std::unique_ptr<CMetafileDevice> pPicture = RecordPicture();
  auto pData = std::make_unique<QMimeData>();
  const QByteArray emf = pPicture->Encode(MetafileKind::Enhanced);
  for (const char* pType : kEmfMimeTypes) pData->setData(QString::fromLatin1(pType), emf);

  // The same picture as an image, for programs that take no metafile.
  QRect rc = pPicture->Bounds();
  if (rc.isEmpty()) rc = QRect(QPoint(0, 0), QSize(1, 1));
  QImage image(rc.size(), QImage::Format_ARGB32);
  image.setDotsPerMeterX(qRound(pPicture->Dpi() / 0.0254));
  image.setDotsPerMeterY(qRound(pPicture->Dpi() / 0.0254));
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.translate(-rc.topLeft());
    DrawPicture(painter);
  }
  pData->setImageData(image);

  // Text: the plotted data of a plot, the lines of a text page.
  QString strText;
  if (IsPlotMode(m_nViewMode)) {
    std::ostringstream out;
    WritePlotData(out, m_doc, m_nViewMode);
    strText = QString::fromStdString(out.str());
  } else {
    strText = m_paintedLines.join(QStringLiteral("\r\n"));
  }
  pData->setText(strText);
  QApplication::clipboard()->setMimeData(pData.release());
}

std::unique_ptr<CMetafileDevice> CVeldView::RecordPicture() {
  QSize size = PlotTarget().size();
  if (!IsPlotMode(m_nViewMode)) size.setHeight(std::max(1, m_nTextLines) * std::max(1, m_nLineHeight));
  QString strDescription = QString::fromUtf8(kAppTitle) + QChar(0) + QStringLiteral("Results");
  auto pDevice = std::make_unique<CMetafileDevice>(size, logicalDpiY(), strDescription);
  {
    QPainter painter(pDevice.get());
    DrawPicture(painter);
  }
  return pDevice;
}

void CVeldView::DrawPicture(QPainter& painter) {
  if (!IsPlotMode(m_nViewMode)) {
    TextPageLayout layout = PrepareTextPage(painter);
    layout.nScrollLines = 0;
    layout.nLinesPerPage = 65535;  // the whole page
    DrawTextPage(painter, m_doc, m_nViewMode, layout, 0);
    return;
  }
  // The plot as on the screen, from its top-left corner, with print widths and no bevel.
  CPlotViewState st = MakePlotViewState();
  st.bMetafile = 1;
  st.nScrollX = st.nScrollY = 0;
  SetLegendAnnotation(st);
  CPlotDrawing drawing(m_doc, m_plot);
  drawing.DrawPlot(painter, PlotTarget(), st);
  m_bRecomputeCurves = st.bRecomputeCurves;
}

}  // namespace veld
