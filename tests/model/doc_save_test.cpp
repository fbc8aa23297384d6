// Opening and saving data sets: atomic saves that never damage the previous file,
// the refusal of a document out of memory, Save As, Save Copy As, and importing a
// well from another data set.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "model/data_set_file.h"
#include "model/veld_doc.h"
#include "platform/archive.h"
#include "platform/recording_ui.h"

using namespace veld;
namespace fs = std::filesystem;

namespace {

struct Doc {
  CRecordingUi ui;
  CMemoryProfile profile;
  CVeldDoc doc{ui, profile};
};

// A folder of its own for each test, emptied first.
fs::path Folder(const std::string& strName) {
  const fs::path dir = fs::path(VELD_TEST_OUTPUT_DIR) / "doc_save_test" / strName;
  std::error_code ec;
  fs::permissions(dir, fs::perms::all, ec);
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  return dir;
}

std::vector<std::uint8_t> Bytes(const fs::path& path) {
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(ReadFileBytes(path, bytes)) << path;
  return bytes;
}

// Nothing but the file itself is left in its folder (no temporary beside it).
void ExpectOnlyFile(const fs::path& file) {
  std::vector<fs::path> entries;
  for (const auto& e : fs::directory_iterator(file.parent_path())) entries.push_back(e.path());
  EXPECT_EQ(entries, std::vector<fs::path>{file});
}

// Runs fn in a child process and returns its exit code. With bUnprivileged the child
// first gives up root, which may write anywhere, so that file permissions hold for it.
int RunInChild(const std::function<int()>& fn, bool bUnprivileged) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (bUnprivileged && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
    _exit(fn());
  }
  int nStatus = 0;
  waitpid(pid, &nStatus, 0);
  return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : 99;
}

// A data set saved with a title that tells it apart.
fs::path SaveOld(const fs::path& dir, const std::string& strTitle) {
  Doc d;
  d.doc.m_strTitle = strTitle;
  const fs::path file = dir / "data.vdr";
  EXPECT_EQ(d.doc.OnSaveDocument(file), 1);
  return file;
}

}  // namespace

TEST(DocSave, SavedDataSetOpensAgain) {
  const fs::path dir = Folder("roundtrip");
  Doc a;
  a.doc.m_strTitle = "Pumping test";
  a.doc.m_dThickness = 25.0;
  a.doc.m_nTestType = 1;
  a.doc.SetModifiedFlag(true);
  const fs::path file = dir / "test.vdr";
  ASSERT_EQ(a.doc.OnSaveDocument(file), 1);
  EXPECT_FALSE(a.doc.IsModified());
  ExpectOnlyFile(file);

  Doc b;
  ASSERT_EQ(b.doc.OnOpenDocument(file), 1);
  EXPECT_EQ(b.doc.m_strTitle, "Pumping test");
  EXPECT_EQ(b.doc.m_dThickness, 25.0);
  EXPECT_EQ(b.doc.m_nTestType, 1);
  EXPECT_EQ(b.doc.GetPathName(), file);
  EXPECT_EQ(b.doc.GetDocTitle(), "test.vdr");
  EXPECT_EQ(b.doc.m_bLoadFailed, 0);
  EXPECT_TRUE(b.ui.Messages().empty());
}

TEST(DocSave, OpenReportsFilesItCannotRead) {
  const fs::path dir = Folder("open");
  Doc missing;
  EXPECT_EQ(missing.doc.OnOpenDocument(dir / "none.vdr"), 0);
  ASSERT_EQ(missing.ui.Messages().size(), 1u);
  EXPECT_EQ(missing.ui.Messages()[0].strText.rfind("Failed to open document.", 0), 0u);

  // A data set that ends inside its sections.
  const fs::path file = SaveOld(dir, "whole");
  std::vector<std::uint8_t> bytes = Bytes(file);
  bytes.resize(bytes.size() - 5);
  ASSERT_TRUE(WriteFileBytes(dir / "cut.vdr", bytes));
  Doc cut;
  EXPECT_EQ(cut.doc.OnOpenDocument(dir / "cut.vdr"), 0);
  EXPECT_EQ(cut.doc.m_bLoadFailed, 1);
  ASSERT_EQ(cut.ui.Messages().size(), 1u);
  EXPECT_EQ(cut.ui.Messages()[0].strText, "Unexpected file format.");
  EXPECT_TRUE(cut.doc.GetPathName().empty());

  // Not a data set: the reader's own message, and only that.
  ASSERT_TRUE(WriteFileBytes(dir / "text.vdr", {3, 'a', 'b', 'c', 0, 0, 0, 0}));
  Doc text;
  EXPECT_EQ(text.doc.OnOpenDocument(dir / "text.vdr"), 0);
  ASSERT_EQ(text.ui.Messages().size(), 1u);
  EXPECT_EQ(text.ui.Messages()[0].strText, "Not an VELDORAN for Windows data set!");
}

TEST(DocSave, ADocumentWithAWellOutOfMemoryRefusesBeforeWriting) {
  const fs::path dir = Folder("low_resources");
  const fs::path file = SaveOld(dir, "old");
  const std::vector<std::uint8_t> before = Bytes(file);

  Doc d;
  d.doc.m_wells.push_back(std::make_unique<CWell>());
  d.doc.m_wells.back()->m_bOutOfMemory = 1;
  d.doc.SetModifiedFlag(true);
  EXPECT_FALSE(d.doc.CanSave());
  EXPECT_EQ(d.doc.OnSaveDocument(file), 0);
  ASSERT_EQ(d.ui.Messages().size(), 1u);
  EXPECT_EQ(d.ui.Messages()[0].strText, "Unable to save this data set with low resources available.");
  EXPECT_EQ(d.ui.Messages()[0].nIcon, MsgIcon::Information);
  EXPECT_TRUE(d.doc.IsModified());
  EXPECT_EQ(Bytes(file), before);
  ExpectOnlyFile(file);

  Doc low;
  low.doc.m_bLowResources = 1;
  EXPECT_EQ(low.doc.OnSaveDocument(dir / "new.vdr"), 0);
  EXPECT_FALSE(fs::exists(dir / "new.vdr"));
}

TEST(DocSave, AFolderThatCannotBeWrittenKeepsTheOldFile) {
  const fs::path dir = Folder("read_only");
  const fs::path file = SaveOld(dir, "old");
  const std::vector<std::uint8_t> before = Bytes(file);
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  const int nResult = RunInChild(
      [&] {
        Doc d;
        d.doc.m_strTitle = "new";
        if (d.doc.OnSaveDocument(file) != 0) return 1;
        if (d.ui.Messages().size() != 1) return 2;
        if (d.ui.Messages()[0].strText.rfind("Failed to save document.", 0) != 0) return 3;
        return 0;
      },
      true);
  fs::permissions(dir, fs::perms::all);
  EXPECT_EQ(nResult, 0);
  EXPECT_EQ(Bytes(file), before);
  ExpectOnlyFile(file);
}

TEST(DocSave, AFullDiskKeepsTheOldFile) {
  // A limit on the size of written files fails the write part-way, as a full disk does.
  const fs::path dir = Folder("disk_full");
  const fs::path file = SaveOld(dir, "old");
  const std::vector<std::uint8_t> before = Bytes(file);
  const int nResult = RunInChild(
      [&] {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{64, 64};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 90;
        Doc d;
        d.doc.m_strTitle = "new";
        if (d.doc.OnSaveDocument(file) != 0) return 1;
        if (d.ui.Messages().size() != 1) return 2;
        if (d.ui.Messages()[0].strText.rfind("Failed to save document.", 0) != 0) return 3;
        return 0;
      },
      false);
  EXPECT_EQ(nResult, 0);
  EXPECT_EQ(Bytes(file), before);
  ExpectOnlyFile(file);
}

TEST(DocSave, SaveAsTakesThePathOnlyWhenTheSaveSucceeded) {
  const fs::path dir = Folder("save_as");
  Doc d;
  ASSERT_EQ(d.doc.OnFileSaveAs(), 0);  // cancelled
  ASSERT_EQ(d.ui.FileDialogs().size(), 1u);
  const FileDialogRequest& rq = d.ui.FileDialogs()[0];
  EXPECT_FALSE(rq.bOpen);
  EXPECT_EQ(rq.strDefaultExt, "vdr");
  EXPECT_EQ(rq.strFileName, "*.vdr");
  EXPECT_EQ(rq.strFilter, "VELDORAN-Windows (*.vdr)|*.vdr|All files (*.*)|*.*||");
  EXPECT_TRUE(rq.bHideReadOnly);
  EXPECT_TRUE(rq.bPromptOverwrite);

  const fs::path first = dir / "first.vdr";
  d.ui.QueueFileDialog(first.string());
  d.doc.SetModifiedFlag(true);
  ASSERT_EQ(d.doc.OnFileSaveAs(), 1);
  EXPECT_EQ(d.doc.GetPathName(), first);
  EXPECT_EQ(d.doc.GetDocTitle(), "first.vdr");
  EXPECT_FALSE(d.doc.IsModified());
  EXPECT_EQ(d.ui.RecentFiles(), std::vector<std::string>{first.string()});

  // The dialog now starts at the data set's path; a save that fails keeps it there.
  d.ui.QueueFileDialog((dir / "no such folder" / "second.vdr").string());
  d.doc.SetModifiedFlag(true);
  EXPECT_EQ(d.doc.OnFileSaveAs(), 0);
  EXPECT_EQ(d.ui.FileDialogs().back().strFileName, first.string());
  EXPECT_EQ(d.doc.GetPathName(), first);
  EXPECT_EQ(d.doc.GetDocTitle(), "first.vdr");
  EXPECT_TRUE(d.doc.IsModified());
  EXPECT_EQ(d.ui.RecentFiles().size(), 1u);
  EXPECT_EQ(d.ui.Messages().back().strText.rfind("Failed to save document.", 0), 0u);
}

TEST(DocSave, SaveAsDialogStartsAtTheCurrentPathOnlyWhenItFits) {
  Doc d;
  d.doc.SetPathName("/data/test.vdr");
  d.doc.OnFileSaveAs();
  EXPECT_EQ(d.ui.FileDialogs().back().strFileName, "/data/test.vdr");
  d.doc.SetPathName("/" + std::string(300, 'a') + ".vdr");
  d.doc.OnFileSaveAs();
  EXPECT_EQ(d.ui.FileDialogs().back().strFileName, "*.vdr");
}

TEST(DocSave, NumberedCopyNames) {
  struct Case {
    const char* pPath;
    std::vector<std::string> existing;
    const char* pCopy;
  };
  const std::string strBig = "/d/test(99999999999999999999).vdr";
  const Case cases[] = {
      {"/d/test.vdr", {}, "/d/test(1).vdr"},
      {"/d/test.vdr", {"/d/test(1).vdr"}, "/d/test(2).vdr"},
      {"/d/test(4).vdr", {}, "/d/test(5).vdr"},
      {"/d/test(a).vdr", {}, "/d/test(a)(1).vdr"},
      {"/d/test().vdr", {}, "/d/test()(1).vdr"},
      {"/d/(7).vdr", {}, "/d/(8).vdr"},
      // The number goes before the file's own suffix, not a ".vdr" earlier in the path.
      {"/d/old.vdr.files/test.vdr", {}, "/d/old.vdr.files/test(1).vdr"},
      {"/d/test.vdr.bak", {}, ""},
      {"/d/test.VDR", {}, ""},
      {"", {}, ""},
      // Digits too many for a number stay part of the name.
      {strBig.c_str(), {}, "/d/test(99999999999999999999)(1).vdr"},
  };
  for (const Case& c : cases) {
    auto exists = [&](const std::string& s) {
      return std::find(c.existing.begin(), c.existing.end(), s) != c.existing.end();
    };
    EXPECT_EQ(NumberedCopyPath(c.pPath, exists), c.pCopy) << c.pPath;
  }
}

TEST(DocSave, SaveCopyAsLeavesTheDocumentAsItWas) {
  const fs::path dir = Folder("save_copy_as");
  Doc untitled;
  EXPECT_EQ(untitled.doc.OnFileSaveCopyAs(), 0);
  EXPECT_TRUE(fs::is_empty(dir));

  Doc d;
  const fs::path file = dir / "test.vdr";
  ASSERT_EQ(d.doc.SaveAs(file), 1);
  d.doc.m_strTitle = "changed";
  d.doc.SetModifiedFlag(true);
  ASSERT_EQ(d.doc.OnFileSaveCopyAs(), 1);
  ASSERT_EQ(d.doc.OnFileSaveCopyAs(), 1);
  EXPECT_TRUE(fs::exists(dir / "test(1).vdr"));
  EXPECT_TRUE(fs::exists(dir / "test(2).vdr"));
  EXPECT_EQ(d.doc.GetPathName(), file);
  EXPECT_EQ(d.doc.GetDocTitle(), "test.vdr");
  EXPECT_TRUE(d.doc.IsModified());
  Doc copy;
  ASSERT_EQ(copy.doc.OnOpenDocument(dir / "test(2).vdr"), 1);
  EXPECT_EQ(copy.doc.m_strTitle, "changed");
}

TEST(DocSave, ImportingAWellFromAnotherDataSet) {
  Doc source;
  for (const char* pName : {"PW-1", "OW-1"}) {
    source.doc.m_wells.push_back(std::make_unique<CWell>());
    source.doc.m_wells.back()->SetName(pName);
    source.doc.m_wells.back()->SetIndex(static_cast<int>(source.doc.m_wells.size()) - 1);
    source.doc.m_wells.back()->SetTestType(1);
  }
  source.doc.m_wells[1]->SetObservation(1.0, 0.5, 1.0, 1);

  CRecordingUi ui;
  CMemoryProfile profile;
  CWell target(&ui, &profile);
  target.SetIndex(3);
  target.SetTestType(2);
  ui.QueueImportWell(1);
  ASSERT_EQ(target.ImportFromDocument(source.doc), 1);
  ASSERT_EQ(ui.ImportWellDialogs().size(), 1u);
  EXPECT_EQ(ui.ImportWellDialogs()[0].pDocument, &source.doc);
  EXPECT_EQ(target.GetName(), "OW-1");
  EXPECT_EQ(target.GetObsCount(), 1);
  EXPECT_EQ(target.GetIndex(), 3);  // its place in this data set
  EXPECT_EQ(target.GetTestType(), 2);

  // Cancel, or a choice outside the list, changes nothing.
  EXPECT_EQ(target.ImportFromDocument(source.doc), 0);
  ui.QueueImportWell(2);
  EXPECT_EQ(target.ImportFromDocument(source.doc), 0);
  EXPECT_EQ(target.GetName(), "OW-1");

  Doc empty;
  EXPECT_EQ(target.ImportFromDocument(empty.doc), 0);
  ASSERT_FALSE(ui.Messages().empty());
  EXPECT_EQ(ui.Messages().back().strText, "File contains no wells.");
  EXPECT_EQ(ui.Messages().back().nIcon, MsgIcon::Information);
}

TEST(DocSave, ImportFromDataSetOpensTheChosenFile) {
  const fs::path dir = Folder("import");
  const fs::path file = SaveOld(dir, "other");

  CWell lonely;  // no UiServices: no document can be made to read into
  EXPECT_EQ(lonely.ImportFromDataSet(), 0);

  CRecordingUi ui;
  CMemoryProfile profile;
  CWell target(&ui, &profile);
  EXPECT_EQ(target.ImportFromDataSet(), 1);  // the file dialog cancelled
  ASSERT_EQ(ui.FileDialogs().size(), 1u);
  EXPECT_TRUE(ui.FileDialogs()[0].bOpen);
  EXPECT_EQ(ui.FileDialogs()[0].strFileName, "*.vdr");
  EXPECT_EQ(ui.FileDialogs()[0].strFilter, "VELDORAN-Windows (*.vdr)|*.vdr|All files (*.*)|*.*||");

  ui.QueueFileDialog((dir / "missing.vdr").string());
  EXPECT_EQ(target.ImportFromDataSet(), 1);
  EXPECT_EQ(ui.Messages().back().strText.rfind("Failed to open document.", 0), 0u);

  ui.QueueFileDialog(file.string());
  EXPECT_EQ(target.ImportFromDataSet(), 1);
  EXPECT_EQ(ui.Messages().back().strText, "File contains no wells.");
  EXPECT_EQ(target.GetName(), "New Well");
}
