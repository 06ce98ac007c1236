#pragma once
// A message display for tests of the station's services: records what would have been shown
// ("kind|flags|text" for dialogs, "except|message" and "box|text") and answers dialogs with a
// chosen button.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "messages/exibicao_mensagens.h"

namespace fumetra::testing {

class ExibicaoGravada : public fumetra::services::TExibicaoMensagens {
 public:
  ExibicaoGravada() { fumetra::services::InstalaExibicaoMensagens(this); }
  ~ExibicaoGravada() override { fumetra::services::InstalaExibicaoMensagens(nullptr); }

  uint32_t MostraMensagem(std::string_view texto, std::string_view, int tipo, const fumetra::services::TTradutor*,
                          uint32_t flags) override {
    vistas.push_back(std::to_string(tipo) + "|" + std::to_string(flags) + "|" + std::string(texto));
    return botao;
  }
  void MostraExcecao(std::string_view mensagem) override { vistas.push_back("except|" + std::string(mensagem)); }
  void ShowMessage(std::string_view texto) override { vistas.push_back("box|" + std::string(texto)); }

  std::vector<std::string> vistas;
  uint32_t botao = 1;  // the button every dialog answers with
};

}  // namespace fumetra::testing
