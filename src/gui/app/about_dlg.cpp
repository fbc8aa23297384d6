/*
 * Shows the product, its version and facts about the installation, and offers two ways to the
 * maker's site. Both the link and the update check hand an address to a function supplied by the
 * caller and take its bool as the outcome, with a beep for false or for no function at all. The
 * version texts build on each other, from the short form to the build form to the query of the
 * update address, so a change of format reaches all three.
 */
#include "gui/app/about_dlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIcon>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QSysInfo>
#include <QVBoxLayout>

namespace veld {

QString VersionText(const AppVersion& version) {
  // The minor number is padded to two digits: 4 and 5 give "4.05".
  return QStringLiteral("%1.%2").arg(version.nMajor).arg(version.nMinor, 2, 10, QLatin1Char('0'));
}

QString BuildText(const AppVersion& version) {
  // The short form is filled in first and brings no % marker of its own, so the second arg finds
  // only %2. Build 7 of 4.50 gives "4.50.007".
  return QStringLiteral("%1.%2").arg(VersionText(version)).arg(version.nBuild, 3, 10, QLatin1Char('0'));
}

QUrl VersionCheckUrl(const AppVersion& version) {
  // The site address ends with a slash, so the page name follows directly.
  return QUrl(QString::fromLatin1(kMakerWebSite) + QStringLiteral("checkver.asp?version=") +
              BuildText(version));
}

void CheckForUpdates(const AppVersion& version, const UrlOpener& fnOpen) {
  const QUrl url = VersionCheckUrl(version);
  // Calling an empty std::function would throw, so a missing opener is treated as a failed one.
  if (!(fnOpen ? fnOpen(url) : false)) QApplication::beep();
}

QStringList SystemInfoLines(const AppVersion& version) {
  // The program's own folder, with its trailing separator, is where it is installed.
  const QString strInstall =
      QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QLatin1Char('/'));
  QStringList lines;
  lines << QStringLiteral("Product Version:  ") + BuildText(version);
  lines << QStringLiteral("Installation Folder:  ") + strInstall;
  lines << QStringLiteral("Operating System:  ") + QSysInfo::prettyProductName() + QStringLiteral(" (") +
               QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion() + QLatin1Char(')');
  // The working directory of the process at the time of the call, which need not be the program's
  // folder.
  lines << QStringLiteral("Current Directory:  ") + QDir::toNativeSeparators(QDir::currentPath());
  return lines;
}

// ---- CStaticLink --------------------------------------------------------------------

CStaticLink::CStaticLink(const QString& strText, const QString& strLink, UrlOpener fnOpen, QWidget* pParent)
    : QLabel(strText, pParent), m_strLink(strLink), m_fnOpen(std::move(fnOpen)) {
  QFont font = this->font();
  font.setUnderline(true);
  setFont(font);
  setCursor(Qt::PointingHandCursor);
  UpdateColour();
}

void CStaticLink::Open() {
  const QString strTarget = m_strLink.isEmpty() ? text() : m_strLink;
  // Only a successful open marks the link as visited; a failure leaves its colour as it was.
  if (m_fnOpen && m_fnOpen(QUrl(strTarget))) {
    m_bVisited = true;
    UpdateColour();
  } else {
    QApplication::beep();
  }
}

void CStaticLink::mouseReleaseEvent(QMouseEvent* pEvent) {
  // The release has to land inside the label, so dragging off it before letting go cancels the
  // click.
  if (pEvent->button() == Qt::LeftButton && rect().contains(pEvent->position().toPoint())) Open();
  QLabel::mouseReleaseEvent(pEvent);
}

void CStaticLink::UpdateColour() {
  // Changes one role in a copy of the palette, so the label's other colours stay.
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, m_bVisited ? QColor(128, 0, 128) : QColor(0, 0, 255));
  setPalette(pal);
}

// ---- CAboutDlg ----------------------------------------------------------------------

CAboutDlg::CAboutDlg(const AppVersion& version, UrlOpener fnOpen, QWidget* pParent)
    : QDialog(pParent), m_version(version), m_fnOpen(std::move(fnOpen)) {
  setWindowTitle(QStringLiteral("About VELDORAN for Windows"));

  auto* pIcon = new QLabel(this);
  // The icon is twice the style's large size plus 8 pixels: a size of 32 gives a 72 pixel square.
  const int nIcon = style()->pixelMetric(QStyle::PM_LargeIconSize);
  pIcon->setPixmap(QIcon(QStringLiteral(":/icons/veldoran.svg")).pixmap(2 * nIcon + 8, 2 * nIcon + 8));
  pIcon->setFixedSize(2 * nIcon + 8, 2 * nIcon + 8);

  m_pProduct = new QLabel(QString::fromUtf8("VELDORAN\u00ae for Windows\u00ae"), this);
  m_pVersion = new QLabel(QStringLiteral("Version ") + VersionText(version), this);
  auto* pNotice = new QLabel(QStringLiteral("Developed by the VELDORAN team. All rights reserved."), this);
  auto* pSupport = new QLabel(
      QStringLiteral("All trademarks belong to their owners. Support and updates are on our web site:"),
      this);
  pNotice->setWordWrap(true);
  pSupport->setWordWrap(true);
  // The empty link makes the label open its own text, so the address shown is the address opened.
  // The member is passed because the parameter was moved from in the initialiser list.
  m_pLink = new CStaticLink(QString::fromLatin1(kMakerWebSite), QString(), m_fnOpen, this);

  m_pInfo = new QListWidget(this);
  m_pInfo->addItems(SystemInfoLines(version));
  m_pInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

  m_pCheck = new QPushButton(QStringLiteral("&Check for Updates..."), this);
  connect(m_pCheck, &QPushButton::clicked, this, &CAboutDlg::OnCheckVersion);
  auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  // A button with the action role does not emit accepted, so checking for updates leaves the
  // dialog open.
  pButtons->addButton(m_pCheck, QDialogButtonBox::ActionRole);
  connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* pTexts = new QVBoxLayout;
  pTexts->addWidget(m_pProduct);
  pTexts->addWidget(m_pVersion);
  pTexts->addWidget(pNotice);
  pTexts->addWidget(pSupport);
  pTexts->addWidget(m_pLink);
  auto* pTop = new QHBoxLayout;
  pTop->addWidget(pIcon, 0, Qt::AlignTop);
  pTop->addLayout(pTexts, 1);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addLayout(pTop);
  pLayout->addWidget(m_pInfo);
  pLayout->addWidget(pButtons);
}

void CAboutDlg::OnCheckVersion() {
  CheckForUpdates(m_version, m_fnOpen);
}

}  // namespace veld
