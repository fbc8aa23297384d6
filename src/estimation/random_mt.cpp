/*
 * Produces a repeatable stream of 32-bit random numbers from a block of 624 state words. Seeding
 * fills the block and marks it as used up, so the first draw twists it; each draw then tempers one
 * word, until the block is spent and twisted again. Block and read index are plain members without
 * a lock, so threads sharing one generator must take turns.
 */
#include "estimation/random_mt.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

namespace veld {

namespace {

constexpr int kN = CRandomMT::kStateSize;
constexpr int kM = 397;
constexpr std::uint32_t kMatrixA = 0x9908b0dfu;
constexpr std::uint32_t kUpperMask = 0x80000000u;
constexpr std::uint32_t kLowerMask = 0x7fffffffu;

std::uint32_t HashBytes(std::uint32_t n) {
  unsigned char bytes[sizeof n];
  std::memcpy(bytes, &n, sizeof n);
  std::uint32_t h = 0;
  // For bytes 2, 1, 0, 0 in memory h runs 2, 515, 132355, 34015235.
  for (unsigned char b : bytes) h = h * 257u + b;
  return h;
}

}  // namespace

void CRandomMT::InitGenrand(std::uint32_t nSeed) {
  m_state[0] = nSeed;
  for (int i = 1; i < kN; ++i) {
    const std::uint32_t prev = m_state[static_cast<size_t>(i - 1)];
    m_state[static_cast<size_t>(i)] = 1812433253u * (prev ^ (prev >> 30)) + static_cast<std::uint32_t>(i);
  }
  m_nNext = kN;
}

void CRandomMT::InitByArray(std::span<const std::uint32_t> key) {
  InitGenrand(19650218u);
  const int nKey = static_cast<int>(key.size());
  int i = 1, j = 0;
  auto s = [this](int k) -> std::uint32_t& { return m_state[static_cast<size_t>(k)]; };
  // Takes the longer of the two lengths, so that a long key is used to its end and a short one
  // repeats: two key words are each used 312 times. An empty key adds zero.
  for (int k = kN > nKey ? kN : nKey; k > 0; --k) {
    const std::uint32_t prev = s(i - 1);
    s(i) = (s(i) ^ ((prev ^ (prev >> 30)) * 1664525u)) + (nKey > 0 ? key[static_cast<size_t>(j)] : 0u) +
           static_cast<std::uint32_t>(j);
    ++i;
    ++j;
    if (i >= kN) {
      // Word 0 takes over the last word, so the step for word 1 continues the chain.
      s(0) = s(kN - 1);
      i = 1;
    }
    if (j >= nKey) j = 0;
  }
  // Goes on at the word where the first pass stopped, word 2 after 624 steps.
  for (int k = kN - 1; k > 0; --k) {
    const std::uint32_t prev = s(i - 1);
    s(i) = (s(i) ^ ((prev ^ (prev >> 30)) * 1566083941u)) - static_cast<std::uint32_t>(i);
    ++i;
    if (i >= kN) {
      s(0) = s(kN - 1);
      i = 1;
    }
  }
  s(0) = 0x80000000u;  // the most significant bit is 1: the state is never all zero
}

void CRandomMT::Twist() {
  auto mix = [](std::uint32_t a, std::uint32_t b) {
    const std::uint32_t y = (a & kUpperMask) | (b & kLowerMask);
    return (y >> 1) ^ ((y & 1u) ? kMatrixA : 0u);
  };
  // Works in place and must ascend: from k = 227 on, (k + 397) % 624 wraps to words already
  // renewed in this pass.
  for (int k = 0; k < kN; ++k) {
    const auto u = static_cast<size_t>(k);
    m_state[u] = m_state[static_cast<size_t>((k + kM) % kN)] ^
                 mix(m_state[u], m_state[static_cast<size_t>((k + 1) % kN)]);
  }
  m_nNext = 0;
}

std::uint32_t CRandomMT::GenrandInt32() {
  if (m_nNext >= kN) Twist();
  // Tempers a copy; the untempered word stays in the state for the next twist.
  std::uint32_t y = m_state[static_cast<size_t>(m_nNext++)];
  y ^= y >> 11;
  y ^= (y << 7) & 0x9d2c5680u;
  y ^= (y << 15) & 0xefc60000u;
  y ^= y >> 18;
  return y;
}

std::uint32_t CRandomMT::TimeSeed(std::uint32_t nTime, std::uint32_t nClock, std::uint32_t nCount) {
  // With equal time and clock, different counts still give different seeds, since neither the
  // wrapping sum nor the XOR merges two values.
  return (HashBytes(nTime) + nCount) ^ HashBytes(nClock);
}

bool CRandomMT::SeedFromSystem(const std::string& strEntropyFile) {
  std::vector<std::uint32_t> key(static_cast<size_t>(kN));
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> pFile(std::fopen(strEntropyFile.c_str(), "rb"),
                                                              &std::fclose);
  // A short read counts as a missing file, and the partly filled key is dropped.
  if (pFile && std::fread(key.data(), sizeof(std::uint32_t), key.size(), pFile.get()) == key.size()) {
    InitByArray(key);
    return true;
  }
  // Counts the seedings of the process, so two generators seeded in the same
  // clock tick still differ.
  static std::atomic<std::uint32_t> s_nSeedings{0};
  InitGenrand(TimeSeed(static_cast<std::uint32_t>(std::time(nullptr)),
                       static_cast<std::uint32_t>(std::clock()), s_nSeedings++));
  return false;
}

}  // namespace veld
