/*
 * Ties the active data-set window to the frame's shared controls: the caption, the three toolbar
 * combos, the status bar and the command chain. A window activation arrives in
 * OnSubWindowActivated, which makes the frame host of the new view and refreshes the caption.
 * Combo choices and pane clicks go to the active view or the router, while OnCommand carries out
 * the frame's own help, web and window commands. At idle, ResetToolBarState and UpdateCommandUI
 * bring the controls into step with the chain. The router, the document manager and the fn hooks
 * are set from outside after construction, so each is tested before use.
 */
#include "gui/app/main_frame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QToolBar>
#include <QWhatsThis>

#include "gui/framework/command_ids.h"
#include "gui/app/command_router.h"
#include "gui/app/doc_manager.h"
#include "gui/app/about_dlg.h"
#include "gui/app/main_frame_bars.h"
#include "gui/app/veld_mdi_child_wnd.h"
#include "gui/framework/framework_env.h"
#include "platform/ui_services.h"

// The resources live in the static GUI library, whose initialiser the linker
// would otherwise drop: register them explicitly before the first use.
static void InitVeldResources() {
  // Q_INIT_RESOURCE has to be used outside any namespace, so this helper stands before veld opens.
  Q_INIT_RESOURCE(resources);
}

namespace veld {

namespace {
// The message pane's text while nothing else is said.
constexpr const char* kIdleMessage = "Ready";
}  // namespace

CMainFrame::CMainFrame(QWidget* pParent) : QMainWindow(pParent) {
  // Comes first because the window icon below and the action icons of CreateMenus are read from
  // these resources.
  InitVeldResources();
  setWindowTitle(QString::fromUtf8(kAppTitle));
  setWindowIcon(QIcon(QStringLiteral(":/icons/veldoran.svg")));
  setAcceptDrops(true);
  m_pMdiArea = new QMdiArea(this);
  m_pMdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_pMdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(m_pMdiArea);
  connect(m_pMdiArea, &QMdiArea::subWindowActivated, this, &CMainFrame::OnSubWindowActivated);

  // CreateToolBar takes its buttons from the actions made by CreateMenus through Action(), which
  // gives null for an id not made yet, so the menus come first.
  CreateMenus();
  CreateToolBar();

  m_pStatusBar = new CMainStatusBar(this);
  setStatusBar(m_pStatusBar);
  m_pStatusBar->showMessage(QString::fromLatin1(kIdleMessage));
  // A click on a pane goes the way of any command sent to the view; with no active view it does
  // nothing.
  m_pStatusBar->fnPaneCommand = [this](int nID) { SendCommandToActiveView(nID); };
  for (int n = 1; n <= CMainStatusBar::kIndicatorCount; ++n) m_pStatusBar->SetPaneText(n, QString());
  resize(1024, 720);
}

CMainFrame::~CMainFrame() {
  // The data-set windows go while this frame is still whole: the area reports the
  // last deactivation as they close, and the frame's members must still exist then.
  disconnect(m_pMdiArea, nullptr, this, nullptr);
  // Each window leaves the area before the area itself goes: a closing window asks the
  // area for its siblings, which a half-destroyed area can no longer answer.
  for (QMdiSubWindow* pSub : m_pMdiArea->subWindowList()) delete pSub;
  // Deleted here rather than by the base class, whose destructor removes children only after this
  // class's members are gone.
  delete m_pMdiArea;
  m_pMdiArea = nullptr;
}

QAction* CMainFrame::Action(int nID) const {
  const auto it = m_actions.find(nID);
  return it == m_actions.end() ? nullptr : it->second;
}

CVeldMDIChildWnd* CMainFrame::ActiveChild() const {
  // currentSubWindow, not activeSubWindow: the latter is null whenever the main
  // window itself is not the active window, which says nothing about the children.
  return qobject_cast<CVeldMDIChildWnd*>(m_pMdiArea->currentSubWindow());
}

CVeldView* CMainFrame::ActiveView() const {
  CVeldMDIChildWnd* pChild = ActiveChild();
  return pChild ? pChild->GetActiveView() : nullptr;
}

bool CMainFrame::SendCommandToActiveView(int nID) {
  CVeldView* pView = ActiveView();
  if (!pView) return false;
  // Without a router only the view itself can take the command, and no state is asked first.
  if (!m_pRouter) return pView->OnCommand(nID);
  // A command sent to the view goes on to its document, this frame and the
  // application when the view leaves it; one that has become disabled is not run.
  return m_pRouter->Query(nID).bEnabled && m_pRouter->Execute(nID);
}

// Moves the frame from the view that was active to the one that is now. A null pSub means that no
// window is active any more: the old view is told so and no new one takes its place.
void CMainFrame::OnSubWindowActivated(QMdiSubWindow* pSub) {
  auto* pChild = qobject_cast<CVeldMDIChildWnd*>(pSub);
  CVeldView* pView = pChild ? pChild->GetActiveView() : nullptr;
  // Activating the window that already holds the current view sends no second OnActivateView.
  // m_pLastActiveView is a QPointer, so a view destroyed meanwhile reads as null and is not
  // called.
  if (pView != m_pLastActiveView) {
    if (m_pLastActiveView) m_pLastActiveView->OnActivateView(false);
    m_pLastActiveView = pView;
    if (pView) {
      // The host is set before the view is told of its activation, so the view can already reach
      // the combos and the message pane.
      pView->SetHost(this);
      pView->OnActivateView(true);
    }
  }
  // A save under a new name renames the window while it is active.
  if (pChild)
    connect(pChild, &QWidget::windowTitleChanged, this, &CMainFrame::UpdateCaption, Qt::UniqueConnection);
  UpdateCaption();
  if (fnActivity) fnActivity();
}

QString CMainFrame::Caption() const {
  QString strTitle = QString::fromUtf8(kAppTitle);
  // The constructor's setWindowTitle sends a title change through changeEvent to here while the
  // area does not exist yet; the null test covers that call.
  CVeldMDIChildWnd* pChild = m_pMdiArea ? ActiveChild() : nullptr;
  if (pChild) strTitle += QStringLiteral(" - ") + pChild->windowTitle();
  return strTitle;
}

void CMainFrame::UpdateCaption() {
  setWindowTitle(Caption());
}

void CMainFrame::changeEvent(QEvent* pEvent) {
  QMainWindow::changeEvent(pEvent);
  // Setting it again sends one more change, which then finds the caption as it should be.
  if (pEvent->type() == QEvent::WindowTitleChange && windowTitle() != Caption())
    setWindowTitle(Caption());
}

// ---- combos ----------------------------------------------------------------------

void CMainFrame::ClearPlotTypeCombo() {
  if (m_pPlotTypeCombo->count() > 0) m_pPlotTypeCombo->clear();
}

void CMainFrame::AddPlotTypeComboItem(const QString& strText) {
  m_pPlotTypeCombo->addItem(strText);
  // The combo starts out disabled, ResetToolBarState disables it again and UpdateCommandUI leaves
  // it out, so filling it is what enables it.
  m_pPlotTypeCombo->setEnabled(true);
}

void CMainFrame::SelectPlotTypeComboItem(const QString& strText) {
  // SelectText matches by beginning, and every item begins with an empty text: passing one on
  // would select the first item, so it is turned into no selection.
  if (strText.isEmpty())
    m_pPlotTypeCombo->setCurrentIndex(-1);
  else
    m_pPlotTypeCombo->SelectText(strText);
}

int CMainFrame::GetPlotTypeComboText(QString& strText) const {
  // With nothing selected the text comes back empty and the index is -1.
  strText = m_pPlotTypeCombo->currentText();
  return m_pPlotTypeCombo->currentIndex();
}

void CMainFrame::ClearFamilyCombo() {
  if (m_pFamilyCombo->count() > 0) m_pFamilyCombo->clear();
}

void CMainFrame::AddFamilyComboItem(const QString& strText) {
  m_pFamilyCombo->addItem(strText);
}

void CMainFrame::ClearValueCombo() {
  if (m_pValueCombo->count() > 0) m_pValueCombo->clear();
}

void CMainFrame::AddValueComboItem(double dValue) {
  // Duplicates are judged by the formatted text, not by the number: 0.25 and 0.2500001 both read
  // "0.25" and give one item.
  const QString strText = CToolBarComboBox::FormatValue(dValue);
  if (m_pValueCombo->findText(strText, Qt::MatchExactly) < 0) m_pValueCombo->addItem(strText);
}

void CMainFrame::SetParameterToolbar(const ParameterToolbarRecord& rec) {
  ClearFamilyCombo();
  for (const std::string& strName : rec.names) AddFamilyComboItem(QString::fromStdString(strName));
  // Qt makes the first item added to an empty combo current, so the selection is set after the
  // fill. An index past the last name, say 3 with three names, selects nothing.
  m_pFamilyCombo->setCurrentIndex(rec.nSelectedName < m_pFamilyCombo->count() ? rec.nSelectedName : -1);
  ClearValueCombo();
  for (double d : rec.values) AddValueComboItem(d);
}

void CMainFrame::ShowParameterValue(double dValue, bool bSelect) {
  // Added before it is selected, because SelectValue finds only values that are already in the
  // list.
  AddValueComboItem(dValue);
  if (bSelect) m_pValueCombo->SelectValue(dValue);
}

double CMainFrame::GetValueComboValue() const {
  // -1 stands for no selection. Otherwise the number is read back from the item's text, so it has
  // no more than the six significant digits of "%g".
  if (m_pValueCombo->currentIndex() < 0) return -1.0;
  return m_pValueCombo->currentText().toDouble();
}

void CMainFrame::OnPlotTypeComboDropDown() {
  if (CVeldView* pView = ActiveView()) pView->OnPlotTypeComboDropDown();
}

void CMainFrame::OnPlotTypeComboActivated(int nIndex) {
  if (CVeldView* pView = ActiveView())
    pView->OnPlotTypeComboSelected(nIndex >= 0 ? m_pPlotTypeCombo->itemText(nIndex) : QString());
}

void CMainFrame::OnFamilyComboActivated(int /*nIndex*/) {
  // The document makes the chosen parameter the family parameter.
  if (m_pRouter) m_pRouter->Execute(IDC_FAMILY_COMBO);
}

void CMainFrame::OnValueComboActivated(int /*nIndex*/) {
  if (CVeldView* pView = ActiveView()) pView->OnValueComboSelected(GetValueComboValue());
}

// ---- the view's host ---------------------------------------------------------------

void CMainFrame::SetMessageText(const QString& strText) {
  m_pStatusBar->showMessage(strText.isEmpty() ? QString::fromLatin1(kIdleMessage) : strText);
}

bool CMainFrame::GetTracking() const {
  // A hook that is not set reads as switched off.
  return fnGetTracking && fnGetTracking();
}

void CMainFrame::SetTracking(bool bOn) {
  if (fnSetTracking) fnSetTracking(bOn);
}

bool CMainFrame::GetPeekAndPump() const {
  return fnGetPeekAndPump && fnGetPeekAndPump();
}

int CMainFrame::GetReportLanguage() const {
  return fnGetReportLanguage ? fnGetReportLanguage() : 0;
}

// ---- idle ------------------------------------------------------------------------

bool CMainFrame::ResetToolBarState() {
  // The flag makes the blanking happen once after the last window has gone: an active child sets
  // it, the first check without one does the work and clears it, and later checks return false at
  // once. It starts out true, so a program begun without a data set is blanked at its first check.
  if (ActiveChild()) {
    m_bChildWasActive = true;
    return false;
  }
  if (!m_bChildWasActive) return false;
  for (CToolBarComboBox* pCombo : {m_pPlotTypeCombo, m_pFamilyCombo, m_pValueCombo}) {
    if (pCombo->isEnabled()) {
      pCombo->clear();
      pCombo->setEnabled(false);
    }
  }
  // Disabling is enough here: a pane keeps its text and merely stops showing it.
  for (int n = 1; n <= CMainStatusBar::kIndicatorCount; ++n)
    if (m_pStatusBar->IsPaneEnabled(n)) m_pStatusBar->SetPaneEnabled(n, false);
  m_bChildWasActive = false;
  return true;
}

void CMainFrame::UpdateCommandUI() {
  if (!m_pRouter) return;
  // The toolbar's list also holds its separators and the wrappers of combos and gaps, which carry
  // no command id.
  for (QAction* pAction : m_pToolBar->actions()) m_pRouter->UpdateAction(pAction);
  if (!ActiveChild()) return;  // the idle check blanks what needs a data set
  for (int n = 1; n <= CMainStatusBar::kIndicatorCount; ++n) {
    const CCmdUI cmdUI = m_pRouter->Query(CMainStatusBar::PaneId(n));
    // A pane keeps its former text when the chain gives none; the enabled state is set either way.
    if (cmdUI.text) m_pStatusBar->SetPaneText(n, *cmdUI.text);
    m_pStatusBar->SetPaneEnabled(n, cmdUI.bEnabled);
  }
  for (CToolBarComboBox* pCombo : {m_pFamilyCombo, m_pValueCombo}) {
    const CCmdUI cmdUI = m_pRouter->Query(pCombo->GetDlgCtrlID());
    // When no one in the chain answers for the combo, its items and state stay as they are.
    if (!cmdUI.bHandled) continue;
    // A disabled combo is emptied too, so no outdated choice stays visible; the count test spares
    // an empty one a clear at each idle pass.
    if (!cmdUI.bEnabled && pCombo->count() > 0) pCombo->clear();
    pCombo->setEnabled(cmdUI.bEnabled);
  }
}

// ---- commands --------------------------------------------------------------------

QString CMainFrame::WebPageAddress(int nID) {
  // The empty result doubles as the test for a web command: OnCommand and OnUpdateCommand ask here
  // first, so an id added to this switch is carried out and enabled without further change.
  const char* pPath = nullptr;
  switch (nID) {
    case ID_WEB_PRODUCT_INFO:
      pPath = "veldoran/";
      break;
    case ID_WEB_SUPPORT:
    case ID_WEB_USERS_GROUP:
      pPath = "support.htm";
      break;
    case ID_WEB_UPGRADES:
      pPath = "upgrades.htm";
      break;
    case ID_WEB_EXAMPLES:
      pPath = "examples/";
      break;
    case ID_WEB_FORUM:
      pPath = "forum/";
      break;
    case ID_WEB_QUILLMARSH:
      pPath = "quillmarsh/";
      break;
    default:
      return QString();
  }
  return QString::fromLatin1(kMakerWebSite) + QString::fromLatin1(pPath);
}

bool CMainFrame::OnCommand(int nID) {
  const QString strPage = WebPageAddress(nID);
  if (!strPage.isEmpty()) {
    const bool bOpened = fnOpenUrl ? fnOpenUrl(QUrl(strPage)) : QDesktopServices::openUrl(QUrl(strPage));
    // A page that fails to open is answered with a beep, yet the command still counts as handled.
    if (!bOpened) QApplication::beep();
    return true;
  }
  // Returns true even with no help hook set, so a help command ends here.
  auto help = [this](int nCommand, const char* pKey) {
    if (fnHelp) fnHelp(nCommand, pKey);
    return true;
  };
  switch (nID) {
    case ID_HELP_EXAMPLES:
      return help(HELP_KEYWORD_LINK, "Help>Examples");
    case ID_HELP_PUMPING_EXAMPLE:
      return help(HELP_KEYWORD_LINK, "pumping test example");
    case ID_HELP_SLUG_EXAMPLE:
      return help(HELP_KEYWORD_LINK, "slug test example");
    case ID_HELP_MORE_EXAMPLES:
      return help(HELP_KEYWORD_LINK, "more examples");
    case ID_HELP_FINDER:
    case ID_DEFAULT_HELP:
      return help(HELP_FINDER, "");  // the alphabetical index of the pages
    case ID_HELP_INDEX:
    case ID_HELP_USING:
    case ID_HELP:
      return help(0, "");  // the contents page, which leads to the index as well
    case ID_CONTEXT_HELP:
      QWhatsThis::enterWhatsThisMode();
      return true;
    case ID_WINDOW_NEW:
      // Without an active window there is no document to show again, and the command ends without
      // effect.
      if (m_pDocManager && ActiveChild()) m_pDocManager->CreateFrame(ActiveChild()->GetDocument());
      return true;
    case ID_WINDOW_CASCADE:
      m_pMdiArea->cascadeSubWindows();
      return true;
    case ID_WINDOW_TILE_HORZ:
      m_pMdiArea->tileSubWindows();
      return true;
    case ID_WINDOW_ARRANGE:
      m_pMdiArea->tileSubWindows();
      return true;
    default:
      return false;
  }
}

void CMainFrame::OnUpdateCommand(CCmdUI& cmdUI) {
  if (!WebPageAddress(cmdUI.nID).isEmpty()) {
    cmdUI.Enable(true);
    return;
  }
  switch (cmdUI.nID) {
    case ID_HELP_EXAMPLES:
    case ID_HELP_INDEX:
    case ID_HELP_FINDER:
    case ID_DEFAULT_HELP:
    case ID_HELP_USING:
    case ID_HELP:
    case ID_CONTEXT_HELP:
      cmdUI.Enable(true);
      break;
    case ID_WINDOW_NEW:
    case ID_WINDOW_CASCADE:
    case ID_WINDOW_TILE_HORZ:
    case ID_WINDOW_ARRANGE:
      // These commands need a window to work on, so they follow the active child.
      cmdUI.Enable(ActiveChild() != nullptr);
      break;
    default:
      break;
  }
}

// ---- the window itself -----------------------------------------------------------

void CMainFrame::closeEvent(QCloseEvent* pEvent) {
  // ignore() keeps the window open, so a refused save prompt cancels the exit.
  if (fnQueryClose && !fnQueryClose()) {
    pEvent->ignore();
    return;
  }
  QMainWindow::closeEvent(pEvent);
}

namespace {
// The data sets among dropped or dragged files.
QStringList DataSetPaths(const QMimeData* pData) {
  QStringList paths;
  if (!pData || !pData->hasUrls()) return paths;
  for (const QUrl& url : pData->urls()) {
    if (!url.isLocalFile()) continue;
    const QString strPath = url.toLocalFile();
    // Only the last suffix counts, in any case: "Site.VDR" passes, "site.vdr.bak" does not.
    if (QFileInfo(strPath).suffix().compare(QStringLiteral("vdr"), Qt::CaseInsensitive) == 0)
      paths << strPath;
  }
  return paths;
}
}  // namespace

void CMainFrame::dragEnterEvent(QDragEnterEvent* pEvent) {
  // A drag that is not accepted here gets no drop event.
  if (!DataSetPaths(pEvent->mimeData()).isEmpty()) pEvent->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* pEvent) {
  // A mixed drop opens its data sets and passes over the other files.
  const QStringList paths = DataSetPaths(pEvent->mimeData());
  if (paths.isEmpty()) return;
  pEvent->acceptProposedAction();
  activateWindow();
  for (const QString& strPath : paths)
    if (fnOpenFile) fnOpenFile(strPath);
}

}  // namespace veld
