/*
 * Both overloads share one path: the text found through TfrmIdioma::Atual(), or the raw message
 * when that is null or finds nothing, goes to MostraMensagem with the form's translator.
 */
#include "dialogs/custom_except.h"

#include <string>

#include "dialogs/mostra_mensagem.h"
#include "messages/language_form.h"

namespace fumetra::ui {

void MostraExcecao(const std::exception& excecao) { MostraExcecao(std::string_view(excecao.what())); }

void MostraExcecao(std::string_view mensagem) {
  auto* idioma = fumetra::services::TfrmIdioma::Atual();
  std::string texto = idioma ? idioma->GetMsg(mensagem) : std::string();
  if (texto.empty()) texto = std::string(mensagem);
  MostraMensagem(texto, "", kMsgInfo, idioma ? &idioma->silTradutor() : nullptr, 0);
}

}  // namespace fumetra::ui
