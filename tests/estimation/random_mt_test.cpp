// The Mersenne Twister against the authors' reference output (mt19937ar.out of
// Matsumoto and Nishimura, init_by_array {0x123, 0x234, 0x345, 0x456}) and against
// the C++ library's mt19937, whose seeding by one number is init_genrand; the
// seeding from the entropy file and from the clock.

#include "estimation/random_mt.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

namespace veld::test {
namespace {

TEST(RandomMT, InitByArrayGivesThePublishedOutputs) {
  CRandomMT mt;
  const std::uint32_t key[] = {0x123, 0x234, 0x345, 0x456};
  mt.InitByArray(key);
  const std::uint32_t first[] = {1067595299u, 955945823u,  477289528u, 4107218783u, 4228976476u,
                                 3344332714u, 3355579695u, 227628506u, 810200273u,  2591290167u};
  for (std::uint32_t x : first) EXPECT_EQ(mt.GenrandInt32(), x);
  // Outputs 998 to 1000, the end of the reference file's integer block.
  for (int i = 11; i <= 997; ++i) mt.GenrandInt32();
  EXPECT_EQ(mt.GenrandInt32(), 2416995901u);
  EXPECT_EQ(mt.GenrandInt32(), 1397735321u);
  EXPECT_EQ(mt.GenrandInt32(), 3460025646u);
}

TEST(RandomMT, InitGenrandFollowsTheStandardGenerator) {
  CRandomMT mt;  // default seed 5489
  std::uint32_t x = 0;
  for (int i = 1; i <= 10000; ++i) x = mt.GenrandInt32();
  EXPECT_EQ(x, 4123659995u);  // the C++ standard's required 10000th output
  for (std::uint32_t nSeed : {0u, 1u, 4357u, 19650218u, 0xffffffffu}) {
    mt.InitGenrand(nSeed);
    std::mt19937 reference(nSeed);
    for (int i = 0; i < 2000; ++i)
      ASSERT_EQ(mt.GenrandInt32(), reference()) << "seed " << nSeed << " output " << i;
  }
}

TEST(RandomMT, SeedsFromTheEntropyFileElseFromTheClock) {
  // 624 words in the file: init_by_array over them, in memory order.
  std::vector<std::uint32_t> words(CRandomMT::kStateSize);
  for (size_t i = 0; i < words.size(); ++i) words[i] = static_cast<std::uint32_t>(i * 2654435761u + 7u);
  const auto path = std::filesystem::temp_directory_path() / "veld_random_mt_entropy.bin";
  std::FILE* pFile = std::fopen(path.string().c_str(), "wb");
  ASSERT_NE(pFile, nullptr);
  std::fwrite(words.data(), sizeof(std::uint32_t), words.size(), pFile);
  std::fclose(pFile);
  CRandomMT fromFile, reference;
  EXPECT_TRUE(fromFile.SeedFromSystem(path.string()));
  reference.InitByArray(words);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(fromFile.GenrandInt32(), reference.GenrandInt32());
  std::filesystem::remove(path);

  // Without it: the clock, and a count of seedings, so two seedings in one tick differ.
  const std::string strMissing = (std::filesystem::temp_directory_path() / "veld_no_such_entropy").string();
  CRandomMT a, b;
  EXPECT_FALSE(a.SeedFromSystem(strMissing));
  EXPECT_FALSE(b.SeedFromSystem(strMissing));
  bool bDiffer = false;
  for (int i = 0; i < 8; ++i) bDiffer = bDiffer || a.GenrandInt32() != b.GenrandInt32();
  EXPECT_TRUE(bDiffer);
}

TEST(RandomMT, TimeSeedHashesTheBytesInMemoryOrder) {
  // Bytes of 0x01020304 in memory (little-endian): 04 03 02 01.
  const std::uint32_t h1 = ((4u * 257u + 3u) * 257u + 2u) * 257u + 1u;
  // Clock 0x000000ff: ff 00 00 00.
  const std::uint32_t h2 = 255u * 257u * 257u * 257u;
  EXPECT_EQ(CRandomMT::TimeSeed(0x01020304u, 0xffu, 0u), h1 ^ h2);
  EXPECT_EQ(CRandomMT::TimeSeed(0x01020304u, 0xffu, 5u), (h1 + 5u) ^ h2);
}

}  // namespace
}  // namespace veld::test
