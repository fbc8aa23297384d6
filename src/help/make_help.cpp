// Writes the help pages beside the program: one page per topic of resources/help/topics.txt
// (the topics the Help buttons and F1 ask for), the page of the solutions with their
// parameters and one page per solution help key, both taken from the solution catalogue
// itself so that they cannot drift from it, and the alphabetical index of every page.
//
// Usage: make_help <topics.txt> <output folder>
// Fails (exit code 1) on a topic file it cannot read or on a link to a topic that does not
// exist, so that a broken page stops the build.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/veld_doc.h"
#include "model/well.h"
#include "platform/help_pages.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"
#include "solutions/solution_base.h"

using namespace veld;

namespace {

namespace fs = std::filesystem;

constexpr const char* kSolutionsKey = "solutions";
constexpr const char* kIndexKey = "index";
constexpr const char* kSearchKey = "search";

struct Topic {
  std::string strKey;
  std::string strTitle;
  std::vector<std::string> lines;
};

std::string Escape(const std::string& str) {
  std::string r;
  for (const char c : str) {
    switch (c) {
      case '&': r += "&amp;"; break;
      case '<': r += "&lt;"; break;
      case '>': r += "&gt;"; break;
      case '"': r += "&quot;"; break;
      default: r.push_back(c);
    }
  }
  return r;
}

// Text of the older OEM code page as the record holds some names (the beta of the leaky
// solutions): Latin-1 bytes become UTF-8.
std::string Utf8(const std::string& str) {
  std::string r;
  for (const unsigned char c : str) {
    if (c < 0x80) {
      r.push_back(static_cast<char>(c));
    } else {
      r.push_back(static_cast<char>(0xC0 | (c >> 6)));
      r.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return r;
}

std::string PageFileOf(const std::string& strKey) {
  if (strKey == kIndexKey) return kHelpContentsPage;
  if (strKey == kSearchKey) return kHelpIndexPage;
  return HelpPageName(strKey);
}

std::string Page(const std::string& strTitle, const std::string& strBody) {
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + Escape(strTitle) +
         " - VELDORAN Help</title>\n<style>body{font-family:sans-serif;max-width:50em;margin:1em auto;"
         "padding:0 1em;line-height:1.4}table{border-collapse:collapse}td,th{border:1px solid #bbb;"
         "padding:.2em .5em;text-align:left}nav{font-size:90%;margin-bottom:1em}</style>\n</head>\n<body>\n"
         "<nav><a href=\"" + std::string(kHelpContentsPage) + "\">Contents</a> | <a href=\"" +
         kHelpIndexPage + "\">Index</a> | <a href=\"" + HelpPageName(kSolutionsKey) +
         "\">Solutions</a></nav>\n<h1>" + Escape(strTitle) + "</h1>\n" + strBody + "</body>\n</html>\n";
}

void Write(const fs::path& path, const std::string& strText) {
  std::ofstream f(path, std::ios::binary);
  f << strText;
  if (!f) throw std::runtime_error("cannot write " + path.string());
}

// ---- the topics ----------------------------------------------------------------------------

std::vector<Topic> ReadTopics(const fs::path& path) {
  std::ifstream f(path);
  if (!f) throw std::runtime_error("cannot read " + path.string());
  std::vector<Topic> topics;
  std::string strLine;
  while (std::getline(f, strLine)) {
    if (!strLine.empty() && strLine.back() == '\r') strLine.pop_back();
    if (strLine.rfind("#", 0) == 0) continue;
    if (strLine.rfind("@ ", 0) == 0) {
      topics.push_back({strLine.substr(2), {}, {}});
    } else if (!topics.empty() && topics.back().strTitle.empty() && strLine.rfind("= ", 0) == 0) {
      topics.back().strTitle = strLine.substr(2);
    } else if (!topics.empty()) {
      topics.back().lines.push_back(strLine);
    }
  }
  for (const Topic& t : topics)
    if (t.strTitle.empty()) throw std::runtime_error("topic without a title: " + t.strKey);
  return topics;
}

// Paragraphs and lists of a topic, its [[key]] links resolved to the linked page's title.
std::string TopicBody(const Topic& t, const std::map<std::string, std::string>& titles) {
  auto inline_text = [&](const std::string& str) {
    std::string r;
    std::size_t i = 0;
    while (i < str.size()) {
      const std::size_t a = str.find("[[", i);
      if (a == std::string::npos) {
        r += Escape(str.substr(i));
        break;
      }
      const std::size_t b = str.find("]]", a);
      if (b == std::string::npos) throw std::runtime_error("unclosed link in " + t.strKey);
      r += Escape(str.substr(i, a - i));
      const std::string strKey = str.substr(a + 2, b - a - 2);
      const auto it = titles.find(strKey);
      if (it == titles.end()) throw std::runtime_error("topic " + t.strKey + " links to unknown " + strKey);
      r += "<a href=\"" + Escape(PageFileOf(strKey)) + "\">" + Escape(it->second) + "</a>";
      i = b + 2;
    }
    return r;
  };
  std::string strBody;
  std::string strParagraph;
  bool bList = false;
  auto flush = [&] {
    if (!strParagraph.empty()) strBody += "<p>" + inline_text(strParagraph) + "</p>\n";
    strParagraph.clear();
  };
  for (const std::string& strLine : t.lines) {
    if (strLine.rfind("- ", 0) == 0) {
      flush();
      if (!bList) strBody += "<ul>\n";
      bList = true;
      strBody += "<li>" + inline_text(strLine.substr(2)) + "</li>\n";
      continue;
    }
    if (bList) strBody += "</ul>\n";
    bList = false;
    if (strLine.empty()) {
      flush();
    } else {
      strParagraph += (strParagraph.empty() ? "" : " ") + strLine;
    }
  }
  flush();
  if (bList) strBody += "</ul>\n";
  return strBody;
}

// ---- the solutions -------------------------------------------------------------------------

struct ParameterLine {
  std::string strName;
  double dLower = 0.0, dUpper = 0.0;
};

struct SolutionInfo {
  std::string strGroup, strName, strDescription, strCitation, strHelpKey;
  unsigned nCode = 0;
  bool bOffered = false;
  int nTestType = 0;
  std::vector<ParameterLine> parameters;
};

// A small data set of the solution's kind of test, enough for the solution to set up its
// parameter record: a pumping and an observation well, a well held at constant head, or a
// slug-tested well.
void BuildDataSet(CVeldDoc& doc, int nTestType) {
  doc.m_nTestType = nTestType;
  doc.m_dThickness = 50.0;
  CWell& w = *doc.AddNewWell();
  w.SetRadii(0.1, 0.1, 0.1, 0.0, 0.0);
  if (nTestType == kSlugTest) {
    w.SetSlugScreen(5.0, 15.0, 0.0);
    w.SetInitialDisplacement(1.0);
    w.SetStaticWaterColumn(15.0);
    w.SetObservation(1.0, 0.5, 1.0, 1);
    w.SetObservation(10.0, 0.1, 1.0, 2);
    w.ComputeObsRange();
  } else {
    if (nTestType == kConstantHeadTest) w.m_dConstantHead = 1.0;
    w.AddRatePeriod(0.0, 100.0, 1);
    w.AddRatePeriod(1000.0, 0.0, 2);
    w.ComputeRateRange();
    w.ScanRecovery();
    CWell& obs = nTestType == kConstantHeadTest ? w : *doc.AddNewWell();
    if (&obs != &w) {
      obs.SetPosition(10.0, 0.0);
      obs.SetRadii(0.05, 0.05, 0.05, 0.0, 0.0);
    }
    obs.SetObservation(1.0, 0.5, 1.0, 1);
    obs.SetObservation(10.0, 1.0, 1.0, 2);
    obs.ComputeObsRange();
  }
  doc.CheckErrors();
}

std::vector<SolutionInfo> ReadCatalogue() {
  CRecordingUi ui;
  CMemoryProfile profile;
  CVeldDoc catalogue(ui, profile);
  std::vector<SolutionInfo> infos;
  for (int i = 0; i < catalogue.m_solutions.GetSize(); ++i) {
    const CSolutionBase* p = catalogue.m_solutions[i];
    if (!p) continue;
    SolutionInfo info;
    const std::string& strTitle = p->GetTitle();
    const std::size_t nTab = strTitle.find('\t');
    info.strGroup = nTab == std::string::npos ? std::string() : strTitle.substr(0, nTab);
    info.strName = nTab == std::string::npos ? strTitle : strTitle.substr(nTab + 1);
    info.strDescription = p->GetDescription();
    info.strCitation = p->GetCitation();
    info.strHelpKey = p->GetHelpKey();
    info.nCode = p->GetCode();
    info.bOffered = p->m_bListed;
    info.nTestType = p->GetTestType();

    // The record the solution gives itself on a data set of its kind.
    CRecordingUi ui2;
    CMemoryProfile profile2;
    CVeldDoc doc(ui2, profile2);
    BuildDataSet(doc, info.nTestType);
    // Made current as the solution chooser makes it; the record then holds the parameters
    // the solution gives itself.
    if (CSolutionBase* pOwn = doc.m_solutions[i]) {
      doc.m_pSolution = pOwn;
      doc.m_bSolutionChosen = 1;
      doc.m_nSolutionGroup = pOwn->GetGroup();
      doc.m_nSolutionIndex = pOwn->GetIndex();
      doc.UpdateSolutionState(0, 0);
    }
    for (int k = 1; k <= doc.m_nParamCount; ++k)
      info.parameters.push_back({Utf8(doc.m_paramNames[k]), doc.m_paramLowerLimit[k], doc.m_paramUpperLimit[k]});
    infos.push_back(std::move(info));
  }
  return infos;
}

std::string Number(double d) {
  char sz[32];
  std::snprintf(sz, sizeof sz, "%g", d);
  return sz;
}

const char* TestTypeText(int nTestType) {
  switch (nTestType) {
    case kSlugTest: return "slug test";
    case kConstantHeadTest: return "constant-head test";
    default: return "pumping test";
  }
}

std::string Anchor(const SolutionInfo& s) {
  char sz[16];
  std::snprintf(sz, sizeof sz, "s%x", s.nCode);
  return sz;
}

std::string SolutionSection(const SolutionInfo& s) {
  std::string r = "<h2 id=\"" + Anchor(s) + "\">" + Escape(s.strName) + "</h2>\n<p>" +
                  Escape(s.strGroup.empty() ? std::string() : s.strGroup + ", ") + TestTypeText(s.nTestType) +
                  (s.bOffered ? "" : "; not offered by the solution chooser") + ". " + Escape(s.strDescription) +
                  "</p>\n";
  if (!s.strCitation.empty()) r += "<p>Reference: " + Escape(s.strCitation) + ".</p>\n";
  if (s.parameters.empty()) return r + "<p>The parameters depend on the data set.</p>\n";
  r += "<table>\n<tr><th>Parameter</th><th>Valid from</th><th>to</th></tr>\n";
  for (const ParameterLine& p : s.parameters)
    r += "<tr><td>" + Escape(p.strName) + "</td><td>" + Number(p.dLower) + "</td><td>" + Number(p.dUpper) +
         "</td></tr>\n";
  return r + "</table>\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_help <topics.txt> <output folder>\n";
    return 2;
  }
  try {
    const fs::path out = argv[2];
    fs::create_directories(out);
    const std::vector<Topic> topics = ReadTopics(argv[1]);
    const std::vector<SolutionInfo> solutions = ReadCatalogue();

    // Every page's title by its key: topics, then the solutions' own keys.
    std::map<std::string, std::string> titles;
    for (const Topic& t : topics)
      if (!titles.emplace(t.strKey, t.strTitle).second) throw std::runtime_error("topic twice: " + t.strKey);
    titles.emplace(kSolutionsKey, "Solutions");
    std::map<std::string, std::vector<const SolutionInfo*>> byKey;
    for (const SolutionInfo& s : solutions)
      if (!s.strHelpKey.empty()) byKey[s.strHelpKey].push_back(&s);
    for (const auto& [strKey, list] : byKey) titles.emplace(strKey, list.front()->strName);

    for (const Topic& t : topics) {
      std::string strBody = TopicBody(t, titles);
      if (t.strKey == kSearchKey) {
        strBody = "<ul>\n";
        std::vector<std::pair<std::string, std::string>> entries;
        std::map<std::string, int> uses;
        for (const auto& [strKey, strTitle] : titles)
          if (strKey != kSearchKey) ++uses[strTitle];
        // Pages of one title (solutions of one name in several groups) are told apart by
        // their keys.
        for (const auto& [strKey, strTitle] : titles)
          if (strKey != kSearchKey) entries.emplace_back(uses[strTitle] > 1 ? strTitle + " (" + strKey + ")" : strTitle, strKey);
        std::sort(entries.begin(), entries.end());
        for (const auto& [strTitle, strKey] : entries)
          strBody += "<li><a href=\"" + Escape(PageFileOf(strKey)) + "\">" + Escape(strTitle) + "</a></li>\n";
        strBody += "</ul>\n";
      }
      Write(out / PageFileOf(t.strKey), Page(t.strTitle, strBody));
    }

    // The solutions page: every solution of the catalogue by group, with its parameters.
    std::string strAll =
        "<p>The analytical solutions of VELDORAN, in the order of the solution chooser's groups. Each "
        "lists the parameters it estimates with the range of values it accepts.</p>\n";
    for (const SolutionInfo& s : solutions) strAll += SolutionSection(s);
    Write(out / HelpPageName(kSolutionsKey), Page("Solutions", strAll));

    // The page a solution's Help opens: the solutions that share its key.
    for (const auto& [strKey, list] : byKey) {
      if (std::any_of(topics.begin(), topics.end(), [&](const Topic& t) { return t.strKey == strKey; }))
        continue;
      // The solutions the chooser offers under the key; the others share the key only as
      // members of its family and have their sections on the solutions page.
      std::vector<const SolutionInfo*> shown;
      for (const SolutionInfo* p : list)
        if (p->bOffered) shown.push_back(p);
      if (shown.empty()) shown = list;
      std::string strBody;
      for (const SolutionInfo* p : shown) strBody += SolutionSection(*p);
      Write(out / HelpPageName(strKey), Page(shown.front()->strName, strBody));
    }
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "make_help: " << e.what() << '\n';
    return 1;
  }
}
