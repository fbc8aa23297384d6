#pragma once
// The one door through which the core speaks to the user. The GUI implements
// it with real message boxes, balloons, sheets and wizards; tests script it.
// Every call carries plain records in and out so the core never sees a widget.

#include <optional>
#include <string>

namespace veld {

// Application title: the caption of every box and the settings' application key.
inline constexpr const char* kAppTitle = "VELDORAN for Windows";
inline constexpr const char* kCompanyName = "Quillmarsh";

// Icons of a message box. Every box shows one: None means the caller named none,
// and such a box shows the exclamation icon (see MessageRequest::GetIcon).
enum class MsgIcon { None, Exclamation, Stop, Information, Question };

// Button sets and the answers they give, numbered like the classic dialog results.
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum MsgResult : int { IDOK = 1, IDCANCEL = 2, IDRETRY = 4, IDYES = 6, IDNO = 7 };

struct MessageRequest {
  std::string strText;
  std::string strCaption;  // empty: the application title
  MsgIcon nIcon = MsgIcon::Exclamation;
  MsgButtons nButtons = MsgButtons::Ok;

  // What the box shows: the application title unless a caption was named, the
  // exclamation icon unless an icon was named.
  std::string GetCaption() const { return strCaption.empty() ? std::string(kAppTitle) : strCaption; }
  MsgIcon GetIcon() const { return nIcon == MsgIcon::None ? MsgIcon::Exclamation : nIcon; }
};

// A point in screen coordinates.
struct ScreenPoint {
  int nX = 0;
  int nY = 0;
};

// A balloon on the main window. It points at ptAnchor when one is given, else at
// the centre of status pane nStatusPane (counted from 0), else at the window's centre.
struct BalloonRequest {
  std::string strText;
  int nStatusPane = -1;  // pane to point at, -1 for the owner's centre
  bool bIcon = true;
  bool bSound = true;
  int nDelayMs = 100;      // before it shows
  int nDisplayMs = 30000;  // how long it stays
  std::optional<ScreenPoint> ptAnchor;
};

// The units editor: the test type and the four settings go in (length, time,
// rate and conductivity units); after OK all nine unit strings come back, the
// derived ones rebuilt from the settings.
struct UnitsSheetData {
  int nTestType = 0;
  std::string strLengthUnits, strTimeUnits, strRateUnits, strHyKUnits;
  std::string strRateVolumeUnits, strRateTimeUnits, strRateUnitText, strKLengthUnits, strKTimeUnits;
};

class UiServices {
public:
  virtual ~UiServices() = default;
  virtual int MessageBox(const MessageRequest& rq) = 0;
  virtual void ShowBalloonTip(const BalloonRequest& rq) = 0;
  // Runs the units editor on the record; true after OK.
  virtual bool RunUnitsSheet(UnitsSheetData& data) = 0;

  // Convenience: a box with an OK button and the exclamation icon unless named.
  int Message(const std::string& strText, MsgIcon nIcon = MsgIcon::Exclamation,
              MsgButtons nButtons = MsgButtons::Ok) {
    return MessageBox(MessageRequest{strText, {}, nIcon, nButtons});
  }
};

}  // namespace veld
