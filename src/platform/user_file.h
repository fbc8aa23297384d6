#pragma once
// The one way a file the user names is read whole (a data set, an older keyword data
// set, an import text file, a logo bitmap) and written (an export, a report, a grid),
// and the path as a message shows it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace veld {

// What a reader of a file the user names takes, and how it hears of the reading.
struct UserFileLimits {
  std::uint64_t nMaxBytes = 0;   // the most the format can hold; a larger file is refused unread
  const char* pszKind = "file";  // in the reason: "a named pipe, not a <kind>"
  // Sees the first piece read (all of a small file, nothing of an empty one); a non-empty
  // answer refuses the file with that reason before the rest is read or room is made for it.
  std::function<std::string(std::string_view)> fnCheckStart;
  // Bytes read so far and in all, after each piece; false stops the reading.
  std::function<bool(std::uint64_t, std::uint64_t)> fnProgress;
};

// Only a regular file is read, looked at before it is opened, so a folder, a named pipe
// or a device is refused without waiting; a file larger than the limit is refused before
// any of it is read; the bytes are read once, into the string returned. False with the
// reason ("<path>: <why>") in *pError.
bool ReadUserFile(const std::filesystem::path& path, const UserFileLimits& limits, std::string& bytes,
                  std::string* pError = nullptr);

// Why ReadUserFile would refuse the path before reading any of it (what it is, when not a
// regular file; its size, when over the limit; the system's reason, when it cannot be
// looked at), as "<path>: <why>"; empty when it would read it.
std::string UserFileRefusal(const std::filesystem::path& path, const UserFileLimits& limits);

// Writes the bytes to a file the user names, as a data set is saved (WriteFileBytes in
// platform/archive.h): only a regular file or a new one is written, a folder, named pipe
// or device is refused without opening it ("a named pipe, not a <kind>"), and a write
// that fails (a full disk) leaves the old file and is told. With bAppend the bytes go
// at the end of the file in place. False with the reason ("<path>: <why>") in *pError.
bool WriteUserFile(const std::filesystem::path& path, std::string_view bytes, const char* pszKind,
                   std::string* pError = nullptr, bool bAppend = false);

// A path as a message shows it: a very long one keeps its start and its end.
std::string PathForMessage(const std::filesystem::path& path);

}  // namespace veld
