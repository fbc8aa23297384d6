#pragma once
// A UiServices that records every request and answers from a script; the core
// tests use it in place of the GUI, and a GUI-less caller can use it to stay quiet.

#include <deque>
#include <string>
#include <vector>

#include "platform/ui_services.h"

namespace veld {

class CRecordingUi : public UiServices {
public:
  int MessageBox(const MessageRequest& rq) override {
    m_messages.push_back(rq);
    if (m_answers.empty()) return IDOK;
    int n = m_answers.front();
    m_answers.pop_front();
    return n;
  }
  void ShowBalloonTip(const BalloonRequest& rq) override { m_balloons.push_back(rq); }
  void ShowHelpPopup(const std::string& strText) override { m_helpPopups.push_back(strText); }
  // Records what the sheet was given; answers with the scripted record, or
  // Cancel when none was queued.
  bool RunUnitsSheet(UnitsSheetData& data) override {
    m_unitsSheets.push_back(data);
    if (m_unitsAnswers.empty()) return false;
    data = m_unitsAnswers.front();
    m_unitsAnswers.pop_front();
    return true;
  }

  void SetStatusText(const std::string& strText) override { m_statusTexts.push_back(strText); }
  const std::vector<std::string>& StatusTexts() const { return m_statusTexts; }

  void QueueAnswer(int nResult) { m_answers.push_back(nResult); }
  void QueueUnitsSheet(const UnitsSheetData& data) { m_unitsAnswers.push_back(data); }
  const std::vector<UnitsSheetData>& UnitsSheets() const { return m_unitsSheets; }
  const std::vector<MessageRequest>& Messages() const { return m_messages; }
  const std::vector<BalloonRequest>& Balloons() const { return m_balloons; }
  const std::vector<std::string>& HelpPopups() const { return m_helpPopups; }
  void Clear() {
    m_messages.clear();
    m_balloons.clear();
    m_helpPopups.clear();
    m_answers.clear();
    m_unitsSheets.clear();
    m_unitsAnswers.clear();
    m_statusTexts.clear();
  }

private:
  std::vector<MessageRequest> m_messages;
  std::vector<BalloonRequest> m_balloons;
  std::vector<std::string> m_helpPopups;
  std::deque<int> m_answers;
  std::vector<UnitsSheetData> m_unitsSheets;
  std::deque<UnitsSheetData> m_unitsAnswers;
  std::vector<std::string> m_statusTexts;
};

}  // namespace veld
