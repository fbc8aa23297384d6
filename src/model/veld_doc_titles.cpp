// Axis titles: the transform-dependent templates, the titles of every plot
// type and their composition with the units.

#include <string_view>

#include "model/veld_doc.h"

namespace veld {

namespace {

// The titles are kept as the data-set file has always held them: a caret
// raises the next character, and the exponents one half and one quarter are
// the code page 437 bytes 0xAB and 0xAC, which read as "«" and "¬" in the
// file's own code page. They become "½" and "¼" only when shown.
constexpr const char* kHalf = "\u00AB";
constexpr const char* kQuarter = "\u00AC";

// Index into m_strDispTitles of the title of displacement transform D, -1 for
// the fixed title of transform 3.
int DispTemplate(int D) {
  switch (D) {
    case 1:
      return 1;  // "Corrected Displacement"
    case 2:
      return 3;  // "Normalized Head"
    case 3:
      return -1;
    case 5:
      return 5;  // "Equivalent Drawdown"
    default:
      return 0;  // "Displacement"
  }
}

constexpr const char* kTransformedDisplacement = "Transformed Displacement";

// The first of the three time titles of time transform T.
size_t TimeTemplate(int T) {
  return T == 1 ? 3 : T == 2 ? 6 : 0;
}

// The exponent characters after a caret, as they are shown.
std::string ShowExponents(const std::string& str) {
  std::string out;
  out.reserve(str.size());
  const std::string_view half(kHalf), quarter(kQuarter);
  for (size_t i = 0; i < str.size();) {
    if (i > 0 && str[i - 1] == '^') {
      const std::string_view rest(str.data() + i, str.size() - i);
      if (rest.starts_with(half)) {
        out += "\u00BD";
        i += half.size();
        continue;
      }
      if (rest.starts_with(quarter)) {
        out += "\u00BC";
        i += quarter.size();
        continue;
      }
    }
    out += str[i++];
  }
  return out;
}

void AppendUnit(std::string& strTitle, const std::string& strUnit, int nLabelUnits) {
  if (strUnit.empty()) return;
  if (nLabelUnits == 0)
    strTitle += " (" + strUnit + ")";
  else if (nLabelUnits == 1)
    strTitle += " in " + strUnit;
}

// The y title of plot type 2 follows that of plot type 1 for the plain and
// the corrected displacement while a pumping test shows its composite plot.
bool CompositeFollows(const CVeldDoc& d, int D) {
  return (D != 2 && D != 3 && D != 5) && d.m_nTestType == kTestPumping && d.m_nPlotType == kViewComposite;
}

}  // namespace

void CVeldDoc::InitAxisTitles() {
  m_strTimeTitles = {"Time",          "Time, t/r^2", "Time",      "Adjusted Time", "Adjusted Time, t/r^2",
                     "Adjusted Time", "Time t/t'",   "Time t/t'", "Time t/t'"};
  m_strDispTitles = {
      "Displacement",       "Corrected Displacement", "Residual Displacement", "Normalized Head", "",
      "Equivalent Drawdown"};
  const std::string strHalf(kHalf), strQuarter(kQuarter);
  m_xTitles = {"",
               "Time",
               "Time, t/r^2",
               "Time",
               "Displacement",
               "Weighted Residual",
               "Time",
               "Time",
               "Time^" + strHalf,
               "Time^" + strQuarter,
               "Time",
               "Time^-^" + strHalf,
               "Time, t/t'",
               "Agarwal Equivalent Time",
               "Radial Distance"};
  m_yTitles = {"",
               "Displacement",
               "Displacement",
               "Residual",
               "Residual",
               "Standard Normal Deviate",
               "Discharge",
               "Derivative",
               "Displacement",
               "Displacement",
               "Displacement",
               "Displacement",
               "Residual Drawdown",
               "Recovery",
               "Displacement"};
}

void CVeldDoc::StoreAxisTitles() {
  const int T = (m_nTransformCode >> 8) & 0xFF;
  const int D = m_nTransformCode & 0xFF;
  const size_t k = TimeTemplate(T);
  m_xTitles[kViewDisplacementTime] = m_strTimeTitles[k];
  m_xTitles[kViewComposite] = m_strTimeTitles[k + 1];
  m_xTitles[kViewDerivativeTime] = m_strTimeTitles[k + 2];
  const int j = DispTemplate(D);
  m_yTitles[kViewDisplacementTime] =
      j < 0 ? std::string(kTransformedDisplacement) : m_strDispTitles[static_cast<size_t>(j)];
  if (CompositeFollows(*this, D)) m_yTitles[kViewComposite] = m_yTitles[kViewDisplacementTime];
}

void CVeldDoc::LoadAxisTitles() {
  const int T = (m_nTransformCode >> 8) & 0xFF;
  const int D = m_nTransformCode & 0xFF;
  const size_t k = TimeTemplate(T);
  m_strTimeTitles[k] = m_xTitles[kViewDisplacementTime];
  m_strTimeTitles[k + 1] = m_xTitles[kViewComposite];
  m_strTimeTitles[k + 2] = m_xTitles[kViewDerivativeTime];
  const int j = DispTemplate(D);
  if (j >= 0)
    m_strDispTitles[static_cast<size_t>(j)] =
        CompositeFollows(*this, D) ? m_yTitles[kViewComposite] : m_yTitles[kViewDisplacementTime];
}

void CVeldDoc::GetAxisTitles(int t, std::string& strX, std::string& strY) {
  StoreAxisTitles();
  if (!IsPlotMode(t)) {
    strX.clear();
    strY.clear();
    return;
  }
  strX = m_xTitles[static_cast<size_t>(t)];
  strY = m_yTitles[static_cast<size_t>(t)];
  const std::string& L = m_strLengthUnits;
  const std::string& Tu = m_strTimeUnits;
  const int D = m_nTransformCode & 0xFF;
  const std::uint32_t nCode = GetSolutionCode();

  std::string u;
  switch (t) {
    case kViewComposite:
      u = Tu + "/" + L + "^2";
      break;
    case kViewResidualSimulated:
    case kViewNormalProbability:
    case kViewDistanceDrawdown:
      u = L;
      break;
    case kViewLinearFlow:
      u = Tu + "^" + kHalf;
      break;
    case kViewBilinearFlow:
      u = Tu + "^" + kQuarter;
      break;
    case kViewSphericalFlow:
      u = Tu + "^-^" + kHalf;
      break;
    case kViewResidualDrawdown:
      break;
    default:
      // The recovery lines put t/t', which has no unit, on the x axis of the plot types 1
      // and 7; the residual plots keep elapsed time.
      if ((t != kViewDisplacementTime && t != kViewDerivativeTime) || !IsRecoveryCode(nCode)) u = Tu;
      break;
  }
  AppendUnit(strX, u, m_nXLabelUnits);
  strX = ShowExponents(strX);

  // The rate unit as a label: "cu." labels are written as a cube.
  auto rateUnit = [&] {
    return m_strRateUnitText.find("cu.") != std::string::npos
               ? m_strRateVolumeUnits + "^3/" + m_strRateTimeUnits
               : m_strRateUnitText;
  };
  // (Units are built by appending: GCC 12 warns falsely about "1/" + a string.)
  std::string strPerTime = "1/";
  strPerTime += Tu;
  std::string w;
  if (t == kViewNormalProbability) {
    // a standard normal deviate has no unit
  } else if (t == kViewDischargeTime) {
    w = rateUnit();
  } else if (t == kViewDerivativeTime) {
    const bool bLog = m_bSlugDerivOfLog != 0;
    if (m_nTestType != kTestSlug) {
      strY += " ds/d(log(t))";
      w = L;
    } else if (D == 2 || D == 3) {
      strY += bLog ? " d(log(H/H(0)))/dt" : " dH/H(0)/d(log(t))";
      w = bLog ? strPerTime : "";
    } else {
      strY += bLog ? " d(log(H))/dt" : " dH/d(log(t))";
      w = bLog ? strPerTime : L;
    }
  } else {
    w = L;
    if (D == 2 || D == 3) {
      w += '/';
      w += L;  // a ratio of lengths
    } else if (D == 4 && !IsRecoveryPlot(t)) {
      w += '/';
      w += rateUnit();
    } else if (D == 5) {
      w = Tu;
    }
  }
  AppendUnit(strY, w, m_nYLabelUnits);
}

}  // namespace veld
