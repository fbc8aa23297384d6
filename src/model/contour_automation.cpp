// The contouring program's two automation interfaces and the call sequence that has it
// draw a grid file.

#include "model/contour_automation.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/ui_services.h"

namespace veld {

namespace {

// A level or post file is handed over only when it names a file that is there.
bool FileThere(const std::string& strPath) {
  // The overload with an error code does not throw, so a path that cannot be checked counts as
  // absent: the levels or the post map are left out and the drawing goes on.
  std::error_code ec;
  return !strPath.empty() && std::filesystem::exists(std::filesystem::path(strPath), ec);
}

std::string Title(const char* pAxis, const std::string& strUnit) {
  return std::string(pAxis) + " Coordinate (" + strUnit + ")";
}

// Axis kinds and the overlay member kind of the object model.
constexpr std::int32_t kAxisVertical = 1;
constexpr std::int32_t kAxisHorizontal = 3;
constexpr std::int32_t kMemberContourMap = 16;

// The object model; false when it is not registered or no instance can be had (the
// older interface is then tried).
bool ShowWithObjectModel(IAutomationDriver& driver, UiServices& ui, const ContourDisplayRequest& rq) {
  if (!driver.IsRegistered(kContourProgId)) return false;
  // An instance that is already running is preferred; a new one is created only when there is
  // none.
  std::unique_ptr<IDispatchObject> pApp = driver.GetRunning(kContourProgId);
  if (!pApp) pApp = driver.Create(kContourProgId);
  if (!pApp) {
    // This box is shown although the older interface is tried next, so a second message can follow
    // from ShowWithCommandSet.
    ui.MessageBox(MessageRequest{kMsgContourNoInstance, {}, MsgIcon::Stop, MsgButtons::Ok});
    return false;
  }
  CContourAutomation app(std::move(pApp));
  // Property 47 stays false while the drawing is built and is set to true after the last step, so
  // new steps belong between the two.
  app.PutProperty47(false);
  app.PutProperty48(1);
  CContourAutomation docs = app.GetDispatch9();
  CContourAutomation plot = docs.CallObject4(1);
  CContourAutomation shapes = plot.GetDispatch50();

  const bool bLevels = FileThere(rq.strLevelFile);
  // The wrapper has no default constructor, hence the optional. Both branches fill it, which is
  // what lets the code below use map without a test.
  std::optional<CContourAutomation> map;
  if (rq.nPlotType == kGridPlotContour) {
    map.emplace(shapes.CallObject19(rq.strGridFile));
    if (bLevels) {
      CContourAutomation levels = map->GetDispatch51();
      CContourAutomation level = levels.CallObject0b(1);
      level.GetDispatch57().Call14(rq.strLevelFile);
    }
  } else {
    map.emplace(shapes.CallObject25(rq.strGridFile));
  }

  CContourAutomation axes = map->GetDispatch50();
  // The object model counts from 1. A count that does not come back as an integer reads as 0, and
  // the titles are then skipped without an error.
  for (std::int32_t i = 1; i <= axes.GetLong3(); ++i) {
    CContourAutomation axis = axes.CallObject0(i);
    // An axis of another kind keeps the title the program gave it.
    const std::int32_t nKind = axis.GetLong50();
    if (nKind == kAxisVertical)
      axis.PutProperty51(ContourVerticalTitle(rq.nGridType, rq.strLengthUnit));
    else if (nKind == kAxisHorizontal)
      axis.PutProperty51(ContourHorizontalTitle(rq.nGridType, rq.strLengthUnit));
  }

  bool bOverlay = false;
  std::optional<CContourAutomation> post;
  if (rq.nGridType == 1 && FileThere(rq.strPostFile)) {
    post.emplace(shapes.CallObject20(rq.strPostFile, 1, 2, 3, 0, 0));
    bOverlay = true;
  }
  std::optional<CContourAutomation> contours;
  // The filled surface is two maps of one grid file: the surface made above and a contour map that
  // is laid over it here.
  if (rq.nPlotType == kGridPlotSurfaceFilled) {
    contours.emplace(shapes.CallObject19(rq.strGridFile));
    CContourAutomation levels = contours->GetDispatch51();
    CContourAutomation level = levels.CallObject0b(1);
    // Dispatch ids belong to the object they are called on: 51 is a text on an axis, an object on
    // a map and a flag on a level. The wrapper has to fit the object.
    level.PutProperty51b(true);
    if (bLevels) level.GetDispatch57().Call14(rq.strLevelFile);
    bOverlay = true;
  }

  // The joining call takes no list of members, so each map made above gets its flag before the
  // selection is fetched. A further map needs its flag here too. A map alone skips the block.
  if (bOverlay) {
    map->PutProperty6b(true);
    if (post) post->PutProperty6b(true);
    if (contours) contours->PutProperty6b(true);
    CContourAutomation selection = plot.GetDispatch51();
    CContourAutomation overlay = selection.CallObject23();
    selection.Call22();
    if (rq.nPlotType == kGridPlotSurfaceFilled) {
      CContourAutomation members = overlay.GetDispatch51();
      // The contour map is looked up by kind, since its place among the overlay's members is not
      // assumed. The first match ends the search.
      for (std::int32_t i = 1; i <= members.GetLong3(); ++i) {
        CContourAutomation member = members.CallObject0b(i);
        if (member.GetLong3() == kMemberContourMap) {
          member.Call23(2);
          break;
        }
      }
    }
  }
  app.PutProperty6(true);
  app.PutProperty47(true);
  return true;
}

void ShowWithCommandSet(IAutomationDriver& driver, UiServices& ui, const ContourDisplayRequest& rq) {
  if (!driver.IsRegistered(kContourOldProgId)) {
    // A missing registration is reported here but not by the object model, because no other
    // interface is left to try.
    ui.MessageBox(MessageRequest{kMsgContourNotFound, {}, MsgIcon::Stop, MsgButtons::Ok});
    return;
  }
  std::unique_ptr<IDispatchObject> pApp = driver.GetRunning(kContourOldProgId);
  // Noted before pApp can be replaced by a new instance and is then moved into the wrapper;
  // afterwards the two cases could not be told apart.
  const bool bAttached = pApp != nullptr;
  if (!pApp) pApp = driver.Create(kContourOldProgId);
  if (!pApp) {
    ui.MessageBox(MessageRequest{kMsgContourOldNoInstance, {}, MsgIcon::Stop, MsgButtons::Ok});
    return;
  }
  CContourAutomation app(std::move(pApp));
  if (bAttached) app.CallBool1(0);
  app.Call26(0);
  const bool bLevels = FileThere(rq.strLevelFile);
  if (rq.nPlotType == kGridPlotContour) {
    if (bLevels)
      app.CallBool54c(rq.strGridFile, 0, rq.strLevelFile);
    else
      app.CallBool54(rq.strGridFile);
  } else {
    app.CallBool57(rq.strGridFile);
  }
  // These calls return no object that later ones could address, so each step builds on the
  // program's current state and the order has to be kept.
  app.CallLong78();
  app.CallBool59("Left Axis", ContourVerticalTitle(rq.nGridType, rq.strLengthUnit));
  app.CallBool59("Bottom Axis", ContourHorizontalTitle(rq.nGridType, rq.strLengthUnit));
  bool bOverlay = false;
  // This interface takes the post file by name alone; the program looks for it.
  if (rq.nGridType == 1 && !rq.strPostFile.empty()) {
    app.CallBool55(rq.strPostFile);
    bOverlay = true;
  }
  if (rq.nPlotType == kGridPlotSurfaceFilled) {
    if (bLevels)
      app.CallBool54c(rq.strGridFile, 1, rq.strLevelFile);
    else
      app.CallBool54b(rq.strGridFile, 1);
    bOverlay = true;
  }
  if (bOverlay) {
    app.CallLong78();
    app.CallBool66();
    if (rq.nPlotType == kGridPlotSurfaceFilled) app.CallBool67("Contours", 0);
  }
  app.CallLong79();
  app.Call26(1);
  app.Call25();
}

}  // namespace

// The wrappers all end here, so this one test covers objects returned by earlier calls: a missing
// one is noticed at its first use, not when it is returned.
DispatchResult CContourAutomation::Invoke(int nId, DispatchKind kind, const std::vector<DispatchArg>& args) {
  // An object the program did not give is a failed call, not a crash.
  if (!m_pObject) throw CAutomationException("The contouring program returned no object.");
  return m_pObject->Invoke(nId, kind, args);
}

void CContourAutomation::Put(int nId, DispatchArg arg) {
  Invoke(nId, DispatchKind::PropertyPut, {std::move(arg)});
}

void CContourAutomation::Call(int nId, std::vector<DispatchArg> args) {
  Invoke(nId, DispatchKind::Method, args);
}

// An answer of another type counts as false, so false alone does not prove that the program
// refused.
bool CContourAutomation::CallBool(int nId, std::vector<DispatchArg> args) {
  const DispatchResult r = Invoke(nId, DispatchKind::Method, args);
  const bool* p = std::get_if<bool>(&r.value);
  return p && *p;
}

std::int32_t CContourAutomation::CallLong(int nId) {
  const DispatchResult r = Invoke(nId, DispatchKind::Method, {});
  const std::int32_t* p = std::get_if<std::int32_t>(&r.value);
  return p ? *p : 0;
}

std::int32_t CContourAutomation::GetLong(int nId) {
  const DispatchResult r = Invoke(nId, DispatchKind::PropertyGet, {});
  const std::int32_t* p = std::get_if<std::int32_t>(&r.value);
  return p ? *p : 0;
}

// Ownership passes from the result to the new wrapper, which accepts a null pointer.
CContourAutomation CContourAutomation::GetObject(int nId) {
  return CContourAutomation(Invoke(nId, DispatchKind::PropertyGet, {}).pObject);
}

CContourAutomation CContourAutomation::CallObject(int nId, std::vector<DispatchArg> args) {
  return CContourAutomation(Invoke(nId, DispatchKind::Method, args).pObject);
}

// With its partner below this gives Y over X for type 1, Z over X for type 2 and Z over Y for type
// 3.
std::string ContourVerticalTitle(int nGridType, const std::string& strLengthUnit) {
  return Title(nGridType == 1 ? "Y" : "Z", strLengthUnit);
}

std::string ContourHorizontalTitle(int nGridType, const std::string& strLengthUnit) {
  return Title(nGridType == 3 ? "Y" : "X", strLengthUnit);
}

void ShowGridInContourProgram(IAutomationDriver& driver, UiServices& ui, const ContourDisplayRequest& rq) {
  try {
    // Only a false return leads to the older interface. An exception goes straight to the handler,
    // so a drawing that failed halfway is not started again there.
    if (!ShowWithObjectModel(driver, ui, rq)) ShowWithCommandSet(driver, ui, rq);
  } catch (const CAutomationException& e) {
    ui.MessageBox(MessageRequest{e.what(), {}, MsgIcon::Stop, MsgButtons::Ok});
  }
}

}  // namespace veld
