// CVeldView: contour grids of the data set and of the recharge-mound calculators.

#include <QElapsedTimer>
#include <new>

#include "gui/framework/progress_wnd.h"
#include "gui/views/veld_view.h"
#include "gui/wizards/grid_wizard.h"
#include "model/contour_automation.h"
#include "model/contour_grid.h"
#include "model/mound_contour_record.h"
#include "model/veld_doc.h"
#include "platform/automation.h"
#include "platform/ui_services.h"
#include "solutions/solution_base.h"

namespace veld {

namespace {

constexpr const char* kGridProgressCaption = "Creating Grid File (ESC to cancel)";
constexpr const char* kMsgPressEsc = "Press ESC to cancel";
// A grid may have a million nodes: the interface runs between nodes this often, not
// after each one.
constexpr qint64 kPumpIntervalMs = 50;

// The node loop's view of the window: the abort flag of ESC, the progress window, and
// the message pump.
class CGridProgress : public IGridProgress {
public:
  // Holds references only: the view and the progress window must outlive it, as they do in
  // CreateGridFile, where it is declared after the window.
  CGridProgress(CVeldView& view, CProgressWnd& progress) : m_view(view), m_progress(progress) {}
  bool IsAborted() override { return m_view.GetAbort() != 0; }
  bool OnNodeDone(std::size_t k, std::size_t N) override {
    // Many nodes share one whole percent, so the window is touched only when the number changes.
    const int nPercent = GridPercent(k, N);
    if (nPercent != m_progress.GetPercent()) m_progress.SetPercent(nPercent);
    // The clock is invalid on the first call, so the first node pumps at once. After that, a node
    // finished within 50 ms of the last pump just lets the loop go on.
    if (m_clock.isValid() && m_clock.elapsed() < kPumpIntervalMs) return true;
    // Restarted before the pump, so pumping time counts too: if it takes 20 ms, the next pump is
    // due 30 ms later.
    m_clock.start();
    IVeldViewHost* pHost = m_view.GetHost();
    // A zero from the pump means quit and becomes false, which tells the node loop to stop.
    return (pHost ? pHost->PeekAndPump() : PumpMessagesCheckEsc(false)) != 0;
  }

private:
  CVeldView& m_view;
  CProgressWnd& m_progress;
  QElapsedTimer m_clock;  // since the last pump; invalid before the first
};

}  // namespace

// Asks for the grid in a wizard, computes the nodes, writes the grid file and, if wanted, a post
// file, then hands both to the contour program. Failures are reported in message boxes; the caller
// learns nothing of them.
void CVeldView::CreateGridFile() {
  CVeldDoc& doc = m_doc;
  UiServices& ui = doc.Ui();
  if (!doc.m_bMounding && !doc.m_bFiniteRadii) {
    ui.MessageBox(MessageRequest{kMsgInvalidWellData, {}, MsgIcon::Stop, MsgButtons::Ok});
    return;
  }
  const GridBox box = DefaultGridExtents(doc);
  const CSolutionBase* pSolution = doc.m_pSolution;

  const FrameworkEnv env = SheetEnv();
  CGridWizard wizard(env, this);
  wizard.LoadSettings(doc.GridExport(), doc.m_nTestType == kTestSlug ? 1 : 0);
  wizard.SetAllExtents(box.dXMin, box.dYMin, box.dXMax, box.dYMax);
  wizard.SetObservationDepth(doc.m_dThickness, doc.m_dAquitardThickness1,
                             pSolution && pSolution->m_bPartialPenetration ? 1 : 0);
  wizard.SetUnitChoice(0, pSolution && pSolution->m_bSecondAquiferWells ? 1 : 0);
  wizard.SetUnitLabels(doc.m_strTimeUnits, doc.m_strLengthUnits);
  if (wizard.DoModal() != ID_WIZFINISH) return;

  // The answers are kept before anything is computed: a stopped grid keeps them too.
  const int nGridType = wizard.m_file.m_nGridType;
  // Starts from a copy of the stored settings, so whatever the wizard does not write keeps its
  // value.
  GridExportSettings settings = doc.GridExport();
  wizard.StoreSettings(settings);
  doc.StoreGridExport(settings);
  const int nUnit = wizard.GetUnitChoice();
  const bool bAddWellData = wizard.GetPlotOption2() != 0;

  const ContourGridSpec spec = GridSpecFromDocument(doc, nGridType, nUnit);
  std::vector<double> values;
  try {
    // Memory for all nodes is claimed before the progress window opens, so a grid that is too
    // large fails before any computing.
    values.resize(spec.NodeCount());
  } catch (const std::bad_alloc&) {
    ui.MessageBox(MessageRequest{kMsgNoMemoryForGrid, {}, MsgIcon::Stop, MsgButtons::Ok});
    return;
  }

  // Both names are copied before the loop starts, since the pump can deliver other commands
  // meanwhile. The post file's name is also cleared below if writing fails.
  const std::string strGridFile = doc.m_gridPlan.strGridFile;
  std::string strPostFile = doc.m_strPostingData;
  {
    // The block ends the wait cursor and the progress window before the post file and the contour
    // program have their turn.
    CWaitCursor wait(&ui);
    CProgressWnd progress;
    progress.SetCaption(QString::fromLatin1(kGridProgressCaption));
    progress.Create(this, 0);
    // An ESC from before the run must not stop it, so the flag is cleared ahead of the first node.
    m_bAbort = 0;
    const bool bPump = m_pHost && m_pHost->GetPeekAndPump();
    if (bPump) m_pHost->SetMessageText(QString::fromLatin1(kMsgPressEsc));
    CGridProgress watch(*this, progress);
    const GridRunEnd end = ComputeGridNodes(doc, spec, values, &watch);
    // On quit the host is left alone; an aborted run goes one line further and removes the hint
    // first.
    if (end == GridRunEnd::Quit) return;
    if (m_pHost) m_pHost->SetMessageText(QString());
    // The flag is checked as well as the result, so an ESC that the loop did not report still
    // prevents the file.
    if (end == GridRunEnd::Aborted || m_bAbort) return;
    // A section's file runs its y axis down from 0 at the top of the unit.
    const double dYMin = spec.IsSection() ? -spec.dYMax : spec.dYMin;
    // The limits trade places as well as signs: a section from 0 to 30 is written as -30 to 0.
    const double dYMax = spec.IsSection() ? -spec.dYMin : spec.dYMax;
    std::string strError;
    if (!WriteSurferAsciiGrid(strGridFile, values, spec.dXMin, spec.dXMax, dYMin, dYMax, spec.nColumns,
                              spec.nRows, strError)) {
      ui.MessageBox(MessageRequest{strError, {}, MsgIcon::Stop, MsgButtons::Ok});
      return;
    }
  }

  std::string strPostError;
  // Unlike a failed grid file, a failed post file is not fatal: its name is dropped and the grid
  // is shown without it.
  if (!strPostFile.empty() && !WritePostFile(strPostFile, doc.m_wells, bAddWellData, strPostError)) {
    ui.MessageBox(MessageRequest{strPostError, {}, MsgIcon::Exclamation, MsgButtons::Ok});
    strPostFile.clear();
  }
  if (doc.m_bRunSurfer) {
    // Stands in when no automation driver is set, so the call below needs no null check.
    CNoAutomationDriver none;
    IAutomationDriver& driver = m_pAutomation ? *m_pAutomation : none;
    ShowGridInContourProgram(driver, ui,
                             ContourDisplayRequest{strGridFile, doc.m_strContourLevels, strPostFile,
                                                   nGridType, doc.m_nGridPlotType, doc.m_strLengthUnits});
  }
}

// Returns 0 on every path, so the result says nothing about whether a grid was made.
int CVeldView::CreateMoundGrid(const MoundContourRecord& rec) {
  if (!m_doc.m_pSolution) return 0;
  ApplyMoundRecord(*m_doc.m_pSolution, rec);
  m_doc.m_gridPlan.dTime = rec.dT;  // stays after the grid
  // Must live until CreateGridFile has returned, so it has to stay a named local.
  CMoundGridScope scope(m_doc, rec);
  CreateGridFile();
  return 0;
}

// Both mound shapes take the same path; what sets them apart has to come from the record and the
// current solution.
int CVeldView::OnCircularMoundGrid(const MoundContourRecord& rec) {
  return CreateMoundGrid(rec);
}
int CVeldView::OnRectangularMoundGrid(const MoundContourRecord& rec) {
  return CreateMoundGrid(rec);
}

}  // namespace veld
