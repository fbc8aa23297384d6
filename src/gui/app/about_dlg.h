#pragma once
// Help > About: the product and version, the maker's notices, the enlarged program
// icon, a link to the maker's web site and a list of facts about this installation.
// Help > Check for Updates opens the maker's version page with our version.

#include <QDialog>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

#include "gui/app/veld_app.h"

class QListWidget;
class QPushButton;

namespace veld {

// The maker's web site; other pages are paths on it.
inline constexpr const char* kMakerWebSite = "https://www.quillmarsh.example/";

// Opens an address with the desktop's browser; false when that failed.
using UrlOpener = std::function<bool(const QUrl&)>;

// "4.50" and "4.50.000" of a version.
QString VersionText(const AppVersion& version);
QString BuildText(const AppVersion& version);
// The version page with our version, "4.50.000".
QUrl VersionCheckUrl(const AppVersion& version);
// Opens the version page; beeps when the desktop could not open it.
void CheckForUpdates(const AppVersion& version, const UrlOpener& fnOpen);
// The system information lines of the about box, in their order.
QStringList SystemInfoLines(const AppVersion& version);

// A text that behaves as a link: blue and underlined, purple once it was opened.
class CStaticLink : public QLabel {
  Q_OBJECT
public:
  // An empty link opens the text itself.
  CStaticLink(const QString& strText, const QString& strLink, UrlOpener fnOpen, QWidget* pParent = nullptr);
  void Open();
  bool IsVisited() const { return m_bVisited; }

protected:
  void mouseReleaseEvent(QMouseEvent* pEvent) override;

private:
  void UpdateColour();
  QString m_strLink;
  UrlOpener m_fnOpen;
  bool m_bVisited = false;
};

class CAboutDlg : public QDialog {
  Q_OBJECT
public:
  CAboutDlg(const AppVersion& version, UrlOpener fnOpen, QWidget* pParent = nullptr);

  void OnCheckVersion();
  QLabel* ProductLabel() const { return m_pProduct; }
  QLabel* VersionLabel() const { return m_pVersion; }
  QListWidget* InfoList() const { return m_pInfo; }
  CStaticLink* Link() const { return m_pLink; }
  QPushButton* CheckButton() const { return m_pCheck; }

private:
  AppVersion m_version;
  UrlOpener m_fnOpen;
  QLabel* m_pProduct = nullptr;
  QLabel* m_pVersion = nullptr;
  QListWidget* m_pInfo = nullptr;
  CStaticLink* m_pLink = nullptr;
  QPushButton* m_pCheck = nullptr;
};

}  // namespace veld
