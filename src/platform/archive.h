#pragma once
// The data-set file is a flat run of little-endian fields with no tags, so one
// serialization function per class writes and reads the same field order:
//
//   void CWell::Serialize(CArchive& ar) {
//     ar.Str(m_strName);
//     ar.Word(m_nType);      // 16 bits: truncated on storing, zero-extended on loading
//     ar.Dbl(m_dRadius);
//     ar.List(m_familyValues);
//   }
//
// Each of these stores or loads depending on the archive's mode. The plain
// ReadX / WriteX calls are there for code that must do different things in the
// two modes. Field encodings:
//   STR   length (1 byte below 255; else 0xFF + 16 bits below 0xFFFE; else 0xFF,
//         0xFFFF + 32 bits), then the Windows-1252 bytes. Text that 1252 cannot
//         hold is written as a 16-bit string: 0xFF, 0xFFFE, the length in UTF-16
//         units in the same scheme, then UTF-16LE. Both forms are read.
//   WORD  16 bits; BYTE 8 bits; INT and LONG 32 bits; DBL an IEEE 754 double;
//   LIST  a WORD count n, then n DBL; COLOR an INT holding 0x00BBGGRR.
// There are no << / >> operators on purpose: an int member may be a WORD or an INT
// in the file, and the field's name at the call site says which.
//
// Reading never runs past the end of the data and never allocates for a length
// before checking it against the bytes that remain: a short or corrupt file raises
// CArchiveException. A file is read as the fields ask for it (OpenForLoad), so a
// reader that stops early, or ignores what follows the last field, has read only
// what it needed. Text inside the program is UTF-8.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/colorref.h"

namespace veld {

class CArchiveException : public std::runtime_error {
public:
  enum class Cause {
    EndOfFile,  // the data end inside a field
    BadFormat,  // a field holds something no writer produces
  };
  CArchiveException(Cause cause, std::size_t nOffset, const std::string& strDetail);

  Cause GetCause() const { return m_cause; }
  std::size_t GetOffset() const { return m_nOffset; }  // where the failing field starts

private:
  Cause m_cause;
  std::size_t m_nOffset;
};

class CArchive {
public:
  enum Mode { store, load };

  // An empty archive in store mode.
  CArchive();
  // An archive in load mode over the given bytes.
  explicit CArchive(std::vector<std::uint8_t> bytes);
  ~CArchive();
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  // An archive in load mode over a file, which is read piece by piece as the fields
  // ask for it (nChunk bytes at a time, more when one field is longer). Only a regular
  // file of at most nMaxBytes is opened: a folder, a named pipe or a device, or a
  // larger file, is refused before anything of it is read, as is a file that cannot
  // be opened; null then, with the reason in *pError ("<path>: <why>"). A named pipe
  // never makes this wait for a writer.
  static std::unique_ptr<CArchive> OpenForLoad(const std::filesystem::path& path, std::uint64_t nMaxBytes,
                                               std::string* pError = nullptr, std::size_t nChunk = 1 << 16);

  bool IsStoring() const { return m_mode == store; }
  bool IsLoading() const { return m_mode == load; }

  // The bytes written so far (store mode) or being read (load mode over bytes).
  const std::vector<std::uint8_t>& GetBuffer() const { return m_buf; }
  std::vector<std::uint8_t> TakeBuffer() {
    m_nPos = m_nSize = m_nBufStart = 0;
    return std::move(m_buf);
  }
  std::size_t GetPosition() const { return m_nPos; }  // read position
  std::size_t GetRemaining() const { return m_nSize - m_nPos; }
  bool IsAtEnd() const { return m_nPos >= m_nSize; }
  // Raises end of file unless nBytes more can be read: a reader checks a count it
  // took from the file against what remains before it allocates for it.
  void CheckRemaining(std::uint64_t nBytes) const { Need(nBytes, m_nPos); }

  // --- writing -----------------------------------------------------------------
  void WriteByte(std::uint8_t n);
  void WriteWord(std::uint16_t n);
  void WriteInt(std::int32_t n);
  void WriteLong(std::int32_t n) { WriteInt(n); }
  void WriteDouble(double d);
  void WriteString(std::string_view strUtf8);
  // At most 65535 values fit behind the WORD count; a longer list is cut there so
  // that the file stays readable.
  void WriteList(const std::vector<double>& values);
  void WriteColor(COLORREF clr) { WriteInt(static_cast<std::int32_t>(clr)); }
  void WriteBytes(const void* p, std::size_t n);

  // --- reading (each raises CArchiveException on short or corrupt data) ----------
  std::uint8_t ReadByte();
  std::uint16_t ReadWord();       // zero-extended: a stored -1 reads 65535
  std::int16_t ReadSignedWord();  // sign-extended: a stored -1 reads -1
  std::int32_t ReadInt();
  std::int32_t ReadLong() { return ReadInt(); }
  double ReadDouble();
  std::string ReadString();
  void ReadList(std::vector<double>& values);  // resized to exactly the stored count
  COLORREF ReadColor() { return static_cast<COLORREF>(ReadInt()); }
  void ReadBytes(void* p, std::size_t n);

  // --- one call for both modes -------------------------------------------------------
  void Str(std::string& str) {
    if (IsStoring())
      WriteString(str);
    else
      str = ReadString();
  }
  // An integer member kept as 16 bits: its low 16 bits are stored; it loads zero-extended.
  template <std::integral T>
  void Word(T& n) {
    if (IsStoring())
      WriteWord(static_cast<std::uint16_t>(n));
    else
      n = static_cast<T>(ReadWord());
  }
  // The same field read back sign-extended (a stored -1 stays -1).
  template <std::integral T>
  void SignedWord(T& n) {
    if (IsStoring())
      WriteWord(static_cast<std::uint16_t>(n));
    else
      n = static_cast<T>(ReadSignedWord());
  }
  template <std::integral T>
  void Int(T& n) {
    if (IsStoring())
      WriteInt(static_cast<std::int32_t>(n));
    else
      n = static_cast<T>(ReadInt());
  }
  template <std::integral T>
  void Long(T& n) {
    Int(n);
  }
  template <std::integral T>
  void Byte(T& n) {
    if (IsStoring())
      WriteByte(static_cast<std::uint8_t>(n));
    else
      n = static_cast<T>(ReadByte());
  }
  void Dbl(double& d) {
    if (IsStoring())
      WriteDouble(d);
    else
      d = ReadDouble();
  }
  void List(std::vector<double>& values) {
    if (IsStoring())
      WriteList(values);
    else
      ReadList(values);
  }
  void Color(COLORREF& clr) {
    if (IsStoring())
      WriteColor(clr);
    else
      clr = ReadColor();
  }
  void Bytes(void* p, std::size_t n) {
    if (IsStoring())
      WriteBytes(p, n);
    else
      ReadBytes(p, n);
  }

private:
  class CFileSource;

  // Makes sure n more bytes can be read, else raises end of file at nFieldStart.
  void Need(std::uint64_t n, std::size_t nFieldStart) const;
  // The next n bytes (which Need has allowed), moved past: a pointer into the buffer,
  // valid until the next read.
  const std::uint8_t* Take(std::size_t n, std::size_t nFieldStart);
  // Copies the next n bytes (which Need has allowed) to p and moves past them.
  void TakeInto(void* p, std::size_t n, std::size_t nFieldStart);
  // Over a file: makes the buffer hold the n bytes from the read position on.
  void Refill(std::size_t n, std::size_t nFieldStart);
  // Reads an unsigned little-endian number of 1..8 bytes.
  std::uint64_t TakeLittleEndian(int nBytes, std::size_t nFieldStart);
  // Store mode: n more bytes at the end of the buffer, for a field to fill at once.
  std::uint8_t* Extend(std::size_t n);
  void WriteStringLength(std::uint32_t n);
  // The length of a string; bWide tells whether 16-bit characters were announced.
  std::uint32_t ReadStringLength(bool& bWide, std::size_t nFieldStart);

  Mode m_mode;
  // Store mode: the bytes written. Load mode: the bytes from position m_nBufStart on
  // (all of them over bytes, the part read last over a file).
  std::vector<std::uint8_t> m_buf;
  std::size_t m_nBufStart = 0;
  std::size_t m_nPos = 0;   // read position from the start of the data
  std::size_t m_nSize = 0;  // load mode: the length of the data
  std::unique_ptr<CFileSource> m_pFile;
};

// Reads a whole file; false (with a reason when pError is given) if it cannot be
// opened or read.
bool ReadFileBytes(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes,
                   std::string* pError = nullptr);

// Saves the bytes as an editor saves a file: written to a new file in the same
// folder, flushed to the disk and renamed over the old one, so that a failed save
// leaves the old file byte for byte. The new file keeps the old one's mode bits
// (and owner, where the system allows); a path that is a symbolic link keeps the
// link and replaces its target. A file that no one may write (no write bit, or no
// write access for this user) is refused with the system's reason, as is anything
// that is not a regular file.
bool WriteFileBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                    std::string* pError = nullptr);

}  // namespace veld
