#pragma once
// MoundSettings: the inputs of the recharge-mound calculators (Tools>Mounding) that a
// data set keeps: aquifer, recharge area and its centre, the time recharge stops, and
// how the image wells of the calculators' own boundaries are summed. The document is
// one (CVeldDoc derives from it; CVeldDoc::Mound() hands the whole record); the
// calculators' boundaries stay the document's own objects. The data-set file stores
// the aquifer, area and time values in the section of values after the wells; the
// boundary switch, tolerance and limit live in the user's profile. The calculator
// dialog edits a copy (MoundContourRecord holds one) and hands it back on OK.

namespace veld {

struct MoundSettings {
  double m_dMoundK = 1.0, m_dMoundSy = 0.1, m_dMoundB = 1.0, m_dMoundW = 0.01;
  double m_dMoundX = 0.0, m_dMoundY = 0.0, m_dMoundR = 1.0, m_dMoundXL = 1.0;
  double m_dMoundYL = 1.0, m_dMoundT0 = 1.0;
  int m_bMoundBoundaries = 0;
  double m_dMoundTolerance = 1e-5;
  int m_nMoundReflectionLimit = 1000;
  bool operator==(const MoundSettings&) const = default;
};

}  // namespace veld
