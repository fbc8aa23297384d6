// Replays the committed fuzz corpus of the text-file reader (tests/fuzz/corpus_import) in
// every build, with or without libFuzzer, and checks that the heads of the loggers' files
// and the small tables it starts from still find their records (mended_* are inputs that
// once failed).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/text_import_bytes.h"

using namespace veld;
namespace fs = std::filesystem;

TEST(TextImportCorpus, EveryInputReadsCleanly) {
  const fs::path dir = fs::path(VELD_TEST_DATA_DIR) / ".." / "fuzz" / "corpus_import";
  std::vector<fs::path> files;
  for (const fs::directory_entry& e : fs::directory_iterator(dir)) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  ASSERT_GE(files.size(), 10u) << dir;
  for (const fs::path& path : files) {
    SCOPED_TRACE(path.filename().string());
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    EXPECT_TRUE(CheckTextImportBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    if (path.filename().string().starts_with("mended_")) continue;
    CImportFile file;
    file.OpenBytes(std::string_view(bytes).substr(1), (bytes[0] & 1) ? "in.csv" : "in.txt");
    ImportLayout l;
    EXPECT_EQ(file.AnalyzeDrawdownFile(l), 1);
  }
}
