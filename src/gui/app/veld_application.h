#pragma once
// The program's QApplication. An exception that an event handler lets through must
// not reach Qt's event loop (which cannot pass it on): it is caught here, for every
// event of every window, and handed to the reporter, and the program goes on.

#include <QApplication>
#include <exception>
#include <functional>

namespace veld {

class CVeldApplication : public QApplication {
public:
  CVeldApplication(int& argc, char** argv) : QApplication(argc, argv) {}

  bool notify(QObject* pReceiver, QEvent* pEvent) override;

  // Told of each exception caught; without it, the exception ends the program as
  // it would without this class.
  std::function<void(const std::exception_ptr&)> fnFailure;
};

}  // namespace veld
