#include "gui/app/doc_manager.h"

#include <QLayout>
#include <QMdiArea>
#include <QStyle>
#include <algorithm>
#include <filesystem>

#include "gui/app/doc_command_target.h"
#include "gui/app/veld_mdi_child_wnd.h"
#include "gui/views/veld_view.h"
#include "model/data_set_file.h"
#include "model/veld_doc.h"
#include "platform/profile.h"
#include "platform/ui_services.h"

namespace veld {

namespace {
constexpr const char* kRecentSection = "Recent File List";

std::filesystem::path Canonical(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::weakly_canonical(path, ec);
  return ec ? path : p;
}
}  // namespace

// ---- recent files -------------------------------------------------------------

void CRecentFileList::Add(const QString& strPath) {
  if (strPath.isEmpty()) return;
  const QString strFull = QString::fromStdString(Canonical(strPath.toStdString()).string());
  m_files.erase(std::remove(m_files.begin(), m_files.end(), strFull), m_files.end());
  m_files.insert(m_files.begin(), strFull);
  if (m_files.size() > static_cast<std::size_t>(kMaxRecentFiles)) m_files.resize(kMaxRecentFiles);
}

void CRecentFileList::Remove(int nIndex) {
  if (nIndex >= 0 && nIndex < static_cast<int>(m_files.size())) m_files.erase(m_files.begin() + nIndex);
}

void CRecentFileList::Load(const Profile& profile) {
  m_files.clear();
  for (int i = 1; i <= kMaxRecentFiles; ++i) {
    const std::string str = profile.GetProfileString(kRecentSection, "File" + std::to_string(i), "");
    if (!str.empty()) m_files.push_back(QString::fromStdString(str));
  }
}

void CRecentFileList::Save(Profile& profile) const {
  for (int i = 1; i <= kMaxRecentFiles; ++i) {
    const std::size_t n = static_cast<std::size_t>(i - 1);
    profile.WriteProfileString(kRecentSection, "File" + std::to_string(i),
                               n < m_files.size() ? m_files[n].toStdString() : std::string());
  }
}

// ---- documents ----------------------------------------------------------------

CDocManager::CDocManager(UiServices& ui, Profile& profile) : m_ui(ui), m_profile(profile) {}

CDocManager::~CDocManager() {
  // Windows still open refer to their documents: they go first.
  m_bClosingAll = true;
  if (m_pMdiArea)
    for (QMdiSubWindow* pSub : m_pMdiArea->subWindowList())
      if (qobject_cast<CVeldMDIChildWnd*>(pSub)) delete pSub;
}

QString CDocManager::PathFromCommandLine(const QString& strCommandLine) {
  QString str = strCommandLine;
  if (str.startsWith(QLatin1Char('"'))) {
    str.remove(0, 1);
    const qsizetype nQuote = str.indexOf(QLatin1Char('"'));
    if (nQuote >= 0) str.truncate(nQuote);
  }
  return str;
}

CDocManager::Entry* CDocManager::Find(const CVeldDoc& doc) {
  for (Entry& e : m_entries)
    if (e.pDoc.get() == &doc) return &e;
  return nullptr;
}

CVeldDoc* CDocManager::Document(int i) const {
  return i >= 0 && i < DocumentCount() ? m_entries[static_cast<std::size_t>(i)].pDoc.get() : nullptr;
}

CDocCommandTarget* CDocManager::TargetOf(const CVeldDoc& doc) const {
  for (const Entry& e : m_entries)
    if (e.pDoc.get() == &doc) return e.pTarget.get();
  return nullptr;
}

std::vector<CVeldMDIChildWnd*> CDocManager::FramesOf(const CVeldDoc& doc) const {
  std::vector<CVeldMDIChildWnd*> frames;
  if (!m_pMdiArea) return frames;
  for (QMdiSubWindow* pSub : m_pMdiArea->subWindowList())
    if (auto* pFrame = qobject_cast<CVeldMDIChildWnd*>(pSub); pFrame && &pFrame->GetDocument() == &doc)
      frames.push_back(pFrame);
  return frames;
}

CVeldDoc* CDocManager::OpenDocumentFile(const QString& strCommandLine) {
  const QString strPath = PathFromCommandLine(strCommandLine);
  if (strPath.isEmpty()) return nullptr;
  const std::filesystem::path path = Canonical(strPath.toStdString());
  for (Entry& e : m_entries) {
    if (!e.pDoc->GetPathName().empty() && Canonical(e.pDoc->GetPathName()) == path) {
      const std::vector<CVeldMDIChildWnd*> frames = FramesOf(*e.pDoc);
      if (!frames.empty() && m_pMdiArea) m_pMdiArea->setActiveSubWindow(frames.front());
      return e.pDoc.get();
    }
  }
  auto pDoc = std::make_unique<CVeldDoc>(m_ui, m_profile);
  if (IsDosDataSetPath(path)) {
    // An older keyword data set opens as a new, untitled data set read from it.
    if (!pDoc->OpenDosDataSet(path)) return nullptr;
    CVeldDoc& imported = AddDocument(std::move(pDoc));
    CreateFrame(imported);
    return &imported;
  }
  if (!pDoc->OnOpenDocument(path)) return nullptr;
  CVeldDoc& opened = AddDocument(std::move(pDoc));
  m_recent.Add(QString::fromStdString(path.string()));
  CreateFrame(opened);
  return &opened;
}

CVeldDoc* CDocManager::NewDocument() {
  auto pDoc = std::make_unique<CVeldDoc>(m_ui, m_profile);
  if (!pDoc->OnNewDocument()) return nullptr;
  CVeldDoc& doc = AddDocument(std::move(pDoc));
  CreateFrame(doc);
  return &doc;
}

CVeldDoc& CDocManager::AddDocument(std::unique_ptr<CVeldDoc> pDoc) {
  Entry entry;
  entry.pDoc = std::move(pDoc);
  entry.pTarget = std::make_unique<CDocCommandTarget>(*entry.pDoc, *this);
  if (fnConfigureTarget) fnConfigureTarget(*entry.pTarget);
  m_entries.push_back(std::move(entry));
  return *m_entries.back().pDoc;
}

QSize CDocManager::AreaSize() const {
  // Before the main window first shows, its layout has not sized the area yet.
  if (!m_pMdiArea->isVisible())
    if (QLayout* pLayout = m_pMdiArea->window()->layout()) pLayout->activate();
  return m_pMdiArea->isVisible() ? m_pMdiArea->viewport()->size() : m_pMdiArea->contentsRect().size();
}

QRect CDocManager::NewFramePlace(const QSize& area, int nOthers, int nStep, const QSize& preferred) {
  // Three quarters of the area or the preferred size (not below 480 x 360, not beyond
  // the area), each new window a title bar lower and further right than the one before,
  // starting again at the top left corner before a window would reach past the area.
  // A preferred size leaves one step of the area free, so that the next window shows.
  nStep = std::max(nStep, 1);
  const QSize want = preferred.boundedTo(area - QSize(nStep, nStep));
  const int w = std::min(std::max({area.width() * 3 / 4, 480, want.width()}), std::max(area.width(), 1));
  const int h = std::min(std::max({area.height() * 3 / 4, 360, want.height()}), std::max(area.height(), 1));
  const int nPlaces = std::min((area.width() - w) / nStep, (area.height() - h) / nStep) + 1;
  const int nOffset = (std::max(nOthers, 0) % std::max(nPlaces, 1)) * nStep;
  return QRect(nOffset, nOffset, w, h);
}

CVeldMDIChildWnd* CDocManager::CreateFrame(CVeldDoc& doc) {
  if (!m_pMdiArea) return nullptr;
  const int nOthers = static_cast<int>(m_pMdiArea->subWindowList().size());
  // While the active window is maximized, a new one opens maximized as well (the area
  // maximizes it as it shows); its place is where it goes when restored.
  const QMdiSubWindow* pActive = m_pMdiArea->currentSubWindow();
  const bool bMaximized = pActive && pActive->isMaximized();
  auto* pFrame = new CVeldMDIChildWnd(doc, *this);
  m_pMdiArea->addSubWindow(pFrame);
  const QRect rc = NewFramePlace(AreaSize(), nOthers, pFrame->style()->pixelMetric(QStyle::PM_TitleBarHeight),
                                 pFrame->sizeHint());
  pFrame->setGeometry(rc);
  if (bMaximized) {
    pFrame->showMaximized();
  } else {
    pFrame->show();
    pFrame->setGeometry(rc);  // the area places a window as it first shows; ours stands
  }
  m_pMdiArea->setActiveSubWindow(pFrame);
  pFrame->InitialUpdate();
  UpdateFrameTitles(doc);
  if (fnChanged) fnChanged();
  return pFrame;
}

void CDocManager::UpdateFrameTitles(const CVeldDoc& doc) {
  QString strTitle = QString::fromStdString(doc.GetDocTitle());
  if (strTitle.isEmpty()) strTitle = QStringLiteral("Untitled");
  const std::vector<CVeldMDIChildWnd*> frames = FramesOf(doc);
  for (std::size_t i = 0; i < frames.size(); ++i)
    frames[i]->setWindowTitle(frames.size() == 1 ? strTitle : strTitle + QStringLiteral(":%1").arg(i + 1));
}

bool CDocManager::SaveModified(CVeldDoc& doc) {
  // A Yes may have saved an untitled data set under a name: a refused exit keeps its windows.
  const bool bOk = doc.SaveModified() != 0;
  UpdateFrameTitles(doc);
  return bOk;
}

bool CDocManager::SaveDocument(CVeldDoc& doc) {
  const bool bSaved =
      doc.GetPathName().empty() ? doc.OnFileSaveAs() != 0 : doc.OnSaveDocument(doc.GetPathName()) != 0;
  UpdateFrameTitles(doc);
  return bSaved;
}

void CDocManager::CloseDocument(CVeldDoc& doc) {
  if (!SaveModified(doc)) return;
  // The prompt was answered: the windows close without asking again.
  const bool bWas = m_bClosingAll;
  m_bClosingAll = true;
  for (CVeldMDIChildWnd* pFrame : FramesOf(doc)) pFrame->close();
  m_bClosingAll = bWas;
}

bool CDocManager::SaveAllModified() {
  for (Entry& e : m_entries)
    if (!SaveModified(*e.pDoc)) return false;
  return true;
}

void CDocManager::CloseAllDocuments() {
  m_bClosingAll = true;
  if (m_pMdiArea)
    for (QMdiSubWindow* pSub : m_pMdiArea->subWindowList())
      if (qobject_cast<CVeldMDIChildWnd*>(pSub)) pSub->close();
  m_bClosingAll = false;
}

bool CDocManager::CanCloseFrame(CVeldMDIChildWnd& frame) {
  // The estimation engine works on the document while it pumps events.
  if (frame.GetDocument().m_bEstimating) return false;
  if (m_bClosingAll) return true;
  Entry* pEntry = Find(frame.GetDocument());
  if (!pEntry || pEntry->nFrames > 1) return true;
  return SaveModified(*pEntry->pDoc);
}

void CDocManager::OnFrameCreated(CVeldDoc& doc) {
  if (Entry* pEntry = Find(doc)) ++pEntry->nFrames;
}

void CDocManager::OnFrameDestroyed(CVeldDoc& doc) {
  Entry* pEntry = Find(doc);
  if (!pEntry) return;
  if (--pEntry->nFrames > 0) {
    UpdateFrameTitles(doc);
  } else {
    // The frame's view still observes the document until the frame is gone.
    const CVeldDoc* pDoc = &doc;
    QMetaObject::invokeMethod(
        this,
        [this, pDoc] {
          const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                       [pDoc](const Entry& e) { return e.pDoc.get() == pDoc; });
          if (it != m_entries.end() && it->nFrames == 0) m_entries.erase(it);
        },
        Qt::QueuedConnection);
  }
  if (fnChanged) fnChanged();
}

}  // namespace veld
