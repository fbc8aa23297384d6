// The Error Log page, recorded through a text sink: the data check's messages in red
// under their heading, the tips in the page's own colour, and the data set summary.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/doc_test_helpers.h"
#include "model/text_page_test_sink.h"

using namespace veld;

namespace {

constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kPageColour = 0x123456;  // the colour the page starts with

class ErrorLogPage : public ::testing::Test, public CDocFixture {
protected:
  int Draw() {
    m_sink = CRecordingTextSink();
    m_sink.m_clr = kPageColour;
    TextPageLayout layout;
    layout.nLeft = 3;
    CTextPage page(m_sink, m_doc, layout);
    return page.DrawErrorLogPage();
  }
  CRecordingTextSink m_sink;
};

TEST_F(ErrorLogPage, FaultyDataSetShowsItsErrorsInRedThenTheTips) {
  SetRates(AddWell("PW", 0, 0), {{0.0, 100.0}, {60.0, 0.0}});
  SetObs(AddWell("OW", 30, 0), {{100.0, -0.1}});
  m_doc.CheckErrors();
  ASSERT_FALSE(m_doc.m_errorList.empty());
  ASSERT_FALSE(m_doc.m_obsDataList.empty());
  const int nTotal = Draw();
  EXPECT_EQ(m_sink.RowText(0), "The Error Log identifies errors detected in your data set.");
  EXPECT_EQ(m_sink.RowText(1),
            "Choose this view when you see the \"Check Errors\" indicator on the status bar.");
  EXPECT_EQ(m_sink.RowText(2), "");
  const RecordedItem& heading =
      *m_sink.FindItem("Correct The Following Errors Before Proceeding With Analysis");
  EXPECT_EQ(heading.nRow, 3);
  EXPECT_EQ(heading.x, 3 + 5);
  EXPECT_EQ(heading.nStyle, kTextUnderline);
  EXPECT_EQ(heading.clr, kRed);
  // Data errors first, then the observation-data errors, each at ten characters in red.
  std::vector<std::string> messages = m_doc.m_errorList;
  messages.insert(messages.end(), m_doc.m_obsDataList.begin(), m_doc.m_obsDataList.end());
  for (std::size_t i = 0; i < messages.size(); ++i) {
    const int nRow = 4 + static_cast<int>(i);
    ASSERT_EQ(m_sink.RowText(nRow), messages[i]);
    const RecordedItem& it = *m_sink.FindItem(messages[i]);
    EXPECT_EQ(it.x, 3 + 10);
    EXPECT_EQ(it.clr, kRed);
  }
  // The tips return to the page's colour.
  const int nTips = 4 + static_cast<int>(messages.size()) + 1;
  const RecordedItem& tips = *m_sink.FindItem("Tips for Analyzing Aquifer Tests with VELDORAN for Windows");
  EXPECT_EQ(tips.nRow, nTips);
  EXPECT_EQ(tips.x, 3);
  EXPECT_EQ(tips.clr, kPageColour);
  EXPECT_EQ(m_sink.RowText(nTips + 1), "1.  Enter Test Data");
  EXPECT_EQ(m_sink.FindItem("1.  Enter Test Data")->x, 8);
  EXPECT_EQ(m_sink.RowText(nTips + 2), "Choose options from the Edit menu to enter or modify test data.");
  EXPECT_EQ(m_sink.FindItem("Choose options from the Edit menu to enter or modify test data.")->x, 13);
  EXPECT_EQ(m_sink.RowText(nTips + 10), "5.  Reporting");
  EXPECT_EQ(m_sink.RowText(nTips + 12),
            "Choose Print Preview and Print options from File menu to obtain hardcopy output.");
  // The summary of a pumping test with a recovery period.
  const int nSummary = nTips + 14;
  EXPECT_EQ(m_sink.RowText(nSummary), "Data Set Summary");
  const std::vector<std::string> summary = {"Pumping Test",
                                            "No. of pumping wells:  1",
                                            "No. of pumping periods (PW):  2",
                                            "First recovery period (PW):  2",
                                            "No. of observation wells:  1",
                                            "Total no. of observations:  1"};
  for (std::size_t i = 0; i < summary.size(); ++i)
    EXPECT_EQ(m_sink.RowText(nSummary + 1 + static_cast<int>(i)), summary[i]);
  EXPECT_EQ(nTotal, nSummary + 8);
  EXPECT_EQ(m_sink.RowText(nTotal).rfind("Range of displacement readings in obs. well(s):  ", 0), 0u);
}

TEST_F(ErrorLogPage, SoundDataSetSaysSoInRed) {
  SetRates(AddWell("PW", 0, 0), {{0.0, 100.0}});
  SetObs(AddWell("OW", 30, 0), {{1.0, 0.1}, {10.0, 0.5}});
  m_doc.CheckErrors();
  ASSERT_TRUE(m_doc.m_errorList.empty() && m_doc.m_obsDataList.empty());
  Draw();
  const RecordedItem& it = *m_sink.FindItem("No errors detected in data set.");
  EXPECT_EQ(it.nRow, 3);
  EXPECT_EQ(it.clr, kRed);
  EXPECT_EQ(m_sink.FindRow("First recovery period (PW):  2"), -1);  // no recovery
  EXPECT_NE(m_sink.FindRow("Range of time readings in obs. well(s):  1 to 10 min"), -1);
  EXPECT_NE(m_sink.FindRow("Range of displacement readings in obs. well(s):  0.1 to 0.5 ft"), -1);
}

TEST_F(ErrorLogPage, WithoutTestTypeTheDataErrorsAndTheSummaryStayAway) {
  m_doc.m_nTestType = kTestNone;
  m_doc.m_errorList = {"a data error"};
  m_doc.m_obsDataList = {"an observation error"};
  const int nTotal = Draw();
  EXPECT_EQ(m_sink.FindRow("a data error"), -1);
  EXPECT_EQ(m_sink.FindRow("an observation error"), 4);
  EXPECT_EQ(m_sink.FindRow("Data Set Summary"), -1);
  EXPECT_EQ(nTotal, 6 + 12);  // the tips are the last lines

  // A slug test names itself without counting wells.
  m_doc.m_nTestType = kTestSlug;
  m_doc.m_errorList.clear();
  m_doc.m_obsDataList.clear();
  Draw();
  const int nSummary = m_sink.FindRow("Data Set Summary");
  EXPECT_EQ(m_sink.RowText(nSummary + 1), "Slug Test");
  EXPECT_EQ(m_sink.FindRow("No. of pumping wells:  0"), -1);
}

// A data set left without a test type (a keyword data set that failed to read) has its
// data errors kept out: the heading does not stand over an empty list, and "no errors"
// is not claimed either.
TEST_F(ErrorLogPage, WithoutTestTypeNoHeadingStandsOverNothing) {
  m_doc.m_nTestType = kTestNone;
  m_doc.m_errorList = {"a data error"};
  m_doc.m_obsDataList.clear();
  Draw();
  EXPECT_EQ(m_sink.FindRow("Correct The Following Errors Before Proceeding With Analysis"), -1);
  EXPECT_EQ(m_sink.FindRow("No errors detected in data set."), -1);
  EXPECT_EQ(m_sink.FindRow("a data error"), -1);
  EXPECT_NE(m_sink.FindRow("Tips for Analyzing Aquifer Tests with VELDORAN for Windows"), -1);
}

}  // namespace
