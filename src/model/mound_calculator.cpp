/*
 * Loads a recharge-mound solution with a calculator's inputs and tabulates the water-table rise at
 * the centre of the recharge area as a text or HTML report. WriteMoundReport calls SetMoundInputs
 * before it evaluates anything, and the last rise it computes travels in MoundReport to
 * MoundReportQuestion. The solution keeps the inputs afterwards, so a caller that needs the
 * earlier ones has to restore them. The two copy helpers duplicate boundary lists, one into new
 * objects and one into existing ones.
 */
#include "model/mound_calculator.h"

#include "model/aq_boundary.h"
#include "model/contour_grid.h"
#include "model/text_page.h"
#include "solutions/sol_hantush1967_mound.h"

namespace veld {

std::vector<std::unique_ptr<CAQBoundary>> CopyBoundaries(
    const std::vector<std::unique_ptr<CAQBoundary>>& from) {
  std::vector<std::unique_ptr<CAQBoundary>> to;
  for (const auto& p : from) {
    // A null entry still yields a default boundary, so the copy keeps the length of the source and
    // each side keeps its index.
    to.push_back(std::make_unique<CAQBoundary>());
    if (p) p->CopyTo(*to.back());
  }
  return to;
}

void CopyBoundariesInto(const std::vector<std::unique_ptr<CAQBoundary>>& from,
                        std::vector<std::unique_ptr<CAQBoundary>>& to) {
  // Stops at the end of the shorter list and skips a pair with a null on either side; the objects
  // in the target list stay in place, so pointers to them remain valid.
  for (size_t i = 0; i < from.size() && i < to.size(); ++i)
    if (from[i] && to[i]) from[i]->CopyTo(*to[i]);
}

bool SetMoundInputs(CSolutionBase& sol, const MoundContourRecord& rec) {
  if (!dynamic_cast<CSolHantush1967CircularMound*>(&sol) &&
      !dynamic_cast<CSolHantush1967RectangularMound*>(&sol))
    return false;
  ApplyMoundRecord(sol, rec);
  if (!rec.pBoundaries) sol.ArrangeBoundaries({});
  // The boundaries act only when the calculator enables them, as in the contour grid.
  sol.m_bImageWellsOn = sol.m_bImageWells && rec.mound.m_bMoundBoundaries != 0;
  SolutionWell centre;
  centre.dX = rec.mound.m_dMoundX;
  centre.dY = rec.mound.m_dMoundY;
  sol.SetObservationWell(centre);
  return true;
}

MoundReport WriteMoundReport(CSolutionBase& sol, const MoundContourRecord& rec, const std::string& strLength,
                             const std::string& strTime, bool bHtml, const ReportStamp& stamp) {
  MoundReport report;
  // Chooses only the wording and the dimensions printed. A solution of neither mound type is
  // refused by the next call, which leaves the text empty and the rise 0.
  const bool bRect = dynamic_cast<CSolHantush1967RectangularMound*>(&sol) != nullptr;
  if (!SetMoundInputs(sol, rec)) return report;
  const CalculatorReportForm f(bHtml);
  const char* pszL = strLength.c_str();
  const char* pszT = strTime.c_str();
  std::string& str = report.strText;
  str = f.Start();
  str += f.Title(bRect ? "Transient Water-Table Rise Beneath a Rectangular Recharge Area"
                       : "Transient Water-Table Rise Beneath a Circular Recharge Area");
  str += f.n + f.Title("Groundwater Mounding Solution by Hantush (1967)");
  str += f.p + f.Title("Aquifer Properties:");
  str += f.n + PrintfText("\tHydraulic conductivity, K = %g %s/%s", rec.mound.m_dMoundK, pszL, pszT);
  str += f.n + PrintfText("\tSpecific yield, Sy = %g", rec.mound.m_dMoundSy);
  str += f.n + PrintfText("\tInitial saturated thickness, h(0) = %g %s", rec.mound.m_dMoundB, pszL);
  str += f.p + f.Title("Recharge Area Properties:");
  str += f.n + PrintfText("\tRecharge rate, w = %g %s/%s", rec.mound.m_dMoundW, pszL, pszT);
  str += f.n + PrintfText("\tSimulation time, t = %g %s", rec.dT, pszT);
  str += f.n + PrintfText("\tTime when recharge stops, t(0) = %g %s", rec.mound.m_dMoundT0, pszT);
  str += f.n + PrintfText("\tX coordinate at center of recharge area, X = %g %s", rec.mound.m_dMoundX, pszL);
  str += f.n + PrintfText("\tY coordinate at center of recharge area, Y = %g %s", rec.mound.m_dMoundY, pszL);
  if (bRect) {
    str += f.n + PrintfText("\tLength in x direction, l = %g %s", rec.mound.m_dMoundXL, pszL);
    str += f.n + PrintfText("\tLength in y direction, a = %g %s", rec.mound.m_dMoundYL, pszL);
  } else {
    str += f.n + PrintfText("\tRadius of recharge area, R = %g %s", rec.mound.m_dMoundR, pszL);
  }
  str += f.p + f.Title("Water-Table Rise at Center of Recharge Area:");
  if (bHtml) {
    str += "\n<table border=\"1\">";
    str += PrintfText("\n<tr><td>t (%s)</td><td>h (%s)</td></tr>", pszT, pszL);
  } else {
    str += f.n + PrintfText("\tt (%s)\th (%s)", pszT, pszL) + f.n + "\t-------\t------";
  }
  for (int i = 1; i <= kMoundReportRows; ++i) {
    // With rec.dT = 5 the rows fall at 0.5, 1, 1.5 and so on to 5. The last row is the simulation
    // time, so dLastRise leaves the loop as the rise at that time.
    const double t = i * rec.dT * 0.1;
    report.dLastRise = sol.EvaluateAt(t);
    str += bHtml ? PrintfText("\n<tr><td>%g</td><td>%g</td></tr>", t, report.dLastRise)
                 : f.n + PrintfText("\t%g\t%g", t, report.dLastRise);
  }
  if (bHtml) str += "\n</table>";
  // Strictly less: recharge that stops exactly at the simulation time gives no note. With a stop
  // at 2 and rec.dT = 5, the rows from 2.5 on lie in the recovery.
  if (rec.mound.m_dMoundT0 < rec.dT)
    str += PrintfText("\n\tNote: recovery begins after %g %s.", rec.mound.m_dMoundT0, pszT);
  str += f.Rule();
  str += (bRect ? std::string("\n") : f.n) + ReportFooterLine(stamp) + f.n;
  str += f.End();
  return report;
}

// Needs the record the report was written from, because the time quoted comes from the record and
// the rise from the report.
std::string MoundReportQuestion(const MoundReport& report, const MoundContourRecord& rec,
                                const std::string& strLength, const std::string& strTime) {
  return PrintfText("Water-table rise at center of recharge area is %g %s after %g %s.", report.dLastRise,
                    strLength.c_str(), rec.dT, strTime.c_str()) +
         "\n\nWould you like to view the report?";
}

}  // namespace veld
