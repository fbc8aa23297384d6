// The checking exchanges: their refusal texts, the balloon at the field, focus and
// selection back on the field, and the character filters of the numeric edits.
#include <QClipboard>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>

#include "gui/framework/balloon_tip.h"
#include "gui/framework/data_exchange.h"
#include "gui/framework/my_dialog.h"
#include "gui/framework/number_edit.h"
#include "platform/recording_ui.h"

using namespace veld;

namespace {

using Check = std::function<void(CDataExchange&, QLineEdit*)>;

// The value read goes into a local that is thrown away, so such a check can show only whether a
// text is refused and how. The bounds are captured by copy because the lambda outlives this call.
Check Range(double a, double b) {
  return [=](CDataExchange& dx, QLineEdit* p) { double d = 0; DDX_DoubleRange(dx, p, d, a, b); };
}
Check PositiveBelow(double b) {
  return [=](CDataExchange& dx, QLineEdit* p) { double d = 0; DDX_PositiveBelow(dx, p, d, b); };
}
Check IntRange(int a, int b) {
  return [=](CDataExchange& dx, QLineEdit* p) { int n = 0; DDX_IntRange(dx, p, n, a, b); };
}
const Check kPositive = [](CDataExchange& dx, QLineEdit* p) { double d = 0; DDX_Positive(dx, p, d); };
const Check kNonNegative = [](CDataExchange& dx, QLineEdit* p) { double d = 0; DDX_NonNegative(dx, p, d); };
const Check kAnyDouble = [](CDataExchange& dx, QLineEdit* p) { double d = 0; DDX_AnyDouble(dx, p, d); };
const Check kWellName = [](CDataExchange& dx, QLineEdit* p) { std::string s; DDX_WellName(dx, p, s); };

// A dialog of two number fields: 1 to 10, and a positive one.
class TwoFieldDialog : public CMyDialog {
public:
  explicit TwoFieldDialog(const FrameworkEnv& env) : CMyDialog(env) {
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pFirst = new CNumberEdit(this));
    pLayout->addWidget(m_pSecond = new CNumberEdit(this));
  }
  // Both edits are children of the dialog, which deletes them.
  CNumberEdit* m_pFirst;
  CNumberEdit* m_pSecond;
  // Start values that pass their own checks. The tests compare against 5 and 2 to see whether a
  // refused OK has touched a member.
  double m_dFirst = 5;
  double m_dSecond = 2;

protected:
  // Serves both directions: OnInitDialog loads the members into the fields, OnOK reads the fields
  // back. The order of the calls is the order of checking, so a refusal in the first field keeps
  // the second from being read.
  void DoDataExchange(CDataExchange& dx) override {
    DDX_DoubleRange(dx, m_pFirst, m_dFirst, 1, 10);
    DDX_Positive(dx, m_pSecond, m_dSecond);
  }
};

}  // namespace

// Lets a Check pass through QVariant, which the data table and QFETCH rely on. The macro has to
// stand outside every namespace.
Q_DECLARE_METATYPE(Check)

class DataExchangeTest : public QObject {
  Q_OBJECT

  CMemoryProfile m_profile;
  CRecordingUi m_ui;
  FrameworkEnv m_env{m_profile, m_ui, {}, {}};
  QString m_strBalloon;  // the balloon of the last Refusal, if any

  // Runs one saving exchange on a shown field; answers the refusal text ("" = none).
  QString Refusal(const Check& check, const QString& strText) {
    // The owner is local, so the field and its balloon die on return. A tip found below therefore
    // belongs to this exchange, and its text has to be copied out before the function ends.
    QWidget owner;
    auto* pEdit = new QLineEdit(&owner);
    owner.show();
    pEdit->setText(strText);
    m_ui.Clear();
    CDataExchange dx(&owner, true, m_env);
    check(dx, pEdit);
    const auto tips = owner.findChildren<CBalloonTip*>();
    m_strBalloon = tips.isEmpty() ? QString() : tips.front()->Text();
    // The message box wins when both appear, as with a logo file that is no bitmap; the caller
    // then finds the balloon's text in m_strBalloon.
    if (!m_ui.Messages().empty()) return QString::fromStdString(m_ui.Messages().back().strText);
    return tips.isEmpty() ? QString() : tips.front()->Text();
  }

private slots:
  void refusalTexts_data() {
    QTest::addColumn<Check>("check");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("range below") << Range(1, 10) << "0.5" << "Enter a number between 1 and 10.";
    // Both bounds belong to the range.
    QTest::newRow("range low bound") << Range(1, 10) << "1" << "";
    QTest::newRow("range high bound") << Range(1, 10) << "10" << "";
    QTest::newRow("range above") << Range(1, 10) << "10.5" << "Enter a number between 1 and 10.";
    // The bounds are printed with six significant digits, so 1234567 reads 1.23457e+06 in the
    // message.
    QTest::newRow("range %g") << Range(0.001, 1234567) << "0" << "Enter a number between 0.001 and 1.23457e+06.";
    QTest::newRow("non-negative below") << kNonNegative << "-2" << "Enter a number greater than 0.";
    // 2e300 still fits a double, so the conversion succeeds and the upper limit of 1e+300 refuses
    // it.
    QTest::newRow("non-negative huge") << kNonNegative << "2e300" << "Enter a number between 0 and 1e+300.";
    QTest::newRow("positive zero") << kPositive << "0" << "Enter a number greater than zero.";
    QTest::newRow("below 100 zero") << PositiveBelow(100) << "0" << "Enter a number greater than zero.";
    QTest::newRow("below 100 bound") << PositiveBelow(100) << "100" << "";
    QTest::newRow("below 100 above") << PositiveBelow(100) << "150"
                                     << "Enter a number greater than zero and less than 100.";
    // Blanks around the number do not make it malformed.
    QTest::newRow("any double") << kAnyDouble << " -1e299 " << "";
    QTest::newRow("int range") << IntRange(1, 5) << "7" << "Enter a number between 1 and 5.";
    QTest::newRow("well name") << kWellName << "" << "Enter a valid well name.";
    QTest::newRow("empty number") << Range(1, 10) << "" << "Please enter a number.";
    // The comma must refuse the whole text; it must not be read as 1 or 15.
    QTest::newRow("decimal comma") << Range(1, 10) << "1,5" << "Please enter a number.";
    QTest::newRow("malformed") << Range(1, 10) << "1e" << "Please enter a number.";
    // Beyond the largest double, about 1.8e308, so this fails as a conversion and gets the same
    // text as a malformed number.
    QTest::newRow("overflow") << kAnyDouble << "1e999" << "Please enter a number.";
    // The leading 2 is not taken on its own; the whole text has to be an integer.
    QTest::newRow("int letters") << IntRange(1, 5) << "2x" << "Please enter an integer.";
  }
  void refusalTexts() {
    QFETCH(Check, check);
    QFETCH(QString, text);
    QFETCH(QString, refusal);
    // An accepted field answers a null QString, which compares equal to the empty string in the
    // table.
    QCOMPARE(Refusal(check, text), refusal);
  }

  void fieldsLoadWithFifteenDigitsAndAPoint() {
    // Whatever the desktop's language, fields take a decimal point.
    QLocale::setDefault(QLocale(QLocale::German));
    QLineEdit edit;
    CDataExchange dx(&edit, false, m_env);
    // Fifteen digits keep 0.1 as typed, where seventeen would show 0.10000000000000001, and cut
    // 1/3 after its fifteenth 3.
    for (auto [d, str] : {std::pair{0.1, "0.1"}, {1e300, "1e+300"}, {1.0 / 3, "0.333333333333333"}, {-2.5, "-2.5"}}) {
      DDX_Text(dx, &edit, d);
      QCOMPARE(edit.text(), QString::fromLatin1(str));
    }
    double dRead = 0;
    // Reading is tried under the German default too, where the point would be a group separator.
    CDataExchange save(&edit, true, m_env);
    edit.setText(QStringLiteral("2.5"));
    DDX_Text(save, &edit, dRead);
    // Put back before the last two checks, because a failing check leaves the function at once and
    // later tests would inherit the German default.
    QLocale::setDefault(QLocale::c());
    QVERIFY(!save.Failed());
    QCOMPARE(dRead, 2.5);
  }

  // OK on a dialog: the first refused field gets the balloon, the focus and the
  // selection; the value just read stays in its member; later fields are not read.
  void refusedFieldKeepsTheDialogOpenWithFocusOnIt() {
    m_ui.Clear();
    TwoFieldDialog dlg(m_env);
    dlg.OnInitDialog();
    QCOMPARE(dlg.m_pFirst->text(), QStringLiteral("5"));
    dlg.show();
    // focusWidget() answers a widget only while one of the program's windows is active, so the
    // focus checks below depend on this wait.
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    // The focus starts on the other field, so finding it on the first one afterwards proves that
    // the refusal moved it.
    dlg.m_pSecond->setFocus();
    dlg.m_pFirst->setText(QStringLiteral("12"));
    // This would be refused as well. One balloon and an unchanged m_dSecond show that the exchange
    // stopped at the first field.
    dlg.m_pSecond->setText(QStringLiteral("-1"));
    dlg.OnOK();
    QVERIFY(dlg.isVisible());
    QCOMPARE(dlg.m_dFirst, 12.0);
    QCOMPARE(dlg.m_dSecond, 2.0);
    QCOMPARE(QApplication::focusWidget(), dlg.m_pFirst);
    QCOMPARE(dlg.m_pFirst->selectedText(), QStringLiteral("12"));
    const auto tips = dlg.findChildren<CBalloonTip*>();
    QCOMPARE(tips.size(), 1);
    QCOMPARE(tips[0]->Text(), QStringLiteral("Enter a number between 1 and 10."));
    QCOMPARE(tips[0]->Anchor(), WidgetRightEdgeMiddle(dlg.m_pFirst));
    QVERIFY(!tips[0]->ShowsIcon());
    QVERIFY(m_ui.Messages().empty());

    // The same dialog goes on after a refusal, and its upper bound 10 is accepted.
    dlg.m_pFirst->setText(QStringLiteral("10"));
    dlg.m_pSecond->setText(QStringLiteral("3"));
    dlg.OnOK();
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(IDOK));
    QCOMPARE(dlg.m_dSecond, 3.0);
  }

  // A field left empty fails the conversion itself: the message box, no balloon, and
  // the focus back on that field.
  void emptyFieldIsRefusedWithFocusOnIt() {
    m_ui.Clear();
    TwoFieldDialog dlg(m_env);
    dlg.OnInitDialog();
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    dlg.m_pFirst->setFocus();
    // The focus is on the first field, which still holds a valid 5, so the exchange passes it and
    // fails on the second.
    dlg.m_pSecond->clear();
    dlg.OnOK();
    QVERIFY(dlg.isVisible());
    QCOMPARE(m_ui.Messages().size(), size_t(1));
    QCOMPARE(QString::fromStdString(m_ui.Messages()[0].strText), QStringLiteral("Please enter a number."));
    QCOMPARE(QApplication::focusWidget(), dlg.m_pSecond);
    QVERIFY(dlg.findChildren<CBalloonTip*>().isEmpty());
    // A failed conversion leaves the member alone, unlike a range refusal, where the 12 had
    // already been stored.
    QCOMPARE(dlg.m_dSecond, 2.0);
  }

  // Only typing is filtered: "12 m" pasted over a number reaches the field, and OK
  // says what is wrong with it there.
  void pastedTextReachesTheFieldAndTheCheckReportsIt() {
    m_ui.Clear();
    TwoFieldDialog dlg(m_env);
    dlg.OnInitDialog();
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    QApplication::clipboard()->setText(QStringLiteral("12 m"));
    dlg.m_pFirst->setFocus();
    // The paste has to replace the loaded 5; without the selection it would be inserted beside it.
    dlg.m_pFirst->selectAll();
    // The paste arrives as a key press, the way typing does, so the character filter has to let
    // Ctrl+V through.
    QTest::keyClick(dlg.m_pFirst, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(dlg.m_pFirst->text(), QStringLiteral("12 m"));
    dlg.m_pSecond->setFocus();
    dlg.OnOK();
    QVERIFY(dlg.isVisible());
    QCOMPARE(m_ui.Messages().size(), size_t(1));
    QCOMPARE(QString::fromStdString(m_ui.Messages()[0].strText), QStringLiteral("Please enter a number."));
    QCOMPARE(QApplication::focusWidget(), dlg.m_pFirst);
    QCOMPARE(dlg.m_dFirst, 5.0);
  }

  void logoFileMustLoadAsABitmap() {
    QTemporaryDir dir;
    // The name ends in .bmp, so only the content can give the file away.
    const QString strNotBmp = dir.filePath(QStringLiteral("logo.bmp"));
    QFile f(strNotBmp);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a bitmap at all");
    // Closing flushes the text to disk before the check opens the file by name.
    f.close();
    const Check logo = [](CDataExchange& dx, QLineEdit* p) { std::string s; DDX_LogoFile(dx, p, s); };
    // An empty name is accepted, so a logo is optional.
    QCOMPARE(Refusal(logo, QString()), QString());
    // A missing file: the balloon only.
    QCOMPARE(Refusal(logo, dir.filePath(QStringLiteral("none.bmp"))), QStringLiteral("Enter a valid logo file name."));
    QVERIFY(m_ui.Messages().empty());
    // A file that is no bitmap: the loader's box, then the balloon.
    QCOMPARE(Refusal(logo, strNotBmp), QStringLiteral("Unable to load device-independent bitmap!"));
    QCOMPARE(m_ui.Messages().size(), size_t(1));
    QCOMPARE(m_ui.Messages()[0].nIcon, MsgIcon::Information);
    QCOMPARE(m_strBalloon, QStringLiteral("Enter a valid logo file name."));
  }

  void numericEditsDropForeignCharacters() {
    CNumberEdit number;
    // The filter judges single characters, not the number: a, x and the blank go, while the second
    // E stays although -1.5e+3E is no number. Such a text is left for the exchange to refuse.
    QTest::keyClicks(&number, QStringLiteral("-1a.5e+3x E"));
    QCOMPARE(number.text(), QStringLiteral("-1.5e+3E"));
    CIntegerEdit integer;
    // The integer edit drops the minus sign and the point too, so -12.3x becomes 123.
    QTest::keyClicks(&integer, QStringLiteral("-12.3x"));
    QCOMPARE(integer.text(), QStringLiteral("123"));
    // Backspace and the other control keys still work.
    QTest::keyClick(&integer, Qt::Key_Backspace);
    QCOMPARE(integer.text(), QStringLiteral("12"));
  }
};

QTEST_MAIN(DataExchangeTest)
#include "data_exchange_test.moc"
