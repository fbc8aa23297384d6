// The plot types and the solution codes are read by name everywhere in src/: a plot
// type compared, switched on, listed or used as an axis-array index by its number, or a
// solution code written out as a number, means a reader has to know the table by heart
// and a new plot type or code has no one place to be found from. Each has one home
// (model/plot_types.h, model/solution_codes.h); this walk finds the numbers elsewhere.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
// GCC 12 takes the std::function a moved regex state carries for uninitialised
// (-Wmaybe-uninitialized inside libstdc++'s automaton); the header is not ours to mend.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#include <string>
#include <vector>

namespace source_names_test {

namespace fs = std::filesystem;

// The sources sit beside the examples.
fs::path SourceDir() {
  return fs::path(VELD_EXAMPLES_DIR).parent_path() / "src";
}

// The lines of a file with comments and the insides of string and character literals
// blanked, so that only code is searched.
std::vector<std::string> CodeLines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  bool bBlock = false;
  for (std::string line; std::getline(in, line);) {
    std::string code;
    char quote = 0;
    for (size_t i = 0; i < line.size(); ++i) {
      const char c = line[i];
      const char next = i + 1 < line.size() ? line[i + 1] : '\0';
      if (bBlock) {
        if (c == '*' && next == '/') bBlock = false, ++i;
        continue;
      }
      if (quote) {
        if (c == '\\')
          ++i;
        else if (c == quote)
          quote = 0, code += c;
        continue;
      }
      if (c == '/' && next == '/') break;
      if (c == '/' && next == '*') {
        bBlock = true;
        ++i;
        continue;
      }
      // A digit separator (1'000) is no quote.
      if (c == '"' || (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(line[i - 1])))))
        quote = c;
      code += c;
    }
    lines.push_back(code);
  }
  return lines;
}

struct Finding {
  std::string strWhere;
  std::string strLine;
};

std::string Report(const std::vector<Finding>& findings) {
  std::string str;
  for (const Finding& f : findings) str += "  " + f.strWhere + ": " + f.strLine + "\n";
  return str;
}

template <class Check>
std::vector<Finding> Walk(Check check) {
  std::vector<Finding> findings;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(SourceDir())) {
    const std::string ext = e.path().extension().string();
    if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const std::string rel = fs::relative(e.path(), SourceDir()).generic_string();
    const std::vector<std::string> lines = CodeLines(e.path());
    check(rel, lines, [&](size_t i) { findings.push_back({rel + ":" + std::to_string(i + 1), lines[i]}); });
  }
  return findings;
}

// The names a plot type goes by in the code.
const std::string kPlotVar =
    R"((?:\bm_nPlotType|\bnPlotType|\bm_nViewMode|\bnViewMode|\bm_nMatchPlotType|\bnPlotKind))";

TEST(SourceNames, PlotTypesAreNamedWhereverTheyAreRead) {
  // Compared or assigned by number (a declaration's default aside).
  const std::regex compare(kPlotVar + R"(\s*(==|!=|<=|>=|<|>|=)\s*\d)");
  const std::regex declaration(R"(\bint\s+)" + kPlotVar + R"(\s*=)");
  // Listed by number.
  const std::regex listed(R"(IsOneOf\(\s*)" + kPlotVar + R"(\s*,\s*\{[^}]*\d)");
  // An axis array of the plot types indexed by number.
  const std::regex index(
      R"(\b(m_[xy](LogAxis|Last(Min|Max)|Lin(Min|Max)|Log(Min|Max)|AutoLin(Min|Max)?|AutoLog(Min|Max)?|)"
      R"(Intervals|MinorLin|MinorLog|LabelStep|Grid|Titles)|m_lineAnchors|m_plotFrame)\[\d)");
  // Handed by number to what takes a plot type.
  const std::regex call(
      R"(\b(AutoScaleAxes|ComputeAxisDefaults|GetTimeTransformKind|GetAxisTitles|SetPlotMode|SetTextMode|)"
      R"(SetViewMode|IsPlotTypeAvailable|FindViewModeRow|ShowsSolutionCurves)\(\s*\d)");
  const std::regex switchOn(R"(\bswitch\s*\(\s*)" + kPlotVar + R"(\s*\))");
  const std::regex caseNumber(R"(\bcase\s+\d)");

  const std::vector<Finding> findings = Walk([&](const std::string& rel,
                                                 const std::vector<std::string>& lines, auto flag) {
    if (rel == "model/plot_types.h") return;
    int nSwitchDepth = -1;  // brace depth of the switch on a plot type being read
    int nDepth = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::string& s = lines[i];
      // Every finding has a digit, and a plot type's name or a bracket beside it.
      const bool bNamed = s.find("PlotType") != std::string::npos ||
                          s.find("ViewMode") != std::string::npos || s.find("PlotKind") != std::string::npos;
      if (s.find_first_of("0123456789") != std::string::npos) {
        const bool bCompare = bNamed && std::regex_search(s, compare) && !std::regex_search(s, declaration);
        const bool bCase = nSwitchDepth >= 0 && std::regex_search(s, caseNumber);
        if (bCompare || bCase || (bNamed && std::regex_search(s, listed)) ||
            (s.find('[') != std::string::npos && std::regex_search(s, index)) ||
            (s.find('(') != std::string::npos && std::regex_search(s, call)))
          flag(i);
      }
      if (bNamed && nSwitchDepth < 0 && std::regex_search(s, switchOn)) nSwitchDepth = nDepth;
      for (char c : s) {
        if (c == '{') ++nDepth;
        if (c == '}' && --nDepth == nSwitchDepth) nSwitchDepth = -1;
      }
    }
  });
  EXPECT_TRUE(findings.empty()) << "plot types by number (name them from model/plot_types.h):\n"
                                << Report(findings);
}

TEST(SourceNames, SolutionCodesAreWrittenOutOnlyInTheirHome) {
  // group << 16 | index with a group 1..4 and an index: no solution has index 0, so
  // 0x10000 and its like are other things (a unit in the high half, a size).
  const std::regex code(R"(\b0[xX]([1-4][0-9A-Fa-f]{4})\b)");
  const std::vector<Finding> findings =
      Walk([&](const std::string& rel, const std::vector<std::string>& lines, auto flag) {
        if (rel == "model/solution_codes.h") return;
        for (size_t i = 0; i < lines.size(); ++i) {
          if (lines[i].find("0x") == std::string::npos && lines[i].find("0X") == std::string::npos) continue;
          for (std::sregex_iterator it(lines[i].begin(), lines[i].end(), code), end; it != end; ++it) {
            if ((std::stoul((*it)[1].str(), nullptr, 16) & 0xFFFFu) == 0) continue;
            flag(i);
            break;
          }
        }
      });
  EXPECT_TRUE(findings.empty()) << "solution codes by number (name them from model/solution_codes.h):\n"
                                << Report(findings);
}

}  // namespace source_names_test
