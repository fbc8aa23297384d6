#pragma once
// The data-set file (".vdr"): a header with the application title and a version,
// then the document's sections, field after field with nothing that names a
// section. Every field carries the first version that has it; a reader takes a
// field only from a file at least that new, and a field it does not take keeps the
// value the document had before (the defaults of a new document).
//
// CVeldDoc::Serialize runs the header and then the sections in file order. Each
// section is one function over the document and the archive that both writes and
// reads (the archive's mode decides), gated by the DataSetContext.
//
// What a file says is not trusted:
// - a count goes through CheckSeriesCount (series_io.h) or the archive's
//   CheckRemaining before anything is allocated for it, and never indexes past the
//   document's arrays (extra per-plot-type entries of a newer file are passed over);
// - an integer setting that holds -1 for "not set yet" (axis intervals, minor ticks)
//   is read with SignedWord, which keeps the -1 that Word would turn into 65535;
// - an older per-type well record that stops early says so through HasReadError:
//   one without periods, or with a capacity below its count, stops without running
//   out of memory.

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/program_version.h"
#include "platform/ui_services.h"

namespace veld {

class CArchive;
class CVeldDoc;
class UiServices;

// The major word of the header carries this flag; readers ignore it.
inline constexpr std::uint16_t kMajorWordFlag = 0x2000;

inline constexpr const char* kDataSetExtension = ".vdr";
inline constexpr const char* kDataSetDefaultExt = "vdr";
inline constexpr const char* kDataSetFileName = "*.vdr";
inline constexpr const char* kDataSetFileFilter = "VELDORAN-Windows (*.vdr)|*.vdr|All files (*.*)|*.*||";

// The file dialog of the data-set commands (File>Open, Save As, importing a well): one
// filter, name and set of flags for all of them.
inline FileDialogRequest DataSetFileDialogRequest(bool bOpen) {
  FileDialogRequest rq;
  rq.bOpen = bOpen;
  rq.strDefaultExt = kDataSetDefaultExt;
  rq.strFileName = kDataSetFileName;
  rq.strFilter = kDataSetFileFilter;
  rq.bHideReadOnly = true;
  rq.bPromptOverwrite = true;
  return rq;
}
// File>Open offers the older keyword data sets ("*.dat") beside the data-set files.
inline constexpr const char* kOpenFileFilter =
    "VELDORAN-Windows (*.vdr)|*.vdr|VELDORAN-DOS (*.dat)|*.dat|All files (*.*)|*.*||";
// True for a path File>Open reads as an older keyword data set.
inline bool IsDosDataSetPath(const std::filesystem::path& path) {
  std::string strExt = path.extension().string();
  for (char& c : strExt) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return strExt == ".dat";
}
// A path at least this long does not fit the name field of the file dialogs.
inline constexpr std::size_t kFileDialogNameBuffer = 260;

// A data set holds at most this many wells: the file counts them in a WORD.
inline constexpr int kMaxWells = 0xFFFF;

// The largest file a data set can be; a larger one is refused before any of it is
// read. From the limits of the format:
// - well records: at most 2 x 65535 (the WORD count of the wells; the older form
//   counts pumping and observation wells apart), each with at most 65535 pumping
//   periods and 65535 observations of five DBL each, under 4 KiB of fixed fields and
//   five text fields;
// - results: at most 2^31 - 1 observation points over the whole data set (a LONG
//   count), a residual and a sorted residual each;
// - text: a STR field holds at most 2^32 - 1 characters, 10 length bytes and two
//   bytes a character in the 16-bit form; outside the wells a data set has fewer than
//   128 text fields;
// - everything else (settings, per-plot-type records, the family block, solution
//   records) stays under 1 MiB.
// The text fields, whose length the format leaves to 32 bits, make this about 5.6 PB;
// the reader takes a file piece by piece as its fields ask, so a file below the bound
// costs only what its fields describe.
namespace data_set_limits {
inline constexpr std::uint64_t kWellRecords = 2 * std::uint64_t{kMaxWells};
inline constexpr std::uint64_t kTextFieldBytes = 10 + 2 * std::uint64_t{0xFFFFFFFF};
inline constexpr std::uint64_t kWellRecordBytes =
    10 * std::uint64_t{0x10000} * 8 + 4096 + 5 * kTextFieldBytes;
inline constexpr std::uint64_t kResultBytes = 2 * std::uint64_t{0x7FFFFFFF} * 8;
inline constexpr std::uint64_t kOtherBytes = 128 * kTextFieldBytes + (1 << 20);
}  // namespace data_set_limits
inline constexpr std::uint64_t kMaxDataSetFileBytes =
    data_set_limits::kWellRecords * data_set_limits::kWellRecordBytes + data_set_limits::kResultBytes +
    data_set_limits::kOtherBytes;

// What the reader and the writer tell the user.
inline constexpr const char* kMsgInvalidFileFormat = "Invalid File Format!";
inline constexpr const char* kMsgCannotSaveVersion = "Unable to save document (invalid version number).";
inline constexpr const char* kMsgLowResourcesSave =
    "Unable to save this data set with low resources available.";
inline constexpr const char* kMsgNoWellsInFile = "File contains no wells.";
inline constexpr const char* kMsgTooManyWells = "A data set holds at most 65535 wells.";
// The class library's standard texts for an open or a save that failed.
inline constexpr const char* kMsgFailedToOpen = "Failed to open document.";
inline constexpr const char* kMsgUnexpectedFormat = "Unexpected file format.";
inline constexpr const char* kMsgFailedToSave = "Failed to save document.";

// The version of the data set being read or written, and what earlier sections
// told the reader that later ones need.
struct DataSetContext {
  int nMajor = kProgramMajor;      // low byte of the major word
  int nMinor = kProgramMinor;      // the minor word
  int nVersion = kProgramVersion;  // nMajor * 256 + nMinor
  // Per-plot-type records in the file (the count of the display words, section 9);
  // the document keeps plot types 1..14 and passes over any beyond.
  int nPlotTypes = 14;

  // True when a field introduced with version nGate is in the file.
  bool Has(int nGate) const { return nVersion >= nGate; }
};

// The version as the user sees it: "4.05", "4.50", "0.05".
std::string VersionText(int nMajor, int nMinor);

// The header. Writing: the title and the two version words, or, when the major
// number is below 1, the invalid-version message and nothing at all. Reading: the
// title and the version into ctx; false (after the reader's message) when the file
// is not a data set or has no valid version.
bool WriteDataSetHeader(CArchive& ar, int nMajor, int nMinor, UiServices& ui);
bool ReadDataSetHeader(CArchive& ar, DataSetContext& ctx, UiServices& ui);

// Sections 2 to 15, the document's settings, in file order.
void SerializeAnnotations(CVeldDoc& doc, CArchive& ar, const DataSetContext& ctx);         // 2
void SerializeAquiferGeometry(CVeldDoc& doc, CArchive& ar, const DataSetContext& ctx);     // 3
void SerializeBoundaries(CVeldDoc& doc, CArchive& ar, const DataSetContext& ctx);          // 4
void SerializeAquitards(CVeldDoc& doc, CArchive& ar, const DataSetContext& ctx);           // 5
void SerializeUnits(CVeldDoc& doc, CArchive& ar, const DataSetContext& ctx);               // 6
void SerializeViewOptions(CVeldDoc& doc, CArchive& ar, const DataSetContext& ctx);         // 7
void SerializeRecomputeFlag(CVeldDoc& doc, CArchive& ar, const DataSetContext& ctx);       // 8
void SerializePlotDisplay(CVeldDoc& doc, CArchive& ar, DataSetContext& ctx);               // 9
void SerializeSolutionSelection(CVeldDoc& doc, CArchive& ar, const DataSetContext& ctx);   // 10
void SerializeDerivativeSettings(CVeldDoc& doc, CArchive& ar, const DataSetContext& ctx);  // 11
void SerializeCurveOptions(CVeldDoc& doc, CArchive& ar, const DataSetContext& ctx);        // 12
void SerializePageSetup(CVeldDoc& doc, CArchive& ar, const DataSetContext& ctx);           // 13
void SerializeLegendAndReport(CVeldDoc& doc, CArchive& ar, const DataSetContext& ctx);     // 14
void SerializeEstimationSettings(CVeldDoc& doc, CArchive& ar, const DataSetContext& ctx);  // 15

// Solution codes that later versions renumbered: the code a stored one stands for now.
std::uint32_t RenumberRetiredSolutionCode(std::uint32_t nCode);

// The name of the next numbered copy of a data set: "test.vdr" gives "test(1).vdr",
// "test(4).vdr" gives "test(5).vdr", each number raised further while bExists says a
// file of that name is there. Empty when the path does not end in ".vdr".
std::string NumberedCopyPath(const std::string& strPath,
                             const std::function<bool(const std::string&)>& bExists);

}  // namespace veld
