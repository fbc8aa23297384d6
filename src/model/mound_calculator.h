#pragma once
// The recharge-mound calculators (circular and rectangular recharge area): what the document
// hands a calculator dialog and takes back after OK, how a mound solution is given the
// calculator's inputs, and the report of the rise at the centre of the recharge area.

#include <memory>
#include <string>
#include <vector>

#include "model/mound_contour_record.h"
#include "model/report_writer.h"

namespace veld {

class CAQBoundary;
class CSolutionBase;

struct MoundDialogRequest {
  int bRectangular = 0;
  std::string strLengthUnits;
  std::string strTimeUnits;
  // The calculator's values; a dialog keeps its own simulation time t (1 when it opens)
  // and the boundaries below. Its R or l and a are used by the circular or rectangular one.
  MoundContourRecord inputs;
  // Copies of the document's four mound boundaries (A-B, B-C, C-D, D-A).
  std::vector<std::unique_ptr<CAQBoundary>> boundaries;
  // The document's current solution while the dialog is open: the mound solution.
  CSolutionBase* pSolution = nullptr;
};

// Copies of four boundaries, or of as many as there are.
std::vector<std::unique_ptr<CAQBoundary>> CopyBoundaries(
    const std::vector<std::unique_ptr<CAQBoundary>>& from);
// Copies the boundaries into the existing objects of to, side by side.
void CopyBoundariesInto(const std::vector<std::unique_ptr<CAQBoundary>>& from,
                        std::vector<std::unique_ptr<CAQBoundary>>& to);

// Gives a mound solution the record's inputs as the contour grid does (ApplyMoundRecord),
// their image wells only when the record enables them, and the centre as the point of
// evaluation. False, and nothing changed, when the solution is no mound solution.
bool SetMoundInputs(CSolutionBase& sol, const MoundContourRecord& rec);

// The rise at the report's times: i × t / 10 for i = 1 to 10.
inline constexpr int kMoundReportRows = 10;

struct MoundReport {
  std::string strText;     // the report file, text or HTML
  double dLastRise = 0.0;  // the rise at t, for the closing message
};

// The report of the rise at the centre of the recharge area over time. The solution (a mound
// solution; an empty report for any other) takes the record's inputs first.
MoundReport WriteMoundReport(CSolutionBase& sol, const MoundContourRecord& rec, const std::string& strLength,
                             const std::string& strTime, bool bHtml, const ReportStamp& stamp);

// The message after a report was written: the rise at t and the offer to open the file.
std::string MoundReportQuestion(const MoundReport& report, const MoundContourRecord& rec,
                                const std::string& strLength, const std::string& strTime);

}  // namespace veld
