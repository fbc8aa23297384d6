#include "gui/app/veld_app.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QMdiArea>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QScreen>

#include "gui/framework/command_ids.h"
#include "gui/app/doc_command_target.h"
#include "gui/app/main_frame.h"
#include "gui/app/main_frame_bars.h"
#include "gui/app/splash_wnd.h"
#include "gui/app/tip_dlg.h"
#include "gui/app/veld_mdi_child_wnd.h"
#include "gui/framework/balloon_tip.h"
#include "gui/views/veld_print.h"
#include "gui/views/veld_view.h"
#include "model/data_set_file.h"
#include "model/veld_doc.h"
#include "platform/help_pages.h"
#include "platform/program_version.h"

namespace veld {

// The version is part of the program itself, so no file name or resource can
// make it unreadable; a major number below 1 would be a build mistake.
static_assert(kProgramMajor >= 1, "Invalid version number.");

namespace {
constexpr const char* kStartupSection = "StartupSettings";
constexpr const char* kToolsSection = "ToolsSettings";
}  // namespace

CVeldApp::CVeldApp(UiServices& ui, Profile& profile)
    : m_ui(ui),
      m_profile(profile),
      m_pDocManager(std::make_unique<CDocManager>(ui, profile)),
      m_router([this] { return CommandChain(); }),
      m_env{profile, ui, [this](int nCommand, const std::string& strKey) { WinHelp(nCommand, strKey); },
            [this](unsigned nMsg, std::uintptr_t wParam, std::intptr_t lParam) {
              return SendToView(nMsg, wParam, lParam);
            }} {
  m_idleTimer.setSingleShot(true);
  m_idleTimer.setInterval(0);
  connect(&m_idleTimer, &QTimer::timeout, this, &CVeldApp::OnIdleTimer);
  m_pDocManager->fnConfigureTarget = [this](CDocCommandTarget& target) {
    target.pCheckErrorsHintShown = &m_bCheckErrorsHintShown;
    target.pGlobalSettings = &m_globalSettings;
    target.fnFamilyComboIndex = [this] { return m_pMainFrame ? m_pMainFrame->FamilyCombo()->GetCurSel() : -1; };
    target.fnVisualActive = [this] {
      CVeldView* pView = m_pMainFrame ? m_pMainFrame->ActiveView() : nullptr;
      return pView && pView->IsVisualMatching();
    };
  };
  m_pDocManager->fnChanged = [this] { ScheduleIdle(); };
  m_router.SetFailureReporter([this](const std::exception_ptr& p) { ReportException(m_ui, p); });
}

CVeldApp::~CVeldApp() {
  qApp->removeEventFilter(this);
  delete m_pSplash;
  // The windows refer to the documents: they close first.
  m_pDocManager->fnChanged = nullptr;
  m_pMainFrame.reset();
}

bool CVeldApp::InitInstance(const QString& strCommandLine) {
  // Settings live under "Quillmarsh"/"VELDORAN for Windows" (the profile given);
  // the recent-file list holds four entries.
  m_pDocManager->RecentFiles().Load(m_profile);

  m_pMainFrame = std::make_unique<CMainFrame>();
  CMainFrame& frame = *m_pMainFrame;
  frame.SetRouter(&m_router);
  frame.SetDocManager(m_pDocManager.get());
  frame.fnHelp = [this](int nCommand, const std::string& strKey) { WinHelp(nCommand, strKey); };
  frame.fnOpenUrl = [this](const QUrl& url) { return OpenUrl(url); };
  frame.fnOpenFile = [this](const QString& strPath) { OpenDocumentFile(strPath); };
  frame.fnQueryClose = [this] {
    if (!m_pDocManager->SaveAllModified()) return false;
    m_pDocManager->CloseAllDocuments();
    ExitInstance();
    return true;
  };
  frame.fnGetTracking = [this] { return m_bTracking != 0; };
  frame.fnSetTracking = [this](bool bOn) { m_bTracking = bOn ? 1 : 0; };
  frame.fnGetPeekAndPump = [this] { return m_bPeekAndPump != 0; };
  frame.fnGetReportLanguage = [this] { return m_globalSettings.m_nLanguage; };
  frame.fnSetReportLanguage = [this](int n) { m_globalSettings.m_nLanguage = n; };
  frame.fnActivity = [this] { ScheduleIdle(); };
  frame.SetRecentFiles(m_pDocManager->RecentFiles().Files());
  m_pDocManager->SetMdiArea(frame.MdiArea());
  // The size the window will have when maximised, also where no window manager
  // maximises it; data-set windows opened before it shows take their size from it.
  if (const QScreen* pScreen = frame.screen()) frame.setGeometry(pScreen->availableGeometry());
  if (fnFrameCreated) fnFrameCreated(frame);
  // Dropped data sets are accepted by the frame; the file type is registered by
  // the installed .desktop file and MIME type.

  LoadSettings();
  LoadGlobalSettings(m_profile, m_globalSettings);
  LoadPageOrientation(m_profile);
  // Page Setup's forced rotation of y-axis labels holds for every data set and outlives the run.
  SetForceYLabelRotation(m_globalSettings.m_bForceFontRotation);

  m_version = AppVersion{kProgramMajor, kProgramMinor, 0};

  if (!strCommandLine.isEmpty()) {
    try {
      OpenDocumentFile(strCommandLine);
    } catch (...) {
      ReportException(m_ui, std::current_exception());
    }
  }

  frame.showMaximized();
  if (!frame.isMinimized() && strCommandLine.isEmpty()) {
    m_pSplash = new CSplashWnd(&frame);
    m_pSplash->show();
  }
  m_splashStart.start();

  // The spreadsheet grid is part of the program, so it is always there.
  m_bShowHintGridControl = 1;

  qApp->installEventFilter(this);
  ScheduleIdle();
  return true;
}

// ---- settings ----------------------------------------------------------------------

void CVeldApp::LoadSettings() {
  m_bKeepCwd = m_profile.GetProfileInt(kStartupSection, "KeepCWD", 0);
  if (m_bKeepCwd) {
    const std::string strDir = m_profile.GetProfileString(kStartupSection, "StartupDirectory", "");
    if (!strDir.empty()) QDir::setCurrent(QString::fromStdString(strDir));
  }
  m_bShowHintGridControl = m_profile.GetProfileInt(kStartupSection, "ShowHintGridControl", 1);

  // A stored path that reads back empty gives the default again.
  auto path = [this](const char* pEntry, const char* pDefault) {
    std::string str = m_profile.GetProfileString(kToolsSection, pEntry, pDefault);
    return str.empty() ? std::string(pDefault) : str;
  };
  m_strModelCad = path("ModelCad", kDefaultModelCad);
  m_strTwodan = path("Twodan", kDefaultTwodan);
  m_strWinSitu = path("WinSitu", kDefaultWinSitu);
  m_bOptimizePriority = m_profile.GetProfileInt(kToolsSection, "OptimizePriority", 1);
  // No pointing-device driver of the kind that needs pumping runs here: on by default.
  m_bPeekAndPump = m_profile.GetProfileInt(kToolsSection, "PeekAndPump", 1);
  m_bTracking = m_profile.GetProfileInt(kToolsSection, "Tracking", 1);
  m_bMuteAll = m_profile.GetProfileInt(kToolsSection, "MuteAll", 0);
  CBalloonTip::SetSoundOn(!m_bMuteAll);
}

void CVeldApp::SaveSettings() {
  m_profile.WriteProfileInt(kStartupSection, "KeepCWD", m_bKeepCwd);
  if (m_bKeepCwd) {
    const std::string strDir = QDir::currentPath().toStdString();
    m_profile.WriteProfileString(kStartupSection, "StartupDirectory", strDir);
  }
  m_profile.WriteProfileInt(kStartupSection, "ShowHintGridControl", m_bShowHintGridControl);
  m_profile.WriteProfileString(kToolsSection, "ModelCad", m_strModelCad);
  m_profile.WriteProfileString(kToolsSection, "Twodan", m_strTwodan);
  m_profile.WriteProfileString(kToolsSection, "WinSitu", m_strWinSitu);
  m_profile.WriteProfileInt(kToolsSection, "OptimizePriority", m_bOptimizePriority);
  m_profile.WriteProfileInt(kToolsSection, "PeekAndPump", m_bPeekAndPump);
  m_profile.WriteProfileInt(kToolsSection, "Tracking", m_bTracking);
  m_profile.WriteProfileInt(kToolsSection, "MuteAll", m_bMuteAll);
}

void CVeldApp::ExitInstance() {
  if (m_bExited) return;
  m_bExited = true;
  SaveSettings();
  m_globalSettings.m_bForceFontRotation = GetForceYLabelRotation();
  SaveGlobalSettings(m_profile, m_globalSettings);
  SavePageOrientation(m_profile);
  m_pDocManager->RecentFiles().Save(m_profile);
}

// ---- idle --------------------------------------------------------------------------

void CVeldApp::ScheduleIdle() {
  if (!m_idleTimer.isActive()) m_idleTimer.start(0);
}

void CVeldApp::OnIdleTimer() {
  if (OnIdle(m_nIdleCount++)) {
    // While only the splash waits there is no need to spin.
    m_idleTimer.start(m_pSplash ? 50 : 0);
  } else {
    m_nIdleCount = 0;
  }
}

bool CVeldApp::OnIdle(int nCount) {
  bool bMore = false;
  if (m_pMainFrame && nCount == 0) m_pMainFrame->UpdateCommandUI();
  if (m_pSplash) {
    if (m_splashStart.elapsed() <= kSplashMs)
      bMore = true;
    else
      CloseSplash();
  }
  if (m_pMainFrame && m_pMainFrame->ResetToolBarState()) bMore = true;
  return bMore;
}

void CVeldApp::CloseSplash() {
  // The press that closes the splash may be on its way to the splash itself, which
  // must outlive that delivery: it goes from the screen now and is deleted after.
  if (CSplashWnd* pSplash = m_pSplash) {
    m_pSplash = nullptr;
    pSplash->hide();
    pSplash->deleteLater();
  }
  if (m_pMainFrame) m_pMainFrame->update();
  ShowTipAtStartup();
}

void CVeldApp::ShowTipAtStartup() {
  // The tip of the day is offered after the splash, unless the user switched it off.
  // It does not hold the program up: the user may go straight to work.
  if (!m_pMainFrame || !CTipDlg::ShowAtStartup(m_profile)) return;
  auto* pDlg = new CTipDlg(m_profile, TipFolders(), m_pMainFrame.get());
  pDlg->setAttribute(Qt::WA_DeleteOnClose);
  pDlg->show();
}

bool CVeldApp::eventFilter(QObject* pWatched, QEvent* pEvent) {
  switch (pEvent->type()) {
    case QEvent::QueryWhatsThis:
    case QEvent::WhatsThis:
      // What's This on a part of a window without a text of its own opens the help of the
      // window it belongs to (the contents for the main window), rather than nothing.
      if (auto* pWidget = qobject_cast<QWidget*>(pWatched); pWidget && !HasWhatsThisText(pWidget)) {
        if (pEvent->type() == QEvent::WhatsThis) ShowHelpOfWindow(pWidget->window());
        pEvent->accept();
        return true;
      }
      break;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
      // The press still goes to its target.
      if (m_pSplash) CloseSplash();
      ScheduleIdle();
      break;
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
    case QEvent::FocusIn:
    case QEvent::WindowActivate:
    case QEvent::Drop:
      ScheduleIdle();
      break;
    default:
      break;
  }
  return QObject::eventFilter(pWatched, pEvent);
}

// ---- commands ----------------------------------------------------------------------

std::vector<CCmdTarget*> CVeldApp::CommandChain() const {
  std::vector<CCmdTarget*> chain;
  CVeldMDIChildWnd* pChild = m_pMainFrame ? m_pMainFrame->ActiveChild() : nullptr;
  if (pChild) {
    chain.push_back(pChild->ViewTarget());
    chain.push_back(m_pDocManager->TargetOf(pChild->GetDocument()));
  }
  if (m_pMainFrame) chain.push_back(m_pMainFrame.get());
  chain.push_back(const_cast<CVeldApp*>(this));
  return chain;
}

bool CVeldApp::OnCommand(int nID) {
  if (nID >= ID_FILE_MRU_FILE1 && nID < ID_FILE_MRU_FILE1 + kMaxRecentFiles) {
    CRecentFileList& recent = m_pDocManager->RecentFiles();
    const int i = nID - ID_FILE_MRU_FILE1;
    if (i >= static_cast<int>(recent.Files().size())) return true;
    // A recent file that no longer opens leaves the list.
    if (!OpenDocumentFile(recent.Files()[static_cast<std::size_t>(i)])) recent.Remove(i);
    if (m_pMainFrame) m_pMainFrame->SetRecentFiles(recent.Files());
    return true;
  }
  switch (nID) {
    case ID_FILE_NEW:
      m_pDocManager->NewDocument();
      ScheduleIdle();
      return true;
    case ID_FILE_OPEN:
      OnFileOpen();
      return true;
    case ID_APP_EXIT:
      if (m_pMainFrame) m_pMainFrame->close();
      return true;
    case ID_FILE_PRINT_SETUP:
      OnFilePrintSetup();
      return true;
    default:
      return OnToolsCommand(nID);
  }
}

void CVeldApp::OnUpdateCommand(CCmdUI& cmdUI) {
  if (IsToolsCommand(cmdUI.nID) || cmdUI.nID == ID_FILE_NEW || cmdUI.nID == ID_FILE_OPEN || cmdUI.nID == ID_APP_EXIT ||
      cmdUI.nID == ID_FILE_PRINT_SETUP ||
      (cmdUI.nID >= ID_FILE_MRU_FILE1 && cmdUI.nID < ID_FILE_MRU_FILE1 + kMaxRecentFiles))
    cmdUI.Enable(true);
}

void CVeldApp::OnFilePrintSetup() {
  // The paper, its orientation and margins of the printer every print starts from.
  QPageSetupDialog dialog(&DefaultPrinter(), m_pMainFrame.get());
  if (dialog.exec() == QDialog::Accepted)
    SetPrintLandscape(DefaultPrinter().pageLayout().orientation() == QPageLayout::Landscape);
}

void CVeldApp::OnFileOpen() {
  FileDialogRequest rq = DataSetFileDialogRequest(true);
  rq.strFilter = kOpenFileFilter;
  if (m_ui.RunFileDialog(rq) && !rq.strFileName.empty())
    OpenDocumentFile(QString::fromStdString(rq.strFileName));
}

CVeldDoc* CVeldApp::OpenDocumentFile(const QString& strCommandLine) {
  CVeldDoc* pDoc = m_pDocManager->OpenDocumentFile(strCommandLine);
  if (m_pMainFrame) m_pMainFrame->SetRecentFiles(m_pDocManager->RecentFiles().Files());
  ScheduleIdle();
  return pDoc;
}

std::intptr_t CVeldApp::SendToView(unsigned nMsg, std::uintptr_t wParam, std::intptr_t lParam) {
  CVeldView* pView = m_pMainFrame ? m_pMainFrame->ActiveView() : nullptr;
  if (!pView) return 0;
  switch (nMsg) {
    case kMsgResetMatching:
      pView->OnResetMatchState();
      return 1;
    case kMsgAutomaticMatchingOn:
      pView->OnInteractiveMatchStart();
      return 1;
    case kMsgToolboxMatchingOn:
      pView->OnToolboxMatchStart();
      return 1;
    case kMsgParametersChanged:
      // Only the plain notice counts; anything carrying arguments is not this message.
      if (wParam == 0 && lParam == 0) pView->OnParametersChanged();
      return 1;
    case kMsgRefresh:
      pView->OnRefreshMessage();
      return 1;
    default:
      // The format and options sheets' records (0x505 to 0x507).
      return pView->OnSheetMessage(nMsg, wParam, lParam);
  }
}

// ---- help --------------------------------------------------------------------------

QString CVeldApp::HelpFolder() const {
  if (!m_strHelpFolder.isEmpty()) return m_strHelpFolder;
  return HelpFolderOf(QCoreApplication::applicationDirPath());
}

QString CVeldApp::HelpFolderOf(const QString& strProgramDir) {
  // Beside the program where it was built; in the data folder where it was installed.
  const QString strName = QString::fromLatin1(kHelpFolderName);
  const QStringList candidates{strProgramDir + QLatin1Char('/') + strName,
                               strProgramDir + QStringLiteral("/../share/veldoran/") + strName};
  for (const QString& strFolder : candidates)
    if (QFileInfo::exists(strFolder + QLatin1Char('/') + QString::fromLatin1(kHelpContentsPage)))
      return QDir::cleanPath(strFolder);
  return candidates.front();
}

bool CVeldApp::OpenUrl(const QUrl& url) {
  return fnOpenUrl ? fnOpenUrl(url) : QDesktopServices::openUrl(url);
}

void CVeldApp::HelpContext(unsigned nContextId) {
  if (nContextId == 0)
    WinHelp(HELP_CONTENTS, std::string());
  else
    WinHelp(HELP_CONTEXT, QStringLiteral("0x%1").arg(nContextId, 0, 16).toStdString());
}

bool CVeldApp::HasWhatsThisText(const QWidget* pWidget) {
  for (const QWidget* p = pWidget; p; p = p->isWindow() ? nullptr : p->parentWidget())
    if (!p->whatsThis().isEmpty()) return true;
  return false;
}

void CVeldApp::ShowHelpOfWindow(QWidget* pWindow) {
  // A sheet, page or dialog answers with its own page, as its Help button does.
  if (QAbstractButton* pHelp = FindHelpButton(pWindow); pHelp && pHelp->isVisible() && pHelp->isEnabled()) {
    pHelp->click();
    return;
  }
  WinHelp(HELP_CONTENTS, std::string());
}

void CVeldApp::WinHelp(int nCommand, const std::string& strKey) {
  const QDir dir(HelpFolder());
  const QString strIndex = dir.filePath(QString::fromLatin1(kHelpContentsPage));
  if (!QFileInfo::exists(strIndex)) {
    m_ui.Message("The help pages are not installed: " + QDir::toNativeSeparators(strIndex).toStdString() +
                 " was not found.");
    return;
  }
  QString strPage = strIndex;
  if (nCommand == HELP_FINDER) {
    const QString strSearch = dir.filePath(QString::fromLatin1(kHelpIndexPage));
    if (QFileInfo::exists(strSearch)) strPage = strSearch;
  } else if ((nCommand == HELP_KEYWORD_LINK || nCommand == HELP_CONTEXT) && !strKey.empty()) {
    // A keyword names its page; a keyword without a page shows the contents.
    const QString strTopic = dir.filePath(QString::fromStdString(HelpPageName(strKey)));
    if (QFileInfo::exists(strTopic)) strPage = strTopic;
  }
  OpenUrl(QUrl::fromLocalFile(strPage));
}

}  // namespace veld
