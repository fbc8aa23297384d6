/*
 * Supplies the toolbar combos and the status bar of the main window. A combo announces dropDown
 * before its list opens, finds its items by text and leaves the mouse wheel without effect. The
 * status bar keeps each pane's text and enabled state apart from the label, which ShowPane writes
 * from both, and turns a left click on a pane into a command for fnPaneCommand.
 */
#include "gui/app/main_frame_bars.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWheelEvent>
#include <cstdio>

#include "gui/framework/command_ids.h"
#include "gui/app/doc_command_target.h"

namespace veld {

namespace {
// The toolbar combos' own font: 13 pixels, normal weight, a sans-serif face.
QFont ComboFont() {
  QFont font;
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Sans Serif")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(13);
  font.setWeight(QFont::Normal);
  return font;
}
}  // namespace

CToolBarComboBox::CToolBarComboBox(int nID, int nWidth, int nListHeight, QWidget* pParent)
    : QComboBox(pParent), m_nID(nID) {
  setFont(ComboFont());
  setFixedWidth(nWidth);
  // A Qt combo by default may also take the focus on a turn of the wheel; StrongFocus limits that
  // to Tab and click.
  setFocusPolicy(Qt::StrongFocus);
  // The list height in pixels becomes a number of rows: with a font 16 pixels high a row takes 18,
  // so a height of 100 gives 5 rows.
  const int nItem = QFontMetrics(font()).height() + 2;
  setMaxVisibleItems(std::max(1, nListHeight / nItem));
  setEnabled(false);
}

bool CToolBarComboBox::SelectText(const QString& strText) {
  for (int i = 0; i < count(); ++i) {
    if (itemText(i).startsWith(strText, Qt::CaseInsensitive)) {
      setCurrentIndex(i);
      return true;
    }
  }
  return false;
}

QString CToolBarComboBox::FormatValue(double dValue) {
  char buf[64];
  // Six significant digits: 1234567 becomes "1.23457e+06" and 0.00001 becomes "1e-05".
  std::snprintf(buf, sizeof buf, "%g", dValue);
  return QString::fromLatin1(buf);
}

bool CToolBarComboBox::SelectValue(double dValue) {
  // Compares texts, so a value that rounds to the same six digits as an item selects that item.
  const int i = findText(FormatValue(dValue), Qt::MatchExactly);
  if (i >= 0) setCurrentIndex(i);
  return i >= 0;
}

void CToolBarComboBox::WidenFor(const QStringList& texts) {
  const QFontMetrics metrics(font());
  int nText = 0;
  for (const QString& str : texts) nText = std::max(nText, metrics.horizontalAdvance(str));
  // The style adds the frame, the margins and the arrow around the text.
  QStyleOptionComboBox opt;
  initStyleOption(&opt);
  const QSize size =
      style()->sizeFromContents(QStyle::CT_ComboBox, &opt, QSize(nText, metrics.height()), this);
  // The width only grows; texts that already fit leave it unchanged.
  if (size.width() > width()) setFixedWidth(size.width());
}

void CToolBarComboBox::showPopup() {
  // Emitted first, so a directly connected slot can still refill the list before it opens.
  emit dropDown();
  QComboBox::showPopup();
}

void CToolBarComboBox::wheelEvent(QWheelEvent* pEvent) {
  // Accepting without calling the base keeps the selection as it is and stops the event from going
  // on to the parent.
  pEvent->accept();
}

// ---- status bar ----------------------------------------------------------------

CMainStatusBar::CMainStatusBar(QWidget* pParent) : QStatusBar(pParent) {
  // Each indicator is as wide as its longest text.
  static const char* const kSizingTexts[kIndicatorCount] = {kIndicatorForwardSolution, "Pumping Test",
                                                            "Papadopulos-Cooper"};
  // Panes count from 1, so n - 1 indexes the sizing texts, while m_panes[0] stays without a label.
  for (int n = 1; n <= kIndicatorCount; ++n) {
    auto* pLabel = new QLabel(this);
    pLabel->setObjectName(QStringLiteral("pane%1").arg(n));
    pLabel->setAlignment(Qt::AlignCenter);
    pLabel->setFrameShape(QFrame::Panel);
    pLabel->setFrameShadow(QFrame::Sunken);
    pLabel->setMinimumWidth(
        pLabel->fontMetrics().horizontalAdvance(QString::fromLatin1(kSizingTexts[n - 1])) + 12);
    // Permanent widgets are not covered by the text of showMessage.
    addPermanentWidget(pLabel);
    m_panes[static_cast<std::size_t>(n)].pLabel = pLabel;
  }
}

int CMainStatusBar::PaneId(int nPane) {
  switch (nPane) {
    case 1:
      return ID_INDICATOR_CHECK_ERRORS;
    case 2:
      return ID_INDICATOR_TEST_TYPE;
    case 3:
      return ID_INDICATOR_SOLUTION;
    default:
      return 0;
  }
}

QLabel* CMainStatusBar::PaneLabel(int nPane) const {
  // The one range check for pane numbers: the other pane methods ask here before they index
  // m_panes.
  return nPane >= 1 && nPane <= kIndicatorCount ? m_panes[static_cast<std::size_t>(nPane)].pLabel : nullptr;
}

QString CMainStatusBar::GetPaneText(int nPane) const {
  return PaneLabel(nPane) ? m_panes[static_cast<std::size_t>(nPane)].strText : QString();
}

bool CMainStatusBar::IsPaneEnabled(int nPane) const {
  return PaneLabel(nPane) && m_panes[static_cast<std::size_t>(nPane)].bEnabled;
}

void CMainStatusBar::ShowPane(const Pane& pane) {
  pane.pLabel->setText(pane.bEnabled ? pane.strText : QString());
}

void CMainStatusBar::SetPaneText(int nPane, const QString& strText) {
  if (!PaneLabel(nPane)) return;
  Pane& pane = m_panes[static_cast<std::size_t>(nPane)];
  pane.strText = strText;
  ShowPane(pane);
}

void CMainStatusBar::SetPaneEnabled(int nPane, bool bEnabled) {
  if (!PaneLabel(nPane)) return;
  Pane& pane = m_panes[static_cast<std::size_t>(nPane)];
  pane.bEnabled = bEnabled;
  ShowPane(pane);
}

int CMainStatusBar::PaneAt(const QPoint& pt) const {
  // A label's geometry is in the bar's own coordinates, as the point must be.
  for (int n = 1; n <= kIndicatorCount; ++n)
    if (PaneLabel(n)->geometry().contains(pt)) return n;
  return -1;
}

void CMainStatusBar::mousePressEvent(QMouseEvent* pEvent) {
  if (pEvent->button() == Qt::LeftButton) {
    int nCommand = 0;
    // The labels leave mouse presses unhandled, so these reach the bar, and the position tells
    // which pane was hit.
    const int nPane = PaneAt(pEvent->position().toPoint());
    if (nPane == 1) {
      const QString strText = GetPaneText(1);
      // The command of pane 1 follows from the text it holds; with a text other than these two the
      // click chooses nothing.
      if (strText == QLatin1String(kIndicatorCheckErrors))
        nCommand = ID_VIEW_ERROR_LOG;
      else if (strText == QLatin1String(kIndicatorChooseSolution))
        nCommand = ID_MATCH_SOLUTION;
    } else if (nPane == 3 && !GetPaneText(3).isEmpty()) {
      nCommand = ID_MATCH_SOLUTION;
    }
    if (nCommand && fnPaneCommand) fnPaneCommand(nCommand);
  }
  QStatusBar::mousePressEvent(pEvent);
}

}  // namespace veld
