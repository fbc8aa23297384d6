#include "gui/matching/estimation_progress_dlg.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QApplication>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace veld {

namespace {

// Horizontal dialog units of the window's font in pixels (a quarter of the average
// character width each), the unit the lists' tab stops are given in.
int DialogUnitsX(const QWidget* pWidget, int nUnits) {
  return (nUnits * pWidget->fontMetrics().averageCharWidth() + 2) / 4;
}

// The text edge of a list's lines: the frame and the item's own margin.
int TextInset(const QListWidget* pList) {
  return pList->frameWidth() + pList->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, pList) + 1;
}

// Draws tab-separated fields at fixed tab stops, so that the lines form columns
// under the heads (a list draws a tab as a blank).
class CTabStopDelegate : public QStyledItemDelegate {
public:
  CTabStopDelegate(std::vector<int> stops, QObject* pParent) : QStyledItemDelegate(pParent), m_stops(std::move(stops)) {}

  void paint(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QStringList fields = opt.text.split(QLatin1Char('\t'));
    opt.text.clear();
    const QWidget* pWidget = opt.widget;
    QStyle* pStyle = pWidget ? pWidget->style() : QApplication::style();
    pStyle->drawControl(QStyle::CE_ItemViewItem, &opt, pPainter, pWidget);
    const QRect rcText = pStyle->subElementRect(QStyle::SE_ItemViewItemText, &opt, pWidget);
    pPainter->save();
    pPainter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                          : QPalette::Text));
    for (qsizetype i = 0; i < fields.size(); ++i) {
      const int x = i == 0 ? 0 : (static_cast<size_t>(i - 1) < m_stops.size() ? m_stops[i - 1] : m_stops.back());
      const int xEnd = static_cast<size_t>(i) < m_stops.size() ? m_stops[i] : rcText.width();
      const QRect rc(rcText.left() + x, rcText.top(), std::max(xEnd - x, 0), rcText.height());
      pPainter->drawText(rc, Qt::AlignLeft | Qt::AlignVCenter,
                         opt.fontMetrics.elidedText(fields[i], Qt::ElideRight, rc.width()));
    }
    pPainter->restore();
  }

private:
  std::vector<int> m_stops;
};

// Widest text of a last column: "-1.23E+100" and its head.
int LastColumnWidth(const QWidget* pWidget, const QString& strHead) {
  const QFontMetrics fm = pWidget->fontMetrics();
  return std::max(fm.horizontalAdvance(QStringLiteral("-1.23E+100")), fm.horizontalAdvance(strHead)) +
         fm.averageCharWidth();
}

}  // namespace

CTabStopHeads::CTabStopHeads(const QStringList& heads, const std::vector<int>& stops, QWidget* pParent)
    : QWidget(pParent), m_heads(heads), m_stops(stops) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize CTabStopHeads::sizeHint() const {
  const int nLast = m_stops.empty() ? 0 : m_stops.back();
  return {nLast + fontMetrics().horizontalAdvance(m_heads.isEmpty() ? QString() : m_heads.back()),
          fontMetrics().height() + 2};
}

void CTabStopHeads::paintEvent(QPaintEvent*) {
  QPainter dc(this);
  dc.setPen(palette().color(QPalette::WindowText));
  for (qsizetype i = 0; i < m_heads.size(); ++i) {
    const int x = i == 0 ? 0 : m_stops[static_cast<size_t>(std::min<qsizetype>(i - 1, m_stops.size() - 1))];
    dc.drawText(QRect(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, m_heads[i]);
  }
}

CEstimationBarChart::CEstimationBarChart(QWidget* pParent) : QWidget(pParent) {
  setMinimumSize(200, 80);
}

void CEstimationBarChart::AddBar(double dValue) {
  m_bars.push_back(std::clamp(dValue, 0.0, 1.0));
  // One pixel column per iteration: a full chart scrolls left.
  const size_t nColumns = static_cast<size_t>(std::max(width() - 2, 1));
  if (m_bars.size() > nColumns)
    m_bars.erase(m_bars.begin(), m_bars.end() - static_cast<std::ptrdiff_t>(nColumns));
  update();
}

void CEstimationBarChart::paintEvent(QPaintEvent*) {
  QPainter dc(this);
  const QRect rc = rect().adjusted(0, 0, -1, -1);
  dc.fillRect(rc, Qt::white);
  dc.setPen(Qt::black);
  dc.drawRect(rc);
  if (m_bars.empty()) return;
  dc.setPen(QColor(0, 0, 255));
  const int nHeight = height() - 2;
  for (size_t i = 0; i < m_bars.size(); ++i) {
    const int y = std::max(static_cast<int>(nHeight * (1.0 - m_bars[i])), 0);
    const int x = static_cast<int>(i) + 1;
    dc.drawLine(x, nHeight, x, y);
  }
}

CEstimationProgressDlg::CEstimationProgressDlg(bool bActivityIndicator, QWidget* pParent) : QDialog(pParent) {
  setWindowTitle(QStringLiteral("Automatic Estimation"));
  setModal(false);
  m_pIterations = new QListWidget(this);
  m_pParameters = new QListWidget(this);
  // Tab stops at 35 dialog units (RSS), and at 45 and 95 (Estimate, % Change).
  m_iterationStops = {DialogUnitsX(this, 35)};
  m_parameterStops = {DialogUnitsX(this, 45), DialogUnitsX(this, 95)};
  m_pIterations->setItemDelegate(new CTabStopDelegate(m_iterationStops, m_pIterations));
  m_pParameters->setItemDelegate(new CTabStopDelegate(m_parameterStops, m_pParameters));
  m_pIterationHeads = new CTabStopHeads({QStringLiteral("Iteration"), QStringLiteral("RSS")}, m_iterationStops, this);
  m_pParameterHeads = new CTabStopHeads(
      {QStringLiteral("Parameter"), QStringLiteral("Estimate"), QStringLiteral("% Change")}, m_parameterStops, this);
  // Every column in view: the last one as wide as its widest number, beside the scroll bar.
  const int nScroll = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  m_pIterations->setMinimumWidth(TextInset(m_pIterations) * 2 + m_iterationStops.back() +
                                 LastColumnWidth(this, QStringLiteral("RSS")) + nScroll);
  m_pParameters->setMinimumWidth(TextInset(m_pParameters) * 2 + m_parameterStops.back() +
                                 LastColumnWidth(this, QStringLiteral("% Change")) + nScroll);
  for (QListWidget* pList : {m_pIterations, m_pParameters}) pList->setTextElideMode(Qt::ElideNone);
  m_pChart = new CEstimationBarChart(this);
  m_pLamp = new QLabel(this);
  m_pLamp->setFixedSize(16, 16);
  m_pLamp->setAutoFillBackground(true);
  m_pStatus = new QLabel(this);
  m_pCancel = new QPushButton(QStringLiteral("&Cancel"), this);
  m_pStatus->setWordWrap(true);
  // A long message wraps; it never widens the window.
  m_pStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  auto* pTop = new QHBoxLayout;
  auto column = [&](CTabStopHeads* pHeads, QListWidget* pList, int nStretch) {
    auto* pColumn = new QVBoxLayout;
    pColumn->setSpacing(1);
    auto* pHeadRow = new QHBoxLayout;
    pHeadRow->addSpacing(TextInset(pList));
    pHeadRow->addWidget(pHeads, 1);
    pColumn->addLayout(pHeadRow);
    pColumn->addWidget(pList, 1);
    pTop->addLayout(pColumn, nStretch);
  };
  column(m_pIterationHeads, m_pIterations, 2);
  column(m_pParameterHeads, m_pParameters, 3);
  auto* pBottom = new QHBoxLayout;
  pBottom->addWidget(m_pLamp);
  pBottom->addWidget(m_pStatus, 1);
  pBottom->addWidget(m_pCancel);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addLayout(pTop);
  pLayout->addWidget(m_pChart);
  pLayout->addLayout(pBottom);
  connect(m_pCancel, &QPushButton::clicked, this, [this] { OnCancel(); });
  m_pTimer = new QTimer(this);
  m_pTimer->setInterval(kBlinkMs);
  connect(m_pTimer, &QTimer::timeout, this, [this] { OnBlink(); });
  m_bActivity = bActivityIndicator;
  m_pLamp->setVisible(m_bActivity);
  if (m_bActivity) m_pTimer->start();
}

bool CEstimationProgressDlg::Poll() {
  QCoreApplication::processEvents();
  return !m_bHalt;
}

bool CEstimationProgressDlg::OnIteration(const IterationRecord& it) {
  // Newest on top; the oldest line goes at the bottom.
  while (m_pIterations->count() >= kMaxIterationLines)
    delete m_pIterations->takeItem(m_pIterations->count() - 1);
  m_pIterations->insertItem(0, QString::asprintf("%d\t%.3G", it.nIteration, it.dRss));
  m_pParameters->clear();
  for (size_t i = 0; i < it.names.size() && i < it.values.size(); ++i) {
    const double dChange = i < it.changes.size() ? it.changes[i] : 0.0;
    m_pParameters->addItem(QString::fromStdString(it.names[i]) +
                           QString::asprintf("\t%.3G\t%.3G", it.values[i], dChange));
  }
  if (it.bChartPoint) m_pChart->AddBar(it.dChartPoint);
  return Poll();
}

void CEstimationProgressDlg::Finish(const QString& strMessage) {
  // A halted run's window stays too, so the user reads how far it came; the next
  // press of the button, now "&Close", closes it.
  m_bHalt = false;
  m_bFinished = true;
  m_pTimer->stop();
  m_bLampOn = false;
  m_pLamp->setPalette(QPalette());
  m_pStatus->setText(strMessage);
  m_pCancel->setText(QStringLiteral("&Close"));
}

void CEstimationProgressDlg::OnCancel() {
  m_bHalt = true;
  if (m_bFinished) hide();
}

void CEstimationProgressDlg::reject() {
  OnCancel();
}

void CEstimationProgressDlg::closeEvent(QCloseEvent* pEvent) {
  // While the engine runs, closing means halting; the window goes once it is done.
  if (!m_bFinished) {
    m_bHalt = true;
    pEvent->ignore();
    return;
  }
  QDialog::closeEvent(pEvent);
}

void CEstimationProgressDlg::OnBlink() {
  if (!m_bActivity) return;
  m_bLampOn = !m_bLampOn;
  QPalette pal = m_pLamp->palette();
  pal.setColor(QPalette::Window, m_bLampOn ? QColor(0, 255, 0) : QColor(0, 96, 0));
  m_pLamp->setPalette(pal);
}

}  // namespace veld
