/*
 * Each overridden request stores a copy of its argument first and then, where a reply is needed,
 * takes the front of the queue kept for that kind of request. Replies are therefore used up in the
 * order they were queued, and a test fills the queues before it runs the code that asks. Kinds do
 * not share a queue, so the order between, say, file dialogs and message boxes is not checked.
 * Editors, sheets and wizards that are not overridden here keep the base class answer, Cancel, and
 * leave no record.
 */
#pragma once
// A UiServices that records every request and answers from a script; the core
// tests use it in place of the GUI, and a GUI-less caller can use it to stay quiet.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui_services.h"

namespace veld {

class CRecordingUi : public UiServices {
public:
  int MessageBox(const MessageRequest& rq) override {
    // UiServices::Message ends up here too, so boxes raised through that shortcut are recorded as
    // well.
    m_messages.push_back(rq);
    // The fallback ignores the button set: an unscripted YesNo box gets 1, which is neither IDYES
    // (6) nor IDNO (7), so queue an answer when the caller tests for those.
    if (m_answers.empty()) return IDOK;
    int n = m_answers.front();
    m_answers.pop_front();
    return n;
  }
  void ShowBalloonTip(const BalloonRequest& rq) override { m_balloons.push_back(rq); }
  void ShowHelpPopup(const std::string& strText) override { m_helpPopups.push_back(strText); }

  void SetStatusText(const std::string& strText) override { m_statusTexts.push_back(strText); }
  const std::vector<std::string>& StatusTexts() const { return m_statusTexts; }

  // The new-data-set chooser answers with the queued entry text (OK), or Cancel
  // when none was queued.
  bool ChooseNewDataSet(NewDataSetRequest& rq) override {
    // The copy is taken before strChoice is filled in, so the record shows what the caller passed,
    // not the answer.
    m_newDataSetRequests.push_back(rq);
    if (m_newDataSetChoices.empty()) return false;
    rq.strChoice = m_newDataSetChoices.front();
    m_newDataSetChoices.pop_front();
    return true;
  }
  void BeginProgress(const std::string& strTitle, int nSteps) override {
    m_progressTitles.push_back(strTitle);
    m_nProgressSteps = nSteps;
    // Restarting the count here keeps steps of an earlier run out of the new one.
    m_nProgressDone = 0;
    m_bProgressOpen = true;
  }
  void StepProgress() override { ++m_nProgressDone; }
  // The counts stay as they are, so ProgressDone can still be compared with ProgressSteps after
  // the window has closed.
  void EndProgress() override { m_bProgressOpen = false; }

  void QueueNewDataSetChoice(const std::string& strChoice) { m_newDataSetChoices.push_back(strChoice); }
  const std::vector<NewDataSetRequest>& NewDataSetRequests() const { return m_newDataSetRequests; }
  const std::vector<std::string>& ProgressTitles() const { return m_progressTitles; }
  int ProgressSteps() const { return m_nProgressSteps; }
  int ProgressDone() const { return m_nProgressDone; }
  bool IsProgressOpen() const { return m_bProgressOpen; }

  // File dialogs answer with the queued path (an empty one: Cancel), else Cancel.
  bool RunFileDialog(FileDialogRequest& rq) override {
    m_fileDialogs.push_back(rq);
    // The size is tested first because front() on an empty deque is undefined. A queued empty path
    // is used up as one Cancel: with "" and then "a.vdr" queued, the first dialog returns false
    // and the second returns true with "a.vdr".
    if (m_fileAnswers.empty() || m_fileAnswers.front().empty()) {
      if (!m_fileAnswers.empty()) m_fileAnswers.pop_front();
      return false;
    }
    rq.strFileName = m_fileAnswers.front();
    m_fileAnswers.pop_front();
    return true;
  }
  void AddToRecentFileList(const std::string& strPath) override { m_recentFiles.push_back(strPath); }
  // A logo whose path was named with FailLogo does not load.
  bool LoadLogoBitmap(const std::string& strPath) override {
    m_logoLoads.push_back(strPath);
    // The comparison is on the exact text, so another spelling of the same path loads.
    return strPath != m_strFailingLogo;
  }
  // The well chooser answers with the queued position, else Cancel.
  bool RunImportWellDialog(ImportWellRequest& rq) override {
    m_importWellDialogs.push_back(rq);
    if (m_importWellAnswers.empty()) return false;
    // The position is passed on unchecked; the test must queue one that exists in the document's
    // list.
    rq.nSelected = m_importWellAnswers.front();
    m_importWellAnswers.pop_front();
    return true;
  }

  // The solution chooser and the test-type dialog answer with the queued value (OK),
  // or Cancel when none was queued; the parameter toolbar keeps what it was given.
  bool RunSolutionChooser(SolutionChooserRequest& rq) override {
    m_chooserRequests.push_back(rq);
    if (m_chooserAnswers.empty()) return false;
    // A queued 0 is still an OK, meaning no solution; only an empty queue is Cancel.
    rq.nSelection = m_chooserAnswers.front();
    m_chooserAnswers.pop_front();
    return true;
  }
  bool RunTestTypeDialog(TestTypeRequest& rq) override {
    m_testTypeRequests.push_back(rq);
    if (m_testTypeAnswers.empty()) return false;
    rq.nTestType = m_testTypeAnswers.front();
    m_testTypeAnswers.pop_front();
    return true;
  }
  void SetParameterToolbar(const ParameterToolbarRecord& rec) override {
    m_toolbar = rec;
    // A refill forgets the shown value, so ToolbarShownValue is empty until a value is next added
    // with bSelect true.
    m_toolbarShown.reset();
  }
  void ShowParameterToolbarValue(double dValue, bool bSelect) override {
    m_toolbar.values.push_back(dValue);
    // A value added without bSelect joins the list but leaves the earlier shown value in place.
    if (bSelect) m_toolbarShown = dValue;
  }
  void QueueSolutionChoice(std::uint32_t nCode) { m_chooserAnswers.push_back(nCode); }
  void QueueTestType(int nTestType) { m_testTypeAnswers.push_back(nTestType); }
  const std::vector<SolutionChooserRequest>& ChooserRequests() const { return m_chooserRequests; }
  const std::vector<TestTypeRequest>& TestTypeRequests() const { return m_testTypeRequests; }
  const ParameterToolbarRecord& Toolbar() const { return m_toolbar; }
  std::optional<double> ToolbarShownValue() const { return m_toolbarShown; }

  void QueueFileDialog(const std::string& strPath) { m_fileAnswers.push_back(strPath); }
  void QueueImportWell(int nSelected) { m_importWellAnswers.push_back(nSelected); }
  // One path is held at a time; a second call replaces the first.
  void FailLogo(const std::string& strPath) { m_strFailingLogo = strPath; }
  const std::vector<FileDialogRequest>& FileDialogs() const { return m_fileDialogs; }
  const std::vector<std::string>& RecentFiles() const { return m_recentFiles; }
  const std::vector<std::string>& LogoLoads() const { return m_logoLoads; }
  const std::vector<ImportWellRequest>& ImportWellDialogs() const { return m_importWellDialogs; }

  void QueueAnswer(int nResult) { m_answers.push_back(nResult); }
  // The reference is to the live list, so later requests appear in it, but a reference to one of
  // its elements can dangle once another box is recorded.
  const std::vector<MessageRequest>& Messages() const { return m_messages; }
  const std::vector<BalloonRequest>& Balloons() const { return m_balloons; }
  const std::vector<std::string>& HelpPopups() const { return m_helpPopups; }
  void Clear() {
    m_messages.clear();
    m_balloons.clear();
    m_helpPopups.clear();
    m_answers.clear();
    m_statusTexts.clear();
    m_fileDialogs.clear();
    m_fileAnswers.clear();
    m_recentFiles.clear();
    m_logoLoads.clear();
    m_strFailingLogo.clear();
    m_importWellDialogs.clear();
    m_importWellAnswers.clear();
    m_newDataSetRequests.clear();
    m_newDataSetChoices.clear();
    m_progressTitles.clear();
  }

private:
  // The copied requests hold the caller's raw pDocument pointer, which is valid only while that
  // document lives.
  std::vector<SolutionChooserRequest> m_chooserRequests;
  std::deque<std::uint32_t> m_chooserAnswers;
  std::vector<TestTypeRequest> m_testTypeRequests;
  std::deque<int> m_testTypeAnswers;
  ParameterToolbarRecord m_toolbar;
  std::optional<double> m_toolbarShown;
  std::vector<MessageRequest> m_messages;
  std::vector<BalloonRequest> m_balloons;
  std::vector<std::string> m_helpPopups;
  std::deque<int> m_answers;
  std::vector<std::string> m_statusTexts;
  std::vector<FileDialogRequest> m_fileDialogs;
  std::deque<std::string> m_fileAnswers;
  std::vector<std::string> m_recentFiles;
  std::vector<std::string> m_logoLoads;
  std::string m_strFailingLogo;
  std::vector<ImportWellRequest> m_importWellDialogs;
  std::deque<int> m_importWellAnswers;
  std::vector<NewDataSetRequest> m_newDataSetRequests;
  std::deque<std::string> m_newDataSetChoices;
  std::vector<std::string> m_progressTitles;
  int m_nProgressSteps = 0;
  int m_nProgressDone = 0;
  bool m_bProgressOpen = false;
};

}  // namespace veld
