#pragma once
// The sections of the data-set file that follow the settings (16 to 32): named
// parameters, wells, the values after them, the slug-test block, the per-plot-type
// axis records and titles, colours, fonts, grid settings, then (not in a template
// load) match options, the Quick Neuman family block, the parameter record, the
// estimation results, the solution records and the forward-solution flag.
//
// Each function writes or reads by the archive's mode, gated by the version in the
// DataSetContext. Those that can stop a load return false after their message; the
// caller then returns with the document's load-failed flag still set.
//
// Counts read from a file are checked against the bytes that remain before anything
// is allocated for them, and values beyond the room the document keeps for them are
// read past rather than stored.

#include <cstdint>
#include <string>
#include <vector>

#include "model/data_set_file.h"

namespace veld {

class CArchive;
class CVeldDoc;

// What the reader tells the user when a section stops a load.
inline constexpr const char* kMsgWellReadError = "Error occurred while reading well no. %d";
inline constexpr const char* kMsgPumpingWellReadError = "Error occurred while reading pumping well data!";
inline constexpr const char* kMsgObsWellReadError = "Error occurred while reading obs. well data!";
inline constexpr const char* kMsgNeumanCurvesReadError =
    "Error occurred while reading Neuman partial penetration curves!";

// Sizes of the Quick Neuman family tables in the file: 19 x 19 and 19 x 25 floats.
inline constexpr int kFamilyTableBytesA = 1444;
inline constexpr int kFamilyTableBytesB = 1900;

// Parameters of the record that the writer stores in section 29, and the count that
// files without the count word hold.
inline constexpr int kStoredRecordParams = 15;
inline constexpr int kRecordParamsBeforeCount = 6;

void SerializeNamedParameters(CVeldDoc& doc, CArchive& ar, const DataSetContext& ctx);   // 16
bool SerializeWells(CVeldDoc& doc, CArchive& ar, const DataSetContext& ctx);             // 17
void SerializeDataSetValues(CVeldDoc& doc, CArchive& ar, const DataSetContext& ctx);     // 18
void SerializeSlugBlock(CVeldDoc& doc, CArchive& ar, const DataSetContext& ctx);         // 19
void SerializeAxisRecords(CVeldDoc& doc, CArchive& ar, const DataSetContext& ctx);       // 20
void SerializeAxisExtras(CVeldDoc& doc, CArchive& ar, const DataSetContext& ctx);        // 21
void SerializeTitleVariants(CVeldDoc& doc, CArchive& ar, const DataSetContext& ctx);     // 22
void SerializeTitleArrays(CVeldDoc& doc, CArchive& ar, const DataSetContext& ctx);       // 23
void SerializeColoursAndStyles(CVeldDoc& doc, CArchive& ar, const DataSetContext& ctx);  // 24
void SerializeFonts(CVeldDoc& doc, CArchive& ar, const DataSetContext& ctx);             // 25
void SerializeGridSettings(CVeldDoc& doc, CArchive& ar, const DataSetContext& ctx);      // 26
void SerializeMatchOptions(CVeldDoc& doc, CArchive& ar, const DataSetContext& ctx);      // 27
void SerializeFamilyBlock(CVeldDoc& doc, CArchive& ar, const DataSetContext& ctx);       // 28
// Returns the count m of the stored positions, which section 30 needs.
int SerializeParameterRecord(CVeldDoc& doc, CArchive& ar, const DataSetContext& ctx);  // 29
bool SerializeEstimationResults(CVeldDoc& doc, CArchive& ar, const DataSetContext& ctx,
                                int nRecordParams);                                     // 30
void SerializeSolutionRecords(CVeldDoc& doc, CArchive& ar, const DataSetContext& ctx);  // 31
void SerializeForwardFlag(CVeldDoc& doc, CArchive& ar, const DataSetContext& ctx);      // 32

// The string-array record of the title arrays: a WORD count (0xFFFF and a 32-bit
// count when larger), then the strings. A reader holds the first nKeep strings and
// the count of all of them.
struct StringArray {
  std::vector<std::string> strings;
  std::uint64_t nCount = 0;
};
void WriteStringArray(CArchive& ar, const std::string* pFirst, int nCount);
StringArray ReadStringArray(CArchive& ar, std::size_t nKeep);

}  // namespace veld
