#pragma once
// The document manager: opens data sets into child windows, re-activates one
// that is already open, asks to save changes before a data set closes, keeps the
// recent-file list and owns every open document.

#include <QMdiArea>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace veld {

class CVeldDoc;
class CDocCommandTarget;
class CVeldMDIChildWnd;
class Profile;
class UiServices;

// The recent-file list of File menu: newest first, at most kMaxRecentFiles
// entries, kept in the settings as "Recent File List"/"File1".."File4".
inline constexpr int kMaxRecentFiles = 4;

class CRecentFileList {
public:
  void Add(const QString& strPath);
  void Remove(int nIndex);
  const std::vector<QString>& Files() const { return m_files; }
  void Load(const Profile& profile);
  void Save(Profile& profile) const;

private:
  std::vector<QString> m_files;
};

class CDocManager : public QObject {
  Q_OBJECT
public:
  CDocManager(UiServices& ui, Profile& profile);
  ~CDocManager() override;

  void SetMdiArea(QMdiArea* pArea) { m_pMdiArea = pArea; }

  // The path a command line names: a leading double quote is skipped and the path
  // ends at the next double quote; text after it is ignored.
  static QString PathFromCommandLine(const QString& strCommandLine);
  // Opens the data set at the path (see PathFromCommandLine) in a new child window,
  // or activates the window of the same data set when it is open already. Null
  // when it cannot be read (the reader has said why); no window is left then.
  CVeldDoc* OpenDocumentFile(const QString& strCommandLine);
  // File > New: a new data set (the document asks which kind) in a new window.
  CVeldDoc* NewDocument();
  // Another window on the document (Window > New Window).
  CVeldMDIChildWnd* CreateFrame(CVeldDoc& doc);
  // Where a new data-set window opens in an area of the size given when nOthers
  // windows are open already: always wholly inside the area, cascading by nStep. It is
  // three quarters of the area, or the preferred size (what its plot needs) when that
  // is larger and the area has room.
  static QRect NewFramePlace(const QSize& area, int nOthers, int nStep, const QSize& preferred = QSize());

  // The document's save question for a modified document; false when the user
  // cancelled or the save failed (the document stays open).
  bool SaveModified(CVeldDoc& doc);
  // File > Save: Save As for an untitled document, else a save to its path.
  bool SaveDocument(CVeldDoc& doc);
  // File > Close: the save prompt, then every window of the document closes.
  void CloseDocument(CVeldDoc& doc);
  // Exit: the save prompt of every document in turn; false when one was refused.
  bool SaveAllModified();
  void CloseAllDocuments();

  // Whether a child window may close now (the save prompt for its document's last window).
  bool CanCloseFrame(CVeldMDIChildWnd& frame);
  void OnFrameCreated(CVeldDoc& doc);
  void OnFrameDestroyed(CVeldDoc& doc);

  int DocumentCount() const { return static_cast<int>(m_entries.size()); }
  CVeldDoc* Document(int i) const;
  CDocCommandTarget* TargetOf(const CVeldDoc& doc) const;
  std::vector<CVeldMDIChildWnd*> FramesOf(const CVeldDoc& doc) const;
  // The windows' titles after the document's name (a save under a new name).
  void UpdateFrameTitles(const CVeldDoc& doc);
  CRecentFileList& RecentFiles() { return m_recent; }

  // Called for every new document target (the application wires its hooks).
  std::function<void(CDocCommandTarget&)> fnConfigureTarget;
  // Called when documents or windows came or went.
  std::function<void()> fnChanged;

private:
  struct Entry {
    std::unique_ptr<CVeldDoc> pDoc;
    std::unique_ptr<CDocCommandTarget> pTarget;
    int nFrames = 0;
  };
  Entry* Find(const CVeldDoc& doc);
  CVeldDoc& AddDocument(std::unique_ptr<CVeldDoc> pDoc);

  UiServices& m_ui;
  Profile& m_profile;
  // The area's inner size, also before the main window first shows.
  QSize AreaSize() const;
  QPointer<QMdiArea> m_pMdiArea;
  std::vector<Entry> m_entries;
  CRecentFileList m_recent;
  bool m_bClosingAll = false;
};

}  // namespace veld
