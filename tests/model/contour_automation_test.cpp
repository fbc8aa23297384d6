// The contouring program's automation: a fake driver records every call of both
// interfaces, so the sequences can be read against what each plot asks for; the driver
// of this platform finds no program.

#include "model/contour_automation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/recording_ui.h"

namespace veld {
namespace {

namespace fs = std::filesystem;

// The quotes keep the string '1' apart from the number 1, and T and F keep a bool apart from both,
// so a call with the wrong type of argument fails the comparison. An argument that holds none of
// the three types throws from std::get.
std::string ArgText(const DispatchArg& a) {
  if (const bool* p = std::get_if<bool>(&a)) return *p ? "T" : "F";
  if (const std::int32_t* p = std::get_if<std::int32_t>(&a)) return std::to_string(*p);
  return "'" + std::get<std::string>(a) + "'";
}

// Objects are named by the path of calls that gave them ("A.9.4" is what method 4 of
// property 9 of the application gave); an item carries its index ("...0[2]"). Counts
// (property 3 of a collection) are 2; axis 1 is vertical (kind 1) and axis 2 horizontal
// (kind 3); overlay member 2 is the contour map (kind 16).
class CFakeObject : public IDispatchObject {
public:
  // The log is held by reference and handed on to each child, so calls on the whole tree of
  // objects land in one list in call order. That list must outlive the objects.
  CFakeObject(std::string strName, std::vector<std::string>& log, int nRejectAt)
      : m_strName(std::move(strName)), m_log(log), m_nRejectAt(nRejectAt) {}
  DispatchResult Invoke(int nId, DispatchKind kind, const std::vector<DispatchArg>& args) override {
    // Built by appending, which GCC 12 does not mistake for an overlapping copy.
    std::string strLine = m_strName;
    strLine += ' ';
    strLine += std::to_string(nId);
    strLine += kind == DispatchKind::Method ? "M" : kind == DispatchKind::PropertyGet ? "G" : "P";
    for (const DispatchArg& a : args) {
      strLine += ' ';
      strLine += ArgText(a);
    }
    // Logged before the rejection is tested, so the rejected call is itself in the log. The size
    // counts the driver's own line too, and a limit of 0 never matches because the log is not
    // empty here.
    m_log.push_back(strLine);
    if (static_cast<int>(m_log.size()) == m_nRejectAt) throw CAutomationException("Invalid grid file.");
    DispatchResult r;
    const bool bItem = nId == 0 && kind == DispatchKind::Method;
    std::string strChild = m_strName;
    strChild += '.';
    strChild += std::to_string(nId);
    // The index becomes part of the child's name, so later calls show which item they went to:
    // method 0 with argument 1 on A.9.4.50.19.51 gives A.9.4.50.19.51.0[1]. An item call without
    // arguments throws from at().
    if (bItem) {
      strChild += '[';
      strChild += ArgText(args.at(0));
      strChild += ']';
    }
    // An object comes back from each accepted call, even where the caller wants just the value, so
    // the fake need not know which ids lead to objects.
    r.pObject = std::make_unique<CFakeObject>(strChild, m_log, m_nRejectAt);
    const bool bSecond = m_strName.ends_with("[2]");
    // A first item answers 2 here as a collection does, but there it is read as a kind. As 2 is
    // not 16, a search for the contour map passes item 1 and stops at item 2.
    if (kind == DispatchKind::PropertyGet && nId == 3) r.value = std::int32_t{bSecond ? 16 : 2};
    if (kind == DispatchKind::PropertyGet && nId == 50) r.value = std::int32_t{bSecond ? 3 : 1};
    if (kind == DispatchKind::Method && !bItem) r.value = true;
    return r;
  }

private:
  std::string m_strName;
  std::vector<std::string>& m_log;
  int m_nRejectAt;
};

class CFakeDriver : public IAutomationDriver {
public:
  // Per programmatic id: registered, running, creatable.
  struct Server {
    bool bRunning = false;
    bool bCreatable = true;
  };
  // Being in the map is what registered means, so servers[id] with nothing assigned already
  // registers a program that is not running but can be created. GetRunning and Create use at(),
  // which throws for an id that is not in the map.
  std::map<std::string, Server> servers;
  std::vector<std::string> log;
  int nRejectAt = 0;  // the call (1-based in the log) the program rejects

  bool IsRegistered(const std::string& str) override { return servers.contains(str); }
  std::unique_ptr<IDispatchObject> GetRunning(const std::string& str) override {
    return servers.at(str).bRunning ? Make(str, "running") : nullptr;
  }
  std::unique_ptr<IDispatchObject> Create(const std::string& str) override {
    return servers.at(str).bCreatable ? Make(str, "created") : nullptr;
  }

private:
  // Logs only when an object is really given out, so a refused creation leaves no line. The root's
  // name, A for kContourProgId and B for another id, shows in each later line which interface the
  // call went to.
  std::unique_ptr<IDispatchObject> Make(const std::string& str, const char* pHow) {
    log.push_back(str + " " + pHow);
    return std::make_unique<CFakeObject>(str == kContourProgId ? "A" : "B", log, nRejectAt);
  }
};

// The files have to exist, since a missing level file is dropped from the sequence. Each ofstream
// is a temporary, closed at the end of its statement, so the text is on disk before the test goes
// on.
struct Files {
  Files() {
    const fs::path dir = fs::path(VELD_TEST_OUTPUT_DIR) / "contour_automation_test";
    fs::create_directories(dir);
    strLevels = (dir / "levels.lvl").string();
    strPost = (dir / "post.dat").string();
    std::ofstream(strLevels) << "LVL2\n";
    std::ofstream(strPost) << "0\t0\t\"PW\"\n";
  }
  std::string strLevels, strPost;
};

TEST(ContourAutomation, PlatformDriverFindsNoProgram) {
  CNoAutomationDriver driver;
  CRecordingUi ui;
  ShowGridInContourProgram(driver, ui, ContourDisplayRequest{"g.grd", "", "", 1, 1, "ft"});
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(ui.Messages()[0].strText, "Unable to locate Surfer application.");
  EXPECT_EQ(ui.Messages()[0].nIcon, MsgIcon::Stop);
}

TEST(ContourAutomation, ObjectModelDrawsContoursWithLevelsAndPostMapOverlaid) {
  const Files files;
  CFakeDriver driver;
  driver.servers[kContourProgId].bRunning = true;
  CRecordingUi ui;
  ShowGridInContourProgram(driver, ui,
                           ContourDisplayRequest{"g.grd", files.strLevels, files.strPost, 1, 1, "ft"});
  EXPECT_TRUE(ui.Messages().empty());
  const std::string L = "'" + files.strLevels + "'";
  const std::string P = "'" + files.strPost + "'";
  const std::string S = "A.9.4.50";  // the plot's shapes
  const std::string M = S + ".19";   // the contour map
  // The whole log is compared, so an extra call or a changed order fails as well. The axis count,
  // 3G on .50, appears three times for two axes: it is read before each pass and once more to end
  // the loop.
  const std::vector<std::string> expected{
      "Surfer.Application running",
      "A 47P F",
      "A 48P 1",
      "A 9G",
      "A.9 4M 1",
      "A.9.4 50G",
      S + " 19M 'g.grd'",
      M + " 51G",
      M + ".51 0M 1",
      M + ".51.0[1] 57G",
      M + ".51.0[1].57 14M " + L,
      M + " 50G",
      M + ".50 3G",
      M + ".50 0M 1",
      M + ".50.0[1] 50G",
      M + ".50.0[1] 51P 'Y Coordinate (ft)'",
      M + ".50 3G",
      M + ".50 0M 2",
      M + ".50.0[2] 50G",
      M + ".50.0[2] 51P 'X Coordinate (ft)'",
      M + ".50 3G",
      S + " 20M " + P + " 1 2 3 0 0",
      M + " 6P T",
      S + ".20 6P T",
      "A.9.4 51G",
      "A.9.4.51 23M",
      "A.9.4.51 22M",
      "A 6P T",
      "A 47P T",
  };
  EXPECT_EQ(driver.log, expected);
}

// The refused creation is reported, yet drawing goes on with the older program. The two numbers of
// the request are the grid type and then the plot type: with 1 and 3 the titles are Y and X, those
// of grid type 1.
TEST(ContourAutomation, ObjectModelWithoutInstanceFallsBackToTheCommandSet) {
  CFakeDriver driver;
  driver.servers[kContourProgId].bCreatable = false;
  driver.servers[kContourOldProgId].bRunning = true;
  CRecordingUi ui;
  // Neither file exists: the level file is dropped, the post file is passed by name.
  ShowGridInContourProgram(driver, ui, ContourDisplayRequest{"g.grd", "none.lvl", "none.dat", 1, 3, "m"});
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(ui.Messages()[0].strText, "Unable to create instance of Surfer.Application.");
  const std::vector<std::string> expected{
      "Surfer.App running",
      "B 1M 0",
      "B 26M 0",
      "B 57M 'g.grd'",
      "B 78M",
      "B 59M 'Left Axis' 'Y Coordinate (m)'",
      "B 59M 'Bottom Axis' 'X Coordinate (m)'",
      "B 55M 'none.dat' 0 1 2",
      "B 54M 'g.grd' 1",
      "B 78M",
      "B 66M",
      "B 67M 'Contours' 0",
      "B 79M",
      "B 26M 1",
      "B 25M",
  };
  EXPECT_EQ(driver.log, expected);
}

// Both files exist here, so the lack of a 20M call comes from the section and not from a missing
// post file.
TEST(ContourAutomation, SurfaceWithFilledContoursOnASectionHasNoPostMap) {
  const Files files;
  CFakeDriver driver;
  CRecordingUi ui;
  driver.servers[kContourProgId];
  ShowGridInContourProgram(driver, ui,
                           ContourDisplayRequest{"g.grd", files.strLevels, files.strPost, 3, 3, "ft"});
  const std::string L = "'" + files.strLevels + "'";
  const std::string S = "A.9.4.50";
  const std::string M = S + ".25";  // the surface
  const std::string C = S + ".19";  // the contour map over it
  const std::string O = "A.9.4.51.23";
  // The last part looks for the contour map among the overlay's members instead of assuming its
  // place. The count is read twice, not three times, because the search ends at item 2, and 23M
  // then gets that index.
  const std::vector<std::string> expected{
      "Surfer.Application created",
      "A 47P F",
      "A 48P 1",
      "A 9G",
      "A.9 4M 1",
      "A.9.4 50G",
      S + " 25M 'g.grd'",
      M + " 50G",
      M + ".50 3G",
      M + ".50 0M 1",
      M + ".50.0[1] 50G",
      M + ".50.0[1] 51P 'Z Coordinate (ft)'",
      M + ".50 3G",
      M + ".50 0M 2",
      M + ".50.0[2] 50G",
      M + ".50.0[2] 51P 'Y Coordinate (ft)'",
      M + ".50 3G",
      S + " 19M 'g.grd'",
      C + " 51G",
      C + ".51 0M 1",
      C + ".51.0[1] 51P T",
      C + ".51.0[1] 57G",
      C + ".51.0[1].57 14M " + L,
      M + " 6P T",
      C + " 6P T",
      "A.9.4 51G",
      "A.9.4.51 23M",
      "A.9.4.51 22M",
      O + " 51G",
      O + ".51 3G",
      O + ".51 0M 1",
      O + ".51.0[1] 3G",
      O + ".51 3G",
      O + ".51 0M 2",
      O + ".51.0[2] 3G",
      O + ".51.0[2] 23M 2",
      "A 6P T",
      "A 47P T",
  };
  EXPECT_EQ(driver.log, expected);
}

TEST(ContourAutomation, RejectedCallEndsTheSequenceWithTheProgramsMessage) {
  CFakeDriver driver;
  driver.servers[kContourOldProgId];
  driver.nRejectAt = 4;  // after the creation, method 26 and the grid: method 78
  CRecordingUi ui;
  ShowGridInContourProgram(driver, ui, ContourDisplayRequest{"g.grd", "", "", 2, 1, "ft"});
  // An exact size, not a minimum, shows that nothing is sent after the rejected call.
  ASSERT_EQ(driver.log.size(), 4u);
  EXPECT_EQ(driver.log[3], "B 78M");
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(ui.Messages()[0].strText, "Invalid grid file.");
  EXPECT_EQ(ui.Messages()[0].nIcon, MsgIcon::Stop);
}

// The sections, types 2 and 3, have Z on the vertical axis and keep the coordinate they run along
// on the horizontal one; the plan, type 1, has Y over X.
TEST(ContourAutomation, AxisTitlesFollowTheGridType) {
  EXPECT_EQ(ContourVerticalTitle(1, "ft"), "Y Coordinate (ft)");
  EXPECT_EQ(ContourHorizontalTitle(1, "ft"), "X Coordinate (ft)");
  EXPECT_EQ(ContourVerticalTitle(2, "m"), "Z Coordinate (m)");
  EXPECT_EQ(ContourHorizontalTitle(2, "m"), "X Coordinate (m)");
  EXPECT_EQ(ContourVerticalTitle(3, "m"), "Z Coordinate (m)");
  EXPECT_EQ(ContourHorizontalTitle(3, "m"), "Y Coordinate (m)");
}

}  // namespace
}  // namespace veld
