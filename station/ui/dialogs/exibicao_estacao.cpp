#include "dialogs/exibicao_estacao.h"

#include "dialogs/custom_except.h"
#include "dialogs/mostra_mensagem.h"

namespace fumetra::ui {

uint32_t TExibicaoEstacao::MostraMensagem(std::string_view texto, std::string_view extra, int tipo,
                                          const services::TTradutor* tradutor, uint32_t flags) {
  return ui::MostraMensagem(texto, extra, tipo, tradutor, flags);
}

void TExibicaoEstacao::MostraExcecao(std::string_view mensagem) { ui::MostraExcecao(mensagem); }

// The text as it stands: no translator, an information message with its OK.
void TExibicaoEstacao::ShowMessage(std::string_view texto) { ui::MostraMensagem(texto, "", kMsgInfo, nullptr, 0); }

void InstalaExibicaoEstacao() {
  static TExibicaoEstacao exibicao;
  services::InstalaExibicaoMensagens(&exibicao);
}

}  // namespace fumetra::ui
