#pragma once
// The inspection checklist window: the operator ticks, from a regulation's list of defects, those
// found; Next writes the ticked items into the answer file, Cancel writes nothing. The list and
// the answer section are services::checklist's; this window shows them.
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <cstdint>
#include <functional>
#include <string>

#include "checklist/checklist.h"
#include "layout/janela_secundaria.h"
#include "messages/translator.h"
#include "widgets/smooth_button.h"

namespace fumetra::ui {

class TfrmPreInsp : public TJanelaSecundaria {
  Q_OBJECT
 public:
  explicit TfrmPreInsp(QWidget* parent = nullptr);

  // Loads the checklist (stored or native paths), shows it modally and returns 1 (Next) or 2
  // (Cancel). A missing checklist file throws std::runtime_error ("Arquivo não encontrado:", CR,
  // the path) before anything is shown; so does a file that is not XML.
  uint32_t CarregaInsp(const std::string& xml, const std::string& iniResp);

  const services::checklist::TChecklist& Lista() const { return lista_; }
  // How notices are shown; by default the station's error message dialog.
  void SetMostraAviso(std::function<void(const std::string&)> mostra) { mostraAviso_ = std::move(mostra); }

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  // Only Next and Cancel end the checklist.
  void reject() override {}

 private:
  void Traduz();
  void Dispoe();
  void EncurtaTextos();
  void MostraAtual();
  void AlternaAtual();
  void Proximo();

  services::TTradutor tradutor_;
  services::checklist::TChecklist lista_;
  std::string arquivoResp_;
  QWidget* pnlGrid_;
  QTableWidget* stgItens_;
  QWidget* pnlMemo_;
  QLabel* lblDescricao_;
  QPlainTextEdit* memDesc_;
  QWidget* pnlBotaoConfirma_;
  TSmoothButton* advSelecionar_;
  QLabel* lblAux_;
  TSmoothButton* adbProximo_;
  TSmoothButton* adbCancelar_;
  std::function<void(const std::string&)> mostraAviso_;
};

// A plug-in's checklist request: a checklist window (owner: dono) fitted to the work rectangle,
// CarregaInsp, freed; its modal result (2: cancelled, which stops the test). The exceptions of
// CarregaInsp pass through.
uint32_t ExecutaChecklist(QWidget* dono, const std::string& xml, const std::string& iniResp);

}  // namespace fumetra::ui
