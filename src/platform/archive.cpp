#include "platform/archive.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <climits>
#include <cstring>
#include <limits>
#include <random>
#include <system_error>

#include "platform/code_page.h"
#include "platform/user_file.h"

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

CArchive::CArchive(std::vector<std::uint8_t> bytes)
    : m_mode(load), m_buf(std::move(bytes)), m_nSize(m_buf.size()) {}

// --- writing -----------------------------------------------------------------------

std::uint8_t* CArchive::Extend(std::size_t n) {
  const std::size_t nOld = m_buf.size();
  m_buf.resize(nOld + n);
  return m_buf.data() + nOld;
}

namespace {

// The low nBytes bytes of u at p, least significant first.
template <std::size_t nBytes>
void PutLittleEndian(std::uint8_t* p, std::uint64_t u) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(p, &u, nBytes);
  } else {
    for (std::size_t k = 0; k < nBytes; ++k) p[k] = static_cast<std::uint8_t>(u >> (8 * k));
  }
}

}  // namespace

void CArchive::WriteByte(std::uint8_t n) {
  m_buf.push_back(n);
}

void CArchive::WriteWord(std::uint16_t n) {
  PutLittleEndian<2>(Extend(2), n);
}

void CArchive::WriteInt(std::int32_t n) {
  PutLittleEndian<4>(Extend(4), static_cast<std::uint32_t>(n));
}

void CArchive::WriteDouble(double d) {
  PutLittleEndian<8>(Extend(8), std::bit_cast<std::uint64_t>(d));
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
  std::uint8_t* p = Extend(2 * wide.size());
  for (std::size_t i = 0; i < wide.size(); ++i) PutLittleEndian<2>(p + 2 * i, wide[i]);
}

void CArchive::WriteList(const std::vector<double>& values) {
  const std::size_t n = std::min(values.size(), kMaxListCount);
  WriteWord(static_cast<std::uint16_t>(n));
  std::uint8_t* p = Extend(8 * n);
  for (std::size_t i = 0; i < n; ++i) PutLittleEndian<8>(p + 8 * i, std::bit_cast<std::uint64_t>(values[i]));
}

// --- reading -----------------------------------------------------------------------

// The file under an archive in load mode. It is read with positioned reads, so the
// archive's position is the only one there is.
class CArchive::CFileSource {
public:
  CFileSource(int fd, std::size_t nChunk) : m_fd(fd), m_nChunk(std::max<std::size_t>(nChunk, 1)) {}
  ~CFileSource() { ::close(m_fd); }
  CFileSource(const CFileSource&) = delete;
  CFileSource& operator=(const CFileSource&) = delete;

  int Fd() const { return m_fd; }
  std::size_t Chunk() const { return m_nChunk; }

  // Reads exactly n bytes from the offset; false when the file ends before (it
  // shrank since it was opened) or a read fails.
  bool ReadAt(std::uint64_t nOffset, void* p, std::size_t n) const {
    auto* pb = static_cast<std::uint8_t*>(p);
    while (n > 0) {
      const ssize_t r = ::pread(m_fd, pb, n, static_cast<off_t>(nOffset));
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) return false;
      pb += r;
      n -= static_cast<std::size_t>(r);
      nOffset += static_cast<std::uint64_t>(r);
    }
    return true;
  }

private:
  int m_fd;
  std::size_t m_nChunk;
};

CArchive::~CArchive() = default;

void CArchive::Need(std::uint64_t n, std::size_t nFieldStart) const {
  if (n > GetRemaining()) {
    throw CArchiveException(
        CArchiveException::Cause::EndOfFile, nFieldStart,
        std::to_string(n) + " bytes needed, " + std::to_string(GetRemaining()) + " remain");
  }
}

void CArchive::Refill(std::size_t n, std::size_t nFieldStart) {
  // What is left of the buffer moves to its front; the rest comes from the file.
  const std::size_t nEnd = m_nBufStart + m_buf.size();
  const std::size_t nKeep = m_nPos >= m_nBufStart && m_nPos < nEnd ? nEnd - m_nPos : 0;
  if (nKeep > 0) std::memmove(m_buf.data(), m_buf.data() + (m_nPos - m_nBufStart), nKeep);
  const std::size_t nWant =
      static_cast<std::size_t>(std::min<std::uint64_t>(std::max(n, m_pFile->Chunk()), GetRemaining()));
  m_buf.resize(nWant);
  m_nBufStart = m_nPos;
  if (!m_pFile->ReadAt(m_nPos + nKeep, m_buf.data() + nKeep, nWant - nKeep)) {
    m_buf.resize(nKeep);
    throw CArchiveException(CArchiveException::Cause::EndOfFile, nFieldStart,
                            "the file changed while it was read");
  }
}

const std::uint8_t* CArchive::Take(std::size_t n, std::size_t nFieldStart) {
  Need(n, nFieldStart);
  if (m_nPos < m_nBufStart || m_nPos + n > m_nBufStart + m_buf.size()) Refill(n, nFieldStart);
  const std::uint8_t* p = m_buf.data() + (m_nPos - m_nBufStart);
  m_nPos += n;
  return p;
}

void CArchive::TakeInto(void* p, std::size_t n, std::size_t nFieldStart) {
  Need(n, nFieldStart);
  if (n == 0) return;
  if (!m_pFile || n <= m_pFile->Chunk()) {
    std::memcpy(p, Take(n, nFieldStart), n);
    return;
  }
  // A long field goes straight from the file to its place, past the buffer.
  auto* pb = static_cast<std::uint8_t*>(p);
  const std::size_t nEnd = m_nBufStart + m_buf.size();
  std::size_t nHave = 0;
  if (m_nPos >= m_nBufStart && m_nPos < nEnd) {
    nHave = std::min(n, nEnd - m_nPos);
    std::memcpy(pb, m_buf.data() + (m_nPos - m_nBufStart), nHave);
  }
  if (!m_pFile->ReadAt(m_nPos + nHave, pb + nHave, n - nHave)) {
    throw CArchiveException(CArchiveException::Cause::EndOfFile, nFieldStart,
                            "the file changed while it was read");
  }
  m_nPos += n;
}

std::uint64_t CArchive::TakeLittleEndian(int nBytes, std::size_t nFieldStart) {
  const std::uint8_t* p = Take(static_cast<std::size_t>(nBytes), nFieldStart);
  std::uint64_t u = 0;
  for (int k = 0; k < nBytes; ++k) u |= std::uint64_t{p[k]} << (8 * k);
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
  TakeInto(p, n, m_nPos);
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
    std::string bytes(n, '\0');
    TakeInto(bytes.data(), n, nStart);
    return AnsiToUtf8(bytes);
  }
  Need(std::uint64_t{n} * 2, nStart);
  std::u16string wide(n, u'\0');
  TakeInto(wide.data(), std::size_t{n} * 2, nStart);
  if constexpr (std::endian::native == std::endian::big)
    for (char16_t& u : wide) u = static_cast<char16_t>((u >> 8) | (u << 8));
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

namespace {

// What a path that is not a regular file is, in words.
std::string NotAFileText(mode_t nMode, const char* pszKind) {
  const std::string strNot = std::string(", not a ") + pszKind;
  if (S_ISDIR(nMode)) return "a folder" + strNot;
  if (S_ISFIFO(nMode)) return "a named pipe" + strNot;
  if (S_ISCHR(nMode) || S_ISBLK(nMode)) return "a device" + strNot;
  if (S_ISSOCK(nMode)) return "a socket" + strNot;
  return "not a regular file";
}

std::string SystemText(int nError) {
  return std::generic_category().message(nError);
}

// Opens a regular file of at most nMaxBytes for reading: its descriptor and size, or -1
// with the reason, which names the file's kind (what it is not) and its content (what
// it is too large for). What the path is, and how large, is known before anything is read:
// opening a pipe waits for a writer, opening a device may already do something.
int OpenRegularFile(const std::filesystem::path& path, std::uint64_t nMaxBytes, const char* pszKind,
                    const char* pszContent, std::uint64_t& nSize, std::string& strWhy) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    strWhy = SystemText(errno);
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    strWhy = NotAFileText(st.st_mode, pszKind);
    return -1;
  }
  // The path may name something else by now: the open never waits, and what it
  // opened is looked at again.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    strWhy = SystemText(errno);
    return -1;
  }
  auto fail = [&](std::string str) {
    ::close(fd);
    strWhy = std::move(str);
    return -1;
  };
  if (::fstat(fd, &st) != 0) return fail(SystemText(errno));
  if (!S_ISREG(st.st_mode)) return fail(NotAFileText(st.st_mode, pszKind));
  nSize = static_cast<std::uint64_t>(st.st_size);
  if (nSize > nMaxBytes || nSize > std::numeric_limits<std::size_t>::max() / 2) {
    return fail(std::to_string(nSize) + " bytes, more than any " + pszContent + " can be (at most " +
                std::to_string(nMaxBytes) + " bytes)");
  }
  return fd;
}

struct FdCloser {
  int fd;
  ~FdCloser() { ::close(fd); }
};

}  // namespace

std::string PathForMessage(const std::filesystem::path& path) {
  constexpr std::size_t kHead = 120, kTail = 120;
  std::string str = path.string();
  if (str.size() <= kHead + kTail + 3) return str;
  // Cut between characters, not inside one: UTF-8 continuation bytes start with 10.
  std::size_t nHead = kHead, nTail = str.size() - kTail;
  while (nHead > 0 && (static_cast<unsigned char>(str[nHead]) & 0xC0) == 0x80) --nHead;
  while (nTail < str.size() && (static_cast<unsigned char>(str[nTail]) & 0xC0) == 0x80) ++nTail;
  return str.substr(0, nHead) + "..." + str.substr(nTail);
}

std::unique_ptr<CArchive> CArchive::OpenForLoad(const std::filesystem::path& path, std::uint64_t nMaxBytes,
                                                std::string* pError, std::size_t nChunk) {
  std::string strWhy;
  std::uint64_t nSize = 0;
  const int fd = OpenRegularFile(path, nMaxBytes, "data-set file", "data set", nSize, strWhy);
  if (fd < 0) {
    if (pError) *pError = PathForMessage(path) + ": " + strWhy;
    return nullptr;
  }
  auto pArchive = std::make_unique<CArchive>(std::vector<std::uint8_t>());
  pArchive->m_nSize = static_cast<std::size_t>(nSize);
  pArchive->m_pFile = std::make_unique<CFileSource>(fd, nChunk);
  return pArchive;
}

bool ReadUserFile(const std::filesystem::path& path, const UserFileLimits& limits, std::string& bytes,
                  std::string* pError) {
  std::string strWhy;
  auto fail = [&](const std::string& str) {
    if (pError) *pError = PathForMessage(path) + ": " + str;
    return false;
  };
  std::uint64_t nSize = 0;
  const int fd = OpenRegularFile(path, limits.nMaxBytes, limits.pszKind, limits.pszKind, nSize, strWhy);
  if (fd < 0) return fail(strWhy);
  const FdCloser closer{fd};
  // Read in pieces: the first can be refused before the rest is read (and before the
  // room for the rest is taken), and the reader hears how far it is.
  constexpr std::size_t kPiece = std::size_t{1} << 24;
  const auto nTotal = static_cast<std::size_t>(nSize);
  std::string data;
  std::size_t nDone = 0;
  // A string is filled when it grows: it grows by a step just before a read overwrites
  // that step, while the step is in the cache, rather than all at once beforehand, which
  // would go through the whole of the memory once more.
  constexpr std::size_t kStep = std::size_t{1} << 20;
  for (bool bFirst = true;; bFirst = false) {
    const std::size_t nWant = std::min(kPiece, nTotal - nDone);
    try {
      data.reserve(bFirst ? nWant : nTotal);
    } catch (const std::bad_alloc&) {
      return fail(std::to_string(nSize) + " bytes, more than memory holds");
    }
    std::size_t nGot = 0;
    while (nGot < nWant) {
      const std::size_t nAt = nDone + nGot;
      const std::size_t nAsk = std::min(kStep, nWant - nGot);
      data.resize(nAt + nAsk);
      const ssize_t r = ::read(fd, data.data() + nAt, nAsk);
      if (r < 0 && errno == EINTR) continue;
      if (r < 0) return fail(SystemText(errno));
      data.resize(nAt + static_cast<std::size_t>(r));
      if (r == 0) break;  // the file shrank since it was opened: what is there is read
      nGot += static_cast<std::size_t>(r);
    }
    nDone += nGot;
    if (bFirst && limits.fnCheckStart) {
      const std::string strRefused = limits.fnCheckStart(std::string_view(data.data(), nDone));
      if (!strRefused.empty()) return fail(strRefused);
    }
    if (nGot < nWant || nDone == nTotal) break;
    if (limits.fnProgress && !limits.fnProgress(nDone, nTotal)) return fail("reading was cancelled");
  }
  data.resize(nDone);
  if (limits.fnProgress) limits.fnProgress(nDone, nTotal);
  bytes = std::move(data);
  return true;
}

std::string UserFileRefusal(const std::filesystem::path& path, const UserFileLimits& limits) {
  std::string strWhy;
  std::uint64_t nSize = 0;
  const int fd = OpenRegularFile(path, limits.nMaxBytes, limits.pszKind, limits.pszKind, nSize, strWhy);
  if (fd < 0) return PathForMessage(path) + ": " + strWhy;
  ::close(fd);
  return {};
}

bool ReadFileBytes(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes, std::string* pError) {
  std::unique_ptr<CArchive> pArchive =
      CArchive::OpenForLoad(path, std::numeric_limits<std::uint64_t>::max(), pError);
  if (!pArchive) return false;
  std::vector<std::uint8_t> data(pArchive->GetRemaining());
  try {
    pArchive->ReadBytes(data.data(), data.size());
  } catch (const CArchiveException& e) {
    if (pError) *pError = PathForMessage(path) + ": " + e.what();
    return false;
  }
  bytes = std::move(data);
  return true;
}

namespace {

// The file a save replaces: the path itself, or, through symbolic links, the file
// they lead to (which need not exist yet). Empty with the reason on failure.
std::filesystem::path SaveTarget(const std::filesystem::path& path, int& nError) {
  constexpr int kMaxLinks = 40;  // as many as the system follows in one path
  std::filesystem::path target = path;
  for (int nLinks = 0;; ++nLinks) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0) {
      if (errno == ENOENT) return target;
      nError = errno;
      return {};
    }
    if (!S_ISLNK(st.st_mode)) return target;
    if (nLinks == kMaxLinks) {
      nError = ELOOP;
      return {};
    }
    std::error_code ec;
    const std::filesystem::path link = std::filesystem::read_symlink(target, ec);
    if (ec) {
      nError = ec.value();
      return {};
    }
    target = link.is_absolute() ? link : target.parent_path() / link;
  }
}

// Writes all bytes, going on after interruptions; false with errno set on failure.
bool WriteAll(int fd, const std::uint8_t* p, std::size_t n) {
  while (n > 0) {
    const ssize_t r = ::write(fd, p, std::min<std::size_t>(n, 1 << 30));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) {
      if (r == 0) errno = EIO;
      return false;
    }
    p += r;
    n -= static_cast<std::size_t>(r);
  }
  return true;
}

// The start of the names of the target's temporaries: "." and the target's name, cut so
// that the whole name (with ".<8 hex digits>~") fits the longest name the folder allows.
// Cut between characters, not inside one: UTF-8 continuation bytes start with 10.
std::string TemporaryStem(const std::filesystem::path& dir, const std::string& strTarget) {
  constexpr long kTail = 11;  // the leading "." and ".<8 hex digits>~"
  long nNameMax = ::pathconf(dir.c_str(), _PC_NAME_MAX);
  if (nNameMax <= kTail) nNameMax = NAME_MAX;
  std::size_t nKeep = std::min(strTarget.size(), static_cast<std::size_t>(nNameMax - kTail));
  while (nKeep > 0 && nKeep < strTarget.size() && (static_cast<unsigned char>(strTarget[nKeep]) & 0xC0) == 0x80)
    --nKeep;
  std::string strStem;
  strStem.reserve(nKeep + 2);
  strStem += '.';
  strStem.append(strTarget, 0, nKeep);
  strStem += '.';
  return strStem;
}

std::filesystem::path FolderOf(const std::filesystem::path& target) {
  return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

// A new file beside the target that no one else has, held locked while the save runs so
// that a cleanup beside it (RemoveStaleTemporaries, in this or another program) knows it is
// in use: its descriptor and name, or -1. New files take the mode 0666 less the user's
// umask, as any file the user makes.
int CreateTemporary(const std::filesystem::path& target, std::filesystem::path& tmp) {
  static std::mt19937_64 random{std::random_device{}()};
  const std::filesystem::path dir = FolderOf(target);
  const std::string strStem = TemporaryStem(dir, target.filename().string());
  for (int nTry = 0; nTry < 100; ++nTry) {
    char sz[32];
    std::snprintf(sz, sizeof sz, "%08llx~", static_cast<unsigned long long>(random() & 0xFFFFFFFFu));
    tmp = dir / (strStem + sz);
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return -1;
    }
    // Between the open and the lock another save's cleanup may take the file for stale and
    // remove it (it holds the lock while it does): once locked, the file is this save's only
    // while the name still leads to it.
    int nLock = 0;
    while ((nLock = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    struct stat mine {}, named {};
    if (nLock == 0 && ::fstat(fd, &mine) == 0 && ::stat(tmp.c_str(), &named) == 0 && mine.st_dev == named.st_dev &&
        mine.st_ino == named.st_ino)
      return fd;
    ::close(fd);
  }
  errno = EEXIST;
  return -1;
}

// Whether a name is one CreateTemporary gives: the stem, 8 hex digits and "~".
bool IsTemporaryName(const std::string& strName, const std::string& strStem) {
  if (strName.size() != strStem.size() + 9 || strName.compare(0, strStem.size(), strStem) != 0) return false;
  if (strName.back() != '~') return false;
  return std::all_of(strName.begin() + static_cast<std::ptrdiff_t>(strStem.size()), strName.end() - 1,
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

// A save that was killed leaves its temporary file behind. The ones beside the target
// that no save holds locked any more are removed before a save writes its own, so that
// when they are what fills the disk the save still finds room; anything else in the
// folder is left.
void RemoveStaleTemporaries(const std::filesystem::path& target) {
  const std::filesystem::path dir = FolderOf(target);
  const std::string strStem = TemporaryStem(dir, target.filename().string());
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::filesystem::path path = it->path();
    if (!IsTemporaryName(path.filename().string(), strStem)) continue;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY);
    if (fd < 0) continue;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      ::unlink(path.c_str());
    ::close(fd);
  }
}

// What a writer of a file the user names (an export, a report, a grid) finds at the path:
// nothing, or a regular file it may write; else false with the reason (errno, or the text
// of what the path is instead).
bool MayWriteRegularFile(const std::filesystem::path& path, const char* pszKind, bool& bExists,
                         struct stat& st, int& nError, std::string& strNot) {
  bExists = ::stat(path.c_str(), &st) == 0;
  if (!bExists && errno != ENOENT) {
    nError = errno;
    return false;
  }
  if (!bExists) return true;
  if (!S_ISREG(st.st_mode)) {
    strNot = NotAFileText(st.st_mode, pszKind);
    return false;
  }
  // A file without any write bit is read-only to everyone, as an editor sees it:
  // root, whom the system lets write anything, is refused too.
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    nError = EACCES;
    return false;
  }
  if (::access(path.c_str(), W_OK) != 0) {
    nError = errno;
    return false;
  }
  return true;
}

// The saving of WriteFileBytes, for any bytes and kind of file.
bool ReplaceFile(const std::filesystem::path& path, const void* pData, std::size_t nBytes, const char* pszKind,
                 std::string* pError) {
  auto fail = [&](int nError) {
    if (pError) *pError = PathForMessage(path) + ": " + SystemText(nError);
    return false;
  };
  int nError = 0;
  const std::filesystem::path target = SaveTarget(path, nError);
  if (target.empty()) return fail(nError);

  struct stat st {};
  bool bExists = false;
  std::string strNot;
  if (!MayWriteRegularFile(target, pszKind, bExists, st, nError, strNot)) {
    if (strNot.empty()) return fail(nError);
    if (pError) *pError = PathForMessage(path) + ": " + strNot;
    return false;
  }

  RemoveStaleTemporaries(target);
  std::filesystem::path tmp;
  const int fd = CreateTemporary(target, tmp);
  if (fd < 0) return fail(errno);
  auto discard = [&](int nWhy) {
    ::unlink(tmp.c_str());
    ::close(fd);
    return fail(nWhy);
  };
  if (!WriteAll(fd, static_cast<const std::uint8_t*>(pData), nBytes)) return discard(errno);
  if (bExists) {
    // The owner first: a change of owner clears the set-id bits that the mode restores.
    if ((st.st_uid != ::geteuid() || st.st_gid != ::getegid()) && ::fchown(fd, st.st_uid, st.st_gid) != 0) {
      // Only root may give a file away; anyone else's save belongs to them, as in an editor.
    }
    if (::fchmod(fd, st.st_mode & 07777) != 0) return discard(errno);
  }
  // Only bytes that reached the disk may replace the old file; the lock is held through
  // the rename, so no cleanup beside it takes the temporary away before.
  if (::fsync(fd) != 0) return discard(errno);
  if (::rename(tmp.c_str(), target.c_str()) != 0) return discard(errno);
  if (::close(fd) != 0) return fail(errno);
  // The rename itself is kept once the folder is on the disk.
  const int fdDir = ::open(tmp.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fdDir >= 0) {
    ::fsync(fdDir);
    ::close(fdDir);
  }
  return true;
}

// Appends to a regular file (made when missing); nothing else is opened, so a pipe
// without a reader never holds the writer.
bool AppendToFile(const std::filesystem::path& path, const void* pData, std::size_t nBytes, const char* pszKind,
                  std::string* pError) {
  auto fail = [&](int nError, const std::string& strNot = {}) {
    if (pError) *pError = PathForMessage(path) + ": " + (strNot.empty() ? SystemText(nError) : strNot);
    return false;
  };
  struct stat st {};
  bool bExists = false;
  int nError = 0;
  std::string strNot;
  if (!MayWriteRegularFile(path, pszKind, bExists, st, nError, strNot)) return fail(nError, strNot);
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return fail(errno);
  const FdCloser closer{fd};
  if (::fstat(fd, &st) != 0) return fail(errno);
  if (!S_ISREG(st.st_mode)) return fail(0, NotAFileText(st.st_mode, pszKind));
  if (!WriteAll(fd, static_cast<const std::uint8_t*>(pData), nBytes) || ::fsync(fd) != 0) return fail(errno);
  return true;
}

}  // namespace

bool WriteFileBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                    std::string* pError) {
  return ReplaceFile(path, bytes.data(), bytes.size(), "data-set file", pError);
}

bool WriteUserFile(const std::filesystem::path& path, std::string_view bytes, const char* pszKind,
                   std::string* pError, bool bAppend) {
  return bAppend ? AppendToFile(path, bytes.data(), bytes.size(), pszKind, pError)
                 : ReplaceFile(path, bytes.data(), bytes.size(), pszKind, pError);
}

}  // namespace veld
