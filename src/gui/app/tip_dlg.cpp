/*
 * Reads tips from a text file and shows one at a time in a dialog. The constructor opens the file,
 * restores the saved read position and fetches a tip; the Next button fetches another from
 * wherever the file stands. The open file's own position is thus the only record of progress, and
 * the destructor saves it to the profile for the next showing.
 */
#include "gui/app/tip_dlg.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace veld {

namespace {
constexpr const char* kNoTipsFile = "Tips file does not exist in the prescribed directory";
constexpr const char* kReadError = "Trouble reading the tips file";
constexpr const char* kHeading = "Did you know...";
// A longer line is cut here, and its rest is taken as the next line of the file.
constexpr qint64 kMaxTipLine = 1000;

bool IsSkipped(const QByteArray& line) {
  return line.isEmpty() || line[0] == ' ' || line[0] == '\t' || line[0] == '\n' || line[0] == '\r' ||
         line[0] == ';';
}
}  // namespace

// The entry is stored inverted: 0 means show, so a profile without it shows the tips.
bool CTipDlg::ShowAtStartup(const Profile& profile) {
  return profile.GetProfileInt(kTipSection, "StartUp", 0) == 0;
}

CTipDlg::CTipDlg(Profile& profile, const QStringList& folders, QWidget* pParent)
    : QDialog(pParent), m_profile(profile) {
  setWindowTitle(QStringLiteral("Tip of the Day"));
  m_bStartup = ShowAtStartup(profile) ? 1 : 0;
  qint64 nPos = m_profile.GetProfileInt(kTipSection, "FilePos", 0);

  // The first folder whose file opens wins; later ones are not tried.
  for (const QString& strFolder : folders) {
    m_file.setFileName(QDir(strFolder).filePath(QString::fromLatin1(kTipsFileName)));
    if (m_file.open(QIODevice::ReadOnly)) break;
  }
  if (!m_file.isOpen()) {
    m_strTip = QString::fromLatin1(kNoTipsFile);
  } else {
    // A changed file starts again at its first tip.
    const QString strTime = QFileInfo(m_file).lastModified().toString(Qt::TextDate).trimmed();
    // The time is compared as text, so it must be written in the same format as it is read here.
    if (QString::fromStdString(m_profile.GetProfileString(kTipSection, "TimeStamp", "")) != strTime) {
      nPos = 0;
      m_profile.WriteProfileString(kTipSection, "TimeStamp", strTime.toStdString());
    }
    // A position equal to the file size is valid: GetNextTipString then wraps to the start.
    if (nPos < 0 || nPos > m_file.size() || !m_file.seek(nPos))
      ShowReadError();
    else
      GetNextTipString();
  }

  m_pHeading = new QWidget(this);
  m_pHeading->setMinimumHeight(40);
  m_pTip = new QLabel(m_strTip, this);
  m_pTip->setWordWrap(true);
  m_pTip->setAutoFillBackground(true);
  QPalette pal = m_pTip->palette();
  pal.setColor(QPalette::Window, Qt::white);
  m_pTip->setPalette(pal);
  m_pTip->setMinimumSize(320, 100);
  m_pTip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_pStartup = new QCheckBox(QStringLiteral("&Show Tips on StartUp"), this);
  m_pStartup->setChecked(m_bStartup != 0);
  m_pNext = new QPushButton(QStringLiteral("&Next Tip"), this);
  m_pNext->setEnabled(m_file.isOpen());
  connect(m_pNext, &QPushButton::clicked, this, &CTipDlg::OnNextTip);
  auto* pClose = new QPushButton(QStringLiteral("&Close"), this);
  pClose->setDefault(true);
  connect(pClose, &QPushButton::clicked, this, &CTipDlg::accept);

  auto* pButtons = new QHBoxLayout;
  pButtons->addWidget(m_pStartup);
  pButtons->addStretch(1);
  pButtons->addWidget(m_pNext);
  pButtons->addWidget(pClose);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(m_pHeading);
  pLayout->addWidget(m_pTip, 1);
  pLayout->addLayout(pButtons);
}

// Runs however the dialog was closed, so the next showing goes on after the last tip read. With no
// file open the stored position stays as it was.
CTipDlg::~CTipDlg() {
  if (m_file.isOpen()) {
    m_profile.WriteProfileInt(kTipSection, "FilePos", static_cast<int>(m_file.pos()));
    m_file.close();
  }
}

void CTipDlg::ShowReadError() {
  m_strTip = QString::fromLatin1(kReadError);
}

void CTipDlg::GetNextTipString() {
  // One pass over the whole file at most: a file with nothing to show must not
  // keep the reader going round for ever.
  bool bWrapped = false;
  for (;;) {
    if (m_file.atEnd()) {
      if (bWrapped || !m_file.seek(0)) {
        m_strTip = bWrapped ? QString() : QString::fromLatin1(kReadError);
        return;
      }
      // After the last tip, for example, Next finds the end, goes back to 0, passes over leading
      // skipped lines and shows the first tip. Reaching the end a second time gives an empty tip.
      bWrapped = true;
      continue;
    }
    const QByteArray line = m_file.readLine(kMaxTipLine);
    if (IsSkipped(line)) continue;
    m_strTip = QString::fromUtf8(line).trimmed();
    return;
  }
}

void CTipDlg::OnNextTip() {
  GetNextTipString();
  m_pTip->setText(m_strTip);
}

void CTipDlg::accept() {
  m_bStartup = m_pStartup->isChecked() ? 1 : 0;
  QDialog::accept();
  m_profile.WriteProfileInt(kTipSection, "StartUp", m_bStartup ? 0 : 1);
}

// The heading widget is empty and only reserves its place in the layout; the dialog paints the
// white band and the text beneath it.
void CTipDlg::paintEvent(QPaintEvent* pEvent) {
  QDialog::paintEvent(pEvent);
  QPainter painter(this);
  const QRect rc = m_pHeading->geometry();
  painter.fillRect(rc, Qt::white);
  QFont font = painter.font();
  font.setBold(true);
  font.setPointSizeF(font.pointSizeF() * 1.4);
  painter.setFont(font);
  painter.drawText(rc.adjusted(8, 0, 0, 0), Qt::AlignVCenter | Qt::TextSingleLine,
                   QString::fromLatin1(kHeading));
}

}  // namespace veld
