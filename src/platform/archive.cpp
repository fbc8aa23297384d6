#include "platform/archive.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <system_error>

#include "platform/code_page.h"

namespace veld {

namespace {

constexpr std::uint8_t kLongerLength = 0xFF;   // the length does not fit one byte
constexpr std::uint16_t kWideMark = 0xFFFE;    // 16-bit characters follow
constexpr std::uint16_t kLength32 = 0xFFFF;    // a 32-bit length follows
constexpr std::size_t kMaxListCount = 0xFFFF;  // the count is a WORD

std::string CauseText(CArchiveException::Cause cause) {
  return cause == CArchiveException::Cause::EndOfFile ? "Unexpected end of file" : "Invalid file format";
}

}  // namespace

CArchiveException::CArchiveException(Cause cause, std::size_t nOffset, const std::string& strDetail)
    : std::runtime_error(CauseText(cause) + " at byte " + std::to_string(nOffset) +
                         (strDetail.empty() ? std::string() : ": " + strDetail)),
      m_cause(cause),
      m_nOffset(nOffset) {}

CArchive::CArchive() : m_mode(store) {}

CArchive::CArchive(std::vector<std::uint8_t> bytes) : m_mode(load), m_buf(std::move(bytes)) {}

// --- writing -----------------------------------------------------------------------

void CArchive::WriteByte(std::uint8_t n) {
  m_buf.push_back(n);
}

void CArchive::WriteWord(std::uint16_t n) {
  m_buf.push_back(static_cast<std::uint8_t>(n));
  m_buf.push_back(static_cast<std::uint8_t>(n >> 8));
}

void CArchive::WriteInt(std::int32_t n) {
  const auto u = static_cast<std::uint32_t>(n);
  for (int k = 0; k < 32; k += 8) m_buf.push_back(static_cast<std::uint8_t>(u >> k));
}

void CArchive::WriteDouble(double d) {
  const auto u = std::bit_cast<std::uint64_t>(d);
  for (int k = 0; k < 64; k += 8) m_buf.push_back(static_cast<std::uint8_t>(u >> k));
}

void CArchive::WriteBytes(const void* p, std::size_t n) {
  const auto* pb = static_cast<const std::uint8_t*>(p);
  m_buf.insert(m_buf.end(), pb, pb + n);
}

void CArchive::WriteStringLength(std::uint32_t n) {
  if (n < kLongerLength) {
    WriteByte(static_cast<std::uint8_t>(n));
  } else if (n < kWideMark) {
    WriteByte(kLongerLength);
    WriteWord(static_cast<std::uint16_t>(n));
  } else {
    WriteByte(kLongerLength);
    WriteWord(kLength32);
    WriteInt(static_cast<std::int32_t>(n));
  }
}

void CArchive::WriteString(std::string_view strUtf8) {
  // A 32-bit length is the most the format can carry; nothing in a data set
  // comes near 4 GB of text, and a longer one is cut rather than miscounted.
  constexpr std::size_t kMaxChars = std::numeric_limits<std::uint32_t>::max();
  bool bAnsi = false;
  std::string ansi = Utf8ToAnsi(strUtf8, &bAnsi);
  std::u16string wide;
  if (!bAnsi) {
    // Malformed UTF-8 turns into '?' in both forms; only a real character that
    // 1252 lacks calls for the 16-bit form.
    wide = Utf8ToUtf16(strUtf8);
    if (AnsiToUtf8(ansi) == Utf16ToUtf8(wide)) bAnsi = true;
  }
  if (bAnsi) {
    if (ansi.size() > kMaxChars) ansi.resize(kMaxChars);
    WriteStringLength(static_cast<std::uint32_t>(ansi.size()));
    WriteBytes(ansi.data(), ansi.size());
    return;
  }
  if (wide.size() > kMaxChars) wide.resize(kMaxChars);
  WriteByte(kLongerLength);
  WriteWord(kWideMark);
  WriteStringLength(static_cast<std::uint32_t>(wide.size()));
  for (char16_t u : wide) WriteWord(static_cast<std::uint16_t>(u));
}

void CArchive::WriteList(const std::vector<double>& values) {
  const std::size_t n = std::min(values.size(), kMaxListCount);
  WriteWord(static_cast<std::uint16_t>(n));
  for (std::size_t i = 0; i < n; ++i) WriteDouble(values[i]);
}

// --- reading -----------------------------------------------------------------------

void CArchive::Need(std::uint64_t n, std::size_t nFieldStart) const {
  if (n > GetRemaining()) {
    throw CArchiveException(
        CArchiveException::Cause::EndOfFile, nFieldStart,
        std::to_string(n) + " bytes needed, " + std::to_string(GetRemaining()) + " remain");
  }
}

std::uint64_t CArchive::TakeLittleEndian(int nBytes, std::size_t nFieldStart) {
  Need(static_cast<std::uint64_t>(nBytes), nFieldStart);
  std::uint64_t u = 0;
  for (int k = 0; k < nBytes; ++k) u |= std::uint64_t{m_buf[m_nPos + k]} << (8 * k);
  m_nPos += static_cast<std::size_t>(nBytes);
  return u;
}

std::uint8_t CArchive::ReadByte() {
  return static_cast<std::uint8_t>(TakeLittleEndian(1, m_nPos));
}

std::uint16_t CArchive::ReadWord() {
  return static_cast<std::uint16_t>(TakeLittleEndian(2, m_nPos));
}

std::int16_t CArchive::ReadSignedWord() {
  return static_cast<std::int16_t>(ReadWord());
}

std::int32_t CArchive::ReadInt() {
  return static_cast<std::int32_t>(TakeLittleEndian(4, m_nPos));
}

double CArchive::ReadDouble() {
  return std::bit_cast<double>(TakeLittleEndian(8, m_nPos));
}

void CArchive::ReadBytes(void* p, std::size_t n) {
  Need(n, m_nPos);
  if (n != 0) std::memcpy(p, m_buf.data() + m_nPos, n);
  m_nPos += n;
}

std::uint32_t CArchive::ReadStringLength(bool& bWide, std::size_t nFieldStart) {
  bWide = false;
  auto nByte = TakeLittleEndian(1, nFieldStart);
  if (nByte < kLongerLength) return static_cast<std::uint32_t>(nByte);
  auto nWord = TakeLittleEndian(2, nFieldStart);
  if (nWord == kWideMark) {
    // The true length follows in the same scheme; a second mark is no length at all.
    bWide = true;
    nByte = TakeLittleEndian(1, nFieldStart);
    if (nByte < kLongerLength) return static_cast<std::uint32_t>(nByte);
    nWord = TakeLittleEndian(2, nFieldStart);
    if (nWord == kWideMark) {
      throw CArchiveException(CArchiveException::Cause::BadFormat, nFieldStart,
                              "16-bit string announced twice");
    }
  }
  if (nWord < kWideMark) return static_cast<std::uint32_t>(nWord);
  return static_cast<std::uint32_t>(TakeLittleEndian(4, nFieldStart));
}

std::string CArchive::ReadString() {
  const std::size_t nStart = m_nPos;
  bool bWide = false;
  const std::uint32_t n = ReadStringLength(bWide, nStart);
  if (!bWide) {
    Need(n, nStart);
    std::string_view bytes(reinterpret_cast<const char*>(m_buf.data() + m_nPos), n);
    m_nPos += n;
    return AnsiToUtf8(bytes);
  }
  Need(std::uint64_t{n} * 2, nStart);
  std::u16string wide(n, u'\0');
  for (char16_t& u : wide) u = static_cast<char16_t>(TakeLittleEndian(2, nStart));
  return Utf16ToUtf8(wide);
}

void CArchive::ReadList(std::vector<double>& values) {
  const std::size_t nStart = m_nPos;
  const auto n = static_cast<std::size_t>(TakeLittleEndian(2, nStart));
  Need(std::uint64_t{n} * 8, nStart);
  values.resize(n);
  for (double& d : values) d = ReadDouble();
}

// --- files -------------------------------------------------------------------------

bool ReadFileBytes(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes, std::string* pError) {
  auto fail = [&](const std::string& strWhy) {
    if (pError) *pError = path.string() + ": " + strWhy;
    return false;
  };
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(std::strerror(errno));
  std::error_code ec;
  const auto nSize = std::filesystem::file_size(path, ec);
  if (ec) return fail(ec.message());
  std::vector<std::uint8_t> data(static_cast<std::size_t>(nSize));
  if (nSize != 0 && !in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(nSize))) {
    return fail("read error");
  }
  if (in.peek() != std::char_traits<char>::eof()) return fail("the file changed while it was read");
  bytes = std::move(data);
  return true;
}

bool WriteFileBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                    std::string* pError) {
  auto fail = [&](const std::string& strWhy) {
    if (pError) *pError = path.string() + ": " + strWhy;
    return false;
  };
  std::filesystem::path tmp = path;
  tmp += ".tmp~";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return fail(std::strerror(errno));
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing may be where the last bytes fail to reach the disk; only a clean close
    // lets the temporary replace the file.
    out.close();
    if (!out) {
      std::error_code ecRemove;
      std::filesystem::remove(tmp, ecRemove);
      return fail("write error");
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    std::error_code ecRemove;
    std::filesystem::remove(tmp, ecRemove);
    return fail(ec.message());
  }
  return true;
}

}  // namespace veld
