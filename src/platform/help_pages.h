#pragma once
// Where the help pages of a topic are: the program's Help buttons and F1 ask for a topic by
// its keyword ("Observations Tab (Wells)", "Leaky>Moench"); the page of a keyword is a file
// of the help folder named after it. The help generator writes the pages under these names
// and the help command opens them by the same rule.

#include <string>
#include <string_view>

namespace veld {

// The help folder's name beside the program.
inline constexpr const char* kHelpFolderName = "help";
// The contents page and the alphabetical index of the topics.
inline constexpr const char* kHelpContentsPage = "index.html";
inline constexpr const char* kHelpIndexPage = "search.html";

// The file of a keyword's page: letters, digits, '.', '-' and '_' stay, every other
// character (bytes of non-ASCII characters included) becomes '_', and ".html" follows.
inline std::string HelpPageName(std::string_view strKey) {
  std::string strName;
  strName.reserve(strKey.size() + 5);
  for (const char c : strKey) {
    const bool bKeep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                       c == '-' || c == '_';
    strName.push_back(bKeep ? c : '_');
  }
  return strName + ".html";
}

}  // namespace veld
