// The menus and the toolbar of the main window.
#include <QAction>
#include <QFileInfo>
#include <QIcon>
#include <QInputDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>

#include "gui/framework/command_ids.h"
#include "gui/app/command_router.h"
#include "gui/app/doc_manager.h"
#include "gui/app/main_frame.h"
#include "gui/app/main_frame_bars.h"

namespace veld {

// Makes the one action that menus, toolbar and shortcuts share for a command id. The id is stored
// in the action's data and is also its key in m_actions, where Action() looks it up. No router is
// set yet while the constructor builds the menus, so the trigger handler tests for one at each
// call.
QAction* CMainFrame::MakeAction(int nID, const QString& strText, const QString& strPrompt,
                                const QKeySequence& key, const QString& strIcon) {
  // An id made before gives back its first action; the text, prompt, key and icon of the later
  // call are then ignored.
  if (QAction* pExisting = Action(nID)) return pExisting;
  auto* pAction = new QAction(strText, this);
  pAction->setData(nID);
  if (!strPrompt.isEmpty()) pAction->setStatusTip(strPrompt);
  // What's This on a toolbar button tells what its command does.
  QString strWhat = strPrompt.isEmpty() ? strText : strPrompt;
  // Without a prompt the menu text serves, stripped of its mnemonic and dots: "&Circular Recharge
  // Area..." gives "Circular Recharge Area".
  strWhat.remove(QLatin1Char('&'));
  if (strWhat.endsWith(QStringLiteral("..."))) strWhat.chop(3);
  pAction->setWhatsThis(strWhat);
  // The frame holds every action, so the keys work wherever the focus is in it
  // (a toolbar combo, a data-set window) and never over a modal dialog.
  if (!key.isEmpty()) pAction->setShortcut(key);
  // Callers give the bare name: "open" loads ":/icons/open.svg".
  if (!strIcon.isEmpty()) pAction->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(strIcon)));
  connect(pAction, &QAction::triggered, this, [this, nID, pAction] {
    // A key fires even when no menu has shown the action's state lately: a command
    // that has become disabled is not carried out.
    if (m_pRouter && m_pRouter->Query(nID).bEnabled) m_pRouter->Execute(nID);
    // Qt flips the mark of a checkable action before it emits triggered, whether or not the
    // command then runs, so the state is taken from the chain again.
    if (m_pRouter) m_pRouter->UpdateAction(pAction);
    if (fnActivity) fnActivity();
  });
  addAction(pAction);  // shortcuts work whether or not a menu shows the action
  m_actions[nID] = pAction;
  return pAction;
}

namespace {
// A plain conversion from UTF-8: the text is not looked up in any translation.
QString Tr(const char* p) {
  return QString::fromUtf8(p);
}
}  // namespace

// Builds the menu bar and, along the way, every action the toolbar shows. Command states are not
// set here: a menu made with addMenu has them refreshed by the router as it opens. The recent-file
// and window lists get only their fixed parts, which SetRecentFiles and UpdateWindowMenu fill
// later.
void CMainFrame::CreateMenus() {
  QMenuBar* pBar = menuBar();
  auto addMenu = [this, pBar](const char* pTitle) {
    QMenu* pMenu = pBar->addMenu(Tr(pTitle));
    // Asked as the menu opens and not as it is made, because the router is set after the frame is
    // built and the states change with the active view.
    connect(pMenu, &QMenu::aboutToShow, this, [this, pMenu] {
      if (m_pRouter) m_pRouter->UpdateMenu(pMenu);
    });
    return pMenu;
  };

  // File
  QMenu* pFile = m_pFileMenu = addMenu("&File");
  pFile->addAction(
      MakeAction(ID_FILE_NEW, Tr("&New..."), Tr("Create a new data set"), QKeySequence::New, "new"));
  pFile->addAction(
      MakeAction(ID_FILE_OPEN, Tr("&Open..."), Tr("Open an existing data set"), QKeySequence::Open, "open"));
  pFile->addAction(MakeAction(ID_FILE_CLOSE, Tr("&Close"), Tr("Close the data set")));
  pFile->addAction(
      MakeAction(ID_FILE_SAVE, Tr("&Save"), Tr("Save the data set"), QKeySequence::Save, "save"));
  pFile->addAction(MakeAction(ID_FILE_SAVE_AS, Tr("Save &As..."), Tr("Save the data set with a new name")));
  pFile->addAction(
      MakeAction(ID_FILE_SAVE_COPY_AS, Tr("Save Cop&y As"), Tr("Save a numbered copy of the data set")));
  pFile->addSeparator();
  pFile->addAction(
      MakeAction(ID_FILE_EXPORT, Tr("&Export..."), Tr("Export plot data, well data or a metafile")));
  pFile->addSeparator();
  pFile->addAction(MakeAction(ID_FILE_PAGE_SETUP, Tr("Page Set&up..."), Tr("Change the page settings")));
  pFile->addAction(
      MakeAction(ID_FILE_PRINT, Tr("&Print..."), Tr("Print the view"), QKeySequence::Print, "print"));
  pFile->addAction(
      MakeAction(ID_FILE_PRINT_PREVIEW, Tr("Print Pre&view"), Tr("Display full pages"), {}, "preview"));
  pFile->addAction(MakeAction(ID_FILE_PRINT_SETUP, Tr("P&rint Setup..."), Tr("Change the printer")));
  pFile->addAction(MakeAction(ID_FILE_BATCH_PRINT, Tr("&Batch Print..."), Tr("Print several data sets")));
  // Kept in a member so that SetRecentFiles can hide it together with the entries.
  m_pRecentSeparator = pFile->addSeparator();
  for (int i = 0; i < kMaxRecentFiles; ++i) {
    // The ids of the recent files must follow one another without gaps: entry i, counted from 0,
    // has ID_FILE_MRU_FILE1 + i, so the fourth uses ID_FILE_MRU_FILE1 + 3. The text stays empty
    // until SetRecentFiles supplies it.
    QAction* pRecent = MakeAction(ID_FILE_MRU_FILE1 + i, QString(), Tr("Open this data set"));
    pFile->addAction(pRecent);
    m_recentActions.push_back(pRecent);
  }
  pFile->addSeparator();
  pFile->addAction(MakeAction(ID_APP_EXIT, Tr("E&xit"), Tr("Quit the application")));
  // Hides the entries and their separator until a list is given; it works on both, so it comes
  // after the loop.
  SetRecentFiles({});

  // Edit
  QMenu* pEdit = addMenu("&Edit");
  pEdit->addAction(MakeAction(ID_EDIT_UNDO, Tr("&Undo"), Tr("Undo the last parameter change"),
                              QKeySequence::Undo, "undo"));
  {
    // Alt+Backspace undoes too, also where the desktop's undo keys lack it.
    QList<QKeySequence> undoKeys = QKeySequence::keyBindings(QKeySequence::Undo);
    const QKeySequence altBackspace(Qt::ALT | Qt::Key_Backspace);
    // Windows already counts Alt+Backspace among its undo keys; the test keeps it from being
    // entered twice.
    if (!undoKeys.contains(altBackspace)) undoKeys << altBackspace;
    // setShortcuts replaces the key set by MakeAction, so the list has to hold the platform's own
    // undo keys as well.
    Action(ID_EDIT_UNDO)->setShortcuts(undoKeys);
  }
  pEdit->addAction(
      MakeAction(ID_EDIT_REDO, Tr("&Redo"), Tr("Redo the change"), QKeySequence(Tr("Ctrl+Y")), "redo"));
  pEdit->addSeparator();
  pEdit->addAction(
      MakeAction(ID_EDIT_COPY, Tr("&Copy"), Tr("Copy the view to the clipboard"), QKeySequence::Copy));
  pEdit->addSeparator();
  pEdit->addAction(
      MakeAction(ID_EDIT_AQUIFER_DATA, Tr("&Aquifer Data..."), Tr("Edit the aquifer data"), {}, "aquifer"));
  pEdit->addAction(MakeAction(ID_EDIT_WELLS, Tr("&Wells..."), Tr("Edit the wells"), {}, "wells"));
  pEdit->addAction(MakeAction(ID_EDIT_UNITS, Tr("U&nits..."), Tr("Edit the units")));
  pEdit->addAction(
      MakeAction(ID_EDIT_ANNOTATIONS, Tr("Ann&otations..."), Tr("Edit the project information")));
  pEdit->addAction(MakeAction(ID_EDIT_TEST_TYPE, Tr("&Test Type..."), Tr("Change the test type")));

  // View: the modes in the view's own table order, then axes and the sheets.
  QMenu* pView = addMenu("&View");
  // The same table sizes the plot-type combo in CreateToolBar. Command, text and key come from the
  // row, so a row added to the table appears here without further change.
  for (const ViewModeRow& row : ViewModeTable()) {
    QAction* pMode = MakeAction(row.nCommand, Tr(row.pMenuText), QString(), QKeySequence(Tr(row.pShortcut)));
    pMode->setCheckable(true);
    pView->addAction(pMode);
    // The separators are tied to two particular modes, not to positions, so they move along when
    // the table is reordered.
    if (row.nMode == kViewDistanceDrawdown || row.nMode == kViewSphericalFlow) pView->addSeparator();
  }
  pView->addSeparator();
  pView->addAction(
      MakeAction(ID_VIEW_LINEAR_AXES, Tr("&Linear Axes"), Tr("Linear x and y axes"), {}, "linear"));
  pView->addAction(MakeAction(ID_VIEW_LOG_LINEAR_AXES, Tr("Log-Li&near Axes"), Tr("Logarithmic x, linear y"),
                              {}, "loglinear"));
  pView->addAction(MakeAction(ID_VIEW_LINEAR_LOG_AXES, Tr("Linear-Lo&g Axes"), Tr("Linear x, logarithmic y"),
                              {}, "linearlog"));
  pView->addAction(MakeAction(ID_VIEW_LOG_AXES, Tr("L&og Axes"), Tr("Logarithmic x and y axes"), {}, "log"));
  // Action() gives null for an id not made yet, so this loop has to follow the four MakeAction
  // calls.
  for (int nID : {ID_VIEW_LINEAR_AXES, ID_VIEW_LOG_LINEAR_AXES, ID_VIEW_LINEAR_LOG_AXES, ID_VIEW_LOG_AXES})
    Action(nID)->setCheckable(true);
  pView->addSeparator();
  pView->addAction(MakeAction(ID_VIEW_REFRESH, Tr("&Refresh"), Tr("Recompute and redraw"),
                              QKeySequence::Refresh, "refresh"));
  pView->addAction(MakeAction(ID_VIEW_ZOOM, Tr("&Zoom..."), Tr("Magnify the view")));
  pView->addAction(MakeAction(ID_VIEW_FORMAT, Tr("&Format..."), Tr("Format the plot or report")));
  pView->addAction(MakeAction(ID_VIEW_OPTIONS, Tr("O&ptions..."), Tr("Change the view options")));
  pView->addAction(
      MakeAction(ID_VIEW_CONTOUR, Tr("Con&tour..."), Tr("Export a contour grid"), {}, "contour"));

  // Match
  QMenu* pMatch = addMenu("&Match");
  pMatch->addAction(MakeAction(ID_MATCH_SOLUTION, Tr("&Solution..."), Tr("Choose a solution")));
  pMatch->addAction(MakeAction(ID_MATCH_AUTOMATIC, Tr("&Automatic..."),
                               Tr("Estimate the parameters automatically"), {}, "automatic"));
  pMatch->addAction(
      MakeAction(ID_MATCH_VISUAL, Tr("&Visual"), Tr("Match the curves with the mouse"), {}, "visual"));
  pMatch->addAction(
      MakeAction(ID_MATCH_TOOLBOX, Tr("&Toolbox..."), Tr("Open the match toolbox"), {}, "toolbox"));
  pMatch->addAction(MakeAction(ID_MATCH_ACTIVE_CURVES, Tr("Active &Curves"),
                               Tr("Match with the active type curves"), {}, "activecurves"));
  pMatch->addAction(MakeAction(ID_MATCH_CHECK_SLOPE, Tr("Check Sl&ope"), Tr("Measure a slope")));
  pMatch->addAction(
      MakeAction(ID_MATCH_EARLY_DATA, Tr("Match &Early Data"), Tr("Fit a line to early data"), {}, "early"));
  pMatch->addAction(
      MakeAction(ID_MATCH_LATE_DATA, Tr("Match &Late Data"), Tr("Fit a line to late data"), {}, "late"));
  pMatch->addSeparator();
  pMatch->addAction(
      MakeAction(ID_MATCH_FORWARD_SOLUTION, Tr("&Forward Solution"), Tr("Simulate without observations")));
  pMatch->addAction(MakeAction(ID_MATCH_DOWNHILL_SIMPLEX, Tr("&Downhill Simplex"), Tr("Global search"),
                               QKeySequence(Tr("Ctrl+Alt+S"))));
  // Without this a checked state set later would show no mark.
  Action(ID_MATCH_FORWARD_SOLUTION)->setCheckable(true);
  // Kept out of the menu; only its key reaches it.
  addAction(MakeAction(ID_MATCH_PAPADOPULOS, Tr("&Papadopulos (1965)"), QString(),
                       QKeySequence(Tr("Ctrl+Alt+Shift+P"))));
  Action(ID_MATCH_PAPADOPULOS)->setCheckable(true);
  // A checkable action also appears as a pressed button where the toolbar holds it, as it does the
  // first two of these.
  for (int nID : {ID_MATCH_VISUAL, ID_MATCH_ACTIVE_CURVES, ID_MATCH_CHECK_SLOPE})
    Action(nID)->setCheckable(true);

  // Tools
  QMenu* pTools = addMenu("&Tools");
  QMenu* pMound = pTools->addMenu(Tr("&Mounding"));
  // A submenu opens with a signal of its own, and only addMenu connects the refresh by itself, so
  // it is connected here by hand.
  connect(pMound, &QMenu::aboutToShow, this, [this, pMound] {
    if (m_pRouter) m_pRouter->UpdateMenu(pMound);
  });
  pMound->addAction(MakeAction(ID_TOOLS_MOUND_CIRCULAR, Tr("&Circular Recharge Area...")));
  pMound->addAction(MakeAction(ID_TOOLS_MOUND_RECTANGULAR, Tr("&Rectangular Recharge Area...")));
  pTools->addAction(MakeAction(ID_TOOLS_CALCULATE_SC, Tr("Calculate &SC...")));
  pTools->addAction(MakeAction(ID_TOOLS_SC_TO_T, Tr("Estimate &T From Specific Capacity..."), {},
                               QKeySequence(Tr("Ctrl+Shift+Alt+T"))));
  pTools->addAction(MakeAction(ID_TOOLS_ORIFICE_WEIR, Tr("&Orifice Weir...")));
  pTools->addAction(MakeAction(ID_TOOLS_SAFE_YIELD, Tr("Safe &Yield (PA DEP/BMR Method)...")));
  pTools->addSeparator();
  pTools->addAction(MakeAction(ID_TOOLS_MODELCAD, Tr("Mode&lCad")));
  pTools->addAction(MakeAction(ID_TOOLS_TWODAN, Tr("TWO&DAN")));
  pTools->addAction(MakeAction(ID_TOOLS_WINSITU, Tr("&WinSitu")));
  pTools->addSeparator();
  pTools->addAction(MakeAction(ID_TOOLS_CUSTOMIZE, Tr("&Customize...")));

  // Window
  QMenu* pWindow = addMenu("&Window");
  pWindow->addAction(MakeAction(ID_WINDOW_NEW, Tr("&New Window"), Tr("Open another window on the data set")));
  pWindow->addAction(MakeAction(ID_WINDOW_CASCADE, Tr("&Cascade")));
  pWindow->addAction(MakeAction(ID_WINDOW_TILE_HORZ, Tr("&Tile")));
  pWindow->addAction(MakeAction(ID_WINDOW_ARRANGE, Tr("&Arrange Icons")));
  m_pWindowMenu = pWindow;
  // The last fixed item of the menu: UpdateWindowMenu appends the window entries after it and
  // shows it only when there are some.
  m_pWindowListSeparator = pWindow->addSeparator();
  m_pWindowListSeparator->setVisible(false);
  // The second slot on this signal. The one from addMenu was connected first and runs first, so
  // the router's update still sees the entries of the last opening; the new ones get their check
  // marks from UpdateWindowMenu.
  connect(pWindow, &QMenu::aboutToShow, this, &CMainFrame::UpdateWindowMenu);
  // The frame's own keys between its data-set windows, wherever the focus is.
  auto* pNext = new QAction(Tr("Next Window"), this);
  pNext->setShortcuts({QKeySequence(Tr("Ctrl+Tab")), QKeySequence(Tr("Ctrl+F6"))});
  connect(pNext, &QAction::triggered, this, [this] { ActivateNextChild(false); });
  // A shortcut works only while some widget holds its action, and no menu holds this one.
  addAction(pNext);
  auto* pPrevious = new QAction(Tr("Previous Window"), this);
  pPrevious->setShortcuts({QKeySequence(Tr("Ctrl+Shift+Tab")), QKeySequence(Tr("Ctrl+Shift+F6"))});
  connect(pPrevious, &QAction::triggered, this, [this] { ActivateNextChild(true); });
  addAction(pPrevious);

  // Help
  QMenu* pHelp = addMenu("&Help");
  pHelp->addAction(MakeAction(ID_HELP_INDEX, Tr("&Contents and Index")));
  pHelp->addAction(MakeAction(ID_HELP_FINDER, Tr("&Search")));
  pHelp->addSeparator();
  pHelp->addAction(MakeAction(ID_HELP_EXAMPLES, Tr("&Examples")));
  pHelp->addAction(MakeAction(ID_HELP_TIP_OF_THE_DAY, Tr("&Tip of the Day...")));
  pHelp->addAction(MakeAction(ID_HELP_QUICK_TIPS, Tr("&Quick Tips"), Tr("Show or hide the quick tips and hints")));
  Action(ID_HELP_QUICK_TIPS)->setCheckable(true);
  QMenu* pWeb = pHelp->addMenu(Tr("VELDORAN on the &Web"));
  pWeb->addAction(MakeAction(ID_WEB_PRODUCT_INFO, Tr("&Product Info")));
  pWeb->addAction(MakeAction(ID_WEB_SUPPORT, Tr("&Support")));
  pWeb->addAction(MakeAction(ID_WEB_USERS_GROUP, Tr("&Users' Group")));
  pWeb->addAction(MakeAction(ID_WEB_UPGRADES, Tr("Up&grades")));
  pWeb->addAction(MakeAction(ID_WEB_EXAMPLES, Tr("&Examples")));
  pWeb->addAction(MakeAction(ID_WEB_FORUM, Tr("&Aquifer Test Forum")));
  pWeb->addAction(MakeAction(ID_WEB_QUILLMARSH, Tr("&Quillmarsh")));
  pHelp->addAction(MakeAction(ID_HELP_CHECK_UPDATES, Tr("Check for &Updates...")));
  pHelp->addSeparator();
  pHelp->addAction(MakeAction(ID_CONTEXT_HELP, Tr("W&hat's This"), Tr("Help on a part of the window"),
                              QKeySequence(Tr("Shift+F1")), "whatsthis"));
  pHelp->addAction(
      MakeAction(ID_APP_ABOUT, Tr("&About VELDORAN..."), Tr("Program information and version"), {}, "about"));

  // Accelerators without a menu item.
  MakeAction(ID_HELP, Tr("Help"), {}, QKeySequence::HelpContents);
  // No menu above lists this action, but CreateToolBar puts it on a button, so it has to be made
  // here beforehand.
  MakeAction(ID_VIEW_SHOW_DERIVATIVE, Tr("Show Derivative"), Tr("Show the derivative"),
             QKeySequence(Tr("Ctrl+D")), "derivative")
      ->setCheckable(true);
  // Being registered under its id, an action without a menu item can still be listed in a view's
  // context menu, since ShowContextMenu looks its actions up through Action().
  MakeAction(ID_VIEW_TYPE_CURVES, Tr("Type Curves"), Tr("Show or hide the type curves"),
             QKeySequence(Tr("Ctrl+T")));
  MakeAction(ID_VIEW_TRACKING, Tr("Tracking"), Tr("Show the pointer's plot coordinates"),
             QKeySequence(Tr("Ctrl+K")));
  MakeAction(ID_VIEW_ESCAPE, Tr("Stop"), {}, QKeySequence(Qt::Key_Escape));
}

// Lays out the toolbar from actions that exist already and makes the three combos. The rest of the
// frame uses the combo members without a null test, so this has to run in the constructor, before
// any view can fill them.
void CMainFrame::CreateToolBar() {
  m_pToolBar = addToolBar(Tr("Standard"));
  // Qt's saveState and restoreState recognise a toolbar by its object name; under another name a
  // stored layout would no longer match.
  m_pToolBar->setObjectName(QStringLiteral("MainToolBar"));
  m_pToolBar->setMovable(true);
  m_pToolBar->setIconSize(QSize(20, 20));
  // A gap is an empty widget of fixed width in pixels, where a separator would draw a line.
  auto spacer = [this](int nWidth) {
    auto* pGap = new QWidget(m_pToolBar);
    pGap->setFixedWidth(nWidth);
    m_pToolBar->addWidget(pGap);
  };
  auto buttons = [this](std::initializer_list<int> ids) {
    // The button shares the menu's action, so enabled state, check mark and icon are the same in
    // both places.
    for (int nID : ids) m_pToolBar->addAction(Action(nID));
  };
  buttons({ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE});
  m_pToolBar->addSeparator();
  buttons({ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW});
  m_pToolBar->addSeparator();
  buttons({ID_EDIT_UNDO, ID_EDIT_REDO});
  m_pToolBar->addSeparator();
  buttons({ID_EDIT_AQUIFER_DATA, ID_EDIT_WELLS});
  spacer(12);
  // The numbers are the width of the box and the height of the opened list, both in pixels; the
  // combo turns the height into a count of rows.
  m_pPlotTypeCombo = new CToolBarComboBox(IDC_PLOT_TYPE_COMBO, 150, 300, m_pToolBar);
  QStringList modeTexts;
  for (const ViewModeRow& row : ViewModeTable()) modeTexts << Tr(row.pComboText);
  // This makes 150 a minimum: the box grows when the longest mode text needs more room, so no mode
  // name is cut off.
  m_pPlotTypeCombo->WidenFor(modeTexts);
  m_pPlotTypeCombo->setToolTip(Tr("View"));
  m_pPlotTypeCombo->setStatusTip(Tr("Select view"));
  m_pToolBar->addWidget(m_pPlotTypeCombo);
  spacer(12);
  buttons({ID_VIEW_LINEAR_AXES, ID_VIEW_LOG_LINEAR_AXES, ID_VIEW_LINEAR_LOG_AXES, ID_VIEW_LOG_AXES});
  m_pToolBar->addSeparator();
  buttons({ID_VIEW_SHOW_DERIVATIVE, ID_VIEW_CONTOUR, ID_VIEW_REFRESH});
  m_pToolBar->addSeparator();
  buttons({ID_MATCH_AUTOMATIC, ID_MATCH_VISUAL, ID_MATCH_TOOLBOX});
  m_pToolBar->addSeparator();
  buttons({ID_MATCH_ACTIVE_CURVES, ID_MATCH_EARLY_DATA, ID_MATCH_LATE_DATA});
  spacer(2);
  // Starts out disabled like the value combo; UpdateCommandUI enables both by their ids when the
  // chain says so.
  m_pFamilyCombo = new CToolBarComboBox(IDC_FAMILY_COMBO, 65, 100, m_pToolBar);
  m_pFamilyCombo->setToolTip(Tr("Family"));
  m_pFamilyCombo->setStatusTip(Tr("Select type curve family"));
  m_pToolBar->addWidget(m_pFamilyCombo);
  m_pValueCombo = new CToolBarComboBox(IDC_VALUE_COMBO, 110, 150, m_pToolBar);
  m_pValueCombo->setToolTip(Tr("Curve"));
  m_pValueCombo->setStatusTip(Tr("Select type curve"));
  m_pToolBar->addWidget(m_pValueCombo);
  spacer(12);
  buttons({ID_APP_ABOUT, ID_CONTEXT_HELP});

  connect(m_pPlotTypeCombo, &CToolBarComboBox::dropDown, this, &CMainFrame::OnPlotTypeComboDropDown);
  // Qt emits activated only when the user chooses an item, unlike currentIndexChanged. Refilling a
  // combo or selecting in it from code therefore sends nothing back to the view or the document.
  connect(m_pPlotTypeCombo, &QComboBox::activated, this, &CMainFrame::OnPlotTypeComboActivated);
  connect(m_pFamilyCombo, &QComboBox::activated, this, &CMainFrame::OnFamilyComboActivated);
  connect(m_pValueCombo, &QComboBox::activated, this, &CMainFrame::OnValueComboActivated);
}

// Throws away the list of the last opening and builds it anew, so titles, numbers and the check
// mark are current each time and no window has to report its coming or going.
void CMainFrame::UpdateWindowMenu() {
  for (QAction* pAction : m_windowActions) {
    m_pWindowMenu->removeAction(pAction);
    // Taking an action out of a menu does not delete it. deleteLater puts the deletion off until
    // control is back in the event loop, so an action still handling a signal is not destroyed
    // under it.
    pAction->deleteLater();
  }
  m_windowActions.clear();
  const QList<QMdiSubWindow*> windows = m_pMdiArea->subWindowList();
  m_pWindowListSeparator->setVisible(!windows.isEmpty());
  // Nine windows by number, the rest through a list, as the desktop's frames do.
  constexpr int kListed = 9;
  // Window i, counted from 0, gets the digit i + 1 as its mnemonic, so a first window titled
  // "Test" reads "&1 Test". Nine is as far as single digits from 1 reach.
  for (int i = 0; i < windows.size() && i < kListed; ++i) {
    QMdiSubWindow* pSub = windows[i];
    auto* pAction = m_pWindowMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(pSub->windowTitle()));
    pAction->setCheckable(true);
    // currentSubWindow keeps its value while the main window is not the active one, so the mark
    // does not vanish with the focus.
    pAction->setChecked(pSub == m_pMdiArea->currentSubWindow());
    // The entry stays until the menu opens again, and its window may close before that; the
    // QPointer is then null and the choice does nothing.
    connect(pAction, &QAction::triggered, this, [this, pSub = QPointer<QMdiSubWindow>(pSub)] {
      if (pSub) m_pMdiArea->setActiveSubWindow(pSub);
    });
    m_windowActions.push_back(pAction);
  }
  // With nine windows no further entry appears; with ten, nine are numbered and this one offers
  // all ten.
  if (windows.size() > kListed) {
    auto* pMore = m_pWindowMenu->addAction(Tr("&More Windows..."));
    connect(pMore, &QAction::triggered, this, [this] {
      QStringList titles;
      // Read afresh when the entry is chosen, because the list taken as the menu was built may be
      // out of date by then.
      const QList<QMdiSubWindow*> all = m_pMdiArea->subWindowList();
      for (const QMdiSubWindow* pSub : all) titles << pSub->windowTitle();
      bool bOk = false;
      // The active window is preselected; without one indexOf gives -1, which is raised to 0 to
      // name a valid row.
      const QString strChosen = QInputDialog::getItem(
          this, Tr("Select Window"), Tr("&Select Window:"), titles,
          std::max(0, static_cast<int>(all.indexOf(m_pMdiArea->currentSubWindow()))), false, &bOk);
      const qsizetype i = titles.indexOf(strChosen);
      // A cancelled dialog also returns a text, the preselected one, so bOk has to be tested.
      // titles was filled in the order of all, so one index serves both.
      if (bOk && i >= 0) m_pMdiArea->setActiveSubWindow(all[i]);
    });
    m_windowActions.push_back(pMore);
  }
}

// Qt steps through the windows in the area's activation order, which is the order of creation
// unless it is changed, and starts again at the other end.
void CMainFrame::ActivateNextChild(bool bPrevious) {
  if (bPrevious)
    m_pMdiArea->activatePreviousSubWindow();
  else
    m_pMdiArea->activateNextSubWindow();
}

// Fits a list of any length to the fixed entries: with two files the first two entries show and
// the others are hidden, and files beyond the last entry are passed over.
void CMainFrame::SetRecentFiles(const std::vector<QString>& files) {
  for (std::size_t i = 0; i < m_recentActions.size(); ++i) {
    QAction* pAction = m_recentActions[i];
    const bool bUsed = i < files.size();
    pAction->setVisible(bUsed);
    // Shows the file name without its folder. An entry's command id tells only its position, so
    // the files must come in the same order as in the list that the command is looked up in.
    if (bUsed) pAction->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(files[i]).fileName()));
  }
  m_pRecentSeparator->setVisible(!files.empty());
}

// The menu borrows the shared actions and does not own them, so they outlive it. In the list of
// commands 0 stands for a separator, and an id without an action is left out.
void CMainFrame::ShowContextMenu(const std::vector<int>& commands, const QPoint& ptGlobal) {
  QMenu menu(this);
  for (int nID : commands) {
    if (nID == 0)
      menu.addSeparator();
    else if (QAction* pAction = Action(nID))
      menu.addAction(pAction);
  }
  // This menu has no aboutToShow refresh like those made by addMenu, so its states are brought up
  // to date before it opens.
  if (m_pRouter) m_pRouter->UpdateMenu(&menu);
  // Returns only when the menu has closed, which keeps the local menu object alive while it is on
  // the screen.
  menu.exec(ptGlobal);
}

}  // namespace veld
