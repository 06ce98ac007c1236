/*
 * Wraps Qt's event delivery in a catch that passes the exception's text to OnException, if set,
 * and reports the event as not handled.
 */
#include "principal/aplicacao.h"

namespace fumetra::ui {

TAplicacao::TAplicacao(int& argc, char** argv) : QApplication(argc, argv) {}

bool TAplicacao::notify(QObject* receptor, QEvent* evento) {
  try {
    return QApplication::notify(receptor, evento);
  } catch (const std::exception& e) {
    if (OnException) OnException(e.what());
  } catch (...) {
    if (OnException) OnException("unknown exception");
  }
  return false;
}

}  // namespace fumetra::ui
