/*
 * Shows text files in two ways. The import viewer displays the whole file and lets the user pick a
 * starting row, by clicking a line, typing a number or using the spin buttons; text and row field
 * update each other, and m_bEchoing stops one update from setting off the next. The preview dialog
 * reads its file forward a page at a time and keeps the pages already read, so going back needs no
 * further reading. Rows are counted from 1 for the user, while the text widget counts its lines
 * from 0.
 */
#include "gui/wizards/text_file_viewers.h"

#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

#include "gui/framework/data_exchange.h"
#include "gui/framework/dialog_buttons.h"
#include "gui/framework/quick_tip_ctrl.h"
#include "gui/framework/spin_buttons.h"
#include "import/import_file.h"

namespace veld {

namespace {
constexpr double kTabStopInches = 1.5;  // the tab stops of tab-separated logger files
}  // namespace

// ---- the text ---------------------------------------------------------------------------------

CTextFileRichEdit::CTextFileRichEdit(QWidget* pParent) : QPlainTextEdit(pParent) {
  setReadOnly(true);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Must follow setReadOnly, which sets the interaction flags itself and would drop the keyboard
  // selection asked for here.
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  viewport()->setCursor(Qt::ArrowCursor);
}

int CTextFileRichEdit::LineCount() const {
  // Qt counts an empty document as one block, and a newline at the very end opens another: "a",
  // newline, "b", newline gives 3.
  return document()->blockCount();
}

int CTextFileRichEdit::CaretLine() const {
  return textCursor().blockNumber();
}

// Also switches the widget's mode. While m_nSelectedLine is 0 or more, the mouse handlers select
// whole lines; a negative nLine returns to ordinary text selection. A line past the end changes
// nothing.
void CTextFileRichEdit::SelectLine(int nLine) {
  if (nLine < 0) {
    m_nSelectedLine = -1;
    QTextCursor c = textCursor();
    c.clearSelection();
    setTextCursor(c);
    return;
  }
  const QTextBlock block = document()->findBlockByNumber(nLine);
  if (!block.isValid()) return;
  m_nSelectedLine = nLine;
  // Selected from its end back to its start: the caret, which the view scrolls to, is at
  // the line's start, so a long line is seen from its beginning.
  QTextCursor c(block);
  c.movePosition(QTextCursor::EndOfBlock);
  c.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
  setTextCursor(c);
  ensureCursorVisible();
  horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
}

void CTextFileRichEdit::mousePressEvent(QMouseEvent* pEvent) {
  QPlainTextEdit::mousePressEvent(pEvent);
  // The base handler has just moved the caret and dropped the old selection, so the whole line
  // under the pointer is selected again.
  if (m_nSelectedLine >= 0) SelectLine(cursorForPosition(pEvent->position().toPoint()).blockNumber());
}

void CTextFileRichEdit::mouseReleaseEvent(QMouseEvent* pEvent) {
  QPlainTextEdit::mouseReleaseEvent(pEvent);
  // A drag leaves part of the text selected; on release the line under the pointer replaces it.
  if (m_nSelectedLine >= 0) SelectLine(cursorForPosition(pEvent->position().toPoint()).blockNumber());
}

void CTextFileRichEdit::mouseDoubleClickEvent(QMouseEvent* pEvent) {
  if (m_nSelectedLine >= 0) return;  // the line stays selected
  QPlainTextEdit::mouseDoubleClickEvent(pEvent);
}

void CTextFileRichEdit::contextMenuEvent(QContextMenuEvent* pEvent) {
  // In row mode there is no menu, as Select All would replace the selected row.
  if (m_nSelectedLine >= 0) return;
  QMenu menu(this);
  if (textCursor().hasSelection()) {
    menu.addAction(tr("&Copy"), this, &QPlainTextEdit::copy);
    menu.addSeparator();
  }
  menu.addAction(tr("Select &All"), this, &QPlainTextEdit::selectAll);
  menu.exec(pEvent->globalPos());
}

// ---- "View Import File" -----------------------------------------------------------------------

CViewTextFilePage::CViewTextFilePage(const FrameworkEnv& env)
    : CMyPropertyPage(env), m_pText(new CTextFileRichEdit(this)), m_pRow(new QLineEdit(this)) {
  setWindowTitle(tr("File"));
  SetHelpKey("View Import File");
  m_pText->setObjectName(QStringLiteral("text"));
  m_pRow->setObjectName(QStringLiteral("startingRow"));
  m_pText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  auto* pLabel = new QLabel(tr("Starting Row:"), this);
  pLabel->setBuddy(m_pRow);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(m_pText, 1);
  auto* pRowLine = new QHBoxLayout;
  pRowLine->addWidget(pLabel);
  pRowLine->addWidget(m_pRow);
  // The name lets OnInitDialog find this layout again when it inserts the spin buttons.
  pRowLine->setObjectName(QStringLiteral("rowLine"));
  pRowLine->addStretch(1);
  pLayout->addLayout(pRowLine);
  // textEdited fires for typing but not for setText, so writing the row from code does not come
  // back through OnRowEdited.
  connect(m_pRow, &QLineEdit::textEdited, this, &CViewTextFilePage::OnRowEdited);
  connect(m_pText, &QPlainTextEdit::cursorPositionChanged, this, &CViewTextFilePage::OnCaretMoved);
}

// Only stores the pointer and the kind. OnInitDialog reads the text, so this must be called before
// the dialog opens and the file must still exist then.
void CViewTextFilePage::SetFile(const CImportFile* pFile, int nKind) {
  m_pFile = pFile;
  m_nKind = nKind;
}

bool CViewTextFilePage::OnInitDialog() {
  CMyPropertyPage::OnInitDialog();
  // Loading the text and selecting the line both move the caret. Without the guard, OnCaretMoved
  // could replace the offered row before it is shown.
  m_bEchoing = true;
  m_pText->setPlainText(m_pFile ? QString::fromStdString(m_pFile->GetText()) : QString());
  if (m_nKind == 1) {
    // Converts inches to pixels: at 96 dpi the stops are 1.5 * 96 = 144 pixels apart.
    m_dTabStop = kTabStopInches * m_pText->logicalDpiX();
    m_pText->setTabStopDistance(m_dTabStop);
  }
  m_nLineCount = m_pText->LineCount();
  m_pText->SelectLine(m_nStartRow > 0 ? m_nStartRow - 1 : -1);
  m_pRow->setText(FieldText(std::max(m_nStartRow, 0)));
  // A file with kMaxSpinLines lines or more gets no spin buttons, and its row is picked by typing
  // or clicking.
  if (m_nLineCount < kMaxSpinLines) {
    m_nSpinFallback = std::max(m_nStartRow, 1);
    const SpinButtons spin = MakeSpinButtons(this, m_pRow, 1, m_nLineCount, &m_nSpinFallback);
    m_pUp = spin.pUp;
    m_pDown = spin.pDown;
    // A field changed through setText emits no textEdited, so clicks are connected to the handler
    // separately.
    for (QToolButton* p : {m_pUp, m_pDown})
      connect(p, &QToolButton::clicked, this, &CViewTextFilePage::OnRowEdited);
    // Index 2 places the buttons after the label and the field and before the stretch.
    if (auto* pRowLine = findChild<QHBoxLayout*>(QStringLiteral("rowLine")))
      pRowLine->insertLayout(2, spin.pLayout);
  }
  // Plain viewing (no row offered) has no row to pick.
  const bool bPick = m_nStartRow > 0;
  m_pRow->setEnabled(bPick);
  if (m_pUp) m_pUp->setEnabled(bPick);
  if (m_pDown) m_pDown->setEnabled(bPick);
  m_bEchoing = false;
  QuickTips().AddTool(m_pText, tr("Click on text to select the starting row"));
  return true;
}

void CViewTextFilePage::OnRowEdited() {
  if (m_bEchoing) return;
  int n = 0;
  if (!ParseFieldInt(m_pRow->text(), n) || n < 1 || n > m_nLineCount) return;
  m_nSpinFallback = n;
  // SelectLine moves the caret; the guard keeps OnCaretMoved from rewriting the field while the
  // user is typing in it.
  m_bEchoing = true;
  m_pText->SelectLine(n - 1);
  m_bEchoing = false;
}

void CViewTextFilePage::OnCaretMoved() {
  if (m_bEchoing || m_nStartRow <= 0) return;
  m_bEchoing = true;
  // The spin buttons hold a pointer to this value, so it follows the caret as well as the typed
  // row.
  m_nSpinFallback = m_pText->CaretLine() + 1;
  m_pRow->setText(FieldText(m_nSpinFallback));
  m_bEchoing = false;
}

// Falls back to the row passed in when no line is selected, as in plain viewing.
int CViewTextFilePage::GetStartRow() const {
  return m_pText->GetSelectedLine() >= 0 ? m_pText->GetSelectedLine() + 1 : m_nStartRow;
}

CViewTextFileSheet::CViewTextFileSheet(const FrameworkEnv& env, const QString& strCaption, QWidget* pParent)
    : CMyPropertySheet(env, strCaption, pParent), m_page(env) {
  SetNoApply();
  AddPage(&m_page);
  resize(720, 520);
}

void ViewImportFile(const FrameworkEnv& env, const CImportFile& file, int nRow, QWidget* pParent) {
  ViewImportFileSelectRow(env, file, nRow, pParent);
}

int ViewImportFileSelectRow(const FrameworkEnv& env, const CImportFile& file, int nRow, QWidget* pParent) {
  CViewTextFileSheet sheet(env, QObject::tr("View Import File"), pParent);
  // The file and the row must be set before DoModal, because OnInitDialog reads both.
  sheet.Page().SetFile(&file, file.GetLoggerKind());
  sheet.Page().SetStartRowMode(nRow);
  // Cancel returns the row that was passed in, so the caller cannot tell it from OK on an
  // unchanged row.
  if (sheet.DoModal() != IDOK) return nRow;
  return sheet.GetStartRow();
}

// ---- "Preview Text File" ----------------------------------------------------------------------

CPreviewTextDlg::CPreviewTextDlg(const FrameworkEnv& env, QWidget* pParent)
    : CMyDialog(env, pParent),
      m_pEdit(new QPlainTextEdit(this)),
      m_pTitle(new QLabel(tr("Preview of "), this)),
      m_pPageLabel(new QLabel(this)),
      m_pPrevious(new QPushButton(tr("< &Previous"), this)),
      m_pNext(new QPushButton(tr("&Next >"), this)) {
  setWindowTitle(tr("Preview Text File"));
  SetHelpKey("Preview Text File");
  m_pEdit->setReadOnly(true);
  m_pEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_pEdit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  auto* pHint = new QLabel(tr("Double-click to select row"), this);
  pHint->hide();
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(m_pTitle);
  pLayout->addWidget(m_pEdit, 1);
  pLayout->addWidget(pHint);
  auto* pRow = new QHBoxLayout;
  pRow->addWidget(m_pPageLabel, 1);
  pRow->addWidget(m_pPrevious);
  pRow->addWidget(m_pNext);
  pLayout->addLayout(pRow);
  pLayout->addWidget(MakeDialogButtons(*this, false));
  connect(m_pPrevious, &QPushButton::clicked, this, &CPreviewTextDlg::OnPrevious);
  connect(m_pNext, &QPushButton::clicked, this, &CPreviewTextDlg::OnNext);
  resize(720, 520);
}

bool CPreviewTextDlg::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_pages.clear();
  // Until the end of the file is found, the last entry in m_pages is a blank page still to be
  // loaded. ShowPage relies on this to know when to read on.
  m_pages.push_back(Page{});
  m_nNextLine = 1;
  m_bEndReached = false;
  m_strPending.clear();
  if (m_pFile) {
    // Pages are read from the file's current position, so nothing else may read from or move this
    // file while the preview is in use.
    m_pFile->SeekToStart();
    const QString strName = QFileInfo(QString::fromStdString(m_pFile->GetFileName())).fileName().toUpper();
    m_pTitle->setText(tr("Preview of ") + strName);
    setWindowTitle(strName);
  }
  ShowPage(0);
  return true;
}

// Lines go into the page until one would bring it to kPageChars characters (each line
// counted with a CR LF); that line opens the next page. A single line longer than a page
// gets a page of its own, whole.
void CPreviewTextDlg::LoadPage(int nPage) {
  Page& page = m_pages[static_cast<std::size_t>(nPage)];
  page.nFirstLine = m_nNextLine;
  qsizetype nChars = 0;
  bool bEmpty = true;
  while (true) {
    QString strLine;
    // Tests for null rather than empty, so that a blank line held over from the previous page is
    // not lost.
    if (!m_strPending.isNull()) {
      strLine = m_strPending;
      m_strPending = QString();
    } else {
      const std::string line = m_pFile ? m_pFile->ReadLine() : std::string();
      // An empty string is taken as the end of the file, so a blank line has to arrive with its
      // newline. Having no file at all ends here too.
      if (line.empty()) {
        m_bEndReached = true;
        m_nLastLine = m_nNextLine - 1;
        break;
      }
      strLine = QString::fromStdString(line);
      if (strLine.endsWith(QLatin1Char('\n'))) strLine.chop(1);
    }
    const qsizetype nLen = strLine.size() + 2;
    // A line of 70 characters counts as 72. If that brings the sum to exactly kPageChars, the line
    // already moves to the next page.
    if (!bEmpty && nChars + nLen >= kPageChars) {
      m_strPending = strLine;
      // Adding a page may move the stored ones and leave the reference page dangling. It is not
      // used again on this path, because bEmpty is false here.
      m_pages.push_back(Page{});
      break;
    }
    if (!bEmpty) page.strText += QLatin1Char('\n');
    page.strText += strLine;
    nChars += nLen;
    bEmpty = false;
    page.nLastLine = m_nNextLine++;
  }
  if (bEmpty) page.nFirstLine = page.nLastLine = m_nLastLine;
}

void CPreviewTextDlg::ShowPage(int nPage) {
  if (nPage < 0 || nPage >= GetPageCount()) return;
  // Only the blank last page is loaded. Loading a page a second time would append to its text and
  // read further into the file.
  if (nPage == GetPageCount() - 1 && !m_bEndReached) {
    const CWaitCursor wait(&Env().ui);
    LoadPage(nPage);
  }
  m_nCurrent = nPage;
  m_pEdit->setPlainText(m_pages[static_cast<std::size_t>(nPage)].strText);
  m_pPageLabel->setText(PageLabel());
  // Worked out after LoadPage, which can add a page or find the end of the file.
  const bool bLast = m_bEndReached && nPage == GetPageCount() - 1;
  m_pPrevious->setEnabled(nPage > 0);
  m_pNext->setEnabled(!bLast);
  if (nPage == 0 && !bLast) m_pNext->setDefault(true);
  if (bLast && nPage > 0) m_pPrevious->setDefault(true);
}

QString CPreviewTextDlg::PageLabel() const {
  const Page& page = m_pages[static_cast<std::size_t>(m_nCurrent)];
  QString str = tr("Page ") + QString::number(m_nCurrent + 1);
  // The total is known only once the end has been read, so the label says "Page 2" until then and
  // "Page 2 of 3" afterwards.
  if (m_bEndReached) str += QStringLiteral(" of %1").arg(GetPageCount());
  return str + QStringLiteral("\nLines %1 to %2").arg(page.nFirstLine).arg(page.nLastLine);
}

}  // namespace veld
