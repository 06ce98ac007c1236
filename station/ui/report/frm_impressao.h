#pragma once
// The station's own print window, in place of the desktop print dialog: the printers installed
// (the default one chosen) as large rows and the number of copies on up and down buttons.
#include <QLabel>
#include <QListWidget>
#include <QStringList>

#include "layout/janela_secundaria.h"
#include "messages/translator.h"
#include "widgets/smooth_button.h"

class QPrinter;

namespace fumetra::ui::relatorio {

class TfrmImpressao : public TJanelaSecundaria {
  Q_OBJECT
 public:
  static constexpr int kMaxCopias = 99;

  TfrmImpressao(QWidget* parent, const QStringList& impressoras, const QString& padrao);

  QString Impressora() const;
  int Copias() const { return copias_; }
  void SetCopias(int copias);

 protected:
  void DispoeConteudo() override;

 private:
  void Traduz();

  services::TTradutor tradutor_;
  int copias_ = 1;
  QLabel* lblImpressora_;
  QListWidget* lsbImpressoras_;
  QLabel* lblCopias_;
  TSmoothButton* adbMenos_;
  QLabel* lblNumCopias_;
  TSmoothButton* adbMais_;
  TSmoothButton* adbImprimir_;
  TSmoothButton* adbCancelar_;
};

// Runs the window over the installed printers and sets the printer and copies chosen; false when
// cancelled, or with a message when no printer is installed.
bool EscolheImpressora(QWidget* dono, QPrinter& impressora);

}  // namespace fumetra::ui::relatorio
