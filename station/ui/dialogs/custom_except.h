#pragma once
// Shows a caught exception to the operator: its message is looked up as a message key (error
// numbers such as "1501" are keys), else shown as it stands, as an information message.
#include <exception>
#include <string_view>

namespace fumetra::ui {

void MostraExcecao(const std::exception& excecao);
void MostraExcecao(std::string_view mensagem);

}  // namespace fumetra::ui
