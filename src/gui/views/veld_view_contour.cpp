// CVeldView: contour grids of the data set and of the recharge-mound calculators.

#include "gui/views/veld_view.h"
#include "model/mound_contour_record.h"

namespace veld {

// The grid itself comes with the contour grid wizard; until then the Contour
// buttons of the mound calculators have nothing to draw.
int CVeldView::OnCircularMoundGrid(const MoundContourRecord&) { return 0; }
int CVeldView::OnRectangularMoundGrid(const MoundContourRecord&) { return 0; }

}  // namespace veld
