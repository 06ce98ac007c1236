/*
 * Hands the runtime a callback that processes pending Qt events; it needs no context pointer.
 */
#include "runtime/event_loop_pump.h"

#include <QCoreApplication>

#include "runtime/runtime.h"

namespace fumetra::ui {

void InstalaBombaEventos() {
  fumetra::runtime::System().SetPump([](void*) { QCoreApplication::processEvents(QEventLoop::AllEvents); }, nullptr);
}

}  // namespace fumetra::ui
