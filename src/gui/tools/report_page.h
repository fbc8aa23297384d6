#pragma once
// The wizard step that ends a calculator: it computes, shows the report in a read-only
// box, switches between a summary and a detailed report, and saves the report as a text
// or HTML file that the user may open at once. A result page derives from it and
// supplies Compute and GenerateReport.

#include <QString>
#include <functional>

#include "gui/framework/my_property_page.h"
#include "model/report_writer.h"

class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace veld {

// The footer stamp of a report made now: the program's version and the local time.
ReportStamp CurrentReportStamp();

// The save-file dialog of a report (text or HTML file); false when the user cancelled.
bool ChooseReportPath(const FrameworkEnv& env, std::string& strPath);
// Opens a report file with the desktop's program for it; false when that failed.
bool OpenReportFile(const QString& strPath);
// Asks the question (Yes/No) and on Yes opens the file with fnOpen, beeping when that fails.
void OfferToOpenReport(const FrameworkEnv& env, const std::string& strQuestion, const std::string& strPath,
                       const std::function<bool(const QString&)>& fnOpen);

class CMyReportPage : public CMyPropertyPage {
  Q_OBJECT
public:
  explicit CMyReportPage(const FrameworkEnv& env, QWidget* pParent = nullptr);

  // The page's results from the wizard's input record.
  virtual void Compute() = 0;
  // Rebuilds the writer's text in form nForm; form kReportBox also fills the report box.
  virtual void GenerateReport(int nForm) = 0;

  bool OnInitDialog() override;
  bool OnSetActive() override;

  void OnSummary();
  void OnDetails();
  // Asks for a path, writes the report in the form the path asks for, offers to open it.
  void OnSaveAs();

  int m_nDetails = 0;   // 0 summary, 1 detailed report
  int m_nNoChoice = 0;  // 1: one form only, no Summary and Details buttons
  CReportWriter m_writer;

  // Opens a saved report with the desktop's program for it; false when that failed.
  // Tests replace it.
  std::function<bool(const QString&)> fnOpenFile;

  QPlainTextEdit* ReportBox() const { return m_pReport; }
  QRadioButton* SummaryButton() const { return m_pSummary; }
  QRadioButton* DetailsButton() const { return m_pDetails; }
  QPushButton* SaveAsButton() const { return m_pSaveAs; }

protected:
  // Puts the writer's text into the report box (the end of GenerateReport(kReportBox)).
  void ShowReport();

private:
  QRadioButton* m_pSummary;
  QRadioButton* m_pDetails;
  QPushButton* m_pSaveAs;
  QPlainTextEdit* m_pReport;
};

}  // namespace veld
