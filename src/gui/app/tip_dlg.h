#pragma once
// The Tip of the Day: one tip at a time from "tips.txt" (one tip a line; lines that
// start with a blank, a TAB or ";" and empty lines are skipped), going on where the
// last showing stopped and wrapping round at the end of the file.

#include <QDialog>
#include <QFile>
#include <QString>
#include <QStringList>

#include "platform/profile.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace veld {

inline constexpr const char* kTipsFileName = "tips.txt";
inline constexpr const char* kTipSection = "Tip";

class CTipDlg : public QDialog {
  Q_OBJECT
public:
  // The file is looked for in each folder in turn.
  CTipDlg(Profile& profile, const QStringList& folders, QWidget* pParent = nullptr);
  ~CTipDlg() override;

  // Shown at start-up unless the user switched it off.
  static bool ShowAtStartup(const Profile& profile);

  void OnNextTip();
  const QString& Tip() const { return m_strTip; }
  bool HasTipsFile() const { return m_file.isOpen(); }
  QLabel* TipLabel() const { return m_pTip; }
  QCheckBox* StartupCheck() const { return m_pStartup; }
  QPushButton* NextButton() const { return m_pNext; }

  // Close writes the start-up choice; Esc and the close box do not.
  void accept() override;

protected:
  void paintEvent(QPaintEvent* pEvent) override;

private:
  void GetNextTipString();
  void ShowReadError();

  Profile& m_profile;
  int m_bStartup = 1;
  QString m_strTip;
  QFile m_file;
  QLabel* m_pTip = nullptr;
  QCheckBox* m_pStartup = nullptr;
  QPushButton* m_pNext = nullptr;
  QWidget* m_pHeading = nullptr;
};

}  // namespace veld
