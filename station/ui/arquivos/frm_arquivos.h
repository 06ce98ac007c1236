#pragma once
// The station's own file window, in place of a desktop file dialog: the operator picks a file to
// open, or a folder and a name for a file to write, among the places the caller offers (the
// station's folder for the purpose and the removable media), never above a place's root. Large
// rows and the station's buttons; the name field opens the on-screen keyboard.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <optional>
#include <string>
#include <vector>

#include "arquivos/pasta_arquivos.h"
#include "layout/janela_secundaria.h"
#include "messages/translator.h"
#include "widgets/smooth_button.h"

namespace fumetra::ui {

struct TPedidoArquivo {
  enum class TModo { Abrir, Salvar };
  TModo modo = TModo::Abrir;
  QString titulo;
  std::vector<std::string> extensoes;             // ".pdf"; the first is added to a typed name
  std::vector<services::arquivos::TLocal> locais;  // the first is shown first
  std::string nomeSugerido;                        // Salvar: the name field's first text
};

class TfrmArquivos : public TJanelaSecundaria {
  Q_OBJECT
 public:
  TfrmArquivos(QWidget* parent, TPedidoArquivo pedido);

  // The chosen file (native path) after Ok; empty before.
  const std::string& Escolhido() const { return escolhido_; }
  const std::string& PastaAtual() const { return pasta_; }
  // Shows a folder of the current place (kept inside it).
  void Entra(const std::string& pasta);
  void EscolheLocal(size_t indice);

 protected:
  void DispoeConteudo() override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void ItemTocado(QListWidgetItem* item);
  void Confirma();
  void Traduz();
  uint32_t Mensagem(const char* chave, const std::string& extra, int tipo, uint32_t flags);

  TPedidoArquivo pedido_;
  services::TTradutor tradutor_;
  size_t local_ = 0;
  std::string pasta_;
  std::string escolhido_;
  std::vector<TSmoothButton*> adbLocais_;
  QLabel* lblPasta_;
  QListWidget* lsbArquivos_;
  TSmoothButton* adbAcima_;
  QLabel* lblNome_;
  QLineEdit* ledNome_;
  TSmoothButton* adbOk_;
  TSmoothButton* adbCancelar_;
};

// Runs the window over the work rectangle; the chosen file, or nothing when cancelled.
std::optional<std::string> EscolheArquivo(QWidget* dono, const TPedidoArquivo& pedido);

// The places of a purpose: the station's folder (created when missing) and the removable media
// mounted now.
std::vector<services::arquivos::TLocal> LocaisDaEstacao(const QString& rotulo, const std::string& pasta);

}  // namespace fumetra::ui
