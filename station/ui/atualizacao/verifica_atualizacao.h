#pragma once
// The main window's update check: the control file of this installation's OEM on the update
// server, the operator's consent when it announces a later version than the last accepted update,
// the download with its progress panel in the button bar, and the restart through bin/update when
// the update brought a new main program (bin/Fumetra_new; this platform's programs carry no .exe).
//
// The update server's address is [update] servidor in res_opcoes.ini (default
// atualizacao::kServidorPadrao); the last accepted update is [update] date there.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "atualizacao/frm_update.h"
#include "atualizacao/web_update.h"

namespace fumetra::ui {

class TAtualizacao {
 public:
  // What the check does to the operator and the process; tests replace them.
  struct Acoes {
    std::function<bool(const std::string& texto)> Confirma;  // Yes / No
    std::function<void(const std::string& texto)> Informa;   // OK
    std::function<bool(const QString& programa, const QString& pasta)> IniciaPrograma;
    std::function<void()> Encerra;  // ends the application 100 ms later
  };

  // barra: the main window's button bar, which the progress panel fills.
  TAtualizacao(QWidget* barra, TWebUpdate& webUpdate, Acoes acoes = {});

  // 1 when an update was accepted and installed, 0 otherwise (also on any fault).
  int VerificaAtualizacao();

  TfrmUpdate* frmUpdate() const { return frmUpdate_.data(); }

  // The main window's translated question, by configured language.
  static std::string TextoAtualizacoesDisponiveis(const std::string& idioma);

 private:
  void OnFileProgress(const QString& arquivo, qint64 tamanho, qint64 posicao);
  void OnFileDownloaded(const QString& arquivo);
  void OnSuccess();
  void OnFailure(const QString& motivo);
  void FechaProgresso();
  std::string AvisosDaAtualizacao() const;

  QWidget* barra_;
  TWebUpdate& web_;
  Acoes acoes_;
  QPointer<TfrmUpdate> frmUpdate_;
};

}  // namespace fumetra::ui
