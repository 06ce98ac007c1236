#pragma once
// The window of the one-time import of the previous generation's results: a status line and a
// progress bar, centred on the screen while the import runs at start-up. The main window creates
// it when it is first shown, calls MigraVersao and frees it.
#include <QLabel>
#include <QProgressBar>
#include <QWidget>
#include <functional>
#include <string>
#include <string_view>

namespace fumetra::ui {

class TfrmMigracao : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmMigracao(QWidget* parent = nullptr);

  // Runs the import once per window: shows the window, imports when the results index is empty,
  // logs what was passed over, and closes the window. A failure is logged, closes the window and
  // reaches the caller as services::migracao::ErroMigracao; nothing of it was committed, so the
  // next start tries again.
  void MigraVersao();

  // The catalogue text of a key; by default the language form's, else msgs.ini's in the configured
  // language.
  void SetTexto(std::function<std::string(std::string_view)> texto) { texto_ = std::move(texto); }

  QLabel& lblStatus() { return *lblStatus_; }
  QProgressBar& ProgressBar1() { return *progressBar1_; }

 private:
  std::string Texto(std::string_view chave) const;
  void Mostra(std::string_view status);

  QLabel* lblStatus_;
  QProgressBar* progressBar1_;
  std::function<std::string(std::string_view)> texto_;
  bool executada_ = false;  // the window's tag
};

}  // namespace fumetra::ui
