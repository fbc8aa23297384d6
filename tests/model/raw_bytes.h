#pragma once
// Builds byte fixtures of data-set records field by field, independently of the
// archive under test: every field is laid down by hand, little-endian.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace veld::test {

class RawBytes {
public:
  RawBytes& Byte(std::uint8_t n) {
    m_bytes.push_back(n);
    return *this;
  }
  RawBytes& Word(std::uint16_t n) { return Byte(n & 0xFF).Byte(n >> 8); }
  RawBytes& Int(std::int32_t n) {
    const auto u = static_cast<std::uint32_t>(n);
    return Word(u & 0xFFFF).Word(u >> 16);
  }
  RawBytes& Dbl(double d) {
    std::uint64_t u = 0;
    std::memcpy(&u, &d, sizeof u);
    for (int k = 0; k < 8; ++k) Byte(static_cast<std::uint8_t>(u >> (8 * k)));
    return *this;
  }
  // A short string of single-byte characters: one length byte, then the bytes.
  RawBytes& Str(const std::string& s) {
    Byte(static_cast<std::uint8_t>(s.size()));
    for (char c : s) Byte(static_cast<std::uint8_t>(c));
    return *this;
  }
  RawBytes& Dbls(std::initializer_list<double> values) {
    for (double d : values) Dbl(d);
    return *this;
  }
  RawBytes& Append(const std::vector<std::uint8_t>& bytes) {
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    return *this;
  }

  std::size_t Size() const { return m_bytes.size(); }
  const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }

private:
  std::vector<std::uint8_t> m_bytes;
};

}  // namespace veld::test
