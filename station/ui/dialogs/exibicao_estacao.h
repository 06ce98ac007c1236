#pragma once
// How the station's services (recognition, instrument results, the plug-ins' typed messages, the
// opacimeter's unknown codes) reach the operator: the station's own message dialog and exception
// display, installed once for the process when the program starts.
#include "messages/exibicao_mensagens.h"

namespace fumetra::ui {

class TExibicaoEstacao : public services::TExibicaoMensagens {
 public:
  uint32_t MostraMensagem(std::string_view texto, std::string_view extra, int tipo, const services::TTradutor* tradutor,
                          uint32_t flags) override;
  void MostraExcecao(std::string_view mensagem) override;
  void ShowMessage(std::string_view texto) override;
};

// Installs the station's display for the services; it lives until the process ends.
void InstalaExibicaoEstacao();

}  // namespace fumetra::ui
