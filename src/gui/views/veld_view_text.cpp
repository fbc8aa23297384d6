// The text pages as plain lines: the data check's messages on the Error Log, and
// what the data set holds on the Report and Diagnostics pages. Their formatted
// pages replace these lines when they exist.

#include <QPainter>
#include <algorithm>

#include "gui/views/veld_view.h"
#include "model/veld_doc.h"

namespace veld {

namespace {

QString Utf8(const std::string& str) {
  return QString::fromUtf8(str.data(), static_cast<qsizetype>(str.size()));
}

QString TestTypeName(int nTestType) {
  switch (nTestType) {
    case kTestPumping:
      return QStringLiteral("Pumping Test");
    case kTestSlug:
      return QStringLiteral("Slug Test");
    case kTestConstantHead:
      return QStringLiteral("Constant-Head Test");
    default:
      return QString();
  }
}

void AppendErrorLog(const CVeldDoc& doc, QStringList& lines) {
  lines << QStringLiteral("The Error Log identifies errors detected in your data set.")
        << QStringLiteral("Choose this view when you see the \"Check Errors\" indicator on the status bar.");
  const std::size_t n = doc.m_errorList.size() + doc.m_obsDataList.size();
  lines << QString();
  if (n == 0) {
    lines << QStringLiteral("No errors detected in data set.");
    return;
  }
  lines << QStringLiteral("Correct The Following Errors Before Proceeding With Analysis");
  if (doc.m_nTestType != kTestNone)
    for (const std::string& str : doc.m_errorList) lines << Utf8(str);
  for (const std::string& str : doc.m_obsDataList) lines << Utf8(str);
}

void AppendParameters(const CVeldDoc& doc, QStringList& lines) {
  if (doc.IsParamRecordStale() || !doc.HasParamRecord()) return;
  for (int i = 1; i <= doc.m_nParamCount; ++i) {
    const double dShown = doc.m_paramValues[i] * doc.m_paramFactors[i];
    lines << QStringLiteral("%1 = %2 %3")
                 .arg(Utf8(doc.m_paramNames[i]))
                 .arg(dShown, 0, 'g', 6)
                 .arg(Utf8(doc.m_paramUnits[i]));
  }
}

void AppendReport(const CVeldDoc& doc, QStringList& lines) {
  lines << Utf8(doc.m_strTitle) << Utf8(doc.GetDocTitle());
  for (const std::string* p : {&doc.m_strCompany, &doc.m_strClient, &doc.m_strProjNo, &doc.m_strLocation,
                               &doc.m_strTestWell, &doc.m_strTestDate})
    if (!p->empty()) lines << Utf8(*p);
  lines << QString() << TestTypeName(doc.m_nTestType);
  lines << QStringLiteral("Pumping wells: %1").arg(doc.m_pumpingWells.size())
        << QStringLiteral("Observation wells: %1").arg(doc.m_observationWells.size())
        << QStringLiteral("Observations: %1").arg(doc.m_nObservations);
  if (doc.m_bSolutionChosen) {
    lines << QString() << Utf8(doc.m_strSolutionName);
    AppendParameters(doc, lines);
  }
}

void AppendDiagnostics(const CVeldDoc& doc, QStringList& lines) {
  lines << Utf8(doc.m_strSolutionName) << Utf8(doc.m_strEstimationResult);
  AppendParameters(doc, lines);
  lines << QString()
        << QStringLiteral("Residual sum of squares: %1").arg(doc.m_dResidualSumSquares, 0, 'g', 6)
        << QStringLiteral("Residual mean: %1").arg(doc.m_dEstResidualMean, 0, 'g', 6)
        << QStringLiteral("Residual std. error: %1").arg(doc.m_dEstResidualStdError, 0, 'g', 6);
}

}  // namespace

QStringList CVeldView::TextPageLines() const {
  QStringList lines;
  switch (m_nViewMode) {
    case kViewDiagnostics:
      AppendDiagnostics(m_doc, lines);
      break;
    case kViewReport:
      AppendReport(m_doc, lines);
      break;
    case kViewErrorLog:
      AppendErrorLog(m_doc, lines);
      break;
    default:
      break;
  }
  return lines;
}

void CVeldView::DrawTextLines(QPainter& painter, const QStringList& lines) {
  // The text pages are written in the data set's report font.
  const FontRecord& rec = m_doc.m_fontReport;
  QFont font(Utf8(rec.strFaceName));
  if (rec.nPointSize > 0) font.setPointSize(rec.nPointSize);
  font.setWeight(static_cast<QFont::Weight>(std::clamp(rec.nWeight, 100, 900)));
  painter.setFont(font);
  painter.setPen(palette().color(QPalette::Text));
  const QFontMetrics metrics(painter.font());
  const int nLineHeight = std::max(1, metrics.lineSpacing());
  m_nLineHeight = nLineHeight;
  const int nLeft = metrics.averageCharWidth() * 2;
  const int nHeight = ClientRect().height();
  m_nLinesPerPage = std::max(1, nHeight / nLineHeight);
  SetTextLineCount(static_cast<int>(lines.size()));
  int y = metrics.ascent() + nLineHeight / 2 - m_nScrollY * nLineHeight;
  for (const QString& strLine : lines) {
    if (y - nLineHeight > nHeight) break;
    painter.drawText(nLeft, y, strLine);
    y += nLineHeight;
  }
}

}  // namespace veld
