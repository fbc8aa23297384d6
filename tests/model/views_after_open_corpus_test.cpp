// The committed corpora of the views-after-opening and profile fuzz targets, replayed in
// every build: each data set of the corpus is shown, and each set of preferences makes a
// new data set that is shown, saved and read back.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/views_after_open_bytes.h"

using namespace veld;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> Corpus(const char* pszFolder) {
  std::vector<std::string> inputs;
  for (const auto& e : fs::directory_iterator(fs::path(VELD_TEST_DATA_DIR) / ".." / "fuzz" / pszFolder)) {
    std::ifstream in(e.path(), std::ios::binary);
    inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return inputs;
}

const std::uint8_t* Bytes(const std::string& str) {
  return reinterpret_cast<const std::uint8_t*>(str.data());
}

}  // namespace

TEST(FuzzCorpora, DataSetsAreShownAfterOpening) {
  const std::vector<std::string> inputs = Corpus("corpus");
  ASSERT_FALSE(inputs.empty());
  for (const std::string& str : inputs) ShowViewsAfterOpen(Bytes(str), str.size());
}

TEST(FuzzCorpora, AnyPreferencesMakeADataSetThatSavesAndReadsBack) {
  const std::vector<std::string> inputs = Corpus("corpus_profile");
  ASSERT_GE(inputs.size(), 4u);
  for (const std::string& str : inputs) EXPECT_TRUE(CheckProfileBytes(Bytes(str), str.size())) << str.substr(0, 40);
}
