#pragma once
// Texts of the station's catalogue (then msgs.ini) in the current language, while the language
// form exists; empty before it does.
#include <string>
#include <string_view>

#include "messages/language_form.h"

namespace fumetra::ui {

inline std::string GetMsgAtual(std::string_view chave) {
  const services::TfrmIdioma* idioma = services::TfrmIdioma::Atual();
  return idioma ? idioma->GetMsg(chave) : std::string();
}

}  // namespace fumetra::ui
