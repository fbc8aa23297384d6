#pragma once
// CVeldView: the view of one data-set window. It shows the data set in one of
// seventeen modes (fourteen plot types and the Diagnostics, Report and Error Log
// pages), keeps the state that plot drawing, visual matching, printing and export
// read, reacts to the document's update hints and to the private messages of
// sheets and dialogs, decides which modes the current test and solution allow,
// fills the plot-type combo and handles the view, axes, undo and toggle commands.
//
// Files: veld_view.cpp (creation, activation, painting), veld_view_modes.cpp
// (mode table, availability, switching, plot state, plot-type combo),
// veld_view_hints.cpp (update hints and private messages),
// veld_view_commands.cpp (commands and their update state), veld_view_print.cpp
// (the print commands and File > Page Setup),
// veld_view_draw.cpp (a plot mode's drawing), veld_view_text.cpp (the text
// pages' line window), veld_view_scroll.cpp (the scroll bars, the scroll keys and
// the wheel), veld_view_mouse.cpp (visual matching with the mouse, the slope
// tool, tracking and the double-click), veld_view_contour.cpp (contour grids).

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "gui/framework/cmd_ui.h"
#include "gui/framework/framework_env.h"
#include "gui/views/export_writers.h"
#include "gui/views/xy_plot.h"
#include "model/doc_observer.h"
#include "model/plot_types.h"
#include "model/solution_codes.h"

class QPainter;
class QScrollBar;

namespace veld {

class CMetafileDevice;
class CVeldDoc;
class IAutomationDriver;
struct TextPageLayout;
struct CPlotViewState;
struct CPlotFormat;
struct CReportFormat;
struct CViewOptions;
struct MoundContourRecord;

// ---- View modes -------------------------------------------------------------
// The view modes are the plot types (model/plot_types.h).

// Whether a view mode (or any other code) is one of those listed.
inline bool IsOneOf(int n, std::initializer_list<int> values) {
  return std::find(values.begin(), values.end(), n) != values.end();
}

// One row of the mode table: the View menu and the plot-type combo list the
// rows in table order.
struct ViewModeRow {
  int nMode;
  const char* pComboText;  // the plot-type combo's text
  int nCommand;            // the View menu's command
  const char* pMenuText;   // View > ...
  const char* pShortcut;   // empty when the mode has no key
};
// The seventeen rows in menu order.
std::span<const ViewModeRow> ViewModeTable();
// The row of a mode or of a mode command; null when there is none.
const ViewModeRow* FindViewModeRow(int nMode);
const ViewModeRow* FindViewModeCommand(int nCommand);

// The View Options pages a view in that mode offers for the data set.
struct CViewOptionsPages;
CViewOptionsPages ViewOptionsPagesFor(const CVeldDoc& doc, int nViewMode, int nMatchMode);

// ---- Private messages -------------------------------------------------------
// Sheets, dialogs and the document reach the view of the active data-set
// window with these; each is a typed method of CVeldView (named beside it).
inline constexpr int kMsgResetMatching = 0x501;         // OnResetMatchState
inline constexpr int kMsgAutomaticMatchingOn = 0x502;   // OnInteractiveMatchStart
inline constexpr int kMsgToolboxMatchingOn = 0x503;     // OnToolboxMatchStart
inline constexpr int kMsgParametersChanged = 0x504;     // OnParametersChanged
inline constexpr int kMsgApplyPlotFormat = 0x505;       // comes with the Format Plot sheet
inline constexpr int kMsgApplyReportFormat = 0x506;     // comes with the Format Report sheet
inline constexpr int kMsgApplyViewOptions = 0x507;      // comes with the View Options sheet
inline constexpr int kMsgCircularMoundGrid = 0x508;     // OnCircularMoundGrid
inline constexpr int kMsgRectangularMoundGrid = 0x509;  // OnRectangularMoundGrid
inline constexpr int kMsgRefresh = 0x50A;               // OnRefreshMessage

// Eleven view-state values, mirrored in the document (m_viewOptions).
inline constexpr int kViewStateCount = 11;
inline constexpr int kStateDataShown = 0;
inline constexpr int kStateLegendShown = 1;
inline constexpr int kStateTypeCurvesShown = 2;
inline constexpr int kStateFamilyShown = 3;
inline constexpr int kStateNormalizedHead = 7;
inline constexpr int kStateDerivativeShown = 9;

// The message pane while a plot that may take long is drawn.
inline constexpr const char* kMsgCancelTypeCurves = "Press ESC to cancel type curve display";

// ESC stopped the computation of the solution curves.
inline constexpr const char* kMsgTypeCurvesDisabled =
    "Type curve display is now disabled.  Press Ctrl-T to toggle type curves on/off.";

// The message pump that long computations run between steps. With bPeekAndPump
// (the "PeekAndPump" setting) ESC reaches its accelerator and every other pending
// keystroke or click is dropped; without it no input is handled. Pending timers and
// posted events run either way. Returns 0 when the application is quitting, else 1.
int PumpMessagesCheckEsc(bool bPeekAndPump);

// The balloon of Distance Drawdown.
inline constexpr const char* kMsgDistanceTimeHint =
    "Choose View>Options>Distance tab to edit the time used in distance-drawdown calculations.";

// What the view needs of the main window: the plot-type combo, the message pane
// and the coordinate-tracking setting. The frame implements it; tests fake it.
class IVeldViewHost {
public:
  virtual ~IVeldViewHost() = default;
  virtual void ClearPlotTypeCombo() = 0;
  virtual void AddPlotTypeComboItem(const QString& strText) = 0;
  // Selects the first item beginning with the text; an empty text clears the selection.
  virtual void SelectPlotTypeComboItem(const QString& strText) = 0;
  // The message pane's text; empty: the idle message.
  virtual void SetMessageText(const QString& strText) = 0;
  virtual bool GetTracking() const = 0;
  virtual void SetTracking(bool bOn) = 0;
  // The report language of the captions (the process-wide "Language" setting).
  virtual int GetReportLanguage() const { return 0; }
  virtual void SetReportLanguage(int /*nLanguage*/) {}
  // The "PeekAndPump" setting: long drawings pump messages and watch for ESC.
  virtual bool GetPeekAndPump() const { return false; }
  // The pump run between curve points; 0 when the application is quitting.
  virtual int PeekAndPump() { return PumpMessagesCheckEsc(GetPeekAndPump()); }
  // A pop-up menu of the main window's commands (0: a separator) at a screen point; the
  // main window carries out what is chosen.
  virtual void ShowContextMenu(const std::vector<int>& commands, const QPoint& ptGlobal) {
    (void)commands;
    (void)ptGlobal;
  }
  // The application's help routine, which the sheets the view opens call with their keys.
  virtual void WinHelp(int nCommand, const std::string& strKey) {
    (void)nCommand;
    (void)strKey;
  }
};

class CVeldView : public QWidget, public IDocObserver, public CCmdTarget {
  Q_OBJECT
public:
  // The view mode starts as the document's current plot type.
  explicit CVeldView(CVeldDoc& doc, QWidget* pParent = nullptr);
  ~CVeldView() override;

  CVeldDoc& GetDocument() const { return m_doc; }
  void SetHost(IVeldViewHost* pHost) { m_pHost = pHost; }
  IVeldViewHost* GetHost() const { return m_pHost; }

  // ---- life cycle ----------------------------------------------------------
  // After the window exists: an update with hint 0, the document's view state,
  // and the plot state of a plot type.
  void OnInitialUpdate();
  // Activation and deactivation hand the view's mode, view state and
  // visual-matching flag to the document; activation refills the combos.
  void OnActivateView(bool bActivate);

  // ---- modes (veld_view_modes.cpp) -------------------------------------------
  int GetViewMode() const { return m_nViewMode; }
  // Switches to the mode through its command (nothing when already current).
  void SetViewMode(int nMode);
  // No mode is available while visual matching or the slope tool is active.
  bool IsPlotTypeAvailable(int nMode) const;
  // Whether the data set, its test and its solution allow the mode.
  bool IsModeAllowed(int nMode) const;
  // The mode a view falls back to when its own is no longer available.
  int FallbackMode() const;
  void SetPlotMode(int nMode);
  void SetTextMode(int nMode);
  // The status pane's "Check Errors" click: the data check, then the Error Log.
  void ShowErrorLog();
  void LoadViewSettings();
  void UpdatePlotState();
  void FillViewCombo();
  void SelectCurrentPlotType();
  // Plot-type combo: the drop-down refills it; a selection ended with OK sends
  // the command of the row whose text equals the selected one (none: nothing).
  void OnPlotTypeComboDropDown();
  void OnPlotTypeComboSelected(const QString& strText);
  // Value combo, selection ended with OK: v is its value, -1 when none is selected.
  void OnValueComboSelected(double v);

  // ---- hints and private messages (veld_view_hints.cpp) ----------------------
  void OnUpdate(int nHint) override;
  int GetLogPixelsY() const override;
  void OnResetMatchState();                     // 0x501
  void OnInteractiveMatchStart();               // 0x502
  void OnToolboxMatchStart();                   // 0x503
  void OnParametersChanged();                   // 0x504
  void OnRefreshMessage() { OnViewRefresh(); }  // 0x50A
  // The recharge-mound calculators' Contour buttons: a contour grid of the
  // mound the record describes (veld_view_contour.cpp). Result 0.
  int OnCircularMoundGrid(const MoundContourRecord& rec);     // 0x508
  int OnRectangularMoundGrid(const MoundContourRecord& rec);  // 0x509
  // The contour grid (veld_view_contour.cpp): the Grid Wizard, then the grid file, the
  // post file and the contouring program's drawing of the grid.
  void CreateGridFile();
  // View > Contour: always grayed; it would create a grid.
  void OnViewContour() { CreateGridFile(); }
  void OnUpdateViewContour(CCmdUI& cmdUI) const { cmdUI.Enable(false); }
  // The automation of the contouring program (the platform's, which finds none, when
  // null; the view does not own it).
  void SetAutomationDriver(IAutomationDriver* pDriver) { m_pAutomation = pDriver; }
  void OnViewRefresh();
  void RecomputeAndRedraw();
  void BeginVisualMatch();
  void BeginStraightLineMatch();
  void ShowViewBalloon(const std::string& strText);

  // ---- sheets and dialogs (veld_view_sheets.cpp, veld_view_options.cpp) --------
  // 0x505 (a CPlotFormat), 0x506 (a CReportFormat), 0x507 (a CViewOptions), 0x508 and
  // 0x509 (a MoundContourRecord): the record arrives in lParam; anything with a wParam
  // or no record is ignored (0).
  std::intptr_t OnSheetMessage(unsigned nMsg, std::uintptr_t wParam, std::intptr_t lParam);
  void GetAxisSettings(CPlotFormat& format) const;
  void SetAxisSettings(const CPlotFormat& format);
  void GetReportFormat(CReportFormat& format) const;
  void SetReportFormat(const CReportFormat& format);
  // The record of View>Options; ApplyViewOptions writes back the normalized-head
  // switch the document accepted.
  void GetViewOptions(CViewOptions& options);
  void ApplyViewOptions(CViewOptions& options);
  void OnViewZoom();
  void OnViewFormat();
  void OnViewOptions();
  // Match > Downhill Simplex: the global search dialog; OK is one undo step.
  void OnMatchDownhillSimplex();

  // ---- commands (veld_view_commands.cpp) -------------------------------------
  bool OnCommand(int nID) override;
  void OnUpdateCommand(CCmdUI& cmdUI) override;

  // ---- state read by plot drawing, matching, printing and export -------------
  CXYPlot& GetPlot() { return m_plot; }
  int GetXLog() const { return m_bXLog; }
  int GetYLog() const { return m_bYLog; }
  double GetXMin() const { return m_dXMin; }
  double GetXMax() const { return m_dXMax; }
  double GetYMin() const { return m_dYMin; }
  double GetYMax() const { return m_dYMax; }
  int GetXMinorTicks() const { return m_nXMinorTicks; }
  int GetYMinorTicks() const { return m_nYMinorTicks; }
  double GetZoom() const { return m_dZoom; }
  void SetZoom(double d) { m_dZoom = d; }
  int GetViewState(int i) const { return m_viewState[i]; }
  void SetViewState(int i, int nValue) { m_viewState[i] = nValue; }
  const std::array<int, kViewStateCount>& GetViewStates() const { return m_viewState; }

  int GetRecomputeCurves() const { return m_bRecomputeCurves; }
  void SetRecomputeCurves(int b) { m_bRecomputeCurves = b; }
  int GetFillPlot() const { return m_bFillPlot; }
  void SetFillPlot(int b) { m_bFillPlot = b; }
  int GetForceRecompute() const { return m_bForceRecompute; }
  void SetForceRecompute(int b) { m_bForceRecompute = b; }
  int GetRedrawData() const { return m_bRedrawData; }
  void SetRedrawData(int b) { m_bRedrawData = b; }
  int GetXorRedraw() const { return m_bXorRedraw; }
  void SetXorRedraw(int b) { m_bXorRedraw = b; }
  int GetUseSavedBitmap() const { return m_bUseSavedBitmap; }
  // Clearing the flag drops the saved background.
  void SetSavedBitmapValid(int b);

  int IsAutoMatching() const { return m_bAutoMatching; }
  int IsToolboxMatching() const { return m_bToolboxMatching; }
  int IsVisualMatching() const { return m_bVisualMatching; }
  int IsSlopeTool() const { return m_bSlopeTool; }
  void SetSlopeTool(int b) { m_bSlopeTool = b; }
  int GetDragging() const { return m_bDragging; }
  void SetDragging(int b) { m_bDragging = b; }
  int GetOverlayDrawn() const { return m_bOverlayDrawn; }
  void SetOverlayDrawn(int b) { m_bOverlayDrawn = b; }
  int GetFamilySet() const { return m_bFamilySet; }
  void SetFamilySet(int b) { m_bFamilySet = b; }
  int GetActiveCurves() const { return m_bActiveCurves; }
  // The matching mode of the current solution (1, 6, 7 type curves, 2 and 4 straight
  // lines, 3 quick Neuman curves, 5 slug heads), handed to the plot drawing and deciding
  // the View Options offered; it follows the document's with every reload of the plot
  // state and every start of visual matching.
  int GetMatchMode() const { return m_nMatchMode; }
  void SetMatchMode(int nMode) { m_nMatchMode = nMode; }
  void SyncMatchMode();
  QPoint m_ptAnchor, m_ptPrevious, m_ptCurrent;  // pointer positions of a drag
  int GetAbort() const { return m_bAbort; }
  void SetAbort(int b) { m_bAbort = b; }
  // The ESC accelerator: a curve computation under way stops at its next point.
  void OnEscape() { m_bAbort = 1; }

  // What the last paint of a text page or a placeholder plot drew, line by line.
  const QStringList& GetPaintedLines() const { return m_paintedLines; }
  // The plot background: the desktop's button face, light grey where that is white.
  QColor GetBackgroundColor() const;

  // ---- scrolling (veld_view_scroll.cpp) ----------------------------------------
  // A plot scrolls in hundredths of its side: both bars run from 0 to 100 with a page
  // of 10, and a position is that many scroll units (the plot side / 100) of offset.
  // A text page has only the vertical bar, counted in lines.
  static constexpr int kPlotScrollRange = 100;
  static constexpr int kPlotScrollPage = 10;
  // Scroll requests, numbered like the classic scroll-bar codes.
  static constexpr int kScrollLineUp = 0;
  static constexpr int kScrollLineDown = 1;
  static constexpr int kScrollPageUp = 2;
  static constexpr int kScrollPageDown = 3;
  static constexpr int kScrollThumbPosition = 4;
  static constexpr int kScrollThumbTrack = 5;
  static constexpr int kScrollTop = 6;
  static constexpr int kScrollBottom = 7;
  static constexpr int kScrollEnd = 8;
  // A request of a bar; nThumb is the position of the two thumb requests.
  void OnHScroll(int nCode, int nThumb = 0);
  void OnVScroll(int nCode, int nThumb = 0);
  int GetScrollX() const { return m_nScrollX; }
  int GetScrollY() const { return m_nScrollY; }
  // The range of a bar (its largest position) and its page.
  int GetScrollRange(Qt::Orientation orientation) const;
  int GetScrollPage(Qt::Orientation orientation) const;
  QScrollBar* GetScrollBar(Qt::Orientation orientation) const;
  // The text pages store the number of lines they drew; it sets the vertical range
  // (without redrawing), so that the last line can be scrolled to.
  void SetTextLineCount(int nLines);
  int GetTextLineCount() const { return m_nTextLines; }
  // The lines a text page shows at once in the client area, and their height.
  int GetLinesPerPage() const { return m_nLinesPerPage; }
  int GetLineHeight() const { return m_nLineHeight; }
  // The view's area without its scroll bars.
  QRect ClientRect() const;
  // The layout of the last plot drawing: pixels per scroll position, and the plot
  // rectangle where it shows in the window (scroll offset taken off).
  int GetScrollUnit() const { return m_nScrollUnit; }
  QRect GetDevicePlotRect() const { return m_rcDevicePlot; }
  // What of the view's state the plot drawing reads (the screen, printing and export).
  CPlotViewState MakePlotViewState() const;
  // The area a screen plot is laid out in: the screen's size from the window's origin
  // (the plot's side follows the screen's height, not the window's).
  QRect PlotTarget() const;

  // ---- visual matching with the mouse (veld_view_mouse.cpp) -------------------
  bool IsVisualMatchAvailable() const;
  bool IsCheckSlopeAvailable() const;
  void OnMatchVisual();
  void OnMatchActiveCurves();
  void OnMatchEarlyLate(int nTypeAB);  // 1 early (Type A), 2 late (Type B)
  void OnMatchCheckSlope();
  // The last slope the slope tool measured (axis values, log10 on a logarithmic axis).
  double GetLastSlope() const { return m_dSlope; }
  // The pointer moved to a window position during a drag: the curves or the slope
  // line follow.
  void DragStep(const QPoint& ptWindow);
  // Steps across the x axis of the curves a drag recomputes while the pointer moves
  // (0 before the first such refresh of a drag); the drag's end draws them at the data
  // set's curve resolution.
  int GetDragResolution() const { return m_nDragResolution; }
  // The commands of the view's pop-up menu for its test type and mode (0: a separator);
  // empty when the test type has none.
  std::vector<int> ContextMenuCommands() const;
  // A picture of the plot without its curves is kept for the matching under way.
  bool HasStillPicture() const { return !m_stillPicture.isNull(); }

  // ---- printing (veld_view_print.cpp) ------------------------------------------------
  // File > Print (a print dialog), printing without the dialog, File > Print Preview,
  // File > Page Setup; each answers whether it handled the command.
  bool OnPrintCommand(int nID);
  void OnFilePageSetup();

  // ---- export and the clipboard (veld_view_export.cpp) --------------------------------
  // The kinds File > Export offers in the current mode (ExportKind order).
  std::array<bool, kExportKindCount> GetExportAvailability() const;
  // File > Export: the chooser, then the writer of the chosen kind.
  void OnFileExport();
  void ExportPlotData();
  // Asks for the time first; a text that is no number is refused with a message.
  void ExportWellData();
  void ExportTypeCurves(bool bDimensionless);
  void ExportWmf();
  void ExportEmf();
  // Edit > Copy: the picture as an enhanced metafile and an image, and as text the
  // plotted data of a plot or the lines of a text page.
  void OnEditCopy();
  // The view recorded as a picture: the plot from its top-left corner with print widths
  // and no bevel (a text page whole), as on the screen otherwise.
  std::unique_ptr<CMetafileDevice> RecordPicture();
  // What the plot needs at zoom 1: the square, its tick labels and titles, and the screen
  // legend beside it (with the scroll bars). A new window and Window > Cascade open at it.
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* pEvent) override;
  // One notch pages a plot; on a text page it moves the desktop's lines per notch.
  void wheelEvent(QWheelEvent* pEvent) override;
  // Page Up/Down page, Up/Down move by a line for each repeat of the key.
  void keyPressEvent(QKeyEvent* pEvent) override;
  void resizeEvent(QResizeEvent* pEvent) override;
  void mousePressEvent(QMouseEvent* pEvent) override;
  void mouseMoveEvent(QMouseEvent* pEvent) override;
  void mouseReleaseEvent(QMouseEvent* pEvent) override;
  void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
  void contextMenuEvent(QContextMenuEvent* pEvent) override;

private:
  // Shared by the two mound messages: the grid of the record's mound, the data set
  // restored afterwards.
  int CreateMoundGrid(const MoundContourRecord& rec);
  // Export (veld_view_export.cpp): the save dialog of a kind, then, under the wait
  // cursor, the file written with what fnContents gives ("Unable to open file!" when it
  // cannot be).
  void ExportFile(const char* pFilter, const char* pExt, const std::function<std::string()>& fnContents);
  void DrawPicture(QPainter& painter);
  // The legend and annotation boxes a plot drawing of the view ends with.
  void SetLegendAnnotation(CPlotViewState& st);
  // The painter in the report font and colour, and the margins and language of a text page.
  TextPageLayout PrepareTextPage(QPainter& painter) const;
  // Mouse (veld_view_mouse.cpp): window positions plus this offset are the plot's
  // device positions, which the axis conversions take.
  QPoint PlotOffset() const;
  QPointF AxisValuesAt(const QPoint& ptPlot) const;
  void BeginDrag(const QPoint& ptWindow);
  // Straight-line plots and methods match a line drawn from the anchor.
  bool DrawsLine() const;
  void DrawDragOverlay(QPainter& painter);
  // A double-click on a data plot opens the editor of the well at the observation (or,
  // on Discharge-Time, the rate period) nearest to it.
  void EditDataAt(const QPoint& ptWindow);
  // Match > Visual: the solution's standard axes where they are due, the observation well
  // of a one-well-at-a-time method (false when the user cancels the choice), the family
  // value snapped to a tabulated curve.
  void SwitchToStandardAxes();
  bool ChooseWellToMatch();
  void SnapFamilyParameter();
  // Scrolling (veld_view_scroll.cpp).
  void CreateScrollBars();
  // Shows the bars the mode has, with their ranges, and keeps the positions inside.
  void SyncScrollBars();
  void LayoutScrollBars();
  void OnScroll(Qt::Orientation orientation, int nCode, int nThumb);
  // Moves a bar to a position (clamped to its range) and redraws when it changed.
  void ScrollTo(Qt::Orientation orientation, int nPos);
  // Schedules a repaint; erasing (a plot's background filled anew) also has the
  // next drawing fill the plot rectangle.
  void Invalidate(bool bErase);
  // Matching moves the curves over the saved background unless the solution
  // needs its whole plot redrawn.
  void PrepareMatchingRedraw();
  // Solutions whose curves cannot be moved over a saved background.
  bool NeedsFullRedraw() const;
  // Matching repaints only the moving layer over a picture of the still one.
  bool PaintsOverStillPicture() const;
  void DropStillPicture();
  // Painting (veld_view_draw.cpp, veld_view_text.cpp).
  void DrawPlot(QPainter& painter);
  // Computes the solution curves of a plot mode into the wells' caches when a
  // recomputation is due, so that the paint only replays them (veld_view_draw.cpp).
  void RefreshPlotCurves();
  // Moves the type curves cached in the observation wells by an axis-value step, as a
  // drag without active curves does instead of computing them anew.
  void ShiftCachedCurves(double dx, double dy);
  // The resolution a drag that recomputes its curves takes next, from what the last
  // refresh cost.
  int NextDragResolution() const;
  // Between curve points: the host's pump, then whether ESC was pressed meanwhile.
  int PumpDuringCurves();
  // ESC stopped the curves: Type curve(s) goes off and the user is told how to turn it on.
  void OnCurvesAborted();
  // Plots whose curves may take long show how to stop them while they are computed.
  bool ShowsCancelHint() const;
  // The Report, Diagnostics or Error Log page in the report font, from the scroll
  // position down (veld_view_text.cpp).
  void DrawTextPageView(QPainter& painter);
  // The document's flags of an axis command for the current plot type.
  void SetAxes(int bXLog, int bYLog, bool bEvenWhenEqual);
  void OnUpdateAxisCommand(CCmdUI& cmdUI) const;
  bool OnAxisCommand(int nID);
  void OnUpdateModeCommand(CCmdUI& cmdUI, int nMode) const;
  void OnModeCommand(int nMode);
  void OnDistanceDrawdown();
  void OnShowDerivative();
  bool OnSheetCommand(int nID);
  bool OnUpdateSheetCommand(CCmdUI& cmdUI) const;
  // The environment of the sheets the view opens: their messages come back here.
  FrameworkEnv SheetEnv();
  // The host's help routine, for the sheets and dialogs the view opens.
  HelpRoutine HelpOfHost();
  // The document's slots of one axis of the current plot type for an axis kind
  // (linear or logarithmic), the shared t/t' and transformed ranges included.
  struct CAxisSlots {
    double *pMin, *pMax, *pAutoMin, *pAutoMax;
    int *pAuto, *pMinor;
  };
  CAxisSlots AxisSlots(bool bX, int bLog) const;
  void OnToggleViewState(int nIndex);
  void StoreViewStateInDocument();

  CVeldDoc& m_doc;
  IVeldViewHost* m_pHost = nullptr;
  int m_nViewMode = kViewDisplacementTime;
  CXYPlot m_plot;
  int m_bXLog = 0, m_bYLog = 0;
  double m_dXMin = 0.0, m_dYMin = 0.0, m_dXMax = 1.0, m_dYMax = 1.0;
  int m_nXMinorTicks = 0, m_nYMinorTicks = 0;
  int m_nScrollX = 0, m_nScrollY = 0;  // plots: scroll units; text pages: lines
  int m_nTextLines = 0;                // lines of the text page last drawn
  int m_nLinesPerPage = 1;
  int m_nLineHeight = 1;             // of the text page last drawn
  QScrollBar* m_pHScroll = nullptr;  // children of the view
  QScrollBar* m_pVScroll = nullptr;
  int m_nScrollUnit = 1;
  QRect m_rcDevicePlot;
  double m_dZoom = 1.0;
  int m_bRecomputeCurves = 1;
  int m_bFillPlot = 1;
  int m_bForceRecompute = 0;
  int m_bRedrawData = 1;
  int m_bXorRedraw = 0;
  int m_bUseSavedBitmap = 0;
  int m_bAutoMatching = 0;
  int m_bVisualMatching = 0;
  int m_bToolboxMatching = 0;
  int m_bDragging = 0;
  int m_bOverlayDrawn = 0;
  int m_bFamilySet = 0;
  int m_bActiveCurves = 0;
  int m_nMatchMode = 1;
  int m_bSlopeTool = 0;
  int m_bHorizontalOnly = 0;  // the solution's curves move along x only
  int m_bDragMoved = 0;       // the drag under way changed the parameters
  int m_nDragResolution = 0;  // curve steps of the refreshes of the drag under way
  // Seconds the last curve refresh took per step of its resolution (0: none timed yet).
  double m_dRefreshSecondsPerStep = 0.0;
  int m_bCoordsShown = 0;  // tracking shows coordinates in the status pane
  double m_dSlope = 0.0;
  // What the status bar shows while a drag goes on (the slope), kept across repaints.
  QString m_strDragMessage;
  std::array<int, kViewStateCount> m_viewState{1, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0};
  int m_bAbort = 0;
  IAutomationDriver* m_pAutomation = nullptr;
  int m_bDerivativeOnly = 0;  // Show Derivative's sheet is open: only the derivative part applies
  int m_bActive = 0;          // the view of the active window, whose toolbar it fills
  QStringList m_paintedLines;
  // The still layer of the plot (frame, axes, data) while matching moves the curves;
  // null when none is kept. Any erasing redraw, resize or scroll drops it.
  QImage m_stillPicture;
};

}  // namespace veld
