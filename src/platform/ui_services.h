#pragma once
// The one door through which the core speaks to the user. The GUI implements
// it with real message boxes, balloons, sheets and wizards; tests script it.
// Every call carries plain records in and out so the core never sees a widget.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/match_options.h"

namespace veld {

class CVeldDoc;
class CWell;
struct AquiferRecord;
struct AQLayerSheetRecord;
struct AQSystemSheetRecord;
struct AQUnitSheetRecord;
struct AnnotationsRecord;
struct AutoMatchRecord;
struct UnitsRecord;
struct MoundDialogRequest;
struct NewDataSetRecord;
struct ObsFilterRecord;
struct RateFilterRecord;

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
  int nPlacement = 1;    // preferred side: 0 above left, 1 above right, 2 below right, 3 below left
  bool bIcon = true;
  bool bSound = true;
  int nDelayMs = 100;      // before it shows
  int nDisplayMs = 30000;  // how long it stays
  std::optional<ScreenPoint> ptAnchor;
};

// The well editor opened on one well (OK stores the pages back into the well).
struct WellEditRequest {
  CWell* pWell = nullptr;        // loaded into the pages, with a backup copy for Cancel
  std::string strCaption;        // the well's name
  int nListIndex = 0;            // position in the list of all wells; decides the test-well pages
  int nObsRow = 0;               // observation row to open at, 0 for none
  int nRateRow = 0;              // rate row to open at, 0 for none; wins over the observation row
  CVeldDoc* pDocument = nullptr;  // the well's document: its test type, and the slug-test values
                                 // its pages edit too; none: the well is edited alone
};

// The import wizards that fill one well from a logger or delimited text file.
struct ObsImportRequest {
  CWell* pWell = nullptr;
  std::string strLengthUnits;
  std::string strTimeUnits;  // a non-empty unit replaces the wizard's default
};
struct RatesImportRequest {
  CWell* pWell = nullptr;
  std::string strTimeUnits;
};

// A file dialog. On OK strFileName holds the chosen path (UTF-8).
struct FileDialogRequest {
  bool bOpen = true;             // an open dialog; false: a save dialog
  std::string strDefaultExt;     // added to a typed name without extension ("vdr")
  std::string strFileName;       // what the name field starts with
  std::string strFilter;         // "Description|pattern|...||"
  bool bHideReadOnly = true;     // no read-only box
  bool bPromptOverwrite = false; // ask before an existing file is replaced
  bool bFileMustExist = true;    // an open dialog that also takes a new name: false
};

// The chooser of one well of another data set: it lists the document's wells; after
// OK nSelected is the 0-based position of the chosen well in the document's list.
struct ImportWellRequest {
  const CVeldDoc* pDocument = nullptr;
  int nSelected = -1;
};

// "Select Name of Well": the names go in with the one to preselect (none: the first) and,
// when not empty, a title in place of the dialog's own; after OK nSelected is the 0-based
// position of the chosen name.
struct SelectWellRequest {
  std::string strTitle;
  std::vector<std::string> names;
  std::string strPreselect;
  int nSelected = -1;
};

// The DOS import wizard: the file named, whether every "*.dat" of its folder is converted
// instead, and whether the warning that the active data set is replaced shows.
struct DosImportRequest {
  std::string strFileName;
  int bConvertAll = 0;
  int bShowReplaceWarning = 1;
};

// The chooser of the kind of a new data set (File>New): the entries with their
// descriptions go in, the first preselected; after OK strChoice holds the text of
// the chosen entry (empty when none is selected).
struct NewDataSetEntry {
  std::string strName;
  std::string strDescription;
};
struct NewDataSetRequest {
  std::vector<NewDataSetEntry> entries;
  int nSelected = 0;  // 0-based entry selected when the chooser opens
  std::string strChoice;
};

// Match > Solution: the chooser of the current solution. The document names the test
// kind, the code to preselect (0: none) and, for pumping and constant-head tests, the
// six facts of its data the chooser's refusals rest on. After OK nSelection holds the
// chosen code, 0 for no solution.
struct SolutionChooserRequest {
  const CVeldDoc* pDocument = nullptr;  // whose catalogue is listed
  int nTestType = 0;                    // 1 pumping, 2 slug, 3 constant head
  std::uint32_t nSelection = 0;
  int nPage = 0;
  bool bHasFilters = false;
  // Points inside the pumping interval, recovery data, finite radii, all observation
  // wells piezometers, largest displacement below b, a single well pair.
  std::array<int, 6> filters{};
};

// Edit > Test Type: the type goes in (1 pumping, 2 slug, 3 constant head) and comes back.
struct TestTypeRequest {
  int nTestType = 0;
};

// The toolbar's parameter combos: the names offered with the one selected, and the
// values of the selected parameter (already times its display factor).
struct ParameterToolbarRecord {
  std::vector<std::string> names;
  int nSelectedName = -1;  // index into names, -1 for none
  std::vector<double> values;
};

// One parameter as the matching dialogs edit it; the value and bounds in the
// record's own units (the dialogs show them times nFactor).
struct MatchParameter {
  std::string strName;
  std::string strUnits;
  double dValue = 0.0, dMin = 0.0, dMax = 0.0, dFactor = 1.0;
  double dLowerLimit = 0.0, dUpperLimit = 0.0;
  double dEstimate = 0.0, dInitial = 0.0;  // toolbox only
  int bActive = 0;
  int nKind = 0;
};

// Match > Toolbox: the parameters and options, edited in place on OK.
struct ToolboxRecord {
  CVeldDoc* pDocument = nullptr;
  std::vector<MatchParameter> params;
  MatchOptionsRecord options;
};

class UiServices {
public:
  virtual ~UiServices() = default;
  virtual int MessageBox(const MessageRequest& rq) = 0;
  virtual void ShowBalloonTip(const BalloonRequest& rq) = 0;
  // A short text in the help system's pop-up window; nothing is returned.
  virtual void ShowHelpPopup(const std::string& strText) = 0;
  // Runs the units editor on the data set's units (a slug test, nTestType 2, has no rate
  // to choose); true after OK, with the settings chosen and the strings derived from them.
  virtual bool RunUnitsSheet(UnitsRecord& units, int nTestType) { (void)units; (void)nTestType; return false; }

  // File>New: the chooser of the kind of new data set; true for OK. Without a GUI
  // the answer is Cancel, which leaves the default data set.
  virtual bool ChooseNewDataSet(NewDataSetRequest& rq) { (void)rq; return false; }
  // A progress window of nSteps steps under the title; each step advances it by
  // one. Nothing is shown without a GUI.
  virtual void BeginProgress(const std::string& strTitle, int nSteps) { (void)strTitle; (void)nSteps; }
  virtual void StepProgress() {}
  virtual void EndProgress() {}

  // Wait cursor around long work (sorting, filtering); nothing to show without a GUI.
  virtual void BeginWaitCursor() {}
  virtual void EndWaitCursor() {}

  // Files of data sets. Without a GUI the dialogs answer Cancel, a legend logo
  // counts as loaded and no recent-file list is kept.
  virtual bool RunFileDialog(FileDialogRequest& rq) { (void)rq; return false; }
  virtual void AddToRecentFileList(const std::string& strPath) { (void)strPath; }
  // Loads the legend logo bitmap of a data set being read; false when it cannot be
  // loaded (the loader has told the user why).
  virtual bool LoadLogoBitmap(const std::string& strPath) { (void)strPath; return true; }
  virtual bool RunImportWellDialog(ImportWellRequest& rq) { (void)rq; return false; }

  // The modal editors a well runs. Each answers true for OK/Finish, false for Cancel;
  // without a GUI nothing is shown and the answer is Cancel.
  virtual bool EditWell(WellEditRequest& rq) { (void)rq; return false; }
  // Edit>Wells: the well list of the document; true when anything was changed in it.
  virtual bool RunWellSheet(CVeldDoc& doc) { (void)doc; return false; }
  virtual bool RunObsImportWizard(const ObsImportRequest& rq) { (void)rq; return false; }
  virtual bool RunRatesImportWizard(const RatesImportRequest& rq) { (void)rq; return false; }
  // The filter dialogs: on OK the record is cleared and its rule fields filled.
  virtual bool GetObsFilterSpec(ObsFilterRecord& rec) { (void)rec; return false; }
  virtual bool GetRateFilterSpec(RateFilterRecord& rec) { (void)rec; return false; }

  // The Match menu's dialogs and Edit > Test Type; each answers true for OK. Without a
  // GUI nothing is shown and the answer is Cancel.
  virtual bool RunSolutionChooser(SolutionChooserRequest& rq) { (void)rq; return false; }
  virtual bool RunTestTypeDialog(TestTypeRequest& rq) { (void)rq; return false; }
  virtual bool RunAutoMatchSheet(AutoMatchRecord& rec) { (void)rec; return false; }
  virtual bool RunMatchToolbox(ToolboxRecord& rec) { (void)rec; return false; }
  // The toolbar's parameter combos: refilled whole, or one value added (and selected).
  virtual void SetParameterToolbar(const ParameterToolbarRecord& rec) { (void)rec; }
  virtual void ShowParameterToolbarValue(double dValue, bool bSelect) { (void)dValue; (void)bSelect; }

  // The aquifer data sheet on the document's record: Apply and Revert act on the
  // document while it is open; after OK the record holds the edited values.
  virtual bool RunAquiferDataSheet(CVeldDoc& doc, AquiferRecord& rec) { (void)doc; (void)rec; return false; }

  // Tools > Mounding: the calculator dialog of the request's kind on its values and
  // boundaries; after OK the request holds the edited ones.
  virtual bool RunMoundDialog(MoundDialogRequest& rq) { (void)rq; return false; }

  // Edit > Annotations on the document's record: Apply and Revert act on the document
  // while it is open; after OK the record holds the edited texts.
  virtual bool RunAnnotationsSheet(CVeldDoc& doc, AnnotationsRecord& rec) { (void)doc; (void)rec; return false; }
  // The new-data-set launchers: the single-well or multiwell question of a pumping test
  // (true for OK, with the answer), and the wizard of the record's kind (true for Finish).
  virtual bool RunPumpingTestTypeDialog(int& bSingleWell) { (void)bSingleWell; return false; }
  virtual bool RunNewDataSetWizard(NewDataSetRecord& rec) { (void)rec; return false; }
  virtual bool RunDosImportWizard(DosImportRequest& rq) { (void)rq; return false; }
  // "Select Name of Well"; true for OK.
  virtual bool RunSelectWellDialog(SelectWellRequest& rq) { (void)rq; return false; }

  // The property sheets of the aquifer system, a unit and a layer: the record is
  // shown and, after OK, holds the edited values.
  virtual bool RunAQSystemSheet(AQSystemSheetRecord& rec) { (void)rec; return false; }
  virtual bool RunAQUnitSheet(AQUnitSheetRecord& rec) { (void)rec; return false; }
  virtual bool RunAQLayerSheet(AQLayerSheetRecord& rec) { (void)rec; return false; }

  // A text in the message pane of the main window's status bar; empty clears it.
  virtual void SetStatusText(const std::string& strText) { (void)strText; }

  // Convenience: a box with an OK button and the exclamation icon unless named.
  int Message(const std::string& strText, MsgIcon nIcon = MsgIcon::Exclamation,
              MsgButtons nButtons = MsgButtons::Ok) {
    return MessageBox(MessageRequest{strText, {}, nIcon, nButtons});
  }
};

// Shows the wait cursor for the lifetime of the object (nothing without a UiServices).
class CWaitCursor {
public:
  explicit CWaitCursor(UiServices* pUi) : m_pUi(pUi) {
    if (m_pUi) m_pUi->BeginWaitCursor();
  }
  ~CWaitCursor() {
    if (m_pUi) m_pUi->EndWaitCursor();
  }
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;

private:
  UiServices* m_pUi;
};

}  // namespace veld
