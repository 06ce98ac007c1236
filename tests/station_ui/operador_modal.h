#pragma once
// An operator for headless window tests: acts once on a modal window as soon as it is ready, and a
// watchdog ends any modal window still open long after any machine would have finished, so that a
// test never hangs.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

#include "support/prazos.h"

namespace fumetra::testing {

template <typename Janela>
class OperadorModal {
 public:
  // `pronta` gives the window once it may be acted on (null until then).
  OperadorModal(std::function<Janela*()> pronta, std::function<void(Janela&)> age)
      : pronta_(std::move(pronta)), age_(std::move(age)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      Janela* janela = pronta_();
      if (!janela) return;
      timer_.stop();
      agiu_ = true;
      age_(*janela);
    });
    timer_.start(5);
    QObject::connect(&vigia_, &QTimer::timeout, [] {
      if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) modal->done(-1);
    });
    vigia_.start(kPrazoGenerosoMs);
  }
  bool Agiu() const { return agiu_; }

 private:
  std::function<Janela*()> pronta_;
  std::function<void(Janela&)> age_;
  QTimer timer_, vigia_;
  bool agiu_ = false;
};

}  // namespace fumetra::testing
