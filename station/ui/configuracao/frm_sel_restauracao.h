#pragma once
// The restore-point window: lists the backups of the result store by date and time, newest first,
// and lets the operator pick one. Ok returns 1, Cancel 2.
#include <QLabel>
#include <QListWidget>
#include <QRect>
#include <optional>
#include <string>
#include <vector>

#include "layout/janela_secundaria.h"
#include "messages/translator.h"
#include "widgets/smooth_button.h"

namespace fumetra::ui {

class TfrmSelRestauracao : public TJanelaSecundaria {
  Q_OBJECT
 public:
  // datasHora: the backups' date texts in the order to list them.
  TfrmSelRestauracao(QWidget* parent, const std::vector<std::string>& datasHora);

  // The selected line's text, "" when none is selected.
  std::string Selecao() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Traduz();
  void Dispoe();

  services::TTradutor tradutor_;
  QLabel* lblTexto_;
  QListWidget* lsbDataHora_;
  TSmoothButton* adbOk_;
  TSmoothButton* adbCancelar_;
};

// Shows the window over the rectangle and gives the chosen date text, or nothing when the
// operator cancelled or chose no line.
std::optional<std::string> EscolheRestauracao(QWidget* dono, const QRect& retangulo,
                                              const std::vector<std::string>& datasHora);

}  // namespace fumetra::ui
