// Opening and saving data sets: atomic saves that never damage the previous file,
// the refusal of a document out of memory, Save As, Save Copy As, and importing a
// well from another data set; hostile and large files, file modes, links and limits.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "model/data_set_file.h"
#include "model/veld_doc.h"
#include "model/well_table.h"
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

// Rate periods stored as a table stores them (the well editor, the wizards) are saved as
// the file reads them back: saving the data set again unchanged writes the same bytes.
TEST(DocSave, ADataSetSavedAgainUnchangedKeepsItsBytes) {
  const fs::path dir = Folder("resave");
  Doc a;
  a.doc.m_nTestType = 1;
  a.doc.m_wells.push_back(std::make_unique<CWell>());
  CWell& w = *a.doc.m_wells.back();
  w.SetName("PW");
  StoreRateRows(w, {{0.0, 500.0}, {100.0, 250.0}});
  StoreObservationRows(w, {{1.0, 0.5, 1.0}, {2.0, 0.7, 1.0}});
  a.doc.BuildWellLists();
  a.doc.CheckErrors();  // as every edit ends
  const fs::path first = dir / "first.vdr";
  ASSERT_EQ(a.doc.OnSaveDocument(first), 1);
  Doc b;
  ASSERT_EQ(b.doc.OnOpenDocument(first), 1);
  const fs::path second = dir / "second.vdr";
  ASSERT_EQ(b.doc.OnSaveDocument(second), 1);
  EXPECT_EQ(Bytes(first), Bytes(second));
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
  // The message names the file and where it ends.
  EXPECT_EQ(cut.ui.Messages()[0].strText.rfind("Unexpected file format.\n\n" + (dir / "cut.vdr").string() +
                                                   ": Unexpected end of file at byte ",
                                               0),
            0u)
      << cut.ui.Messages()[0].strText;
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
  ASSERT_EQ(target.ImportFromDocument(source.doc, WellUnits{}), 1);
  ASSERT_EQ(ui.ImportWellDialogs().size(), 1u);
  EXPECT_EQ(ui.ImportWellDialogs()[0].pDocument, &source.doc);
  EXPECT_EQ(target.GetName(), "OW-1");
  EXPECT_EQ(target.GetObsCount(), 1);
  EXPECT_EQ(target.GetIndex(), 3);  // its place in this data set
  EXPECT_EQ(target.GetTestType(), 2);

  // Cancel, or a choice outside the list, changes nothing.
  EXPECT_EQ(target.ImportFromDocument(source.doc, WellUnits{}), 0);
  ui.QueueImportWell(2);
  EXPECT_EQ(target.ImportFromDocument(source.doc, WellUnits{}), 0);
  EXPECT_EQ(target.GetName(), "OW-1");

  Doc empty;
  EXPECT_EQ(target.ImportFromDocument(empty.doc, WellUnits{}), 0);
  ASSERT_FALSE(ui.Messages().empty());
  EXPECT_EQ(ui.Messages().back().strText, "File contains no wells.");
  EXPECT_EQ(ui.Messages().back().nIcon, MsgIcon::Information);
}

// A well copied from a data set in seconds and metres into one in days and feet holds
// its numbers in days and feet (1 ft = 0.3048 m exactly; the rates in cubic feet a day),
// and a well that holds data is replaced only when the user agrees.
TEST(DocSave, AWellImportedFromAnotherDataSetTakesThisDataSetsUnits) {
  Doc source;
  source.doc.m_strLengthUnits = "m";
  source.doc.m_strTimeUnits = "sec";
  source.doc.m_strRateVolumeUnits = "m";
  source.doc.m_strRateTimeUnits = "sec";
  source.doc.m_wells.push_back(std::make_unique<CWell>());
  CWell& from = *source.doc.m_wells.back();
  from.SetName("PW-1");
  from.SetPosition(10.0, 0.0);
  from.SetRadii(0.05, 0.05, 0.05, 0.0, 0.0);
  from.SetObservation(60.0, 1.0, 1.0, 1);
  from.AddRatePeriod(0.0, 0.01, 1);
  from.AddRatePeriod(120.0, 0.0, 2);

  CRecordingUi ui;
  CMemoryProfile profile;
  CWell target(&ui, &profile);
  target.SetName("OW-9");
  target.SetObservation(5.0, 0.5, 1.0, 1);
  const WellUnits daysFeet{"ft", "day", "ft", "day"};
  ui.QueueImportWell(0);
  ui.QueueAnswer(IDNO);
  EXPECT_EQ(target.ImportFromDocument(source.doc, daysFeet), 0);
  ASSERT_FALSE(ui.Messages().empty());
  EXPECT_NE(ui.Messages().back().strText.find("\"OW-9\" holds 1 observation(s)"), std::string::npos);
  EXPECT_EQ(target.GetName(), "OW-9");
  EXPECT_EQ(target.GetObsTime(1), 5.0);

  ui.QueueImportWell(0);
  ui.QueueAnswer(IDYES);
  ASSERT_EQ(target.ImportFromDocument(source.doc, daysFeet), 1);
  EXPECT_EQ(target.GetName(), "PW-1");
  EXPECT_DOUBLE_EQ(target.GetX(), 32.808398950131235);
  EXPECT_DOUBLE_EQ(target.GetRadius(), 0.16404199475065617);
  ASSERT_EQ(target.GetObsCount(), 1);
  EXPECT_DOUBLE_EQ(target.GetObsTime(1), 0.0006944444444444445);
  EXPECT_DOUBLE_EQ(target.GetObsValue(1), 3.280839895013123);
  ASSERT_EQ(target.GetRateCount(), 2);
  EXPECT_DOUBLE_EQ(target.GetRate(1), 30511.872047366138);
  EXPECT_DOUBLE_EQ(target.GetRateTime(2), 120.0 / 86400.0);
  EXPECT_EQ(target.GetLengthUnits(), "ft");
}

TEST(DocSave, ImportFromDataSetOpensTheChosenFile) {
  const fs::path dir = Folder("import");
  const fs::path file = SaveOld(dir, "other");

  CWell lonely;  // no UiServices: no document can be made to read into
  EXPECT_EQ(lonely.ImportFromDataSet(WellUnits{}), 0);

  CRecordingUi ui;
  CMemoryProfile profile;
  CWell target(&ui, &profile);
  EXPECT_EQ(target.ImportFromDataSet(WellUnits{}), 1);  // the file dialog cancelled
  ASSERT_EQ(ui.FileDialogs().size(), 1u);
  EXPECT_TRUE(ui.FileDialogs()[0].bOpen);
  EXPECT_EQ(ui.FileDialogs()[0].strFileName, "*.vdr");
  EXPECT_EQ(ui.FileDialogs()[0].strFilter, "VELDORAN-Windows (*.vdr)|*.vdr|All files (*.*)|*.*||");

  ui.QueueFileDialog((dir / "missing.vdr").string());
  EXPECT_EQ(target.ImportFromDataSet(WellUnits{}), 1);
  EXPECT_EQ(ui.Messages().back().strText.rfind("Failed to open document.", 0), 0u);

  ui.QueueFileDialog(file.string());
  EXPECT_EQ(target.ImportFromDataSet(WellUnits{}), 1);
  EXPECT_EQ(ui.Messages().back().strText, "File contains no wells.");
  EXPECT_EQ(target.GetName(), "New Well");
}

// ---- hostile and large files ------------------------------------------------------------------

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Runs fn in a child whose memory is capped well below what the file in question
// would take to hold whole (the sanitizer reserves too much address space for a cap),
// and which is ended if it hangs. Filling the cap takes a few seconds alone and over
// twenty on a machine loaded with parallel builds, so the watchdog waits a minute.
int RunCapped(const std::function<int()>& fn) {
  return RunInChild(
      [&] {
        alarm(60);
        if (!kSanitized) {
          const rlimit limit{512u << 20, 512u << 20};
          if (setrlimit(RLIMIT_AS, &limit) != 0) return 91;
        }
        return fn();
      },
      false);
}

// Makes the file 2 GiB long without writing the rest (a sparse file); false when the
// file system cannot hold it.
bool PadTo2GiB(const fs::path& file) {
  std::error_code ec;
  fs::resize_file(file, std::uintmax_t{2} << 30, ec);
  return !ec;
}

}  // namespace

TEST(DocSave, Files2GiBLongAreNotReadWhole) {
  const fs::path dir = Folder("large");
  // Not a data set: the header says so at once.
  const fs::path junk = dir / "junk.vdr";
  ASSERT_TRUE(WriteFileBytes(junk, {5, 'h', 'e', 'l', 'l', 'o'}));
  if (!PadTo2GiB(junk)) GTEST_SKIP() << "the file system holds no 2 GiB file";
  EXPECT_EQ(RunCapped([&] {
              Doc d;
              if (d.doc.OnOpenDocument(junk) != 0) return 1;
              if (d.ui.Messages().size() != 1) return 2;
              return d.ui.Messages()[0].strText == "Not an VELDORAN for Windows data set!" ? 0 : 3;
            }),
            0);
  fs::remove(junk);

  // A data set followed by zeros: what follows its last field is never read.
  const fs::path padded = SaveOld(dir, "padded");
  ASSERT_TRUE(PadTo2GiB(padded));
  EXPECT_EQ(RunCapped([&] {
              Doc d;
              if (d.doc.OnOpenDocument(padded) != 1) return 1;
              if (!d.ui.Messages().empty()) return 2;
              return d.doc.m_strTitle == "padded" ? 0 : 3;
            }),
            0);
  fs::remove(padded);
}

TEST(DocSave, AFileThatDescribesMoreThanMemoryHoldsIsReportedNotFatal) {
  if (kSanitized) GTEST_SKIP() << "no memory cap under the sanitizer";
  // A title of 3 GiB, every byte of it in the (sparse) file: reading it is what the
  // file describes, and memory capped below it runs out.
  const fs::path dir = Folder("out_of_memory");
  const fs::path file = SaveOld(dir, "x");
  std::vector<std::uint8_t> bytes = Bytes(file);
  const std::size_t nTitle = 1 + 20 + 4;  // header: title string and two words
  ASSERT_EQ(bytes[nTitle], 1u);           // the data-set title "x"
  const std::uint32_t n = 3u << 30;
  std::vector<std::uint8_t> huge(bytes.begin(), bytes.begin() + nTitle);
  for (std::uint8_t b : {0xFF, 0xFF, 0xFF}) huge.push_back(b);
  for (int k = 0; k < 32; k += 8) huge.push_back(static_cast<std::uint8_t>(n >> k));
  ASSERT_TRUE(WriteFileBytes(file, huge));
  std::error_code ec;
  fs::resize_file(file, huge.size() + n + 64, ec);
  if (ec) GTEST_SKIP() << "the file system holds no 3 GiB file";
  EXPECT_EQ(RunCapped([&] {
              Doc d;
              if (d.doc.OnOpenDocument(file) != 0) return 1;
              if (d.ui.Messages().size() != 1) return 2;
              if (d.ui.Messages()[0].strText != "Insufficient resources available for memory allocation.")
                return 3;
              return d.ui.Messages()[0].nIcon == MsgIcon::Stop ? 0 : 4;
            }),
            0);
  fs::remove(file);
}

TEST(DocSave, WhatIsNotAFileIsRefusedWithoutWaiting) {
  const fs::path dir = Folder("not_a_file");
  const fs::path fifo = dir / "pipe.vdr";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    fs::path path;
    const char* pWhat;
  };
  const Case cases[] = {
      {fifo, "a named pipe, not a data-set file"},
      {dir, "a folder, not a data-set file"},
      {"/dev/null", "a device, not a data-set file"},
  };
  for (const Case& c : cases) {
    // Opening a named pipe would wait for a writer that never comes.
    EXPECT_EQ(RunInChild(
                  [&] {
                    alarm(10);
                    Doc d;
                    if (d.doc.OnOpenDocument(c.path) != 0) return 1;
                    if (d.ui.Messages().size() != 1) return 2;
                    const std::string strWant =
                        "Failed to open document.\n\n" + c.path.string() + ": " + c.pWhat;
                    return d.ui.Messages()[0].strText == strWant ? 0 : 3;
                  },
                  false),
              0)
        << c.path;
  }
}

TEST(DocSave, TwoWellsOfManyPointsStaySavable) {
  // 40000 points each: within the 65535 of one well, beyond them together.
  const fs::path dir = Folder("many_points");
  Doc d;
  d.doc.m_nTestType = kTestPumping;
  for (const char* pName : {"PW", "OW-1", "OW-2"}) {
    d.doc.m_wells.push_back(std::make_unique<CWell>(&d.ui, &d.profile));
    d.doc.m_wells.back()->SetName(pName);
    d.doc.m_wells.back()->SetIndex(static_cast<int>(d.doc.m_wells.size()) - 1);
  }
  d.doc.m_wells[0]->SetRatePeriod(0.0, 5.0, 1.0, 1);
  for (int w = 1; w <= 2; ++w) {
    CWell& well = *d.doc.m_wells[static_cast<std::size_t>(w)];
    well.SetPosition(10.0 * w, 0.0);
    ASSERT_EQ(well.ReserveObservations(40000), 1);
    for (int i = 1; i <= 40000; ++i) ASSERT_EQ(well.SetObservation(i * 0.01, 0.001 * i, 1.0, i), 1);
  }
  d.doc.CheckErrors();
  EXPECT_TRUE(d.ui.Messages().empty()) << d.ui.Messages()[0].strText;
  EXPECT_EQ(d.doc.m_nObservations, 80000);
  EXPECT_EQ(d.doc.m_bLowResources, 0);
  ASSERT_TRUE(d.doc.CanSave());
  // The results of an estimation over all of them travel with the data set.
  d.doc.m_bResultsValid = d.doc.m_bStatisticsValid = 1;
  d.doc.m_nResidualCount = d.doc.m_nResiduals = 80000;
  ASSERT_GE(d.doc.m_sortedResiduals.GetSize(), 80001);
  d.doc.m_residuals[80000] = 0.25;
  d.doc.m_sortedResiduals[80000] = 0.5;
  const fs::path file = dir / "many.vdr";
  ASSERT_EQ(d.doc.OnSaveDocument(file), 1);

  Doc back;
  ASSERT_EQ(back.doc.OnOpenDocument(file), 1);
  EXPECT_TRUE(back.ui.Messages().empty());
  ASSERT_EQ(back.doc.m_wells.size(), 3u);
  EXPECT_EQ(back.doc.m_wells[2]->GetObsCount(), 40000);
  EXPECT_EQ(back.doc.m_nObservations, 80000);
  EXPECT_TRUE(back.doc.CanSave());
  EXPECT_EQ(back.doc.m_nResidualCount, 80000);
  EXPECT_EQ(back.doc.m_nResiduals, 80000);
  EXPECT_EQ(back.doc.m_residuals.At(80000), 0.25);
  EXPECT_EQ(back.doc.m_sortedResiduals.At(80000), 0.5);
}

TEST(DocSave, SeriesLimitsAreNamedNotReportedAsLackOfMemory) {
  CRecordingUi ui;
  CMemoryProfile profile;
  CWell well(&ui, &profile);
  EXPECT_EQ(well.ReserveObservations(65536), 0);
  EXPECT_EQ(well.ReserveRates(65536), 0);
  ASSERT_EQ(ui.Messages().size(), 2u);
  EXPECT_EQ(ui.Messages()[0].strText, "A well holds at most 65535 observations.");
  EXPECT_EQ(ui.Messages()[1].strText, "A well holds at most 65535 pumping periods.");
  EXPECT_EQ(well.IsOutOfMemory(), 0);
  EXPECT_EQ(well.ReserveObservations(65535), 1);
}

TEST(DocSave, SavingKeepsTheFileModeAndASymbolicLink) {
  const fs::path dir = Folder("mode_and_link");
  const fs::path file = SaveOld(dir, "old");
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  Doc d;
  d.doc.m_strTitle = "new";
  ASSERT_EQ(d.doc.OnSaveDocument(file), 1);
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);

  // Through a link the link stays, and the file it names takes the new data set.
  const fs::path link = dir / "link.vdr";
  fs::create_symlink("data.vdr", link);
  Doc e;
  ASSERT_EQ(e.doc.OnOpenDocument(link), 1);
  e.doc.m_strTitle = "through the link";
  ASSERT_EQ(e.doc.OnSaveDocument(link), 1);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::read_symlink(link), "data.vdr");
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  Doc f;
  ASSERT_EQ(f.doc.OnOpenDocument(file), 1);
  EXPECT_EQ(f.doc.m_strTitle, "through the link");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);  // no temporary
}

TEST(DocSave, AReadOnlyFileIsRefusedAsAnEditorRefusesIt) {
  // Without any write bit the file is read-only, for root too (who may write anything).
  const fs::path dir = Folder("read_only_file");
  const fs::path file = SaveOld(dir, "old");
  const std::vector<std::uint8_t> before = Bytes(file);
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  Doc d;
  d.doc.m_strTitle = "new";
  d.doc.SetModifiedFlag(true);
  EXPECT_EQ(d.doc.OnSaveDocument(file), 0);
  ASSERT_EQ(d.ui.Messages().size(), 1u);
  EXPECT_EQ(d.ui.Messages()[0].strText,
            "Failed to save document.\n\n" + file.string() + ": Permission denied");
  EXPECT_TRUE(d.doc.IsModified());
  EXPECT_EQ(Bytes(file), before);
  EXPECT_EQ(fs::status(file).permissions(),
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  ExpectOnlyFile(file);
}

TEST(DocSave, ACurveThatRunsOutOfMemoryLeavesTheWellSavable) {
  if (kSanitized) GTEST_SKIP() << "no memory cap under the sanitizer";
  // A curve is computed again whenever it is drawn: losing it loses no data.
  EXPECT_EQ(RunCapped([] {
              CRecordingUi ui;
              CMemoryProfile profile;
              CWell well(&ui, &profile);
              if (well.SelectCurveArrays(1) <= 0) return 1;
              for (int i = 0; i < (1 << 28) && ui.Messages().empty(); ++i) well.AppendCurvePoint(i, i);
              if (ui.Messages().size() != 1) return 2;
              if (ui.Messages()[0].strText != "Insufficient resources available for memory allocation.")
                return 3;
              return well.IsOutOfMemory() ? 4 : 0;
            }),
            0);
}
