/*
 * Runs message boxes and balloon tips through a recording UI, which keeps each request in call
 * order instead of needing a user. The tests then read the requests back to check captions, icons,
 * buttons and balloon defaults, and queue answers to steer what a box returns.
 */
#include "platform/ui_services.h"

#include <gtest/gtest.h>

#include "platform/recording_ui.h"

using namespace veld;

TEST(UiServices, BoxesCarryTheApplicationTitleAndAnIcon) {
  CRecordingUi ui;
  ui.Message("Invalid File Format!");
  ui.MessageBox(MessageRequest{"Plain", {}, MsgIcon::None, MsgButtons::Ok});
  ui.MessageBox(MessageRequest{"Sure?", "Confirm", MsgIcon::Question, MsgButtons::OkCancel});
  // Stops the test on a wrong count, since the lines below index into the list.
  ASSERT_EQ(ui.Messages().size(), 3u);

  EXPECT_EQ(ui.Messages()[0].strText, "Invalid File Format!");
  EXPECT_EQ(ui.Messages()[0].GetCaption(), "VELDORAN for Windows");
  EXPECT_EQ(ui.Messages()[0].GetIcon(), MsgIcon::Exclamation);
  EXPECT_EQ(ui.Messages()[0].nButtons, MsgButtons::Ok);
  EXPECT_EQ(ui.Messages()[1].GetIcon(), MsgIcon::Exclamation);  // named none
  EXPECT_EQ(ui.Messages()[2].GetCaption(), "Confirm");
  EXPECT_EQ(ui.Messages()[2].GetIcon(), MsgIcon::Question);
}

TEST(UiServices, RecorderAnswersFromItsScriptThenWithOk) {
  CRecordingUi ui;
  ui.QueueAnswer(IDNO);
  EXPECT_EQ(ui.Message("Turn multiple wells on?", MsgIcon::Question, MsgButtons::YesNo), IDNO);
  // The queued IDNO was used up by the call before, so this one gets the fallback.
  EXPECT_EQ(ui.Message("Next"), IDOK);

  BalloonRequest rq;
  rq.strText = "Check Errors";
  rq.nStatusPane = 1;
  rq.bIcon = false;
  ui.ShowBalloonTip(rq);
  // The same request is changed and shown again; the first record must still have no anchor, so it
  // cannot share state with rq.
  rq.ptAnchor = ScreenPoint{10, 20};
  ui.ShowBalloonTip(rq);
  ASSERT_EQ(ui.Balloons().size(), 2u);
  EXPECT_EQ(ui.Balloons()[0].nStatusPane, 1);
  EXPECT_FALSE(ui.Balloons()[0].bIcon);
  EXPECT_EQ(ui.Balloons()[0].nDelayMs, 100);
  EXPECT_EQ(ui.Balloons()[0].nDisplayMs, 30000);
  EXPECT_FALSE(ui.Balloons()[0].ptAnchor.has_value());
  ASSERT_TRUE(ui.Balloons()[1].ptAnchor.has_value());
  EXPECT_EQ(ui.Balloons()[1].ptAnchor->nY, 20);
}
