#pragma once
// The outside contouring program that draws a grid file once it is written: a contour
// map, a surface, or a surface with filled contours, with the levels of a level file,
// a post map of the wells on a plan grid and axis titles in the data set's length
// unit. Two automation interfaces of the program are served: the object model
// ("Surfer.Application") first, the older flat command set ("Surfer.App") when the
// object model cannot be had.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/automation.h"

namespace veld {

class UiServices;

inline constexpr const char* kContourProgId = "Surfer.Application";
inline constexpr const char* kContourOldProgId = "Surfer.App";
inline constexpr const char* kMsgContourNotFound = "Unable to locate Surfer application.";
inline constexpr const char* kMsgContourNoInstance = "Unable to create instance of Surfer.Application.";
inline constexpr const char* kMsgContourOldNoInstance = "Unable to create instance of Surfer.App.";

// One dispatch interface of the program with the calls made on it; each is one
// invocation by dispatch id (named after it) with a fixed list of argument types. A
// returned object comes wrapped in a new CContourAutomation that owns it.
class CContourAutomation {
public:
  explicit CContourAutomation(std::unique_ptr<IDispatchObject> pObject) : m_pObject(std::move(pObject)) {}
  bool IsValid() const { return m_pObject != nullptr; }

  // The object model.
  void PutProperty6(bool b) { Put(6, b); }
  CContourAutomation GetDispatch9() { return GetObject(9); }
  void PutProperty47(bool b) { Put(47, b); }
  void PutProperty48(std::int32_t n) { Put(48, n); }
  CContourAutomation CallObject4(std::int32_t n) { return CallObject(4, {n}); }
  CContourAutomation CallObject19(const std::string& str) { return CallObject(19, {str}); }
  CContourAutomation CallObject20(const std::string& str, std::int32_t a, std::int32_t b, std::int32_t c,
                                  std::int32_t d, std::int32_t e) {
    return CallObject(20, {str, a, b, c, d, e});
  }
  CContourAutomation CallObject25(const std::string& str) { return CallObject(25, {str}); }
  void Call23(std::int32_t n) { Call(23, {n}); }
  void PutProperty6b(bool b) { Put(6, b); }
  CContourAutomation GetDispatch50() { return GetObject(50); }
  CContourAutomation GetDispatch51() { return GetObject(51); }
  std::int32_t GetLong3() { return GetLong(3); }
  CContourAutomation CallObject0(std::int32_t nIndex) { return CallObject(0, {nIndex}); }
  std::int32_t GetLong50() { return GetLong(50); }
  void PutProperty51(const std::string& str) { Put(51, str); }
  CContourAutomation CallObject0b(std::int32_t nIndex) { return CallObject(0, {nIndex}); }
  void Call22() { Call(22, {}); }
  CContourAutomation CallObject23() { return CallObject(23, {}); }
  void PutProperty51b(bool b) { Put(51, b); }
  CContourAutomation GetDispatch57() { return GetObject(57); }
  void Call14(const std::string& str) { Call(14, {str}); }

  // The older command set; its answers are not looked at.
  void Call25() { Call(25, {}); }
  bool CallBool66() { return CallBool(66, {}); }
  bool CallBool1(std::int32_t n) { return CallBool(1, {n}); }
  void Call26(std::int32_t n) { Call(26, {n}); }
  bool CallBool54(const std::string& str) { return CallBool(54, {str}); }
  bool CallBool54b(const std::string& str, std::int32_t n) { return CallBool(54, {str, n}); }
  bool CallBool54c(const std::string& str, std::int32_t n, const std::string& strLevels) {
    return CallBool(54, {str, n, std::int32_t{0}, std::int32_t{0}, std::int32_t{0}, strLevels});
  }
  bool CallBool55(const std::string& str) {
    return CallBool(55, {str, std::int32_t{0}, std::int32_t{1}, std::int32_t{2}});
  }
  bool CallBool57(const std::string& str) { return CallBool(57, {str}); }
  bool CallBool59(const std::string& str1, const std::string& str2) { return CallBool(59, {str1, str2}); }
  bool CallBool67(const std::string& str, std::int32_t n) { return CallBool(67, {str, n}); }
  std::int32_t CallLong78() { return CallLong(78); }
  std::int32_t CallLong79() { return CallLong(79); }

private:
  void Put(int nId, DispatchArg arg);
  void Call(int nId, std::vector<DispatchArg> args);
  bool CallBool(int nId, std::vector<DispatchArg> args);
  std::int32_t CallLong(int nId);
  std::int32_t GetLong(int nId);
  CContourAutomation GetObject(int nId);
  CContourAutomation CallObject(int nId, std::vector<DispatchArg> args);
  DispatchResult Invoke(int nId, DispatchKind kind, const std::vector<DispatchArg>& args);

  std::unique_ptr<IDispatchObject> m_pObject;
};

// How the contouring program shows a grid (the grid settings' plot type, the grid
// wizard's options in order).
inline constexpr int kGridPlotContour = 1;
inline constexpr int kGridPlotSurface = 2;
inline constexpr int kGridPlotSurfaceFilled = 3;  // a surface with filled contours

// What the grid creation hands over: the files it wrote (the post file empty when
// none was written), the grid type (1 plan, 2 X-Z, 3 Y-Z), the plot type (above)
// and the length unit of the axis titles.
struct ContourDisplayRequest {
  std::string strGridFile;
  std::string strLevelFile;  // may be empty
  std::string strPostFile;   // may be empty
  int nGridType = 1;
  int nPlotType = kGridPlotContour;
  std::string strLengthUnit;
};

// The axis titles: "Y Coordinate (ft)" and "X Coordinate (ft)" on a plan grid.
std::string ContourVerticalTitle(int nGridType, const std::string& strLengthUnit);
std::string ContourHorizontalTitle(int nGridType, const std::string& strLengthUnit);

// Has the contouring program draw the grid. A program that cannot be found or started
// is reported with the stop icon; so is a call it rejects, which ends the sequence.
void ShowGridInContourProgram(IAutomationDriver& driver, UiServices& ui, const ContourDisplayRequest& rq);

}  // namespace veld
