#include "gui/matching/estimation_progress_dlg.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace veld {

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
  m_pChart = new CEstimationBarChart(this);
  m_pLamp = new QLabel(this);
  m_pLamp->setFixedSize(16, 16);
  m_pLamp->setAutoFillBackground(true);
  m_pStatus = new QLabel(this);
  m_pCancel = new QPushButton(QStringLiteral("&Cancel"), this);
  auto* pTop = new QHBoxLayout;
  pTop->addWidget(m_pIterations, 2);
  pTop->addWidget(m_pParameters, 1);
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
