#pragma once
// ViewStateRecord: the view state that the data set keeps: the plot type of the
// active view, its View > Options switches and the axis kind (linear or logarithmic)
// of every plot type. The view-options section of the data-set file stores the plot
// type and the switches, the plot-display section the axis kinds. View > Options
// edits the switches (CVeldDoc::ApplyViewOptions), the view's plot-type and axis
// commands the rest.

#include <array>

#include "model/axis_settings.h"

namespace veld {

struct ViewStateRecord {
  int m_nPlotType = kViewErrorLog;  // a new data set opens on its error log
  std::array<int, 11> m_viewOptions{1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
  std::array<int, kAxisPlotTypes> m_xLogAxis{0, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  std::array<int, kAxisPlotTypes> m_yLogAxis{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 1, 0, 0, 0};
  bool operator==(const ViewStateRecord&) const = default;
};

}  // namespace veld
