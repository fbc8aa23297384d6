// The one mapping between an axis of a plot type and the parallel arrays that keep it.

#include "model/axis_settings.h"

namespace veld {

namespace {

// Pairs every field of the record with its array element; op(recordField, element)
// copies one way or the other.
template <class Settings, class Record, class Op>
void ZipAxis(Settings& s, int t, bool bX, Record& r, Op op) {
  // Returning auto& hands back the element itself, const when the settings are const, so one
  // helper serves both directions. The index is unchecked: t must be a valid plot type.
  const auto at = [t](auto& a) -> auto& { return a[static_cast<std::size_t>(t)]; };
  // Both arms of each conditional are members of the same type, so the result is a reference to
  // the array, not a copy. With bX false and t 3, dLastMin pairs with m_yLastMin[3]. A field added
  // to the record needs its own line here, or both directions drop it.
  op(r.dLastMin, at(bX ? s.m_xLastMin : s.m_yLastMin));
  op(r.dLastMax, at(bX ? s.m_xLastMax : s.m_yLastMax));
  op(r.dLinMin, at(bX ? s.m_xLinMin : s.m_yLinMin));
  op(r.dLinMax, at(bX ? s.m_xLinMax : s.m_yLinMax));
  op(r.dLogMin, at(bX ? s.m_xLogMin : s.m_yLogMin));
  op(r.dLogMax, at(bX ? s.m_xLogMax : s.m_yLogMax));
  op(r.dAutoLinMin, at(bX ? s.m_xAutoLinMin : s.m_yAutoLinMin));
  op(r.dAutoLinMax, at(bX ? s.m_xAutoLinMax : s.m_yAutoLinMax));
  op(r.dAutoLogMin, at(bX ? s.m_xAutoLogMin : s.m_yAutoLogMin));
  op(r.dAutoLogMax, at(bX ? s.m_xAutoLogMax : s.m_yAutoLogMax));
  op(r.bAutoLin, at(bX ? s.m_xAutoLin : s.m_yAutoLin));
  op(r.bAutoLog, at(bX ? s.m_xAutoLog : s.m_yAutoLog));
  op(r.nIntervals, at(bX ? s.m_xIntervals : s.m_yIntervals));
  op(r.nMinorLin, at(bX ? s.m_xMinorLin : s.m_yMinorLin));
  op(r.nMinorLog, at(bX ? s.m_xMinorLog : s.m_yMinorLog));
  op(r.nLabelStep, at(bX ? s.m_xLabelStep : s.m_yLabelStep));
  op(r.nGrid, at(bX ? s.m_xGrid : s.m_yGrid));
  op(r.strTitle, at(bX ? s.m_xTitles : s.m_yTitles));
}

}  // namespace

PlotAxisRecord AxisSettings::AxisRecord(int t, bool bX) const {
  PlotAxisRecord r;
  ZipAxis(*this, t, bX, r, [](auto& field, const auto& element) { field = element; });
  return r;
}

void AxisSettings::SetAxisRecord(int t, bool bX, const PlotAxisRecord& rec) {
  ZipAxis(*this, t, bX, rec, [](const auto& field, auto& element) { element = field; });
}

const AxisRange* AxisSettings::SpecialRange(SpecialAxisRange special) const {
  switch (special) {
    case SpecialAxisRange::Ratio:
      return &m_ratioRange;
    case SpecialAxisRange::NormLin:
      return &m_normLinRange;
    case SpecialAxisRange::NormLog:
      return &m_normLogRange;
    case SpecialAxisRange::TransLog:
      return &m_transLogRange;
    case SpecialAxisRange::EquivLin:
      return &m_equivLinRange;
    case SpecialAxisRange::None:
      break;
  }
  return nullptr;
}

AxisRange* AxisSettings::SpecialRange(SpecialAxisRange special) {
  // Casting const away is sound because this overload runs only on a non-const object.
  return const_cast<AxisRange*>(static_cast<const AxisSettings&>(*this).SpecialRange(special));
}

AxisScaleView AxisSettings::ScaleView(int t, bool bX, bool bLog, SpecialAxisRange special) const {
  const PlotAxisRecord r = AxisRecord(t, bX);
  AxisScaleView v;
  // A special range takes precedence over bLog for the limits and is one per data set, not one per
  // plot type.
  if (const AxisRange* p = SpecialRange(special))
    v = {p->dMin, p->dMax, p->dAutoMin, p->dAutoMax, 0, 0};
  else if (bLog)
    v = {r.dLogMin, r.dLogMax, r.dAutoLogMin, r.dAutoLogMax, 0, 0};
  else
    v = {r.dLinMin, r.dLinMax, r.dAutoLinMin, r.dAutoLinMax, 0, 0};
  // Replaces the two placeholder zeros above. The switch and minor count come from the axis record
  // even when a special range supplied the limits.
  v.bAuto = bLog ? r.bAutoLog : r.bAutoLin;
  v.nMinor = bLog ? r.nMinorLog : r.nMinorLin;
  return v;
}

void AxisSettings::SetScaleView(int t, bool bX, bool bLog, SpecialAxisRange special, const AxisScaleView& v) {
  // Starting from the stored record keeps the fields a view lacks, such as the title, grid and
  // other scale's limits, when the whole record is written back.
  PlotAxisRecord r = AxisRecord(t, bX);
  if (AxisRange* p = SpecialRange(special)) {
    p->dMin = v.dMin;
    p->dMax = v.dMax;
  } else if (bLog) {
    r.dLogMin = v.dMin;
    r.dLogMax = v.dMax;
  } else {
    r.dLinMin = v.dMin;
    r.dLinMax = v.dMax;
  }
  (bLog ? r.bAutoLog : r.bAutoLin) = v.bAuto;
  (bLog ? r.nMinorLog : r.nMinorLin) = v.nMinor;
  // Needed in the special-range case too, since the switch and minor count have so far changed
  // only in the local copy. For NormLog with bLog true on y of type 1, the limits went to
  // m_normLogRange, m_yLogMin[1] keeps its value, and v.bAuto reaches m_yAutoLog[1] here.
  SetAxisRecord(t, bX, r);
}

}  // namespace veld
