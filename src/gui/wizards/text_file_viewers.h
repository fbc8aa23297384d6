#pragma once
// Read-only viewers of import files: "View Import File", which shows a whole file and
// lets the user pick the row where the data start, and "Preview Text File", which shows
// a DOS data set in pages of at most 32766 characters. Both show the file as the reader
// decoded it (import/import_file.h), so a UTF-16 or Latin-1 file reads as its text.

#include <QPlainTextEdit>
#include <QString>
#include <vector>

#include "gui/framework/my_dialog.h"
#include "gui/framework/my_property_page.h"
#include "gui/framework/my_property_sheet.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace veld {

class CImportFile;

// The text of the viewer: with a line highlighted, a click selects the whole line under it.
class CTextFileRichEdit : public QPlainTextEdit {
  Q_OBJECT
public:
  explicit CTextFileRichEdit(QWidget* pParent = nullptr);
  // Below 0 clears the selection (row picking off); otherwise selects line nLine (0-based).
  void SelectLine(int nLine);
  int GetSelectedLine() const { return m_nSelectedLine; }
  int LineCount() const;
  int CaretLine() const;

protected:
  void mousePressEvent(QMouseEvent* pEvent) override;
  void mouseReleaseEvent(QMouseEvent* pEvent) override;
  void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
  void contextMenuEvent(QContextMenuEvent* pEvent) override;

private:
  int m_nSelectedLine = -1;
};

class CViewTextFilePage : public CMyPropertyPage {
  Q_OBJECT
public:
  static constexpr int kMaxSpinLines = 32768;  // from this many lines on, the row is typed

  explicit CViewTextFilePage(const FrameworkEnv& env);
  // The file must stay open while the page lives; nKind is the logger's kind.
  void SetFile(const CImportFile* pFile, int nKind);
  void SetStartRowMode(int nRow) { m_nStartRow = nRow; }
  // The highlighted line + 1, or the row offered when none is highlighted.
  int GetStartRow() const;
  int GetLineCount() const { return m_nLineCount; }

  bool OnInitDialog() override;

  CTextFileRichEdit* TextEdit() const { return m_pText; }
  QLineEdit* RowEdit() const { return m_pRow; }
  QToolButton* SpinUp() const { return m_pUp; }
  // The tab stop distance in pixels set for loggers of kind 1; 0 when none was set.
  double TabStop() const { return m_dTabStop; }

private:
  void OnRowEdited();
  void OnCaretMoved();

  const CImportFile* m_pFile = nullptr;
  int m_nKind = 0;
  int m_nStartRow = -1;
  int m_nLineCount = 0;
  int m_nSpinFallback = 1;
  double m_dTabStop = 0.0;
  bool m_bEchoing = false;
  CTextFileRichEdit* m_pText;
  QLineEdit* m_pRow;
  QToolButton* m_pUp = nullptr;
  QToolButton* m_pDown = nullptr;
};

class CViewTextFileSheet : public CMyPropertySheet {
  Q_OBJECT
public:
  CViewTextFileSheet(const FrameworkEnv& env, const QString& strCaption, QWidget* pParent = nullptr);
  int GetStartRow() const { return m_page.GetStartRow(); }
  CViewTextFilePage& Page() { return m_page; }

private:
  CViewTextFilePage m_page;
};

// The import file in "View Import File": without row picking (nRow 0), or highlighting row
// nRow and returning the row the user confirmed (nRow unchanged on Cancel).
void ViewImportFile(const FrameworkEnv& env, const CImportFile& file, int nRow, QWidget* pParent);
int ViewImportFileSelectRow(const FrameworkEnv& env, const CImportFile& file, int nRow, QWidget* pParent);

// "Preview Text File": the file in pages of at most 32766 characters, loaded as they are shown.
class CPreviewTextDlg : public CMyDialog {
  Q_OBJECT
public:
  static constexpr int kPageChars = 32766;

  explicit CPreviewTextDlg(const FrameworkEnv& env, QWidget* pParent = nullptr);
  // The file must stay open while the dialog lives; the preview reads it from its start.
  void SetFile(CImportFile* pFile) { m_pFile = pFile; }
  bool OnInitDialog() override;
  void ShowPage(int nPage);  // 0-based
  void OnPrevious() { ShowPage(m_nCurrent - 1); }
  void OnNext() { ShowPage(m_nCurrent + 1); }

  int GetCurrentPage() const { return m_nCurrent; }
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  QString PageLabel() const;
  QPlainTextEdit* Edit() const { return m_pEdit; }
  QPushButton* PreviousButton() const { return m_pPrevious; }
  QPushButton* NextButton() const { return m_pNext; }

private:
  struct Page {
    QString strText;
    int nFirstLine = 0;
    int nLastLine = 0;
  };
  void LoadPage(int nPage);

  CImportFile* m_pFile = nullptr;
  std::vector<Page> m_pages;
  QString m_strPending;  // the line that opened the next page, read but not yet placed
  int m_nNextLine = 1;
  int m_nCurrent = 0;
  bool m_bEndReached = false;
  int m_nLastLine = 0;
  QPlainTextEdit* m_pEdit;
  QLabel* m_pTitle;
  QLabel* m_pPageLabel;
  QPushButton* m_pPrevious;
  QPushButton* m_pNext;
};

}  // namespace veld
