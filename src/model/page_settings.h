#pragma once
// PageSettings: the page, legend and report settings of the data set: the margins,
// header and footer of printed pages, the legend's logo and contents, and the
// sections of the Report. The page-setup section of the data-set file stores the
// margins, the header and footer switches and texts and the logo; the legend-and-
// report section the legend and report switches. File > Page Setup edits the
// margins and switches (CVeldDoc::ApplyPageSettings), the Format Report sheet the
// header and footer texts and the report switches, the Format Plot sheet the legend.

#include <array>
#include <string>

namespace veld {

struct PageSettings {
  double m_dTopMargin = 0.5, m_dBottomMargin = 0.5, m_dLeftMargin = 0.5, m_dRightMargin = 0.5;  // inches
  int m_bShowHeader = 1;
  int m_bShowFooter = 1;
  // File > Page Setup: the y-axis title of a printed plot is rotated (else stacked).
  int m_bRotateYLabel = 1;
  std::string m_strHeaderLeft, m_strHeaderRight, m_strFooterLeft, m_strFooterRight;
  std::string m_strLogoPath;
  int m_bShowLogo = 0;
  // Legend: title, file time stamp, project info, aquifer data, well data, shadow.
  std::array<int, 6> m_legendShow{1, 1, 1, 1, 1, 1};
  // Report: title, project info, aquifer data, well data.
  std::array<int, 4> m_reportShow{1, 1, 1, 1};
  int m_bLegendBeside = 0;

  // The values File > Page Setup edits (margins, header and footer switches, rotated
  // y-axis title) taken from another data set's settings; the rest stays.
  void TakePageSetup(const PageSettings& from) {
    m_dTopMargin = from.m_dTopMargin;
    m_dBottomMargin = from.m_dBottomMargin;
    m_dLeftMargin = from.m_dLeftMargin;
    m_dRightMargin = from.m_dRightMargin;
    m_bShowHeader = from.m_bShowHeader;
    m_bShowFooter = from.m_bShowFooter;
    m_bRotateYLabel = from.m_bRotateYLabel;
  }
  bool operator==(const PageSettings&) const = default;
};

}  // namespace veld
