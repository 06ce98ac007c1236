#pragma once
// Scenes act on modal windows from inside their modal loops: once the window is ready the scene
// inspects it and closes it, and the call that opened it returns.
#include <QWidget>
#include <functional>

namespace fumetra::telas {

// Runs `abre`, which opens a modal window and returns once it closed. As soon as `pronta` gives
// the window (polled while the modal loop runs), `age` runs with it and must close it. False when
// no window came within the time limit; the modal window then in front is closed, so the scene
// never hangs.
bool ComJanelaModal(const std::function<void()>& abre, const std::function<QWidget*()>& pronta,
                    const std::function<void(QWidget&)>& age);

// Closes a window as its Cancel would (a dialog ends with 2).
void Fecha(QWidget& janela);

// Lets pending events run (layouts, deferred set-up) before a window is looked at.
void Assenta();

}  // namespace fumetra::telas
