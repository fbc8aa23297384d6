#pragma once
// The MT19937 generator of Matsumoto and Nishimura (1998): 624 words of state,
// the published initialisations (init_genrand, init_by_array), the twist and the
// tempering, written from the published algorithm so that a seed gives the same
// sequence everywhere. The global searches draw their random numbers from it.

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace veld {

class CRandomMT {
public:
  static constexpr int kStateSize = 624;

  // Seeded like the reference program's default: init_genrand(5489).
  CRandomMT() { InitGenrand(5489u); }

  // init_genrand: the state from one 32-bit seed (multiplier 1812433253).
  void InitGenrand(std::uint32_t nSeed);
  // init_by_array: the state from a key of any length (seed 19650218, multipliers
  // 1664525 and 1566083941).
  void InitByArray(std::span<const std::uint32_t> key);
  // genrand_int32: the next tempered output.
  std::uint32_t GenrandInt32();

  // Seeds from 624 words of the entropy file when they can be read, else from
  // TimeSeed over the calendar time, the processor clock and a process-wide count
  // of such seedings. Returns true when the file served.
  bool SeedFromSystem(const std::string& strEntropyFile = "/dev/urandom");
  // h = (h1 + nCount) XOR h2, where h1 and h2 hash the four bytes of the time and
  // of the clock (first byte in memory first) as h = h * 257 + byte.
  static std::uint32_t TimeSeed(std::uint32_t nTime, std::uint32_t nClock, std::uint32_t nCount);

private:
  void Twist();

  std::array<std::uint32_t, kStateSize> m_state{};
  int m_nNext = kStateSize + 1;  // index of the next word to temper
};

}  // namespace veld
