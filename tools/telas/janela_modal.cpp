/*
 * Drives a modal window from two timers that fire in the event loop its opener blocks in: one
 * polls for the window and acts on it, the other closes the modal window in front if the opener
 * still runs after 20 seconds.
 */
#include "janela_modal.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

namespace fumetra::telas {
namespace {

constexpr int kIntervaloMs = 5;
constexpr int kLimiteMs = 20000;

}  // namespace

void Fecha(QWidget& janela) {
  if (auto* dialogo = qobject_cast<QDialog*>(&janela)) {
    dialogo->done(2);
  } else {
    janela.close();
  }
}

void Assenta() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

bool ComJanelaModal(const std::function<void()>& abre, const std::function<QWidget*()>& pronta,
                    const std::function<void(QWidget&)>& age) {
  bool agiu = false;
  QTimer vez;
  vez.setInterval(kIntervaloMs);
  QObject::connect(&vez, &QTimer::timeout, [&] {
    QWidget* janela = pronta();
    if (!janela) return;
    // Stopped before acting: Assenta runs events, and another tick there would act on the window
    // twice.
    vez.stop();
    agiu = true;
    Assenta();
    age(*janela);
  });
  QTimer vigia;
  vigia.setSingleShot(true);
  QObject::connect(&vigia, &QTimer::timeout, [&] {
    vez.stop();
    if (QWidget* modal = QApplication::activeModalWidget()) Fecha(*modal);
  });
  vez.start();
  vigia.start(kLimiteMs);
  abre();
  return agiu;
}

}  // namespace fumetra::telas
