#pragma once
// The entry point every window uses to show a message: the text and title translated by the
// window's translator, the picture of the message's kind from conf/glyph under the working folder,
// shown silently in the station's message dialog. Returns the pressed button (0: none shown).
#include <cstdint>
#include <string_view>

#include "messages/translator.h"

namespace fumetra::ui {

// Message kinds: error, information, confirmation.
inline constexpr int kMsgErro = 0, kMsgInfo = 1, kMsgConfirmacao = 2;

uint32_t MostraMensagemEx(std::string_view texto, std::string_view extra, int tipo,
                          const fumetra::services::TTradutor* tradutor, uint32_t flags);
uint32_t MostraMensagem(std::string_view texto, std::string_view extra, int tipo,
                        const fumetra::services::TTradutor* tradutor, uint32_t flags);

}  // namespace fumetra::ui
