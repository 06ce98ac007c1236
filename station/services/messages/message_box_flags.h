#pragma once
// Message-box flags (the Windows values the station's callers pass) decoded into what a message
// dialog shows: its buttons, icon, default button and whether the owner is brought to the front.
#include <cstdint>
#include <optional>
#include <vector>

namespace fumetra::services {

// Modal results of the dialog's buttons; 0 when no dialog was shown.
enum class TBotaoMsg : uint32_t { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

enum class TIconeMsg : uint32_t { Nenhum = 0, Erro = 16, Pergunta = 32, Exclamacao = 48, Informacao = 64 };

inline constexpr uint32_t kMbOk = 0, kMbOkCancel = 1, kMbAbortRetryIgnore = 2, kMbYesNoCancel = 3, kMbYesNo = 4,
                          kMbRetryCancel = 5;
inline constexpr uint32_t kMbIconHand = 16, kMbIconQuestion = 32, kMbIconExclamation = 48, kMbIconAsterisk = 64;
inline constexpr uint32_t kMbDefButton2 = 256, kMbDefButton3 = 512, kMbDefButton4 = 768;
inline constexpr uint32_t kMbSetForeground = 65536;

struct TFlagsMsg {
  bool trazerParaFrente = false;
  int botaoPadrao = 1;  // 1-based
  TIconeMsg icone = TIconeMsg::Nenhum;
  std::vector<TBotaoMsg> botoes;
};

// Decodes in the dialog's order: the 65536 switch, then the default button (768, 512, 256), then
// the largest icon value not above the rest; what remains selects the buttons. Nothing when that
// rest is no button set (no dialog is shown).
std::optional<TFlagsMsg> DecodificaFlags(uint32_t flags);

}  // namespace fumetra::services
