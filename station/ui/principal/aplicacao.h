#pragma once
// The station's application object: an exception that escapes an event handler reaches the
// installed handler instead of ending the program (Qt cannot let it through its event loop).
#include <QApplication>
#include <exception>
#include <functional>
#include <string>

namespace fumetra::ui {

class TAplicacao : public QApplication {
 public:
  TAplicacao(int& argc, char** argv);

  // The message of every exception caught while an event was delivered.
  std::function<void(const std::string& mensagem)> OnException;

  bool notify(QObject* receptor, QEvent* evento) override;
};

}  // namespace fumetra::ui
