// Every writer of a file the user names (an export, a data set, a report, a grid, a post
// file) against what is no regular file (a named pipe without a reader, a device, a
// folder) and against a write that fails part-way as on a full disk: each refuses or
// reports, at once, and the ones that replace a file leave the old one as it was.

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "model/contour_grid.h"
#include "model/report_writer.h"
#include "model/well.h"
#include "platform/archive.h"
#include "platform/user_file.h"

namespace file_writers_test {

namespace fs = std::filesystem;
using namespace veld;

fs::path Folder(const char* pszName) {
  const fs::path dir = fs::path(VELD_TEST_OUTPUT_DIR) / "file_writers" / pszName;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Writer {
  const char* pszName;
  bool bReplaces;  // the old file stays whole when the write fails
  std::function<bool(const fs::path&, std::string&)> fnWrite;
};

// Each writes a few kilobytes, more than the limit of the full-disk case.
std::vector<Writer> Writers() {
  static const std::string kText(4096, 'x');
  static const std::vector<double> kGrid(1000, 1.25);
  static const std::vector<std::unique_ptr<CWell>> kWells = [] {
    std::vector<std::unique_ptr<CWell>> wells;
    for (int i = 0; i < 100; ++i) {
      wells.push_back(std::make_unique<CWell>());
      wells.back()->SetName("observation well " + std::to_string(i));
    }
    return wells;
  }();
  return {
      {"export", true, [](const fs::path& p, std::string& e) { return WriteUserFile(p, kText, "export", &e); }},
      {"appended export", false,
       [](const fs::path& p, std::string& e) { return WriteUserFile(p, kText, "export", &e, true); }},
      {"data set", true,
       [](const fs::path& p, std::string& e) {
         return WriteFileBytes(p, std::vector<std::uint8_t>(kText.begin(), kText.end()), &e);
       }},
      {"report", true, [](const fs::path& p, std::string& e) { return WriteReportFile(p.string(), kText, e); }},
      {"grid", true,
       [](const fs::path& p, std::string& e) {
         return WriteSurferAsciiGrid(p.string(), kGrid, 0.0, 1.0, 0.0, 1.0, 40, 25, e);
       }},
      {"post file", false,
       [](const fs::path& p, std::string& e) { return WritePostFile(p.string(), kWells, true, e); }},
  };
}

// A named pipe no one reads, a device and a folder: refused at once with what they are.
TEST(FileWriters, WhatIsNoRegularFileIsRefusedWithoutWaiting) {
  const fs::path dir = Folder("not_files");
  const fs::path fifo = dir / "pipe.dat";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Target {
    fs::path path;
    const char* pszWhat;
  };
  const Target targets[] = {{fifo, "a named pipe"}, {"/dev/full", "a device"}, {dir, "a folder"}};
  for (const Writer& w : Writers()) {
    for (const Target& t : targets) {
      SCOPED_TRACE(std::string(w.pszName) + " to " + t.path.string());
      std::string strWhy;
      auto result = std::async(std::launch::async, [&] { return w.fnWrite(t.path, strWhy); });
      if (result.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // Held in open() by the pipe: a reader lets it go, and the test goes on.
        const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        result.wait();
        ::close(fd);
        ADD_FAILURE() << "the writer waited for a reader";
        continue;
      }
      EXPECT_FALSE(result.get());
      EXPECT_NE(strWhy.find(t.pszWhat), std::string::npos) << strWhy;
    }
  }
  EXPECT_TRUE(fs::is_fifo(fifo));
}

// A limit on the size of written files fails the write part-way, as a full disk does:
// each writer says so, and the old file of one that replaces stays byte for byte.
TEST(FileWriters, AWriteThatFailsIsReportedAndKeepsTheOldFile) {
  const fs::path dir = Folder("full_disk");
  for (const Writer& w : Writers()) {
    SCOPED_TRACE(w.pszName);
    const fs::path file = dir / (std::string(w.pszName) + ".dat");
    std::ofstream(file, std::ios::binary) << "old\n";
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{64, 64};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(90);
      std::string strWhy;
      if (w.fnWrite(file, strWhy)) ::_exit(1);
      ::_exit(strWhy.find("File too large") == std::string::npos ? 2 : 0);
    }
    int nStatus = 0;
    ::waitpid(pid, &nStatus, 0);
    ASSERT_TRUE(WIFEXITED(nStatus));
    EXPECT_EQ(WEXITSTATUS(nStatus), 0) << "1: told as written, 2: without the reason";
    if (w.bReplaces) {
      EXPECT_EQ(ReadAll(file), "old\n");
    }
  }
  // Nothing is left beside the files but the files.
  std::size_t nFiles = 0;
  for (const auto& e : fs::directory_iterator(dir)) nFiles += e.path().filename().string()[0] != '.';
  EXPECT_EQ(static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator())),
            nFiles);
}

}  // namespace file_writers_test
