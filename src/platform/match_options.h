#pragma once
// MatchOptions: the match options of a data set, how matching treats the wells and
// the type curves, and the option of the current solution that the matching dialogs
// offer as the convergence level. The document is one (CVeldDoc derives from it;
// CVeldDoc::Matching() hands the whole record). The match-options section of the
// data-set file stores partial penetration, multiple wells and the selected option;
// the others live for the session. The Options tabs of Match>Automatic and
// Match>Toolbox edit them through MatchOptionsRecord. It lives beside the UI services,
// whose matching records carry it, since those may stand on the platform alone.

namespace veld {

struct MatchOptions {
  // The current solution's selected option; the dialogs show it as the convergence level.
  int m_nSelectedOption = 1;
  int m_bPartialPenetration = 0;
  int m_bMultipleWells = 0;
  int m_bActiveTypeCurves = 0;
  int m_nTypeAB = 0;  // 1 early data (type A), 2 late data (type B)
  int m_bOneClickMatching = 1;
  bool operator==(const MatchOptions&) const = default;
};

// The seven options of the matching dialogs' Options tab: the match options and,
// beside them, the curve setting "use standard axes" (the document's m_bStandardAxes).
struct MatchOptionsRecord : MatchOptions {
  int m_bStandardAxes = 1;
  bool operator==(const MatchOptionsRecord&) const = default;
};

}  // namespace veld
