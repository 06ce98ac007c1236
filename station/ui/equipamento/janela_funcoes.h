#pragma once
// The frame shared by the instrument function windows: a secondary window whose buttons run one
// instrument function each, synchronously, with the overlay pnlAguarde ("Wait...") covering the
// panel meanwhile, and whose captions come from the window's own catalogue in three languages.
#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "domain/enumerations.h"
#include "layout/janela_secundaria.h"
#include "messages/translator.h"

namespace fumetra::ui {

class TSmoothButton;

class TJanelaFuncoes : public TJanelaSecundaria {
  Q_OBJECT
 public:
  TSmoothPanel& pnlAguarde() { return *pnlAguarde_; }
  // While a function runs the window stays open: the drivers let window messages run meanwhile,
  // and closing (the bar's button, Escape) would pull the instrument from under the routine.
  bool Executando() const { return executando_ > 0; }
  void done(int resultado) override;

 protected:
  // The catalogue entry of the window's name is its title, on the window and on pnlControle.
  TJanelaFuncoes(QWidget* dono, const QString& nome, const services::TCatalogo& textos, QSize tamanhoPainel);

  // A button on pnlControle (or on the bar) whose caption is the catalogue entry of its name.
  TSmoothButton* NovoBotao(QWidget* pai, const char* nome, const QRect& geometria);
  // Overlay on, the function, overlay off, then the message of its result. A function that throws
  // ends the same way, with the exception's text shown instead.
  fumetra::domain::TResultado ExecutaFuncao(const std::function<fumetra::domain::TResultado()>& funcao);
  // Ends a derived window's constructor: captions in the current language, layout colours, and a
  // size until the work rectangle gives it one.
  void Conclui();
  // Marks a function as running for its lifetime.
  class TExecucao {
   public:
    explicit TExecucao(TJanelaFuncoes& janela) : janela_(janela) { ++janela_.executando_; }
    ~TExecucao() { --janela_.executando_; }
    TExecucao(const TExecucao&) = delete;
    TExecucao& operator=(const TExecucao&) = delete;

   private:
    TJanelaFuncoes& janela_;
  };
  const services::TTradutor& Tradutor() const { return tradutor_; }
  // A message through the station's message display, translated with the language form's
  // translator (kind 0 error, 1 information, 2 confirmation); the pressed button, 0 when none.
  static uint32_t Exibe(std::string_view texto, std::string_view extra, int tipo, uint32_t flags);
  // The text of a message key (catalogue, then msgs.ini); the key itself without a language form.
  static std::string TextoMsg(const char* chave);

 private:
  void Traduz();

  services::TTradutor tradutor_;
  TSmoothPanel* pnlAguarde_;
  std::vector<std::pair<TSmoothButton*, const char*>> botoes_;
  int executando_ = 0;
};

}  // namespace fumetra::ui
