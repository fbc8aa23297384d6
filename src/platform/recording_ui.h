#pragma once
// A UiServices that records every request and answers from a script; the core
// tests use it in place of the GUI, and a GUI-less caller can use it to stay quiet.

#include <deque>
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

  void QueueAnswer(int nResult) { m_answers.push_back(nResult); }
  const std::vector<MessageRequest>& Messages() const { return m_messages; }
  const std::vector<BalloonRequest>& Balloons() const { return m_balloons; }
  void Clear() { m_messages.clear(); m_balloons.clear(); m_answers.clear(); }

private:
  std::vector<MessageRequest> m_messages;
  std::vector<BalloonRequest> m_balloons;
  std::deque<int> m_answers;
};

}  // namespace veld
