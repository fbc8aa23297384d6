/*
 * Moves values between dialog controls and variables, one call per field; m_bSaveAndValidate picks
 * the direction, true for reading the control. The first failure is latched in the CDataExchange
 * and later calls then return at once, so the order of calls decides which error the user meets.
 * Text that does not parse and the DDV checks raise a message box, while the range checks of the
 * DDX functions show a balloon at the field. Those range checks run after the variable was
 * written, so its value counts only if the exchange succeeded.
 */
#include "gui/framework/data_exchange.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <charconv>
#include <cmath>

#include "gui/framework/balloon_tip.h"
#include "gui/framework/dib.h"
#include "gui/framework/framework_env.h"

namespace veld {

namespace {

const char* const kMsgParseReal = "Please enter a number.";
const char* const kMsgParseInt = "Please enter an integer.";
const char* const kMsgWellName = "Enter a valid well name.";
const char* const kMsgLogoFile = "Enter a valid logo file name.";
// %g prints six significant digits, so a limit of 1234567 would read 1.23457e+06.
const char* const kMsgBetween = "Enter a number between %g and %g.";
const char* const kMsgGreater = "Enter a number greater than %g.";
const char* const kMsgPositiveBelow = "Enter a number greater than zero and less than %g.";
const char* const kMsgPositive = "Enter a number greater than zero.";
const char* const kMsgIntBetween = "Enter a number between %d and %d.";
// These two use Qt's numbered markers and go through QString::arg; the ones above with %g or %d go
// through asprintf. The styles cannot be swapped.
const char* const kMsgRangeReal = "Please enter a number between %1 and %2.";
const char* const kMsgRangeInt = "Please enter an integer between %1 and %2.";

constexpr int kRefusalDelayMs = 100;
constexpr int kRefusalCheckMs = 30000;

// Fields follow the C locale whatever the system uses: 1.5 is read, while 1,5 and 1,000 are
// refused rather than taken as grouped digits.
QLocale FieldLocale() {
  QLocale c = QLocale::c();
  c.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
  return c;
}

// A conversion failure of the plain exchange: a message box, then the abort.
void ParseFail(CDataExchange& dx, QWidget* pControl, const char* pszMessage) {
  dx.Env().ui.Message(pszMessage, MsgIcon::Exclamation);
  dx.Fail(pControl);
}

// QString::asprintf formats numbers like the C library in the C locale.
void CheckFail(CDataExchange& dx, QWidget* pControl, const QString& strMessage) {
  // The message has to be stored first, since ValidationFail reads it back for the balloon.
  dx.SetPendingMessage(strMessage);
  ValidationFail(dx, pControl);
}

}  // namespace

// Only the first failure moves the focus. Without a control the exchange still fails, but the
// focus stays put. The text is selected so that typing replaces it.
void CDataExchange::Fail(QWidget* pControl) {
  if (m_bFailed) return;
  m_bFailed = true;
  if (!pControl) return;
  pControl->setFocus(Qt::OtherFocusReason);
  if (auto* pEdit = qobject_cast<QLineEdit*>(pControl)) pEdit->selectAll();
}

void ValidationFail(CDataExchange& dx, QWidget* pControl) {
  if (dx.Failed()) return;
  // Must come before dx.Fail, which sets the flag tested above. Show merely schedules the balloon,
  // so the focus has moved by the time it appears.
  if (pControl)
    CBalloonTip::Show(dx.m_pDlgWnd, dx.PendingMessage(), WidgetRightEdgeMiddle(pControl), kBalloonAboveRight,
                      false, kRefusalDelayMs, kRefusalCheckMs);
  dx.Fail(pControl);
}

QString FieldText(double d) {
  char buf[32];
  // Fifteen digits hide binary rounding: 0.1 + 0.2 shows as 0.3. The longest result, such as
  // -1.23456789012345e-308, has 22 characters and fits; to_chars writes no terminator, hence the
  // explicit length.
  const auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, 15);
  return QString::fromLatin1(buf, static_cast<int>(res.ptr - buf));
}

QString FieldText(int n) {
  return QString::number(n);
}

bool ParseFieldDouble(const QString& str, double& d) {
  bool bOk = false;
  const double v = FieldLocale().toDouble(str.trimmed(), &bOk);
  // Qt also parses words such as inf and nan; these are refused like any bad text. On failure d
  // keeps its old value.
  if (!bOk || !std::isfinite(v)) return false;
  d = v;
  return true;
}

bool ParseFieldInt(const QString& str, int& n) {
  bool bOk = false;
  const int v = FieldLocale().toInt(str.trimmed(), &bOk);
  if (!bOk) return false;
  n = v;
  return true;
}

void DDX_Text(CDataExchange& dx, QLineEdit* pEdit, std::string& str) {
  if (dx.Failed()) return;
  if (dx.m_bSaveAndValidate)
    str = pEdit->text().toStdString();
  else
    pEdit->setText(QString::fromStdString(str));
}

void DDX_Text(CDataExchange& dx, QLineEdit* pEdit, double& d) {
  if (dx.Failed()) return;
  if (!dx.m_bSaveAndValidate) {
    pEdit->setText(FieldText(d));
  } else if (!ParseFieldDouble(pEdit->text(), d)) {
    ParseFail(dx, pEdit, kMsgParseReal);
  }
}

void DDX_Text(CDataExchange& dx, QLineEdit* pEdit, int& n) {
  if (dx.Failed()) return;
  if (!dx.m_bSaveAndValidate) {
    pEdit->setText(FieldText(n));
  } else if (!ParseFieldInt(pEdit->text(), n)) {
    ParseFail(dx, pEdit, kMsgParseInt);
  }
}

void DDX_Check(CDataExchange& dx, QAbstractButton* pButton, int& nCheck) {
  if (dx.Failed()) return;
  if (dx.m_bSaveAndValidate)
    nCheck = pButton->isChecked() ? 1 : 0;
  else
    pButton->setChecked(nCheck != 0);
}

void DDX_Radio(CDataExchange& dx, std::initializer_list<QAbstractButton*> buttons, int& nIndex) {
  if (dx.Failed()) return;
  int i = 0;
  if (dx.m_bSaveAndValidate) {
    // -1 stands for no button checked; otherwise the index is the position in the list, so the
    // second button gives 1.
    nIndex = -1;
    for (QAbstractButton* p : buttons) {
      if (p->isChecked()) {
        nIndex = i;
        break;
      }
      ++i;
    }
  } else {
    for (QAbstractButton* p : buttons) p->setChecked(i++ == nIndex);
  }
}

void DDX_CBIndex(CDataExchange& dx, QComboBox* pCombo, int& nIndex) {
  if (dx.Failed()) return;
  if (dx.m_bSaveAndValidate)
    nIndex = pCombo->currentIndex();
  else
    pCombo->setCurrentIndex(nIndex);
}

void DDX_CBString(CDataExchange& dx, QComboBox* pCombo, std::string& str) {
  if (dx.Failed()) return;
  if (dx.m_bSaveAndValidate) {
    str = pCombo->currentText().toStdString();
  } else {
    const QString q = QString::fromStdString(str);
    const int i = pCombo->findText(q);
    // A text not in the list goes into the edit part of an editable combo; a fixed list keeps its
    // present selection.
    if (i >= 0)
      pCombo->setCurrentIndex(i);
    else if (pCombo->isEditable())
      pCombo->setEditText(q);
  }
}

void DDX_WellName(CDataExchange& dx, QLineEdit* pEdit, std::string& str) {
  DDX_Text(dx, pEdit, str);
  if (dx.Failed() || !dx.m_bSaveAndValidate) return;
  if (str.empty()) CheckFail(dx, pEdit, QString::fromLatin1(kMsgWellName));
}

void DDX_LogoFile(CDataExchange& dx, QLineEdit* pEdit, std::string& str) {
  DDX_Text(dx, pEdit, str);
  // An empty name is accepted and means no file to test. Any other is loaded once just to see
  // whether it can be read, and the image is dropped on return.
  if (dx.Failed() || !dx.m_bSaveAndValidate || str.empty()) return;
  CDib dib;
  if (!dib.Load(QString::fromStdString(str), &dx.Env().ui))
    CheckFail(dx, pEdit, QString::fromLatin1(kMsgLogoFile));
}

void DDX_DoubleRange(CDataExchange& dx, QLineEdit* pEdit, double& d, double dMin, double dMax) {
  DDX_Text(dx, pEdit, d);
  if (dx.Failed() || !dx.m_bSaveAndValidate) return;
  // Both limits are themselves accepted. An upper limit of kOpenBound counts as open, so a value
  // below dMin is then reported against the lower limit alone.
  if (d > dMax)
    CheckFail(dx, pEdit, QString::asprintf(kMsgBetween, dMin, dMax));
  else if (d < dMin)
    CheckFail(dx, pEdit,
              dMax < kOpenBound ? QString::asprintf(kMsgBetween, dMin, dMax)
                                : QString::asprintf(kMsgGreater, dMin));
}

void DDX_PositiveBelow(CDataExchange& dx, QLineEdit* pEdit, double& d, double dMax) {
  DDX_Text(dx, pEdit, d);
  if (dx.Failed() || !dx.m_bSaveAndValidate) return;
  if (d > dMax)
    CheckFail(dx, pEdit, QString::asprintf(kMsgPositiveBelow, dMax));
  else if (d <= 0.0)
    CheckFail(dx, pEdit, QString::fromLatin1(kMsgPositive));
}

void DDX_Positive(CDataExchange& dx, QLineEdit* pEdit, double& d) {
  DDX_PositiveBelow(dx, pEdit, d, kOpenBound);
}

// Zero passes here but is refused by DDX_Positive.
void DDX_NonNegative(CDataExchange& dx, QLineEdit* pEdit, double& d) {
  DDX_DoubleRange(dx, pEdit, d, 0.0, kOpenBound);
}

void DDX_AnyDouble(CDataExchange& dx, QLineEdit* pEdit, double& d) {
  DDX_DoubleRange(dx, pEdit, d, -kOpenBound, kOpenBound);
}

void DDX_IntRange(CDataExchange& dx, QLineEdit* pEdit, int& n, int nMin, int nMax) {
  DDX_Text(dx, pEdit, n);
  if (dx.Failed() || !dx.m_bSaveAndValidate) return;
  if (n < nMin || n > nMax) CheckFail(dx, pEdit, QString::asprintf(kMsgIntBetween, nMin, nMax));
}

void DDV_MinMaxDouble(CDataExchange& dx, QLineEdit* pEdit, double d, double dMin, double dMax) {
  // Checks a value already transferred, so call it after the DDX call for the same field. A NaN
  // fails both comparisons and is refused.
  if (dx.Failed() || !dx.m_bSaveAndValidate || (d >= dMin && d <= dMax)) return;
  const QString strMessage = QString::fromLatin1(kMsgRangeReal)
                                 .arg(QString::asprintf("%.15g", dMin), QString::asprintf("%.15g", dMax));
  dx.Env().ui.Message(strMessage.toStdString(), MsgIcon::Exclamation);
  dx.Fail(pEdit);
}

// The long long parameters let int and wider integer fields share one check.
void DDV_MinMaxInt(CDataExchange& dx, QLineEdit* pEdit, long long n, long long nMin, long long nMax) {
  if (dx.Failed() || !dx.m_bSaveAndValidate || (n >= nMin && n <= nMax)) return;
  const QString strMessage = QString::fromLatin1(kMsgRangeInt).arg(nMin).arg(nMax);
  dx.Env().ui.Message(strMessage.toStdString(), MsgIcon::Exclamation);
  dx.Fail(pEdit);
}

}  // namespace veld
