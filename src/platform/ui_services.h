#pragma once
// The one door through which the core speaks to the user. The GUI implements
// it with real message boxes, balloons, sheets and wizards; tests script it.
// Every call carries plain records in and out so the core never sees a widget.

#include <string>

namespace veld {

// Icons of a message box. Exclamation is what a caller gets when it names none.
enum class MsgIcon { None, Exclamation, Stop, Information, Question };

// Button sets and the answers they give, numbered like the classic dialog results.
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum MsgResult : int { IDOK = 1, IDCANCEL = 2, IDRETRY = 4, IDYES = 6, IDNO = 7 };

struct MessageRequest {
  std::string strText;
  std::string strCaption;  // empty: the application title
  MsgIcon nIcon = MsgIcon::Exclamation;
  MsgButtons nButtons = MsgButtons::Ok;
};

// A balloon at the main window or one of its status panes.
struct BalloonRequest {
  std::string strText;
  int nStatusPane = -1;    // pane to point at, -1 for the owner's centre
  bool bIcon = true;
  bool bSound = true;
  int nDelayMs = 100;
  int nDisplayMs = 30000;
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

// Application title: the caption of every box and the settings' application key.
inline constexpr const char* kAppTitle = "VELDORAN for Windows";
inline constexpr const char* kCompanyName = "Quillmarsh";

}  // namespace veld
