// Replays the committed fuzz corpus (tests/fuzz/corpus) through the reader in every
// build, with or without libFuzzer: each input reads or stops cleanly, a data set that
// reads to its end saves into a file that reads back, the writer's own files read to
// their end and their cuts stop.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/data_set_bytes.h"

using namespace veld;
namespace fs = std::filesystem;

TEST(DataSetCorpus, EveryInputReadsOrStopsCleanly) {
  const fs::path dir = fs::path(VELD_TEST_DATA_DIR) / ".." / "fuzz" / "corpus";
  std::vector<fs::path> files;
  for (const fs::directory_entry& e : fs::directory_iterator(dir)) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty()) << dir;
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(ReadFileBytes(file, bytes));
    const DataSetBytesOutcome outcome = CheckDataSetBytes(bytes.data(), bytes.size());
    EXPECT_NE(outcome, DataSetBytesOutcome::SavedUnreadable);
    const std::string strName = file.filename().string();
    if (strName.starts_with("valid_")) {
      EXPECT_EQ(outcome, DataSetBytesOutcome::Complete);
    } else if (strName.starts_with("truncated_")) {
      EXPECT_EQ(outcome, DataSetBytesOutcome::Stopped);
    }
  }
}
