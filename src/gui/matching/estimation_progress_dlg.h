#pragma once
// The modeless window that follows an automatic estimation: one line per iteration
// (the last hundred), the parameters as they stand, a bar per iteration for how far
// the RSS has come down, and a lamp that blinks while the engine works. Its Cancel
// halts the run and then turns into "&Close".

#include <QDialog>
#include <QString>
#include <QStringList>
#include <vector>

#include "estimation/estimation_records.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

namespace veld {

// The bars of the iterations' chart points, 1 at the start, 0 at the RSS criterion.
class CEstimationBarChart : public QWidget {
public:
  explicit CEstimationBarChart(QWidget* pParent = nullptr);
  void AddBar(double dValue);
  void Reset() {
    m_bars.clear();
    update();
  }
  const std::vector<double>& Bars() const { return m_bars; }

protected:
  void paintEvent(QPaintEvent* pEvent) override;

private:
  std::vector<double> m_bars;
};

// Column heads over a list whose lines are tab-separated fields: each head stands at
// its column's tab stop (pixels from the list's text edge).
class CTabStopHeads : public QWidget {
public:
  CTabStopHeads(const QStringList& heads, const std::vector<int>& stops, QWidget* pParent = nullptr);
  const QStringList& Heads() const { return m_heads; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* pEvent) override;

private:
  QStringList m_heads;
  std::vector<int> m_stops;  // stop of each column after the first
};

class CEstimationProgressDlg : public QDialog, public IEstimationProgress {
public:
  static constexpr int kMaxIterationLines = 100;
  static constexpr int kBlinkMs = 250;

  CEstimationProgressDlg(bool bActivityIndicator, QWidget* pParent = nullptr);

  // The engine's calls; both pump the event queue so the interface stays live.
  bool Poll() override;
  bool OnIteration(const IterationRecord& it) override;

  // The run is over: the lamp stops, Cancel becomes "&Close" and the message shows.
  void Finish(const QString& strMessage);
  bool IsHaltRequested() const { return m_bHalt; }
  bool IsFinished() const { return m_bFinished; }
  bool IsLampOn() const { return m_bLampOn; }

  QListWidget* Iterations() const { return m_pIterations; }
  QListWidget* Parameters() const { return m_pParameters; }
  CEstimationBarChart* Chart() const { return m_pChart; }
  QPushButton* CancelButton() const { return m_pCancel; }
  QLabel* Lamp() const { return m_pLamp; }
  QLabel* Status() const { return m_pStatus; }
  QTimer* BlinkTimer() const { return m_pTimer; }
  CTabStopHeads* IterationHeads() const { return m_pIterationHeads; }
  CTabStopHeads* ParameterHeads() const { return m_pParameterHeads; }
  // Tab stops of the two lists in pixels (the columns after the first).
  const std::vector<int>& IterationStops() const { return m_iterationStops; }
  const std::vector<int>& ParameterStops() const { return m_parameterStops; }

protected:
  void reject() override;
  void closeEvent(QCloseEvent* pEvent) override;

private:
  void OnCancel();
  void OnBlink();

  QListWidget* m_pIterations = nullptr;
  QListWidget* m_pParameters = nullptr;
  CTabStopHeads* m_pIterationHeads = nullptr;
  CTabStopHeads* m_pParameterHeads = nullptr;
  std::vector<int> m_iterationStops;
  std::vector<int> m_parameterStops;
  CEstimationBarChart* m_pChart = nullptr;
  QPushButton* m_pCancel = nullptr;
  QLabel* m_pLamp = nullptr;
  QLabel* m_pStatus = nullptr;
  QTimer* m_pTimer = nullptr;
  bool m_bLampOn = false;
  bool m_bActivity = true;
  bool m_bHalt = false;
  bool m_bFinished = false;
};

}  // namespace veld
