#include "platform/archive.h"
#include "platform/user_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <fstream>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

using namespace veld;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Stored(const auto& fnWrite) {
  CArchive ar;
  fnWrite(ar);
  return ar.TakeBuffer();
}

// A record written and read by one function, the way the model's classes do it.
struct Record {
  std::string strName;
  int nWord = 0;
  int nSigned = 0;
  std::int32_t nInt = 0;
  long nLong = 0;
  unsigned nByte = 0;
  double dValue = 0.0;
  std::vector<double> values;
  COLORREF clr = 0;
  std::uint8_t raw[3] = {};

  void Serialize(CArchive& ar) {
    ar.Str(strName);
    ar.Word(nWord);
    ar.SignedWord(nSigned);
    ar.Int(nInt);
    ar.Long(nLong);
    ar.Byte(nByte);
    ar.Dbl(dValue);
    ar.List(values);
    ar.Color(clr);
    ar.Bytes(raw, sizeof raw);
  }
};

Record SampleRecord() {
  Record r;
  r.strName = "Well 1";
  r.nWord = 0x1234;
  r.nSigned = -2;
  r.nInt = -5;
  r.nLong = 0x01020304;
  r.nByte = 0xAB;
  r.dValue = 1.5;
  r.values = {1.0, -2.0};
  r.clr = 0x00FF8040;
  r.raw[0] = 7, r.raw[1] = 8, r.raw[2] = 9;
  return r;
}

// The same record written out by hand, field by field, little-endian.
// clang-format off
const Bytes kSampleBytes = {
    6, 'W', 'e', 'l', 'l', ' ', '1',   // STR
    0x34, 0x12,                        // WORD
    0xFE, 0xFF,                        // WORD -2
    0xFB, 0xFF, 0xFF, 0xFF,            // INT -5
    0x04, 0x03, 0x02, 0x01,            // LONG
    0xAB,                              // BYTE
    0, 0, 0, 0, 0, 0, 0xF8, 0x3F,      // DBL 1.5
    2, 0,                              // LIST count
    0, 0, 0, 0, 0, 0, 0xF0, 0x3F,      //   1.0
    0, 0, 0, 0, 0, 0, 0x00, 0xC0,      //   -2.0
    0x40, 0x80, 0xFF, 0x00,            // COLOR
    7, 8, 9,                           // raw bytes
};
// clang-format on

}  // namespace

TEST(Archive, EveryEncodingHasItsExactBytesAndReadsBack) {
  Record out = SampleRecord();
  CArchive arStore;
  ASSERT_TRUE(arStore.IsStoring());
  out.Serialize(arStore);
  EXPECT_EQ(arStore.GetBuffer(), kSampleBytes);

  CArchive arLoad(kSampleBytes);
  ASSERT_TRUE(arLoad.IsLoading());
  Record in;
  in.values = {9.0, 9.0, 9.0, 9.0};  // resized to the stored count
  in.Serialize(arLoad);
  EXPECT_TRUE(arLoad.IsAtEnd());
  EXPECT_EQ(in.strName, out.strName);
  EXPECT_EQ(in.nWord, out.nWord);
  EXPECT_EQ(in.nSigned, -2);
  EXPECT_EQ(in.nInt, out.nInt);
  EXPECT_EQ(in.nLong, out.nLong);
  EXPECT_EQ(in.nByte, out.nByte);
  EXPECT_EQ(in.dValue, out.dValue);
  EXPECT_EQ(in.values, out.values);
  EXPECT_EQ(in.clr, out.clr);
  EXPECT_EQ(Bytes(in.raw, in.raw + 3), Bytes(out.raw, out.raw + 3));
}

TEST(Archive, WordTruncatesOnWritingAndZeroExtendsOnReading) {
  struct Case {
    int nStored;
    std::uint8_t lo, hi;
    int nZeroExtended;
    int nSignExtended;
  };
  const Case cases[] = {
      {-1, 0xFF, 0xFF, 65535, -1},
      {70000, 0x70, 0x11, 70000 - 65536, 70000 - 65536},
      {0x8000, 0x00, 0x80, 0x8000, -0x8000},
      {-65536, 0x00, 0x00, 0, 0},
  };
  for (const Case& c : cases) {
    int n = c.nStored;
    Bytes bytes = Stored([&](CArchive& ar) { ar.Word(n); });
    EXPECT_EQ(bytes, (Bytes{c.lo, c.hi})) << c.nStored;
    CArchive ar(bytes);
    int nBack = 0;
    ar.Word(nBack);
    EXPECT_EQ(nBack, c.nZeroExtended) << c.nStored;
    CArchive ar2(bytes);
    ar2.SignedWord(nBack);
    EXPECT_EQ(nBack, c.nSignExtended) << c.nStored;
  }
}

TEST(Archive, DoublesKeepEveryBit) {
  const double values[] = {
      0.0, -0.0, 1e-310, -1.7976931348623157e308, 0.1, std::numeric_limits<double>::infinity()};
  for (double d : values) {
    Bytes bytes = Stored([&](CArchive& ar) { ar.WriteDouble(d); });
    CArchive ar(bytes);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(ar.ReadDouble()), std::bit_cast<std::uint64_t>(d));
  }
}

TEST(Archive, StringLengthTakesThreeFormsAtItsBoundaries) {
  struct Case {
    std::size_t nLength;
    Bytes prefix;
  };
  const Case cases[] = {
      {0, {0x00}},
      {254, {0xFE}},
      {255, {0xFF, 0xFF, 0x00}},
      {0xFFFD, {0xFF, 0xFD, 0xFF}},
      {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
      {0x10005, {0xFF, 0xFF, 0xFF, 0x05, 0x00, 0x01, 0x00}},
  };
  for (const Case& c : cases) {
    std::string str(c.nLength, 'x');
    if (!str.empty()) str.back() = 'y';
    Bytes bytes = Stored([&](CArchive& ar) { ar.Str(str); });
    ASSERT_EQ(bytes.size(), c.prefix.size() + c.nLength) << c.nLength;
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + c.prefix.size()), c.prefix) << c.nLength;
    CArchive ar(bytes);
    EXPECT_EQ(ar.ReadString(), str) << c.nLength;
    EXPECT_TRUE(ar.IsAtEnd());
  }
}

TEST(Archive, SixteenBitStringsAreRead) {
  // 0xFF, 0xFFFE announces 16-bit characters; the length follows in each of its forms.
  auto wide = [](Bytes length, std::size_t nChars) {
    Bytes b = {0xFF, 0xFE, 0xFF};
    for (std::uint8_t x : length) b.push_back(x);
    for (std::size_t i = 0; i < nChars; ++i) {
      b.push_back(i + 1 == nChars ? 0xFC : 'a');  // ends in u-umlaut
      b.push_back(0x00);
    }
    b.push_back(0x2A);  // a following byte field
    return b;
  };
  struct Case {
    Bytes length;
    std::size_t nChars;
  };
  const Case cases[] = {
      {{3}, 3}, {{0}, 0}, {{0xFF, 0x2C, 0x01}, 300}, {{0xFF, 0xFF, 0xFF, 0x04, 0, 0, 0}, 4}};
  for (const Case& c : cases) {
    CArchive ar(wide(c.length, c.nChars));
    std::string strExpected = c.nChars ? std::string(c.nChars - 1, 'a') + "\xC3\xBC" : "";
    EXPECT_EQ(ar.ReadString(), strExpected) << c.nChars;
    EXPECT_EQ(ar.ReadByte(), 0x2A);
  }

  // Text that the ANSI page can hold goes back into a file in the one-byte form.
  CArchive ar(Bytes{0xFF, 0xFE, 0xFF, 2, 0xAC, 0x20, 'x', 0});
  std::string str = ar.ReadString();
  EXPECT_EQ(str,
            "\xE2\x82\xAC"
            "x");  // euro sign, x
  EXPECT_EQ(Stored([&](CArchive& a) { a.Str(str); }), (Bytes{2, 0x80, 'x'}));
}

TEST(Archive, TextOutsideTheAnsiPageSurvivesInSixteenBitForm) {
  struct Case {
    const char* pszUtf8;
    bool bAnsi;
  };
  const Case cases[] = {
      {"D\xC3\xBCsseldorf", true},            // Duesseldorf with u-umlaut: 1252 holds it
      {"\xE2\x82\xAC 5", true},               // the euro sign is 0x80 in 1252
      {"D\xC3\xBCsseldorf \xCE\xB2", false},  // Greek beta is not in 1252
      {"\xE2\x88\x9A"
       "t",
       false},                      // square root sign
      {"\xF0\x9F\x98\x80", false},  // beyond 16 bits: a surrogate pair
  };
  for (const Case& c : cases) {
    std::string str = c.pszUtf8;
    Bytes bytes = Stored([&](CArchive& ar) { ar.Str(str); });
    ASSERT_GE(bytes.size(), 3u);
    const bool bWide = bytes[0] == 0xFF && bytes[1] == 0xFE && bytes[2] == 0xFF;
    EXPECT_EQ(bWide, !c.bAnsi) << c.pszUtf8;
    CArchive ar(bytes);
    EXPECT_EQ(ar.ReadString(), str) << c.pszUtf8;
    EXPECT_TRUE(ar.IsAtEnd());
  }
  // The beta string: 12 UTF-16 units after the mark, beta as 0x03B2.
  Bytes bytes = Stored([](CArchive& ar) { ar.WriteString("D\xC3\xBCsseldorf \xCE\xB2"); });
  EXPECT_EQ(bytes.size(), 4u + 2 * 12);
  EXPECT_EQ(bytes[3], 12);
  EXPECT_EQ(bytes[4 + 2], 0xFC);
  EXPECT_EQ(bytes[4 + 22], 0xB2);
  EXPECT_EQ(bytes[4 + 23], 0x03);
}

TEST(Archive, ListIsResizedToTheStoredCount) {
  std::vector<double> empty;
  std::vector<double> three = {1, 2, 3};
  Bytes bytes = Stored([&](CArchive& ar) {
    ar.List(empty);
    ar.List(three);
  });
  EXPECT_EQ(bytes.size(), 2u + 2 + 3 * 8);
  CArchive ar(bytes);
  std::vector<double> a = {5, 6};
  std::vector<double> b;
  ar.List(a);
  ar.List(b);
  EXPECT_TRUE(a.empty());
  EXPECT_EQ(b, three);

  // The count is a WORD: a longer list is cut at 65535 values, the file stays readable.
  std::vector<double> huge(70000, 1.0);
  CArchive arBig;
  arBig.List(huge);
  arBig.WriteWord(0x55AA);
  CArchive arBack(arBig.TakeBuffer());
  std::vector<double> back;
  arBack.List(back);
  EXPECT_EQ(back.size(), 65535u);
  EXPECT_EQ(arBack.ReadWord(), 0x55AA);
}

TEST(Archive, EveryTruncationRaisesEndOfFile) {
  Bytes full = kSampleBytes;
  // Append the long-length string forms so their length fields are cut too.
  Bytes more = Stored([](CArchive& ar) {
    ar.WriteString(std::string(300, 'z'));
    ar.WriteString("\xCE\xB2\xCE\xB2");
    ar.WriteString(std::string(0xFFFE, 'q'));
  });
  full.insert(full.end(), more.begin(), more.end());
  for (std::size_t n = 0; n < full.size(); n += (n < kSampleBytes.size() + 400 ? 1 : 997)) {
    CArchive ar(Bytes(full.begin(), full.begin() + n));
    try {
      Record r;
      r.Serialize(ar);
      std::string str;
      ar.Str(str);
      ar.Str(str);
      ar.Str(str);
      ADD_FAILURE() << "no exception for " << n << " bytes";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.GetCause(), CArchiveException::Cause::EndOfFile) << n;
      EXPECT_LE(e.GetOffset(), n);
    }
  }
}

TEST(Archive, CorruptLengthsFailBeforeAllocating) {
  struct Case {
    const char* pszWhat;
    Bytes bytes;
    CArchiveException::Cause cause;
  };
  const Case cases[] = {
      {"ANSI string of 4 GB",
       {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a'},
       CArchiveException::Cause::EndOfFile},
      {"16-bit string of 4 G characters",
       {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 0},
       CArchiveException::Cause::EndOfFile},
      {"16-bit string with an odd byte left",
       {0xFF, 0xFE, 0xFF, 2, 'a', 0, 'b'},
       CArchiveException::Cause::EndOfFile},
      {"16-bit mark twice", {0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF, 0, 0}, CArchiveException::Cause::BadFormat},
      {"length byte only", {0xFF}, CArchiveException::Cause::EndOfFile},
  };
  for (const Case& c : cases) {
    CArchive ar(c.bytes);
    try {
      ar.ReadString();
      ADD_FAILURE() << c.pszWhat;
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.GetCause(), c.cause) << c.pszWhat;
      EXPECT_EQ(e.GetOffset(), 0u) << c.pszWhat;
    }
  }

  // A list that claims more values than remain leaves the target alone.
  CArchive ar(Bytes{0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F});
  std::vector<double> values = {4.0};
  EXPECT_THROW(ar.ReadList(values), CArchiveException);
  EXPECT_EQ(values, std::vector<double>{4.0});
}

namespace {
// A folder of the test's own, emptied first.
std::filesystem::path EmptyFolder(const char* pName) {
  const std::filesystem::path dir = std::filesystem::path(VELD_TEST_OUTPUT_DIR) / pName;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}
}  // namespace

TEST(Archive, FilesAreReadWholeAndReplacedWhole) {
  namespace fs = std::filesystem;
  const fs::path dir = EmptyFolder("archive_test");
  const fs::path file = dir / "a.vdr";

  std::string strError;
  ASSERT_TRUE(WriteFileBytes(file, Bytes{1, 2, 3}, &strError)) << strError;
  ASSERT_TRUE(WriteFileBytes(file, kSampleBytes, &strError)) << strError;
  Bytes back;
  ASSERT_TRUE(ReadFileBytes(file, back, &strError)) << strError;
  EXPECT_EQ(back, kSampleBytes);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);  // no temporary left

  EXPECT_FALSE(ReadFileBytes(dir / "missing.vdr", back, &strError));
  EXPECT_NE(strError.find("missing.vdr"), std::string::npos);
  EXPECT_EQ(back, kSampleBytes);  // untouched on failure
  EXPECT_FALSE(WriteFileBytes(dir / "no" / "such" / "dir.vdr", kSampleBytes, &strError));
  Bytes empty;
  ASSERT_TRUE(WriteFileBytes(file, empty, &strError));
  ASSERT_TRUE(ReadFileBytes(file, back, &strError));
  EXPECT_TRUE(back.empty());
}

TEST(Archive, AFileIsReadPieceByPieceAsTheFieldsAskForIt) {
  const std::filesystem::path file = EmptyFolder("archive_stream_test") / "fields.bin";
  CArchive out;
  out.WriteWord(0x1234);
  out.WriteString(std::string(300, 'x'));  // longer than a piece
  out.WriteDouble(2.5);
  out.WriteString("\u20ac uro");  // the 16-bit form
  std::vector<std::uint8_t> block(40);
  for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::uint8_t>(i);
  out.WriteBytes(block.data(), block.size());
  out.WriteInt(-7);
  ASSERT_TRUE(WriteFileBytes(file, out.GetBuffer()));

  // Pieces of 3 bytes put every field across the edge of a piece somewhere.
  for (std::size_t nChunk : {std::size_t{1}, std::size_t{3}, std::size_t{64}, std::size_t{1} << 16}) {
    std::string strError;
    auto pIn = CArchive::OpenForLoad(file, 1000, &strError, nChunk);
    ASSERT_TRUE(pIn) << strError;
    CArchive& in = *pIn;
    EXPECT_EQ(in.GetRemaining(), out.GetBuffer().size());
    EXPECT_EQ(in.ReadWord(), 0x1234);
    EXPECT_EQ(in.ReadString(), std::string(300, 'x'));
    EXPECT_EQ(in.ReadDouble(), 2.5);
    EXPECT_EQ(in.ReadString(), "\u20ac uro");
    std::vector<std::uint8_t> back(block.size());
    in.ReadBytes(back.data(), back.size());
    EXPECT_EQ(back, block);
    EXPECT_EQ(in.ReadInt(), -7);
    EXPECT_TRUE(in.IsAtEnd());
    EXPECT_THROW(in.ReadByte(), CArchiveException);
  }

  // A file larger than the bound is refused before anything of it is read.
  std::string strError;
  EXPECT_FALSE(CArchive::OpenForLoad(file, out.GetBuffer().size() - 1, &strError));
  EXPECT_EQ(strError, file.string() + ": " + std::to_string(out.GetBuffer().size()) +
                          " bytes, more than any data set can be (at most " +
                          std::to_string(out.GetBuffer().size() - 1) + " bytes)");
  EXPECT_TRUE(CArchive::OpenForLoad(file, out.GetBuffer().size()));
}

namespace {
std::vector<std::string> Names(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}
}  // namespace

// A save killed after its temporary file was made leaves that file; the next save beside
// it removes it, and only it: a temporary another save holds, and names that only look
// alike, stay.
TEST(Archive, TheNextSaveRemovesWhatAKilledSaveLeft) {
  namespace fs = std::filesystem;
  const fs::path dir = EmptyFolder("archive_killed_save");
  const fs::path file = dir / "a.vdr";
  std::string strError;
  ASSERT_TRUE(WriteFileBytes(file, Bytes{1, 2, 3}, &strError)) << strError;

  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const Bytes big(std::size_t{256} << 20, 7);
    WriteFileBytes(file, big);
    ::_exit(0);
  }
  // Killed as soon as its temporary file is there.
  bool bSeen = false;
  for (int i = 0; i < 20000 && !bSeen; ++i) {
    bSeen = Names(dir).size() > 1;
    if (!bSeen) ::usleep(500);
  }
  ::kill(pid, SIGKILL);
  int nStatus = 0;
  ::waitpid(pid, &nStatus, 0);
  ASSERT_TRUE(bSeen);
  ASSERT_TRUE(WIFSIGNALED(nStatus));
  ASSERT_EQ(Names(dir).size(), 2u);  // the file and what the killed save left

  // Names that only look like a temporary file, and one that a save holds.
  const std::vector<std::string> kept = {".a.vdr.1234567~", ".a.vdr.1234567g~", ".b.vdr.12345678~",
                                         "a.vdr.12345678~", ".a.vdr.12345678"};
  for (const std::string& str : kept) std::ofstream(dir / str) << "x";
  const fs::path held = dir / ".a.vdr.0badf00d~";
  std::ofstream(held) << "x";
  const int fd = ::open(held.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);

  ASSERT_TRUE(WriteFileBytes(file, Bytes{4, 5}, &strError)) << strError;
  std::vector<std::string> expected = kept;
  expected.push_back("a.vdr");
  expected.push_back(held.filename().string());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(dir), expected);
  ::close(fd);
  Bytes back;
  ASSERT_TRUE(ReadFileBytes(file, back, &strError));
  EXPECT_EQ(back, (Bytes{4, 5}));
}

// Two programs saving one file at the same time: neither takes the other's temporary for
// one a killed save left (between its creation and its lock, or between the end of its
// writing and its rename), so every save of both succeeds and the file is one of them whole.
TEST(Archive, TwoSaversOfOneFileBothSucceedEveryTime) {
  namespace fs = std::filesystem;
  const fs::path dir = EmptyFolder("archive_two_savers");
  const fs::path file = dir / "shared.vdr";
  constexpr int kSaves = 400;
  pid_t pids[2] = {};
  for (int k = 0; k < 2; ++k) {
    pids[k] = ::fork();
    ASSERT_GE(pids[k], 0);
    if (pids[k] == 0) {
      const Bytes bytes(std::size_t{16} << 10, static_cast<std::uint8_t>(k + 1));
      int nFailed = 0;
      for (int i = 0; i < kSaves; ++i) nFailed += WriteFileBytes(file, bytes) ? 0 : 1;
      ::_exit(std::min(nFailed, 250));
    }
  }
  for (pid_t pid : pids) {
    int nStatus = 0;
    ::waitpid(pid, &nStatus, 0);
    ASSERT_TRUE(WIFEXITED(nStatus));
    EXPECT_EQ(WEXITSTATUS(nStatus), 0) << "saves that failed";
  }
  Bytes back;
  ASSERT_TRUE(ReadFileBytes(file, back));
  ASSERT_EQ(back.size(), std::size_t{16} << 10);
  EXPECT_TRUE(std::all_of(back.begin(), back.end(), [&](std::uint8_t b) { return b == back[0]; }));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// A name of 250 bytes (the longest a folder takes is 255) is saved in place, and what a
// killed save of it left is known for its temporary and removed by the next save.
TEST(Archive, ANameNearTheLongestIsSavedInPlace) {
  namespace fs = std::filesystem;
  const fs::path dir = EmptyFolder("archive_long_name");
  const std::string strName = std::string(246, 'n') + ".vdr";
  const fs::path file = dir / strName;
  std::string strError;
  ASSERT_TRUE(WriteFileBytes(file, Bytes{1, 2, 3}, &strError)) << strError;
  const fs::path left = dir / ("." + strName.substr(0, 244) + ".0badf00d~");
  std::ofstream(left) << "x";
  ASSERT_TRUE(fs::exists(left));
  ASSERT_TRUE(WriteFileBytes(file, Bytes{4, 5}, &strError)) << strError;
  Bytes back;
  ASSERT_TRUE(ReadFileBytes(file, back, &strError)) << strError;
  EXPECT_EQ(back, (Bytes{4, 5}));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// Temporaries that killed saves left, filling the disk: the next save removes them first
// and finds room. Needs a small file system of its own (a tmpfs, mounted where allowed).
TEST(Archive, StaleTemporariesThatFillTheDiskMakeRoomForTheSave) {
  namespace fs = std::filesystem;
  const fs::path dir = EmptyFolder("archive_full_disk");
  if (::system(("mount -t tmpfs -o size=512k tmpfs '" + dir.string() + "' 2>/dev/null").c_str()) != 0)
    GTEST_SKIP() << "no tmpfs may be mounted here";
  struct Unmount {
    fs::path dir;
    ~Unmount() { (void)::system(("umount '" + dir.string() + "'").c_str()); }
  } unmount{dir};
  const fs::path file = dir / "a.vdr";
  const Bytes bytes(std::size_t{200} << 10, 9);
  std::string strError;
  ASSERT_TRUE(WriteFileBytes(file, bytes, &strError)) << strError;
  // Killed saves' temporaries until the disk is full.
  for (int i = 0;; ++i) {
    char sz[32];
    std::snprintf(sz, sizeof sz, ".a.vdr.%08x~", i);
    std::ofstream out(dir / sz, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) break;
  }
  const Bytes next(std::size_t{100} << 10, 4);
  ASSERT_TRUE(WriteFileBytes(file, next, &strError)) << strError;
  Bytes back;
  ASSERT_TRUE(ReadFileBytes(file, back, &strError)) << strError;
  EXPECT_EQ(back, next);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// The one reader of files a user names: what is not a regular file, or is larger than the
// format holds, is refused before it is opened or read, at once; a refusal of the first
// piece stops the reading; the progress hears of every piece.
TEST(Archive, UserFilesAreReadOnceWithinTheirLimits) {
  namespace fs = std::filesystem;
  const fs::path dir = EmptyFolder("archive_user_file");
  const fs::path fifo = dir / "pipe.txt";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path big = dir / "big.txt";
  std::ofstream(big) << "x";
  fs::resize_file(big, std::uintmax_t{2} << 30);  // sparse
  UserFileLimits limits;
  limits.nMaxBytes = std::uint64_t{1} << 30;
  limits.pszKind = "text file";
  struct Case {
    fs::path path;
    std::string strWhy;
  };
  for (const Case& c : {Case{fifo, "a named pipe, not a text file"}, Case{dir, "a folder, not a text file"},
                        Case{"/dev/zero", "a device, not a text file"},
                        Case{big, "2147483648 bytes, more than any text file can be (at most 1073741824 bytes)"},
                        Case{dir / "absent.txt", "No such file or directory"}}) {
    std::string bytes = "unchanged", strError;
    EXPECT_FALSE(ReadUserFile(c.path, limits, bytes, &strError));
    EXPECT_EQ(strError, c.path.string() + ": " + c.strWhy);
    EXPECT_EQ(bytes, "unchanged");
  }
  fs::remove(big);

  // 40 MiB in pieces: the progress hears each, ending at the whole; a refusal of the
  // first piece ends the reading there.
  const fs::path text = dir / "text.txt";
  const std::string strText(std::size_t{40} << 20, 'a');
  std::ofstream(text, std::ios::binary) << strText;
  std::vector<std::uint64_t> steps;
  limits.fnProgress = [&](std::uint64_t nDone, std::uint64_t nTotal) {
    EXPECT_EQ(nTotal, strText.size());
    steps.push_back(nDone);
    return true;
  };
  std::string bytes, strError;
  ASSERT_TRUE(ReadUserFile(text, limits, bytes, &strError)) << strError;
  EXPECT_EQ(bytes, strText);
  ASSERT_GE(steps.size(), 3u);
  EXPECT_EQ(steps.back(), strText.size());
  EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
  steps.clear();
  limits.fnCheckStart = [](std::string_view start) {
    return start.empty() || start[0] != 'a' ? std::string("no") : std::string("not wanted");
  };
  EXPECT_FALSE(ReadUserFile(text, limits, bytes, &strError));
  EXPECT_EQ(strError, text.string() + ": not wanted");
  EXPECT_TRUE(steps.empty());
  // An empty file is shown to the check as nothing.
  const fs::path empty = dir / "empty.txt";
  std::ofstream{empty};
  EXPECT_FALSE(ReadUserFile(empty, limits, bytes, &strError));
  EXPECT_EQ(strError, empty.string() + ": no");

  // A path too long to show whole keeps its start and its end.
  const std::string strLong = "/start/" + std::string(5000, 'x') + "/end.txt";
  const std::string strShown = PathForMessage(strLong);
  EXPECT_LT(strShown.size(), 300u);
  EXPECT_EQ(strShown.rfind("/start/xxx", 0), 0u);
  EXPECT_EQ(strShown.substr(strShown.size() - 8), "/end.txt");
  EXPECT_NE(strShown.find("..."), std::string::npos);
  EXPECT_EQ(PathForMessage("/short/path.vdr"), "/short/path.vdr");
}
