#pragma once
// Moving values between a page's or dialog's fields and its members. In the loading
// direction the fields are filled; in the saving direction the texts are converted
// and checked, and the first field that fails is reported, focused and selected, and
// the rest of the exchange is skipped (UpdateData then answers false).
//
// Numbers in fields are always written and read with a decimal point (C locale).

#include <QString>
#include <initializer_list>
#include <string>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QWidget;

namespace veld {

struct FrameworkEnv;

// The open bound: an upper bound this large makes a range check one-sided.
inline constexpr double kOpenBound = 1e300;

class CDataExchange {
public:
  CDataExchange(QWidget* pDlgWnd, bool bSaveAndValidate, const FrameworkEnv& env)
      : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd), m_env(env) {}

  const bool m_bSaveAndValidate;  // true: fields to members, with checks
  QWidget* const m_pDlgWnd;       // the page or dialog; owns the refusal balloon

  const FrameworkEnv& Env() const { return m_env; }
  bool Failed() const { return m_bFailed; }

  // The message the next ValidationFail reports.
  void SetPendingMessage(const QString& str) { m_strPending = str; }
  const QString& PendingMessage() const { return m_strPending; }

  // Ends the exchange at this control: focus on it, its whole text selected.
  void Fail(QWidget* pControl);

private:
  const FrameworkEnv& m_env;
  QString m_strPending;
  bool m_bFailed = false;
};

// Reports the pending message in a balloon at the middle of the control's right edge
// and fails the exchange there.
void ValidationFail(CDataExchange& dx, QWidget* pControl);

// Locale-independent number texts of the fields.
QString FieldText(double d);  // 15 significant digits, like "%.15g"
QString FieldText(int n);
bool ParseFieldDouble(const QString& str, double& d);  // whole text, finite values only
bool ParseFieldInt(const QString& str, int& n);

// The plain exchanges. A text that does not convert is refused with the message box
// "Please enter a number." or "Please enter an integer.".
void DDX_Text(CDataExchange& dx, QLineEdit* pEdit, std::string& str);
void DDX_Text(CDataExchange& dx, QLineEdit* pEdit, double& d);
void DDX_Text(CDataExchange& dx, QLineEdit* pEdit, int& n);
void DDX_Check(CDataExchange& dx, QAbstractButton* pButton, int& nCheck);  // 0 clear, 1 ticked
// Index of the checked button of a group, -1 when none.
void DDX_Radio(CDataExchange& dx, std::initializer_list<QAbstractButton*> buttons, int& nIndex);
void DDX_CBIndex(CDataExchange& dx, QComboBox* pCombo, int& nIndex);
void DDX_CBString(CDataExchange& dx, QComboBox* pCombo, std::string& str);

// The checking exchanges: the plain exchange first, then the check in the saving
// direction; a failed check keeps the value just read in the member.
void DDX_WellName(CDataExchange& dx, QLineEdit* pEdit, std::string& str);
void DDX_LogoFile(CDataExchange& dx, QLineEdit* pEdit, std::string& str);
void DDX_DoubleRange(CDataExchange& dx, QLineEdit* pEdit, double& d, double dMin, double dMax);
void DDX_PositiveBelow(CDataExchange& dx, QLineEdit* pEdit, double& d, double dMax);
void DDX_Positive(CDataExchange& dx, QLineEdit* pEdit, double& d);
void DDX_NonNegative(CDataExchange& dx, QLineEdit* pEdit, double& d);
void DDX_AnyDouble(CDataExchange& dx, QLineEdit* pEdit, double& d);
void DDX_IntRange(CDataExchange& dx, QLineEdit* pEdit, int& n, int nMin, int nMax);

// The plain range checks of dialogs that follow an exchange: outside [min, max] the value is
// refused with a message box ("Please enter a number between %1 and %2.", or "... an integer
// ...") and the exchange ends at the field. Nothing happens in the loading direction.
void DDV_MinMaxDouble(CDataExchange& dx, QLineEdit* pEdit, double d, double dMin, double dMax);
void DDV_MinMaxInt(CDataExchange& dx, QLineEdit* pEdit, long long n, long long nMin, long long nMax);

}  // namespace veld
