#pragma once
// Plot drawing: turns the current plot type of a data-set view (plot types 1 to 14)
// into a picture on any QPainter (screen, QImage, printer, SVG): the layout of the plot
// square, the axes of the document's per-plot-type settings, and the series of the plot
// type: observed data, residuals with their trend and normal-probability plot, pumping
// rates, the solution curve, family curves, the Theis reference curve, derivative
// curves, validity and head-range lines and the flow-regime slope line.
//
// Computing and drawing are apart. RefreshCurves evaluates the solution through the
// document and fills each observation well's curve caches (CWell curve arrays); DrawPlot
// only replays those caches, so a repaint, a printed page and an exported picture cost
// no evaluation and show the same curves. DrawPlot refreshes first only when the state
// asks for recomputation and the device is not a printer.
//
// Files: plot_drawing.cpp (layout and sequence), plot_drawing_data.cpp (observed,
// residual and discharge data, trend, slope line), plot_drawing_curves.cpp (solution
// curves: computing the caches and replaying them).

#include <QFont>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <array>
#include <functional>
#include <limits>
#include <string>

#include "model/eval_request.h"
#include "model/plot_types.h"
#include "platform/colorref.h"

class QPainter;
class QPaintDevice;

namespace veld {

class CVeldDoc;
class CWell;
class CXYPlot;

// Show switches of the view state that the plot reads beyond the named ones of the view
// (0 Data, 1 Legend, 2 Type curve(s), 3 Family, 7 Normalized head, 9 Derivative curve(s)).
inline constexpr int kPlotShowTheis = 4;      // "Theis type curve(s)"
inline constexpr int kPlotShowValidTime = 5;  // "Valid time for Cooper-Jacob approximation"
inline constexpr int kPlotShowHeadRange = 6;  // "Recommended head range"

// What the pump between curve points answers: go on, stop because the user pressed ESC,
// or stop because the application is quitting.
inline constexpr int kCurvesGoOn = 0;
inline constexpr int kCurvesAbort = 1;
inline constexpr int kCurvesQuit = 2;

// The layers of a drawing. The still layer (frame, axes, titles, observed data) stays
// as it is while the parameters change; the moving layer (the solution curves and the
// legend above them) follows them. Matching caches a picture of the still layer and
// repaints only the moving one over it; the two together draw what the whole does.
inline constexpr int kPlotLayerStill = 1;
inline constexpr int kPlotLayerMoving = 2;
inline constexpr int kPlotLayersAll = kPlotLayerStill | kPlotLayerMoving;

// What of the view's state a drawing reads. The view fills it before every drawing
// (and before every refresh); printing and export fill it from the same view.
struct CPlotViewState {
  int nPlotType = kViewDisplacementTime;  // 1..14
  int bXLog = 0, bYLog = 0;
  double dXMin = 1.0, dXMax = 10.0, dYMin = 1.0, dYMax = 10.0;  // axis limits in data values
  int nXMinorTicks = 0, nYMinorTicks = 0;
  double dZoom = 1.0;
  int nScrollX = 0, nScrollY = 0;  // scroll positions; the unit is a hundredth of the plot side
  // The eleven show switches of the view state.
  std::array<int, 11> viewState{1, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0};
  int bRecomputeCurves = 1;  // the next drawing refreshes the curve caches first
  int bFillPlot = 1;         // the plot rectangle is filled before drawing
  int bForceRecompute = 0;   // recompute even while the document runs an estimation
  int bMetafile = 0;         // drawing into an exported picture: print widths, no bevel
  // Symbol sizes are screen pixels, which the plot engine turns into the device's dots by
  // its resolution. On paper the plot square has another size in inches than on the
  // screen; this factor keeps a symbol's size in proportion to the square (1 on the screen).
  double dSymbolScale = 1.0;
  int bLandscape = 0;  // printing: the page's orientation
  // Printing: the y-axis title is rotated whatever the data set's page setup says (the
  // process-wide choice of File > Page Setup).
  int bForceYLabelRotation = 0;
  // Printing: the legend style (0 standard, 1 framed with a header box and logo), which
  // decides where the plot sits on the page.
  int nLegendStyle = 0;
  // Called at the end of a drawing when the Legend is shown, with the plot rectangle and
  // the axis font's character width and line height: the legend and annotation boxes.
  // Empty: no legend.
  std::function<void(QPainter&, const QRect& rcPlot, int nCharWidth, int nLineHeight)> fnAnnotation;
  // The matching mode of visual matching: 1 type curves, 2 and 4 straight lines (they
  // show the valid time of the Cooper-Jacob line), 3 quick Neuman curves, 5 slug heads.
  int nMatchMode = 1;
  // The anchor of the flow-regime slope line in axis values; NaN: the centre of the axes.
  double dSlopeX0 = std::numeric_limits<double>::quiet_NaN();
  double dSlopeY0 = std::numeric_limits<double>::quiet_NaN();
  // Called after every curve point while the caches are refilled, so that a long
  // computation can be stopped (the view pumps messages there and watches for ESC).
  // Empty: nothing interrupts the computation.
  std::function<int()> fnPump;
  // The layers this drawing paints (kPlotLayer...).
  int nLayers = kPlotLayersAll;
  // Steps of a curve across the x axis when the caches are refilled; 0: the document's
  // curve resolution.
  int nCurveResolution = 0;
};

// The document's first pumping well, or null when it has none.
const CWell* FirstPumpingWell(const CVeldDoc& doc);

// Standard normal quantile of the plotting position i/(n + 1) (rational approximation
// with an error below 4.5e-4).
double NormalQuantileForRank(unsigned i, unsigned n);

// The residual points plot type 3, 4 or 5 shows, as drawn (x, y), with the well that
// owns each (null on plot type 5): the observations the fit used (positive weight, inside
// the time window of the solution and the estimation), as the export writes them too.
void ForEachShownResidual(const CVeldDoc& doc, int nPlotType,
                          const std::function<void(const CWell*, double, double)>& f);

// An observation or rate period a plot shows: its well and its 1-based row.
struct CPlotHit {
  CWell* pWell = nullptr;
  int nRow = 0;
};

class CPlotDrawing {
public:
  CPlotDrawing(CVeldDoc& doc, CXYPlot& plot) : m_doc(doc), m_plot(plot) {}

  // Lays out the plot square inside the target (the device's area: on screen the
  // screen's size from the widget's origin, on paper the printable page) and configures
  // the plot's axes for the state, without drawing.
  void Layout(QPainter& dc, const QRect& rcTarget, const CPlotViewState& st);
  // Evaluates the solution curves of the state's plot type into the wells' caches, for
  // the axes the last Layout configured. Returns the number of curve points computed.
  // When the pump stops it, the cache being filled and every cache the refresh had not
  // reached yet are emptied: only complete curves are left to replay.
  int RefreshCurves(const CPlotViewState& st);
  // True while a refresh of the curve caches of this document's wells runs: a paint or
  // refresh delivered through the pump of that refresh finds the caches half filled.
  static bool IsRefreshing(const CVeldDoc& doc);
  // What ended the last refresh: kCurvesGoOn (it ran to the end), kCurvesAbort or kCurvesQuit.
  int GetRefreshStop() const { return m_nRefreshStop; }
  // Draws the whole plot. With st.bRecomputeCurves set (and not printing) the caches are
  // refreshed first and the flag is cleared; st.bFillPlot is cleared after the fill.
  void DrawPlot(QPainter& dc, const QRect& rcTarget, CPlotViewState& st);

  // Of the observations the state's plot shows, the one whose symbol lies nearest to a
  // point in the device coordinates of the last layout (the first of equal distances);
  // none when it shows none.
  CPlotHit FindNearestObservation(const CPlotViewState& st, const QPoint& ptDevice);
  // The same on the Discharge-Time plot: the rate period of a pumping well with the step
  // end (kept within the x axis) nearest to the point.
  CPlotHit FindNearestRatePeriod(const CPlotViewState& st, const QPoint& ptDevice);

  // The plot rectangle of the last layout in device coordinates (minus the scroll offset).
  QRect GetDevicePlotRect() const { return m_rcDevice; }
  int GetScrollUnit() const { return m_nScrollUnit; }

  // Pens and fonts from the document's records, for the device being drawn on.
  static QFont MakeFont(const std::string& strFace, int nPointSize, int nWeight);

private:
  // Which parts of the curve sequence a pass does.
  struct CurvePass {
    QPainter* pDc = nullptr;  // null: compute the caches only
    bool bCompute = false;    // evaluate and fill the caches
    int nPoints = 0;          // points computed
  };

  // plot_drawing.cpp
  bool IsMono(const QPainter& dc) const;
  COLORREF Ink(const QPainter* pDc, COLORREF clr) const;
  int LineWidth(const QPainter& dc, int nPrintWidth) const;  // 1 on the screen
  bool IsPrintLike(const QPainter& dc) const;
  void ConfigureAxes(const CPlotViewState& st);
  // The frame, title, ticks, tick labels and axis titles.
  void DrawStillFrame(QPainter& dc, CPlotViewState& st);

  // plot_drawing_data.cpp
  bool UsesWell(const CWell& well, bool bVisibleOnly) const;
  void DrawObservedData(QPainter& dc, const CPlotViewState& st);
  // The transform code the observed times pass on the state's plot type.
  int ObservedTimeCode(const CPlotViewState& st) const;
  // Walks the observations the plot shows: onWell(well) before the points of each well
  // shown, onPoint(well, row, x, y) with the plotted values. False when none can be shown.
  template <class W, class P>
  bool ForEachObservedPoint(const CPlotViewState& st, W&& onWell, P&& onPoint);
  void DrawResidualData(QPainter& dc, const CPlotViewState& st);
  void DrawResidualTrend(QPainter& dc, const CPlotViewState& st);
  void DrawDischargeData(QPainter& dc, const CPlotViewState& st);
  // Keeps the nearer of a hit and the point (x, y) in data values, at distance dBest.
  void KeepNearer(CPlotHit& hit, double& dBest, CWell& well, int nRow, double x, double y, bool bXLog,
                  bool bYLog, const QPoint& ptDevice) const;
  void DrawDischargeCurves(QPainter& dc, const CPlotViewState& st);
  void DrawFlowSlopeLine(QPainter& dc, const CPlotViewState& st);

  // plot_drawing_curves.cpp
  void RunSolutionCurves(CurvePass& pass, const CPlotViewState& st);
  void RunRadialFlowLine(CurvePass& pass, const CPlotViewState& st);
  // Samples (compute pass) and replays (draw pass) the curves of kind nKind of every
  // observation well shown; the request names what the compute pass evaluates. The pens
  // are those of kind nPenKind (0: nKind), for a curve kept apart that looks like another.
  void RunTypeCurves(CurvePass& pass, const CPlotViewState& st, int nKind, int nStyle, int nWidth,
                     COLORREF clr, const EvalRequest& req, int nPenKind = 0);
  void DrawValidTimeLines(QPainter& dc, const CPlotViewState& st);
  void DrawHeadRangeLines(QPainter& dc, const CPlotViewState& st);
  void DrawCurveSegment(QPainter& dc, double x1, double y1, double x2, double y2, int nStyle, int nWidth,
                        COLORREF clr, bool bEmulateDashes);
  void DrawFamilyLabel(QPainter& dc, CWell& well, int nKind, double dValue, COLORREF clr,
                       const CPlotViewState& st);

  CVeldDoc& m_doc;
  CXYPlot& m_plot;
  QRect m_rcDevice;
  int m_nScrollUnit = 1;
  int m_nCharWidth = 8;
  int m_nLineHeight = 16;
  int m_bMetafile = 0;
  int m_nRefreshStop = kCurvesGoOn;
};

}  // namespace veld
