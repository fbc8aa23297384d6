// Profile defaults of a new document and the preference writers of the
// dialogs, both driven by the one table of profile entries below.

#include <algorithm>
#include <array>
#include <charconv>

#include "model/annotations_record.h"
#include "model/doc_profile.h"
#include "model/units.h"
#include "platform/mul_div.h"

namespace veld {

namespace {

// A target member of the document, as a function returning a reference to it.
// clang-format off
#define VELD_FIELD(expr) +[](CVeldDoc& d) -> auto& { return d.expr; }
// Wraps the font in a FontSizeTarget, so that ReadEntry and WriteEntry take their font-size branch
// instead of the plain int one: reading sets nPointSize, writing converts back from the screen
// height. The unary plus turns the captureless lambda into an ordinary function pointer, which the
// target can store.
#define VELD_FONT(member) FontSizeTarget{+[](CVeldDoc& d) -> FontRecord& { return d.member; }}
// clang-format on

constexpr BoundaryTarget SideType(int bMound, int nSide) {
  // The side index follows the keys AB, BC, CD, DA as 0 to 3, and bMound chooses the mound's sides
  // over the aquifer's. SideType(1, 2) is therefore the type of the mound side CD.
  return {bMound, nSide, BoundaryTarget::Type};
}
// Corners A to D are 0 to 3. One corner entry stands for a coordinate that two sides share:
// CornerX(0, 0), the key AX, is read into X1 of side AB and into X2 of side DA.
constexpr BoundaryTarget CornerX(int bMound, int nCorner) {
  return {bMound, nCorner, BoundaryTarget::X};
}
// The Y counterpart of CornerX, with the same numbering; SetCorner tells the two apart by the part
// stored here.
constexpr BoundaryTarget CornerY(int bMound, int nCorner) {
  return {bMound, nCorner, BoundaryTarget::Y};
}

using W = ProfileWriter;

// Curve kinds in m_curveColors, m_curveStyles and m_curveThickness.
enum CurveKind { kTypeCurve, kFamily, kTheisCurve, kFittedLine, kDerivativeCurve, kDischargeCurve };

// The blue, grey and red of the curve colour defaults.
#define VELD_BLUE "16711680"
// The texts are decimal COLORREF values, which hold blue, green and red from the high byte to the
// low one. 8421504 is 0x808080, so the three channels are equal.
#define VELD_GREY "8421504"
// Red is the lowest byte of a COLORREF, so full red is plain 255, while full blue is 255 * 65536 =
// 16711680.
#define VELD_RED "255"

// Every entry: first those a new document reads, in their reading order, then
// those only written. The defaults are texts as the profile holds them.
const std::array kEntries = std::to_array<ProfileEntry>({
    // Annotations and the aquitard thicknesses.
    {"Settings", "Company", "", VELD_FIELD(m_strCompany)},
    {"Settings", "Client", "", VELD_FIELD(m_strClient)},
    {"Settings", "ProjNo", "", VELD_FIELD(m_strProjNo)},
    {"Settings", "Location", "", VELD_FIELD(m_strLocation)},
    {"Settings", "TestWell", "", VELD_FIELD(m_strTestWell)},
    {"Settings", "ObsWell", "", VELD_FIELD(m_strObsWell)},
    {"Settings", "TestDate", "", VELD_FIELD(m_strTestDate)},
    {"Settings", "AquitardThickness1", "1", VELD_FIELD(m_dAquitardThickness1), W::Match},
    {"Settings", "AquitardThickness2", "1", VELD_FIELD(m_dAquitardThickness2), W::Match},

    // The aquifer boundaries.
    {"BoundarySettings", "AB", "0", SideType(0, 0), W::Boundary},
    {"BoundarySettings", "BC", "0", SideType(0, 1), W::Boundary},
    {"BoundarySettings", "CD", "0", SideType(0, 2), W::Boundary},
    {"BoundarySettings", "DA", "0", SideType(0, 3), W::Boundary},
    {"BoundarySettings", "AX", "0", CornerX(0, 0), W::Boundary},
    {"BoundarySettings", "AY", "0", CornerY(0, 0), W::Boundary},
    {"BoundarySettings", "BX", "0", CornerX(0, 1), W::Boundary},
    {"BoundarySettings", "BY", "0", CornerY(0, 1), W::Boundary},
    {"BoundarySettings", "CX", "0", CornerX(0, 2), W::Boundary},
    {"BoundarySettings", "CY", "0", CornerY(0, 2), W::Boundary},
    {"BoundarySettings", "DX", "0", CornerX(0, 3), W::Boundary},
    {"BoundarySettings", "DY", "0", CornerY(0, 3), W::Boundary},
    {"BoundarySettings", "MaxReflections", "3", VELD_FIELD(m_nMaxReflections), W::Boundary},
    {"BoundarySettings", "StripAquiferXL", "0", VELD_FIELD(m_dStripXL), W::Boundary},
    {"BoundarySettings", "StripAquiferW", "1", VELD_FIELD(m_dStripW), W::Boundary},

    // The mound calculators and their boundaries.
    {"MoundSettings", "MoundK", "1", VELD_FIELD(m_dMoundK), W::Mound},
    {"MoundSettings", "MoundSy", "0.1", VELD_FIELD(m_dMoundSy), W::Mound},
    {"MoundSettings", "MoundB", "1", VELD_FIELD(m_dMoundB), W::Mound},
    {"MoundSettings", "MoundW", "0.01", VELD_FIELD(m_dMoundW), W::Mound},
    {"MoundSettings", "MoundX", "0", VELD_FIELD(m_dMoundX), W::Mound},
    {"MoundSettings", "MoundY", "0", VELD_FIELD(m_dMoundY), W::Mound},
    {"MoundSettings", "MoundR", "1", VELD_FIELD(m_dMoundR), W::Mound},
    {"MoundSettings", "MoundXL", "1", VELD_FIELD(m_dMoundXL), W::Mound},
    {"MoundSettings", "MoundYL", "1", VELD_FIELD(m_dMoundYL), W::Mound},
    {"MoundSettings", "MoundT0", "1", VELD_FIELD(m_dMoundT0), W::Mound},
    {"MoundSettings", "AB", "0", SideType(1, 0), W::Mound},
    {"MoundSettings", "BC", "0", SideType(1, 1), W::Mound},
    {"MoundSettings", "CD", "0", SideType(1, 2), W::Mound},
    {"MoundSettings", "DA", "0", SideType(1, 3), W::Mound},
    {"MoundSettings", "AX", "0", CornerX(1, 0), W::Mound},
    {"MoundSettings", "AY", "0", CornerY(1, 0), W::Mound},
    {"MoundSettings", "BX", "0", CornerX(1, 1), W::Mound},
    {"MoundSettings", "BY", "0", CornerY(1, 1), W::Mound},
    {"MoundSettings", "CX", "0", CornerX(1, 2), W::Mound},
    {"MoundSettings", "CY", "0", CornerY(1, 2), W::Mound},
    {"MoundSettings", "DX", "0", CornerX(1, 3), W::Mound},
    {"MoundSettings", "DY", "0", CornerY(1, 3), W::Mound},

    // Units.
    {"Settings", "LengthUnits", "ft", VELD_FIELD(m_strLengthUnits)},
    {"Settings", "TimeUnits", "min", VELD_FIELD(m_strTimeUnits)},
    {"Settings", "RateUnits", "consistent", VELD_FIELD(m_strRateUnits)},
    {"Settings", "HyKUnits", "consistent", VELD_FIELD(m_strHyKUnits)},

    // View options.
    {"OptionsSettings", "ShowValidDisplacement", "0", VELD_FIELD(m_viewOptions[kViewShowValidDisplacement]),
     W::Options},
    {"OptionsSettings", "ShowNormalizedHead", "0", VELD_FIELD(m_viewOptions[kViewShowNormalizedHead]),
     W::Options},
    {"OptionsSettings", "ShowButlerCD", "0", VELD_FIELD(m_viewOptions[kViewShowButlerCD]), W::Options},
    {"OptionsSettings", "CurveResolution", "100", VELD_FIELD(m_nCurveResolution), W::Options},
    {"OptionsSettings", "PeriodResolution", "1", VELD_FIELD(m_nPeriodResolution), W::Options,
     kProfilePumpingOnly},

    // Match options.
    {"MatchSettings", "StandardAxes", "1", VELD_FIELD(m_bStandardAxes), W::Match},
    {"MatchSettings", "OneClickMatching", "1", VELD_FIELD(m_bOneClickMatching), W::Match},

    // Axes.
    {"AxesSettings", "ScaleFactor", "1.0", VELD_FIELD(m_dScaleFactor), W::Axes},
    {"AxesSettings", "GraphLines", "0", VELD_FIELD(m_nGraphLines), W::Axes},
    {"AxesSettings", "Base10Format", "0", VELD_FIELD(m_nBase10Format), W::Axes},
    {"AxesSettings", "XLabelUnits", "0", VELD_FIELD(m_nXLabelUnits), W::Axes},
    {"AxesSettings", "YLabelUnits", "0", VELD_FIELD(m_nYLabelUnits), W::Axes},

    // Fonts: face name, point size, weight (400 normal).
    {"ReportSettings", "FontName", "Arial", VELD_FIELD(m_fontReport.strFaceName), W::Report},
    {"ReportSettings", "FontSize", "11", VELD_FONT(m_fontReport), W::Report},
    {"ReportSettings", "FontStyle", "400", VELD_FIELD(m_fontReport.nWeight), W::Report},
    {"AxesSettings", "FontName", "Arial", VELD_FIELD(m_fontAxes.strFaceName), W::Axes},
    {"AxesSettings", "FontSize", "11", VELD_FONT(m_fontAxes), W::Axes},
    {"AxesSettings", "FontStyle", "400", VELD_FIELD(m_fontAxes.nWeight), W::Axes},
    {"LegendSettings", "FontName", "Arial", VELD_FIELD(m_fontLegend.strFaceName)},
    {"LegendSettings", "FontSize", "11", VELD_FIELD(m_fontLegend.nPointSize)},
    {"LegendSettings", "FontStyle", "400", VELD_FIELD(m_fontLegend.nWeight)},
    {"LegendSettings", "TitleFontName", "Arial", VELD_FIELD(m_fontLegendTitle.strFaceName)},
    {"LegendSettings", "TitleFontSize", "36", VELD_FIELD(m_fontLegendTitle.nPointSize)},
    {"LegendSettings", "TitleFontStyle", "400", VELD_FIELD(m_fontLegendTitle.nWeight)},
    {"LegendSettings", "ProjInfoFontName", "Arial", VELD_FIELD(m_fontProjInfo.strFaceName)},
    {"LegendSettings", "ProjInfoFontSize", "24", VELD_FIELD(m_fontProjInfo.nPointSize)},
    {"LegendSettings", "ProjInfoFontStyle", "400", VELD_FIELD(m_fontProjInfo.nWeight)},
    {"CurveSettings", "FontName", "Arial", VELD_FIELD(m_fontCurve.strFaceName)},
    {"CurveSettings", "FontSize", "9", VELD_FIELD(m_fontCurve.nPointSize)},
    {"CurveSettings", "FontStyle", "400", VELD_FIELD(m_fontCurve.nWeight)},

    // Colours.
    {"ReportSettings", "Color", "0", VELD_FIELD(m_clrReport), W::Report},
    {"AxesSettings", "Color", "0", VELD_FIELD(m_clrAxes), W::Axes},
    {"CurveSettings", "TypeCurveColor", VELD_BLUE, VELD_FIELD(m_curveColors[kTypeCurve])},
    {"CurveSettings", "FamilyColor", VELD_GREY, VELD_FIELD(m_curveColors[kFamily])},
    {"CurveSettings", "TheisCurveColor", VELD_RED, VELD_FIELD(m_curveColors[kTheisCurve])},
    {"CurveSettings", "FittedLineColor", VELD_BLUE, VELD_FIELD(m_curveColors[kFittedLine])},
    {"CurveSettings", "DerivativeCurveColor", VELD_BLUE, VELD_FIELD(m_curveColors[kDerivativeCurve])},
    {"CurveSettings", "DischargeCurveColor", VELD_BLUE, VELD_FIELD(m_curveColors[kDischargeCurve])},
    {"LegendSettings", "Color", "0", VELD_FIELD(m_clrLegend)},
    {"LegendSettings", "TitleColor", "0", VELD_FIELD(m_clrLegendTitle)},
    {"LegendSettings", "ProjInfoColor", "0", VELD_FIELD(m_clrProjInfo)},

    // Line widths and styles.
    {"AxesSettings", "Thickness", "1", VELD_FIELD(m_nAxisThickness), W::Axes},
    {"AxesSettings", "TickThickness", "1", VELD_FIELD(m_nTickThickness), W::Axes},
    {"CurveSettings", "TypeStyle", "0", VELD_FIELD(m_curveStyles[kTypeCurve])},
    {"CurveSettings", "TypeThickness", "1", VELD_FIELD(m_curveThickness[kTypeCurve])},
    {"CurveSettings", "FamilyStyle", "2", VELD_FIELD(m_curveStyles[kFamily])},
    {"CurveSettings", "FamilyThickness", "1", VELD_FIELD(m_curveThickness[kFamily])},
    {"CurveSettings", "TheisStyle", "2", VELD_FIELD(m_curveStyles[kTheisCurve])},
    {"CurveSettings", "TheisThickness", "1", VELD_FIELD(m_curveThickness[kTheisCurve])},
    {"CurveSettings", "FittedStyle", "0", VELD_FIELD(m_curveStyles[kFittedLine])},
    {"CurveSettings", "FittedThickness", "1", VELD_FIELD(m_curveThickness[kFittedLine])},
    {"CurveSettings", "DerivativeStyle", "0", VELD_FIELD(m_curveStyles[kDerivativeCurve])},
    {"CurveSettings", "DerivativeThickness", "1", VELD_FIELD(m_curveThickness[kDerivativeCurve])},
    {"CurveSettings", "DischargeStyle", "0", VELD_FIELD(m_curveStyles[kDischargeCurve])},
    {"CurveSettings", "DischargeThickness", "1", VELD_FIELD(m_curveThickness[kDischargeCurve])},

    // Page (margins in inches).
    {"PageSettings", "TopMargin", "0.5", VELD_FIELD(m_dTopMargin), W::Page},
    {"PageSettings", "BottomMargin", "0.5", VELD_FIELD(m_dBottomMargin), W::Page},
    {"PageSettings", "LeftMargin", "0.5", VELD_FIELD(m_dLeftMargin), W::Page},
    {"PageSettings", "RightMargin", "0.5", VELD_FIELD(m_dRightMargin), W::Page},
    {"PageSettings", "ShowHeader", "1", VELD_FIELD(m_bShowHeader), W::Page},
    {"PageSettings", "ShowFooter", "1", VELD_FIELD(m_bShowFooter), W::Page},

    // Legend.
    {"LegendSettings", "ShowTitle", "1", VELD_FIELD(m_legendShow[0])},
    {"LegendSettings", "ShowFileTimestamp", "1", VELD_FIELD(m_legendShow[1])},
    {"LegendSettings", "ShowProjInfo", "1", VELD_FIELD(m_legendShow[2])},
    {"LegendSettings", "ShowAquiferData", "1", VELD_FIELD(m_legendShow[3])},
    {"LegendSettings", "ShowWellData", "1", VELD_FIELD(m_legendShow[4])},
    {"LegendSettings", "ShowShadow", "1", VELD_FIELD(m_legendShow[5])},

    // Report.
    {"ReportSettings", "ShowTitle", "1", VELD_FIELD(m_reportShow[0]), W::Report},
    {"ReportSettings", "ShowProjInfo", "1", VELD_FIELD(m_reportShow[1]), W::Report},
    {"ReportSettings", "ShowAquiferData", "1", VELD_FIELD(m_reportShow[2]), W::Report},
    {"ReportSettings", "ShowWellData", "1", VELD_FIELD(m_reportShow[3]), W::Report},
    {"ReportSettings", "HeaderLeft", "", VELD_FIELD(m_strHeaderLeft), W::Report},
    {"ReportSettings", "HeaderRight", "", VELD_FIELD(m_strHeaderRight), W::Report},
    {"ReportSettings", "FooterLeft", "", VELD_FIELD(m_strFooterLeft), W::Report},
    {"ReportSettings", "FooterRight", "", VELD_FIELD(m_strFooterRight), W::Report},

    // Automatic matching: intermediate updates and the activity indicator.
    {"MatchSettings", "UpdateDisplay", "1", VELD_FIELD(Estimation().m_bUpdateDisplay), W::Match},
    {"MatchSettings", "ShowActivity", "1", VELD_FIELD(Estimation().m_bShowActivity), W::Match},

    // Grid export.
    {"GridSettings", "Slice", "1", VELD_FIELD(m_bGridSlice), W::Grid},
    {"GridSettings", "RunSurfer", "0", VELD_FIELD(m_bRunSurfer), W::Grid},
    {"GridSettings", "PlotType", "1", VELD_FIELD(m_nGridPlotType), W::Grid},
    {"GridSettings", "ContourLevels", "", VELD_FIELD(m_strContourLevels), W::Grid},
    {"GridSettings", "PostingData", "", VELD_FIELD(m_strPostingData), W::Grid},
    {"GridSettingsPlan", "GridFile", "", VELD_FIELD(m_gridPlan.strGridFile), W::Grid},
    {"GridSettingsPlan", "XMin", "-100.", VELD_FIELD(m_gridPlan.dXMin), W::Grid},
    {"GridSettingsPlan", "YMin", "-100.", VELD_FIELD(m_gridPlan.dYMin), W::Grid},
    {"GridSettingsPlan", "XMax", "100.", VELD_FIELD(m_gridPlan.dXMax), W::Grid},
    {"GridSettingsPlan", "YMax", "100.", VELD_FIELD(m_gridPlan.dYMax), W::Grid},
    {"GridSettingsPlan", "XLines", "11", VELD_FIELD(m_gridPlan.nXLines), W::Grid},
    {"GridSettingsPlan", "YLines", "11", VELD_FIELD(m_gridPlan.nYLines), W::Grid},
    {"GridSettingsPlan", "DepthMin", "0.", VELD_FIELD(m_gridPlan.dDepthMin), W::Grid},
    {"GridSettingsPlan", "DepthMax", "1.", VELD_FIELD(m_gridPlan.dDepthMax), W::Grid},
    {"GridSettingsPlan", "Time", "1.", VELD_FIELD(m_gridPlan.dTime), W::Grid},
    {"GridSettingsXZSection", "XMin", "-100.", VELD_FIELD(m_gridXZ.dXMin), W::Grid},
    {"GridSettingsXZSection", "YMin", "0.", VELD_FIELD(m_gridXZ.dYMin), W::Grid},
    {"GridSettingsXZSection", "XMax", "100.", VELD_FIELD(m_gridXZ.dXMax), W::Grid},
    {"GridSettingsXZSection", "YMax", "1.", VELD_FIELD(m_gridXZ.dYMax), W::Grid},
    {"GridSettingsXZSection", "XLines", "11", VELD_FIELD(m_gridXZ.nXLines), W::Grid},
    {"GridSettingsXZSection", "YLines", "11", VELD_FIELD(m_gridXZ.nYLines), W::Grid},
    {"GridSettingsXZSection", "Slice", "0.", VELD_FIELD(m_gridXZ.dSlice), W::Grid},
    {"GridSettingsXZSection", "Time", "1.", VELD_FIELD(m_gridXZ.dTime), W::Grid},
    {"GridSettingsYZSection", "XMin", "-100.", VELD_FIELD(m_gridYZ.dXMin), W::Grid},
    {"GridSettingsYZSection", "YMin", "0.", VELD_FIELD(m_gridYZ.dYMin), W::Grid},
    {"GridSettingsYZSection", "XMax", "100.", VELD_FIELD(m_gridYZ.dXMax), W::Grid},
    {"GridSettingsYZSection", "YMax", "1.", VELD_FIELD(m_gridYZ.dYMax), W::Grid},
    {"GridSettingsYZSection", "XLines", "11", VELD_FIELD(m_gridYZ.nXLines), W::Grid},
    {"GridSettingsYZSection", "YLines", "11", VELD_FIELD(m_gridYZ.nYLines), W::Grid},
    {"GridSettingsYZSection", "Slice", "0.", VELD_FIELD(m_gridYZ.dSlice), W::Grid},
    {"GridSettingsYZSection", "Time", "1.", VELD_FIELD(m_gridYZ.dTime), W::Grid},

    // Written for the user's next session but never read: these members start
    // at 0 in every document and take other values only from data-set files.
    {"AxesSettings", "MinorGraphLines", "0", VELD_FIELD(m_nMinorGraphLines), W::Axes, kProfileNotRead},
    {"BoundarySettings", "UseMaxReflections", "0", VELD_FIELD(m_bUseMaxReflections), W::Boundary,
     kProfileNotRead},
    {"BoundarySettings", "EnableBoundaries", "0", VELD_FIELD(m_bBoundariesEnabled), W::Boundary,
     kProfileNotRead},
    {"BoundarySettings", "EnableStripAquifer", "0", VELD_FIELD(m_bStripEnabled), W::Boundary,
     kProfileNotRead},
    {"MoundSettings", "EnableBoundaries", "0", VELD_FIELD(m_bMoundBoundaries), W::Mound, kProfileNotRead},
});

#undef VELD_FIELD
#undef VELD_FONT
#undef VELD_BLUE
#undef VELD_GREY
#undef VELD_RED

// Joins several lambdas into one callable, so that std::visit picks the branch by the type a
// target holds. The using declaration brings the call operators of all bases into one overload
// set; without it the lookup would be ambiguous. A target type that no lambda accepts fails to
// compile, so a new kind of target needs a branch in the reader, the writer and GetType.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
// Spelled out for compilers without deduction from aggregate initialisation (clang 14).
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// Reads the integer at the start of the text and ignores what follows it: "36" gives 36 and "1.0"
// gives 1. Unlike atoi, from_chars accepts neither leading blanks nor a plus sign.
int ParseInt(const char* psz) {
  // This zero is the result for empty, non-numeric or out-of-range text, because from_chars leaves
  // n untouched when it fails.
  int n = 0;
  std::from_chars(psz, psz + std::char_traits<char>::length(psz), n);
  return n;
}

// Side i of the aquifer or mound boundaries; null while the four sides do not
// exist (their allocation failed and was reported).
CAQBoundary* Side(CVeldDoc& doc, int bMound, int i) {
  // Taken by reference, since the lists hold their sides through owning pointers; callers get a
  // borrowed pointer and must not delete it.
  auto& sides = bMound ? doc.m_moundBoundaries : doc.m_boundaries;
  // Only the size of the list is tested, not i, which must be 0 to 3. The indexes in the table and
  // the modulo in SetCorner keep to that range.
  return sides.size() == 4 ? sides[static_cast<size_t>(i)].get() : nullptr;
}

// Side nCorner starts at the corner; the side before it ends there.
void SetCorner(CVeldDoc& doc, int bMound, int nCorner, BoundaryTarget::Part nPart, double v) {
  // Side i and corner i share a number because side AB starts at A, side BC at B, and so on.
  CAQBoundary* pStart = Side(doc, bMound, nCorner);
  // Adding 3 steps back by one around the four sides without going negative: corner A gives (0 +
  // 3) % 4 = 3, side DA, and corner B gives (1 + 3) % 4 = 0, side AB.
  CAQBoundary* pEnd = Side(doc, bMound, (nCorner + 3) % 4);
  // When the sides do not exist the value is dropped, and reading goes on with the next entry.
  if (!pStart || !pEnd) return;
  if (nPart == BoundaryTarget::X) {
    // Both sides must receive the same value, or the end of one side would no longer meet the
    // start of the next.
    pStart->SetX1(v);
    pEnd->SetX2(v);
  } else {
    // X and Y of a corner are separate profile entries, so each call moves one coordinate and
    // leaves the other as it was.
    pStart->SetY1(v);
    pEnd->SetY2(v);
  }
}

// Fetches one entry from the profile and stores it through the entry's target. The type of the
// reference that the target function returns chooses the getter, so changing a member from int to
// double also changes how its key is read. Integer defaults are parsed here, while the other
// getters receive the default as text. The function does not ask whether the entry is meant to be
// read; LoadProfileDefaults filters that beforehand.
void ReadEntry(CVeldDoc& doc, const Profile& profile, const ProfileEntry& e) {
  const char* s = e.pszSection;
  const char* k = e.pszKey;
  std::visit(Overloaded{
                 [&](int& (*f)(CVeldDoc&)) { f(doc) = profile.GetProfileInt(s, k, ParseInt(e.pszDefault)); },
                 [&](double& (*f)(CVeldDoc&)) { f(doc) = profile.GetProfileDouble(s, k, e.pszDefault); },
                 [&](COLORREF& (*f)(CVeldDoc&)) { f(doc) = profile.GetProfileColor(s, k, e.pszDefault); },
                 [&](std::string& (*f)(CVeldDoc&)) { f(doc) = profile.GetProfileString(s, k, e.pszDefault); },
                 [&](const FontSizeTarget& t) {
                   // Only the point size is replaced; nScreenHeight, which ShownPointSize prefers
                   // when writing, is not touched here.
                   t.pFont(doc).nPointSize = profile.GetProfileInt(s, k, ParseInt(e.pszDefault));
                 },
                 [&](const BoundaryTarget& t) {
                   // Corners go through SetCorner because they touch two sides; a type belongs to
                   // one side and is set directly.
                   if (t.nPart != BoundaryTarget::Type) {
                     SetCorner(doc, t.bMound, t.nIndex, t.nPart,
                               profile.GetProfileDouble(s, k, e.pszDefault));
                   } else if (CAQBoundary* pSide = Side(doc, t.bMound, t.nIndex)) {
                     // Reached only when the side exists; otherwise the key is not even looked up.
                     pSide->SetType(profile.GetProfileInt(s, k, ParseInt(e.pszDefault)));
                   }
                 },
             },
             e.target);
}

// The point size of a font as the screen shows it: the height of its screen
// font converted back at the device's resolution.
int ShownPointSize(const FontRecord& font, int nDpi) {
  // Without a screen height or a usable resolution there is nothing to convert, so the stored size
  // is returned. The test on nDpi also keeps a zero divisor out of the MulDiv below; zero is what
  // WriteGroup passes when its caller gives no resolution.
  if (font.nScreenHeight == 0 || nDpi <= 0) return font.nPointSize;
  // A point is 1/72 inch, and a negative font height denotes character height, hence the minus
  // sign. A height of -15 at 96 dpi gives 15 * 72 / 96 = 11.25, which comes out as 11 points.
  return -MulDiv(font.nScreenHeight, 72, nDpi);
}

// The counterpart of ReadEntry: it stores the current value of the target under the same section
// and key. The entry's default plays no part, so a value equal to it is written as well. Only font
// sizes use nDpi. The document is not const because the target functions return modifiable
// references, although nothing is changed here.
void WriteEntry(CVeldDoc& doc, Profile& profile, const ProfileEntry& e, int nDpi) {
  const char* s = e.pszSection;
  const char* k = e.pszKey;
  std::visit(
      Overloaded{
          [&](int& (*f)(CVeldDoc&)) { profile.WriteProfileInt(s, k, f(doc)); },
          [&](double& (*f)(CVeldDoc&)) { profile.WriteProfileDouble(s, k, f(doc)); },
          [&](COLORREF& (*f)(CVeldDoc&)) { profile.WriteProfileColor(s, k, f(doc)); },
          [&](std::string& (*f)(CVeldDoc&)) { profile.WriteProfileString(s, k, f(doc)); },
          [&](const FontSizeTarget& t) { profile.WriteProfileInt(s, k, ShownPointSize(t.pFont(doc), nDpi)); },
          [&](const BoundaryTarget& t) {
            const CAQBoundary* pSide = Side(doc, t.bMound, t.nIndex);
            // Without sides nothing is written, so the keys already in the profile keep their
            // values.
            if (!pSide) return;
            // A corner is written from the side that starts there, so X1 and Y1 are enough: the
            // key CX comes from side 2, CD. The copy in X2 and Y2 of the side before is not
            // consulted, which relies on the two having been kept equal.
            switch (t.nPart) {
              case BoundaryTarget::Type:
                profile.WriteProfileInt(s, k, pSide->GetType());
                break;
              case BoundaryTarget::X:
                profile.WriteProfileDouble(s, k, pSide->GetX1());
                break;
              case BoundaryTarget::Y:
                profile.WriteProfileDouble(s, k, pSide->GetY1());
                break;
            }
          },
      },
      e.target);
}

// Writes the entries that carry the given writer tag, in table order. The tag decides, not the
// section: one group may span several sections, and one section may hold entries of several
// groups. A new entry is therefore saved by the right dialog as soon as its tag is set. The
// resolution matters only to groups with a FontSizeTarget, which are Axes and Report; the others
// leave it at 0.
void WriteGroup(CVeldDoc& doc, Profile& profile, ProfileWriter nWriter, int nDpi = 0) {
  for (const ProfileEntry& e : kEntries) {
    // kProfileNotRead is not tested here, so entries with that flag are written along with the
    // rest of their group.
    if (e.nWriter != nWriter) continue;
    // For other kinds of test the key is skipped rather than reset, so the value last saved from a
    // pumping test stays in the profile. PeriodResolution is the entry that carries this flag.
    if ((e.nFlags & kProfilePumpingOnly) && doc.m_nTestType != kTestPumping) continue;
    WriteEntry(doc, profile, e, nDpi);
  }
}

}  // namespace

// Tells which kind of value the profile holds for this entry, derived from the target so that it
// cannot drift from a separately kept tag. The answers must agree with the getters in ReadEntry
// and the writers in WriteEntry: a font size counts as an integer although its target is a whole
// font.
ProfileType ProfileEntry::GetType() const {
  return std::visit(Overloaded{
                        [](int& (*)(CVeldDoc&)) { return ProfileType::Int; },
                        [](double& (*)(CVeldDoc&)) { return ProfileType::Real; },
                        [](COLORREF& (*)(CVeldDoc&)) { return ProfileType::Color; },
                        [](std::string& (*)(CVeldDoc&)) { return ProfileType::Text; },
                        [](const FontSizeTarget&) { return ProfileType::Int; },
                        [](const BoundaryTarget& t) {
                          // Side types are stored as integers, corner coordinates as real numbers.
                          return t.nPart == BoundaryTarget::Type ? ProfileType::Int : ProfileType::Real;
                        },
                    },
                    target);
}

// The span views the table itself without copying it. The table has static storage, so the span
// may be kept, and its order is the one in which LoadProfileDefaults reads.
std::span<const ProfileEntry> DocumentProfileEntries() {
  return kEntries;
}

// Searches the table from the front for an exact, case-sensitive match of section and key. Both
// are needed because keys repeat: "FontName" occurs in four sections, and "AB" exists for the
// aquifer and for the mound. Entries that are written but not read are found too.
const ProfileEntry* FindProfileEntry(std::string_view strSection, std::string_view strKey) {
  auto it = std::find_if(kEntries.begin(), kEntries.end(), [&](const ProfileEntry& e) {
    // The string_view operands make these comparisons of text; between two char pointers the same
    // operator would compare addresses.
    return e.pszSection == strSection && e.pszKey == strKey;
  });
  // The pointer leads into the static table, so the caller does not own it and must test it for
  // null when the pair is unknown.
  return it == kEntries.end() ? nullptr : &*it;
}

// Fills the document from the profile, each missing key falling back on its table default, and
// then settles the values that depend on others. The order matters: the curve copies and the
// derived units both work on what the loop has just read.
void CVeldDoc::LoadProfileDefaults() {
  for (const ProfileEntry& e : kEntries)
    if (e.IsRead()) ReadEntry(*this, m_profile, e);
  // The type curve is drawn like the fitted line: its own three entries are
  // read but have no lasting effect.
  m_curveColors[kTypeCurve] = m_curveColors[kFittedLine];
  // The copies have to stay after the loop, which would otherwise overwrite them with the type
  // curve's own entries.
  m_curveStyles[kTypeCurve] = m_curveStyles[kFittedLine];
  m_curveThickness[kTypeCurve] = m_curveThickness[kFittedLine];
  // The rate and conductivity units follow the length and time units read
  // above; the built-in "ft"/"min" forms would give a consistent rate in
  // metres a factor of cubic feet.
  Units() = WithDerivedStrings();
}

// Takes its values from the members, so a dialog must store its edits in the document before
// calling this. The same holds for the other group writers below.
void CVeldDoc::SavePageSettings() {
  WriteGroup(*this, m_profile, ProfileWriter::Page);
}
// The resolution should be that of the device for which the axes font's nScreenHeight was made,
// since the saved point size is calculated from the two. With 0 the stored point size is saved
// instead.
void CVeldDoc::SaveAxesSettings(int nDisplayDpi) {
  WriteGroup(*this, m_profile, ProfileWriter::Axes, nDisplayDpi);
}
// As for the axes, the resolution serves only to turn the report font's screen height back into
// points; the other report entries do not depend on it.
void CVeldDoc::SaveReportSettings(int nViewDpi) {
  WriteGroup(*this, m_profile, ProfileWriter::Report, nViewDpi);
}
// What is written depends on the test type: PeriodResolution is included only for a pumping test.
void CVeldDoc::SaveOptionsSettings() {
  WriteGroup(*this, m_profile, ProfileWriter::Options);
}
// This group reaches beyond its own section: the two aquitard thicknesses under "Settings" carry
// the Match tag, and two of the switches live in the estimation settings rather than directly in
// the document.
void CVeldDoc::SaveMatchSettings() {
  WriteGroup(*this, m_profile, ProfileWriter::Match);
}
// Saves the common grid settings together with those of the plan view and both cross sections,
// whichever of them was last used.
void CVeldDoc::SaveGridSettings() {
  WriteGroup(*this, m_profile, ProfileWriter::Grid);
}
// The assignment comes first because SaveGridSettings writes from the document and not from the
// argument. The settings thus end up in two places, the document and the user's defaults, and the
// document is marked as modified for its own copy.
void CVeldDoc::StoreGridExport(const GridExportSettings& settings) {
  GridExport() = settings;
  SaveGridSettings();
  SetModifiedFlag(true);
}
// Writes the sides, corners, reflection limit and strip values, and also the three enabling
// switches that a new document does not read back. If the four sides do not exist, only the plain
// members are written.
void CVeldDoc::SaveBoundarySettings() {
  WriteGroup(*this, m_profile, ProfileWriter::Boundary);
}
// RunMoundCalculator calls this after it has stored the accepted inputs. Radius and side lengths
// are both written whichever shape was calculated, the unused ones with the values the document
// already had.
void CVeldDoc::SaveMoundSettings() {
  WriteGroup(*this, m_profile, ProfileWriter::Mound);
}

// Passes on the opposite of the current switch: 0 becomes 1, and any other value becomes 0. The
// profile goes along with the settings, so the helper has both at hand.
void CVeldDoc::OnHelpQuickTips(CGlobalSettings& settings) {
  SetQuickTipsSwitches(settings, m_profile, settings.m_bEnableQuickTips ? 0 : 1);
}

// The first field is true in every state; the second is true only when the switch is exactly 1,
// the value OnHelpQuickTips passes to turn it on.
CommandState CVeldDoc::OnUpdateHelpQuickTips(const CGlobalSettings& settings) const {
  return CommandState{true, settings.m_bEnableQuickTips == 1};
}

// The unit and project-information defaults of new data sets, written by the editors
// (the entries the table above reads back).
void SaveUnitsDefaults(Profile& profile, const UnitsRecord& u, int nTestType) {
  // These keys must stay spelled as in the table, or a new document would fall back on the
  // built-in units.
  profile.WriteProfileString("Settings", "LengthUnits", u.m_strLengthUnits);
  profile.WriteProfileString("Settings", "TimeUnits", u.m_strTimeUnits);
  // A slug test leaves this key alone, so the rate units saved earlier from another kind of test
  // survive.
  if (nTestType != kTestSlug) profile.WriteProfileString("Settings", "RateUnits", u.m_strRateUnits);
  profile.WriteProfileString("Settings", "HyKUnits", u.m_strHyKUnits);
}

void SaveProjectInfoDefaults(Profile& profile, const AnnotationsRecord& rec) {
  // Each row pairs a key under "Settings" with a pointer to the record member that supplies its
  // text, so a further field needs one more row here and an entry in the table to read it back.
  static constexpr std::pair<const char*, std::string AnnotationsRecord::*> kKeys[] = {
      {"Company", &AnnotationsRecord::m_strCompany},   {"Client", &AnnotationsRecord::m_strClient},
      {"ProjNo", &AnnotationsRecord::m_strProjNo},     {"Location", &AnnotationsRecord::m_strLocation},
      {"TestWell", &AnnotationsRecord::m_strTestWell}, {"ObsWell", &AnnotationsRecord::m_strObsWell},
      {"TestDate", &AnnotationsRecord::m_strTestDate},
  };
  // Empty texts are written too, so clearing a field in the record also clears the default for new
  // data sets.
  for (const auto& [pKey, pMember] : kKeys) profile.WriteProfileString("Settings", pKey, rec.*pMember);
}

}  // namespace veld
