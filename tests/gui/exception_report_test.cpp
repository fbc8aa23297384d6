// What a command or an event handler lets through never reaches Qt's event loop:
// the command router and the application catch it, tell the user (the memory
// message for memory, else the exception's text) and the program goes on with its
// data sets as they were.
#include <QTemporaryDir>
#include <QtTest>
#include <new>
#include <stdexcept>

#include "gui/app/command_router.h"
#include "gui/app/veld_app.h"
#include "gui/app/veld_application.h"
#include "model/veld_doc.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"

using namespace veld;

namespace {

// A command target whose command 1 throws what it is given.
class CThrowingTarget : public CCmdTarget {
public:
  // Must be set before the target gets command 1: calling an empty std::function throws
  // std::bad_function_call, which would be reported in place of the intended exception.
  std::function<void()> fnThrow;
  bool OnCommand(int nID) override {
    // Any other ID is declined without throwing, which gives the test a command that nobody
    // handles.
    if (nID != 1) return false;
    fnThrow();
    return true;
  }
  void OnUpdateCommand(CCmdUI&) override {}
};

// An object whose events throw.
class CThrowingObject : public QObject {
public:
  std::function<void()> fnThrow;
  // Overrides event() itself, so whatever type of event is delivered throws, not just
  // QEvent::User; fnThrow has to be set before the first one arrives.
  bool event(QEvent*) override {
    fnThrow();
    return true;
  }
};

}  // namespace

class ExceptionReportTest : public QObject {
  Q_OBJECT
private slots:
  void aCommandThatThrowsIsReportedAndHandled() {
    CRecordingUi ui;
    CThrowingTarget target;
    CCommandRouter router([&] { return std::vector<CCmdTarget*>{&target}; });
    router.SetFailureReporter([&](const std::exception_ptr& p) { ReportException(ui, p); });

    target.fnThrow = [] { throw std::bad_alloc(); };
    // A command that threw still counts as handled, so Execute returns true although OnCommand
    // never reached its own return.
    QVERIFY(router.Execute(1));
    target.fnThrow = [] { throw std::runtime_error("The disk is on fire."); };
    QVERIFY(router.Execute(1));
    // An int is not a std::exception and carries no text, so this reaches the fallback "Unknown
    // error."
    target.fnThrow = [] { throw 42; };
    QVERIFY(router.Execute(1));
    // An unhandled command returns false and adds no message, which keeps the count below at
    // three.
    QVERIFY(!router.Execute(2));
    QCOMPARE(ui.Messages().size(), std::size_t{3});
    QCOMPARE(ui.Messages()[0].strText,
             std::string("Insufficient resources available for memory allocation."));
    QCOMPARE(ui.Messages()[1].strText, std::string("The disk is on fire."));
    QCOMPARE(ui.Messages()[2].strText, std::string("Unknown error."));
    for (const MessageRequest& rq : ui.Messages()) QVERIFY(rq.nIcon == MsgIcon::Stop);
  }

  void anEventThatThrowsLeavesTheDataSetsOpenAndModified() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strPath = dir.path() + QStringLiteral("/a.vdr");
    {
      // Writes a data set for InitInstance to open; the scope ends this document before the
      // application loads the file.
      CRecordingUi ui;
      CMemoryProfile profile;
      CVeldDoc doc(ui, profile);
      QVERIFY(doc.OnSaveDocument(strPath.toStdString()));
    }
    // The cast succeeds because main creates a CVeldApplication; a plain QApplication would give
    // null here.
    auto* pApp = dynamic_cast<CVeldApplication*>(QCoreApplication::instance());
    QVERIFY(pApp);
    CRecordingUi ui;
    CMemoryProfile profile;
    CVeldApp app(ui, profile);
    QVERIFY(app.InitInstance(strPath));
    QCOMPARE(app.DocManager().DocumentCount(), 1);
    app.DocManager().Document(0)->m_strTitle = "unsaved";
    app.DocManager().Document(0)->SetModifiedFlag(true);
    // The handler captures the local ui by reference while the application object outlives this
    // function, hence the reset to nullptr after the events.
    pApp->fnFailure = [&](const std::exception_ptr& p) { ReportException(ui, p); };

    CThrowingObject obj;
    obj.fnThrow = [] { throw std::bad_alloc(); };
    QEvent ev(QEvent::User);
    // False comes from the application's catch, since event() throws before it can return true.
    QVERIFY(!QCoreApplication::sendEvent(&obj, &ev));
    // The queue takes ownership of a posted event, so it is allocated with new, unlike ev on the
    // stack.
    QCoreApplication::postEvent(&obj, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    pApp->fnFailure = nullptr;

    // One message from the sent event and one from the posted one.
    QCOMPARE(ui.Messages().size(), std::size_t{2});
    QCOMPARE(ui.Messages()[1].strText,
             std::string("Insufficient resources available for memory allocation."));
    QCOMPARE(app.DocManager().DocumentCount(), 1);
    QVERIFY(app.DocManager().Document(0)->IsModified());
    QCOMPARE(app.DocManager().Document(0)->m_strTitle, std::string("unsaved"));
  }
};

int main(int argc, char** argv) {
  CVeldApplication app(argc, argv);
  ExceptionReportTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "exception_report_test.moc"
