#pragma once
// SolutionSelection: which solution a data set is matched with, and what the document
// copies from that solution for everyone to read (its names, the aquifer type it
// assumes, and the capabilities the menus and sheets ask about). The document is one
// (CVeldDoc derives from it; CVeldDoc::Selection() hands the whole record). The
// solution-selection section of the data-set file stores the chosen flag and the code
// (group and index); a load takes the rest from the solution it selects. Match>Solution
// edits the choice.

#include <string>

namespace veld {

struct SolutionSelection {
  int m_bSolutionChosen = 0;
  int m_nSolutionGroup = 0;
  int m_nSolutionIndex = 0;
  std::string m_strAquiferType;
  std::string m_strSolutionName;
  std::string m_strSolutionTitle;
  int m_bCompositeAvailable = 0;  // capability copies
  int m_bRecoveryAllowed = 0;
  int m_bImageWells = 0;
  int m_bWellLoss = 0;
  int m_bFirstObsWellOnly = 0;
  bool operator==(const SolutionSelection&) const = default;
};

}  // namespace veld
